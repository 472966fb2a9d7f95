#include "platform/mailroom/Maildir.h"

#include "platform/mailkit/HeaderEnvelope.h"
#include "platform/mailroom/Files.h"
#include "platform/mailroom/MailboxIndex.h"
#include "platform/mailroom/Names.h"
#include "util/Paths.h"

#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <unordered_set>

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
constexpr time_t IndexSaveEverySeconds = 5;

std::int64_t Ns(const timespec& t) {
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// The same in every process and every build, since the index keeps it: FNV-1a of the name, mixed with
// the inode.
std::uint64_t Fingerprint(std::string_view unique, ino_t inode) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (char c : unique)
        h = (h ^ std::uint8_t(c)) * 0x100000001b3ull;
    return h ^ (std::uint64_t(inode) * 0x9E3779B97F4A7C15ull);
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

// The number the 16 characters of an id's key spell: ids are made with lowercase hexadecimal keys, so
// anything else is the key of no message.
std::optional<std::uint64_t> KeyNumber(QStringView key) {
    if (key.size() != mailkit::IdKeyLength)
        return std::nullopt;
    std::uint64_t n = 0;
    for (QChar q : key) {
        const char16_t c = q.unicode();
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0)
            return std::nullopt;
        n = n << 4 | std::uint64_t(digit);
    }
    return n;
}

std::uint64_t KeyOf(const QString& id) {
    return KeyNumber(QStringView(id).left(mailkit::IdKeyLength)).value_or(0);
}

} // namespace

bool MessageFile::Unread() const {
    return !(info.rfind("2,", 0) == 0 && info.find('S', 2) != std::string::npos);
}

// ---- the flat fingerprint table

FingerprintSet::Slot* FingerprintSet::Find(std::uint64_t fp) {
    if (slots_.empty())
        return nullptr;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Home(fp);; i = (i + 1) & mask) {
        if (slots_[i].fp == fp || slots_[i].fp == 0)
            return &slots_[i];
    }
}

void FingerprintSet::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<std::size_t>(1024, old.size() * 2), Slot{});
    for (const Slot& s : old)
        if (s.fp)
            *Find(s.fp) = s;
}

void FingerprintSet::Reserve(std::size_t n) {
    // Sized once for what an index brings: growing keeps the old table beside the new one meanwhile.
    const std::size_t want = std::max<std::size_t>(1024, std::bit_ceil(n * 2 + 2));
    if (want <= slots_.size())
        return;
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(want, Slot{});
    for (const Slot& s : old)
        if (s.fp)
            *Find(s.fp) = s;
}

bool FingerprintSet::Mark(std::uint64_t fp, std::uint32_t generation, bool inNew) {
    fp = fp ? fp : 1;
    if ((count_ + 1) * 2 > slots_.size())
        Grow();
    Slot* s = Find(fp);
    const bool added = s->fp == 0;
    if (added)
        ++count_;
    else
        inNew_ -= s->inNew;
    inNew_ += inNew;
    if (s->generation == generation && !added) // already counted as seen in this listing
        (s->inNew ? touchedNew_ : touchedCur_) -= 1;
    *s = {fp, generation, inNew};
    Count(generation, inNew);
    return added;
}

void FingerprintSet::Count(std::uint32_t generation, bool inNew) {
    if (touchedGeneration_ != generation) {
        touchedGeneration_ = generation;
        touchedNew_ = touchedCur_ = 0;
    }
    ++(inNew ? touchedNew_ : touchedCur_);
}

void FingerprintSet::Prefetch(std::uint64_t fp) const {
    if (!slots_.empty())
        __builtin_prefetch(&slots_[Home(fp ? fp : 1)]);
}

bool FingerprintSet::Touch(std::uint64_t fp, std::uint32_t generation, bool inNew) {
    Slot* s = Find(fp ? fp : 1);
    if (!s || !s->fp)
        return false;
    if (s->generation == generation) // seen twice in one listing (moved between the folders meanwhile)
        (s->inNew ? touchedNew_ : touchedCur_) -= 1;
    inNew_ += std::size_t(inNew) - std::size_t(s->inNew);
    s->generation = generation;
    s->inNew = inNew;
    Count(generation, inNew);
    return true;
}

bool FingerprintSet::Sweep(std::uint32_t generation, bool newListed, bool curListed) {
    // Nothing can have gone when every file known in the listed folders was seen there.
    if (touchedGeneration_ == generation && (!newListed || touchedNew_ == inNew_) &&
        (!curListed || touchedCur_ == count_ - inNew_))
        return false;
    std::size_t keep = 0;
    for (const Slot& s : slots_)
        if (s.fp && (s.generation == generation || !(s.inNew ? newListed : curListed)))
            ++keep;
    if (keep == count_)
        return false;
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<std::size_t>(1024, std::bit_ceil(keep * 2 + 1)), Slot{});
    count_ = inNew_ = 0;
    for (const Slot& s : old)
        if (s.fp && (s.generation == generation || !(s.inNew ? newListed : curListed))) {
            *Find(s.fp) = s;
            ++count_;
            inNew_ += s.inNew;
        }
    return true;
}

std::vector<std::uint64_t> FingerprintSet::All() const {
    std::vector<std::uint64_t> out;
    out.reserve(count_);
    for (const Slot& s : slots_)
        if (s.fp)
            out.push_back(s.fp);
    return out;
}

// ---- messages by their keys

std::size_t KeyTable::Locate(std::uint64_t key) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = Home(key);
    while (slots_[i].m && slots_[i].key != key)
        i = (i + 1) & mask;
    return i;
}

MessageFile* KeyTable::Find(std::uint64_t key) const {
    return slots_.empty() ? nullptr : slots_[Locate(key)].m;
}

void KeyTable::Rehash(std::size_t slots) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(slots, Slot{});
    for (const Slot& s : old)
        if (s.m)
            slots_[Locate(s.key)] = s;
}

