/*
 * Runs the caller store against real database files and checks three things after each step: the
 * rows stored, the boxes shown and the settings left in memory. A test queues the answers to the
 * boxes it expects, calls the store, then takes the list of boxes asked. The settings and the open
 * flag are shared process state, so a test sets the path and the search switch before it opens the
 * store. Locks and outside writers are played by a second connection or by the command-line tool,
 * which shows what the file itself enforces.
 */
#include "tests/callers/CallerWorld.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

using namespace callnote;
using namespace callnote::callers;
using util::Answer;
using util::Buttons;
using util::Icon;

// Adds nothing of its own; the helpers for rows, files and prompts come from CallerWorld, and the
// name only groups the tests.
class CallerStoreTest : public tests::CallerWorld {};

TEST_F(CallerStoreTest, AnAbsentFileAsksTheCreationQuestion) {
    struct Case {
        const char* what;
        Answer answer;
        // When false, the path points into a folder that does not exist, so creation fails even
        // though the answer was Yes.
        bool directoryExists;
        bool opened;
        int dataEnabledAfter;
        int boxes; // the question, plus the engine's text when creation fails
    };
    const Case cases[] = {
        {"Yes creates an empty table and opens it", Answer::Yes, true, true, 1, 1},
        {"No leaves the store closed and switches caller search off", Answer::No, true, false, 0, 1},
        {"a failed creation does as No", Answer::Yes, false, false, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case leaves an open store and a new file behind. Both must go, or the next
        // case would find the file and ask no question.
        CloseCallerStore();
        QFile::remove(DbPath());
        // Set anew in each round, because the No case and the failed creation both leave it at 0.
        app::CurrentSettings().DataEnabled = 1;
        app::CurrentSettings().CallerDbPath = c.directoryExists ? DbPath() : root() + "/missing/CNOTE.MDB";
        util::prompts::QueueAnswer(c.answer);
        if (c.boxes == 2)
            util::prompts::QueueAnswer(Answer::Ok);
        OpenCallerStore();
        const auto asked = util::prompts::TakeAsked();
        // Stops the test here on a wrong count, since the lines below index into the list.
        ASSERT_EQ(asked.size(), c.boxes);
        EXPECT_EQ(asked[0].text, "The Caller Database Could Not Be Found.  Should A New Database Be Created?");
        EXPECT_EQ(asked[0].caption, "Data Access Error");
        EXPECT_EQ(asked[0].buttons, Buttons::YesNo);
        EXPECT_EQ(asked[0].icon, Icon::Question);
        if (c.boxes == 2) {
            EXPECT_FALSE(asked[1].text.isEmpty());
            EXPECT_EQ(asked[1].icon, Icon::None);
        }
        EXPECT_EQ(app::State().CallerStoreOpen, c.opened);
        EXPECT_EQ(app::CurrentSettings().DataEnabled, c.dataEnabledAfter);
        // The file exists exactly when the store opened: after No nothing was created, and in the
        // third case the folder itself is absent.
        EXPECT_EQ(QFileInfo::exists(app::CurrentSettings().CallerDbPath), c.opened);
        // Switching off here is in memory only.
        EXPECT_FALSE(QFileInfo::exists(configDir() + "CNOTE.INI"));
        if (c.opened) {
            EXPECT_TRUE(Rows().isEmpty());
        }
        // No half-made file is ever left beside it.
        EXPECT_EQ(QDir(dataDir()).entryList(QDir::Files | QDir::Hidden).filter(".new-").size(), 0);
    }
}

TEST_F(CallerStoreTest, AFileThatIsNoDatabaseFailsToOpenAndKeepsCallerSearchOn) {
    // An SQLite file starts with a fixed header. This text does not, so the engine rejects the
    // file although it exists and can be read.
    WriteFile(DbPath(), "Standard Jet DB, not what we read");
    util::prompts::QueueAnswer(Answer::Ok);
    OpenCallerStore();
    const auto asked = util::prompts::TakeAsked();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].text.startsWith("Err Opening Caller Database.\r\n")) << asked[0].text.toStdString();
    // Being longer than the heading means that the engine's own reason follows it.
    EXPECT_GT(asked[0].text.size(), QString("Err Opening Caller Database.\r\n").size());
    EXPECT_FALSE(app::State().CallerStoreOpen);
    // Unlike a missing file answered with No, a file that fails to open leaves the switch at 1.
    EXPECT_EQ(app::CurrentSettings().DataEnabled, 1);
    // The file is left as it was.
    EXPECT_EQ(ReadFile(DbPath()), "Standard Jet DB, not what we read");
}

