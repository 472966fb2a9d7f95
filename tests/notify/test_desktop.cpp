// The desktop's side of arriving phone messages, against a real notification server (dunst on a private
// bus of the test's own; tests/support/Dunst.h).

#include "deskmail/Arrival.h"
#include "deskmail/Fetch.h"
#include "notify/DesktopNotifications.h"
#include "notify/ui/Chime.h"
#include "notify/ui/TrayIcon.h"
#include "tests/desk/DeskWorld.h"
#include "tests/support/Dunst.h"
#include "windows/Notifier.h"

#include <QAction>
#include <QCheckBox>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>

using namespace callnote;
using callnote::tests::Desk;

namespace {

// Polls a condition while the event loop keeps running, so that D-Bus replies and signals can
// reach the program in the meantime. A plain sleep would block the very answers being waited for.
// A condition that already holds returns at once, without waiting.
bool WaitFor(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        // The time is looked at after a failed check, so the condition is tried at least once
        // whatever the limit.
        if (t.elapsed() > ms)
            return false;
        QTest::qWait(20);
    }
    return true;
}

using Shown = tests::DunstShown;
using Server = tests::Dunst;

// Built on first use and shared by the whole suite; the suite's set-up and tear-down start and
// stop it, so single tests need not pay for a new server.
Server& TheServer() {
    static Server server;
    return server;
}

QString ServerBus() {
    return TheServer().address;
}

class DesktopNotifyTest : public tests::DeskWorld {
protected:
    // A timeout of 0 makes dunst keep a notification until someone closes it. With that,
    // Displayed() cannot fall merely because a test ran slowly, and a drop to zero means that the
    // program closed it.
    static void SetUpTestSuite() {
        TheServer().Start("[urgency_low]\n    timeout = 0\n[urgency_normal]\n    timeout = 0\n"
                          "[urgency_critical]\n    timeout = 0\n");
    }
    static void TearDownTestSuite() { TheServer().Stop(); }

    void SetUp() override {
        // Text in skip is the reason why the server cannot be used; the test is then skipped with
        // that reason instead of failing.
        if (!TheServer().skip.isEmpty())
            GTEST_SKIP() << TheServer().skip.toStdString();
        // WaitShown compares with the number recorded in all, so entries of an earlier test would
        // upset the counts.
        QFile::remove(TheServer().Log());
        DeskWorld::SetUp();
        notify::SetChimePlayer([this] { ++chimes; });
    }
    void TearDown() override {
        if (auto* n = windows::OpenNotifier())
            n->close();
        // The player set in SetUp points to this fixture and must not outlive it.
        notify::SetChimePlayer({});
        DeskWorld::TearDown();
        // What a test left on screen goes, so the next one counts from nothing.
        TheServer().Ctl({"close-all"});
    }

    // `count` notifications recorded in all, the last of them returned.
    Shown WaitShown(size_t count) {
        // Waits for at least the wanted number, and the check after it asks for exactly that
        // number: a surplus notification ends the wait but still fails the test.
        EXPECT_TRUE(WaitFor([&] { return TheServer().Recorded().size() >= count; })) << "no notification " << count;
        const auto all = TheServer().Recorded();
        EXPECT_EQ(all.size(), count);
        // An empty value keeps a failed wait from reading the last entry of an empty list; the
        // failure has been reported by then.
        return all.empty() ? Shown{} : all.back();
    }

    // Sends to bob with a fixed phone number, so the expected bodies begin with 555-0100. The
    // urgent box is set either way, so a tick left from an earlier message cannot carry over.
    void SendFrom(Desk& from, const QString& caller, const QString& note, bool urgent = false) {
        Compose(from, "bob", caller, "555-0100", note);
        from.w().chMsg(message::UrgentBox)->setChecked(urgent);
        Send(from);
    }
    // The fetch the minute tick runs.
    void Arrive(Desk& d) {
        Use(d);
        mail::FetchPhoneMessages(d.w(), false);
    }

    int chimes = 0;
};

