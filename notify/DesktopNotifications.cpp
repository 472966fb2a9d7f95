/*
 * Turns the newest unread phone message into a desktop notification and keeps that one
 * notification up to date over D-Bus. NotificationFor builds the text, and Show and Close act on
 * it through asynchronous calls, with the answer to a Notify arriving in NotifyAnswered. One
 * Notify is in flight at a time, because its answer brings the id that the next one replaces;
 * meanwhile the latest Show or Close waits and drops the one before it. Signals from the service
 * are matched against that id before they have an effect.
 */
#include "notify/DesktopNotifications.h"

#include "app/Settings.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QRegularExpression>
#include <QVariantMap>

namespace callnote::notify {
namespace {

// A note's first line can be a whole paragraph typed without a break; a notification shows a glance.
constexpr int FirstLineLimit = 200;

// Blank lines are passed over, so "\r\n  \r\nCall back" gives "Call back"; a note of nothing but
// white space gives an empty string, which NotificationFor leaves out of the body.
QString FirstLine(const QString& note) {
    static const QRegularExpression breaks(QStringLiteral("[\r\n]+"));
    for (const QString& line : note.split(breaks, Qt::SkipEmptyParts)) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        // The ellipsis counts towards the limit: 201 characters become the first 199 plus the
        // ellipsis, 200 in all.
        return trimmed.size() > FirstLineLimit ? trimmed.left(FirstLineLimit - 1) + QChar(0x2026) : trimmed;
    }
    return {};
}

} // namespace

NotificationText NotificationFor(const ArrivedMessage& newest, int unreadCount) {
    NotificationText n;
    const QString caller = newest.caller.trimmed();
    const QString company = newest.company.trimmed();
    QString from = caller;
    // A caller "Ann" with company "Bakery" gives "Ann of Bakery", the company alone gives
    // "Bakery", and with neither the summary is just the kind of message.
    if (!company.isEmpty())
        from = from.isEmpty() ? company : from + QStringLiteral(" of ") + company;
    const QString kind = newest.urgent ? QStringLiteral("Urgent phone message") : QStringLiteral("Phone message");
    n.summary = from.isEmpty() ? kind : kind + QStringLiteral(" from ") + from;

    QStringList lines;
    if (const QString phone = newest.phone.trimmed(); !phone.isEmpty())
        lines << phone;
    if (const QString first = FirstLine(newest.note); !first.isEmpty())
        lines << first;
    if (unreadCount > 1)
        lines << QStringLiteral("%1 unread phone messages").arg(unreadCount);
    n.body = lines.join(u'\n');
    n.urgency = newest.urgent ? Urgency::Critical : Urgency::Normal;
    n.messageId = newest.id;
    return n;
}

QString EscapedBody(const QString& plain) {
    QString out;
    out.reserve(plain.size());
    // A single pass over the characters keeps the "&" of a fresh entity from being escaped again,
    // as successive replacements could do.
    for (const QChar c : plain) {
        if (c == u'&')
            out += QStringLiteral("&amp;");
        else if (c == u'<')
            out += QStringLiteral("&lt;");
        else if (c == u'>')
            out += QStringLiteral("&gt;");
        else
            out += c;
    }
    return out;
}

QDBusMessage NotificationsCall(const QString& method) {
    return QDBusMessage::createMethodCall(NotificationsService, NotificationsPath, NotificationsInterface, method);
}

void WatchNotificationService(QDBusConnection& bus, QObject* receiver, bool* markup) {
    bus.connect(NotificationsService, NotificationsPath, NotificationsInterface, QStringLiteral("ActionInvoked"),
                receiver, SLOT(OnActionInvoked(uint, QString)));
    bus.connect(NotificationsService, NotificationsPath, NotificationsInterface, QStringLiteral("NotificationClosed"),
                receiver, SLOT(OnNotificationClosed(uint, uint)));
    // Whether the body is read as markup decides the escaping; until the answer comes, escape.
    QDBusMessage caps = NotificationsCall(QStringLiteral("GetCapabilities"));
    // Asking must not start a service just to learn that nothing is needed of it yet.
    caps.setAutoStartService(false);
    // The receiver is both the watcher's parent and the connection's context, so a late answer
    // cannot write through `markup` after the receiver is destroyed. An error reply leaves the
    // flag as it was.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(caps), receiver);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, receiver, [markup](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<QStringList> reply = *w;
        if (reply.isValid())
            *markup = reply.value().contains(QStringLiteral("body-markup"));
        w->deleteLater();
    });
}

