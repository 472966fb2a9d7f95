#include "mail/DeskHooks.h"

#include "app/State.h"
#include "logs/MessageLog.h"
#include "mail/DeskView.h"

namespace callnote::mail::hooks {

void MessageSent(const message::PhoneMessage& sent) {
    logs::LogSentMessage(sent);
}

void SaveCaller(const message::PhoneMessage&) {}

void MessageDeleting(const message::PhoneMessage& deleted) {
    logs::LogDeletedMessage(deleted);
}

void AnnounceNewMessages(DeskView& view, int, int) {
    view.SetUnreadIcon(app::State().UnreadCount > 0);
}

void ArmCallerLookup(DeskView&) {}

void CallerNameChanged(DeskView&, const QString&) {}

void CloseCallerStore() {}

void MinuteTick(const std::function<void()>&) {}

} // namespace callnote::mail::hooks
