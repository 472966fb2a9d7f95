// The IMAP response reader on anything a server may send: the tokenizer of a response with its literals
// in place. A response it cannot read must end as a protocol error, never as a crash, a hang or memory
// without end.

#include "fuzz/FuzzSupport.h"
#include "platform/imap/ImapClient.h"

#include <cstddef>
#include <cstdint>

using namespace callnote::platform::imap;

namespace {

// Walks every value, so that each byte read is looked at.
size_t Weigh(const std::vector<Value>& values) {
    size_t total = 0;
    for (const Value& v : values)
        total += size_t(v.text.size()) + 1 + Weigh(v.list);
    return total;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const std::vector<Value> values = Tokenize(bytes);
        // Values are pieces of the input: together never more than it (plus one per value).
        FUZZ_CHECK(Weigh(values) <= 2 * size_t(bytes.size()) + 1);
    } catch (const ImapError& e) {
        FUZZ_CHECK(e.ErrorKind() == ImapError::Protocol);
    }
    return 0;
}
