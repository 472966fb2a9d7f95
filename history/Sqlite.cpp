/*
 * Thin helpers over the SQLite C interface that convert between QString and UTF-8 and turn
 * failures into text.
 */
#include "history/Sqlite.h"

namespace callnote::callers::sqlite {

Statement::Statement(sqlite3* db, const QString& sql) {
    const QByteArray utf8 = sql.toUtf8();
    rc_ = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt_, nullptr);
}

void BindText(sqlite3_stmt* s, int i, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because `utf8` is gone when
    // this function returns.
    sqlite3_bind_text(s, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void BindAll(sqlite3_stmt* s, const QStringList& values, int first) {
    for (int i = 0; i < values.size(); ++i)
        BindText(s, first + i, values[i]);
}

QString ColumnText(sqlite3_stmt* s, int i) {
    // The text is fetched before its byte count, so the count is that of the UTF-8 form. NULL
    // becomes a null QString.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(s, i)) : QString();
}

QString LikePattern(const QString& word) {
    QString escaped;
    for (QChar c : word) {
        // The word 50%_a becomes %50\%\_a%, so only the outer percent signs act as wildcards.
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return u'%' + escaped + u'%';
}

QString ErrorText(sqlite3* db, const char* what) {
    return QString::fromUtf8(what) + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db));
}

bool Exec(sqlite3* db, const char* sql, QString& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    error = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
    // The message is allocated by SQLite and must be freed by it; null is accepted.
    sqlite3_free(message);
    return false;
}

} // namespace callnote::callers::sqlite
