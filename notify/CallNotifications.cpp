/*
 * Shows a desktop notification for a call over D-Bus and reports when its action is chosen. The
 * map ids_ leads from the caller's key to the id the server gave, or to 0 while none is known.
 * Show sends Notify without waiting and the reply fills in the id; Close, the destructor and the
 * two On handlers work from that map.
 */
#include "notify/CallNotifications.h"

#include "app/Settings.h"
#include "notify/DesktopNotifications.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace callnote::notify {
CallNotifications::CallNotifications(QDBusConnection bus, QObject* parent) : QObject(parent), bus_(bus) {
    connected_ = bus_.isConnected();
    if (!connected_)
        return;
    WatchNotificationService(bus_, this, &markup_);
}

CallNotifications::~CallNotifications() {
    // Left behind, a notification would offer to take a message in a program that has gone.
    for (const uint id : std::as_const(ids_)) {
        if (id == 0)
            continue;
        CloseNotification(bus_, id);
    }
}

void CallNotifications::Show(qint64 key, const QString& summary, const QString& body, const QString& actionCaption) {
    if (!connected_)
        return;
    QDBusMessage call = NotificationsCall(QStringLiteral("Notify"));
    QVariantMap hints;
    // The notification specification wants the urgency as a byte; a plain int would go out as
    // another D-Bus type.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(Urgency::Normal)));
    hints.insert(QStringLiteral("desktop-entry"), DesktopEntryName);
    hints.insert(QStringLiteral("category"), QStringLiteral("x-callnote.call"));
    // Keys and labels alternate; "default" stands for a click on the notification itself.
    const QStringList actions{QStringLiteral("default"), actionCaption, TakeMessageAction, actionCaption};
    // Never expiring: the call waits until the person at the desk is free to take the message.
    call << app::ProgramTitle << ids_.value(key) << DesktopEntryName << summary << (markup_ ? EscapedBody(body) : body)
         << actions << hints << int(0);
    // Keeps the key present until the reply, with 0 for a new call: the handler stores an id only
    // if the key has not been removed meanwhile.
    ids_.insert(key, ids_.value(key));
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, key](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<uint> reply = *w;
        const uint id = reply.isValid() ? reply.value() : 0;
        if (ids_.contains(key))
            ids_.insert(key, id);
        Q_EMIT Answered(key, id);
    });
}

void CallNotifications::Close(qint64 key) {
    const uint id = ids_.take(key);
    if (!connected_ || id == 0)
        return;
    CloseNotification(bus_, id);
}

void CallNotifications::OnActionInvoked(uint id, const QString& actionKey) {
    // Id 0 would match an entry still waiting for its reply.
    if (id == 0 || (actionKey != QLatin1String("default") && actionKey != TakeMessageAction))
        return;
    for (auto it = ids_.cbegin(); it != ids_.cend(); ++it)
        if (it.value() == id) {
            Q_EMIT TakeRequested(it.key());
            // A slot may change ids_, so the iterator is not used after the signal.
            return;
        }
}

void CallNotifications::OnNotificationClosed(uint id, uint reason) {
    for (auto it = ids_.begin(); it != ids_.end(); ++it)
        if (it.value() == id && id != 0) {
            ids_.erase(it);
            return;
        }
}

} // namespace callnote::notify
