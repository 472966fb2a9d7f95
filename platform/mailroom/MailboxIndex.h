#pragma once

// A mailbox's listing kept on disk between runs, so that a start-up opens only the files that arrived
// since: per message file its unique name, folder, flags, inode, owner, size, modification time, class and
// envelope, and for every other file a fingerprint of name and inode. That is all a desk's list shows, so
// a start can show the list the index holds before the folders are looked at (Maildir::StartFromIndex).
//
// The file lives under $XDG_CACHE_HOME/callnote/ (folder 0700, file 0600), named after a hash of the
// Maildir's real path, device and inode, which the file repeats inside and which are checked on loading.
// It is a hint only: the caller still lists the folders and takes an entry only for a file whose name,
// inode, size and time still match. A file that is missing, short, garbled, of another version, written
// for another mailbox, or not this user's own private file loads as nothing, and the next save replaces
// it. Saves write a temporary file beside it and rename it over, on a worker thread.

#include "platform/mailroom/Maildir.h"

#include <QByteArray>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace callnote::platform::mailroom {

struct IndexedMessage {
    std::string unique;
    std::string info; // the file name's text after ":"
    bool inNew = true;
    uid_t owner = uid_t(-1);
    ino_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    QString messageClass;
    Envelope envelope;
};

struct IndexContents {
    std::vector<IndexedMessage> messages;
    std::vector<std::uint64_t> others; // fingerprints of the files that carry no class
};

// An index read and checked whole, its messages found but not yet made: a start makes the few it shows
// first and the rest after.
class FoundIndex {
public:
    std::size_t size() const { return records_.size(); }
    std::uint32_t ClassOf(std::size_t i) const { return records_[i].cls; }
    std::int64_t ModifiedNs(std::size_t i) const { return records_[i].modifiedNs; }
    std::string_view Unique(std::size_t i) const;
    const QString& ClassName(std::uint32_t cls) const { return classes_[cls]; }
    // Message i as Parse gives it.
    IndexedMessage Message(std::size_t i) const;
    std::vector<std::uint64_t> TakeOthers() { return std::move(others_); }

private:
    friend class MailboxIndex;
    struct Record {
        std::uint32_t offset = 0; // of its first field in bytes_ (an index is at most 512 MiB)
        std::uint32_t cls = 0;
        std::int64_t modifiedNs = 0;
    };
    QByteArray bytes_;
    std::vector<QString> classes_;
    std::vector<Record> records_;
    std::vector<std::uint64_t> others_;
};

class MailboxIndex {
public:
    static constexpr std::uint32_t Version = 2;

    // The index of the Maildir at `maildirRoot`; unusable (Path() empty) when the Maildir or the cache
    // folder cannot be had.
    explicit MailboxIndex(const QByteArray& maildirRoot);
    ~MailboxIndex(); // waits for a save under way
    MailboxIndex(const MailboxIndex&) = delete;
    MailboxIndex& operator=(const MailboxIndex&) = delete;

    const QByteArray& Path() const { return path_; }

    // The stored contents, or nullopt when there is no usable index.
    std::optional<IndexContents> Load() const;
    // The same, checked as Load checks it, with each message left to be made when it is asked for.
    std::optional<FoundIndex> LoadFound() const;

    // Writes `contents` in the background without waiting: while a save is under way, the newest
    // contents wait for it and the ones they replace are never written.
    void Save(IndexContents contents);
    // Waits for the saves under way; true when the last one reached the disk.
    bool Wait();

    // The bytes of an index file for `contents` (what Save writes), and their reading back.
    QByteArray Serialize(const IndexContents& contents) const;
    std::optional<IndexContents> Parse(const QByteArray& bytes) const;
    std::optional<FoundIndex> Find(QByteArray bytes) const;

    // The cache folder: $XDG_CACHE_HOME/callnote (~/.cache/callnote), made 0700 when missing; empty when
    // it is not a private folder of this user.
    static QByteArray CacheFolder();

private:
    bool Write(const QByteArray& bytes) const;
    std::optional<QByteArray> ReadFile() const;

    QByteArray root_; // the Maildir's real path
    std::uint64_t dev_ = 0, ino_ = 0;
    QByteArray path_;
    std::thread worker_;
    std::mutex mutex_;
    std::optional<IndexContents> next_;
    bool running_ = false;
    bool lastSaved_ = true;
};

} // namespace callnote::platform::mailroom
