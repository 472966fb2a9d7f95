// The desk with every part connected: the logs on the send and delete paths, the caller type-ahead and
// store, the announcement at the end of a real fetch, the minute timer, the preferences taking effect at
// once, and the hand-off receiver of the main window.

#include "callers/CallerDatabase.h"
#include "callers/CallerStore.h"
#include "deskmail/Fetch.h"
#include "launch/HandOff.h"
#include "notify/ui/Chime.h"
#include "tests/desk/DeskWorld.h"
#include "util/Prompt.h"
#include "util/ui/Modal.h"
#include "windows/Callers.h"
#include "windows/Notifier.h"
#include "windows/Preferences.h"
#include "windows/frmDataOptions.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <unistd.h>

using namespace callnote;
using callnote::tests::Desk;
using message::Field;
using util::Answer;

namespace {

// Tests here follow one order: the desk's settings are on disk before it starts, an answer or
// dialog handler is queued before the click that opens the box, and only then are logs, store and
// widgets read. app::State() and app::CurrentSettings() speak for the desk last made current, so a
// test with two desks calls Use() before it reads or changes them.
class JoinedDeskTest : public tests::DeskWorld {
protected:
    void SetUp() override {
        DeskWorld::SetUp();
        callers::SetBusyTimeoutMs(50);
        // The player captures this fixture, so TearDown replaces it with an empty one before the
        // fixture goes away.
        notify::SetChimePlayer([this] { ++beeps; });
    }
    void TearDown() override {
        // No Notifier may be open at this point, in which case the pointer is null. One left open
        // would still be found by OpenNotifier() in a later test.
        if (auto* n = windows::OpenNotifier())
            n->close();
        callers::CloseCallerStore();
        notify::SetChimePlayer({});
        DeskWorld::TearDown();
    }

    // Taking the prompts also empties the record, so each call returns only the boxes shown since
    // the last one. Tests that expect a box but do not check its text call this just to discard
    // it.
    static QStringList Asked() {
        QStringList texts;
        for (const auto& p : util::prompts::TakeAsked())
            texts << p.text;
        return texts;
    }
    // The eight fields of a log line.
    static QStringList Fields(const QString& line) { return line.split(','); }

    // Has to be written to CNOTE.INI between MakeDesk and Start for the desk to come up with
    // caller lookup on. The data directory already ends in a separator, as file names are appended
    // to it directly.
    static QByteArray CallerSettings(const Desk& d) {
        return "[Data]\nDataEnabled=1\nDataDirectory=" + d.dataDir().toUtf8() + "\n";
    }
    // A caller store in the desk's data directory holding Johnson, closed again.
    void MakeCallerStore(Desk& d) {
        // The path set below goes into the current desk's settings, and OpenCallerStore works from
        // those, so the desk must be made current first.
        Use(d);
        const QString path = d.dataDir() + "CNOTE.MDB";
        callers::EngineError error;
        ASSERT_TRUE(callers::CreateCallerDatabase(path, error)) << error.text.toStdString();
        app::CurrentSettings().CallerDbPath = path;
        callers::OpenCallerStore();
        ASSERT_TRUE(app::State().CallerStoreOpen);
        callers::SaveCaller("Johnson", "Johnson Freight", "555-0142");
        // Left closed so that a test can see the desk open the store by itself.
        callers::CloseCallerStore();
    }
    // Reads the current desk's open store and gives "name|company|phone", with empty parts for a
    // caller known by name only, as in "First Caller||".
    static QString Stored(const QString& name) {
        QString error;
        const auto row = callers::SeekCallerAtOrAfter(name, &error);
        // The seek returns the first row at or after the name, which may be a different caller, so
        // the keys are compared too. Keys ignore letter case: "johnson" finds the row stored as
        // "Johnson".
        if (!row || callers::CallerKey(row->name) != callers::CallerKey(name))
            return error.isEmpty() ? "<none>" : error;
        return row->name + "|" + row->company + "|" + row->phone;
    }

