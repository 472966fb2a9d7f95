/*
 * Keeps phone messages in a SQLite file, searches and pages through them, and counts them for
 * reports. Open brings the file's layout up to date and prepares the single insert statement that
 * Add reuses; the Record calls and the log import all add their rows through it, while triggers in
 * the schema keep the full-text index in step. Count and Page share one filter builder, and rows
 * come back through ReadRow. Reports scan over read-only connections of their own. The functions
 * at the end hold one open store per desk and show a box when it fails.
 */
#include "history/HistoryStore.h"

#include "app/Settings.h"
#include "history/Sqlite.h"
#include "util/DeskSlots.h"
#include "util/Prompt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <sqlite3.h>
#include <string>
#include <thread>
#include <unordered_map>

namespace callnote::callers {
namespace {

using sqlite::BindAll;
using sqlite::BindText;
using sqlite::ColumnText;
using sqlite::LikePattern;
using sqlite::Statement;

// The columns of the slip's fields named here are those every history file has had; a field the table
// adds later gets its column from AddFieldColumns.
const char* const Schema = R"(
CREATE TABLE IF NOT EXISTS Meta (Key TEXT PRIMARY KEY, Value TEXT);
CREATE TABLE IF NOT EXISTS History (
  Id INTEGER PRIMARY KEY,
  Direction INTEGER NOT NULL,
  Source INTEGER NOT NULL DEFAULT 0,
  At TEXT,
  DeletedAt TEXT,
  MailId TEXT,
  Sender TEXT NOT NULL DEFAULT '',
  Recipients TEXT NOT NULL DEFAULT '',
  MsgDate TEXT NOT NULL DEFAULT '',
  MsgTime TEXT NOT NULL DEFAULT '',
  Caller TEXT NOT NULL DEFAULT '',
  Company TEXT NOT NULL DEFAULT '',
  Phone TEXT NOT NULL DEFAULT '',
  PhoneDigits TEXT NOT NULL DEFAULT '',
  Note TEXT NOT NULL DEFAULT '',
  Actions INTEGER NOT NULL DEFAULT 0,
  FollowedUp INTEGER NOT NULL DEFAULT 0,
  FollowUp TEXT NOT NULL DEFAULT '');
CREATE INDEX IF NOT EXISTS HistoryWhen ON History (At, FollowedUp, Caller, Recipients);
CREATE INDEX IF NOT EXISTS HistoryMailId ON History (MailId) WHERE MailId IS NOT NULL;
CREATE INDEX IF NOT EXISTS HistoryCaller ON History (Caller COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS HistoryCompany ON History (Company COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS HistoryPhone ON History (PhoneDigits);
CREATE INDEX IF NOT EXISTS HistoryRecipients ON History (Recipients COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS HistorySender ON History (Sender COLLATE NOCASE);
CREATE VIRTUAL TABLE IF NOT EXISTS HistoryFts USING fts5(
  Caller, Company, Phone, Note, Recipients, Sender,
  content='History', content_rowid='Id', tokenize='unicode61 remove_diacritics 2');
CREATE TRIGGER IF NOT EXISTS HistoryFtsInsert AFTER INSERT ON History BEGIN
  INSERT INTO HistoryFts (rowid, Caller, Company, Phone, Note, Recipients, Sender)
  VALUES (new.Id, new.Caller, new.Company, new.Phone, new.Note, new.Recipients, new.Sender);
END;
CREATE TRIGGER IF NOT EXISTS HistoryFtsDelete AFTER DELETE ON History BEGIN
  INSERT INTO HistoryFts (HistoryFts, rowid, Caller, Company, Phone, Note, Recipients, Sender)
  VALUES ('delete', old.Id, old.Caller, old.Company, old.Phone, old.Note, old.Recipients, old.Sender);
END;
CREATE TRIGGER IF NOT EXISTS HistoryFtsUpdate AFTER UPDATE OF Caller, Company, Phone, Note, Recipients, Sender
ON History BEGIN
  INSERT INTO HistoryFts (HistoryFts, rowid, Caller, Company, Phone, Note, Recipients, Sender)
  VALUES ('delete', old.Id, old.Caller, old.Company, old.Phone, old.Note, old.Recipients, old.Sender);
  INSERT INTO HistoryFts (rowid, Caller, Company, Phone, Note, Recipients, Sender)
  VALUES (new.Id, new.Caller, new.Company, new.Phone, new.Note, new.Recipients, new.Sender);
END;
)";

// The layout of the file, in PRAGMA user_version. 0: made before the version was kept; 1: the slip's
// fields each have the column their row of the field table names, added when a file lacks it. A change
// that adding a field's column cannot make is a new version and a step in Migrate.
constexpr int SchemaVersion = 1;

// The columns a row has beside the slip's fields, as ReadRow reads them; the fields' columns follow.
const char* const FixedColumns = "Id, Direction, Source, At, DeletedAt, MailId, Sender, Actions";
// Must equal the number of names in FixedColumns: Id to Actions are eight, taking result columns 0
// to 7, so the first slip field is column 8. A fixed column added there has to move this number
// and ReadRow's indexes with it.
constexpr int FirstFieldColumn = 8;

// The columns of the slip's fields in the field table's order, each led by ", " and followed by
// `assign` ("=?" for an update).
QString FieldColumns(const QString& assign = QString()) {
    // With `assign` as "=?", columns Caller and Company give ", Caller=?, Company=?". The leading
    // comma means the result can only follow at least one other column in a statement.
    QString list;
    for (const message::SlipField& row : message::SlipFields)
        list += QStringLiteral(", ") + row.column + assign;
    return list;
}

// Built on first use and then shared by Page and Find. Its order is the one ReadRow counts
// through, so a query that feeds ReadRow has to select exactly this list.
const QString& SelectColumns() {
    static const QString columns = QString::fromLatin1(FixedColumns) + FieldColumns();
    return columns;
}

// The fields a log line holds, in its order.
const std::vector<message::Field>& LoggedFields() {
    // The table's rows are sorted by the numeric value of their Field, so a log line's order does
    // not depend on where a row stands in the field table. ImportLogs pairs value i of a line with
    // entry i here.
    static const std::vector<message::Field> fields = [] {
        std::vector<message::Field> logged;
        for (const message::SlipField& row : message::SlipFields)
            if (row.logged)
                logged.push_back(row.field);
        std::sort(logged.begin(), logged.end());
        return logged;
    }();
    return fields;
}

// Every part has a fixed width and runs from year to second, so comparing the stored texts
// compares the times. The range scan and ORDER BY At need this, and a report takes the first ten
// characters as the day. Milliseconds and the time zone are not kept.
const QString TimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

// An invalid time becomes NULL rather than an empty text, since the queries test "DeletedAt IS
// NULL" and a NULL At drops out of a report's range. ColumnTime turns the NULL back into an
// invalid time.
void BindTime(sqlite3_stmt* s, int i, const QDateTime& t) {
    if (t.isValid())
        BindText(s, i, t.toString(TimeFormat));
    else
        sqlite3_bind_null(s, i);
}

QDateTime ColumnTime(sqlite3_stmt* s, int i) {
    if (sqlite3_column_type(s, i) == SQLITE_NULL)
        return {};
    return QDateTime::fromString(ColumnText(s, i), TimeFormat);
}

// Box i is bit i: boxes 0 and 2 ticked give 1 + 4 = 5. ReadRow unpacks the same bits, so giving a
// box another position would change what rows already stored mean.
int ActionBits(const message::PhoneMessage& msg) {
    int bits = 0;
    for (int i = 0; i < message::ActionBoxCount; ++i)
        if (msg.actions[size_t(i)])
            bits |= 1 << i;
    return bits;
}

// Expects a statement standing on a row selected with SelectColumns. The eight fixed columns are
// read by number and the slip's fields follow in the table's order.
HistoryRecord ReadRow(sqlite3_stmt* s) {
    HistoryRecord r;
    r.id = sqlite3_column_int64(s, 0);
    r.direction = HistoryDirection(sqlite3_column_int(s, 1));
    r.source = HistorySource(sqlite3_column_int(s, 2));
    r.at = ColumnTime(s, 3);
    r.deletedAt = ColumnTime(s, 4);
    r.mailId = ColumnText(s, 5);
    r.sender = ColumnText(s, 6);
    const int bits = sqlite3_column_int(s, 7);
    for (int i = 0; i < message::ActionBoxCount; ++i)
        r.msg.actions[size_t(i)] = (bits >> i) & 1;
    int column = FirstFieldColumn;
    for (const message::SlipField& row : message::SlipFields)
        r.msg[row.field] = ColumnText(s, column++);
    // Recipients and sender are held twice in a record; both copies are filled here so that
    // callers may use either.
    r.recipients = r.msg[message::To];
    r.msg.sender = r.sender;
    return r;
}

// Appends every row the statement gives; false when the steps ended in an error rather than at the end.
bool ReadRows(sqlite3_stmt* s, std::vector<HistoryRecord>& rows) {
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        rows.push_back(ReadRow(s));
    return rc == SQLITE_DONE;
}

// A word of the search with no letter or digit ("%", "-", "_") gives the full-text index nothing to
// look up; such words are matched as plain substrings instead.
bool HasWordCharacter(const QString& word) {
    return std::any_of(word.begin(), word.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// The text goes straight into the SQL, as a column name cannot be a bound value, so it has to come
// from this fixed set. When sorts by Id, the order of recording, which also lets Page walk the
// full-text index by rowid.
const char* OrderColumn(HistoryColumn c) {
    switch (c) {
    case HistoryColumn::When:
        return "Id";
    case HistoryColumn::Direction:
        return "Direction";
    case HistoryColumn::Caller:
        return "Caller COLLATE NOCASE";
    case HistoryColumn::Company:
        return "Company COLLATE NOCASE";
    case HistoryColumn::Phone:
        return "PhoneDigits";
    case HistoryColumn::Recipients:
        return "Recipients COLLATE NOCASE";
    case HistoryColumn::Sender:
        return "Sender COLLATE NOCASE";
    case HistoryColumn::FollowUp:
        return "FollowUp";
    case HistoryColumn::Note:
        return "Note COLLATE NOCASE";
    case HistoryColumn::Count:
        break;
    }
    return "At";
}

// The WHERE clause of a query and the values it binds, in order.
struct Filter {
    QString where;
    QStringList values;
};

// Each term adds its values at the moment it adds its question marks, so both lists stay in the
// same order. A search for "smith %" gives one MATCH value for "smith" and six LIKE values for
// "%", seven in all, and a row must meet both terms. An empty query gives an empty clause, which
// selects every row.
Filter FilterFor(const HistoryQuery& q) {
    Filter f;
    QStringList terms;
    const QString fts = FtsQueryFor(q.search);
    if (!fts.isEmpty()) {
        terms << QStringLiteral("Id IN (SELECT rowid FROM HistoryFts WHERE HistoryFts MATCH ?)");
        f.values << fts;
    }
    for (const QString& word :
         SearchText(q.search).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (HasWordCharacter(word))
            continue;
        terms << QStringLiteral("(Caller LIKE ? ESCAPE '\\' OR Company LIKE ? ESCAPE '\\' OR Phone LIKE ? ESCAPE '\\' "
                                "OR Note LIKE ? ESCAPE '\\' OR Recipients LIKE ? ESCAPE '\\' OR Sender LIKE ? "
                                "ESCAPE '\\')");
        for (int i = 0; i < 6; ++i)
            f.values << LikePattern(word);
    }
    if (!q.caller.isEmpty()) {
        terms << QStringLiteral("Caller = ? COLLATE NOCASE");
        f.values << q.caller;
    }
    if (!terms.isEmpty())
        f.where = QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    return f;
}

// What the logs' date field may look like: the short date of this machine, or of whoever wrote it.
QDate ParseLogDate(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    QDate d = QLocale::system().toDate(t, QLocale::ShortFormat);
    if (d.isValid())
        return d;
    // The order settles ambiguous dates: "3/4/2024" is taken as March 4 because the month-first
    // formats come earlier, while "25/12/2024" fails those, having no month 25, and is read by
    // "dd/MM/yyyy".
    for (const char* f : {"M/d/yy", "M/d/yyyy", "yyyy-MM-dd", "d.M.yyyy", "d.M.yy", "dd/MM/yyyy", "yyyy/MM/dd"}) {
        d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid()) {
            // Qt reads a two-digit year as 19xx, so "3/5/24" arrives here as 1924 and becomes
            // 2024, while "3/5/98" stays 1998.
            if (d.year() < 1970)
                d = d.addYears(100);
            return d;
        }
    }
    return {};
}

// Upper-casing makes "3:05 pm" and "3:05 PM" read alike. A text that fits none of the formats
// gives an invalid time, for which ImportLogs puts midnight.
QTime ParseLogTime(const QString& text) {
    const QString t = text.trimmed().toUpper();
    for (const char* f : {"h:mm AP", "h:mmAP", "H:mm", "H:mm:ss"}) {
        const QTime time = QTime::fromString(t, QString::fromLatin1(f));
        if (time.isValid())
            return time;
    }
    return {};
}

// A field as the log writer guarded it against spreadsheets: a single quote before "=", "@", "+" or "-".
QString Unguard(const QString& field) {
    // Only a quote standing before one of the four guarded characters is removed: "'+1 555 0100"
    // becomes "+1 555 0100", while "'tis" keeps its quote because that one belongs to the text.
    if (field.size() >= 2 && field.front() == u'\'' &&
        (field[1] == u'=' || field[1] == u'@' || field[1] == u'+' || field[1] == u'-'))
        return field.mid(1);
    return field;
}

// The log's action names, each followed by a blank, in box order. False when the text holds anything else.
bool ParseLogActions(const QString& text, message::PhoneMessage& msg) {
    // One pass over the boxes eats each name from the front, so names in another order, or an
    // unknown word, leave a remainder and the result is false. Ticks set before that point stay in
    // `msg`, which the caller then throws away. An empty text is valid and ticks nothing.
    QStringView rest(text);
    for (int i = 0; i < message::ActionBoxCount && !rest.isEmpty(); ++i) {
        const QString name = message::ActionName(i) + u' ';
        if (rest.startsWith(name)) {
            msg.actions[size_t(i)] = true;
            rest = rest.mid(name.size());
        }
    }
    return rest.trimmed().isEmpty();
}

} // namespace

bool FollowedUp(const message::PhoneMessage& msg) {
    for (int i = message::FirstFollowUpBox; i < message::ActionBoxCount; ++i)
        if (msg.actions[size_t(i)])
            return true;
    return false;
}

// Uses the same boxes as FollowedUp, so the text is empty exactly when that is false, provided
// every name has text. Both results are stored in the row when it is written, which lets reports
// count and lists sort without unpacking the action bits.
QString FollowUpText(const message::PhoneMessage& msg) {
    QStringList names;
    for (int i = message::FirstFollowUpBox; i < message::ActionBoxCount; ++i)
        if (msg.actions[size_t(i)])
            names << message::ActionName(i);
    return names.join(QStringLiteral(", "));
}

// Compatibility decomposition splits an accented letter into its base and a mark, and the marks
// are then dropped: "É" becomes "E" plus an accent and ends as "e". It also opens up ligatures, so
// the single character "ﬁ" becomes "fi". Case folding comes last, over the plain letters.
QString FoldForSearch(const QString& text) {
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed) {
        const auto cat = c.category();
        if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining || cat == QChar::Mark_Enclosing)
            continue;
        out += c;
    }
    return out.toCaseFolded();
}

// "555-0100" and "(555) 0100" both give "5550100" and so match in the PhoneDigits column. A
// country code or an extension stays part of the number: "+1 555 0100" gives "15550100", which is
// a different key.
QString PhoneDigits(const QString& phone) {
    QString digits;
    for (QChar c : phone)
        if (c.isDigit())
            digits += c;
    return digits;
}

QString SearchText(const QString& typed) {
    QString out;
    out.reserve(typed.size());
    // Tab and line break are control characters too, but they separate words and are kept, so
    // "ann", a tab and "lee" remain two words. Other control characters vanish and the text on
    // either side closes up.
    for (const QChar c : typed)
        if (c.category() != QChar::Other_Control || c.isSpace())
            out += c;
    return out;
}

// Turns typed text into FTS5 syntax: "ann lee" becomes "ann"* "lee"*, meaning that both must
// occur, each as the beginning of a word. The result is empty when no word holds a letter or
// digit, and callers test for that before using MATCH.
QString FtsQueryFor(const QString& typed) {
    QStringList terms;
    for (const QString& word :
         SearchText(typed).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (!HasWordCharacter(word))
            continue;
        // The tokenizer splits at punctuation ("o'brien" is "o" "brien"): inside quotes the words become a
        // phrase, and doubled quotes are how FTS5 spells a quote inside a string.
        QString quoted = word;
        quoted.replace(u'"', QStringLiteral("\"\""));
        terms << u'"' + quoted + QStringLiteral("\"*");
    }
    return terms.join(u' ');
}

HistoryStore::HistoryStore(const QString& path) : path_(path) {}

// The prepared insert belongs to the connection and is finalized first. Both calls accept null, so
// a store whose Open failed halfway is cleaned up here as well.
HistoryStore::~HistoryStore() {
    sqlite3_finalize(insert_);
    sqlite3_close_v2(db_);
}

// Reads the connection's latest error, so it has to be called before another SQLite call replaces
// that error. It returns false each time, which lets callers write "return Fail(...)" or "... ||
// Fail(...)".
bool HistoryStore::Fail(const char* what) {
    lastError_ = sqlite::ErrorText(db_, what);
    return false;
}

bool HistoryStore::Exec(const char* sql) {
    return sqlite::Exec(db_, sql, lastError_);
}

std::unique_ptr<HistoryStore> HistoryStore::Open(const QString& path, QString* error) {
    // Owned from the start, so each failed return below also closes whatever had been opened.
    std::unique_ptr<HistoryStore> store(new HistoryStore(path));
    auto failed = [&](const QString& why) -> std::unique_ptr<HistoryStore> {
        if (error)
            *error = why;
        return nullptr;
    };
    // SQLite creates a missing file but not a missing folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray file = QFile::encodeName(path);
    if (sqlite3_open_v2(file.constData(), &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        return failed(QString::fromUtf8(sqlite3_errmsg(store->db_)));
    // SQLite may open a write-protected file read-only although writing was asked for, and still
    // report success. Asking here turns that into a clear failure instead of an error at the first
    // insert.
    if (sqlite3_db_readonly(store->db_, "main") == 1)
        return failed(QStringLiteral("the file is read-only"));
    sqlite3_busy_timeout(store->db_, 1000);
    // The journal mode is the first thing that reads the file: a file that is not a database fails here.
    if (!store->Exec("PRAGMA journal_mode=WAL") || !store->Exec("PRAGMA synchronous=NORMAL") || !store->Migrate() ||
        !store->Prepare())
        return failed(store->lastError_);
    return store;
}

bool HistoryStore::Migrate() {
    // A write up front: a file that is locked or cannot be written says so now, not at the first call.
    if (!Exec("BEGIN IMMEDIATE"))
        return false;
    // The order matters: the schema makes the table, then missing field columns are added, and the
    // version is written last. All of it is one transaction, so a failure leaves the file as it
    // was found.
    if (!Exec(Schema) || !AddFieldColumns() || !KeepSchemaVersion()) {
        // Exec writes to lastError_ as well, so the reason is set aside before the rollback can
        // replace it.
        const QString why = lastError_;
        Exec("ROLLBACK");
        lastError_ = why;
        return false;
    }
    return Exec("COMMIT");
}

bool HistoryStore::AddFieldColumns() {
    QSet<QString> present;
    {
        // Column 1 of table_info is the column's name. Names are compared in lower case because
        // SQLite ignores case in them, and adding "caller" beside "Caller" would fail as a
        // duplicate.
        Statement info(db_, QStringLiteral("PRAGMA table_info(History)"));
        if (!info.ok())
            return Fail("columns");
        while (sqlite3_step(info.get()) == SQLITE_ROW)
            present.insert(ColumnText(info.get(), 1).toLower());
    }
    // The old rows keep what they hold and have the new field empty.
    for (const message::SlipField& row : message::SlipFields) {
        if (present.contains(row.column.toLower()))
            continue;
        // SQLite accepts a new NOT NULL column only with a default that is not null, hence the
        // empty text. The name is put into the statement as text because identifiers cannot be
        // bound.
        const QByteArray add =
            QStringLiteral("ALTER TABLE History ADD COLUMN %1 TEXT NOT NULL DEFAULT ''").arg(row.column).toUtf8();
        if (!Exec(add.constData()))
            return false;
    }
    return true;
}

bool HistoryStore::KeepSchemaVersion() {
    int version = 0;
    {
        Statement q(db_, QStringLiteral("PRAGMA user_version"));
        if (!q.ok() || sqlite3_step(q.get()) != SQLITE_ROW)
            return Fail("version");
        version = sqlite3_column_int(q.get(), 0);
    }
    // A file of a later program keeps its number: what it has beyond ours has defaults, so this one
    // still reads and writes it.
    if (version >= SchemaVersion)
        return true;
    const QByteArray set = QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion).toUtf8();
    return Exec(set.constData());
}

bool HistoryStore::Prepare() {
    // Ten fixed columns come first, then one per slip field, with a question mark for each: six
    // fields would make sixteen. Add binds by position, so a change to this list has to be made
    // there too. Migrate must have run before, as the statement names the added columns.
    const QString sql = QStringLiteral("INSERT INTO History (Direction, Source, At, DeletedAt, MailId, Sender, "
                                       "PhoneDigits, Actions, FollowedUp, FollowUp") +
                        FieldColumns() + QStringLiteral(") VALUES (?,?,?,?,?,?,?,?,?,?") +
                        QStringLiteral(",?").repeated(qsizetype(message::SlipFields.size())) + u')';
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db_, utf8.constData(), -1, &insert_, nullptr) != SQLITE_OK)
        return Fail("prepare");
    return true;
}

// Returns the new row's id, or 0 on failure, with the reason in lastError_. AddMany and the Record
// calls take 0 as the sign of failure.
qint64 HistoryStore::Add(const HistoryRecord& r) {
    sqlite3_stmt* s = insert_;
    // The statement is shared by all inserts, so it is reset and its earlier values are cleared
    // before new ones are bound.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    sqlite3_bind_int(s, 1, int(r.direction));
    sqlite3_bind_int(s, 2, int(r.source));
    BindTime(s, 3, r.at);
    BindTime(s, 4, r.deletedAt);
    // Sent and imported messages have no mail id. NULL keeps them out of the partial index on
    // MailId and out of every "MailId=?" match.
    if (r.mailId.isEmpty())
        sqlite3_bind_null(s, 5);
    else
        BindText(s, 5, r.mailId);
    BindText(s, 6, r.sender);
    BindText(s, 7, PhoneDigits(r.msg[message::Phone]));
    sqlite3_bind_int(s, 8, ActionBits(r.msg));
    sqlite3_bind_int(s, 9, FollowedUp(r.msg) ? 1 : 0);
    BindText(s, 10, FollowUpText(r.msg));
    // Places 1 to 10 are the fixed columns of Prepare; the fields follow in the table's order, the
    // same order in which FieldColumns named them.
    int column = 11;
    for (const message::SlipField& row : message::SlipFields)
        BindText(s, column++, r.msg[row.field]);
    const int rc = sqlite3_step(s);
    // Resetting at once ends the statement so that it does not stay open between calls. After a
    // failed step the reset reports the same error again, so Fail can still read its text.
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) {
        Fail("add");
        return 0;
    }
    return sqlite3_last_insert_rowid(db_);
}

