#include "mail/DeskHooks.h"

#include "callers/CallerLookup.h"
#include "callers/CallerStore.h"
#include "logs/MessageLog.h"
#include "mail/DeskView.h"
#include "notify/Announce.h"

namespace callnote::mail::hooks {

void MessageSent(const message::PhoneMessage& sent) {
    logs::LogSentMessage(sent);
}

void SaveCaller(const message::PhoneMessage& sent) {
    callers::SaveCaller(sent[message::Field::CallerName], sent[message::Field::Company], sent[message::Field::Phone]);
}

void MessageDeleting(const message::PhoneMessage& deleted) {
    logs::LogDeletedMessage(deleted);
}

void AnnounceNewMessages(DeskView& view, int countBefore, int countRead) {
    notify::AnnounceNewMessages(view.Announcer(), countBefore, countRead);
}

void ArmCallerLookup(DeskView&) {
    callers::ArmCallerLookup();
}

void CloseCallerStore() {
    callers::CloseCallerStore();
}

void MinuteTick(const std::function<void()>& fetch) {
    notify::OnMinuteTick(fetch);
}

} // namespace callnote::mail::hooks
