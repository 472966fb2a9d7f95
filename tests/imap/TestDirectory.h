/*
 * Builds a throwaway LDAP server in a folder and hands out what a client needs to reach it.
 * Start() makes the certificates, picks two ports, writes the configuration, loads the entries
 * offline and ends in Run(), which launches slapd and waits until both ports accept connections.
 * Stop() leaves the folder and the port numbers in place, so Run() can bring the same directory
 * back. Failures are recorded as test failures along the way, and the bool results tell the caller
 * whether to go on.
 */
#pragma once

// A real OpenLDAP slapd for a test, started from a folder of the test's own on loopback (as root, like the
// mail servers; an ordinary user's run skips): plain LDAP with StartTLS on one port and LDAPS on another,
// both showing a certificate for 127.0.0.1 (and no other name) signed by a test authority made here. A second authority
// that signed nothing stands for an office whose certificate is not the one trusted.

#include "platform/imap/LdapDirectory.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

namespace callnote::tests {

class TestDirectory {
public:
    // These names and the password are spelled out again in the LDIF and the suffix inside
    // Start(), so a change here must be made there too.
    static constexpr const char* kBase = "ou=people,dc=example,dc=org";
    static constexpr const char* kReader = "uid=reader,ou=people,dc=example,dc=org";
    static constexpr const char* kReaderPassword = "reader-pw";

    // The people of ou=people as LDIF entries ("uid", "cn", "displayName", "mail"; empty: left out).
    struct Person {
        // The uid becomes part of the entry's DN, so it must be unique among the people and must
        // not be "reader", which Start() adds itself.
        QString uid, cn, displayName, mail;
    };

    // Ends slapd with a terminate request first; left to itself, QProcess's destructor would kill
    // it outright.
    ~TestDirectory() { Stop(); }

    // An empty string means the test can run.
    static QString SkipReason() {
        return ::geteuid() == 0 ? QString() : QStringLiteral("the test directory server is started as root");
    }

    // Starts slapd under `dir` with these people besides a "reader" who may bind; false (with a test
    // failure) when it does not come up.
    bool Start(const QString& dir, const std::vector<Person>& people) {
        dir_ = dir;
        QDir().mkpath(dir + "/db");
        // The configuration names the certificate files, so they have to exist before slapd starts
        // with it.
        if (!MakeCertificates())
            return false;
        plainPort_ = FreePort();
        tlsPort_ = FreePort();
        // The one arg(dir) fills every %1. Passwords can be used to bind but not be read back,
        // while everything else is readable by anyone, which is what lets an anonymous search
        // work.
        Write(dir + "/slapd.conf", QStringLiteral("include /etc/ldap/schema/core.schema\n"
                                                  "include /etc/ldap/schema/cosine.schema\n"
                                                  "include /etc/ldap/schema/inetorgperson.schema\n"
                                                  "modulepath /usr/lib/ldap\nmoduleload back_mdb\n"
                                                  "pidfile %1/slapd.pid\nargsfile %1/slapd.args\n"
                                                  "TLSCACertificateFile %1/tls/ca.crt\n"
                                                  "TLSCertificateFile %1/tls/server.crt\n"
                                                  "TLSCertificateKeyFile %1/tls/server.key\n"
                                                  "database mdb\nmaxsize 10485760\n"
                                                  "suffix \"dc=example,dc=org\"\n"
                                                  "directory %1/db\n"
                                                  "access to attrs=userPassword by anonymous auth by * none\n"
                                                  "access to * by * read\n")
                                       .arg(dir)
                                       .toUtf8());
        QString ldif = QStringLiteral("dn: dc=example,dc=org\nobjectClass: dcObject\nobjectClass: organization\n"
                                      "o: Example\ndc: example\n\n"
                                      "dn: ou=people,dc=example,dc=org\nobjectClass: organizationalUnit\nou: people\n\n"
                                      "dn: uid=reader,ou=people,dc=example,dc=org\nobjectClass: inetOrgPerson\n"
                                      "uid: reader\ncn: Directory Reader\nsn: Reader\nuserPassword: reader-pw\n");
        // Each entry begins with a newline because LDIF separates entries by a blank line. The uid
        // also serves as sn, which inetOrgPerson requires.
        for (const Person& p : people) {
            ldif += QStringLiteral("\ndn: uid=%1,ou=people,dc=example,dc=org\nobjectClass: inetOrgPerson\nuid: %1\n"
                                   "cn: %2\nsn: %1\n")
                        .arg(p.uid, p.cn);
            if (!p.displayName.isEmpty())
                ldif += "displayName: " + p.displayName + "\n";
            if (!p.mail.isEmpty())
                ldif += "mail: " + p.mail + "\n";
        }
        Write(dir + "/people.ldif", ldif.toUtf8());
        QProcess add;
        // slapadd writes straight into the database files, so it runs before slapd opens them.
        add.start("slapadd", {"-f", dir + "/slapd.conf", "-l", dir + "/people.ldif"});
        EXPECT_TRUE(add.waitForFinished(30000));
        EXPECT_EQ(add.exitCode(), 0) << add.readAllStandardError().toStdString();
        // EXPECT_EQ records the failure but does not return, hence the separate check.
        if (add.exitCode() != 0)
            return false;
        return Run();
    }

