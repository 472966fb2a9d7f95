// The real message desk, started offscreen on a mailroom mailbox that holds 1,000 phone messages.
//
// The program runs twice: first it builds the mailroom in a temporary folder (the phone messages sent
// through the mail service, as another desk would send them), then it starts itself again as the desk,
// so that "from process start" means from the start of a fresh process. The desk's process prints the
// time to the main window shown, to the end of the first forced fetch, of one non-forced fetch that finds
// nothing new, and its peak memory, each with its target beside it.

#include "app/Settings.h"
#include "app/State.h"
#include "app/ui/StartUp.h"
#include "mail/Fetch.h"
#include "mail/MailDialogs.h"
#include "mail/Mapi.h"
#include "message/PhoneMessage.h"
#include "platform/mailroom/Mailroom.h"
#include "platform/mailroom/MailroomService.h"
#include "platform/mailroom/Names.h"
#include "util/Prompt.h"
#include "util/ui/PromptDialogs.h"
#include "windows/MainMsg.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

using namespace callnote;

namespace {

constexpr int kMessages = 1000;

double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

bool WriteText(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}

// Builds the mailroom with the desk's mailbox full of phone messages; returns the folder of the run.
int Prepare(const QString& root) {
    const QString mailroom = root + "/mailroom";
    if (!platform::mailroom::CreateMailroom(mailroom) ||
        !platform::mailroom::AddMailbox(mailroom, "desk", "Front Desk") ||
        !platform::mailroom::AddMailbox(mailroom, "bob", "Bob Smith")) {
        std::fprintf(stderr, "bench_desk: cannot make the mailroom in %s\n", qPrintable(mailroom));
        return 1;
    }
    platform::mailroom::MailroomService sender;
    mail::LHANDLE session = 0;
    if (sender.LogonTo(mailroom, "desk", session) != 0)
        return 1;
    for (int i = 0; i < kMessages; ++i) {
        message::PhoneMessage msg;
        msg[message::Date] = "12/21/95";
        msg[message::Time] = "3:05 PM";
        msg[message::To] = "Bob Smith";
        msg[message::CallerName] = QString("Caller %1").arg(i);
        msg[message::Company] = "Acme Tools";
        msg[message::Phone] = QString("555-%1").arg(i, 4, 10, QChar('0'));
        msg[message::Note] = "Please call back about order " + QString::number(i);
        msg.actions[0] = msg.actions[2] = true;
        mail::MapiMessage out;
        out.Subject = message::BuildSubject(msg);
        out.NoteText = message::BuildMessageText(msg);
        out.MessageType = app::MessageClass;
        out.RecipCount = 1;
        mail::MapiRecipDesc to;
        to.RecipClass = mail::MAPI_TO;
        to.Name = "Bob Smith";
        to.Address = platform::mailroom::MailroomAddress("bob");
        if (sender.MAPISendMail(session, 0, out, {to}, {mail::MapiFileDesc{}}, 0, 0) != 0) {
            std::fprintf(stderr, "bench_desk: send %d failed\n", i);
            return 1;
        }
    }
    const QString config = root + "/config/callnote/";
    WriteText(config + "MAILPROF.INI",
              "[Profile]\nService=mailroom\n[Mailroom]\nPath=" + mailroom.toUtf8() + "\nMailbox=bob\n");
    QDir().mkpath(root + "/data");
    QDir().mkpath(root + "/runtime");
    QFile::setPermissions(root + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return 0;
}

// Notes when the main window is first shown.
class ShowWatch : public QObject {
public:
    double shownAt = -1;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (shownAt < 0 && e->type() == QEvent::Show && o->objectName() == QLatin1String("MainMsg"))
            shownAt = NowMs();
        return false;
    }
};

int RunDesk(int argc, char** argv, double start) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication app(argc, argv);
    ShowWatch watch;
    app.installEventFilter(&watch);
    // Any question would stop the run: answer it and say so.
    util::prompts::SetTestMode(true);
    mail::InstallMailDialogs();

    app::StartUp();
    const double fetched = NowMs();
    windows::MainMsg* window = app::MainWindow();
    if (!window || app::State().ExitRunning) {
        std::fprintf(stderr, "bench_desk: the desk did not start\n");
        return 1;
    }
    const int rows = window->lbMsgs()->ListCount();

    const double before = NowMs();
    mail::FetchPhoneMessages(*window, false);
    const double unchanged = NowMs() - before;

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peakMb = double(usage.ru_maxrss) / 1024.0;

    std::printf("desk on a mailbox of %d phone messages (%d rows listed)\n", kMessages, rows);
    std::printf("  main window shown       %8.1f ms from process start\n", watch.shownAt - start);
    std::printf("  first forced fetch done %8.1f ms from process start   (target < 400 ms)\n", fetched - start);
    std::printf("  unchanged fetch         %8.2f ms                      (target < 20 ms)\n", unchanged);
    std::printf("  peak memory             %8.1f MB                      (target < 80 MB)\n", peakMb);
    const auto unanswered = util::prompts::TakeUnanswered();
    for (const auto& p : unanswered)
        std::printf("  a question came up: %s\n", qPrintable(p.text));
    app::CloseMainWindow();
    return rows == kMessages && unanswered.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const double start = NowMs();
    if (argc == 3 && std::string(argv[1]) == "--desk")
        return RunDesk(1, argv, std::stod(argv[2]));

    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    if (Prepare(dir.path()) != 0)
        return 1;
    QProcess desk;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", dir.path() + "/config");
    env.insert("XDG_DATA_HOME", dir.path() + "/data");
    env.insert("XDG_RUNTIME_DIR", dir.path() + "/runtime");
    desk.setProcessEnvironment(env);
    desk.setProcessChannelMode(QProcess::ForwardedChannels);
    // The desk's clock starts just before its process does.
    desk.start(QCoreApplication::applicationFilePath(), {"--desk", QString::number(NowMs(), 'f', 3)});
    if (!desk.waitForFinished(120000))
        return 1;
    (void)start;
    return desk.exitCode();
}