// Follows one notification through its life by its id: shown for the first message, replaced under
// the same id by the second, left alone by a fetch without news, and closed when the last unread
// message is read.
TEST_F(DesktopNotifyTest, ArrivalsShowOneNotificationThatIsReplacedAndClosedWhenAllIsRead) {
    Desk& alice = StartDesk("alice");
    Desk& bob = StartDesk("bob");

    SendFrom(alice, "Jane Doe", "Call the client back before noon\r\nabout order 12");
    Arrive(bob);
    ASSERT_EQ(bob.w().ListCount(), 1);
    EXPECT_EQ(chimes, 1) << "the chime still sounds beside the notification";
    Shown first = WaitShown(1);
    EXPECT_EQ(first.appName, "Callnote");
    EXPECT_EQ(first.desktopEntry, "org.callnote.Callnote");
    EXPECT_EQ(first.summary, "Phone message from Jane Doe of Acme Tools");
    // The body is the phone number and the first line of the note; the second line, "about order
    // 12", stays out.
    EXPECT_EQ(first.body, "555-0100\nCall the client back before noon");
    EXPECT_EQ(first.urgency, "NORMAL");
    EXPECT_NE(first.id, 0u);
    // The server records the notification before its reply with the id has necessarily reached the
    // program, so the id is waited for. Without it the next Show could not name the notification
    // to replace.
    EXPECT_TRUE(WaitFor([&] { return bob.w().DesktopNotes().CurrentId() == first.id; }));
    ASSERT_EQ(Stored("bob").size(), 1u);
    EXPECT_FALSE(Stored("bob")[0].seen) << "reading the message for the notification leaves it unread";

    // An urgent one replaces it: the same notification, critical, with the count; no pile.
    SendFrom(alice, "Max <Mustermann> & Co", "<b>Now</b> & then", true);
    Arrive(bob);
    ASSERT_EQ(bob.w().ListCount(), 2);
    Shown second = WaitShown(2);
    EXPECT_EQ(second.id, first.id);
    // The summary keeps its angle brackets and ampersand as typed; just the body is escaped.
    EXPECT_EQ(second.summary, "Urgent phone message from Max <Mustermann> & Co of Acme Tools");
    // dunst reads the body as markup: what was typed comes through escaped, never as markup.
    EXPECT_EQ(second.body, "555-0100\n&lt;b&gt;Now&lt;/b&gt; &amp; then\n2 unread phone messages");
    EXPECT_EQ(second.urgency, "CRITICAL");
    EXPECT_TRUE(WaitFor([&] { return !bob.w().DesktopNotes().Waiting(); })) << "the service answered";
    EXPECT_EQ(bob.w().DesktopNotes().CurrentId(), first.id);
    // Two notifications were recorded but one is on screen, which is what tells a replacement from
    // a pile.
    EXPECT_EQ(TheServer().Displayed(), 1);

    // Nothing new: no notification again.
    Arrive(bob);
    // Checked straight after the fetch: a call sent to the service would still be waiting for its
    // answer now.
    EXPECT_FALSE(bob.w().DesktopNotes().Waiting());

    // Reading one leaves it up; reading the last closes it.
    bob.w().SelectRow(1);
    EXPECT_EQ(notify::UnreadRows(bob.w()), 1);
    EXPECT_EQ(TheServer().Displayed(), 1);
    bob.w().SelectRow(0);
    EXPECT_EQ(notify::UnreadRows(bob.w()), 0);
    // Closing also travels over the bus, so the screen is polled and not read once.
    EXPECT_TRUE(WaitFor([] { return TheServer().Displayed() == 0; })) << "closed once everything is read";
    EXPECT_EQ(bob.w().DesktopNotes().CurrentId(), 0u);
    EXPECT_EQ(TheServer().Recorded().size(), 2u);
}

// The newest message sits in row 0, and the action must lead there and not to the older message
// that was announced first.
TEST_F(DesktopNotifyTest, OpenShowsTheNewestMessageOnTheForm) {
    Desk& alice = StartDesk("alice");
    Desk& bob = StartDesk("bob");
    SendFrom(alice, "Older Caller", "first");
    Arrive(bob);
    WaitShown(1);
    SendFrom(alice, "Newest Caller", "second\nmore");
    Arrive(bob);
    const Shown shown = WaitShown(2);
    // The signal for an invoked action names the notification by its id, so the program has to
    // know that id before the action is triggered.
    EXPECT_TRUE(WaitFor([&] { return bob.w().DesktopNotes().CurrentId() == shown.id; }));
    Use(bob);
    // Empties the form first, so the caller's name found later can have come from the action
    // alone.
    bob.w().ClearSelection();
    ASSERT_TRUE(bob.w().FieldText(message::CallerName).isEmpty());

    // As a click on the notification: dunst invokes its default action.
    TheServer().Ctl({"action", "0"});
    ASSERT_TRUE(WaitFor([&] { return bob.w().FieldText(message::CallerName) == "Newest Caller"; }))
        << "the newest message is on the form";
    // The form gets the whole note, although the notification shows no more than its first line.
    EXPECT_EQ(bob.w().FieldText(message::Note), "second\nmore");
    EXPECT_EQ(bob.w().ListIndex(), 0);
    EXPECT_FALSE(bob.w().ListUnread(0)) << "shown means read";
    EXPECT_TRUE(bob.w().ListUnread(1));
}

