#pragma once

// A test world with caller search switched on and CNOTE.MDB in the world's data directory, plus direct
// access to the file through a connection of the test's own.

#include "app/Settings.h"
#include "app/State.h"
#include "callers/CallerDatabase.h"
#include "callers/CallerStore.h"
#include "tests/support/TestWorld.h"
#include "util/Prompt.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>

// Readable QStrings in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace callnote::tests {

class CallerWorld : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        callers::SetBusyTimeoutMs(50);
        app::CurrentSettings().DataEnabled = 1;
        app::CurrentSettings().DataDirectory = dataDir();
        app::CurrentSettings().CallerDbPath = DbPath();
    }
    void TearDown() override {
        callers::CloseCallerStore();
        if (QSqlDatabase::contains(PeekConnection))
            QSqlDatabase::removeDatabase(PeekConnection);
        callers::SetDataAccessSearch(std::nullopt);
        util::SetPromptHandler(nullptr);
        TestWorld::TearDown();
    }

    QString DbPath() const { return dataDir() + "CNOTE.MDB"; }

    // A created, opened store holding `rows` (name, company, phone).
    void MakeStore(const QList<QStringList>& rows = {}) {
        callers::EngineError error;
        ASSERT_TRUE(callers::CreateCallerDatabase(DbPath(), error)) << error.text.toStdString();
        for (const auto& r : rows)
            ASSERT_TRUE(Insert(r.value(0), r.value(1), r.value(2)).isEmpty());
        callers::OpenCallerStore();
        ASSERT_TRUE(app::State().CallerStoreOpen);
    }

    // A second connection of the test's own, as another user of the file would have.
    QSqlDatabase Peek() {
        if (QSqlDatabase::contains(PeekConnection))
            return QSqlDatabase::database(PeekConnection);
        auto db = QSqlDatabase::addDatabase("QSQLITE", PeekConnection);
        db.setDatabaseName(DbPath());
        EXPECT_TRUE(db.open());
        return db;
    }

    // Inserts a row the way the program does; returns the engine's error text, empty on success.
    QString Insert(const QString& name, const QString& company, const QString& phone) {
        QSqlQuery q(Peek());
        q.prepare(R"(INSERT INTO "Caller" ("Name", "Company", "Phone", "NameKey") VALUES (?, ?, ?, ?))");
        q.addBindValue(name);
        q.addBindValue(company.isNull() ? QVariant() : QVariant(company));
        q.addBindValue(phone.isNull() ? QVariant() : QVariant(phone));
        q.addBindValue(callers::CallerKey(name));
        return q.exec() ? QString() : q.lastError().databaseText();
    }

    // Every row, ordered by key: "Name|Company|Phone", null shown as "<null>".
    QStringList Rows() {
        QStringList rows;
        QSqlQuery q(Peek());
        EXPECT_TRUE(q.exec(R"(SELECT "Name", "Company", "Phone" FROM "Caller" ORDER BY "NameKey")"));
        while (q.next()) {
            QStringList f;
            for (int i = 0; i < 3; ++i)
                f << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
            rows << f.join('|');
        }
        return rows;
    }

    // Texts of the message boxes asked since the last call.
    static QStringList Asked() {
        QStringList texts;
        for (const auto& p : util::prompts::TakeAsked())
            texts << p.text;
        return texts;
    }

    static inline const QString PeekConnection = QStringLiteral("test-peek");
};

} // namespace callnote::tests
