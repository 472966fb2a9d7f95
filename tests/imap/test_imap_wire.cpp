// What the IMAP client does with a server that says things no sound server says: literal lengths that are
// no lengths, refusals of one-word commands, and certificates that name the host only where they must not.

#include "platform/imap/ImapClient.h"
#include "platform/imap/TlsRules.h"
#include "tests/imap/ScriptedServer.h"
#include "tests/imap/TestCertificate.h"
#include "tests/support/TestWorld.h"

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslSocket>
#include <QTemporaryDir>
#include <atomic>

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
    // Nesting that would run the stack out is refused the same way; ordinary nesting reads.
    bool deep = false;
    try {
        Tokenize("* 1 FETCH " + QByteArray(1 << 20, '('));
    } catch (const ImapError& e) {
        deep = e.ErrorKind() == ImapError::Protocol;
    }
    EXPECT_TRUE(deep);
    EXPECT_EQ(Tokenize("* 1 FETCH " + QByteArray(50, '(') + QByteArray(50, ')')).size(), 4u);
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
    for (const QByteArray& greeting : {QByteArray("* OK [CAPABILITY IMAP4rev1] hello {9223372036854775807}\r\n"),
                                       QByteArray("* OK [CAPABILITY IMAP4rev1] hello {4294967296}\r\n")}) {
        const auto [error, kind] = Attempt(
            greeting, [](const QByteArray&, const QByteArray&) { return QByteArray(); }, [](ImapClient&) {});
        EXPECT_EQ(kind, ImapError::Protocol) << greeting.constData() << error.toStdString();
        EXPECT_TRUE(error.contains("literal")) << error.toStdString();
    }
    // Text that only ends in braces is no literal.
    const auto [error, kind] = Attempt(
        "* OK [CAPABILITY IMAP4rev1] see {this}\r\n",
        [](const QByteArray& tag, const QByteArray&) { return tag + " OK done\r\n"; }, [](ImapClient& c) { c.Noop(); });
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

// The refusal of a command names the command, one word or more.
TEST(ImapWire, RefusalNamesTheCommand) {
    const auto answer = [](const QByteArray& tag, const QByteArray&) { return tag + " NO not now\r\n"; };
    auto [error, kind] = Attempt(Greeting(), answer, [](ImapClient& c) { c.Noop(); });
    EXPECT_EQ(error, "The server refused NOOP: not now");
    EXPECT_EQ(kind, ImapError::Refused);
    std::tie(error, kind) = Attempt(Greeting(), answer, [](ImapClient& c) { c.Select("INBOX"); });
    EXPECT_EQ(error, "The server refused SELECT: not now");
    std::tie(error, kind) = Attempt(Greeting(), answer, [](ImapClient& c) { c.UidFetch({1, 2}, "FLAGS"); });
    EXPECT_EQ(error, "The server refused UID FETCH: not now");
}

// The numbers of SELECT's response codes are read whole, one digit or ten, and as the server says them
// each time: a mailbox made anew (a smaller UIDVALIDITY) or one that took a message (a larger UIDNEXT).
TEST(ImapWire, SelectReadsUidValidityAndUidNextExactly) {
    const struct {
        QByteArray untagged;
        MailboxState state;
    } selects[] = {
        {"* 3 EXISTS\r\n* OK [UIDVALIDITY 7] UIDs valid\r\n* OK [UIDNEXT 4] Predicted next UID\r\n", {7, 4, 3, 0}},
        {"* 0 EXISTS\r\n* OK [UIDVALIDITY 1]\r\n* OK [UIDNEXT 1]\r\n", {1, 1, 0, 0}},
        {"* 2 EXISTS\r\n* OK [UIDNEXT 9] x\r\n* OK [UIDVALIDITY 5] x\r\n", {5, 9, 2, 0}},
        {"* 12 EXISTS\r\n* OK [UIDVALIDITY 4294967295] x\r\n* OK [UIDNEXT 1234567890] x\r\n",
         {4294967295u, 1234567890u, 12, 0}},
        {"* 1 EXISTS\r\n* OK [UIDVALIDITY 3] x\r\n* OK [UIDNEXT 10] x\r\n", {3, 10, 1, 0}},
    };
    std::atomic<size_t> next{0};
    const auto answer = [&](const QByteArray& tag, const QByteArray& line) -> QByteArray {
        if (!line.contains("SELECT"))
            return tag + " OK done\r\n";
        const size_t i = next++;
        return (i < std::size(selects) ? selects[i].untagged : QByteArray()) + tag + " OK [READ-WRITE] done\r\n";
    };
    std::vector<MailboxState> got;
    const auto [error, kind] = Attempt(Greeting(), answer, [&](ImapClient& c) {
        for (size_t i = 0; i < std::size(selects); ++i)
            got.push_back(c.Select("INBOX"));
    });
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(got.size(), std::size(selects));
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].uidValidity, selects[i].state.uidValidity) << i;
        EXPECT_EQ(got[i].uidNext, selects[i].state.uidNext) << i;
        EXPECT_EQ(got[i].messages, selects[i].state.messages) << i;
    }
}