void KeyTable::Reserve(std::size_t n) {
    const std::size_t want = std::bit_ceil(std::max<std::size_t>(64, n * 2));
    if (want > slots_.size())
        Rehash(want);
}

bool KeyTable::Insert(std::uint64_t key, MessageFile* m) {
    Reserve(count_ + 1);
    Slot& s = slots_[Locate(key)];
    if (s.m)
        return false;
    s = {key, m};
    ++count_;
    return true;
}

void KeyTable::Set(std::uint64_t key, MessageFile* m) {
    if (Slot& s = slots_[Locate(key)]; s.m)
        s.m = m;
}

void KeyTable::Erase(std::uint64_t key, const MessageFile* m) {
    if (slots_.empty())
        return;
    const std::size_t mask = slots_.size() - 1;
    std::size_t hole = Locate(key);
    if (slots_[hole].m != m || !m)
        return;
    // Later entries of the same run move back into the hole unless their home lies after it, so that no
    // lookup stops short at an empty slot.
    for (std::size_t j = (hole + 1) & mask; slots_[j].m; j = (j + 1) & mask) {
        const std::size_t home = Home(slots_[j].key);
        const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
        if (stays)
            continue;
        slots_[hole] = slots_[j];
        hole = j;
    }
    slots_[hole] = Slot{};
    --count_;
}

// ---- the Maildir

struct Maildir::Hint {
    ino_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    const QString* messageClass = nullptr;
    const Envelope* envelope = nullptr;
    const QString* id = nullptr; // the id a Maildir checked against gave it; null from a loaded index
};

struct Maildir::Pending {
    std::string name;
    std::size_t uniqueLength = 0;
    bool inNew = true;
    ino_t inode = 0;
    int dirFd = -1;
    const Hint* hint = nullptr; // what the index says of it, still to be checked
    bool hintHolds = false;
    // What reading it found.
    int openError = 0;
    bool whole = false; // the header block was read to its end (or to the limit)
    QByteArray head;    // the header block, kept only when it names a class
    QByteArray messageClass;
    std::int64_t size = 0, modifiedNs = 0;
    uid_t owner = uid_t(-1);
    std::unique_ptr<mailkit::HeaderEnvelope> envelope; // a listing of many files keeps most without one
};

Maildir::Maildir(QString root, bool keepIndex) : root_(std::move(root)), nativeRoot_(QFile::encodeName(root_)) {
    if (keepIndex) {
        index_ = std::make_unique<MailboxIndex>(nativeRoot_);
        if (index_->Path().isEmpty())
            index_.reset();
    }
}

Maildir::~Maildir() {
    Unwatch();
    if (index_ && indexDirty_)
        SaveIndex();
}

void Maildir::WaitForIndex() {
    if (index_)
        index_->Wait();
}

QByteArray Maildir::IndexPath() const {
    return index_ ? index_->Path() : QByteArray();
}

bool Maildir::Stamp(const char* sub, DirStamp& out) const {
    struct stat st {};
    if (::stat((nativeRoot_ + '/' + sub).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    out = {st.st_dev, st.st_ino, st.st_mtim, st.st_ctim};
    return true;
}

void Maildir::LoadIndex() {
    if (hintSource_) {
        const Maildir& known = *hintSource_;
        counts_.indexLoaded = true;
        hints_.reserve(known.byUnique_.size());
        byUnique_.reserve(known.byUnique_.size() + 64);
        byKey_.Reserve(known.byUnique_.size() + 64);
        for (const auto& [unique, m] : known.byUnique_)
            hints_[unique] = {m->inode,     m->size, m->deliveredNs, &known.classes_[std::size_t(m->classIndex)],
                              &m->envelope, &m->id};
        // Generation 0 is never a listing's: what the folders no longer hold is swept after the first one.
        others_.Reserve(knownOthers_.size());
        for (std::uint64_t fp : knownOthers_)
            others_.Mark(fp, 0, false);
        knownOthers_ = {};
        return;
    }
    auto contents = index_->Load();
    counts_.indexLoaded = contents.has_value();
    if (!contents) {
        indexDirty_ = true;
        return;
    }
    loaded_ = std::make_unique<IndexContents>(std::move(*contents));
    hints_.reserve(loaded_->messages.size());
    byUnique_.reserve(loaded_->messages.size() + 64);
    byKey_.Reserve(loaded_->messages.size() + 64);
    for (const auto& m : loaded_->messages)
        hints_[m.unique] = {m.inode, m.size, m.modifiedNs, &m.messageClass, &m.envelope, nullptr};
    others_.Reserve(loaded_->others.size());
    for (std::uint64_t fp : loaded_->others)
        others_.Mark(fp, 0, false);
    loaded_->others = {};
}

void Maildir::DropHints() {
    hints_ = {};
    loaded_.reset();
    hintSource_ = nullptr;
}

void Maildir::CheckAgainst(Maildir& known) {
    hintSource_ = &known;
    knownOthers_ = std::move(known.knownOthers_);
}

void Maildir::SaveIndex() {
    IndexContents c;
    c.messages.reserve(byUnique_.size());
    for (const auto& [unique, m] : byUnique_)
        c.messages.push_back({m->unique, m->info, m->inNew, m->owner, m->inode, m->size, m->deliveredNs,
                              classes_[std::size_t(m->classIndex)], m->envelope});
    c.others = others_.All();
    index_->Save(std::move(c));
    indexDirty_ = false;
}

void Maildir::SaveIndexSoon() {
    // A burst of deliveries is written once: a lost last change only costs the next start a few reads.
    if (!index_ || !indexDirty_)
        return;
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    if (lastIndexSave_ != 0 && now.tv_sec - lastIndexSave_ < IndexSaveEverySeconds)
        return;
    lastIndexSave_ = now.tv_sec;
    SaveIndex();
}

struct Maildir::Rest {
    FoundIndex found;
    std::vector<std::uint32_t> left; // its messages still to be made
};

void Maildir::AdoptIndexed(IndexedMessage e) {
    auto m = std::make_unique<MessageFile>();
    m->unique = std::move(e.unique);
    m->info = std::move(e.info);
    m->inNew = e.inNew;
    m->inode = e.inode;
    m->size = e.size;
    m->owner = e.owner;
    m->deliveredNs = e.modifiedNs;
    m->classIndex = InternClass(e.messageClass);
    m->envelope = std::move(e.envelope);
    Adopt(std::move(m));
}

bool Maildir::StartFromIndex(std::size_t newest) {
    if (!index_ || generation_ != 0)
        return false;
    auto found = index_->LoadFound();
    if (!found)
        return false;
    // Generation 1 is this knowledge's own; the fingerprints of other files are only kept for the Maildir
    // that checks this one, since nothing here lists a folder.
    ++generation_;
    knownOthers_ = found->TakeOthers();
    byUnique_.reserve(found->size());
    byKey_.Reserve(found->size() + 64);
    // Newest first within each class: the first `newest` of each are made now, in the order a list shows.
    std::vector<std::uint32_t> order(found->size());
    for (std::uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    if (newest < found->size()) {
        std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            if (found->ClassOf(a) != found->ClassOf(b))
                return found->ClassOf(a) < found->ClassOf(b);
            if (found->ModifiedNs(a) != found->ModifiedNs(b))
                return found->ModifiedNs(a) > found->ModifiedNs(b);
            return found->Unique(a) > found->Unique(b);
        });
    }
    auto rest = std::make_unique<Rest>();
    std::size_t inClass = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (k > 0 && found->ClassOf(order[k]) != found->ClassOf(order[k - 1]))
            inClass = 0;
        if (inClass++ < newest)
            AdoptIndexed(found->Message(order[k]));
        else
            rest->left.push_back(order[k]);
    }
    if (!rest->left.empty()) {
        rest->found = std::move(*found);
        rest_ = std::move(rest);
    }
    Reorder();
    fromIndexOnly_ = true;
    counts_ = {};
    counts_.indexLoaded = true;
    counts_.fromIndex = byUnique_.size();
    return true;
}

