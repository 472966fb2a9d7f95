#include "platform/launcher/ParameterBlock.h"

#include "platform/RuntimeDirectory.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace callnote::platform::launcher {
namespace {

constexpr char Magic[] = "CALLNOTE-LAUNCH 1";
// A block holds one short id; anything larger is not one of ours.
constexpr qint64 MaxBlockBytes = 4096;

struct Block {
    std::int16_t operation = 0;
    QByteArray messageId; // UTF-8
};

// Process-wide, as the pending release below: the blocks are the hand-off between processes, taken before
// any desk runs.
std::map<std::uint16_t, Block>& Taken() {
    static std::map<std::uint16_t, Block> taken;
    return taken;
}

// The handle of the last take-over attempt, which ReleaseSemaphore releases; -1 when none is pending.
int& PendingRelease() {
    static int pending = -1;
    return pending;
}

QString HandleName(std::uint16_t handle) {
    return QStringLiteral("%1").arg(handle, 4, 16, QLatin1Char('0')).toUpper();
}

std::optional<Block> ReadBlock(const QString& path) {
    struct stat st {};
    if (lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != getuid() ||
        st.st_size > MaxBlockBytes)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> lines = file.read(MaxBlockBytes).split('\n');
    if (lines.size() < 3 || lines[0] != Magic || !lines[1].startsWith("operation=") || !lines[2].startsWith("id="))
        return std::nullopt;
    bool ok = false;
    const int operation = lines[1].mid(10).toInt(&ok);
    if (!ok || operation < INT16_MIN || operation > INT16_MAX)
        return std::nullopt;
    return Block{std::int16_t(operation), QByteArray::fromPercentEncoding(lines[2].mid(3))};
}

} // namespace

QString BlockDirectory(QString* error) {
    return PrivateRuntimeSubdirectory(QStringLiteral("blocks"), error);
}

QString BlockPath(std::uint16_t handle) {
    const QString dir = BlockDirectory();
    return dir.isEmpty() ? QString() : dir + QLatin1Char('/') + HandleName(handle);
}

std::uint16_t WriteParameterBlock(std::int16_t operation, const QString& messageId, QString* error) {
    const QString dir = BlockDirectory(error);
    if (dir.isEmpty())
        return 0;
    const QByteArray bytes = QByteArray(Magic) + "\noperation=" + QByteArray::number(operation) +
                             "\nid=" + messageId.toUtf8().toPercentEncoding() + "\n";
    // The program would refuse a larger block as not one of ours: better said here than a start with
    // nothing handed over.
    if (bytes.size() > MaxBlockBytes) {
        if (error)
            *error = QStringLiteral("the message id is too long for a parameter block (%1 bytes encoded, at most %2)")
                         .arg(bytes.size())
                         .arg(MaxBlockBytes);
        return 0;
    }
    QTemporaryFile temp(dir + QStringLiteral("/new-XXXXXX"));
    if (!temp.open() || temp.write(bytes) != bytes.size() || !temp.flush()) {
        if (error)
            *error = QStringLiteral("cannot write a parameter block in %1: %2").arg(dir, temp.errorString());
        return 0;
    }
    // link() puts the finished block under a name no other block has, in one step.
    for (int attempt = 0; attempt < 256; ++attempt) {
        const auto handle = std::uint16_t(QRandomGenerator::global()->bounded(1, 0x10000));
        const QString path = dir + QLatin1Char('/') + HandleName(handle);
        if (link(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(path).constData()) == 0)
            return handle;
        if (errno != EEXIST) {
            if (error)
                *error = QStringLiteral("cannot write %1: %2").arg(path, QString::fromLocal8Bit(strerror(errno)));
            return 0;
        }
    }
    if (error)
        *error = QStringLiteral("no free parameter block handle in %1").arg(dir);
    return 0;
}

bool IsReleased(std::uint16_t handle) {
    const QString path = BlockPath(handle);
    struct stat st {};
    return path.isEmpty() || (lstat(QFile::encodeName(path).constData(), &st) != 0 && errno == ENOENT);
}

void DiscardParameterBlock(std::uint16_t handle) {
    const QString path = BlockPath(handle);
    if (!path.isEmpty())
        unlink(QFile::encodeName(path).constData());
}

std::uint16_t GlobalReAlloc(std::uint16_t handle, std::uint32_t /*bytes*/, unsigned /*flags*/) {
    PendingRelease() = handle;
    if (handle == 0)
        return 0;
    const QString path = BlockPath(handle);
    if (path.isEmpty())
        return 0;
    const auto block = ReadBlock(path);
    if (!block)
        return 0;
    Taken()[handle] = *block;
    return handle;
}

void ReleaseSemaphore() {
    const int pending = PendingRelease();
    PendingRelease() = -1;
    if (pending <= 0)
        return;
    // Only a file this user owns in the private directory is removed: that is the block, taken or not.
    const QString path = BlockPath(std::uint16_t(pending));
    struct stat st {};
    if (!path.isEmpty() && lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
        st.st_uid == getuid())
        unlink(QFile::encodeName(path).constData());
}

int CrackParameterBlock(std::uint16_t block, int /*index*/, std::int16_t& operation, std::int16_t& /*reserved*/) {
    const auto it = Taken().find(block);
    if (it == Taken().end())
        return -1;
    operation = it->second.operation;
    return 0;
}

int GetMessageID(std::uint16_t block, int /*index*/, QByteArray& buffer) {
    const auto it = Taken().find(block);
    if (it == Taken().end() || buffer.isEmpty())
        return -1;
    const QByteArray& id = it->second.messageId;
    const qsizetype n = std::min(id.size(), buffer.size() - 1);
    std::memcpy(buffer.data(), id.constData(), size_t(n));
    buffer[n] = '\0';
    return 0;
}

void ResetTakenBlocks() {
    Taken().clear();
    PendingRelease() = -1;
}

} // namespace callnote::platform::launcher
