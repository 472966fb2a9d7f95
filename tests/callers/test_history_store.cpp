// The call history file: what goes in, the first-start import of the two message logs, search with any
// text a user may type, and the files that cannot be used.

#include "app/Settings.h"
#include "history/HistoryStore.h"
#include "logs/MessageLog.h"
#include "tests/support/TestWorld.h"
#include "util/Prompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace callnote;
using callers::HistoryQuery;
using callers::HistoryRecord;
using callers::HistoryStore;

namespace {

// Gives each test a store under its own root, a builder for messages and a search helper that also
// checks the count and the error text.
class HistoryStoreTest : public tests::TestWorld {
protected:
    std::unique_ptr<HistoryStore> OpenStore() {
        QString error;
        auto store = HistoryStore::Open(root() + "/h/history.db", &error);
        // A failure is reported here with the engine's reason, but the null pointer is still
        // returned, since EXPECT does not stop the test.
        EXPECT_TRUE(store) << error.toStdString();
        return store;
    }
    static message::PhoneMessage Msg(const QString& caller, const QString& company, const QString& phone,
                                     const QString& note, const QString& to = "Bob Smith") {
        message::PhoneMessage m;
        // Date and time are the same for every message. They match 4 March 2026, 9:15, the time
        // used where a test compares the two.
        m[message::Date] = "3/4/26";
        m[message::Time] = "9:15 AM";
        m[message::To] = to;
        m[message::CallerName] = caller;
        m[message::Company] = company;
        m[message::Phone] = phone;
        m[message::Note] = note;
        return m;
    }
    // Returns the callers found, sorted, so that expected lists do not depend on the store's
    // order. The sort is by character code: Latin names first, then Cyrillic, then Japanese.
    static QStringList Callers(HistoryStore& s, const QString& search) {
        HistoryQuery q;
        q.search = search;
        QStringList out;
        for (const auto& r : s.Page(q, 0, 100))
            out << r.msg[message::CallerName];
        out.sort();
        // Page and Count must agree on the same query. The page of 100 is larger than any table
        // used here, so no row is cut off.
        EXPECT_EQ(s.Count(q), out.size()) << search.toStdString();
        EXPECT_EQ(s.LastError().toStdString(), "") << search.toStdString();
        return out;
    }
};

TEST_F(HistoryStoreTest, SentReadSavedAndDeletedMessagesKeepEveryFieldAndBothFollowUpStates) {
    auto store = OpenStore();
    const QDateTime t0(QDate(2026, 3, 4), QTime(9, 15));
    auto sent = Msg("John Doe", "Acme", "555-0100", "line one\nline two");
    // Two boxes far apart are ticked, so the comparison of the whole message later shows that each
    // keeps its position.
    sent.actions[0] = sent.actions[5] = true;
    ASSERT_TRUE(store->RecordSent(sent, t0));

    auto read = Msg("Ann Lee", "Lee & Co", "555-0200", "call me");
    read.sender = "Alice Adams";
    ASSERT_TRUE(store->RecordRead(read, "0123456789abcdef-id", t0.addSecs(60)));
    // The mail id marks the same message: a second reading with a later time must update its row,
    // not add one.
    ASSERT_TRUE(store->RecordRead(read, "0123456789abcdef-id", t0.addSecs(120))) << "read again: same row";
    read.actions[6] = read.actions[9] = true; // Returned Call, Forwarded
    // The follow-up boxes were ticked after the first reading. Recording it once more has to bring
    // them into the existing row.
    ASSERT_TRUE(store->RecordRead(read, "0123456789abcdef-id", t0.addSecs(180)));
    // An empty query counts everything: one sent and one received message, although four records
    // were made.
    EXPECT_EQ(store->Count({}), 2);
    // Deleting marks the row with a time and keeps it, so the page below still returns two rows.
    ASSERT_TRUE(store->RecordDeleted(read, "0123456789abcdef-id", t0.addSecs(240)));

    const auto rows = store->Page({}, 0, 10);
    ASSERT_EQ(rows.size(), 2u);
    const HistoryRecord& r = rows[0]; // newest first: the received one
    EXPECT_EQ(r.direction, callers::HistoryDirection::Received);
    EXPECT_EQ(r.mailId, "0123456789abcdef-id");
    EXPECT_EQ(r.sender, "Alice Adams");
    EXPECT_EQ(r.msg[message::Company], "Lee & Co");
    EXPECT_TRUE(r.msg.actions[6] && r.msg.actions[9]);
    // Later readings came at 120 and 180 seconds, but the time of the row stays at 60.
    EXPECT_EQ(r.at, t0.addSecs(60)) << "when it was first read";
    EXPECT_EQ(r.deletedAt, t0.addSecs(240));
    EXPECT_EQ(callers::FollowUpText(r.msg), "Returned Call, Forwarded");
    EXPECT_EQ(rows[1].msg, sent) << "the sent form, note with its line break";
    EXPECT_EQ(rows[1].msg[message::Note], "line one\nline two");
}

TEST_F(HistoryStoreTest, FirstStartImportsBothLogsOnceSkippingAndCountingMalformedLines) {
    auto& s = app::CurrentSettings();
    s.LogFile = root() + "/CNOTE.LOG";
    s.RcvdLogFile = root() + "/RCVD.LOG";
    s.DataDirectory = root() + "/data/";
    // Chosen to strain a log that keeps one comma-separated line per message: a comma in the
    // company, a line break in the note and a leading equals sign in the name.
    auto good = Msg("=cmd", "Acme, Inc", "+1 555 0100", "two\r\nlines");
    good.actions[0] = good.actions[6] = true;
    ASSERT_TRUE(logs::WriteMessageLog(s.LogFile, good));
    ASSERT_TRUE(logs::WriteMessageLog(s.LogFile, Msg("Jane Roe", "", "555-0300", "")));
    QFile log(s.LogFile);
    ASSERT_TRUE(log.open(QIODevice::Append));
    // Three lines in one write: one with too few fields, an empty one, and one with eight fields
    // whose last is not a known action.
    log.write("only,three,fields\r\n\r\n1,2,3,4,5,6,7,Not An Action \r\n");
    // Here the eighth field holds two bytes that cannot occur in UTF-8.
    log.write("1,2,3,4,5,6,7,\xff\xfe\r\n");
    log.close();
    ASSERT_TRUE(logs::WriteMessageLog(s.RcvdLogFile, Msg("Ann Lee", "", "", "done")));
    const QByteArray sentBytes = ReadFile(s.LogFile);

    // The first use opens the file and imports both logs, so the log paths and the data directory
    // have to be set before it.
    auto* store = callers::DeskHistory();
    ASSERT_TRUE(store);
    // Imported: two good lines from the sent log and one from the received log. Skipped: the short
    // line, the unknown action and the undecodable one. The empty line is not counted at all.
    EXPECT_EQ(store->ImportCounts(), std::make_pair(3, 3));
    EXPECT_EQ(ReadFile(s.LogFile), sentBytes) << "the log stays as it was";

    auto rows = store->Page({}, 0, 10);
    ASSERT_EQ(rows.size(), 3u);
    // Rows are looked up by caller, so the test does not depend on how imported rows are ordered.
    // at() throws if a caller is absent.
    std::map<QString, HistoryRecord> byCaller;
    for (const auto& r : rows)
        byCaller[r.msg[message::CallerName]] = r;
    const HistoryRecord& g = byCaller.at("=cmd");
    EXPECT_EQ(g.source, callers::HistorySource::SentLog);
    // The log had replaced the comma by a dash, and the import cannot tell that from a real one.
    EXPECT_EQ(g.msg[message::Company], "Acme- Inc") << "the log's lossy fields as they are";
    EXPECT_EQ(g.msg[message::Phone], "+1 555 0100");
    EXPECT_EQ(g.msg[message::Note], "two lines");
    EXPECT_TRUE(g.msg.actions[0]);
    // The message had actions[6] ticked. The log holds only the words of the box, so reading takes
    // the first box with those words, actions[1].
    EXPECT_TRUE(g.msg.actions[1]) << "the two 'Returned Call' boxes read back as the first";
    // The log's "3/4/26" is read as month, day and two-digit year.
    EXPECT_EQ(g.at.date(), QDate(2026, 3, 4));
    const HistoryRecord& a = byCaller.at("Ann Lee");
    EXPECT_EQ(a.direction, callers::HistoryDirection::Received);
    // Rows from the received log come in marked as deleted, with a time set.
    EXPECT_TRUE(a.deletedAt.isValid());

    // Closing and opening again stands for a second program start. The line added in between must
    // not be imported, so the count stays at three.
    callers::CloseDeskHistory();
    ASSERT_TRUE(logs::WriteMessageLog(s.LogFile, Msg("Later One", "", "", "")));
    store = callers::DeskHistory();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Count({}), 3) << "imported once, on the first start only";
    callers::CloseDeskHistory();
}

