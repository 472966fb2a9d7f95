/*
 * Drives the caller browser's real window through its buttons, boxes and keys, and checks what the
 * user sees, which message boxes were asked and what the table then holds. A test fills the store
 * and queues the answers to the boxes it expects, in the order they will come up. It then passes
 * its steps to a helper that runs them inside the modal browser, so control returns to the test
 * once the window has closed. The table is read back over a separate connection, so those checks
 * see what was saved and not what the window merely shows.
 */
#include "tests/callers/CallerWorld.h"
#include "tests/devices/Captions.h"
#include "tests/support/RealPromptBoxes.h"
#include "util/ui/Modal.h"
#include "windows/Callers.h"
#include "windows/PromptDialogs.h"

#include <QApplication>
#include <QDataWidgetMapper>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

using namespace callnote;
using namespace callnote::callers;
using util::Answer;
using windows::Callers;

class CallerBrowserTest : public tests::CallerWorld {
protected:
    // Opens the browser the way the main window does and runs `steps` in it once the table is bound.
    void Browse(std::function<void(Callers&)> steps) {
        // Stays false when ShowCallerBrowser returns without opening a window, so a test whose
        // steps never ran fails instead of passing unnoticed.
        bool ran = false;
        // The handler must be queued before the browser opens, because ShowCallerBrowser does not
        // return until the dialog is done. An ASSERT that fails inside the steps leaves only the
        // steps: the checks after Browse still run.
        util::modals::QueueHandler([&](QDialog& d) {
            auto& dlg = static_cast<Callers&>(d);
            // Fires the timer's signal by hand, so that the steps do not have to wait for it
            // before the first row is there.
            QMetaObject::invokeMethod(dlg.Timer1, "timeout");
            steps(dlg);
            ran = true;
        });
        windows::ShowCallerBrowser(nullptr);
        EXPECT_TRUE(ran);
    }
    // Same "Name|Company|Phone" form as Rows(), except that a null cannot be told from an empty
    // text here.
    static QString Shown(Callers& d) { return d.tbName->text() + "|" + d.tbCompany->text() + "|" + d.tbPhone->text(); }
    // Works only while the browser is open, since isVisible() is false for each child of a hidden
    // window.
    static bool InEditState(Callers& d) {
        const bool edit = d.cbUpdate->isVisible() && d.cbCancel->isVisible() && !d.cbAdd->isVisible() &&
                          !d.cbFind->isVisible() && !d.Data1->isEnabled() && d.cbUpdate->isDefault();
        const bool browse = !d.cbUpdate->isVisible() && d.cbAdd->isVisible() && d.cbDelete->isVisible() &&
                            d.cbNext->isVisible() && d.lblSearchString->isVisible() && d.Data1->isEnabled() &&
                            d.cbQuit->isDefault();
        // The two states are worked out separately and exactly one must hold. A half-switched
        // form, say Update shown while Data1 is still enabled, makes both false and fails here
        // instead of passing as "not editing".
        EXPECT_NE(edit, browse) << "neither or both states shown";
        // The call history's button belongs to browsing, beside Add and Find.
        auto* calls = d.findChild<QPushButton*>("cbCalls");
        EXPECT_TRUE(calls);
        if (calls) {
            EXPECT_EQ(calls->isVisible(), browse) << (browse ? "hidden while browsing" : "shown while editing");
        }
        EXPECT_EQ(d.Editing(), edit);
        return edit;
    }
    // Taking the boxes also empties the record, so a later count in the same test starts from
    // zero.
    static QList<util::Prompt> Boxes() { return util::prompts::TakeAsked(); }
};

