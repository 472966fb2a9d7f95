// Push arrival between two desks on one mailroom: alice's desk sends 200 phone messages to bob, one at a
// time, and bob's desk (the real main window, offscreen, started as the program starts) lists each one.
// Printed: the time from the send returning to the row being listed, median and 99th percentile, and the
// processor time bob's desk uses while nothing arrives (the watch must not poll), each beside its target,
// with MISS where a figure misses it.
//
// Where the test mail servers run (CALLNOTE_TEST_MAILSERVERS names their folder, tools/mailservers.sh),
// the same between two desks over IMAP and SMTP: alice sends through SMTP, bob's desk learns of each
// message through its IDLE. That part runs in a process of its own with its own settings.
//
//   bench_arrival [--idle-seconds N] [--imap-sends N]   (defaults 60 and 50)

#include "app/Settings.h"
#include "app/State.h"
#include "bench/BenchSupport.h"
#include "bench/BenchUsage.h"
#include "deskmail/PushArrival.h"
#include "mail/MailDialogs.h"
#include "mail/Mapi.h"
#include "message/PhoneMessage.h"
#include "platform/imap/ImapClient.h"
#include "platform/imap/ImapService.h"
#include "platform/imap/ui/ImapLogonDialog.h"
#include "platform/mailroom/Mailroom.h"
#include "platform/mailroom/MailroomService.h"
#include "platform/mailroom/Names.h"
#include "startup/StartUp.h"
#include "tests/support/ServerEnv.h"
#include "util/Prompt.h"
#include "util/ui/Modal.h"
#include "windows/MainMsg.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <sys/resource.h>
#include <vector>

using namespace callnote;
using bench::NowMs;
using bench::WriteText;

namespace {

constexpr int kSends = 200;

double CpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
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

struct Percentiles {
    double median = 0, p99 = 0;
};
Percentiles Of(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v[std::min(v.size() - 1, size_t(double(v.size()) * 0.99))]};
}