    // Answers the Preferences dialog with these values and OK.
    static void SetPreferences(windows::MainMsg& w, const QString& minutes, bool chimes) {
        // Queued before the trigger because the dialog is answered while the trigger is still
        // running. The cast is to a reference, so any other dialog throws instead of being filled
        // in by mistake.
        util::modals::QueueHandler([=](QDialog& d) {
            auto& p = dynamic_cast<windows::Preferences&>(d);
            p.tbMinutes->setText(minutes);
            p.chChimes->setChecked(chimes);
            p.cbOK->click();
        });
        w.moPreferences()->trigger();
    }
    // Raises the timer's signal by name, as timeout is a private signal that outside code cannot
    // emit directly. The connected slots run before this returns, so a test can check the result
    // at once without waiting a minute.
    static void Tick(windows::MainMsg& w) { QMetaObject::invokeMethod(w.Timer1(), "timeout"); }

    // Counts calls of the chime player installed in SetUp, for all desks of the test together.
    int beeps = 0;
};

TEST_F(JoinedDeskTest, TheSentLogGetsOneLineForEachSendThatWentAndNoneForOneThatDidNot) {
    Desk& alice = StartDesk("alice");
    const QString log = alice.dataDir() + "CNOTE.LOG";
    Compose(alice, "bob", "John Doe", "555-0100", "Call back");
    Send(alice);
    ASSERT_EQ(LogLines(log).size(), 1);
    const QStringList f = Fields(LogLines(log)[0]);
    ASSERT_EQ(f.size(), 8);
    EXPECT_EQ(f[2], "Bob Smith") << "the resolved name, as sent";
    EXPECT_EQ(f[3], "John Doe");
    EXPECT_EQ(f[6], "Call back");
    // The last line is terminated as well, not only separated from the next.
    EXPECT_TRUE(ReadFile(log).endsWith("\r\n"));

    // An unknown name never reaches the service; carol resolves but her mailbox is gone, so the service
    // refuses. Neither is logged.
    ASSERT_TRUE(QDir(MaildirOf("carol")).removeRecursively());
    struct Case {
        const char* to;
        const char* box;
    };
    for (const Case& c :
         {Case{"Nobody Known", "Invalid Name"}, Case{"carol", "There was an error sending this message.  Error  14"}}) {
        Compose(alice, c.to, "Jane Roe");
        // The box comes up inside Send, so its answer has to be waiting beforehand.
        util::prompts::QueueAnswer(Answer::Ok);
        Send(alice);
        EXPECT_EQ(Asked(), QStringList{c.box});
        // Still the one line from the first message: a failed send adds nothing.
        EXPECT_EQ(LogLines(log).size(), 1) << c.to;
    }
}

TEST_F(JoinedDeskTest, AForwardIsLoggedWithTheNewRecipientAndTheForwardingNote) {
    Desk& alice = StartDesk("alice");
    Desk& bob = StartDesk("bob");
    Compose(alice, "bob", "John Doe", "555-0100", "Call back");
    Send(alice);
    GetNew(bob);
    bob.w().SelectRow(0);
    // The answer carries a text as well as the button: "carol" is what gets typed into the box
    // that asks for the new recipient. The log then shows her resolved name.
    util::prompts::QueueAnswer(Answer::Ok, "carol");
    Click(bob, bob.w().cbForward());
    Asked();
    const QStringList lines = LogLines(bob.dataDir() + "CNOTE.LOG");
    ASSERT_EQ(lines.size(), 1);
    const QStringList f = Fields(lines[0]);
    ASSERT_EQ(f.size(), 8);
    EXPECT_EQ(f[2], "Carol Jones");
    EXPECT_EQ(f[3], "John Doe");
    EXPECT_EQ(f[6], "FORWARDED FROM BOB SMITH.  Call back");
}

// Passes every call on, noting what the received log held when the service was asked to delete.
class WatchingDeletes final : public tests::ForwardingService {
public:
    // The path is fixed at construction, and calls go on to the given service, which therefore has
    // to outlive this object.
    WatchingDeletes(mail::MapiService& to, QString logPath) : ForwardingService(to), logPath_(std::move(logPath)) {}
    QStringList logAtDelete;
    ULONG MAPIDeleteMail(mail::LHANDLE s, mail::UiParam u, const QString& id, ULONG f, ULONG r) override {
        // Read before the call is passed on, which is what proves the order. A log not yet written
        // gives an empty list, so a delete that came first would show up as zero lines. Skipping
        // empty parts drops the piece after the final line ending.
        QFile log(logPath_);
        logAtDelete = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()).split("\r\n", Qt::SkipEmptyParts)
                                                    : QStringList();
        return ForwardingService::MAPIDeleteMail(s, u, id, f, r);
    }

private:
    QString logPath_;
};