// Of the two queued answers, the first is for the message on opening the empty table and the
// second for the one that Cancel brings up.
TEST_F(CallerBrowserTest, AnEmptyTableLeadsIntoANewRowAndCancelRepeatsTheMessage) {
    MakeStore();
    util::prompts::QueueAnswer(Answer::Ok);
    util::prompts::QueueAnswer(Answer::Ok);
    Browse([&](Callers& d) {
        EXPECT_TRUE(InEditState(d));
        d.cbCancel->click();
        EXPECT_TRUE(InEditState(d));
        auto boxes = Boxes();
        ASSERT_EQ(boxes.size(), 2);
        EXPECT_EQ(boxes[0].text, "You must add a new record or quit.");
        EXPECT_EQ(boxes[0].caption, "File is Empty");
        EXPECT_EQ(boxes[0].icon, util::Icon::Exclamation);
        EXPECT_EQ(boxes[1].text, "You must add a new record or quit.");
        // The caption after Cancel has a small "e" in "empty", unlike the one on opening, and the
        // comparison is exact.
        EXPECT_EQ(boxes[1].caption, "File is empty");

        // An apostrophe in the name: saved, and the saved row is current.
        QTest::keyClicks(d.tbName, "O'Brien");
        QTest::keyClicks(d.tbCompany, "Pub");
        d.cbUpdate->click();
        EXPECT_FALSE(InEditState(d));
        EXPECT_EQ(Shown(d), "O'Brien|Pub|");
    });
    // Rows() would show a null as "<null>", so this also pins that a phone left blank is stored as
    // an empty text.
    EXPECT_EQ(Rows(), QStringList{"O'Brien|Pub|"});
}

TEST_F(CallerBrowserTest, PagingNeverEntersTheEditStateAndStopsAtTheEnds) {
    // The small "b" is deliberate: compared by character code, "baker" would come after "Clark".
    MakeStore({{"Adams", "A", "1"}, {"baker", "B", "2"}, {"Clark", "C", "3"}});
    Browse([&](Callers& d) {
        EXPECT_EQ(d.windowTitle(), "Browse Callers");
        EXPECT_EQ(tests::ShownCaptions(d), QStringList({"&Add", "&Update", "&Delete", "&Cancel", "&Previous", "&Next",
                                                        "&Quit", "&Find", "F&ind Next", "Search String: [NONE]",
                                                        "Na&me:", "C&ompany:", "P&hone:", "Callers", "Ca&lls"}))
            << "the call history's button comes last, beside the name";
        EXPECT_FALSE(InEditState(d));
        EXPECT_EQ(Shown(d), "Adams|A|1");
        // Already on the first row, so Previous must neither move nor start a new row. Next on the
        // last row is checked the same way below.
        d.cbPrevious->click();
        EXPECT_EQ(Shown(d), "Adams|A|1");
        d.cbNext->click();
        EXPECT_EQ(Shown(d), "baker|B|2"); // the order ignores letter case
        d.Data1->Last()->click();
        EXPECT_EQ(Shown(d), "Clark|C|3");
        d.cbNext->click();
        EXPECT_EQ(Shown(d), "Clark|C|3");
        d.Data1->Previous()->click();
        d.Data1->First()->click();
        EXPECT_EQ(Shown(d), "Adams|A|1");
        EXPECT_FALSE(InEditState(d));

        // Typing is an edit; Cancel puts the stored values back.
        QTest::keyClicks(d.tbPhone, "9");
        EXPECT_TRUE(InEditState(d));
        QTest::keyClick(&d, Qt::Key_Escape); // Esc is Cancel while editing
        EXPECT_FALSE(InEditState(d));
        EXPECT_EQ(Shown(d), "Adams|A|1");

        // Nothing longer than the database takes can be typed.
        d.tbName->setText(QString(60, 'x'));
        // The length limit cuts text set by the program as well as typed text, so 60 characters
        // become 50.
        EXPECT_EQ(d.tbName->text().size(), 50);
        d.cbCancel->click();
        EXPECT_EQ(Shown(d), "Adams|A|1");

        // An edit saved with Update stays current.
        d.cbNext->click();
        d.tbCompany->setText("Bakery");
        d.cbUpdate->click();
        EXPECT_EQ(Shown(d), "baker|Bakery|2");
        EXPECT_FALSE(InEditState(d));
    });
    EXPECT_EQ(Rows(), QStringList({"Adams|A|1", "baker|Bakery|2", "Clark|C|3"}));
}

