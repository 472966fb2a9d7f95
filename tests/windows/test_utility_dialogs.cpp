// The input box, the real message boxes behind the prompt layer, the About box, the Edit routines and
// the large-fonts test.

#include "app/State.h"
#include "tests/support/RealPromptBoxes.h"
#include "tests/support/TestWorld.h"
#include "util/Prompt.h"
#include "util/ui/Display.h"
#include "util/ui/EditRoutines.h"
#include "util/ui/Modal.h"
#include "windows/About.h"
#include "windows/PromptDialogs.h"
#include "windows/frmInputBox.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace callnote;
using windows::frmInputBox;

namespace {

// Fixture for the tests below. It adds only a tear-down step to TestWorld, so that a prompt
// handler put in place during one test cannot answer the prompts of the next.
class UtilityDialogsTest : public tests::TestWorld {
protected:
    void TearDown() override {
        // Cleared before the base class tears down, so the handler is already gone while the rest
        // of the test world is taken apart.
        util::SetPromptHandler(nullptr);
        TestWorld::TearDown();
    }
};

} // namespace

// Each row opens a fresh box, replaces its default with typed text and leaves it in one of four
// ways. Only OK hands the text back: "typed" gives "typed" after OK but "" after Cancel, Escape or
// the close box. OK on an emptied box also gives "", not the earlier default.
TEST_F(UtilityDialogsTest, InputBoxGivesEmptyTextForAnythingButOk) {
    enum How { Ok, Cancel, Escape, CloseBox };
    const struct {
        How how;
        QString typed;
        QString expected;
    } cases[] = {
        {Ok, "typed", "typed"}, {Ok, "", ""}, {Cancel, "typed", ""}, {Escape, "typed", ""}, {CloseBox, "typed", ""},
    };
    for (const auto& c : cases) {
        frmInputBox box;
        box.txtInput->setText("the default");
        box.show();
        EXPECT_EQ(box.windowTitle(), "Callnote");
        EXPECT_EQ(box.lblPrompt->text(), "Enter Value");
        EXPECT_FALSE(box.closedByButton());
        // The default has to go first, or the keys would be added to it and the OK row would not
        // read exactly "typed".
        box.txtInput->clear();
        QTest::keyClicks(box.txtInput, c.typed);
        switch (c.how) {
        case Ok:
            QTest::mouseClick(box.Command1, Qt::LeftButton);
            break;
        case Cancel:
            QTest::mouseClick(box.Command2, Qt::LeftButton);
            break;
        case Escape:
            QTest::keyClick(box.txtInput, Qt::Key_Escape);
            break;
        case CloseBox:
            box.close();
            break;
        }
        EXPECT_FALSE(box.isVisible()) << int(c.how);
        // Expected true on every row, Escape and close() included, so the flag does not tell OK
        // from the other ways out; only the text does.
        EXPECT_TRUE(box.closedByButton()) << int(c.how);
        EXPECT_EQ(box.text(), c.expected) << int(c.how);
    }
}

// Runs the real input box through ShowInputBox. The call is modal, so what is to happen inside the
// box is queued beforehand, and the values seen there are copied into locals to be checked after
// the call returns.
TEST_F(UtilityDialogsTest, InputBoxCancelledByItsWindowMenuDropsTheDefault) {
    tests::RealPromptBoxes realBoxes;
    QString shownDefault, caption, prompt;
    util::modals::QueueHandler([&](QDialog& d) {
        // The cast is unchecked: the handler relies on the next dialog to open being the input
        // box.
        auto& box = static_cast<frmInputBox&>(d);
        shownDefault = box.txtInput->text();
        caption = box.windowTitle();
        prompt = box.lblPrompt->text();
        EXPECT_TRUE(box.Command1->isDefault());
        box.close();
    });
    EXPECT_EQ(util::ShowInputBox("Forward to:", "Forward", "Bob Smith", nullptr), "");
    EXPECT_EQ(shownDefault, "Bob Smith");
    EXPECT_EQ(caption, "Forward");
    EXPECT_EQ(prompt, "Forward to:");

    // A second handler for the second call. This time default and caption are both empty, so the
    // result can come only from the keys typed, and the caption falls back to "Callnote".
    util::modals::QueueHandler([&](QDialog& d) {
        auto& box = static_cast<frmInputBox&>(d);
        caption = box.windowTitle();
        QTest::keyClicks(box.txtInput, "Carol");
        QTest::keyClick(box.txtInput, Qt::Key_Return);
    });
    EXPECT_EQ(util::ShowInputBox("Find:", "", "", nullptr), "Carol") << "Enter presses the default OK";
    EXPECT_EQ(caption, "Callnote");
}

