// A desk whose mail server stops answering: through a proxy in front of the test Dovecot and Postfix that
// pauses, trickles or holds replies. The window keeps painting, Cancel ends the call at once, the limits
// fire at their settings, the list stays as it was, and a send that may have arrived is never repeated.

#include "deskmail/Fetch.h"
#include "platform/mailkit/MimeMessage.h"
#include "platform/mailkit/Worker.h"
#include "platform/mailkit/ui/WaitBox.h"
#include "tests/desk/DeskWorld.h"
#include "tests/imap/MailServers.h"
#include "tests/imap/StallProxy.h"
#include "util/Prompt.h"
#include "util/ui/Modal.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace callnote;
using callnote::tests::Desk;
using callnote::tests::StallProxy;
using platform::mailkit::CallControl;

namespace {

// Counts the paint events of a window and when the last one came.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget& w) : w_(w) {
        w.installEventFilter(this);
        clock_.start();
    }
    // Asks for a repaint, as an expose does, and returns the milliseconds until it was painted (or -1).
    qint64 RepaintDelay(int limitMs = 1000) {
        const int before = paints_;
        const qint64 asked = clock_.elapsed();
        w_.update();
        while (paints_ == before && clock_.elapsed() - asked < limitMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return paints_ == before ? -1 : lastPaint_ - asked;
    }
    // The same from inside a call's own local loop: asks now, and the answer is read later.
    void AskRepaint() {
        askedAt_ = clock_.elapsed();
        before_ = paints_;
        w_.update();
    }
    qint64 AnsweredDelay() const { return paints_ == before_ || askedAt_ < 0 ? -1 : firstPaintAfter_ - askedAt_; }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++paints_;
            lastPaint_ = clock_.elapsed();
            if (askedAt_ >= 0 && paints_ == before_ + 1)
                firstPaintAfter_ = lastPaint_;
        }
        return false;
    }

private:
    QWidget& w_;
    QElapsedTimer clock_;
    int paints_ = 0;
    qint64 lastPaint_ = 0;
    qint64 askedAt_ = -1;
    int before_ = 0;
    qint64 firstPaintAfter_ = 0;
};

class StallTest : public tests::DeskWorld {
protected:
    std::unique_ptr<tests::DeskMail> MakeMail() override { return std::make_unique<tests::ImapDeskMail>(); }

    void SetUp() override {
        tests::DeskWorld::SetUp();
        if (IsSkipped())
            return;
        imap_ = std::make_unique<StallProxy>(servers().port("CALLNOTE_IMAP_PORT"));
        smtp_ = std::make_unique<StallProxy>(servers().port("CALLNOTE_SMTP_PORT"));
        platform::mailkit::ui::InstallWaitBox();
    }
    void TearDown() override {
        platform::mailkit::SetProgressBox({});
        tests::DeskWorld::TearDown();
        imap_.reset();
        smtp_.reset();
    }

    static const tests::MailServers& servers() { return tests::MailServers::Shared(); }

    // A desk for `mailbox` whose servers are behind the proxies, with these limits in seconds.
    Desk& StartBehindProxy(const QString& mailbox, int connectSeconds, int callSeconds) {
        Desk& d = MakeDesk(mailbox);
        QByteArray profile = ReadFile(d.configDir() + "MAILPROF.INI");
        profile.replace("Port=" + QByteArray::number(servers().port("CALLNOTE_IMAP_PORT")),
                        "Port=" + QByteArray::number(imap_->Port()));
        profile.replace("Port=" + QByteArray::number(servers().port("CALLNOTE_SMTP_PORT")),
                        "Port=" + QByteArray::number(smtp_->Port()));
        const QByteArray limits = "ConnectTimeout=" + QByteArray::number(connectSeconds) +
                                  "\nCallTimeout=" + QByteArray::number(callSeconds) + "\n";
        profile.replace("[SMTP]\n", limits + "[SMTP]\n" + limits);
        WriteFile(d.configDir() + "MAILPROF.INI", profile);
        Start(d);
        d.w().show();
        return d;
    }

    // Puts a phone message into a mailbox the way another desk's send would leave it.
    void Deliver(const QString& mailbox, const QString& caller) {
        platform::mailkit::MimeDraft m;
        m.subject = "PHONE: " + caller;
        m.from = {"Bob Baker", servers().address("bob")};
        m.to = {{"Alice Archer", servers().address(mailbox)}};
        m.messageClass = app::MessageClass;
        m.body = "Call back";
        m.date = QDateTime::currentDateTime();
        auto c = servers().open(mailbox);
        c->Append("INBOX", {}, QDateTime::currentDateTime(), platform::mailkit::BuildMessage(m));
        c->Logout();
    }

    static QStringList Asked() {
        QStringList texts;
        for (const auto& p : util::prompts::TakeAsked())
            texts << p.text;
        return texts;
    }

    std::unique_ptr<StallProxy> imap_, smtp_;
};

// The box as a person meets it: what it says, how fast the window behind it paints, when Cancel ends it.
struct BoxVisit {
    bool shown = false;
    QString text;
    qint64 shownAfterMs = -1;
    qint64 repaintMs = -1;
    qint64 cancelledAt = -1;
};

