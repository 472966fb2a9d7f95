/*
 * Keeps the log-in switch as a file with no copy of the state in memory, so a change made by the
 * desktop's own settings is seen at the next query. AutostartPath gives the one location that
 * reading, writing and removing share. SetAutostart writes the text built by AutostartEntry, and
 * AutostartEnabled looks for the file and then for a Hidden key in it.
 */
#include "notify/Autostart.h"

#include "app/Settings.h"
#include "notify/DesktopNotifications.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace callnote::notify {
namespace {

QString ConfigHome() {
    QString base = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    // Relative paths in XDG variables are to be ignored.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base;
}

// One argument of an Exec line: quoted, with the characters the quoting reserves escaped, and every
// backslash doubled once more for the string value the line is.
QString ExecArgument(const QString& arg) {
    QString quoted;
    // Two layers of escaping, in this order: a $ becomes \$ here and \\$ after the doubling below,
    // while one backslash ends up as four. The line break and tab escapes come after the doubling,
    // or their own backslash would be doubled too.
    for (const QChar c : arg) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted = u'"' + quoted + u'"';
    quoted.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    quoted.replace(QStringLiteral("\n"), QStringLiteral("\\n"));
    quoted.replace(QStringLiteral("\r"), QStringLiteral("\\r"));
    quoted.replace(QStringLiteral("\t"), QStringLiteral("\\t"));
    // A field code would be expanded by the desktop.
    quoted.replace(QStringLiteral("%"), QStringLiteral("%%"));
    return quoted;
}

// Hidden=true in the entry's [Desktop Entry] group.
bool IsHidden(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    bool inEntry = false;
    while (!f.atEnd()) {
        const QByteArray line = f.readLine().trimmed();
        if (line.startsWith('['))
            inEntry = line == "[Desktop Entry]";
        else if (inEntry && line.startsWith("Hidden")) {
            // The prefix test also lets longer keys through, so the name before the equals sign is
            // compared whole. Trimming both sides accepts "Hidden = true", and the first Hidden
            // line in the group decides.
            const int eq = line.indexOf('=');
            if (eq > 0 && line.left(eq).trimmed() == "Hidden")
                return line.mid(eq + 1).trimmed() == "true";
        }
    }
    return false;
}

} // namespace

QString AutostartPath() {
    return ConfigHome() + QStringLiteral("/autostart/") + DesktopEntryName + QStringLiteral(".desktop");
}

bool AutostartEnabled() {
    const QString path = AutostartPath();
    return QFileInfo(path).isFile() && !IsHidden(path);
}

QByteArray AutostartEntry(const QString& program) {
    QString text;
    text += QStringLiteral("[Desktop Entry]\n");
    text += QStringLiteral("Type=Application\n");
    text += QStringLiteral("Name=") + app::ProgramTitle + u'\n';
    text += QStringLiteral("Comment=Take telephone messages for colleagues and send them by mail\n");
    text += QStringLiteral("Exec=") + ExecArgument(program) + u'\n';
    text += QStringLiteral("Icon=") + DesktopEntryName + u'\n';
    text += QStringLiteral("Terminal=false\n");
    text += QStringLiteral("X-GNOME-Autostart-enabled=true\n");
    return text.toUtf8();
}

bool SetAutostart(bool on, const QString& program) {
    const QString path = AutostartPath();
    // An entry that is already absent counts as success, so switching off twice is harmless.
    if (!on)
        return !QFileInfo::exists(path) || QFile::remove(path);
    // QSaveFile does not create directories, and a fresh account may have no autostart folder yet.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(AutostartEntry(program));
    // QSaveFile remembers a failed write and makes commit return false, so this one result covers
    // both steps, and an existing entry is replaced only on success.
    return file.commit();
}

} // namespace callnote::notify
