// Incoming calls through the real desk: a ring over the session bus (as a softphone or a telephone
// system's script calls it, and as callnote-launch ring does) reaches the running desk, which names the
// caller, keeps the ring in its history and shows a notification on a real notification server (dunst on
// a private bus of the test's own; tests/support/Dunst.h). A bus monitor on the same bus keeps each Notify
// call's actions and timeout; dunstctl invokes the default action as a click would.

#include "callers/CallerDatabase.h"
#include "calls/IncomingCalls.h"
#include "deskmail/Send.h"
#include "history/HistoryStore.h"
#include "history/RingHistory.h"
#include "notify/CallNotifications.h"
#include "notify/DesktopNotifications.h"
#include "platform/handoff/CallsTopic.h"
#include "platform/handoff/ExecuteTopic.h"
#include "tests/desk/DeskWorld.h"
#include "tests/support/Dunst.h"
#include "tests/support/RunToEnd.h"
#include "tests/support/Wait.h"

#include <QCheckBox>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Rings a desk that runs in the test's own process over a private session bus, then checks what
// each ring left behind: the notification shown, the raw Notify call, the stored row and the
// message form. One dunst server and one bus monitor serve the whole suite, while each test makes
// its own desk. The usual path is ring, wait for the notification, call Use, then read DeskRings.
// The desk answers on the test's own thread, so waits have to keep events running; a blocking wait
// would also stop the answer.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

using namespace callnote;
using callnote::tests::Desk;