TEST_F(HistoryStoreTest, SearchTakesAnyTextAsPlainWordsFoldingCaseAndAccents) {
    auto store = OpenStore();
    const QDateTime t(QDate(2026, 1, 2), QTime(10, 0));
    int n = 0;
    for (const auto& m :
         {Msg("Jürgen Müller", "Bäckerei", "555-0101", "Brot"),
          Msg("O'Brien", "Quote \"Co\"", "555-0102", "50% off_sale"),
          Msg("Near Miss", "NEAR AND OR NOT", "555-0103", "a-b c*d"),
          Msg("Иван Петров", "Газпром", "555-0104", "перезвонить"), Msg("田中太郎", "東京支社", "555-0105", "折り返し"),
          Msg("Plain", "", "555-0106", "100 percent")})
        ASSERT_TRUE(store->RecordSent(m, t.addSecs(++n)));

    // Characters that mean something to the full-text engine or to LIKE must be taken as typed.
    // NEAR, AND, NOT, quotes, * and ^ are no operators, and % and _ are no wildcards: "%" finds
    // only the row whose note has "50%". "Caller:x" is no column filter, so it finds nothing. "-"
    // and "555-" find all six rows because every phone number contains them. "percent %" finds
    // none: the one row with "percent" has no percent sign.
    const std::vector<std::pair<QString, QStringList>> cases = {
        {"muller", {"Jürgen Müller"}},
        {"MÜLL", {"Jürgen Müller"}},
        {"backerei", {"Jürgen Müller"}},
        {"o'brien", {"O'Brien"}},
        {"\"", {"O'Brien"}},
        {"\"Co\"", {"O'Brien"}},
        {"\"co", {"O'Brien"}},
        {"%", {"O'Brien"}},
        {"50%", {"O'Brien"}},
        {"_", {"O'Brien"}},
        {"off_sale", {"O'Brien"}},
        {"NEAR", {"Near Miss"}},
        {"NEAR(", {"Near Miss"}},
        {"AND", {"Near Miss"}},
        {"NOT", {"Near Miss"}},
        {"-", {"Jürgen Müller", "Near Miss", "O'Brien", "Plain", "Иван Петров", "田中太郎"}},
        {"a-b", {"Near Miss"}},
        {"*", {"Near Miss"}},
        {"c*d", {"Near Miss"}},
        {"^", {}},
        {":", {}},
        {"Caller:x", {}},
        {"иван", {"Иван Петров"}},
        {"ГАЗ", {"Иван Петров"}},
        {"東京", {"田中太郎"}},
        {"555-0106", {"Plain"}},
        {"0106", {"Plain"}},
        {"555-", {"Jürgen Müller", "Near Miss", "O'Brien", "Plain", "Иван Петров", "田中太郎"}},
        {"100 percent", {"Plain"}},
        // A word of punctuation only beside a word: both must hold.
        {"off %", {"O'Brien"}},
        {"% off", {"O'Brien"}},
        {"brot %", {}},
        {"percent %", {}},
        {"- brot", {"Jürgen Müller"}},
        {"", {"Jürgen Müller", "Near Miss", "O'Brien", "Plain", "Иван Петров", "田中太郎"}},
        // Control characters are in no word: dropped, except the blanks among them.
        {QString("mul") + QChar(0) + "ler", {"Jürgen Müller"}},
        {QString(QChar(0)), {"Jürgen Müller", "Near Miss", "O'Brien", "Plain", "Иван Петров", "田中太郎"}},
        {QString("\"") + QChar(0) + "Co", {"O'Brien"}},
        {QString("%") + QChar(0), {"O'Brien"}},
        {QString(QChar(0x7f)) + "plain" + QChar(0x9f) + QChar(0x1b), {"Plain"}},
        {QString("\x01\x02\x03\x1f"), {"Jürgen Müller", "Near Miss", "O'Brien", "Plain", "Иван Петров", "田中太郎"}},
        {QString("100\v\fpercent"), {"Plain"}},
    };
    for (const auto& [search, expected] : cases)
        EXPECT_EQ(Callers(*store, search), expected) << search.toStdString();

    // The words together with one caller's calls: both parts hold, however the rows are ordered.
    const struct {
        const char* search;
        const char* caller;
        // The number of rows expected from both the page and the count.
        int found;
    } withCaller[] = {
        {"brot", "jürgen müller", 1}, {"brot", "Plain", 0}, {"percent", "Plain", 1}, {"percent", "O'Brien", 0},
        {"50%", "O'Brien", 1},        {"%", "Plain", 0},    {"off %", "O'Brien", 1}, {"off %", "Plain", 0},
    };
    for (const auto& c : withCaller) {
        // Sorting by another column may change how the rows are fetched, so each pair is tried in
        // two orders.
        for (const callers::HistoryColumn column : {callers::HistoryColumn::When, callers::HistoryColumn::Caller}) {
            HistoryQuery q;
            q.search = QString::fromUtf8(c.search);
            // The caller is matched without regard to case: "jürgen müller" stands for the stored
            // "Jürgen Müller".
            q.caller = QString::fromUtf8(c.caller);
            q.sortColumn = column;
            SCOPED_TRACE(testing::Message() << c.search << " / " << c.caller << " / column " << int(column));
            EXPECT_EQ(store->Page(q, 0, 100).size(), size_t(c.found));
            EXPECT_EQ(store->Count(q), c.found);
        }
    }
}

