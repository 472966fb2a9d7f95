// One certificate rule on every connection: the IMAP client, the IDLE watch, SMTP and the directory each
// meet the same table of certificates, and accept or refuse each alike. A refused server gets no user name
// or password.

#include "platform/imap/IdleWatch.h"
#include "platform/imap/ImapClient.h"
#include "platform/imap/LdapDirectory.h"
#include "platform/imap/SmtpSubmit.h"
#include "tests/imap/ScriptedServer.h"
#include "tests/imap/TestCertificate.h"
#include "tests/support/TestWorld.h"
#include "tests/support/Wait.h"

#include <QFile>
#include <QHostInfo>
#include <QProcess>

using namespace callnote;
using namespace callnote::platform::imap;
using callnote::tests::ScriptedServer;

namespace {

// Runs one table of certificates through four kinds of connection. For each row RunTable makes a
// self-signed certificate, starts a TLS server that shows it, and calls the test's attempt, which
// reports whether the connection was taken and whether it was refused over the names. Each test
// supplies the server's script and turns its client's own errors into those two answers. A refusal
// for some other reason therefore fails the row instead of passing as the expected one.
struct Case {
    const char* what;
    const char* subject;
    // In openssl's subjectAltName form; an empty string makes a certificate without that
    // extension.
    const char* altNames;
    // The name or address the client is told to connect to, and so the one the certificate must
    // carry.
    const char* host;
    bool accepted;
};

// The rule behind the rows: once there is a SAN, the CN no longer counts, and an entry must be of
// the kind asked for, so DNS:localhost does not serve 127.0.0.1. Without a SAN the CN is accepted
// for a host name but not for an IP address. A wildcard needs a label in front: *.localhost does
// not cover localhost.
const Case kCases[] = {
    {"host only in the CN, others in the SAN", "/CN=localhost", "DNS:mail.other.test", "localhost", false},
    {"IP only in the CN, a name in the SAN", "/CN=127.0.0.1", "DNS:mail.other.test", "127.0.0.1", false},
    {"IP only in the CN, no SAN", "/CN=127.0.0.1", "", "127.0.0.1", false},
    {"host in the SAN", "/CN=mail.other.test", "DNS:mail.other.test,DNS:localhost", "localhost", true},
    {"host matched by a SAN wildcard is not a bare name", "/CN=localhost", "DNS:*.localhost", "localhost", false},
    {"IP in the SAN", "/CN=whatever", "IP:127.0.0.1", "127.0.0.1", true},
    {"a name asked, only an IP in the SAN", "/CN=localhost", "IP:127.0.0.1", "localhost", false},
    {"an IP asked, only a name in the SAN", "/CN=127.0.0.1", "DNS:localhost", "127.0.0.1", false},
    {"no SAN at all: the CN", "/CN=localhost", "", "localhost", true},
};

class TlsNames : public tests::TestWorld {
protected:
    // A self-signed certificate for `subject` with these subjectAltName entries (none when empty).
    bool MakeCertificate(const QString& subject, const QString& altNames, QByteArray& cert, QByteArray& key) {
        return tests::MakeCertificate(root(), subject, altNames, cert, key);
    }
    static void WriteFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        // ASSERT_TRUE needs a function returning void, and on failure it leaves this helper, not
        // its caller.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Runs `connect` against a TLS server showing each certificate of the table, answering with `answer`;
    // `connect` says whether the connection was taken, and whether it refused the certificate for its names.
    using Attempt = std::function<std::pair<bool, bool>(const Endpoint&, ScriptedServer&)>;
    // `name` takes the place of "localhost" throughout a row; when it is empty, the rows that
    // connect to a host name are left out.
    void RunTable(const char* connection, const QByteArray& greeting, const ScriptedServer::Answer& answer,
                  const Attempt& attempt, const QString& name = "localhost") {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(connection) + ": " + c.what);
            const auto named = [&](const char* text) { return QString(text).replace("localhost", name); };
            if (name.isEmpty() && QString(c.host) == "localhost")
                continue;
            QByteArray cert, key;
            ASSERT_TRUE(MakeCertificate(named(c.subject), named(c.altNames), cert, key)) << "openssl req failed";
            const QString caFile = root() + "/trusted.pem";
            // The certificate is its own trust anchor. Without this a self-signed one would be
            // refused as untrusted in every row, and the names would never decide. The file is
            // overwritten for each row.
            WriteFile(caFile, cert);
            ScriptedServer server(greeting, answer, cert, key);
            const auto [taken, refusedForNames] =
                attempt({named(c.host), server.port(), Security::Tls, caFile}, server);
            std::printf("%-6s %-52s %s\n", connection, c.what, taken ? "accepted" : "refused");
            EXPECT_EQ(taken, c.accepted);
            if (!c.accepted) {
                EXPECT_TRUE(refusedForNames) << "refused, but not for the certificate's names";
                // The refusal must come before any logon. "AUTH" also matches AUTHENTICATE, and
                // "pw" is the password the attempts use.
                for (const QByteArray& line : server.lines())
                    EXPECT_FALSE(line.contains("AUTH") || line.contains("LOGIN") || line.contains("pw"))
                        << line.constData();
            }
        }
    }
};