namespace {

// Runs a program to its end while this process goes on serving the bus (the desk it calls is here).
tests::Finished RunServing(const QStringList& args) {
    QProcess p;
    p.start(CALLNOTE_LAUNCH, args);
    tests::Finished run;
    // The launched tool waits for a reply that this thread has to give. Polling with WaitUntil
    // lets the desk handle the call, where a plain waitForFinished would hold both sides up until
    // a timeout.
    if (!tests::WaitUntil([&] { return p.state() == QProcess::NotRunning; }, 20000, "callnote-launch to end")) {
        p.kill();
        p.waitForFinished();
        return run;
    }
    // A crash has no exit code of its own, so -1 stands for it; it cannot match the 0, 1 or 2 the
    // tests expect.
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

using Shown = tests::DunstShown;

// One Notify call as the bus carried it.
struct NotifyCall {
    QStringList actions;
    // In Notify, -1 leaves the timeout to the server and 0 means it does not expire, so -2 marks a
    // call whose timeout has not been read.
    int expire = -2;
};

struct Server;
Server& TheServer();

// dunst, and a bus monitor beside it that keeps each Notify call as the bus carries it.
struct Server : tests::Dunst {
    QProcess monitor;
    QByteArray heard; // the bus monitor's output so far

    // Any failure here ends as text in skip, which SetUp turns into a skipped test. The tool is
    // looked for first, so that nothing has been started when it is absent.
    void Start() {
        if (QStandardPaths::findExecutable("dbus-monitor").isEmpty()) {
            skip = "no dbus-monitor (tools/deps.sh installs it)";
            return;
        }
        // dunst has to come up first, because the monitor is pointed at the address of its bus.
        Dunst::Start();
        if (!skip.isEmpty())
            return;
        monitor.start("dbus-monitor", {"--address", address,
                                       "type='method_call',interface='org.freedesktop.Notifications',member='Notify'"});
        // NameAcquired in the output shows that the monitor has reached the bus. Without this wait
        // the first test could ring before anything is listening, and its Notify call would be
        // missing.
        if (!monitor.waitForStarted(5000) || !tests::wait_detail::RunEventsUntil(
                                                 [&] {
                                                     heard += monitor.readAllStandardOutput();
                                                     return heard.contains("NameAcquired");
                                                 },
                                                 5000))
            skip = "dbus-monitor did not start watching";
    }

    void Stop() {
        // The monitor gets three seconds to end by itself before it is killed, and it goes before
        // the server it is watching.
        monitor.terminate();
        if (!monitor.waitForFinished(3000))
            monitor.kill();
        Dunst::Stop();
    }

    // Every Notify call the monitor has seen: the strings of its first array, and its last int32.
    std::vector<NotifyCall> Calls() {
        // Reading empties the process's buffer, so new output is appended to heard and the whole
        // text is parsed again each time.
        heard += monitor.readAllStandardOutput();
        std::vector<NotifyCall> calls;
        const QList<QByteArray> lines = heard.split('\n');
        NotifyCall* current = nullptr;
        bool inActions = false, actionsDone = false;
        for (const QByteArray& raw : lines) {
            const QByteArray line = raw.trimmed();
            if (line.startsWith("method call") && line.contains("member=Notify")) {
                calls.emplace_back();
                // emplace_back may move the vector's elements, so the pointer is taken afresh
                // right after it and an older one is not used again.
                current = &calls.back();
                inActions = actionsDone = false;
                continue;
            }
            if (!current)
                continue;
            // Only the first array holds the actions. The hints that follow are printed as an
            // array too, and actionsDone keeps their strings out. Strings before the array, such
            // as summary and body, are passed over because inActions is still false.
            if (line == "array [" && !actionsDone) {
                inActions = true;
            } else if (inActions && line == "]") {
                inActions = false;
                actionsDone = true;
            } else if (inActions && line.startsWith("string \"")) {
                // Cuts off the eight characters up to and including the opening quote, and the
                // closing quote: string "default" is 16 long, so mid(8, 7) gives default.
                current->actions << QString::fromUtf8(line.mid(8, line.size() - 9));
            } else if (line.startsWith("int32 ")) {
                // The timeout is the last argument of Notify, so a later int32 may overwrite an
                // earlier one. The replaced notification's id is printed as uint32 and does not
                // match.
                current->expire = line.mid(6).toInt();
            }
        }
        return calls;
    }
};

Server& TheServer() {
    // Made on first use and kept until the process ends, so the suite's start and stop and the
    // tests all reach the same server.
    static Server server;
    return server;
}

class RingDeskTest : public tests::DeskWorld {
protected:
    static void SetUpTestSuite() { TheServer().Start(); }
    static void TearDownTestSuite() { TheServer().Stop(); }

    void SetUp() override {
        // The server starts once for the suite, but the skip has to be declared for each test.
        // GTEST_SKIP returns at once, so no desk world is set up.
        if (!TheServer().skip.isEmpty())
            GTEST_SKIP() << TheServer().skip.toStdString();
        // WaitShown counts from the start of a test, so what earlier tests left in the log has to
        // go before a desk can ring.
        QFile::remove(TheServer().Log());
        DeskWorld::SetUp();
    }
    void TearDown() override {
        DeskWorld::TearDown();
        // The server outlives the test. A notification left on display could receive the next
        // test's click or spoil its count of displayed ones.
        TheServer().Ctl({"close-all"});
        for (const QString& name : std::as_const(connections))
            QDBusConnection::disconnectFromBus(name);
    }

    // A softphone's call of Ring, from a connection of its own.
    void RingOverBus(const QString& number, const QString& name) {
        // Numbered by the list's size before the append: softphone0, then softphone1. Qt hands
        // back the existing connection for a name already in use, so TearDown disconnects them and
        // the next test can begin at softphone0 again.
        const QString connection = QString("softphone%1").arg(connections.size());
        connections << connection;
        QDBusConnection softphone = QDBusConnection::connectToBus(TheServer().address, connection);
        QDBusMessage call = QDBusMessage::createMethodCall(
            platform::handoff::ExecuteService, platform::handoff::CallsPath, platform::handoff::CallsInterface, "Ring");
        call << number << name;
        // Sent without blocking, since the desk that must answer shares this thread.
        QDBusPendingCallWatcher watcher(softphone.asyncCall(call, 5000));
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(tests::WaitUntil([&] { return watcher.isFinished(); }, 5000, "the answer to Ring"));
        EXPECT_FALSE(watcher.isError()) << watcher.error().message().toStdString();
    }

    // `count` notifications shown in all, the last of them returned.
    Shown WaitShown(size_t count) {
        // The count is the total since the test began, not the number of new ones. The log is read
        // again after the wait and must match exactly, so a surplus notification fails as well.
        tests::WaitUntil([&] { return TheServer().Recorded().size() >= count; }, 5000,
                         "notification " + std::to_string(count));
        const auto all = TheServer().Recorded();
        EXPECT_EQ(all.size(), count);
        return all.empty() ? Shown{} : all.back();
    }
    NotifyCall LastCall(size_t count) {
        tests::WaitUntil([&] { return TheServer().Calls().size() >= count; }, 5000,
                         "Notify call " + std::to_string(count));
        const auto calls = TheServer().Calls();
        // With no call heard, the result has no actions and a timeout of -2, which fails the
        // comparisons made with it.
        return calls.empty() ? NotifyCall{} : calls.back();
    }

    // A desk with caller search on, its caller store holding John Doe, and Mary Major in its history only.
    Desk& KnowingDesk() {
        // The store is created and filled between MakeDesk and Start, so the desk finds it
        // complete when it starts.
        Desk& d = MakeDesk("bob", "[Data]\nDataEnabled=1\n");
        callers::EngineError error;
        EXPECT_TRUE(callers::CreateCallerDatabase(d.dataDir() + "CNOTE.MDB", error)) << error.text.toStdString();
        {
            // The inner block ends the query and the database handle before removeDatabase; Qt
            // warns that the connection is still in use if either is alive then.
            auto db = QSqlDatabase::addDatabase("QSQLITE", "seed");
            db.setDatabaseName(d.dataDir() + "CNOTE.MDB");
            EXPECT_TRUE(db.open());
            QSqlQuery q(db);
            q.prepare(R"(INSERT INTO "Caller" ("Name", "Company", "Phone", "NameKey") VALUES (?, ?, ?, ?))");
            q.addBindValue("John Doe");
            q.addBindValue("Acme Tools");
            q.addBindValue("(555) 010-0100");
            // The key comes from CallerKey and not from a literal, so the seeded row follows
            // whatever rule that function applies.
            q.addBindValue(callers::CallerKey("John Doe"));
            EXPECT_TRUE(q.exec());
        }
        QSqlDatabase::removeDatabase("seed");
        Start(d);
        message::PhoneMessage sent;
        sent[message::CallerName] = "Mary Major";
        sent[message::Company] = "Northwind Bank";
        // Written with a dot here and rung as +555 0199 later: the digits 5550199 agree while the
        // punctuation does not.
        sent[message::Phone] = "555.0199";
        EXPECT_TRUE(callers::DeskHistory()->RecordSent(sent, QDateTime::currentDateTime().addDays(-3)));
        return d;
    }

    QStringList connections;
};

// Notify's actions are pairs of key and label. The default key answers a click on the notification
// itself, take-message a button, and both carry the same label.
const QStringList TakeActions = {"default", "Take Message", "take-message", "Take Message"};

TEST_F(RingDeskTest, ARingNamesTheCallerTheStoreOrTheHistoryKnowsOrTheCallsOwnName) {
    Desk& bob = KnowingDesk();
    struct Case {
        const char* name;
        QString number, given;
        QString summary, body;
        QString caller, company;
        callers::RingNumberKind kind;
    };
    // The body has the company, then the number, each only if there is something to add: 555-0124
    // already stands in the summary, so its body is empty. In the first case the found John Doe
    // wins over the call's own DOE J.
    const Case cases[] = {
        {"in the caller store, typed another way", "555-010-0100", "DOE J", "Call from John Doe",
         "Acme Tools\n555-010-0100", "John Doe", "Acme Tools", callers::RingNumberKind::Given},
        {"in the history only", "+555 0199", "", "Call from Mary Major", "Northwind Bank\n+555 0199", "Mary Major",
         "Northwind Bank", callers::RingNumberKind::Given},
        {"unknown, with a name", "555-0123", "Jane Roe", "Call from Jane Roe", "555-0123", "Jane Roe", "",
         callers::RingNumberKind::Given},
        {"unknown, no name", "555-0124", "", "Call from 555-0124", "", "", "", callers::RingNumberKind::Given},
        {"withheld", "", "", "Call from a withheld number", "", "", "", callers::RingNumberKind::Withheld},
    };
    size_t n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RingOverBus(c.number, c.given);
        ++n;
        const Shown shown = WaitShown(n);
        EXPECT_EQ(shown.summary, c.summary);
        EXPECT_EQ(shown.body, c.body);
        const NotifyCall call = LastCall(n);
        EXPECT_EQ(call.actions, TakeActions) << "Take Message, also the default";
        EXPECT_EQ(call.expire, 0) << "it waits until the person is free";
        Use(bob);
        // A page of one row from offset 0 is the newest ring, the one just made.
        const auto rows = callers::DeskRings()->Page("", 0, 1);
        ASSERT_EQ(rows.size(), 1u);
        // The row keeps the number and name as the call gave them, apart from the caller and
        // company that were looked up.
        EXPECT_EQ(rows[0].number, c.number);
        EXPECT_EQ(rows[0].name, c.given);
        EXPECT_EQ(rows[0].caller, c.caller);
        EXPECT_EQ(rows[0].company, c.company);
        EXPECT_EQ(rows[0].kind, c.kind);
        EXPECT_FALSE(rows[0].taken);
    }
    Use(bob);
    EXPECT_EQ(callers::DeskRings()->Count(""), qint64(std::size(cases)));
    // Only the first ring matches, by both its given and its found name; Jane Roe does not contain
    // doe.
    EXPECT_EQ(callers::DeskRings()->Count("doe"), 1) << "the caller found";
    EXPECT_EQ(callers::DeskRings()->Count("5550199"), 1) << "the number however it is written";
    EXPECT_EQ(bob.w().FieldText(message::CallerName), "") << "a ring never touches the form";
}

TEST_F(RingDeskTest, TakeMessageStartsTheSlipAndFillsItFieldByField) {
    Desk& bob = KnowingDesk();
    RingOverBus("555-010-0100", "");
    WaitShown(1);
    TheServer().Ctl({"action", "0"});
    // The click travels through dunst and the bus, so the form fills later. A caller name
    // appearing is the sign that the other fields can be checked.
    ASSERT_TRUE(
        tests::WaitUntil([&] { return !bob.w().FieldText(message::CallerName).isEmpty(); }, 5000, "the filled slip"));
    Use(bob);
    const auto ring = callers::DeskRings()->Page("", 0, 1).at(0);
    EXPECT_TRUE(ring.taken);
    // Date and time are those of the ring, not of the moment the message was taken.
    EXPECT_EQ(bob.w().FieldText(message::Date), QLocale::system().toString(ring.at.date(), QLocale::ShortFormat));
    EXPECT_EQ(bob.w().FieldText(message::Time), message::FormatClockTime(ring.at.time()));
    EXPECT_EQ(bob.w().FieldText(message::To), "");
    EXPECT_EQ(bob.w().FieldText(message::CallerName), "John Doe");
    EXPECT_EQ(bob.w().FieldText(message::Company), "Acme Tools");
    EXPECT_EQ(bob.w().FieldText(message::Phone), "555-010-0100");
    EXPECT_EQ(bob.w().FieldText(message::Note), "");
    EXPECT_TRUE(bob.w().chMsg(0)->isChecked()) << "Telephoned";
    EXPECT_TRUE(bob.w().chMsg(2)->isChecked()) << "the default actions, as Compose ticks them";
    // Together with 0 and 2 above, this covers the boxes 0 to 9.
    for (int i : {1, 3, 4, 5, 6, 7, 8, 9})
        EXPECT_FALSE(bob.w().chMsg(i)->isChecked()) << i;
    // The cursor waits in To, the field a ring cannot fill.
    EXPECT_EQ(bob.w().focusWidget(), bob.w().tbField(message::To));
    EXPECT_TRUE(app::State().CurrentMessageId.isEmpty()) << "a new slip";
    EXPECT_TRUE(tests::WaitUntil(
        [] {
            return TheServer().Ctl({"count", "displayed"}) == "0";
        },
        5000, "the notification gone"));
}

TEST_F(RingDeskTest, ARingWhileASlipIsTypedLeavesItAloneAndTakingItAsksFirst) {
    Desk& bob = StartDesk("bob");
    EXPECT_FALSE(bob.w().moTakeCall()->isEnabled()) << "no call yet";
    Compose(bob, "alice", "Walk-in Visitor", "555-0000", "typed before the call");
    // A copy of the whole form, so that a change to any field by the ring or by the declined
    // question shows.
    const message::PhoneMessage typed = bob.w().Form();
    RingOverBus("555-0123", "Jane Roe");
    WaitShown(1);
    EXPECT_EQ(bob.w().Form(), typed) << "the ring touched the form";

    // Not now: the slip stays, and the call is offered again for later.
    util::prompts::QueueAnswer(util::Answer::No);
    // The answer is queued before the click because the question comes up while events run, with
    // nobody there to press a button. The pending count falling to zero shows that it was asked.
    TheServer().Ctl({"action", "0"});
    ASSERT_TRUE(tests::WaitUntil([] { return util::prompts::PendingAnswers() == 0; }, 5000, "the question"));
    const auto asked = util::prompts::TakeAsked();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].text, "A phone message is being typed. Start a new one for this call (Call from Jane Roe)? "
                             "What has been typed so far will be lost.");
    EXPECT_EQ(asked[0].buttons, util::Buttons::YesNo);
    // Button 2 of Yes and No is No.
    EXPECT_EQ(asked[0].defaultButton, 2) << "keeping what was typed is the default";
    EXPECT_EQ(bob.w().Form(), typed);
    // Declining shows the call a second time, so the total is now two and the next click acts on
    // this new notification.
    const Shown again = WaitShown(2);
    EXPECT_EQ(again.summary, "Call from Jane Roe");

    util::prompts::QueueAnswer(util::Answer::Yes);
    TheServer().Ctl({"action", "0"});
    ASSERT_TRUE(
        tests::WaitUntil([&] { return bob.w().FieldText(message::CallerName) == "Jane Roe"; }, 5000, "the new slip"));
    // The wording was checked the first time, so this second question is taken out and dropped.
    util::prompts::TakeAsked();
    // To and Note held alice and the typed note; both must be empty now, as the call brings
    // nothing for them.
    EXPECT_EQ(bob.w().FieldText(message::To), "");
    EXPECT_EQ(bob.w().FieldText(message::Note), "");
    EXPECT_EQ(bob.w().FieldText(message::Phone), "555-0123");
    EXPECT_EQ(bob.w().FieldText(message::Company), "");
}