TEST_F(JoinedDeskTest, ADeleteIsLoggedBeforeTheServiceDeletesAndAnUnconfirmedOneNotAtAll) {
    Desk& alice = StartDesk("alice");
    Desk& bob = StartDesk("bob");
    Compose(alice, "bob", "John Doe", "555-0100", "Call back, soon");
    Send(alice);
    GetNew(bob);
    bob.w().SelectRow(0);
    const QString log = bob.dataDir() + "RCVD.LOG";
    // The plain pointer is kept to read logAtDelete later; ownership passes to the mail layer on
    // the next line, so it is good only while this service stays installed.
    auto* watching = new WatchingDeletes(*bob.service, log);
    mail::SetMailService(std::unique_ptr<mail::MapiService>(watching));

    for (Answer no : {Answer::No, Answer::Cancel}) {
        util::prompts::QueueAnswer(no);
        bob.w().cbDelete()->click();
        Asked();
        // The file is not even created, so nothing is written ahead of the answer.
        EXPECT_FALSE(QFile::exists(log));
        EXPECT_EQ(MessageFiles("bob").size(), 1);
    }

    util::prompts::QueueAnswer(Answer::Yes);
    bob.w().cbDelete()->click();
    Asked();
    ASSERT_EQ(watching->logAtDelete.size(), 1) << "written before the service was asked";
    const QStringList f = Fields(watching->logAtDelete[0]);
    ASSERT_EQ(f.size(), 8);
    EXPECT_EQ(f[3], "John Doe");
    EXPECT_EQ(f[6], "Call back- soon");
    // Nothing is added or altered once the service has deleted the message.
    EXPECT_EQ(LogLines(log), watching->logAtDelete);
    EXPECT_TRUE(MessageFiles("bob").isEmpty());
}

TEST_F(JoinedDeskTest, ComposeArmsTheLookupAndTypingCompletesFromTheStore) {
    Desk& alice = MakeDesk("alice");
    WriteFile(alice.configDir() + "CNOTE.INI", CallerSettings(alice));
    MakeCallerStore(alice);
    Start(alice);
    EXPECT_FALSE(app::State().CallerStoreOpen) << "opened on demand";

    Click(alice, alice.w().cbCompose());
    EXPECT_TRUE(app::State().CallerStoreOpen);
    EXPECT_TRUE(app::State().CallerLookupArmed);
    QLineEdit* name = alice.w().tbField(Field::CallerName);
    QLineEdit* company = alice.w().tbField(Field::Company);
    QLineEdit* phone = alice.w().tbField(Field::Phone);
    // Two letters are below the point where the lookup starts, so the text stays as typed, in
    // lower case.
    QTest::keyClicks(name, "jo");
    EXPECT_EQ(name->text(), "jo");
    EXPECT_EQ(company->text(), "");
    // The third letter starts the lookup: "joh" finds Johnson, the stored spelling replaces the
    // typed one, and the four letters after the third are selected so that further typing
    // overwrites them.
    QTest::keyClicks(name, "h");
    EXPECT_EQ(name->text(), "Johnson");
    EXPECT_EQ(name->selectedText(), "nson");
    EXPECT_EQ(company->text(), "Johnson Freight");
    EXPECT_EQ(phone->text(), "555-0142");
    // Details filled in by the completion do not count as an edit, which is why the send below
    // leaves the store alone.
    EXPECT_FALSE(app::State().CallerDetailsChanged);

    // Backspace after three typed characters takes back the completion and the third character.
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(name->text(), "Jo");
    EXPECT_EQ(company->text(), "");
    EXPECT_EQ(phone->text(), "");
    QTest::keyClicks(name, "h");
    EXPECT_EQ(name->text(), "Johnson");

    // Sent untouched: nothing is written to the file (its write-ahead log stays as it was).
    const QString wal = alice.dataDir() + "CNOTE.MDB-wal";
    // New rows go to the write-ahead log first, so its size tells whether anything was written,
    // even where a rewrite would leave the row looking the same.
    const qint64 walBefore = QFileInfo(wal).size();
    Use(alice);
    alice.w().SetFieldText(Field::To, "bob");
    Send(alice);
    EXPECT_EQ(QFileInfo(wal).size(), walBefore);
    EXPECT_EQ(Stored("Johnson"), "Johnson|Johnson Freight|555-0142");
    EXPECT_FALSE(app::State().CallerLookupArmed) << "the form was cleared";

    // A changed phone updates the row, the stored letter case kept; a new caller is added.
    Click(alice, alice.w().cbCompose());
    QTest::keyClicks(name, "joh");
    // The completion has filled in 555-0142 by now; replacing it marks the details as changed, and
    // the send saves them.
    phone->setText("555-0199");
    alice.w().SetFieldText(Field::To, "bob");
    Send(alice);
    EXPECT_EQ(Stored("johnson"), "Johnson|Johnson Freight|555-0199");
    EXPECT_GT(QFileInfo(wal).size(), walBefore);
    Compose(alice, "bob", "Mary Major", "555-0300");
    Send(alice);
    // The company comes from Compose, which fills in Acme Tools when the test gives none.
    EXPECT_EQ(Stored("Mary Major"), "Mary Major|Acme Tools|555-0300");
    EXPECT_TRUE(Asked().isEmpty());
}

