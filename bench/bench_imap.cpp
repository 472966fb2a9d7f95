// The IMAP service against a local Dovecot: what the desk's fetches cost as the mailbox grows. Printed,
// each beside its target (MISS when missed): the first fetch of a new session that knows nothing (every id
// and every envelope), the check that finds nothing changed, the forced fetch after one delivery by
// another program, a later start that finds its cache file, arrival (the service listing a delivered
// message, against the moment the server's own IDLE notice reaches a plain IDLE client beside it), and the
// whole process's peak memory.
//
//   bench_imap [SERVERS_DIR]          100,000 messages, 1,000 phone messages, written afresh each run
//   bench_imap --kept [DIR] [SERVERS_DIR]
//                                     1,000,000 messages, 10,000 phone messages, kept between runs in DIR
//
// Servers of its own are started, and stopped at the end, when no SERVERS_DIR is given.

#include "bench/BenchSupport.h"
#include "bench/BenchUsage.h"
#include "platform/Profile.h"
#include "platform/imap/ImapClient.h"
#include "platform/imap/ImapService.h"
#include "tests/support/ServerEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace callnote;
using namespace callnote::mail;
using bench::NowMs;

namespace {

const QString kClass = "IPM.CallnoteSlip.PhoneMsg";
constexpr char kKeptDefault[] = "/var/cache/callnote-bench/imap-1m";
constexpr int kArrivals = 5;

const char* Verdict(bool met) {
    return met ? "" : "   MISS";
}

QString SourceFile(const QString& relative) {
    QString path = QCoreApplication::applicationDirPath() + "/../" + relative;
    if (!QFile::exists(path))
        path = qEnvironmentVariable("CALLNOTE_SOURCE_DIR") + "/" + relative;
    return path;
}

bool Script(const QString& command, const QString& dir) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start("bash", {SourceFile("tools/mailservers.sh"), command, dir});
    return p.waitForFinished(120000) && p.exitCode() == 0;
}

// `delivered`: a message of a run's own delivery, taken away at its end (or at the next run's start).
QByteArray Message(int i, bool phone, bool delivered = false) {
    QByteArray m = "From: Alice Archer <alice@callnote.test>\r\nTo: Carol Carter <carol@callnote.test>\r\n"
                   "Message-ID: <" +
                   QByteArray::number(i) + (delivered ? ".delivered" : ".bench") +
                   "@callnote.test>\r\n"
                   "Date: Mon, 4 Mar 2024 05:06:07 +0000\r\n";
    m += phone
             ? "Subject: PHONE: caller " + QByteArray::number(i) + "\r\nX-Message-Class: IPM.CallnoteSlip.PhoneMsg\r\n"
             : "Subject: ordinary mail " + QByteArray::number(i) + "\r\n";
    m += "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n";
    m += phone ? "DATE:\t3/4/2024\r\nTIME:\t5:06 AM\r\nNAME:\tCaller\r\nMESSAGE:\tPlease call back."
               : QByteArray(600, 'x') + "\r\n";
    return m;
}

// Writes the mailbox straight into Dovecot's Maildir: far faster than delivering 100,000 messages.
bool FillMaildir(const QString& maildir, int total, int phones) {
    for (const char* sub : {"cur", "new", "tmp"})
        if (!QDir().mkpath(maildir + "/" + sub))
            return false;
    const qint64 base = QDateTime::currentSecsSinceEpoch() - total;
    for (int i = 0; i < total; ++i) {
        const QByteArray m = Message(i, i % (total / phones) == 0);
        const QString name = QString("%1/cur/%2.M%3P1.bench,S=%4:2,%5")
                                 .arg(maildir)
                                 .arg(base + i)
                                 .arg(i)
                                 .arg(m.size())
                                 .arg(i % 3 ? "S" : "");
        QFile f(name);
        if (!f.open(QIODevice::WriteOnly) || f.write(m) != m.size())
            return false;
        f.close();
        if (::chown(QFile::encodeName(name).constData(), 65534, 65534) != 0)
            return false;
    }
    for (const QString& d : {maildir, maildir + "/cur", maildir + "/new", maildir + "/tmp", maildir + "/.."})
        if (::chown(QFile::encodeName(d).constData(), 65534, 65534) != 0)
            return false;
    return true;
}

