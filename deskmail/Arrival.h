#pragma once

// What the desktop is told when phone messages arrive: the newest unread one on the pending list, read
// from the mail service without marking it read.

#include "notify/DesktopNotifications.h"

#include <optional>

namespace callnote::mail {
class DeskView;
}

namespace callnote::notify {

// A switch of the [Desktop] section: on when its text is the number 1.
bool SwitchOn(const QString& value);

// The unread rows of the pending list.
int UnreadRows(const mail::DeskView& view);

// The newest unread phone message (the list shows the newest first), or nothing when none is unread or
// it cannot be read now. Peeks: the message stays unread.
std::optional<ArrivedMessage> NewestUnread(const mail::DeskView& view);

} // namespace callnote::notify