// Two desks in one program each keep their own caller store open: the type-ahead on one desk completes
// from its own store, whichever desk opened its store last.
TEST_F(JoinedDeskTest, EachDeskCompletesFromItsOwnCallerStore) {
    Desk& alice = MakeDesk("alice");
    WriteFile(alice.configDir() + "CNOTE.INI", CallerSettings(alice));
    MakeCallerStore(alice);
    Desk& bob = MakeDesk("bob");
    WriteFile(bob.configDir() + "CNOTE.INI", CallerSettings(bob));
    MakeCallerStore(bob);
    Use(bob);
    callers::OpenCallerStore();
    // Same name as in the other store but a different company, so the completed company shows
    // which store answered.
    callers::SaveCaller("Johnson", "Baker Haulage", "555-0900");
    callers::CloseCallerStore();
    Start(alice);
    Start(bob);

    Click(alice, alice.w().cbCompose());
    // Bob's store is opened last, yet alice is checked first below; a single shared store would
    // give her Baker Haulage.
    Click(bob, bob.w().cbCompose());
    const struct {
        Desk& desk;
        const char* company;
    } cases[] = {{alice, "Johnson Freight"}, {bob, "Baker Haulage"}};
    for (const auto& c : cases) {
        Use(c.desk);
        EXPECT_TRUE(app::State().CallerStoreOpen) << c.desk.mailbox.toStdString();
        QLineEdit* name = c.desk.w().tbField(Field::CallerName);
        name->clear();
        QTest::keyClicks(name, "joh");
        EXPECT_EQ(name->text(), "Johnson") << c.desk.mailbox.toStdString();
        EXPECT_EQ(c.desk.w().tbField(Field::Company)->text(), c.company) << c.desk.mailbox.toStdString();
    }
    EXPECT_TRUE(Asked().isEmpty());
    // Each desk has its own open store and the close acts on the current desk, so the one close in
    // TearDown would not reach both.
    for (Desk* d : {&alice, &bob}) {
        Use(*d);
        callers::CloseCallerStore();
    }
}

