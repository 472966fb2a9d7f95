// A server that sends without end (a line that never ends, literal after literal, one response that
// never ends) costs the client a bounded amount of memory on both of its connections, the command one and
// the IDLE watch's: past a cap the connection ends as a protocol error saying why.

#include "platform/imap/IdleWatch.h"
#include "platform/imap/ImapClient.h"
#include "platform/imap/ResponseReader.h"
#include "tests/imap/ScriptedServer.h"
#include "tests/support/Wait.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace callnote;
using namespace callnote::platform::imap;
using callnote::tests::ScriptedServer;

namespace {

constexpr qint64 MiB = 1024 * 1024;
// The address sanitizer keeps freed blocks in quarantine and pads every allocation, so the checked build
// grows by its own bookkeeping as well; without the caps the growth would still be without end there.
#ifdef __SANITIZE_ADDRESS__
constexpr qint64 GrowthLimit = 400 * MiB;
#else
constexpr qint64 GrowthLimit = 100 * MiB;
#endif

// kB of a /proc/self/status field ("VmRSS", "VmHWM").
qint64 StatusKb(const char* field) {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(QByteArray(field) + ':'))
            return line.mid(qstrlen(field) + 1).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Growth of the process's peak memory over its memory before `run`, in bytes.
qint64 PeakGrowth(const std::function<void()>& run) {
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5"); // resets VmHWM to the present VmRSS
    clear.close();
    const qint64 before = StatusKb("VmRSS");
    run();
    return (StatusKb("VmHWM") - before) * 1024;
}

struct Flood {
    const char* what;
    QByteArray start;                        // the first piece of the answer
    std::function<QByteArray(qint64)> piece; // every later one
    const char* error;                       // what the error says
};

std::vector<Flood> Floods() {
    const QByteArray block(64 * 1024, 'a');
    const QByteArray literal(400 * 1000, 'b');
    const QByteArray segment(MiB, 'c');
    return {
        {"an untagged line that never ends", "* OK ", [block](qint64) { return block; }, "line longer"},
        {"an endless chain of 400 KB literals", "* 1 FETCH (BODY[1] {400000}\r\n",
         [literal](qint64 n) { return literal + " BODY[" + QByteArray::number(n + 1) + "] {400000}\r\n"; },
         "literals of more"},
        {"one response of 1 MB lines joined by one-byte literals", "* 1 FETCH (X {1}\r\n",
         [segment](qint64) { return "x " + segment + " {1}\r\n"; }, "response longer"},
    };
}

// The stream a server answers `command` with: the flood, endless.
ScriptedServer::Stream Flooding(const Flood& flood, const QByteArray& command,
                                const ScriptedServer::Answer& otherwise) {
    return [=](const QByteArray& tag, const QByteArray& line, qint64 piece) -> QByteArray {
        if (!line.mid(tag.size() + 1).startsWith(command))
            return piece == 0 ? otherwise(tag, line) : QByteArray();
        if (command == "IDLE" && piece == 0)
            return "+ idling\r\n";
        const qint64 n = command == "IDLE" ? piece - 1 : piece;
        return n == 0 ? flood.start : flood.piece(n);
    };
}

// A NOOP answered by `flood` ends the command connection as a protocol error, within memory.
void ExpectCommandFloodEnds(const Flood& flood) {
    SCOPED_TRACE(flood.what);
    ScriptedServer server(
        "* OK [CAPABILITY IMAP4rev1 AUTH=PLAIN SASL-IR] ready\r\n",
        Flooding(flood, "NOOP", [](const QByteArray& tag, const QByteArray&) { return tag + " OK done\r\n"; }));
    ImapClient client(20000);
    QString error;
    int kind = -1;
    const qint64 growth = PeakGrowth([&] {
        try {
            client.ConnectTo({"127.0.0.1", server.port(), Security::None, {}});
            client.Noop();
        } catch (const ImapError& e) {
            error = e.Message();
            kind = e.ErrorKind();
        }
    });
    std::printf("command connection, %s: %.1f MB grown, %.1f MB sent by the server\n", flood.what, double(growth) / 1e6,
                double(server.sent()) / 1e6);
    EXPECT_EQ(kind, ImapError::Protocol) << error.toStdString();
    EXPECT_TRUE(error.contains(flood.error)) << error.toStdString();
    EXPECT_FALSE(client.IsConnected());
    EXPECT_LE(growth, GrowthLimit);
}

TEST(ImapBounded, FloodsOnTheCommandConnectionEndItWithinMemory) {
    for (const Flood& flood : Floods())
        ExpectCommandFloodEnds(flood);
}

// Small responses without end to one command: each is whole, so only their sum can stop them.
TEST(ImapBounded, SmallResponsesWithoutEndToOneCommandEndItWithinMemory) {
    QByteArray block;
    while (block.size() < 64 * 1024)
        block += "* 1 RECENT\r\n";
    ExpectCommandFloodEnds(
        {"small responses without end", block, [block](qint64) { return block; }, "more responses to one command"});
}

TEST(ImapBounded, FloodsOnTheIdleConnectionEndItWithinMemory) {
    for (const Flood& flood : Floods()) {
        SCOPED_TRACE(flood.what);
        const auto answer = [](const QByteArray& tag, const QByteArray& line) -> QByteArray {
            const QByteArray verb = line.mid(tag.size() + 1).split(' ').first().trimmed();
            if (verb == "CAPABILITY")
                return "* CAPABILITY IMAP4rev1 IDLE AUTH=PLAIN SASL-IR\r\n" + tag + " OK done\r\n";
            return tag + " OK done\r\n";
        };
        ScriptedServer server("* OK ready\r\n", Flooding(flood, "IDLE", answer));
        IdleWatch::Timing timing;
        timing.firstRetryMs = 60000; // one connection is enough to see
        IdleWatch watch({"127.0.0.1", server.port(), Security::None, {}}, "bob", "pw", "INBOX", {}, timing);
        bool ended = false;
        const qint64 growth = PeakGrowth([&] {
            ended = tests::WaitUntil([&] { return watch.CurrentStatus() == IdleWatch::Status::Retrying; }, 60000,
                                     "the watch ends the flooded connection");
        });
        std::printf("IDLE connection, %s: %.1f MB grown, %.1f MB sent by the server\n", flood.what,
                    double(growth) / 1e6, double(server.sent()) / 1e6);
        ASSERT_TRUE(ended);
        EXPECT_GE(watch.IdlesStarted(), 1);
        EXPECT_TRUE(watch.LastError().contains(flood.error)) << watch.LastError().toStdString();
        EXPECT_LE(growth, GrowthLimit);
    }
}

// The caps themselves, piece by piece as bytes come: a response at a cap is read whole, one byte past is
// refused, and what follows a response waits for the next.
TEST(ImapBounded, ReaderTakesResponsesUpToEachCap) {
    ResponseReader r;
    r.Add("* 1 FETCH (BODY[] {5}\r\nab");
    EXPECT_FALSE(r.Next());
    r.Add("cde)\r\n* 2 EXI");
    EXPECT_EQ(r.Next().value_or("none"), "* 1 FETCH (BODY[] {5}\r\nabcde)\r\n");
    EXPECT_FALSE(r.Next());
    r.Add("STS\r\n");
    EXPECT_EQ(r.Next().value_or("none"), "* 2 EXISTS\r\n");

    const auto refused = [](const QByteArray& bytes) {
        ResponseReader reader;
        try {
            for (qsizetype at = 0; at < bytes.size(); at += ResponseReader::ChunkBytes) {
                reader.Add(bytes.mid(at, ResponseReader::ChunkBytes));
                while (reader.Next()) {
                }
            }
        } catch (const ImapError& e) {
            return e.ErrorKind() == ImapError::Protocol && reader.Held() == 0;
        }
        return false;
    };
    const QByteArray atLine = "* " + QByteArray(MaxResponseLineBytes - 4, 'a') + "\r\n";
    EXPECT_FALSE(refused(atLine));
    EXPECT_TRUE(refused("* a" + atLine.mid(2)));
    const QByteArray lit = QByteArray::number(MaxResponseLiteralBytes / 2);
    const QByteArray half(MaxResponseLiteralBytes / 2, 'b');
    const QByteArray twoHalves = "* 1 FETCH (A {" + lit + "}\r\n" + half + " B {" + lit + "}\r\n" + half + ")\r\n";
    EXPECT_FALSE(refused(twoHalves));
    EXPECT_TRUE(refused("* 1 FETCH (A {" + lit + "}\r\n" + half + " B {" + lit + "}\r\n" + half + " C {1}\r\n"));
}

} // namespace
