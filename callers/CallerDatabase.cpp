#include "callers/CallerDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QUrl>

namespace callnote::callers {
namespace {

int busyTimeoutMs = 3000;

// SQLite result codes as the driver reports them (extended codes; the low byte is the primary code).
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteConstraint = 19;
constexpr int SqliteConstraintCheck = 275;
constexpr int SqliteConstraintPrimaryKey = 1555;
constexpr int SqliteConstraintUnique = 2067;

// The sizes are checks of the table itself, so any writer, not only this program, is held to them. The
// constraint names are what the engine reports when a value is refused.
const char* const CreateTableSql = R"(CREATE TABLE "Caller" (
    "Name" TEXT NOT NULL CONSTRAINT "Name is longer than 50 characters" CHECK (length("Name") <= 50),
    "Company" TEXT CONSTRAINT "Company is longer than 75 characters" CHECK (length("Company") <= 75),
    "Phone" TEXT CONSTRAINT "Phone is longer than 30 characters" CHECK (length("Phone") <= 30),
    "NameKey" TEXT NOT NULL,
    CONSTRAINT "PrimaryKey" PRIMARY KEY ("NameKey")
))";

// A file URI, so that the open can be told not to create a missing file. Every character that means
// something in a URI is percent-encoded by QUrl.
QString FileUri(const QString& path, const char* mode) {
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
           QStringLiteral("?mode=") + QLatin1String(mode);
}

QSqlDatabase Connect(const QString& connectionName, const QString& path, const char* mode, EngineError& error) {
    error = {};
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        error.text = QStringLiteral("The SQLite driver of Qt SQL (QSQLITE) is not available.");
        return {};
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
        db.setDatabaseName(FileUri(path, mode));
        if (db.open()) {
            QSqlQuery q(db);
            // Reading the mode back also proves the file is a database at all.
            if (q.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
                return db;
            error = MapEngineError(q.lastError());
        } else {
            error = MapEngineError(db.lastError());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    return {};
}

} // namespace

EngineError MapEngineError(const QSqlError& error) {
    EngineError e;
    e.text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    if (!ok)
        return e;
    const int primary = code & 0xff;
    if (code == SqliteConstraintPrimaryKey || code == SqliteConstraintUnique)
        e.number = ErrDuplicateKey;
    else if (code == SqliteConstraintCheck)
        e.number = ErrFieldTooSmall;
    else if (primary == SqliteBusy || primary == SqliteLocked)
        e.number = ErrRowLocked;
    else if (code == SqliteConstraint && e.text.contains(QLatin1String("UNIQUE")))
        e.number = ErrDuplicateKey;
    return e;
}

QString CallerKey(const QString& name) {
    return name.toCaseFolded();
}

QSqlDatabase OpenCallerConnection(const QString& connectionName, const QString& path, EngineError& error) {
    return Connect(connectionName, path, "rw", error);
}

void DropCallerConnection(const QString& connectionName) {
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

bool CreateCallerDatabase(const QString& path, EngineError& error) {
    error = {};
    const QFileInfo target(path);
    if (target.exists()) {
        error.text = QStringLiteral("The file %1 already exists.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    // Built under a temporary name beside the target and renamed into place when complete, so a crash
    // or a failure never leaves a half-made CNOTE.MDB that would later be taken for a real one.
    const QString temp = target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                         QStringLiteral(".new-%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
    const QString connectionName = QStringLiteral("callnote-caller-create");
    bool created = false;
    {
        QSqlDatabase db = Connect(connectionName, temp, "rwc", error);
        if (db.isValid()) {
            QSqlQuery q(db);
            if (q.exec(QLatin1String(CreateTableSql)))
                created = true;
            else
                error = MapEngineError(q.lastError());
        }
    }
    if (QSqlDatabase::contains(connectionName))
        DropCallerConnection(connectionName);
    if (created && !QFile::rename(temp, path)) {
        created = false;
        error.text = QStringLiteral("The file %1 could not be created.").arg(QDir::toNativeSeparators(path));
    }
    if (!created) {
        QFile::remove(temp);
        QFile::remove(temp + QStringLiteral("-wal"));
        QFile::remove(temp + QStringLiteral("-shm"));
    }
    return created;
}

int BusyTimeoutMs() {
    return busyTimeoutMs;
}
void SetBusyTimeoutMs(int ms) {
    busyTimeoutMs = ms;
}

} // namespace callnote::callers
