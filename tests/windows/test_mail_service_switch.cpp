// Options › Mail Service… on a running desk, through the real dialog, the real logon windows and the real
// test servers: a kept choice takes effect at once, a profile that cannot log on is mended from the logon
// window, and Test waits beside the dialog with the wait box and Cancel.

#include "app/State.h"
#include "mail/Mapi.h"
#include "platform/imap/ui/ImapLogonDialog.h"
#include "platform/mailroom/Mailroom.h"
#include "services/MailServiceSetup.h"
#include "services/ui/ServiceDialogs.h"
#include "startup/StartUp.h"
#include "tests/imap/MailServers.h"
#include "tests/imap/MailServiceTrial.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/TestWorld.h"
#include "util/Prompt.h"
#include "util/ui/Modal.h"
#include "windows/IconTagList.h"
#include "windows/MailService.h"
#include "windows/MainMsg.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTcpServer>
#include <QTest>

using namespace callnote;
using windows::MailService;

namespace {

// Reads a message from the source tree that CALLNOTE_SOURCE_DIR points to. A file that cannot be
// opened gives an empty array and no failure here, so a wrong path shows up later, in the checks
// of what the pending list holds.
QByteArray Fixture(const char* name) {
    QFile f(qEnvironmentVariable("CALLNOTE_SOURCE_DIR") + "/tests/desk/data/" + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Whether a row of the pending list has `caller` or `phone`.
bool Listed(const windows::MainMsg& w, const QString& what) {
    // The match is a case-sensitive substring, so "+45 1234" also finds a longer number containing
    // it. An empty `what` would match the first row whatever it holds; an empty list gives false.
    for (int i = 0; i < w.lbMsgs()->ListCount(); ++i)
        if (w.lbMsgs()->Row(i).caller.contains(what) || w.lbMsgs()->Row(i).phone.contains(what))
            return true;
    return false;
}

// Gives the tests two places for the same user: a mailroom on disk with the mailbox "bob", and
// bob's account on the test servers. A test puts a different message in each, so the row in the
// pending list tells which service the desk is reading.
class MailServiceSwitchTest : public tests::MailServersWorld {
protected:
    void SetUp() override {
        tests::MailServersWorld::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so without this check
        // the rest of the set-up would still run.
        if (IsSkipped())
            return;
        services::ui::InstallServiceDialogs();
        mailroom_ = root() + "/mailroom";
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test starts
        // on a half-made mailroom. TearDown still runs, which is why it must cope with a window
        // that was never made.
        ASSERT_TRUE(platform::mailroom::CreateMailroom(mailroom_));
        ASSERT_TRUE(platform::mailroom::AddMailbox(mailroom_, "bob", "Bob Baker"));
        // The tests expect exactly one row, so a message left in bob's account by an earlier test
        // would spoil their counts.
        servers.clear("bob");
    }
    void TearDown() override {
        // The window goes first, while the mail service and the test world it works with still
        // stand; then the service is cleared, and the base world goes last. In a test that never
        // called Start() the pointer is null and the reset does nothing.
        window_.reset();
        startup::CloseMainWindow();
        mail::SetMailService(nullptr);
        tests::MailServersWorld::TearDown();
    }

    // Writes the profile that makes the desk open on bob's mailbox in the mailroom. Call it before
    // Start(), since the startup logon goes by this file.
    void MailroomProfile() {
        WriteFile(configDir() + "MAILPROF.INI",
                  QString("[Profile]\nService=mailroom\n[Mailroom]\nPath=%1\nMailbox=bob\n").arg(mailroom_).toUtf8());
    }
    // Puts the file straight into the mailbox's "new" folder, past the program. The file name is
    // fixed, so this serves for one message in a test.
    void PutInMailroom(const QByteArray& bytes) { WriteFile(mailroom_ + "/bob/new/outside.1", bytes); }
    // Appends the message over an IMAP session of its own and logs out before returning, so the
    // message is already there when the desk connects.
    void PutOnServer(const QByteArray& bytes) {
        auto c = servers.open("bob");
        c->Append("INBOX", {}, QDateTime(), bytes);
        c->Logout();
    }

    // Runs the program's own startup and takes over the window it made, which the fixture then
    // keeps until TearDown. The logon happens inside this call, so the handlers for its windows
    // must be queued beforehand. The reference is good until TearDown.
    windows::MainMsg& Start() {
        startup::StartUp();
        window_ = startup::TakeMainWindow();
        EXPECT_NE(window_, nullptr);
        return *window_;
    }
    // Finds the menu command by its object name in the running window, so Start() must have come
    // first.
    QAction* MailServiceCommand() { return window_->findChild<QAction*>("moMailService"); }

    // The IMAP port is left to the caller, so that a test can aim the dialog at the real server, a
    // silent one or a closed port, while the SMTP port and bob's address stay those of the test
    // servers.
    void FillOffice(MailService& d, int imapPort) {
        tests::FillOffice(d, imapPort, servers.port("CALLNOTE_SMTP_PORT"), servers.address("bob"));
    }
    // Answers the IMAP logon window with bob's password.
    void QueueImapLogon() {
        // Nothing runs yet: the handler waits for the window to open. Queue it before the command
        // or the Start() that leads to the logon, and in the order in which the windows will come
        // up.
        util::modals::QueueHandler([this](QDialog& d) {
            auto* logon = qobject_cast<platform::imap::ui::ImapLogonDialog*>(&d);
            // Should another window turn up in this place, its title is reported. The assertion
            // leaves just the handler, not the test around it.
            ASSERT_NE(logon, nullptr) << d.windowTitle().toStdString();
            EXPECT_EQ(logon->txtUser->text(), servers.address("bob"));
            QTest::keyClicks(logon->txtPassword, tests::MailServers::Password("bob"));
            logon->accept();
        });
    }

    QString mailroom_;
    // Filled by Start(); it stays null in the tests that open the dialog by itself through
    // ShowMailService.
    std::unique_ptr<windows::MainMsg> window_;
};

// The mailroom and the server hold one message each, from different callers. A count of one after
// every switch, with the right caller, shows that the list was replaced and not added to.
TEST_F(MailServiceSwitchTest, OkSwitchesTheRunningDeskToTheOfficeServerAndBack) {
    MailroomProfile();
    PutInMailroom(Fixture("03-urgent-utf8.eml"));
    PutOnServer(Fixture("01-example-qp-lf.eml"));
    windows::MainMsg& w = Start();
    ASSERT_EQ(w.lbMsgs()->ListCount(), 1);
    EXPECT_TRUE(Listed(w, "+45 1234")) << "the mailroom's message";

    // To the office's server: the dialog, the question saying what happens, the IMAP logon.
    util::modals::QueueHandler([&](QDialog& d) {
        auto& dialog = static_cast<MailService&>(d);
        FillOffice(dialog, servers.port("CALLNOTE_IMAP_PORT"));
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    });
    // The dialog, the question and the logon all run inside the trigger() below, which returns
    // when the last of them is done. Their answers must therefore be queued first, in that order.
    util::prompts::QueueAnswer(util::Answer::Ok);
    QueueImapLogon();
    MailServiceCommand()->trigger();
    // Taking the questions also empties the record, so the count of one after the next switch
    // covers that switch alone.
    auto asked = util::prompts::TakeAsked();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].text.startsWith("Log on through the new mail service now?")) << asked[0].text.toStdString();
    EXPECT_TRUE(asked[0].text.contains("the office's mail server 127.0.0.1, as " + servers.address("bob")))
        << asked[0].text.toStdString();
    EXPECT_FALSE(asked[0].text.contains("has been lost")) << "not the re-login question";
    // A session of 0 means that the desk is not logged on.
    EXPECT_NE(app::State().MailSession, 0u);
    ASSERT_EQ(w.lbMsgs()->ListCount(), 1) << "the server's message, listed without a restart";
    EXPECT_TRUE(Listed(w, "John Doe"));

    // And back to the mailroom: no logon window there, its message listed again.
    util::modals::QueueHandler([&](QDialog& d) {
        auto& dialog = static_cast<MailService&>(d);
        // The dialog opens on the service kept a moment ago, which shows that the first switch
        // reached the profile and not just the session.
        EXPECT_TRUE(dialog.optOffice->isChecked());
        dialog.optMailroom->setChecked(true);
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    });
    util::prompts::QueueAnswer(util::Answer::Ok);
    MailServiceCommand()->trigger();
    asked = util::prompts::TakeAsked();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].text.contains("the mailroom in " + mailroom_ + ", as the mailbox \"bob\""))
        << asked[0].text.toStdString();
    EXPECT_NE(app::State().MailSession, 0u);
    ASSERT_EQ(w.lbMsgs()->ListCount(), 1);
    EXPECT_TRUE(Listed(w, "+45 1234"));

    // Cancel at the question keeps the session it has; the next Re-Login takes the new service.
    util::modals::QueueHandler([&](QDialog& d) {
        auto& dialog = static_cast<MailService&>(d);
        FillOffice(dialog, servers.port("CALLNOTE_IMAP_PORT"));
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    });
    // The dialog's OK has kept the new profile before this question comes, so Cancel here leaves
    // the desk with an old session and a new profile. The re-login below depends on that.
    util::prompts::QueueAnswer(util::Answer::Cancel);
    MailServiceCommand()->trigger();
    util::prompts::TakeAsked();
    EXPECT_TRUE(Listed(w, "+45 1234")) << "still the mailroom";
    // Re-Login asks a question of its own before the logon window, so it needs an Ok as well as
    // the password.
    util::prompts::QueueAnswer(util::Answer::Ok);
    QueueImapLogon();
    w.findChild<QAction*>("moReLogin")->trigger();
    util::prompts::TakeAsked();
    EXPECT_TRUE(Listed(w, "John Doe")) << "the re-login went to the office's server";
}

