#pragma once

// The settings tools/mailservers.sh writes for the test servers it started: DIR/env, one NAME="value" a
// line (ports, the mail domain, certificate files). Empty when the file is not there.

#include <QFile>
#include <QMap>
#include <QString>

namespace callnote::tests {

inline QMap<QString, QString> ReadServerEnv(const QString& dir) {
    QMap<QString, QString> out;
    QFile f(dir + "/env");
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            out.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)).remove('"'));
    }
    return out;
}

} // namespace callnote::tests
