// The pending list: rows carry their ids and flags; the current row raises Click on every change,
// whether the user or the program makes it, and only then.

#include "tests/support/TestWorld.h"
#include "windows/IconTagList.h"

#include <QSignalSpy>
#include <QTest>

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
