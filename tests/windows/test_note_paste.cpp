// Pasting into the note field. Qt 6.4's text control crashed the program on the clipboard of an X11
// session that had never held anything; the suite runs this file on the offscreen platform and again on
// a virtual X display (tests/windows/extra.cmake), where that clipboard is real.

#include "tests/support/TestWorld.h"
#include "windows/MainMsg.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

using namespace callnote;

namespace {

class NotePasteTest : public tests::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        window = std::make_unique<windows::MainMsg>();
        window->show();
        QApplication::setActiveWindow(window.get());
        note()->setFocus();
        note()->setPlainText("Call back");
        note()->moveCursor(QTextCursor::End);
    }
    void TearDown() override {
        window.reset();
        TestWorld::TearDown();
    }
    QPlainTextEdit* note() const { return window->tbNote(); }
    void Restart() {
        note()->setPlainText("Call back");
        note()->moveCursor(QTextCursor::End);
    }
    // Both ways in, each from "Call back": Ctrl+V, and Edit › Paste acting on the focused box.
    void ExpectPastedBothWays(const QString& expected, const char* what) {
        Restart();
        QTest::keyClick(note(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(note()->toPlainText(), expected) << what << " (Ctrl+V)";
        Restart();
        ASSERT_EQ(QApplication::focusWidget(), note());
        window->mePaste()->trigger();
        EXPECT_EQ(note()->toPlainText(), expected) << what << " (Edit, Paste)";
    }
    std::unique_ptr<windows::MainMsg> window;
};

// First in the file: nothing in this process has touched the clipboard yet.
TEST_F(NotePasteTest, AClipboardThatNeverHeldAnythingPastesNothing) {
    ExpectPastedBothWays("Call back", "the message being written is kept");
}

TEST_F(NotePasteTest, OnlyThePlainTextOfTheClipboardGoesIn) {
    struct Case {
        const char* text; // null: no plain text
        const char* html; // null: none
        const char* expected;
    } cases[] = {
        {" at 3", nullptr, "Call back at 3"},           {" at 4", "<b>bold</b><img src=x>", "Call back at 4"},
        {nullptr, "<b>bold only</b>", "Call back"},     {"", nullptr, "Call back"},
        {"\nline two", nullptr, "Call back\nline two"},
    };
    for (const Case& c : cases) {
        auto* data = new QMimeData;
        if (c.text)
            data->setText(QString::fromUtf8(c.text));
        if (c.html)
            data->setHtml(QString::fromUtf8(c.html));
        QApplication::clipboard()->setMimeData(data);
        ExpectPastedBothWays(QString::fromUtf8(c.expected), c.text ? c.text : "(no text)");
        EXPECT_FALSE(note()->document()->toHtml().contains("<img")) << "no rich text in the note";
    }
}

} // namespace
