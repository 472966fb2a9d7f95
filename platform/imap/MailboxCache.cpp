/*
 * Turns the synchronised state of one mailbox into a flat binary file and back. Saving puts the
 * mailbox fields and then the envelopes into one buffer, and writes the magic bytes, that buffer
 * and its SHA-256. Loading tests size, magic and digest first, then takes the fields out through a
 * bounds-checked reader and gives up at the first thing that does not fit. The file carries no
 * field names or types, so the order and widths used in saving and loading must stay in step.
 */
#include "platform/imap/MailboxCache.h"

#include "util/Paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace callnote::platform::imap {

namespace {

// Change this whenever the layout of the payload changes: a file in the old layout still has a
// correct digest, so only the magic can turn it away.
constexpr char Magic[8] = {'C', 'N', 'I', 'M', 'A', 'P', 'C', '1'};
// A cache of 10,000 envelopes is about 2 MB; anything far larger is not one of ours.
constexpr qint64 MaxFileBytes = 512LL * 1024 * 1024;

class Writer {
public:
    // Copies the value as it lies in memory, so the file has this machine's byte order and T must
    // be a plain fixed-width type.
    template <typename T> void Put(T v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }
    // A 32-bit length goes ahead of the bytes: "abc" takes 4 + 3 = 7 bytes.
    void Bytes(const QByteArray& b) {
        Put(std::uint32_t(b.size()));
        out.append(b);
    }
    void Text(const QString& s) { Bytes(s.toUtf8()); }
    void Recip(const mail::MapiRecipDesc& r) {
        Put(std::uint32_t(r.RecipClass));
        Text(r.Name);
        Text(r.Address);
        Text(r.EntryID);
        Put(std::uint32_t(r.EIDSize));
    }
    QByteArray out;
};

// Every length is checked against what is left; once anything is off, every read fails.
class Reader {
public:
    Reader(const char* p, qsizetype n) : p_(p), end_(p + n) {}
    // The copy goes through memcpy because p_ may stand at an address not aligned for T.
    template <typename T> bool Get(T& v) {
        if (!ok_ || end_ - p_ < qsizetype(sizeof v))
            return ok_ = false;
        std::memcpy(&v, p_, sizeof v);
        p_ += sizeof v;
        return true;
    }
    // The length is compared with what is left before the array is made, so a damaged length of
    // 4,000,000,000 costs no memory.
    bool Bytes(QByteArray& b) {
        std::uint32_t n = 0;
        if (!Get(n) || qsizetype(n) > end_ - p_)
            return ok_ = false;
        b = QByteArray(p_, qsizetype(n));
        p_ += n;
        return true;
    }
    bool Text(QString& s) {
        QByteArray b;
        if (!Bytes(b))
            return false;
        s = QString::fromUtf8(b);
        return true;
    }
    // The chain stops at the first failed read and may leave `r` half filled; a caller must drop
    // it on false.
    bool Recip(mail::MapiRecipDesc& r) {
        std::uint32_t recipClass = 0, eidSize = 0;
        const bool ok = Get(recipClass) && Text(r.Name) && Text(r.Address) && Text(r.EntryID) && Get(eidSize);
        r.RecipClass = recipClass;
        r.EIDSize = eidSize;
        return ok;
    }
    bool AtEnd() const { return ok_ && p_ == end_; }

private:
    const char* p_;
    const char* end_;
    bool ok_ = true;
};

QByteArray Digest(const QByteArray& payload) {
    return QCryptographicHash::hash(payload, QCryptographicHash::Sha256);
}

} // namespace

QString MailboxCachePath(const QString& account, const QString& mailbox) {
    const QByteArray folder = util::CacheDirectory();
    if (folder.isEmpty())
        return {};
    // The zero byte keeps the two parts apart: without it "ab" + "c" and "a" + "bc" would share
    // one file.
    const QByteArray key = account.toUtf8() + '\0' + mailbox.toUtf8();
    const QByteArray name = "imap-" + QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32);
    return QFile::decodeName(folder) + "/" + QString::fromLatin1(name) + ".cache";
}