// All records go in or none do, with one commit for the lot instead of one for each row. It opens
// its own transaction and therefore cannot be called inside another; an empty list succeeds
// without adding anything.
bool HistoryStore::AddMany(const std::vector<HistoryRecord>& records) {
    if (!Exec("BEGIN IMMEDIATE"))
        return false;
    for (const auto& r : records) {
        if (Add(r) == 0) {
            const QString why = lastError_;
            Exec("ROLLBACK");
            lastError_ = why;
            return false;
        }
    }
    return Exec("COMMIT");
}

bool HistoryStore::RecordSent(const message::PhoneMessage& sent, const QDateTime& when) {
    HistoryRecord r;
    r.direction = HistoryDirection::Sent;
    r.msg = sent;
    r.at = when;
    return Add(r) != 0;
}

// Tries to update the row this mail id already has and adds one only when none was changed, so
// opening a message repeatedly keeps a single live row. The update leaves At alone, so `when`
// counts only for a new row. A row marked deleted is not matched, and reading that message again
// adds a fresh one.
bool HistoryStore::RecordRead(const message::PhoneMessage& shown, const QString& mailId, const QDateTime& when) {
    Statement update(db_, QStringLiteral("UPDATE History SET Sender=?, PhoneDigits=?, Actions=?, FollowedUp=?, "
                                         "FollowUp=?") +
                              FieldColumns(QStringLiteral("=?")) +
                              QStringLiteral(" WHERE MailId=? AND Direction=1 AND DeletedAt IS NULL"));
    if (!update.ok())
        return Fail("update");
    sqlite3_stmt* s = update.get();
    BindText(s, 1, shown.sender);
    BindText(s, 2, PhoneDigits(shown[message::Phone]));
    sqlite3_bind_int(s, 3, ActionBits(shown));
    sqlite3_bind_int(s, 4, FollowedUp(shown) ? 1 : 0);
    BindText(s, 5, FollowUpText(shown));
    // Places 1 to 5 are the columns named in the statement, the fields start at 6, and the mail id
    // takes the place after the last field, which is where `column` stands when the loop ends.
    int column = 6;
    for (const message::SlipField& row : message::SlipFields)
        BindText(s, column++, shown[row.field]);
    BindText(s, column, mailId);
    if (sqlite3_step(s) != SQLITE_DONE)
        return Fail("update");
    // sqlite3_changes counts the rows the UPDATE itself changed, not the work of the full-text
    // triggers. With no row changed and an invalid `when`, nothing is added and the call still
    // succeeds.
    if (sqlite3_changes(db_) > 0 || !when.isValid())
        return true;
    HistoryRecord r;
    r.direction = HistoryDirection::Received;
    r.mailId = mailId;
    r.sender = shown.sender;
    r.msg = shown;
    r.at = when;
    return Add(r) != 0;
}

