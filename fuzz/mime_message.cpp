// The MIME reader on a message file of any content, as anyone who can mail the user can make one: the
// checks at the door, the parse (whole and header block only), and what is built from a parse (a save's
// rebuild, the sender's mark of a take-over), which must parse again with the note unchanged.

#include "fuzz/FuzzSupport.h"
#include "platform/mailkit/Headers.h"
#include "platform/mailkit/Limits.h"
#include "platform/mailkit/MimeMessage.h"

#include <cstddef>
#include <cstdint>

using namespace callnote::platform::mailkit;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const Refusal refusal = CheckMessage(bytes, bytes.size());
    (void)RefusedSubject(QString::fromUtf8(RawHeader(bytes, "Subject")), refusal);
    (void)HeaderBlock(bytes);
    (void)ParseMessage(HeaderBlock(bytes), true);
    const auto parsed = ParseMessage(bytes);
    if (!parsed)
        return 0;
    (void)CheckNote(parsed->body);
    if (const auto rebuilt = RebuildMessage(bytes, parsed->subject, std::nullopt, parsed->messageClass, parsed->body)) {
        const auto again = ParseMessage(*rebuilt);
        FUZZ_CHECK(again.has_value());
        FUZZ_CHECK(again->body == parsed->body);
    }
    if (const auto marked = WithSenderName(bytes, QStringLiteral("(unverified) ") + parsed->from.name)) {
        const auto again = ParseMessage(*marked);
        FUZZ_CHECK(again.has_value());
        FUZZ_CHECK(again->from.name.startsWith(QStringLiteral("(unverified)")));
    }
    return 0;
}