TEST_F(RingDeskTest, AnnouncingSwitchedOffStillKeepsTheRing) {
    Desk& bob = StartDesk("bob", "[Caller ID]\nAnnounce=0\n");
    RingOverBus("555-0125", "Quiet Caller");
    // With no notification to wait for, a last key other than zero is the sign that the desk has
    // handled the ring.
    ASSERT_TRUE(tests::WaitUntil([&] { return bob.w().Calls().LastKey() != 0; }, 5000, "the ring"));
    Use(bob);
    EXPECT_EQ(callers::DeskRings()->Count("Quiet"), 1);
    // Absence can only be shown by giving a notification time to arrive; qWait keeps events
    // running meanwhile.
    QTest::qWait(300);
    EXPECT_TRUE(TheServer().Recorded().empty()) << "nothing was shown";

    // Without a notification Options › Take Message from Last Call takes the last call's message.
    ASSERT_TRUE(bob.w().moTakeCall()->isEnabled());
    // The menu action runs within trigger, so the form can be read at once, unlike after a click
    // in dunst.
    bob.w().moTakeCall()->trigger();
    EXPECT_EQ(bob.w().FieldText(message::CallerName), "Quiet Caller");
    EXPECT_EQ(bob.w().FieldText(message::Phone), "555-0125");
    EXPECT_TRUE(callers::DeskRings()->Page("", 0, 1).at(0).taken);
}

