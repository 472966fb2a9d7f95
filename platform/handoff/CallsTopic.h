#pragma once

// Incoming calls on the session bus: beside the "Messages" topic, on the same name org.callnote.Callnote,
// the running copy serves Ring(s number, s name) of interface org.callnote.Callnote.Calls at /Calls, for
// softphones, PBX scripts and `callnote-launch ring`. Every call arrives as RingRequested on the
// user-interface thread.

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>

namespace callnote::platform::handoff {

inline const QString CallsPath = QStringLiteral("/Calls");
inline const QString CallsInterface = QStringLiteral("org.callnote.Callnote.Calls");

// The longest number and name a ring keeps; anything longer is cut there.
constexpr int RingNumberLimit = 40;
constexpr int RingNameLimit = 80;

// A number or name from outside as a ring keeps it: control characters (line breaks, tabs, escapes)
// become blanks, the blanks around it go, and it is cut to `limit` characters.
QString CleanRingText(const QString& text, int limit);

class CallsTopic : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.callnote.Callnote.Calls")
public:
    explicit CallsTopic(QObject* parent = nullptr);
    ~CallsTopic() override;

    // Serves the object on `bus`, whose name the "Messages" topic has taken already. False when there is
    // no bus or the path is taken.
    bool Register(QDBusConnection bus);
    void Unregister();
    bool IsRegistered() const { return registered_; }

public Q_SLOTS:
    // Called over the bus; `name` may be empty, and so may `number` for a withheld one. Callers that run
    // as another user are refused, as on the "Messages" topic; the others get their reply at once.
    Q_SCRIPTABLE void Ring(const QString& number, const QString& name);

Q_SIGNALS:
    void RingRequested(const QString& number, const QString& name);

private:
    QDBusConnection bus_;
    bool registered_ = false;
    bool ownBus_ = false;
};

} // namespace callnote::platform::handoff