TEST_F(CallerStoreTest, SaveCallerAddsOrUpdatesKeepingTheStoredLetterCase) {
    MakeStore({{"Johnson", "Acme", "555-1234"}, {"Émile Zola", "L'Aurore", "01 23"}});
    SaveCaller("johnson", "Acme Ltd", "555-9999"); // found ignoring case: updated, "Johnson" kept
    SaveCaller("ÉMILE ZOLA", "", "01 23");         // non-ASCII letters fold too; empty company stored
    SaveCaller("O'Brien", QString(), QString());   // an apostrophe is just a character; empty boxes
    SaveCaller("Ørsted", "Energi", "+45 99");      // new
    EXPECT_TRUE(Asked().isEmpty());
    // Keys order by their folded text: the letter case of a name never moves it.
    EXPECT_EQ(Rows(),
              QStringList({"Johnson|Acme Ltd|555-9999", "O'Brien||", "Émile Zola||01 23", "Ørsted|Energi|+45 99"}));
}

// Names that lower-casing keeps apart but case folding makes one: a final sigma against the capital
// sigma's small form, the micro sign against the Greek small mu.
TEST_F(CallerStoreTest, NamesEqualUnderCaseFoldingButNotLowerCasingAreOneCaller) {
    const QString nikos = QString::fromUtf8("Νίκος"), NIKOS = QString::fromUtf8("ΝΊΚΟΣ");
    const QString micro = QString::fromUtf8("\u00b5-Tech"), MU = QString::fromUtf8("\u039c-TECH");
    // These two checks guard the test itself: if lower-casing made the pairs equal, a store that
    // only lower-cased its keys would pass too.
    ASSERT_NE(nikos.toLower(), NIKOS.toLower());
    ASSERT_NE(micro.toLower(), MU.toLower());
    MakeStore({{nikos, "Athens", "1"}, {micro, "Lab", "2"}});
    SaveCaller(NIKOS, "Athens", "10");
    SaveCaller(MU, "Lab", "20");
    EXPECT_TRUE(Asked().isEmpty());
    // Two rows, not four: the phones became 20 and 10 while the first spellings stayed. The micro
    // sign folds to Greek mu (U+03BC), which sorts just before nu (U+03BD), so that row comes
    // first.
    EXPECT_EQ(Rows(), QStringList({micro + "|Lab|20", nikos + "|Athens|10"}));
    // The typed prefixes are capitals, ΝΊΚ and Μ-TE, while the stored names are in small letters,
    // so the seek has to fold what was typed as well.
    for (const QString& typed : {NIKOS.left(3), MU.left(4)}) {
        QString error;
        const auto row = SeekCallerAtOrAfter(typed, &error);
        ASSERT_TRUE(row.has_value()) << error.toStdString();
        // Both sides are compared as keys, because the stored small letters do not begin with the
        // typed capitals.
        EXPECT_TRUE(CallerKey(row->name).startsWith(CallerKey(typed))) << typed.toStdString();
    }
}

