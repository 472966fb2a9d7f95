// The help manual names the program's menus, buttons and boxes exactly as the windows show them, with
// the access keys and shortcut keys the program really has.

#include "message/PhoneMessage.h"
#include "tests/support/TestWorld.h"
#include "windows/AutoDial.h"
#include "windows/Callers.h"
#include "windows/MainMsg.h"
#include "windows/PrintMsg.h"
#include "windows/frmDataOptions.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <memory>

namespace {

using callnote::tests::TestWorld;

QString ManualHtml() {
    QFile file(QStringLiteral(CALLNOTE_SOURCE_DIR "/doc/cnote.html"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// How a caption reads in running text: without its access-key mark and without a closing colon.
QString Plain(QString caption) {
    caption.remove(QLatin1Char('&'));
    if (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    return caption.simplified();
}

// A menu caption as the manual's menu table writes it: the access key underlined.
QString Underlined(const QString& caption) {
    const qsizetype at = caption.indexOf(QLatin1Char('&'));
    if (at < 0 || at + 1 >= caption.size())
        return caption.toHtmlEscaped();
    return caption.left(at).toHtmlEscaped() + "<u>" + caption.mid(at + 1, 1).toHtmlEscaped() + "</u>" +
           caption.mid(at + 2).toHtmlEscaped();
}

// "Ctrl+N" as the manual writes it: <kbd>Ctrl</kbd>+<kbd>N</kbd>.
QString Keys(const QKeySequence& shortcut) {
    QStringList parts = shortcut.toString(QKeySequence::PortableText).split(QLatin1Char('+'));
    for (auto& p : parts)
        p = "<kbd>" + p + "</kbd>";
    return parts.join(QLatin1Char('+'));
}

// Every caption with words that a window shows in buttons, check boxes and labels, plus its title.
QStringList Captions(const QWidget& window, const QStringList& dynamic) {
    QStringList out;
    if (!window.windowTitle().isEmpty())
        out << window.windowTitle();
    for (const auto* button : window.findChildren<QAbstractButton*>())
        if (!dynamic.contains(button->objectName()))
            out << button->text();
    for (const auto* label : window.findChildren<QLabel*>())
        if (!dynamic.contains(label->objectName()) && label->textFormat() != Qt::RichText)
            out << label->text();
    // Arrows such as the record navigator's "|<" and ">|" are pictures, not names.
    out.removeIf([](const QString& c) { return !c.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))); });
    return out;
}

class Manual : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        html = ManualHtml();
        ASSERT_FALSE(html.isEmpty());
        text = QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
    }
    void ExpectNamed(const QStringList& captions, const char* window) {
        for (const auto& caption : captions)
            EXPECT_TRUE(text.contains(Plain(caption))) << window << ": \"" << Plain(caption).toStdString() << "\"";
    }
    QString html, text;
};

TEST_F(Manual, MenuTableMatchesTheMainWindowsMenus) {
    callnote::windows::MainMsg window;
    QStringList rows = html.split(QStringLiteral("<tr>"));
    for (auto& r : rows)
        r = r.left(r.indexOf(QStringLiteral("</tr>")));
    int items = 0;
    for (const QAction* top : window.menuBar()->actions()) {
        ASSERT_NE(top->menu(), nullptr);
        EXPECT_TRUE(html.contains(Underlined(top->text()))) << top->text().toStdString();
        for (const QAction* item : top->menu()->actions()) {
            if (item->isSeparator())
                continue;
            ++items;
            const QString caption = Underlined(item->text());
            const auto row =
                std::find_if(rows.begin(), rows.end(), [&](const QString& r) { return r.contains(caption); });
            ASSERT_NE(row, rows.end()) << "no row for " << item->text().toStdString();
            if (!item->shortcut().isEmpty())
                EXPECT_TRUE(row->contains(Keys(item->shortcut())))
                    << item->text().toStdString() << " " << Keys(item->shortcut()).toStdString();
            else
                EXPECT_FALSE(row->contains(QStringLiteral("<kbd>"))) << item->text().toStdString();
        }
    }
    EXPECT_GT(items, 20);
}

TEST_F(Manual, NamesEveryControlOfTheWindowsItDescribes) {
    callnote::windows::MainMsg mainWindow;
    // laBy and laBanner change with the message on display; the manual names both of their texts.
    ExpectNamed(Captions(*mainWindow.clientArea(), {"laBy"}), "main window");
    callnote::windows::AutoDial dialer;
    ExpectNamed(Captions(dialer, {}), "dialer");
    callnote::windows::PrintMsg print(nullptr, callnote::message::PhoneMessage{}, {});
    // laDevice names the printer of this machine.
    ExpectNamed(Captions(print, {"laDevice"}), "print dialog");
    // The search label reads "Search String: [NONE]" until a search; the explanation is a long text.
    callnote::windows::Callers browser;
    ExpectNamed(Captions(browser, {"lblSearchString"}), "caller browser");
    callnote::windows::frmDataOptions callerSearch;
    ExpectNamed(Captions(callerSearch, {"lblPrompt"}), "caller search options");
}

TEST_F(Manual, ShowsAPictureOfEachMainWindow) {
    // Made by the screenshot script; the manual already leaves their places.
    for (const char* picture :
         {"main-window.png", "compose.png", "preferences.png", "dialer.png", "print-dialog.png", "caller-browser.png"})
        EXPECT_TRUE(html.contains(QStringLiteral("src=\"images/%1\"").arg(QLatin1String(picture)))) << picture;
    const QRegularExpression image(QStringLiteral("<img [^>]*>"));
    const QRegularExpression source(QStringLiteral(" src=\"([^\"]+)\""));
    int pictures = 0;
    for (auto it = image.globalMatch(html); it.hasNext();) {
        const QString tag = it.next().captured(0);
        EXPECT_TRUE(tag.contains(QStringLiteral(" alt=\""))) << "a picture without alt text";
        // Every picture the manual names is there, a real PNG, beside the manual.
        const QString src = source.match(tag).captured(1);
        ASSERT_FALSE(src.isEmpty()) << tag.toStdString();
        QFile file(QStringLiteral(CALLNOTE_SOURCE_DIR "/doc/") + src);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << src.toStdString() << " is missing";
        EXPECT_TRUE(file.read(8) == QByteArray("\x89PNG\r\n\x1a\n", 8)) << src.toStdString() << " is not a PNG";
        ++pictures;
    }
    EXPECT_GE(pictures, 6);
}

} // namespace