// Waits, letting the desk's events run, until `done` or `limitMs` have passed; false on the limit.
template <class Done> bool RunUntil(Done done, double limitMs) {
    QTimer wake; // a row that never comes ends the wait instead of hanging it
    wake.start(100);
    const double start = NowMs();
    while (!done()) {
        if (NowMs() - start > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

QByteArray ImapProfileFor(const QMap<QString, QString>& env, const QString& user) {
    return QString("[Profile]\nService=imap\n[IMAP]\nHost=127.0.0.1\nPort=%1\nSecurity=none\nUser=%2@%3\n"
                   "[SMTP]\nPort=%4\nSecurity=none\n")
        .arg(env.value("CALLNOTE_IMAP_PORT"), user, env.value("CALLNOTE_MAIL_DOMAIN"), env.value("CALLNOTE_SMTP_PORT"))
        .toUtf8();
}

// The logon dialog, answered with the test servers' password of `user`.
void AnswerLogon(const QString& user) {
    util::modals::QueueHandler([user](QDialog& d) {
        if (auto* logon = qobject_cast<platform::imap::ui::ImapLogonDialog*>(&d)) {
            logon->txtPassword->setText(user + "-pw");
            logon->accept();
        }
    });
}

void EmptyInbox(const QMap<QString, QString>& env, const QString& user) {
    try {
        platform::imap::ImapClient c(10000);
        c.ConnectTo({"127.0.0.1", env.value("CALLNOTE_IMAP_PORT").toInt(), platform::imap::Security::None, {}});
        c.Login(user + "@" + env.value("CALLNOTE_MAIL_DOMAIN"), user + "-pw");
        c.Select("INBOX");
        c.UidRemove(c.UidSearch("ALL"));
        c.Logout();
    } catch (const platform::imap::ImapError& e) {
        std::fprintf(stderr, "bench_arrival: %s\n", e.what());
    }
}

// The IMAP and SMTP part, in its own process: its settings folders are made for it.
int RunImap(int argc, char** argv, const QString& serverDir, int sends) {
    const QMap<QString, QString> env = callnote::tests::ReadServerEnv(serverDir);
    const QString root = qEnvironmentVariable("XDG_DATA_HOME") + "/..";
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication app(argc, argv);
    util::prompts::SetTestMode(true);
    mail::InstallMailDialogs();
    platform::imap::ui::InstallLogonDialog();
    EmptyInbox(env, "bob");

    // Alice's desk logs on with its own profile; bob's desk starts as the program does, with his.
    const QByteArray bobConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", (root + "/alice-config").toUtf8());
    WriteText(root + "/alice-config/callnote/MAILPROF.INI", ImapProfileFor(env, "alice"));
    platform::imap::ImapService alice;
    mail::LHANDLE session = 0;
    AnswerLogon("alice");
    if (alice.MAPILogon(0, {}, {}, mail::MAPI_LOGON_UI, 0, session) != 0) {
        std::fprintf(stderr, "bench_arrival: alice cannot log on: %s\n", qPrintable(alice.LastError()));
        return 1;
    }
    qputenv("XDG_CONFIG_HOME", bobConfig);
    WriteText(QString::fromUtf8(bobConfig) + "/callnote/MAILPROF.INI", ImapProfileFor(env, "bob"));
    AnswerLogon("bob");
    startup::StartUp();
    windows::MainMsg* bob = startup::MainWindow();
    if (!bob || app::State().ExitRunning || !bob->Push() || !bob->Push()->Watching()) {
        std::fprintf(stderr, "bench_arrival: bob's desk did not start watching over IMAP\n");
        return 1;
    }
    mail::MapiRecipDesc to;
    to.RecipClass = mail::MAPI_TO;
    to.Name = "Bob";
    to.Address = "bob@" + env.value("CALLNOTE_MAIL_DOMAIN");
    // The first IDLE is begun from the event loop.
    RunUntil([] { return false; }, 500);

    std::vector<double> latencies;
    for (int i = 0; i < sends; ++i) {
        const int rows = bob->ListCount();
        if (alice.MAPISendMail(session, 0, PhoneMessageTo(i), {to}, {mail::MapiFileDesc{}}, 0, 0) != 0) {
            std::fprintf(stderr, "bench_arrival: send %d failed: %s\n", i, qPrintable(alice.LastError()));
            return 1;
        }
        const double sent = NowMs();
        if (!RunUntil([&] { return bob->ListCount() > rows; }, 20000)) {
            std::fprintf(stderr, "bench_arrival: send %d over SMTP was not listed within 20 s\n", i);
            return 1;
        }
        latencies.push_back(NowMs() - sent);
    }
    const Percentiles p = Of(latencies);
    std::printf("  over IMAP and SMTP, %d sends: median %8.1f ms   (target <= 1000 ms)%s\n", sends, p.median,
                Verdict(p.median <= 1000));
    std::printf("  over IMAP and SMTP, %d sends: p99    %8.1f ms\n", sends, p.p99);
    startup::CloseMainWindow();
    alice.MAPILogoff(session, 0, 0, 0);
    // The desk's service and its worker go while the application still runs.
    mail::SetMailService(nullptr);
    EmptyInbox(env, "bob");
    std::fflush(stdout);
    return 0;
}

} // namespace

constexpr char kUsage[] = "usage: bench_arrival [--idle-seconds N] [--imap-sends N]   (defaults 60 and 50)\n";

int main(int argc, char** argv) {
    if (callnote::bench::HelpAsked(argc, argv, kUsage))
        return 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--imap-part")
            break; // the IMAP half run as a process of its own
        if ((a != "--idle-seconds" && a != "--imap-sends") || i + 1 >= argc ||
            callnote::bench::CountArgument(argv[i + 1], 1, kUsage) < 0) {
            std::fprintf(stderr, "unknown argument %s\n%s", argv[i], kUsage);
            return 2;
        }
        ++i;
    }
    int idleSeconds = 60, imapSends = 50;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--idle-seconds")
            idleSeconds = std::max(1, std::atoi(argv[i + 1]));
        if (std::string(argv[i]) == "--imap-sends")
            imapSends = std::max(1, std::atoi(argv[i + 1]));
        if (std::string(argv[i]) == "--imap-part" && i + 1 < argc) {
            int one = 1;
            return RunImap(one, argv, QString::fromLocal8Bit(argv[i + 1]), imapSends);
        }
    }

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString root = dir.path();
    const QString mailroom = root + "/mailroom";
    if (!platform::mailroom::CreateMailroom(mailroom) ||
        !platform::mailroom::AddMailbox(mailroom, "alice", "Alice Adams") ||
        !platform::mailroom::AddMailbox(mailroom, "bob", "Bob Smith")) {
        std::fprintf(stderr, "bench_arrival: cannot make the mailroom\n");
        return 1;
    }
    bench::UseMailroomHome(root, mailroom, "bob");

    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication app(argc, argv);
    util::prompts::SetTestMode(true);
    mail::InstallMailDialogs();

    // Bob's desk, as the program starts it.
    startup::StartUp();
    windows::MainMsg* bob = startup::MainWindow();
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
    std::printf("  send returned to row listed, median %8.2f ms   (target <= 50 ms)%s\n", median,
                Verdict(median <= 50));
    std::printf("  send returned to row listed, p99    %8.2f ms   (target <= 250 ms)%s\n", p99, Verdict(p99 <= 250));
    std::printf("  push fetches                        %8d\n", bob->Push()->Fetches());
    std::printf("  idle desk processor time            %8.2f ms a minute, measured over %d s   (target <= 10 ms)%s\n",
                idlePerMinute, idleSeconds, Verdict(idlePerMinute <= 10));
    std::printf("  the same with the text caret blinking %6.2f ms a minute (the toolkit's own; no target)\n",
                withCaret);
    startup::CloseMainWindow();

    const QString servers = qEnvironmentVariable("CALLNOTE_TEST_MAILSERVERS");
    if (servers.isEmpty() || !callnote::tests::ReadServerEnv(servers).contains("CALLNOTE_IMAP_PORT")) {
        std::printf("  over IMAP and SMTP: not measured (CALLNOTE_TEST_MAILSERVERS names no running test servers)\n");
        return 0;
    }
    std::fflush(stdout);
    const QString imapRoot = root + "/imap";
    for (const char* sub : {"/config", "/data", "/runtime"})
        QDir().mkpath(imapRoot + sub);
    QFile::setPermissions(imapRoot + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess part;
    QProcessEnvironment penv = QProcessEnvironment::systemEnvironment();
    penv.insert("XDG_CONFIG_HOME", imapRoot + "/config");
    penv.insert("XDG_DATA_HOME", imapRoot + "/data");
    penv.insert("XDG_RUNTIME_DIR", imapRoot + "/runtime");
    part.setProcessEnvironment(penv);
    part.setProcessChannelMode(QProcess::ForwardedChannels);
    part.start(QCoreApplication::applicationFilePath(),
               {"--imap-sends", QString::number(imapSends), "--imap-part", servers});
    if (!part.waitForFinished(600000))
        return 1;
    return part.exitCode();
}
