// The main window's layout: every control in its place at 100 % and 125 %, tab order, menus, the
// composing state at start, the urgent banner, the drawn frames and the pending list's columns.

#include "app/State.h"
#include "tests/support/ShowActive.h"
#include "tests/support/TestWorld.h"
#include "util/ui/Display.h"
#include "util/ui/Modal.h"
#include "windows/MainMsg.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <memory>

using namespace callnote;
using windows::MainMsg;

namespace {

// A control's object name and its rectangle within the client area, in pixels at 100 %. The layout
// test scales these numbers itself, so the table is kept for the normal size alone.
struct Place {
    const char* name;
    int left, top, width, height;
};

// Every visible control with its pixel place on the form.
const Place Places[] = {
    {"cbCompose", 3, 4, 72, 24},          {"cbSend", 79, 4, 72, 24},
    {"cmdSave", 155, 4, 72, 24},          {"cbPrint", 231, 4, 72, 24},
    {"cbDelete", 307, 4, 72, 24},         {"cbGetNew", 383, 4, 72, 24},
    {"cbExit", 459, 4, 72, 24},           {"laBanner", 18, 40, 384, 22},
    {"laMsg0", 24, 66, 75, 17},           {"tbMsg1", 101, 63, 118, 20},
    {"tbMsg2", 223, 63, 71, 20},          {"laMsg2", 24, 90, 75, 17},
    {"tbMsg3", 100, 87, 123, 20},         {"picArrow", 223, 87, 17, 20},
    {"picCheck", 244, 86, 25, 22},        {"picAddressButton", 269, 86, 25, 22},
    {"lstRecipients", 109, 107, 131, 93}, {"laMsg3", 24, 116, 75, 17},
    {"tbMsg4", 101, 111, 193, 20},        {"laMsg4", 24, 138, 75, 17},
    {"tbMsg5", 101, 135, 193, 20},        {"laMsg5", 24, 162, 75, 17},
    {"tbMsg6", 101, 159, 164, 20},        {"Picture2", 269, 159, 25, 22},
    {"laMsg6", 24, 185, 75, 17},          {"tbMsg7", 101, 183, 415, 37},
    {"Label3", 90, 221, 27, 16},          {"laBy", 118, 221, 136, 15},
    {"chMsg0", 302, 61, 104, 18},         {"chMsg1", 302, 81, 104, 18},
    {"chMsg2", 302, 101, 104, 18},        {"chMsg3", 302, 121, 104, 18},
    {"chMsg4", 302, 142, 104, 19},        {"chMsg5", 302, 162, 104, 18},
    {"Label2", 414, 54, 104, 17},         {"chMsg6", 415, 76, 106, 18},
    {"chMsg7", 415, 96, 106, 18},         {"chMsg8", 415, 115, 106, 18},
    {"chMsg9", 415, 135, 106, 18},        {"cbForward", 420, 157, 87, 20},
    {"Label1", 24, 251, 145, 16},         {"lbMsgs", 24, 268, 494, 119},
};

// Scales a 100 % length to 125 %. In the default rounding mode nearbyint takes a half to the even
// neighbour, and halves are common here: 18 gives 22.5 and becomes 22, while 22 gives 27.5 and
// becomes 28. Rounding halves up would put some expected places a pixel off.
int Large(int v) {
    return int(std::nearbyint(v * 1.25));
}

// Gives each test a fresh main window inside a test world, without the program's startup, so no
// logon takes place and the pending list begins empty.
class MainWindowTest : public tests::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        window = std::make_unique<MainMsg>();
    }
    void TearDown() override {
        // The window is destroyed while the test world still stands, the reverse of the order in
        // SetUp.
        window.reset();
        TestWorld::TearDown();
    }
    // Shortcuts and access keys need the window to be the active one.
    void ShowActive() { ASSERT_TRUE(tests::ShowActive(*window)); }
    // Searches the client area at any depth, so controls inside a framed group are found as well.
    // An unknown name gives null, which callers check before use.
    QWidget* Control(const char* name) { return window->clientArea()->findChild<QWidget*>(QString::fromLatin1(name)); }

    std::unique_ptr<MainMsg> window;
};

