// The call history through the real desk, on each mail service: what sending, reading, follow-up ticks and
// deleting record; Find over the pending list; Mark All Read; number recognition; the History window;
// and a history file that cannot be used.

#include "history/HistoryStore.h"
#include "logs/MessageLog.h"
#include "message/PhoneMessage.h"
#include "tests/desk/DeskWorld.h"
#include "util/Prompt.h"
#include "windows/History.h"
#include "windows/HistoryMenus.h"
#include "windows/PendingFilter.h"
#include "windows/Reports.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>

using namespace callnote;
using callnote::tests::Desk;
using message::Field;
using util::Answer;

namespace {

// Each TEST_P below runs once per service name in the suite's list. GetParam() gives MakeMail the
// name, so one body checks that the history behaves alike on both services. A test that depends on
// one service has to skip the other itself.
class HistoryDesk : public tests::DeskWorld, public ::testing::WithParamInterface<const char*> {
protected:
    std::unique_ptr<tests::DeskMail> MakeMail() override { return tests::MakeDeskMail(GetParam()); }
    // The history is closed before the base class tears down, while whatever the base set up for
    // the desks still exists. Keep this order when adding cleanup.
    void TearDown() override {
        callers::CloseDeskHistory();
        tests::DeskWorld::TearDown();
    }

    // The desk's history rows, newest first.
    std::vector<callers::HistoryRecord> Rows(Desk& d, const QString& search = {}) {
        // DeskHistory() takes no desk and answers for the current one, so d is made current first.
        // It stays current after the call, which matters to a later app::State() or DeskHistory()
        // in the same test.
        Use(d);
        auto* store = callers::DeskHistory();
        // An ASSERT macro needs a function returning void, so a missing store is reported with
        // EXPECT and the function then returns an empty list by hand.
        EXPECT_TRUE(store);
        if (!store)
            return {};
        callers::HistoryQuery q;
        q.search = search;
        return store->Page(q, 0, 100);
    }
    // The command is looked up by its Qt object name among the window's children at any depth.
    // Renaming an action therefore breaks these tests when they run, not when they are built.
    static QAction* Action(Desk& d, const char* name) {
        auto* a = d.w().findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_TRUE(a) << name;
        return a;
    }
    // The callers of the rows the pending list shows, top to bottom.
    static QStringList Shown(Desk& d) {
        // ListCount() also counts the rows the filter hides, because Find hides rows in the view
        // and does not remove them from the list. Each row is therefore asked whether it is
        // hidden; the {} is the root index, the parent of every row in a flat list.
        QStringList out;
        for (int row = 0; row < d.w().ListCount(); ++row)
            if (!d.w().lbMsgs()->isRowHidden(row, {}))
                out << d.w().lbMsgs()->Row(row).caller;
        return out;
    }
    // The number in arrived is the total expected in the recipient's mailbox after this send, not
    // the number sent: with three sent and one deleted, the next call passes 3. The ASSERT leaves
    // this helper only, so the calling test carries on after a failure.
    void SendFrom(Desk& from, const QString& to, const QString& caller, const QString& company, const QString& phone,
                  const QString& note, size_t arrived) {
        Compose(from, to, caller, phone, note);
        // Compose takes no company and puts in one of its own ("Acme Tools" in the first test), so
        // the company is set after it. Set earlier, it would be replaced.
        from.w().SetFieldText(Field::Company, company);
        Send(from);
        ASSERT_TRUE(Arrived(to, arrived)) << caller.toStdString();
    }
};
// The last argument turns the service name into the test's suffix, so a failure reads .../mailroom
// or .../imap instead of /0 or /1. Such names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Services, HistoryDesk, ::testing::Values("mailroom", "imap"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// One message is followed from the sender's form to the recipient's delete, and the history is
// read again after each step, so a failure shows which step recorded too much or too little.
TEST_P(HistoryDesk, SendingReadingTickingAndDeletingAreRecordedAndTheLogsStayAsTheyWere) {
    Desk& alice = StartDesk("alice");
    Desk& bob = StartDesk("bob");
    Compose(alice, "bob", "John Doe", "555-0100", "Re order 12\nsecond line");
    alice.w().chMsg(5)->setChecked(true);
    // Copied before sending, so that the date in the history can be compared with the one that
    // stood on the form at that moment.
    const message::PhoneMessage beforeSend = alice.w().Form();
    Send(alice);
    ASSERT_TRUE(Arrived("bob", 1));

    auto sent = Rows(alice);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].direction, callers::HistoryDirection::Sent);
    EXPECT_EQ(sent[0].msg[Field::To], "Bob Smith") << "the resolved name, as sent";
    EXPECT_EQ(sent[0].msg[Field::CallerName], "John Doe");
    EXPECT_EQ(sent[0].msg[Field::Company], "Acme Tools");
    EXPECT_EQ(sent[0].msg[Field::Note], "Re order 12\nsecond line");
    EXPECT_EQ(sent[0].msg[Field::Date], beforeSend[Field::Date]);
    EXPECT_TRUE(sent[0].msg.actions[5]);
    EXPECT_TRUE(sent[0].at.isValid());
    // The sent log holds exactly the line it always did.
    EXPECT_EQ(ReadFile(alice.dataDir() + "CNOTE.LOG"), (logs::BuildLogLine(sent[0].msg) + "\r\n").toUtf8());

    // The history is checked between fetching and selecting, because it is choosing the row that
    // reads the message and records it. Merging the two steps would lose the check that listing
    // alone records nothing.
    GetNew(bob);
    ASSERT_EQ(bob.w().ListCount(), 1);
    EXPECT_TRUE(Rows(bob).empty()) << "listed is not read";
    bob.w().SelectRow(0);
    auto read = Rows(bob);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].direction, callers::HistoryDirection::Received);
    EXPECT_EQ(read[0].mailId, bob.w().ListId(0));
    EXPECT_EQ(read[0].sender, "Alice Adams");
    EXPECT_EQ(read[0].msg[Field::Note], "Re order 12\nsecond line");
    EXPECT_FALSE(read[0].deletedAt.isValid());

    Click(bob, bob.w().chMsg(7)); // Left Message: saved at once
    Click(bob, bob.w().chMsg(9)); // Forwarded
    read = Rows(bob);
    ASSERT_EQ(read.size(), 1u) << "the same message, brought up to date";
    EXPECT_TRUE(read[0].msg.actions[7] && read[0].msg.actions[9]);
    EXPECT_EQ(callers::FollowUpText(read[0].msg), "Left Message, Forwarded");

    // Copied before the delete, since the received log is compared further down with the message
    // as it last stood on the form, both new ticks included.
    const message::PhoneMessage onForm = bob.w().Form();
    // Deleting asks for confirmation, so the answer has to be waiting before the click. TakeAsked
    // then empties the record of boxes shown, and a later check would not count this one.
    util::prompts::QueueAnswer(Answer::Yes);
    Click(bob, bob.w().cbDelete());
    util::prompts::TakeAsked();
    read = Rows(bob);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_TRUE(read[0].deletedAt.isValid());
    EXPECT_EQ(ReadFile(bob.dataDir() + "RCVD.LOG"), (logs::BuildLogLine(onForm) + "\r\n").toUtf8());
    EXPECT_EQ(Rows(bob, "second line").size(), 1u) << "searchable after the message is gone";
}

