/*
 * Keeps the message list of one Maildir folder in a private cache file. The constructor ties the
 * object to the real folder and derives the file's name; without a name, loading finds nothing and
 * Save does nothing. Save hands contents to a background thread, which serializes them and renames
 * a finished temporary into place. Loading reads the file whole, and Find checks all of it before
 * Message decodes single records by offset. The mutex guards the waiting contents, the running
 * flag and the last result, but not the thread object, so Save and Wait must not be called
 * concurrently.
 */
#include "platform/mailroom/MailboxIndex.h"

#include "util/Paths.h"

#include <QCryptographicHash>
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
// Adds up to 28, where the payload starts. Serialize and Find both use the offsets 8, 12 and 20
// for version, length and checksum, so a change to the head must reach both.
constexpr qsizetype HeadSize = 8 + 4 + 8 + 8; // magic, version, payload length, checksum of the payload
// Keeps record offsets within 32 bits, and is checked against the file's size before a buffer is
// allocated for it.
constexpr qint64 MaxIndexBytes = 512LL * 1024 * 1024;
constexpr time_t StaleTempSeconds = 60; // a live save takes milliseconds

// Closes its descriptor on every way out of a scope; -1 means there is none.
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

// A checksum against torn or damaged files (the file is private, so no one forges it): eight bytes at a
// time, multiplied and folded.
std::uint64_t Checksum(const char* data, qsizetype size) {
    // The size is part of the seed. Twenty bytes, for instance, are taken as two words of eight
    // and then four single bytes.
    std::uint64_t h = 0x243F6A8885A308D3ull ^ std::uint64_t(size);
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t w;
        // Copied rather than read through a cast pointer, because the payload starts at offset 28
        // and need not be aligned for eight bytes.
        std::memcpy(&w, data + i, 8);
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        // Multiplication carries changes only towards the high bits; the shift brings them down
        // again for the next round.
        h ^= h >> 29;
    }
    for (; i < size; ++i) {
        // Without the unsigned cast, a byte of 0x80 or more would be sign-extended on some
        // platforms and flip all the upper bits.
        h = (h ^ std::uint8_t(data[i])) * 0x100000001B3ull;
        h ^= h >> 29;
    }
    return h;
}

// Numbers are stored in the machine's own byte order; read under the opposite order this one would
// come out as 0x04030201.
constexpr std::uint32_t ByteOrder = 0x01020304;

// Appends to a buffer it only borrows. The type given to Put decides the width on disk, which is
// why callers cast explicitly. Strings carry a 32-bit length in front, so "abc" takes 4 + 3 = 7
// bytes.
class Writer {
public:
    explicit Writer(QByteArray& out) : out_(out) {}
    template <typename T> void Put(T v) { out_.append(reinterpret_cast<const char*>(&v), sizeof v); }
    void Bytes(const char* p, qsizetype n) {
        Put(std::uint32_t(n));
        out_.append(p, n);
    }
    void Text(const QString& s) {
        const QByteArray u = s.toUtf8();
        Bytes(u.constData(), u.size());
    }

private:
    QByteArray& out_;
};

// Reads with every length checked against what is left; once anything is off, every read fails.
class Reader {
public:
    Reader(const char* p, qsizetype n) : p_(p), end_(p + n) {}
    // Returns ok_ and not plain true, so a read that fits still reports an earlier failure.
    // Callers can therefore make a row of reads and look at the result once, but must not use the
    // values before that.
    template <typename T> bool Get(T& v) {
        if (end_ - p_ < qsizetype(sizeof v))
            return ok_ = false;
        std::memcpy(&v, p_, sizeof v);
        p_ += sizeof v;
        return ok_;
    }
    // Hands out a pointer into the buffer instead of a copy, so it lasts only as long as the
    // buffer does. After a failure the pointer is left as it was.
    bool Bytes(const char*& data, std::uint32_t& n) {
        if (!Get(n) || qsizetype(n) > end_ - p_)
            return ok_ = false;
        data = p_;
        p_ += n;
        return ok_;
    }
    bool Text(QString& s) {
        const char* d = nullptr;
        std::uint32_t n = 0;
        if (!Bytes(d, n))
            return false;
        s = QString::fromUtf8(d, qsizetype(n));
        return true;
    }
    qsizetype Left() const { return end_ - p_; }
    const char* At() const { return p_; }
    void Skip(qsizetype n) { p_ += n; }
    bool ok() const { return ok_; }

private:
    const char* p_;
    const char* end_;
    bool ok_ = true;
};

} // namespace