// Four windows come up during one startup: the logon, the logon again with its problem shown, the
// Mail Service dialog opened from it, and the logon through the mended profile. The handlers are
// queued in just that order.
TEST_F(MailServiceSwitchTest, AWrongPortIsMendedFromTheLogonWindow) {
    const int closed = tests::ClosedPort();
    WriteFile(configDir() + "MAILPROF.INI",
              QString("[Profile]\nService=imap\n[IMAP]\nHost=127.0.0.1\nPort=%1\nSecurity=none\nUser=%2\n"
                      "[SMTP]\nPort=%3\nSecurity=none\n")
                  .arg(closed)
                  .arg(servers.address("bob"))
                  .arg(servers.port("CALLNOTE_SMTP_PORT"))
                  .toUtf8());
    PutOnServer(Fixture("01-example-qp-lf.eml"));

    // The logon fails to reach the server, says so, and offers Mail Service...; the port is mended there,
    // and the logon starts again through the mended profile.
    QueueImapLogon();
    // This handler is still running when its click opens the Mail Service dialog, so the handler
    // queued after it runs nested inside the click. By the next line the dialog has been answered,
    // and the logon window must have closed.
    util::modals::QueueHandler([&](QDialog& d) {
        auto* logon = qobject_cast<platform::imap::ui::ImapLogonDialog*>(&d);
        ASSERT_NE(logon, nullptr) << d.windowTitle().toStdString();
        // isVisibleTo asks whether the label would show along with its window, so the check does
        // not depend on the window itself being on the screen.
        EXPECT_TRUE(logon->lblProblem->isVisibleTo(logon)) << "why the logon failed";
        EXPECT_FALSE(logon->lblProblem->text().isEmpty());
        ASSERT_NE(logon->cmdMailService, nullptr) << "the way back from the logon window";
        QTest::mouseClick(logon->cmdMailService, Qt::LeftButton);
        EXPECT_FALSE(logon->isVisible()) << "a kept change closes the logon window";
    });
    util::modals::QueueHandler([&](QDialog& d) {
        auto& dialog = static_cast<MailService&>(d);
        // The dialog must open on the profile that failed. Finding the closed port here proves it,
        // before the entry is changed to the real one.
        EXPECT_EQ(dialog.txtImapPort->value(), closed);
        dialog.txtImapPort->setValue(servers.port("CALLNOTE_IMAP_PORT"));
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    });
    QueueImapLogon();
    windows::MainMsg& w = Start();
    EXPECT_FALSE(app::State().ExitRunning) << "the program goes on";
    EXPECT_NE(app::State().MailSession, 0u);
    ASSERT_EQ(w.lbMsgs()->ListCount(), 1);
    EXPECT_TRUE(Listed(w, "John Doe"));
    EXPECT_TRUE(QString::fromUtf8(ReadFile(configDir() + "MAILPROF.INI"))
                    .contains(QString("Port=%1\n").arg(servers.port("CALLNOTE_IMAP_PORT"))));
}

