/*
 * Keeps each announced call as a row of the Rings table and reads the rows back singly, in pages,
 * as a count, or as totals by hour or day. FilterFor turns a search into SQL conditions and their
 * values; Count and Page both use it, so a total and its pages agree. Times are stored as
 * fixed-width text whose alphabetical order is time order, and Report compares and cuts that text
 * directly. DeskRings keeps an open store for reuse until the history path changes or
 * CloseDeskRings drops it.
 */
#include "history/RingHistory.h"

#include "history/Sqlite.h"
#include "util/DeskSlots.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <sqlite3.h>

namespace callnote::callers {
namespace {

using sqlite::BindAll;
using sqlite::BindText;
using sqlite::ColumnText;
using sqlite::LikePattern;
using sqlite::Statement;

// Runs on every opening, so each statement must do nothing when its object exists. NumberDigits is
// a second form of Number, kept for searching; the index on At serves the date range in Report.
const char* const Schema = R"(
CREATE TABLE IF NOT EXISTS Rings (
  Id INTEGER PRIMARY KEY,
  At TEXT NOT NULL,
  Number TEXT NOT NULL DEFAULT '',
  NumberDigits TEXT NOT NULL DEFAULT '',
  NumberKind INTEGER NOT NULL DEFAULT 0,
  Name TEXT NOT NULL DEFAULT '',
  Caller TEXT NOT NULL DEFAULT '',
  Company TEXT NOT NULL DEFAULT '',
  Source INTEGER NOT NULL DEFAULT 0,
  Taken INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS RingsAt ON Rings (At);
)";

// ReadRow reads these by position, so the order here and its column indexes must change together.
const char* const Columns = "Id, At, Number, NumberKind, Name, Caller, Company, Source, Taken";
// Report depends on these positions: characters 1 to 10 are the day, 12 and 13 the hour. No time
// zone is stored.
const QString TimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

// The statement must stand on a row of a query that selects Columns.
RingRecord ReadRow(sqlite3_stmt* s) {
    RingRecord r;
    r.id = sqlite3_column_int64(s, 0);
    r.at = QDateTime::fromString(ColumnText(s, 1), TimeFormat);
    r.number = ColumnText(s, 2);
    // A stored value outside the enum is pulled to its nearest end: 7 reads as OutOfArea, -1 as
    // Given.
    r.kind = RingNumberKind(std::clamp(sqlite3_column_int(s, 3), 0, 2));
    r.name = ColumnText(s, 4);
    r.caller = ColumnText(s, 5);
    r.company = ColumnText(s, 6);
    r.source = sqlite3_column_int(s, 7) == 1 ? RingSource::Modem : RingSource::Bus;
    r.taken = sqlite3_column_int(s, 8) != 0;
    return r;
}

// Every word of the search as a condition of its own, and the values the conditions bind, in order.
struct Filter {
    QString where;
    QStringList values;
};

// For "smith 555-0100" the first word takes ?1 and the second takes ?2 for the text as typed and
// ?3 for its digits, giving two bracketed conditions joined by AND and three values. The values
// must be bound from parameter 1 in list order.
Filter FilterFor(const QString& search) {
    Filter f;
    QStringList terms;
    for (const QString& word : search.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        QString term =
            QStringLiteral("(Number LIKE ?1 ESCAPE '\\' OR Name LIKE ?1 ESCAPE '\\' OR Caller LIKE ?1 ESCAPE "
                           "'\\' OR Company LIKE ?1 ESCAPE '\\'");
        // A word that leaves no digits must not get the digits condition: the pattern for empty
        // text is %%, which would match every row.
        const QString digits = PhoneDigits(word);
        // "555-0100" and "(555) 0100" are the same number: a word that is a number matches its digits.
        const bool number = !digits.isEmpty() && std::all_of(word.begin(), word.end(), [](QChar c) {
            return c.isDigit() || QStringLiteral("+-().#*/").contains(c);
        });
        // One numbered parameter serves all four columns, so the word is bound once. The number is
        // taken before the value is appended, which makes it the value's 1-based place in the
        // list.
        term.replace(QStringLiteral("?1"), QStringLiteral("?%1").arg(f.values.size() + 1));
        f.values << LikePattern(word);
        if (number) {
            term += QStringLiteral(" OR NumberDigits LIKE ?%1").arg(f.values.size() + 1);
            f.values << LikePattern(digits);
        }
        // The bracket closes the one opened at the start of the term; without it AND would bind
        // tighter than the ORs inside.
        terms << term + u')';
    }
    // An empty or blank search leaves the condition out, so every row matches.
    if (!terms.isEmpty())
        f.where = QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    return f;
}

} // namespace

RingHistory::~RingHistory() {
    // Also runs when Open gives up halfway; closing a null handle does nothing.
    sqlite3_close_v2(db_);
}

// Call it straight after the failing step, since SQLite keeps only the latest error of a
// connection. The constant false lets callers return the result directly. A later success does not
// clear the text.
bool RingHistory::Fail(const char* what) {
    lastError_ = sqlite::ErrorText(db_, what);
    return false;
}

bool RingHistory::Exec(const char* sql) {
    return sqlite::Exec(db_, sql, lastError_);
}

std::unique_ptr<RingHistory> RingHistory::Open(const QString& path, QString* error) {
    std::unique_ptr<RingHistory> store(new RingHistory(path));
    auto failed = [&](const QString& why) -> std::unique_ptr<RingHistory> {
        if (error)
            *error = why;
        return nullptr;
    };
    // SQLite creates a missing file but not a missing directory.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A failed open usually still yields a handle; it supplies the message here and is closed when
    // `store` goes out of scope.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK)
        return failed(QString::fromUtf8(sqlite3_errmsg(store->db_)));
    // SQLite can fall back to read-only access although writing was asked for, and still report
    // success.
    if (sqlite3_db_readonly(store->db_, "main") == 1)
        return failed(QStringLiteral("the file is read-only"));
    // Set before the first statements that need a lock: they then wait up to a second for another
    // connection instead of failing at once.
    sqlite3_busy_timeout(store->db_, 1000);
    if (!store->Exec("PRAGMA journal_mode=WAL") || !store->Exec("PRAGMA synchronous=NORMAL") || !store->Exec(Schema))
        return failed(store->lastError_);
    return store;
}

qint64 RingHistory::Add(const RingRecord& r) {
    Statement q(db_, QStringLiteral("INSERT INTO Rings (At, Number, NumberDigits, NumberKind, Name, Caller, Company, "
                                    "Source, Taken) VALUES (?,?,?,?,?,?,?,?,?)"));
    if (!q.ok()) {
        Fail("add ring");
        return 0;
    }
    sqlite3_stmt* s = q.get();
    // An invalid time would be stored as empty text, which sorts before every date and so would be
    // in no report.
    BindText(s, 1, (r.at.isValid() ? r.at : QDateTime::currentDateTime()).toString(TimeFormat));
    BindText(s, 2, r.number);
    // FilterFor passes search words through the same function, so both sides of the comparison
    // have the same form.
    BindText(s, 3, PhoneDigits(r.number));
    sqlite3_bind_int(s, 4, int(r.kind));
    BindText(s, 5, r.name);
    BindText(s, 6, r.caller);
    BindText(s, 7, r.company);
    sqlite3_bind_int(s, 8, int(r.source));
    sqlite3_bind_int(s, 9, r.taken ? 1 : 0);
    if (sqlite3_step(s) != SQLITE_DONE) {
        Fail("add ring");
        return 0;
    }
    // Id is an alias of SQLite's row id, which is counted per connection, so an insert made
    // through another connection cannot be returned here.
    return sqlite3_last_insert_rowid(db_);
}

// An id with no row is no error: the update changes nothing and the result is still true.
bool RingHistory::MarkTaken(qint64 id) {
    Statement q(db_, QStringLiteral("UPDATE Rings SET Taken=1 WHERE Id=?"));
    if (!q.ok())
        return Fail("mark ring");
    sqlite3_bind_int64(q.get(), 1, id);
    return sqlite3_step(q.get()) == SQLITE_DONE || Fail("mark ring");
}

// A missing row and a failed query both give nullopt, and LastError is not updated for either.
std::optional<RingRecord> RingHistory::Find(qint64 id) {
    Statement q(db_,
                QStringLiteral("SELECT ") + QString::fromLatin1(Columns) + QStringLiteral(" FROM Rings WHERE Id=?"));
    if (!q.ok())
        return std::nullopt;
    sqlite3_bind_int64(q.get(), 1, id);
    if (sqlite3_step(q.get()) != SQLITE_ROW)
        return std::nullopt;
    return ReadRow(q.get());
}

qint64 RingHistory::Count(const QString& search) {
    const Filter f = FilterFor(search);
    Statement q(db_, QStringLiteral("SELECT count(*) FROM Rings") + f.where);
    if (!q.ok()) {
        Fail("count rings");
        return 0;
    }
    BindAll(q.get(), f.values);
    return sqlite3_step(q.get()) == SQLITE_ROW ? sqlite3_column_int64(q.get(), 0) : 0;
}

std::vector<RingRecord> RingHistory::Page(const QString& search, qint64 offset, int limit) {
    std::vector<RingRecord> rows;
    const Filter f = FilterFor(search);
    // Limit and offset are numbered after the filter's values: with three of those they are ?4 and
    // ?5. Newest means highest Id, the order of adding, whatever the time in At.
    Statement q(
        db_,
        QStringLiteral("SELECT ") + QString::fromLatin1(Columns) + QStringLiteral(" FROM Rings") + f.where +
            QStringLiteral(" ORDER BY Id DESC LIMIT ?%1 OFFSET ?%2").arg(f.values.size() + 1).arg(f.values.size() + 2));
    if (!q.ok()) {
        Fail("rings");
        return rows;
    }
    BindAll(q.get(), f.values);
    sqlite3_bind_int(q.get(), int(f.values.size()) + 1, limit);
    sqlite3_bind_int64(q.get(), int(f.values.size()) + 2, offset);
    int rc;
    // The last result is kept because the loop ends both at the end of the rows and on an error.
    // After an error the rows read so far are still returned.
    while ((rc = sqlite3_step(q.get())) == SQLITE_ROW)
        rows.push_back(ReadRow(q.get()));
    if (rc != SQLITE_DONE)
        Fail("rings");
    return rows;
}

std::vector<HistoryStore::ReportRow> RingHistory::Report(ReportKind kind, const QDate& from, const QDate& to) {
    std::vector<HistoryStore::ReportRow> rows;
    // A reversed range gives an empty list, without even the 24 hours; a single day passes with a
    // difference of 0.
    if (from.daysTo(to) < 0)
        return rows;
    const bool perHour = kind == ReportKind::PerHour;
    Statement q(db_, perHour ? QStringLiteral("SELECT substr(At, 12, 2), count(*), sum(Taken) FROM Rings WHERE At >= ? "
                                              "AND At < ? GROUP BY 1 ORDER BY 1")
                             : QStringLiteral("SELECT substr(At, 1, 10), count(*), sum(Taken) FROM Rings WHERE At >= ? "
                                              "AND At < ? GROUP BY 1 ORDER BY 1"));
    if (!q.ok()) {
        Fail("ring report");
        return rows;
    }
    BindText(q.get(), 1, from.toString(Qt::ISODate));
    // The upper bound is the day after `to`, exclusive, so a ring at 23:59:59 on the last day
    // still counts.
    BindText(q.get(), 2, to.addDays(1).toString(Qt::ISODate));
    // Filled before the query is read so that hours without rings show zeros and each row's index
    // is its hour.
    if (perHour)
        for (int h = 0; h < 24; ++h)
            rows.push_back({QStringLiteral("%1:00").arg(h, 2, 10, QLatin1Char('0')), 0, 0});
    while (sqlite3_step(q.get()) == SQLITE_ROW) {
        const QString key = ColumnText(q.get(), 0);
        const int calls = sqlite3_column_int(q.get(), 1), taken = sqlite3_column_int(q.get(), 2);
        if (perHour) {
            bool ok = false;
            const int h = key.toInt(&ok);
            // Text that is not an hour from 0 to 23 must not index the list. The label, such as
            // "09:00", is carried over.
            if (ok && h >= 0 && h < 24)
                rows[size_t(h)] = {rows[size_t(h)].key, calls, taken};
        } else {
            rows.push_back({key, calls, taken});
        }
    }
    return rows;
}

namespace {
struct DeskRingsState {
    std::unique_ptr<RingHistory> store;
    QString path;
};
} // namespace

// The pointer belongs to the slot and dies when the path changes or CloseDeskRings runs, so fetch
// it anew rather than keep it. After a failed opening the slot holds no store, and the next call
// tries again.
RingHistory* DeskRings() {
    auto& desk = util::DeskSlot<DeskRingsState>();
    const QString path = DeskHistoryPath();
    if (desk.store && desk.path == path)
        return desk.store.get();
    desk.store.reset();
    desk.path = path;
    // The history's own opening says once why a file cannot be used.
    if (!DeskHistory())
        return nullptr;
    desk.store = RingHistory::Open(path, nullptr);
    return desk.store.get();
}

void CloseDeskRings() {
    auto& desk = util::DeskSlot<DeskRingsState>();
    desk.store.reset();
    desk.path.clear();
}

} // namespace callnote::callers
