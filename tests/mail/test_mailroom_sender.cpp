// On a mailroom shared by several accounts, the sender shown is the one the files prove: a delivered
// file's owner must own the mailbox its From names, and once read the message is the recipient's own
// file, out of the sender's reach. Needs two accounts: the test runs as root and delivers as nobody.

#include "platform/mailkit/MimeMessage.h"
#include "tests/mail/MailroomFixture.h"

#include <QFile>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace callnote;
using namespace callnote::mail;
using namespace callnote::tests;

namespace {

constexpr uid_t OtherAccount = 65533; // owns alice's mailbox: an account the forger is not

class MailroomSender : public MailroomFixture {
protected:
    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root: a second account delivers the forged message (run the suite as root)";
        nobody = ::getpwnam("nobody");
        if (!nobody)
            GTEST_SKIP() << "no account \"nobody\" on this computer";
        MailroomFixture::SetUp();
        ASSERT_EQ(::chmod(QFile::encodeName(root()).constData(), 0711), 0);
        // Named after the account, the mailbox is given to it.
        ASSERT_TRUE(platform::mailroom::AddMailbox(room, "nobody", "Mallory"));
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(room + "/nobody").constData(), &st), 0);
        ASSERT_EQ(st.st_uid, nobody->pw_uid);
        for (const char* sub : {"", "/tmp", "/new", "/cur"}) {
            const QByteArray p = QFile::encodeName(room + "/alice" + sub);
            ASSERT_EQ(::stat(p.constData(), &st), 0);
            ASSERT_EQ(::lchown(p.constData(), OtherAccount, OtherAccount), 0);
            ASSERT_EQ(::chmod(p.constData(), st.st_mode & 07777), 0);
        }
    }

    static QByteArray Message(const QString& fromName, const QString& fromBox, const QString& subject) {
        platform::mailkit::MimeDraft d;
        d.subject = subject;
        d.from = {fromName, fromBox + "@mailroom.invalid"};
        d.to = {{"Bob Jones", "bob@mailroom.invalid"}};
        d.messageClass = kPhoneClass;
        d.body = "NAME:\tsomeone\r\nMESSAGE:\t" + subject.toUtf8();
        return platform::mailkit::BuildMessage(d);
    }

    // Runs `work` as nobody in a child process (plain system calls only); its exit code.
    int AsNobody(const std::function<int()>& work) const {
        const pid_t child = ::fork();
        if (child == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
                ::_exit(99);
            ::_exit(work());
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Delivers `bytes` into bob's mailbox the way any account of the mailroom can, keeping a hard link
    // in its own tmp/ under `keep` when given.
    static int Deliver(const QByteArray& room, const QByteArray& name, const QByteArray& bytes,
                       const QByteArray& keep) {
        const QByteArray tmp = room + "/bob/tmp/" + name, fresh = room + "/bob/new/" + name;
        const int fd = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_EXCL, 0640);
        if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size() || ::close(fd) != 0)
            return 1;
        if (!keep.isEmpty() && ::link(tmp.constData(), (room + "/nobody/tmp/" + keep).constData()) != 0)
            return 2;
        return ::rename(tmp.constData(), fresh.constData()) == 0 ? 0 : 3;
    }

    const passwd* nobody = nullptr;
};

