// How the mailroom fares with a big mailbox: one phone message in ten, at the sizes given on the command
// line (bench_mailroom [FILES...], 100,000 when none).
//
// For each size it builds the mailbox in a temporary folder and prints, beside the targets (which hold
// at 100,000 files, and for memory and growth at 300,000 too):
//   - the first enumeration after logon with no index at all, page cache warm;
//   - the same with the index the first one left, warm, and with the page cache dropped (root only);
//   - a forced fetch (every id, every envelope) right after one new delivery;
//   - an unchanged check: the list version a desk's tick asks for, and the walk of every id;
//   - the heap the service holds, and the whole process's peak (VmHWM; it only grows, so run one size
//     alone for its figure).
// 1,000,000 files (100,000 phone messages) is a size too; building it takes about half a minute.
// A figure that misses its target says MISS.

#include "bench/BenchSupport.h"
#include "bench/BenchUsage.h"
#include "mail/Mapi.h"
#include "platform/mailkit/MimeMessage.h"
#include "platform/mailroom/Maildir.h"
#include "platform/mailroom/Mailroom.h"
#include "platform/mailroom/MailroomService.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <malloc.h>
#include <map>
#include <unistd.h>

using namespace callnote::mail;
using namespace callnote::platform::mailroom;
using namespace callnote::platform::mailkit;

