// The real message desk, started offscreen on a mailroom mailbox of FILES files (bench_desk [FILES],
// 100,000 when not given), one in ten of them a phone message.
//
// The program runs twice: first it builds the mailroom in a temporary folder (the files written as a
// delivering program leaves them), then it starts itself again as the desk, twice (the first start
// leaves the mailbox index, the second uses it), so that "from process start" means from the start of a
// fresh process. The desk's process prints the time to the main window shown, to the pending list
// painted, of one non-forced fetch that finds nothing new, and its peak memory, each with its target
// beside it (the targets hold at 10,000 pending messages); a figure that misses says MISS.

#include "app/Settings.h"
#include "app/State.h"
#include "app/ui/StartUp.h"
#include "mail/Fetch.h"
#include "mail/MailDialogs.h"
#include "mail/Mapi.h"
#include "message/PhoneMessage.h"
#include "platform/mailroom/Maildir.h"
#include "platform/mailroom/Mailroom.h"
#include "platform/mailkit/MimeMessage.h"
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
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

using namespace callnote;

namespace {

int kFiles = 100000;
int PhoneCount() {
    return (kFiles + 9) / 10;
}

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
    const QByteArray box = QFile::encodeName(platform::mailroom::MailboxPath(mailroom, "bob"));
    platform::mailkit::MimeDraft plain;
    plain.subject = "Minutes of the meeting";
    plain.from = {"Someone Else", "someone@example.org"};
    plain.to = {{"Bob Smith", "bob@mailroom.invalid"}};
    plain.body = QByteArray("Hello,\n\nthe minutes are below.\n\n") + QByteArray(1500, 'm') + "\n";
    const QByteArray ordinary = platform::mailkit::BuildMessage(plain);
    for (int i = 0; i < kFiles; ++i) {
        QByteArray bytes = ordinary;
        if (i % 10 == 0) {
            message::PhoneMessage msg;
            msg[message::Date] = "12/21/95";
            msg[message::Time] = "3:05 PM";
            msg[message::To] = "Bob Smith";
            msg[message::CallerName] = QString("Caller %1").arg(i);
            msg[message::Company] = "Acme Tools";
            msg[message::Phone] = QString("555-%1").arg(i % 10000, 4, 10, QChar('0'));
            msg[message::Note] = "Please call back about order " + QString::number(i);
            msg.actions[0] = msg.actions[2] = true;
            platform::mailkit::MimeDraft d;
            d.subject = message::BuildSubject(msg);
            d.body = message::BuildMessageText(msg).toUtf8();
            d.messageClass = app::MessageClass;
            d.from = {"Front Desk", "desk@mailroom.invalid"};
            d.to = {{"Bob Smith", "bob@mailroom.invalid"}};
            d.date = QDateTime::currentDateTime();
            bytes = platform::mailkit::BuildMessage(d);
        }
        const QByteArray name = QByteArray::fromStdString(platform::mailroom::Maildir::NewUniqueName());
        const QByteArray path = box + (i % 7 == 0 ? "/new/" + name : "/cur/" + name + ":2,S");
        QFile f(QFile::decodeName(path));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "bench_desk: cannot write %s\n", path.constData());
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

// Notes when the main window is first shown, and when the pending list is first painted with rows.
class ShowWatch : public QObject {
public:
    double shownAt = -1;
    double paintedAt = -1;
    windows::IconTagList* list = nullptr;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (shownAt < 0 && e->type() == QEvent::Show && o->objectName() == QLatin1String("MainMsg"))
            shownAt = NowMs();
        if (paintedAt < 0 && e->type() == QEvent::Paint && list && o == list->viewport() && list->ListCount() > 0)
            paintedAt = NowMs();
        return false;
    }
};

void Line(const char* what, double figure, const char* unit, double target, const char* targetText) {
    const bool miss = target >= 0 && figure > target;
    std::printf(figure < 1 ? "  %-44s %9.4f %-3s  %-26s%s\n" : "  %-44s %9.1f %-3s  %-26s%s\n", what, figure, unit,
                targetText, miss ? "  MISS" : "");
}

int RunDesk(int argc, char** argv, double start, bool indexed) {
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
    watch.list = window->lbMsgs();
    window->lbMsgs()->viewport()->update();
    for (int i = 0; i < 200 && watch.paintedAt < 0; ++i)
        app.processEvents(QEventLoop::AllEvents, 10);
    const int rows = window->lbMsgs()->ListCount();

    std::vector<double> ticks;
    for (int i = 0; i < 7; ++i) {
        const double before = NowMs();
        mail::FetchPhoneMessages(*window, false);
        ticks.push_back(NowMs() - before);
    }
    std::sort(ticks.begin(), ticks.end());
    const double unchanged = ticks[ticks.size() / 2];

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peakMb = double(usage.ru_maxrss) / 1024.0;

    const bool atTarget = PhoneCount() == 10000;
    std::printf("desk on a mailbox of %d files, %d phone messages (%d rows listed), %s\n", kFiles, PhoneCount(), rows,
                indexed ? "mailbox index present" : "no mailbox index yet");
    Line("main window shown, from process start", watch.shownAt - start, "ms", -1, "");
    Line("first forced fetch done, from process start", fetched - start, "ms", -1, "");
    Line("pending list painted, from process start", watch.paintedAt - start, "ms", atTarget && indexed ? 250 : -1,
         "<= 250 ms at 10,000 pending");
    Line("unchanged tick (median of 7)", unchanged, "ms", atTarget ? 2 : -1, "<= 2 ms at 10,000 pending");
    Line("peak memory", peakMb, "MB", -1, "");
    const auto unanswered = util::prompts::TakeUnanswered();
    for (const auto& p : unanswered)
        std::printf("  a question came up: %s\n", qPrintable(p.text));
    app::CloseMainWindow();
    return rows == PhoneCount() && unanswered.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const double start = NowMs();
    if (argc == 5 && std::string(argv[1]) == "--desk") {
        kFiles = std::atoi(argv[3]);
        return RunDesk(1, argv, std::stod(argv[2]), std::string(argv[4]) == "indexed");
    }
    if (argc == 2)
        kFiles = std::max(10, std::atoi(argv[1]));

    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    if (Prepare(dir.path()) != 0)
        return 1;
    // Folders written within the last two seconds are listed again at every look: let them settle.
    QThread::msleep(2100);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", dir.path() + "/config");
    env.insert("XDG_DATA_HOME", dir.path() + "/data");
    env.insert("XDG_RUNTIME_DIR", dir.path() + "/runtime");
    env.insert("XDG_CACHE_HOME", dir.path() + "/cache");
    for (const char* run : {"first", "indexed"}) {
        QProcess desk;
        desk.setProcessEnvironment(env);
        desk.setProcessChannelMode(QProcess::ForwardedChannels);
        // The desk's clock starts just before its process does.
        desk.start(QCoreApplication::applicationFilePath(),
                   {"--desk", QString::number(NowMs(), 'f', 3), QString::number(kFiles), run});
        if (!desk.waitForFinished(600000) || desk.exitCode() != 0)
            return 1;
    }
    (void)start;
    return 0;
}
