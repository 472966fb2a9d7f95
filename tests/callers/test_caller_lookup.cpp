#include "callers/CallerLookup.h"
#include "callers/ui/CallerLookupBoxes.h"
#include "tests/callers/CallerWorld.h"
#include "tests/support/ShowActive.h"
#include "windows/MainMsg.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

using namespace callnote;
using namespace callnote::callers;
using util::Answer;

namespace {

// Types text as key presses, one character at a time (QTest::keyClicks knows ASCII only).
void Type(QWidget* w, const QString& text) {
    for (QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
}

// Types text where the keyboard focus is, one key at a time, so that a focus moved mid-word shows.
void TypeAtFocus(const QString& text) {
    for (QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(ch.toUpper().unicode()), QString(ch),
                            Qt::NoModifier);
}

// The main window's three boxes, as it will hold them.
struct Form {
    QLineEdit name, company, phone;
    Form() { ui::AttachCallerLookup(name, company, phone); }
    QString Selected() const { return name.selectedText(); }
};

} // namespace

class CallerLookupTest : public tests::CallerWorld {
protected:
    void SetUp() override {
        CallerWorld::SetUp();
        MakeStore({{"Johnson", "Acme", "555-1234"},
                   {"Smithers", "Plant", "555-0001"},
                   {"O'Brien", "Pub", ""},
                   {"Émile Zola", "L'Aurore", "01 23"},
                   {"Al", "Short", "2"}});
        form = std::make_unique<Form>();
        ArmCallerLookup();
        ASSERT_TRUE(app::State().CallerLookupArmed);
    }
    void TearDown() override {
        form.reset();
        CallerWorld::TearDown();
    }
    std::unique_ptr<Form> form;
};

TEST_F(CallerLookupTest, TypingCompletesFromTheStore) {
    struct Case {
        QString typed;
        QString text, selected, company, phone;
    };
    const Case cases[] = {
        {"j", "j", "", "", ""},
        {"jo", "jo", "", "", ""},
        {"joh", "Johnson", "nson", "Acme", "555-1234"},
        {"JOHNS", "Johnson", "on", "Acme", "555-1234"},
        {"johnson", "Johnson", "", "Acme", "555-1234"}, // whole name typed: nothing left to select
        {"o'b", "O'Brien", "rien", "Pub", ""},
        {"émi", "Émile Zola", "le Zola", "L'Aurore", "01 23"},
        {"ÉMILE Z", "Émile Zola", "ola", "L'Aurore", "01 23"},
        {"al", "al", "", "", ""},   // two characters are never looked up
        {"jox", "jox", "", "", ""}, // the first name at or after it does not begin with it
        {"zzz", "zzz", "", "", ""}, // nothing at or after it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        app::State().CallerFieldsFilled = false;
        form->name.clear();
        form->company.clear();
        form->phone.clear();
        Type(&form->name, c.typed);
        EXPECT_EQ(form->name.text(), c.text);
        EXPECT_EQ(form->Selected(), c.selected);
        if (c.selected.isEmpty()) {
            EXPECT_EQ(form->name.cursorPosition(), c.text.size());
        }
        EXPECT_EQ(form->company.text(), c.company);
        EXPECT_EQ(form->phone.text(), c.phone);
        EXPECT_EQ(app::State().CallerFieldsFilled, !c.company.isEmpty());
        EXPECT_TRUE(app::State().CallerLookupArmed);
    }
    EXPECT_TRUE(Asked().isEmpty());
}

TEST_F(CallerLookupTest, TypingOnReplacesTheTailAndAMismatchClearsFilledFields) {
    Type(&form->name, "joh");
    EXPECT_FALSE(app::State().CallerDetailsChanged); // the completion's own filling does not count
    Type(&form->name, "n");
    EXPECT_EQ(form->name.text(), "Johnson");
    EXPECT_EQ(form->Selected(), "son");

    // Edited since the completion, the fields still came from the store: a mismatch empties them.
    form->company.setText("Acme Europe");
    EXPECT_TRUE(app::State().CallerDetailsChanged);
    Type(&form->name, "x");
    EXPECT_EQ(form->name.text(), "Johnx");
    EXPECT_EQ(form->company.text(), "");
    EXPECT_EQ(form->phone.text(), "");
    EXPECT_FALSE(app::State().CallerFieldsFilled);

    // Typed by the user, they stay when nothing matches.
    form->company.setText("Typed");
    Type(&form->name, "y");
    EXPECT_EQ(form->company.text(), "Typed");
}

TEST_F(CallerLookupTest, BackspaceTakesBackACompletion) {
    // After 3 typed characters: the first 2 stay (in the stored letter case the completion showed),
    // company and phone are emptied, the cursor at the end.
    Type(&form->name, "joh");
    QTest::keyClick(&form->name, Qt::Key_Backspace);
    EXPECT_EQ(form->name.text(), "Jo");
    EXPECT_FALSE(form->name.hasSelectedText());
    EXPECT_EQ(form->name.cursorPosition(), 2);
    EXPECT_EQ(form->company.text(), "");
    EXPECT_EQ(form->phone.text(), "");

    // After 5: the first 4 stay and complete again.
    form->name.clear();
    Type(&form->name, "johns");
    EXPECT_EQ(form->Selected(), "on");
    QTest::keyClick(&form->name, Qt::Key_Backspace);
    EXPECT_EQ(form->name.text(), "Johnson");
    EXPECT_EQ(form->Selected(), "son");
    EXPECT_EQ(form->company.text(), "Acme");

    // Without a selection Backspace is plain.
    form->name.clear();
    Type(&form->name, "jox");
    QTest::keyClick(&form->name, Qt::Key_Backspace);
    EXPECT_EQ(form->name.text(), "jo");

    // Two characters all selected: only the last one goes.
    form->name.setText("ab");
    form->name.selectAll();
    QTest::keyClick(&form->name, Qt::Key_Backspace);
    EXPECT_EQ(form->name.text(), "a");
}

TEST_F(CallerLookupTest, WithoutALookupRunningBackspaceDeletesOnlyTheSelection) {
    DisarmCallerLookup();
    form->name.setText("Hello World");
    form->name.setSelection(6, 5);
    QTest::keyClick(&form->name, Qt::Key_Backspace);
    EXPECT_EQ(form->name.text(), "Hello ");
}

TEST_F(CallerLookupTest, AReceivedMessageNeverTriggersALookup) {
    // Showing a received message clears the form first, which disarms.
    DisarmCallerLookup();
    form->name.setText("Johnson");
    form->company.setText("Received Co");
    form->name.setText("Smithers");
    EXPECT_EQ(form->name.text(), "Smithers");
    EXPECT_EQ(form->company.text(), "Received Co");
    EXPECT_EQ(form->phone.text(), "");
    Type(&form->name, "x");
    EXPECT_EQ(form->company.text(), "Received Co");
}

TEST_F(CallerLookupTest, OnlyChangedDetailsAreWrittenAfterSending) {
    // What the send path does after a message went out.
    auto send = [&] {
        if (app::State().CallerDetailsChanged && app::State().CallerStoreOpen)
            SaveCaller(form->name.text(), form->company.text(), form->phone.text());
        DisarmCallerLookup();
    };
    QSqlQuery q(Peek());

    Type(&form->name, "joh");
    EXPECT_FALSE(app::State().CallerDetailsChanged);
    // The store is locked by another user: any write attempt would ask.
    ASSERT_TRUE(q.exec("BEGIN IMMEDIATE"));
    send();
    EXPECT_TRUE(Asked().isEmpty());
    ASSERT_TRUE(q.exec("ROLLBACK"));

    ArmCallerLookup();
    form->name.clear();
    Type(&form->name, "JOHN");
    form->phone.setText("555-4321");
    send();
    EXPECT_TRUE(Rows().contains("Johnson|Acme|555-4321")) << Rows().join("\n").toStdString();
}

TEST_F(CallerLookupTest, ArmingOpensTheStoreAndAFailedOpenLeavesTheLookupOff) {
    CloseCallerStore();
    DisarmCallerLookup();
    ArmCallerLookup();
    EXPECT_TRUE(app::State().CallerStoreOpen);
    EXPECT_TRUE(app::State().CallerLookupArmed);

    // Caller search off: nothing is opened or armed.
    CloseCallerStore();
    DisarmCallerLookup();
    app::CurrentSettings().DataEnabled = 0;
    ArmCallerLookup();
    EXPECT_FALSE(app::State().CallerStoreOpen);
    EXPECT_FALSE(app::State().CallerLookupArmed);

    // A store that cannot be opened: one box when arming, none when typing.
    app::CurrentSettings().DataEnabled = 1;
    app::CurrentSettings().CallerDbPath = root() + "/garbage.mdb";
    WriteFile(app::CurrentSettings().CallerDbPath, "not a database");
    util::prompts::QueueAnswer(Answer::Ok);
    ArmCallerLookup();
    EXPECT_EQ(Asked().size(), 1);
    EXPECT_FALSE(app::State().CallerLookupArmed);
    Type(&form->name, "johnson");
    EXPECT_EQ(form->company.text(), "");
    EXPECT_TRUE(Asked().isEmpty());
}

TEST_F(CallerLookupTest, AnEngineErrorDuringALookupIsShownAndLeavesTheBoxes) {
    Type(&form->name, "smi");
    EXPECT_EQ(form->name.text(), "Smithers");
    CloseCallerStore(); // armed, but the store went away
    util::prompts::QueueAnswer(Answer::Ok);
    Type(&form->name, "t");
    const auto asked = util::prompts::TakeAsked();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].icon, util::Icon::None);
    EXPECT_EQ(form->name.text(), "Smit");
    EXPECT_EQ(form->company.text(), "Plant");
}