bool HistoryStore::RecordDeleted(const message::PhoneMessage& deleted, const QString& mailId, const QDateTime& when) {
    // Stores the last contents first, and adds a row if the history has none, so that with a valid
    // `when` the mark below finds a row to set.
    if (!RecordRead(deleted, mailId, when))
        return false;
    Statement mark(db_, QStringLiteral("UPDATE History SET DeletedAt=? WHERE MailId=? AND Direction=1 AND "
                                       "DeletedAt IS NULL"));
    if (!mark.ok())
        return Fail("delete");
    BindTime(mark.get(), 1, when);
    BindText(mark.get(), 2, mailId);
    return sqlite3_step(mark.get()) == SQLITE_DONE || Fail("delete");
}

// Clears the deletion time on every received row with this mail id. An id the history does not
// know changes nothing and still counts as success.
bool HistoryStore::RecordRestored(const QString& mailId) {
    Statement mark(db_, QStringLiteral("UPDATE History SET DeletedAt=NULL WHERE MailId=? AND Direction=1"));
    if (!mark.ok())
        return Fail("restore");
    BindText(mark.get(), 1, mailId);
    return sqlite3_step(mark.get()) == SQLITE_DONE || Fail("restore");
}

// A missing key and a failed read both give an empty text, so callers treat any text that is not
// empty as "set".
QString HistoryStore::MetaValue(const QString& key) {
    Statement q(db_, QStringLiteral("SELECT Value FROM Meta WHERE Key=?"));
    if (!q.ok())
        return {};
    BindText(q.get(), 1, key);
    return sqlite3_step(q.get()) == SQLITE_ROW ? ColumnText(q.get(), 0) : QString();
}

