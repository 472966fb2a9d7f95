/*
 * Wraps the POSIX calls for writing, replacing, reading and removing a mailroom's files. New
 * content goes through WriteNewFile, which flushes it before returning; ReplaceFile builds on that
 * with a rename and a directory flush. Readers open first and then check the open descriptor, so
 * the file checked is the file read.
 */
#include "platform/mailroom/Files.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace callnote::platform::mailroom {
namespace {

// Closes a descriptor when the scope ends.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0)
            ::close(fd);
    }
    int release() { return std::exchange(fd, -1); }
};

} // namespace

int WriteNewFile(const QByteArray& path, const QByteArray& bytes, mode_t mode, ino_t* inode, const timespec* modified) {
    // O_EXCL makes an existing path fail with EEXIST. That return comes before the clean-up below
    // is in play, so somebody else's file is never unlinked.
    Fd f{::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode & 0777)};
    if (f.fd < 0)
        return errno;
    // The errno arrives as an argument, so it is read before close and unlink can overwrite it.
    auto fail = [&](int err) {
        ::close(f.release());
        ::unlink(path.constData());
        return err;
    };
    // The umask trims the mode given to open: 0660 under umask 022 becomes 0640. This sets the
    // full mode.
    if (::fchmod(f.fd, mode) != 0)
        return fail(errno);
    const char* p = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(f.fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        // A write may take only part of the bytes, so the rest is offered again.
        p += n;
        left -= n;
    }
    // Comes after the writes, which would set the modification time anew, and before fsync, so
    // that it is flushed along with the data.
    if (modified) {
        const timespec times[2] = {{0, UTIME_NOW}, *modified};
        if (::futimens(f.fd, times) != 0)
            return fail(errno);
    }
    if (::fsync(f.fd) != 0)
        return fail(errno);
    if (inode) {
        struct stat st {};
        if (::fstat(f.fd, &st) != 0)
            return fail(errno);
        *inode = st.st_ino;
    }
    // Some file systems report a failed write only at close, so this too counts as a failure and
    // removes the file.
    if (::close(f.release()) != 0) {
        const int err = errno;
        ::unlink(path.constData());
        return err;
    }
    return 0;
}

int ReplaceFile(const QByteArray& path, const QByteArray& bytes, mode_t mode) {
    // The temporary file sits in the target's own directory because rename cannot cross file
    // systems.
    const QByteArray temp = path + ".tmp-" + QByteArray::number(::getpid()) + "-" +
                            QByteArray::number(QRandomGenerator::global()->generate());
    if (int err = WriteNewFile(temp, bytes, mode))
        return err;
    if (::rename(temp.constData(), path.constData()) != 0) {
        const int err = errno;
        ::unlink(temp.constData());
        return err;
    }
    SyncDirectory(QFileInfo(QString::fromUtf8(path)).absolutePath().toUtf8());
    return 0;
}

void SyncDirectory(const QByteArray& dir) {
    Fd d{::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (d.fd >= 0)
        ::fsync(d.fd);
}

std::optional<QByteArray> ReadRegularFile(const QByteArray& path, qint64 limit) {
    // O_NONBLOCK keeps the open from hanging on a FIFO with no writer; the S_ISREG check then
    // turns it away.
    Fd f{::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK)};
    if (f.fd < 0)
        return std::nullopt;
    struct stat st {};
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    // A longer file is cut without notice: 100 bytes with a limit of 64 give the first 64.
    const qint64 want = std::min<qint64>(st.st_size, limit);
    QByteArray out;
    out.resize(want);
    qint64 got = 0;
    while (got < want) {
        const ssize_t n = ::read(f.fd, out.data() + got, size_t(want - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    out.truncate(got);
    return out;
}

std::optional<MessageFileRead> ReadMessageFile(const QByteArray& path, qint64 limit) {
    Fd f{::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK)};
    if (f.fd < 0)
        return std::nullopt;
    struct stat st {};
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    MessageFileRead out;
    out.size = st.st_size;
    out.owner = st.st_uid;
    if (st.st_size > limit) {
        out.tooLarge = true;
        return out;
    }
    // One byte more than the limit: a file that grew since fstat is caught too.
    out.bytes.resize(limit + 1);
    qint64 got = 0;
    while (got < out.bytes.size()) {
        const ssize_t n = ::read(f.fd, out.bytes.data() + got, size_t(out.bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    out.bytes.truncate(got);
    // With a limit of 1000, a file of 900 bytes at fstat that has since grown to 1500 fills the
    // 1001-byte buffer and is refused. The result is not null then, so callers must look at
    // tooLarge before using bytes.
    if (got > limit) {
        out.tooLarge = true;
        out.bytes.clear();
    }
    return out;
}

int MakeDirectory(const QByteArray& path, mode_t mode) {
    // Starts with owner-only access, so the directory is not open to others before chmod sets the
    // wanted mode.
    if (::mkdir(path.constData(), 0700) != 0)
        return errno;
    if (::chmod(path.constData(), mode) != 0)
        return errno;
    return 0;
}

bool RemoveTree(const QByteArray& path) {
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0)
        return errno == ENOENT;
    auto remove = [](const char* p, const struct stat*, int type, struct FTW*) -> int {
        return (type == FTW_DP ? ::rmdir(p) : ::unlink(p)) == 0 ? 0 : -1;
    };
    // FTW_DEPTH visits a directory after its contents, so rmdir finds it empty; FTW_PHYS reports a
    // symbolic link itself, so unlink removes the link and not its target. The first failure stops
    // the walk.
    return ::nftw(path.constData(), remove, 16, FTW_DEPTH | FTW_PHYS) == 0;
}

} // namespace callnote::platform::mailroom
