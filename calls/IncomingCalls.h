#pragma once

// The one path every incoming call takes on a desk, whichever way it was heard: who is calling, the
// ring in the history, the desktop notification with its "Take Message", and the phone message started
// from it. The window owns one and brings itself forward before a message is taken; the rest is here.

#include "calls/CallerId.h"
#include "calls/Ring.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <memory>

namespace callnote::notify {
class CallNotifications;
}

namespace callnote::calls {

// CNOTE.INI [Caller ID]: "Announce" 1 (the default) or 0; "Port" 0 (off, the default) or 1 to 4 for the
// dialler's Com1 to Com4.
bool AnnounceCallsOn();
// "Com2", or empty while caller ID from a modem is off.
QString CallerIdPortName();

class IncomingCalls : public QObject {
    Q_OBJECT
public:
    explicit IncomingCalls(mail::DeskView& view, QDBusConnection bus = QDBusConnection::sessionBus(),
                           QObject* parent = nullptr);
    ~IncomingCalls() override;

    // A call rang: recognized, kept in the history and, while "Announce incoming calls" is on, shown.
    // Never touches the form. The ring's key (its history id, or a number of its own when the history
    // cannot be used).
    qint64 Announce(const Ring& ring);

    // "Take Message" for ring `key`: asks first where a slip is being typed. False when the ring is not
    // known or the user kept what was typed (the notification is offered again then).
    bool Take(qint64 key);
    // The ring announced last; 0 while none.
    qint64 LastKey() const { return last_; }
    const Ring* RingOf(qint64 key) const;

    notify::CallNotifications& Notes() { return *notes_; }
    CallerIdMonitor& Modem() { return modem_; }
    // Starts, moves or stops the modem's caller ID as the settings now say.
    void ApplySettings();

Q_SIGNALS:
    // The user chose "Take Message" on the notification of ring `key`: the window comes forward, then Take.
    void TakeRequested(qint64 key);
    // A call has been announced (or kept, with announcing off).
    void Rang(qint64 key);
    // The modem's caller ID cannot work; said once for each start.
    void ModemTrouble(const QString& text);

private:
    struct Known {
        Ring ring;
        Caller caller;
    };
    void Show(qint64 key);

    mail::DeskView& view_;
    std::unique_ptr<notify::CallNotifications> notes_;
    CallerIdMonitor modem_;
    QHash<qint64, Known> rings_;
    QList<qint64> order_;
    qint64 last_ = 0;
    qint64 unrecorded_ = 0; // keys of rings the history could not keep: -1, -2, ...
};

} // namespace callnote::calls