// Names are compared by their folded key, in which "É" and "é" are the same letter, so "ÉMILE"
// collides with the stored "Émile".
TEST_F(CallerBrowserTest, ADuplicateThatDiffersOnlyInLetterCaseIsRefused) {
    // Plain letters sort before accented ones, so Zola is the first row and Émile the second,
    // despite the order given here.
    MakeStore({{"Émile", "E", "1"}, {"Zola", "Z", "2"}});
    util::prompts::QueueAnswer(Answer::Ok);
    Browse([&](Callers& d) {
        d.cbAdd->click();
        EXPECT_TRUE(InEditState(d));
        EXPECT_EQ(Shown(d), "||");
        d.tbName->setText("ÉMILE");
        d.cbUpdate->click();
        const auto boxes = Boxes();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text, "There is already a caller with this name.\r\nEnter another name or cancel.");
        EXPECT_EQ(boxes[0].icon, util::Icon::Exclamation);
        // Still editing: the user can change the name and save.
        EXPECT_TRUE(InEditState(d));
        d.tbName->setText("Émilie");
        d.cbUpdate->click();
        EXPECT_FALSE(InEditState(d));
        EXPECT_EQ(d.tbName->text(), "Émilie");
        // Cancel of a new row moves to the row after the one that was current at Add, or stays on the last.
        d.cbAdd->click();
        // The saved Émilie is the last of Zola, Émile, Émilie, so there is no row after it and
        // Cancel stays. Below, Add is pressed on Zola, and Cancel moves on to Émile.
        d.cbCancel->click();
        EXPECT_FALSE(InEditState(d));
        EXPECT_EQ(d.tbName->text(), "Émilie");
        d.Data1->First()->click();
        d.cbAdd->click();
        d.cbCancel->click();
        EXPECT_EQ(d.tbName->text(), "Émile");
    });
    EXPECT_EQ(Rows(), QStringList({"Zola|Z|2", "Émile|E|1", "Émilie||"}));
}

TEST_F(CallerBrowserTest, FindAndFindNextSearchInsideNames) {
    // "NDERS" occurs in the first two names only, inside the word both times and in another letter
    // case.
    MakeStore({{"Anderson", "", ""}, {"Bob Sanders", "", ""}, {"Carl", "", ""}, {"Zed", "", ""}});
    util::prompts::QueueAnswer(Answer::Ok, "NDERS");
    util::prompts::QueueAnswer(Answer::Ok); // No Match
    util::prompts::QueueAnswer(Answer::Cancel);
    Browse([&](Callers& d) {
        // Had this asked anything, it would have used up the answer meant for Find, and the count
        // of two boxes below would be wrong.
        d.cbFindNext->click(); // nothing searched yet: nothing happens
        // Starting from Zed shows that Find searches from the top of the table and not from the
        // current row.
        d.Data1->Last()->click();
        d.cbFind->click();
        EXPECT_EQ(d.tbName->text(), "Anderson");
        EXPECT_EQ(d.lblSearchString->text(), "Search String: NDERS");
        d.cbFindNext->click();
        EXPECT_EQ(d.tbName->text(), "Bob Sanders");
        // Nothing after Bob Sanders matches: the search does not wrap round to Anderson, and the
        // row stays current behind the "No Match" box.
        d.cbFindNext->click();
        EXPECT_EQ(d.tbName->text(), "Bob Sanders");
        EXPECT_FALSE(InEditState(d));
        auto boxes = Boxes();
        ASSERT_EQ(boxes.size(), 2);
        EXPECT_EQ(boxes[0].kind, util::Prompt::Input);
        EXPECT_EQ(boxes[0].text, "Enter name (or part of name) to find:");
        EXPECT_EQ(boxes[0].caption, "Find Caller");
        EXPECT_EQ(boxes[0].defaultText, "");
        EXPECT_EQ(boxes[1].text, "No Match");
        EXPECT_EQ(boxes[1].caption, "Find Caller");
        // The input box offers the last search; Cancel ends with nothing changed.
        d.cbFind->click();
        boxes = Boxes();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].defaultText, "NDERS");
        EXPECT_EQ(d.LastSearchText(), "NDERS");
        EXPECT_EQ(d.tbName->text(), "Bob Sanders");
    });
}

