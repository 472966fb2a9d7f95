#pragma once

// Edit › Mark All Read: every unread pending phone message marked read in the mail store, as reading it
// would, with the list's marks, the unread count and the window icon brought along.

namespace callnote::mail {

class DeskView;

// Reads every unread row's message (without peeking, so the store marks it read) and records it in the
// call history. A message the store cannot read keeps its unread mark; one box tells how many and why.
void MarkAllPhoneMessagesRead(DeskView& view);

} // namespace callnote::mail
