// Number recognition from the caller database: a typed number that one stored caller has fills in the
// caller's name and company on a new phone message; the history and the store together must agree on
// one caller.

#include "history/HistoryStore.h"
#include "tests/callers/CallerWorld.h"
#include "windows/MainMsg.h"

#include <QLineEdit>
#include <QTest>

using namespace callnote;
using message::Field;

namespace {

class NumberRecognition : public tests::CallerWorld {
protected:
    void TearDown() override {
        callers::CloseDeskHistory();
        tests::CallerWorld::TearDown();
    }
};

TEST_F(NumberRecognition, AStoredCallersNumberFillsNameAndCompanyAndTheTypeAheadLeavesThemAlone) {
    MakeStore({{"John Doe", "Acme Tools", "(555) 010-0100"}, {"Mary Major", "Northwind Bank", "555-0199"}});
    windows::MainMsg w;
    w.NewPhoneMessage();
    ASSERT_TRUE(app::State().CallerLookupArmed);
    QTest::keyClicks(w.tbField(Field::Phone), "5550100100");
    EXPECT_EQ(w.Form()[Field::CallerName], "John Doe");
    EXPECT_EQ(w.Form()[Field::Company], "Acme Tools");
    EXPECT_EQ(w.Form()[Field::Phone], "5550100100");
    EXPECT_TRUE(app::State().CallerLookupArmed) << "the type-ahead is armed again for the user's own typing";

    // The history knows another caller with that number: no longer one caller.
    message::PhoneMessage other;
    other[Field::CallerName] = "Johnny Doe";
    other[Field::Company] = "Acme Tools";
    other[Field::Phone] = "555 010 0100";
    ASSERT_TRUE(callers::DeskHistory());
    ASSERT_TRUE(callers::DeskHistory()->RecordSent(other, QDateTime::currentDateTime()));
    w.NewPhoneMessage();
    QTest::keyClicks(w.tbField(Field::Phone), "555-010-0100");
    EXPECT_EQ(w.Form()[Field::CallerName], "");
    EXPECT_EQ(w.Form()[Field::Company], "");
}

} // namespace
