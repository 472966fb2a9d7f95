#pragma once

// Where the program keeps its per-user files.

#include <QByteArray>
#include <QString>

namespace callnote::util {

// The per-user data directory ($XDG_DATA_HOME/callnote/), ending in "/". Created by StartUp.
QString AppDirectory();

// The folder `path` as only this user may use it (0700): made when missing, refused when it is a link,
// not a folder or someone else's, closed to others when it was open. 0, or an errno.
int PrivateFolder(const QByteArray& path);

// The per-user cache folder ($XDG_CACHE_HOME/callnote, a relative XDG_CACHE_HOME ignored), private; empty
// when it cannot be made so.
QByteArray CacheDirectory();

} // namespace callnote::util