TEST_F(CallerStoreTest, AValueOverItsSizeIsRefusedByTheDatabase) {
    MakeStore({{"Johnson", "Acme", "555-1234"}});
    struct Case {
        const char* what;
        QString name, company, phone;
        QString message; // empty: stored
    };
    // The cases share one store and run in order. Each limit is tried at its size and one above:
    // 50 and 51 for the name, 75 and 76 for the company, 30 and 31 for the phone. É takes two
    // bytes in UTF-8, so the name of 50 also shows that characters are counted, not bytes. The
    // heading tells which path was taken: a new name fails while adding, and "JOHNSON" fails while
    // saving changes because it folds to the stored "Johnson".
    const Case cases[] = {
        {"name of 50", QString(50, QChar(0xC9)), "c", "p", ""},
        {"name of 51", QString(51, 'n'), "c", "p", "Error Adding Caller to Database.\r\n"},
        {"company of 76 on a new caller", "New", QString(76, 'c'), "", "Error Adding Caller to Database.\r\n"},
        {"company of 75", "Johnson", QString(75, 'c'), "555", ""},
        {"company of 76 on a stored caller", "Johnson", QString(76, 'c'), "555", "Error Saving Changes to Caller.\r\n"},
        {"phone of 31 on a stored caller", "JOHNSON", "Acme", QString(31, '1'), "Error Saving Changes to Caller.\r\n"},
        {"phone of 30", "JOHNSON", "Acme", QString(30, '1'), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken before the save, so that a refusal can be checked against the whole table and not
        // just one row.
        const QStringList before = Rows();
        if (!c.message.isEmpty())
            util::prompts::QueueAnswer(Answer::Ok);
        SaveCaller(c.name, c.company, c.phone);
        const auto asked = util::prompts::TakeAsked();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(asked.isEmpty());
            // Each accepted case has to differ from what is stored, or this would fail. The last
            // one, for example, replaces the company of 75 letters by "Acme".
            EXPECT_NE(Rows(), before);
        } else {
            ASSERT_EQ(asked.size(), 1);
            EXPECT_TRUE(asked[0].text.startsWith(c.message)) << asked[0].text.toStdString();
            EXPECT_TRUE(asked[0].text.contains("longer than")) << asked[0].text.toStdString();
            EXPECT_EQ(asked[0].icon, Icon::None);
            EXPECT_EQ(Rows(), before); // nothing of the refused write is kept
        }
    }
}

TEST_F(CallerStoreTest, EngineErrorsMapOntoTheirNumbers) {
    MakeStore({{"Émile", "", ""}});
    // This query runs on a connection apart from the store's own, so it can break the table's
    // rules directly and later hold a lock against the store.
    QSqlQuery q(Peek());
    // Two names that differ only in letter case are one key.
    q.prepare(R"(INSERT INTO "Caller" ("Name", "NameKey") VALUES (?, ?))");
    q.addBindValue(QString("ÉMILE"));
    // Direct SQL bypasses the store, so the folded key has to be supplied by hand. It equals the
    // key of "Émile", and that clash makes the insert fail.
    q.addBindValue(CallerKey("ÉMILE"));
    ASSERT_FALSE(q.exec());
    EXPECT_EQ(MapEngineError(q.lastError()).number, ErrDuplicateKey);

    // There is no WHERE because the table holds one row. 31 digits are one more than the phone
    // column takes.
    q.prepare(R"(UPDATE "Caller" SET "Phone" = ?)");
    q.addBindValue(QString(31, '9'));
    ASSERT_FALSE(q.exec());
    EXPECT_EQ(MapEngineError(q.lastError()).number, ErrFieldTooSmall);

    // Takes the write lock at once rather than at the first write, so the store cannot begin its
    // own change.
    ASSERT_TRUE(q.exec("BEGIN IMMEDIATE"));
    util::prompts::QueueAnswer(Answer::Cancel);
    EXPECT_FALSE(BeginAddCaller());
    const auto asked = util::prompts::TakeAsked();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].text, "database is locked");
    EXPECT_EQ(asked[0].caption, "Database Error");
    EXPECT_EQ(asked[0].buttons, Buttons::RetryCancel);
    EXPECT_EQ(asked[0].icon, Icon::Exclamation);
    // The lock must be gone before the next check, which is about the missing row and not about a
    // busy file.
    ASSERT_TRUE(q.exec("ROLLBACK"));

    // Editing before any row was found: no current row.
    util::prompts::QueueAnswer(Answer::Cancel);
    EXPECT_FALSE(BeginEditCaller());
    EXPECT_EQ(Asked(), QStringList{"No current record."});
}

