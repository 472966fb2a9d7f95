#pragma once

// One mailbox's Maildir (tmp/, new/, cur/) and what the service knows about its files.
//
// The knowledge is a cache keyed on the files' unique names and inodes, refreshed only for the folder
// (new/ or cur/) whose modification time moved, so an enumeration that finds nothing new touches two
// inodes and no file; where the file system reports changes to a watch, a folder that did change is
// brought up to date from the names the watch reports, and listed only when it cannot say. Only
// messages that carry a class header are kept in full; every other file is remembered as a fingerprint
// in a flat table, so it is read once and never again while it stays. The knowledge outlives the
// process in a MailboxIndex; files it does not know are read up to the end of their header block only,
// many at once when there are many.

#include "platform/mailkit/Headers.h"
#include "platform/mailkit/MimeMessage.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace callnote::platform::mailroom {

using mailkit::HeaderBlockLength;
using mailkit::MimeAddress;
using mailkit::RawHeader;

struct Envelope {
    QString subject;
    MimeAddress from;
    std::vector<MimeAddress> to;
};

struct MessageFile {
    std::string unique; // the file name up to the ":" of its info
    std::string info;   // the text after ":" ("2,S"), empty when none
    bool inNew = true;
    ino_t inode = 0;
    std::int64_t size = 0;        // as last read: a rewrite in place shows here or in the time
    uid_t owner = uid_t(-1);      // of the inode as last read; a new inode is a new listing entry
    std::int64_t deliveredNs = 0; // modification time: set at delivery, kept by a save
    int classIndex = -1;
    std::size_t position = 0; // place in its class's delivery order
    std::uint32_t seen = 0;   // refresh generation that last saw it
    std::uint32_t born = 0;   // refresh generation that first saw it
    QString id;
    QString dateReceived; // the delivery time as the callers show it, made on first use
    Envelope envelope;

    bool Unread() const;
};

// A file about to be delivered: written and flushed in tmp/, not yet visible in new/.
struct StagedFile {
    QByteArray tmpPath;
    QByteArray newPath;
};

class MailboxIndex;
class FoundIndex;
struct IndexContents;
struct IndexedMessage;

// Fingerprints of files that carry no class: open addressing in one array, no node per file.
class FingerprintSet {
public:
    // Notes `fp` as seen in this generation (from new/ or not); false when it was not there before.
    bool Mark(std::uint64_t fp, std::uint32_t generation, bool inNew);
    // Marks a known fingerprint seen; false when it is not known.
    bool Touch(std::uint64_t fp, std::uint32_t generation, bool inNew);
    // Room for `n` fingerprints without growing.
    void Reserve(std::size_t n);
    // Starts fetching the slot of `fp` into the cache, ahead of a Touch.
    void Prefetch(std::uint64_t fp) const;
    // Drops what was not seen in `generation` among the folders listed; true when any went.
    bool Sweep(std::uint32_t generation, bool newListed, bool curListed);
    std::size_t size() const { return count_; }
    std::vector<std::uint64_t> All() const;

private:
    struct Slot {
        std::uint64_t fp = 0; // 0 is an empty slot; a real 0 is stored as 1
        std::uint32_t generation = 0;
        bool inNew = false;
    };
    std::size_t Home(std::uint64_t fp) const {
        return std::size_t(fp * 0x9E3779B97F4A7C15ull >> 20) & (slots_.size() - 1);
    }
    Slot* Find(std::uint64_t fp);
    void Grow();
    void Count(std::uint32_t generation, bool inNew); // one more seen in this generation's listing
    std::vector<Slot> slots_;
    std::size_t count_ = 0;
    std::size_t inNew_ = 0; // of count_, those last seen in new/
    std::uint32_t touchedGeneration_ = 0;
    std::size_t touchedNew_ = 0, touchedCur_ = 0; // seen in that generation's listing, by folder
};

// Messages by the number their id's key spells: open addressing in one array, so that a lookup costs
// one cache line and no node.
class KeyTable {
public:
    MessageFile* Find(std::uint64_t key) const;
    // False, and nothing changes, when the key is taken.
    bool Insert(std::uint64_t key, MessageFile* m);
    // Gives a taken key to another message.
    void Set(std::uint64_t key, MessageFile* m);
    // Drops the key when it is `m`'s.
    void Erase(std::uint64_t key, const MessageFile* m);
    void Reserve(std::size_t n);
    void Prefetch(std::uint64_t key) const {
        if (!slots_.empty())
            __builtin_prefetch(&slots_[Home(key)]);
    }

private:
    struct Slot {
        std::uint64_t key = 0;
        MessageFile* m = nullptr; // null: an empty slot
    };
    std::size_t Home(std::uint64_t key) const {
        return std::size_t(key * 0x9E3779B97F4A7C15ull >> 17) & (slots_.size() - 1);
    }
    std::size_t Locate(std::uint64_t key) const; // its slot, or the empty one where it would go
    void Rehash(std::size_t slots);
    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

class Maildir {
public:
    // `keepIndex`: the knowledge is loaded from and saved to a MailboxIndex of this user.
    explicit Maildir(QString root, bool keepIndex = true);
    ~Maildir();
    Maildir(const Maildir&) = delete;
    Maildir& operator=(const Maildir&) = delete;

