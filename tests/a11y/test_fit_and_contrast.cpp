// Every window and dialog, opened offscreen in a light and in a dark desktop palette: each label's,
// button's and check box's text fits its control in the control's own font, each control stays inside its
// window and inside the painted frame that holds it, and the fixed-look windows keep their text readable
// (contrast of at least 4.5:1) whatever the theme. CTest runs this program at 96, 120 and 144 dots per
// inch with the DejaVu and the Noto fonts, and with the common desktop fonts (DejaVu Sans, Noto Sans,
// Cantarell) set as the desktop's font at 10, 11 and 12 points at 96 and 144 dots per inch, each time in
// English and in every shipped language (tests/a11y/extra.cmake).

#include "app/State.h"
#include "callers/CallerStore.h"
#include "history/HistoryStore.h"
#include "mail/MailDialogs.h"
#include "message/PhoneMessage.h"
#include "notify/Announce.h"
#include "platform/imap/ui/ImapLogonDialog.h"
#include "platform/mailroom/ui/MailroomDialogs.h"
#include "startup/frmStubNotifier.h"
#include "tests/support/TestWorld.h"
#include "util/Languages.h"
#include "util/ui/Display.h"
#include "util/ui/Drawing.h"
#include "util/ui/Modal.h"
#include "windows/About.h"
#include "windows/AutoDial.h"
#include "windows/Callers.h"
#include "windows/GetDir.h"
#include "windows/GetDir2.h"
#include "windows/History.h"
#include "windows/MailService.h"
#include "windows/MainMsg.h"
#include "windows/Notifier.h"
#include "windows/Preferences.h"
#include "windows/PrintMsg.h"
#include "windows/Reports.h"
#include "windows/frmDataOptions.h"
#include "windows/frmInputBox.h"
#include "windows/frmLogOptions.h"
#include "windows/frmRecipients.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

namespace callnote {
namespace {

using Opener = std::function<void(const std::function<void(QWidget&, bool fixedLook)>&)>;

// The "darker" colour scheme of a common Linux theme tool, role by role in QPalette's order; disabled
// texts in mid gray.
QPalette DarkPalette() {
    const char* colours[] = {"#ffffff", "#424245", "#979797", "#5e5c5b", "#302f2e", "#4a4947", "#ffffff",
                             "#ffffff", "#ffffff", "#3d3d3d", "#222020", "#e7e4e0", "#12608a", "#f9f9f9",
                             "#0986d3", "#a70b06", "#5c5b5a", "#ffffff", "#3f3f36", "#ffffff"};
    QPalette p;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (int role = 0; role < int(std::size(colours)); ++role)
            if (role != QPalette::NoRole)
                p.setColor(group, QPalette::ColorRole(role), QColor(QLatin1String(colours[role])));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
        p.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
    return p;
}

QString Plain(QString text) {
    // "&&" is a literal ampersand, a lone "&" marks the access key.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

std::string Who(const QWidget& w) {
    return (w.window()->objectName() + QLatin1Char('/') +
            (w.objectName().isEmpty() ? QString::fromLatin1(w.metaObject()->className()) : w.objectName()))
        .toStdString();
}

// A text cut short on purpose ends in an ellipsis and carries the whole text as its tool tip.
bool ElidedWithTip(const QWidget& w, const QString& shown) {
    return shown.endsWith(QChar(0x2026)) && !w.toolTip().isEmpty();
}

void ExpectTextsFit(QWidget& window) {
    // The caption in a title bar: the window manager's bold font, with room for the window's icon and
    // three title buttons (about 96 pixels in common themes).
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    EXPECT_LE(QFontMetrics(titleFont).horizontalAdvance(window.windowTitle()) + 96, window.width())
        << window.objectName().toStdString()
        << " has a caption too long for its title bar: " << window.windowTitle().toStdString();
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || w->window() != &window)
            continue;
        const QFontMetrics fm(w->font());
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
                continue;
            const QRect room =
                label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
            const int indent = label->indent() > 0 ? label->indent() : 0;
            const QString text = label->buddy() ? Plain(label->text()) : label->text();
            if (label->wordWrap()) {
                const QRect needed = fm.boundingRect(QRect(0, 0, room.width() - indent, 10000),
                                                     int(label->alignment()) | Qt::TextWordWrap, text);
                // One pixel of a last line's leading may fall outside.
                EXPECT_LE(needed.height() - 1, room.height())
                    << Who(*w) << " wraps to more lines than it has: " << text.toStdString();
                EXPECT_LE(needed.width(), room.width() - indent)
                    << Who(*w) << " has a word too long: " << text.toStdString();
            } else if (!ElidedWithTip(*label, text)) {
                EXPECT_LE(fm.horizontalAdvance(text) + indent, room.width())
                    << Who(*w) << " is cut: " << text.toStdString();
                EXPECT_LE(fm.tightBoundingRect(text).height(), room.height())
                    << Who(*w) << " is too low for its font: " << text.toStdString();
            }
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const QString text = Plain(button->text());
            if (!ElidedWithTip(*button, text)) {
                EXPECT_LE(fm.horizontalAdvance(text), room.width()) << Who(*w) << " is cut: " << text.toStdString();
            }
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            auto* box = static_cast<QAbstractButton*>(w);
            QStyleOptionButton option;
            option.initFrom(box);
            option.text = box->text();
            const auto element =
                qobject_cast<QCheckBox*>(w) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
            const QRect room = box->style()->subElementRect(element, &option, box);
            const QString text = Plain(box->text());
            EXPECT_LE(fm.horizontalAdvance(text), room.width()) << Who(*w) << " is cut: " << text.toStdString();
        } else {
            continue;
        }
        // Nothing runs off its window, or out of the painted frame it sits in.
        const QRect place(w->mapTo(&window, QPoint(0, 0)), w->size());
        // (A part the window's size hides on purpose, as the dialer's setup, lies wholly outside.)
        if (window.rect().intersects(place)) {
            EXPECT_TRUE(window.rect().contains(place)) << Who(*w) << " runs off its window";
        }
        QList<QWidget*> painters = window.findChildren<QWidget*>();
        painters << &window;
        for (QWidget* host : painters) {
            if (host != &window && !host->isAncestorOf(w))
                continue;
            QRect inHost(w->mapTo(host, QPoint(0, 0)), w->size());
            // A one-line label takes only the room its text needs, where its alignment puts it.
            if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap()) {
                const QSize text(QFontMetrics(label->font()).horizontalAdvance(Plain(label->text())) + label->indent(),
                                 label->contentsRect().height());
                inHost = QStyle::alignedRect(
                    label->layoutDirection(), label->alignment(), text,
                    label->contentsRect().translated(inHost.topLeft() - label->pos() + label->pos()));
            }
            for (const QVariant& v : host->property(util::PaintedFramesProperty).toList()) {
                const QRect frame = v.toRect().adjusted(3, 3, -3, -3); // inside the groove
                // A group's title sits on the frame's top line.
                const bool title =
                    qobject_cast<QLabel*>(w) && inHost.top() <= frame.top() + 2 && inHost.bottom() >= frame.top();
                if (frame.contains(inHost.center()) && !title) {
                    EXPECT_TRUE(frame.contains(inHost))
                        << Who(*w) << " runs into its frame: " << inHost.right() << " > " << frame.right();
                }
            }
        }
    }
}

