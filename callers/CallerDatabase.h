#pragma once

// The SQLite file behind the caller store and the caller browser: its table, how a connection to it is
// opened, the folded key that makes names compare without regard to letter case, and the engine's
// errors as the numbers the program reacts to.
//
// Table "Caller": "Name" (the key as typed, at most 50 characters), "Company" (75), "Phone" (30) and
// "NameKey", the case-folded name. The primary key (and so the unique index and the order of the
// index) is on "NameKey", which the program fills from "Name" on every write. A stored column rather
// than a custom collation keeps the file readable and writable by any SQLite tool.

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

namespace callnote::callers {

inline const QString CallerDbFileName = QStringLiteral("CNOTE.MDB");
inline const QString CallerTable = QStringLiteral("Caller");

constexpr int NameSize = 50;
constexpr int CompanySize = 75;
constexpr int PhoneSize = 30;

// Error numbers the program reacts to.
constexpr int ErrNoCurrentRow = 3021;
constexpr int ErrDuplicateKey = 3022;
constexpr int ErrFieldTooSmall = 3163;
constexpr int ErrRowLocked = 3260;

struct EngineError {
    int number = 0; // one of the numbers above, or 0 for any other failure
    QString text;   // the engine's own description
};

EngineError MapEngineError(const QSqlError& error);

// The key a name is stored and sought under: the name case-folded for every letter, so "Émile" and
// "ÉMILE" are one key and the index order ignores letter case.
QString CallerKey(const QString& name);

// Opens a new connection called `connectionName` to the existing file at `path` (never creating it),
// read-write, in WAL mode with the busy timeout below. On failure the connection is removed again and
// `error` describes why.
QSqlDatabase OpenCallerConnection(const QString& connectionName, const QString& path, EngineError& error);

// Closes and removes a connection made by OpenCallerConnection. Every query on it must be gone.
void DropCallerConnection(const QString& connectionName);

// Creates a new database file at `path` holding the empty table "Caller". The file appears complete or
// not at all; an existing file is never touched.
bool CreateCallerDatabase(const QString& path, EngineError& error);

// How long a connection waits for another one's write lock before the locked-row error.
int BusyTimeoutMs();
void SetBusyTimeoutMs(int ms);

} // namespace callnote::callers
