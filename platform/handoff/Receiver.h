#pragma once

// The receiver between copies of the program: a local socket in the private runtime directory, named
// after its handle, that another copy of the same user hands a text to or asks to show its window.
//
// Conversation, one line each way at a time (UTF-8, the text percent-encoded):
//   sender: "HELLO CALLNOTE 1"        receiver: "CALLNOTE 1 <pid> <title>"
//   sender: "TEXT <text>"             receiver: "ACK" as soon as it has the text, "DONE" once it acted
//   sender: "SHOW"                    receiver: "DONE" once the window is shown
// Both ends check that the other runs as the same user (SO_PEERCRED); the sender also checks that the
// process behind the socket is the one its handle names.

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace callnote::platform::handoff {

// The socket name of the hand-off receiver of process `pid`: the handle in decimal.
QString ReceiverName(qint64 pid);
// The socket name of a window of process `pid` that others find by its title, e.g. "notifier-1234".
QString WindowName(const QString& kind, qint64 pid);

class Receiver : public QObject {
    Q_OBJECT
public:
    // `name` as ReceiverName or WindowName make it; `title` is what FindWindowByTitle compares (empty:
    // never found by title).
    Receiver(QString name, QString title, QObject* parent = nullptr);
    ~Receiver() override;

    // Starts answering on the socket; false (see Error()) when the private directory or the socket
    // cannot be made.
    bool Listen();
    void Close();
    bool IsListening() const;
    QString Error() const { return error_; }
    QString Path() const { return path_; }

    // Handed-over texts and show requests arrive on the thread that owns the receiver (the user-interface
    // thread); the sender is told "DONE" once the connected slots have returned.
Q_SIGNALS:
    void TextReceived(const QString& text);
    void ShowRequested();

private:
    void Accept();
    void Serve(QLocalSocket* socket);

    QString name_;
    QString title_;
    QString path_;
    QString error_;
    QLocalServer* server_ = nullptr;
};

} // namespace callnote::platform::handoff