// Runs the layout tests at both scales: the parameter is false for 100 % and true for 125 %.
// TearDown is inherited from the plain fixture.
class MainWindowLayout : public MainWindowTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        // Calls the world's SetUp directly and passes over MainWindowTest's, which would build the
        // window before the font size is set.
        tests::TestWorld::SetUp();
        // Must come before the window is made, so that the form is laid out at this scale from the
        // start.
        util::SetLargeFonts(GetParam());
        window = std::make_unique<MainMsg>();
    }
    // Turns a 100 % length into the one expected at the scale under test.
    int S(int v) const { return GetParam() ? Large(v) : v; }
};

} // namespace

TEST_P(MainWindowLayout, EveryControlSitsAtItsPixelPlace) {
    // At 125 % the expected size is 670 by 501, since 401 scales to 501.25.
    EXPECT_EQ(window->clientArea()->size(), QSize(S(536), S(401)));
    EXPECT_EQ(window->clientArea()->y(), window->menuBar()->height()) << "the form starts right below the menu bar";
    for (const Place& p : Places) {
        QWidget* w = Control(p.name);
        ASSERT_NE(w, nullptr) << p.name;
        // Left, top, width and height are rounded one by one, and the right edge follows from
        // them. For tbMsg4 at 125 % the left is 126 and the width 241, so it ends at 367; scaling
        // the edge 294 itself would give 368.
        EXPECT_EQ(w->geometry(), QRect(S(p.left), S(p.top), S(p.width), S(p.height))) << p.name;
    }
}

TEST_P(MainWindowLayout, FirstFrameIsDrawnAtItsScaledPlace) {
    window->show();
    const QImage image = window->clientArea()->grab().toImage();
    // Outer sunken rectangle gray at its top left, white at its bottom right; inner raised one the other
    // way round, two pixels in.
    const QRect frame = GetParam() ? QRect(12, 45, 644, 255) : QRect(10, 36, 515, 204);
    const QColor gray(128, 128, 128), white(255, 255, 255), form(192, 192, 192);
    EXPECT_EQ(image.pixelColor(frame.left(), frame.top()), gray);
    // A point halfway along the top, so that a frame drawn at its corners alone would not pass.
    EXPECT_EQ(image.pixelColor(frame.left() + frame.width() / 2, frame.top()), gray);
    // QRect's right() and bottom() are the last pixels inside: at 100 % they are 10 + 515 - 1 =
    // 524 and 36 + 204 - 1 = 239. That is why right() + 1 further down is already outside the
    // frame.
    EXPECT_EQ(image.pixelColor(frame.right(), frame.bottom()), white);
    EXPECT_EQ(image.pixelColor(frame.left() + 2, frame.top() + 2), white);
    EXPECT_EQ(image.pixelColor(frame.right() - 2, frame.bottom() - 2), gray);
    // Five pixels in lies past both rectangles, and the form's own gray must show there: the frame
    // is not filled.
    EXPECT_EQ(image.pixelColor(frame.left() + 5, frame.top() + 5), form);
    EXPECT_EQ(image.pixelColor(frame.right() + 1, frame.top() + frame.height() / 2), form);
    // The shadow line under the toolbar: gray, black below it.
    EXPECT_EQ(image.pixelColor(S(200), S(30)), gray);
    // The gray line is one pixel thick at either scale, so black follows at once: row 31 at 100 %,
    // and row 39 at 125 %, where 30 scales to 38.
    EXPECT_EQ(image.pixelColor(S(200), S(30) + 1), QColor(0, 0, 0));
}

TEST_P(MainWindowLayout, PendingListColumnsFollowTheFontAndTheListWidth) {
    window->LayOutPendingList();
    const auto* list = window->lbMsgs();
    // A run of capital M's measured in the window's own font. The text columns are derived from
    // it, so the expected widths follow whatever font the machine really uses.
    const int w = QFontMetrics(window->font()).horizontalAdvance(QStringLiteral("MMMMMMMMMMMMMMM"));
    // The tag column is two pixels narrower than the scaled picture width: 18 - 2 = 16 at 100 %,
    // and 22 - 2 = 20 at 125 %. These are the two numbers checked directly below.
    const int tag = S(18) - 2, margin = S(18);
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    EXPECT_EQ(list->font(), window->font());
    EXPECT_EQ(list->ColumnWidth(0), GetParam() ? 20 : 16);
    EXPECT_EQ(list->ColumnWidth(1), w + margin);
    EXPECT_EQ(list->ColumnWidth(2), int(std::nearbyint(0.75 * w)) + margin);
    // The last column takes what the others leave. The sum stays two pixels and a scroll bar's
    // width short of the list's 494, so the columns still fit when the vertical scroll bar is
    // there.
    EXPECT_EQ(list->ColumnWidth(0) + list->ColumnWidth(1) + list->ColumnWidth(2) + list->ColumnWidth(3),
              S(494) - 2 - scrollBar);
    EXPECT_EQ(tag, list->ColumnWidth(0));
    EXPECT_EQ(list->Picture(windows::TagPicture::Urgent).size(), QSize(S(18), S(16)));
}

