/*
 * Sends one message to bob and checks that its Maildir path and its Message-ID header both resolve
 * to the id the mail service lists for it. The resolver is given no session: it learns the room
 * and mailbox from MAILPROF.INI, so the profile writes between the calls decide which of them can
 * succeed.
 */
#include "platform/Profile.h"
#include "platform/mailroom/LaunchIds.h"
#include "platform/mailroom/Maildir.h"
#include "tests/mail/MailroomFixture.h"

#include <gmock/gmock.h>

using namespace callnote;
using namespace callnote::platform;

class LaunchIdsTest : public tests::MailroomFixture {};

TEST_F(LaunchIdsTest, AMaildirFileAndItsMessageIdNameTheMessageTheServiceLists) {
    const auto alice = LogOn("alice");
    ASSERT_EQ(Send(alice, {To("Bob Jones", "bob@mailroom.invalid")}, "PHONE: Ann\t1234", "CALLNOTE"), 0u);
    const auto bob = LogOn("bob");
    QString id;
    // Bob has just this one message, so a search with no starting id finds it, and PathOfId leads
    // from the id back to its file.
    ASSERT_EQ(bob->MAPIFindNext(bob.session, 0, tests::kPhoneClass, {}, 0, 0, id), 0u);
    const QString file = PathOfId("bob", id);
    ASSERT_FALSE(file.isEmpty());

    QString error;
    EXPECT_FALSE(mailroom::ResolveLaunchId(launcher::IdForm::MaildirPath, file, error)) << "no profile yet";
    WritePrivateProfileString("Mailroom", "Path", room, "MAILPROF.INI");
    WritePrivateProfileString("Mailroom", "Mailbox", "bob", "MAILPROF.INI");
    EXPECT_EQ(mailroom::ResolveLaunchId(launcher::IdForm::MaildirPath, file, error), id);
    // The flags after ":2," are not part of the name that makes the id, and the folder is not looked at.
    EXPECT_EQ(mailroom::ResolveLaunchId(launcher::IdForm::MaildirPath,
                                        "/elsewhere/new/" + QFileInfo(file).fileName().section(':', 0, 0) + ":2,S",
                                        error),
              id);
    EXPECT_FALSE(mailroom::ResolveLaunchId(launcher::IdForm::MaildirPath, "../../etc/passwd", error));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The header is taken from the stored file itself, so the test needs no knowledge of how a
    // Message-ID is made.
    const QByteArray messageId = mailroom::RawHeader(f.read(65536), "Message-ID").trimmed();
    ASSERT_FALSE(messageId.isEmpty());
    EXPECT_EQ(mailroom::ResolveLaunchId(launcher::IdForm::HeaderId, QString::fromUtf8(messageId), error), id);

    EXPECT_FALSE(mailroom::ResolveLaunchId(launcher::IdForm::HeaderId, "<nobody@example.org>", error));
    EXPECT_THAT(error.toStdString(), ::testing::HasSubstr("no such message"));
    // This Message-ID resolved above. Only the mailbox name has changed, to one that is a relative
    // path and not a plain name.
    WritePrivateProfileString("Mailroom", "Mailbox", "../alice", "MAILPROF.INI");
    EXPECT_FALSE(mailroom::ResolveLaunchId(launcher::IdForm::HeaderId, QString::fromUtf8(messageId), error));
}
