// Several processes at one mailroom: parallel deliveries, and a save racing a read.

#include "tests/mail/MailroomFixture.h"

#include <QProcess>
#include <QSet>

using namespace callnote;
using namespace callnote::mail;

namespace {

// Runs helper processes against one mailroom while this process reads the same mailboxes, and
// checks that a reader gets whole messages throughout. Start launches a helper and hands its
// ownership to the test, which keeps reading for as long as the helper runs and then passes it to
// Finish to check for a clean exit. Only after that do the tests check the final contents of the
// mailboxes and that tmp is empty, since those hold only once the writers have stopped.
class Concurrency : public tests::MailroomFixture {
protected:
    std::unique_ptr<QProcess> Start(const QStringList& args) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(CALLNOTE_MAILROOM_HELPER, args);
        EXPECT_TRUE(p->waitForStarted()) << args.join(' ').toStdString();
        return p;
    }
    // The state is tested first because waitForFinished returns false for a process that has
    // already ended, which would fail the assertion after a normal exit.
    static void Finish(QProcess& p) {
        if (p.state() != QProcess::NotRunning) {
            ASSERT_TRUE(p.waitForFinished(60000));
        }
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << p.arguments().join(' ').toStdString();
    }
};

TEST_F(Concurrency, ParallelDeliveriesLoseAndMixNothing) {
    constexpr int kSenders = 6;
    constexpr int kEach = 40;
    std::vector<std::unique_ptr<QProcess>> senders;
    // Odd senders log on as alice and even ones as carl, so three processes share each account.
    // Bob and carol should each end up with 6 * 40 = 240 messages.
    for (int s = 0; s < kSenders; ++s)
        senders.push_back(Start({"send", room, s % 2 ? "alice" : "carl", "bob,carol", QString::number(kEach),
                                 "sender" + QString::number(s)}));
    // A reader enumerating all the while sees only whole messages.
    auto bob = LogOn("bob");
    int looks = 0;
    auto running = [&] {
        return std::any_of(senders.begin(), senders.end(),
                           [](const auto& p) { return p->state() != QProcess::NotRunning; });
    };
    while (running()) {
        for (const auto& id : Ids(bob)) {
            const auto r = ReadMail(bob, id, MAPI_PEEK);
            ASSERT_EQ(r.rc, SUCCESS_SUCCESS);
            // Subject "sender3 #17" gives tag "sender3" and n "17", so the body must name the same
            // pair. Text from two messages mixed together would not match.
            const QString tag = r.message.Subject.section(' ', 0, 0);
            const QString n = r.message.Subject.section('#', 1);
            ASSERT_EQ(r.message.NoteText, tag + "\tbody " + n + "\r\nsecond line");
        }
        ++looks;
        // No event loop runs here, so this wait is what lets each QProcess notice its exit;
        // without it running() could stay true forever.
        for (auto& p : senders)
            p->waitForFinished(5);
    }
    for (auto& p : senders)
        Finish(*p);
    EXPECT_GT(looks, 0);

    for (const QString box : {"bob", "carol"}) {
        SCOPED_TRACE(box.toStdString());
        auto desk = LogOn(box);
        QSet<QString> subjects;
        for (const auto& id : Ids(desk)) {
            const auto r = ReadMail(desk, id, MAPI_PEEK);
            ASSERT_EQ(r.rc, SUCCESS_SUCCESS);
            EXPECT_EQ(r.message.NoteText, r.message.Subject.section(' ', 0, 0) + "\tbody " +
                                              r.message.Subject.section('#', 1) + "\r\nsecond line");
            subjects.insert(r.message.Subject);
        }
        // The size rules out extra subjects and the loop below rules out missing ones, so together
        // they fix the exact set.
        EXPECT_EQ(subjects.size(), kSenders * kEach);
        for (int s = 0; s < kSenders; ++s)
            for (int i = 0; i < kEach; ++i)
                EXPECT_TRUE(subjects.contains(QString("sender%1 #%2").arg(s).arg(i)));
        EXPECT_TRUE(Files(box, "tmp").isEmpty());
    }
}

TEST_F(Concurrency, ASaveRacingAReadGivesOldOrNewNeverPart) {
    auto alice = LogOn("alice");
    auto bob = LogOn("bob");
    // 200,000 characters in short lines: a single unbroken run that long is refused at the door.
    const auto body = [](QChar c) { return (QString(99, c) + "\n").repeated(2000); };
    const QString original = body('O');
    ASSERT_EQ(Send(alice, {To("bob")}, "PHONE: raced", original), SUCCESS_SUCCESS);
    const QString id = Ids(bob).value(0);
    ASSERT_FALSE(id.isEmpty());

    auto saver = Start({"save", room, "bob", id, "60"});
    int reads = 0;
    QSet<QChar> seen;
    while (saver->state() != QProcess::NotRunning) {
        const auto r = ReadMail(bob, id, 0);
        ASSERT_EQ(r.rc, SUCCESS_SUCCESS) << "read " << reads;
        ASSERT_EQ(r.message.NoteText.size(), 200000);
        // The first character picks the expected body, so a text that starts with one save and
        // ends with another fails the full comparison. The size check above guarantees that
        // front() has a character to return.
        const QChar c = r.message.NoteText.front();
        ASSERT_EQ(r.message.NoteText, body(c));
        ASSERT_EQ(r.message.Subject, "PHONE: raced");
        seen.insert(c);
        ++reads;
        saver->waitForFinished(1);
    }
    Finish(*saver);
    EXPECT_GT(reads, 0);
    // Sixty saves must replace the message under its old id, not add copies.
    EXPECT_EQ(Ids(bob), QStringList{id});
    EXPECT_EQ(Files("bob", "cur").size() + Files("bob", "new").size(), 1);
    EXPECT_TRUE(Files("bob", "tmp").isEmpty());
    EXPECT_EQ(ReadMail(bob, id, 0).message.NoteText, body('B')); // the 60th save
}

} // namespace