bool HistoryStore::SetMetaValue(const QString& key, const QString& value) {
    Statement q(db_, QStringLiteral("INSERT OR REPLACE INTO Meta (Key, Value) VALUES (?, ?)"));
    if (!q.ok())
        return Fail("meta");
    BindText(q.get(), 1, key);
    BindText(q.get(), 2, value);
    return sqlite3_step(q.get()) == SQLITE_DONE || Fail("meta");
}

bool HistoryStore::LogsImported() {
    return !MetaValue(QStringLiteral("LogsImported")).isEmpty();
}

void HistoryStore::SetLogsImported(int imported, int skipped) {
    // Twelve imported and three skipped are stored as "12 3", which ImportCounts splits again.
    // Even "0 0" is not empty, so LogsImported is true after an import that found nothing.
    SetMetaValue(QStringLiteral("LogsImported"), QStringLiteral("%1 %2").arg(imported).arg(skipped));
}

std::pair<int, int> HistoryStore::ImportCounts() {
    const QStringList parts = MetaValue(QStringLiteral("LogsImported")).split(u' ');
    if (parts.size() != 2)
        return {0, 0};
    return {parts[0].toInt(), parts[1].toInt()};
}

ImportResult HistoryStore::ImportLog(const QString& logPath, HistorySource source) {
    return ImportLogs({{logPath, source}});
}

