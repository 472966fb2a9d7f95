// The pending list: rows carry their ids and flags; the current row raises Click on every change,
// whether the user or the program makes it, and only then.

#include "tests/support/RowsTouched.h"
#include "tests/support/TestWorld.h"
#include "windows/IconTagList.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <random>

using namespace callnote;
using windows::IconTagList;
using windows::PendingRow;

namespace {

class PendingListTest : public tests::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        list = std::make_unique<IconTagList>();
        list->resize(494, 119);
        for (auto slot : {windows::TagPicture::Unread, windows::TagPicture::Read, windows::TagPicture::Urgent})
            list->SetPicture(slot, windows::DrawTagPicture(slot, windows::TagPictureSize()));
        list->AddRow({"id-000A", true, false, "Ann Arbor", "555-0100", "04/05/24     9:05 A"});
        list->AddRow({"id-000B", false, true, "Bob Smith", "555-0101", "04/06/24     1:10 P"});
        list->AddRow({"id-000C", true, true, "Cy Young", "555-0102", "04/07/24     12:00 P"});
        clicks = std::make_unique<QSignalSpy>(list.get(), &IconTagList::Click);
    }
    void TearDown() override {
        clicks.reset();
        list.reset();
        TestWorld::TearDown();
    }
    QStringList Ids() const {
        QStringList ids;
        for (int i = 0; i < list->ListCount(); ++i)
            ids << list->Id(i);
        return ids;
    }

    std::unique_ptr<IconTagList> list;
    std::unique_ptr<QSignalSpy> clicks;
};

} // namespace

TEST_F(PendingListTest, RowsKeepTheirIdFlagsAndColumnTexts) {
    EXPECT_EQ(list->ListCount(), 3);
    EXPECT_EQ(Ids(), (QStringList{"id-000A", "id-000B", "id-000C"}));
    const auto& model = list->rows();
    EXPECT_EQ(model.index(1, 1).data().toString(), "Bob Smith");
    EXPECT_EQ(model.index(1, 2).data().toString(), "555-0101");
    EXPECT_EQ(model.index(1, 3).data().toString(), "04/06/24     1:10 P");
    EXPECT_TRUE(model.index(1, 0).data(windows::PendingListModel::UrgentRole).toBool());
    EXPECT_EQ(model.index(2, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);
    EXPECT_EQ(PendingRow::FromEntry("x", message::ListEntry{"Cy", "1", "r", true}, true),
              (PendingRow{"x", true, true, "Cy", "1", "r"}));

    list->SetUnread(0, false);
    EXPECT_FALSE(list->Row(0).unread);
    EXPECT_EQ(list->FindRowContaining("000C"), 2);
    EXPECT_EQ(list->FindRowContaining("nothing"), -1);
}

TEST_F(PendingListTest, StatusMarkChangesThePaintedRow) {
    list->show();
    const QRect tag = list->visualRect(list->rows().index(0, 0));
    const QImage unread = list->viewport()->grab(tag).toImage();
    list->SetUnread(0, false);
    const QImage read = list->viewport()->grab(tag).toImage();
    EXPECT_NE(unread, read);
}

// The focus shows on the list whenever it has it, with no row current too, empty or not; taking the
// focus makes no row current (which would read a message).
TEST_F(PendingListTest, TheFocusShowsWithNoRowCurrent) {
    QWidget window;
    QLineEdit other(&window);
    list->setParent(&window);
    list->move(0, 30);
    window.resize(500, 160);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "empty" : "three rows");
        if (empty)
            list->Clear();
        other.setFocus();
        QApplication::processEvents();
        const QImage without = list->viewport()->grab().toImage();
        list->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(list->hasFocus());
        EXPECT_EQ(list->ListIndex(), -1);
        EXPECT_NE(list->viewport()->grab().toImage(), without) << "no focus mark";
    }
    list->setParent(nullptr);
}

TEST_F(PendingListTest, EveryChangeOfTheCurrentRowRaisesOneClick) {
    struct Step {
        int set;
        int expectIndex;
        int expectClicks;
    };
    const Step steps[] = {
        {1, 1, 1},   // program selects a row
        {1, 1, 1},   // the same row again: no change, no click
        {2, 2, 2},   // another row
        {-1, -1, 3}, // none
        {-1, -1, 3}, // none again
        {7, -1, 3},  // out of range means none
        {0, 0, 4},
    };
    for (const Step& s : steps) {
        list->SetListIndex(s.set);
        EXPECT_EQ(list->ListIndex(), s.expectIndex) << "set " << s.set;
        EXPECT_EQ(clicks->count(), s.expectClicks) << "set " << s.set;
    }
}

