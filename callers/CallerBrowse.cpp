/*
 * Answers the caller browser's position and search questions in SQL over "NameKey". Open must come
 * first: it prepares the counting query once and keeps the connection's name, by which FindKey
 * gets the connection back for each search.
 */
#include "callers/CallerBrowse.h"

namespace callnote::callers {

QString SearchPattern(const QString& typed) {
    QString text = typed;
    text.replace(QLatin1Char('\''), QLatin1Char('|'));
    text.replace(QLatin1Char('|'), QLatin1Char('\''));
    // Folded like the stored keys, so O|Brien becomes %o'brien%.
    return QLatin1Char('%') + CallerKey(text) + QLatin1Char('%');
}

bool BrowseQueries::Open(const QSqlDatabase& db) {
    connection_ = db.connectionName();
    rowOfKey_.emplace(db);
    rowOfKey_->setForwardOnly(true);
    if (rowOfKey_->prepare(QStringLiteral(R"(SELECT count(*) FROM "Caller" WHERE "NameKey" < ?)")))
        return true;
    lastError_ = rowOfKey_->lastError();
    return false;
}

QSqlError BrowseQueries::LastError() const {
    return lastError_;
}

// With keys ann, bob and carl, both bea and bob give 1. A failed count gives 0, the same as the
// first row.
int BrowseQueries::RowOfKey(const QString& key) {
    if (!rowOfKey_)
        return 0;
    rowOfKey_->bindValue(0, key);
    int row = 0;
    if (rowOfKey_->exec() && rowOfKey_->next())
        row = rowOfKey_->value(0).toInt();
    // Ends the read but keeps the statement prepared for the next key.
    rowOfKey_->finish();
    return row;
}

bool BrowseQueries::FindKey(const QString& typed, const std::optional<QString>& afterKey, std::optional<QString>& found,
                            EngineError& error) {
    found.reset();
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    // The strict > skips the current match, so passing each found key back steps through the
    // matches without repeats.
    const QString sql = afterKey ? QStringLiteral(R"(SELECT "NameKey" FROM "Caller" WHERE "NameKey" LIKE ?
                                                     AND "NameKey" > ? ORDER BY "NameKey" LIMIT 1)")
                                 : QStringLiteral(R"(SELECT "NameKey" FROM "Caller" WHERE "NameKey" LIKE ?
                                                     ORDER BY "NameKey" LIMIT 1)");
    q.prepare(sql);
    q.addBindValue(SearchPattern(typed));
    if (afterKey)
        q.addBindValue(*afterKey);
    if (!q.exec()) {
        error = MapEngineError(q.lastError());
        return false;
    }
    if (q.next())
        found = q.value(0).toString();
    q.finish();
    return true;
}

} // namespace callnote::callers