// The form starts empty as every cleared form does: a caller typed in by name alone is a new caller
// whether the message is the first one after start or a later one.
TEST_F(JoinedDeskTest, ANewCallerGivenByNameOnlyIsStoredFromTheFirstMessageOn) {
    Desk& alice = MakeDesk("alice");
    WriteFile(alice.configDir() + "CNOTE.INI", CallerSettings(alice));
    MakeCallerStore(alice);
    Start(alice);
    for (const char* caller : {"First Caller", "Second Caller"}) {
        Click(alice, alice.w().cbCompose());
        alice.w().SetFieldText(Field::To, "bob");
        // Typed key by key so the lookup runs as it would for a user; neither name matches
        // Johnson, so company and phone stay empty.
        QTest::keyClicks(alice.w().tbField(Field::CallerName), caller);
        Send(alice);
        EXPECT_EQ(Stored(caller), QString(caller) + "||") << caller;
    }
    EXPECT_TRUE(Asked().isEmpty());
}

TEST_F(JoinedDeskTest, AReceivedMessageIsShownAsSentAndNeverLookedUp) {
    Desk& alice = StartDesk("alice");
    Desk& bob = MakeDesk("bob");
    WriteFile(bob.configDir() + "CNOTE.INI", CallerSettings(bob));
    MakeCallerStore(bob);
    Start(bob);
    // "Joh" is exactly what would complete to Johnson in bob's store if it were typed, so an
    // unchanged name proves that no lookup ran.
    Compose(alice, "bob", "Joh", "555-7777");
    Send(alice);

    // Compose arms the lookup first; without that, the message would stay as sent for the wrong
    // reason.
    Click(bob, bob.w().cbCompose());
    ASSERT_TRUE(app::State().CallerLookupArmed);
    GetNew(bob);
    bob.w().SelectRow(0);
    EXPECT_EQ(bob.w().FieldText(Field::CallerName), "Joh");
    EXPECT_EQ(bob.w().FieldText(Field::Company), "Acme Tools");
    EXPECT_EQ(bob.w().FieldText(Field::Phone), "555-7777");
}

TEST_F(JoinedDeskTest, TheCallerMenusOpenTheirDialogsOrSayCallerSearchIsOff) {
    Desk& alice = StartDesk("alice");
    util::prompts::QueueAnswer(Answer::Ok);
    alice.w().moCallers()->trigger();
    const auto asked = util::prompts::TakeAsked();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].text, "Caller Lookup is not enabled.  Select 'Caller Lookup Options' from the Options "
                             "Menu to enable Caller Lookup.");
    EXPECT_EQ(asked[0].icon, util::Icon::Exclamation);
    EXPECT_TRUE(util::modals::TakeUnanswered().isEmpty()) << "no browser opened";

    QString opened;
    util::modals::QueueHandler([&](QDialog& d) {
        // Any other dialog leaves its class name here, so a failed check says what was opened
        // instead.
        opened = dynamic_cast<windows::frmDataOptions*>(&d) ? "options" : d.metaObject()->className();
    });
    alice.w().moCallerPrefs()->trigger();
    EXPECT_EQ(opened, "options");

    Desk& bob = MakeDesk("bob");
    WriteFile(bob.configDir() + "CNOTE.INI", CallerSettings(bob));
    MakeCallerStore(bob);
    Start(bob);
    util::modals::QueueHandler(
        [&](QDialog& d) { opened = dynamic_cast<windows::Callers*>(&d) ? "browser" : d.metaObject()->className(); });
    bob.w().moCallers()->trigger();
    EXPECT_EQ(opened, "browser");
    EXPECT_TRUE(app::State().CallerStoreOpen);

    Click(bob, bob.w().cbExit());
    EXPECT_FALSE(app::State().CallerStoreOpen) << "exit closes the store";
}

TEST_F(JoinedDeskTest, ANewUnreadMessageIsAnnouncedByTheRealFetch) {
    Desk& alice = StartDesk("alice");
    Desk& bob = StartDesk("bob");
    bob.w().showMinimized();
    ASSERT_TRUE(bob.w().isMinimized());

    // Minimized: the Notifier and one beep.
    Compose(alice, "bob", "John Doe");
    Send(alice);
    GetNew(bob);
    ASSERT_NE(windows::OpenNotifier(), nullptr);
    EXPECT_EQ(windows::OpenNotifier()->Label1->text(), "You have 1 new phone message(s)");
    EXPECT_EQ(beeps, 1);

    // The list did not grow: nothing, also with a forced rebuild.
    windows::OpenNotifier()->close();
    GetNew(bob);
    mail::FetchPhoneMessages(bob.w(), false);
    EXPECT_EQ(windows::OpenNotifier(), nullptr);
    EXPECT_EQ(beeps, 1);

    // Not minimized: one beep and no window; the label would count both unread.
    bob.w().showNormal();
    Compose(alice, "bob", "Jane Roe");
    Send(alice);
    GetNew(bob);
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(windows::OpenNotifier(), nullptr);
    // Both messages are unread, though the second fetch beeped just once: the beep is per
    // announcement, not per message.
    EXPECT_EQ(app::State().UnreadCount, 2);
}

