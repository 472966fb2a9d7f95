#pragma once

// The caller browser's own reads of the caller table, apart from its window: where a name stands in the
// browser's order (the order of "NameKey"), and the next name that holds a typed text.

#include "callers/CallerDatabase.h"

#include <QSqlQuery>
#include <optional>

namespace callnote::callers {

// The columns of the table as the browser's cursor reads it.
constexpr int NameColumn = 0;
constexpr int CompanyColumn = 1;
constexpr int PhoneColumn = 2;
constexpr int KeyColumn = 3;

// The LIKE pattern for a typed search text: "'" and "|" each stand for one single quote; "%" and "_"
// are the engine's own wildcards. The pattern is a bound value, so nothing typed can change a statement.
QString SearchPattern(const QString& typed);

class BrowseQueries {
public:
    // Prepares the queries on an open connection. False when the engine refuses; LastError says why.
    bool Open(const QSqlDatabase& db);
    QSqlError LastError() const;

    // The row `key` has, or would have, in the browser's order: the number of keys before it.
    int RowOfKey(const QString& key);

    // The first key (after `afterKey`, when given) whose key holds the typed text; `found` stays empty
    // when none does. False when the query fails; `error` says why.
    bool FindKey(const QString& typed, const std::optional<QString>& afterKey, std::optional<QString>& found,
                 EngineError& error);

private:
    QString connection_;
    std::optional<QSqlQuery> rowOfKey_;
    QSqlError lastError_;
};

} // namespace callnote::callers
