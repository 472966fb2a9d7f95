// An incoming call, from the Ring call on the bus to its notification shown: the desk as the program
// starts it (offscreen, on a mailroom of its own), a softphone calling Ring on a private session bus, and
// a notification server on that bus (a connection of this program's own that answers every Notify, as a
// desktop's server does once it has the notification on screen). Printed: the time from the Ring call
// sent to the server's answer reaching the desk, median and 95th percentile, beside the target, MISS
// where missed.
//
//   bench_ring [--rings N]   (default 200)

#include "app/Settings.h"
#include "app/State.h"
#include "bench/BenchSupport.h"
#include "bench/BenchUsage.h"
#include "calls/IncomingCalls.h"
#include "mail/MailDialogs.h"
#include "notify/CallNotifications.h"
#include "platform/handoff/CallsTopic.h"
#include "platform/handoff/ExecuteTopic.h"
#include "platform/mailroom/Mailroom.h"
#include "startup/StartUp.h"
#include "util/Prompt.h"
#include "windows/MainMsg.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

using namespace callnote;
using bench::NowMs;
using bench::WriteText;

namespace {

// The small server where dunst is missing: takes every Notify and answers with a new id.
class SmallServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public Q_SLOTS:
    Q_SCRIPTABLE QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }
    Q_SCRIPTABLE uint Notify(const QString&, uint replaces, const QString&, const QString&, const QString&,
                             const QStringList&, const QVariantMap&, int) {
        return replaces != 0 ? replaces : ++next_;
    }
    Q_SCRIPTABLE void CloseNotification(uint) {}

private:
    uint next_ = 0;
};

bool WaitFor(const std::function<bool()>& done, int ms) {
    const double start = NowMs();
    while (!done()) {
        if (NowMs() - start > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

} // namespace

constexpr char kUsage[] = "usage: bench_ring [--rings N]   (default 200)\n"
                          "Times incoming calls from the Ring call on the bus to their notification shown.\n";

int main(int argc, char** argv) {
    if (callnote::bench::HelpAsked(argc, argv, kUsage))
        return 0;
    int rings = 200;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--rings" && i + 1 < argc)
            rings = std::max(1, std::atoi(argv[++i]));
    }
    QTemporaryDir dir;
    const QString root = dir.path();
    const QString mailroom = root + "/mailroom";
    if (!platform::mailroom::CreateMailroom(mailroom) || !platform::mailroom::AddMailbox(mailroom, "bob", "Bob Smith"))
        return 1;
    bench::UseMailroomHome(root, mailroom, "bob");

    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication app(argc, argv);
    // The private bus, before anything asks for the session bus.
    WriteText(root + "/bus.conf",
              "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
              " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n<busconfig><type>session</type>"
              "<listen>unix:dir=" +
                  root.toUtf8() +
                  "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" "
                  "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
    QProcess bus;
    bus.start("dbus-daemon", {"--config-file=" + root + "/bus.conf", "--nofork", "--print-address=1"});
    if (!bus.waitForStarted(5000) || !bus.waitForReadyRead(5000)) {
        std::fprintf(stderr, "bench_ring: no dbus-daemon\n");
        return 1;
    }
    const QString address = QString::fromUtf8(bus.readLine().trimmed());
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());

    util::prompts::SetTestMode(true);
    mail::InstallMailDialogs();

    // The notification server: a connection of its own to the bus, answering every Notify.
    SmallServer server;
    QDBusConnection own = QDBusConnection::connectToBus(address, "server");
    if (!own.registerObject("/org/freedesktop/Notifications", &server, QDBusConnection::ExportScriptableSlots) ||
        !own.registerService("org.freedesktop.Notifications")) {
        std::fprintf(stderr, "bench_ring: cannot serve the notifications\n");
        return 1;
    }
    startup::StartUp();
    windows::MainMsg* desk = startup::MainWindow();
    if (!desk || app::State().ExitRunning) {
        std::fprintf(stderr, "bench_ring: the desk did not start\n");
        return 1;
    }
    double shownAt = 0;
    QObject::connect(&desk->Calls().Notes(), &notify::CallNotifications::Answered, [&](qint64, uint id) {
        if (id != 0)
            shownAt = NowMs();
    });
    QDBusConnection softphone = QDBusConnection::connectToBus(address, "softphone");
    QTimer wake;
    wake.start(100);
    std::vector<double> latencies;
    for (int i = 0; i < rings; ++i) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            platform::handoff::ExecuteService, platform::handoff::CallsPath, platform::handoff::CallsInterface, "Ring");
        call << QString("555-%1").arg(i, 4, 10, QChar('0')) << QString("Caller %1").arg(i);
        shownAt = 0;
        const double sent = NowMs();
        softphone.asyncCall(call);
        if (!WaitFor([&] { return shownAt != 0; }, 10000)) {
            std::fprintf(stderr, "bench_ring: ring %d was not shown within 10 s\n", i);
            return 1;
        }
        latencies.push_back(shownAt - sent);
    }
    wake.stop();
    std::sort(latencies.begin(), latencies.end());
    const double median = latencies[latencies.size() / 2];
    const double p95 = latencies[std::min(latencies.size() - 1, size_t(double(latencies.size()) * 0.95))];
    std::printf("bench_ring: %d rings over a private session bus, to a notification server on it\n", rings);
    std::printf("  ring to notification shown, median %8.2f ms   (target <= 100 ms)%s\n", median,
                median <= 100 ? "" : "   MISS");
    std::printf("  ring to notification shown, p95    %8.2f ms   (no target)\n", p95);
    std::fflush(stdout);

    startup::CloseMainWindow();
    QDBusConnection::disconnectFromBus("server");
    QDBusConnection::disconnectFromBus("softphone");
    for (QProcess* p : {&bus}) {
        p->terminate();
        if (!p->waitForFinished(3000))
            p->kill();
    }
    return 0;
}

#include "bench_ring.moc"
