// The road of a phone message between two desks: compose, send, list, read, follow-up ticks saved into the
// mail message, forward, delete, and the mail store's failures on the way. The journey itself runs once per
// mail service (the mailroom, and IMAP with SMTP against the test mail servers); the failures that need a
// hand in the store's files run on the mailroom.

#include "deskmail/Fetch.h"
#include "deskmail/Send.h"
#include "mail/ListVersion.h"
#include "tests/desk/DeskWorld.h"
#include "tests/support/RealPromptBoxes.h"
#include "util/Prompt.h"
#include "util/ui/Modal.h"
#include "windows/PromptDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>

using namespace callnote;
using callnote::tests::Desk;
using message::Field;
using util::Answer;

namespace {

// Tests written directly on this fixture take the default MakeMail and so run on the mailroom.
// That is what lets them use MessageFiles and RemoveStored, which work on the mailbox's real
// files; the journeys have to look at the store through Stored instead.
class DeskTest : public tests::DeskWorld {
protected:
    // The texts of the message boxes asked since the last call.
    static QStringList Asked() {
        QStringList texts;
        // Taking the record also empties it, so a bare call to Asked() is enough to drop boxes
        // that a test does not want to see in its next comparison.
        for (const auto& p : util::prompts::TakeAsked())
            texts << p.text;
        return texts;
    }
    // The note text of the only message in a mailbox, or of the one whose subject names `caller`, as
    // another mail program reads it.
    QString StoredNote(const QString& mailbox, const QString& caller = {}) {
        // Messages that cannot be parsed are left out, and the caller is matched as a part of the
        // subject. When the count is not exactly one, the result is a text such as "(2 messages)",
        // so an expectation on the note fails and shows how many there were.
        QStringList notes;
        for (const auto& m : Stored(mailbox)) {
            const auto parsed = platform::mailkit::ParseMessage(m.bytes);
            if (parsed && (caller.isEmpty() || parsed->subject.contains(caller)))
                notes << QString::fromUtf8(parsed->body);
        }
        return notes.size() == 1 ? notes[0] : QString("(%1 messages)").arg(notes.size());
    }
    // Removes the message file whose subject names this caller, behind the desk's back.
    bool RemoveStored(const QString& mailbox, const QString& caller) {
        // The search is on the raw bytes, so it finds a subject that stands unencoded on one line,
        // and "John" would also match "John Doe". The first match is removed and the rest are
        // left. Callers assert the result, since a false here would mean the failure they want to
        // provoke was never set up.
        for (const QString& f : MessageFiles(mailbox)) {
            const QByteArray bytes = ReadFile(f);
            if (bytes.contains("Subject: PHONE: " + caller.toUtf8()))
                return QFile::remove(f);
        }
        return false;
    }
    // QIcon has no comparison of its own; the cache key is equal when both icons share the same
    // data, as copies do. In these tests index 0 is the icon for new messages and index 1 the
    // normal one.
    static bool IconIs(const windows::MainMsg& w, int index) {
        return w.windowIcon().cacheKey() == w.imgIcon(index).cacheKey();
    }
    // A busy pointer can be set for the whole application or on the window alone, so both places
    // are looked at.
    static void ExpectNoBusyPointer(const windows::MainMsg& w) {
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_NE(w.cursor().shape(), Qt::WaitCursor);
    }
};

// The journey, once per mail service.
class DeskJourney : public DeskTest, public ::testing::WithParamInterface<const char*> {
protected:
    // DeskWorld::SetUp calls this before any desk exists, and skips the test if the chosen service
    // gives a reason to.
    std::unique_ptr<tests::DeskMail> MakeMail() override { return tests::MakeDeskMail(GetParam()); }
};
// The lambda names each run after its service, so a filter or a report shows ".../imap" instead of
// ".../1".
INSTANTIATE_TEST_SUITE_P(Services, DeskJourney, ::testing::Values("mailroom", "imap"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// Follows one message through both windows, and checks on the way what each step leaves behind:
// the form, the focus, the pointer, the log, the icon and the seen mark in the store.
TEST_P(DeskJourney, APhoneMessageTravelsFromOneDeskToTheOtherAndIsReadThere) {
    Desk& alice = StartDesk("alice");
    Desk& bob = StartDesk("bob");
    EXPECT_EQ(bob.w().ListCount(), 0);

    Compose(alice, "bob", "John Doe", "555-0100", "Re order 12\nsecond line");
    EXPECT_TRUE(alice.w().chMsg(0)->isChecked() && alice.w().chMsg(2)->isChecked()) << "the default actions";
    EXPECT_EQ(alice.w().focusWidget(), alice.w().tbMsg(message::To));
    // The To field was typed as "bob". The log checked below must have "Bob Smith", which shows
    // that the name was resolved before the log entry was written.
    Send(alice);
    EXPECT_EQ(alice.w().Form(), message::PhoneMessage{}) << "the form is emptied after a send";
    EXPECT_EQ(alice.w().focusWidget(), alice.w().cbCompose());
    ExpectNoBusyPointer(alice.w());
    const QString sentLog = QString::fromUtf8(ReadFile(alice.dataDir() + "CNOTE.LOG"));
    EXPECT_TRUE(sentLog.contains("Bob Smith")) << "the sent log has the resolved name: " << sentLog.toStdString();

    // The message must be in the mailbox before bob fetches, or a slow delivery would look like a
    // fetch that found nothing.
    ASSERT_TRUE(Arrived("bob", 1));
    GetNew(bob);
    ASSERT_EQ(bob.w().ListCount(), 1);
    // A copy taken before the row is selected, because selecting it marks it read. The later check
    // asks the list for the row again.
    const windows::PendingRow row = bob.w().lbMsgs()->Row(0);
    EXPECT_TRUE(row.unread);
    EXPECT_EQ(row.caller, "John Doe");
    EXPECT_EQ(row.phone, "555-0100");
    EXPECT_TRUE(IconIs(bob.w(), 0)) << "new messages";
    EXPECT_EQ(bob.w().focusWidget(), bob.w().lbMsgs());

    bob.w().SelectRow(0);
    const message::PhoneMessage shown = bob.w().Form();
    EXPECT_EQ(shown[Field::To], "Bob Smith");
    EXPECT_EQ(shown[Field::CallerName], "John Doe");
    EXPECT_EQ(shown[Field::Company], "Acme Tools");
    EXPECT_EQ(shown[Field::Note], "Re order 12\nsecond line");
    EXPECT_EQ(shown.sender, "Alice Adams");
    EXPECT_TRUE(shown.actions[0] && shown.actions[2]);
    EXPECT_FALSE(bob.w().lbMsgs()->Row(0).unread) << "reading marks it read";
    EXPECT_TRUE(IconIs(bob.w(), 1)) << "the last unread one read: the icon is back to normal";
    // app::State() answers for the current desk. That is still bob here, since GetNew(bob) was the
    // last helper to switch desks.
    EXPECT_EQ(app::State().UnreadCount, 0);
    EXPECT_TRUE(bob.w().cmdSave()->isEnabled());
    EXPECT_TRUE(bob.w().cbForward()->isEnabled());
    EXPECT_TRUE(bob.w().chMsg(9)->isEnabled());
    EXPECT_EQ(app::State().CurrentMessageId, bob.w().ListId(0));
    const auto stored = Stored("bob");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(stored[0].seen) << "read in the store too";
}

// The list is newest first, so an arrival shifts the rows below it. The selection has to follow
// the message id and not the row number.
TEST_P(DeskJourney, ARebuildKeepsTheSelectionOnTheSameMessageAndAnUnchangedCheckChangesNothing) {
    Desk& alice = StartDesk("alice");
    Desk& bob = StartDesk("bob");
    Compose(alice, "bob", "First");
    Send(alice);
    ASSERT_TRUE(Arrived("bob", 1));
    GetNew(bob);
    bob.w().SelectRow(0);
    const QString first = bob.w().ListId(0);

    Compose(alice, "Bob Smith", "Second");
    Send(alice);
    ASSERT_TRUE(Arrived("bob", 2));
    // The fetch is called directly and not through a helper, so the switch is needed here:
    // Send(alice) left alice as the current desk, and the fetch would have worked with her mail
    // service and state.
    Use(bob);
    mail::FetchPhoneMessages(bob.w(), false);
    ASSERT_EQ(bob.w().ListCount(), 2);
    EXPECT_EQ(bob.w().lbMsgs()->Row(0).caller, "Second") << "the newest on top";
    // "First" was selected at row 0. "Second" comes in above it, so the same message is now at row
    // 1 and the selection goes from 0 to 1 without another message being read into the form.
    EXPECT_EQ(bob.w().ListIndex(), 1);
    EXPECT_EQ(bob.w().ListId(1), first) << "the selection moved with its message";
    EXPECT_EQ(bob.w().Form()[Field::CallerName], "First") << "and nothing else was shown";
    EXPECT_TRUE(IconIs(bob.w(), 0));

    const int enumerations = bob.calls.findFirst;
    mail::FetchPhoneMessages(bob.w(), false);
    // The desk's standard DeskService offers no list version, so even a check that finds nothing
    // new has to begin one enumeration. The unread count stays at 1 for "Second", which was never
    // opened.
    EXPECT_EQ(bob.calls.findFirst, enumerations + 1);
    EXPECT_EQ(bob.w().ListIndex(), 1);
    EXPECT_EQ(app::State().UnreadCount, 1) << "an unchanged check leaves the count of unread rows";
    EXPECT_TRUE(IconIs(bob.w(), 0));
}

// A desk's service that offers the list version of the service behind it, counting enumerations as the
// desk's own service does.
class VersionedDeskService final : public tests::ForwardingService, public mail::ListVersion {
public:
    // The cast gives null when the service behind has no list version. This class has the
    // interface in either case, so MessageListVersion then has to answer with no value.
    VersionedDeskService(mail::MapiService& to, tests::MailCalls& calls)
        : ForwardingService(to), versions_(dynamic_cast<mail::ListVersion*>(&to)), calls_(calls) {}
    ULONG MAPIFindNext(mail::LHANDLE s, mail::UiParam ui, const QString& t, const QString& seed, ULONG f, ULONG r,
                       QString& id) override {
        // Calls with a seed continue an enumeration already begun, so a listing of many messages
        // still counts as one.
        if (seed.isEmpty())
            ++calls_.findFirst;
        return ForwardingService::MAPIFindNext(s, ui, t, seed, f, r, id);
    }
    // The version is passed on unchanged. Without one, the caller gets nullopt, which says that
    // nothing is known about the list and not that it is unchanged.
    std::optional<std::uint64_t> MessageListVersion(mail::LHANDLE session, const QString& type) override {
        return versions_ ? versions_->MessageListVersion(session, type) : std::nullopt;
    }

private:
    mail::ListVersion* versions_;
    tests::MailCalls& calls_;
};

// Bob and carol each fetch once, in that order, and then bob checks again. If what was remembered
// of the last listing were shared by the desks, carol's fetch would have replaced bob's and his
// second check would enumerate.
TEST_F(DeskTest, AnUnchangedCheckOnOneDeskListsNothingWhateverAnotherDeskListedMeanwhile) {
    Desk& bob = MakeDesk("bob");
    Desk& carol = MakeDesk("carol");
    for (Desk* desk : {&bob, &carol}) {
        Use(*desk);
        // Takes the place of the DeskService that MakeDesk installed. It goes into the current
        // desk's slot, so Use comes first, and it is done before Start so that the logon and the
        // first fetch already go through it.
        mail::SetMailService(std::make_unique<VersionedDeskService>(*desk->service, desk->calls));
        Start(*desk);
        mail::FetchPhoneMessages(desk->w(), false);
    }
    Use(bob);
    // Read after carol's fetch, so it covers what bob's own start and first fetch cost. The next
    // check must add 0 to it, and the one after a delivery must add 1.
    const int enumerations = bob.calls.findFirst;
    mail::FetchPhoneMessages(bob.w(), false);
    EXPECT_EQ(bob.calls.findFirst, enumerations) << "carol's check in between made bob's list again";

    Compose(carol, "bob", "John Doe");
    Send(carol);
    ASSERT_TRUE(Arrived("bob", 1));
    Use(bob);
    mail::FetchPhoneMessages(bob.w(), false);
    EXPECT_EQ(bob.calls.findFirst, enumerations + 1);
    EXPECT_EQ(bob.w().ListCount(), 1) << "a new message is still listed";
}

// One send has to put a message in each mailbox, and each copy names both people, so either of
// them can see who else received it.
TEST_P(DeskJourney, TwoRecipientsJoinedBySemicolonGetOneMessageAddressedToBoth) {
    Desk& alice = StartDesk("alice");
    Compose(alice, "bob;carol", "John Doe");
    Send(alice);
    for (const char* box : {"bob", "carol"}) {
        ASSERT_TRUE(Arrived(box, 1)) << box;
        // StoredNote gives the note for a single message and a count text otherwise, so this also
        // fails if a mailbox received the message twice.
        EXPECT_TRUE(StoredNote(box).contains("TO:\t\tBob Smith;Carol Jones\r\n")) << box;
    }
    EXPECT_TRUE(QString::fromUtf8(ReadFile(alice.dataDir() + "CNOTE.LOG")).contains("Bob Smith;Carol Jones"));
}

// Each case has a To field that stops the send at a different point. The cases share one desk, so
// every one also shows that the failure before it left the window usable.
TEST_F(DeskTest, ASendThatCannotGoShowsWhyAndSendsNothing) {
    struct Case {
        const char* to;
        QString message;
        bool focusTo;
    };
    // Ten times "bob;" and a last "bob" make 11 names, one more than the limit of 10. The null
    // entry in the table stands for this text.
    const QString eleven = QStringLiteral("bob;").repeated(10) + "bob";
    const Case cases[] = {
        {"", "You must enter the name of the person to send this message to.", true},
        {"Nobody Known", "Invalid Name", false},
        {"bob;", "Invalid Name", false}, // the empty name after the ";"
        {nullptr,
         "Error Sending Message.   Error Occurred While Building Recipient Structure.  A phone message can go to at "
         "most 10 names; the To field holds 11.",
         false},
    };
    Desk& alice = StartDesk("alice");
    for (const Case& c : cases) {
        const QString to = c.to ? QString(c.to) : eleven;
        Compose(alice, to, "John Doe");
        // Compose leaves the focus in the To field. It is moved away first, or the focus check
        // below would pass even if the failed send did not put it there.
        alice.w().cbCompose()->setFocus();
        util::prompts::QueueAnswer(Answer::Ok);
        Send(alice);
        const auto asked = util::prompts::TakeAsked();
        // Exactly one box: a second message after the first would fail here as well.
        ASSERT_EQ(asked.size(), 1) << to.toStdString();
        EXPECT_EQ(asked[0].text, c.message);
        // A box may leave its caption empty; that counts as the program's name here.
        EXPECT_EQ(asked[0].caption.isEmpty() ? "Callnote" : asked[0].caption, "Callnote");
        EXPECT_EQ(asked[0].icon, util::Icon::None);
        EXPECT_EQ(alice.w().FieldText(message::To), to) << "the To field is left as typed";
        EXPECT_EQ(alice.w().FieldText(message::CallerName), "John Doe") << "the form is kept";
        if (c.focusTo) {
            EXPECT_EQ(alice.w().focusWidget(), alice.w().tbMsg(message::To));
        }
        ExpectNoBusyPointer(alice.w());
    }
    // Looked at after all the cases. Two of them name bob along with something that fails, so this
    // shows that no message goes to the good names of a list that is refused.
    EXPECT_TRUE(MessageFiles("bob").isEmpty());
}

// A field holding just spaces has to count as blank like an empty one, so the date gets two spaces
// and the time gets nothing.
TEST_F(DeskTest, BlankDateAndTimeAreFilledBeforeTheTextIsBuilt) {
    Desk& alice = StartDesk("alice");
    Compose(alice, "bob", "John Doe");
    alice.w().SetFieldText(message::Date, "  ");
    alice.w().SetFieldText(message::Time, "");
    Send(alice);
    ASSERT_EQ(MessageFiles("bob").size(), 1);
    const QString text = StoredNote("bob");
    // The first group is the date and the second the time, such as "3:05 PM", with a tab between
    // them. The captured time is then looked for in the log, so the message and the log must carry
    // the same stamp.
    const QRegularExpression dateLine("DATE:\t\t(.+)\t(\\d{1,2}:\\d\\d [AP]M)\r\n");
    const auto m = dateLine.match(text);
    ASSERT_TRUE(m.hasMatch()) << text.toStdString();
    EXPECT_EQ(m.captured(1), mail::DateStamp());
    const QString log = QString::fromUtf8(ReadFile(alice.dataDir() + "CNOTE.LOG"));
    EXPECT_TRUE(log.contains(mail::DateStamp()) && log.contains(m.captured(2))) << log.toStdString();
}

// The short date of the system's locale, read against the form that locale gives it, not against the
// program's own routine. CTest runs this program under LC_ALL=en_US.UTF-8 (tests/desk/extra.cmake).
TEST_F(DeskTest, TheDateStampedIntoABlankDateFieldIsTheLocalesShortDate) {
    if (QLocale::system().name() != "en_US")
        GTEST_SKIP() << "needs LC_ALL=en_US.UTF-8, as CTest sets it; the locale is "
                     << QLocale::system().name().toStdString();
    // Month and day have no leading zero and the year has two digits: 5 March 2005 gives "3/5/05".
    // The width of 2 with a '0' fill keeps that year from becoming "5".
    const auto usShort = [](const QDate& d) {
        return QString("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year() % 100, 2, 10, QChar('0'));
    };
    Desk& alice = StartDesk("alice");
    // The date is taken before and after the send and either is accepted, so a run that passes
    // midnight does not fail.
    const QString before = usShort(QDate::currentDate());
    Compose(alice, "bob", "John Doe");
    alice.w().SetFieldText(message::Date, "");
    Send(alice);
    const QString after = usShort(QDate::currentDate());
    const auto m = QRegularExpression("DATE:\t\t([^\t]*)\t").match(StoredNote("bob"));
    ASSERT_TRUE(m.hasMatch());
    EXPECT_TRUE(m.captured(1) == before || m.captured(1) == after)
        << m.captured(1).toStdString() << " against " << before.toStdString();
}

// The names are counted at the mail service, so the test can tell an empty field that asks nothing
// from one that asks about an empty name.
TEST_F(DeskTest, CheckNamesResolvesTheToFieldAndAnEmptyOneAsksTheServiceNothing) {
    struct Case {
        const char* typed;
        const char* after;
        int resolved; // names asked of the mail service
        const char* message;
    };
    // In the last case "bob" resolves and "nobody known" does not. Both are asked, which makes 2,
    // yet the field keeps its text as typed: a partly resolved list is not written back.
    const Case cases[] = {
        {"", "", 0, nullptr},
        {"bob;carol", "Bob Smith;Carol Jones", 2, nullptr},
        {"bob;nobody known", "bob;nobody known", 2, "Invalid Name"},
    };
    Desk& alice = StartDesk("alice");
    for (const Case& c : cases) {
        alice.w().SetFieldText(message::To, c.typed);
        // Puts the focus somewhere else, so that finding it in the To field afterwards is the work
        // of the name check.
        alice.w().tbField(message::CallerName)->setFocus();
        // The counter runs on through the cases, so each one is measured by the difference.
        const int before = alice.calls.resolve;
        if (c.message)
            util::prompts::QueueAnswer(Answer::Ok);
        Click(alice, alice.w().picCheck());
        EXPECT_EQ(alice.w().FieldText(message::To), c.after) << c.typed;
        EXPECT_EQ(alice.calls.resolve - before, c.resolved) << c.typed;
        const auto asked = util::prompts::TakeAsked();
        ASSERT_EQ(asked.size(), c.message ? 1 : 0) << c.typed;
        if (c.message) {
            EXPECT_EQ(asked[0].text, c.message);
            EXPECT_EQ(asked[0].icon, util::Icon::Exclamation);
            EXPECT_EQ(asked[0].caption, "Callnote");
        }
        EXPECT_EQ(alice.w().focusWidget(), alice.w().tbMsg(message::To));
        ExpectNoBusyPointer(alice.w());
    }
}

// Varies three things: whether the address book is opened by the picture or the menu, whether the
// setting empties the form, and whether a name is picked or the dialog is cancelled.
TEST_F(DeskTest, AnAddressBookPickEmptiesTheFormWhenSetAndCompletesFromThePickListOnlyThroughThePicture) {
    struct Case {
        const char* how;
        const char* clearSetting;
        bool pick; // false: the address book is cancelled
        const char* to;
        const char* selected;
        const char* caller;
    };
    // With the picture, the picked "Bob Smith" is completed to "Bob Smith Jr" from the pick list,
    // and the added " Jr" is left selected. The menu leaves the picked name alone. A cancelled
    // dialog keeps the typed name and the caller, even with the setting at "1".
    const Case cases[] = {
        {"picture", "1", true, "Bob Smith Jr", " Jr", ""}, {"picture", "0", true, "Bob Smith Jr", " Jr", "John Doe"},
        {"menu", "1", true, "Bob Smith", "", ""},          {"menu", "0", true, "Bob Smith", "", "John Doe"},
        {"picture", "1", false, "typed", "", "John Doe"},
    };
    Desk& alice = MakeDesk("alice");
    // Written between MakeDesk, which creates the data folder, and Start, so the pick list is in
    // place by the time the program comes up.
    WriteFile(alice.dataDir() + "recips.lst", "Bob Smith Jr\r\nCarol Jones\r\n");
    Start(alice);
    windows::MainMsg& w = alice.w();
    for (const Case& c : cases) {
        const std::string name = std::string(c.how) + " " + c.clearSetting + (c.pick ? "" : " cancelled");
        app::CurrentSettings().AddressBook = c.clearSetting;
        // Empties what the last case left in the form. A date stamped there would otherwise still
        // be present in a case that expects the date field to be blank.
        w.ClearSelection();
        // The flag is up just while the To text is set and is down again before the caller is
        // filled in. The end of the case expects the address book to leave it down too.
        app::State().ProgrammaticUpdate = true;
        w.SetFieldText(message::To, "typed");
        app::State().ProgrammaticUpdate = false;
        w.SetFieldText(message::CallerName, "John Doe");
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        // Queued before the click because the dialog opens inside it, and the handler runs while
        // it is open. Capturing the case by reference is sound for that reason, and the check for
        // pending handlers shows that it ran within this round.
        util::modals::QueueHandler([&](QDialog& d) {
            if (!c.pick)
                return;
            auto* people = d.findChild<QListWidget*>("people");
            ASSERT_NE(people, nullptr);
            // The name has to match one entry. With two, the test could add the wrong person and
            // still look right.
            const auto bob = people->findItems("Bob Smith", Qt::MatchStartsWith);
            ASSERT_EQ(bob.size(), 1);
            people->setCurrentItem(bob[0], QItemSelectionModel::ClearAndSelect);
            QTest::mouseClick(d.findChild<QPushButton*>("add"), Qt::LeftButton);
            d.accept();
            // Back in the main window, so that the focus really leaves the To field.
            QApplication::setActiveWindow(&w);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        });
        if (std::string(c.how) == "picture")
            Click(alice, w.picAddressButton());
        else
            w.mfAddress()->trigger();
        EXPECT_EQ(util::modals::PendingHandlers(), 0) << name;
        EXPECT_EQ(w.FieldText(message::To), c.to) << name;
        EXPECT_EQ(w.tbField(message::To)->selectedText(), c.selected) << name;
        EXPECT_EQ(w.FieldText(message::CallerName), c.caller) << name;
        // Emptying the form also stamps a new date, so the date is blank exactly in the cases
        // where the caller was kept.
        EXPECT_EQ(w.FieldText(message::Date).isEmpty(), std::string(c.caller) == "John Doe") << name;
        EXPECT_EQ(w.focusWidget(), w.tbMsg(message::CallerName)) << name;
        EXPECT_FALSE(app::State().ProgrammaticUpdate);
    }
}

// Boxes 0 and 4 are action boxes and 7 is a follow-up. An action tick stays in the window until
// something saves the message, and the next follow-up tick does so and takes it along.
TEST_P(DeskJourney, AFollowUpTickSavesAtOnceAnActionTickDoesNot) {
    Desk& alice = StartDesk("alice");
    Desk& bob = StartDesk("bob");
    Compose(alice, "bob", "John Doe");
    Send(alice);
    ASSERT_TRUE(Arrived("bob", 1));
    Compose(alice, "bob", "Later");
    Send(alice);
    ASSERT_TRUE(Arrived("bob", 2));
    GetNew(bob);
    ASSERT_EQ(bob.w().ListCount(), 2);
    bob.w().SelectRow(1); // the older one: a save must not move it to the top
    ASSERT_EQ(bob.w().Form()[Field::CallerName], "John Doe");
    // Taken after the message is opened, so that whatever reading it changes in the store is not
    // put down to the tick.
    const QByteArrayList before = StoredBytes("bob");
    ASSERT_EQ(before.size(), 2);

    Click(bob, bob.w().chMsg(0)); // Telephoned off: an action box
    EXPECT_EQ(StoredBytes("bob"), before) << "an action tick is not saved";

    const int enumerations = bob.calls.findFirst;
    // Copies of both rows from before the save. Comparing them with the rebuilt list shows that
    // the saved message kept its place and that the other one was not touched.
    const windows::PendingRow rows[] = {bob.w().lbMsgs()->Row(0), bob.w().lbMsgs()->Row(1)};
    Click(bob, bob.w().chMsg(7)); // Left Message
    // Two messages as before: a third would mean the save added a version and left the old one.
    ASSERT_EQ(Stored("bob").size(), 2u) << "the saved version took the old one's place";
    const QString saved = StoredNote("bob", "John Doe");
    EXPECT_TRUE(saved.contains("\t\tLeft Message\r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("[27]")) << "the action tick went along with the follow-up";
    EXPECT_FALSE(StoredNote("bob", "Later").contains("Left Message"));
    EXPECT_EQ(bob.calls.findFirst, enumerations + 1) << "the save rebuilt the list";
    ASSERT_EQ(bob.w().ListCount(), 2);
    EXPECT_EQ(bob.w().ListIndex(), 1) << "the selection stays on the saved message";
    EXPECT_EQ(bob.w().lbMsgs()->Row(0), rows[0]);
    EXPECT_EQ(bob.w().lbMsgs()->Row(1), rows[1]) << "same id, same place, same date column";
    ExpectNoBusyPointer(bob.w());

    // While composing the follow-ups are off and the action boxes save nothing.
    Click(bob, bob.w().cbCompose());
    EXPECT_FALSE(bob.w().chMsg(7)->isEnabled());
    // A new snapshot, since the follow-up tick above has changed the stored message since the
    // first one.
    const QByteArrayList now = StoredBytes("bob");
    Click(bob, bob.w().chMsg(4));
    EXPECT_EQ(StoredBytes("bob"), now);
}

// Deletes from the top, from the bottom and then the last row, because the row shown next is
// chosen differently each time.
TEST_P(DeskJourney, DeletingShowsTheNeighbourAndTheLastDeleteLeavesTheFocusInTheDateField) {
    Desk& alice = StartDesk("alice");
    Desk& bob = StartDesk("bob");
    size_t sent = 0;
    for (const char* caller : {"Oldest", "Middle", "Newest"}) {
        Compose(alice, "bob", caller);
        Send(alice);
        // Each message must be there before the next is sent. The list order depends on arrival,
        // and the test relies on "Newest" being row 0.
        ASSERT_TRUE(Arrived("bob", ++sent)) << "one after the other, in this order";
    }
    GetNew(bob);
    ASSERT_EQ(bob.w().ListCount(), 3);
    bob.w().SelectRow(0);
    EXPECT_EQ(bob.w().Form()[Field::CallerName], "Newest");

    util::prompts::QueueAnswer(Answer::Yes);
    Click(bob, bob.w().cbDelete());
    const auto asked = util::prompts::TakeAsked();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].text, "Are You Sure You Want To Delete This Message?");
    EXPECT_EQ(asked[0].caption, "Delete Message");
    EXPECT_EQ(asked[0].buttons, util::Buttons::YesNoCancel);
    ASSERT_EQ(bob.w().ListCount(), 2);
    // Row 0 is gone and the one below has moved up into it, so the index stays 0 while the message
    // changes. Showing "Middle" also reads it, which is why it is no longer unread.
    EXPECT_EQ(bob.w().ListIndex(), 0);
    EXPECT_EQ(bob.w().Form()[Field::CallerName], "Middle") << "the new first row is shown";
    EXPECT_FALSE(bob.w().lbMsgs()->Row(0).unread);
    EXPECT_EQ(Stored("bob").size(), 2u);
    EXPECT_TRUE(QString::fromUtf8(ReadFile(bob.dataDir() + "RCVD.LOG")).contains("Newest"));

    // Not confirmed: nothing goes.
    util::prompts::QueueAnswer(Answer::No);
    Click(bob, bob.w().cbDelete());
    Asked();
    EXPECT_EQ(bob.w().ListCount(), 2);

    // Without the question, down to the last row.
    app::CurrentSettings().ConfirmDeletes = 0;
    // The rows are now "Middle" at 0 and "Oldest" at 1. Deleting row 1 leaves no row at that
    // index, so the one above it is shown.
    bob.w().SelectRow(1);
    Click(bob, bob.w().cbDelete());
    ASSERT_EQ(bob.w().ListCount(), 1);
    EXPECT_EQ(bob.w().Form()[Field::CallerName], "Middle") << "the row before the deleted one";
    Click(bob, bob.w().cbDelete());
    EXPECT_EQ(bob.w().ListCount(), 0);
    EXPECT_EQ(bob.w().Form(), message::PhoneMessage{});
    EXPECT_EQ(bob.w().focusWidget(), bob.w().tbMsg(message::Date));
    EXPECT_TRUE(Stored("bob").empty());

    util::prompts::QueueAnswer(Answer::Ok);
    // With no row left there is nothing to delete, and a box says so even though the confirmation
    // is turned off.
    Click(bob, bob.w().cbDelete());
    EXPECT_EQ(Asked(), QStringList{"Select a message to delete"});
}

// A delivery notice can make the desk fetch while the delete question, or a received-log error after
// it, is on screen: the new message comes in on top and the confirmed one moves down a row.
TEST_P(DeskJourney, DeleteRemovesAndLogsTheConfirmedMessageWhenAFetchMovedTheRowsMeanwhile) {
    Desk& alice = StartDesk("alice");
    Desk& bob = StartDesk("bob");
    size_t sent = 0;
    for (const char* caller : {"Keep Me", "Confirmed One", "Confirmed Two"}) {
        Compose(alice, "bob", caller);
        Send(alice);
        ASSERT_TRUE(Arrived("bob", ++sent));
    }
    GetNew(bob);
    ASSERT_EQ(bob.w().ListCount(), 3);

    // The real boxes, so that the fetch runs while one of them is open.
    tests::RealPromptBoxes realBoxes;
    // Queues what happens while the next box is open: a message is delivered, the desk is made to
    // fetch, and the box is answered. The caption and caller are captured by value because the
    // handler runs after this lambda has returned.
    const auto arriveWhileOpen = [&](const QString& caption, const QString& callerIn) {
        util::modals::QueueHandler([&, caption, callerIn](QDialog& box) {
            EXPECT_EQ(box.windowTitle(), caption);
            QByteArray mail = ReadFile(QStringLiteral(CALLNOTE_SOURCE_DIR "/tests/desk/data/01-example-qp-lf.eml"));
            // The name is replaced wherever it stands in the sample message, so the list and the
            // subjects read from the store can both be checked for the new caller.
            mail.replace("John Doe", callerIn.toUtf8());
            ASSERT_TRUE(Mail().Put("bob", mail));
            ASSERT_TRUE(Arrived("bob", ++sent));
            // Changing this box's text makes the desk fetch. The row check that follows proves it
            // happened before the box was answered.
            bob.w().tbPoke()->setText("7");
            ASSERT_EQ(bob.w().lbMsgs()->Row(0).caller, callerIn) << "the fetch ran and put it on top";
            auto* mb = qobject_cast<QMessageBox*>(&box);
            ASSERT_NE(mb, nullptr);
            // The question has several buttons and is answered Yes; the error box has one and is
            // answered Ok. Either way the delete goes on.
            mb->button(mb->buttons().size() > 1 ? QMessageBox::Yes : QMessageBox::Ok)->click();
        });
    };
    // Reads the subjects from the store and not from the window, sorted so that the order of the
    // files does not matter, and joined so that a failure prints them all.
    const auto callers = [&] {
        QStringList out;
        for (const auto& m : Stored("bob"))
            if (const auto parsed = platform::mailkit::ParseMessage(m.bytes))
                out << parsed->subject;
        out.sort();
        return out.join(" | ");
    };

    // During the question.
    bob.w().SelectRow(0);
    ASSERT_EQ(bob.w().Form()[Field::CallerName], "Confirmed Two");
    arriveWhileOpen("Delete Message", "Arrived During Question");
    Click(bob, bob.w().cbDelete());
    EXPECT_EQ(util::modals::PendingHandlers(), 0);
    EXPECT_FALSE(callers().contains("Confirmed Two")) << callers().toStdString();
    EXPECT_TRUE(callers().contains("Arrived During Question")) << callers().toStdString();
    const QString log = QString::fromUtf8(ReadFile(bob.dataDir() + "RCVD.LOG"));
    EXPECT_EQ(log.count("Confirmed Two"), 1) << log.toStdString();
    EXPECT_FALSE(log.contains("Arrived During Question")) << log.toStdString();
    // Three rows before, one arrived and one deleted. The deleted message was at row 1 by then, so
    // the arrival at row 0 is the one shown.
    ASSERT_EQ(bob.w().ListCount(), 3);
    EXPECT_EQ(bob.w().Form()[Field::CallerName], "Arrived During Question") << "the row before the deleted one";
    // The arrival made it 4 and the delete took one away. The next delivery counts up from 3 and
    // expects 4 messages in the mailbox.
    --sent;

    // During the box of a received log that cannot be written.
    Use(bob);
    app::CurrentSettings().ConfirmDeletes = 0;
    // A folder cannot be opened for writing as a file, so logging fails and its box opens. With
    // the confirmation turned off, that is the one box the handler meets.
    app::CurrentSettings().RcvdLogFile = bob.dataDir();
    bob.w().SelectRow(1);
    ASSERT_EQ(bob.w().Form()[Field::CallerName], "Confirmed One");
    arriveWhileOpen(app::ProgramTitle, "Arrived During Log Error");
    Click(bob, bob.w().cbDelete());
    EXPECT_EQ(util::modals::PendingHandlers(), 0);
    // The failed log does not stop the delete. It must still take the message that was selected,
    // although the arrival has moved it from row 1 to row 2.
    EXPECT_FALSE(callers().contains("Confirmed One")) << callers().toStdString();
    EXPECT_TRUE(callers().contains("Arrived During Question")) << callers().toStdString();
    EXPECT_TRUE(callers().contains("Arrived During Log Error")) << callers().toStdString();
    EXPECT_TRUE(callers().contains("Keep Me")) << callers().toStdString();
    EXPECT_EQ(bob.w().ListCount(), 3);
}

// The forwarded message and the local copy get different notes, one saying from whom and one
// saying to whom. Both are checked, along with the To field, which must show the original
// recipient again.
TEST_P(DeskJourney, ForwardingSendsTheCapitalisedNoteOnAndMarksTheLocalCopyForwarded) {
    Desk& alice = StartDesk("alice");
    Desk& bob = StartDesk("bob");
    Desk& carol = StartDesk("carol");
    Compose(alice, "bob", "John Doe", "555-0100", "Call back");
    Send(alice);
    ASSERT_TRUE(Arrived("bob", 1));
    GetNew(bob);
    bob.w().SelectRow(0);
    ASSERT_EQ(bob.w().FieldText(message::To), "Bob Smith");

    // A name that is nobody's, then one that resolves.
    util::prompts::QueueAnswer(Answer::Ok, "nobody at all");
    util::prompts::QueueAnswer(Answer::Yes);
    util::prompts::QueueAnswer(Answer::Ok, "carol");
    Click(bob, bob.w().cbForward());
    EXPECT_EQ(Asked(), (QStringList{"Type Name of Person to Receive Message", "Invalid Mail Recipient.  Try Again?",
                                    "Type Name of Person to Receive Message"}))
        << "a failed name asks again, without the Invalid Name box";
    EXPECT_FALSE(app::State().Forwarding);

    ASSERT_TRUE(Arrived("carol", 1));
    GetNew(carol);
    ASSERT_EQ(carol.w().ListCount(), 1);
    carol.w().SelectRow(0);
    EXPECT_EQ(carol.w().FieldText(message::Note), "FORWARDED FROM BOB SMITH.  Call back");
    EXPECT_EQ(carol.w().FieldText(message::To), "Carol Jones");
    // The sender shown is bob, who forwarded it, and not alice, who wrote it first.
    EXPECT_EQ(carol.w().laBy()->text(), "Bob Smith");

    Use(bob);
    // For the send, the form needed carol as the recipient. Afterwards bob's window has to show
    // his own message again, with the forwarding noted.
    EXPECT_EQ(bob.w().FieldText(message::To), "Bob Smith");
    EXPECT_EQ(bob.w().FieldText(message::Note), "FORWARDED TO CAROL JONES.  Call back");
    EXPECT_TRUE(bob.w().chMsg(9)->isChecked());
    const QString stored = StoredNote("bob");
    EXPECT_TRUE(stored.contains("MESSAGE:\tFORWARDED TO CAROL JONES.  Call back")) << stored.toStdString();
    EXPECT_TRUE(stored.contains("\t\tForwarded\r\n\t\t[029]")) << "saved with the Forwarded box";
    EXPECT_EQ(bob.w().ListIndex(), 0) << "the forwarded message stays on display";
}

// The name resolves, so the forward gets as far as the send and fails there. The note, the
// Forwarded box and the stored file must then be as they were before.
TEST_F(DeskTest, AForwardTheServiceRefusesIsNotRecordedAsForwarded) {
    Desk& alice = StartDesk("alice");
    Desk& bob = StartDesk("bob");
    Compose(alice, "bob", "John Doe", "555-0100", "Call back");
    Send(alice);
    GetNew(bob);
    bob.w().SelectRow(0);
    const QByteArray stored = ReadFile(MessageFiles("bob").value(0));
    // Carol is in the address book, so the name resolves, but her mailbox is gone.
    ASSERT_TRUE(QDir(MaildirOf("carol")).removeRecursively());

    // The first answer names the recipient and the second closes the error box.
    util::prompts::QueueAnswer(Answer::Ok, "carol");
    util::prompts::QueueAnswer(Answer::Ok);
    Click(bob, bob.w().cbForward());
    const QStringList asked = Asked();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1], "There was an error sending this message.  Error  14");
    EXPECT_EQ(bob.w().FieldText(message::To), "Bob Smith");
    EXPECT_EQ(bob.w().FieldText(message::Note), "Call back") << "the note as it was";
    EXPECT_FALSE(bob.w().chMsg(9)->isChecked());
    EXPECT_EQ(ReadFile(MessageFiles("bob").value(0)), stored) << "nothing saved";
}

TEST_F(DeskTest, MailStoreFailuresOnReadSaveAndDeleteShowTheirBoxWithTheCode) {
    struct Case {
        const char* what;
        std::function<void(tests::DeskWorld&, Desk&)> act;
        QString message;
    };
    Desk& alice = StartDesk("alice");
    Desk& bob = StartDesk("bob");
    // Expects to end with exactly one row, so each part of the test has to leave bob's mailbox
    // empty before this is called again.
    auto prepare = [&] {
        Compose(alice, "bob", "John Doe");
        Send(alice);
        GetNew(bob);
        bob.w().SelectRow(0);
        ASSERT_EQ(bob.w().ListCount(), 1);
    };

    // Read: the message went from the store behind the desk's back.
    prepare();
    Compose(alice, "bob", "Other");
    Send(alice);
    GetNew(bob);
    // The fetch for "Other" moved the selection along with "John Doe", so the index is taken from
    // the window and not assumed.
    const int gone = bob.w().ListIndex();
    ASSERT_EQ(bob.w().lbMsgs()->Row(gone).caller, "John Doe");
    // Another row has to be selected first. Only then does going back to the removed message make
    // the window read it from the store again.
    bob.w().SelectRow(1 - gone);
    ASSERT_TRUE(RemoveStored("bob", "John Doe"));
    util::prompts::QueueAnswer(Answer::Ok);
    bob.w().SelectRow(gone);
    EXPECT_EQ(Asked(), QStringList{"Invalid Message ID"});
    EXPECT_EQ(bob.w().ListCount(), 1) << "the forced fetch dropped it";

    // Save: the read before the save fails.
    bob.w().SelectRow(0);
    // The window still shows the message while its file is gone, so the save fails when it reads
    // the stored version, before anything is written.
    ASSERT_TRUE(RemoveStored("bob", "Other"));
    util::prompts::QueueAnswer(Answer::Ok);
    Click(bob, bob.w().cmdSave());
    EXPECT_EQ(Asked(), QStringList{"Error Saving Message.  Error No.  17"});
    ExpectNoBusyPointer(bob.w());

    // Delete: the service cannot find it; the list is rebuilt from the store.
    GetNew(bob);
    prepare();
    ASSERT_TRUE(RemoveStored("bob", "John Doe"));
    // Two boxes are expected: Yes confirms the delete, and Ok closes the error that follows.
    util::prompts::QueueAnswer(Answer::Yes);
    util::prompts::QueueAnswer(Answer::Ok);
    const int enumerations = bob.calls.findFirst;
    Click(bob, bob.w().cbDelete());
    EXPECT_EQ(Asked().value(1), "Error Deleting Message.  Error No.  17");
    EXPECT_EQ(bob.calls.findFirst, enumerations + 1) << "the list was rebuilt from the store";
    EXPECT_EQ(bob.w().ListCount(), 0);
    EXPECT_EQ(bob.w().Form(), message::PhoneMessage{});

    // Save: the store cannot take the new file (its tmp/ is not a folder).
    prepare();
    const QString tmp = MaildirOf("bob") + "/tmp";
    ASSERT_TRUE(QDir(tmp).removeRecursively());
    // With a plain file where the folder should be, the new version cannot be written. The
    // comparison at the end shows that the failed save left the old version whole.
    WriteFile(tmp, "not a folder");
    const QByteArray before = ReadFile(MessageFiles("bob").value(0));
    util::prompts::QueueAnswer(Answer::Ok);
    Click(bob, bob.w().cmdSave());
    EXPECT_EQ(Asked(), QStringList{"There was an error saving this message.  Error # 2"});
    EXPECT_EQ(ReadFile(MessageFiles("bob").value(0)), before);
}

// Takes the re-login through three outcomes on one desk: cancelled, failed and successful. The
// list must survive the first two and catch up after the third.
TEST_F(DeskTest, AFailedReLoginStillRefreshesAndAFailingEnumerationKeepsTheList) {
    Desk& alice = StartDesk("alice");
    Desk& bob = StartDesk("bob");
    Compose(alice, "bob", "John Doe");
    Send(alice);
    GetNew(bob);
    bob.w().SelectRow(0);

    // Cancelled: nothing happens.
    util::prompts::QueueAnswer(Answer::Cancel);
    bob.w().moReLogin()->trigger();
    EXPECT_EQ(Asked().size(), 1);
    EXPECT_EQ(bob.calls.logoff, 0);

    // The profile now names a mailbox that is not there; the logon dialog is cancelled.
    WriteFile(bob.configDir() + "MAILPROF.INI",
              "[Profile]\nService=mailroom\n[Mailroom]\nPath=" + mailroom_.toUtf8() + "\nMailbox=nobody\n");
    const int enumerations = bob.calls.findFirst;
    // The first Ok confirms the re-login and the second closes the failure box. The logon dialog
    // between them is no prompt box and gets its own handler, which rejects it.
    util::prompts::QueueAnswer(Answer::Ok);
    util::prompts::QueueAnswer(Answer::Ok);
    util::modals::QueueHandler([](QDialog& d) { d.reject(); });
    bob.w().moReLogin()->trigger();
    EXPECT_EQ(Asked(), (QStringList{"Are you sure you need to re-login to the mail server?\n\nYou should do so only "
                                    "if your connection to the mail server has been lost.",
                                    "Login Has Failed."}));
    EXPECT_EQ(bob.calls.logoff, 1);
    // DeskService counts before it forwards, so an enumeration that the service then refuses still
    // shows here.
    EXPECT_EQ(bob.calls.findFirst, enumerations + 1) << "the refresh ran";
    EXPECT_EQ(bob.w().ListCount(), 1) << "an enumeration refused by the service is not an empty mailbox";
    EXPECT_EQ(bob.w().ListIndex(), 0);

    // Logged on again: the list follows the store.
    WriteFile(bob.configDir() + "MAILPROF.INI",
              "[Profile]\nService=mailroom\n[Mailroom]\nPath=" + mailroom_.toUtf8() + "\nMailbox=bob\n");
    Compose(alice, "bob", "Jane Roe");
    Send(alice);
    // The menu action is triggered directly, so the switch back from alice has to be made here.
    Use(bob);
    // One answer is enough this time: with a mailbox that exists, the logon needs no dialog and
    // shows no failure box.
    util::prompts::QueueAnswer(Answer::Ok);
    bob.w().moReLogin()->trigger();
    EXPECT_EQ(Asked().size(), 1);
    EXPECT_EQ(bob.w().ListCount(), 2);
}

TEST_F(DeskTest, ClosingTheWindowLogsOffExactlyOnce) {
    Desk& bob = StartDesk("bob");
    // Set up before the window closes, so that the first signal is counted too.
    QSignalSpy ended(bob.window.get(), &windows::MainMsg::ExitRequested);
    bob.w().close();
    EXPECT_FALSE(bob.w().isVisible());
    EXPECT_EQ(bob.calls.logoff, 1);
    // The value was read from the settings file at the moment of the logoff. A 0 means it had been
    // reset by then, while -1 would mean that no logoff happened or the entry was missing.
    EXPECT_EQ(bob.calls.pokeAtLogoff, 0) << "other copies stop finding the window before it logs off";
    EXPECT_EQ(ended.count(), 1);
    // Closing again and pressing Exit are both tried on the window that is already closed. Neither
    // may log off or ask for the program's end a second time.
    bob.w().close();
    Click(bob, bob.w().cbExit());
    EXPECT_EQ(bob.calls.logoff, 1);
    EXPECT_EQ(ended.count(), 1);
}

// The two ways a logon can fail: the user gives up in the dialog and needs no message, or the
// service refuses outright and the code is shown.
TEST_F(DeskTest, AFailedLogonEndsTheProgramWithTheBoxOrSilently) {
    // The mailbox the profile names is not there and the logon dialog is cancelled: silence.
    Desk& nobody = MakeDesk("nobody");
    util::modals::QueueHandler([](QDialog& d) { d.reject(); });
    Start(nobody);
    EXPECT_TRUE(Asked().isEmpty());
    EXPECT_TRUE(app::State().ExitRunning);
    EXPECT_FALSE(nobody.w().isVisible());
    EXPECT_EQ(nobody.calls.findFirst, 0) << "start-up went no further";

    // A service this build does not have refuses with MAPI_E_NOT_SUPPORTED: the box with the code.
    Desk& other = MakeDesk("bob");
    WriteFile(other.configDir() + "MAILPROF.INI", "[Profile]\nService=elsewhere\n");
    Use(other);
    // MakeDesk installed a service before the profile was rewritten, so one is opened again here
    // from the new profile. Use(other) comes first because the profile is found through the
    // directories of the current desk.
    mail::SetMailService(mail::OpenMailService());
    util::prompts::QueueAnswer(Answer::Ok);
    startup::StartUp();
    other.window = startup::TakeMainWindow();
    const auto asked = util::prompts::TakeAsked();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].text, "Error logging in to Mail session.  Error # 26");
    EXPECT_EQ(asked[0].icon, util::Icon::Exclamation);
    EXPECT_FALSE(other.w().isVisible());
}