TEST_F(JoinedDeskTest, TheMinuteTimerFetchesAndThePreferencesCountAtOnce) {
    Desk& alice = StartDesk("alice");
    Desk& bob = StartDesk("bob");
    Compose(alice, "bob", "John Doe");
    Send(alice);

    Use(bob);
    SetPreferences(bob.w(), "0", true);
    // Each fetch starts with a find-first call to the service, so this count shows whether a tick
    // fetched, even if the list stays the same.
    const int before = bob.calls.findFirst;
    for (int i = 0; i < 3; ++i)
        Tick(bob.w());
    EXPECT_EQ(bob.calls.findFirst, before) << "0: never";
    EXPECT_EQ(bob.w().ListCount(), 0);

    SetPreferences(bob.w(), "1", true);
    Tick(bob.w());
    EXPECT_EQ(bob.calls.findFirst, before + 1) << "1: every tick";
    EXPECT_EQ(bob.w().ListCount(), 1);
    EXPECT_EQ(beeps, 1);

    // Chimes off from the preferences: the next announcement is silent.
    SetPreferences(bob.w(), "1", false);
    Compose(alice, "bob", "Jane Roe");
    Send(alice);
    // The send was alice's, so bob is made current again before his timer runs.
    Use(bob);
    Tick(bob.w());
    // The list grew, so the fetch did happen and only the sound was held back.
    EXPECT_EQ(bob.w().ListCount(), 2);
    EXPECT_EQ(beeps, 1);
}

TEST_F(JoinedDeskTest, TheReceiverActsOnHandedOverTextsAndTheWindowNamesItselfWhileOpen) {
    Desk& alice = StartDesk("alice");
    Desk& bob = StartDesk("bob");
    const QString ini = bob.configDir() + "CNOTE.INI";
    // While the window is open the entry holds the process id; closing the window sets it to 0.
    EXPECT_TRUE(ReadFile(ini).contains("PokeHWND=" + QByteArray::number(qint64(getpid()))));
    Compose(alice, "bob", "John Doe");
    Send(alice);

    // "7": a fetch, announced.
    Use(bob);
    // Setting the text is itself the request: the fetch has finished by the time setText returns.
    bob.w().tbPoke()->setText("7");
    EXPECT_EQ(bob.w().tbPoke()->text(), "") << "emptied before it acts";
    ASSERT_EQ(bob.w().ListCount(), 1);
    EXPECT_EQ(beeps, 1);

    // "0" brings a minimized window back; "1<id>" shows the message; unknown texts do nothing.
    bob.w().showMinimized();
    bob.w().tbPoke()->setText("0");
    EXPECT_FALSE(bob.w().isMinimized());
    bob.w().tbPoke()->setText("9");
    // The leading 1 is known, but no message has the id "x", so the form stays empty.
    bob.w().tbPoke()->setText("1x");
    EXPECT_EQ(bob.w().Form()[Field::CallerName], "");
    bob.w().tbPoke()->setText("1" + bob.w().ListId(0));
    EXPECT_EQ(bob.w().Form()[Field::CallerName], "John Doe");
    // Showing a message this way also marks it as read, as the row is no longer unread.
    EXPECT_FALSE(bob.w().lbMsgs()->Row(0).unread);
    EXPECT_EQ(app::State().LaunchMessageId, bob.w().ListId(0));
    EXPECT_TRUE(Asked().isEmpty());

    bob.w().close();
    EXPECT_TRUE(ReadFile(ini).contains("PokeHWND=0"));
}

} // namespace
