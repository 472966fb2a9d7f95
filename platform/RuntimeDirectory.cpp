#include "platform/RuntimeDirectory.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace callnote::platform {
namespace {

// The session's runtime directory; `own` tells that it is not the session's but a stand-in made by us.
QString BaseDirectory(bool& own) {
    const QByteArray env = qgetenv("XDG_RUNTIME_DIR");
    own = env.isEmpty() || !env.startsWith('/');
    if (!own)
        return QString::fromLocal8Bit(env);
    // Without a session's runtime directory, a per-user folder in the temporary directory serves. Anyone
    // can create names there, so it is held to the same check as our own folder.
    return QDir::tempPath() + QStringLiteral("/callnote-runtime-") + QString::number(getuid());
}

} // namespace

bool IsPrivateDirectory(const QString& path) {
    struct stat st {};
    if (lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

namespace {

// Makes `dir` with mode 0700 unless it is there, then checks that it is private; its path, or empty.
QString MakePrivate(const QString& dir, QString* error) {
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return QString();
    };
    if (mkdir(QFile::encodeName(dir).constData(), 0700) != 0 && errno != EEXIST)
        return fail(QStringLiteral("cannot create %1: %2").arg(dir, QString::fromLocal8Bit(strerror(errno))));
    if (!IsPrivateDirectory(dir))
        return fail(QStringLiteral("%1 is not a private directory of this user (mode 0700, not a link)").arg(dir));
    return dir;
}

} // namespace

QString PrivateRuntimeDirectory(QString* error) {
    bool own = false;
    const QString base = BaseDirectory(own);
    if (!own) {
        if (!QDir(base).exists() && mkdir(QFile::encodeName(base).constData(), 0700) != 0 && errno != EEXIST) {
            if (error)
                *error = QStringLiteral("cannot create %1: %2").arg(base, QString::fromLocal8Bit(strerror(errno)));
            return {};
        }
        return MakePrivate(base + QStringLiteral("/callnote"), error);
    }
    QString why;
    if (!MakePrivate(base, &why).isEmpty())
        return MakePrivate(base + QStringLiteral("/callnote"), error);

    // Anyone can take a name in the temporary directory before us. Rather than go without a receiver (and
    // let a second copy start beside the first), the copies of this user meet in the per-user cache
    // directory, which no one else can write to.
    QString cache = QString::fromLocal8Bit(qgetenv("XDG_CACHE_HOME"));
    if (cache.isEmpty() || !QDir::isAbsolutePath(cache))
        cache = QDir::homePath() + QStringLiteral("/.cache");
    QDir().mkpath(cache);
    QString cacheWhy;
    const QString fallback = MakePrivate(cache + QStringLiteral("/callnote-runtime"), &cacheWhy);
    static bool told = false; // once a process: the runtime directory is the process's, not a desk's
    if (!told) {
        told = true;
        if (fallback.isEmpty())
            std::fprintf(stderr, "callnote: no private runtime directory: %s; %s\n", qPrintable(why),
                         qPrintable(cacheWhy));
        else
            std::fprintf(stderr, "callnote: XDG_RUNTIME_DIR is not set and %s; using %s instead\n", qPrintable(why),
                         qPrintable(fallback));
    }
    if (fallback.isEmpty() && error)
        *error = why + QStringLiteral("; ") + cacheWhy;
    return fallback;
}

QString PrivateRuntimeSubdirectory(const QString& name, QString* error) {
    const QString runtime = PrivateRuntimeDirectory(error);
    return runtime.isEmpty() ? QString() : MakePrivate(runtime + QLatin1Char('/') + name, error);
}

} // namespace callnote::platform