// A received call is in the history at the time it arrived, however much later it is read.
TEST_P(HistoryDesk, AReceivedCallIsListedWhenItArrivedNotWhenItWasRead) {
    if (std::string(GetParam()) != "mailroom")
        GTEST_SKIP() << "the time of delivery is set on the mailroom's file";
    Desk& alice = StartDesk("alice");
    SendFrom(alice, "bob", "John Doe", "Acme Tools", "555-0100", "early call", 1);
    SendFrom(alice, "bob", "Ann Lee", "Lee Co", "555-0200", "second call", 2);
    const QStringList files = MessageFiles("bob");
    ASSERT_EQ(files.size(), 2);
    // Both files get the same time, so the checks below need not know which row came from which
    // file. The seconds are left at zero.
    const QDateTime arrived(QDate(2026, 12, 1), QTime(9, 7));
    for (const QString& f : files) {
        // Qt sets a file's time only while the file is open, hence the open with nothing written.
        // The QFile closes at the end of each turn of the loop.
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(arrived, QFileDevice::FileModificationTime));
    }
    // Bob's desk starts only now, after the times are changed, so it first meets the files with
    // their new times. Starting also lists the waiting messages, which is why there is no GetNew
    // here.
    Desk& bob = StartDesk("bob");
    ASSERT_EQ(bob.w().ListCount(), 2);
    bob.w().SelectRow(0);                    // read by choosing it
    Action(bob, "meMarkAllRead")->trigger(); // and by Mark All Read
    const auto read = Rows(bob);
    ASSERT_EQ(read.size(), 2u);
    for (const auto& r : read)
        EXPECT_EQ(r.at, arrived) << r.msg[Field::CallerName].toStdString();

    Action(bob, "moHistory")->trigger();
    auto* history = bob.w().findChild<windows::History*>("History");
    ASSERT_TRUE(history);
    ASSERT_EQ(history->Model()->rowCount(), 2);
    // Shown as the form shows a date and time on this desktop.
    EXPECT_EQ(history->Model()->index(0, int(callers::HistoryColumn::When)).data().toString(),
              message::FormDateTime(arrived));
}

