/*
 * Drives the recipient list window with real key presses and clicks, checking along the way that
 * the list box and the saved list file agree. A test writes the list file first, then hands Run a
 * lambda that is queued before the window opens and works on it while it is up. File checks
 * compare exact bytes, so the order of the names, their case and the CRLF line ends all count. The
 * address book test also builds its own mailroom and mail session and runs a second modal dialog
 * from inside the first.
 */
#include "app/Settings.h"
#include "app/State.h"
#include "mail/MailDialogs.h"
#include "mail/Mapi.h"
#include "platform/Profile.h"
#include "platform/mailroom/Mailroom.h"
#include "tests/support/TestWorld.h"
#include "tests/windows/DialogTest.h"
#include "util/RecipientList.h"
#include "util/ui/Modal.h"
#include "windows/frmRecipients.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace callnote;
using tests::Child;
using tests::Click;

namespace {

// Reads the rows from top to bottom without sorting them, so a comparison also checks order and
// duplicates.
QStringList Shown(QDialog& d) {
    QStringList out;
    auto* list = Child<QListWidget>(d, "lstRecipients");
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Typing goes in at the cursor and nothing is cleared first, so this relies on the dialog emptying
// the box after the previous add.
void Add(QDialog& d, const QString& name) {
    QTest::keyClicks(Child<QLineEdit>(d, "txtRecipient"), name);
    Click(Child<QPushButton>(d, "cmdAdd"));
}

} // namespace

class RecipientsTest : public tests::TestWorld {
protected:
    QString ListPath() const { return app::RecipientListPath(); }

    // The handler has to be queued before the window opens, because ShowRecipients returns only
    // once the dialog is done. By then the lambda has run, so it may capture the test's locals by
    // reference.
    void Run(std::function<void(QDialog&)> drive) {
        util::modals::QueueHandler(std::move(drive));
        windows::ShowRecipients(nullptr);
    }
};

TEST_F(RecipientsTest, AddKeepsTheNameAsTypedInAlphabeticalOrderAndSavesAtOnce) {
    // Unsorted and without a final line end, so the file differs from anything the dialog would
    // save and a stray write on opening would show.
    WriteFile(ListPath(), "dora\r\nBea Baker\r\nCarl Cole");
    Run([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Recipient List");
        EXPECT_EQ(Shown(d), (QStringList{"Bea Baker", "Carl Cole", "dora"}));
        EXPECT_EQ(ReadFile(ListPath()), QByteArray("dora\r\nBea Baker\r\nCarl Cole")) << "opening writes nothing";

        // The leading space is kept, and it sorts the name ahead of those that start with a
        // letter.
        Add(d, " Al Leading");
        EXPECT_EQ(Child<QLineEdit>(d, "txtRecipient")->text(), "");
        EXPECT_EQ(d.focusWidget(), Child<QLineEdit>(d, "txtRecipient"));
        // One add rewrites the whole file: the old names are now sorted too, and the last one has
        // gained its CRLF.
        EXPECT_EQ(ReadFile(ListPath()), QByteArray(" Al Leading\r\nBea Baker\r\nCarl Cole\r\ndora\r\n"));

        // Neither a name that differs only in case nor an exact duplicate is merged, so three Carl
        // Cole rows remain.
        Add(d, "carl cole");
        Add(d, "carl cole");
        Click(Child<QPushButton>(d, "cmdAdd")); // empty box: nothing happens
        EXPECT_EQ(Shown(d), (QStringList{" Al Leading", "Bea Baker", "Carl Cole", "carl cole", "carl cole", "dora"}));
        EXPECT_EQ(ReadFile(ListPath()),
                  QByteArray(" Al Leading\r\nBea Baker\r\nCarl Cole\r\ncarl cole\r\ncarl cole\r\ndora\r\n"));

        QTest::keyClicks(Child<QLineEdit>(d, "txtRecipient"), "Ed");
        QTest::keyClick(Child<QLineEdit>(d, "txtRecipient"), Qt::Key_Return); // Enter adds too
        EXPECT_TRUE(Shown(d).contains("Ed"));
        EXPECT_TRUE(d.isVisible());
        Click(Child<QPushButton>(d, "cmdDone"));
        EXPECT_FALSE(d.isVisible());
    });
    // "Ed" comes after "dora" only when case is ignored; by character code, E (69) would go before
    // d (100).
    EXPECT_EQ(util::LoadRecipientList(),
              (QStringList{" Al Leading", "Bea Baker", "Carl Cole", "carl cole", "carl cole", "dora", "Ed"}));
}

TEST_F(RecipientsTest, RemoveTakesEverySelectedEntryAndTheLastOneDeletesTheFile) {
    WriteFile(ListPath(), "a\r\nb\r\nc\r\nd\r\ne\r\n");
    Run([&](QDialog& d) {
        auto* list = Child<QListWidget>(d, "lstRecipients");
        EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
        list->setFocus();
        // Home makes row 0 the selected starting point from which Shift+Down extends the
        // selection.
        QTest::keyClick(list, Qt::Key_Home);
        QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier); // a and b
        // Control adds row 3 without dropping rows 0 and 1. The gap matters: once a and b are
        // gone, d has moved from row 3 to row 1, so a removal by stale row numbers would take the
        // wrong entry. The click goes to the viewport because visualItemRect uses its coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list->visualItemRect(list->item(3)).center()); // and d
        Click(Child<QPushButton>(d, "cmdRemove"));
        EXPECT_EQ(Shown(d), (QStringList{"c", "e"}));
        EXPECT_EQ(d.focusWidget(), Child<QLineEdit>(d, "txtRecipient"));
        EXPECT_EQ(ReadFile(ListPath()), QByteArray("c\r\ne\r\n"));

        Click(Child<QPushButton>(d, "cmdRemove")); // nothing selected: the list stays
        EXPECT_EQ(Shown(d), (QStringList{"c", "e"}));

        list->selectAll();
        Click(Child<QPushButton>(d, "cmdRemove"));
        EXPECT_TRUE(Shown(d).isEmpty());
        // An empty list is stored as no file at all, not as a file of zero bytes, and loading it
        // then gives an empty list.
        EXPECT_FALSE(QFileInfo::exists(ListPath()));
        Click(Child<QPushButton>(d, "cmdDone"));
    });
    EXPECT_TRUE(util::LoadRecipientList().isEmpty());
}