void ExpectReadable(QWidget& window) {
    const auto expect = [&](const QWidget& w, QPalette::ColorRole fg, QPalette::ColorRole bg) {
        for (auto group : {QPalette::Active, QPalette::Inactive}) {
            const double ratio = util::ContrastRatio(w.palette().color(group, fg), w.palette().color(group, bg));
            EXPECT_GE(ratio, 4.5) << Who(w) << " text role " << int(fg) << " on " << int(bg) << ": " << ratio;
        }
    };
    expect(window, QPalette::WindowText, QPalette::Window);
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || w->window() != &window)
            continue;
        if (qobject_cast<QAbstractButton*>(w))
            expect(*w, QPalette::ButtonText, QPalette::Button);
        else if (qobject_cast<QLabel*>(w))
            expect(*w, w->foregroundRole(), QPalette::Window);
        else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractScrollArea*>(w)) {
            expect(*w, QPalette::Text, QPalette::Base);
            expect(*w, QPalette::HighlightedText, QPalette::Highlight);
        }
    }
}

struct Case {
    const char* name;
    bool fixedLook;
    std::function<std::unique_ptr<QWidget>()> make;
};

class FitAndContrast : public tests::TestWorld, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        util::DetectLargeFonts();
        saved_ = QApplication::palette();
        QApplication::setPalette(GetParam() ? DarkPalette() : QApplication::style()->standardPalette());
    }
    void TearDown() override {
        QApplication::setPalette(saved_);
        TestWorld::TearDown();
    }
    void CheckEveryWindow();
    void Check(QWidget& window, bool fixedLook) {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.grab(); // paints the frames, which note where they are
        ExpectTextsFit(window);
        if (fixedLook)
            ExpectReadable(window);
    }
    // Opens a dialog that lives only inside the call that shows it.
    void Through(const std::function<void()>& open) {
        bool seen = false;
        util::modals::QueueHandler([&](QDialog& dialog) {
            seen = true;
            Check(dialog, false);
        });
        open();
        EXPECT_TRUE(seen);
    }

private:
    QPalette saved_;
};

