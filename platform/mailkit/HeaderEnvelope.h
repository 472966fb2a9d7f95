#pragma once

// Subject, sender and recipients read straight from the raw header lines, for listing many files
// without a MIME parser. Only the plain forms messages are normally written in are decoded here: words
// encoded as UTF-8 or US-ASCII, plain ASCII text, address lists of mailboxes. Anything else (other
// charsets, groups, comments, raw 8-bit bytes) is declined, and the caller parses the block with
// ParseMessage instead, so both ways always agree.

#include "platform/mailkit/MimeMessage.h"

#include <QByteArray>
#include <optional>

namespace callnote::platform::mailkit {

struct HeaderEnvelope {
    QString subject;
    MimeAddress from;
    std::vector<MimeAddress> to;
    QString messageClass;
};

// Nullopt when the header block uses a form this reader leaves to the MIME parser.
std::optional<HeaderEnvelope> ReadHeaderEnvelope(const QByteArray& headerBlock);

} // namespace callnote::platform::mailkit
