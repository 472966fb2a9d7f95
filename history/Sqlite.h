#pragma once

// The small pieces of SQLite both history tables use: a statement held for one scope, text in and out
// as UTF-8, and the error texts.

#include <QString>
#include <QStringList>
#include <sqlite3.h>

namespace callnote::callers::sqlite {

// A prepared statement for one scope.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql);
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return rc_ == SQLITE_OK && stmt_; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

void BindText(sqlite3_stmt* s, int i, const QString& text);
// Binds `values` to the parameters from `first` on.
void BindAll(sqlite3_stmt* s, const QStringList& values, int first = 1);
QString ColumnText(sqlite3_stmt* s, int i);
// `word` anywhere in a LIKE ... ESCAPE '\' pattern, its own % _ and \ taken as they are.
QString LikePattern(const QString& word);

// "what: the database's last error".
QString ErrorText(sqlite3* db, const char* what);
// Runs `sql` (several statements may follow each other); on failure `error` says why.
bool Exec(sqlite3* db, const char* sql, QString& error);

} // namespace callnote::callers::sqlite
