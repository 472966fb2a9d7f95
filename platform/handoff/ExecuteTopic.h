#pragma once

// The "Messages" execute topic on the session bus: the running copy owns the name
// org.callnote.Callnote and serves Execute(s) of interface org.callnote.Callnote.Messages at /Messages.
// The command text of every call arrives as ExecuteRequested on the user-interface thread.

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QString>

namespace callnote::platform::handoff {

// Whether the daemon of `bus` runs as this user (then it let only this user in).
bool BusDaemonIsOwn(QDBusConnection bus);
// Whether the sender of `message`, a call received on `bus`, runs as this user. `ownBus`: what
// BusDaemonIsOwn said, for a sender that has left the bus already.
bool SentByOwner(const QDBusConnection& bus, const QDBusMessage& message, bool ownBus);

inline const QString ExecuteService = QStringLiteral("org.callnote.Callnote");
inline const QString ExecutePath = QStringLiteral("/Messages");
inline const QString ExecuteInterface = QStringLiteral("org.callnote.Callnote.Messages");

class ExecuteTopic : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.callnote.Callnote.Messages")
public:
    explicit ExecuteTopic(QObject* parent = nullptr);
    ~ExecuteTopic() override;

    // Takes the name on `bus` and serves the object. False, leaving the bus alone, when there is no bus or
    // another copy owns the name already (the name is never taken over).
    bool Register(QDBusConnection bus = QDBusConnection::sessionBus());
    // Gives the name and the object up again.
    void Unregister();
    bool IsRegistered() const { return registered_; }
    // The bus the name was taken on, while registered: other objects of the program go beside it.
    QDBusConnection Bus() const { return bus_; }

public Q_SLOTS:
    // Called over the bus. Callers that run as another user are refused at once; the others get their
    // reply at once, and the command comes as ExecuteRequested from the event loop afterwards.
    Q_SCRIPTABLE void Execute(const QString& command);

Q_SIGNALS:
    void ExecuteRequested(const QString& command);

private:
    QDBusConnection bus_;
    bool registered_ = false;
    bool ownBus_ = false; // the bus daemon runs as this user
};

} // namespace callnote::platform::handoff