// The languages to check: CALLNOTE_FIT_LANGUAGES ("de,fr,es"; "en" is always there), the English texts
// first.
QStringList FitLanguages() {
    QStringList languages{QStringLiteral("en")};
    for (const QString& l : qEnvironmentVariable("CALLNOTE_FIT_LANGUAGES").split(u',', Qt::SkipEmptyParts))
        if (!languages.contains(l))
            languages << l;
    return languages;
}

TEST_P(FitAndContrast, EveryWindowAndDialog) {
    // The desktop's own font, as a platform theme hands it to the program: CALLNOTE_FIT_FONT="Cantarell,11".
    const QStringList desktopFont = qEnvironmentVariable("CALLNOTE_FIT_FONT").split(u',');
    const QFont savedFont = QApplication::font();
    if (desktopFont.size() == 2) {
        QFont font(desktopFont[0]);
        font.setPointSizeF(desktopFont[1].toDouble());
        QApplication::setFont(font);
        // The family must be there: a missing one would quietly test another font.
        ASSERT_EQ(QFontInfo(QApplication::font()).family(), desktopFont[0]);
    }
    for (const QString& language : FitLanguages()) {
        SCOPED_TRACE(language.toStdString());
        if (language == QLatin1String("en"))
            util::RemoveTranslations();
        else
            ASSERT_EQ(util::InstallTranslations(QLocale(language)), language);
        CheckEveryWindow();
    }
    util::RemoveTranslations();
    const QString family = QFontInfo(QApplication::font()).family();
    QApplication::setFont(savedFont);
    // The display's dots per inch as the desktop sets them; Qt draws 144 as 72 at a scale of 2.
    const QScreen* screen = QApplication::primaryScreen();
    const int dpi = screen ? int(std::lround(screen->logicalDotsPerInch() * screen->devicePixelRatio())) : 0;
    std::printf("fit: font \"%s\" %s pt, %d dpi (scale %g), %s palette, languages %s: %s\n", qPrintable(family),
                desktopFont.size() == 2 ? qPrintable(desktopFont[1]) : "default", dpi,
                screen ? screen->devicePixelRatio() : 1.0, GetParam() ? "dark" : "light",
                qPrintable(FitLanguages().join(u' ')), HasFailure() ? "CUT" : "fits");
}

