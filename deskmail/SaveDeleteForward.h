#pragma once

// Writing the phone message on display back into its mail message, deleting it, and forwarding it.

#include "mail/Mapi.h"

namespace callnote::callers {
class HistoryStore;
struct HistoryRecord;
} // namespace callnote::callers

namespace callnote::mail {

class DeskView;

// Rebuilds the subject and note text from the form and replaces the stored message; then a forced
// fetch. Nothing happens when no message is on display.
void SavePhoneMessage(DeskView& view);

// Deletes the selected (or displayed) message, after asking when "ConfirmDeletes" is on, and shows its
// neighbour.
void DeletePhoneMessage(DeskView& view);

// Asks for a name, sends the message on to it with a "FORWARDED FROM " note and, when the send went
// through, keeps a "FORWARDED TO " note with the Forwarded box ticked in the local copy.
void ForwardPhoneMessage(DeskView& view);

// True for a received message of the mail store that was deleted: the trash may still hold it.
bool CanRestore(const callers::HistoryRecord& record);
// Brings a deleted received message back from the trash to the pending list, unread, through the desk's
// session, and marks its row in `history` no longer deleted. The service's answer (MAPI_E_INVALID_MESSAGE
// once the trash no longer holds it).
ULONG RestorePhoneMessage(callers::HistoryStore& history, const callers::HistoryRecord& record, UiParam ui = 0);

} // namespace callnote::mail
