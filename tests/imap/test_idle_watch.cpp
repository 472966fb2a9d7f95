// The IDLE watch against the test Dovecot, through a loopback proxy the test can cut: deliveries are
// reported while idling, IDLE is re-issued on time, and a dropped connection is picked up again.

#include "deskmail/PushArrival.h"
#include "platform/imap/IdleWatch.h"
#include "tests/desk/DeskWorld.h"
#include "tests/desk/WatchingService.h"
#include "tests/imap/MailServers.h"
#include "tests/support/Wait.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>
#include <vector>

namespace callnote::tests {
namespace {

using platform::imap::IdleWatch;

// Passes bytes both ways between a client and the IMAP server until cut.
class CuttableProxy : public QObject {
public:
    // `fromServer` may rewrite what the server says, line by line.
    explicit CuttableProxy(int serverPort, std::function<QByteArray(QByteArray)> fromServer = {})
        : serverPort_(serverPort), fromServer_(std::move(fromServer)) {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* client = server_.nextPendingConnection()) {
                auto* upstream = new QTcpSocket(client);
                connect(client, &QTcpSocket::readyRead, upstream, [=] { upstream->write(client->readAll()); });
                connect(upstream, &QTcpSocket::readyRead, client, [=, this] {
                    if (!fromServer_) {
                        client->write(upstream->readAll());
                        return;
                    }
                    while (upstream->canReadLine())
                        client->write(fromServer_(upstream->readLine()));
                });
                connect(upstream, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
                connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
                upstream->connectToHost(QHostAddress::LocalHost, quint16(serverPort_));
                clients_.push_back(client);
            }
        });
    }
    int Port() const { return server_.serverPort(); }
    // Every connection so far ends at once, as when a network goes away.
    void Cut() {
        for (auto& c : clients_)
            if (c)
                c->abort();
        clients_.clear();
    }

private:
    int serverPort_;
    std::function<QByteArray(QByteArray)> fromServer_;
    QTcpServer server_;
    std::vector<QPointer<QTcpSocket>> clients_;
};

class IdleWatchTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        if (const QString why = servers().skipReason(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        ASSERT_TRUE(servers().ok()) << "the test mail servers are not running";
        servers().clear("carol");
    }
    void TearDown() override {
        if (servers().ok())
            servers().clear("carol");
        TestWorld::TearDown();
    }
    static const MailServers& servers() { return MailServers::Shared(); }
    static void Deliver() {
        auto c = servers().open("carol");
        c->Append("INBOX", {}, QDateTime(),
                  "From: a@example.org\r\nTo: carol@example.org\r\nSubject: PHONE: x\r\n\r\nhello\r\n");
        c->Logout();
    }
    std::unique_ptr<IdleWatch> Watch(int port, IdleWatch::Timing timing) {
        return Watch({"127.0.0.1", port, platform::imap::Security::None, {}}, timing);
    }
    std::unique_ptr<IdleWatch> Watch(const platform::imap::Endpoint& endpoint, IdleWatch::Timing timing) {
        return std::make_unique<IdleWatch>(
            endpoint, servers().address("carol"), MailServers::Password("carol"), "INBOX", [this] { ++changes; },
            timing);
    }
    int changes = 0;
};

TEST_F(IdleWatchTest, ReportsDeliveriesReissuesOnTimeAndComesBackAfterACut) {
    CuttableProxy proxy(servers().port("CALLNOTE_IMAP_PORT"));
    IdleWatch::Timing timing;
    timing.reissueMs = 200;
    timing.firstRetryMs = 100;
    timing.longestRetryMs = 400;
    timing.replyTimeoutMs = 5000;
    auto watch = Watch(proxy.Port(), timing);
    ASSERT_WAIT_EQ(watch->CurrentStatus(), IdleWatch::Status::Idling, 10000);
    EXPECT_GE(changes, 1) << "reaching IDLE fetches what came before it";

    int before = changes;
    Deliver();
    ASSERT_WAIT(changes > before, 5000);

    // IDLE is ended and begun again before the server would drop it, and still reports; a re-issue
    // alone reports nothing.
    before = changes;
    ASSERT_WAIT(watch->IdlesStarted() >= 4, 10000);
    EXPECT_EQ(watch->Connections(), 1);
    EXPECT_EQ(changes, before);
    Deliver();
    ASSERT_WAIT(changes > before, 5000);

    // The network goes away: the watch connects again by itself and goes on reporting.
    proxy.Cut();
    ASSERT_WAIT(watch->Connections() >= 2, 10000);
    ASSERT_WAIT_EQ(watch->CurrentStatus(), IdleWatch::Status::Idling, 10000);
    before = changes;
    Deliver();
    ASSERT_WAIT(changes > before, 5000);
}