QByteArray MailboxIndex::CacheFolder() {
    return util::CacheDirectory();
}

// Any early return leaves path_ empty, which switches reading and saving off. Resolving the path
// first lets different spellings or links to one folder share one cache file.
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
    // A path cannot contain a NUL, so the root and the numbers after it cannot run together. With
    // device and inode in the key, a folder recreated under the same path normally gets another
    // file.
    key.addData(QByteArrayView("\0", 1));
    key.addData(QByteArray::number(quint64(dev_)) + ':' + QByteArray::number(quint64(ino_)));
    // Thirty-two hex digits are the first 16 bytes of the hash. Find still compares the full root,
    // device and inode, so a clash of names would be refused.
    path_ = folder + "/mailbox-" + Hex(key.result()).left(32) + ".idx";
}

// The thread uses this object, and destroying a joinable std::thread ends the program, so a
// running save is waited for.
MailboxIndex::~MailboxIndex() {
    Wait();
}

QByteArray MailboxIndex::Serialize(const IndexContents& contents) const {
    // One buffer, its head filled in last: a million files' index is not held twice while it is written.
    QByteArray payload(HeadSize, '\0');
    // Only an estimate of 200 bytes a message; a wrong guess costs a regrowth or some spare
    // memory.
    payload.reserve(HeadSize + qsizetype(contents.messages.size() * 200 + contents.others.size() * 8 + 256));
    Writer w(payload);
    w.Put(ByteOrder);
    w.Put(std::uint32_t(::geteuid()));
    w.Put(std::uint64_t(dev_));
    w.Put(std::uint64_t(ino_));
    w.Bytes(root_.constData(), root_.size());
    std::vector<QString> classes;
    // Each distinct class is stored once and messages refer to it by index: classes A, B, A give a
    // table of two and the indexes 0, 1, 0. The search is linear, which suits a small number of
    // classes.
    auto classOf = [&](const QString& c) {
        for (std::size_t i = 0; i < classes.size(); ++i)
            if (classes[i] == c)
                return std::uint32_t(i);
        classes.push_back(c);
        return std::uint32_t(classes.size() - 1);
    };
    // Collected in a pass of its own because the table must precede the messages: Find checks each
    // index against the table's size.
    std::vector<std::uint32_t> classIndex;
    classIndex.reserve(contents.messages.size());
    for (const auto& m : contents.messages)
        classIndex.push_back(classOf(m.messageClass));
    w.Put(std::uint32_t(classes.size()));
    for (const auto& c : classes)
        w.Text(c);
    w.Put(std::uint32_t(contents.messages.size()));
    // The order and widths written here are the file format. Find and Message read the same
    // sequence, so a change must be made in all three, together with a new Version. Find refuses
    // the whole file over one empty unique name or empty class, so each message needs both.
    for (std::size_t i = 0; i < contents.messages.size(); ++i) {
        const auto& m = contents.messages[i];
        w.Bytes(m.unique.data(), qsizetype(m.unique.size()));
        w.Bytes(m.info.data(), qsizetype(m.info.size()));
        w.Put(std::uint8_t(m.inNew));
        w.Put(std::uint32_t(m.owner));
        w.Put(std::uint64_t(m.inode));
        w.Put(std::int64_t(m.size));
        w.Put(std::int64_t(m.modifiedNs));
        w.Put(classIndex[i]);
        w.Text(m.envelope.subject);
        w.Text(m.envelope.from.name);
        w.Text(m.envelope.from.address);
        w.Put(std::uint32_t(m.envelope.to.size()));
        for (const auto& a : m.envelope.to) {
            w.Text(a.name);
            w.Text(a.address);
        }
    }
    w.Put(std::uint32_t(contents.others.size()));
    payload.append(reinterpret_cast<const char*>(contents.others.data()),
                   qsizetype(contents.others.size() * sizeof(std::uint64_t)));
    const qsizetype length = payload.size() - HeadSize;
    const quint64 length64 = quint64(length);
    const std::uint64_t sum = Checksum(payload.constData() + HeadSize, length);
    char* head = payload.data();
    std::memcpy(head, Magic, sizeof Magic);
    std::memcpy(head + 8, &Version, sizeof Version);
    std::memcpy(head + 12, &length64, sizeof length64);
    std::memcpy(head + 20, &sum, sizeof sum);
    return payload;
}