// Runs every TEST_P of this suite once per scale; the lambda puts "Normal" or "LargeFonts" at the
// end of the test's name in place of a bare index.
INSTANTIATE_TEST_SUITE_P(Scale, MainWindowLayout, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "LargeFonts" : "Normal"; });

TEST_F(MainWindowTest, TabOrderRunsThroughTheFormThenTheToolbarThenThePictureButtons) {
    const QStringList expected{
        "tbMsg1",   "tbMsg2",   "lstRecipients", "tbMsg3",   "tbMsg4",    "tbMsg5",           "tbMsg6",  "tbMsg7",
        "chMsg0",   "chMsg1",   "chMsg2",        "chMsg3",   "chMsg4",    "chMsg5",           "chMsg6",  "chMsg7",
        "chMsg8",   "chMsg9",   "cbForward",     "lbMsgs",   "cbCompose", "cbSend",           "cmdSave", "cbPrint",
        "cbDelete", "cbGetNew", "cbExit",        "picArrow", "picCheck",  "picAddressButton", "Picture2"};
    QStringList chain;
    QWidget* w = Control("tbMsg1");
    // Qt's focus chain is a ring that also links labels, frames and the inner parts of controls.
    // The inner loop passes over whatever takes no focus or sits elsewhere than on the form or in
    // a group, so one control is noted in each round.
    for (int i = 0; i < expected.size(); ++i, w = w->nextInFocusChain()) {
        // The form's own controls sit on the form or in one of its framed groups.
        while (w->focusPolicy() == Qt::NoFocus ||
               (w->parentWidget() != window->clientArea() &&
                !w->parentWidget()->objectName().startsWith(QLatin1String("group:"))))
            w = w->nextInFocusChain();
        chain << w->objectName();
    }
    // The whole list is compared at once, so a failure shows both orders side by side.
    EXPECT_EQ(chain, expected);
    // Access keys of the labels lead to the field after them; "&To" skips the hidden pick list.
    EXPECT_EQ(window->laMsg(2)->buddy(), window->tbMsg(3));
    EXPECT_EQ(window->laMsg(6)->buddy(), window->tbMsg(7));
    EXPECT_EQ(window->Label1()->buddy(), window->lbMsgs());
}

TEST_F(MainWindowTest, AccessKeyOfALabelMovesTheFocusToItsField) {
    ShowActive();
    // The key goes to the window and not to a field. Alt+C belongs to the label "&Caller", which
    // is laMsg(3), and its field is tbMsg(4): label and field numbers differ by one here.
    QTest::keyClick(window.get(), Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), window->tbMsg(4));
    QTest::keyClick(window.get(), Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), window->tbMsg(3));
}

