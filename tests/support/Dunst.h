#pragma once

// A real notification server for the tests of what the desktop shows: dunst on a private session bus of
// the test's own, drawing on an Xvfb display. dunst runs a recording script for every notification it
// shows (and for every replacement), which writes down what it received; its own control interface
// (dunstctl) counts what is on screen and invokes a notification's action as a click would.

#include "notify/DesktopNotifications.h"
#include "tests/support/PrivateBus.h"
#include "tests/support/Wait.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace callnote::tests {

// One notification as the recording script wrote it down.
struct DunstShown {
    uint id = 0;
    QString urgency, appName, desktopEntry, summary, body;
};

class Dunst {
public:
    // Why the server is not there (a tool missing, a start that failed), or empty once it runs.
    QString skip;
    // The private bus it is on; the process's session bus is set to it before anything asks for one, and
    // Qt keeps that connection for the whole test program.
    QString address;

    // `rules`: further sections of dunst's configuration (timeouts, say).
    void Start(const QByteArray& rules = {}) {
        for (const char* tool : {"Xvfb", "dbus-daemon", "dunst", "dunstctl"})
            if (QStandardPaths::findExecutable(tool).isEmpty()) {
                skip = QString("no %1 (tools/deps.sh installs it)").arg(tool);
                return;
            }
        xvfb_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "640x480x24", "-nolisten", "tcp"});
        if (!xvfb_.waitForStarted(5000) || !wait_detail::RunEventsUntil([&] { return xvfb_.canReadLine(); }, 10000)) {
            skip = "Xvfb did not start";
            return;
        }
        const QString display = ":" + QString::fromUtf8(xvfb_.readLine().trimmed());
        address = StartBus(bus_, dir_.path());
        if (address.isEmpty()) {
            skip = "no private bus";
            return;
        }
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());

        QFile script(dir_.path() + "/record.sh");
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\n"
                     "b64() { printf '%s' \"$1\" | base64 -w0; }\n"
                     "printf '%s\\t%s\\t%s\\t%s\\t%s\\t%s\\n' \"$DUNST_ID\" \"$DUNST_URGENCY\" \"$DUNST_APP_NAME\" "
                     "\"$DUNST_DESKTOP_ENTRY\" \"$(b64 \"$DUNST_SUMMARY\")\" \"$(b64 \"$DUNST_BODY\")\" >> \"" +
                     Log().toUtf8() + "\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile rc(dir_.path() + "/dunstrc");
        rc.open(QIODevice::WriteOnly);
        rc.write("[global]\n    markup = full\n" + rules +
                 "[record]\n    appname = \"*\"\n    script = " + script.fileName().toUtf8() + "\n");
        rc.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display);
        env.insert("DBUS_SESSION_BUS_ADDRESS", address);
        dunst_.setProcessEnvironment(env);
        dunst_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        dunst_.start("dunst", {"-config", rc.fileName()});
        auto* names = QDBusConnection::sessionBus().interface();
        if (!dunst_.waitForStarted(5000) || !names ||
            !wait_detail::RunEventsUntil(
                [&] { return names->isServiceRegistered(notify::NotificationsService).value(); }, 10000))
            skip = "dunst did not take the notification service";
    }

    void Stop() {
        for (QProcess* p : {&dunst_, &bus_, &xvfb_}) {
            p->terminate();
            if (!p->waitForFinished(3000))
                p->kill();
        }
    }

    QString Log() const { return dir_.path() + "/shown.log"; }
    QString Dir() const { return dir_.path(); }

    std::vector<DunstShown> Recorded() const {
        std::vector<DunstShown> out;
        QFile f(Log());
        if (!f.open(QIODevice::ReadOnly))
            return out;
        for (const QByteArray& line : f.readAll().split('\n')) {
            const auto cols = line.split('\t');
            if (cols.size() != 6)
                continue;
            out.push_back({cols[0].toUInt(), QString::fromUtf8(cols[1]), QString::fromUtf8(cols[2]),
                           QString::fromUtf8(cols[3]), QString::fromUtf8(QByteArray::fromBase64(cols[4])),
                           QString::fromUtf8(QByteArray::fromBase64(cols[5]))});
        }
        return out;
    }

    // dunstctl, told the server's bus: a test world may point the session bus elsewhere for each test.
    QString Ctl(const QStringList& args) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", address);
        p.setProcessEnvironment(env);
        p.start("dunstctl", args);
        p.waitForFinished(5000);
        if (p.exitCode() != 0)
            ADD_FAILURE() << "dunstctl " << args.join(' ').toStdString() << ": "
                          << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    int Displayed() const { return Ctl({"count", "displayed"}).toInt(); }

private:
    QTemporaryDir dir_;
    QProcess xvfb_, bus_, dunst_;
};

} // namespace callnote::tests