TEST_F(CallerLookupTest, LookupCallerIsAPlainFunctionOfTheText) {
    LookupResult r = LookupCaller("smi");
    EXPECT_EQ(r.action, LookupResult::Action::Complete);
    EXPECT_EQ(r.name, "Smithers");
    EXPECT_EQ(r.selectionStart, 3);
    EXPECT_EQ(r.selectionLength, 5);
    EXPECT_EQ(r.company, "Plant");
    app::State().CallerFieldsFilled = true;
    EXPECT_EQ(LookupCaller("smz").action, LookupResult::Action::ClearFields);
    app::State().CallerFieldsFilled = false;
    EXPECT_EQ(LookupCaller("smz").action, LookupResult::Action::None);
    // Of a short name and a longer one it begins, the short one comes first.
    SaveCaller("John", "J Co", "");
    EXPECT_EQ(LookupCaller("joh").name, "John");
    EXPECT_EQ(LookupCaller("johns").name, "Johnson");
}

// A new message filled in from the keyboard alone, as the manual shows it: neither the To field's
// completion nor the caller's (with a space typed over its selected tail) moves the focus, so every
// field ends up with what was typed for it.
TEST_F(CallerLookupTest, AFormTypedFromTheKeyboardFillsEachFieldInTurn) {
    windows::MainMsg window;
    window.lstRecipients()->addItems({"Bob Smith", "Front Desk"});
    ASSERT_TRUE(tests::ShowActive(window));

    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), window.tbField(message::To));
    TypeAtFocus("Bob");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), window.tbField(message::CallerName));
    TypeAtFocus(QString::fromUtf8("Émile Zola"));
    EXPECT_EQ(window.tbField(message::Company)->text(), "L'Aurore"); // completed from the store
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    TypeAtFocus("Le Figaro");
    QTest::keyClick(&window, Qt::Key_P, Qt::AltModifier);
    TypeAtFocus("555-0142");
    QTest::keyClick(&window, Qt::Key_N, Qt::AltModifier);
    TypeAtFocus("Call back");

    EXPECT_EQ(window.tbField(message::To)->text(), "Bob Smith");
    EXPECT_EQ(window.tbField(message::CallerName)->text(), QString::fromUtf8("Émile Zola"));
    EXPECT_EQ(window.tbField(message::Company)->text(), "Le Figaro");
    EXPECT_EQ(window.tbField(message::Phone)->text(), "555-0142");
    EXPECT_EQ(static_cast<QPlainTextEdit*>(window.tbMsg(message::Note))->toPlainText(), "Call back");
    EXPECT_TRUE(app::State().CallerDetailsChanged); // a new company: stored when sent
    EXPECT_TRUE(Asked().isEmpty());
}
