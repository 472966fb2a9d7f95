// Push arrival on the mailroom: a delivery by any program reaches the pending list without the minute
// tick, a burst of deliveries is one rebuild, and the fetch waits for the moments the tick may run in.

#include "deskmail/PushArrival.h"
#include "mail/ChangeWatch.h"
#include "platform/mailkit/Worker.h"
#include "tests/desk/DeskWorld.h"
#include "tests/desk/WatchingService.h"
#include "tests/support/Wait.h"
#include "util/Prompt.h"
#include "util/ui/Modal.h"
#include "windows/IconTagList.h"
#include "windows/Preferences.h"

#include <QDir>
#include <QLineEdit>
#include <QThread>
#include <QTimer>
#include <cstdio>

namespace callnote::tests {
namespace {

class PushArrivalTest : public DeskWorld {
protected:
    // Bob's desk, started on a service that watches.
    Desk& StartWatchedDesk(const QByteArray& settings = {}) {
        Desk& d = MakeDesk("bob", settings);
        Use(d);
        mail::SetMailService(std::make_unique<WatchingService>(*d.service, counts));
        Mail().BeforeLogon(d.mailbox);
        startup::StartUp();
        d.window = startup::TakeMainWindow();
        return d;
    }

    // Puts a phone message into bob's new/ as another program would: written in tmp/, renamed into new/.
    void Deliver(int n) {
        const QByteArray bytes = ReadFile(QStringLiteral(CALLNOTE_NOTIFY_TESTDATA "/01-example-qp-lf.eml"));
        const QString box = MaildirOf("bob");
        const QString name = QStringLiteral("1735000000.M%1P4242.elsewhere").arg(n);
        WriteFile(box + "/tmp/" + name, bytes);
        ASSERT_EQ(std::rename(QFile::encodeName(box + "/tmp/" + name).constData(),
                              QFile::encodeName(box + "/new/" + name).constData()),
                  0);
    }

public:
    void DeliverOne() { Deliver(1); }
    WatchingService::Counts counts;
};

TEST_F(PushArrivalTest, ADeliveryByAnotherProgramIsListedWithoutATick) {
    Desk& bob = StartWatchedDesk();
    ASSERT_NE(bob.w().Push(), nullptr);
    ASSERT_TRUE(bob.w().Push()->Watching());
    bob.w().Timer1()->stop(); // no tick can fetch
    ASSERT_EQ(bob.w().ListCount(), 0);

    Deliver(1);
    ASSERT_WAIT_EQ(bob.w().ListCount(), 1, 5000);
    EXPECT_TRUE(bob.w().ListUnread(0));
    EXPECT_EQ(app::State().MinuteCounter, 1) << "the tick's counter is the tick's own";

    // A second one, and one taken away by another program, are seen the same way.
    Deliver(2);
    ASSERT_WAIT_EQ(bob.w().ListCount(), 2, 5000);
    const QStringList files = MessageFiles("bob");
    ASSERT_EQ(files.size(), 2);
    ASSERT_TRUE(QFile::remove(files[0]));
    ASSERT_WAIT_EQ(bob.w().ListCount(), 1, 5000);
}

// The mailbox cannot be read any more after the logon (cur/ is a file now, which holds for root too). The
// push and the minute tick, which nobody asked for, say nothing and keep the list; Get New, by its button
// and its menu item, tells the person and lists what the enumeration found.
TEST_F(PushArrivalTest, AnUnreadableMailboxIsQuietForPushAndTickAndToldOnGetNew) {
    Desk& bob = StartWatchedDesk();
    bob.w().Timer1()->stop();
    Deliver(1);
    ASSERT_WAIT_EQ(bob.w().ListCount(), 1, 5000);
    (void)util::prompts::TakeAsked();

    const QString cur = MaildirOf("bob") + "/cur";
    ASSERT_TRUE(QDir(cur).removeRecursively());
    {
        QFile file(cur);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const int pushes = bob.w().Push()->Fetches();
    Deliver(2);
    ASSERT_WAIT(bob.w().Push()->Fetches() > pushes, 5000);
    app::State().MinuteCounter = 1000;
    QMetaObject::invokeMethod(bob.w().Timer1(), "timeout");
    EXPECT_EQ(app::State().MinuteCounter, 1) << "the tick fetched";
    EXPECT_EQ(bob.w().ListCount(), 1) << "the push and the tick keep the list";
    EXPECT_TRUE(util::prompts::TakeAsked().isEmpty()) << "and say nothing";

    const std::vector<std::pair<const char*, std::function<void()>>> asks = {
        {"Get New", [&] { GetNew(bob); }},
        {"File > Get New Messages", [&] { bob.w().mfGetMessages()->trigger(); }},
    };
    for (const auto& [name, ask] : asks) {
        SCOPED_TRACE(name);
        bob.w().lbMsgs()->SetRows({windows::PendingRow{"stale-row-from-before-0000", true, false, "Old", "", ""}});
        util::prompts::QueueAnswer(util::Answer::Ok);
        ask();
        const QList<util::Prompt> asked = util::prompts::TakeAsked();
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].text.toStdString(), "Error Reading Phone Messages.  Error No. 2");
        EXPECT_EQ(asked[0].icon, util::Icon::Exclamation);
        EXPECT_EQ(bob.w().ListCount(), 0) << "the list holds what the enumeration found: nothing";
    }
}

TEST_F(PushArrivalTest, PushStillWorksAfterARelogin) {
    Desk& bob = StartWatchedDesk();
    bob.w().Timer1()->stop();
    util::prompts::QueueAnswer(util::Answer::Ok);
    bob.w().moReLogin()->trigger();
    ASSERT_TRUE(bob.w().Push()->Watching());
    const int pushes = bob.w().Push()->Fetches();
    Deliver(1);
    ASSERT_WAIT_EQ(bob.w().ListCount(), 1, 5000);
    EXPECT_EQ(bob.w().Push()->Fetches() - pushes, 1);
}

// While a mail call waits on its worker, the window's events run in the call's own loop; the push, like
// the tick, starts no second call there and fetches once the call has returned.
TEST_F(PushArrivalTest, PushDuringAMailCallWaitsForItsEnd) {
    Desk& bob = StartWatchedDesk();
    bob.w().Timer1()->stop();
    const int enumerations = counts.enumerations;
    platform::mailkit::MailWorker worker;
    platform::mailkit::CallControl control("test", {});
    int listedDuringCall = -1;
    worker.Run(control, [&] {
        Deliver(1);
        QThread::msleep(400); // the push has long fired in the waiting loop
        listedDuringCall = bob.w().ListCount();
    });
    EXPECT_EQ(listedDuringCall, 0);
    ASSERT_WAIT_EQ(bob.w().ListCount(), 1, 5000);
    EXPECT_EQ(counts.enumerationsInCall, 0);
    EXPECT_EQ(counts.enumerations - enumerations, 1);
}

TEST_F(PushArrivalTest, ABurstOfFiftyDeliveriesIsOneRebuild) {
    Desk& bob = StartWatchedDesk();
    bob.w().Timer1()->stop();
    const WatchingService::Counts before = counts;
    const int pushes = bob.w().Push()->Fetches();

    for (int i = 0; i < 50; ++i)
        Deliver(i);
    ASSERT_WAIT_EQ(bob.w().ListCount(), 50, 5000);
    QTest::qWait(300); // any late second fetch would have run by now

    EXPECT_EQ(bob.w().Push()->Fetches() - pushes, 1);
    EXPECT_EQ(counts.enumerations - before.enumerations, 1);
    EXPECT_EQ(counts.envelopeReads - before.envelopeReads, 50) << "one rebuild reads each envelope once";
}

// The push fetches where the minute tick would: not while a handler's own code runs (here the
// Preferences dialog's, with a phone message half typed on the form), and in the dialog's event loop as
// the tick does. The same dialog is driven with the push alone and with the tick alone.
void ModalDialogCase(PushArrivalTest& t, Desk& bob, bool byTick) {
    if (byTick) {
        bob.w().Push()->Stop();
        bob.w().Timer1()->setInterval(20);
    } else {
        bob.w().Timer1()->stop();
    }
    QTest::mouseClick(bob.w().cbCompose(), Qt::LeftButton);
    bob.w().SetFieldText(message::CallerName, "Half Typed");
    const message::PhoneMessage form = bob.w().Form();

    int whileRunning = -1, afterLoop = -1;
    util::modals::QueueHandler([&](QDialog& d) {
        t.DeliverOne();
        QThread::msleep(300); // the handler's own code: no event runs
        whileRunning = bob.w().ListCount();
        // What the dialog's own event loop would run meanwhile.
        WaitUntil([&] { return bob.w().ListCount() == 1; }, 5000, "the fetch in the dialog's loop");
        afterLoop = bob.w().ListCount();
        dynamic_cast<windows::Preferences&>(d).cbCancel->click();
    });
    bob.w().moPreferences()->trigger();

    EXPECT_EQ(whileRunning, 0);
    EXPECT_EQ(afterLoop, 1);
    EXPECT_EQ(bob.w().Form(), form) << "the form is not the fetch's";
    EXPECT_FALSE(app::State().SuppressListClick);
    EXPECT_FALSE(app::State().ProgrammaticUpdate);
}

TEST_F(PushArrivalTest, PushDuringAModalDialogWaitsAsTheTickWould) {
    ModalDialogCase(*this, StartWatchedDesk("[Preferences]\nFetchInterval=1\n"), false);
}

TEST_F(PushArrivalTest, TheTickDuringAModalDialogForComparison) {
    ModalDialogCase(*this, StartWatchedDesk("[Preferences]\nFetchInterval=1\n"), true);
}

} // namespace
} // namespace callnote::tests
