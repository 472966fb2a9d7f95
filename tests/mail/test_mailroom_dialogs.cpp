// The mailroom's dialogs, driven as a person would through queued modal handlers.

#include "mail/MailDialogs.h"
#include "platform/Profile.h"
#include "platform/mailroom/Files.h"
#include "tests/mail/MailroomFixture.h"
#include "util/ui/Modal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace callnote;
using namespace callnote::mail;
using namespace callnote::platform::mailroom;

namespace {

// A service call that opens a dialog blocks until the dialog closes, so each test queues its
// handler first and then makes the call. The handler acts on the dialog from inside that call, and
// the return code and MAILPROF.INI show what came of it.
class MailroomDialogsTest : public tests::MailroomFixture {
protected:
    void SetUp() override {
        tests::MailroomFixture::SetUp();
        InstallMailDialogs();
        // The room exists but has no mailbox called "nobody", so a logon from this profile cannot
        // succeed by itself and has to ask. The base SetUp must come first, since it provides the
        // room.
        ASSERT_TRUE(platform::WritePrivateProfileString("Mailroom", "Path", room, "MAILPROF.INI"));
        ASSERT_TRUE(platform::WritePrivateProfileString("Mailroom", "Mailbox", "nobody", "MAILPROF.INI"));
    }
    void TearDown() override {
        // The dialogs are installed globally, so they are taken out again before the next test,
        // which may expect a service without them.
        SetMailDialogs(nullptr);
        tests::MailroomFixture::TearDown();
    }