TEST_F(CallerBrowserTest, WhatIsTypedInFindKeepsItsMeaningAndCannotBreakTheQuery) {
    MakeStore({{"100% Fit", "", ""}, {"Dr. Ö'Neil", "", ""}, {"O'Brien", "", ""}, {"Plain", "", ""}});
    struct Case {
        QString typed;
        QString found; // empty: No Match
    };
    // Typed text becomes a pattern between wildcards, and the first match in key order wins. "l_i"
    // fits the "lai" of Plain; "%" fits all four names, so the first of them, "100% Fit", is
    // found.
    const Case cases[] = {
        {"o'b", "O'Brien"},
        {"o|b", "O'Brien"},    // "|" stands for a quote too
        {"ö'n", "Dr. Ö'Neil"}, // folded like the key
        {"0%f", "100% Fit"},
        {"l_i", "Plain"},  // "_" is one character
        {"%", "100% Fit"}, // anything
        {"x'); DROP TABLE \"Caller\"; --", ""},
        {"' OR '1'='1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        util::prompts::QueueAnswer(Answer::Ok, c.typed);
        // A failed search asks a second time, for "No Match", and needs an answer for that box
        // too.
        if (c.found.isEmpty())
            util::prompts::QueueAnswer(Answer::Ok);
        Browse([&](Callers& d) {
            // Starting on Plain, the last row, shows that a failed search leaves the current row
            // alone.
            d.Data1->Last()->click();
            d.cbFind->click();
            EXPECT_EQ(d.tbName->text(), c.found.isEmpty() ? QString("Plain") : c.found);
        });
        const auto boxes = Boxes();
        // For "l_i" the row found is the one already current, so only the number of boxes tells
        // that match from a failure.
        EXPECT_EQ(boxes.size(), c.found.isEmpty() ? 2 : 1);
        if (c.found.isEmpty()) {
            // value(1) gives an empty prompt if the second box never came, where an index would
            // run past the end of the list.
            EXPECT_EQ(boxes.value(1).text, "No Match");
        }
    }
    EXPECT_EQ(Rows().size(), 4);
}

TEST_F(CallerBrowserTest, DeletingMovesOnAndAnEmptiedTableLeadsIntoANewRow) {
    MakeStore({{"Adams", "", ""}, {"Baker", "", ""}});
    // The answers in order: No to the first delete, Yes to the second and third, then Ok to the
    // message about the emptied table.
    util::prompts::QueueAnswer(Answer::No);
    util::prompts::QueueAnswer(Answer::Yes);
    util::prompts::QueueAnswer(Answer::Yes);
    util::prompts::QueueAnswer(Answer::Ok);
    Browse([&](Callers& d) {
        d.Data1->Last()->click();
        d.cbDelete->click(); // No: nothing happens
        EXPECT_EQ(Rows().size(), 2);
        d.cbDelete->click(); // the last row: the new last row is current
        EXPECT_EQ(d.tbName->text(), "Adams");
        EXPECT_FALSE(InEditState(d));
        d.cbDelete->click(); // the only row
        EXPECT_TRUE(InEditState(d));
        EXPECT_EQ(Shown(d), "||");
        const auto boxes = Boxes();
        ASSERT_EQ(boxes.size(), 4);
        EXPECT_EQ(boxes[0].text, "Are you sure you want to delete this record?");
        EXPECT_EQ(boxes[0].caption, "Delete Record");
        EXPECT_EQ(boxes[0].buttons, util::Buttons::YesNo);
        // This message has no full stop at the end, unlike the one shown when the browser opens on
        // an empty table.
        EXPECT_EQ(boxes[3].text, "You must add a new record or quit");
        EXPECT_EQ(boxes[3].caption, "File is Empty");
    });
    EXPECT_TRUE(Rows().isEmpty());
}

TEST_F(CallerBrowserTest, ALockedRowOnUpdateAsksRetryOrCancel) {
    MakeStore({{"Adams", "A", "1"}});
    // Runs on the test's own connection, which stands for another user of the file, and outlives
    // the browser's steps that use it.
    QSqlQuery lock(Peek());
    util::prompts::QueueAnswer(Answer::Cancel);
    Browse([&](Callers& d) {
        // BEGIN IMMEDIATE takes SQLite's write lock at once without changing anything. The browser
        // can still read, but its save fails after the 50 ms busy timeout set by the fixture.
        ASSERT_TRUE(lock.exec("BEGIN IMMEDIATE"));
        d.tbPhone->setText("2");
        d.cbUpdate->click();
        auto boxes = Boxes();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].caption, "Data Access Error");
        EXPECT_EQ(boxes[0].buttons, util::Buttons::RetryCancel);
        EXPECT_EQ(boxes[0].text, "database is locked");
        // Cancel pressed Cancel: the stored values are back.
        EXPECT_FALSE(InEditState(d));
        EXPECT_EQ(Shown(d), "Adams|A|1");

        // The other connection's transaction is still open, so this second save meets the same
        // lock.
        d.tbPhone->setText("3");
        // A queued answer could not release the lock. With test mode off, the handler runs while
        // the box is being asked, rolls the transaction back and only then answers Retry, so the
        // repeated save goes through.
        util::prompts::SetTestMode(false);
        util::SetPromptHandler([&](const util::Prompt&) {
            EXPECT_TRUE(lock.exec("ROLLBACK"));
            return util::Reply{Answer::Retry, {}};
        });
        d.cbUpdate->click();
        util::SetPromptHandler(nullptr);
        util::prompts::SetTestMode(true);
        // One box means that the first retry succeeded.
        EXPECT_EQ(Boxes().size(), 1);
        EXPECT_EQ(Shown(d), "Adams|A|3");
    });
    EXPECT_EQ(Rows(), QStringList{"Adams|A|3"});
}