// The kept mailbox: made by tools/make-imap-bench-mailbox.py when missing, then carol's Maildir is a link
// to it, so that Dovecot's index inside it is kept too.
bool UseKeptMaildir(const QString& kept, const QString& home, int total, int phones) {
    if (!QFile::exists(kept + "/ready")) {
        std::printf("making the kept mailbox in %s (once)\n", qPrintable(kept));
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start("python3", {SourceFile("tools/make-imap-bench-mailbox.py"), kept, QString::number(total),
                            QString::number(phones)});
        if (!p.waitForFinished(-1) || p.exitCode() != 0 || !QFile::exists(kept + "/ready"))
            return false;
    }
    const QString maildir = home + "/Maildir";
    if (QFileInfo(maildir).isSymLink())
        QFile::remove(maildir);
    if (QFileInfo::exists(maildir)) {
        std::fprintf(stderr, "%s holds a mailbox of its own; give servers without one\n", qPrintable(maildir));
        return false;
    }
    QDir().mkpath(home);
    return ::chown(QFile::encodeName(home).constData(), 65534, 65534) == 0 && QFile::link(kept + "/Maildir", maildir);
}

// The figures of one Fetch, not running totals. envelopes stays 0 when the envelopes weren't asked
// for.
struct Run {
    double ms = 0;
    int roundTrips = 0;
    qint64 bytes = 0;
    int ids = 0;
    int envelopes = 0;
};

// What the desk does on a forced fetch: every id, then every envelope.
Run Fetch(platform::imap::ImapService& s, LHANDLE session, bool envelopes) {
    Run r;
    // The service's counters keep running over its lifetime, so their values are noted here and
    // subtracted at the end.
    const int rt = s.RoundTrips();
    const qint64 bytes = s.BytesRead();
    QElapsedTimer t;
    t.start();
    QStringList ids;
    QString id;
    // id is both the seed and the result: empty, it starts at the first message, and each id found
    // is passed back to get the next. Any other return code ends the loop, so an error part-way
    // shows up as too few ids.
    while (s.MAPIFindNext(session, 0, kClass, id, 0, 0, id) == SUCCESS_SUCCESS)
        ids << id;
    if (envelopes) {
        for (const QString& i : ids) {
            MapiMessage m;
            MapiRecipDesc from;
            std::vector<MapiRecipDesc> to;
            std::vector<MapiFileDesc> files;
            // MAPI_PEEK leaves the messages unread, so reading them doesn't alter the mailbox for
            // the fetches that follow. A failed read isn't counted, and the total then falls short
            // of kPhone.
            if (s.MAPIReadMail(session, 0, i, MAPI_ENVELOPE_ONLY | MAPI_PEEK, 0, m, from, to, files) == SUCCESS_SUCCESS)
                ++r.envelopes;
        }
    }
    r.ms = double(t.nsecsElapsed()) / 1e6;
    r.roundTrips = s.RoundTrips() - rt;
    r.bytes = s.BytesRead() - bytes;
    r.ids = int(ids.size());
    return r;
}

void Print(const char* what, const Run& r, const char* target, bool met) {
    std::printf("%-36s %6d ids %6d envelopes %9.1f ms %3d round trips %10lld bytes   target: %s%s\n", what, r.ids,
                r.envelopes, r.ms, r.roundTrips, static_cast<long long>(r.bytes), target, Verdict(met));
}