// Checks the head and checksum, then the file's identity, then walks each record and notes where
// it starts. Any mismatch refuses the whole file, never just a part. The buffer is taken by value
// because the result keeps it.
std::optional<FoundIndex> MailboxIndex::Find(QByteArray bytes) const {
    if (bytes.size() < HeadSize || bytes.size() > MaxIndexBytes ||
        std::memcmp(bytes.constData(), Magic, sizeof Magic) != 0)
        return std::nullopt;
    std::uint32_t version = 0;
    quint64 length = 0;
    std::uint64_t sum = 0;
    std::memcpy(&version, bytes.constData() + 8, sizeof version);
    std::memcpy(&length, bytes.constData() + 12, sizeof length);
    std::memcpy(&sum, bytes.constData() + 20, sizeof sum);
    if (version != Version || length != quint64(bytes.size() - HeadSize) ||
        sum != Checksum(bytes.constData() + HeadSize, bytes.size() - HeadSize))
        return std::nullopt;
    Reader r(bytes.constData() + HeadSize, bytes.size() - HeadSize);
    std::uint32_t order = 0, uid = 0, classCount = 0, count = 0;
    std::uint64_t dev = 0, ino = 0;
    const char* root = nullptr;
    std::uint32_t rootLength = 0;
    // These results are judged together below, where ok() has to be asked first: after a failed
    // read, root may still be null.
    r.Get(order);
    r.Get(uid);
    r.Get(dev);
    r.Get(ino);
    r.Bytes(root, rootLength);
    // Written on this machine for this very folder by this very user, or it is not ours to trust.
    if (!r.ok() || order != ByteOrder || uid != ::geteuid() || dev != dev_ || ino != ino_ ||
        QByteArrayView(root, rootLength) != QByteArrayView(root_))
        return std::nullopt;
    // A class takes at least its four length bytes, so with 100 bytes left no more than 25 can be
    // real. This stops a wrong count from causing a huge allocation.
    if (!r.Get(classCount) || qsizetype(classCount) * 4 > r.Left())
        return std::nullopt;
    FoundIndex found;
    found.classes_.resize(classCount);
    for (auto& c : found.classes_)
        if (!r.Text(c) || c.isEmpty())
            return std::nullopt;
    // 57 is the smallest possible record: 33 bytes of plain numbers (1 + 4 + 8 + 8 + 8 + 4), plus
    // six 32-bit counts, for two name parts, three texts and the recipients.
    if (!r.Get(count) || qsizetype(count) * 57 > r.Left())
        return std::nullopt;
    // Every field of every message is checked here; only the texts are left to be made.
    found.records_.resize(count);
    const char* const base = bytes.constData();
    for (auto& rec : found.records_) {
        // Counted from the start of the file, head included, since Unique and Message add it to
        // the start of the kept buffer.
        rec.offset = std::uint32_t(r.At() - base);
        const char* unique = nullptr;
        const char* info = nullptr;
        const char* text = nullptr;
        std::uint32_t uniqueLength = 0, infoLength = 0, textLength = 0, to = 0, owner = 0;
        std::uint8_t inNew = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        r.Bytes(unique, uniqueLength);
        r.Bytes(info, infoLength);
        r.Get(inNew);
        r.Get(owner);
        r.Get(inode);
        r.Get(size);
        r.Get(rec.modifiedNs);
        r.Get(rec.cls);
        for (int i = 0; i < 3; ++i) // subject, sender's name and address
            r.Bytes(text, textLength);
        // Get(to) also reports a failure in any read before it, so past this point the name
        // pointers are valid. A recipient needs two length fields, hence 8 bytes; that bound also
        // keeps 2 * to below from wrapping.
        if (!r.Get(to) || rec.cls >= classCount || uniqueLength == 0 || qsizetype(to) * 8 > r.Left())
            return std::nullopt;
        // Both strings are parts of a file name. A slash would lead to another folder, a NUL would
        // cut the name short, and a colon would shift the border between unique part and info.
        const std::string_view name(unique, uniqueLength);
        const std::string_view flags(info, infoLength);
        if (name.find('/') != std::string_view::npos || name.find(':') != std::string_view::npos ||
            name.find('\0') != std::string_view::npos || flags.find('/') != std::string_view::npos ||
            flags.find('\0') != std::string_view::npos || inNew > 1)
            return std::nullopt;
        for (std::uint32_t i = 0; i < 2 * to; ++i)
            r.Bytes(text, textLength);
        if (!r.ok())
            return std::nullopt;
    }
    std::uint32_t others = 0;
    // The fingerprints must fill the rest exactly; leftover bytes refuse the file just as missing
    // ones do.
    if (!r.Get(others) || qsizetype(others) * qsizetype(sizeof(std::uint64_t)) != r.Left())
        return std::nullopt;
    found.others_.resize(others);
    if (others > 0) // an empty vector's data() may be null, which memcpy must never be given
        std::memcpy(found.others_.data(), r.At(), others * sizeof(std::uint64_t));
    // The fingerprints are copied out; the messages' bytes stay for Message.
    bytes.truncate(qsizetype(r.At() - base));
    // Records hold offsets, not pointers, so they stay right even if truncating or moving gives
    // the bytes another address.
    found.bytes_ = std::move(bytes);
    return found;
}