TEST_F(HistoryStoreTest, NumberRecognitionFindsOneCallerAndNoneWhenTheNumberIsShared) {
    auto store = OpenStore();
    const QDateTime t(QDate(2026, 1, 2), QTime(10, 0));
    ASSERT_TRUE(store->RecordSent(Msg("John Doe", "Acme", "(555) 010-0100", ""), t));
    // The same ten digits as above in another notation and for the same caller. Two rows like this
    // still count as one caller.
    ASSERT_TRUE(store->RecordSent(Msg("John Doe", "Acme", "555 010 0100", ""), t));
    ASSERT_TRUE(store->RecordSent(Msg("Ann", "X", "555-9999", ""), t));
    ASSERT_TRUE(store->RecordSent(Msg("Bea", "Y", "555-9999", ""), t));
    EXPECT_EQ(store->CallerForPhone("5550100100"), std::make_pair(QString("John Doe"), QString("Acme")));
    EXPECT_EQ(store->CallerForPhone("555-9999"), std::nullopt) << "two callers share it";
    // All four numbers begin with 555, but part of a number is not enough for recognition.
    EXPECT_EQ(store->CallerForPhone("555"), std::nullopt);
}

TEST_F(HistoryStoreTest, ReportsCountCallsPerDayWeekCallerAndRecipientWithFollowUps) {
    auto store = OpenStore();
    auto add = [&](QDate d, const QString& caller, const QString& to, bool followed) {
        auto m = Msg(caller, "", "", "", to);
        // One ticked follow-up box is what makes a call count as followed up in the reports.
        m.actions[7] = followed;
        ASSERT_TRUE(store->RecordSent(m, QDateTime(d, QTime(12, 0))));
    };
    add({2026, 3, 2}, "A", "Bob", true); // Monday, week 10
    add({2026, 3, 2}, "B", "Bob", false);
    add({2026, 3, 8}, "A", "Carol", true); // Sunday, week 10
    add({2026, 3, 9}, "A", "Bob", false);  // week 11
    add({2026, 4, 1}, "C", "Bob", false);  // outside
    using K = HistoryStore::ReportKind;
    auto text = [&](K kind) {
        QStringList out;
        // Each line of a report becomes key=calls/followed up, so a whole report can be compared
        // as one string.
        for (const auto& r : store->Report(kind, {2026, 3, 1}, {2026, 3, 31}))
            out << QString("%1=%2/%3").arg(r.key).arg(r.calls).arg(r.followedUp);
        return out.join(' ').toStdString();
    };
    EXPECT_EQ(text(K::PerDay), "2026-03-02=2/1 2026-03-08=1/1 2026-03-09=1/0");
    // Weeks run from Monday to Sunday, as in ISO 8601. The 2nd and the 8th of March both fall in
    // week 10, which gives three calls, two of them followed up; the 9th starts week 11.
    EXPECT_EQ(text(K::PerWeek), "2026-W10=3/2 2026-W11=1/0");
    // A called on the 2nd, 8th and 9th, and the first two were followed up. C is absent, because
    // the only call was in April.
    EXPECT_EQ(text(K::PerCaller), "A=3/2 B=1/0");
    EXPECT_EQ(text(K::PerRecipient), "Bob=3/1 Carol=1/1");
}

