#pragma once

// The minute tick and the announcement of new phone messages. The decisions are plain functions of the
// values they depend on; the windows apply them through an AnnouncementView.

#include <QString>
#include <functional>

namespace callnote::notify {

// Icon pictures of the main window.
constexpr int IconUnread = 0;
constexpr int IconNoUnread = 1;

// True when the "Chimes" text means a chime (1, compared as a number).
bool ChimesOn(const QString& chimes);

// The "FetchInterval" text as minutes, compared with the counter as a number ("2.5" fetches every two
// minutes); 0 (never) when it is not a number.
double FetchMinutes(const QString& fetchInterval);

// One tick of the minute timer: with an interval of 0 nothing happens; otherwise the counter advances and,
// once it is beyond the interval, `fetchPhoneMessages` runs and the counter starts again at 1.
void OnMinuteTick(const QString& fetchInterval, int& minuteCounter, const std::function<void()>& fetchPhoneMessages);
// The same on the program's "FetchInterval" and MinuteCounter.
void OnMinuteTick(const std::function<void()>& fetchPhoneMessages);

// What an announcement does.
struct Announcement {
    int iconPicture = IconNoUnread;
    bool chime = false;        // sound the chime once
    bool showNotifier = false; // fill and show the Notifier
    bool operator==(const Announcement&) const = default;
};

// After a fetch that rebuilt the pending list: `countBefore` entries before it, `countRead` read into the
// new list, `unreadCount` of them unread.
Announcement PlanAnnouncement(int countBefore, int countRead, int unreadCount, bool minimized, const QString& chimes);

// The Notifier's label: "You have 3 new phone message(s)".
QString NotifierLabelText(int unreadCount);

// The main window's side of an announcement, which a fetch reaches through its DeskView.
class AnnouncementView {
public:
    virtual ~AnnouncementView() = default;
    virtual bool IsMinimized() const = 0;
    virtual void SetIconPicture(int picture) = 0;
    // Fills the Notifier's label from `unreadCount`, chimes when `chime`, shows it (only one exists).
    virtual void NotifyNewMessages(int unreadCount, bool chime) = 0;
    virtual void SoundChime() = 0;
    // After the steps above, when the list grew and holds unread messages: the desktop's own ways of
    // telling (a notification, the window asking for attention, the tray's count).
    virtual void NewMessagesArrived(int unreadCount) {}
};

// The last step of a rebuilding fetch: plans from the program's UnreadCount and "Chimes" (read now, so a
// change in the preferences counts at once) and applies the plan through `view`.
void AnnounceNewMessages(AnnouncementView& view, int countBefore, int countRead);

} // namespace callnote::notify