// Works without a Reader because the unique name is a record's first field. The view points into
// this object's buffer and must not outlive it.
std::string_view FoundIndex::Unique(std::size_t i) const {
    const char* at = bytes_.constData() + records_[i].offset;
    std::uint32_t n = 0;
    std::memcpy(&n, at, sizeof n);
    return {at + sizeof n, n};
}

// Decodes one record again from its offset, in the order Serialize wrote it; i must be below the
// number of records. The class index and recipient count are used unchecked, since Find has
// already bounded both.
IndexedMessage FoundIndex::Message(std::size_t i) const {
    // Find has checked every length: these reads cannot run past the message.
    Reader r(bytes_.constData() + records_[i].offset, bytes_.size() - records_[i].offset);
    IndexedMessage m;
    const char* unique = nullptr;
    const char* info = nullptr;
    std::uint32_t uniqueLength = 0, infoLength = 0, cls = 0, to = 0, owner = 0;
    std::uint8_t inNew = 0;
    std::uint64_t inode = 0;
    r.Bytes(unique, uniqueLength);
    r.Bytes(info, infoLength);
    r.Get(inNew);
    r.Get(owner);
    r.Get(inode);
    r.Get(m.size);
    r.Get(m.modifiedNs);
    r.Get(cls);
    r.Text(m.envelope.subject);
    r.Text(m.envelope.from.name);
    r.Text(m.envelope.from.address);
    r.Get(to);
    m.unique.assign(unique, uniqueLength);
    m.info.assign(info, infoLength);
    m.inNew = inNew != 0;
    m.owner = uid_t(owner);
    m.inode = ino_t(inode);
    m.messageClass = classes_[cls];
    m.envelope.to.resize(to);
    for (auto& a : m.envelope.to) {
        r.Text(a.name);
        r.Text(a.address);
    }
    return m;
}

// Decodes each message at once, whereas a FoundIndex leaves that to the calls of Message.
std::optional<IndexContents> MailboxIndex::Parse(const QByteArray& bytes) const {
    auto found = Find(bytes);
    if (!found)
        return std::nullopt;
    IndexContents c;
    c.messages.reserve(found->size());
    for (std::size_t i = 0; i < found->size(); ++i)
        c.messages.push_back(found->Message(i));
    c.others = found->TakeOthers();
    return c;
}

std::optional<IndexContents> MailboxIndex::Load() const {
    auto bytes = ReadFile();
    return bytes ? Parse(*bytes) : std::nullopt;
}

// Moves the buffer into the result, so a large index is not copied, and creates message texts only
// when they are asked for.
std::optional<FoundIndex> MailboxIndex::LoadFound() const {
    auto bytes = ReadFile();
    return bytes ? Find(std::move(*bytes)) : std::nullopt;
}