// The greeting used with this script lists no capabilities, so they are given on request. IDLE
// gets a continuation and no tagged OK, which leaves the command open and the watch idling.
QByteArray ImapAnswer(const QByteArray& tag, const QByteArray& line) {
    if (line.contains("CAPABILITY"))
        return "* CAPABILITY IMAP4rev1 IDLE AUTH=PLAIN SASL-IR\r\n" + tag + " OK done\r\n";
    if (line.contains("IDLE"))
        return "+ idling\r\n";
    return tag + " OK done\r\n";
}

TEST_F(TlsNames, ImapClient) {
    RunTable("IMAP", "* OK ready\r\n", ImapAnswer, [](const Endpoint& ep, ScriptedServer&) {
        ImapClient client(5000);
        try {
            client.ConnectTo(ep);
            client.Login("bob", "pw");
        } catch (const ImapError& e) {
            // Another kind of failure gives false for both answers, which fails accepted and
            // refused rows alike.
            return std::make_pair(false, e.ErrorKind() == ImapError::Tls && e.Message().contains("host name"));
        }
        return std::make_pair(true, false);
    });
}

TEST_F(TlsNames, IdleWatch) {
    RunTable("IDLE", "* OK ready\r\n", ImapAnswer, [](const Endpoint& ep, ScriptedServer&) {
        IdleWatch watch(ep, "bob", "pw", "INBOX", {});
        const bool settled = tests::WaitUntil(
            [&] {
                // Read once, so that the three comparisons see the same status even if the watch
                // moves on meanwhile.
                const auto s = watch.CurrentStatus();
                return s == IdleWatch::Status::Idling || s == IdleWatch::Status::Refused ||
                       s == IdleWatch::Status::Retrying;
            },
            15000, "the watch idles or gives up");
        if (!settled)
            return std::make_pair(false, false);
        const bool names = watch.LastError().contains("host name") || watch.LastError().contains("host");
        // Retrying ends the wait but counts as neither answer: a watch that took a wrong name for
        // a passing fault and kept trying would fail the row.
        return std::make_pair(watch.CurrentStatus() == IdleWatch::Status::Idling,
                              watch.CurrentStatus() == IdleWatch::Status::Refused && names);
    });
}

TEST_F(TlsNames, Smtp) {
    const auto answer = [](const QByteArray&, const QByteArray& line) -> QByteArray {
        // The dash in "250-" says that more lines follow; the line with a space ends the reply and
        // offers the logon.
        if (line.startsWith("EHLO"))
            return "250-scripted\r\n250 AUTH PLAIN\r\n";
        // A bare "AUTH PLAIN" is prompted for its credentials with 334; one that already carries
        // them is accepted at once.
        if (line.startsWith("AUTH"))
            return line.trimmed() == "AUTH PLAIN" ? "334 \r\n" : "235 ok\r\n";
        if (!line.contains(' ')) // the base64 answer to "334"
            return "235 ok\r\n";
        if (line.startsWith("QUIT"))
            return "221 bye\r\n";
        return "250 ok\r\n";
    };
    RunTable("SMTP", "220 scripted ESMTP\r\n", answer, [](const Endpoint& ep, ScriptedServer&) {
        const SmtpResult r = CheckSmtpLogon(ep, "bob", "pw", 5000);
        if (r.kind != SmtpResult::Sent)
            std::printf("  %s\n", qPrintable(r.message));
        // Sent is also the result of a logon check that passed, though no message is handed over
        // here.
        return std::make_pair(r.kind == SmtpResult::Sent,
                              r.kind == SmtpResult::TlsFailed && r.message.contains("host name"));
    });
}

// The directory library checks a host "localhost" against the computer's own name instead: its rows use
// that name, where it is this computer's loopback address (else they are left out).
QString OwnLoopbackName() {
    const QString name = QHostInfo::localHostName();
    const auto addresses = QHostInfo::fromName(name).addresses();
    const bool loopback = std::any_of(addresses.begin(), addresses.end(),
                                      [](const QHostAddress& a) { return a == QHostAddress(QHostAddress::LocalHost); });
    if (!loopback)
        std::printf("LDAP: %s is not 127.0.0.1 here; the rows naming a host are left out\n", qPrintable(name));
    return loopback ? name : QString();
}

TEST_F(TlsNames, Directory) {
    // The script never answers the directory's binary requests: a bind that goes out waits for the time-out.
    RunTable(
        "LDAP", "", [](const QByteArray&, const QByteArray&) { return QByteArray(); },
        [](const Endpoint& ep, ScriptedServer&) {
            LdapDirectory directory({ep, "ou=people,dc=example,dc=org", "uid=bob", "pw"}, 1500);
            const bool listed = directory.People().has_value();
            const QString problem = directory.Problem();
            std::printf("  %s\n", qPrintable(problem));
            const bool certificate = problem.contains("certificate") || problem.contains("secure connection");
            // A listing never comes from this script, so "taken" means that the attempt failed for
            // something other than the certificate: the handshake passed and the bind ran into its
            // 1500 ms limit. A certificate problem counts as a refusal over names when the text
            // also says "does not name".
            return std::make_pair(!listed && !certificate, certificate && problem.contains("does not name"));
        },
        OwnLoopbackName());
}

} // namespace