TEST_F(MainWindowTest, ControlsCarryTheirCaptionsFontsAndColours) {
    // One row for each label or button. The captions are kept with their ampersands, because
    // text() returns them that way and they set the access keys.
    struct Caption {
        const char* name;
        const char* caption;
        qreal points; // 0: the window's own font
        bool centred;
    };
    const Caption captions[] = {
        {"cbCompose", "Compose", 0, false},
        {"cbSend", "Send", 0, false},
        {"cmdSave", "Save", 0, false},
        {"cbPrint", "Print", 0, false},
        {"cbDelete", "Delete", 0, false},
        {"cbGetNew", "Get New", 0, false},
        {"cbExit", "Exit", 0, false},
        {"laBanner", "While You Were Out", 12, true},
        {"laMsg0", "&Date/Time", 0, false},
        {"laMsg2", "&To", 0, false},
        {"laMsg3", "&Caller", 0, false},
        {"laMsg4", "Of", 0, false},
        {"laMsg5", "&Phone", 0, false},
        {"laMsg6", "&Note", 0, false},
        {"Label3", "By", 0, false},
        {"laBy", "", 8.25, false},
        {"chMsg0", "Te&lephoned", 0, false},
        {"chMsg1", "&Returned Call", 0, false},
        {"chMsg2", "Ple&ase Call", 0, false},
        {"chMsg3", "&Will Call Back", 0, false},
        {"chMsg4", "&Stopped By", 0, false},
        {"chMsg5", "&Urgent", 0, false},
        {"Label2", "Follow-Up", 9.75, true},
        {"chMsg6", "Returned Call", 0, false},
        {"chMsg7", "Left Message", 0, false},
        {"chMsg8", "Try Again", 0, false},
        {"chMsg9", "Forwarded", 0, false},
        {"cbForward", "Forward...", 0, false},
        {"Label1", "Pending &Messages", 0, false},
    };
    EXPECT_DOUBLE_EQ(window->font().pointSizeF(), 8.25);
    for (const Caption& c : captions) {
        QWidget* w = Control(c.name);
        ASSERT_NE(w, nullptr) << c.name;
        const auto* label = qobject_cast<QLabel*>(w);
        const auto* button = qobject_cast<QAbstractButton*>(w);
        // The table mixes labels and buttons, which have no common text() method. Anything else
        // would leave both pointers null, so the test stops before reading the caption.
        ASSERT_TRUE(label || button) << c.name;
        EXPECT_EQ(label ? label->text() : button->text(), c.caption) << c.name;
        // A row with 0 points expects the window's own 8.25, so just the banner and "Follow-Up"
        // differ from it.
        EXPECT_DOUBLE_EQ(w->font().pointSizeF(), c.points ? c.points : 8.25) << c.name;
        EXPECT_FALSE(w->font().bold()) << c.name;
        // The centring is checked for labels alone; the column has no effect in a button's row.
        if (label) {
            EXPECT_EQ(bool(label->alignment() & Qt::AlignHCenter), c.centred) << c.name;
        }
    }
    EXPECT_TRUE(window->Label3()->alignment() & Qt::AlignRight) << "\"By\" stands right before the sender";
    EXPECT_EQ(window->Label2()->palette().color(QPalette::WindowText), QColor(0, 0, 128));
}

TEST_F(MainWindowTest, SenderNameStandsABlankAfterBy) {
    // "By" is right-aligned in a box that ends a pixel before the sender's box, so the name's first ink
    // must lie at least a blank's width inside its box.
    window->laBy()->setText("Bob Smith");
    window->show();
    const QImage image = window->clientArea()->grab().toImage();
    const QRect by = window->laBy()->geometry();
    // Stays -1 until a dark pixel is found, and the check after the loops tells "nothing drawn"
    // from a real position.
    int senderStart = -1;
    // Goes column by column from the left, so the first hit is the leftmost ink whatever its
    // height. The form's gray is 192, well above the limit of 96, so the background does not count
    // as ink. The break ends the column and the loop's condition ends the search.
    for (int x = by.left(); x <= by.right() && senderStart < 0; ++x)
        for (int y = by.top(); y <= by.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 96) {
                senderStart = x;
                break;
            }
    ASSERT_GE(senderStart, 0);
    // Measured in the label's own font. With the box starting at 118 and a blank of, say, 3
    // pixels, the first ink may lie at 121 or further right.
    const int blank = window->laBy()->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    EXPECT_GE(senderStart - by.left(), blank) << "\"By\" and the sender's name read as two words";
}