// No store is made and no window handler is queued, because both calls must end with message boxes
// alone.
TEST_F(CallerBrowserTest, TheBrowserNeedsCallerSearchOnAndAnOpenStore) {
    app::CurrentSettings().DataEnabled = 0;
    util::prompts::QueueAnswer(Answer::Ok);
    windows::ShowCallerBrowser(nullptr);
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, "Caller Lookup is not enabled.  Select 'Caller Lookup Options' from the Options Menu "
                             "to enable Caller Lookup.");

    app::CurrentSettings().DataEnabled = 1;
    // The database file does not exist yet, so opening the store first offers to create it.
    // Refusing leaves the store closed, and the browser reports that in a second box.
    util::prompts::QueueAnswer(Answer::No); // the creation question
    util::prompts::QueueAnswer(Answer::Ok);
    windows::ShowCallerBrowser(nullptr);
    boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].text, "Error Opening Caller Lookup Table");
    EXPECT_EQ(boxes[1].caption, "Browse Callers");
}

TEST_F(CallerBrowserTest, ALargeTableOpensWithoutReadingEveryRow) {
    MakeStore();
    QSqlQuery q(Peek());
    // One transaction for all 3000 rows, since SQLite would otherwise commit each insert on its
    // own, which is far slower.
    ASSERT_TRUE(q.exec("BEGIN"));
    // Without column names the values go in table order, so the key must be the fourth column.
    q.prepare(R"(INSERT INTO "Caller" VALUES (?, '', '', ?))");
    for (int i = 0; i < 3000; ++i) {
        // Padding to five digits, as in "Caller 00042", makes the order of the names the order of
        // the numbers.
        const QString name = QString("Caller %1").arg(i, 5, 10, QChar('0'));
        q.addBindValue(name);
        q.addBindValue(CallerKey(name));
        ASSERT_TRUE(q.exec());
    }
    // Must come before the browser opens: its connection would not see uncommitted rows.
    ASSERT_TRUE(q.exec("COMMIT"));
    util::prompts::QueueAnswer(Answer::Ok, "02999");
    Browse([&](Callers& d) {
        EXPECT_EQ(d.tbName->text(), "Caller 00000");
        auto* model = d.findChild<QDataWidgetMapper*>() ? d.findChild<QDataWidgetMapper*>()->model() : nullptr;
        ASSERT_TRUE(model);
        // The model counts only the rows read so far, so a smaller count shows that opening did
        // not fetch the whole table.
        EXPECT_LT(model->rowCount(), 3000);
        // The match is the very last row, beyond what has been read, so Find has to get the rows
        // up to it before it can show it.
        d.cbFind->click();
        EXPECT_EQ(d.tbName->text(), "Caller 02999");
        d.cbPrevious->click();
        EXPECT_EQ(d.tbName->text(), "Caller 02998");
        // A new row in the middle of a partly read table is found again after saving.
        d.cbAdd->click();
        d.tbName->setText("Caller 01500a");
        d.cbUpdate->click();
        EXPECT_EQ(d.tbName->text(), "Caller 01500a");
        d.cbNext->click();
        // "Caller 01500a" sorts after "Caller 01500", which it begins with, and before "Caller
        // 01501", which is larger at the fifth digit. Next therefore proves that the new row
        // stands in its sorted place.
        EXPECT_EQ(d.tbName->text(), "Caller 01501");
    });
}

