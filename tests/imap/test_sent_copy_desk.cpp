// The desk over the office's servers when the Sent copy cannot be made: the phone message has gone, so
// the send succeeds as the user sees it (no box, the form emptied) and the sent log has its line.

#include "tests/desk/DeskWorld.h"
#include "util/Prompt.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <sys/stat.h>

using namespace callnote;
using callnote::tests::Desk;

namespace {

class SentCopyDeskTest : public tests::DeskWorld {
protected:
    std::unique_ptr<tests::DeskMail> MakeMail() override { return tests::MakeDeskMail("imap"); }
};

TEST_F(SentCopyDeskTest, ARefusedSentCopyLeavesTheSendSucceededAndLogged) {
    Desk& alice = StartDesk("alice");
    // One send first, so that the Sent folder is there to be locked.
    Compose(alice, "bob", "John Doe");
    Send(alice);
    ASSERT_TRUE(Arrived("bob", 1));
    util::prompts::TakeAsked();

    const tests::MailServers& servers = tests::MailServers::Shared();
    const QString sent = servers.env.value("CALLNOTE_MAILDIRS") + "/alice/Maildir/.Sent";
    ASSERT_TRUE(QFileInfo(sent + "/tmp").isDir()) << sent.toStdString();
    const auto lock = [&](mode_t mode) {
        for (const char* sub : {"", "/tmp", "/new", "/cur"})
            ::chmod(QFile::encodeName(sent + sub).constData(), mode);
    };
    struct Unlock {
        std::function<void()> undo;
        ~Unlock() { undo(); }
    } unlock{[&] { lock(0700); }};
    lock(0500);

    // A caller no other run's Sent copy can have.
    const QString caller = QString("Mary Major %1").arg(QDateTime::currentMSecsSinceEpoch());
    Compose(alice, "bob", caller, "555-0199", "Copy refused");
    Send(alice);
    EXPECT_TRUE(util::prompts::TakeAsked().isEmpty()) << "no box: the message went";
    EXPECT_EQ(alice.w().Form(), message::PhoneMessage{}) << "the form is emptied as after any send";
    // Told once, where it needs no answer: the caption names it.
    EXPECT_EQ(alice.w().windowTitle(), QString("Callnote - No Sent copy kept"));
    ASSERT_TRUE(Arrived("bob", 2));
    const QStringList log = LogLines(alice.dataDir() + "CNOTE.LOG");
    ASSERT_EQ(log.size(), 2) << log.join("\n").toStdString();
    EXPECT_TRUE(log[1].contains(caller)) << log[1].toStdString();
    EXPECT_TRUE(log[1].contains("Bob Smith")) << log[1].toStdString();

    // And the copy was indeed refused: the Sent folder has the first message only.
    auto c = servers.open("alice");
    c->Select(tests::MailServers::SentFolder(*c));
    int first = 0, second = 0;
    for (const auto& m : c->UidFetch(c->UidSearch("ALL"), "BODY.PEEK[HEADER]")) {
        first += m.header.contains("John Doe");
        second += m.header.contains(caller.toUtf8());
    }
    EXPECT_GE(first, 1);
    EXPECT_EQ(second, 0);
}

} // namespace
