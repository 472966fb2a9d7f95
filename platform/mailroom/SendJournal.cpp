#include "platform/mailroom/SendJournal.h"

#include "platform/mailroom/Files.h"

#include <QFile>
#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace callnote::platform::mailroom {
namespace {

constexpr char Magic[] = "callnote send journal 1\n";

// The copies a journal lists. Only pairs of the form ".../tmp/NAME" and ".../new/NAME" count: a journal
// never makes a rename or a removal anywhere else.
std::vector<StagedFile> ReadCopies(int fd) {
    QByteArray text;
    char buf[4096];
    for (ssize_t n; (n = ::pread(fd, buf, sizeof buf, text.size())) > 0;)
        text.append(buf, n);
    std::vector<StagedFile> out;
    if (!text.startsWith(Magic))
        return out;
    const QList<QByteArray> lines = text.mid(qsizetype(sizeof Magic - 1)).split('\n');
    for (const QByteArray& line : lines) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() != 2)
            continue; // the last, unfinished line of a journal cut short
        const StagedFile s{QByteArray::fromHex(f[0]), QByteArray::fromHex(f[1])};
        const qsizetype a = s.tmpPath.lastIndexOf("/tmp/"), b = s.newPath.lastIndexOf("/new/");
        if (a <= 0 || a != b || s.tmpPath.left(a) != s.newPath.left(b) ||
            s.tmpPath.mid(a + 5) != s.newPath.mid(b + 5) || s.tmpPath.mid(a + 5).contains('/') ||
            s.tmpPath.mid(a + 5).isEmpty())
            continue;
        out.push_back(s);
    }
    return out;
}

QByteArray DirOf(const QByteArray& path) {
    return path.left(path.lastIndexOf('/'));
}

// A journal a crash cut short before it was whole: no copy was written yet, so it only goes. One being
// written now is left alone: its writer (named in it) runs and it is younger than a minute, or it is
// locked.
void RemoveAbandoned(const QByteArray& path) {
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return;
    const QByteArray stem = path.chopped(8); // without ".pending"
    bool ok = false;
    const qint64 pid = stem.mid(stem.lastIndexOf('.') + 1).toLongLong(&ok);
    const bool writerGone = ok && pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
    if (!writerGone && ::time(nullptr) - st.st_mtime < 60)
        return;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(path.constData());
    ::close(fd);
}

} // namespace

QByteArray SendJournalDir(const QString& mailboxRoot) {
    return QFile::encodeName(mailboxRoot) + "/callnote-sending";
}

SendJournal::SendJournal(SendJournal&& o) noexcept
    : fd_(std::exchange(o.fd_, -1)), dir_(std::move(o.dir_)), path_(std::move(o.path_)) {}

SendJournal::~SendJournal() {
    if (fd_ >= 0)
        ::close(fd_);
}

int SendJournal::Begin(const QByteArray& dir, const std::vector<StagedFile>& copies) {
    if (int err = MakeDirectory(dir, 0700); err != 0 && err != EEXIST)
        return err;
    dir_ = dir;
    // Made under a name recovery leaves alone, locked, written, and only then given its journal name: a
    // logon's recovery never finds it unlocked and takes a live send for a crashed one.
    const QByteArray base = dir + "/" + Maildir::NewUniqueName().c_str();
    path_ = base + "." + QByteArray::number(qint64(::getpid())) + ".pending";
    fd_ = ::open(path_.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) {
        path_.clear();
        return errno;
    }
    if (::flock(fd_, LOCK_EX) != 0) {
        const int err = errno;
        Finish();
        return err;
    }
    QByteArray text = Magic;
    for (const StagedFile& s : copies)
        text += s.tmpPath.toHex() + ' ' + s.newPath.toHex() + '\n';
    for (qsizetype done = 0; done < text.size();) {
        const ssize_t n = ::write(fd_, text.constData() + done, size_t(text.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int err = n < 0 ? errno : EIO;
            Finish();
            return err;
        }
        done += n;
    }
    if (::fsync(fd_) != 0) {
        const int err = errno;
        Finish();
        return err;
    }
    const QByteArray staging = base + ".staging";
    if (::rename(path_.constData(), staging.constData()) != 0) {
        const int err = errno;
        Finish();
        return err;
    }
    path_ = staging;
    SyncDirectory(dir_);
    return 0;
}

int SendJournal::Commit() {
    QByteArray committed = path_;
    committed.replace(committed.size() - 8, 8, ".commit");
    if (::rename(path_.constData(), committed.constData()) != 0)
        return errno;
    path_ = committed;
    SyncDirectory(dir_);
    return 0;
}

void SendJournal::Uncommit() {
    QByteArray staging = path_;
    staging.replace(staging.size() - 7, 7, ".staging");
    if (::rename(path_.constData(), staging.constData()) == 0) {
        path_ = staging;
        SyncDirectory(dir_);
    }
}

void SendJournal::Finish() {
    if (!path_.isEmpty())
        ::unlink(path_.constData());
    path_.clear();
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

int RecoverSends(const QByteArray& dir) {
    DIR* d = ::opendir(dir.constData());
    if (!d)
        return 0;
    std::vector<QByteArray> names;
    while (const dirent* e = ::readdir(d)) {
        const QByteArray name(e->d_name);
        if (name.endsWith(".staging") || name.endsWith(".commit"))
            names.push_back(name);
        else if (name.endsWith(".pending"))
            RemoveAbandoned(dir + "/" + name);
    }
    ::closedir(d);
    int finished = 0;
    for (const QByteArray& name : names) {
        const QByteArray path = dir + "/" + name;
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        // A send that still runs holds its lock; its journal is not ours to finish.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        // It may have been finished and removed (or committed, renamed) between the listing and the lock.
        struct stat byName {
        }, byFd{};
        if (::stat(path.constData(), &byName) != 0 || ::fstat(fd, &byFd) != 0 || byName.st_ino != byFd.st_ino) {
            ::close(fd);
            continue;
        }
        const std::vector<StagedFile> copies = ReadCopies(fd);
        std::set<QByteArray> touched;
        if (name.endsWith(".commit")) {
            // Every copy was written and flushed before the commit: the renames are done again. A copy
            // already renamed (or read since) is not in tmp/ any more.
            for (const StagedFile& s : copies)
                if (::rename(s.tmpPath.constData(), s.newPath.constData()) == 0)
                    touched.insert(DirOf(s.newPath));
        } else {
            // Cut short before every copy was written: the send never happened, and its copies in tmp/
            // are dead now, not in 36 hours.
            // (A copy in new/ is one a failed send had renamed before it was taken back.)
            for (const StagedFile& s : copies) {
                ::unlink(s.tmpPath.constData());
                ::unlink(s.newPath.constData());
            }
        }
        for (const QByteArray& t : touched)
            SyncDirectory(t);
        ::unlink(path.constData());
        ::close(fd);
        ++finished;
    }
    if (finished)
        SyncDirectory(dir);
    return finished;
}

} // namespace callnote::platform::mailroom