TEST_F(MainWindowTest, MenusHaveTheirCaptionsShortcutsAndNames) {
    // A row with a null name stands for a separator; an empty key means that the command has no
    // shortcut.
    struct Item {
        const char* name;
        const char* caption;
        const char* key;
    };
    const std::vector<std::pair<QString, std::vector<Item>>> menus = {
        {"&File",
         {{"mfCompose", "&Compose Message", "Ctrl+N"},
          {"mfAddress", "Get &Address", "Ctrl+A"},
          {"mfSend", "&Send Message", "Ctrl+S"},
          {"mfGetMessages", "&Get New Messages", "Ctrl+G"},
          {nullptr, nullptr, nullptr},
          {"mfSaveMsg", "Sa&ve Message", ""},
          {"mfPrint", "&Print Message", "Ctrl+P"},
          {nullptr, nullptr, nullptr},
          {"mFileExit", "E&xit", "Ctrl+Q"}}},
        {"&Edit",
         {{"meUndo", "&Undo", "Ctrl+Z"},
          {"meCut", "Cu&t", "Ctrl+X"},
          {"meCopy", "&Copy", "Ctrl+C"},
          {"mePaste", "&Paste", "Ctrl+V"},
          {"meDelete", "&Delete", "Del"},
          {nullptr, nullptr, nullptr},
          {"meClear", "C&lear Callnote", "Ctrl+L"},
          {"menDeleteMessage", "Delete Selected &Message", "Ctrl+T"},
          // The call history's items, after the specified ones.
          {nullptr, nullptr, nullptr},
          {"meFind", "&Find...", "Ctrl+F"},
          {"meMarkAllRead", "Mark &All Read", ""}}},
        {"&Options",
         {{"moPreferences", "&Preferences...", ""},
          {"moRecipients", "Recipient Pick &List...", ""},
          {"moLogs", "&Message Logs...", ""},
          {nullptr, nullptr, nullptr},
          {"moCallerPrefs", "&Caller Search...", ""},
          {"moCallers", "&Browse Caller Database...", ""},
          {nullptr, nullptr, nullptr},
          {"moDialer", "Phone &Dialer...", "Ctrl+D"},
          {"moReLogin", "&Re-Login to Mail Server", ""},
          {"moMailService", "Mail Ser&vice...", ""},
          {nullptr, nullptr, nullptr},
          {"moHistory", "&History...", ""},
          {"moCallerHistory", "Calls &from This Caller...", ""},
          // Incoming calls.
          {"moTakeCall", "&Take Message from Last Call", ""}}},
        {"&Help", {{"mhContents", "&Contents", "F1"}, {"mhAbout", "&About...", ""}}},
    };
    const auto bar = window->menuBar()->actions();
    // The number of menus, and below it the number of items in each, is asserted first, because
    // the loops use one index for both the real menu and the table.
    ASSERT_EQ(bar.size(), qsizetype(menus.size()));
    for (size_t m = 0; m < menus.size(); ++m) {
        EXPECT_EQ(bar[m]->text(), menus[m].first);
        const auto items = bar[m]->menu()->actions();
        ASSERT_EQ(items.size(), qsizetype(menus[m].second.size())) << menus[m].first.toStdString();
        for (size_t i = 0; i < size_t(items.size()); ++i) {
            const Item& want = menus[m].second[i];
            // Separators are actions in the menu's list too, so they hold a place in the table and
            // keep the items after them in step.
            if (!want.name) {
                EXPECT_TRUE(items[i]->isSeparator()) << want.name;
                continue;
            }
            EXPECT_EQ(items[i]->objectName(), want.name);
            EXPECT_EQ(items[i]->text(), want.caption) << want.name;
            // Comparing key sequences and not their text avoids differences in how a platform
            // writes them. An empty string gives an empty sequence, which is what an action
            // without a shortcut has.
            EXPECT_EQ(items[i]->shortcut(), QKeySequence(QString::fromLatin1(want.key))) << want.name;
        }
    }
    // The named accessors must lead to the same actions that the menus show.
    EXPECT_EQ(window->mfAddress()->objectName(), "mfAddress");
    EXPECT_EQ(window->mhAbout()->objectName(), "mhAbout");
}

TEST_F(MainWindowTest, StartsInTheComposingState) {
    EXPECT_EQ(window->windowTitle(), "Callnote");
    EXPECT_FALSE(window->mfSaveMsg()->isEnabled()) << "Sa&ve Message is grey";
    EXPECT_FALSE(window->cmdSave()->isEnabled());
    EXPECT_FALSE(window->cbForward()->isEnabled());
    // Boxes 6 to 9 are the follow-up ones and stay closed while a message is being composed; boxes
    // 0 to 5 describe the call and are open from the start.
    for (int i = 6; i <= 9; ++i) {
        EXPECT_FALSE(window->chMsg(i)->isEnabled()) << i;
        EXPECT_FALSE(window->chMsg(i)->isChecked()) << i;
    }
    for (int i = 0; i <= 5; ++i)
        EXPECT_TRUE(window->chMsg(i)->isEnabled()) << i;
    EXPECT_EQ(window->laBy()->text(), "");
    EXPECT_EQ(window->lbMsgs()->ListCount(), 0);
    EXPECT_EQ(window->lbMsgs()->ListIndex(), -1);
    // A child of a hidden window is never visible, so the two checks below would pass without
    // meaning anything if the window were not shown first.
    window->show();
    EXPECT_FALSE(window->lstRecipients()->isVisible());
    EXPECT_FALSE(window->tbPoke()->isVisible());
    EXPECT_TRUE(window->Timer1()->isActive());
    // The interval is in milliseconds, so the timer fires once a minute.
    EXPECT_EQ(window->Timer1()->interval(), 60000);
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(192, 192, 192));
}

