// How long the mailroom takes, and how much memory, to list and open each message made to stop the
// reader (tests/mail/Crafted.h), and the largest message it accepts. Each case runs in a child process
// of its own, so that its peak memory is its own: the figure is the child's peak resident size over
// what it held just before the case. Targets: under 1 s and at most 100 MB over idle for every case.
//
// Then 200 trials of a ten-person send killed at a random point (tests/mail/CrashSend.h): after the
// sender's next start every message must be in every mailbox or in none, with nothing left in tmp/.
// Needs the tests' mailroom_helper (built with the tests; another path may be given as the argument).

#include "bench/BenchUsage.h"
#include "mail/Mapi.h"
#include "platform/mailkit/Limits.h"
#include "platform/mailroom/Mailroom.h"
#include "platform/mailroom/MailroomService.h"
#include "tests/mail/Crafted.h"
#include "tests/mail/CrashSend.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

using namespace callnote::mail;
using namespace callnote::platform::mailroom;
namespace crafted = callnote::tests::crafted;

namespace {

constexpr double kTargetSeconds = 1.0;
constexpr double kTargetMegabytes = 100.0;

// A field of /proc/self/status in kB.
long StatusKb(const char* field) {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').front().toLong();
    return -1;
}

struct Figures {
    double seconds = 0;
    double megabytes = 0;
    char subject[160] = {};
};

// Lists the mailbox and opens its one message, as the window does.
Figures Measure(const QString& room) {
    Figures out;
    // Reset the peak to what is held now, so the figure is the case's own.
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
    const long idle = StatusKb("VmRSS:");
    QElapsedTimer t;
    t.start();
    MailroomService s;
    LHANDLE session = 0;
    s.LogonTo(room, "bob", session);
    QString id;
    MapiMessage m;
    MapiRecipDesc from;
    std::vector<MapiRecipDesc> to;
    std::vector<MapiFileDesc> files;
    if (s.MAPIFindNext(session, 0, "IPM.CallnoteSlip.PhoneMsg", {}, 0, 0, id) == SUCCESS_SUCCESS) {
        s.MAPIReadMail(session, 0, id, MAPI_ENVELOPE_ONLY | MAPI_PEEK, 0, m, from, to, files);
        s.MAPIReadMail(session, 0, id, 0, 0, m, from, to, files);
        std::snprintf(out.subject, sizeof out.subject, "%s", m.Subject.left(60).toUtf8().constData());
    }
    out.seconds = t.nsecsElapsed() / 1e9;
    out.megabytes = (StatusKb("VmHWM:") - idle) / 1024.0;
    return out;
}

} // namespace

constexpr char kUsage[] =
    "usage: bench_hostile [MAILROOM_HELPER]   (default: the tests' mailroom_helper of this build)\n";

int main(int argc, char** argv) {
    if (callnote::bench::HelpAsked(argc, argv, kUsage))
        return 0;
    if (argc > 2)
        return std::fprintf(stderr, "too many arguments\n%s", kUsage), 2;
    QCoreApplication app(argc, argv);
    if (argc == 2 && callnote::bench::PathArgument(argv[1], "helper", false, kUsage).isEmpty())
        return 2;
    auto table = crafted::Table();
    {
        // The largest message accepted: a note of many short lines just under the limit.
        QByteArray note;
        while (note.size() < callnote::platform::mailkit::MaxMessageBytes - 2048)
            note += "MESSAGE:\ta line of a long note, short as typed lines are\n";
        table.push_back({"the largest message accepted (510 KB)", crafted::Head("PHONE: largest") + note, 0, ""});
    }
    int misses = 0;
    std::printf("%-48s %9s %8s %9s %8s  %s\n", "case", "seconds", "target", "MB", "target", "row");
    for (const auto& c : table) {
        QTemporaryDir dir;
        const QString room = dir.path() + "/room";
        CreateMailroom(room);
        AddMailbox(room, "bob", "Bob Jones");
        if (!crafted::Write(c, room + "/bob/new/1.crafted.host")) {
            std::printf("%-48s cannot write the file\n", c.what);
            ++misses;
            continue;
        }
        int fds[2];
        if (::pipe(fds) != 0)
            return 2;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            const Figures f = Measure(room);
            (void)!::write(fds[1], &f, sizeof f);
            ::_exit(0);
        }
        ::close(fds[1]);
        Figures f;
        const bool got = ::read(fds[0], &f, sizeof f) == ssize_t(sizeof f);
        ::close(fds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        const bool miss = !got || f.seconds >= kTargetSeconds || f.megabytes > kTargetMegabytes;
        misses += miss;
        std::printf("%-48s %9.3f %8.1f %9.1f %8.0f  %s%s\n", c.what, f.seconds, kTargetSeconds, f.megabytes,
                    kTargetMegabytes, got ? f.subject : "(the child died)", miss ? "  MISS" : "");
    }

    const QString helper = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(CALLNOTE_MAILROOM_HELPER);
    if (!QFile::exists(helper)) {
        std::printf("\ncrash trials: no mailroom_helper at %s (build the tests)  MISS\n", qUtf8Printable(helper));
        return 1;
    }
    constexpr int kTrials = 200;
    QTemporaryDir dir;
    callnote::tests::crash::Harness harness(dir.path() + "/room", helper);
    if (!harness.SetUp()) {
        std::printf("\ncrash trials: cannot set up the mailroom  MISS\n");
        return 1;
    }
    int partial = 0, leftovers = 0, midSend = 0, all = 0, none = 0;
    QElapsedTimer t;
    t.start();
    for (int n = 0; n < kTrials; ++n) {
        const auto o = harness.Trial(n);
        partial += o.partial > 0;
        leftovers += o.leftovers > 0;
        midSend += o.midSend;
        all += o.delivered == callnote::tests::crash::kMessages;
        none += o.delivered == 0 && o.partial == 0;
    }
    std::printf("\ncrash trials: %d sends of %d messages to %d people, killed between %lld and %lld ms, %.1f s\n",
                kTrials, callnote::tests::crash::kMessages, callnote::tests::crash::kRecipients,
                static_cast<long long>(harness.StartMs() * 8 / 10), static_cast<long long>(harness.EndMs()),
                t.elapsed() / 1000.0);
    std::printf("  killed while messages were going out: %d; all delivered: %d; none delivered: %d\n", midSend, all,
                none);
    std::printf("  %-46s %5d   target 0%s\n", "trials with a message in some mailboxes only", partial,
                partial ? "  MISS" : "");
    std::printf("  %-46s %5d   target 0%s\n", "trials leaving files in tmp/ or a journal", leftovers,
                leftovers ? "  MISS" : "");
    misses += partial > 0 || leftovers > 0;
    return misses ? 1 : 0;
}