// What the program asks of the notification server, as the bus carries it (dbus-monitor on the private
// bus): the default action once, labelled "Open", and no other action of that label, which a server
// drawing actions as buttons would show as a second "Open".
TEST_F(DesktopNotifyTest, TheNotificationOffersOpenOnceAsItsDefaultAction) {
    // The monitor is a separate tool; without it there is nothing to read the call from, so the
    // test is skipped.
    if (QStandardPaths::findExecutable("dbus-monitor").isEmpty())
        GTEST_SKIP() << "no dbus-monitor (tools/deps.sh installs dbus-daemon, which has it)";
    QProcess monitor;
    monitor.start("dbus-monitor", {"--address", ServerBus(),
                                   "type='method_call',interface='org.freedesktop.Notifications',member='Notify'"});
    ASSERT_TRUE(monitor.waitForStarted(5000));
    QByteArray seen;
    // A monitor that is not yet connected would miss the Notify call. NameAcquired in its output
    // shows that it is on the bus, so no message is sent before that.
    ASSERT_TRUE(WaitFor([&] {
        seen += monitor.readAllStandardOutput();
        return seen.contains("NameAcquired");
    })) << "dbus-monitor did not start watching";
    // Ends the monitor on every way out of the test, also when an ASSERT returns early. It is
    // declared after the process and so runs before the process object is destroyed.
    struct End {
        QProcess& p;
        ~End() {
            p.terminate();
            if (!p.waitForFinished(3000))
                p.kill();
        }
    } end{monitor};

    Desk& alice = StartDesk("alice");
    Desk& bob = StartDesk("bob");
    SendFrom(alice, "Jane Doe", "one line");
    Arrive(bob);
    WaitShown(1);
    // The actions are the first array of the Notify call: "array [", a string a line, "]".
    QStringList actions;
    // The output comes in pieces, so it is gathered in seen and searched again from the start in
    // each round, until the closing bracket of the array has arrived.
    ASSERT_TRUE(WaitFor([&] {
        seen += monitor.readAllStandardOutput();
        const qsizetype call = seen.indexOf("member=Notify");
        const qsizetype open = call < 0 ? -1 : seen.indexOf("array [", call);
        const qsizetype close = open < 0 ? -1 : seen.indexOf("]", open);
        if (close < 0)
            return false;
        // Skipping 7 characters passes over "array [". In a line such as string "Open", 13
        // characters long, the text begins at 8 and is 13 - 9 = 4 long, which leaves Open without
        // its quotes.
        actions.clear();
        for (const QByteArray& line : seen.mid(open + 7, close - open - 7).split('\n'))
            if (const QByteArray t = line.trimmed(); t.startsWith("string \""))
                actions << QString::fromUtf8(t.mid(8, t.size() - 9));
        return true;
    })) << seen.constData();
    // Actions go over the bus as pairs of key and label, so these two strings are a single action.
    EXPECT_EQ(actions, QStringList({"default", "Open"}));
}

TEST_F(DesktopNotifyTest, TheSwitchOffMeansNoNotificationAndTheChimeStays) {
    Desk& alice = StartDesk("alice");
    // The second argument is the settings text this desk starts with; the switch concerns the
    // desktop's notification and neither the list nor the chime.
    Desk& bob = StartDesk("bob", "[Desktop]\nNotifications=0\n");
    SendFrom(alice, "Jane Doe", "hello");
    Arrive(bob);
    EXPECT_EQ(bob.w().ListCount(), 1);
    EXPECT_EQ(chimes, 1);
    EXPECT_FALSE(bob.w().DesktopNotes().Waiting()) << "nothing was asked of the service";
    EXPECT_EQ(bob.w().DesktopNotes().CurrentId(), 0u);
}