TEST_F(IdleWatchTest, AServerThatIsGoneIsTriedAgainWithGrowingPausesAndAWrongPasswordEndsTheWatch) {
    // Nothing listens on this port any more.
    int deadPort;
    {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost, 0);
        deadPort = s.serverPort();
    }
    IdleWatch::Timing timing;
    timing.firstRetryMs = 50;
    timing.longestRetryMs = 200;
    auto dead = Watch(deadPort, timing);
    ASSERT_WAIT(dead->Connections() >= 3, 5000);
    EXPECT_EQ(dead->CurrentStatus(), IdleWatch::Status::Retrying);
    EXPECT_EQ(changes, 0);

    IdleWatch refused(
        platform::imap::Endpoint{"127.0.0.1", servers().port("CALLNOTE_IMAP_PORT"), platform::imap::Security::None, {}},
        servers().address("carol"), "not-the-password", "INBOX", [] {}, timing);
    ASSERT_WAIT_EQ(refused.CurrentStatus(), IdleWatch::Status::Refused, 10000);
    QTest::qWait(300);
    EXPECT_EQ(refused.Connections(), 1) << "a refused login is not tried again and again";
}

// The server ends the session itself (an administrator's kick, a restart of its process): the watch
// is back in IDLE on a new connection.
TEST_F(IdleWatchTest, ASessionTheServerEndsIsPickedUpAgain) {
    IdleWatch::Timing timing;
    timing.firstRetryMs = 100;
    auto watch = Watch(servers().port("CALLNOTE_IMAP_PORT"), timing);
    ASSERT_WAIT_EQ(watch->CurrentStatus(), IdleWatch::Status::Idling, 10000);

    QProcess kick;
    kick.start("doveadm", {"-c", servers().env.value("CALLNOTE_DOVECOT_CONF"), "kick", servers().address("carol")});
    ASSERT_TRUE(kick.waitForFinished(10000));
    ASSERT_EQ(kick.exitCode(), 0) << kick.readAllStandardError().toStdString();
    ASSERT_WAIT(watch->Connections() >= 2, 10000);
    ASSERT_WAIT_EQ(watch->CurrentStatus(), IdleWatch::Status::Idling, 10000);
    const int before = changes;
    Deliver();
    ASSERT_WAIT(changes > before, 5000);
}