TEST_F(PendingListTest, UserClicksAndArrowKeysRaiseClickToo) {
    list->show();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->rows().index(2, 1)).center());
    EXPECT_EQ(list->ListIndex(), 2);
    EXPECT_EQ(clicks->count(), 1);
    QTest::keyClick(list.get(), Qt::Key_Up);
    EXPECT_EQ(list->ListIndex(), 1);
    EXPECT_EQ(clicks->count(), 2);
}

TEST_F(PendingListTest, ClearAndRemoveChangeRowsWithoutClicking) {
    list->SetListIndex(2);
    clicks->clear();
    list->RemoveRow(0);
    EXPECT_EQ(Ids(), (QStringList{"id-000B", "id-000C"}));
    EXPECT_EQ(list->ListIndex(), 1) << "the current row moves up with its message";
    EXPECT_EQ(list->Id(list->ListIndex()), "id-000C");
    list->RemoveRow(1);
    EXPECT_EQ(list->ListIndex(), -1) << "the current row was removed";
    EXPECT_EQ(clicks->count(), 0);

    list->SetListIndex(0);
    clicks->clear();
    list->SetRedraw(false);
    list->Clear();
    list->AddRow({"id-000D", true, false, "Di", "1", "r"});
    list->SetRedraw(true);
    EXPECT_EQ(list->ListCount(), 1);
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_EQ(clicks->count(), 0);
    EXPECT_TRUE(list->updatesEnabled());
}

namespace {

// A list of rows named by letters: "A" is the message with id "id-A"; a lowercase letter is the same
// message read, a '!' after it marks it urgent, and "A~" is A with another caller's text.
std::vector<PendingRow> Rows(const QString& spec) {
    std::vector<PendingRow> rows;
    for (const QString& word : spec.split(u' ', Qt::SkipEmptyParts)) {
        const QChar letter = word[0].toUpper();
        PendingRow row{"id-" + QString(letter),
                       word[0].isUpper(),
                       word.contains(u'!'),
                       "Caller " + QString(letter) + (word.contains(u'~') ? " (changed)" : ""),
                       "555-01" + QString::number(letter.unicode() - 'A' + 10),
                       "04/05/24     9:05 A"};
        rows.push_back(row);
    }
    return rows;
}

QStringList IdsOf(const IconTagList& list) {
    QStringList ids;
    for (int i = 0; i < list.ListCount(); ++i)
        ids << list.Id(i);
    return ids;
}

using Touched = tests::RowsTouched;

class Rebuilt : public tests::TestWorld {
protected:
    std::unique_ptr<IconTagList> MakeList() {
        auto list = std::make_unique<IconTagList>();
        list->resize(494, 119);
        for (auto slot : {windows::TagPicture::Unread, windows::TagPicture::Read, windows::TagPicture::Urgent})
            list->SetPicture(slot, windows::DrawTagPicture(slot, windows::TagPictureSize()));
        for (int c = 0; c < windows::PendingListModel::ColumnCount; ++c)
            list->SetColumnWidth(c, c == 0 ? 16 : 150);
        list->show();
        return list;
    }
};

} // namespace