std::optional<QByteArray> MailboxIndex::ReadFile() const {
    if (path_.isEmpty())
        return std::nullopt;
    // O_NONBLOCK keeps the open from hanging should a FIFO lie at this path. The checks that
    // follow use the open descriptor, so they apply to the very file that is read.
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
    // A read may deliver less than was asked for. Reaching the end early means the file shrank
    // after its size was taken, and it is given up.
    while (got < bytes.size()) {
        const ssize_t n = ::read(f.fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::nullopt;
        got += n;
    }
    return bytes;
}

// Needs a non-empty path_, which Save ensures. The temporary lies in the same directory because
// rename is atomic only within one file system; readers find either the old file or the whole new
// one, and a failure leaves the old one in place.
bool MailboxIndex::Write(const QByteArray& bytes) const {
    const QByteArray dir = path_.left(path_.lastIndexOf('/'));
    const QByteArray base = path_.mid(path_.lastIndexOf('/') + 1);
    // Temporaries left by a save that was cut short (a crash, a kill) go once they are clearly dead.
    if (DIR* d = ::opendir(dir.constData())) {
        const QByteArray prefix = base + ".tmp-";
        // Wall-clock time, because it is compared with file modification times.
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        while (const dirent* e = ::readdir(d)) {
            if (std::strncmp(e->d_name, prefix.constData(), size_t(prefix.size())) != 0)
                continue;
            struct stat st {};
            // A temporary 61 seconds old is removed, one of 60 stays. A link is judged by its own
            // age, not its target's.
            if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                now.tv_sec - st.st_mtim.tv_sec > StaleTempSeconds)
                ::unlinkat(::dirfd(d), e->d_name, 0);
        }
        ::closedir(d);
    }
    // The process id keeps two writers apart even where they share a random state (a forked copy);
    // a name taken all the same (a leftover of a dead process of the same id) is passed over.
    QByteArray temp;
    // Closes the temporary on the error returns. Before the rename the descriptor is taken out
    // with exchange, so that the result of close can be checked and it is not closed twice.
    Fd f;
    for (int attempt = 0; attempt < 8 && f.fd < 0; ++attempt) {
        temp = path_ + ".tmp-" + QByteArray::number(qint64(::getpid())) + '-' +
               QByteArray::number(quint64(QRandomGenerator::global()->generate64()), 16);
        // O_EXCL makes a taken name fail with EEXIST, the one error worth another try. Mode 0600
        // is needed too: ReadFile refuses a file with any group or other permission.
        f.fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (f.fd < 0 && errno != EEXIST)
            return false;
    }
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

// Only the newest waiting contents are kept: if B and then C arrive while A is being written, B is
// dropped and C follows A. The caller does not wait for the write, and learns its outcome from
// Wait.
void MailboxIndex::Save(IndexContents contents) {
    if (path_.isEmpty())
        return;
    std::unique_lock lock(mutex_);
    next_ = std::move(contents);
    if (running_)
        return; // the worker takes the newest contents when it is done with the ones it has
    running_ = true;
    lock.unlock();
    if (worker_.joinable())
        worker_.join(); // it has finished: running_ was false
    worker_ = std::thread([this] {
        for (;;) {
            std::unique_lock l(mutex_);
            // Looking for contents and clearing running_ happen under one lock. A Save therefore
            // either leaves its contents in time to be taken here or sees false and starts a new
            // thread; none are left behind.
            if (!next_) {
                running_ = false;
                return;
            }
            IndexContents c = std::move(*next_);
            next_.reset();
            // Released for the slow part, so that a Save meanwhile can leave newer contents
            // without waiting for the disk.
            l.unlock();
            const bool ok = Write(Serialize(c));
            l.lock();
            lastSaved_ = ok;
        }
    });
}

// The thread ends only when nothing is waiting, so joining it covers replaced contents as well.
// The lock comes after the join because the thread needs the mutex to finish. The result is that
// of the last write alone.
bool MailboxIndex::Wait() {
    if (worker_.joinable())
        worker_.join();
    std::lock_guard lock(mutex_);
    return lastSaved_;
}

} // namespace callnote::platform::mailroom