void CloseNotification(const QDBusConnection& bus, uint id) {
    QDBusMessage call = NotificationsCall(QStringLiteral("CloseNotification"));
    call.setAutoStartService(false);
    call << id;
    bus.asyncCall(call);
}

DesktopNotifications::DesktopNotifications(QDBusConnection bus, QObject* parent) : QObject(parent), bus_(bus) {
    connected_ = bus_.isConnected();
    if (!connected_)
        return;
    WatchNotificationService(bus_, this, &markup_);
}

DesktopNotifications::~DesktopNotifications() {
    // A notification left behind would offer to open a message in a program that has gone.
    if (id_ != 0)
        SendClose(id_);
}

void DesktopNotifications::Show(const NotificationText& text) {
    if (!connected_)
        return;
    closeQueued_ = false;
    if (inFlight_) {
        // The answer brings the id this one must replace.
        queued_ = text;
        haveQueued_ = true;
        return;
    }
    Send(text);
}

void DesktopNotifications::Close() {
    if (!connected_)
        return;
    haveQueued_ = false;
    if (inFlight_) {
        closeQueued_ = true;
        return;
    }
    if (id_ != 0)
        SendClose(id_);
    id_ = 0;
    messageId_.clear();
}

void DesktopNotifications::Send(const NotificationText& text) {
    QDBusMessage call = NotificationsCall(QStringLiteral("Notify"));
    QVariantMap hints;
    // The service expects this hint as a byte, hence the uchar.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(text.urgency)));
    hints.insert(QStringLiteral("desktop-entry"), DesktopEntryName);
    hints.insert(QStringLiteral("category"), QStringLiteral("im.received"));
    // One action: "default" is what clicking the notification does, and a service that draws actions as
    // buttons shows it as "Open". A second key with the same label would be a second "Open" button there.
    const QStringList actions{QStringLiteral("default"), QStringLiteral("Open")};
    // An id_ of 0 asks for a new notification, another value replaces the one with that id; -1
    // leaves the time on screen to the service.
    call << app::ProgramTitle << id_ << DesktopEntryName << text.summary
         << (markup_ ? EscapedBody(text.body) : text.body) << actions << hints << int(-1);
    inFlight_ = true;
    messageId_ = text.messageId;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &DesktopNotifications::NotifyAnswered);
}

void DesktopNotifications::NotifyAnswered(QDBusPendingCallWatcher* watcher) {
    watcher->deleteLater();
    const QDBusPendingReply<uint> reply = *watcher;
    inFlight_ = false;
    id_ = reply.isValid() ? reply.value() : 0;
    // inFlight_ must already be false here, otherwise Close() would only queue itself again.
    if (closeQueued_) {
        closeQueued_ = false;
        Close();
    } else if (haveQueued_) {
        haveQueued_ = false;
        Send(queued_);
    }
    // Passes on the reply rather than id_, which Close() may just have set to 0. If a queued text
    // was sent above, Waiting() is true again by now.
    Q_EMIT Answered(reply.isValid() ? reply.value() : 0);
}

void DesktopNotifications::SendClose(uint id) {
    CloseNotification(bus_, id);
}

void DesktopNotifications::OnActionInvoked(uint id, const QString& actionKey) {
    // The service can signal notifications of other programs too, and 0 stands for having none.
    if (id == 0 || id != id_)
        return;
    if (actionKey == QLatin1String("default"))
        Q_EMIT OpenRequested(messageId_);
}

void DesktopNotifications::OnNotificationClosed(uint id, uint reason) {
    // While a replacement is in flight, messageId_ already belongs to the new text and must
    // survive the closing of the old notification; the answer sets id_ anew.
    if (id != 0 && id == id_ && !inFlight_) {
        id_ = 0;
        messageId_.clear();
    }
}

} // namespace callnote::notify