    const QString& Root() const { return root_; }

    // Brings the cache up to date. Cheap when neither new/ nor cur/ changed since the last look (unless
    // `force`). False when the Maildir cannot be read.
    bool Refresh(bool force = false);

    // Instead of a first Refresh: the knowledge exactly as the index holds it, without a look at the
    // folders, so that a list can be shown at once. False, and nothing changes, when there is no usable
    // index. Such a Maildir is never brought up to date (Refresh does nothing) and nothing in it is to be
    // opened, changed or removed: its owner checks the folders with another Maildir (whose Refresh uses
    // the same index as hints) and goes over to that one.
    //
    // `newest`: of each class only the newest that many messages are made at first, so that the start
    // takes no longer with a bigger mailbox; CompleteFromIndex makes the rest.
    bool StartFromIndex(std::size_t newest = std::size_t(-1));
    // Instead of a first Refresh, when there is no index: the folders' names only, and of the files the
    // newest (by the delivery time their names begin with) until `newest` messages of `messageClass` are
    // known (of every class seen, when empty), so that a first start shows its first screenful before the
    // whole mailbox is read. Such a Maildir is one from the index only in all but its source, with no way
    // to complete itself: its owner reads the folders with another Maildir. False when a folder cannot be
    // listed, and, with nothing read, when the folders hold fewer than `fewest` names.
    bool StartFromNewestFiles(std::size_t newest, const QString& messageClass = {}, std::size_t fewest = 0);
    bool NewestOnly() const { return newestOnly_; }
    bool FromIndexOnly() const { return fromIndexOnly_; }
    // Some of what the index holds is not made yet.
    bool Partial() const { return rest_ != nullptr; }
    void CompleteFromIndex();
    // Instead of loading the index again, the first Refresh of this Maildir takes what `known` (started
    // from the index, and left unchanged until that Refresh is done) holds as its hints, and the
    // fingerprints of the other files from it: one parsed copy of the index, not two, and every name,
    // envelope and id that still holds shared with it rather than copied.
    void CheckAgainst(Maildir& known);
    // new/ and cur/ are folders this process can list (without listing them).
    bool FoldersReadable() const;
    // The file of `m` is still the one its knowledge describes: in its folder under its name, of the same
    // inode, size and time.
    bool StillHolds(const MessageFile& m) const;

    // -1 when no message of that class is known.
    int ClassIndex(const QString& messageClass) const;
    const QString& ClassName(int index) const { return classes_[std::size_t(index)]; }
    const std::vector<MessageFile*>& InOrder(int classIndex) const { return ordered_[std::size_t(classIndex)]; }

    // The message whose id starts with these 16 characters, or null.
    MessageFile* FindKey(QStringView key) const;
    // Starts fetching what FindKey(key) will look at.
    void PrefetchKey(QStringView key) const;

    QByteArray PathOf(const MessageFile& m) const;

    // The whole file; nullopt when it is gone or unreadable.
    std::optional<QByteArray> ReadWhole(const MessageFile& m) const;

    // Adds the Seen flag (moving the file from new/ to cur/). 0 or an errno.
    int MarkRead(MessageFile& m);

    // Replaces the file atomically under the same name, keeping its flags and its delivery time.
    int Replace(MessageFile& m, const QByteArray& bytes);

    // Deletes the file. 0 or an errno.
    int Remove(MessageFile& m);

    // The mailbox's trash, a Maildir folder ".Trash" of the owner alone (0700 throughout, made on first
    // use). A deleted message is renamed into its cur/ under its unique name with ",D=<seconds>" added,
    // the time of the delete: one rename, so the file is always in one folder or the other.
    int MoveToTrash(MessageFile& m, time_t now);
    // Renames the trashed message whose id is `id` back into new/, unread, under its old unique name (so
    // it keeps its id and its delivery time). ENOENT when the trash holds no such message.
    int RestoreFromTrash(const QString& id);
    // Removes what was deleted more than `days` days before `now`; the number removed, or -errno.
    int PurgeTrash(int days, time_t now);

    // Changes whenever the delivery order is rebuilt.
    std::uint64_t OrderVersion() const { return orderVersion_; }

    std::size_t MessageCount() const { return byUnique_.size(); }
    std::size_t OtherFileCount() const { return others_.size(); }

    // What the last Refresh did: files opened, files taken from the index unopened.
    struct Counts {
        std::size_t opened = 0;
        std::size_t fromIndex = 0;
        bool indexLoaded = false;
        bool fromWatch = false; // the changed folders were brought up to date from the watch, not listed
    };
    const Counts& LastCounts() const { return counts_; }
    // Waits for an index save under way (tests, tools).
    void WaitForIndex();
    // The index file of this Maildir; empty when none is kept.
    QByteArray IndexPath() const;

