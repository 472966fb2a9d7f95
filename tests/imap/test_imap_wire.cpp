// What the IMAP client does with a server that says things no sound server says: literal lengths that are
// no lengths, refusals of one-word commands, and certificates that name the host only where they must not.

#include "platform/imap/ImapClient.h"
#include "tests/imap/ScriptedServer.h"
#include "tests/support/TestWorld.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace callnote;
using namespace callnote::platform::imap;
using callnote::tests::ScriptedServer;

namespace {

QByteArray Greeting() {
    return "* OK [CAPABILITY IMAP4rev1 AUTH=PLAIN SASL-IR] ready\r\n";
}

// The error of connecting to a scripted server and running `run` there; empty when none.
std::pair<QString, int> Attempt(const QByteArray& greeting, const ScriptedServer::Answer& answer,
                                const std::function<void(ImapClient&)>& run) {
    ScriptedServer server(greeting, answer);
    ImapClient client(3000);
    try {
        client.ConnectTo({"127.0.0.1", server.port(), Security::None, {}});
        run(client);
    } catch (const ImapError& e) {
        return {e.Message(), e.ErrorKind()};
    }
    return {{}, -1};
}

// A literal length is digits of a sane size. Before, "{-5}" made the tokenizer step backwards for ever
// (growing without end), and a length past any memory waited for bytes that never come, or overflowed.
TEST(ImapWire, LiteralLengthsThatAreNoLengthsAreProtocolErrors) {
    const char* lines[] = {
        "* 1 FETCH (UID 7 BODY[] {-5}\r\nabcde)",
        "* 1 FETCH (UID 7 BODY[] {9223372036854775807}\r\nabcde)",
        "* 1 FETCH (UID 7 BODY[] {18446744073709551621}\r\nabcde)",
        "* 1 FETCH (UID 7 BODY[] {999999999999}\r\nabcde)",
        "* 1 FETCH (UID 7 BODY[] {4x}\r\nabcde)",
    };
    for (const char* line : lines) {
        bool refused = false;
        try {
            Tokenize(line);
        } catch (const ImapError& e) {
            refused = e.ErrorKind() == ImapError::Protocol && e.Message().contains("literal");
        }
        EXPECT_TRUE(refused) << line;
    }
    // A sound literal, and one cut short at the end of the data, still read.
    auto v = Tokenize("* 1 FETCH (UID 7 BODY[] {5}\r\nabcde)");
    ASSERT_EQ(v.size(), 4u);
    ASSERT_EQ(v[3].list.size(), 4u);
    EXPECT_EQ(v[3].list[3].text, "abcde");
    v = Tokenize("* 1 FETCH (BODY[] {50}\r\nabc");
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[3].list[1].text, "abc");

    // On the wire: a greeting announcing an endless literal ends the connection at once as a protocol
    // error, instead of waiting until the time-out (or memory) runs out.
    for (const QByteArray& greeting :
         {QByteArray("* OK [CAPABILITY IMAP4rev1] hello {9223372036854775807}\r\n"),
          QByteArray("* OK [CAPABILITY IMAP4rev1] hello {4294967296}\r\n")}) {
        const auto [error, kind] =
            Attempt(greeting, [](const QByteArray&, const QByteArray&) { return QByteArray(); }, [](ImapClient&) {});
        EXPECT_EQ(kind, ImapError::Protocol) << greeting.constData() << error.toStdString();
        EXPECT_TRUE(error.contains("literal")) << error.toStdString();
    }
    // Text that only ends in braces is no literal.
    const auto [error, kind] = Attempt("* OK [CAPABILITY IMAP4rev1] see {this}\r\n",
                                       [](const QByteArray& tag, const QByteArray&) { return tag + " OK done\r\n"; },
                                       [](ImapClient& c) { c.Noop(); });
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

} // namespace
