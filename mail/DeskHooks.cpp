/*
 * Passes each event of the message desk on to the call history, the message logs, the caller store
 * or the announcements, keeping no state and handing no result back.
 */
#include "mail/DeskHooks.h"

#include "callers/CallerLookup.h"
#include "callers/CallerStore.h"
#include "callers/HistoryStore.h"
#include "logs/MessageLog.h"
#include "mail/DeskView.h"
#include "notify/Announce.h"

namespace callnote::mail::hooks {

void MessageSent(const message::PhoneMessage& sent) {
    // The history first: opened for the first time, it takes in the log as it was before this line.
    callers::HistoryMessageSent(sent);
    // Writes nothing unless LogEnabled holds a non-zero number; a failed write shows a message box
    // and its result is dropped, so the desk carries on.
    logs::LogSentMessage(sent);
}

void SaveCaller(const message::PhoneMessage& sent) {
    callers::SaveCaller(sent[message::Field::CallerName], sent[message::Field::Company], sent[message::Field::Phone]);
}

// Runs before the mail service is asked, so the log line stays even if the deletion then fails;
// the history gets the message and its id only through MessageDeleted.
void MessageDeleting(const message::PhoneMessage& deleted) {
    callers::DeskHistory(); // see MessageSent
    logs::LogDeletedMessage(deleted);
}

void MessageRead(const message::PhoneMessage& shown, const QString& id) {
    callers::HistoryMessageRead(shown, id);
}

void MessageSaved(const message::PhoneMessage& saved, const QString& id) {
    callers::HistoryMessageSaved(saved, id);
}

void MessageDeleted(const message::PhoneMessage& deleted, const QString& id) {
    callers::HistoryMessageDeleted(deleted, id);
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
