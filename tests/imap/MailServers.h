#pragma once

// The test mail servers (tools/mailservers.sh): where they are, their users, and small helpers that
// look at a mailbox the way another mail program would.

#include "platform/Profile.h"
#include "platform/imap/ImapClient.h"
#include "platform/imap/SpecialFolders.h"
#include "tests/support/ServerEnv.h"
#include "tests/support/TestWorld.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QThread>
#include <gtest/gtest.h>
#include <unistd.h>

namespace callnote::tests {

struct MailServers {
    QString dir;
    QMap<QString, QString> env;

    static QMap<QString, QString> ReadEnv(const QString& dir) { return ReadServerEnv(dir); }

    // The shared servers: CALLNOTE_TEST_MAILSERVERS, else the ones the CTest fixture started.
    static const MailServers& Shared() {
        static const MailServers servers = [] {
            MailServers s;
            s.dir = qEnvironmentVariable("CALLNOTE_TEST_MAILSERVERS");
            if (s.dir.isEmpty())
                s.dir = qEnvironmentVariable("CALLNOTE_TEST_MAILSERVERS_DEFAULT");
            s.env = ReadEnv(s.dir);
            return s;
        }();
        return servers;
    }

    static QString Script() { return qEnvironmentVariable("CALLNOTE_SOURCE_DIR") + "/tools/mailservers.sh"; }

    // Starts or stops servers of its own in `dir` (the fault tests stop them in the middle of a session).
    static bool Run(const QString& command, const QString& dir) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start("bash", {Script(), command, dir});
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    bool ok() const { return env.contains("CALLNOTE_IMAP_PORT"); }

    // Only root can start the servers (Postfix runs its daemons as its own user), so an ordinary user's
    // run skips what needs them. Servers named in CALLNOTE_TEST_MAILSERVERS, or a run as root (CI), are
    // never skipped: there a missing server is a failure.
    QString skipReason() const {
        // A server that could not be unpacked on this machine (tools/mailservers-more.sh says why).
        if (QFile skip(dir + "/skip"); !ok() && skip.open(QIODevice::ReadOnly))
            return QString::fromUtf8(skip.readAll()).trimmed();
        if (ok() || ::geteuid() == 0 || qEnvironmentVariableIsSet("CALLNOTE_TEST_MAILSERVERS"))
            return {};
        return NeedsRoot();
    }
    static QString NeedsRoot() {
        return "the test mail servers need root (sudo bash .ci/run, or start them with sudo "
               "tools/mailservers.sh start DIR and set CALLNOTE_TEST_MAILSERVERS=DIR)";
    }
    int port(const char* name) const { return env.value(name).toInt(); }
    QString domain() const { return env.value("CALLNOTE_MAIL_DOMAIN"); }
    QString address(const QString& user) const { return user + "@" + domain(); }
    static QString Password(const QString& user) { return user + "-pw"; }

    // MAILPROF.INI for `user` over plain loopback IMAP and SMTP, with an address book of every user.
    void writeProfile(const QString& user, const QString& addressBookPath) const {
        using platform::WritePrivateProfileString;
        WritePrivateProfileString("Profile", "Service", "imap", "MAILPROF.INI");
        WritePrivateProfileString("IMAP", "Host", "127.0.0.1", "MAILPROF.INI");
        WritePrivateProfileString("IMAP", "Port", QString::number(port("CALLNOTE_IMAP_PORT")), "MAILPROF.INI");
        WritePrivateProfileString("IMAP", "Security", "none", "MAILPROF.INI");
        WritePrivateProfileString("IMAP", "User", address(user), "MAILPROF.INI");
        WritePrivateProfileString("IMAP", "AddressBook", addressBookPath, "MAILPROF.INI");
        WritePrivateProfileString("SMTP", "Port", QString::number(port("CALLNOTE_SMTP_PORT")), "MAILPROF.INI");
        WritePrivateProfileString("SMTP", "Security", "none", "MAILPROF.INI");
        QFile book(addressBookPath);
        if (book.open(QIODevice::WriteOnly | QIODevice::Truncate))
            book.write(
                QString("Alice Archer\t%1\nBob Baker\t%2\nCarol Carter\t%3\nBobby Tables\tbobby@example.invalid\n")
                    .arg(address("alice"), address("bob"), address("carol"))
                    .toUtf8());
    }

    // A plain IMAP session of `user` with INBOX selected.
    std::unique_ptr<platform::imap::ImapClient> open(const QString& user) const {
        auto c = std::make_unique<platform::imap::ImapClient>(10000);
        c->ConnectTo({"127.0.0.1", port("CALLNOTE_IMAP_PORT"), platform::imap::Security::None, {}});
        c->Login(address(user), Password(user));
        c->Select("INBOX");
        return c;
    }

    // The folder a session of `c`'s account keeps its sent copies in, found as the service finds it.
    static QString SentFolder(platform::imap::ImapClient& c) {
        platform::imap::SpecialFolders folders;
        return folders.Find(c, "test", platform::imap::FolderRole::Sent);
    }

    void clear(const QString& user) const {
        auto c = open(user);
        c->UidRemove(c->UidSearch("ALL"));
        c->Logout();
    }

    // Waits until `user`'s INBOX holds `count` messages (delivery goes through Postfix and LMTP).
    bool waitForCount(const QString& user, size_t count, int ms = 10000) const {
        auto c = open(user);
        for (int waited = 0; waited < ms; waited += 50) {
            if (c->UidSearch("ALL").size() == count)
                return true;
            QThread::msleep(50);
        }
        return false;
    }
};

// A clean world beside the shared test mail servers: skipped where they cannot run, failed where they
// should run but do not.
class MailServersWorld : public TestWorld {
protected:
    const MailServers& servers = MailServers::Shared();
    void SetUp() override {
        TestWorld::SetUp();
        if (const QString why = servers.skipReason(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        ASSERT_TRUE(servers.ok()) << "no test mail servers in " << servers.dir.toStdString();
    }
};

} // namespace callnote::tests