// The read state shows in several places: the list's marks, the unread count, the window icon, the
// mail store and the history. Each is checked separately, since one could be updated without the
// others.
TEST_P(HistoryDesk, MarkAllReadMarksEveryPendingMessageReadInTheStoreWithMarksAndIcon) {
    Desk& alice = StartDesk("alice");
    Desk& bob = StartDesk("bob");
    // The counter serves three ends: it numbers the caller, ends the phone number and gives the
    // total expected in bob's mailbox after each send. That is why it starts at 1.
    for (size_t i = 1; i <= 3; ++i)
        SendFrom(alice, "bob", QString("Caller %1").arg(i), "Co", "555-010" + QString::number(i), "note", i);
    GetNew(bob);
    ASSERT_EQ(bob.w().ListCount(), 3);
    // Choosing a row reads it, which leaves 3 - 1 = 2 unread. The selection is then cleared, so
    // the later check for no chosen row shows that the command itself chose none.
    bob.w().SelectRow(2); // one read already
    bob.w().ClearSelection();
    EXPECT_EQ(app::State().UnreadCount, 2);

    Action(bob, "meMarkAllRead")->trigger();
    for (int row = 0; row < 3; ++row)
        EXPECT_FALSE(bob.w().lbMsgs()->Row(row).unread) << row;
    EXPECT_EQ(app::State().UnreadCount, 0);
    // QIcon has no equality operator. Equal cache keys mean both icons share the same data, so
    // this is the very icon at index 1 and not one that merely looks like it.
    EXPECT_EQ(bob.w().windowIcon().cacheKey(), bob.w().imgIcon(1).cacheKey());
    for (const auto& m : Stored("bob"))
        EXPECT_TRUE(m.seen) << "read in the store";
    EXPECT_EQ(Rows(bob).size(), 3u) << "read, so in the history";
    EXPECT_EQ(bob.w().ListIndex(), -1) << "nothing was chosen";
    EXPECT_EQ(bob.w().Form(), message::PhoneMessage{});

    // The marks hold after a rebuild from the store.
    GetNew(bob);
    for (int row = 0; row < 3; ++row)
        EXPECT_FALSE(bob.w().lbMsgs()->Row(row).unread) << row;
}

