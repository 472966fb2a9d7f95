#pragma once

// Desktop notifications of arrived phone messages through the desktop's notification service
// (org.freedesktop.Notifications on the session bus). At most one is on screen: a later arrival replaces
// it, and it is closed once nothing is unread. Every call is asynchronous, and without a bus or a
// service nothing happens at all.

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>

class QDBusMessage;
class QDBusPendingCallWatcher;

namespace callnote::notify {

inline const QString NotificationsService = QStringLiteral("org.freedesktop.Notifications");
inline const QString NotificationsPath = QStringLiteral("/org/freedesktop/Notifications");
inline const QString NotificationsInterface = QStringLiteral("org.freedesktop.Notifications");
inline const QString DesktopEntryName = QStringLiteral("org.callnote.Callnote");

// A method call to the desktop's notification service.
QDBusMessage NotificationsCall(const QString& method);
// Connects the service's ActionInvoked and NotificationClosed signals to `receiver`'s slots
// OnActionInvoked(uint, QString) and OnNotificationClosed(uint, uint), and asks the service whether it
// reads bodies as markup: `*markup` (a member of `receiver`) takes the answer when it comes.
void WatchNotificationService(QDBusConnection& bus, QObject* receiver, bool* markup);
// Closes notification `id` without starting a service for it.
void CloseNotification(const QDBusConnection& bus, uint id);

// The freedesktop urgency levels.
enum class Urgency : unsigned char { Low = 0, Normal = 1, Critical = 2 };

// What one notification says and which phone message its "Open" shows.
struct NotificationText {
    QString summary;
    QString body; // plain text; escaped where the service reads markup
    Urgency urgency = Urgency::Normal;
    QString messageId;
    bool operator==(const NotificationText&) const = default;
};

// The phone message a notification tells of, as read from the mail service.
struct ArrivedMessage {
    QString id;
    QString caller;
    QString company;
    QString phone;
    QString note;
    bool urgent = false;
};

// The notification for the newest unread message, with `unreadCount` unread in all: the summary names
// the caller (and company), the body holds the phone and the note's first line.
NotificationText NotificationFor(const ArrivedMessage& newest, int unreadCount);

// The body text for a service that reads a subset of HTML: '&', '<' and '>' as entities, so a caller's
// text shows as typed and never as markup.
QString EscapedBody(const QString& plain);

class DesktopNotifications : public QObject {
    Q_OBJECT
public:
    explicit DesktopNotifications(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);
    ~DesktopNotifications() override;

    // Shows `text`, replacing the notification on screen when there is one.
    void Show(const NotificationText& text);
    // Closes the notification on screen, if any.
    void Close();

    // The service's id of the notification on screen (0 when none, or before the service answered).
    uint CurrentId() const { return id_; }
    // True while a call to the service has not been answered.
    bool Waiting() const { return inFlight_; }

Q_SIGNALS:
    // The user chose "Open" on the notification of the phone message `messageId`.
    void OpenRequested(const QString& messageId);
    // The service answered a Notify call (tests wait for it); `id` is 0 when it failed.
    void Answered(uint id);

private Q_SLOTS:
    void OnActionInvoked(uint id, const QString& actionKey);
    void OnNotificationClosed(uint id, uint reason);

private:
    void Send(const NotificationText& text);
    void NotifyAnswered(QDBusPendingCallWatcher* watcher);
    void SendClose(uint id);

    QDBusConnection bus_;
    bool connected_ = false;
    bool markup_ = true; // until the service says otherwise: escaping is the safe side
    uint id_ = 0;
    QString messageId_;       // the message the notification on screen shows
    bool inFlight_ = false;   // a Notify is on its way
    bool haveQueued_ = false; // a newer text waits for that answer
    NotificationText queued_;
    bool closeQueued_ = false; // a close waits for that answer
};

} // namespace callnote::notify