TEST_F(RecipientsTest, AnAddressBookPickAddsEachPersonPicked) {
    const QString room = root() + "/mailroom";
    ASSERT_TRUE(platform::mailroom::CreateMailroom(room));
    for (const auto& [box, name] : {std::pair{"ann", "Ann Archer"},
                                    {"bob", "Bob Brown"},
                                    {"cy", "Cy Cole"},
                                    {"di", "Di Dunn"},
                                    {"me", "Me Myself"}})
        ASSERT_TRUE(platform::mailroom::AddMailbox(room, box, name));
    // Both entries are in place before the logon, which itself names neither the room nor the
    // mailbox.
    platform::WritePrivateProfileString("Mailroom", "Path", room, "MAILPROF.INI");
    platform::WritePrivateProfileString("Mailroom", "Mailbox", "me", "MAILPROF.INI");
    mail::InstallMailDialogs();
    mail::LHANDLE session = 0;
    ASSERT_EQ(mail::Mapi().MAPILogon(0, {}, {}, mail::MAPI_LOGON_UI, 0, session), mail::SUCCESS_SUCCESS);
    // ShowRecipients takes no session argument, so the session is put in the shared state before
    // the window opens.
    app::State().MailSession = session;
    WriteFile(ListPath(), "Zed\r\n");

    // The address book's own dialog: pick Di, then Ann and Cy together, and OK.
    const auto pick = [](QDialog& book) {
        auto* people = Child<QListWidget>(book, "people");
        const auto select = [&](std::initializer_list<const char*> names) {
            // Drops the previous call's selection, so the second call adds Ann and Cy without Di,
            // who was added by the first.
            people->clearSelection();
            for (int r = 0; r < people->count(); ++r)
                for (const char* n : names)
                    if (people->item(r)->text().contains(n))
                        people->item(r)->setSelected(true);
            Click(Child<QPushButton>(book, "add"));
        };
        select({"Di Dunn"});
        select({"Ann Archer", "Cy Cole"});
        EXPECT_EQ(Child<QListWidget>(book, "chosen")->count(), 3);
        book.accept();
    };
    Run([&](QDialog& d) {
        // Queued inside the outer handler, just before the click that opens the address book, so
        // it meets that dialog and not the recipient list.
        util::modals::QueueHandler(pick);
        Click(Child<QPushButton>(d, "cmdAddressBook"));
        // The people were picked as Di, then Ann and Cy, but they are merged into the list in
        // alphabetical order with Zed.
        EXPECT_EQ(Shown(d), (QStringList{"Ann Archer", "Cy Cole", "Di Dunn", "Zed"}));
        EXPECT_EQ(d.focusWidget(), Child<QLineEdit>(d, "txtRecipient"));
        EXPECT_EQ(ReadFile(ListPath()), QByteArray("Ann Archer\r\nCy Cole\r\nDi Dunn\r\nZed\r\n"));

        // A cancelled pick adds nothing.
        util::modals::QueueHandler([](QDialog& book) { book.reject(); });
        Click(Child<QPushButton>(d, "cmdAddressBook"));
        EXPECT_EQ(Shown(d).size(), 4);
    });
    mail::Mapi().MAPILogoff(session, 0, 0, 0);
    mail::SetMailDialogs(nullptr);
}
