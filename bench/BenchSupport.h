#pragma once

// What the benches that run the program in a folder of their own share: a clock, files written whole,
// and the person's settings and runtime folders under that folder.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <ctime>
#include <fstream>
#include <string>

namespace callnote::bench {

// Milliseconds on the monotonic clock.
inline double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The whole process's peak resident memory (VmHWM) in MB: every arena, mapping and library, which a heap
// figure does not see. -1 where /proc does not tell.
inline double PeakResidentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return -1;
}

// Writes `text` as the whole of `path`, making its folder; false when any of it is not written.
inline bool WriteText(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}

// Makes `root` the home of a person reading `mailbox` of the mailroom at `mailroom`: the profile, the
// data and runtime folders, and the environment that points the program at them (offscreen). Before the
// QApplication, which reads the environment.
inline void UseMailroomHome(const QString& root, const QString& mailroom, const QByteArray& mailbox) {
    WriteText(root + "/config/callnote/MAILPROF.INI",
              "[Profile]\nService=mailroom\n[Mailroom]\nPath=" + mailroom.toUtf8() + "\nMailbox=" + mailbox + "\n");
    QDir().mkpath(root + "/data");
    QDir().mkpath(root + "/runtime");
    QFile::setPermissions(root + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_CONFIG_HOME", (root + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (root + "/data").toUtf8());
    qputenv("XDG_RUNTIME_DIR", (root + "/runtime").toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace callnote::bench
