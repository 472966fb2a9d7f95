#pragma once

// Turns what a mail-delivery hook knows of a message (its Maildir file, or its Message-ID header) into
// the mailroom's id of that message.

#include "platform/launcher/LaunchId.h"

#include <QString>
#include <optional>

namespace callnote::platform::mailroom {

// A Maildir file path gives the id of its unique part (the name before ":2,"), without looking at the
// disk. A Message-ID is looked up among the messages of the mailbox the profile names.
std::optional<QString> ResolveLaunchId(launcher::IdForm form, const QString& given, QString& error);

} // namespace callnote::platform::mailroom
