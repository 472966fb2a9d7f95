#pragma once

// A private D-Bus session bus for tests that need a desktop service of their own (a notification server)
// without touching the session's.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>

namespace callnote::tests {

// A bus with no service directories: nothing is started on demand, so a name is there only when a
// process of the test took it.
inline QByteArray BusConfig(const QString& dir) {
    return "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig><type>session</type><listen>unix:dir=" +
           dir.toUtf8() +
           "</listen><auth>EXTERNAL</auth>"
           "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
           "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
}

// Starts a private bus daemon listening in `dir`; its address, or empty.
inline QString StartBus(QProcess& daemon, const QString& dir) {
    QFile conf(dir + "/bus.conf");
    if (!conf.open(QIODevice::WriteOnly))
        return {};
    conf.write(BusConfig(dir));
    conf.close();
    daemon.start("dbus-daemon", {"--config-file=" + conf.fileName(), "--nofork", "--print-address=1"});
    if (!daemon.waitForStarted(5000) || !daemon.waitForReadyRead(5000))
        return {};
    return QString::fromUtf8(daemon.readLine().trimmed());
}

} // namespace callnote::tests