// The three callers are made so that each search below hits a different field: company, note,
// phone, or two fields at once. Rows stand newest first, so the order is Tom, Ann, José.
TEST_P(HistoryDesk, FindHidesRowsThatDoNotMatchAndKeepsEveryRowItsIdAndMark) {
    Desk& alice = StartDesk("alice");
    Desk& bob = StartDesk("bob");
    SendFrom(alice, "bob", "José Núñez", "Bäckerei Schmidt", "555-0101", "about bread", 1);
    SendFrom(alice, "bob", "Ann Lee", "Acme Tools", "555-0202", "the invoice", 2);
    SendFrom(alice, "bob", "Tom Ray", "Ray & Sons", "555-0303", "INVOICE overdue", 3);
    GetNew(bob);
    ASSERT_EQ(bob.w().ListCount(), 3);
    // A copy taken before any filtering, to be compared with the list once a filter is on. It also
    // keeps the ids: rows[0] is Tom's message and rows[1] Ann's.
    const std::vector<windows::PendingRow> rows = bob.w().lbMsgs()->rows().rows();
    auto* bar = bob.w().findChild<QLineEdit*>("tbFind");
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->isVisible());

    Action(bob, "meFind")->trigger();
    // isVisibleTo asks whether the bar would show if the desk window did, so the result does not
    // depend on the window being on screen. Plain isVisible would also be false for a window not
    // shown.
    EXPECT_TRUE(bar->isVisibleTo(&bob.w()));
    EXPECT_EQ(Stored("bob").size(), 3u);
    for (const auto& m : Stored("bob"))
        EXPECT_FALSE(m.seen) << "finding reads nothing as read";

    // Matching ignores case and accents, and every typed word must be found, though not in the
    // same field. "invoice ray" keeps Tom, with INVOICE in his note and Ray in his name; Ann has
    // the invoice but no "ray", so she is hidden. "&" is an ordinary character, found in "Ray &
    // Sons".
    const std::vector<std::pair<QString, QStringList>> cases = {
        {"nunez", {"José Núñez"}},
        {"BACKEREI", {"José Núñez"}},
        {"invoice", {"Tom Ray", "Ann Lee"}},
        {"invoice ray", {"Tom Ray"}},
        {"0202", {"Ann Lee"}},
        {"&", {"Tom Ray"}},
        {"nobody", {}},
        {"", {"Tom Ray", "Ann Lee", "José Núñez"}},
    };
    for (const auto& [typed, expected] : cases) {
        // Cleared before typing, or each search would be added to the one before. The last case
        // types nothing, so there the clearing alone must bring every row back.
        bar->clear();
        QTest::keyClicks(bar, typed);
        EXPECT_EQ(Shown(bob), expected) << typed.toStdString();
    }
    bar->clear();
    QTest::keyClicks(bar, "invoice");
    EXPECT_EQ(bob.w().lbMsgs()->rows().rows(), rows) << "every row and id stays; the marks too";
    // Still three: José's row is hidden by "invoice" but remains unread, and the count covers the
    // whole list.
    EXPECT_EQ(app::State().UnreadCount, 3);

    // A shown row behaves as ever: the message of that row, read and marked so.
    const int annRow = bob.w().FindRowContaining(rows[1].id);
    bob.w().SelectRow(annRow);
    EXPECT_EQ(bob.w().Form()[Field::CallerName], "Ann Lee");
    EXPECT_EQ(app::State().CurrentMessageId, rows[1].id);
    EXPECT_FALSE(bob.w().lbMsgs()->Row(annRow).unread);
    EXPECT_EQ(app::State().UnreadCount, 2);

    // A rebuild keeps the filter.
    GetNew(bob);
    EXPECT_EQ(Shown(bob), (QStringList{"Tom Ray", "Ann Lee"}));

    // Deleting the message shown chooses no neighbour the filter hides: with none in sight, none.
    app::CurrentSettings().ConfirmDeletes = 0;
    // Tom's message is opened while "invoice" still shows it, then the search becomes "ray", which
    // matches his row alone. After the delete the two rows left, Ann and José, are both hidden.
    bob.w().SelectRow(bob.w().FindRowContaining(rows[0].id));
    bar->clear();
    QTest::keyClicks(bar, "ray");
    EXPECT_EQ(Shown(bob), QStringList{"Tom Ray"});
    Click(bob, bob.w().cbDelete());
    ASSERT_EQ(bob.w().ListCount(), 2);
    EXPECT_EQ(bob.w().Form(), message::PhoneMessage{}) << "Ann Lee's message is out of sight";
    EXPECT_EQ(Shown(bob), QStringList{});

    // Esc must do three things together: hide the bar, empty it and lift the filter. A bar hidden
    // with its text still working would leave rows missing with nothing to show why.
    QTest::keyClick(bar, Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisibleTo(&bob.w()));
    EXPECT_EQ(bar->text(), "");
    EXPECT_EQ(Shown(bob), (QStringList{"Ann Lee", "José Núñez"}));
}

