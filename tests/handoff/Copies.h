#pragma once

// A test world in which real copies of the program run: the stand-in copy (callnote_testcopy) and the
// launcher, started as processes with this world's XDG directories. Each copy appends what it does to
// copies.log in the data directory; every copy still running at the end is ended.

#include "tests/support/RunToEnd.h"
#include "tests/support/TestWorld.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <csignal>
#include <set>

namespace callnote::tests {

class CopiesWorld : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Copies started here never reach the session bus of whoever runs the tests.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(runtimeDir()) + "/no-bus");
    }
    void TearDown() override {
        for (qint64 pid : Pids())
            if (pid != 0)
                kill(pid_t(pid), SIGKILL);
        TestWorld::TearDown();
    }

    QString LogPath() const { return dataDir() + QStringLiteral("copies.log"); }

    // Every line of the log as "<pid> <event>".
    QStringList Log() const {
        const QString text = QString::fromUtf8(ReadFile(LogPath()));
        return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // The events of one copy, in order.
    QStringList EventsOf(qint64 pid) const {
        QStringList events;
        const QString prefix = QString::number(pid) + QLatin1Char(' ');
        for (const QString& line : Log())
            if (line.startsWith(prefix))
                events << line.mid(prefix.size());
        return events;
    }

    std::set<qint64> Pids() const {
        std::set<qint64> pids;
        for (const QString& line : Log())
            pids.insert(line.section(QLatin1Char(' '), 0, 0).toLongLong());
        return pids;
    }

    // Waits until some copy logged `event`; that copy's pid, or 0.
    qint64 WaitFor(const QString& event, int ms = 10000) const {
        QElapsedTimer t;
        t.start();
        do {
            for (const QString& line : Log())
                if (line.section(QLatin1Char(' '), 1) == event)
                    return line.section(QLatin1Char(' '), 0, 0).toLongLong();
            QThread::msleep(10);
        } while (t.elapsed() < ms);
        return 0;
    }

    // Starts a copy that keeps running; returns its pid once it logged `until`.
    qint64 StartCopy(const QStringList& args, const QString& until = QStringLiteral("listening")) {
        qint64 pid = 0;
        QProcess p;
        p.setProgram(QStringLiteral(CALLNOTE_TESTCOPY));
        p.setArguments(args);
        p.setStandardOutputFile(QProcess::nullDevice());
        if (!p.startDetached(&pid))
            return 0;
        QElapsedTimer t;
        t.start();
        while (!EventsOf(pid).contains(until) && t.elapsed() < 10000)
            QThread::msleep(10);
        return EventsOf(pid).contains(until) ? pid : 0;
    }

    static Finished Copy(const QStringList& args) { return RunToEnd(QStringLiteral(CALLNOTE_TESTCOPY), args); }

    static Finished Launch(QStringList args) {
        args.prepend(QStringLiteral(CALLNOTE_TESTCOPY));
        args.prepend(QStringLiteral("--program"));
        return RunToEnd(QStringLiteral(CALLNOTE_LAUNCH), args);
    }

    // True once the process has ended (bounded).
    static bool Ends(qint64 pid, int ms = 5000) {
        QElapsedTimer t;
        t.start();
        while (Alive(pid) && t.elapsed() < ms)
            QThread::msleep(5);
        return !Alive(pid);
    }

    // Running, and not just a zombie waiting to be reaped.
    static bool Alive(qint64 pid) {
        const QByteArray stat = ReadFile(QStringLiteral("/proc/%1/stat").arg(pid));
        const qsizetype close = stat.lastIndexOf(')');
        return pid > 0 && close > 0 && close + 2 < stat.size() && stat[close + 2] != 'Z' && stat[close + 2] != 'X';
    }
};

} // namespace callnote::tests