// Whatever the rows before and after, bringing the list to the new rows in place ends exactly where
// emptying and refilling it ends: the same rows, texts, marks and ids, the same pixels at the same scroll
// position, no row current, no click; and for arrivals and removals only the rows that came or went are
// told to the view.
TEST_F(Rebuilt, UpdatingInPlaceEndsWhereEmptyingAndRefillingEnds) {
    struct Case {
        const char* what;
        QString before;
        QString after;
        int current;    // row current before, -1 none
        int scrollTo;   // row scrolled to the top before, -1 none
        Touched expect; // rows told to the view; -1 in `changed`: not counted
    };
    const QString many = "A B C D E F G H I J K L M N O P Q R S T";
    const Case cases[] = {
        {"nothing changed", "C B A", "C B A", 1, -1, {0, 0, 0, 0}},
        {"first fill", "", "C B A", -1, -1, {3, 0, 0, 0}},
        {"one arrival on top", "C B A", "D C B A", 1, -1, {1, 0, 0, 0}},
        {"one arrival in the middle", "D C A", "D C B A", 2, -1, {1, 0, 0, 0}},
        {"one arrival at the bottom", "C B", "C B A", 0, -1, {1, 0, 0, 0}},
        {"two arrivals apart", "D B", "E D C B", 0, -1, {2, 0, 0, 0}},
        {"the current row removed", "C B A", "C A", 1, -1, {0, 1, 0, 0}},
        {"the top row removed", "C B A", "B A", 2, -1, {0, 1, 0, 0}},
        {"all removed", "C B A", "", 0, -1, {0, 3, 0, 0}},
        {"one removed and one arrived", "C B A", "D C A", 0, -1, {1, 1, 0, 0}},
        {"read elsewhere", "C B A", "C b A", 1, -1, {0, 0, 1, 0}},
        {"unread again and urgent", "c b a", "C b a!", -1, -1, {0, 0, 2, 0}},
        {"three adjacent rows read in one fetch", "D C B A", "D c b a", 0, -1, {0, 0, 3, 0}},
        {"adjacent rows changed beside an arrival", "C B A", "D c! b~ A", 2, -1, {1, 0, 2, 0}},
        {"texts changed under the same id", "C B A", "C B~ A", 0, -1, {0, 0, 1, 0}},
        {"listed in another order", "C B A", "A B C", 2, -1, {-1, -1, -1, 0}},
        {"the same id twice", "B A", "B A A", 0, -1, {-1, -1, -1, 0}},
        {"arrival above a list scrolled down", many, "Z " + many, 12, 10, {1, 0, 0, 0}},
        {"removal below a list scrolled down", "Z " + many, many, 3, 12, {0, 1, 0, 0}},
        {"arrival and reorder far apart", many, "Z B A C D E F G H I J K L M N O P Q R T S", 5, 4, {-1, -1, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto updated = MakeList();
        auto rebuilt = MakeList();
        for (IconTagList* list : {updated.get(), rebuilt.get()}) {
            list->SetRows(Rows(c.before));
            list->SetListIndex(c.current);
            if (c.scrollTo >= 0)
                list->scrollTo(list->rows().index(c.scrollTo, 0), QAbstractItemView::PositionAtTop);
        }
        ASSERT_EQ(updated->verticalScrollBar()->value(), rebuilt->verticalScrollBar()->value());

        Touched touched;
        auto& model = updated->rows();
        const tests::CountRowsTouched counting(model, touched);
        QSignalSpy clicks(updated.get(), &IconTagList::Click);

        updated->SetRedraw(false);
        updated->UpdateRows(Rows(c.after));
        updated->SetRedraw(true);
        rebuilt->SetRedraw(false);
        rebuilt->SetRows(Rows(c.after));
        rebuilt->SetRedraw(true);

        EXPECT_EQ(updated->rows().rows(), rebuilt->rows().rows());
        EXPECT_EQ(IdsOf(*updated), IdsOf(*rebuilt));
        EXPECT_EQ(updated->ListIndex(), -1);
        EXPECT_FALSE(updated->currentIndex().isValid());
        EXPECT_TRUE(updated->selectionModel()->selectedRows().isEmpty());
        EXPECT_EQ(clicks.count(), 0);
        EXPECT_EQ(touched.resets, c.expect.resets);
        if (c.expect.changed >= 0) {
            EXPECT_EQ(touched.inserted, c.expect.inserted);
            EXPECT_EQ(touched.removed, c.expect.removed);
            EXPECT_EQ(touched.changed, c.expect.changed);
        }

        // The fetch puts the selection back on its message; both lists then look the same.
        if (c.current >= 0) {
            const QString id = Rows(c.before)[size_t(c.current)].id;
            for (IconTagList* list : {updated.get(), rebuilt.get()})
                list->SetListIndex(list->FindRowContaining(id));
        }
        EXPECT_EQ(updated->ListIndex(), rebuilt->ListIndex());
        EXPECT_EQ(updated->verticalScrollBar()->value(), rebuilt->verticalScrollBar()->value());
        EXPECT_EQ(updated->grab().toImage(), rebuilt->grab().toImage());
    }
}

// Random rows before and after, ids repeated and reordered among them: the model always ends with exactly
// the new rows, and every insertion, removal and change it announces agrees with what it holds (checked
// by Qt's own model tester, which fails the test on the first signal that does not).
TEST_F(Rebuilt, RandomChangesEndWithTheNewRowsAndTellTheViewTheTruth) {
    std::mt19937 rng(2024);
    const auto randomRows = [&] {
        QString spec;
        for (int i = int(rng() % 9); i > 0; --i) {
            const QChar letter(char16_t(u'A' + rng() % 7));
            spec += (rng() % 3 == 0 ? letter.toLower() : letter) + QString(rng() % 4 == 0 ? "!" : "") +
                    QString(rng() % 5 == 0 ? "~" : "") + u' ';
        }
        return Rows(spec);
    };
    windows::PendingListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    for (int round = 0; round < 3000; ++round) {
        const std::vector<PendingRow> before = randomRows();
        const std::vector<PendingRow> after = randomRows();
        model.Assign(before);
        model.Update(after);
        ASSERT_EQ(model.rows(), after) << "round " << round;
    }
}