ImportResult HistoryStore::ImportLogs(const std::vector<std::pair<QString, HistorySource>>& logs) {
    ImportResult result;
    std::vector<HistoryRecord> records;
    QStringList keys;
    for (const auto& [logPath, source] : logs) {
        // Each log is remembered by its absolute path, and one that is already marked is passed
        // over. A file that does not exist gets no mark, so a later call can still take it.
        const QString key = QStringLiteral("Imported:") + QFileInfo(logPath).absoluteFilePath();
        if (logPath.isEmpty() || !MetaValue(key).isEmpty())
            continue;
        QFile file(logPath);
        if (!file.exists())
            continue;
        // A log that cannot be opened makes the result not ok, but the remaining logs are still
        // read and imported.
        if (!file.open(QIODevice::ReadOnly)) {
            result.ok = false;
            lastError_ = file.errorString();
            continue;
        }
        keys << key;
        while (!file.atEnd()) {
            QByteArray raw = file.readLine();
            while (raw.endsWith('\n') || raw.endsWith('\r'))
                raw.chop(1);
            if (raw.trimmed().isEmpty())
                continue;
            const QString line = QString::fromUtf8(raw);
            // The logged fields, then the actions; a line written before a later field was added ends
            // before that field.
            const QStringList fields = line.split(u',');
            // The last field holds the actions, so a line with seven commas has eight fields and
            // seven values. Plain splitting at commas relies on the log writer leaving none inside
            // a value.
            const qsizetype values = fields.size() - 1;
            const auto& logged = LoggedFields();
            message::PhoneMessage msg;
            if (values < std::min<qsizetype>(message::FieldsLoggedFromTheStart, qsizetype(logged.size())) ||
                values > qsizetype(logged.size()) || line.contains(QChar::ReplacementCharacter) ||
                !ParseLogActions(Unguard(fields.back()), msg)) {
                ++result.skipped;
                continue;
            }
            for (qsizetype i = 0; i < values; ++i)
                msg[logged[size_t(i)]] = Unguard(fields[i]);
            HistoryRecord r;
            r.source = source;
            r.direction = source == HistorySource::SentLog ? HistoryDirection::Sent : HistoryDirection::Received;
            r.msg = msg;
            const QDate date = ParseLogDate(msg[message::Date]);
            const QTime time = ParseLogTime(msg[message::Time]);
            // A date without a readable time counts as midnight. Without a date the record has no
            // time at all: it sorts before the dated ones and no report includes it.
            if (date.isValid())
                r.at = QDateTime(date, time.isValid() ? time : QTime(0, 0));
            // A line of the received log is a message that was deleted; the log has no time of deletion.
            if (source == HistorySource::ReceivedLog)
                r.deletedAt = r.at.isValid() ? r.at : QDateTime::fromSecsSinceEpoch(0);
            records.push_back(std::move(r));
        }
    }
    // Both logs together, oldest first, so that the recording order stays the order of time.
    std::stable_sort(records.begin(), records.end(), [](const HistoryRecord& a, const HistoryRecord& b) {
        // Records without a time come first and count as equal among themselves. The sort is
        // stable, so these, and lines with the same time, keep the order they had in the logs. Ids
        // are given in this order, which is what sorting by When shows.
        return a.at.isValid() && b.at.isValid() ? a.at < b.at : !a.at.isValid() && b.at.isValid();
    });
    if (!AddMany(records)) {
        result.ok = false;
        return result;
    }
    result.imported = int(records.size());
    // The files are marked only after their rows are committed; when AddMany fails, the function
    // has already returned and they stay unmarked.
    for (const QString& key : keys)
        SetMetaValue(key, QStringLiteral("done"));
    return result;
}