// A file that cannot be used: a box that says which and why, once, and the calls go on.
// A history file as an earlier Callnote made it before the TIME field had a column of its own: the
// layout of that time (no user_version) without MsgTime, and one row in it.
const char* const FileBeforeTheTimeColumn = R"(
CREATE TABLE Meta (Key TEXT PRIMARY KEY, Value TEXT);
INSERT INTO Meta VALUES ('LogsImported', '0 0');
CREATE TABLE History (
  Id INTEGER PRIMARY KEY, Direction INTEGER NOT NULL, Source INTEGER NOT NULL DEFAULT 0, At TEXT, DeletedAt TEXT,
  MailId TEXT, Sender TEXT NOT NULL DEFAULT '', Recipients TEXT NOT NULL DEFAULT '',
  MsgDate TEXT NOT NULL DEFAULT '', Caller TEXT NOT NULL DEFAULT '', Company TEXT NOT NULL DEFAULT '',
  Phone TEXT NOT NULL DEFAULT '', PhoneDigits TEXT NOT NULL DEFAULT '', Note TEXT NOT NULL DEFAULT '',
  Actions INTEGER NOT NULL DEFAULT 0, FollowedUp INTEGER NOT NULL DEFAULT 0, FollowUp TEXT NOT NULL DEFAULT '');
