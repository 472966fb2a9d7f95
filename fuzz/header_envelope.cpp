// The fast envelope reader against the MIME parser on any header block: whatever the fast reader decodes
// must be exactly what the parser decides, or the list and the opened message would name different
// senders. Declining is always allowed (the list then takes the parser's answer).

#include "fuzz/FuzzSupport.h"
#include "platform/mailkit/HeaderEnvelope.h"
#include "platform/mailkit/Headers.h"
#include "platform/mailkit/MimeMessage.h"

#include <cstddef>
#include <cstdint>

using namespace callnote::platform::mailkit;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray block = HeaderBlock(bytes);
    const auto fast = ReadHeaderEnvelope(block);
    // The list reads envelopes of files of a class only (the scan finds the class first).
    if (!fast || fast->messageClass.isEmpty())
        return 0;
    const auto slow = ParseMessage(block, true);
    FUZZ_CHECK(slow.has_value());
    FUZZ_CHECK(fast->subject == slow->subject);
    FUZZ_CHECK(fast->from == slow->from);
    FUZZ_CHECK(fast->to == slow->to);
    FUZZ_CHECK(fast->messageClass == slow->messageClass);
    return 0;
}