TEST_F(RingDeskTest, CallnoteLaunchRingCallsTheRunningCopy) {
    Desk& bob = StartDesk("bob");
    // The tool finds the running copy on the session bus it is given.
    qputenv("DBUS_SESSION_BUS_ADDRESS", TheServer().address.toUtf8());
    // The child process inherits this process's environment, so the bus address has to be set
    // before the start.
    auto run = RunServing({"ring", "555-0142", "Max Roe"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(WaitShown(1).summary, "Call from Max Roe");
    // An empty number is still an argument and means a withheld call. Leaving it out altogether,
    // as further down, is a usage error with exit code 2.
    run = RunServing({"ring", ""});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(WaitShown(2).summary, "Call from a withheld number");
    Use(bob);
    EXPECT_EQ(callers::DeskRings()->Count(""), 2);

    EXPECT_EQ(RunServing({"ring"}).exitCode, 2) << "a number is needed";
    // With no Callnote on the bus the tool says so and fails.
    bob.window.reset();
    run = RunServing({"--wait", "2", "ring", "555-0143"});
    // 1 means that nobody took the call, as distinct from 2 for wrong arguments.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("Callnote did not take the call")) << run.err.toStdString();
}

// Outside text cannot reach the history, the notification or the slip as anything but plain text.
TEST(RingText, ControlCharactersBecomeBlanksAndLongTextIsCut) {
    // The line break, tab and escape character become blanks, a run of them counts as one, and the
    // ends are trimmed. The printable rest of the escape sequence, [31m, stays as ordinary text.
    EXPECT_EQ(platform::handoff::CleanRingText(" Jane\nDoe\t\x1b[31m ", 80), "Jane Doe [31m");
    EXPECT_EQ(platform::handoff::CleanRingText(QString(100, 'x'), 40), QString(40, 'x'));
}

} // namespace
