// The directory's bind password as Options › Mail Service keeps it: in a real keyring (the desktop's
// keyring daemon on a bus of the test's own) and in no file, read back by the directory's logon against a
// real slapd; and, with no keyring at all, said so and kept nowhere. The keyring, once started, serves
// the rest of this program, so the no-keyring case runs first.

#include "platform/Profile.h"
#include "platform/imap/LdapDirectory.h"
#include "platform/imap/Logon.h"
#include "services/MailServiceSetup.h"
#include "tests/imap/MailServiceTrial.h"
#include "tests/imap/TestDirectory.h"
#include "tests/imap/TestKeyring.h"
#include "tests/support/TestWorld.h"
#include "util/Prompt.h"
#include "util/ui/Modal.h"
#include "windows/MailService.h"

#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <utility>

using namespace callnote;
using platform::imap::Security;
using windows::MailService;

namespace {

const QString kSecret = QStringLiteral("reader-pw");

class DirectoryPasswordTest : public tests::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        if (const QString why = tests::TestDirectory::SkipReason(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        ASSERT_TRUE(directory_.Start(root() + "/slapd", {{"bob", "Bob Baker", "", "bob@example.org"}}));
    }
    void TearDown() override {
        directory_.Stop();
        TestWorld::TearDown();
    }

    // Works the dialog: the office with the test directory, bound as `bindDn` with `password` typed.
    bool KeepInDialog(const QString& bindDn, const QString& password) {
        util::modals::QueueHandler([&](QDialog& dialog) {
            auto& d = static_cast<MailService&>(dialog);
            d.optOffice->setChecked(true);
            d.txtImapHost->setText("127.0.0.1");
            d.txtSmtpHost->setText("127.0.0.1");
            d.txtLdapHost->setText("127.0.0.1");
            d.txtLdapPort->setValue(directory_.plainPort());
            d.lstLdapSecurity->setCurrentIndex(d.lstLdapSecurity->findData(int(Security::None)));
            d.txtLdapBase->setText(tests::TestDirectory::kBase);
            d.txtLdapBindDn->setText(bindDn);
            QTest::keyClicks(d.txtLdapPassword, password);
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        });
        return windows::ShowMailService(nullptr);
    }

    // No file the program wrote holds the secret, in any form a reader could take it from.
    void ExpectInNoFile(const QString& secret) {
        QDirIterator it(root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.startsWith(root() + "/slapd/") || path.contains("/keyrings/"))
                continue; // the directory's own store, and the keyring's (encrypted) one
            EXPECT_FALSE(ReadFile(path).contains(secret.toUtf8())) << path.toStdString();
        }
    }

    tests::TestDirectory directory_;
};

TEST_F(DirectoryPasswordTest, WithNoKeyringTheUserIsToldAndThePasswordIsKeptNowhere) {
    ASSERT_FALSE(platform::imap::keyring::WritePassword("callnote-test-probe", "x")) << "a keyring runs already";
    // Before OK, a trial binds with the password as typed, and the report never shows it.
    const QString port = QString::number(directory_.plainPort());
    util::modals::QueueHandler([&](QDialog& dialog) {
        auto& d = static_cast<MailService&>(dialog);
        d.optOffice->setChecked(true);
        d.txtLdapHost->setText("127.0.0.1");
        d.txtLdapPort->setValue(directory_.plainPort());
        d.lstLdapSecurity->setCurrentIndex(d.lstLdapSecurity->findData(int(Security::None)));
        d.txtLdapBase->setText(tests::TestDirectory::kBase);
        d.txtLdapBindDn->setText(tests::TestDirectory::kReader);
        for (const auto& [typed, says] :
             {std::pair<QString, QString>{"not-the-pw-42", " did not accept the user name or password."},
              {kSecret, " lists 1 people."}}) {
            d.txtLdapPassword->setText(typed);
            ASSERT_TRUE(tests::RunTrial(d));
            EXPECT_TRUE(d.lblReport->text().contains("127.0.0.1:" + port + says)) << d.lblReport->text().toStdString();
            EXPECT_FALSE(d.lblReport->text().contains(typed));
        }
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(windows::ShowMailService(nullptr));

    util::prompts::QueueAnswer(util::Answer::Ok);
    EXPECT_TRUE(KeepInDialog(tests::TestDirectory::kReader, kSecret)) << "the rest of the choice is kept";
    const auto asked = util::prompts::TakeAsked();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].text.startsWith("The directory password cannot be kept: no keyring service is running"))
        << asked[0].text.toStdString();
    EXPECT_FALSE(asked[0].text.contains(kSecret));
    ExpectInNoFile(kSecret);

    // The directory then says what is missing instead of logging on without a password.
    const auto settings = platform::imap::LoadLdapSettings();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->bindDn, tests::TestDirectory::kReader);
    platform::imap::LdapDirectory directory(*settings, 5000);
    EXPECT_FALSE(directory.People());
    EXPECT_TRUE(directory.Problem().startsWith("No password for the directory logon name uid=reader"))
        << directory.Problem().toStdString();
}