void FitAndContrast::CheckEveryWindow() {
    const Case cases[] = {
        {"MainMsg", true, [] { return std::make_unique<windows::MainMsg>(); }},
        {"About", true, [] { return std::make_unique<windows::About>(); }},
        {"Notifier", true,
         [] {
             auto n = std::make_unique<windows::Notifier>(nullptr, nullptr);
             n->setAttribute(Qt::WA_DeleteOnClose, false);
             n->Label1->setText(notify::NotifierLabelText(99));
             return n;
         }},
        {"frmStubNotifier", true,
         [] {
             auto n = std::make_unique<startup::frmStubNotifier>(nullptr);
             n->setAttribute(Qt::WA_DeleteOnClose, false);
             return n;
         }},
        {"AutoDial", false, [] { return std::make_unique<windows::AutoDial>(); }},
        {"Callers", false,
         [this] {
             // The browser opens its table from a timer once shown: a store with a caller must be there,
             // or a box asks for one whenever the timer fires in time.
             app::CurrentSettings().CallerDbPath = dataDir() + QStringLiteral("CNOTE.MDB");
             if (!QFile::exists(app::CurrentSettings().CallerDbPath)) {
                 EXPECT_TRUE(callers::CreateCallerStore());
                 callers::OpenCallerStore();
                 callers::SaveCaller(QStringLiteral("Erika Mustermann"), QStringLiteral("Example Travel"),
                                     QStringLiteral("555-0142"));
                 callers::CloseCallerStore();
             }
             return std::make_unique<windows::Callers>();
         }},
        {"GetDir", false,
         [this] {
             auto picker = std::make_unique<windows::GetDir>();
             // A deep path with long folder names, as a real home folder has.
             const QString deep = root() + QStringLiteral("/Projects/Callnote Customer Records 2026");
             QDir().mkpath(deep + QStringLiteral("/A folder with a rather long name"));
             picker->SetPath(deep);
             return picker;
         }},
        {"Preferences", false, [] { return std::make_unique<windows::Preferences>(); }},
        {"PrintMsg", false,
         [] { return std::make_unique<windows::PrintMsg>(nullptr, message::PhoneMessage{}, QStringList{}); }},
        {"frmDataOptions", false, [] { return std::make_unique<windows::frmDataOptions>(); }},
        {"History", false, [] { return std::make_unique<windows::History>(); }},
        {"Reports", false, [] { return std::make_unique<windows::Reports>(callers::DeskHistory()); }},
        {"frmInputBox", false, [] { return std::make_unique<windows::frmInputBox>(); }},
        {"frmLogOptions", false, [] { return std::make_unique<windows::frmLogOptions>(); }},
        {"frmRecipients", false, [] { return std::make_unique<windows::frmRecipients>(); }},
        {"MailService", false,
         [] {
             auto d = std::make_unique<windows::MailService>();
             d->Show(mail::LoadMailServiceChoice());
             return d;
         }},
        {"ImapLogonDialog", false,
         [] {
             platform::imap::LogonDetails details;
             details.error = QStringLiteral("The server refused the password.");
             return std::make_unique<platform::imap::ui::ImapLogonDialog>(details);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = c.make();
        Check(*window, c.fixedLook);
        if (c.name == std::string("MainMsg")) {
            // The banner in its other colour, while Urgent is ticked.
            static_cast<windows::MainMsg&>(*window).chMsg(5)->setChecked(true);
            Check(*window, true);
        }
        if (c.name == std::string("AutoDial")) {
            static_cast<windows::AutoDial&>(*window).ExpandDialerSetup();
            Check(*window, false);
        }
        if (c.name == std::string("MailService")) {
            // The office's servers chosen, with a trial's report of several lines.
            auto& d = static_cast<windows::MailService&>(*window);
            d.optOffice->setChecked(true);
            d.lblReport->setText(QStringLiteral(
                "Not everything worked.\nIMAP: logged on to mail.example.org:993 as jroe@example.org.\n"
                "SMTP: The server mail.example.org:465 did not accept the user name or password.\n"
                "Directory: The certificate of the directory ldap.example.org:636 was refused: it does not "
                "name the host ldap.example.org."));
            QApplication::processEvents(); // the window grows to the report, as it does after Test
            Check(*window, false);
        }
        if (c.name == std::string("GetDir")) {
            windows::GetDir2 create(static_cast<windows::GetDir&>(*window));
            Check(create, false);
        }
    }

    platform::mailroom::MailroomDialogs dialogs;
    const std::vector<mail::MailPerson> people{{QStringLiteral("Alice Example"), QStringLiteral("alice")},
                                               {QStringLiteral("Bob Example"), QStringLiteral("bob")}};
    Through([&] {
        mail::LogonForm form;
        form.folder = root();
        form.me = people[0];
        form.people = [&](const QString&) { return people; };
        dialogs.Logon({}, form);
    });
    Through([&] { dialogs.PickName({}, QStringLiteral("Ex"), people); });
    Through([&] { dialogs.Address({}, {}, {}, people); });
}

// The call history's columns hold their texts whole: "When" in the desktop's date form and font, with
// the latest moment of a day at its widest, and every heading.
TEST_P(FitAndContrast, TheCallHistorysColumnsHoldTheirTexts) {
    const QStringList desktopFont = qEnvironmentVariable("CALLNOTE_FIT_FONT").split(u',');
    const QFont savedFont = QApplication::font();
    if (desktopFont.size() == 2) {
        QFont font(desktopFont[0]);
        font.setPointSizeF(desktopFont[1].toDouble());
        QApplication::setFont(font);
    }
    auto* store = callers::DeskHistory();
    ASSERT_TRUE(store);
    callers::HistoryRecord call;
    call.direction = callers::HistoryDirection::Received;
    call.msg[message::CallerName] = QStringLiteral("Erika Mustermann");
    call.at = QDateTime(QDate(2027, 12, 28), QTime(12, 58));
    store->Add(call);
    for (const QString& language : FitLanguages()) {
        SCOPED_TRACE(language.toStdString());
        if (language == QLatin1String("en"))
            util::RemoveTranslations();
        else
            util::InstallTranslations(QLocale(language));
        windows::History history(nullptr, QString(), store);
        history.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&history));
        auto* table = history.findChild<QTableView*>(QStringLiteral("lvCalls"));
        ASSERT_TRUE(table);
        ASSERT_GE(table->model()->rowCount(), 1);
        const QFontMetrics fm = table->fontMetrics();
        const QString when = table->model()->index(0, 0).data().toString();
        // The cell's own margins: a few pixels each side.
        EXPECT_LE(fm.horizontalAdvance(when) + 8, table->columnWidth(0)) << "When is cut: " << when.toStdString();
        for (int c = 0; c < table->model()->columnCount(); ++c) {
            const QString heading = table->model()->headerData(c, Qt::Horizontal).toString();
            EXPECT_LE(table->horizontalHeader()->fontMetrics().horizontalAdvance(heading) + 8,
                      table->horizontalHeader()->sectionSize(c))
                << "heading cut: " << heading.toStdString();
        }
    }
    util::RemoveTranslations();
    QApplication::setFont(savedFont);
}

INSTANTIATE_TEST_SUITE_P(Palettes, FitAndContrast, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });

} // namespace
} // namespace callnote