CREATE VIRTUAL TABLE HistoryFts USING fts5(Caller, Company, Phone, Note, Recipients, Sender,
  content='History', content_rowid='Id', tokenize='unicode61 remove_diacritics 2');
INSERT INTO History (Direction, At, Recipients, MsgDate, Caller, Company, Phone, PhoneDigits, Note, Actions)
  VALUES (0, '2025-03-04T09:15:00', 'Bob Smith', '3/4/25', 'Old Caller', 'Old Co', '555-0100', '5550100',
          'kept from before', 1);
INSERT INTO HistoryFts (HistoryFts) VALUES ('rebuild');
)";

// Reads the number straight through SQLite, because opening the file as a history store could
// change it. -1 means it could not be read; a file that never set one gives 0.
int UserVersion(const QString& path) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    int version = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
        version = sqlite3_column_int(q, 0);
    // The statement has to be finalized before the close, which SQLite refuses while one is
    // pending. Finalizing a null statement does nothing.
    sqlite3_finalize(q);
    sqlite3_close(db);
    return version;
}

void MakeFile(const QString& path, const char* sql) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    sqlite3* db = nullptr;
    // An ASSERT in a helper returns from the helper only; the calling test goes on.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // SQLite allocates the error text, so SQLite has to free it. Null is accepted.
    sqlite3_free(error);
    sqlite3_close(db);
}

