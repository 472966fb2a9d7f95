/*
 * Counts minute ticks towards the next fetch and decides how new messages are announced. The
 * functions on plain values hold the rules; the short OnMinuteTick and AnnounceNewMessages feed
 * them the current settings and the shared app state. The plan is applied to the view with the
 * icon first, then the notifier or the chime.
 */
#include "notify/Announce.h"

#include "app/Settings.h"
#include "app/State.h"
#include "util/Text.h"

#include <QCoreApplication>

namespace callnote::notify {

bool ChimesOn(const QString& chimes) {
    return util::NumberOf(chimes) == 1.0;
}

double FetchMinutes(const QString& fetchInterval) {
    return util::NumberOf(fetchInterval).value_or(0.0);
}

void OnMinuteTick(const QString& fetchInterval, int& minuteCounter, const std::function<void()>& fetchPhoneMessages) {
    const double interval = FetchMinutes(fetchInterval);
    if (interval == 0)
        return;
    ++minuteCounter;
    // With 2.5, a counter at 1 goes to 2, then to 3, which fetches and resets it to 1: every
    // second tick.
    if (minuteCounter > interval) {
        if (fetchPhoneMessages)
            fetchPhoneMessages();
        minuteCounter = 1;
    }
}

void OnMinuteTick(const std::function<void()>& fetchPhoneMessages) {
    OnMinuteTick(app::CurrentSettings().FetchInterval, app::State().MinuteCounter, fetchPhoneMessages);
}

Announcement PlanAnnouncement(int countBefore, int countRead, int unreadCount, bool minimized, const QString& chimes) {
    Announcement a;
    a.iconPicture = unreadCount > 0 ? IconUnread : IconNoUnread;
    // One message gone and one new leave the count equal, so nothing is announced.
    if (countRead > countBefore && unreadCount > 0) {
        a.showNotifier = minimized;
        a.chime = ChimesOn(chimes);
    }
    return a;
}

QString NotifierLabelText(int unreadCount) {
    // Shown in the notifier, so in the desktop's language.
    return QCoreApplication::translate("Notifier", "You have %1 new phone message(s)").arg(unreadCount);
}

void AnnounceNewMessages(AnnouncementView& view, int countBefore, int countRead) {
    const int unread = app::State().UnreadCount;
    const Announcement a =
        PlanAnnouncement(countBefore, countRead, unread, view.IsMinimized(), app::CurrentSettings().Chimes);
    view.SetIconPicture(a.iconPicture);
    // The notifier takes the chime flag along, so SoundChime runs only when no notifier is shown.
    if (a.showNotifier)
        view.NotifyNewMessages(unread, a.chime);
    else if (a.chime)
        view.SoundChime();
    if (countRead > countBefore && unread > 0)
        view.NewMessagesArrived(unread);
}

} // namespace callnote::notify