TEST_F(CallerStoreTest, ALockedRowAsksRetryOrCancel) {
    MakeStore({{"Johnson", "Acme", "555-1234"}});
    QSqlQuery lock(Peek());
    ASSERT_TRUE(lock.exec("BEGIN IMMEDIATE"));

    // Cancel: nothing is written.
    util::prompts::QueueAnswer(Answer::Retry);
    util::prompts::QueueAnswer(Answer::Cancel);
    SaveCaller("Johnson", "Other", "1");
    EXPECT_EQ(Asked(), QStringList({"database is locked", "database is locked"}));
    ASSERT_TRUE(lock.exec("ROLLBACK"));
    EXPECT_EQ(Rows(), QStringList{"Johnson|Acme|555-1234"});

    // Retry after the other user let go: written.
    ASSERT_TRUE(lock.exec("BEGIN IMMEDIATE"));
    // With test mode off the handler below answers instead of the queue. That lets the test act
    // while the box is up, which a queued answer cannot do.
    util::prompts::SetTestMode(false);
    util::SetPromptHandler([&](const util::Prompt& p) {
        EXPECT_EQ(p.caption, "Database Error");
        // Letting go of the lock inside the box means that the attempt after Retry finds the file
        // free.
        EXPECT_TRUE(lock.exec("ROLLBACK"));
        return util::Reply{Answer::Retry, {}};
    });
    SaveCaller("johnson", "Other", "1");
    // The handler refers to local variables of this test, so it has to be removed before they go
    // out of scope.
    util::SetPromptHandler(nullptr);
    util::prompts::SetTestMode(true);
    EXPECT_EQ(Asked().size(), 1);
    EXPECT_EQ(Rows(), QStringList{"Johnson|Other|1"});
}

TEST_F(CallerStoreTest, ARowDeletedBetweenSeekAndSaveIsReportedNotLost) {
    MakeStore({{"Johnson", "Acme", "555-1234"}});
    // Another user deletes the row while the store waits for the write lock.
    QSqlQuery lock(Peek());
    ASSERT_TRUE(lock.exec("BEGIN IMMEDIATE"));
    // The delete is not committed yet. In WAL mode a reader still sees the last committed state,
    // so the seek finds Johnson and the save goes the way of an update.
    ASSERT_TRUE(lock.exec(R"(DELETE FROM "Caller")"));
    util::prompts::SetTestMode(false);
    util::SetPromptHandler([&](const util::Prompt& p) {
        // The caption tells the two boxes apart. The lock box commits the delete and retries; the
        // report that follows only needs an Ok.
        if (p.caption == "Database Error") {
            EXPECT_TRUE(lock.exec("COMMIT"));
            return util::Reply{Answer::Retry, {}};
        }
        return util::Reply{Answer::Ok, {}};
    });
    SaveCaller("Johnson", "Acme", "555-0000");
    util::SetPromptHandler(nullptr);
    util::prompts::SetTestMode(true);
    const QStringList asked = Asked();
    ASSERT_EQ(asked.size(), 2);
    // The heading is that of a change, not of an addition: the caller is not quietly added again
    // after the row has gone.
    EXPECT_EQ(asked[1], "Error Saving Changes to Caller.\r\nNo current record.");
}

TEST_F(CallerStoreTest, ClosingAClosedStoreDoesNothing) {
    CloseCallerStore();
    MakeStore();
    CloseCallerStore();
    CloseCallerStore();
    EXPECT_FALSE(app::State().CallerStoreOpen);
    EXPECT_TRUE(Asked().isEmpty());
    // A closed store is never written.
    SaveCaller("Johnson", "Acme", "1");
    EXPECT_TRUE(Rows().isEmpty());
}

TEST_F(CallerStoreTest, CheckDataAccessFilesShowsOneBoxPerMissingFile) {
    EXPECT_TRUE(CheckDataAccessFiles()) << "this machine lacks the SQLite driver or library";
    EXPECT_TRUE(Asked().isEmpty());

    const QString empty = root() + "/empty";
    QDir().mkpath(empty);
    // The first list holds the folders searched for the driver plug-in, the second those for the
    // library. Both point to an empty folder, so both files are missing and two boxes follow.
    SetDataAccessSearch(DataAccessSearch{{empty}, {empty}});
    util::prompts::QueueAnswer(Answer::Ok);
    util::prompts::QueueAnswer(Answer::Ok);
    EXPECT_FALSE(CheckDataAccessFiles());
    const auto asked = util::prompts::TakeAsked();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].text, "Caller Lookup cannot be enabled because the file LIBQSQLITE.SO is missing");
    EXPECT_EQ(asked[1].text, "Caller Lookup cannot be enabled because the file LIBSQLITE3.SO.0 is missing");
    EXPECT_EQ(asked[0].icon, Icon::Exclamation);
    EXPECT_EQ(asked[0].caption, "Callnote");

    // The plug-in is looked for under sqldrivers/ of each plug-in folder; a folder of that name is not it.
    const QString half = root() + "/half";
    WriteFile(half + "/plugins/sqldrivers/libqsqlite.so", "");
    QDir().mkpath(half + "/lib/libsqlite3.so.0");
    // The plug-in sits in the second folder of its list, so the search must go past the first. An
    // empty file is enough for it, while the directory bearing the library's name does not count.
    SetDataAccessSearch(DataAccessSearch{{empty, half + "/plugins"}, {half + "/lib"}});
    util::prompts::QueueAnswer(Answer::Ok);
    EXPECT_FALSE(CheckDataAccessFiles());
    EXPECT_EQ(Asked(), QStringList{"Caller Lookup cannot be enabled because the file LIBSQLITE3.SO.0 is missing"});
}