TEST_F(HistoryStoreTest, AFileMadeBeforeAFieldHadItsColumnOpensWithTheColumnAddedAndItsRowsKept) {
    const QString path = root() + "/h/history.db";
    MakeFile(path, FileBeforeTheTimeColumn);
    ASSERT_EQ(UserVersion(path), 0);
    {
        // The inner block closes the store before the version is read below from the file.
        auto store = OpenStore();
        ASSERT_TRUE(store);
        // The old file's single row has id 1, the first that SQLite gives out in an empty table.
        const auto old = store->Find(1);
        ASSERT_TRUE(old);
        EXPECT_EQ(old->msg[message::CallerName].toStdString(), "Old Caller");
        EXPECT_EQ(old->msg[message::Note].toStdString(), "kept from before");
        EXPECT_EQ(old->msg[message::Time].toStdString(), "");
        EXPECT_TRUE(old->msg.actions[0]);
        // The word stands only in the old row's note, so finding it shows that the search index
        // still fits the table after the change.
        EXPECT_EQ(Callers(*store, "before"), QStringList{"Old Caller"});

        HistoryRecord added;
        added.msg = Msg("New Caller", "New Co", "555-0199", "after");
        added.at = QDateTime::currentDateTime();
        // Gives the id of the new row, or 0 when nothing was stored.
        const qint64 id = store->Add(added);
        ASSERT_NE(id, 0) << store->LastError().toStdString();
        EXPECT_EQ(store->Find(id)->msg[message::Time].toStdString(), "9:15 AM");
    }
    // Opening raised the version from 0 to 1, which marks the column as present for the next
    // opening.
    EXPECT_EQ(UserVersion(path), 1);
    // Opened again, nothing is added twice and both rows are there.
    auto again = OpenStore();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Count({}), 2);

    // A file a later Callnote wrote keeps its version and still takes rows.
    const QString later = root() + "/later/history.db";
    // This file has a version and nothing else, so the store must create its tables there and yet
    // leave the 7 as it is.
    MakeFile(later, "PRAGMA user_version = 7;");
    QString error;
    auto store = HistoryStore::Open(later, &error);
    ASSERT_TRUE(store) << error.toStdString();
    EXPECT_TRUE(store->RecordSent(Msg("Someone", "", "", ""), QDateTime::currentDateTime()));
    EXPECT_EQ(UserVersion(later), 7);
}

