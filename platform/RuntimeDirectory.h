#pragma once

// The private runtime directory $XDG_RUNTIME_DIR/callnote/ shared by the copies of the program of one
// user: the receivers between copies and the launcher's parameter blocks live there. It is trusted only
// while it is a real directory (not a symbolic link) owned by this user with no access for anyone else.

#include <QString>

namespace callnote::platform {

// The directory, created with mode 0700 when missing, without a trailing "/". Empty when it cannot be made
// or fails the check; `error` (optional) then says why. Without XDG_RUNTIME_DIR it is
// $TMPDIR/callnote-runtime-<uid>/callnote, or, when someone else holds that name,
// $XDG_CACHE_HOME/callnote-runtime (default ~/.cache/callnote-runtime), said once on standard error.
QString PrivateRuntimeDirectory(QString* error = nullptr);

// The folder `name` inside it, made with mode 0700 when missing and held to the same check; empty (with
// `error`) otherwise.
QString PrivateRuntimeSubdirectory(const QString& name, QString* error = nullptr);

// True when `path` is a directory (not a link) owned by this user with mode 0700 or stricter.
bool IsPrivateDirectory(const QString& path);

} // namespace callnote::platform