class ImapHostName : public tests::TestWorld {
protected:
    // A self-signed certificate for `subject` with these subjectAltName entries (none when empty).
    bool MakeCertificate(const QString& subject, const QString& altNames, QByteArray& cert, QByteArray& key) {
        return tests::MakeCertificate(root(), subject, altNames, cert, key);
    }
};

// Where a certificate lists names of its own (subjectAltName), its common name does not count: a host
// named only there is not the certificate's (RFC 6125). Without such names the common name still does.
TEST_F(ImapHostName, CommonNameCountsOnlyWithoutAltNames) {
    struct Case {
        const char* what;
        const char* subject;
        const char* altNames;
        const char* host;
        bool accepted;
    } cases[] = {
        {"host only in the CN, others in the SAN", "/CN=localhost", "DNS:mail.other.test", "localhost", false},
        {"IP only in the CN, a name in the SAN", "/CN=127.0.0.1", "DNS:mail.other.test", "127.0.0.1", false},
        {"host in the SAN", "/CN=mail.other.test", "DNS:mail.other.test,DNS:localhost", "localhost", true},
        {"host matched by a SAN wildcard is not a bare name", "/CN=localhost", "DNS:*.localhost", "localhost", false},
        {"IP in the SAN", "/CN=whatever", "IP:127.0.0.1", "127.0.0.1", true},
        {"no SAN at all: the CN", "/CN=localhost", "", "localhost", true},
    };
    for (const Case& c : cases) {
        QByteArray cert, key;
        ASSERT_TRUE(MakeCertificate(c.subject, c.altNames, cert, key)) << "openssl req failed";
        const QString caFile = root() + "/trusted.pem";
        WriteFile(caFile, cert);
        tests::ScriptedServer server(
            Greeting(), [](const QByteArray& tag, const QByteArray&) { return tag + " OK done\r\n"; }, cert, key);
        ImapClient client(5000);
        QString error;
        try {
            client.ConnectTo({c.host, server.port(), Security::Tls, caFile});
            client.Noop();
        } catch (const ImapError& e) {
            error = e.Message();
        }
        if (c.accepted) {
            EXPECT_TRUE(error.isEmpty()) << c.what << ": " << error.toStdString();
        } else {
            EXPECT_TRUE(error.contains("host name", Qt::CaseInsensitive)) << c.what << ": " << error.toStdString();
        }
    }
}

// A wildcard stands for one whole left-most label under at least two others: "*.test" names no host,
// and "*.callnote.test" does not reach two labels down. The rule every connection keeps, asked directly.
TEST_F(ImapHostName, AWildcardCoversOneLabelUnderTwoOrMore) {
    const struct {
        const char* san;
        const char* host;
        bool named;
    } cases[] = {
        {"DNS:*.test", "mail.test", false},
        {"DNS:*.callnote.test", "a.b.callnote.test", false},
        {"DNS:*.callnote.test", "callnote.test", false},
        {"DNS:*.callnote.test", "mail.callnote.test", true},
        {"DNS:*.Callnote.TEST", "MAIL.callnote.test", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.san) + " for " + c.host);
        QByteArray cert, key;
        ASSERT_TRUE(MakeCertificate("/CN=wildcard", c.san, cert, key)) << "openssl req failed";
        EXPECT_EQ(platform::imap::CertificateNamesHost(QSslCertificate(cert), c.host), c.named);
    }
}

// Security "none" is for this computer only, whether the server is named or given as an address.
TEST(ImapWire, NoTlsIsRefusedBeyondLoopbackForAddressesAsForNames) {
    const struct {
        const char* host;
        bool allowed;
    } cases[] = {
        {"mail.callnote.test", false}, {"192.0.2.10", false}, {"10.0.0.1", false},  {"2001:db8::1", false},
        {"::ffff:192.0.2.10", false},  {"127.0.0.1", true},   {"127.8.9.10", true}, {"::1", true},
        {"localhost", true},
    };
    for (const auto& c : cases) {
        QSslSocket socket;
        bool refused = false;
        try {
            platform::imap::PrepareSocket(socket, {c.host, 143, Security::None, {}});
        } catch (const ImapError& e) {
            refused = e.ErrorKind() == ImapError::Config && e.Message().contains("only over TLS");
        }
        EXPECT_EQ(refused, !c.allowed) << c.host;
    }
}

} // namespace
