#pragma once

// The MIME code moved to the mail kit; this name stays for code that still includes it from here.

#include "platform/mailkit/MimeMessage.h"

namespace callnote::platform::mailroom {
using mailkit::BuildMessage;
using mailkit::MimeAddress;
using mailkit::MimeContent;
using mailkit::MimeDraft;
using mailkit::ParseMessage;
using mailkit::RebuildMessage;
} // namespace callnote::platform::mailroom
