// A modem's caller ID: whatever a device on the telephone line sends, line by line, is read without
// fault, and the unformatted messages decode only when their length and checksum hold.

#include "calls/CallerId.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>

using namespace callnote;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    calls::CallerIdRecord record;
    for (const QByteArray& line : bytes.split('\n')) {
        const calls::CallerIdRecord before = record;
        const auto kind = calls::ReadCallerIdLine(line, record);
        if (kind == calls::CallerIdLine::Ring || kind == calls::CallerIdLine::Other)
            FUZZ_CHECK(record == before);
        // What is kept is printable text: nothing from the line can become a line break on the slip.
        for (const QString& kept : {record.number, record.name, record.date, record.time})
            for (const QChar c : kept)
                FUZZ_CHECK(c.unicode() >= 0x20);
    }
    // The whole input as a message in hexadecimal, and as the raw bytes of one.
    (void)calls::DecodeCallerIdMessage(bytes);
    if (const auto decoded = calls::DecodeCallerIdMessage(bytes.toHex())) {
        FUZZ_CHECK(size >= 3 && size == size_t(quint8(bytes[1])) + 3);
        quint8 sum = 0;
        for (const char c : bytes)
            sum = quint8(sum + quint8(c));
        FUZZ_CHECK(sum == 0);
    }
    return 0;
}
