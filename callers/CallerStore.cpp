/*
 * Keeps a desk's caller database open with its prepared statements, answers the type-ahead seek
 * and the number search from it, and writes the caller of a sent message back to it.
 * OpenCallerStore publishes the store only when the connection and all its statements are ready,
 * and the reads and writes test for that store before they touch the connection. SaveCaller seeks
 * the folded key, takes the write lock through BeginAddCaller or BeginEditCaller and hands the
 * statement to FinishWrite, which commits or rolls back. The statements must be destroyed before
 * their connection is dropped, on closing as well as after a failed opening.
 */
#include "callers/CallerStore.h"

#include "app/Settings.h"
#include "app/State.h"
#include "callers/CallerDatabase.h"
#include "util/DeskSlots.h"
#include "util/Prompt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>

namespace callnote::callers {
namespace {

using util::Answer;
using util::Buttons;
using util::Icon;
using util::MsgBox;

const QString CreateQuestion =
    QStringLiteral("The Caller Database Could Not Be Found.  Should A New Database Be Created?");

// The open database with its prepared statements, kept for as long as the store is open: a lookup runs on
// every change of the caller-name box, and preparing each time would cost several times the seek.
struct OpenStore {
    std::unique_ptr<QSqlQuery> seekAtOrAfter;
    std::unique_ptr<QSqlQuery> seekEqual;
    std::unique_ptr<QSqlQuery> insert;
    std::unique_ptr<QSqlQuery> update;
    // The row the last "=" seek found: what BeginEditCaller edits.
    std::optional<QString> currentKey;
};

// Per desk: each desk has its own caller database (CallerDbPath) and its own CallerStoreOpen, so each
// keeps its own open store on a connection of its own name.
struct DeskCallerStore {
    // Null while the store is closed; this, rather than CallerStoreOpen, is what the seeks and
    // writes below test.
    std::unique_ptr<OpenStore> store;
    // Folders set through SetDataAccessSearch; without a value the system's own are searched.
    std::optional<DataAccessSearch> search;
    QString connection;
};

DeskCallerStore& Desk() {
    auto& desk = util::DeskSlot<DeskCallerStore>();
    if (desk.connection.isEmpty()) {
        // The first desk keeps the plain name; a program runs only one.
        static int desks = 0;
        // The count is raised before arg() reads it, hence the minus one: the first desk gets the
        // plain name, the second "callnote-caller-store-1", the third "callnote-caller-store-2".
        desk.connection = desks++ == 0 ? QStringLiteral("callnote-caller-store")
                                       : QStringLiteral("callnote-caller-store-%1").arg(desks - 1);
    }
    return desk;
}

std::unique_ptr<OpenStore>& Store() {
    return Desk().store;
}

std::optional<DataAccessSearch>& SearchOverride() {
    return Desk().search;
}

const QString& StoreConnection() {
    return Desk().connection;
}

// A box's text as a value to store: empty text, never null.
QString Text(const QString& s) {
    return s.isNull() ? QStringLiteral("") : s;
}

// Returns null with `error` filled when the engine rejects the statement, so that OpenCallerStore
// can chain its calls with && and stop at the first failure.
std::unique_ptr<QSqlQuery> Prepare(const QSqlDatabase& db, const QString& sql, EngineError& error) {
    auto q = std::make_unique<QSqlQuery>(db);
    q->setForwardOnly(true);
    if (!q->prepare(sql)) {
        error = MapEngineError(q->lastError());
        return nullptr;
    }
    return q;
}

// Starts a write transaction: the engine's own lock stands for the row being added or edited.
bool BeginWrite(bool edit) {
    // Each Retry tests the store and the current row again before it asks for the lock. Cancel
    // leaves with false and no transaction open, so the caller has nothing to roll back.
    for (;;) {
        EngineError error;
        auto& store = Store();
        if (!store) {
            error.text = QStringLiteral("The caller database is not open.");
        } else if (edit && !store->currentKey) {
            error = {ErrNoCurrentRow, QStringLiteral("No current record.")};
        } else {
            // The false keeps Qt from opening the connection by itself if it is closed.
            QSqlQuery q(QSqlDatabase::database(StoreConnection(), false));
            // IMMEDIATE takes the write lock here instead of at the first changed row, so a lock
            // held by another connection is met where the user can still choose Retry.
            if (q.exec(QStringLiteral("BEGIN IMMEDIATE")))
                return true;
            error = MapEngineError(q.lastError());
        }
        if (MsgBox(error.text, Buttons::RetryCancel, Icon::Exclamation,
                   QCoreApplication::translate("Callers", "Database Error")) != Answer::Retry)
            return false;
    }
}

// Runs the prepared write and commits it; on failure nothing of it is kept. An update that finds its row
// gone (another connection deleted it since the seek) is a failure, not a silent success.
bool FinishWrite(QSqlQuery& write, bool expectRow, EngineError& error) {
    QSqlDatabase db = QSqlDatabase::database(StoreConnection(), false);
    QSqlQuery end(db);
    bool ok = write.exec();
    if (!ok)
        error = MapEngineError(write.lastError());
    else if (expectRow && write.numRowsAffected() == 0) {
        // SQLite counts an UPDATE that matches no row as a success, so the missing row has to be
        // turned into a failure by hand.
        ok = false;
        error = {ErrNoCurrentRow, QStringLiteral("No current record.")};
    }
    // Resets the statement before the transaction ends, so it is no longer active then and can be
    // bound again for the next save.
    write.finish();
    if (ok && end.exec(QStringLiteral("COMMIT")))
        return true;
    // `ok` still true at this point means the write worked and COMMIT failed. Its error is read
    // now because the ROLLBACK below runs on the same query and would replace it.
    if (ok)
        error = MapEngineError(end.lastError());
    // Needed after a failed COMMIT too: the transaction can still be open then, and the next BEGIN
    // on this connection would be refused.
    end.exec(QStringLiteral("ROLLBACK"));
    return false;
}

// Lists the folders named in a loader configuration file in the order they appear, descending into
// include lines as they are met. The depth limit ends files that include each other: levels 0 to 8
// are read, level 9 yields nothing. A file that cannot be opened also yields an empty list.
QStringList LdSoConfDirectories(const QString& file, int depth) {
    QStringList dirs;
    QFile f(file);
    if (depth > 8 || !f.open(QIODevice::ReadOnly))
        return dirs;
    const QString base = QFileInfo(file).absolutePath();
    for (const QByteArray& raw : f.readAll().split('\n')) {
        QString line = QString::fromLocal8Bit(raw);
        // Without a '#', indexOf gives -1 and left(-1) keeps the whole line.
        line = line.left(line.indexOf(QLatin1Char('#'))).trimmed();
        if (line.isEmpty())
            continue;
        // "include" is 7 characters long, so index 7 must be white space; the size test comes
        // first because at() may not be called past the end.
        if (line.startsWith(QLatin1String("include")) && line.size() > 7 && line.at(7).isSpace()) {
            QString pattern = line.mid(8).trimmed();
            // A relative pattern counts from the folder of the file that contains it, not from the
            // working directory.
            if (!pattern.startsWith(QLatin1Char('/')))
                pattern = base + QLatin1Char('/') + pattern;
            const QFileInfo pi(pattern);
            QDir dir(pi.absolutePath());
            // Wildcards work in the last part of the path only; sorting by name keeps the order of
            // the included files stable.
            const auto entries = dir.entryInfoList({pi.fileName()}, QDir::Files, QDir::Name);
            for (const QFileInfo& e : entries)
                dirs += LdSoConfDirectories(e.absoluteFilePath(), depth + 1);
        } else if (line.startsWith(QLatin1Char('/'))) {
            dirs += line;
        }
    }
    return dirs;
}

} // namespace

DataAccessSearch SystemDataAccessSearch() {
    DataAccessSearch search;
    for (const QString& p : QCoreApplication::libraryPaths())
        search.pluginDirectories += p;
    for (const QString& d : qEnvironmentVariable("LD_LIBRARY_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        search.libraryDirectories += d;
    search.libraryDirectories += LdSoConfDirectories(QStringLiteral("/etc/ld.so.conf"), 0);
    search.libraryDirectories +=
        {QStringLiteral("/lib64"), QStringLiteral("/usr/lib64"), QStringLiteral("/lib"), QStringLiteral("/usr/lib")};
    // Keeps the first occurrence of each folder, so the search order stays as built above.
    search.libraryDirectories.removeDuplicates();
    return search;
}

void SetDataAccessSearch(std::optional<DataAccessSearch> search) {
    SearchOverride() = std::move(search);
}

bool CheckDataAccessFiles() {
    const DataAccessSearch search = SearchOverride() ? *SearchOverride() : SystemDataAccessSearch();
    struct Needed {
        QString name;
        QStringList folders;
    };
    QStringList pluginFolders;
    for (const QString& p : search.pluginDirectories)
        pluginFolders += p + QStringLiteral("/sqldrivers");
    const Needed needed[] = {{QStringLiteral("libqsqlite.so"), pluginFolders},
                             {QStringLiteral("libsqlite3.so.0"), search.libraryDirectories}};
    bool result = true;
    // Goes on after a missing file, so the user learns of both in one check.
    for (const Needed& n : needed) {
        bool found = false;
        for (const QString& folder : n.folders)
            if (QFileInfo(QDir(folder).filePath(n.name)).isFile()) {
                found = true;
                break;
            }
        if (!found) {
            result = false;
            MsgBox(
                QCoreApplication::translate("Callers", "Caller Lookup cannot be enabled because the file %1 is missing")
                    .arg(n.name.toUpper()),
                Buttons::Ok, Icon::Exclamation);
        }
    }
    return result;
}

void OpenCallerStore() {
    auto& state = app::State();
    auto& settings = app::CurrentSettings();
    // Tested beforehand because OpenCallerConnection never creates a file.
    if (!QFileInfo::exists(settings.CallerDbPath)) {
        const Answer a = MsgBox(CreateQuestion, Buttons::YesNo, Icon::Question,
                                QCoreApplication::translate("Callers", "Data Access Error"));
        // The || means that CreateCallerStore runs only after Yes. Declining and a failed creation
        // end alike: DataEnabled 0 turns caller search off, so ArmCallerLookup does not bring the
        // question up again.
        if (a != Answer::Yes || !CreateCallerStore()) {
            state.CallerStoreOpen = false;
            settings.DataEnabled = 0;
            return;
        }
    }
    // The desk's connection name is fixed, so the old connection must be gone before a new one is
    // opened under it.
    if (Store())
        CloseCallerStore();

    EngineError error;
    QSqlDatabase db = OpenCallerConnection(StoreConnection(), settings.CallerDbPath, error);
    if (db.isValid()) {
        auto store = std::make_unique<OpenStore>();
        // The seeks read the table through its primary index on the folded key.
        if ((store->seekAtOrAfter =
                 Prepare(db, QStringLiteral(R"(SELECT "Name", "Company", "Phone" FROM "Caller" WHERE "NameKey" >= ?
                                   ORDER BY "NameKey" LIMIT 1)"),
                         error)) &&
            (store->seekEqual =
                 Prepare(db, QStringLiteral(R"(SELECT "Name" FROM "Caller" WHERE "NameKey" = ?)"), error)) &&
            (store->insert = Prepare(
                 db,
                 QStringLiteral(R"(INSERT INTO "Caller" ("Name", "Company", "Phone", "NameKey") VALUES (?, ?, ?, ?))"),
                 error)) &&
            (store->update = Prepare(
                 db, QStringLiteral(R"(UPDATE "Caller" SET "Company" = ?, "Phone" = ? WHERE "NameKey" = ?)"), error))) {
            // Published only now, so no other function can meet a store with some of its
            // statements missing.
            Store() = std::move(store);
            state.CallerStoreOpen = true;
            return;
        }
        // The order matters: first the queries, then this copy of the handle, then the connection.
        // Qt expects nothing to use a connection any more when it is removed.
        store.reset();
        db = QSqlDatabase();
        DropCallerConnection(StoreConnection());
    }
    // Reached when either the connection or a statement failed; `error` holds whichever came
    // first.
    state.CallerStoreOpen = false;
    MsgBox(QCoreApplication::translate("Callers", "Err Opening Caller Database.") + app::LineBreak + error.text);
}

bool CreateCallerStore() {
    EngineError error;
    if (CreateCallerDatabase(app::CurrentSettings().CallerDbPath, error))
        return true;
    MsgBox(error.text);
    return false;
}

void CloseCallerStore() {
    // Looks at both the flag and the pointer, so a second call does nothing, while a store left
    // with only one of them set is still closed.
    if (!app::State().CallerStoreOpen && !Store())
        return;
    // Destroys the prepared queries before their connection is removed.
    Store().reset();
    DropCallerConnection(StoreConnection());
    app::State().CallerStoreOpen = false;
}

// True means that a write transaction is open on the desk's connection and must be ended, which
// SaveCaller does through FinishWrite.
bool BeginAddCaller() {
    return BeginWrite(false);
}
// As BeginAddCaller, but it also needs the key left by SaveCaller's last seek.
bool BeginEditCaller() {
    return BeginWrite(true);
}

std::optional<CallerRow> SeekCallerAtOrAfter(const QString& text, QString* error) {
    auto& store = Store();
    if (!store) {
        if (error)
            *error = QStringLiteral("The caller database is not open.");
        return std::nullopt;
    }
    QSqlQuery& q = *store->seekAtOrAfter;
    q.bindValue(0, CallerKey(text));
    std::optional<CallerRow> row;
    if (!q.exec()) {
        if (error)
            *error = MapEngineError(q.lastError()).text;
    } else if (q.next()) {
        // The values are copied out before finish() gives up the row.
        row = CallerRow{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    } else if (q.lastError().isValid()) {
        // next() returns false both at the end of the rows and on a failure; only a valid
        // lastError tells them apart. With neither row nor error, the text sorts after every
        // stored name.
        if (error)
            *error = MapEngineError(q.lastError()).text;
    }
    // Done with the statement at once, so this connection holds no read snapshot between keystrokes.
    q.finish();
    return row;
}

void SaveCaller(const QString& callerName, const QString& company, const QString& phone) {
    auto& store = Store();
    if (!store)
        return;
    const QString key = CallerKey(Text(callerName));
    QSqlQuery& seek = *store->seekEqual;
    seek.bindValue(0, key);
    // Cleared before the seek, so a failed or empty one cannot leave the previous caller's key for
    // BeginEditCaller.
    store->currentKey.reset();
    if (!seek.exec()) {
        MsgBox(MapEngineError(seek.lastError()).text);
        return;
    }
    const bool found = seek.next();
    if (found)
        store->currentKey = key;
    // Ends the read before the write transaction begins; a seek still open could hold an older
    // snapshot, from which the write lock may be refused.
    seek.finish();

    EngineError error;
    if (!found) {
        // The lock is taken only after the seek. If another connection adds the same key in
        // between, the primary key rejects the insert and the box below reports it.
        if (!BeginAddCaller())
            return;
        QSqlQuery& insert = *store->insert;
        insert.bindValue(0, Text(callerName));
        insert.bindValue(1, Text(company));
        insert.bindValue(2, Text(phone));
        insert.bindValue(3, key);
        if (!FinishWrite(insert, false, error))
            MsgBox(QCoreApplication::translate("Callers", "Error Adding Caller to Database.") + app::LineBreak +
                   error.text);
    } else {
        if (!BeginEditCaller())
            return;
        QSqlQuery& update = *store->update;
        update.bindValue(0, Text(company));
        update.bindValue(1, Text(phone));
        update.bindValue(2, key);
        // Expects a row, because the one found by the seek may have been deleted before the lock
        // was taken.
        if (!FinishWrite(update, true, error))
            MsgBox(QCoreApplication::translate("Callers", "Error Saving Changes to Caller.") + app::LineBreak +
                   error.text);
    }
}

std::vector<CallerRow> CallersWithPhone(const QString& digits) {
    std::vector<CallerRow> found;
    // Fewer than four digits would make the pattern below too loose, so they find nobody.
    if (!Store() || digits.size() < 4)
        return found;
    // The stored numbers are as people typed them: the last four digits narrow the scan, the digits compare.
    QSqlQuery q(QSqlDatabase::database(StoreConnection(), false));
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral(R"(SELECT "Name", "Company", "Phone" FROM "Caller" WHERE "Phone" LIKE ?)")))
        return found;
    // For 5550101234 the pattern is %1234%. A stored "(555) 010-1234" passes it and reduces to the
    // same digits, while "555-010-1234 x9" passes it too but reduces to 55501012349 and is
    // dropped.
    q.bindValue(0, QStringLiteral("%") + digits.right(4) + QStringLiteral("%"));
    // A failing query looks like no match: number recognition shows no message box.
    if (!q.exec())
        return found;
    while (q.next()) {
        QString stored;
        for (QChar c : q.value(2).toString())
            if (c.isDigit())
                stored += c;
        if (stored == digits)
            found.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    }
    return found;
}

} // namespace callnote::callers
