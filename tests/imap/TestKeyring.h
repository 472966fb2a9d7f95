#pragma once

// A real keyring for a test: a private D-Bus session bus and the desktop's keyring daemon on it, with an
// unlocked keyring of the test's own under $XDG_DATA_HOME. The keyring the program uses is then this one
// for the rest of the test program, so a test program that uses it holds only tests that want a keyring.

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>

namespace callnote::tests {

class TestKeyring {
public:
    ~TestKeyring() {
        for (QProcess* p : {&keyring_, &bus_}) {
            if (p->state() == QProcess::NotRunning)
                continue;
            p->terminate();
            if (!p->waitForFinished(5000))
                p->kill();
            p->waitForFinished(2000);
        }
    }

    static QString SkipReason() {
        return QStandardPaths::findExecutable("gnome-keyring-daemon").isEmpty() ||
                       QStandardPaths::findExecutable("dbus-daemon").isEmpty()
                   ? QStringLiteral("no keyring daemon here (tools/deps.sh test installs gnome-keyring)")
                   : QString();
    }

    // Starts the bus and the keyring, and points this process at them; false (with a test failure) when
    // either does not come up.
    bool Start() {
        bus_.start("dbus-daemon", {"--session", "--nofork", "--nosyslog", "--print-address=1"});
        if (!bus_.waitForStarted(5000) || !bus_.waitForReadyRead(5000)) {
            ADD_FAILURE() << "no D-Bus session bus";
            return false;
        }
        const QByteArray address = bus_.readLine().trimmed();
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        keyring_.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        keyring_.start("gnome-keyring-daemon", {"--foreground", "--unlock", "--components=secrets"});
        if (!keyring_.waitForStarted(5000)) {
            ADD_FAILURE() << "the keyring daemon did not start";
            return false;
        }
        // The keyring's own password, which unlocks it; nothing of the program's.
        keyring_.write("test-keyring");
        keyring_.closeWriteChannel();
        QElapsedTimer clock;
        clock.start();
        while (!Owned("org.freedesktop.secrets")) {
            if (clock.elapsed() > 10000 || keyring_.state() == QProcess::NotRunning) {
                ADD_FAILURE() << "the keyring daemon did not take its name on the bus: "
                              << keyring_.readAllStandardError().toStdString();
                return false;
            }
            QTest::qWait(50);
        }
        return true;
    }

private:
    static bool Owned(const char* name) {
        QProcess ask;
        ask.start("dbus-send", {"--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                                "org.freedesktop.DBus.NameHasOwner", QStringLiteral("string:%1").arg(name)});
        return ask.waitForFinished(3000) && ask.readAllStandardOutput().contains("boolean true");
    }

    QProcess bus_;
    QProcess keyring_;
};

} // namespace callnote::tests
