#pragma once

// Desktop notifications of incoming calls, through the same notification service as the arrivals but
// apart from them: one per call, each with a "Take Message" action that is also its default (a click on
// the notification), staying until it is used or dismissed so that the person at the desk can finish
// what they are typing first. Without a bus or a service nothing happens.

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QString>

class QDBusPendingCallWatcher;

namespace callnote::notify {

// The action key of "Take Message" beside "default".
inline const QString TakeMessageAction = QStringLiteral("take-message");

class CallNotifications : public QObject {
    Q_OBJECT
public:
    explicit CallNotifications(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);
    ~CallNotifications() override;

    // Shows the notification of call `key`, replacing the one it has on screen.
    void Show(qint64 key, const QString& summary, const QString& body, const QString& actionCaption);
    void Close(qint64 key);
    // The service's id of call `key`'s notification (0 while none, or before the service answered).
    uint IdOf(qint64 key) const { return ids_.value(key); }

Q_SIGNALS:
    // The user chose "Take Message" (or clicked the notification) of call `key`.
    void TakeRequested(qint64 key);
    // The service answered the Notify of call `key`; `id` 0 when it failed.
    void Answered(qint64 key, uint id);

private Q_SLOTS:
    void OnActionInvoked(uint id, const QString& actionKey);
    void OnNotificationClosed(uint id, uint reason);

private:
    QDBusConnection bus_;
    bool connected_ = false;
    bool markup_ = true; // until the service says otherwise: escaping is the safe side
    QHash<qint64, uint> ids_;
};

} // namespace callnote::notify