TEST_F(MailServiceSwitchTest, TheMailroomLogonWindowLeadsToTheOfficeServer) {
    // A mailroom gone from where the profile says: its logon window comes up, and from there the office.
    WriteFile(configDir() + "MAILPROF.INI",
              QString("[Profile]\nService=mailroom\n[Mailroom]\nPath=%1/gone\nMailbox=bob\n").arg(root()).toUtf8());
    // The message is on the server alone, so finding John Doe at the end proves that the desk went
    // there and not to a mailroom.
    PutOnServer(Fixture("01-example-qp-lf.eml"));
    util::modals::QueueHandler([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Mailroom Logon");
        // The button is found by its object name, because this window is handled as a plain
        // QDialog.
        auto* service = d.findChild<QPushButton*>("cmdMailService");
        ASSERT_NE(service, nullptr);
        QTest::mouseClick(service, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    util::modals::QueueHandler([&](QDialog& d) {
        auto& dialog = static_cast<MailService&>(d);
        FillOffice(dialog, servers.port("CALLNOTE_IMAP_PORT"));
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    });
    QueueImapLogon();
    windows::MainMsg& w = Start();
    EXPECT_NE(app::State().MailSession, 0u);
    EXPECT_TRUE(Listed(w, "John Doe"));
}

TEST_F(MailServiceSwitchTest, TestAgainstASilentServerWaitsBesideTheDialogAndCancels) {
    // Accepts every connection (the system does it) and never says a word.
    QTcpServer silent;
    // Port 0 lets the system pick a free port; serverPort() tells which one it was.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    util::modals::QueueHandler([&](QDialog& d) {
        auto& dialog = static_cast<MailService&>(d);
        FillOffice(dialog, silent.serverPort());
        dialog.txtPassword->setText("pw");
        // A report planted beforehand, so that the test can see it vanish when the trial begins.
        dialog.lblReport->setText("Everything worked.\nan earlier report");
        QElapsedTimer clock;
        clock.start();
        // -1 stands for "no box yet". The box's handler stores the milliseconds since the clock
        // started, which are 0 or more, and the wait below looks for that.
        qint64 boxAt = -1;
        // Queued while the outer dialog is open, this handler serves the next modal window, the
        // wait box. It runs inside the waiting below and writes to locals of the outer handler,
        // which therefore must not return before the box has come.
        util::modals::QueueHandler([&](QDialog& box) {
            boxAt = clock.elapsed();
            EXPECT_EQ(box.objectName(), "MailWaitBox");
            auto* text = box.findChild<QLabel*>("laWaiting");
            ASSERT_NE(text, nullptr);
            EXPECT_TRUE(text->text().startsWith("Waiting for 127.0.0.1")) << text->text().toStdString();
            clock.restart();
            QTest::mouseClick(box.findChild<QPushButton*>("cbCancel"), Qt::LeftButton);
        });
        QTest::mouseClick(dialog.cmdTest, Qt::LeftButton);
        // The click returns with the trial still under way; a Test that blocked until its result
        // would fail here.
        EXPECT_TRUE(dialog.Testing());
        EXPECT_FALSE(dialog.lblReport->text().contains("an earlier report")) << "the last report goes at once";
        // Keys reach the dialog while the trial waits.
        QTest::qWait(300); // a moment into the trial
        dialog.txtImapFolder->clear();
        QTest::keyClicks(dialog.txtImapFolder, "Phone");
        EXPECT_EQ(dialog.txtImapFolder->text(), "Phone");
        // The wait allows 3000 ms, more than the 2300 ms checked next, so a box that is a little
        // late is reported with its time and not as missing.
        ASSERT_TRUE(tests::WaitFor([&] { return boxAt >= 0; }, 3000, "the wait box"));
        EXPECT_LE(boxAt, 2300) << "the wait box comes as the logon's does";
        ASSERT_TRUE(tests::WaitFor([&] { return !dialog.Testing(); }, 1000, "the trial to end after Cancel"));
        EXPECT_TRUE(dialog.lblReport->text().contains("The test was cancelled."))
            << dialog.lblReport->text().toStdString();
        EXPECT_TRUE(dialog.isVisible()) << "Cancel in the box leaves the dialog open";
        EXPECT_EQ(dialog.txtImapPort->value(), silent.serverPort()) << "every entry kept";
        EXPECT_TRUE(dialog.cmdTest->isEnabled());
        // One more letter turns "Phone" into "Phones", which shows that the dialog takes keys
        // again after the box and has kept what was typed before.
        QTest::keyClicks(dialog.txtImapFolder, "s");
        EXPECT_EQ(dialog.txtImapFolder->text(), "Phones");
        QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
    });
    // The whole handler above runs inside this call. The result is false because the dialog was
    // left through its own Cancel.
    EXPECT_FALSE(windows::ShowMailService(nullptr));
}

TEST_F(MailServiceSwitchTest, TheDialogKeepsItsSizeAcrossTenTestReports) {
    util::modals::QueueHandler([&](QDialog& d) {
        auto& dialog = static_cast<MailService&>(d);
        FillOffice(dialog, tests::ClosedPort());
        // Every server closed: each trial ends at once, with a line for each.
        dialog.txtSmtpPort->setValue(tests::ClosedPort());
        dialog.txtLdapHost->setText("127.0.0.1");
        dialog.txtLdapPort->setValue(tests::ClosedPort());
        // The entry is looked up by its exact text. Were the wording changed, findText would give
        // -1 and the box would be left with nothing chosen.
        dialog.lstLdapSecurity->setCurrentIndex(dialog.lstLdapSecurity->findText("None (this computer only)"));
        // Lets waiting layout work finish, so that the size taken next is the settled one the ten
        // reports are measured against.
        QApplication::processEvents();
        const QSize size = dialog.size();
        // The repeated part of the name has 13 characters, so it grows from 13 in the first round
        // to 130 in the tenth. Even rounds use bob's password and odd ones "nope".
        for (int i = 0; i < 10; ++i) {
            // Each report longer than the last: an unreadable address book of a longer name each time.
            dialog.txtAddressBook->setText(root() + "/" + QString("missing-book-").repeated(i + 1) + ".txt");
            dialog.txtPassword->setText(i % 2 ? "nope" : tests::MailServers::Password("bob"));
            ASSERT_TRUE(tests::RunTrial(dialog));
            QApplication::processEvents();
            EXPECT_TRUE(dialog.lblReport->text().startsWith("Not everything worked.")) << i;
            EXPECT_EQ(dialog.size(), size) << "after report " << i + 1;
        }
        // Without this the equal sizes would prove little: the last report must really be taller
        // than the area that shows it.
        EXPECT_GT(dialog.lblReport->sizeHint().height(), dialog.scrReport->height()) << "the report scrolls";
    });
    EXPECT_FALSE(windows::ShowMailService(nullptr));
}

// Microsoft's directory is a field of its own, open only for that suite; the dialog keeps its size.
TEST_F(MailServiceSwitchTest, TheMicrosoftTenantHasAFieldOfItsOwn) {
    WriteFile(configDir() + "MAILPROF.INI",
              "[Profile]\nService=imap\n[IMAP]\nHost=outlook.office365.com\nUser=bob@contoso.example\n"
              "Auth=oauth2\nOAuthProvider=microsoft365\nOAuthClientId=abc\nOAuthTenant=contoso.onmicrosoft.com\n");
    util::modals::QueueHandler([&](QDialog& d) {
        auto& dialog = static_cast<MailService&>(d);
        QApplication::processEvents();
        const QSize size = dialog.size();
        EXPECT_EQ(dialog.txtOAuthTenant->text(), "contoso.onmicrosoft.com");
        EXPECT_TRUE(dialog.txtOAuthTenant->isEnabled());
        // The accessible name is what a screen reader speaks for the field, so it has to name the
        // tenant by itself.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(dialog.txtOAuthTenant);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(QAccessible::Name), "Microsoft tenant");
        // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand. The entry is found by its stored data, such as "google",
        // and not by the text on show.
        const auto choose = [&](const char* how) {
            dialog.lstSignIn->setCurrentIndex(dialog.lstSignIn->findData(QString(how)));
            Q_EMIT dialog.lstSignIn->activated(dialog.lstSignIn->currentIndex());
            QApplication::processEvents();
        };
        choose("google");
        EXPECT_FALSE(dialog.txtOAuthTenant->isEnabled()) << "no tenant for another provider";
        EXPECT_EQ(dialog.size(), size);
        choose("microsoft365");
        EXPECT_TRUE(dialog.txtOAuthTenant->isEnabled());
        EXPECT_EQ(dialog.size(), size);
        // The blanks around the name are there to be trimmed: the profile is checked below for the
        // name directly after the equals sign and directly before the line's end.
        dialog.txtOAuthTenant->setText(" fabrikam.onmicrosoft.com ");
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    });
    EXPECT_TRUE(windows::ShowMailService(nullptr));
    const QString profile = QString::fromUtf8(ReadFile(configDir() + "MAILPROF.INI"));
    EXPECT_TRUE(profile.contains("OAuthTenant=fabrikam.onmicrosoft.com\n")) << profile.toStdString();
    // The user's address also contains "contoso", but it ends in contoso.example, so searching for
    // the full tenant name finds nothing but a leftover tenant entry.
    EXPECT_FALSE(profile.contains("contoso.onmicrosoft.com")) << profile.toStdString();
}

TEST_F(MailServiceSwitchTest, EachSecurityBoxHasItsOwnNameAndTheCertificateFieldIsKept) {
    WriteFile(configDir() + "MAILPROF.INI",
              "[Profile]\nService=imap\n[IMAP]\nHost=mail.example.org\nCAFile=/etc/a.pem\n");
    util::modals::QueueHandler([&](QDialog& d) {
        auto& dialog = static_cast<MailService&>(d);
        EXPECT_EQ(dialog.txtCaFile->text(), "/etc/a.pem");
        const std::pair<QComboBox*, const char*> boxes[] = {{dialog.lstImapSecurity, "IMAP security"},
                                                            {dialog.lstSmtpSecurity, "SMTP security"},
                                                            {dialog.lstLdapSecurity, "Directory security"},
                                                            {dialog.lstSignIn, "Sign-in kind"}};
        for (const auto& [box, name] : boxes) {
            // Qt keeps the interface in a cache of its own, so it is not deleted here.
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->text(QAccessible::Name), name);
        }
        // The choices are the service table's rows, in order, each with its page.
        const auto buttons = dialog.findChildren<QRadioButton*>();
        // The loop below indexes the table by button, so the counts must agree first. findChildren
        // searches the whole dialog, so a radio button added for any other purpose would change
        // this count too.
        ASSERT_EQ(buttons.size(), qsizetype(mail::ServiceSetupRows().size()));
        for (qsizetype i = 0; i < buttons.size(); ++i)
            EXPECT_EQ(buttons[i]->text(), mail::ServiceSetupRows()[size_t(i)].label);
        EXPECT_TRUE(dialog.optOffice->isChecked()) << "the profile's service";
        dialog.txtCaFile->setText("/srv/office/ca.pem");
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    });
    EXPECT_TRUE(windows::ShowMailService(nullptr));
    const QString profile = QString::fromUtf8(ReadFile(configDir() + "MAILPROF.INI"));
    EXPECT_TRUE(profile.contains("CAFile=/srv/office/ca.pem\n")) << profile.toStdString();
    // The new path must take the place of the old one and not stand beside it.
    EXPECT_FALSE(profile.contains("/etc/a.pem"));
}

} // namespace
