#include "platform/mailroom/MailboxIndex.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace callnote::platform::mailroom {
namespace {

constexpr char Magic[8] = {'C', 'N', 'M', 'R', 'I', 'D', 'X', '\n'};
constexpr qsizetype HeadSize = 8 + 4 + 8 + 32; // magic, version, payload length, SHA-256 of the payload
constexpr qint64 MaxIndexBytes = 512LL * 1024 * 1024;
constexpr time_t StaleTempSeconds = 60; // a live save takes milliseconds

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0)
            ::close(fd);
    }
};

QByteArray Hex(QByteArrayView bytes) {
    return QByteArray(bytes.data(), bytes.size()).toHex();
}

template <typename T> void Put(QByteArray& out, T v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// A directory that is this user's own, not a link, and private (made so when it is ours but too open).
bool PrivateFolder(const QByteArray& path) {
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    if ((st.st_mode & 0777) != 0700 && ::chmod(path.constData(), 0700) != 0)
        return false;
    return true;
}

void WriteString(QDataStream& s, const QString& v) {
    s << v;
}

void WriteEnvelope(QDataStream& s, const Envelope& e) {
    WriteString(s, e.subject);
    WriteString(s, e.from.name);
    WriteString(s, e.from.address);
    s << quint32(e.to.size());
    for (const auto& a : e.to) {
        WriteString(s, a.name);
        WriteString(s, a.address);
    }
}

bool ReadEnvelope(QDataStream& s, Envelope& e, qint64 remaining) {
    quint32 n = 0;
    s >> e.subject >> e.from.name >> e.from.address >> n;
    if (s.status() != QDataStream::Ok || qint64(n) * 8 > remaining)
        return false;
    e.to.resize(n);
    for (auto& a : e.to)
        s >> a.name >> a.address;
    return s.status() == QDataStream::Ok;
}

} // namespace

QByteArray MailboxIndex::CacheFolder() {
    QByteArray cache = qgetenv("XDG_CACHE_HOME");
    if (cache.isEmpty() || !cache.startsWith('/'))
        cache = QFile::encodeName(QDir::homePath()) + "/.cache";
    ::mkdir(cache.constData(), 0700); // the base folder is the desktop's; only ours must be private
    const QByteArray folder = cache + "/callnote";
    return PrivateFolder(folder) ? folder : QByteArray();
}

MailboxIndex::MailboxIndex(const QByteArray& maildirRoot) {
    char real[PATH_MAX];
    if (!::realpath(maildirRoot.constData(), real))
        return;
    struct stat st {};
    if (::stat(real, &st) != 0 || !S_ISDIR(st.st_mode))
        return;
    root_ = real;
    dev_ = std::uint64_t(st.st_dev);
    ino_ = std::uint64_t(st.st_ino);
    const QByteArray folder = CacheFolder();
    if (folder.isEmpty())
        return;
    QCryptographicHash key(QCryptographicHash::Sha256);
    key.addData(root_);
    key.addData(QByteArrayView("\0", 1));
    key.addData(QByteArray::number(quint64(dev_)) + ':' + QByteArray::number(quint64(ino_)));
    path_ = folder + "/mailbox-" + Hex(key.result()).left(32) + ".idx";
}

MailboxIndex::~MailboxIndex() {
    Wait();
}

QByteArray MailboxIndex::Serialize(const IndexContents& contents) const {
    QByteArray payload;
    {
        QDataStream s(&payload, QIODevice::WriteOnly);
        s.setVersion(QDataStream::Qt_6_0);
        s << root_ << quint64(dev_) << quint64(ino_) << quint32(::geteuid());
        s << quint32(contents.messages.size());
        for (const auto& m : contents.messages) {
            s << QByteArray::fromStdString(m.unique) << quint64(m.inode) << qint64(m.size) << qint64(m.modifiedNs);
            WriteString(s, m.messageClass);
            WriteEnvelope(s, m.envelope);
        }
        s << quint32(contents.others.size());
        s.writeRawData(reinterpret_cast<const char*>(contents.others.data()),
                       int(contents.others.size() * sizeof(std::uint64_t)));
    }
    QByteArray out;
    out.reserve(HeadSize + payload.size());
    out.append(Magic, sizeof Magic);
    Put(out, Version);
    Put(out, quint64(payload.size()));
    out += QCryptographicHash::hash(payload, QCryptographicHash::Sha256);
    out += payload;
    return out;
}