qint64 HistoryStore::Count(const HistoryQuery& query) {
    const Filter f = FilterFor(query);
    Statement q(db_, QStringLiteral("SELECT count(*) FROM History") + f.where);
    if (!q.ok()) {
        Fail("count");
        return 0;
    }
    BindAll(q.get(), f.values);
    if (sqlite3_step(q.get()) != SQLITE_ROW) {
        Fail("count");
        return 0;
    }
    return sqlite3_column_int64(q.get(), 0);
}

std::vector<HistoryRecord> HistoryStore::Page(const HistoryQuery& query, qint64 offset, int limit) {
    std::vector<HistoryRecord> rows;
    Filter f = FilterFor(query);
    // A search in recording order asks the full-text index for just this page: it walks its lists newest
    // first and stops there, however many rows match.
    const QString fts = FtsQueryFor(query.search);
    // Exactly one bound value, with a search that gave a full-text query, means that MATCH is the
    // only term. A word such as "%" adds six more values and sends the query down the general
    // path, since the inner LIMIT would otherwise cut the page before the other terms were
    // applied.
    if (query.sortColumn == HistoryColumn::When && query.caller.isEmpty() && !fts.isEmpty() && f.values.size() == 1) {
        const QString dir = query.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
        // The inner query picks the ids of the page, but IN does not pass on an order, so the
        // outer query sorts the chosen rows again.
        Statement q(db_, QStringLiteral("SELECT ") + SelectColumns() +
                             QStringLiteral(" FROM History WHERE Id IN (SELECT rowid FROM HistoryFts WHERE HistoryFts "
                                            "MATCH ? ORDER BY rowid") +
                             dir + QStringLiteral(" LIMIT ? OFFSET ?) ORDER BY Id") + dir);
        if (!q.ok()) {
            Fail("page");
            return rows;
        }
        BindText(q.get(), 1, fts);
        sqlite3_bind_int(q.get(), 2, limit);
        sqlite3_bind_int64(q.get(), 3, offset);
        if (!ReadRows(q.get(), rows))
            Fail("page");
        return rows;
    }
    const QString dir = query.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    // Id is added as a second key because many rows can share a caller or company. Without it the
    // order among equals would be open, and a row could turn up on two pages or on none. When
    // already sorts by Id and needs no second key.
    const QString sql = QStringLiteral("SELECT ") + SelectColumns() + QStringLiteral(" FROM History") + f.where +
                        QStringLiteral(" ORDER BY ") + QString::fromLatin1(OrderColumn(query.sortColumn)) + dir +
                        (query.sortColumn == HistoryColumn::When ? QString() : QStringLiteral(", Id") + dir) +
                        QStringLiteral(" LIMIT ? OFFSET ?");
    Statement q(db_, sql);
    if (!q.ok()) {
        Fail("page");
        return rows;
    }
    BindAll(q.get(), f.values);
    // Limit and offset come after the filter's values: with seven of those they are places 8 and
    // 9.
    sqlite3_bind_int(q.get(), int(f.values.size()) + 1, limit);
    sqlite3_bind_int64(q.get(), int(f.values.size()) + 2, offset);
    rows.reserve(size_t(limit));
    if (!ReadRows(q.get(), rows))
        Fail("page");
    return rows;
}

std::optional<HistoryRecord> HistoryStore::Find(qint64 id) {
    Statement q(db_, QStringLiteral("SELECT ") + SelectColumns() + QStringLiteral(" FROM History WHERE Id=?"));
    if (!q.ok())
        return std::nullopt;
    sqlite3_bind_int64(q.get(), 1, id);
    if (sqlite3_step(q.get()) != SQLITE_ROW)
        return std::nullopt;
    return ReadRow(q.get());
}

std::optional<std::pair<QString, QString>> HistoryStore::CallerForPhone(const QString& phone) {
    const QString digits = PhoneDigits(phone);
    if (digits.isEmpty())
        return std::nullopt;
    // Two rows are enough to know that the number is not unique, so the search stops there.
    // DISTINCT looks at the pair and minds letter case, so one caller stored with two companies
    // counts as two.
    Statement q(db_, QStringLiteral("SELECT DISTINCT Caller, Company FROM History WHERE PhoneDigits=? AND Caller<>'' "
                                    "LIMIT 2"));
    if (!q.ok())
        return std::nullopt;
    BindText(q.get(), 1, digits);
    if (sqlite3_step(q.get()) != SQLITE_ROW)
        return std::nullopt;
    std::pair<QString, QString> found{ColumnText(q.get(), 0), ColumnText(q.get(), 1)};
    // A second pair means the number does not point to one caller, and no guess is made.
    if (sqlite3_step(q.get()) == SQLITE_ROW)
        return std::nullopt;
    return found;
}

