#pragma once

// The calls that rang: every incoming call announced to this desk (from the bus, the launcher or a modem's
// caller ID), in a table of its own in the desk's history file history.db, beside the phone messages.
// It has its own connection to the file (WAL lets both write in turn) and its own schema, so the phone
// messages' table and its versions are never touched here.

#include "history/HistoryStore.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

namespace callnote::callers {

// What the call said about its number.
enum class RingNumberKind { Given = 0, Withheld = 1, OutOfArea = 2 };
// Where the call was heard.
enum class RingSource { Bus = 0, Modem = 1 };

struct RingRecord {
    qint64 id = 0;
    QDateTime at;
    QString number; // as the call gave it; empty unless `kind` is Given
    RingNumberKind kind = RingNumberKind::Given;
    QString name;    // the name the call gave, may be empty
    QString caller;  // who the desk took it for: the caller store's or the history's, else `name`
    QString company; // the caller store's or the history's
    RingSource source = RingSource::Bus;
    bool taken = false; // a phone message was started from it
};

class RingHistory {
public:
    // Opens (creating the table when missing) the history file at `path`; nullptr with `error` set when
    // the file cannot be used.
    static std::unique_ptr<RingHistory> Open(const QString& path, QString* error);
    ~RingHistory();
    RingHistory(const RingHistory&) = delete;
    RingHistory& operator=(const RingHistory&) = delete;

    QString Path() const { return path_; }
    QString LastError() const { return lastError_; }

    // The row's id, or 0 on failure.
    qint64 Add(const RingRecord& ring);
    bool MarkTaken(qint64 id);
    std::optional<RingRecord> Find(qint64 id);

    // Newest first. `search`: every word must be in the number, the name the call gave, the caller or the
    // company, letter case ignored; a word of digits also finds the number however it was written.
    qint64 Count(const QString& search);
    std::vector<RingRecord> Page(const QString& search, qint64 offset, int limit);

    enum class ReportKind { PerHour, PerDay };
    // Rings in [from, to] (dates inclusive) by hour of the day ("00:00" to "23:00", every hour) or by day
    // ("YYYY-MM-DD", the days that had rings), with how many of them became phone messages in
    // `followedUp`.
    std::vector<HistoryStore::ReportRow> Report(ReportKind kind, const QDate& from, const QDate& to);

private:
    explicit RingHistory(const QString& path) : path_(path) {}
    bool Exec(const char* sql);
    bool Fail(const char* what);

    QString path_;
    QString lastError_;
    sqlite3* db_ = nullptr;
};

// The desk's rings, in its history file (callers::DeskHistoryPath()), opened on first use; nullptr when the
// file cannot be used (the history's own box has said so).
RingHistory* DeskRings();
void CloseDeskRings();

} // namespace callnote::callers
