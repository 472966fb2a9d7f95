#pragma once

// Finding the phone messages in the mail store, listing them, and showing one on the form.

#include "message/PhoneMessage.h"

#include <QString>
#include <functional>
#include <optional>

namespace callnote::mail {

class DeskView;

// Enumerates the phone messages and rebuilds the pending list when the ids changed, or always when
// `forced`; the selection stays on the same message. An enumeration that breaks off with a failure
// (anything but "no more messages") is not the whole mailbox: the list is left as it was.
void FetchPhoneMessages(DeskView& view, bool forced);

// Get New, the fetch the person asks for: forced, and an enumeration that breaks off is taken as its end
// (the list holds what was found) and shown in a box. A Cancel is not shown, nor a failure for which
// `toldAlready` answers true (a silent server the call's own wait has told of).
void GetNewPhoneMessages(DeskView& view, const std::function<bool()>& toldAlready = {});

// The start's fetch: lists only the newest `rows` phone messages (a screenful), so that the list can be
// shown before the rest is read; true when more remain, for FillPhoneMessages. Until then no new message
// is announced and the unread count is that of the rows shown.
bool FetchFirstPhoneMessages(DeskView& view, int rows);
// True while the list the start began in `view` is not yet complete.
bool FillPending(const DeskView& view);
// Completes that list with a forced fetch: the rows shown stay, the rest come below them, and what is
// announced is what one fetch at the start would have announced. Any fetch of the whole list meanwhile
// does the same; nothing is left to do then.
void FillPhoneMessages(DeskView& view);
// Reads the selected row's message (or, while OpenByIdPending, the one LaunchMessageId names) into the
// form and marks it read.
void ShowSelectedPhoneMessage(DeskView& view);

// Shows the message with this id (handed over by the mail client or a second copy): its row when the
// list has one, after a fetch when it arrived since, else read by id alone.
void ShowPhoneMessageById(DeskView& view, const QString& id);

// The message with this id as its note text reads, without marking it read; nullopt when the store cannot
// read it.
std::optional<message::PhoneMessage> PeekPhoneMessage(const QString& id);

} // namespace callnote::mail
