#pragma once

// What every bench does with its command line before it writes anything: "--help" (or "-h") prints the
// usage and ends, and an argument that should name a folder or a file is refused when it is empty or
// looks like an option, instead of being taken as a path.

#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <cstring>

namespace callnote::bench {

// True, after printing `usage`, when any argument asks for help.
inline bool HelpAsked(int argc, char** argv, const char* usage) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("%s", usage);
            return true;
        }
    }
    return false;
}

// The path an argument names, or an empty text after saying why it names none (empty, an option, or not
// an existing entry of the kind asked for).
inline QString PathArgument(const char* arg, const char* what, bool folder, const char* usage) {
    const QString path = QString::fromLocal8Bit(arg);
    QString why;
    if (path.trimmed().isEmpty())
        why = QStringLiteral("the %1 is empty").arg(what);
    else if (path.startsWith(u'-'))
        why = QStringLiteral("unknown option %1").arg(path);
    else if (folder ? !QFileInfo(path).isDir() : !QFileInfo(path).isFile())
        why = QStringLiteral("the %1 %2 does not exist").arg(what, path);
    if (why.isEmpty())
        return QFileInfo(path).absoluteFilePath();
    std::fprintf(stderr, "%s\n%s", qPrintable(why), usage);
    return {};
}

// A count argument: digits only, at least `least`; -1 after saying why not.
inline int CountArgument(const char* arg, int least, const char* usage) {
    bool ok = false;
    const int n = QString::fromLocal8Bit(arg).toInt(&ok);
    if (ok && n >= least)
        return n;
    std::fprintf(stderr, "not a count of at least %d: %s\n%s", least, arg, usage);
    return -1;
}

} // namespace callnote::bench