TEST_F(HistoryStoreTest, AGarbageOrLockedHistoryFileGivesOneClearBoxAndNothingElseFails) {
    auto& s = app::CurrentSettings();
    s.DataDirectory = root() + "/data/";
    const QString path = s.DataDirectory + "history.db";
    // 4096 letters x: the file has content but not the header of a database.
    WriteFile(path, QByteArray(4096, 'x'));
    const auto m = Msg("John", "", "", "");

    // One answer for two calls: the second failure has to pass without a box.
    util::prompts::QueueAnswer(util::Answer::Ok);
    callers::HistoryMessageSent(m);
    callers::HistoryMessageSent(m);
    auto asked = util::prompts::TakeAsked();
    ASSERT_EQ(asked.size(), 1) << "one box, not one per call";
    EXPECT_TRUE(asked[0].text.contains(path)) << asked[0].text.toStdString();
    EXPECT_TRUE(asked[0].text.contains("not a database")) << asked[0].text.toStdString();
    EXPECT_EQ(asked[0].caption, "Call History");
    EXPECT_EQ(ReadFile(path), QByteArray(4096, 'x')) << "never overwritten";
    // Closing also ends the silence after the first box, so the next part can show one again.
    callers::CloseDeskHistory();

    // Locked: another program holds the write lock.
    QFile::remove(path);
    {
        // Makes a proper file and closes it at the end of the block, so that the failure below
        // comes from the lock alone.
        auto first = HistoryStore::Open(path, nullptr);
        ASSERT_TRUE(first);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    util::prompts::QueueAnswer(util::Answer::Ok);
    callers::HistoryMessageSent(m);
    asked = util::prompts::TakeAsked();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].text.contains("locked")) << asked[0].text.toStdString();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // The store is not closed by hand in between: after a failure through a lock, the next call
    // tries again by itself.
    callers::HistoryMessageSent(m);
    EXPECT_TRUE(util::prompts::TakeAsked().isEmpty());
    ASSERT_TRUE(callers::DeskHistory());
    // One row, not two: the message sent while the file was locked was not stored later.
    EXPECT_EQ(callers::DeskHistory()->Count({}), 1) << "recorded again once the lock is gone";
    callers::CloseDeskHistory();
}

// File modes do not stop root; the immutable flag does, where the file system has it.
bool SetImmutable(const QString& path, bool on) {
    // Opening for reading is enough, since the flags are changed through ioctl and not by writing
    // to the file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    // Starts from the flags just read, so only the immutable bit changes and the file's others
    // stay.
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    // Skipped when the flags could not be read, since they would then be written from a false
    // start. Setting the bit also takes a privilege that ordinary users lack.
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
}

TEST_F(HistoryStoreTest, AReadOnlyHistoryFileGivesItsBoxAndIsLeftAlone) {
    auto& s = app::CurrentSettings();
    s.DataDirectory = root() + "/data/";
    const QString path = s.DataDirectory + "history.db";
    // The store is a temporary and closes at the end of this statement, so the bytes read next are
    // those of a finished file.
    ASSERT_TRUE(HistoryStore::Open(path, nullptr));
    const QByteArray before = ReadFile(path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
    // Still writable after the write permission was removed means that modes do not bind this
    // user, as with root. Only then is the flag tried.
    const bool immutable = !QFileInfo(path).isWritable() ? false : SetImmutable(path, true);
    // Tries a real open instead of relying on the steps above. If it succeeds, the file cannot be
    // protected here and the test is skipped, after the flag has been cleared.
    if (QFile(path).open(QIODevice::ReadWrite)) {
        SetImmutable(path, false);
        GTEST_SKIP() << "this file system cannot make the file read-only for this user";
    }
    util::prompts::QueueAnswer(util::Answer::Ok);
    message::PhoneMessage m;
    m[message::CallerName] = "John";
    callers::HistoryMessageSent(m);
    const auto asked = util::prompts::TakeAsked();
    // Cleared before the checks: a failing ASSERT would leave the test at once, and an immutable
    // file cannot be deleted even by root.
    if (immutable)
        SetImmutable(path, false);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].text.contains("read-only")) << asked[0].text.toStdString();
    EXPECT_TRUE(asked[0].text.contains(path));
    // The same bytes as before the call: the refused write left no trace in the file.
    EXPECT_EQ(ReadFile(path), before);
    callers::CloseDeskHistory();
}

} // namespace