TEST_F(MainWindowTest, BannerFollowsTheUrgentBoxWhoeverChangesIt) {
    const QColor blue(0, 0, 128), red(128, 0, 0);
    // Returns text and colour together, so that one comparison fails if the two ever get out of
    // step.
    auto banner = [&] {
        return std::pair(window->laBanner()->text(), window->laBanner()->palette().color(QPalette::WindowText));
    };
    EXPECT_EQ(banner(), std::pair(QString("While You Were Out"), blue));
    window->show();
    QTest::mouseClick(window->chMsg(5), Qt::LeftButton);
    EXPECT_EQ(banner(), std::pair(QString("Urgent Message"), red));
    // Changed from code this time. Qt sends clicked for a user's click but not for setChecked, so
    // a banner tied to clicked would pass the check above and fail here.
    window->chMsg(5)->setChecked(false);
    EXPECT_EQ(banner(), std::pair(QString("While You Were Out"), blue));
    window->chMsg(5)->setChecked(true);
    EXPECT_EQ(banner(), std::pair(QString("Urgent Message"), red));
    window->chMsg(0)->setChecked(true);
    EXPECT_EQ(banner().first, "Urgent Message") << "other boxes leave the banner alone";
}

TEST_F(MainWindowTest, FormReadsAndAppliesAPhoneMessageInFieldOrder) {
    message::PhoneMessage msg;
    msg[message::Date] = "4/5/24";
    msg[message::Time] = "9:05 AM";
    msg[message::To] = "Bob Smith;Bonnie Lee";
    msg[message::CallerName] = QString::fromUtf8("Zoë Ångström");
    msg[message::Company] = "";
    msg[message::Phone] = "555\t0100";
    // The no-break space, the empty line and the "MESSAGE:" in the text must all come back
    // unchanged. QPlainTextEdit's toPlainText() turns a no-break space into an ordinary one, so
    // reading the note that way would fail the comparison.
    msg[message::Note] = QString::fromUtf8("first line\nsecond\u00a0line\n\nMESSAGE: inside");
    // One flag for each of the boxes chMsg(0) to chMsg(9). The sixth is true, so box 5 is ticked
    // and the banner must turn urgent.
    msg.actions = {true, false, true, false, false, true, true, false, false, true};
    msg.sender = "Carol Jones";

    QStringList changes;
    // The number is captured by value, because the loop variable is gone by the time the signals
    // come. The connections are made before the message is applied, so that every change is
    // recorded.
    for (int i = 1; i <= 6; ++i)
        QObject::connect(window->tbField(i), &QLineEdit::textChanged, [&, i] { changes << QString("tb%1").arg(i); });
    QObject::connect(window->tbNote(), &QPlainTextEdit::textChanged, [&] { changes << "tb7"; });
    QObject::connect(window->chMsg(5), &QCheckBox::toggled, [&] { changes << "ch5"; });

    windows::ApplyToForm(*window, msg);
    EXPECT_EQ(windows::ReadForm(*window), msg);
    EXPECT_EQ(window->laBanner()->text(), "Urgent Message");
    // The order counts: the fields from first to last, then the urgent box. The company is empty
    // in the message and in the form, and setting a line edit to the text it already has sends no
    // textChanged.
    EXPECT_EQ(changes, (QStringList{"tb1", "tb2", "tb3", "tb4", "tb6", "tb7", "ch5"}))
        << "tb5 stays empty and raises nothing";
}