std::optional<MailboxCacheData> LoadMailboxCache(const QString& path, const QString& account, const QString& mailbox) {
    if (path.isEmpty())
        return std::nullopt;
    QFile f(path);
    // The size is tested before readAll, so an oversized file is never taken into memory.
    if (!f.open(QIODevice::ReadOnly) || f.size() > MaxFileBytes)
        return std::nullopt;
    const QByteArray all = f.readAll();
    // Magic, payload, and the payload's SHA-256: a torn or damaged file ends in the wrong digest.
    if (all.size() < qsizetype(sizeof Magic) + 32 || !all.startsWith(QByteArray(Magic, sizeof Magic)))
        return std::nullopt;
    // What lies between magic and digest: a file of 100 bytes has a payload of 100 - 8 - 32 = 60.
    const QByteArray payload = all.mid(sizeof Magic, all.size() - qsizetype(sizeof Magic) - 32);
    if (Digest(payload) != all.right(32))
        return std::nullopt;
    Reader r(payload.constData(), payload.size());
    MailboxCacheData d;
    std::uint32_t count = 0;
    if (!r.Text(d.account) || !r.Text(d.mailbox) || !r.Text(d.messageClass) || !r.Get(d.uidValidity) ||
        !r.Get(d.highestModSeq) || !r.Get(d.uidNext) || !r.Get(count))
        return std::nullopt;
    // The file name is only a shortened hash, so the account and mailbox inside the file decide
    // whether it belongs here. IMAP has no UIDVALIDITY of 0.
    if (d.account != account || d.mailbox != mailbox || d.uidValidity == 0)
        return std::nullopt;
    // Nothing is reserved from `count`; a count that is too high ends at the first read past the
    // payload.
    for (std::uint32_t i = 0; i < count; ++i) {
        ImapEnvelope e;
        std::uint32_t to = 0;
        std::int64_t arrived = 0;
        std::uint8_t seen = 0, deleted = 0;
        std::int32_t refusal = 0;
        if (!r.Get(e.uid) || !r.Text(e.id) || !r.Bytes(e.identity) || !r.Text(e.subject) || !r.Recip(e.from) ||
            !r.Get(to))
            return std::nullopt;
        for (std::uint32_t k = 0; k < to; ++k) {
            mail::MapiRecipDesc t;
            if (!r.Recip(t))
                return std::nullopt;
            e.to.push_back(std::move(t));
        }
        if (!r.Text(e.messageClass) || !r.Get(arrived) || !r.Get(e.arrivalUid) || !r.Get(seen) || !r.Get(deleted) ||
            !r.Get(refusal))
            return std::nullopt;
        // IMAP UIDs start at 1, and a repeated one would be dropped silently by emplace, so either
        // makes the whole file unfit.
        if (e.uid == 0 || d.envelopes.count(e.uid))
            return std::nullopt;
        e.arrived = QDateTime::fromMSecsSinceEpoch(arrived, Qt::UTC);
        e.seen = seen != 0;
        e.deleted = deleted != 0;
        e.refusal = static_cast<mailkit::Refusal>(refusal);
        d.envelopes.emplace(e.uid, std::move(e));
    }
    // Bytes left over mean that the counts and the content disagree.
    if (!r.AtEnd())
        return std::nullopt;
    return d;
}

bool SaveMailboxCache(const QString& path, const MailboxCacheData& d) {
    if (path.isEmpty())
        return false;
    Writer w;
    w.Text(d.account);
    w.Text(d.mailbox);
    w.Text(d.messageClass);
    w.Put(d.uidValidity);
    w.Put(d.highestModSeq);
    w.Put(d.uidNext);
    w.Put(std::uint32_t(d.envelopes.size()));
    for (const auto& [uid, e] : d.envelopes) {
        w.Put(uid);
        w.Text(e.id);
        w.Bytes(e.identity);
        w.Text(e.subject);
        w.Recip(e.from);
        w.Put(std::uint32_t(e.to.size()));
        for (const auto& t : e.to)
            w.Recip(t);
        w.Text(e.messageClass);
        // Kept as milliseconds since the epoch and read back as UTC; the time zone of the original
        // value is lost.
        w.Put(std::int64_t(e.arrived.toMSecsSinceEpoch()));
        w.Put(e.arrivalUid);
        w.Put(std::uint8_t(e.seen));
        w.Put(std::uint8_t(e.deleted));
        w.Put(std::int32_t(e.refusal));
    }
    // Until commit() the bytes are in a temporary file, so an early return discards them and
    // leaves the old cache in place.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Set before the first write, so the content is never in a file with wider permissions.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray digest = Digest(w.out);
    if (f.write(Magic, sizeof Magic) != qint64(sizeof Magic) || f.write(w.out) != w.out.size() ||
        f.write(digest) != digest.size())
        return false;
    return f.commit();
}

} // namespace callnote::platform::imap