TEST_F(DirectoryPasswordTest, OkKeepsThePasswordInTheKeyringAndTheDirectoryLogsOnWithIt) {
    if (const QString why = tests::TestKeyring::SkipReason(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    tests::TestKeyring keyring;
    ASSERT_TRUE(keyring.Start());
    const QString account = platform::imap::LdapKeyringAccount(tests::TestDirectory::kReader);

    EXPECT_TRUE(KeepInDialog(tests::TestDirectory::kReader, kSecret));
    EXPECT_TRUE(util::prompts::TakeAsked().isEmpty()) << "kept, so nothing to tell";
    EXPECT_EQ(platform::imap::keyring::ReadPassword(account), kSecret);
    ExpectInNoFile(kSecret);

    // What the service reads at logon binds as the reader.
    const auto settings = platform::imap::LoadLdapSettings();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->password, kSecret);
    platform::imap::LdapDirectory directory(*settings, 5000);
    const auto people = directory.People();
    ASSERT_TRUE(people) << directory.Problem().toStdString();
    EXPECT_EQ(people->size(), 1u);

    // Opened again, the dialog shows that one is kept without showing it, and a trial uses it.
    util::modals::QueueHandler([&](QDialog& dialog) {
        auto& d = static_cast<MailService&>(dialog);
        EXPECT_TRUE(d.txtLdapPassword->text().isEmpty());
        EXPECT_EQ(d.txtLdapPassword->placeholderText(), "kept in the keyring");
        const auto report = mail::TestMailService(d.Choice(), {}, 3000);
        EXPECT_TRUE(report.Text().contains("Directory: 127.0.0.1:" + QString::number(directory_.plainPort()) +
                                           " lists 1 people."))
            << report.Text().toStdString();
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(windows::ShowMailService(nullptr));

    // OK with the field left empty keeps the password there is.
    EXPECT_TRUE(KeepInDialog(tests::TestDirectory::kReader, {}));
    EXPECT_EQ(platform::imap::keyring::ReadPassword(account), kSecret);

    // Another logon name, then anonymous: no password is left behind for a name no longer used.
    const QString other = "uid=bob,ou=people,dc=example,dc=org";
    EXPECT_TRUE(KeepInDialog(other, "bobs-pw"));
    EXPECT_EQ(platform::imap::keyring::ReadPassword(account), "");
    EXPECT_EQ(platform::imap::keyring::ReadPassword(platform::imap::LdapKeyringAccount(other)), "bobs-pw");
    EXPECT_TRUE(KeepInDialog({}, {}));
    EXPECT_EQ(platform::imap::keyring::ReadPassword(platform::imap::LdapKeyringAccount(other)), "");
    EXPECT_TRUE(util::prompts::TakeAsked().isEmpty());
    ExpectInNoFile("bobs-pw");
}

} // namespace