// A delivery as the mail server's transport makes it: one message over LMTP (a socket of the calling
// thread's own).
bool DeliverOverLmtp(int port, int n) {
    QTcpSocket socket;
    socket.connectToHost("127.0.0.1", quint16(port));
    if (!socket.waitForConnected(10000))
        return false;
    // Each reply is read whole: its last line has a space after the code.
    const auto reply = [&](const char* code) {
        for (;;) {
            while (!socket.canReadLine())
                if (!socket.waitForReadyRead(60000))
                    return false;
            const QByteArray line = socket.readLine();
            if (line.size() >= 4 && line[3] == ' ')
                return line.startsWith(code);
        }
    };
    const auto say = [&](const QByteArray& line, const char* code) {
        socket.write(line + "\r\n");
        return reply(code);
    };
    QByteArray data = Message(n, true, true);
    data.replace("\r\n.", "\r\n.."); // dot-stuffing; the bench's messages have no such line
    return reply("220") && say("LHLO bench.callnote.test", "250") && say("MAIL FROM:<alice@callnote.test>", "250") &&
           say("RCPT TO:<carol@callnote.test>", "250") && say("DATA", "354") && say(data + "\r\n.", "250") &&
           say("QUIT", "221");
}

// Another program's IMAP connection: at the start and at the end it takes away what runs delivered (every
// UID past the `total` written ones), so that the kept mailbox stays as it was made.
class OtherProgram {
public:
    OtherProgram(int port, int total) : port_(port), total_(total) {}
    bool Open() {
        try {
            client_.ConnectTo({"127.0.0.1", port_, platform::imap::Security::None, {}});
            client_.Login("carol@callnote.test", "carol-pw");
            client_.Select("INBOX");
            return true;
        } catch (const platform::imap::ImapError& e) {
            std::fprintf(stderr, "the other program cannot log on: %s\n", e.what());
            return false;
        }
    }
    bool Clean() {
        try {
            client_.Noop();
            std::vector<std::uint32_t> later = client_.UidSearch("UID " + QByteArray::number(total_ + 1) + ":*");
            std::erase_if(later, [&](std::uint32_t uid) { return uid <= std::uint32_t(total_); });
            client_.UidRemove(later);
            return true;
        } catch (const platform::imap::ImapError& e) {
            std::fprintf(stderr, "the deliveries were not taken away: %s\n", e.what());
            return false;
        }
    }
    ~OtherProgram() {
        if (client_.IsConnected() && Clean())
            client_.Logout();
    }

private:
    int port_;
    int total_;
    platform::imap::ImapClient client_{60000};
};

// A plain IDLE client: the moment the server's notice of a new message reaches a client.
class PlainIdle {
public:
    bool Start(int port) {
        socket_.connectToHost("127.0.0.1", quint16(port));
        if (!socket_.waitForConnected(10000) || !Line("* OK"))
            return false;
        socket_.write("a LOGIN carol@callnote.test carol-pw\r\nb SELECT INBOX\r\nc IDLE\r\n");
        if (!Line("b OK") || !Line("+ "))
            return false;
        QObject::connect(&socket_, &QTcpSocket::readyRead, [this] {
            while (socket_.canReadLine())
                if (socket_.readLine().contains(" EXISTS") && noticeMs_ < 0)
                    noticeMs_ = NowMs();
        });
        return true;
    }
    void Expect() { noticeMs_ = -1; }
    double NoticeMs() const { return noticeMs_; }

private:
    bool Line(const QByteArray& start) {
        for (;;) {
            while (!socket_.canReadLine())
                if (!socket_.waitForReadyRead(60000))
                    return false;
            if (socket_.readLine().startsWith(start))
                return true;
        }
    }
    QTcpSocket socket_;
    double noticeMs_ = -1;
};