// Where no notification service runs, showing and closing neither fail nor wait.
TEST(DesktopNotificationsAlone, WithoutAServiceOrABusNothingFails) {
    QTemporaryDir dir;
    QProcess daemon;
    // An empty address means that no bus could be started.
    const QString address = tests::StartBus(daemon, dir.path());
    if (address.isEmpty())
        GTEST_SKIP() << "no dbus-daemon";
    {
        // This bus works but has nobody on it who offers notifications, so the call is answered
        // with an error and not with an id.
        QDBusConnection empty = QDBusConnection::connectToBus(address, "empty");
        notify::DesktopNotifications notes(empty);
        QSignalSpy answered(&notes, &notify::DesktopNotifications::Answered);
        notes.Show({"Phone message", "555", notify::Urgency::Normal, "id"});
        EXPECT_TRUE(notes.Waiting()) << "the call goes out and the program goes on";
        // A second request while the first is still unanswered must not block or fail either.
        notes.Show({"Phone message 2", "555", notify::Urgency::Normal, "id2"});
        ASSERT_TRUE(answered.wait(5000));
        // An id of 0 stands for no notification, and CurrentId() must agree with it.
        EXPECT_EQ(answered.at(0).at(0).toUInt(), 0u);
        EXPECT_EQ(notes.CurrentId(), 0u);
        // Closing with nothing shown has to be harmless. The block then ends, so the object lets
        // go of the connection before its name is given up below.
        notes.Close();
    }
    QDBusConnection::disconnectFromBus("empty");
    daemon.terminate();
    daemon.waitForFinished(3000);

    // Nothing listens at this path, so the connection is never made. Unlike above, Show then has
    // no call to wait for, and Waiting() is false at once.
    QDBusConnection none = QDBusConnection::connectToBus(QString("unix:path=%1/nothing").arg(dir.path()), "none");
    notify::DesktopNotifications notes(none);
    notes.Show({"Phone message", "555", notify::Urgency::Critical, "id"});
    EXPECT_FALSE(notes.Waiting());
    notes.Close();
    // Qt keeps connections by name for the whole process, so the name is released for later use.
    QDBusConnection::disconnectFromBus("none");
}

TEST(DesktopNotificationText, SummaryBodyAndUrgencyFromTheMessage) {
    struct Case {
        notify::ArrivedMessage msg;
        int unread;
        QString summary, body;
        notify::Urgency urgency;
    };
    // The message's values are id, caller, company, phone, note and urgency. Parts that are empty
    // or blank drop out along with their joining words, and the count line appears from two unread
    // on. The note gives its first line that is not blank, trimmed; a line of 300 characters is
    // cut to 199 and an ellipsis, 200 in all.
    const Case cases[] = {
        {{"a", "Jane Doe", "Acme", "555-0100", "Call back\nsecond", false},
         1,
         "Phone message from Jane Doe of Acme",
         "555-0100\nCall back",
         notify::Urgency::Normal},
        {{"b", "", "", "", "", true}, 3, "Urgent phone message", "3 unread phone messages", notify::Urgency::Critical},
        {{"c", " ", "Acme", "", "\n\n  first real line  \nnext", false},
         1,
         "Phone message from Acme",
         "first real line",
         notify::Urgency::Normal},
        {{"d", "Jo", "", "1", QString(300, 'x'), false},
         2,
         "Phone message from Jo",
         "1\n" + QString(199, 'x') + QChar(0x2026) + "\n2 unread phone messages",
         notify::Urgency::Normal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.msg.id.toStdString());
        const auto n = notify::NotificationFor(c.msg, c.unread);
        EXPECT_EQ(n.summary, c.summary);
        EXPECT_EQ(n.body, c.body);
        EXPECT_EQ(n.urgency, c.urgency);
        EXPECT_EQ(n.messageId, c.msg.id);
    }
    // The ampersands brought in by the escaping must not be escaped a second time: "<" becomes
    // "&lt;" and not "&amp;lt;".
    EXPECT_EQ(notify::EscapedBody("a<b>&c"), "a&lt;b&gt;&amp;c");
}

// The tray: the unread count, and closing the window keeps the program only while the tray is on and
// the desktop has one.
class TrayTest : public tests::DeskWorld {
protected:
    void SetUp() override {
        DeskWorld::SetUp();
        // A silent player, because the fetches in these tests would otherwise sound the real
        // chime.
        notify::SetChimePlayer([] {});
    }
    void TearDown() override {
        // The replaced tray check and the chime player belong to the program and not to the
        // fixture, so both are taken back for later tests.
        notify::ui::TrayIcon::SetTrayAvailable({});
        notify::SetChimePlayer({});
        DeskWorld::TearDown();
    }
};

