// The IDLE watch against the test Dovecot, through a loopback proxy the test can cut: deliveries are
// reported while idling, IDLE is re-issued on time, and a dropped connection is picked up again.

#include "deskmail/PushArrival.h"
#include "platform/imap/IdleWatch.h"
#include "tests/desk/DeskWorld.h"
#include "tests/desk/WatchingService.h"
#include "tests/imap/MailServers.h"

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
        return std::make_unique<IdleWatch>(endpoint, servers().address("carol"), MailServers::Password("carol"),
                                           "INBOX", [this] { ++changes; }, timing);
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
    QTRY_COMPARE_WITH_TIMEOUT(watch->CurrentStatus(), IdleWatch::Status::Idling, 10000);
    EXPECT_GE(changes, 1) << "reaching IDLE fetches what came before it";

    int before = changes;
    Deliver();
    QTRY_VERIFY_WITH_TIMEOUT(changes > before, 5000);

    // IDLE is ended and begun again before the server would drop it, and still reports; a re-issue
    // alone reports nothing.
    before = changes;
    QTRY_VERIFY_WITH_TIMEOUT(watch->IdlesStarted() >= 4, 10000);
    EXPECT_EQ(watch->Connections(), 1);
    EXPECT_EQ(changes, before);
    Deliver();
    QTRY_VERIFY_WITH_TIMEOUT(changes > before, 5000);

    // The network goes away: the watch connects again by itself and goes on reporting.
    proxy.Cut();
    QTRY_VERIFY_WITH_TIMEOUT(watch->Connections() >= 2, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(watch->CurrentStatus(), IdleWatch::Status::Idling, 10000);
    before = changes;
    Deliver();
    QTRY_VERIFY_WITH_TIMEOUT(changes > before, 5000);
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
    QTRY_VERIFY_WITH_TIMEOUT(dead->Connections() >= 3, 5000);
    EXPECT_EQ(dead->CurrentStatus(), IdleWatch::Status::Retrying);
    EXPECT_EQ(changes, 0);

    IdleWatch refused(platform::imap::Endpoint{"127.0.0.1", servers().port("CALLNOTE_IMAP_PORT"),
                                               platform::imap::Security::None, {}},
                      servers().address("carol"), "not-the-password", "INBOX", [] {}, timing);
    QTRY_COMPARE_WITH_TIMEOUT(refused.CurrentStatus(), IdleWatch::Status::Refused, 10000);
    QTest::qWait(300);
    EXPECT_EQ(refused.Connections(), 1) << "a refused login is not tried again and again";
}

// The server ends the session itself (an administrator's kick, a restart of its process): the watch
// is back in IDLE on a new connection.
TEST_F(IdleWatchTest, ASessionTheServerEndsIsPickedUpAgain) {
    IdleWatch::Timing timing;
    timing.firstRetryMs = 100;
    auto watch = Watch(servers().port("CALLNOTE_IMAP_PORT"), timing);
    QTRY_COMPARE_WITH_TIMEOUT(watch->CurrentStatus(), IdleWatch::Status::Idling, 10000);

    QProcess kick;
    kick.start("doveadm", {"-c", servers().env.value("CALLNOTE_DOVECOT_CONF"), "kick", servers().address("carol")});
    ASSERT_TRUE(kick.waitForFinished(10000));
    ASSERT_EQ(kick.exitCode(), 0) << kick.readAllStandardError().toStdString();
    QTRY_VERIFY_WITH_TIMEOUT(watch->Connections() >= 2, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(watch->CurrentStatus(), IdleWatch::Status::Idling, 10000);
    const int before = changes;
    Deliver();
    QTRY_VERIFY_WITH_TIMEOUT(changes > before, 5000);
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
        QTRY_COMPARE_WITH_TIMEOUT(watch->CurrentStatus(), c.status, 10000);
        EXPECT_EQ(watch->Connections(), 1);
        if (c.status == IdleWatch::Status::Idling) {
            const int before = changes;
            Deliver();
            QTRY_VERIFY_WITH_TIMEOUT(changes > before, 5000);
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
    QTRY_COMPARE_WITH_TIMEOUT(watch->CurrentStatus(), IdleWatch::Status::NoIdle, 10000);
    QTest::qWait(300);
    EXPECT_EQ(watch->Connections(), 1);
    EXPECT_EQ(changes, 0);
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
    QTRY_COMPARE_WITH_TIMEOUT(bob.w().ListCount(), 1, 10000);
    EXPECT_TRUE(bob.w().ListUnread(0));
}

} // namespace
} // namespace callnote::tests