namespace {

struct Tally {
    // The spelling met first, kept as the UTF-8 text SQLite returned. It is converted to QString
    // only for the final rows, not for every call scanned.
    std::string shown;
    int calls = 0, followedUp = 0;
};

// What one slice of a report's period added up: its days in order, or its callers or recipients.
struct ReportPart {
    // Filled only for reports by day or week; the other kinds fill the tallies instead.
    std::vector<HistoryStore::ReportRow> days;
    // Keyed by a 64-bit hash of the folded text: a million lookups must not each compare strings.
    std::unordered_map<quint64, Tally> tallies;
    // Empty when the scan succeeded. Each thread writes only to its own part, and Report copies an
    // error to lastError_ after all of them have ended.
    QString error;
};

// One range scan of the time index, which holds every column a report counts, over [from, to). Each
// slice has a connection of its own: WAL lets readers run side by side.
void ScanReportPart(const QString& path, HistoryStore::ReportKind kind, const QDate& from, const QDate& to,
                    ReportPart& part) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        part.error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close_v2(db);
        return;
    }
    sqlite3_busy_timeout(db, 1000);
    {
        // INDEXED BY makes the statement fail to prepare if that index cannot serve it, instead of
        // quietly reading the whole table. ORDER BY At is what brings the rows of one day together
        // for the grouping below.
        Statement q(db, QStringLiteral("SELECT At, FollowedUp, Caller, Recipients FROM History INDEXED BY "
                                       "HistoryWhen WHERE At >= ? AND At < ? ORDER BY At"));
        if (!q.ok()) {
            part.error = QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_close_v2(db);
            return;
        }
        // A bare date is a prefix of that day's times and so sorts before them:
        // "2024-03-05T00:00:00" is not less than "2024-03-05". The first day is thus included from
        // midnight and the day `to` is left out. Rows with a NULL At fail both comparisons.
        BindText(q.get(), 1, from.toString(Qt::ISODate));
        BindText(q.get(), 2, to.toString(Qt::ISODate));
        const bool byTime = kind == HistoryStore::ReportKind::PerDay || kind == HistoryStore::ReportKind::PerWeek;
        const int column = kind == HistoryStore::ReportKind::PerCaller ? 2 : 3;
        QByteArray day;
        part.tallies.reserve(1 << 16);
        int rc;
        while ((rc = sqlite3_step(q.get())) == SQLITE_ROW) {
            const int followed = sqlite3_column_int(q.get(), 1);
            if (byTime) {
                const auto* at = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 0));
                // The rows come in order of time, so a change in the first ten characters starts a
                // new day. A day without calls gets no entry.
                if (part.days.empty() || qstrncmp(at, day.constData(), 10) != 0) {
                    // Copied because SQLite's text pointer is valid only until the next step.
                    day = QByteArray(at, 10);
                    part.days.push_back({QString::fromLatin1(day), 0, 0});
                }
                ++part.days.back().calls;
                part.days.back().followedUp += followed;
                continue;
            }
            // Callers and recipients are told apart as the sort order does: letter case ignored.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), column));
            const size_t size = size_t(sqlite3_column_bytes(q.get(), column));
            quint64 key = 14695981039346656037ULL; // FNV-1a
            for (size_t i = 0; i < size; ++i) {
                char c = text[i];
                // Folds only A to Z, as NOCASE does: "ANN" and "ann" share a tally, while "É" and
                // "é" stay apart.
                if (c >= 'A' && c <= 'Z')
                    c = char(c - 'A' + 'a');
                key = (key ^ quint8(c)) * 1099511628211ULL;
            }
            auto [it, added] = part.tallies.try_emplace(key);
            if (added)
                it->second.shown.assign(text ? text : "", size);
            ++it->second.calls;
            it->second.followedUp += followed;
        }
        if (rc != SQLITE_DONE)
            part.error = QString::fromUtf8(sqlite3_errmsg(db));
    }
    sqlite3_close_v2(db);
}

} // namespace

std::vector<HistoryStore::ReportRow> HistoryStore::Report(ReportKind kind, const QDate& from, const QDate& to) {
    std::vector<ReportRow> rows;
    // Both end dates belong to the period, hence the one added; a period that ends before it
    // begins gives no rows.
    const qint64 days = from.daysTo(to) + 1;
    if (days <= 0)
        return rows;
    // A long period is cut into slices of whole days, counted side by side.
    const int slices =
        int(std::clamp<qint64>(days / 30, 1, std::max(1u, std::min(4u, std::thread::hardware_concurrency()))));
    // Sized once before any thread starts, so the references handed to the threads stay valid.
    std::vector<ReportPart> parts(static_cast<size_t>(slices));
    std::vector<std::thread> workers;
    for (int i = 0; i < slices; ++i) {
        // Multiplying before dividing leaves no gap and no overlap: 365 days in four slices start
        // at days 0, 91, 182 and 273, and the last ends before day 365. Each slice's end is the
        // next one's beginning.
        const QDate a = from.addDays(days * i / slices), b = from.addDays(days * (i + 1) / slices);
        // The last slice runs on the calling thread, so a short period starts no thread at all.
        if (i + 1 < slices)
            workers.emplace_back(ScanReportPart, path_, kind, a, b, std::ref(parts[size_t(i)]));
        else
            ScanReportPart(path_, kind, a, b, parts[size_t(i)]);
    }
    for (auto& w : workers)
        w.join();
    // One failed slice voids the whole report, because totals that lack part of the period would
    // look complete.
    for (const auto& part : parts)
        if (!part.error.isEmpty()) {
            lastError_ = QStringLiteral("report: ") + part.error;
            return {};
        }

    if (kind == ReportKind::PerDay || kind == ReportKind::PerWeek) {
        // Slices are cut between whole days and joined in order, so the days stay sorted and none
        // appears twice.
        for (auto& part : parts)
            std::move(part.days.begin(), part.days.end(), std::back_inserter(rows));
        if (kind == ReportKind::PerWeek) {
            std::vector<ReportRow> weeks;
            for (const auto& d : rows) {
                int year = 0;
                // The week number is the ISO one and comes with its own year: December 30, 2024
                // falls in "2025-W01". The year must therefore come from weekNumber and not from
                // the date. Days are in order, so comparing with the last week is enough.
                const int week = QDate::fromString(d.key, Qt::ISODate).weekNumber(&year);
                const QString key = QStringLiteral("%1-W%2").arg(year).arg(week, 2, 10, QLatin1Char('0'));
                if (weeks.empty() || weeks.back().key != key)
                    weeks.push_back({key, 0, 0});
                weeks.back().calls += d.calls;
                weeks.back().followedUp += d.followedUp;
            }
            rows = std::move(weeks);
        }
        return rows;
    }
    auto& all = parts[0].tallies;
    for (size_t i = 1; i < parts.size(); ++i)
        for (auto& [k, t] : parts[i].tallies) {
            // try_emplace leaves `t` untouched when the key is already there, so its counts can
            // still be added. The spelling shown is that of the earliest slice.
            auto [it, added] = all.try_emplace(k, std::move(t));
            if (!added) {
                it->second.calls += t.calls;
                it->second.followedUp += t.followedUp;
            }
        }
    // Most calls first; the order among equals is settled on the stored text, which is cheap to compare.
    std::vector<const Tally*> order;
    order.reserve(all.size());
    for (const auto& [k, t] : all)
        order.push_back(&t);
    // Pointers are sorted rather than the tallies, which saves moving their strings about. They
    // stay valid because the map no longer changes.
    std::sort(order.begin(), order.end(), [](const Tally* a, const Tally* b) {
        return a->calls != b->calls ? a->calls > b->calls : a->shown < b->shown;
    });
    rows.reserve(order.size());
    for (const Tally* t : order)
        rows.push_back({QString::fromStdString(t->shown), t->calls, t->followedUp});
    return rows;
}

