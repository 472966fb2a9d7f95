// The calls that rang in the desk's history file: kept beside the phone messages in a table of their own,
// found by a search, shown on their own page of the History window and counted per hour and per day in
// its reports.

#include "history/HistoryStore.h"
#include "history/RingHistory.h"
#include "tests/support/TestWorld.h"
#include "windows/History.h"
#include "windows/HistoryRings.h"
#include "windows/Reports.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

using namespace callnote;
using callers::RingRecord;

namespace {

// Stores four rings with fixed times and checks them at three levels: the store's own search,
// paging and taken mark, its hour and day reports, and the windows that display both. Tests call
// Seed first and then read through Rings or through a window built afterwards, all on the same
// desk-wide store. The expected counts follow from the seeded rows, so changing a row means
// working them out again. Rang gives a ring its caller's name in capitals, and a company only when
// there is a caller.
RingRecord Rang(const QString& when, const QString& number, const QString& caller, bool taken = false,
                callers::RingNumberKind kind = callers::RingNumberKind::Given) {
    RingRecord r;
    r.at = QDateTime::fromString(when, Qt::ISODate);
    r.number = number;
    r.caller = caller;
    r.name = caller.toUpper();
    // The withheld ring has no caller and so no company, which is why a search for acme finds
    // three of the four.
    r.company = caller.isEmpty() ? QString() : QStringLiteral("Acme Tools");
    r.kind = kind;
    r.taken = taken;
    return r;
}

class RingHistoryTest : public tests::TestWorld {
protected:
    void TearDown() override {
        // Both desk-wide stores are closed while the test world still stands, so the next test
        // does not meet them open.
        callers::CloseDeskRings();
        callers::CloseDeskHistory();
        TestWorld::TearDown();
    }
    callers::RingHistory& Rings() {
        auto* rings = callers::DeskRings();
        EXPECT_TRUE(rings);
        return *rings;
    }
    void Seed() {
        // Three of the rings fall in the nine o'clock hour, spread over two days, and John Doe's
        // number is written in two ways with the same digits. Add returns the new row's id, with 0
        // for failure.
        for (const auto& r : {Rang("2027-01-04T09:05:00", "(555) 010-0100", "John Doe", true),
                              Rang("2027-01-04T09:40:00", "555-0199", "Mary Major"),
                              Rang("2027-01-04T14:10:00", "", "", false, callers::RingNumberKind::Withheld),
                              Rang("2027-01-05T09:15:00", "555 010 0100", "John Doe", true)})
            ASSERT_NE(Rings().Add(r), 0) << Rings().LastError().toStdString();
    }
};

TEST_F(RingHistoryTest, RingsAreKeptBesideThePhoneMessagesAndFoundByAnyWordOrDigits) {
    Seed();
    message::PhoneMessage sent;
    sent[message::CallerName] = "John Doe";
    // The message has the same caller name as two of the rings, so a mix-up of the two tables
    // would show in either count.
    ASSERT_TRUE(callers::DeskHistory()->RecordSent(sent, QDateTime::currentDateTime()));
    EXPECT_EQ(callers::DeskHistory()->Count({}), 1) << "the phone messages are not mixed with the rings";
    EXPECT_EQ(Rings().Count(""), 4);
    const auto newest = Rings().Page("", 0, 10);
    ASSERT_EQ(newest.size(), 4u);
    EXPECT_EQ(newest[0].at, QDateTime(QDate(2027, 1, 5), QTime(9, 15))) << "newest first";
    EXPECT_EQ(newest[0].company, "Acme Tools");
    EXPECT_EQ(newest[1].kind, callers::RingNumberKind::Withheld);
    // Words must all be found in the same ring: mary and doe each occur, but never together.
    // Numbers match by digits, so 010-0100 also finds 555 010 0100. The last two show that % and _
    // are taken literally and not as SQL wildcards.
    const std::pair<const char*, int> searches[] = {{"doe", 2},      {"JOHN DOE", 2}, {"5550100100", 2},
                                                    {"010-0100", 2}, {"0199", 1},     {"acme", 3},
                                                    {"mary doe", 0}, {"100%", 0},     {"_", 0}};
    for (const auto& [search, count] : searches)
        EXPECT_EQ(Rings().Count(search), count) << search;
    // Two rings match doe, and skipping the first leaves one.
    EXPECT_EQ(Rings().Page("doe", 1, 10).size(), 1u);

    // Taking the message is kept with the ring.
    const qint64 id = newest[2].id;
    EXPECT_FALSE(Rings().Find(id)->taken);
    EXPECT_TRUE(Rings().MarkTaken(id));
    EXPECT_TRUE(Rings().Find(id)->taken);
}

TEST_F(RingHistoryTest, ReportsCountRingsPerHourOfTheDayAndPerDayWithTheMessagesTaken) {
    Seed();
    // Hours without rings are listed too, so the index into the rows is the hour itself.
    const auto hours = Rings().Report(callers::RingHistory::ReportKind::PerHour, {2027, 1, 4}, {2027, 1, 5});
    ASSERT_EQ(hours.size(), 24u) << "every hour of the day";
    EXPECT_EQ(hours[9].key, "09:00");
    // 09:05 and 09:40 on the fourth and 09:15 on the fifth add up across the days; the first and
    // the last were taken.
    EXPECT_EQ(hours[9].calls, 3);
    EXPECT_EQ(hours[9].followedUp, 2);
    EXPECT_EQ(hours[14].calls, 1);
    EXPECT_EQ(hours[14].followedUp, 0);
    EXPECT_EQ(hours[0].calls, 0);
    // Both ends of the range are included: from the fourth to the fourth gives one row with that
    // day's three rings, and the ring of the fifth stays out.
    const auto days = Rings().Report(callers::RingHistory::ReportKind::PerDay, {2027, 1, 4}, {2027, 1, 4});
    ASSERT_EQ(days.size(), 1u) << "the last day counted is the fifth's eve";
    EXPECT_EQ(days[0].key, "2027-01-04");
    EXPECT_EQ(days[0].calls, 3);
    EXPECT_EQ(days[0].followedUp, 1);
    // The heading is the key column's name followed by the given column titles, and each line ends
    // in CR LF.
    EXPECT_EQ(QString::fromUtf8(windows::ReportCsv("Hour", {hours[9]}, "Rings,Messages taken")),
              "Hour,Rings,Messages taken\r\n09:00,3,2\r\n");
}

TEST_F(RingHistoryTest, TheHistoryWindowShowsTheRingsOnTheirOwnPageAndItsReportsCountThem) {
    Seed();
    windows::History window;
    ASSERT_EQ(window.tabPages()->count(), 2);
    window.tabPages()->setCurrentIndex(1);
    // The pointer is kept across the search below, so the test relies on the window refreshing
    // this model and not putting another in its place.
    auto* model = window.lvRings()->model();
    ASSERT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->index(0, windows::RingsModel::Caller).data().toString(), "John Doe");
    EXPECT_EQ(model->index(0, windows::RingsModel::Number).data().toString(), "555 010 0100");
    EXPECT_EQ(model->index(0, windows::RingsModel::Taken).data().toString(), "Yes");
    // This ring's stored number is empty; the model shows a word in its place.
    EXPECT_EQ(model->index(1, windows::RingsModel::Number).data().toString(), "Withheld");
    EXPECT_EQ(window.laCount()->text(), "4 rings");
    // Setting the text searches at once, so the rows and the label are read without a wait.
    window.tbSearch()->setText("mary");
    EXPECT_EQ(model->rowCount(), 1);
    EXPECT_EQ(window.laCount()->text(), "1 ring");

    windows::Reports reports(callers::DeskHistory());
    reports.dtFrom()->setDate({2027, 1, 4});
    reports.dtTo()->setDate({2027, 1, 5});
    // Chosen by its label, so the order of the kinds may change; a renamed label would give -1 and
    // select nothing.
    reports.cbKind()->setCurrentIndex(reports.cbKind()->findText("Rings per day"));
    // Changing a date or the kind is enough to rebuild the rows. One row per day gives two, the
    // second holding the single ring of the fifth, which was taken.
    ASSERT_EQ(reports.Rows().size(), 2u);
    EXPECT_EQ(reports.Rows()[1].key, "2027-01-05");
    EXPECT_EQ(reports.Rows()[1].followedUp, 1);
    reports.cbKind()->setCurrentIndex(reports.cbKind()->findText("Rings per hour"));
    EXPECT_EQ(reports.Rows().size(), 24u);
}

} // namespace
