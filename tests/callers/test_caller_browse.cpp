// The caller browser's reads of the table, without its window: the row a name has in the browser's
// order and the search for part of a name, with and without a key to search after.

#include "callers/CallerBrowse.h"
#include "tests/callers/CallerWorld.h"

using namespace callnote;

namespace {

class CallerBrowseTest : public tests::CallerWorld {
protected:
    void SetUp() override {
        CallerWorld::SetUp();
        MakeStore({{"Émile Zola", "", ""}, {"adams", "", ""}, {"Baker", "", ""}, {"O'Brien", "", ""}});
        ASSERT_TRUE(queries.Open(Peek())) << queries.LastError().text().toStdString();
    }
    void TearDown() override {
        queries = {};
        CallerWorld::TearDown();
    }
    callers::BrowseQueries queries;
};

} // namespace

TEST_F(CallerBrowseTest, ARowIsTheNumberOfKeysBeforeIt) {
    const struct {
        QString name;
        int row;
    } cases[] = {
        {"ADAMS", 0},      // letter case does not count
        {"Baker", 1},      //
        {"Carter", 2},     // not stored: where it would stand
        {"o'brien", 2},    //
        {"zzz", 3},        // plain letters before the accented ones
        {"ÉMILE ZOLA", 3}, // folded like the key
        {"éz", 4},         // past the end
    };
    for (const auto& c : cases)
        EXPECT_EQ(queries.RowOfKey(callers::CallerKey(c.name)), c.row) << c.name.toStdString();
}

TEST_F(CallerBrowseTest, FindWalksThroughTheMatchesInKeyOrder) {
    std::optional<QString> found;
    callers::EngineError error;
    QStringList walked;
    std::optional<QString> after;
    for (;;) {
        ASSERT_TRUE(queries.FindKey("a", after, found, error)) << error.text.toStdString();
        if (!found)
            break;
        walked << *found;
        after = found;
    }
    EXPECT_EQ(walked, QStringList({"adams", "baker", "émile zola"}));

    ASSERT_TRUE(queries.FindKey("o|b", std::nullopt, found, error));
    EXPECT_EQ(found, std::optional<QString>("o'brien")) << "\"|\" stands for a quote";
    ASSERT_TRUE(queries.FindKey("'); DROP TABLE \"Caller\"; --", std::nullopt, found, error));
    EXPECT_FALSE(found);
    EXPECT_EQ(Rows().size(), 4);
}

TEST_F(CallerBrowseTest, SearchPatternsHoldTheFoldedTextBetweenWildcards) {
    EXPECT_EQ(callers::SearchPattern("O|B"), "%o'b%");
    EXPECT_EQ(callers::SearchPattern("ab'c"), "%ab'c%");
    EXPECT_EQ(callers::SearchPattern(""), "%%");
}
