// The IDLE watch against the test Dovecot, through a loopback proxy the test can cut: deliveries are
// reported while idling, IDLE is re-issued on time, and a dropped connection is picked up again.

#include "platform/imap/IdleWatch.h"
#include "tests/imap/MailServers.h"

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
    explicit CuttableProxy(int serverPort) : serverPort_(serverPort) {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* client = server_.nextPendingConnection()) {
                auto* upstream = new QTcpSocket(client);
                connect(client, &QTcpSocket::readyRead, upstream, [=] { upstream->write(client->readAll()); });
                connect(upstream, &QTcpSocket::readyRead, client, [=] { client->write(upstream->readAll()); });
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
        return std::make_unique<IdleWatch>(platform::imap::Endpoint{"127.0.0.1", port, platform::imap::Security::None, {}},
                                           servers().address("carol"), MailServers::Password("carol"), "INBOX",
                                           [this] { ++changes; }, timing);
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

    // IDLE is ended and begun again before the server would drop it, and still reports.
    QTRY_VERIFY_WITH_TIMEOUT(watch->IdlesStarted() >= 4, 10000);
    EXPECT_EQ(watch->Connections(), 1);
    before = changes;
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

} // namespace
} // namespace callnote::tests