TEST_F(CallerStoreTest, TheFileWorksInThePlainSqliteTool) {
    const QString tool = QStandardPaths::findExecutable("sqlite3");
    ASSERT_FALSE(tool.isEmpty()) << "sqlite3 is not installed (tools/deps.sh installs it)";
    MakeStore();
    SaveCaller("O'Brien", "Pub", "1");
    SaveCaller("Émile", "", "2");
    // Closed first, so the tool works on a file that this program no longer holds open.
    CloseCallerStore();

    auto run = [&](const QString& sql) {
        QProcess p;
        p.start(tool, {"-batch", DbPath(), sql});
        EXPECT_TRUE(p.waitForFinished(10000));
        // Output and error text are joined, because results arrive on one channel and refusals on
        // the other. The exit code tells them apart.
        return std::pair{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
    };
    EXPECT_EQ(run("PRAGMA integrity_check;").second, "ok\n");
    EXPECT_EQ(run(R"(SELECT "Name", "Company", "Phone" FROM "Caller" ORDER BY "NameKey";)").second,
              "O'Brien|Pub|1\nÉmile||2\n");
    // WAL mode is recorded in the database file, so a separate program sees it too.
    EXPECT_EQ(run("PRAGMA journal_mode;").second, "wal\n");
    // The sizes and the key hold for every writer, not only for this program.
    const auto tooLong = run(QString(R"(INSERT INTO "Caller" VALUES ('%1', NULL, NULL, 'x');)").arg(QString(51, 'x')));
    EXPECT_NE(tooLong.first, 0);
    EXPECT_TRUE(tooLong.second.contains("Name is longer than 50 characters")) << tooLong.second.toStdString();
    // Doubled apostrophes are SQL's way to write one. The name differs from "O'Brien" in case, but
    // the key is already taken, so the insert is refused.
    EXPECT_NE(run(R"(INSERT INTO "Caller" VALUES ('o''brien', NULL, NULL, 'o''brien');)").first, 0);
    // A row the tool writes with its key is found by the program.
    EXPECT_EQ(run(R"(INSERT INTO "Caller" VALUES ('Zed', 'Z', '9', 'zed');)").first, 0);
    callers::OpenCallerStore();
    const auto row = SeekCallerAtOrAfter("ZE", nullptr);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->name, "Zed");
}

TEST_F(CallerStoreTest, TheStoreOpensInADirectoryWithCharactersThatMeanSomethingInAUri) {
    // In a URI, # starts a fragment, ? starts a query and %20 stands for a blank. Passed on
    // unescaped, this path would name another file.
    const QString dir = root() + "/odd #dir ?%20/";
    QDir().mkpath(dir);
    app::CurrentSettings().CallerDbPath = dir + "CNOTE.MDB";
    util::prompts::QueueAnswer(Answer::Yes);
    OpenCallerStore();
    ASSERT_TRUE(app::State().CallerStoreOpen);
    SaveCaller("Johnson", "Acme", "1");
    // Checks the literal path, since a misread name could still open and work somewhere else.
    EXPECT_TRUE(QFileInfo::exists(dir + "CNOTE.MDB"));
    const auto row = SeekCallerAtOrAfter("joh", nullptr);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->company, "Acme");
}
