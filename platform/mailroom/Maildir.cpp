#include "platform/mailroom/Maildir.h"

#include "platform/mailroom/Files.h"
#include "platform/mailroom/Names.h"

#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace callnote::platform::mailroom {

using mailkit::ParseMessage;

namespace {

// A directory whose modification time is this close to the clock may still change within the same
// timestamp tick, so a cache keyed on it is not trusted until it is older.
constexpr std::int64_t TrustAfterNs = 2'000'000'000;
constexpr qint64 HeadLimit = 64 * 1024;
constexpr qint64 WholeLimit = 64 * 1024 * 1024;
constexpr time_t StaleTmpSeconds = 36 * 3600;
constexpr time_t SweepEverySeconds = 3600;

std::int64_t Ns(const timespec& t) {
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

std::uint64_t Fingerprint(std::string_view unique, ino_t inode) {
    return std::hash<std::string_view>{}(unique) ^ (std::uint64_t(inode) * 0x9E3779B97F4A7C15ull);
}

struct Dir {
    DIR* d = nullptr;
    ~Dir() {
        if (d)
            ::closedir(d);
    }
};

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0)
            ::close(fd);
    }
};

// The flags of an info part ("2,FS") with `flag` added, in ASCII order as the Maildir protocol wants.
std::string WithFlag(const std::string& info, char flag) {
    std::string flags = info.rfind("2,", 0) == 0 ? info.substr(2) : std::string();
    if (flags.find(flag) == std::string::npos)
        flags += flag;
    std::sort(flags.begin(), flags.end());
    flags.erase(std::unique(flags.begin(), flags.end()), flags.end());
    return "2," + flags;
}

QByteArray HostPart() {
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    QByteArray out;
    for (const char* p = host; *p; ++p) {
        const char c = *p;
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        out += ok ? c : '-';
    }
    return out.isEmpty() ? QByteArray("localhost") : out;
}

} // namespace

bool MessageFile::Unread() const {
    return !(info.rfind("2,", 0) == 0 && info.find('S', 2) != std::string::npos);
}

Maildir::Maildir(QString root) : root_(std::move(root)), nativeRoot_(QFile::encodeName(root_)) {}