// What the filter hides stays hidden whatever changes the list (a delete, a delivery, a fetch), and the
// desk never opens, or marks read, a message the person cannot see.
TEST_P(HistoryDesk, FindHoldsAcrossEveryChangeOfTheListAndNothingItHidesIsOpened) {
    Desk& alice = StartDesk("alice");
    Desk& bob = StartDesk("bob");
    SendFrom(alice, "bob", "Alice Ames", "A Co", "555-0101", "one", 1);
    SendFrom(alice, "bob", "Bob Burns", "B Co", "555-0202", "two", 2);
    SendFrom(alice, "bob", "Carol Cole", "C Co", "555-0303", "three", 3);
    GetNew(bob);
    ASSERT_EQ(bob.w().ListCount(), 3);
    // With confirmation off, the delete clicks in this test raise no question, so no answers are
    // queued.
    app::CurrentSettings().ConfirmDeletes = 0;
    auto* bar = bob.w().findChild<QLineEdit*>("tbFind");
    ASSERT_TRUE(bar);
    Action(bob, "meFind")->trigger();
    QTest::keyClicks(bar, "Bob");
    ASSERT_EQ(Shown(bob), QStringList{"Bob Burns"});
    // Checks the marks in the desk's list and returns how many messages the store holds as read,
    // so a hidden message opened by mistake shows up in either place. It reads list and store
    // afresh on each call, and suits only moments when every listed row should be unread.
    auto unreadEverywhere = [&] {
        for (int row = 0; row < bob.w().ListCount(); ++row)
            EXPECT_TRUE(bob.w().ListUnread(row)) << bob.w().lbMsgs()->Row(row).caller.toStdString();
        size_t seen = 0;
        for (const auto& m : Stored("bob"))
            seen += m.seen ? 1 : 0;
        return seen;
    };

    // Deleting the only row in sight leaves nothing chosen: its neighbours stay hidden and unread.
    bob.w().SelectRow(bob.w().FindRowContaining(bob.w().lbMsgs()->Row(1).id));
    // The order is newest first, Carol, Bob, Alice, so row 1 is Bob Burns, with a hidden neighbour
    // on each side that the delete might have opened.
    ASSERT_EQ(bob.w().Form()[Field::CallerName], "Bob Burns");
    Click(bob, bob.w().cbDelete());
    ASSERT_EQ(bob.w().ListCount(), 2);
    EXPECT_EQ(Shown(bob), QStringList{});
    EXPECT_EQ(bob.w().Form(), message::PhoneMessage{}) << "nothing hidden is opened";
    EXPECT_EQ(app::State().CurrentMessageId, "");
    EXPECT_EQ(bob.w().ListIndex(), -1);
    EXPECT_EQ(unreadEverywhere(), 0u) << "nothing hidden is marked read";
    EXPECT_EQ(app::State().UnreadCount, 2);

    // Deliveries and the fetches that list them: a row that does not match stays hidden.
    SendFrom(alice, "bob", "Dave Dunn", "D Co", "555-0404", "four", 3);
    // Dave's arrival brought the mailbox to 3, not 4: Bob Burns was deleted, so two were left
    // before it.
    GetNew(bob);
    EXPECT_EQ(Shown(bob), QStringList{});
    SendFrom(alice, "bob", "Bobby Bright", "E Co", "555-0505", "five", 4);
    SendFrom(alice, "bob", "Eve Eng", "F Co", "555-0606", "six", 5);
    SendFrom(alice, "bob", "Bob Bell", "G Co", "555-0707", "seven", 6);
    GetNew(bob);
    // Top to bottom the list is now Bob Bell, Eve, Bobby, Dave, Carol, Alice. "Bob" also matches
    // inside "Bobby", so rows 0 and 2 show with hidden Eve between them.
    ASSERT_EQ(bob.w().ListCount(), 6);
    EXPECT_EQ(Shown(bob), (QStringList{"Bob Bell", "Bobby Bright"}));
    EXPECT_EQ(unreadEverywhere(), 0u);

    // Deleting the message on the form takes the nearest row in sight above it, not the hidden one
    // between them.
    bob.w().SelectRow(bob.w().FindRowContaining(bob.w().lbMsgs()->Row(2).id));
    ASSERT_EQ(bob.w().Form()[Field::CallerName], "Bobby Bright");
    Click(bob, bob.w().cbDelete());
    EXPECT_EQ(bob.w().Form()[Field::CallerName], "Bob Bell");
    EXPECT_EQ(Shown(bob), QStringList{"Bob Bell"});
    // Bob Bell's message was opened by the delete and so counts as read; each other row must still
    // be unread. The lambda above cannot be used here, as it expects every row unread.
    for (int row = 0; row < bob.w().ListCount(); ++row)
        EXPECT_EQ(bob.w().ListUnread(row), bob.w().lbMsgs()->Row(row).caller != "Bob Bell")
            << bob.w().lbMsgs()->Row(row).caller.toStdString();
    size_t seen = 0;
    for (const auto& m : Stored("bob"))
        seen += m.seen ? 1 : 0;
    EXPECT_EQ(seen, 1u) << "only the message in sight was read";

    // The filter goes on holding after one more fetch, and Esc shows every row again.
    GetNew(bob);
    EXPECT_EQ(Shown(bob), QStringList{"Bob Bell"});
    QTest::keyClick(bar, Qt::Key_Escape);
    // Six were listed and Bobby Bright was deleted, which leaves five.
    EXPECT_EQ(Shown(bob).size(), 5);
}