// The launch fields belong to the desk's own state, so they are filled in after MakeDesk and
// before Start, which is when start-up can still act on them.
TEST_F(DeskTest, StartedForAPhoneMessageTheDeskComesUpShowingIt) {
    Desk& alice = StartDesk("alice");
    Compose(alice, "bob", "John Doe");
    Send(alice);
    Compose(alice, "bob", "Jane Roe");
    Send(alice);

    Desk& bob = MakeDesk("bob");
    // A separate session on the same mailbox gets the id without starting bob's desk. The empty
    // seed asks for the first phone message, which is the older one and so ends up at row 1 of
    // bob's list.
    platform::mailroom::MailroomService peek;
    mail::LHANDLE session = 0;
    ASSERT_EQ(peek.LogonTo(mailroom_, "bob", session), 0u);
    QString first;
    ASSERT_EQ(peek.MAPIFindNext(session, 0, app::MessageClass, {}, 0, 0, first), 0u);
    bob.state.LaunchCommand = 1;
    bob.state.LaunchMessageId = first;
    Start(bob);
    EXPECT_EQ(bob.w().Form()[Field::CallerName], "John Doe");
    EXPECT_EQ(bob.w().ListIndex(), 1) << "its row, the older one";
    EXPECT_FALSE(bob.w().lbMsgs()->Row(1).unread);
    EXPECT_EQ(bob.w().focusWidget(), bob.w().lbMsgs());
    ExpectNoBusyPointer(bob.w());

    // An id the list does not have is read by id alone; a short one does nothing.
    Use(bob);
    mail::ShowPhoneMessageById(bob.w(), first.left(15));
    EXPECT_EQ(bob.w().Form()[Field::CallerName], "John Doe");
    Asked();
    // With no row selected and the form empty, an id cut to 15 characters that was wrongly
    // accepted would show up as a selected row or a filled form.
    bob.w().ClearSelection();
    const int enumerations = bob.calls.findFirst;
    mail::ShowPhoneMessageById(bob.w(), first.left(15));
    EXPECT_EQ(bob.w().ListIndex(), -1) << "15 characters are no id, not even the beginning of its row's";
    EXPECT_EQ(bob.w().Form(), message::PhoneMessage{});
    EXPECT_EQ(bob.calls.findFirst, enumerations);
    EXPECT_TRUE(Asked().isEmpty());
}