    // Widgets are found by object name, so renaming one in the dialog breaks these tests while
    // moving it does not.
    template <typename T> static T* Child(QDialog& d, const char* name) {
        T* w = d.findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void Click(QDialog& d, QDialogButtonBox::StandardButton which) {
        // A mouse event is sent instead of calling accept(), so a disabled button stays without
        // effect, as it would for a person.
        QTest::mouseClick(Child<QDialogButtonBox>(d, "buttons")->button(which), Qt::LeftButton);
    }
    static void SelectRow(QListWidget* list, int row) {
        // Clearing first leaves exactly one row selected, also in a list that allows several.
        list->clearSelection();
        list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    }
    static QString Profile(const QString& key) {
        QString v;
        // The default is empty, so a missing key reads as "" and not as an error.
        platform::GetPrivateProfileString("Mailroom", key, "", v, 1000, "MAILPROF.INI");
        return v;
    }

    MailroomService service;
    LHANDLE session = 0;
};

TEST_F(MailroomDialogsTest, LogonDialogPicksAMailboxAndRemembersIt) {
    QStringList offered;
    util::modals::QueueHandler([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Mailroom Logon");
        EXPECT_EQ(Child<QLineEdit>(d, "folder")->text(), room);
        auto* box = Child<QComboBox>(d, "mailbox");
        for (int i = 0; i < box->count(); ++i)
            offered << box->itemText(i);
        // The item's data is the bare mailbox name, while its text is of the form "Carol King
        // (carol)".
        box->setCurrentIndex(box->findData("carol"));
        Click(d, QDialogButtonBox::Ok);
    });
    ASSERT_EQ(service.MAPILogon(0, {}, {}, MAPI_LOGON_UI, 0, session), SUCCESS_SUCCESS);
    // Carol comes before Carl, so the order is not alphabetical. Tests below that pick people by
    // row number rely on it.
    EXPECT_EQ(offered, QStringList({"Alice Smith (alice)", "Bob Jones (bob)", "Bobby Tables (bobby)",
                                    "Carol King (carol)", "Carl Sagan (carl)"}));
    EXPECT_EQ(service.Mailbox(), "carol");
    EXPECT_EQ(Profile("Mailbox"), "carol");
    // The profile now names an existing mailbox: no dialog next time.
    MailroomService next;
    EXPECT_EQ(next.MAPILogon(0, {}, {}, MAPI_LOGON_UI, 0, session), SUCCESS_SUCCESS);
    EXPECT_EQ(next.Mailbox(), "carol");
}

// Every row label is an access key for its field, none shows its "&".
TEST_F(MailroomDialogsTest, TheLogonDialogsLabelsLeadToTheirFields) {
    util::modals::QueueHandler([&](QDialog& d) {
        QStringList labels;
        for (auto* label : d.findChildren<QLabel*>())
            if (label->text().contains('&')) {
                labels << label->text();
                // A QLabel treats "&" as an access key only when it has a buddy. Without one the
                // character is drawn as it is.
                EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString() << " shows its & literally";
            }
        EXPECT_EQ(labels, QStringList({"Mailroom &folder:", "&Mailbox:"}));
        auto* folder = Child<QLineEdit>(d, "folder");
        // The focus starts on the other field, so finding it on the folder afterwards shows that
        // Alt+F moved it. The window is made active because shortcuts work only in an active
        // window.
        Child<QComboBox>(d, "mailbox")->setFocus();
        QApplication::setActiveWindow(&d);
        QTest::keyClick(&d, Qt::Key_F, Qt::AltModifier);
        EXPECT_EQ(d.focusWidget(), folder);
        Click(d, QDialogButtonBox::Cancel);
    });
    EXPECT_EQ(service.MAPILogon(0, {}, {}, MAPI_LOGON_UI, 0, session), MAPI_USER_ABORT);
}

TEST_F(MailroomDialogsTest, LogonCancelledOrUnknown) {
    util::modals::QueueHandler([](QDialog& d) { Click(d, QDialogButtonBox::Cancel); });
    EXPECT_EQ(service.MAPILogon(0, {}, {}, MAPI_LOGON_UI, 0, session), MAPI_USER_ABORT);
    EXPECT_EQ(session, 0u);

    // Listed in the address book, but its Maildir is gone by the time OK is pressed.
    util::modals::QueueHandler([&](QDialog& d) {
        auto* box = Child<QComboBox>(d, "mailbox");
        box->setCurrentIndex(box->findData("bob"));
        // The mailbox is removed after the dialog has listed it and before OK, so the choice is
        // valid on screen and fails only at the logon itself.
        ASSERT_TRUE(RemoveTree(QFile::encodeName(room + "/bob")));
        Click(d, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(service.MAPILogon(0, {}, {}, MAPI_LOGON_UI, 0, session), MAPI_E_LOGIN_FAILURE);
    // The failed logon must not be remembered: the profile still holds the name that SetUp wrote.
    EXPECT_EQ(Profile("Mailbox"), "nobody");

    // A folder with no mailroom offers no mailbox, so OK does nothing until "create my mailbox".
    util::modals::QueueHandler([&](QDialog& d) {
        auto* folder = Child<QLineEdit>(d, "folder");
        // Setting the text is enough to refresh the mailbox list, which the next check expects to
        // be empty already.
        folder->setText(root() + "/empty");
        EXPECT_EQ(Child<QComboBox>(d, "mailbox")->count(), 0);
        EXPECT_FALSE(Child<QDialogButtonBox>(d, "buttons")->button(QDialogButtonBox::Ok)->isEnabled());
    });
    // The handler pressed nothing, and a dialog left that way counts as cancelled.
    EXPECT_EQ(service.MAPILogon(0, {}, {}, MAPI_LOGON_UI, 0, session), MAPI_USER_ABORT);
}

TEST_F(MailroomDialogsTest, CreateMyMailbox) {
    const Person me = CurrentUser();
    const QString fresh = root() + "/office/mailroom";
    util::modals::QueueHandler([&](QDialog& d) {
        Child<QLineEdit>(d, "folder")->setText(fresh);
        auto* mine = Child<QCheckBox>(d, "createMine");
        EXPECT_TRUE(mine->isEnabled());
        EXPECT_TRUE(mine->text().contains(me.mailbox));
        // The click lands 4 pixels from the left edge, on the check mark, because the middle of a
        // wide check box can lie beyond its text and miss.
        QTest::mouseClick(mine, Qt::LeftButton, {}, QPoint(4, mine->height() / 2));
        EXPECT_TRUE(mine->isChecked());
        Click(d, QDialogButtonBox::Ok);
    });
    ASSERT_EQ(service.MAPILogon(0, {}, {}, MAPI_LOGON_UI, 0, session), SUCCESS_SUCCESS);
    EXPECT_EQ(service.Mailbox(), me.mailbox);
    // The new address book must hold this one person and nobody else. One that cannot be read
    // counts as empty and so fails the comparison too.
    EXPECT_EQ(ReadAddressBook(fresh).value_or(std::vector<Person>{}), std::vector<Person>{me});
    EXPECT_EQ(Profile("Mailbox"), me.mailbox);
    // Canonical paths are compared so that a symbolic link or another spelling of the same folder
    // makes no difference.
    EXPECT_EQ(QFileInfo(Profile("Path")).canonicalFilePath(), QFileInfo(fresh).canonicalFilePath());

    // In a mailroom that has the person already, the box is not offered.
    ASSERT_TRUE(platform::WritePrivateProfileString("Mailroom", "Mailbox", "", "MAILPROF.INI"));
    // The path in the profile still leads to the room just created, and the emptied mailbox name
    // brings the dialog back.
    util::modals::QueueHandler([&](QDialog& d) {
        EXPECT_FALSE(Child<QCheckBox>(d, "createMine")->isEnabled());
        Click(d, QDialogButtonBox::Cancel);
    });
    MailroomService again;
    EXPECT_EQ(again.MAPILogon(0, {}, {}, MAPI_LOGON_UI, 0, session), MAPI_USER_ABORT);
}

TEST_F(MailroomDialogsTest, AmbiguousNameOpensAPickList) {
    // LogonTo is given the room and mailbox directly, so no logon dialog uses up the handler meant
    // for the pick list.
    ASSERT_EQ(service.LogonTo(room, "alice", session), SUCCESS_SUCCESS);
    QStringList offered;
    util::modals::QueueHandler([&](QDialog& d) {
        auto* list = Child<QListWidget>(d, "candidates");
        for (int i = 0; i < list->count(); ++i)
            offered << list->item(i)->text();
        // "car" matches Carol in row 0 and Carl in row 1. Taking the second shows that the choice
        // counts and not merely the first match.
        SelectRow(list, 1);
        Click(d, QDialogButtonBox::Ok);
    });
    MapiRecipDesc r;
    ASSERT_EQ(service.MAPIResolveName(session, 0, "car", MAPI_DIALOG, 0, r), SUCCESS_SUCCESS);
    EXPECT_EQ(offered, QStringList({"Carol King (carol)", "Carl Sagan (carl)"}));
    EXPECT_EQ(r.Name, "Carl Sagan");
    EXPECT_EQ(r.Address, "carl@mailroom.invalid");

    util::modals::QueueHandler([](QDialog& d) { Click(d, QDialogButtonBox::Cancel); });
    EXPECT_EQ(service.MAPIResolveName(session, 0, "car", MAPI_DIALOG, 0, r), MAPI_USER_ABORT);
    // An exact or unique match asks nothing, dialog allowed or not.
    EXPECT_EQ(service.MAPIResolveName(session, 0, "carol", MAPI_DIALOG, 0, r), SUCCESS_SUCCESS);
    EXPECT_EQ(service.MAPIResolveName(session, 0, "zed", MAPI_DIALOG, 0, r), MAPI_E_UNKNOWN_RECIPIENT);
}

TEST_F(MailroomDialogsTest, AddressBookReturnsTheChosenInOrder) {
    ASSERT_EQ(service.LogonTo(room, "alice", session), SUCCESS_SUCCESS);
    util::modals::QueueHandler([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Address Book");
        auto* people = Child<QListWidget>(d, "people");
        EXPECT_EQ(people->count(), 5);
        for (int row : {3, 0, 3}) { // Carol, then Alice, then Carol again (kept once)
            SelectRow(people, row);
            QTest::mouseClick(Child<QPushButton>(d, "add"), Qt::LeftButton);
        }
        SelectRow(people, 4);
        QTest::mouseClick(Child<QPushButton>(d, "add"), Qt::LeftButton);
        auto* chosen = Child<QListWidget>(d, "chosen");
        // The chosen list is now Carol, Alice, Carl, because the second Carol was not added, so
        // row 2 is Carl.
        SelectRow(chosen, 2); // and Carl out again
        QTest::mouseClick(Child<QPushButton>(d, "remove"), Qt::LeftButton);
        Click(d, QDialogButtonBox::Ok);
    });
    ULONG count = 0;
    std::vector<MapiRecipDesc> recips;
    ASSERT_EQ(service.MAPIAddress(session, 0, {}, 1, {}, count, recips, 0, 0), SUCCESS_SUCCESS);
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(recips[0].Name, "Carol King");
    EXPECT_EQ(recips[1].Name, "Alice Smith");
    EXPECT_EQ(recips[1].Address, "alice@mailroom.invalid");

    util::modals::QueueHandler([](QDialog& d) { Click(d, QDialogButtonBox::Cancel); });
    EXPECT_EQ(service.MAPIAddress(session, 0, {}, 1, {}, count, recips, 0, 0), MAPI_USER_ABORT);
    // The count was 2 after the first call, so a cancel must reset it and not leave the old value
    // for the caller.
    EXPECT_EQ(count, 0u);

    // With no dialogs installed the address book has nothing to fall back on, while name
    // resolution still works and reports the ambiguity, even though MAPI_DIALOG is set.
    SetMailDialogs(nullptr);
    EXPECT_EQ(service.MAPIAddress(session, 0, {}, 1, {}, count, recips, 0, 0), MAPI_E_NOT_SUPPORTED);
    MapiRecipDesc r;
    EXPECT_EQ(service.MAPIResolveName(session, 0, "car", MAPI_DIALOG, 0, r), MAPI_E_AMBIGUOUS_RECIPIENT);
}

} // namespace