namespace {

constexpr int kPhoneEvery = 10;
const QString kClass = "IPM.CallnoteSlip.PhoneMsg";

QByteArray PhoneMessage(int i) {
    MimeDraft d;
    d.subject = QString("PHONE: Caller %1\t555-%2").arg(i).arg(i % 10000, 4, 10, QChar('0'));
    d.from = {"Front Desk", "desk@mailroom.invalid"};
    d.to = {{"Bob Jones", "bob@mailroom.invalid"}};
    d.messageClass = kClass;
    d.body =
        QString("CALLNOTE\r\n\r\nTO:\t\tBob Jones\r\nDATE:\t\t12/21/95\t3:05 PM\r\nNAME:\t\tCaller %1\r\nOF:\t\tAcme "
                "Tools\r\nPHONE:\t\t555-0100\r\nACTION:\t\tTelephoned\r\n\t\t[0]\r\nMESSAGE:\tPlease call back.")
            .arg(i)
            .toUtf8();
    d.date = QDateTime::currentDateTime();
    return BuildMessage(d);
}

QByteArray OrdinaryMessage(int i) {
    MimeDraft d;
    d.subject = QString("Minutes of meeting %1").arg(i);
    d.from = {"Someone Else", "someone@example.org"};
    d.to = {{"Bob Jones", "bob@mailroom.invalid"}};
    d.body = QByteArray("Hello,\n\nthe minutes are below.\n\n") + QByteArray(1500, 'm') + "\n";
    d.date = QDateTime::currentDateTime();
    return BuildMessage(d);
}

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

double Ms(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

struct Enumeration {
    double ms = 0;
    int found = 0;
};

Enumeration Enumerate(MailroomService& s, LHANDLE h, bool envelopes) {
    QElapsedTimer t;
    t.start();
    Enumeration e;
    QString id;
    MapiMessage m;
    MapiRecipDesc from;
    std::vector<MapiRecipDesc> to;
    std::vector<MapiFileDesc> files;
    for (ULONG rc = s.MAPIFindNext(h, 0, kClass, {}, 0, 0, id); rc == SUCCESS_SUCCESS;
         rc = s.MAPIFindNext(h, 0, kClass, id, 0, 0, id)) {
        if (envelopes && s.MAPIReadMail(h, 0, id, MAPI_ENVELOPE_ONLY | MAPI_PEEK, 0, m, from, to, files) != 0)
            continue;
        ++e.found;
    }
    e.ms = Ms(t);
    return e;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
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

struct Row {
    const char* what;
    double figure = -1; // negative: not measured
    const char* unit;
    double target = -1; // negative: none at this size
    const char* targetText;
    const char* note = "";
};

void Print(const std::vector<Row>& rows) {
    std::printf("%-58s %12s   %-28s\n", "figure", "measured", "target");
    for (const auto& r : rows) {
        char measured[32];
        if (r.figure < 0)
            std::snprintf(measured, sizeof measured, "%s", "skipped");
        else
            std::snprintf(measured, sizeof measured,
                          r.figure < 0.1  ? "%.4f %s"
                          : r.figure < 10 ? "%.2f %s"
                                          : "%.0f %s",
                          r.figure, r.unit);
        const bool miss = r.figure >= 0 && r.target >= 0 && r.figure > r.target;
        std::printf("%-58s %12s   %-28s%s%s\n", r.what, measured, r.targetText, miss ? "  MISS" : "", r.note);
    }
}

struct Result {
    double forcedMs = 0;
};

int Run(int files, std::map<int, Result>& results) {
    QTemporaryDir dir;
    qputenv("XDG_CACHE_HOME", (dir.path() + "/cache").toUtf8());
    const QString room = dir.path() + "/mailroom";
    if (!CreateMailroom(room) || !AddMailbox(room, "bob", "Bob Jones")) {
        std::fprintf(stderr, "cannot make a mailroom in %s\n", qPrintable(dir.path()));
        return 1;
    }
    std::printf("\n=== %d files, %d of them phone messages ===\n", files, (files + kPhoneEvery - 1) / kPhoneEvery);
    std::fflush(stdout);
    QElapsedTimer build;
    build.start();
    const QByteArray box = QFile::encodeName(MailboxPath(room, "bob"));
    const QByteArray ordinary = OrdinaryMessage(0);
    for (int i = 0; i < files; ++i) {
        const bool phone = i % kPhoneEvery == 0;
        const bool unread = i % 7 == 0;
        const QByteArray name = QByteArray::fromStdString(Maildir::NewUniqueName());
        const QByteArray path = box + (unread ? "/new/" + name : "/cur/" + name + ":2,S");
        QFile f(QFile::decodeName(path));
        if (!f.open(QIODevice::WriteOnly) || f.write(phone ? PhoneMessage(i) : ordinary) < 0) {
            std::fprintf(stderr, "cannot write %s\n", path.constData());
            return 1;
        }
    }
    std::printf("built in %lld ms\n", static_cast<long long>(build.elapsed()));
    // A folder changed within the last two seconds is listed again at every look (its timestamp could
    // still move within the same tick); let it settle as it would between two minute ticks.
    QThread::msleep(2100);
    const bool atTarget = files == 100000;
    const bool at300 = files == 300000;
    const bool atMillion = files == 1000000;

    // No index at all, warm.
    double noIndexMs = 0, heapMb = 0;
    int found = 0;
    {
        const std::size_t heapBefore = HeapInUse();
        QElapsedTimer t;
        t.start();
        MailroomService s;
        LHANDLE h = 0;
        if (s.LogonTo(room, "bob", h) != 0)
            return 1;
        found = Enumerate(s, h, true).found;
        noIndexMs = Ms(t);
        const std::size_t heapAfter = HeapInUse();
        heapMb = double(heapAfter > heapBefore ? heapAfter - heapBefore : 0) / (1024.0 * 1024.0);
    } // the index is written by the time the service is gone

    // The index present, warm: the best of three starts, as after a logon on a machine in use.
    std::vector<double> indexed;
    double heapIndexedMb = 0;
    for (int run = 0; run < 3; ++run) {
        const std::size_t heapBefore = HeapInUse();
        QElapsedTimer t;
        t.start();
        MailroomService s;
        LHANDLE h = 0;
        if (s.LogonTo(room, "bob", h) != 0)
            return 1;
        Enumerate(s, h, true);
        indexed.push_back(Ms(t));
        const std::size_t heapAfter = HeapInUse();
        heapIndexedMb =
            std::max(heapIndexedMb, double(heapAfter > heapBefore ? heapAfter - heapBefore : 0) / 1048576.0);
    }

    // The index present, page cache dropped.
    double coldMs = -1;
    if (::geteuid() == 0 && DropPageCache()) {
        QElapsedTimer t;
        t.start();
        MailroomService s;
        LHANDLE h = 0;
        if (s.LogonTo(room, "bob", h) != 0)
            return 1;
        Enumerate(s, h, true);
        coldMs = Ms(t);
    }

    // One service that stays logged on: forced fetches after one delivery each, then unchanged checks.
    MailroomService s;
    LHANDLE h = 0;
    if (s.LogonTo(room, "bob", h) != 0)
        return 1;
    Enumerate(s, h, true);
    QThread::msleep(2100);
    std::vector<double> forced, unchanged;
    for (int run = 0; run < 7; ++run) {
        StagedFile staged;
        if (Maildir::Stage(MailboxPath(room, "bob"), PhoneMessage(files + run), staged) != 0 ||
            Maildir::Commit(staged) != 0) {
            std::fprintf(stderr, "delivery failed\n");
            return 1;
        }
        const auto e = Enumerate(s, h, true);
        forced.push_back(e.ms);
        found = e.found;
    }
    QThread::msleep(2100);
    Enumerate(s, h, false); // the folders settle: from here on their timestamps are trusted
    for (int run = 0; run < 7; ++run)
        unchanged.push_back(Enumerate(s, h, false).ms);
    std::vector<double> versionChecks;
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer t;
        t.start();
        if (!s.MessageListVersion(h, kClass))
            return 1;
        versionChecks.push_back(Ms(t));
    }

    results[files].forcedMs = Median(forced);
    std::printf("%d phone messages listed\n\n", found);
    const double ratio = results.count(100000) && at300 ? results[300000].forcedMs / results[100000].forcedMs : -1;
    char ratioTarget[64] = "at 300,000: <= 3.3 x 100,000";
    std::vector<Row> rows = {
        {"first enumeration after logon, index present, warm", Median(indexed), "ms", atTarget ? 150.0 : -1,
         "<= 150 ms at 100,000"},
        {"the same, page cache dropped", coldMs, "ms", atTarget ? 500.0 : -1, "<= 0.5 s at 100,000",
         coldMs < 0 ? "  (not root: skipped)" : ""},
        {"first enumeration with no index at all, warm", noIndexMs, "ms", atTarget ? 400.0 : -1,
         "<= 400 ms at 100,000"},
        {"forced fetch after one new delivery", Median(forced), "ms", atTarget ? 20.0 : -1, "<= 20 ms at 100,000"},
        {"unchanged check (the list version, as the desk asks)", Median(versionChecks), "ms", atTarget ? 2.0 : -1,
         "<= 2 ms at 100,000"},
        {"unchanged check (every id walked)", Median(unchanged), "ms", atTarget ? 2.0 : -1, "<= 2 ms at 100,000"},
        {"forced fetch growth, 300,000 against 100,000", ratio, "x", at300 ? 3.3 : -1, ratioTarget,
         at300 && ratio < 0 ? "  (run 100000 300000 together)" : ""},
        {"memory the service holds (heap), no index / index", std::max(heapMb, heapIndexedMb), "MB",
         atTarget ? 30.0
         : at300  ? 60.0
                  : -1,
         "<= 30 MB / 100,000, <= 60 MB / 300,000"},
        {"peak memory of the whole process (VmHWM)", callnote::bench::PeakResidentMb(), "MB",
         atTarget    ? 80.0
         : at300     ? 120.0
         : atMillion ? 250.0
                     : -1,
         "<= 80 / 120 / 250 MB at 100k / 300k / 1M"},
    };
    if (!at300)
        rows.erase(rows.begin() + 6);
    Print(rows);
    std::printf("(forced and unchanged: median of 7; index present: median of 3 starts)\n");
    std::fflush(stdout);
    return 0;
}

} // namespace

constexpr char kUsage[] =
    "usage: bench_mailroom [FILES...]   (each at least 10; 100000 when none; built in temporary folders)\n";

int main(int argc, char** argv) {
    if (callnote::bench::HelpAsked(argc, argv, kUsage))
        return 0;
    QCoreApplication app(argc, argv);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        bool ok = false;
        const int n = QString(argv[i]).toInt(&ok);
        if (!ok || n < 10) {
            std::fprintf(stderr, "%s", kUsage);
            return 2;
        }
        sizes.push_back(n);
    }
    if (sizes.empty())
        sizes.push_back(100000);
    std::map<int, Result> results;
    for (int n : sizes)
        if (const int rc = Run(n, results))
            return rc;
    return 0;
}