// The watch keeps the service's TLS rules: a trusted certificate idles, every other is refused for good.
TEST_F(IdleWatchTest, TlsIsCheckedAsTheServiceChecksIt) {
    using platform::imap::Security;
    const QString cert = servers().env.value("CALLNOTE_TLS_CERT");
    const int imaps = servers().port("CALLNOTE_IMAPS_PORT");
    const int imap = servers().port("CALLNOTE_IMAP_PORT");
    const struct {
        const char* what;
        platform::imap::Endpoint endpoint;
        IdleWatch::Status status;
    } cases[] = {
        {"TLS, trusted", {"localhost", imaps, Security::Tls, cert}, IdleWatch::Status::Idling},
        {"STARTTLS, trusted", {"localhost", imap, Security::StartTls, cert}, IdleWatch::Status::Idling},
        {"self-signed, not trusted", {"localhost", imaps, Security::Tls, {}}, IdleWatch::Status::Refused},
        {"wrong host name", {"127.0.0.1", imaps, Security::Tls, cert}, IdleWatch::Status::Refused},
        {"no TLS beyond loopback", {"mail.callnote.test", imap, Security::None, {}}, IdleWatch::Status::Refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto watch = Watch(c.endpoint, IdleWatch::Timing{});
        ASSERT_WAIT_EQ(watch->CurrentStatus(), c.status, 10000);
        EXPECT_EQ(watch->Connections(), 1);
        if (c.status == IdleWatch::Status::Idling) {
            const int before = changes;
            Deliver();
            ASSERT_WAIT(changes > before, 5000);
        }
    }
}

// A server that offers no IDLE: the watch ends and says why; the minute tick is all the desk has.
TEST_F(IdleWatchTest, AServerWithoutIdleEndsTheWatch) {
    CuttableProxy proxy(servers().port("CALLNOTE_IMAP_PORT"), [](QByteArray line) {
        if (line.toUpper().contains("CAPABILITY"))
            line.replace(" IDLE", "");
        return line;
    });
    auto watch = Watch(proxy.Port(), IdleWatch::Timing{});
    ASSERT_WAIT_EQ(watch->CurrentStatus(), IdleWatch::Status::NoIdle, 10000);
    QTest::qWait(300);
    EXPECT_EQ(watch->Connections(), 1);
    EXPECT_EQ(changes, 0);
}

// A message deleted by another program while the watch idles is a change: the server says EXPUNGE (its
// flag changes are kept from the watch here, so that the EXPUNGE alone tells).
TEST_F(IdleWatchTest, AMessageDeletedElsewhereWhileIdlingIsAChange) {
    CuttableProxy proxy(servers().port("CALLNOTE_IMAP_PORT"), [](QByteArray line) {
        const QByteArray upper = line.toUpper();
        return upper.startsWith("* ") && upper.contains(" FETCH ") ? QByteArray() : line;
    });
    auto watch = Watch(proxy.Port(), IdleWatch::Timing{});
    ASSERT_WAIT_EQ(watch->CurrentStatus(), IdleWatch::Status::Idling, 10000);
    int before = changes;
    Deliver();
    ASSERT_WAIT(changes > before, 5000);

    before = changes;
    auto other = servers().open("carol");
    other->Select("INBOX");
    const std::vector<std::uint32_t> uids = other->UidSearch("ALL");
    ASSERT_EQ(uids.size(), 1u);
    other->UidRemove(uids);
    other->Logout();
    ASSERT_WAIT(changes > before, 5000);
}

// A small IMAP peer in the test's own event loop, for what no real server can be made to do on cue: turn
// every connection away at once, or speak just enough for IDLE and then say what the test wants.
class FakeIdleServer : public QObject {
public:
    FakeIdleServer() {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* c = server_.nextPendingConnection()) {
                connect(c, &QTcpSocket::disconnected, c, &QObject::deleteLater);
                if (!speaking) {
                    c->abort();
                    continue;
                }
                client_ = c;
                c->write("* OK fake ready\r\n");
                connect(c, &QTcpSocket::readyRead, c, [this, c] {
                    while (c->canReadLine())
                        Answer(*c, c->readLine().trimmed());
                });
            }
        });
    }
    int Port() const { return server_.serverPort(); }
    // While idling: an untagged line as the server would send it.
    void Say(const QByteArray& line) {
        if (client_)
            client_->write(line + "\r\n");
    }
    void Cut() {
        if (client_)
            client_->abort();
    }
    bool speaking = false; // false: every connection is closed as soon as it is made

private:
    void Answer(QTcpSocket& c, const QByteArray& line) {
        if (line == "DONE") {
            c.write(idleTag_ + " OK done\r\n");
            return;
        }
        const QByteArray tag = line.left(line.indexOf(' '));
        const QByteArray command = line.mid(tag.size() + 1).toUpper();
        if (command.startsWith("CAPABILITY"))
            c.write("* CAPABILITY IMAP4rev1 IDLE AUTH=PLAIN SASL-IR\r\n" + tag + " OK done\r\n");
        else if (command.startsWith("SELECT"))
            c.write("* 2 EXISTS\r\n" + tag + " OK [READ-WRITE] done\r\n");
        else if (command.startsWith("IDLE")) {
            idleTag_ = tag;
            c.write("+ idling\r\n");
        } else
            c.write(tag + " OK done\r\n");
    }
    QTcpServer server_;
    QPointer<QTcpSocket> client_;
    QByteArray idleTag_;
};