bool Maildir::Stamp(const char* sub, DirStamp& out) const {
    struct stat st {};
    if (::stat((nativeRoot_ + '/' + sub).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    out = {st.st_dev, st.st_ino, st.st_mtim, st.st_ctim};
    return true;
}

bool Maildir::Refresh(bool force) {
    DirStamp n, c;
    if (!Stamp("new", n) || !Stamp("cur", c)) {
        trusted_ = false;
        return false;
    }
    if (!force && trusted_ && n == newStamp_ && c == curStamp_)
        return true;
    SweepTmp();
    ++generation_;
    othersSeen_ = 0;
    bool changed = false;
    // new/ before cur/: a message that moves from new/ to cur/ meanwhile is then seen at least once.
    if (!List("new", true, changed) || !List("cur", false, changed)) {
        trusted_ = false;
        return false;
    }
    for (auto it = byUnique_.begin(); it != byUnique_.end();) {
        if (it->second->seen != generation_) {
            Unindex(*it->second);
            it = byUnique_.erase(it);
            changed = true;
        } else {
            ++it;
        }
    }
    if (othersSeen_ != others_.size()) // some went away
        for (auto it = others_.begin(); it != others_.end();)
            it = it->second != generation_ ? others_.erase(it) : std::next(it);
    if (changed)
        Reorder();
    newStamp_ = n;
    curStamp_ = c;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const auto settled = [&](const DirStamp& s) {
        const std::int64_t age = Ns(now) - Ns(s.mtime);
        return age > TrustAfterNs || age < -TrustAfterNs;
    };
    trusted_ = settled(n) && settled(c);
    return true;
}

bool Maildir::List(const char* sub, bool inNew, bool& changed) {
    Fd dirFd{::open((nativeRoot_ + '/' + sub).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dirFd.fd < 0)
        return false;
    Dir dir{::fdopendir(::dup(dirFd.fd))};
    if (!dir.d)
        return false;
    std::string key;
    while (const dirent* e = ::readdir(dir.d)) {
        const char* name = e->d_name;
        if (name[0] == '.')
            continue;
        if (e->d_type != DT_REG && e->d_type != DT_UNKNOWN)
            continue;
        const std::string_view full(name);
        const std::size_t colon = full.find(':');
        const std::string_view unique = full.substr(0, colon);
        const std::string_view info = colon == std::string_view::npos ? std::string_view() : full.substr(colon + 1);
        if (unique.empty())
            continue;
        // Most files are not ours: the cheap fingerprint look comes first.
        if (auto it = others_.find(Fingerprint(unique, e->d_ino)); it != others_.end()) {
            if (it->second != generation_)
                ++othersSeen_;
            it->second = generation_;
            continue;
        }
        key.assign(unique);
        if (auto it = byUnique_.find(key); it != byUnique_.end() && it->second->inode == e->d_ino) {
            MessageFile& m = *it->second;
            m.seen = generation_;
            m.inNew = inNew;
            if (m.info != info)
                m.info.assign(info);
            continue;
        }
        Scan(dirFd.fd, name, unique, info, inNew, e->d_ino, changed);
    }
    return true;
}

void Maildir::SweepTmp() {
    // A delivery or a save cut short by a crash leaves its file in tmp/. As the Maildir convention has
    // it, a file nobody touched for 36 hours there is such a leftover; a live delivery takes moments.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    if (lastSweep_ != 0 && now.tv_sec - lastSweep_ < SweepEverySeconds)
        return;
    lastSweep_ = now.tv_sec;
    Fd dirFd{::open((nativeRoot_ + "/tmp").constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dirFd.fd < 0)
        return;
    Dir dir{::fdopendir(::dup(dirFd.fd))};
    if (!dir.d)
        return;
    while (const dirent* e = ::readdir(dir.d)) {
        if (e->d_name[0] == '.' || (e->d_type != DT_REG && e->d_type != DT_UNKNOWN))
            continue;
        struct stat st {};
        if (::fstatat(dirFd.fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        const time_t touched = std::max(st.st_atim.tv_sec, st.st_mtim.tv_sec);
        if (now.tv_sec - touched > StaleTmpSeconds)
            ::unlinkat(dirFd.fd, e->d_name, 0); // another's file in a shared tmp/ may refuse: fine
    }
}

void Maildir::Scan(int dirFd, const char* name, std::string_view unique, std::string_view info, bool inNew, ino_t inode,
                   bool& changed) {
    auto other = [&] {
        auto& gen = others_[Fingerprint(unique, inode)];
        if (gen != generation_)
            ++othersSeen_;
        gen = generation_;
    };
    Fd f{::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK)};
    if (f.fd < 0) {
        if (errno != ENOENT) // gone meanwhile: the next look decides; unreadable: not ours
            other();
        return;
    }
    struct stat st {};
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0)
        return other();
    QByteArray head;
    head.resize(std::min<qint64>(st.st_size, HeadLimit));
    qint64 got = 0;
    // Most header blocks fit in the first 4 KiB; read on only when they do not.
    for (qint64 chunk = 4096; got < head.size(); chunk = head.size()) {
        const ssize_t n = ::read(f.fd, head.data() + got, size_t(std::min<qint64>(chunk, head.size()) - got));
        if (n <= 0)
            break;
        got += n;
        if (HeaderBlockLength(QByteArray::fromRawData(head.constData(), got)) >= 0)
            break;
    }
    head.truncate(got);
    const QByteArray messageClass = RawHeader(head, "X-Message-Class");
    if (messageClass.isEmpty())
        return other();
    const qsizetype block = HeaderBlockLength(head);
    auto m = std::make_unique<MessageFile>();
    m->unique.assign(unique);
    m->info.assign(info);
    m->inNew = inNew;
    m->inode = inode;
    m->deliveredNs = Ns(st.st_mtim);
    m->classIndex = InternClass(QString::fromUtf8(messageClass));
    m->seen = generation_;
    m->born = generation_;
    if (auto parsed = ParseMessage(block < 0 ? head : head.left(block), true))
        m->envelope = {parsed->subject, parsed->from, parsed->to};
    if (auto old = byUnique_.find(m->unique); old != byUnique_.end()) {
        // The same message rewritten by another program: it keeps its id.
        m->id = old->second->id;
        m->born = old->second->born;
        Unindex(*old->second);
        byKey_.emplace(IdKey(m->id), m.get());
    } else {
        Index(*m);
    }
    byUnique_[m->unique] = std::move(m);
    changed = true;
}

void Maildir::Index(MessageFile& m) {
    m.id = MessageIdFor(m.unique);
    auto it = byKey_.find(IdKey(m.id));
    if (it == byKey_.end()) {
        byKey_.emplace(IdKey(m.id), &m);
        return;
    }
    // Two unique names whose hashes share their first 64 bits: one of them takes an id made from its name
    // and a counter, so that no id ever leads to the other message. The earlier delivery keeps the plain
    // id, which makes the choice the same in every process that scans the folder afresh; a message that
    // this process has already handed out an id for keeps it.
    MessageFile* holder = it->second;
    const bool earlier = std::tie(m.deliveredNs, m.unique) < std::tie(holder->deliveredNs, holder->unique);
    MessageFile* twin = &m;
    if (earlier && holder->born == generation_) {
        it->second = &m;
        twin = holder;
    }
    for (int n = 1;; ++n) {
        twin->id = mailkit::TwinIdFor(twin->unique, std::to_string(n));
        if (byKey_.emplace(IdKey(twin->id), twin).second)
            return;
    }
}

void Maildir::Unindex(const MessageFile& m) {
    // Only this message's own entry goes: a twin's stays.
    if (auto it = byKey_.find(IdKey(m.id)); it != byKey_.end() && it->second == &m)
        byKey_.erase(it);
}

int Maildir::InternClass(const QString& messageClass) {
    for (std::size_t i = 0; i < classes_.size(); ++i)
        if (classes_[i] == messageClass)
            return int(i);
    classes_.push_back(messageClass);
    ordered_.emplace_back();
    return int(classes_.size() - 1);
}

void Maildir::Reorder() {
    ++orderVersion_;
    for (auto& list : ordered_)
        list.clear();
    for (auto& [unique, m] : byUnique_)
        ordered_[std::size_t(m->classIndex)].push_back(m.get());
    for (auto& list : ordered_) {
        std::sort(list.begin(), list.end(), [](const MessageFile* a, const MessageFile* b) {
            return a->deliveredNs != b->deliveredNs ? a->deliveredNs < b->deliveredNs : a->unique < b->unique;
        });
        for (std::size_t i = 0; i < list.size(); ++i)
            list[i]->position = i;
    }
}

int Maildir::ClassIndex(const QString& messageClass) const {
    for (std::size_t i = 0; i < classes_.size(); ++i)
        if (classes_[i] == messageClass)
            return int(i);
    return -1;
}

MessageFile* Maildir::FindKey(const QString& key) const {
    auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : it->second;
}

QByteArray Maildir::PathOf(const MessageFile& m) const {
    QByteArray p = nativeRoot_ + (m.inNew ? "/new/" : "/cur/");
    p.append(m.unique.data(), qsizetype(m.unique.size()));
    if (!m.info.empty()) {
        p += ':';
        p.append(m.info.data(), qsizetype(m.info.size()));
    }
    return p;
}

std::optional<QByteArray> Maildir::ReadWhole(const MessageFile& m) const {
    return ReadRegularFile(PathOf(m), WholeLimit);
}

int Maildir::MarkRead(MessageFile& m) {
    if (!m.Unread() && !m.inNew)
        return 0;
    const std::string info = WithFlag(m.info, 'S');
    QByteArray target = nativeRoot_ + "/cur/";
    target.append(m.unique.data(), qsizetype(m.unique.size()));
    target += ':';
    target.append(info.data(), qsizetype(info.size()));
    if (::rename(PathOf(m).constData(), target.constData()) != 0)
        return errno;
    m.inNew = false;
    m.info = info;
    return 0;
}

int Maildir::Replace(MessageFile& m, const QByteArray& bytes) {
    const QByteArray target = PathOf(m);
    const QByteArray temp = nativeRoot_ + "/tmp/" + NewUniqueName().c_str() + ".save";
    const timespec delivered{time_t(m.deliveredNs / 1'000'000'000), long(m.deliveredNs % 1'000'000'000)};
    ino_t inode = 0;
    if (int err = WriteNewFile(temp, bytes, 0600, &inode, &delivered))
        return err;
    // Exchanging the two names replaces the file only if it is still there under this name: when another
    // reader has just renamed it (a flag change), the exchange fails instead of making a second copy.
    // The old file then sits under the temporary name and goes.
    if (::renameat2(AT_FDCWD, temp.constData(), AT_FDCWD, target.constData(), RENAME_EXCHANGE) == 0) {
        ::unlink(temp.constData());
    } else if (errno == EINVAL || errno == ENOSYS) { // a file system without exchange
        struct stat st {};
        if (::lstat(target.constData(), &st) != 0 || ::rename(temp.constData(), target.constData()) != 0) {
            const int err = errno;
            ::unlink(temp.constData());
            return err;
        }
    } else {
        const int err = errno;
        ::unlink(temp.constData());
        return err;
    }
    SyncDirectory(nativeRoot_ + (m.inNew ? "/new" : "/cur"));
    m.inode = inode;
    if (auto parsed = ParseMessage(bytes, true)) {
        m.envelope = {parsed->subject, parsed->from, parsed->to};
        const int cls = InternClass(parsed->messageClass);
        if (cls != m.classIndex && !parsed->messageClass.isEmpty()) {
            m.classIndex = cls;
            Reorder();
        }
    }
    return 0;
}

int Maildir::Remove(MessageFile& m) {
    if (::unlink(PathOf(m).constData()) != 0)
        return errno;
    Unindex(m);
    byUnique_.erase(m.unique); // frees m
    Reorder();
    return 0;
}

std::string Maildir::NewUniqueName() {
    static std::atomic<unsigned> counter{0};
    static const QByteArray host = HostPart();
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    char buf[128];
    std::snprintf(buf, sizeof buf, "%lld.M%06ldP%dQ%uR%016llx.", static_cast<long long>(now.tv_sec), now.tv_nsec / 1000,
                  int(::getpid()), ++counter,
                  static_cast<unsigned long long>(QRandomGenerator::global()->generate64()));
    return std::string(buf) + host.toStdString();
}

int Maildir::Stage(const QString& maildirRoot, const QByteArray& bytes, StagedFile& staged) {
    const QByteArray root = QFile::encodeName(maildirRoot);
    const std::string unique = NewUniqueName();
    staged.tmpPath = root + "/tmp/" + unique.c_str();
    staged.newPath = root + "/new/" + unique.c_str();
    return WriteNewFile(staged.tmpPath, bytes, 0640);
}

int Maildir::Commit(const StagedFile& staged) {
    if (::rename(staged.tmpPath.constData(), staged.newPath.constData()) != 0)
        return errno;
    SyncDirectory(staged.newPath.left(staged.newPath.lastIndexOf('/')));
    return 0;
}

void Maildir::Abandon(const StagedFile& staged) {
    ::unlink(staged.tmpPath.constData());
}

} // namespace callnote::platform::mailroom