void QueueCancel(BoxVisit& visit, QWidget& window, const QElapsedTimer& clock, PaintWatch& paint) {
    util::modals::QueueHandler([&visit, &clock, &paint](QDialog& box) {
        visit.shown = true;
        visit.shownAfterMs = clock.elapsed();
        if (auto* l = box.findChild<QLabel*>("laWaiting"))
            visit.text = l->text();
        visit.repaintMs = paint.RepaintDelay();
        QTest::qWait(300);
        visit.cancelledAt = clock.elapsed();
        QTest::mouseClick(box.findChild<QPushButton*>("cbCancel"), Qt::LeftButton);
    });
    (void)window;
}

TEST_F(StallTest, GetNewDuringAStallPaintsShowsTheBoxAndCancelsAtOnce) {
    Deliver("alice", "Carl Caller");
    Desk& d = StartBehindProxy("alice", 10, 30);
    ASSERT_EQ(d.w().ListCount(), 1);
    PaintWatch paint(d.w());

    imap_->SetMode(StallProxy::Pause);
    QElapsedTimer clock;
    clock.start();
    BoxVisit visit;
    QueueCancel(visit, d.w(), clock, paint);
    // Before the box: an expose in the call's own wait.
    bool inCall = false;
    QTimer::singleShot(500, [&] {
        inCall = platform::mailkit::MailCallInProgress();
        paint.AskRepaint();
    });
    GetNew(d);
    const qint64 returned = clock.elapsed();

    EXPECT_TRUE(inCall);
    const qint64 early = paint.AnsweredDelay();
    EXPECT_GE(early, 0) << "no repaint while the call waited";
    EXPECT_LT(early, 100) << early << " ms";
    ASSERT_TRUE(visit.shown);
    EXPECT_GE(visit.shownAfterMs, platform::mailkit::ProgressDelayMs - 50);
    EXPECT_EQ(visit.text, "Waiting for 127.0.0.1 to answer" + QString(QChar(0x2026)));
    EXPECT_GE(visit.repaintMs, 0);
    EXPECT_LT(visit.repaintMs, 100) << visit.repaintMs << " ms";
    EXPECT_LT(returned - visit.cancelledAt, 1000) << "Cancel took " << returned - visit.cancelledAt << " ms";
    EXPECT_FALSE(platform::mailkit::MailCallInProgress());

    // The list as it was, and nothing asked of the person beyond the box.
    EXPECT_EQ(d.w().ListCount(), 1);
    EXPECT_EQ(util::modals::TakeUnanswered(), QStringList());
    EXPECT_EQ(Asked(), QStringList());

    imap_->SetMode(StallProxy::Forward);
    Deliver("alice", "Dora Dialer");
    GetNew(d);
    EXPECT_EQ(d.w().ListCount(), 2);
    EXPECT_EQ(d.w().windowTitle(), "Callnote");
}

// Silence (paused, or a trickle too slow to finish) ends at the call's limit, with the box closing by
// itself, the list kept and the caption telling it until the server answers again.
class StallLimit : public StallTest, public ::testing::WithParamInterface<StallProxy::Mode> {};

TEST_P(StallLimit, TheCallLimitEndsASilentFetch) {
    Deliver("alice", "Carl Caller");
    Desk& d = StartBehindProxy("alice", 10, 3);
    ASSERT_EQ(d.w().ListCount(), 1);
    // A whole listing that must come back byte by byte does not fit in three seconds.
    for (int i = 0; i < 3; ++i)
        Deliver("alice", QString("Trickle %1").arg(i));

    imap_->SetMode(GetParam());
    bool closedByItself = false;
    util::modals::QueueHandler([&](QDialog& box) {
        QElapsedTimer t;
        t.start();
        while (box.isVisible() && t.elapsed() < 10000)
            QTest::qWait(20);
        closedByItself = !box.isVisible();
    });
    QElapsedTimer clock;
    clock.start();
    GetNew(d);
    const qint64 took = clock.elapsed();

    EXPECT_TRUE(closedByItself);
    EXPECT_GE(took, 2900);
    EXPECT_LT(took, 4500);
    EXPECT_EQ(d.w().ListCount(), 1);
    EXPECT_EQ(d.w().windowTitle(), "Callnote - Mail server not answering");

    imap_->SetMode(StallProxy::Forward);
    GetNew(d);
    EXPECT_EQ(d.w().ListCount(), 4);
    EXPECT_EQ(d.w().windowTitle(), "Callnote");
}

INSTANTIATE_TEST_SUITE_P(Silences, StallLimit, ::testing::Values(StallProxy::Pause, StallProxy::Trickle),
                         [](const auto& info) { return info.param == StallProxy::Pause ? "Paused" : "Trickled"; });

