// The IMAP service against a local Dovecot whose INBOX holds 100,000 messages, 1,000 of them phone
// messages: the forced fetch's mail traffic (every id and every envelope, from a new session), and a
// fetch that finds nothing changed, each with its time and round trips, beside the targets.
//
//   bench_imap [SERVERS_DIR]   (servers of its own are started, and stopped at the end, when none is given)

#include "bench/BenchUsage.h"
#include "platform/Profile.h"
#include "platform/imap/ImapService.h"
#include "tests/support/ServerEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <unistd.h>

using namespace callnote;
using namespace callnote::mail;

namespace {

constexpr int kTotal = 100000;
constexpr int kPhone = 1000;
const QString kClass = "IPM.CallnoteSlip.PhoneMsg";

bool Script(const QString& command, const QString& dir) {
    QString script = QCoreApplication::applicationDirPath() + "/../tools/mailservers.sh";
    if (!QFile::exists(script))
        script = qEnvironmentVariable("CALLNOTE_SOURCE_DIR") + "/tools/mailservers.sh";
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start("bash", {script, command, dir});
    return p.waitForFinished(120000) && p.exitCode() == 0;
}

// Writes the mailbox straight into Dovecot's Maildir: far faster than delivering 100,000 messages.
bool FillMaildir(const QString& maildir) {
    for (const char* sub : {"cur", "new", "tmp"})
        if (!QDir().mkpath(maildir + "/" + sub))
            return false;
    const qint64 base = QDateTime::currentSecsSinceEpoch() - kTotal;
    for (int i = 0; i < kTotal; ++i) {
        const bool phone = i % (kTotal / kPhone) == 0;
        QByteArray m = "From: Alice Archer <alice@callnote.test>\r\nTo: Carol Carter <carol@callnote.test>\r\n"
                       "Message-ID: <" +
                       QByteArray::number(i) +
                       ".bench@callnote.test>\r\n"
                       "Date: Mon, 4 Mar 2024 05:06:07 +0000\r\n";
        m += phone ? "Subject: PHONE: caller " + QByteArray::number(i) +
                         "\r\nX-Message-Class: IPM.CallnoteSlip.PhoneMsg\r\n"
                   : "Subject: ordinary mail " + QByteArray::number(i) + "\r\n";
        m += "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n";
        m += phone ? "DATE:\t3/4/2024\r\nTIME:\t5:06 AM\r\nNAME:\tCaller\r\nMESSAGE:\tPlease call back."
                   : QByteArray(600, 'x') + "\r\n";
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
    const int rt = s.RoundTrips();
    const qint64 bytes = s.BytesRead();
    QElapsedTimer t;
    t.start();
    QStringList ids;
    QString id;
    while (s.MAPIFindNext(session, 0, kClass, id, 0, 0, id) == SUCCESS_SUCCESS)
        ids << id;
    if (envelopes) {
        for (const QString& i : ids) {
            MapiMessage m;
            MapiRecipDesc from;
            std::vector<MapiRecipDesc> to;
            std::vector<MapiFileDesc> files;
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

} // namespace

constexpr char kUsage[] =
    "usage: bench_imap [SERVERS_DIR]\n"
    "  SERVERS_DIR  the folder of running test mail servers (tools/mailservers.sh start DIR); without it,\n"
    "               servers of its own are started in a temporary folder and stopped at the end\n";

int main(int argc, char** argv) {
    if (callnote::bench::HelpAsked(argc, argv, kUsage))
        return 0;
    if (argc > 2) {
        std::fprintf(stderr, "too many arguments\n%s", kUsage);
        return 2;
    }
    QCoreApplication app(argc, argv);
    QString dir;
    if (argc > 1 && (dir = callnote::bench::PathArgument(argv[1], "servers folder", true, kUsage)).isEmpty())
        return 2;
    QTemporaryDir world;
    qputenv("XDG_CONFIG_HOME", (world.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (world.path() + "/data").toUtf8());

    QTemporaryDir own;
    const bool started = dir.isEmpty();
    if (started) {
        dir = own.path();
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

    QElapsedTimer t;
    t.start();
    if (!FillMaildir(env.value("CALLNOTE_MAILDIRS") + "/carol/Maildir")) {
        std::fprintf(stderr, "cannot write the Maildir\n");
        return 1;
    }
    std::printf("mailbox: %d messages, %d phone messages, written in %.0f ms\n", kTotal, kPhone, t.elapsed() * 1.0);

    using platform::WritePrivateProfileString;
    WritePrivateProfileString("Profile", "Service", "imap", "MAILPROF.INI");
    WritePrivateProfileString("IMAP", "Host", "127.0.0.1", "MAILPROF.INI");
    WritePrivateProfileString("IMAP", "Port", env.value("CALLNOTE_IMAP_PORT"), "MAILPROF.INI");
    WritePrivateProfileString("IMAP", "Security", "none", "MAILPROF.INI");
    WritePrivateProfileString("IMAP", "User", "carol@callnote.test", "MAILPROF.INI");

    // The server's own first look: Dovecot indexes the Maildir and reads every file's headers for the first
    // search of the class header. A one-time cost of the server, reported apart.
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

    platform::imap::ImapService s;
    LHANDLE session = 0;
    if (s.MAPILogon(0, {}, "carol-pw", 0, 0, session) != SUCCESS_SUCCESS)
        return 1;
    const Run full = Fetch(s, session, true);
    const Run unchanged = Fetch(s, session, false);
    std::printf("full forced fetch (new session): %d ids, %d envelopes, %.1f ms, %d round trips, %lld bytes read"
                "   target: under 1000 ms\n",
                full.ids, full.envelopes, full.ms, full.roundTrips, static_cast<long long>(full.bytes));
    std::printf("unchanged fetch: %d ids, %.2f ms, %d round trips, %lld bytes read"
                "   target: under 50 ms in at most 3 round trips\n",
                unchanged.ids, unchanged.ms, unchanged.roundTrips, static_cast<long long>(unchanged.bytes));
    const bool ok = full.ids == kPhone && full.envelopes == kPhone && full.ms < 1000 && unchanged.ms < 50 &&
                    unchanged.roundTrips <= 3;
    std::printf("%s\n", ok ? "targets met" : "TARGETS MISSED");
    return 0;
}