TEST_F(MailroomSender, AForgedSenderIsShownUnverifiedAndTheReadCopyIsTheRecipients) {
    const QByteArray r = QFile::encodeName(room);
    const QByteArray forged = Message("Alice Smith", "alice", "PHONE: forged");
    const QByteArray honest = Message("Mallory", "nobody", "PHONE: honest");
    ASSERT_EQ(AsNobody([&] {
                  return Deliver(r, "1.forged.host", forged, "keep") * 10 + Deliver(r, "2.honest.host", honest, {});
              }),
              0);

    Desk bob = LogOn("bob");
    const QStringList ids = Ids(bob);
    ASSERT_EQ(ids.size(), 2);
    // The list, before anything is read.
    const Read forgedRow = ReadMail(bob, ids[0], MAPI_ENVELOPE_ONLY | MAPI_PEEK);
    const Read honestRow = ReadMail(bob, ids[1], MAPI_ENVELOPE_ONLY | MAPI_PEEK);
    EXPECT_EQ(forgedRow.message.Subject, "PHONE: forged");
    EXPECT_EQ(forgedRow.from.Name, "(unverified) Alice Smith");
    EXPECT_EQ(honestRow.from.Name, "Mallory");

    const Read forgedOpen = ReadMail(bob, ids[0], 0);
    const Read honestOpen = ReadMail(bob, ids[1], 0);
    EXPECT_EQ(forgedOpen.from.Name, "(unverified) Alice Smith");
    EXPECT_EQ(forgedOpen.from.Address, "alice@mailroom.invalid");
    EXPECT_EQ(honestOpen.from.Name, "Mallory");

    // Both are bob's own files now, new inodes: the hard link the sender kept is not them.
    struct stat kept {};
    ASSERT_EQ(::stat((r + "/nobody/tmp/keep").constData(), &kept), 0);
    const QStringList cur = Files("bob", "cur");
    ASSERT_EQ(cur.size(), 2);
    for (const QString& f : cur) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(room + "/bob/cur/" + f).constData(), &st), 0);
        EXPECT_EQ(st.st_uid, 0u) << f.toStdString();
        EXPECT_NE(st.st_ino, kept.st_ino) << f.toStdString();
    }

    // The sender rewrites its message through the link: what bob has does not change.
    const QByteArray rewritten = Message("Alice Smith", "alice", "PHONE: rewritten");
    ASSERT_EQ(AsNobody([&] {
                  const int fd = ::open((r + "/nobody/tmp/keep").constData(), O_WRONLY | O_TRUNC);
                  return fd >= 0 && ::write(fd, rewritten.constData(), size_t(rewritten.size())) == rewritten.size()
                             ? 0
                             : 1;
              }),
              0);
    Desk again = LogOn("bob");
    const QStringList after = Ids(again);
    ASSERT_EQ(after.size(), 2);
    const Read reread = ReadMail(again, after[0], 0);
    EXPECT_EQ(reread.message.Subject, "PHONE: forged");
    EXPECT_EQ(reread.from.Name, "(unverified) Alice Smith");
    EXPECT_EQ(ReadMail(again, after[0], MAPI_ENVELOPE_ONLY).from.Name, "(unverified) Alice Smith");
    EXPECT_EQ(ReadMail(again, after[1], 0).from.Name, "Mallory");
}

} // namespace

namespace {

// The mark of an unverified sender is made only where it reads back: a From that is no address (found
// by the MIME fuzzer) gives no marked copy, so the message is not taken over without its mark.
TEST(SenderMark, MarkedCopyReadsBackWithTheMarkOrIsNotMade) {
    using platform::mailkit::ParseMessage;
    using platform::mailkit::WithSenderName;
    for (const QByteArray& from :
         {QByteArray("Alice Smith <alice@mailroom.invalid>"), QByteArray("hn Doe\t555-0100"), QByteArray(""),
          QByteArray("<>"), QByteArray("\"\" <x@y>"), QByteArray("group: a@b, c@d;")}) {
        const QByteArray file = "From: " + from + "\nSubject: PHONE: x\nX-Message-Class: c\n\nNAME:\tx\n";
        const auto marked = WithSenderName(file, "(unverified) Someone");
        if (!marked)
            continue;
        const auto again = ParseMessage(*marked);
        ASSERT_TRUE(again.has_value()) << from.constData();
        EXPECT_EQ(again->from.name, "(unverified) Someone") << from.constData();
        EXPECT_EQ(again->body, "NAME:\tx\n") << from.constData();
    }
    EXPECT_TRUE(WithSenderName("From: Alice Smith <alice@mailroom.invalid>\n\nx", "(unverified) Alice Smith"));
}

} // namespace
