// The real message desk, started offscreen on a mailroom mailbox of FILES files (bench_desk [FILES]; when
// not given, 1,000, 10,000 and then 100,000), one in ten of them a phone message. The start at 1,000 files
// is the yardstick of the bigger ones' starts, so it is always run first; 1,000,000 files is a size too.
//
// The program runs twice: first it builds the mailroom in a temporary folder (the files written as a
// delivering program leaves them), then it starts itself again as the desk, twice (the first start
// leaves the mailbox index, the second uses it), so that "from process start" means from the start of a
// fresh process. The desk's process prints the time to the main window shown, to the pending list
// painted, of one non-forced fetch that finds nothing new, of a forced fetch and where its time goes, of
// the fetch after one new delivery (which must put exactly one row into the list), and its peak memory,
// each with its target beside it (the targets hold at 10,000 pending messages); a figure that misses says
// MISS. As root it starts the desk a third time with the page cache dropped. Peak memory is the whole
// process's (VmHWM), beside the heap the allocator holds at the end.
//
// With BENCH_DESK_KEEP=DIR the mailbox of each size is made once in DIR/<FILES>/ and kept for the next
// run (a million files take minutes to write); its mailbox index is removed before every run, and the
// deliveries of a run are removed again at its end.

#include "app/Settings.h"
#include "app/State.h"
#include "bench/BenchSupport.h"
#include "bench/BenchUsage.h"
#include "deskmail/Fetch.h"
#include "mail/MailDialogs.h"
#include "mail/Mapi.h"
#include "mail/QuickStart.h"
#include "message/PhoneMessage.h"
#include "platform/mailkit/MimeMessage.h"
#include "platform/mailroom/Maildir.h"
#include "platform/mailroom/Mailroom.h"
#include "platform/mailroom/MailroomService.h"
#include "platform/mailroom/Names.h"
#include "startup/StartUp.h"
#include "tests/support/RowsTouched.h"
#include "util/Prompt.h"
#include "windows/IconTagList.h"
#include "windows/MainMsg.h"
#include "windows/PromptDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace callnote;
using bench::NowMs;
using bench::WriteText;