// Alice sends to herself only to fill her history with known numbers; the sent rows are enough,
// and she reads none of the messages.
TEST_P(HistoryDesk, ATypedKnownNumberFillsNameAndCompanyOnlyWhileBothAreEmpty) {
    Desk& alice = StartDesk("alice");
    SendFrom(alice, "alice", "John Doe", "Acme Tools", "(555) 010-0100", "first", 1);
    SendFrom(alice, "alice", "Ann", "X", "555-9999", "", 2);
    SendFrom(alice, "alice", "Bea", "Y", "555-9999", "", 3);

    Click(alice, alice.w().cbCompose());
    // The history holds this number as "(555) 010-0100". The two agree in their digits alone,
    // 5550100100, so brackets, spaces and dashes must not count in the comparison.
    QTest::keyClicks(alice.w().tbField(Field::Phone), "555 010 0100");
    EXPECT_EQ(alice.w().Form()[Field::CallerName], "John Doe");
    EXPECT_EQ(alice.w().Form()[Field::Company], "Acme Tools");
    EXPECT_EQ(alice.w().Form()[Field::Phone], "555 010 0100") << "the number stays as typed";

    Click(alice, alice.w().cbCompose());
    QTest::keyClicks(alice.w().tbField(Field::CallerName), "Jo");
    QTest::keyClicks(alice.w().tbField(Field::Phone), "555-010-0100");
    EXPECT_EQ(alice.w().Form()[Field::CallerName], "Jo") << "what the user typed is never overwritten";
    // The company stays empty although the number is known: one of the two fields being filled
    // stops both, so a typed name is not paired with another caller's company.
    EXPECT_EQ(alice.w().Form()[Field::Company], "");

    // 555-9999 belongs to Ann at X and to Bea at Y. With no single answer the form is left empty,
    // not filled from the latest call.
    Click(alice, alice.w().cbCompose());
    QTest::keyClicks(alice.w().tbField(Field::Phone), "555-9999");
    EXPECT_EQ(alice.w().Form()[Field::CallerName], "") << "two callers share the number";
}

// Alice writes to herself but opens none of the messages, so each call gives one row, the sent
// one, and three calls make three rows.
TEST_P(HistoryDesk, TheHistoryWindowListsSearchesOpensARowAndShowsOneCallersCalls) {
    Desk& alice = StartDesk("alice");
    SendFrom(alice, "alice", "John Doe", "Acme Tools", "555-0100", "first call", 1);
    SendFrom(alice, "alice", "Ann Lee", "Lee Co", "555-0200", "50% discount", 2);
    SendFrom(alice, "alice", "John Doe", "Acme Tools", "555-0100", "second call", 3);

    Action(alice, "moHistory")->trigger();
    auto* history = alice.w().findChild<windows::History*>("History");
    ASSERT_TRUE(history);
    EXPECT_EQ(history->Model()->rowCount(), 3);
    EXPECT_EQ(history->Model()->index(0, int(callers::HistoryColumn::Note)).data().toString(), "second call")
        << "newest first";
    EXPECT_EQ(history->laCount()->text(), "3 calls");

    // The percent sign is a wildcard in SQL's LIKE, but here it has to be found as typed, in the
    // one note that contains "50%". The label must follow the search too, with the singular for
    // one call.
    QTest::keyClicks(history->tbSearch(), "50%");
    EXPECT_EQ(history->Model()->rowCount(), 1);
    EXPECT_EQ(history->laCount()->text(), "1 call");
    history->tbSearch()->clear();
    QTest::keyClicks(history->tbSearch(), "\"NEAR(");
    EXPECT_EQ(history->Model()->rowCount(), 0) << "FTS syntax is plain text, and no error";
    history->tbSearch()->clear();

    // Sorting moves Ann Lee's call to row 0, and that is the row chosen and opened next. Without
    // the sort, row 0 would be John Doe's second call.
    history->lvCalls()->sortByColumn(int(callers::HistoryColumn::Caller), Qt::AscendingOrder);
    EXPECT_EQ(history->Model()->index(0, int(callers::HistoryColumn::Caller)).data().toString(), "Ann Lee");

    history->lvCalls()->setCurrentIndex(history->Model()->index(0, 0));
    windows::HistoryMessageView* view = history->OpenCurrent();
    ASSERT_TRUE(view);
    auto* caller = view->findChild<QLineEdit*>("tbMsg4");
    ASSERT_TRUE(caller);
    EXPECT_EQ(caller->text(), "Ann Lee");
    EXPECT_TRUE(caller->isReadOnly());
    EXPECT_EQ(view->findChild<QPlainTextEdit*>("tbMsg7")->toPlainText(), "50% discount");
    EXPECT_TRUE(view->findChild<QCheckBox*>("chMsg0")->isChecked());
    view->close();
    history->close();
    // Runs any deletion still waiting from the two closes. Otherwise the findChild below could
    // return the old History window, as it looks for the same name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // From the form: the caller on it.
    Click(alice, alice.w().cbCompose());
    // Written in lower case on purpose: the caller's history must still find both of John Doe's
    // calls and leave out Ann Lee's.
    alice.w().SetFieldText(Field::CallerName, "john doe");
    Action(alice, "moCallerHistory")->trigger();
    history = alice.w().findChild<windows::History*>("History");
    ASSERT_TRUE(history);
    EXPECT_EQ(history->Model()->rowCount(), 2);
    history->close();
}

