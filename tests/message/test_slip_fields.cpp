// The slip's field table: every reader (the form, the note text, the print, the logs, the history) finds
// each field through it, so a row missing, doubled or out of place would lose a field's text without a
// word.

#include "devices/PrintLayout.h"
#include "history/HistoryStore.h"
#include "logs/MessageLog.h"
#include "message/PhoneMessage.h"
#include "tests/support/TestWorld.h"
#include "windows/MainMsg.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <set>

using namespace callnote;
using namespace callnote::message;

TEST(SlipFieldsTest, EveryFieldHasExactlyOneRow) {
    std::set<int> seen;
    for (const SlipField& row : SlipFields) {
        EXPECT_GE(int(row.field), FirstField) << row.label.toStdString();
        EXPECT_LT(int(row.field), FieldSlots) << row.label.toStdString();
        EXPECT_TRUE(seen.insert(row.field).second) << "twice: " << row.label.toStdString();
        EXPECT_EQ(&FieldRow(row.field), &row);
        EXPECT_FALSE(row.label.isEmpty());
    }
    EXPECT_EQ(int(seen.size()), FieldSlots - FirstField);
    EXPECT_EQ(PhoneMessage{}.fields.size(), size_t(FieldSlots));
}

TEST(SlipFieldsTest, EveryLayoutOfTheTableCanBeWritten) {
    for (const auto place : {&SlipField::text, &SlipField::print}) {
        int tails = 0;
        for (size_t r = 0; r < SlipFields.size(); ++r) {
            const Place p = SlipFields[r].*place;
            // A field on the line of the row before needs a row before it that has a line.
            if (p == Place::SameLine) {
                ASSERT_GT(r, 0u);
                const Place before = SlipFields[r - 1].*place;
                EXPECT_TRUE(before == Place::OwnLine || before == Place::SameLine) << r;
            }
            if (p == Place::Tail) {
                ++tails;
                // The tail runs to the end of the text: nothing written may follow it.
                for (size_t after = r + 1; after < SlipFields.size(); ++after)
                    EXPECT_EQ(SlipFields[after].*place, Place::Absent) << after;
            }
        }
        EXPECT_EQ(tails, 1) << "the action block stands before the one tail field";
    }
    for (const SlipField& row : SlipFields)
        EXPECT_NE(row.text, Place::Heading) << "a heading is printed only";
}

TEST(SlipFieldsTest, EveryFieldWrittenToTheTextIsReadBack) {
    PhoneMessage msg;
    for (const SlipField& row : SlipFields)
        msg[row.field] = row.text == Place::Absent ? QString() : "value of " + row.label;
    const PhoneMessage back = ParseMessageText(BuildMessageText(msg), QString());
    for (const SlipField& row : SlipFields)
        EXPECT_EQ(back[row.field], msg[row.field]) << row.label.toStdString();
}

TEST(SlipFieldsTest, EveryColumnIsAPlainNameOfItsOwn) {
    std::set<QString> seen;
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9]*$"));
    for (const SlipField& row : SlipFields) {
        EXPECT_TRUE(plain.match(row.column).hasMatch()) << row.label.toStdString();
        EXPECT_TRUE(seen.insert(row.column.toLower()).second) << "twice: " << row.column.toStdString();
    }
}

namespace {

// The text of a printed page, as a reader of the paper sees it.
QString PrintedText(const PhoneMessage& msg, const QString& pdf) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    EXPECT_TRUE(devices::PrintPhoneMessage(printer, printer.resolution(), msg, msg[Note].split(u'\n')));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.waitForFinished(30000)) << "pdftotext did not finish";
    EXPECT_EQ(text.exitCode(), 0) << text.readAllStandardError().toStdString();
    return QString::fromUtf8(text.readAllStandardOutput());
}

} // namespace

class SlipFieldConsumersTest : public tests::TestWorld {};

// Every field holds a value of its own, and every consumer of the table must carry each: a row that one
// of them forgets fails here with the field's label.
TEST_F(SlipFieldConsumersTest, EveryFieldGoesThroughTheFormTextPrintLogsAndHistory) {
    PhoneMessage msg;
    const auto valueOf = [](const SlipField& row) { return QStringLiteral("Value%1Only").arg(int(row.field)); };
    for (const SlipField& row : SlipFields)
        msg[row.field] = valueOf(row);

    windows::MainMsg form;
    windows::ApplyToForm(form, msg);
    const PhoneMessage onForm = windows::ReadForm(form);
    const PhoneMessage text = ParseMessageText(BuildMessageText(msg), QString());
    const QString printed = PrintedText(msg, root() + QStringLiteral("/page.pdf"));
    const QString line = logs::BuildLogLine(msg);

    QString error;
    auto history = callers::HistoryStore::Open(root() + "/history.db", &error);
    ASSERT_TRUE(history) << error.toStdString();
    callers::HistoryRecord record;
    record.msg = msg;
    record.at = QDateTime::currentDateTime();
    const qint64 id = history->Add(record);
    ASSERT_NE(id, 0) << history->LastError().toStdString();
    const auto stored = history->Find(id);
    ASSERT_TRUE(stored);
    // The log line, imported into an empty history as on a first start.
    auto imports = callers::HistoryStore::Open(root() + "/imports.db", &error);
    ASSERT_TRUE(imports) << error.toStdString();
    WriteFile(root() + "/CNOTE.LOG", (line + QStringLiteral("\r\n")).toUtf8());
    const callers::ImportResult imported = imports->ImportLog(root() + "/CNOTE.LOG", callers::HistorySource::SentLog);
    EXPECT_EQ(imported.skipped, 0) << "the history's import takes the log line as malformed";
    const auto importedRows = imports->Page({}, 0, 10);
    ASSERT_EQ(importedRows.size(), 1u);

    for (const SlipField& row : SlipFields) {
        SCOPED_TRACE(row.label.toStdString());
        const QString value = valueOf(row);
        EXPECT_EQ(onForm[row.field].toStdString(), value.toStdString()) << "the form has no box for it";
        EXPECT_EQ(text[row.field].toStdString(), row.text == Place::Absent ? "" : value.toStdString())
            << "the note text";
        EXPECT_EQ(printed.contains(value), row.print != Place::Absent) << "the printed page";
        EXPECT_EQ(line.contains(value), row.logged) << "the log line";
        EXPECT_EQ(stored->msg[row.field].toStdString(), value.toStdString()) << "the history";
        EXPECT_EQ(importedRows.front().msg[row.field].toStdString(), row.logged ? value.toStdString() : "")
            << "the log's import";
    }
}
