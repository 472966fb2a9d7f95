/*
 * Works out the user's data and cache locations from the XDG variables, falling back to folders
 * under the home directory when a variable is empty or relative. The data path is only put
 * together as text, while the cache folder is also created and checked for owner and mode.
 */
#include "util/Paths.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace callnote::util {

QString AppDirectory() {
    QString base = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
    // Relative paths in XDG variables are to be ignored.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    if (!base.endsWith(u'/'))
        base += u'/';
    return base + QStringLiteral("callnote/");
}

int PrivateFolder(const QByteArray& path) {
    constexpr mode_t Private = 0700;
    if (::mkdir(path.constData(), Private) != 0 && errno != EEXIST)
        return errno;
    struct stat st {};
    // lstat looks at a link itself rather than at its target, so a link to a folder fails S_ISDIR
    // below and gives EACCES.
    if (::lstat(path.constData(), &st) != 0)
        return errno;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return EACCES;
    if ((st.st_mode & 07777) != Private && ::chmod(path.constData(), Private) != 0)
        return errno;
    return 0;
}

QByteArray CacheDirectory() {
    QByteArray base = qgetenv("XDG_CACHE_HOME");
    if (base.isEmpty() || !base.startsWith('/'))
        base = QFile::encodeName(QDir::homePath()) + "/.cache";
    ::mkdir(base.constData(), 0700); // the base folder is the desktop's; only ours must be private
    const QByteArray folder = base + "/callnote";
    return PrivateFolder(folder) == 0 ? folder : QByteArray();
}

} // namespace callnote::util