// A deleted received call comes back from the History window: listed again, unread, the row no longer
// deleted; the command is there only for such a row.
TEST_P(HistoryDesk, RestoreInTheHistoryWindowBringsADeletedCallBackUnread) {
    Desk& alice = StartDesk("alice");
    Desk& bob = StartDesk("bob");
    SendFrom(alice, "bob", "John Doe", "Acme Tools", "555-0100", "call back today", 1);
    GetNew(bob);
    ASSERT_EQ(bob.w().ListCount(), 1);
    bob.w().SelectRow(0); // read
    // Kept from before the delete, to show at the end that the very same message came back and not
    // a copy under a new id.
    const QString id = bob.w().ListId(0);
    util::prompts::QueueAnswer(Answer::Yes);
    Click(bob, bob.w().cbDelete());
    util::prompts::TakeAsked();
    ASSERT_EQ(bob.w().ListCount(), 0);

    Use(bob);
    Action(bob, "moHistory")->trigger();
    auto* history = bob.w().findChild<windows::History*>("History");
    ASSERT_TRUE(history);
    ASSERT_EQ(history->Model()->rowCount(), 1);
    history->lvCalls()->setCurrentIndex(history->Model()->index(0, 0));
    ASSERT_TRUE(history->cbRestore()->isEnabled());
    EXPECT_EQ(history->cbRestore()->text(), "Res&tore");
    Click(bob, history->cbRestore());
    EXPECT_TRUE(util::prompts::TakeAsked().isEmpty()) << "no box on success";
    // No row is chosen again in between, so the button has to follow the restored row's new state
    // by itself.
    EXPECT_FALSE(history->cbRestore()->isEnabled()) << "restored: nothing more to restore";
    auto rows = Rows(bob);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(rows[0].deletedAt.isValid());
    history->close();

    // The check looks at the list after a fetch. The message was read before it was deleted, so
    // being unread now comes from the restore.
    GetNew(bob);
    ASSERT_EQ(bob.w().ListCount(), 1);
    EXPECT_EQ(bob.w().ListId(0), id);
    EXPECT_TRUE(bob.w().lbMsgs()->Row(0).unread);
    EXPECT_EQ(bob.w().lbMsgs()->Row(0).caller, "John Doe");

    // A sent call has nothing to restore.
    Use(alice);
    Action(alice, "moHistory")->trigger();
    auto* sent = alice.w().findChild<windows::History*>("History");
    ASSERT_TRUE(sent);
    sent->lvCalls()->setCurrentIndex(sent->Model()->index(0, 0));
    EXPECT_FALSE(sent->cbRestore()->isEnabled());
    sent->close();
}

// Two desks in one program: each History window reads its own desk's history, and opening one on a desk
// leaves the other desk's window open and working.
TEST_P(HistoryDesk, EachDeskHasItsOwnHistoryWindowOverItsOwnHistory) {
    // Each desk sends to itself, so each history gets one call the other lacks, and each mailbox
    // expects a total of 1.
    Desk& alice = StartDesk("alice");
    Desk& bob = StartDesk("bob");
    SendFrom(alice, "alice", "John Doe", "Acme Tools", "555-0100", "for alice", 1);
    SendFrom(bob, "bob", "Ann Lee", "Lee Co", "555-0200", "for bob", 1);

    Use(alice);
    Action(alice, "moHistory")->trigger();
    // A QPointer turns null when its window is destroyed, which lets the test ask whether the
    // window still lives. A plain pointer would be left dangling.
    QPointer<windows::History> aliceHistory = alice.w().findChild<windows::History*>("History");
    ASSERT_TRUE(aliceHistory);
    Use(bob);
    Action(bob, "moHistory")->trigger();
    auto* bobHistory = bob.w().findChild<windows::History*>("History");
    ASSERT_TRUE(bobHistory);
    // Deletions asked for with deleteLater wait for the event loop. Running them here means that
    // if opening bob's window had closed alice's, the check below would see it gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_TRUE(aliceHistory) << "bob's window left alice's alone";
    EXPECT_TRUE(aliceHistory->isVisible());
    // Reads the caller column of whatever the window now lists. The lambda shares its name with
    // the callers namespace; callers:: inside it still means the namespace, because C++ ignores
    // variables when it looks up a name before "::".
    const auto callers = [](windows::History& h) {
        QStringList out;
        for (int row = 0; row < h.Model()->rowCount(); ++row)
            out << h.Model()->index(row, int(callers::HistoryColumn::Caller)).data().toString();
        return out;
    };
    EXPECT_EQ(callers(*bobHistory), QStringList{"Ann Lee"});
    // Alice's window still searches alice's history, with bob's desk the current one.
    QTest::keyClicks(aliceHistory->tbSearch(), "Doe");
    EXPECT_EQ(callers(*aliceHistory), QStringList{"John Doe"});
    aliceHistory->tbSearch()->clear();
    // Ann Lee is in bob's history alone, so finding her here would mean that alice's window had
    // moved to the current desk's store.
    QTest::keyClicks(aliceHistory->tbSearch(), "Lee");
    EXPECT_TRUE(callers(*aliceHistory).isEmpty());
    EXPECT_EQ(Rows(alice).size(), 1u);
    EXPECT_EQ(Rows(bob).size(), 1u);
    aliceHistory->close();
    bobHistory->close();
}

