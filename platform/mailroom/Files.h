#pragma once

// The few POSIX file steps a mailroom is built from: whole files written once and made durable before
// they are renamed into place, so that a crash or a full disk never leaves a half-written file where a
// reader looks.

#include <QByteArray>
#include <ctime>
#include <optional>
#include <sys/types.h>

namespace callnote::platform::mailroom {

// Creates `path` (it must not exist), writes `bytes`, sets `mode` (and the modification time, when
// given) and flushes it to disk. On any failure the file is removed again and the errno is returned; 0 on
// success. `inode` receives the new file's.
int WriteNewFile(const QByteArray& path, const QByteArray& bytes, mode_t mode, ino_t* inode = nullptr,
                 const timespec* modified = nullptr);

// Replaces `path` atomically with a file holding `bytes` (temporary file beside it, then rename).
int ReplaceFile(const QByteArray& path, const QByteArray& bytes, mode_t mode);

// Flushes a directory's entries (after a rename into it).
void SyncDirectory(const QByteArray& dir);

// Reads a regular file (never through a symbolic link), at most `limit` bytes; nullopt when it cannot be
// opened or is not a regular file.
std::optional<QByteArray> ReadRegularFile(const QByteArray& path, qint64 limit);

// A message file as read at the door: its size and owner from fstat before anything is read, and its
// bytes only when it is no larger than the limit (a sparse file of gigabytes is never read).
struct MessageFileRead {
    QByteArray bytes;
    qint64 size = 0;
    uid_t owner = uid_t(-1);
    bool tooLarge = false;
};

// Nullopt when the file cannot be opened or is not a regular file (never through a symbolic link).
std::optional<MessageFileRead> ReadMessageFile(const QByteArray& path, qint64 limit);

// Makes a directory with exactly `mode` (umask does not apply); 0 or the errno. An existing directory is
// an error (EEXIST).
int MakeDirectory(const QByteArray& path, mode_t mode);

// Removes a directory tree without following symbolic links; true when it is gone.
bool RemoveTree(const QByteArray& path);

} // namespace callnote::platform::mailroom