bool RunEventsUntil(const std::function<bool()>& done, int ms) {
    const double end = NowMs() + ms;
    while (!done()) {
        if (NowMs() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Arrival: another program delivers on a thread of its own; the service's IDLE watch tells the desk,
// which fetches at once. The figure is the listing's time after the plain client's notice.
struct Arrival {
    double afterNotice = 0; // the listing, after the plain client's notice
    double afterTold = 0;   // the listing, after the service's own watch told
    double toldLate = 0;    // the watch's notice after the plain client's (the server's doing)
};

std::vector<Arrival> Arrivals(platform::imap::ImapService& s, LHANDLE session, int port, int lmtpPort) {
    std::vector<Arrival> out;
    PlainIdle plain;
    if (!plain.Start(port))
        return out;
    bool told = false;
    auto watch = s.WatchChanges(session, [&] { told = true; });
    if (!watch)
        return out;
    RunEventsUntil([] { return false; }, 1000); // the watch's IDLE begins from the event loop
    for (int i = 0; i < kArrivals; ++i) {
        Fetch(s, session, false);
        const int before = Fetch(s, session, false).ids;
        told = false;
        plain.Expect();
        std::atomic<bool> delivered{false};
        std::thread deliver([&] { delivered = DeliverOverLmtp(lmtpPort, 1000 + i); });
        double listed = -1, toldAt = -1;
        const bool ok = RunEventsUntil(
            [&] {
                if (told) {
                    told = false;
                    const double at = NowMs();
                    if (Fetch(s, session, false).ids > before) {
                        listed = NowMs();
                        toldAt = at;
                    }
                }
                return listed >= 0 && plain.NoticeMs() >= 0;
            },
            20000);
        deliver.join();
        if (!ok || !delivered) {
            std::fprintf(stderr, "arrival %d: not listed within 20 s\n", i);
            return {};
        }
        out.push_back({listed - plain.NoticeMs(), listed - toldAt, toldAt - plain.NoticeMs()});
        RunEventsUntil([] { return false; }, 200);
    }
    return out;
}

} // namespace

constexpr char kUsage[] =
    "usage: bench_imap [SERVERS_DIR]\n"
    "       bench_imap --kept [DIR] [SERVERS_DIR]\n"
    "  without --kept  a mailbox of 100,000 messages, 1,000 of them phone messages, written afresh\n"
    "  --kept          the mailbox of 1,000,000 messages, 10,000 of them phone messages, kept between runs\n"
    "                  in DIR (default /var/cache/callnote-bench/imap-1m; outside the source tree and /tmp).\n"
    "                  DIR/Maildir is the Maildir, with Dovecot's own index (dovecot.index*, dovecot-uidlist)\n"
    "                  inside it, so that only the first run pays for indexing. The first run makes it with\n"
    "                  tools/make-imap-bench-mailbox.py (about 30 s) and Dovecot indexes it (about a\n"
    "                  minute); it takes about 4.3 GB of disk with the index (3.9 GB of messages, 24 MB\n"
    "                  dovecot.index, 330 MB dovecot.index.cache, 40 MB dovecot-uidlist).\n"
    "                  To remake it: rm -rf DIR.\n"
    "  SERVERS_DIR     the folder of running test mail servers (tools/mailservers.sh start DIR; for --kept\n"
    "                  start them with CALLNOTE_DOVECOT_LARGE=1, as the bench does for servers of its own);\n"
    "                  without it, servers of its own are started in a temporary folder and stopped at the end\n"
    "Needs root (the test servers' users). Deliveries go over LMTP; a run removes them again at its end.\n";

int main(int argc, char** argv) {
    if (callnote::bench::HelpAsked(argc, argv, kUsage))
        return 0;
    QCoreApplication app(argc, argv);
    bool kept = false;
    QString keptDir, dir;
    std::vector<const char*> rest;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--kept") == 0) {
            kept = true;
            // The next argument is the kept folder unless it is the servers' (they hold an "env").
            if (i + 1 < argc && argv[i + 1][0] != '-' && !QFile::exists(QString::fromLocal8Bit(argv[i + 1]) + "/env"))
                keptDir = QFileInfo(QString::fromLocal8Bit(argv[++i])).absoluteFilePath();
        } else {
            rest.push_back(argv[i]);
        }
    }
    if (rest.size() > 1) {
        std::fprintf(stderr, "too many arguments\n%s", kUsage);
        return 2;
    }
    if (!rest.empty() && (dir = callnote::bench::PathArgument(rest[0], "servers folder", true, kUsage)).isEmpty())
        return 2;
    if (kept && keptDir.isEmpty())
        keptDir = kKeptDefault;
    const int total = kept ? 1000000 : 100000;
    const int phones = kept ? 10000 : 1000;

    QTemporaryDir world;
    qputenv("XDG_CONFIG_HOME", (world.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (world.path() + "/data").toUtf8());
    qputenv("XDG_CACHE_HOME", (world.path() + "/cache").toUtf8());

    QTemporaryDir own;
    const bool started = dir.isEmpty();
    if (started) {
        dir = own.path();
        // As an office with a mailbox this large configures Dovecot: it trusts its index rather than
        // rescanning a million files after every change (tools/mailservers.sh).
        if (kept)
            qputenv("CALLNOTE_DOVECOT_LARGE", "1");
        if (!Script("start", dir)) {
            std::fprintf(stderr, "cannot start the mail servers\n");
            return 1;
        }
    }
    struct Stop {
        bool active;
        QString dir;
        ~Stop() {
            if (active)
                Script("stop", dir);
        }
    } stop{started, dir};
    const auto env = callnote::tests::ReadServerEnv(dir);
    if (env.value("CALLNOTE_MAILDIRS").isEmpty() || !QFileInfo(env.value("CALLNOTE_MAILDIRS")).isAbsolute()) {
        std::fprintf(stderr, "no test mail servers in %s (tools/mailservers.sh start DIR)\n", qPrintable(dir));
        return 1;
    }
    const int port = env.value("CALLNOTE_IMAP_PORT").toInt();
    const int lmtpPort = env.value("CALLNOTE_LMTP_PORT").toInt();

    QElapsedTimer t;
    t.start();
    const QString home = env.value("CALLNOTE_MAILDIRS") + "/carol";
    if (kept ? !UseKeptMaildir(keptDir, home, total, phones) : !FillMaildir(home + "/Maildir", total, phones)) {
        std::fprintf(stderr, "cannot write the Maildir\n");
        return 1;
    }
    std::printf("mailbox: %d messages, %d phone messages, %s in %.0f ms\n", total, phones,
                kept ? qPrintable("kept in " + keptDir) : "written", t.elapsed() * 1.0);

    using platform::WritePrivateProfileString;
    WritePrivateProfileString("Profile", "Service", "imap", "MAILPROF.INI");
    WritePrivateProfileString("IMAP", "Host", "127.0.0.1", "MAILPROF.INI");
    WritePrivateProfileString("IMAP", "Port", env.value("CALLNOTE_IMAP_PORT"), "MAILPROF.INI");
    WritePrivateProfileString("IMAP", "Security", "none", "MAILPROF.INI");
    WritePrivateProfileString("IMAP", "User", "carol@callnote.test", "MAILPROF.INI");

    // The server's own first look: Dovecot indexes the Maildir and reads every file's headers for the first
    // search of the class header (on the kept mailbox only the first run does). A cost of the server,
    // reported apart; its cache file is thrown away so that the first fetch below knows nothing.
    {
        platform::imap::ImapService s;
        LHANDLE session = 0;
        t.restart();
        if (s.MAPILogon(0, {}, "carol-pw", 0, 0, session) != SUCCESS_SUCCESS) {
            std::fprintf(stderr, "logon failed: %s\n", qPrintable(s.LastError()));
            return 1;
        }
        const double logon = t.elapsed();
        const Run first = Fetch(s, session, true);
        std::printf("server warm-up (once): logon with indexing %.0f ms, first search and fetch %.0f ms\n", logon,
                    first.ms);
    }
    QDir(world.path() + "/cache").removeRecursively();

    OtherProgram other(port, total);
    if (!other.Open() || !other.Clean())
        return 1;
    platform::imap::ImapService s;
    LHANDLE session = 0;
    if (s.MAPILogon(0, {}, "carol-pw", 0, 0, session) != SUCCESS_SUCCESS) {
        std::fprintf(stderr, "logon failed: %s\n", qPrintable(s.LastError()));
        return 1;
    }
    const Run full = Fetch(s, session, true);
    const Run unchanged = Fetch(s, session, false);
    if (!DeliverOverLmtp(lmtpPort, 0)) {
        std::fprintf(stderr, "the delivery over LMTP failed\n");
        return 1;
    }
    const Run forced = Fetch(s, session, true);
    const std::vector<Arrival> arrivals = Arrivals(s, session, port, lmtpPort);
    s.MAPILogoff(session, 0, 0, 0);

    // A later start: a new service and session, with what the first one kept.
    platform::imap::ImapService later;
    t.restart();
    if (later.MAPILogon(0, {}, "carol-pw", 0, 0, session) != SUCCESS_SUCCESS) {
        std::fprintf(stderr, "logon failed: %s\n", qPrintable(later.LastError()));
        return 1;
    }
    const double laterLogon = double(t.nsecsElapsed()) / 1e6;
    const Run again = Fetch(later, session, true);

    std::printf("\n%d messages, %d phone messages (figures of this run)\n", total, phones);
    if (kept) {
        Print("first fetch (new session, nothing known)", full, "<= 2000 ms", full.ms <= 2000);
        Print("unchanged check", unchanged, "<= 50 ms in 1 round trip",
              unchanged.ms <= 50 && unchanged.roundTrips <= 1);
        Print("forced fetch after one delivery", forced, "<= 200 ms", forced.ms <= 200);
    } else {
        Print("first fetch (new session, nothing known)", full, "under 1000 ms", full.ms < 1000);
        Print("unchanged check", unchanged, "under 50 ms in at most 3 round trips",
              unchanged.ms < 50 && unchanged.roundTrips <= 3);
        Print("forced fetch after one delivery", forced, "no target", true);
    }
    std::printf("%-36s logon %.1f ms\n", "later start (cache kept)", laterLogon);
    Print("  then every id and envelope", again, "no target", true);
    if (arrivals.empty()) {
        std::printf("arrival: not measured   MISS\n");
    } else {
        const auto median = [&](double Arrival::*field) {
            std::vector<double> v;
            for (const Arrival& a : arrivals)
                v.push_back(a.*field);
            std::sort(v.begin(), v.end());
            return std::pair{v[v.size() / 2], v.back()};
        };
        const auto [notice, noticeWorst] = median(&Arrival::afterNotice);
        const auto [told, toldWorst] = median(&Arrival::afterTold);
        const auto [late, lateWorst] = median(&Arrival::toldLate);
        std::printf("arrival after the server's IDLE notice, %d deliveries: median %.1f ms, worst %.1f ms   "
                    "target: within 50 ms%s\n",
                    int(arrivals.size()), notice, noticeWorst, Verdict(notice <= 50));
        std::printf("  of which the service's own IDLE notice came after the plain client's: median %.1f ms, "
                    "worst %.1f ms\n",
                    late, lateWorst);
        std::printf("  listed after the service's own IDLE notice: median %.1f ms, worst %.1f ms\n", told, toldWorst);
    }
    std::printf("peak memory of the whole process (VmHWM): %.1f MB\n", bench::PeakResidentMb());
    const bool counts = full.ids == phones && full.envelopes == phones && forced.ids == phones + 1 &&
                        again.ids == phones + 1 + int(arrivals.size());
    if (!counts)
        std::printf("ids listed: first %d, forced %d, later %d   MISS (expected %d, %d, %d)\n", full.ids, forced.ids,
                    again.ids, phones, phones + 1, phones + 1 + int(arrivals.size()));
    return 0;
}