TEST_P(HistoryDesk, ReportsCountTheCallsOfThePeriodAndExportThemAsPictureAndCsv) {
    Desk& alice = StartDesk("alice");
    SendFrom(alice, "alice", "John Doe", "Acme", "1", "", 1);
    SendFrom(alice, "alice", "John Doe", "Acme", "1", "", 2);
    SendFrom(alice, "alice", "Ann", "X", "2", "", 3);
    // The report is built on the current desk's history, so alice has to be made current before
    // DeskHistory() is called.
    Use(alice);
    windows::Reports reports(callers::DeskHistory());
    reports.cbKind()->setCurrentIndex(2); // per caller
    // The caller with the most calls comes first: John Doe with 2, then Ann with 1, though Ann is
    // both the newest and first by alphabet.
    ASSERT_EQ(reports.Rows().size(), 2u);
    EXPECT_EQ(reports.Rows()[0].key, "John Doe");
    EXPECT_EQ(reports.Rows()[0].calls, 2);
    const QString csv = root() + "/calls.csv", png = root() + "/calls.png";
    ASSERT_TRUE(reports.ExportCsv(csv));
    EXPECT_EQ(ReadFile(csv), "Caller,Calls,Followed up\r\nJohn Doe,2,0\r\nAnn,1,0\r\n");
    ASSERT_TRUE(reports.ExportPng(png));
    EXPECT_FALSE(QImage(png).isNull());

    // The calls were made today, so a period ending five days ago holds none. The rows must follow
    // the new dates without the report being rebuilt.
    reports.dtFrom()->setDate(QDate::currentDate().addDays(-10));
    reports.dtTo()->setDate(QDate::currentDate().addDays(-5));
    EXPECT_TRUE(reports.Rows().empty()) << "nothing in that period";
}

TEST_P(HistoryDesk, AHistoryFileThatIsNotADatabaseGivesOneBoxAndTheDeskGoesOn) {
    // Made but not started, so that the bad history.db can be put in the data folder before the
    // desk starts.
    Desk& alice = MakeDesk("alice");
    Desk& bob = StartDesk("bob");
    WriteFile(alice.dataDir() + "history.db", "this is not a database, it is a note\n");
    Start(alice);
    // The box is expected during this first send, when the call goes to the history, so its answer
    // must be waiting beforehand. The second send queues none, as no box should appear.
    util::prompts::QueueAnswer(Answer::Ok);
    SendFrom(alice, "bob", "John Doe", "Acme", "555", "one", 1);
    auto asked = util::prompts::TakeAsked();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].caption, "Call History");
    EXPECT_TRUE(asked[0].text.contains(alice.dataDir() + "history.db")) << asked[0].text.toStdString();
    SendFrom(alice, "bob", "John Doe", "Acme", "555", "two", 2);
    EXPECT_TRUE(util::prompts::TakeAsked().isEmpty()) << "said once";
    // The log does not depend on the history: the second call is written there although the
    // history could not be used.
    EXPECT_TRUE(QString::fromUtf8(ReadFile(alice.dataDir() + "CNOTE.LOG")).contains("two"));
    // The file must be left byte for byte as it was, neither repaired nor replaced by a new
    // database, since it may be something the user wants to keep.
    EXPECT_EQ(ReadFile(alice.dataDir() + "history.db"), "this is not a database, it is a note\n");

    // The window is not opened on it, and the desk still reads its mail.
    Use(alice);
    util::prompts::QueueAnswer(Answer::Ok);
    Action(alice, "moHistory")->trigger();
    EXPECT_EQ(util::prompts::TakeAsked().size(), 1) << "asked for, the history says again why it cannot open";
    EXPECT_FALSE(alice.w().findChild<windows::History*>("History"));
    // Both messages reached bob, so the failing history stopped neither send.
    GetNew(bob);
    EXPECT_EQ(bob.w().ListCount(), 2);
}

} // namespace
