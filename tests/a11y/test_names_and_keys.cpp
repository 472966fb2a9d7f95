// What a screen reader and the keyboard get: the names of the main window's controls, the pending list's
// rows read as words, the address book ready for "To ->" at once, F1 for the manual, and directory paths
// shown as they are spelt.

#include "mail/MailDialogs.h"
#include "platform/mailroom/ui/MailroomDialogs.h"
#include "tests/support/ShowActive.h"
#include "tests/support/TestWorld.h"
#include "tests/support/Wait.h"
#include "util/Prompt.h"
#include "util/ui/Modal.h"
#include "windows/AutoDial.h"
#include "windows/GetDir.h"
#include "windows/IconTagList.h"
#include "windows/MainMsg.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QUrl>

namespace callnote {
namespace {

class Names : public tests::TestWorld {};

// The named controls are looked up by object name in the window's client area, and then its
// buttons and line edits are swept for a missing or repeated accessible name. A blank name leaves
// a screen reader with nothing to say, and a shared one makes two controls sound alike, as the two
// "Returned Call" boxes would without the "Follow-up: " prefix.
TEST_F(Names, EveryControlOfTheMainWindowHasANameAndTheTwoReturnedCallsDiffer) {
    windows::MainMsg window;
    const struct {
        const char* control;
        const char* name;
    } expected[] = {
        {"picArrow", "Recipient pick list"},
        {"picCheck", "Check names"},
        {"picAddressButton", "Address book"},
        {"Picture2", "Dial"},
        {"tbMsg2", "Time"},
        {"lbMsgs", "Pending Messages"},
        {"lstRecipients", "Recipient pick list"},
        {"chMsg1", "Returned Call"},
        {"chMsg6", "Follow-up: Returned Call"},
    };
    for (const auto& e : expected) {
        auto* w = window.clientArea()->findChild<QWidget*>(QLatin1String(e.control));
        // An ASSERT rather than an EXPECT, because the next two lines use the pointer; a missing
        // control ends the test with its object name in the message.
        ASSERT_NE(w, nullptr) << e.control;
        EXPECT_EQ(w->accessibleName(), QLatin1String(e.name)) << e.control;
        EXPECT_FALSE(w->accessibleDescription().isEmpty()) << e.control;
    }
    QSet<QString> seen;
    for (auto* w : window.clientArea()->findChildren<QWidget*>()) {
        if (w->focusPolicy() == Qt::NoFocus || w->objectName().isEmpty() || w->objectName() == "tbPoke")
            continue;
        // Lists and other kinds of widget are left out of the sweep. The table above gives
        // picArrow and lstRecipients the same name on purpose, so widening this filter to take in
        // both would make the uniqueness check fail.
        if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLineEdit*>(w))
            continue;
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
        EXPECT_FALSE(seen.contains(w->accessibleName())) << "two controls named " << w->accessibleName().toStdString();
        seen.insert(w->accessibleName());
    }
    // The two painted frames hold the form's controls and the pending list as named groups.
    EXPECT_EQ(window.tbMsg(4)->parentWidget()->accessibleName(), "Phone message");
    EXPECT_EQ(window.lbMsgs()->parentWidget()->accessibleName(), "Pending phone messages");
}

// The dialer's frame and its setup part are groups, yet its controls keep their order among the dialog's
// children, their tab order and their clicks.
TEST_F(Names, TheDialerGroupsItsFramesWithoutMovingItsControls) {
    windows::AutoDial d;
    // The setup part is opened before the dialog is shown, as its controls are checked for tab
    // order and position further down.
    d.ExpandDialerSetup();
    d.show();
    // Looks at the immediate parent only, so a control passes when it sits directly in the named
    // group and not in some widget nested inside it.
    const auto groupOf = [&](QWidget* w) { return w->parentWidget()->accessibleName(); };
    for (QWidget* w : std::initializer_list<QWidget*>{d.tbNumber, d.tbPrefix, d.chUsePrefix, d.chPhoneApp})
        EXPECT_EQ(groupOf(w), "Number to dial") << w->objectName().toStdString();
    for (QWidget* w :
         std::initializer_list<QWidget*>{d.lbComPort, d.lbBaud, d.tbDialString, d.tbHangupString, d.cbSaveSetup})
        EXPECT_EQ(groupOf(w), "Modem setup") << w->objectName().toStdString();
    // The three buttons belong to no group and must stay direct children of the dialog.
    for (QWidget* w : std::initializer_list<QWidget*>{d.cbOK, d.cbCancel, d.cbSetup})
        EXPECT_EQ(w->parentWidget(), &d) << w->objectName().toStdString();

    // Every control, in the order it was made, whatever group now holds it.
    QStringList made;
    // findChildren goes depth first, giving a group's contents before the next child of the
    // dialog, so the list shows both the order of the children and that of the controls within
    // each group. The filter keeps named direct children and grandchildren of the dialog. It drops
    // the "group:" widgets themselves and anything deeper, such as the inner parts of a control
    // that is already inside a group. The null check has to come before the grandparent is read.
    for (QWidget* w : d.findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith("group:") && w->parentWidget() != nullptr &&
            (w->parentWidget() == &d || w->parentWidget()->parentWidget() == &d))
            made << w->objectName();
    EXPECT_EQ(made, QStringList({"tbNumber", "tbPrefix", "chUsePrefix", "chPhoneApp", "cbOK", "cbCancel", "cbSetup",
                                 "lbComPort", "lbBaud", "tbDialString", "tbHangupString", "cbSaveSetup"}));

    QStringList tabs;
    QWidget* w = d.tbNumber;
    // Takes exactly as many steps as there are controls, because the focus chain is a ring and has
    // no end to stop at. A control out of place, or an extra one that accepts focus, shifts the
    // names and fails the comparison below.
    for (qsizetype i = 0; i < made.size(); ++i, w = w->nextInFocusChain()) {
        // Widgets that can't take focus are in the chain too, and Tab passes over them, so the
        // walk does the same.
        while (w->focusPolicy() == Qt::NoFocus)
            w = w->nextInFocusChain();
        tabs << w->objectName();
    }
    EXPECT_EQ(tabs, made);

    // The groups lie over the dialog but let clicks through to what they hold and to what lies beside them.
    QTest::mouseClick(d.chUsePrefix, Qt::LeftButton, {}, QPoint(5, d.chUsePrefix->height() / 2));
    // The click above is aimed 5 pixels in from the left edge because a check box answers on its
    // box and label, not across all its width.
    EXPECT_TRUE(d.chUsePrefix->isChecked());
    const QPoint okCentre = d.cbOK->mapTo(&d, d.cbOK->rect().center());
    // QTest hands its click straight to the widget it is given, so the click alone wouldn't notice
    // a group lying on top. childAt asks the dialog what is found at that point, once for a button
    // outside the groups and once for a field inside one.
    EXPECT_EQ(d.childAt(okCentre), d.cbOK);
    const QPoint dialCentre = d.tbDialString->mapTo(&d, d.tbDialString->rect().center());
    EXPECT_EQ(d.childAt(dialCentre), d.tbDialString);
}

// Column 0 speaks the marks, while the description, the same in each of the four columns, speaks
// the whole row. The read state is spoken either way and urgency only when set: unread false with
// urgent true gives "read, urgent", followed in the description by name, number and time, joined
// with commas.
TEST_F(Names, PendingRowsReadTheirMarksAsWords) {
    windows::IconTagList list;
    const struct {
        bool unread, urgent;
        const char *marks, *row;
    } cases[] = {
        {true, true, "unread, urgent", "unread, urgent, Mary Major, 555-0199, 11/14/23 10:03 A"},
        {true, false, "unread", "unread, Mary Major, 555-0199, 11/14/23 10:03 A"},
        {false, true, "read, urgent", "read, urgent, Mary Major, 555-0199, 11/14/23 10:03 A"},
        {false, false, "read", "read, Mary Major, 555-0199, 11/14/23 10:03 A"},
    };
    for (const auto& c : cases) {
        list.SetRows({windows::PendingRow{"id", c.unread, c.urgent, "Mary Major", "555-0199", "11/14/23 10:03 A"}});
        const auto& model = list.rows();
        EXPECT_EQ(model.index(0, 0).data(Qt::AccessibleTextRole).toString(), c.marks);
        EXPECT_EQ(model.index(0, 1).data(Qt::AccessibleTextRole).toString(), "Mary Major");
        EXPECT_EQ(model.index(0, 3).data(Qt::AccessibleTextRole).toString(), "11/14/23 10:03 A");
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(model.index(0, column).data(Qt::AccessibleDescriptionRole).toString(), c.row);
    }
    // Marking the row read changes what is read out.
    list.SetUnread(0, true);
    // The last case left the row read and not urgent, so setting unread turns "read" into "unread"
    // with no "urgent" after it.
    EXPECT_EQ(list.rows().index(0, 0).data(Qt::AccessibleTextRole).toString(), "unread");
}

TEST_F(Names, TheAddressBookHasItsFirstPersonPickedSoToWorksAtOnce) {
    platform::mailroom::MailroomDialogs dialogs;
    const std::vector<mail::MailPerson> people{{"Alice Example", "alice"}, {"Bob Example", "bob"}};
    // Queued before Address is called, since that call returns only when the dialog has closed;
    // the handler does the user's part while it is open.
    util::modals::QueueHandler([](QDialog& d) {
        auto* all = d.findChild<QListWidget*>("people");
        ASSERT_NE(all, nullptr);
        EXPECT_EQ(all->accessibleName(), "Address book");
        EXPECT_EQ(d.findChild<QListWidget*>("chosen")->accessibleName(), "Recipients");
        EXPECT_EQ(all->currentRow(), 0);
        EXPECT_TRUE(all->item(0)->isSelected());
        // No row is clicked first: the button has to work on the selection the dialog opened with.
        d.findChild<QPushButton*>("add")->click();
        d.findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Ok)->click();
    });
    const auto chosen = dialogs.Address({}, {}, {}, people);
    ASSERT_TRUE(chosen.has_value());
    // The answer holds positions in the people passed in, not the people themselves, so picking
    // the first gives 0.
    EXPECT_EQ(*chosen, std::vector<std::size_t>{0});
}