    // Starts it again after Stop(), on the same ports with the same people.
    bool Run() {
        slapd_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Giving -d, even at level 0, keeps slapd in the foreground. Otherwise it would detach,
        // and slapd_ would no longer stand for the running server that Stop() has to end.
        slapd_.start("slapd",
                     {"-f", dir_ + "/slapd.conf", "-h",
                      QStringLiteral("ldap://127.0.0.1:%1/ ldaps://127.0.0.1:%2/").arg(plainPort_).arg(tlsPort_), "-d",
                      "0"});
        EXPECT_TRUE(slapd_.waitForStarted(10000));
        QElapsedTimer clock;
        clock.start();
        // One clock covers both ports: if the plain port takes 6 seconds to answer, about 9 of the
        // 15 remain for the TLS port.
        for (const int port : {plainPort_, tlsPort_}) {
            for (;;) {
                QTcpSocket probe;
                probe.connectToHost(QHostAddress::LocalHost, quint16(port));
                if (probe.waitForConnected(200))
                    break;
                if (clock.elapsed() > 15000) {
                    ADD_FAILURE() << "slapd did not come up";
                    return false;
                }
                QTest::qWait(50);
            }
        }
        return true;
    }

    // Does nothing when slapd is not running, so calling it twice, or before the destructor, is
    // harmless. The last wait collects the process after a kill.
    void Stop() {
        if (slapd_.state() != QProcess::NotRunning) {
            slapd_.terminate();
            if (!slapd_.waitForFinished(10000))
                slapd_.kill();
            slapd_.waitForFinished(5000);
        }
    }

    int plainPort() const { return plainPort_; }
    int tlsPort() const { return tlsPort_; }
    QString authority() const { return dir_ + "/tls/ca.crt"; }
    QString otherAuthority() const { return dir_ + "/tls/other-ca.crt"; }

    // Plain LDAP on loopback, anonymous unless a bind DN is given.
    platform::imap::LdapSettings Plain(const QString& bindDn = {}, const QString& password = {}) const {
        return {{"127.0.0.1", plainPort_, platform::imap::Security::None, {}}, kBase, bindDn, password};
    }

private:
    static void Write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size())
            << path.toStdString();
    }

    // Port 0 makes the system choose a free port; the listener closes on return, leaving the
    // number for slapd to bind.
    static int FreePort() {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost, 0);
        return s.serverPort();
    }

    static bool Openssl(const QStringList& args) {
        QProcess p;
        p.start("openssl", args);
        const bool ok = p.waitForFinished(30000) && p.exitCode() == 0;
        EXPECT_TRUE(ok) << "openssl " << args.join(' ').toStdString() << ": " << p.readAllStandardError().toStdString();
        return ok;
    }

    // The order matters: the authority's key and certificate must exist before they sign the
    // server's request, and && stops at the first failure. The address comes from server.ext at
    // signing, since the request carries only a CN. With -nodes the keys have no passphrase, so
    // slapd can load them unattended.
    bool MakeCertificates() {
        const QString t = dir_ + "/tls/";
        QDir().mkpath(t);
        Write(t + "server.ext", "subjectAltName=IP:127.0.0.1\n");
        return Openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", t + "ca.key", "-out", t + "ca.crt",
                        "-days", "30", "-subj", "/CN=Callnote Test Authority"}) &&
               Openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", t + "other-ca.key", "-out",
                        t + "other-ca.crt", "-days", "30", "-subj", "/CN=Some Other Authority"}) &&
               Openssl({"req", "-new", "-newkey", "rsa:2048", "-nodes", "-keyout", t + "server.key", "-out",
                        t + "server.csr", "-subj", "/CN=localhost"}) &&
               Openssl({"x509", "-req", "-in", t + "server.csr", "-CA", t + "ca.crt", "-CAkey", t + "ca.key",
                        "-CAcreateserial", "-out", t + "server.crt", "-days", "30", "-extfile", t + "server.ext"});
    }

    // Set by Start(); Run() and the authority paths depend on it.
    QString dir_;
    int plainPort_ = 0;
    int tlsPort_ = 0;
    QProcess slapd_;
};

} // namespace callnote::tests
