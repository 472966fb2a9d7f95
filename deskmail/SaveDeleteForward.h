#pragma once

// Writing the phone message on display back into its mail message, deleting it, and forwarding it.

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

} // namespace callnote::mail