// F1 hands the manual to the desktop's opener: here an xdg-open of the test's own on the PATH, which
// notes what it was given.
TEST_F(Names, F1OpensTheManual) {
    const QString bin = root() + QStringLiteral("/bin");
    const QString noted = root() + QStringLiteral("/opened.txt");
    // The script writes to a ".part" file and then renames it. The wait below looks only for the
    // final name, so once that exists the text in it is complete.
    WriteFile(bin + QStringLiteral("/xdg-open"), "#!/bin/sh\nprintf '%s' \"$1\" > \"" + noted.toUtf8() +
                                                     ".part\"\nmv \"" + noted.toUtf8() + ".part\" \"" + noted.toUtf8() +
                                                     "\"\n");
    // Without the execute permission the script couldn't be started as a program.
    QFile::setPermissions(bin + QStringLiteral("/xdg-open"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // The test's folder goes in front so that its xdg-open is found first; the old PATH stays
    // behind it because the script still needs mv.
    qputenv("PATH", bin.toLocal8Bit() + ':' + path);
    windows::MainMsg window;
    ASSERT_TRUE(tests::ShowActive(window));
    window.tbMsg(4)->setFocus();
    QTest::keyClick(window.tbMsg(4), Qt::Key_F1);
    const bool ran = tests::WaitUntil([&] { return QFile::exists(noted); }, 5000, "the opener to be run");
    // Put back before the check on ran, which leaves the test when it fails and would skip the
    // restore.
    qputenv("PATH", path);
    ASSERT_TRUE(ran);
    // Only the file name is compared, as the folder in front of it depends on where the manual is
    // found.
    EXPECT_TRUE(QString::fromUtf8(ReadFile(noted)).endsWith("cnote.html")) << ReadFile(noted).toStdString();
    // The opener ended well: once it has gone, no box follows.
    EXPECT_TRUE(
        tests::WaitUntil([&] { return window.findChildren<QProcess*>().isEmpty(); }, 5000, "the opener to end"));
    EXPECT_TRUE(util::prompts::TakeAsked().isEmpty());
}

TEST_F(Names, DirectoryPathsAreShownAsSpeltAndShortenedInTheMiddle) {
    QLabel label;
    // A fixed width makes the outcome depend on the path: the short one fits in 120 pixels and the
    // long one doesn't.
    label.resize(120, 20);
    const struct {
        QString path;
        bool shortened;
    } cases[] = {
        {"/home/Jane/Data", false},
        {"/home/Jane/Projects/Callnote Customer Records 2026/Data", true},
    };
    for (const auto& c : cases) {
        windows::ShowDirectory(label, c.path);
        // The tooltip and the spoken name carry the full path even when the visible text is cut.
        EXPECT_EQ(label.toolTip(), c.path);
        EXPECT_EQ(label.accessibleName(), c.path);
        if (!c.shortened) {
            EXPECT_EQ(label.text(), c.path) << "letter case kept";
            continue;
        }
        // U+2026 is the ellipsis. With the start and the end both still there, the cut must have
        // been made in the middle.
        EXPECT_TRUE(label.text().contains(QChar(0x2026))) << label.text().toStdString();
        EXPECT_TRUE(label.text().startsWith("/home")) << label.text().toStdString();
        EXPECT_TRUE(label.text().endsWith("/Data")) << label.text().toStdString();
        // Measured in the label's own font, so the check holds whichever font the platform
        // supplies.
        EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), label.contentsRect().width());
    }
}

} // namespace
} // namespace callnote

#include "test_names_and_keys.moc"