// The minute tick meets a silent server: no box in the middle of typing, the list kept, and a second tick
// (or a hand-off) during the wait starts no second call but runs once the first is over.
TEST_F(StallTest, ATickStartedFetchGivesUpQuietlyAndHoldsBackWhatComesMeanwhile) {
    Deliver("alice", "Carl Caller");
    Desk& d = StartBehindProxy("alice", 10, 3);
    ASSERT_EQ(d.w().ListCount(), 1);
    auto* timer = d.w().findChild<QTimer*>("Timer1");
    ASSERT_NE(timer, nullptr);

    imap_->SetMode(StallProxy::Pause);
    const int enumerations = d.calls.findFirst;
    bool inCall = false;
    int enumerationsDuringCall = -1;
    QString pokeAfterHandOff = "unset";
    QTimer::singleShot(500, [&] {
        inCall = platform::mailkit::MailCallInProgress();
        app::State().MinuteCounter = 1000;
        QMetaObject::invokeMethod(timer, "timeout");
        d.w().tbPoke()->setText("7");
        pokeAfterHandOff = d.w().tbPoke()->text();
        enumerationsDuringCall = d.calls.findFirst;
    });
    PaintWatch paint(d.w());
    QTimer::singleShot(1500, [&] { paint.AskRepaint(); });
    app::State().MinuteCounter = 1000;
    QElapsedTimer clock;
    clock.start();
    QMetaObject::invokeMethod(timer, "timeout");
    const qint64 took = clock.elapsed();

    EXPECT_TRUE(inCall);
    EXPECT_EQ(enumerationsDuringCall, enumerations + 1) << "a second call began inside the first";
    EXPECT_EQ(pokeAfterHandOff, "") << "the receiver was not freed at once";
    EXPECT_GE(took, 2900);
    EXPECT_LT(took, 4500);
    EXPECT_GE(paint.AnsweredDelay(), 0);
    EXPECT_LT(paint.AnsweredDelay(), 100);
    EXPECT_EQ(util::modals::PendingHandlers(), 0);
    EXPECT_EQ(util::modals::TakeUnanswered(), QStringList()) << "a box came up for a tick";
    EXPECT_EQ(Asked(), QStringList());
    EXPECT_EQ(d.w().ListCount(), 1);
    EXPECT_EQ(d.w().windowTitle(), "Callnote - Mail server not answering");

    // What was held back runs now, against a server that answers again.
    imap_->SetMode(StallProxy::Forward);
    Deliver("alice", "Dora Dialer");
    QElapsedTimer wait;
    wait.start();
    while (d.w().ListCount() != 2 && wait.elapsed() < 10000)
        QTest::qWait(20);
    EXPECT_EQ(d.w().ListCount(), 2);
    EXPECT_GE(d.calls.findFirst, enumerations + 2);
    EXPECT_EQ(d.w().windowTitle(), "Callnote");
}

// Sending: cancelled before the message went out, nothing arrives and nothing more is said; cancelled
// after the whole message was handed over (the server's reply held back), the person is told it may have
// been sent, and it arrives once, never twice.
class StalledSend : public StallTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StalledSend, ACancelledSendSaysWhetherItMayHaveArrivedAndIsNeverRepeated) {
    const bool afterData = GetParam();
    servers().clear("bob");
    Desk& d = StartBehindProxy("alice", 10, 30);
    Compose(d, "bob", "Carl Caller");
    smtp_->SetMode(afterData ? StallProxy::HoldAfterData : StallProxy::Pause);
    PaintWatch paint(d.w());
    QElapsedTimer clock;
    clock.start();
    BoxVisit visit;
    QueueCancel(visit, d.w(), clock, paint);
    util::prompts::QueueAnswer(util::Answer::Ok);
    if (afterData)
        util::prompts::QueueAnswer(util::Answer::Ok);
    Send(d);
    const qint64 returned = clock.elapsed();
    const QStringList asked = Asked();

    ASSERT_TRUE(visit.shown) << asked.join(" | ").toStdString();
    EXPECT_TRUE(visit.text.startsWith("Waiting for 127.0.0.1 to ")) << visit.text.toStdString();
    EXPECT_LT(visit.repaintMs, 100);
    EXPECT_LT(returned - visit.cancelledAt, 1000) << "Cancel took " << returned - visit.cancelledAt << " ms";
    ASSERT_EQ(asked.size(), afterData ? 2 : 1) << asked.join(" | ").toStdString();
    if (afterData) {
        EXPECT_TRUE(asked[0].startsWith("The message may have been sent")) << asked[0].toStdString();
    }
    // The desk's own error path for a user abort of the send.
    EXPECT_TRUE(asked.back().startsWith("There was an error sending this message.")) << asked.back().toStdString();
    EXPECT_TRUE(asked.back().endsWith(" 1")) << asked.back().toStdString();

    smtp_->SetMode(StallProxy::Forward);
    if (afterData) {
        EXPECT_TRUE(servers().waitForCount("bob", 1));
    }
    // Long enough for a second copy to arrive, were one sent.
    QTest::qWait(1500);
    auto c = servers().open("bob");
    EXPECT_EQ(c->UidSearch("ALL").size(), afterData ? 1u : 0u);
    c->Logout();
}

INSTANTIATE_TEST_SUITE_P(Moments, StalledSend, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AfterTheData" : "BeforeTheData"; });

} // namespace
