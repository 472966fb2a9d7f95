// Completing the To field from the recipient pick list while typing, the Backspace rule, and the
// drop-down list's keys.

#include "app/Settings.h"
#include "app/State.h"
#include "tests/support/ShowActive.h"
#include "tests/support/TestWorld.h"
#include "windows/MainMsg.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace callnote;
using windows::MainMsg;

namespace {

// Each test runs on a fresh window over the same three-name pick list, with the To field focused
// so that simulated keys land there.
class PickListTest : public tests::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The file must exist before LoadRecipientPickList reads it. Bob and Bonnie share "Bo", so
        // the third letter decides between them, while "C" can mean only Carol Jones.
        WriteFile(app::RecipientListPath(), "Bob Smith\r\nBonnie Lee\r\nCarol Jones");
        window = std::make_unique<MainMsg>();
        window->LoadRecipientPickList();
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // focus checks below need an active window, not merely a visible one.
        ASSERT_TRUE(tests::ShowActive(*window));
        to()->setFocus();
    }
    void TearDown() override {
        // The window goes before the world it reads its files and state from. Left to the
        // fixture's destructor, it would outlive TestWorld::TearDown.
        window.reset();
        TestWorld::TearDown();
    }
    QLineEdit* to() const { return window->tbField(message::To); }
    QListWidget* list() const { return window->lstRecipients(); }

    std::unique_ptr<MainMsg> window;
};

TEST_F(PickListTest, TypingCompletesFromThePickListWithTheTailSelected) {
    struct Case {
        const char* keys; // typed; "\b" is Backspace
        const char* text;
        const char* selected;
    };
    const Case cases[] = {
        {"B", "Bob Smith", "ob Smith"},
        {"Bob", "Bob Smith", " Smith"},
        {"Bon", "Bonnie Lee", "nie Lee"},
        {"bo", "Bob Smith", "b Smith"},    // letter case ignored; the entry's own case
        {"Bob Smithx", "Bob Smithx", ""},  // typing on replaces the tail, then nothing matches
        {"Bo\b", "Bob Smith", "ob Smith"}, // the tail and the last typed letter go, and it completes again
        {"B\b", "", ""},                   // an empty field never completes
        {"Xy\b", "X", ""},                 // nothing selected: an ordinary Backspace
        {"Carol Jones", "Carol Jones", ""},
    };
    for (const Case& c : cases) {
        to()->clear();
        // Keys go in one at a time so that completion runs between letters, as for a person
        // typing. For "Bon", "B" and "Bo" both complete to Bob Smith, each next letter replaces
        // the selected tail, and "Bon" then switches to Bonnie Lee.
        for (const char* k = c.keys; *k; ++k) {
            if (*k == '\b')
                QTest::keyClick(to(), Qt::Key_Backspace);
            else
                QTest::keyClicks(to(), QString(QChar(*k)));
        }
        EXPECT_EQ(to()->text(), c.text) << c.keys;
        EXPECT_EQ(to()->selectedText(), c.selected) << c.keys;
        EXPECT_FALSE(list()->isVisible());
        EXPECT_FALSE(app::State().Completing);
    }
}

TEST_F(PickListTest, APastedListAndTheProgramsOwnChangesCompleteNothing) {
    QApplication::clipboard()->setText("Bob;Carol");
    QTest::keyClick(to(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(to()->text(), "Bob;Carol") << "only the first name of a list could complete";

    // "Bo" would complete if typed, so the unchanged text shows that a program's own change is
    // left alone. The flag lives in shared state and must be lowered again by hand.
    app::State().ProgrammaticUpdate = true;
    to()->setText("Bo");
    app::State().ProgrammaticUpdate = false;
    EXPECT_EQ(to()->text(), "Bo");
}

TEST_F(PickListTest, TheDropDownMovesWithArrowsAndLettersAndTakesAnEntryOnEnterOrClick) {
    to()->setText("");
    QTest::keyClick(to(), Qt::Key_Down);
    ASSERT_TRUE(list()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), list());

    QTest::keyClick(list(), Qt::Key_Down);
    QTest::keyClick(list(), Qt::Key_Down);
    QTest::keyClick(list(), Qt::Key_Up);
    EXPECT_EQ(to()->text(), "") << "moving through the list fills nothing";
    EXPECT_EQ(window->LastListKey(), 0);
    // The entry is read from the list rather than written out, so the check holds whichever row
    // the drop-down starts on.
    const QString current = list()->currentItem()->text();
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(to()->text(), current);
    EXPECT_FALSE(list()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), to());

    // Escape closes it unchanged; a letter moves without filling.
    to()->setText("");
    QTest::keyClick(to(), Qt::Key_Down);
    QTest::keyClick(list(), Qt::Key_C);
    EXPECT_EQ(list()->currentItem()->text(), "Carol Jones");
    EXPECT_EQ(to()->text(), "");
    QTest::keyClick(list(), Qt::Key_Escape);
    EXPECT_FALSE(list()->isVisible());
    EXPECT_EQ(to()->text(), "");

    // The arrow button opens it too; a click takes the entry under the mouse; losing the focus hides it.
    QTest::mousePress(window->picArrow(), Qt::LeftButton);
    QTest::mouseRelease(window->picArrow(), Qt::LeftButton);
    ASSERT_TRUE(list()->isVisible());
    EXPECT_EQ(window->LastListKey(), 0);
    // visualItemRect gives viewport coordinates, so the click below goes to the viewport and not
    // to the list widget. Row 1 is the second name in the file, Bonnie Lee.
    const QRect second = list()->visualItemRect(list()->item(1));
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(to()->text(), "Bonnie Lee");
    EXPECT_FALSE(list()->isVisible());

    QTest::keyClick(to(), Qt::Key_Down);
    ASSERT_TRUE(list()->isVisible());
    window->tbField(message::CallerName)->setFocus();
    EXPECT_FALSE(list()->isVisible());
}

TEST_F(PickListTest, ComposeChecksTheDefaultActionsStampsTheTimeAndFocusesTheToField) {
    // Of the two digits only the 5 ticks a box: the loop below expects each other box to be clear.
    app::CurrentSettings().Action = "59";
    // The focus starts in another field, so finding it in To afterwards proves that Compose moved
    // it.
    window->tbField(message::CallerName)->setFocus();
    QTest::mouseClick(window->cbCompose(), Qt::LeftButton);
    for (int i = 0; i < message::ActionBoxCount; ++i)
        EXPECT_EQ(window->chMsg(i)->isChecked(), i == 5) << i;
    EXPECT_EQ(window->laBanner()->text(), "Urgent Message");
    EXPECT_FALSE(window->FieldText(message::Date).isEmpty());
    // Only the shape is checked, since the clock moves on: "9:05 AM" fits, "9:5 AM" does not.
    EXPECT_TRUE(QRegularExpression("^\\d{1,2}:\\d\\d [AP]M$").match(window->FieldText(message::Time)).hasMatch());
    EXPECT_EQ(QApplication::focusWidget(), to());
    EXPECT_FALSE(window->cmdSave()->isEnabled());
}

} // namespace