// The user's closing of the window (from the window system) with the tray is tried on a real tray in
// tray_e2e.sh; here, what decides it and that a close by the program itself still ends it.
TEST_F(TrayTest, TheTrayKeepsTheProgramOnlyWhenOnAndThereAndNeverAgainstTheProgramsOwnClose) {
    struct Case {
        const char* mailbox;
        const char* settings;
        bool trayThere;
        bool keeps;
    };
    // Three outcomes of two conditions: switched on with a tray there, switched on without one,
    // and a tray there without the setting. Just the first keeps the program running.
    const Case cases[] = {{"alice", "[Desktop]\nTrayIcon=1\n", true, true},
                          {"bob", "[Desktop]\nTrayIcon=1\n", false, false},
                          {"carol", "", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings + std::string(c.trayThere ? " tray" : " no tray"));
        // Set before the desk starts, so the window finds the answer from the beginning. The value
        // is copied into the function, which outlives this round of the loop.
        notify::ui::TrayIcon::SetTrayAvailable([there = c.trayThere] { return there; });
        Desk& d = StartDesk(c.mailbox, c.settings);
        // IsOn() follows the setting alone, so it is true for bob although his desktop has no
        // tray; KeepsRunning() needs both.
        EXPECT_EQ(d.w().Tray().IsOn(), QString(c.settings).contains("TrayIcon=1"));
        EXPECT_EQ(d.w().Tray().KeepsRunning(), c.keeps);
        // As the end signals close it.
        QSignalSpy ended(d.window.get(), &windows::MainMsg::ExitRequested);
        // A close by the program itself must end it in all three cases, even for alice, whose tray
        // would keep it running; one exit request and one logoff show that the exit routine ran
        // once.
        d.w().close();
        EXPECT_FALSE(d.w().isVisible());
        EXPECT_EQ(ended.count(), 1);
        EXPECT_EQ(d.calls.logoff, 1);
    }
}

TEST_F(TrayTest, TheTraysMenuShowsTheWindowAndExitRunsTheExitRoutine) {
    notify::ui::TrayIcon::SetTrayAvailable([] { return true; });
    Desk& bob = StartDesk("bob", "[Desktop]\nTrayIcon=1\n");
    // Hidden first, so the menu's action has something to bring back.
    bob.w().hide();
    QSignalSpy ended(bob.window.get(), &windows::MainMsg::ExitRequested);
    bob.w().Tray().Menu().findChild<QAction*>("trayShow")->trigger();
    EXPECT_TRUE(bob.w().isVisible());
    EXPECT_EQ(ended.count(), 0);
    // Exit from the tray takes the same way out as closing the window: one exit request and one
    // logoff.
    bob.w().Tray().Menu().findChild<QAction*>("trayExit")->trigger();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(bob.calls.logoff, 1);
}

TEST_F(TrayTest, TheTrayCountsTheUnreadMessages) {
    notify::ui::TrayIcon::SetTrayAvailable([] { return true; });
    Desk& alice = StartDesk("alice");
    // Notifications are switched off because this fixture starts no notification server, and the
    // count in the tray must not depend on them.
    Desk& bob = StartDesk("bob", "[Desktop]\nTrayIcon=1\nNotifications=0\n");
    EXPECT_EQ(bob.w().Tray().ToolTip(), "Callnote: no unread phone messages");
    for (const char* caller : {"One", "Two"}) {
        Compose(alice, "bob", caller);
        Send(alice);
    }
    Use(bob);
    mail::FetchPhoneMessages(bob.w(), false);
    EXPECT_EQ(bob.w().Tray().Unread(), 2);
    EXPECT_EQ(bob.w().Tray().ToolTip(), "Callnote: 2 unread phone messages");
    // Reading a message lowers the count at once, without another fetch, and a count of one takes
    // the singular.
    bob.w().SelectRow(0);
    EXPECT_EQ(bob.w().Tray().ToolTip(), "Callnote: 1 unread phone message");
    bob.w().SelectRow(1);
    EXPECT_EQ(bob.w().Tray().Unread(), 0);
}

} // namespace
