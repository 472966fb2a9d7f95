#include "util/Paths.h"

#include <QDir>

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

} // namespace callnote::util