TEST_F(MainWindowTest, NoteBoxWrapsAndScrollsTheOthersAreSingleLine) {
    EXPECT_EQ(window->tbNote()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(window->tbNote()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Tab leaves the note instead of typing a tab into it; otherwise the tab order would end at
    // this box.
    EXPECT_TRUE(window->tbNote()->tabChangesFocus());
    for (int i = 1; i <= 6; ++i)
        EXPECT_NE(qobject_cast<QLineEdit*>(window->tbMsg(i)), nullptr) << i;
    window->show();
    // Twenty lines cannot fit in a box 37 pixels high, so the scroll bar must have some way to go.
    window->SetFieldText(7, QString("line\n").repeated(20));
    EXPECT_GT(window->tbNote()->verticalScrollBar()->maximum(), 0);
}

TEST_F(MainWindowTest, ExitButtonMenuAndClosingTheWindowAllEndTheProgramThroughOneExitRoutine) {
    // Each way in turn, from a fresh start.
    const std::function<void(MainMsg&)> ways[] = {
        [](MainMsg& w) { QTest::mouseClick(w.cbExit(), Qt::LeftButton); },
        [](MainMsg& w) { w.mFileExit()->trigger(); },
        [](MainMsg& w) { w.close(); },
    };
    for (const auto& way : ways) {
        // The way tried before left ExitRunning set, and with it the new window would take the
        // exit for one already under way.
        app::ResetState();
        auto fresh = std::make_unique<MainMsg>();
        // The spy listens from before the window is shown until the last attempt, so it counts the
        // requests of all four ways out in this round.
        QSignalSpy exit(fresh.get(), &MainMsg::ExitRequested);
        fresh->show();
        way(*fresh);
        EXPECT_FALSE(fresh->isVisible()) << "the exit routine closes the window";
        EXPECT_TRUE(app::State().ExitRunning);
        // Any later way out finds the exit already running.
        QTest::mouseClick(fresh->cbExit(), Qt::LeftButton);
        fresh->mFileExit()->trigger();
        fresh->close();
        // One real exit and three repeated attempts must add up to a single request.
        EXPECT_EQ(exit.count(), 1) << "the program is ended once";
    }
}

TEST_F(MainWindowTest, MenuCommandKeysWinOverTheTextBoxesOwnBindings) {
    // Counts how often the menu command fires, which shows that the key reached the menu and not
    // the text box.
    QSignalSpy address(window->mfAddress(), &QAction::triggered);
    ShowActive();
    window->tbField(3)->setFocus();
    // The box needs some text: in an empty one, select all would select nothing and the last check
    // would hold either way.
    window->tbField(3)->setText("Bob");
    // Sent to the text box itself, since a line edit has its own use for Ctrl+A and would normally
    // claim the key ahead of a menu shortcut.
    QTest::keyClick(window->tbField(3), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(address.count(), 1);
    EXPECT_FALSE(window->tbField(3)->hasSelectedText()) << "Ctrl+A is Get Address, not select all";
}

TEST_F(MainWindowTest, PictureButtonsShowThePressedFaceWhileTheMouseIsHeld) {
    window->show();
    util::modals::QueueHandler([](QDialog&) {}); // the telephone button's click opens the dialer
    for (windows::PictureButton* b :
         {window->picArrow(), window->picCheck(), window->picAddressButton(), window->Picture2()}) {
        const QImage raised = b->grab().toImage();
        // Press and release are sent apart, so that the button can be looked at while it is held;
        // a full click would leave nothing of the pressed face to grab.
        QTest::mousePress(b, Qt::LeftButton);
        EXPECT_TRUE(b->isDown()) << b->objectName().toStdString();
        const QImage pressed = b->grab().toImage();
        QTest::mouseRelease(b, Qt::LeftButton);
        EXPECT_NE(raised, pressed) << b->objectName().toStdString();
        // After the release the picture must match the first one pixel for pixel, so no trace of
        // the pressed face may stay behind.
        EXPECT_EQ(b->grab().toImage(), raised) << b->objectName().toStdString();
        // Raised: white top left edge; pressed: dark.
        EXPECT_EQ(raised.pixelColor(0, 0), QColor(255, 255, 255));
        EXPECT_NE(pressed.pixelColor(0, 0), QColor(255, 255, 255));
    }
}

TEST_F(MainWindowTest, WindowIconTellsWhetherUnreadMessagesWait) {
    // Icons have no comparison of their own, so both sides are drawn at 32 pixels and the images
    // compared.
    auto image = [&] { return window->windowIcon().pixmap(32).toImage(); };
    EXPECT_EQ(image(), window->imgIcon(1).pixmap(32).toImage());
    // Picture 1 is the one for no unread messages, which a new window starts with, and picture 0
    // is the one for unread messages.
    window->SetUnreadIcon(true);
    EXPECT_EQ(image(), window->imgIcon(0).pixmap(32).toImage());
    // If the two pictures were alike, the checks above would pass even with an icon that never
    // changed.
    EXPECT_NE(window->imgIcon(0).pixmap(32).toImage(), window->imgIcon(1).pixmap(32).toImage());
}