// The desk's history.

namespace {

// Per desk: each desk records its own calls in the history file of its own data directory.
struct DeskHistoryState {
    std::unique_ptr<HistoryStore> store;
    QString path;
    QSet<QString> complained; // the files a box has been shown for
};

DeskHistoryState& Desk() {
    return util::DeskSlot<DeskHistoryState>();
}

// One box for each file, so that a broken history does not interrupt every message; `always`
// overrides this. The two texts are filled in by a single arg call, so a "%2" inside a path is not
// mistaken for a placeholder.
void Complain(const QString& path, const QString& why, bool always = false) {
    auto& desk = Desk();
    if (desk.complained.contains(path) && !always)
        return;
    desk.complained.insert(path);
    util::MsgBox(QCoreApplication::translate(
                     "HistoryStore", "The call history in %1 cannot be used (%2). Phone messages still work, but "
                                     "calls are not recorded in the history until the file can be used.")
                     .arg(path, why),
                 util::Buttons::Ok, util::Icon::Exclamation,
                 QCoreApplication::translate("HistoryStore", "Call History"));
}

void ImportLogsOnce(HistoryStore& store) {
    if (store.LogsImported())
        return;
    const auto& s = app::CurrentSettings();
    const ImportResult r =
        store.ImportLogs({{s.LogFile, HistorySource::SentLog}, {s.RcvdLogFile, HistorySource::ReceivedLog}});
    // The counts are stored even when there was no log to read, so a desk without logs is not gone
    // through again at every opening.
    store.SetLogsImported(r.imported, r.skipped);
}

} // namespace

QString DeskHistoryPath() {
    QString dir = app::CurrentSettings().DataDirectory;
    if (dir.isEmpty())
        dir = app::AppDirectory();
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir + QStringLiteral("history.db");
}

// Works out the path on every call, so a changed data directory closes the old file and opens the
// new one. After a failure no store is kept and the next call tries again, with a second box only
// if `explainFailure` asks for it. The store still belongs to the desk: the pointer holds until
// the path changes or CloseDeskHistory runs.
HistoryStore* DeskHistory(bool explainFailure) {
    auto& desk = Desk();
    const QString path = DeskHistoryPath();
    if (desk.store && desk.path == path)
        return desk.store.get();
    desk.store.reset();
    desk.path = path;
    QString why;
    desk.store = HistoryStore::Open(path, &why);
    if (!desk.store) {
        Complain(path, why, explainFailure);
        return nullptr;
    }
    // Once the file opens, the complaint is forgotten, so a later failure is shown again.
    desk.complained.remove(path);
    ImportLogsOnce(*desk.store);
    return desk.store.get();
}

void CloseDeskHistory() {
    auto& desk = Desk();
    desk.store.reset();
    desk.path.clear();
    desk.complained.clear();
}

namespace {
void Report(HistoryStore& store, bool ok) {
    if (!ok)
        Complain(store.Path(), store.LastError());
}
} // namespace

// Without a usable history nothing is recorded and the caller is not told; DeskHistory has already
// dealt with the box.
void HistoryMessageSent(const message::PhoneMessage& sent) {
    if (auto* store = DeskHistory())
        Report(*store, store->RecordSent(sent, QDateTime::currentDateTime()));
}

void HistoryMessageRead(const message::PhoneMessage& shown, const QString& mailId, const QDateTime& received) {
    // The time received is used only when the message has no live row yet; if it could not be
    // read, the present moment stands in.
    if (auto* store = DeskHistory())
        Report(*store, store->RecordRead(shown, mailId, received.isValid() ? received : QDateTime::currentDateTime()));
}

QDateTime ReceivedTime(const QString& dateReceived) {
    // Expects the form "2024/03/05 14:07", without seconds. Anything else gives an invalid time,
    // which HistoryMessageRead replaces with the present one.
    return QDateTime::fromString(dateReceived, QStringLiteral("yyyy/MM/dd HH:mm"));
}

void HistoryMessageSaved(const message::PhoneMessage& saved, const QString& mailId) {
    // A saved message takes the same path as a read one: its live row gets the new contents and
    // keeps its time, and the present time serves only if a row has to be added.
    if (auto* store = DeskHistory())
        Report(*store, store->RecordRead(saved, mailId, QDateTime::currentDateTime()));
}

void HistoryMessageDeleted(const message::PhoneMessage& deleted, const QString& mailId) {
    if (auto* store = DeskHistory())
        Report(*store, store->RecordDeleted(deleted, mailId, QDateTime::currentDateTime()));
}

} // namespace callnote::callers
