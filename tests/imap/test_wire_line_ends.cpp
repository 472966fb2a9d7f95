// What goes on the wire when a message is sent or stored over the network: CR LF at every line end
// whatever the text had (RFC 5321 2.3.8, RFC 3501), dot-stuffed DATA, an APPEND literal whose size is
// the bytes that follow, and one RCPT per mailbox. Checked byte by byte at a recording SMTP server and
// a scripted IMAP server.

#include "platform/imap/ImapClient.h"
#include "platform/imap/SmtpSubmit.h"
#include "platform/mailkit/Headers.h"
#include "tests/imap/ScriptedServer.h"
#include "tests/imap/SmtpSink.h"
#include "tests/support/TestWorld.h"

#include <QMutex>

using namespace callnote;
using namespace callnote::platform::imap;
using callnote::tests::ScriptedServer;
using callnote::tests::SmtpSink;

namespace {

TEST(WireLineEnds, EveryLoneLfOrCrBecomesCrlfAndCrlfStays) {
    const struct {
        QByteArray in, out;
    } cases[] = {
        {"", ""},
        {"a\nb\n", "a\r\nb\r\n"},
        {"a\r\nb\r\n", "a\r\nb\r\n"},
        {"a\rb", "a\r\nb"},
        {"a\r\r\nb\n\r", "a\r\n\r\nb\r\n\r\n"},
        {"\n\n", "\r\n\r\n"},
        {"no end", "no end"},
        {"tail\r", "tail\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::mailkit::WithCrlfLineEnds(c.in), c.out) << c.in.toHex().constData();
}

// A message with LF, CR LF and lone CR line ends and lines that start with a dot.
const QByteArray kMixed = "From: a@x.test\nTo: b@x.test\r\nSubject: mixed\n\n.starts with a dot\nplain\r\n..two dots\r"
                          "three\n.\nlast line";

TEST(WireLineEnds, SmtpDataIsCrlfOnlyAndDotStuffed) {
    SmtpSink sink;
    const SmtpResult r =
        SubmitMail({"127.0.0.1", sink.port(), Security::None, {}}, {}, {}, "a@x.test", {"b@x.test"}, kMixed, 5000);
    ASSERT_EQ(r.kind, SmtpResult::Sent) << r.message.toStdString();
    const auto got = sink.transactions();
    ASSERT_EQ(got.size(), 1);
    const SmtpSink::LineEnds ends = SmtpSink::Count(got[0].data);
    EXPECT_EQ(ends.bareLf, 0);
    EXPECT_EQ(ends.bareCr, 0);
    EXPECT_EQ(ends.crlf, 10);
    EXPECT_EQ(got[0].data.toStdString(),
              "From: a@x.test\r\nTo: b@x.test\r\nSubject: mixed\r\n\r\n..starts with a dot\r\nplain\r\n"
              "...two dots\r\nthree\r\n..\r\nlast line\r\n");
}

TEST(WireLineEnds, OneRcptPerMailboxInTheOrderFirstGiven) {
    EXPECT_EQ(
        DistinctRecipients({"bob@x.test", "Bob@x.test", "bob@X.Test", "alice@x.test", " bob@x.test", "bob@x.test"}),
        QStringList({"bob@x.test", "Bob@x.test", "alice@x.test"}));
    SmtpSink sink;
    const SmtpResult r = SubmitMail({"127.0.0.1", sink.port(), Security::None, {}}, {}, {}, "a@x.test",
                                    {"carol@x.test", "bob@x.test", "CAROL@x.test", "carol@X.TEST", "bob@x.test"},
                                    "Subject: s\r\n\r\nbody\r\n", 5000);
    ASSERT_EQ(r.kind, SmtpResult::Sent) << r.message.toStdString();
    const auto got = sink.transactions();
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].recipients, QStringList({"carol@x.test", "bob@x.test", "CAROL@x.test"}));
}

// An IMAP server that takes one APPEND and keeps the literal: its announced size and the bytes after it.
class AppendRecorder {
public:
    explicit AppendRecorder(bool literalPlus)
        : server_(
              literalPlus ? "* OK [CAPABILITY IMAP4rev1 LITERAL+] ready\r\n" : "* OK [CAPABILITY IMAP4rev1] ready\r\n",
              [this](const QByteArray& tag, const QByteArray& line) -> QByteArray {
                  QMutexLocker lock(&mutex_);
                  if (pending_ >= 0) {
                      // Lines of the literal, then the CR LF that ends the command.
                      bytes_ += line;
                      if (bytes_.size() < pending_ + 2)
                          return {};
                      tail_ = bytes_.mid(pending_);
                      bytes_.truncate(pending_);
                      pending_ = -1;
                      return appendTag_ + " OK [APPENDUID 1 5] done\r\n";
                  }
                  const qsizetype open = line.lastIndexOf('{');
                  if (line.contains(" APPEND ") && open > 0) {
                      announced_ = line.mid(open + 1, line.indexOf('}', open) - open - 1).replace("+", "").toLongLong();
                      pending_ = announced_;
                      appendTag_ = tag;
                      return line.contains("+}") ? QByteArray() : QByteArray("+ go ahead\r\n");
                  }
                  return tag + " OK done\r\n";
              }) {}
    int port() const { return server_.port(); }
    qint64 announced() const {
        QMutexLocker lock(&mutex_);
        return announced_;
    }
    QByteArray bytes() const {
        QMutexLocker lock(&mutex_);
        return bytes_;
    }
    QByteArray tail() const {
        QMutexLocker lock(&mutex_);
        return tail_;
    }

private:
    mutable QMutex mutex_;
    qint64 announced_ = -1;
    qint64 pending_ = -1;
    QByteArray appendTag_, bytes_, tail_;
    ScriptedServer server_;
};

TEST(WireLineEnds, AppendLiteralIsCrlfOnlyAndItsSizeIsTheBytesSent) {
    for (const bool literalPlus : {false, true}) {
        AppendRecorder server(literalPlus);
        ImapClient client(3000);
        client.ConnectTo({"127.0.0.1", server.port(), Security::None, {}});
        const AppendResult r = client.Append("Sent", {"\\Seen"}, {}, kMixed);
        EXPECT_EQ(r.uid, 5u);
        const QByteArray expected = platform::mailkit::WithCrlfLineEnds(kMixed);
        EXPECT_EQ(server.bytes(), expected) << literalPlus;
        EXPECT_EQ(server.announced(), expected.size()) << literalPlus;
        EXPECT_EQ(server.tail(), "\r\n") << "the command ends right after the literal";
        EXPECT_EQ(SmtpSink::Count(server.bytes()).bareLf, 0);
        EXPECT_EQ(SmtpSink::Count(server.bytes()).bareCr, 0);
    }
}

// A server without LITERAL+ may refuse the APPEND before the literal is sent (a folder that is not
// there): that is a refusal like any other, which the Sent copy acts on, and the literal never goes.
TEST(WireLineEnds, AnAppendRefusedBeforeItsLiteralIsARefusal) {
    QByteArray seen;
    QMutex mutex;
    ScriptedServer server("* OK [CAPABILITY IMAP4rev1] ready\r\n", [&](const QByteArray& tag, const QByteArray& line) {
        QMutexLocker lock(&mutex);
        seen += line;
        if (line.contains(" APPEND "))
            return "* 2 EXISTS\r\n" + tag + " NO [TRYCREATE] Must create mailbox before append\r\n";
        return tag + " OK done\r\n";
    });
    ImapClient client(3000);
    client.ConnectTo({"127.0.0.1", server.port(), Security::None, {}});
    ImapError::Kind kind = ImapError::Protocol;
    QString message;
    try {
        client.Append("INBOX.Sent", {}, {}, "Subject: x\r\n\r\nbody\r\n");
    } catch (const ImapError& e) {
        kind = e.ErrorKind();
        message = e.Message();
    }
    EXPECT_EQ(kind, ImapError::Refused) << message.toStdString();
    EXPECT_TRUE(message.contains("TRYCREATE")) << message.toStdString();
    client.Noop();
    QMutexLocker lock(&mutex);
    EXPECT_FALSE(seen.contains("body")) << "the literal was not sent";
}

} // namespace