// Esc typed in one of the three boxes is the browser's Esc, not the box's own undo.
TEST_F(CallerBrowserTest, EscInABoxCancelsTheEditOrClosesTheBrowser) {
    MakeStore({{"Adams", "A", "1"}, {"Baker", "B", "2"}});
    bool closed = false;
    Browse([&](Callers& d) {
        // Keyboard focus exists only in an active window, so the focus checks depend on this.
        QApplication::setActiveWindow(&d);
        EXPECT_EQ(d.focusWidget(), d.tbName) << "the focus opens at the head of the tab order";

        // An edit of two boxes: Esc in the second restores both and leaves the edit state.
        QTest::keyClicks(d.tbName, "x");
        d.tbPhone->setFocus();
        QTest::keyClicks(d.tbPhone, "9");
        ASSERT_TRUE(InEditState(d));
        // The key goes to the box itself and not to the dialog, so the box has to let it through
        // for the browser to cancel.
        QTest::keyClick(d.tbPhone, Qt::Key_Escape);
        EXPECT_FALSE(InEditState(d));
        EXPECT_EQ(Shown(d), "Adams|A|1");

        // A new row: Esc discards it and shows the row after the one current at Add.
        d.cbAdd->click();
        QTest::keyClicks(d.tbName, "Carter");
        QTest::keyClick(d.tbName, Qt::Key_Escape);
        EXPECT_FALSE(InEditState(d));
        EXPECT_EQ(Shown(d), "Baker|B|2");

        // Browsing: Esc closes the browser.
        d.tbCompany->setFocus();
        QTest::keyClick(d.tbCompany, Qt::Key_Escape);
        // Noted here because the dialog can only be looked at inside the steps; the check comes
        // after the browser has returned.
        closed = !d.isVisible();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(Rows(), QStringList({"Adams|A|1", "Baker|B|2"}));
}

// The refusal is a real box here, which takes the focus while it is open.
TEST_F(CallerBrowserTest, AfterTheDuplicateNameBoxTheNameBoxHasTheFocus) {
    MakeStore({{"Adams", "A", "1"}});
    tests::RealPromptBoxes realBoxes;
    Browse([&](Callers& d) {
        QApplication::setActiveWindow(&d);
        d.cbAdd->click();
        QTest::keyClicks(d.tbName, "ADAMS");
        // Moves the focus away from the name, so that finding it there afterwards proves the
        // refusal put it back.
        d.tbPhone->setFocus();
        // Queued before the key press, because the refusal is a modal box that blocks the press
        // until it is closed.
        util::modals::QueueHandler([](QDialog& box) {
            EXPECT_TRUE(box.findChild<QLabel*>() != nullptr);
            box.accept();
        });
        // Return presses the default button, which is Update while editing.
        QTest::keyClick(d.tbPhone, Qt::Key_Return);
        EXPECT_EQ(util::modals::PendingHandlers(), 0) << "the refusal was shown";
        EXPECT_TRUE(InEditState(d));
        EXPECT_EQ(d.focusWidget(), d.tbName);
        // The dialog remembers a focus widget even when inactive; this second check shows that the
        // keyboard really is back in the name box once the refusal has closed.
        EXPECT_EQ(QApplication::focusWidget(), d.tbName);
    });
}