// Without RealPromptBoxes no box needs driving: the answer queued here is what ShowInputBox
// returns, and the request is recorded with its kind, caption and default text.
TEST_F(UtilityDialogsTest, InputBoxIsAnsweredFromTheTestQueue) {
    util::prompts::QueueAnswer(util::Answer::Ok, "Dana");
    EXPECT_EQ(util::ShowInputBox("Find:", "Caller", "D", nullptr), "Dana");
    const auto asked = util::prompts::TakeAsked();
    // Stops the test when the count is wrong, since the lines below index the first entry.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].kind, util::Prompt::Input);
    EXPECT_EQ(asked[0].caption, "Caller");
    EXPECT_EQ(asked[0].defaultText, "D");
}

// Each row gives the arguments of a MsgBox call, then what the real box must show, the button to
// press and the answer expected back. The icons change name on the way: Exclamation appears as
// Warning and Stop as Critical.
TEST_F(UtilityDialogsTest, MessageBoxesShowTheirTextButtonsIconDefaultAndCaption) {
    tests::RealPromptBoxes realBoxes;
    const struct {
        util::Buttons buttons;
        util::Icon icon;
        int defaultButton;
        QList<QMessageBox::StandardButton> shown;
        QMessageBox::Icon shownIcon;
        QMessageBox::StandardButton press;
        util::Answer answer;
    } cases[] = {
        {util::Buttons::Ok,
         util::Icon::None,
         1,
         {QMessageBox::Ok},
         QMessageBox::NoIcon,
         QMessageBox::Ok,
         util::Answer::Ok},
        {util::Buttons::YesNo,
         util::Icon::Question,
         2,
         {QMessageBox::Yes, QMessageBox::No},
         QMessageBox::Question,
         QMessageBox::Yes,
         util::Answer::Yes},
        {util::Buttons::YesNoCancel,
         util::Icon::Exclamation,
         3,
         {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel},
         QMessageBox::Warning,
         QMessageBox::Cancel,
         util::Answer::Cancel},
        {util::Buttons::AbortRetryIgnore,
         util::Icon::Stop,
         2,
         {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore},
         QMessageBox::Critical,
         QMessageBox::Ignore,
         util::Answer::Ignore},
        {util::Buttons::RetryCancel,
         util::Icon::Information,
         1,
         {QMessageBox::Retry, QMessageBox::Cancel},
         QMessageBox::Information,
         QMessageBox::Retry,
         util::Answer::Retry},
        {util::Buttons::OkCancel,
         util::Icon::None,
         2,
         {QMessageBox::Ok, QMessageBox::Cancel},
         QMessageBox::NoIcon,
         QMessageBox::Ok,
         util::Answer::Ok},
    };
    for (const auto& c : cases) {
        // Queued before MsgBox because that call returns only once the box is closed. The handler
        // runs inside the call, so its references to the row and the locals are still valid.
        util::modals::QueueHandler([&](QDialog& d) {
            auto& box = static_cast<QMessageBox&>(d);
            EXPECT_EQ(box.text(), "Delete this phone message?");
            EXPECT_EQ(box.windowTitle(), "Callnote");
            EXPECT_EQ(box.icon(), c.shownIcon);
            QList<QMessageBox::StandardButton> shown;
            for (auto* b : box.buttons())
                shown << box.standardButton(b);
            // Both lists are sorted because the order in which a box reports its buttons is not
            // part of the check, only which buttons there are.
            std::sort(shown.begin(), shown.end());
            // A copy is sorted, as c.shown must keep its order for the default-button lookup
            // below.
            auto expected = c.shown;
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(shown, expected);
            // defaultButton counts from 1 in the order of c.shown: for YesNoCancel, 3 picks
            // c.shown[2], which is Cancel.
            EXPECT_EQ(box.defaultButton(), box.button(c.shown[c.defaultButton - 1]));
            // Several rows press a button other than the default, such as Yes where No is the
            // default, so an answer taken from the default would be noticed.
            box.button(c.press)->click();
        });
        EXPECT_EQ(util::MsgBox("Delete this phone message?", c.buttons, c.icon, {}, c.defaultButton), c.answer);
    }
    // Escape on a box with a lone OK button still answers Ok. This call also passes a caption of
    // its own, which replaces "Callnote".
    util::modals::QueueHandler([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "File is empty");
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(
        util::MsgBox("You must add a new record or quit.", util::Buttons::Ok, util::Icon::Exclamation, "File is empty"),
        util::Answer::Ok);
}

// A window manager's title bar holds an icon and about three buttons besides the caption, which it sets
// in bold; a box too narrow for them shows its caption as "…" (openbox needs about ten lines' height for
// them).
TEST_F(UtilityDialogsTest, ASmallMessageBoxIsWideEnoughForItsCaption) {
    tests::RealPromptBoxes realBoxes;
    const struct {
        const char* text;
        util::Icon icon;
        const char* caption;
    } cases[] = {
        {"Invalid Name", util::Icon::None, "Callnote"},       {"Invalid Name", util::Icon::Exclamation, "Callnote"},
        {"Invalid Message ID", util::Icon::None, "Callnote"}, {"No Match", util::Icon::Exclamation, "Find Caller"},
        {"x", util::Icon::None, "Invalid Recipient"},
    };
    // The last row has the one-letter text "x" under a longer caption, so there the width cannot
    // come from the text.
    for (const auto& c : cases) {
        util::modals::QueueHandler([&](QDialog& d) {
            QFont bold = QApplication::font("QMdiSubWindowTitleBar");
            bold.setBold(true);
            const QFontMetrics title(bold);
            // With a bold font 15 pixels high this is 150, so a caption 60 pixels wide would need
            // a box of at least 210.
            const int furniture = 10 * title.height();
            EXPECT_GE(d.width(), title.horizontalAdvance(d.windowTitle()) + furniture)
                << c.text << " / " << c.caption << ": " << d.width() << " px";
            EXPECT_EQ(static_cast<QMessageBox&>(d).text(), c.text);
            static_cast<QMessageBox&>(d).button(QMessageBox::Ok)->click();
        });
        EXPECT_EQ(util::MsgBox(c.text, util::Buttons::Ok, c.icon, c.caption), util::Answer::Ok);
    }
}

TEST_F(UtilityDialogsTest, AboutBoxNamesTheProgramAndDrawsItsFrame) {
    windows::About box;
    EXPECT_EQ(box.windowTitle(), "Callnote");
    EXPECT_EQ(box.Label1(0)->text(), "MAPI Callnote 3.0");
    EXPECT_TRUE(box.Label1(0)->font().bold());
    EXPECT_TRUE(box.Command1()->isDefault());
    box.show();
    const QImage image = box.grab().toImage();
    // The frame starts at (20, 12) and measures 258 by 128, so its last pixel is (277, 139). The
    // top left corner must be grey and the bottom right one white. Widget and image coordinates
    // agree only at one device pixel per pixel.
    EXPECT_EQ(image.pixelColor(20, 12), QColor(128, 128, 128));
    EXPECT_EQ(image.pixelColor(20 + 258 - 1, 12 + 128 - 1), QColor(255, 255, 255));
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_FALSE(box.isVisible()) << "OK is also the cancel button";
}

// Runs each table row on a single-line box and then on a multi-line one, expecting the same text
// and clipboard from both. Undo and the case without a focused text box follow separately.
TEST_F(UtilityDialogsTest, EditRoutinesActOnTheFocusedTextBoxOnly) {
    QWidget window;
    auto* line = new QLineEdit(&window);
    auto* note = new QPlainTextEdit(&window);
    auto* other = new QPushButton("x", &window);
    window.show();
    QApplication::setActiveWindow(&window);
    // Keyboard focus exists only in the active window, so without this the setFocus calls below
    // would have no effect and the test stops here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    enum Op { Cut, Copy, Paste, Delete, Undo };
    const struct {
        Op op;
        int start, length; // the selection before
        QString text;      // the box's text after
        QString clipboard; // the clipboard after
    } cases[] = {
        {Cut, 0, 5, " world", "hello"},
        {Copy, 6, 5, "hello world", "world"},
        {Paste, 0, 5, "clip world", "clip"},
        {Paste, 5, 0, "helloclip world", "clip"},
        {Delete, 0, 6, "world", "clip"},
        {Delete, 4, 0, "hell world", "clip"},   // no selection: the character after the cursor
        {Delete, 11, 0, "hello world", "clip"}, // nothing after the cursor
    };
    auto run = [](Op op) {
        switch (op) {
        case Cut:
            return util::EditCut();
        case Copy:
            return util::EditCopy();
        case Paste:
            return util::EditPaste();
        case Delete:
            return util::EditDelete();
        case Undo:
            return util::EditUndo();
        }
    };
    for (const auto& c : cases) {
        // Cut and Copy start from "old", so a routine that does nothing is caught by the clipboard
        // check. Paste needs "clip" to insert, and Delete must leave it there.
        QApplication::clipboard()->setText(c.op == Cut || c.op == Copy ? "old" : "clip");
        line->setText("hello world");
        line->setFocus();
        line->setSelection(c.start, c.length);
        // With no selection, start is the cursor position: Paste at 5 puts "clip" between "hello"
        // and " world".
        if (c.length == 0)
            line->setCursorPosition(c.start);
        run(c.op);
        EXPECT_EQ(line->text(), c.text) << "line, op " << int(c.op) << " at " << c.start;
        EXPECT_EQ(QApplication::clipboard()->text(), c.clipboard) << "line, op " << int(c.op);

        // Set again because the run on the line edit may have changed the clipboard, and its
        // result would otherwise pass for this one's.
        QApplication::clipboard()->setText(c.op == Cut || c.op == Copy ? "old" : "clip");
        note->setPlainText("hello world");
        note->setFocus();
        // textCursor() returns a copy, so the selection takes effect only through setTextCursor.
        // KeepAnchor leaves the anchor at start while the position moves: start 6 and length 5
        // select 6 to 11, "world".
        QTextCursor cursor = note->textCursor();
        cursor.setPosition(c.start);
        cursor.setPosition(c.start + c.length, QTextCursor::KeepAnchor);
        note->setTextCursor(cursor);
        run(c.op);
        EXPECT_EQ(note->toPlainText(), c.text) << "note, op " << int(c.op) << " at " << c.start;
        EXPECT_EQ(QApplication::clipboard()->text(), c.clipboard) << "note, op " << int(c.op);
    }

    // setText also clears the line edit's undo history, which leaves the typed "!" as the only
    // step to take back.
    line->setText("hello");
    line->setFocus();
    line->setCursorPosition(5);
    QTest::keyClicks(line, "!");
    util::EditUndo();
    EXPECT_EQ(line->text(), "hello");

    // Focus elsewhere: nothing happens, the clipboard and the boxes stay as they are.
    QApplication::clipboard()->setText("keep");
    line->setText("hello");
    // Everything is selected before the focus moves to the button, so a routine that still acted
    // on this box would visibly change its text or the clipboard.
    line->selectAll();
    other->setFocus();
    for (Op op : {Cut, Copy, Paste, Delete, Undo})
        run(op);
    EXPECT_EQ(line->text(), "hello");
    EXPECT_EQ(QApplication::clipboard()->text(), "keep");
}

// Only about 120 at ratio 1 counts. 119.8 is accepted, 144 is not, so it is no lower limit; 240 at
// ratio 2 is refused although 240 / 2 = 120.
TEST_F(UtilityDialogsTest, LargeFontsMeans120DotsPerInchAtOneDevicePixelPerPixel) {
    const struct {
        double dpi, ratio;
        bool large;
    } cases[] = {{96, 1, false}, {120, 1, true}, {119.8, 1, true}, {120, 2, false}, {144, 1, false}, {240, 2, false}};
    for (const auto& c : cases)
        EXPECT_EQ(util::IsLargeFontsDisplay(c.dpi, c.ratio), c.large) << c.dpi << " dpi at " << c.ratio;
    util::DetectLargeFonts(); // the offscreen screen has 96 dots per inch
    EXPECT_FALSE(util::LargeFonts());
}
