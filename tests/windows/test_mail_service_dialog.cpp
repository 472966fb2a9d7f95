// Options › Mail Service… as the user works it, against the real test servers and a real mailroom.

#include "platform/mailroom/Mailroom.h"
#include "tests/imap/MailServers.h"
#include "tests/imap/MailServiceTrial.h"
#include "tests/support/TestWorld.h"
#include "util/ui/Modal.h"
#include "windows/MailService.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

using namespace callnote;
using windows::MailService;

// Works the real dialog through its own widgets, then judges it by two results: whether it reports
// being kept, and the exact text in MAILPROF.INI. Each test hands Run a lambda that plays the user
// and ends with a click on OK or Cancel; the profile is read only after Run has returned.
class MailServiceDialogTest : public tests::MailServersWorld {
protected:
    // Opens the dialog, lets `drive` work it, and tells whether it was kept.
    bool Run(std::function<void(MailService&)> drive) {
        // Must be queued before the dialog is shown, because the modal call does not return until
        // the dialog closes. The cast is unchecked, so the dialog that reaches the handler has to
        // be a MailService.
        util::modals::QueueHandler([drive](QDialog& d) { drive(static_cast<MailService&>(d)); });
        return windows::ShowMailService(nullptr);
    }
    void FillOffice(MailService& d, const QString& password) {
        // The tests:: prefix is needed: inside this class the plain name finds the member instead.
        tests::FillOffice(d, servers.port("CALLNOTE_IMAP_PORT"), servers.port("CALLNOTE_SMTP_PORT"),
                          servers.address("bob"));
        d.txtPassword->setText(password);
    }
};

TEST_F(MailServiceDialogTest, TestThenOkKeepsTheOfficeServersWithoutThePassword) {
    const bool kept = Run([&](MailService& d) {
        EXPECT_TRUE(d.optMailroom->isChecked()) << "a fresh profile means the mailroom";
        EXPECT_FALSE(d.txtImapHost->isEnabled());
        FillOffice(d, "wrong");
        // ASSERT_TRUE returns from the lambda only, so a failed trial skips the OK click while the
        // test body carries on after Run.
        ASSERT_TRUE(tests::RunTrial(d));
        EXPECT_TRUE(d.lblReport->text().startsWith("Not everything worked.")) << d.lblReport->text().toStdString();
        EXPECT_TRUE(d.lblReport->text().contains("did not accept the user name or password"));
        // Only the password changes between the two trials, so the different report must come from
        // it.
        d.txtPassword->setText(tests::MailServers::Password("bob"));
        ASSERT_TRUE(tests::RunTrial(d));
        EXPECT_TRUE(d.lblReport->text().startsWith("Everything worked.")) << d.lblReport->text().toStdString();
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    EXPECT_TRUE(kept);
    const QString profile = QString::fromUtf8(ReadFile(configDir() + "MAILPROF.INI"));
    EXPECT_TRUE(profile.contains("[Profile]\nService=imap\n")) << profile.toStdString();
    EXPECT_TRUE(profile.contains("User=" + servers.address("bob")));
    EXPECT_FALSE(profile.contains(tests::MailServers::Password("bob")));

    // Opened again, it shows what was kept; Cancel keeps it as it is.
    EXPECT_FALSE(Run([&](MailService& d) {
        EXPECT_TRUE(d.optOffice->isChecked());
        EXPECT_EQ(d.txtImapPort->value(), servers.port("CALLNOTE_IMAP_PORT"));
        EXPECT_EQ(d.txtPassword->text(), "");
        // Leaves an unsaved change for Cancel to drop; without it, a Cancel that saved could go
        // unnoticed.
        d.optMailroom->setChecked(true);
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    }));
    EXPECT_EQ(QString::fromUtf8(ReadFile(configDir() + "MAILPROF.INI")), profile);
}

TEST_F(MailServiceDialogTest, OkOnAnEmptyFolderMakesTheMailroomWithTheUsersMailbox) {
    const QString folder = root() + "/office-mailroom";
    const QString me = platform::mailroom::CurrentUser().mailbox;
    EXPECT_TRUE(Run([&](MailService& d) {
        EXPECT_EQ(d.txtMailbox->text(), me);
        d.txtFolder->setText(folder);
        ASSERT_TRUE(tests::RunTrial(d));
        EXPECT_TRUE(d.lblReport->text().contains("no mailroom yet")) << d.lblReport->text().toStdString();
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    }));
    EXPECT_TRUE(platform::mailroom::MailboxExists(folder, me));
    // Compares the whole file, so any extra section or key fails. The two-argument arg fills both
    // places in one pass, leaving a percent sign in the folder alone.
    EXPECT_EQ(QString::fromUtf8(ReadFile(configDir() + "MAILPROF.INI")),
              QString("[Profile]\nService=mailroom\n[Mailroom]\nPath=%1\nMailbox=%2\n").arg(folder, me));
}