void Maildir::CompleteFromIndex() {
    if (!rest_)
        return;
    const std::unique_ptr<Rest> rest = std::move(rest_);
    for (std::uint32_t i : rest->left)
        AdoptIndexed(rest->found.Message(i));
    Reorder();
    counts_.fromIndex = byUnique_.size();
}

bool Maildir::StartFromNewestFiles(std::size_t newest, const QString& messageClass, std::size_t fewest) {
    if (generation_ != 0)
        return false;
    // Both folders stay open: the files are read relative to them, as a listing's are.
    auto newFd = std::make_unique<Fd>(), curFd = std::make_unique<Fd>();
    newFd->fd = ::open((nativeRoot_ + "/new").constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    curFd->fd = ::open((nativeRoot_ + "/cur").constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (newFd->fd < 0 || curFd->fd < 0)
        return false;
    // Only the newest names are kept, however many the folders hold: a heap whose top is the oldest kept.
    struct Named {
        std::uint64_t seconds; // the delivery time a Maildir name begins with; 0 when it does not
        std::string name;
        ino_t inode;
        bool inNew;
        bool operator<(const Named& o) const { return std::tie(seconds, name) > std::tie(o.seconds, o.name); }
    };
    const std::size_t keep = std::max<std::size_t>(8 * newest, 256);
    std::vector<Named> names;
    names.reserve(keep + 1);
    std::size_t listed = 0;
    for (const auto& [fd, inNew] : {std::pair{newFd->fd, true}, std::pair{curFd->fd, false}}) {
        Dir dir{::fdopendir(::dup(fd))};
        if (!dir.d)
            return false;
        errno = 0;
        while (const dirent* e = ::readdir(dir.d)) {
            if (e->d_name[0] == '.')
                continue;
            ++listed;
            std::uint64_t seconds = 0;
            for (const char* c = e->d_name; *c >= '0' && *c <= '9' && seconds < (std::uint64_t(1) << 56); ++c)
                seconds = seconds * 10 + std::uint64_t(*c - '0');
            if (const Named& oldest = names.front();
                names.size() == keep &&
                (seconds < oldest.seconds || (seconds == oldest.seconds && oldest.name.compare(e->d_name) > 0)))
                continue; // older than every name kept
            names.push_back({seconds, e->d_name, e->d_ino, inNew});
            std::push_heap(names.begin(), names.end());
            if (names.size() > keep) {
                std::pop_heap(names.begin(), names.end());
                names.pop_back();
            }
        }
        if (errno != 0)
            return false;
    }
    if (listed < fewest)
        return false;
    std::sort_heap(names.begin(), names.end()); // newest first
    ++generation_;
    counts_ = {};
    const int wanted = messageClass.isEmpty() ? -1 : InternClass(messageClass);
    std::vector<std::size_t> perClass;
    const auto enough = [&] {
        if (wanted >= 0)
            return perClass.size() > std::size_t(wanted) && perClass[std::size_t(wanted)] >= newest;
        return !perClass.empty() &&
               std::all_of(perClass.begin(), perClass.end(), [&](std::size_t n) { return n == 0 || n >= newest; });
    };
    // Read a batch at a time, so that the readers overlap; a name's time is only what its writer chose,
    // and the check puts a file named out of order in its place.
    bool changed = false;
    std::size_t at = 0, batch = std::max<std::size_t>(newest, 1);
    while (at < names.size() && !enough()) {
        std::vector<Pending> pending;
        const std::size_t end = std::min(names.size(), at + batch);
        for (; at < end; ++at) {
            Pending p;
            p.uniqueLength = std::min(names[at].name.find(':'), names[at].name.size());
            p.name = std::move(names[at].name);
            p.inNew = names[at].inNew;
            p.inode = names[at].inode;
            p.dirFd = p.inNew ? newFd->fd : curFd->fd;
            pending.push_back(std::move(p));
        }
        ReadPending(pending);
        for (auto& p : pending) {
            const std::size_t before = byUnique_.size();
            Take(p, changed);
            if (byUnique_.size() == before)
                continue;
            lookKey_.assign(p.name, 0, p.uniqueLength);
            if (auto it = byUnique_.find(lookKey_); it != byUnique_.end()) {
                const auto cls = std::size_t(it->second->classIndex);
                if (perClass.size() <= cls)
                    perClass.resize(cls + 1);
                ++perClass[cls];
            }
        }
        batch *= 2; // the class wanted may be rare among the newest files
    }
    // The class asked for is rare among the newest files, and the names kept are read: a whole read
    // does better. What was read stays in this Maildir; its owner starts afresh.
    if (!enough() && listed > names.size())
        return false;
    Reorder();
    fromIndexOnly_ = true;
    newestOnly_ = true;
    indexDirty_ = false; // nothing of a part is saved: the Maildir that reads the folders writes the index
    return true;
}

bool Maildir::FoldersReadable() const {
    for (const char* sub : {"/new", "/cur"}) {
        Fd f{::open((nativeRoot_ + sub).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
        if (f.fd < 0)
            return false;
    }
    return true;
}

bool Maildir::StillHolds(const MessageFile& m) const {
    struct stat st {};
    return ::lstat(PathOf(m).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_ino == m.inode &&
           st.st_size == m.size && Ns(st.st_mtim) == m.deliveredNs;
}

bool Maildir::Refresh(bool force) {
    if (fromIndexOnly_)
        return true; // what the index held, unchecked: the caller replaces it with a Maildir that looked
    DirStamp n, c;
    if (!Stamp("new", n) || !Stamp("cur", c)) {
        newTrusted_ = curTrusted_ = false;
        return false;
    }
    const bool listNew = force || !newTrusted_ || !(n == newStamp_);
    const bool listCur = force || !curTrusted_ || !(c == curStamp_);
    // The same stamps do not prove the folders unchanged: two changes in one timestamp tick (or under a
    // clock that differs from ours, on a shared file system) leave them as they were. What the watch has
    // seen since the last look is read before the look is skipped.
    const auto watchHasNews = [this] {
        pollfd p{notifyFd_, POLLIN, 0};
        return watching_ && notifyFd_ >= 0 && ::poll(&p, 1, 0) > 0;
    };
    if (!listNew && !listCur && !watchHasNews()) {
        SaveIndexSoon();
        return true;
    }
    if (generation_ == 0 && (index_ || hintSource_))
        LoadIndex();
    SweepTmp();
    ++generation_;
    counts_.opened = counts_.fromIndex = 0;
    bool changed = false;
    std::vector<Pending> pending;
    Fd newFd{::open((nativeRoot_ + "/new").constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    Fd curFd{::open((nativeRoot_ + "/cur").constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (newFd.fd < 0 || curFd.fd < 0) {
        newTrusted_ = curTrusted_ = false;
        DropHints();
        Unwatch();
        return false;
    }
    // Between two looks the watch names every file that came or went; a folder is listed in full only
    // when it cannot say (no watch, a lost event, a folder replaced, a file gone for good).
    std::vector<Change> changes;
    const bool sameFolders =
        n.dev == watchedNew_.dev && n.ino == watchedNew_.ino && c.dev == watchedCur_.dev && c.ino == watchedCur_.ino;
    const bool incremental =
        !force && watching_ && sameFolders && Drain(changes) && LookAtChanges(changes, newFd.fd, curFd.fd, pending);
    bool fullNew = listNew, fullCur = listCur;
    counts_.fromWatch = incremental;
    if (incremental) {
        fullNew = fullCur = false;
    } else {
        // The watch comes first: whatever changes from here on is either listed now or reported next time.
        Watch(n, c);
        if (notifyFd_ >= 0)
            fullNew = fullCur = true;
    }
    unsettledNew_ = unsettledCur_ = false;
    hintsUsed_ = 0;
    // new/ before cur/: a message that moves from new/ to cur/ meanwhile is then seen at least once.
    if ((fullNew && !List(newFd.fd, true, changed, pending)) || (fullCur && !List(curFd.fd, false, changed, pending))) {
        newTrusted_ = curTrusted_ = false;
        DropHints();
        Unwatch();
        return false;
    }
    ReadPending(pending);
    for (auto& p : pending) {
        Take(p, changed);
        hintsUsed_ += p.hintHolds;
    }
    if (incremental) {
        // A name of a known message that now holds a file that is not one (a name used again, a copy
        // beside it) cannot be settled from the names alone: both folders are listed.
        for (const auto& p : pending) {
            lookKey_.assign(p.name, 0, p.uniqueLength);
            if (auto it = byUnique_.find(lookKey_); it != byUnique_.end() && it->second->inode != p.inode) {
                if (changed)
                    Reorder();
                return Refresh(true);
            }
        }
    }
    if (hintsUsed_ != hints_.size())
        indexDirty_ = true; // the index names files that are gone or changed
    DropHints();
    for (auto it = byUnique_.begin(); it != byUnique_.end();) {
        MessageFile& m = *it->second;
        if (!fullNew && !fullCur)
            break;
        if (m.seen != generation_ && (m.inNew ? fullNew : fullCur)) {
            Unindex(m);
            it = byUnique_.erase(it);
            changed = true;
            reshuffled_ = true;
            indexDirty_ = true;
        } else {
            ++it;
        }
    }
    if ((fullNew || fullCur) && others_.Sweep(generation_, fullNew, fullCur))
        indexDirty_ = true;
    if (notifyFd_ >= 0 && fullNew && fullCur)
        watching_ = true;
    if (unsettledNew_ || unsettledCur_)
        watching_ = false; // a file still being written is read again by the next listing
    if (changed && reshuffled_)
        Reorder();
    else if (changed)
        PlaceArrivals();
    if (listNew || fullNew)
        newStamp_ = n;
    if (listCur || fullCur)
        curStamp_ = c;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const auto settled = [&](const DirStamp& s) {
        const std::int64_t age = Ns(now) - Ns(s.mtime);
        return age > TrustAfterNs || age < -TrustAfterNs;
    };
    if (listNew || fullNew)
        newTrusted_ = settled(n) && !unsettledNew_;
    if (listCur || fullCur)
        curTrusted_ = settled(c) && !unsettledCur_;
    SaveIndexSoon();
    return true;
}

bool Maildir::List(int dirFd, bool inNew, bool& changed, std::vector<Pending>& pending) {
    // A big new/ is read in few calls, straight from the kernel's buffer: every entry is first hashed and
    // its fingerprint slot asked for, so that the table's cache misses overlap instead of queueing.
    if (listing_.empty())
        listing_.resize(256 * 1024);
    if (::lseek(dirFd, 0, SEEK_SET) != 0)
        return false;
    for (;;) {
        const ssize_t got = ::getdents64(dirFd, listing_.data(), listing_.size());
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false; // a listing cut short would read as files gone
        }
        entries_.clear();
        for (ssize_t at = 0; at < got;) {
            const auto* e = reinterpret_cast<const dirent64*>(listing_.data() + at);
            const std::uint32_t offset = std::uint32_t(at + offsetof(dirent64, d_name));
            at += e->d_reclen;
            const char* name = e->d_name;
            if (name[0] == '.' || (e->d_type != DT_REG && e->d_type != DT_UNKNOWN))
                continue;
            const std::string_view full(name);
            const std::size_t colon = full.find(':');
            const std::string_view unique = full.substr(0, colon);
            if (unique.empty())
                continue;
            const std::uint64_t fp = Fingerprint(unique, ino_t(e->d_ino));
            others_.Prefetch(fp);
            entries_.push_back({offset, std::uint32_t(full.size()), std::uint32_t(unique.size()), ino_t(e->d_ino), fp});
        }
        for (const Entry& e : entries_)
            Look(std::string_view(listing_.data() + e.offset, e.length), e.uniqueLength, e.inode, e.fingerprint, inNew,
                 dirFd, pending);
        // A folder of a million files nobody has read yet is read as it is listed, a batch at a time, so
        // that what waits to be read never holds more than a batch.
        if (pending.size() >= ReadBatch) {
            ReadPending(pending);
            for (auto& p : pending) {
                Take(p, changed);
                hintsUsed_ += p.hintHolds;
            }
            pending.clear();
        }
    }
    return true;
}

void Maildir::Look(std::string_view full, std::size_t uniqueLength, ino_t inode, std::uint64_t fingerprint, bool inNew,
                   int dirFd, std::vector<Pending>& pending) {
    const std::string_view unique = full.substr(0, uniqueLength);
    const std::string_view info = uniqueLength < full.size() ? full.substr(uniqueLength + 1) : std::string_view();
    // Most files are not ours: the cheap fingerprint look comes first.
    if (others_.Touch(fingerprint, generation_, inNew))
        return;
    lookKey_.assign(unique);
    if (auto it = byUnique_.find(lookKey_); it != byUnique_.end() && it->second->inode == inode) {
        MessageFile& m = *it->second;
        m.seen = generation_;
        m.inNew = inNew;
        if (m.info != info)
            m.info.assign(info);
        return;
    }
    const auto h = hints_.find(std::string_view(lookKey_));
    Pending p;
    p.name.assign(full);
    p.uniqueLength = unique.size();
    p.inNew = inNew;
    p.inode = inode;
    p.dirFd = dirFd;
    if (h != hints_.end() && h->second.inode == inode)
        p.hint = &h->second;
    pending.push_back(std::move(p));
}

namespace {

// File systems whose watches report every change made to a folder, by any process on this machine; a
// network file system does not report what other machines do.
bool ReportsEveryChange(const QByteArray& path) {
    struct statfs fs {};
    if (::statfs(path.constData(), &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0xEF53:     // ext2/3/4
    case 0x58465342: // xfs
    case 0x9123683E: // btrfs
    case 0x01021994: // tmpfs
    case 0xF2F52010: // f2fs
        return true;
    default:
        return false;
    }
}

} // namespace

void Maildir::Unwatch() {
    if (notifyFd_ >= 0)
        ::close(notifyFd_);
    notifyFd_ = watchNew_ = watchCur_ = -1;
    watchedNew_ = watchedCur_ = DirStamp{};
    watching_ = false;
}

void Maildir::Watch(const DirStamp& n, const DirStamp& c) {
    Unwatch();
    if (watchable_ < 0)
        watchable_ = ReportsEveryChange(nativeRoot_ + "/new") && ReportsEveryChange(nativeRoot_ + "/cur");
    if (!watchable_)
        return;
    notifyFd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (notifyFd_ < 0)
        return; // out of watches: the folders are listed as without one
    constexpr std::uint32_t mask = IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF |
                                   IN_ONLYDIR | IN_DONT_FOLLOW;
    watchNew_ = ::inotify_add_watch(notifyFd_, (nativeRoot_ + "/new").constData(), mask);
    watchCur_ = ::inotify_add_watch(notifyFd_, (nativeRoot_ + "/cur").constData(), mask);
    // The folders watched must be the ones stamped: one swapped in between is caught at the next look.
    DirStamp nowNew, nowCur;
    if (watchNew_ < 0 || watchCur_ < 0 || !Stamp("new", nowNew) || !Stamp("cur", nowCur) || nowNew.ino != n.ino ||
        nowNew.dev != n.dev || nowCur.ino != c.ino || nowCur.dev != c.dev) {
        Unwatch();
        return;
    }
    watchedNew_ = n;
    watchedCur_ = c;
}

bool Maildir::Drain(std::vector<Change>& changes) {
    // A burst bigger than this is listed: one listing is cheaper than so many single looks.
    constexpr std::size_t MaxChanges = 4096;
    alignas(inotify_event) char buf[32 * 1024];
    for (;;) {
        const ssize_t got = ::read(notifyFd_, buf, sizeof buf);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno == EAGAIN || errno == EWOULDBLOCK;
        if (got == 0)
            return false;
        for (ssize_t at = 0; at < got;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
            at += ssize_t(sizeof(inotify_event) + e->len);
            if (e->mask & (IN_Q_OVERFLOW | IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT))
                return false;
            if (e->wd != watchNew_ && e->wd != watchCur_)
                return false;
            if (e->len == 0 || (e->mask & IN_ISDIR) || e->name[0] == '.')
                continue;
            changes.push_back({e->wd == watchNew_, (e->mask & (IN_DELETE | IN_MOVED_FROM)) != 0, e->name});
            if (changes.size() > MaxChanges)
                return false;
        }
    }
}

bool Maildir::LookAtChanges(const std::vector<Change>& changes, int newFd, int curFd, std::vector<Pending>& pending) {
    const auto uniqueOf = [](const std::string& name) { return std::string_view(name).substr(0, name.find(':')); };
    // A file that went must have come back in the same batch under a name of the same message (its flags
    // changed, it moved between the folders, another desk saved it); one gone for good, or a foreign file
    // gone, is left to a listing, which also forgets it.
    std::unordered_set<std::string_view> came;
    for (const Change& ch : changes)
        if (!ch.gone)
            came.insert(uniqueOf(ch.name));
    for (const Change& ch : changes)
        if (ch.gone && !came.count(uniqueOf(ch.name)))
            return false;
    std::vector<const Change*> looks;
    for (const Change& ch : changes)
        if (!ch.gone)
            looks.push_back(&ch);
    // new/ before cur/, as a listing: a message moved between the two meanwhile is then seen at least once.
    std::stable_sort(looks.begin(), looks.end(), [](const Change* a, const Change* b) { return a->inNew > b->inNew; });
    looks.erase(
        std::unique(looks.begin(), looks.end(),
                    [](const Change* a, const Change* b) { return a->inNew == b->inNew && a->name == b->name; }),
        looks.end());
    for (const Change* ch : looks) {
        const int dirFd = ch->inNew ? newFd : curFd;
        struct stat st {};
        if (::fstatat(dirFd, ch->name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue; // gone again or not a file: a later batch tells
        const std::string_view unique = uniqueOf(ch->name);
        if (unique.empty())
            continue;
        Look(ch->name, unique.size(), st.st_ino, Fingerprint(unique, st.st_ino), ch->inNew, dirFd, pending);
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

namespace {

// Opens one file and reads its header block; the class, size, time and envelope only when it has a class.
template <typename P> void ReadOne(P& p) {
    if (p.hint) {
        // Known from the index: believed only while the file is the very one that was read.
        struct stat st {};
        if (::fstatat(p.dirFd, p.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_ino == p.inode && st.st_size == p.hint->size && Ns(st.st_mtim) == p.hint->modifiedNs) {
            p.hintHolds = true;
            p.owner = st.st_uid;
            return;
        }
    }
    Fd f{::openat(p.dirFd, p.name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK)};
    if (f.fd < 0) {
        p.openError = errno ? errno : EIO;
        return;
    }
    QByteArray head;
    qsizetype got = 0;
    // Most header blocks fit in the first 4 KiB; read on only when they do not.
    for (qsizetype want = 4096; got < HeadLimit; want = HeadLimit) {
        head.resize(want);
        const ssize_t n = ::read(f.fd, head.data() + got, size_t(want - got));
        if (n <= 0)
            break;
        got += n;
        if (got < want)
            break; // the end of the file
        if (HeaderBlockLength(QByteArray::fromRawData(head.constData(), got)) >= 0)
            break;
    }
    head.truncate(got);
    p.whole = got >= HeadLimit || HeaderBlockLength(head) >= 0;
    QByteArray messageClass = RawHeader(head, "X-Message-Class");
    if (messageClass.isEmpty())
        return;
    struct stat st {};
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0)
        return;
    const qsizetype block = HeaderBlockLength(head);
    if (block >= 0)
        head.truncate(block);
    p.messageClass = std::move(messageClass);
    p.size = st.st_size;
    p.modifiedNs = Ns(st.st_mtim);
    p.owner = st.st_uid;
    if (auto envelope = mailkit::ReadHeaderEnvelope(head))
        p.envelope = std::make_unique<mailkit::HeaderEnvelope>(std::move(*envelope));
    else // only the MIME parser's way needs the block again
        p.head = QByteArray(head.constData(), head.size());
}

} // namespace

void Maildir::ReadPending(std::vector<Pending>& pending) const {
    constexpr std::size_t PerThread = 256;
    const std::size_t threads =
        std::min<std::size_t>({std::max(1u, std::thread::hardware_concurrency()), 8, pending.size() / PerThread});
    if (threads <= 1) {
        for (auto& p : pending)
            ReadOne(p);
        return;
    }
    // Cold files wait on the disk one by one; several readers keep it busy.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(64)) < pending.size();)
            for (std::size_t j = i; j < std::min(i + 64, pending.size()); ++j)
                ReadOne(pending[j]);
    };
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (auto& t : pool)
        t.join();
}

void Maildir::Take(Pending& p, bool& changed) {
    const std::string_view unique(p.name.data(), p.uniqueLength);
    // What the listing itself tells of a file: its name, info, folder and inode.
    const auto listed = [&] {
        auto m = std::make_unique<MessageFile>();
        m->unique.assign(unique);
        const std::size_t colon = p.name.find(':');
        if (colon != std::string::npos)
            m->info.assign(p.name, colon + 1);
        m->inNew = p.inNew;
        m->inode = p.inode;
        return m;
    };
    if (p.hintHolds) {
        auto m = listed();
        m->size = p.hint->size;
        m->owner = p.owner;
        m->deliveredNs = p.hint->modifiedNs;
        m->classIndex = InternClass(*p.hint->messageClass);
        m->envelope = *p.hint->envelope;
        if (p.hint->id)
            m->id = *p.hint->id; // shared; Index keeps it only when it is the one it would make
        Adopt(std::move(m));
        changed = true;
        ++counts_.fromIndex;
        return;
    }
    ++counts_.opened;
    if (p.openError == ENOENT) // gone meanwhile: the next look decides
        return;
    if (p.messageClass.isEmpty() && p.openError == 0 && !p.whole) {
        // Empty or cut off before its header block ends: a file still being written in place by some
        // program. It is not written off as foreign; its folder is listed again at the next look.
        (p.inNew ? unsettledNew_ : unsettledCur_) = true;
        return;
    }
    indexDirty_ = true;
    if (p.messageClass.isEmpty()) { // unreadable or not ours
        others_.Mark(Fingerprint(unique, p.inode), generation_, p.inNew);
        return;
    }
    auto m = listed();
    m->size = p.size;
    m->owner = p.owner;
    m->deliveredNs = p.modifiedNs;
    m->classIndex = InternClass(QString::fromUtf8(p.messageClass));
    if (p.envelope)
        m->envelope = {std::move(p.envelope->subject), std::move(p.envelope->from), std::move(p.envelope->to)};
    else if (auto parsed = ParseMessage(p.head, true))
        m->envelope = {parsed->subject, parsed->from, parsed->to};
    Adopt(std::move(m));
    changed = true;
}

void Maildir::Share(Envelope& e) {
    // A mailbox's messages come from a few senders to a few people: one copy of each name and address
    // keeps them small and, at a fetch of every envelope, warm in the cache. Names of messages long gone
    // are let go now and then.
    if (names_.size() > 4 * byUnique_.size() + 256)
        names_.clear();
    const auto share = [&](QString& s) {
        if (!s.isEmpty())
            s = *names_.insert(s).first;
    };
    share(e.from.name);
    share(e.from.address);
    for (auto& a : e.to) {
        share(a.name);
        share(a.address);
    }
}

void Maildir::Adopt(std::unique_ptr<MessageFile> m) {
    Share(m->envelope);
    m->seen = generation_;
    m->born = generation_;
    if (auto old = byUnique_.find(m->unique); old != byUnique_.end()) {
        // The same message rewritten by another program: it keeps its id.
        m->id = old->second->id;
        m->born = old->second->born;
        Unindex(*old->second);
        byKey_.Insert(KeyOf(m->id), m.get());
        reshuffled_ = true;   // the order still holds the one it replaces
        byUnique_.erase(old); // its key is the old message's own name
    } else {
        Index(*m);
        arrived_.push_back(m.get());
    }
    const std::string_view key = m->unique;
    byUnique_.emplace(key, std::move(m));
}

void Maildir::Index(MessageFile& m) {
    if (QString id = MessageIdFor(m.unique); id != m.id)
        m.id = std::move(id);
    const std::uint64_t key = KeyOf(m.id);
    MessageFile* holder = byKey_.Find(key);
    if (!holder) {
        byKey_.Insert(key, &m);
        return;
    }
    // Two unique names whose hashes share their first 64 bits: one of them takes an id made from its name
    // and a counter, so that no id ever leads to the other message. The earlier delivery keeps the plain
    // id, which makes the choice the same in every process that scans the folder afresh; a message that
    // this process has already handed out an id for keeps it.
    const bool earlier = std::tie(m.deliveredNs, m.unique) < std::tie(holder->deliveredNs, holder->unique);
    MessageFile* twin = &m;
    if (earlier && holder->born == generation_) {
        byKey_.Set(key, &m);
        twin = holder;
    }
    for (int n = 1;; ++n) {
        twin->id = mailkit::TwinIdFor(twin->unique, std::to_string(n));
        if (byKey_.Insert(KeyOf(twin->id), twin))
            return;
    }
}

void Maildir::Unindex(const MessageFile& m) {
    // Only this message's own entry goes: a twin's stays.
    byKey_.Erase(KeyOf(m.id), &m);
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
    arrived_.clear();
    reshuffled_ = false;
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

void Maildir::PlaceArrivals() {
    // New deliveries come at the end of the order, so the common case moves nothing that was there.
    ++orderVersion_;
    const auto earlier = [](const MessageFile* a, const MessageFile* b) {
        return a->deliveredNs != b->deliveredNs ? a->deliveredNs < b->deliveredNs : a->unique < b->unique;
    };
    std::sort(arrived_.begin(), arrived_.end(), [&](const MessageFile* a, const MessageFile* b) {
        return a->classIndex != b->classIndex ? a->classIndex < b->classIndex : earlier(a, b);
    });
    for (std::size_t i = 0; i < arrived_.size();) {
        auto& list = ordered_[std::size_t(arrived_[i]->classIndex)];
        const std::size_t had = list.size();
        for (; i < arrived_.size() && &ordered_[std::size_t(arrived_[i]->classIndex)] == &list; ++i)
            list.push_back(arrived_[i]);
        const auto from = std::upper_bound(list.begin(), list.begin() + std::ptrdiff_t(had), list[had], earlier);
        std::inplace_merge(from, list.begin() + std::ptrdiff_t(had), list.end(), earlier);
        for (auto it = from; it != list.end(); ++it)
            (*it)->position = std::size_t(it - list.begin());
    }
    arrived_.clear();
}

int Maildir::ClassIndex(const QString& messageClass) const {
    for (std::size_t i = 0; i < classes_.size(); ++i)
        if (classes_[i] == messageClass)
            return int(i);
    return -1;
}

MessageFile* Maildir::FindKey(QStringView key) const {
    const auto n = KeyNumber(key);
    if (!n)
        return nullptr;
    return byKey_.Find(*n);
}

void Maildir::PrefetchKey(QStringView key) const {
    if (const auto n = KeyNumber(key))
        byKey_.Prefetch(*n);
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
    if (fromIndexOnly_)
        return ESTALE; // unchecked knowledge names no file to change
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
    if (fromIndexOnly_)
        return ESTALE; // unchecked knowledge names no file to change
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
    m.size = bytes.size();
    m.owner = ::geteuid();
    indexDirty_ = true;
    if (auto parsed = ParseMessage(bytes, true)) {
        m.envelope = {parsed->subject, parsed->from, parsed->to};
        Share(m.envelope);
        const int cls = InternClass(parsed->messageClass);
        if (cls != m.classIndex && !parsed->messageClass.isEmpty()) {
            m.classIndex = cls;
            Reorder();
        }
    }
    return 0;
}

int Maildir::Remove(MessageFile& m) {
    if (fromIndexOnly_)
        return ESTALE; // unchecked knowledge names no file to change
    if (::unlink(PathOf(m).constData()) != 0)
        return errno;
    Unindex(m);
    byUnique_.erase(m.unique); // frees m
    Reorder();
    indexDirty_ = true;
    return 0;
}

namespace {

// The trash's cur/ after checking the trash and its three folders.
int TrashCur(const QByteArray& root, QByteArray& cur) {
    const QByteArray trash = root + "/.Trash";
    for (const QByteArray& p : {trash, trash + "/tmp", trash + "/new", trash + "/cur"})
        if (int err = util::PrivateFolder(p))
            return err;
    cur = trash + "/cur";
    return 0;
}

// A trashed file's name: "<unique>,D=<seconds>" with its ":" info. Empty unique when it is not ours.
struct TrashName {
    std::string unique;
    std::string info;
    long long deleted = -1;
};

TrashName ParseTrashName(std::string_view name) {
    TrashName t;
    const std::size_t colon = name.find(':');
    const std::string_view head = name.substr(0, colon);
    const std::size_t mark = head.rfind(",D=");
    if (mark == std::string_view::npos || mark == 0 || mark + 3 == head.size())
        return t;
    long long secs = 0;
    for (char c : head.substr(mark + 3)) {
        if (c < '0' || c > '9' || secs > (1ll << 40))
            return t;
        secs = secs * 10 + (c - '0');
    }
    t.unique = std::string(head.substr(0, mark));
    if (colon != std::string_view::npos)
        t.info = std::string(name.substr(colon + 1));
    t.deleted = secs;
    return t;
}

// The names in a folder; false when it cannot be listed.
bool FolderNames(const QByteArray& dir, std::vector<std::string>& names) {
    DIR* d = ::opendir(dir.constData());
    if (!d)
        return false;
    while (const dirent* e = ::readdir(d))
        if (e->d_name[0] != '.')
            names.emplace_back(e->d_name);
    ::closedir(d);
    return true;
}

} // namespace

int Maildir::MoveToTrash(MessageFile& m, time_t now) {
    QByteArray cur;
    if (int err = TrashCur(nativeRoot_, cur))
        return err;
    QByteArray target = cur + '/';
    target.append(m.unique.data(), qsizetype(m.unique.size()));
    target += ",D=" + QByteArray::number(qlonglong(now));
    if (!m.info.empty()) {
        target += ':';
        target.append(m.info.data(), qsizetype(m.info.size()));
    }
    if (::rename(PathOf(m).constData(), target.constData()) != 0)
        return errno;
    SyncDirectory(cur);
    SyncDirectory(nativeRoot_ + (m.inNew ? "/new" : "/cur"));
    Unindex(m);
    byUnique_.erase(m.unique); // frees m
    Reorder();
    indexDirty_ = true;
    return 0;
}

int Maildir::RestoreFromTrash(const QString& id) {
    QByteArray cur;
    if (int err = TrashCur(nativeRoot_, cur))
        return err;
    std::vector<std::string> names;
    if (!FolderNames(cur, names))
        return errno ? errno : EIO;
    for (const std::string& name : names) {
        const TrashName t = ParseTrashName(name);
        if (t.unique.empty() || MessageIdFor(t.unique) != id)
            continue;
        // Back into new/ without its info: a restored message is unread again.
        const QByteArray target = nativeRoot_ + "/new/" + QByteArray::fromStdString(t.unique);
        struct stat st {};
        if (::lstat(target.constData(), &st) == 0)
            return EEXIST;
        if (::rename((cur + '/' + QByteArray::fromStdString(name)).constData(), target.constData()) != 0)
            return errno;
        SyncDirectory(nativeRoot_ + "/new");
        SyncDirectory(cur);
        return 0;
    }
    return ENOENT;
}

int Maildir::PurgeTrash(int days, time_t now) {
    const QByteArray trash = nativeRoot_ + "/.Trash";
    struct stat st {};
    if (::lstat(trash.constData(), &st) != 0)
        return errno == ENOENT ? 0 : -errno;
    QByteArray cur;
    if (int err = TrashCur(nativeRoot_, cur))
        return -err;
    std::vector<std::string> names;
    if (!FolderNames(cur, names))
        return -EIO;
    const long long cutoff = static_cast<long long>(now) - static_cast<long long>(days) * 86400;
    int purged = 0;
    for (const std::string& name : names) {
        const TrashName t = ParseTrashName(name);
        // A file without our mark of the time was not put there by a delete of ours: it stays.
        if (t.unique.empty() || t.deleted >= cutoff)
            continue;
        if (::unlink((cur + '/' + QByteArray::fromStdString(name)).constData()) == 0)
            ++purged;
    }
    if (purged)
        SyncDirectory(cur);
    return purged;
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
