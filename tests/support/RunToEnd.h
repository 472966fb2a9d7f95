#pragma once

// Running another program of the suite to its end, with a bound, and keeping what it printed.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace callnote::tests {

struct Finished {
    int exitCode = -1; // -1 when it crashed or did not end
    QString out;
    QString err;
};

inline Finished RunToEnd(const QString& program, const QStringList& args, int ms = 20000) {
    QProcess p;
    p.start(program, args);
    Finished run;
    if (!p.waitForFinished(ms)) {
        p.kill();
        p.waitForFinished();
        run.err = QStringLiteral("did not end");
        return run;
    }
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

} // namespace callnote::tests
