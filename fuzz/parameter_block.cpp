// The launcher's parameter blocks: a block file of any content in the private folder, taken over and read
// as the program does at start; and any message id written by the launcher reads back whole.

#include "fuzz/FuzzSupport.h"
#include "platform/launcher/ParameterBlock.h"

#include <QFile>
#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace callnote;
using namespace callnote::platform::launcher;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::ScratchWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    ResetTakenBlocks();

    constexpr std::uint16_t Handle = 0x1A2F;
    const QString path = BlockPath(Handle);
    FUZZ_CHECK(!path.isEmpty());
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    const std::uint16_t taken = GlobalReAlloc(Handle, 0, GMEM_TAKE_OVER);
    ReleaseSemaphore();
    FUZZ_CHECK(IsReleased(Handle));
    std::int16_t operation = -1, reserved = 0;
    QByteArray buffer(int(size % 300) + 1, 'x');
    if (taken != 0) {
        FUZZ_CHECK(taken == Handle);
        FUZZ_CHECK(CrackParameterBlock(taken, 0, operation, reserved) == 0);
        FUZZ_CHECK(GetMessageID(taken, 0, buffer) == 0);
        FUZZ_CHECK(std::memchr(buffer.constData(), 0, size_t(buffer.size())) != nullptr);
    } else {
        FUZZ_CHECK(CrackParameterBlock(Handle, 0, operation, reserved) == -1);
        FUZZ_CHECK(GetMessageID(Handle, 0, buffer) == -1);
    }

    // The launcher's side: the id written comes back byte for byte (up to a NUL, where the buffer ends it).
    ResetTakenBlocks();
    const QString id = QString::fromUtf8(bytes);
    QString error;
    const std::uint16_t written = WriteParameterBlock(std::int16_t(size), id, &error);
    if (written == 0) {
        // Only an id the program could not take is refused, and said so.
        FUZZ_CHECK(error.contains(QStringLiteral("too long")));
        return 0;
    }
    FUZZ_CHECK(GlobalReAlloc(written, 0, GMEM_TAKE_OVER) == written);
    ReleaseSemaphore();
    QByteArray whole(id.toUtf8().size() + 1, 'x');
    FUZZ_CHECK(GetMessageID(written, 0, whole) == 0);
    QByteArray expected = id.toUtf8();
    if (const qsizetype nul = expected.indexOf('\0'); nul >= 0)
        expected.truncate(nul);
    FUZZ_CHECK(QByteArray(whole.constData()) == expected);
    FUZZ_CHECK(CrackParameterBlock(written, 0, operation, reserved) == 0 && operation == std::int16_t(size));
    return 0;
}