// The messages are put into the mailbox as they stand in the sample files, so this checks the
// reading of mail that the desk did not build itself.
TEST_P(DeskJourney, APhoneMessageWrittenByAnotherMailProgramIsListedAndReadLikeOurs) {
    Desk& bob = StartDesk("bob");
    for (const char* name : {"01-example-qp-lf.eml", "03-urgent-utf8.eml", "05-ordinary-mail.eml"})
        ASSERT_TRUE(Mail().Put("bob", ReadFile(QStringLiteral(CALLNOTE_SOURCE_DIR "/tests/desk/data/") + name)))
            << name;
    GetNew(bob);
    ASSERT_EQ(bob.w().ListCount(), 2) << "ordinary mail is not listed";
    // The two phone messages may be listed in either order. The row is found by its caller, and 1
    // - example is then the urgent one.
    int example = bob.w().lbMsgs()->Row(0).caller == "John Doe" ? 0 : 1;
    const windows::PendingRow row = bob.w().lbMsgs()->Row(example);
    EXPECT_EQ(row.caller, "John Doe");
    EXPECT_EQ(row.phone, "555-0100");
    EXPECT_TRUE(row.unread);
    EXPECT_TRUE(bob.w().lbMsgs()->Row(1 - example).urgent);

    bob.w().SelectRow(example);
    const message::PhoneMessage shown = bob.w().Form();
    EXPECT_EQ(shown[Field::Date], "12/21/95");
    EXPECT_EQ(shown[Field::Time], "3:05 PM");
    EXPECT_EQ(shown[Field::To], "Jane Roe");
    EXPECT_EQ(shown[Field::Company], "Acme Tools");
    // This note ends in a line break that is kept as it is, unlike the notes sent by the desk in
    // the other journeys.
    EXPECT_EQ(shown[Field::Note], "Re order 12\n");
    EXPECT_EQ(shown.sender, "Front Desk");
    EXPECT_TRUE(shown.actions[0] && shown.actions[2] && !shown.actions[1]);

    bob.w().SelectRow(1 - example);
    EXPECT_EQ(bob.w().laBanner()->text(), "Urgent Message");
    EXPECT_TRUE(bob.w().chMsg(5)->isChecked() && bob.w().chMsg(7)->isChecked());
}

} // namespace
