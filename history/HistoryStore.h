#pragma once

// The call history: every phone message this desk sent, read or deleted, in its own SQLite file
// history.db (WAL) beside the caller database. The message logs stay as they are; this is what the
// program reads back: the History window, its search and reports, and number recognition.
//
// One row per phone message: a sent copy, or a received message (found again by its mail id when it is
// saved or deleted). Rows imported from the logs carry what the log kept and no mail id.

#include "message/PhoneMessage.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace callnote::callers {

enum class HistoryDirection { Sent = 0, Received = 1 };

// Where a row came from.
enum class HistorySource { Desk = 0, SentLog = 1, ReceivedLog = 2 };

struct HistoryRecord {
    qint64 id = 0;
    HistoryDirection direction = HistoryDirection::Sent;
    HistorySource source = HistorySource::Desk;
    QString mailId;
    QString sender;     // who sent it: the "By" of a received message; empty for a sent one
    QString recipients; // the To field as sent
    message::PhoneMessage msg;
    QDateTime at;        // sent, or received; invalid when an imported line had no readable date
    QDateTime deletedAt; // invalid while not deleted
};

// True when any follow-up box (Returned Call, Left Message, Try Again, Forwarded) is ticked.
bool FollowedUp(const message::PhoneMessage& msg);
// The ticked follow-up boxes' names, joined by ", ".
QString FollowUpText(const message::PhoneMessage& msg);

// Columns the History window sorts by.
enum class HistoryColumn { When, Direction, Caller, Company, Phone, Recipients, Sender, FollowUp, Note, Count };

struct HistoryQuery {
    QString search; // the user's words, any text; empty: every row
    HistoryColumn sortColumn = HistoryColumn::When;
    bool descending = true;
    QString caller; // non-empty: only rows of this caller (letter case ignored)
};

// What a log import did.
struct ImportResult {
    int imported = 0;
    int skipped = 0; // malformed lines
    bool ok = true;  // false: the file could not be read (a missing file is not an error)
};

// What a user typed, without the control characters that are not blanks (a NUL ends an FTS5 string
// early and makes the query an error): a search is for words, and these are in none.
QString SearchText(const QString& typed);

// The FTS5 query for what a user typed: every word a quoted prefix term, so that quotes, "*", "-", "NEAR",
// "AND" and the like are plain text. Empty when the text holds no letter or digit.
QString FtsQueryFor(const QString& typed);

// Lower case without accents, for matching as a user expects: "Müller" finds "muller".
QString FoldForSearch(const QString& text);

// The digits of a phone number, for comparing numbers typed in different ways.
QString PhoneDigits(const QString& phone);

// One history file. Every call returns false (or nothing) on an engine failure and leaves the reason
// in LastError(); none throws.
class HistoryStore {
public:
    // Opens (creating when missing) the file at `path`. nullptr with `error` set when it cannot be used:
    // not a database, locked, read-only.
    static std::unique_ptr<HistoryStore> Open(const QString& path, QString* error);
    ~HistoryStore();
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    QString Path() const { return path_; }
    QString LastError() const { return lastError_; }

    // Adds a row; its id, or 0 on failure.
    qint64 Add(const HistoryRecord& record);
    // Many rows in one transaction (imports, benchmarks).
    bool AddMany(const std::vector<HistoryRecord>& records);

    bool RecordSent(const message::PhoneMessage& sent, const QDateTime& when);
    // A received message shown on the form: added the first time, its fields and boxes brought up to
    // date after that.
    bool RecordRead(const message::PhoneMessage& shown, const QString& mailId, const QDateTime& when);
    // A received message deleted from the mail store: the row's last form and the time of deletion.
    bool RecordDeleted(const message::PhoneMessage& deleted, const QString& mailId, const QDateTime& when);
    // A deleted received message brought back from the trash: its row is no longer deleted.
    bool RecordRestored(const QString& mailId);

    // Imports one log file, once per file: a file already imported into this history is not read again.
    ImportResult ImportLog(const QString& logPath, HistorySource source);
    // Several logs as one, their lines in the order of their dates.
    ImportResult ImportLogs(const std::vector<std::pair<QString, HistorySource>>& logs);
    // Whether the first-start import has run, and what it found.
    bool LogsImported();
    void SetLogsImported(int imported, int skipped);
    std::pair<int, int> ImportCounts();

    // The rows of a query, `limit` of them from `offset`.
    qint64 Count(const HistoryQuery& query);
    std::vector<HistoryRecord> Page(const HistoryQuery& query, qint64 offset, int limit);
    std::optional<HistoryRecord> Find(qint64 id);

    // The one caller (name and company) the history knows for this number; nothing when none or several.
    std::optional<std::pair<QString, QString>> CallerForPhone(const QString& phone);

    struct ReportRow {
        QString key;
        int calls = 0;
        int followedUp = 0;
    };
    enum class ReportKind { PerDay, PerWeek, PerCaller, PerRecipient };
    // Calls in [from, to] (dates inclusive) grouped by day ("YYYY-MM-DD"), ISO week ("YYYY-Www"), caller or
    // recipient, with how many of them were followed up. Days and weeks in order; callers and
    // recipients most calls first.
    std::vector<ReportRow> Report(ReportKind kind, const QDate& from, const QDate& to);

private:
    explicit HistoryStore(const QString& path);
    bool Exec(const char* sql);
    bool Fail(const char* what);
    bool Prepare();
    bool Migrate();
    bool AddFieldColumns();
    bool KeepSchemaVersion();
    QString MetaValue(const QString& key);
    bool SetMetaValue(const QString& key, const QString& value);

    QString path_;
    QString lastError_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
};

// The desk's own history, history.db in the caller database's folder, opened on first use. On the first
// open of a history the two message logs are imported. When the file cannot be used a box says so once,
// and nullptr comes back (the desk goes on; the next use tries again without a box, unless
// `explainFailure`: the user asked for the history itself).
HistoryStore* DeskHistory(bool explainFailure = false);
QString DeskHistoryPath();
void CloseDeskHistory();

// The desk's hooks.
void HistoryMessageSent(const message::PhoneMessage& sent);
// `received` is when the message arrived (its DateReceived); without one, the moment of reading stands in.
void HistoryMessageRead(const message::PhoneMessage& shown, const QString& mailId, const QDateTime& received = {});
// The time of a DateReceived text, "YYYY/MM/DD HH:MM" in local time; invalid when it is not one.
QDateTime ReceivedTime(const QString& dateReceived);
void HistoryMessageSaved(const message::PhoneMessage& saved, const QString& mailId);
void HistoryMessageDeleted(const message::PhoneMessage& deleted, const QString& mailId);

} // namespace callnote::callers
