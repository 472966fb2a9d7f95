#pragma once

// Certificates made on the spot for tests of what a client accepts from a TLS peer.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace callnote::tests {

// A self-signed certificate for `subject` with these subjectAltName entries (none when empty), made in
// `dir` by openssl; false when openssl fails.
inline bool MakeCertificate(const QString& dir, const QString& subject, const QString& altNames, QByteArray& cert,
                            QByteArray& key) {
    QStringList args = {"req",    "-x509",   "-newkey",      "ec",   "-pkeyopt",     "ec_paramgen_curve:prime256v1",
                        "-nodes", "-keyout", dir + "/k.pem", "-out", dir + "/c.pem", "-days",
                        "2",      "-subj",   subject};
    if (!altNames.isEmpty())
        args << "-addext"
             << "subjectAltName=" + altNames;
    QProcess p;
    p.start("openssl", args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return false;
    const auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    cert = read(dir + "/c.pem");
    key = read(dir + "/k.pem");
    return !cert.isEmpty() && !key.isEmpty();
}

} // namespace callnote::tests
