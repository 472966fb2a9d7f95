// Push arrival between two desks on one mailroom: alice's desk sends 200 phone messages to bob, one at a
// time, and bob's desk (the real main window, offscreen, started as the program starts) lists each one.
// Printed: the time from the send returning to the row being listed, median and 99th percentile, and the
// processor time bob's desk uses while nothing arrives (the watch must not poll), each beside its target,
// with MISS where a figure misses it.
//
//   bench_arrival [--idle-seconds N]   (default 60: the idle time measured)

#include "app/Settings.h"
#include "app/State.h"
#include "app/ui/StartUp.h"
#include "mail/MailDialogs.h"
#include "mail/Mapi.h"
#include "message/PhoneMessage.h"
#include "notify/PushArrival.h"
#include "platform/mailroom/Mailroom.h"
#include "platform/mailroom/MailroomService.h"
#include "platform/mailroom/Names.h"
#include "util/Prompt.h"
#include "windows/MainMsg.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <sys/resource.h>
#include <vector>

using namespace callnote;

namespace {

constexpr int kSends = 200;

double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double CpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

bool WriteText(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}

mail::MapiMessage PhoneMessageTo(int i) {
    message::PhoneMessage msg;
    msg[message::Date] = "12/21/95";
    msg[message::Time] = "3:05 PM";
    msg[message::To] = "Bob Smith";
    msg[message::CallerName] = QString("Caller %1").arg(i);
    msg[message::Company] = "Acme Tools";
    msg[message::Phone] = QString("555-%1").arg(i, 4, 10, QChar('0'));
    msg[message::Note] = "Please call back about order " + QString::number(i);
    mail::MapiMessage out;
    out.Subject = message::BuildSubject(msg);
    out.NoteText = message::BuildMessageText(msg);
    out.MessageType = app::MessageClass;
    out.RecipCount = 1;
    return out;
}

const char* Verdict(bool ok) {
    return ok ? "" : "   MISS";
}

} // namespace

int main(int argc, char** argv) {
    int idleSeconds = 60;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--idle-seconds")
            idleSeconds = std::max(1, std::atoi(argv[i + 1]));

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString root = dir.path();
    const QString mailroom = root + "/mailroom";
    if (!platform::mailroom::CreateMailroom(mailroom) || !platform::mailroom::AddMailbox(mailroom, "alice", "Alice Adams") ||
        !platform::mailroom::AddMailbox(mailroom, "bob", "Bob Smith")) {
        std::fprintf(stderr, "bench_arrival: cannot make the mailroom\n");
        return 1;
    }
    WriteText(root + "/config/callnote/MAILPROF.INI",
              "[Profile]\nService=mailroom\n[Mailroom]\nPath=" + mailroom.toUtf8() + "\nMailbox=bob\n");
    QDir().mkpath(root + "/data");
    QDir().mkpath(root + "/runtime");
    QFile::setPermissions(root + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_CONFIG_HOME", (root + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (root + "/data").toUtf8());
    qputenv("XDG_RUNTIME_DIR", (root + "/runtime").toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication app(argc, argv);
    util::prompts::SetTestMode(true);
    mail::InstallMailDialogs();

    // Bob's desk, as the program starts it.
    app::StartUp();
    windows::MainMsg* bob = app::MainWindow();
    if (!bob || app::State().ExitRunning || !bob->Push() || !bob->Push()->Watching()) {
        std::fprintf(stderr, "bench_arrival: bob's desk did not start watching\n");
        return 1;
    }
    // Alice's desk sends through its own session of the same mailroom.
    platform::mailroom::MailroomService alice;
    mail::LHANDLE session = 0;
    if (alice.LogonTo(mailroom, "alice", session) != 0)
        return 1;
    mail::MapiRecipDesc to;
    to.RecipClass = mail::MAPI_TO;
    to.Name = "Bob Smith";
    to.Address = platform::mailroom::MailroomAddress("bob");

    // Wakes the loop now and then, so a row that never comes ends the run instead of hanging it.
    QTimer wake;
    wake.start(100);
    std::vector<double> latencies;
    for (int i = 0; i < kSends; ++i) {
        const int rows = bob->ListCount();
        if (alice.MAPISendMail(session, 0, PhoneMessageTo(i), {to}, {mail::MapiFileDesc{}}, 0, 0) != 0) {
            std::fprintf(stderr, "bench_arrival: send %d failed\n", i);
            return 1;
        }
        const double sent = NowMs();
        while (bob->ListCount() == rows) {
            if (NowMs() - sent > 10000) {
                std::fprintf(stderr, "bench_arrival: send %d was not listed within 10 s\n", i);
                return 1;
            }
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        latencies.push_back(NowMs() - sent);
    }
    wake.stop();
    std::sort(latencies.begin(), latencies.end());
    const double median = latencies[latencies.size() / 2];
    const double p99 = latencies[std::min(latencies.size() - 1, size_t(double(latencies.size()) * 0.99))];

    // Nothing arrives: the desk's own event loop runs as it would on a quiet afternoon. The text caret's
    // blinking (a repaint twice a second in the focused box) is the toolkit's, not the watch's: it is
    // measured apart.
    const auto idleCpu = [&](int seconds) {
        const double before = CpuMs();
        QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
        app.exec();
        return (CpuMs() - before) * 60.0 / seconds;
    };
    const double withCaret = idleCpu(std::min(idleSeconds, 5));
    QApplication::setCursorFlashTime(0);
    const double cpuBefore = CpuMs();
    QTimer::singleShot(idleSeconds * 1000, &app, &QCoreApplication::quit);
    app.exec();
    const double idlePerMinute = (CpuMs() - cpuBefore) * 60.0 / idleSeconds;

    std::printf("push arrival, two desks on one mailroom, %d sends (%d rows listed)\n", kSends, bob->ListCount());
    std::printf("  send returned to row listed, median %8.2f ms   (target <= 50 ms)%s\n", median, Verdict(median <= 50));
    std::printf("  send returned to row listed, p99    %8.2f ms   (target <= 250 ms)%s\n", p99, Verdict(p99 <= 250));
    std::printf("  push fetches                        %8d\n", bob->Push()->Fetches());
    std::printf("  idle desk processor time            %8.2f ms a minute, measured over %d s   (target <= 10 ms)%s\n",
                idlePerMinute, idleSeconds, Verdict(idlePerMinute <= 10));
    std::printf("  the same with the text caret blinking %6.2f ms a minute (the toolkit's own; no target)\n", withCaret);
    std::printf("  over IMAP and SMTP: not measured by this program (see tests/imap/test_idle_watch.cpp)\n");
    app::CloseMainWindow();
    return 0;
}