class IdleTimingTest : public TestWorld {
protected:
    // The moments the watch began its connections, from `start` on.
    void Record(IdleWatch& watch) {
        clock.start();
        QObject::connect(&watch, &IdleWatch::StatusChanged, &watch, [this, &watch] {
            if (watch.CurrentStatus() == IdleWatch::Status::Connecting)
                began.push_back(clock.elapsed());
        });
    }
    QElapsedTimer clock;
    std::vector<qint64> began;
};

// The pause before connecting again doubles from the first to the ceiling and stays there; a good IDLE
// starts it again from the first; a message removed elsewhere while idling (EXPUNGE) is a change.
TEST_F(IdleTimingTest, PausesGrowToTheCeilingStartAgainAfterAGoodIdleAndAnExpungeIsAChange) {
    FakeIdleServer server;
    IdleWatch::Timing timing;
    timing.firstRetryMs = 100;
    timing.longestRetryMs = 400;
    timing.replyTimeoutMs = 5000;
    int changes = 0;
    IdleWatch watch(
        {"127.0.0.1", server.Port(), platform::imap::Security::None, {}}, "carol", "secret", "INBOX",
        [&] { ++changes; }, timing);
    Record(watch);
    ASSERT_WAIT(watch.Connections() >= 6, 10000);
    // The first connection began before the recording did: gaps between the later ones.
    const int expected[] = {200, 400, 400, 400};
    ASSERT_GE(began.size(), std::size(expected) + 1);
    for (size_t i = 0; i < std::size(expected); ++i) {
        const qint64 gap = began[i + 1] - began[i];
        SCOPED_TRACE(testing::Message() << "pause " << i + 2 << ": " << gap << " ms");
        EXPECT_GE(gap, expected[i] * 94 / 100) << "shorter than the pause";
        EXPECT_LT(gap, expected[i] * 2 * 9 / 10) << "doubled past where it should stop";
    }

    // A good IDLE, then a cut: the next pause is the first one again, not the grown one.
    server.speaking = true;
    ASSERT_WAIT_EQ(watch.CurrentStatus(), IdleWatch::Status::Idling, 5000);
    const int before = changes;
    server.Say("* 1 EXPUNGE");
    ASSERT_WAIT(changes > before, 5000);
    began.clear();
    const qint64 cutAt = clock.elapsed();
    server.Cut();
    ASSERT_WAIT(!began.empty(), 5000);
    const qint64 pause = began[0] - cutAt;
    EXPECT_GE(pause, 100 * 94 / 100);
    EXPECT_LT(pause, 300) << pause << " ms: the pause did not start again from the first";
    ASSERT_WAIT_EQ(watch.CurrentStatus(), IdleWatch::Status::Idling, 5000);
}

// The whole road on a desk: the service's watch wakes the main window, which lists a phone message
// that another program put into the mailbox, with no tick.
class IdleDeskTest : public DeskWorld {
protected:
    std::unique_ptr<DeskMail> MakeMail() override { return std::make_unique<ImapDeskMail>(); }
    WatchingService::Counts counts;
};

TEST_F(IdleDeskTest, AMessagePutIntoTheMailboxByAnotherProgramIsListedWithoutATick) {
    Desk& bob = MakeDesk("bob");
    Use(bob);
    mail::SetMailService(std::make_unique<WatchingService>(*bob.service, counts));
    Mail().BeforeLogon(bob.mailbox);
    startup::StartUp();
    bob.window = startup::TakeMainWindow();
    bob.w().Timer1()->stop();
    ASSERT_NE(bob.w().Push(), nullptr);
    ASSERT_TRUE(bob.w().Push()->Watching());
    ASSERT_EQ(bob.w().ListCount(), 0);

    ASSERT_TRUE(Mail().Put("bob", "From: Front Desk <desk@example.org>\r\n"
                                  "Subject: PHONE: John Doe\t555-0100\r\n"
                                  "Message-ID: <idle-desk-1@example.org>\r\n"
                                  "X-Message-Class: IPM.CallnoteSlip.PhoneMsg\r\n"
                                  "Content-Type: text/plain; charset=utf-8\r\n\r\n"
                                  "CALLNOTE\r\n\r\nNAME:\t\tJohn Doe\r\n"));
    ASSERT_WAIT_EQ(bob.w().ListCount(), 1, 10000);
    EXPECT_TRUE(bob.w().ListUnread(0));
}

} // namespace
} // namespace callnote::tests
