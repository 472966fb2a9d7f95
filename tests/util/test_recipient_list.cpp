/*
 * Pins down the recipient file from both sides: how its bytes become entries on loading, and which
 * bytes saving leaves behind. The tests write and read ListPath() directly, so neither
 * LoadRecipientList nor SaveRecipientList is checked only against the other. Sorting is tested on
 * a list in memory.
 */
#include "app/Settings.h"
#include "tests/support/TestWorld.h"
#include "util/RecipientList.h"

#include <QDir>
#include <QFileInfo>

using namespace callnote;

class RecipientListTest : public tests::TestWorld {
protected:
    QString ListPath() const { return app::RecipientListPath(); }
};

TEST_F(RecipientListTest, EveryLineIsOneEntryTakenWhole) {
    struct Case {
        QByteArray file;
        QStringList entries;
    };
    // A line end closes an entry rather than separating two: "\r\n" alone is one empty entry,
    // while a file of no bytes has none. Blanks and tabs belong to the entry.
    const Case cases[] = {
        {"Bea Baker\r\nCarl Cole\r\n", {"Bea Baker", "Carl Cole"}},
        {"Bea Baker\r\nCarl Cole", {"Bea Baker", "Carl Cole"}},
        {"Bea Baker\nCarl Cole\n", {"Bea Baker", "Carl Cole"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\rb\r", {"a", "b"}},
        {" Lead Blank\r\nTrail Blank  \r\n\tTab\r\n", {" Lead Blank", "Trail Blank  ", "\tTab"}},
        {"\r\n", {""}},
        {"Zo\xc3\xab\r\n", {"Zoë"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        WriteFile(ListPath(), c.file);
        EXPECT_EQ(util::LoadRecipientList(), c.entries);
    }
    QFile::remove(ListPath());
    EXPECT_EQ(util::LoadRecipientList(), QStringList());
}

TEST_F(RecipientListTest, SavingWritesEveryEntryWithCrLfAndAnEmptyListDeletesTheFile) {
    WriteFile(ListPath(), "Old One\r\nLast Without End");
    QStringList entries = util::LoadRecipientList();
    // The empty last entry becomes a bare CR LF, and so survives the reload.
    entries << " Lead Blank"
            << "";
    ASSERT_TRUE(util::SaveRecipientList(entries));
    EXPECT_EQ(ReadFile(ListPath()), QByteArray("Old One\r\nLast Without End\r\n Lead Blank\r\n\r\n"));
    EXPECT_EQ(util::LoadRecipientList(), entries);
    EXPECT_EQ(QDir(dataDir()).entryList(QDir::Files | QDir::Hidden), QStringList{"recips.lst"})
        << "no temporary file is left beside the list";

    ASSERT_TRUE(util::SaveRecipientList({}));
    EXPECT_FALSE(QFileInfo::exists(ListPath()));
    EXPECT_TRUE(util::SaveRecipientList({})) << "an already missing file is fine";
}

TEST_F(RecipientListTest, TheListIsInAlphabeticalOrderWithoutRegardToCase) {
    QStringList entries{"carl", "Bea", "alice", "Alice", "Émile", "bea", "Dora", "Alice"};
    util::SortRecipients(entries);
    // Names equal but for case stand with the capital first, and duplicates stay.
    EXPECT_EQ(entries, (QStringList{"Alice", "Alice", "alice", "Bea", "bea", "carl", "Dora", "Émile"}));
}