namespace {

int kFiles = 100000;
int PhoneCount() {
    return (kFiles + 9) / 10;
}

// Peak memory targets of the whole process, first start included; none below 100,000 files.
double PeakTarget(int files) {
    return files == 100000 ? 80 : files == 300000 ? 120 : files == 1000000 ? 250 : -1;
}

bool DropPageCache() {
    ::sync();
    const int fd = ::open("/proc/sys/vm/drop_caches", O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, "3\n", 2) == 2;
    ::close(fd);
    return ok;
}

// Phone message number i, as the sending desk makes it.
QByteArray PhoneMail(int i) {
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
    return platform::mailkit::BuildMessage(d);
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
        const QByteArray bytes = i % 10 == 0 ? PhoneMail(i) : ordinary;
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

int RunDesk(int argc, char** argv, double start, const std::string& run) {
    const bool indexed = run != "first";
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication app(argc, argv);
    ShowWatch watch;
    app.installEventFilter(&watch);
    // Any question would stop the run: answer it and say so.
    util::prompts::SetTestMode(true);
    mail::InstallMailDialogs();

    startup::StartUp();
    const double fetched = NowMs();
    windows::MainMsg* window = startup::MainWindow();
    if (!window || app::State().ExitRunning) {
        std::fprintf(stderr, "bench_desk: the desk did not start\n");
        return 1;
    }
    watch.list = window->lbMsgs();
    window->lbMsgs()->viewport()->update();
    for (int i = 0; i < 200 && watch.paintedAt < 0; ++i)
        app.processEvents(QEventLoop::AllEvents, 10);
    // A start from the index checks the folders after the first paint; what follows is measured on the
    // checked list, as the desk has it from then on.
    double checkedAt = -1;
    if (auto* quick = mail::QuickStartOf(mail::Mapi());
        !quick || !quick->WhenChecked(app::State().MailSession, [&] { checkedAt = NowMs(); }))
        checkedAt = watch.paintedAt;
    for (const double until = NowMs() + 60000; checkedAt < 0 && NowMs() < until;)
        app.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    if (checkedAt < 0) {
        std::fprintf(stderr, "bench_desk: the check of the folders did not end within a minute\n");
        return 1;
    }
    const int rows = window->lbMsgs()->ListCount();

    std::vector<double> ticks;
    for (int i = 0; i < 7; ++i) {
        const double before = NowMs();
        mail::FetchPhoneMessages(*window, false);
        ticks.push_back(NowMs() - before);
    }
    std::sort(ticks.begin(), ticks.end());
    const double unchanged = ticks[ticks.size() / 2];

    // A forced fetch reads every envelope again; the rows all stay as they were.
    std::vector<double> forcedRuns;
    for (int i = 0; i < 5; ++i) {
        const double before = NowMs();
        mail::FetchPhoneMessages(*window, true);
        forcedRuns.push_back(NowMs() - before);
    }
    std::sort(forcedRuns.begin(), forcedRuns.end());

    // One new delivery, then the tick that finds it: one row goes in, nothing else is touched.
    tests::RowsTouched touched;
    auto& model = window->lbMsgs()->rows();
    const tests::CountRowsTouched counting(model, touched);
    const QString root = QFileInfo(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"))).absolutePath();
    const QString inbox = platform::mailroom::MailboxPath(root + "/mailroom", "bob") + "/new/";
    std::vector<double> arrivals;
    QStringList delivered;
    // Only the last run of a mailbox delivers: the runs before it must all find the same mailbox.
    const int deliveries = run == "indexed" ? 5 : 0;
    for (int i = 0; i < deliveries; ++i) {
        const QByteArray name = QByteArray::fromStdString(platform::mailroom::Maildir::NewUniqueName());
        WriteText(inbox + QString::fromLatin1(name), PhoneMail(kFiles + i * 10));
        delivered.push_back(inbox + QString::fromLatin1(name));
        const double before = NowMs();
        mail::FetchPhoneMessages(*window, false);
        arrivals.push_back(NowMs() - before);
    }
    std::sort(arrivals.begin(), arrivals.end());
    const double arrival = arrivals.empty() ? -1 : arrivals[arrivals.size() / 2];
    const bool oneRowEach = touched.inserted == deliveries && touched.removed == 0 && touched.changed == 0 &&
                            touched.resets == 0 && window->lbMsgs()->ListCount() == rows + deliveries;

    // The program's own peak: what follows is the bench's, which lists every row once more to time it.
    const double peakMb = bench::PeakResidentMb();
    const double heapMb = double(mallinfo2().uordblks) / 1048576.0;

    // Where a forced fetch's time goes: the same steps one by one, the list's part on a list of its own.
    auto& mapi = mail::Mapi();
    const auto session = app::State().MailSession;
    double at = NowMs();
    std::vector<QString> ids;
    QString seed, id;
    while (mapi.MAPIFindNext(session, 0, app::MessageClass, seed, 0, 0, id) == mail::SUCCESS_SUCCESS) {
        ids.push_back(id);
        seed = id;
    }
    const double enumerated = NowMs() - at;
    at = NowMs();
    std::vector<mail::MapiMessage> envelopes(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        mail::MapiRecipDesc originator;
        std::vector<mail::MapiRecipDesc> recips;
        std::vector<mail::MapiFileDesc> files;
        mapi.MAPIReadMail(session, 0, ids[i], mail::MAPI_ENVELOPE_ONLY | mail::MAPI_PEEK, 0, envelopes[i], originator,
                          recips, files);
    }
    const double envelopesRead = NowMs() - at;
    at = NowMs();
    std::vector<windows::PendingRow> made;
    made.reserve(ids.size());
    for (size_t i = 0; i < ids.size(); ++i)
        made.push_back(windows::PendingRow::FromEntry(
            ids[i], message::ParseListEntry(envelopes[i].Subject, envelopes[i].DateReceived),
            (envelopes[i].Flags & mail::MAPI_UNREAD) != 0));
    const double parsed = NowMs() - at;
    double filled, compared, painted;
    {
        const windows::IconTagList& shown = *window->lbMsgs();
        windows::IconTagList alone;
        alone.setFont(shown.font());
        for (auto slot : {windows::TagPicture::Unread, windows::TagPicture::Read, windows::TagPicture::Urgent})
            alone.SetPicture(slot, shown.Picture(slot));
        for (int c = 0; c < windows::PendingListModel::ColumnCount; ++c)
            alone.SetColumnWidth(c, shown.ColumnWidth(c));
        alone.resize(shown.size());
        alone.show();
        app.processEvents();
        at = NowMs();
        alone.UpdateRows(made);
        filled = NowMs() - at;
        at = NowMs();
        alone.UpdateRows(made);
        compared = NowMs() - at;
        at = NowMs();
        alone.repaint();
        painted = NowMs() - at;
    }

    const bool atTarget = PhoneCount() == 10000;
    std::printf("desk on a mailbox of %d files, %d phone messages (%d rows listed), %s\n", kFiles, PhoneCount(), rows,
                run == "cold" ? "mailbox index present, page cache dropped"
                : indexed     ? "mailbox index present"
                              : "no mailbox index yet");
    Line("main window shown, from process start", watch.shownAt - start, "ms", -1, "");
    Line("first forced fetch done, from process start", fetched - start, "ms", -1, "");
    // The very first start reads every file to make the index; the target is for every start after it.
    const bool cold = run == "cold";
    // A first start paints the newest files' rows and reads the rest on the check's thread.
    Line(indexed ? "pending list painted, from process start" : "first start: painted, from process start",
         watch.paintedAt - start, "ms",
         cold                  ? (kFiles == 100000 ? 300 : -1)
         : atTarget && indexed ? 250
                               : -1,
         cold      ? "<= 300 ms at 100,000 files"
         : indexed ? "<= 250 ms at 10,000 pending"
                   : "none: the newest files first");
    Line(indexed ? "list checked against the folders, from process start"
                 : "first start: whole mailbox read, from process start",
         checkedAt - start, "ms", -1, "");
    Line("unchanged tick (median of 7)", unchanged, "ms", atTarget ? 2 : -1, "<= 2 ms at 10,000 pending");
    Line("forced fetch, every row as it was (median of 5)", forcedRuns[forcedRuns.size() / 2], "ms", -1, "");
    Line("  of it: enumeration", enumerated, "ms", -1, "");
    Line("  of it: envelope reads", envelopesRead, "ms", -1, "");
    Line("  of it: list texts (ParseListEntry)", parsed, "ms", -1, "");
    Line("  of it: list unchanged, rows compared", compared, "ms", -1, "");
    Line("list filled from empty (the first fetch's part)", filled, "ms", -1, "");
    Line("list painted (visible rows)", painted, "ms", -1, "");
    if (deliveries > 0) {
        Line("fetch after one new delivery (median of 5)", arrival, "ms", -1, "");
        std::printf(
            "  rows told to the list over %d deliveries: %d inserted, %d removed, %d changed, %d resets  %-26s%s\n",
            deliveries, touched.inserted, touched.removed, touched.changed, touched.resets, "one inserted row each",
            oneRowEach ? "" : "  MISS");
    }
    char peakText[64];
    std::snprintf(peakText, sizeof peakText, "<= %.0f MB at %d files", PeakTarget(kFiles), kFiles);
    Line("peak memory of the whole process (VmHWM)", peakMb, "MB", PeakTarget(kFiles),
         PeakTarget(kFiles) < 0 ? "" : peakText);
    Line("heap in use at the end", heapMb, "MB", -1, "");
    // The parent compares the starts of the sizes.
    if (const QByteArray out = qgetenv("BENCH_DESK_PAINTED"); !out.isEmpty())
        WriteText(QString::fromLocal8Bit(out), QByteArray::number(watch.paintedAt - start, 'f', 3));
    const auto unanswered = util::prompts::TakeUnanswered();
    for (const auto& p : unanswered)
        std::printf("  a question came up: %s\n", qPrintable(p.text));
    startup::CloseMainWindow();
    if (!qgetenv("BENCH_DESK_KEEP").isEmpty()) // a kept mailbox is the same at every run
        for (const QString& path : delivered)
            if (!QFile::remove(path))
                QFile::remove(path.section('/', 0, -3) + "/cur/" + path.section('/', -1) + ":2,");
    return rows == PhoneCount() && (deliveries == 0 || oneRowEach) && unanswered.isEmpty() ? 0 : 1;
}

} // namespace

constexpr char kUsage[] =
    "usage: bench_desk [FILES]   (at least 10, up to 1000000; 1000, 10000 and then 100000 when none, and 1000\n"
    "                             always first as the yardstick of the starts; built in a temporary folder, or\n"
    "                             once in $BENCH_DESK_KEEP/FILES and kept there when that is set)\n";

int main(int argc, char** argv) {
    const double start = NowMs();
    if (callnote::bench::HelpAsked(argc, argv, kUsage))
        return 0;
    if (argc == 5 && std::string(argv[1]) == "--desk") {
        kFiles = std::atoi(argv[3]);
        return RunDesk(1, argv, std::stod(argv[2]), argv[4]);
    }
    // 100, 1,000 and 10,000 pending unless one size is given; the start at 1,000 files is the yardstick.
    constexpr int Base = 1000;
    std::vector<int> sizes{Base, 10000, 100000};
    if (argc > 2)
        return std::fprintf(stderr, "%s", kUsage), 2;
    if (argc == 2) {
        const int n = callnote::bench::CountArgument(argv[1], 10, kUsage);
        if (n < 0)
            return 2;
        sizes = {Base};
        if (n != Base)
            sizes.push_back(n);
    }
    double basePainted = -1;
    const bool root = ::geteuid() == 0;

    QCoreApplication app(argc, argv);
    for (const int files : sizes) {
        kFiles = files;
        QTemporaryDir temp;
        const QString keep = QString::fromLocal8Bit(qgetenv("BENCH_DESK_KEEP"));
        const QString folder = keep.isEmpty() ? temp.path() : keep + '/' + QString::number(files);
        if (keep.isEmpty() && !temp.isValid())
            return 1;
        if (keep.isEmpty() || !QFile::exists(folder + "/prepared")) {
            QDir(folder).removeRecursively();
            if (!QDir().mkpath(folder) || Prepare(folder) != 0)
                return 1;
            if (!keep.isEmpty())
                WriteText(folder + "/prepared", "");
            // Folders written within the last two seconds are listed again at every look: let them settle.
            QThread::msleep(2100);
        }
        QDir(folder + "/cache").removeRecursively(); // every size starts without its index
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", folder + "/config");
        env.insert("XDG_DATA_HOME", folder + "/data");
        env.insert("XDG_RUNTIME_DIR", folder + "/runtime");
        env.insert("XDG_CACHE_HOME", folder + "/cache");
        env.insert("BENCH_DESK_PAINTED", folder + "/painted");
        // The page cache is dropped only as root and only where it has a target (it slows the whole machine).
        std::vector<const char*> runs{"first", "indexed"};
        if (root && files == 100000)
            runs = {"first", "cold", "indexed"};
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const std::string run = runs[r];
            if (run == "cold" && !DropPageCache())
                continue;
            QProcess desk;
            desk.setProcessEnvironment(env);
            desk.setProcessChannelMode(QProcess::ForwardedChannels);
            // The desk's clock starts just before its process does.
            desk.start(QCoreApplication::applicationFilePath(),
                       {"--desk", QString::number(NowMs(), 'f', 3), QString::number(kFiles), runs[r]});
            if (!desk.waitForFinished(600000) || desk.exitCode() != 0)
                return 1;
            if (run != "indexed")
                continue;
            QFile out(folder + "/painted");
            const double painted = out.open(QIODevice::ReadOnly) ? out.readAll().toDouble() : -1;
            if (files == Base) {
                basePainted = painted;
            } else if (basePainted > 0 && (files == 100000 || files == 1000000)) {
                const double limit = files == 100000 ? 1.5 : 2.0;
                char text[64];
                std::snprintf(text, sizeof text, "<= %.1f x the start at %d files", limit, Base);
                Line("pending list painted, against the smallest start", painted / basePainted, "x", limit, text);
                std::fflush(stdout);
            }
        }
    }
    (void)start;
    return 0;
}