    // Delivery into any Maildir: Stage writes the whole file into tmp/, Commit renames it into new/.
    static int Stage(const QString& maildirRoot, const QByteArray& bytes, StagedFile& staged);
    static int Commit(const StagedFile& staged);
    static void Abandon(const StagedFile& staged);
    // A unique file name for a new message.
    static std::string NewUniqueName();

private:
    struct DirStamp {
        dev_t dev = 0;
        ino_t ino = 0;
        timespec mtime{};
        timespec ctime{}; // changes with the mode too: a directory closed to us must be looked at again
        bool operator==(const DirStamp& o) const {
            return dev == o.dev && ino == o.ino && mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec &&
                   ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
        }
    };
    struct Pending; // a file to open and read
    struct Hint;    // an index entry waiting for its file
    bool Stamp(const char* sub, DirStamp& out) const;
    struct Change { // a name the watch saw come or go
        bool inNew = true;
        bool gone = false;
        std::string name;
    };
    bool List(int dirFd, bool inNew, bool& changed, std::vector<Pending>& pending);
    // What a listing does with one entry: known files are marked seen where they are, others wait to be read.
    void Look(std::string_view name, std::size_t uniqueLength, ino_t inode, std::uint64_t fingerprint, bool inNew,
              int dirFd, std::vector<Pending>& pending);
    void Watch(const DirStamp& n, const DirStamp& c); // a fresh watch on new/ and cur/, when they can be watched
    void Unwatch();
    bool Drain(std::vector<Change>& changes); // false when the watch may have missed a change
    bool LookAtChanges(const std::vector<Change>& changes, int newFd, int curFd, std::vector<Pending>& pending);
    void ReadPending(std::vector<Pending>& pending) const;
    void Take(Pending& p, bool& changed);
    void Adopt(std::unique_ptr<MessageFile> m); // files it under its name, with its id
    void AdoptIndexed(IndexedMessage e);
    void LoadIndex();
    void DropHints();
    void SaveIndex();
    void SaveIndexSoon(); // when it changed, and not more often than every few seconds
    int InternClass(const QString& messageClass);
    void Index(MessageFile& m); // gives m its id and makes it findable by the id's first 16 characters
    void Unindex(const MessageFile& m);
    void Reorder();
    void Share(Envelope& e); // names and addresses seen before share that one copy
    void PlaceArrivals();    // puts only the messages that arrived into the order, when nothing else changed
    void SweepTmp();         // removes leftovers of cut-short deliveries from tmp/, at most hourly

    QString root_;
    QByteArray nativeRoot_;
    // Keyed on each message's own unique name: no second copy of every name.
    std::unordered_map<std::string_view, std::unique_ptr<MessageFile>> byUnique_;
    KeyTable byKey_;
    FingerprintSet others_;
    std::vector<QString> classes_;
    std::vector<std::vector<MessageFile*>> ordered_;
    // A watch on both folders, set before they were last listed in full: while it stands and reports no
    // loss, a changed folder is brought up to date from the names it reports instead of a listing.
    int notifyFd_ = -1, watchNew_ = -1, watchCur_ = -1;
    DirStamp watchedNew_, watchedCur_;
    bool watching_ = false;
    int watchable_ = -1;        // the file system reports every change to a watch (-1: not asked yet)
    std::vector<char> listing_; // a directory's entries, as many at once as fit
    struct Entry {
        std::uint32_t offset, length, uniqueLength;
        ino_t inode;
        std::uint64_t fingerprint;
    };
    std::vector<Entry> entries_; // of what listing_ holds
    std::string lookKey_;
    std::unordered_set<QString> names_; // the names and addresses envelopes share
    std::vector<MessageFile*> arrived_; // adopted under a name not known before, since the order was built
    bool reshuffled_ = false;           // a message left or was replaced since: the order is built anew
    std::uint32_t generation_ = 0;
    std::uint64_t orderVersion_ = 0;
    DirStamp newStamp_, curStamp_;
    bool newTrusted_ = false, curTrusted_ = false;     // the stamps were old enough to rely on when taken
    bool unsettledNew_ = false, unsettledCur_ = false; // a file there was still being written
    time_t lastSweep_ = 0;
    std::unique_ptr<MailboxIndex> index_;
    // The loaded index, until the first listing is done: keyed on the names the loaded contents (or the
    // Maildir checked against) hold, which stay put until then.
    std::unordered_map<std::string_view, Hint> hints_;
    std::unique_ptr<IndexContents> loaded_;
    const Maildir* hintSource_ = nullptr;
    std::vector<std::uint64_t> knownOthers_; // of a start from the index: the other files' fingerprints
    struct Rest;
    std::unique_ptr<Rest> rest_; // what a start from the index has not made yet
    std::size_t hintsUsed_ = 0;  // of the hints, those the current listing found still holding
    static constexpr std::size_t ReadBatch = 8192;
    bool indexDirty_ = false;
    bool fromIndexOnly_ = false;
    bool newestOnly_ = false;
    time_t lastIndexSave_ = 0;
    Counts counts_;
};

} // namespace callnote::platform::mailroom