std::optional<IndexContents> MailboxIndex::Parse(const QByteArray& bytes) const {
    if (bytes.size() < HeadSize || std::memcmp(bytes.constData(), Magic, sizeof Magic) != 0)
        return std::nullopt;
    std::uint32_t version = 0;
    quint64 length = 0;
    std::memcpy(&version, bytes.constData() + 8, sizeof version);
    std::memcpy(&length, bytes.constData() + 12, sizeof length);
    if (version != Version || length != quint64(bytes.size() - HeadSize))
        return std::nullopt;
    const QByteArray payload = QByteArray::fromRawData(bytes.constData() + HeadSize, bytes.size() - HeadSize);
    if (QCryptographicHash::hash(payload, QCryptographicHash::Sha256) != bytes.mid(20, 32))
        return std::nullopt;
    QDataStream s(payload);
    s.setVersion(QDataStream::Qt_6_0);
    QByteArray root;
    quint64 dev = 0, ino = 0;
    quint32 uid = 0, count = 0;
    s >> root >> dev >> ino >> uid >> count;
    // Written for this very folder by this very user, or it is not ours to trust.
    if (s.status() != QDataStream::Ok || root != root_ || dev != dev_ || ino != ino_ || uid != ::geteuid())
        return std::nullopt;
    const qint64 remaining = payload.size() - s.device()->pos();
    if (qint64(count) * 40 > remaining)
        return std::nullopt;
    IndexContents c;
    c.messages.resize(count);
    for (auto& m : c.messages) {
        QByteArray unique;
        quint64 inode = 0;
        qint64 size = 0, modified = 0;
        s >> unique >> inode >> size >> modified >> m.messageClass;
        if (s.status() != QDataStream::Ok || unique.isEmpty() || unique.contains('/') || unique.contains(':') ||
            m.messageClass.isEmpty() || !ReadEnvelope(s, m.envelope, payload.size() - s.device()->pos()))
            return std::nullopt;
        m.unique = unique.toStdString();
        m.inode = ino_t(inode);
        m.size = size;
        m.modifiedNs = modified;
    }
    quint32 others = 0;
    s >> others;
    if (s.status() != QDataStream::Ok ||
        qint64(others) * qint64(sizeof(std::uint64_t)) != payload.size() - s.device()->pos())
        return std::nullopt;
    c.others.resize(others);
    if (others && s.readRawData(reinterpret_cast<char*>(c.others.data()), int(others * sizeof(std::uint64_t))) !=
                      int(others * sizeof(std::uint64_t)))
        return std::nullopt;
    return c;
}

std::optional<IndexContents> MailboxIndex::Load() const {
    if (path_.isEmpty())
        return std::nullopt;
    Fd f{::open(path_.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK)};
    if (f.fd < 0)
        return std::nullopt;
    struct stat st {};
    // Only this user's own private file: one that others could have written is no hint to believe.
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0 ||
        st.st_size < HeadSize || st.st_size > MaxIndexBytes)
        return std::nullopt;
    QByteArray bytes;
    bytes.resize(qsizetype(st.st_size));
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(f.fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::nullopt;
        got += n;
    }
    return Parse(bytes);
}

bool MailboxIndex::Write(const QByteArray& bytes) const {
    const QByteArray dir = path_.left(path_.lastIndexOf('/'));
    const QByteArray base = path_.mid(path_.lastIndexOf('/') + 1);
    // Temporaries left by a save that was cut short (a crash, a kill) go once they are clearly dead.
    if (DIR* d = ::opendir(dir.constData())) {
        const QByteArray prefix = base + ".tmp-";
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        while (const dirent* e = ::readdir(d)) {
            if (std::strncmp(e->d_name, prefix.constData(), size_t(prefix.size())) != 0)
                continue;
            struct stat st {};
            if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                now.tv_sec - st.st_mtim.tv_sec > StaleTempSeconds)
                ::unlinkat(::dirfd(d), e->d_name, 0);
        }
        ::closedir(d);
    }
    const QByteArray temp =
        path_ + ".tmp-" + QByteArray::number(quint64(QRandomGenerator::global()->generate64()), 16);
    Fd f{::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)};
    if (f.fd < 0)
        return false;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(f.fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ::unlink(temp.constData());
            return false;
        }
        done += n;
    }
    // No flush to disk: a cache lost to a power cut is rebuilt, and a torn one fails its checksum.
    if (::close(std::exchange(f.fd, -1)) != 0 || ::rename(temp.constData(), path_.constData()) != 0) {
        ::unlink(temp.constData());
        return false;
    }
    return true;
}

void MailboxIndex::Save(IndexContents contents) {
    if (path_.isEmpty())
        return;
    Wait();
    worker_ = std::thread([this, contents = std::move(contents)] { lastSaved_ = Write(Serialize(contents)); });
}

bool MailboxIndex::Wait() {
    if (worker_.joinable())
        worker_.join();
    return lastSaved_;
}

} // namespace callnote::platform::mailroom
