#pragma once

// The running copy's side of the hand-off: the channel that receives requests from other copies (the
// local receiver named by "PokeHWND", and the "Messages" execute topic on the session bus), and what a
// received text asks for.

#include <QObject>
#include <QString>
#include <memory>

namespace callnote::platform::handoff {
class Receiver;
class ExecuteTopic;
class CallsTopic;
} // namespace callnote::platform::handoff

namespace callnote::launch {

enum class HandOffAction {
    Nothing,         // unknown operation or empty text
    Activate,        // "0", or "1" with no id: bring the main window forward
    ActivateAndOpen, // "1<id>": the same, then show that phone message
    Fetch,           // "7": fetch without forcing a rebuild; the announcement tells the user
};

struct HandOffCommand {
    HandOffAction action = HandOffAction::Nothing;
    QString messageId; // ActivateAndOpen: the text from its second character on
    bool operator==(const HandOffCommand&) const = default;
};

// What the text handed over asks for, by its first character.
HandOffCommand ParseHandOffText(const QString& text);

// Opened by the main window when it opens, closed when it closes. While open, "PokeHWND" names this
// process and every text another copy hands over, or any Execute call on the bus, arrives as
// CommandReceived on the user-interface thread.
class HandOffChannel : public QObject {
    Q_OBJECT
public:
    explicit HandOffChannel(QObject* parent = nullptr);
    ~HandOffChannel() override;

    // Starts the receiver and writes its handle to "PokeHWND"; takes the bus name when it is free.
    // False when the receiver cannot run (other copies then cannot reach this one).
    bool Open();
    // Stops both and writes "0" to "PokeHWND" while it still names this process.
    void Close();

    qint64 Handle() const;
    bool OnBus() const;

Q_SIGNALS:
    void CommandReceived(const QString& text);
    // A Ring call on the bus's /Calls: an incoming call, its number and name as cleaned for keeping.
    void RingReceived(const QString& number, const QString& name);

private:
    std::unique_ptr<platform::handoff::Receiver> receiver_;
    std::unique_ptr<platform::handoff::ExecuteTopic> topic_;
    std::unique_ptr<platform::handoff::CallsTopic> calls_;
};

} // namespace callnote::launch
