// The slip's field table: every reader (the form, the note text, the print, the logs) finds each field
// through it, so a row missing, doubled or out of place would lose a field's text without a word.

#include "message/PhoneMessage.h"
#include "tests/support/TestWorld.h"

#include <set>

using namespace callnote;
using namespace callnote::message;

TEST(SlipFieldsTest, EveryFieldHasExactlyOneRow) {
    std::set<int> seen;
    for (const SlipField& row : SlipFields) {
        EXPECT_GE(int(row.field), FirstField) << row.label.toStdString();
        EXPECT_LT(int(row.field), FieldSlots) << row.label.toStdString();
        EXPECT_TRUE(seen.insert(row.field).second) << "twice: " << row.label.toStdString();
        EXPECT_EQ(&FieldRow(row.field), &row);
        EXPECT_FALSE(row.label.isEmpty());
    }
    EXPECT_EQ(int(seen.size()), FieldSlots - FirstField);
    EXPECT_EQ(PhoneMessage{}.fields.size(), size_t(FieldSlots));
}

TEST(SlipFieldsTest, EveryLayoutOfTheTableCanBeWritten) {
    for (const auto place : {&SlipField::text, &SlipField::print}) {
        int tails = 0;
        for (size_t r = 0; r < SlipFields.size(); ++r) {
            const Place p = SlipFields[r].*place;
            // A field on the line of the row before needs a row before it that has a line.
            if (p == Place::SameLine) {
                ASSERT_GT(r, 0u);
                const Place before = SlipFields[r - 1].*place;
                EXPECT_TRUE(before == Place::OwnLine || before == Place::SameLine) << r;
            }
            if (p == Place::Tail) {
                ++tails;
                // The tail runs to the end of the text: nothing written may follow it.
                for (size_t after = r + 1; after < SlipFields.size(); ++after)
                    EXPECT_EQ(SlipFields[after].*place, Place::Absent) << after;
            }
        }
        EXPECT_EQ(tails, 1) << "the action block stands before the one tail field";
    }
    for (const SlipField& row : SlipFields)
        EXPECT_NE(row.text, Place::Heading) << "a heading is printed only";
}

TEST(SlipFieldsTest, EveryFieldWrittenToTheTextIsReadBack) {
    PhoneMessage msg;
    for (const SlipField& row : SlipFields)
        msg[row.field] = row.text == Place::Absent ? QString() : "value of " + row.label;
    const PhoneMessage back = ParseMessageText(BuildMessageText(msg), QString());
    for (const SlipField& row : SlipFields)
        EXPECT_EQ(back[row.field], msg[row.field]) << row.label.toStdString();
}
