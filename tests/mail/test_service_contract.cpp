// What every mail service answers, whatever stands behind it: one table of behaviours run against the
// mailroom always and against IMAP/SMTP where the test mail servers run (skipped like the other IMAP
// tests where they cannot). The changes "another program" makes go through a second session of the same
// service, or straight into the store, never through the session under test.

#include "deskmail/Send.h"
#include "mail/Mapi.h"
#include "platform/imap/ImapService.h"
#include "platform/mailkit/Limits.h"
#include "platform/mailkit/MimeMessage.h"
#include "platform/mailroom/Mailroom.h"
#include "platform/mailroom/MailroomService.h"
#include "platform/mailroom/Names.h"
#include "tests/imap/MailServers.h"
#include "tests/support/TestWorld.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <functional>
#include <memory>

using namespace callnote;
using namespace callnote::mail;

namespace {

const QString Class = "IPM.CallnoteSlip.PhoneMsg";
const QString OtherClass = "IPM.CallnoteSlip.Other";

// The people every backend offers; the first three can log on.
const QStringList Users = {"alice", "bob", "carol"};

// Keeps a service together with the handle its logon returned. The arrow reaches only the service,
// so each call still has to name the handle itself, which lets a test pass a wrong one.
struct Session {
    std::unique_ptr<MapiService> service;
    LHANDLE handle = 0;
    MapiService* operator->() const { return service.get(); }
};

// One service with its store, as the table's rows need it.
class Backend {
public:
    virtual ~Backend() = default;
    // Empty when the backend can run here; else why not (the row is skipped).
    virtual QString SkipReason() const { return {}; }
    // `root` is the test's own folder.
    virtual void Prepare(const QString& root) = 0;
    // Each call builds a service of its own, so two sessions of one user have only the store in
    // common. A failed logon is recorded as a test failure, and the session is returned all the
    // same.
    virtual Session LogOn(const QString& user) = 0;
    // A recipient record for `user` as the desk builds it after resolving the name.
    virtual MapiRecipDesc Address(const QString& user) = 0;
    // Puts a whole message file into `user`'s mailbox the way another mail program would.
    virtual void Drop(const QString& user, const QByteArray& bytes) = 0;
    // Deliveries may take a moment to arrive (SMTP to the mailbox): waits until `user` has `count`.
    virtual bool WaitFor(Session& s, const QString& cls, int count) = 0;
};

// Walks the whole class: an empty seed asks for the first message, and each id found becomes the
// seed for the next. The same variable is seed and output, so a service has to be done with the
// seed before it writes the output. Any result other than success ends the walk, so an error looks
// like the end of the list.
QStringList Ids(Session& s, const QString& cls = Class) {
    QStringList ids;
    QString id;
    for (ULONG rc = s->MAPIFindNext(s.handle, 0, cls, {}, 0, 0, id); rc == SUCCESS_SUCCESS;
         rc = s->MAPIFindNext(s.handle, 0, cls, id, 0, 0, id))
        ids << id;
    return ids;
}

// Waits for exactly `count` messages; a mailbox that holds more counts as not ready. The listing
// comes before the clock is read, so even a limit of 0 ms, as the mailroom uses, lists at least
// once. The limit is checked only between listings, so the wait can run past it by the length of a
// listing and a pause.
bool PollFor(Session& s, const QString& cls, int count, int ms) {
    QElapsedTimer t;
    t.start();
    while (Ids(s, cls).size() != count) {
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(50);
    }
    return true;
}

class MailroomBackend final : public Backend {
public:
    // Makes twelve mailboxes: indexes 0 to 2 take the names in Users, and 3 to 11 become person3
    // to person11. The name in capitals is the one Address puts into a recipient record.
    void Prepare(const QString& root) override {
        room_ = root + "/mailroom";
        ASSERT_TRUE(platform::mailroom::CreateMailroom(room_));
        for (int i = 0; i < 12; ++i) {
            const QString box = i < Users.size() ? Users[i] : QString("person%1").arg(i);
            ASSERT_TRUE(platform::mailroom::AddMailbox(room_, box, box.toUpper()));
        }
    }
    Session LogOn(const QString& user) override {
        auto s = std::make_unique<platform::mailroom::MailroomService>();
        LHANDLE h = 0;
        EXPECT_EQ(s->LogonTo(room_, user, h), SUCCESS_SUCCESS) << user.toStdString();
        return {std::move(s), h};
    }
    MapiRecipDesc Address(const QString& user) override {
        return {0, MAPI_TO, user.toUpper(), platform::mailroom::MailroomAddress(user), 0, {}};
    }
    void Drop(const QString& user, const QByteArray& bytes) override {
        // The counter is shared by all calls in the process, so two drops never get the same file
        // name: the first is 1700000000.M1P1.elsewhere, the second 1700000000.M2P1.elsewhere.
        static int n = 0;
        const QString name = QString("1700000000.M%1P1.elsewhere").arg(++n);
        const QString box = platform::mailroom::MailboxPath(room_, user);
        QFile f(box + "/tmp/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        // The file is written under tmp and moved into new only when it is closed and complete, as
        // in a Maildir, so a listing that runs meanwhile cannot meet half a message.
        ASSERT_TRUE(QDir().rename(box + "/tmp/" + name, box + "/new/" + name));
    }
    bool WaitFor(Session& s, const QString& cls, int count) override { return PollFor(s, cls, count, 0); }

private:
    QString room_;
};

class ImapBackend final : public Backend {
public:
    QString SkipReason() const override { return servers_.skipReason(); }
    // The servers are shared between tests, so whatever an earlier test left for the three users
    // has to go before this one counts messages.
    void Prepare(const QString& root) override {
        ASSERT_TRUE(servers_.ok()) << "no test mail servers in " << servers_.dir.toStdString();
        book_ = root + "/book.txt";
        for (const QString& u : Users)
            servers_.clear(u);
    }
    Session LogOn(const QString& user) override {
        // The logon below gets an empty name and a password, so the user's profile has to be
        // written before every logon, also when the last one was for another user.
        servers_.writeProfile(user, book_);
        auto s = std::make_unique<platform::imap::ImapService>();
        LHANDLE h = 0;
        EXPECT_EQ(s->MAPILogon(0, {}, tests::MailServers::Password(user), 0, 0, h), SUCCESS_SUCCESS)
            << s->LastError().toStdString();
        return {std::move(s), h};
    }
    MapiRecipDesc Address(const QString& user) override {
        return {0, MAPI_TO, user.toUpper(), servers_.address(user), 0, {}};
    }
    void Drop(const QString& user, const QByteArray& bytes) override {
        auto c = servers_.open(user);
        c->Append("INBOX", {}, QDateTime::currentDateTime(), bytes);
        c->Logout();
    }
    bool WaitFor(Session& s, const QString& cls, int count) override { return PollFor(s, cls, count, 10000); }

private:
    const tests::MailServers& servers_ = tests::MailServers::Shared();
    QString book_;
};

// Any name but "imap" gives the mailroom. Only the chosen backend is built, so mailroom rows do
// not fetch the shared mail servers, which ImapBackend does on construction.
std::unique_ptr<Backend> MakeBackend(const std::string& name) {
    if (name == "imap")
        return std::make_unique<ImapBackend>();
    return std::make_unique<MailroomBackend>();
}

class ServiceContract : public tests::TestWorld, public ::testing::WithParamInterface<std::string> {
protected:
    // The base class goes first because Prepare needs root(). A skip returns from here before
    // Prepare, and GoogleTest then leaves out the test body; a fatal failure in Prepare keeps the
    // body from running too.
    void SetUp() override {
        TestWorld::SetUp();
        backend = MakeBackend(GetParam());
        if (const QString why = backend->SkipReason(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        backend->Prepare(root());
    }

    ULONG Send(Session& s, const std::vector<MapiRecipDesc>& to, const QString& subject, const QString& cls = Class) {
        MapiMessage m;
        m.Subject = subject;
        m.NoteText = "NAME:\t" + subject + "\r\n";
        m.MessageType = cls;
        m.RecipCount = ULONG(to.size());
        // An empty recipient list goes out as one empty record, and the missing attachments as one
        // empty file entry. RecipCount was taken from the list as given, so it is 0 while the
        // vector holds one record: the count decides, not the size.
        return s->MAPISendMail(s.handle, 0, m, to.empty() ? std::vector{MapiRecipDesc{}} : to, {MapiFileDesc{}}, 0, 0);
    }

    // alice sends `subjects` to bob, one message each, and bob's session sees them all.
    Session BobWith(const QStringList& subjects) {
        Session alice = backend->LogOn("alice");
        for (const QString& s : subjects)
            EXPECT_EQ(Send(alice, {backend->Address("bob")}, s), SUCCESS_SUCCESS);
        Session bob = backend->LogOn("bob");
        // Waiting for the full number lets the callers index Ids(bob) at once. They also count on
        // the order: the first subject sent is the first id listed.
        EXPECT_TRUE(backend->WaitFor(bob, Class, int(subjects.size())));
        return bob;
    }

    struct Read {
        ULONG rc = 0;
        MapiMessage message;
        MapiRecipDesc from;
        std::vector<MapiRecipDesc> to;
        std::vector<MapiFileDesc> files;
    };
    static Read ReadMail(Session& s, const QString& id, ULONG flags) {
        Read r;
        r.rc = s->MAPIReadMail(s.handle, 0, id, flags, 0, r.message, r.from, r.to, r.files);
        return r;
    }
    // The read state as a fresh session of the same user sees it, without changing it.
    bool UnreadElsewhere(const QString& user, const QString& id) {
        Session other = backend->LogOn(user);
        EXPECT_TRUE(Ids(other).contains(id));
        const Read r = ReadMail(other, id, MAPI_ENVELOPE_ONLY | MAPI_PEEK);
        EXPECT_EQ(r.rc, SUCCESS_SUCCESS);
        return r.message.Flags & MAPI_UNREAD;
    }

    std::unique_ptr<Backend> backend;
};

TEST_P(ServiceContract, PeekLeavesAMessageUnreadAndAReadWithoutPeekMarksItEvenForTheEnvelope) {
    Session bob = BobWith({"whole with peek", "envelope without peek", "whole without peek"});
    const QStringList ids = Ids(bob);
    ASSERT_EQ(ids.size(), 3);
    // Row i reads message i and no other, so no row starts from a state another left behind. The
    // second row is the telling one: an envelope read without peek brings no text, yet the message
    // counts as read afterwards, both in this answer and in a new session.
    struct Row {
        ULONG flags;
        bool unreadAfter;
        bool hasText;
    } rows[] = {{MAPI_PEEK, true, true}, {MAPI_ENVELOPE_ONLY, false, false}, {0, false, true}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Read r = ReadMail(bob, ids[i], rows[i].flags);
        ASSERT_EQ(r.rc, SUCCESS_SUCCESS);
        EXPECT_EQ(bool(r.message.Flags & MAPI_UNREAD), rows[i].unreadAfter)
            << "the flags tell the state after the read";
        EXPECT_EQ(r.message.NoteText.isEmpty(), !rows[i].hasText);
        EXPECT_EQ(UnreadElsewhere("bob", ids[i]), rows[i].unreadAfter) << "the store keeps that state";
    }
}

TEST_P(ServiceContract, AReadAnswersTheFixedRecordsAndOneEmptyEntryForMissingLists) {
    Session bob = BobWith({"with a recipient"});
    // A message from elsewhere with nobody in To.
    backend->Drop("bob", "From: Someone <someone@example.invalid>\r\nSubject: to nobody\r\nX-Message-Class: " +
                             Class.toUtf8() + "\r\nMessage-ID: <no-to-1@example.invalid>\r\n\r\nbody\r\n");
    ASSERT_TRUE(backend->WaitFor(bob, Class, 2));
    const QStringList ids = Ids(bob);

    const Read with = ReadMail(bob, ids[0], MAPI_PEEK);
    ASSERT_EQ(with.rc, SUCCESS_SUCCESS);
    EXPECT_EQ(with.message.Subject, "with a recipient");
    EXPECT_EQ(with.message.MessageType, Class);
    EXPECT_TRUE(QDateTime::fromString(with.message.DateReceived, "yyyy/MM/dd HH:mm").isValid())
        << with.message.DateReceived.toStdString();
    EXPECT_EQ(with.from.RecipClass, MAPI_ORIG);
    ASSERT_EQ(with.message.RecipCount, 1u);
    ASSERT_EQ(with.to.size(), 1u);
    EXPECT_EQ(with.to[0].RecipClass, MAPI_TO);
    EXPECT_EQ(with.to[0].Address.toLower(), backend->Address("bob").Address.toLower());
    // No attachments means a count of 0 and still one empty entry in the list, so a caller can
    // look at files[0] but must go by the count. Recipients follow the same rule below, with
    // RecipCount 0 and to.size() 1.
    EXPECT_EQ(with.message.FileCount, 0u);
    ASSERT_EQ(with.files.size(), 1u);
    EXPECT_TRUE(with.files[0].PathName.isEmpty() && with.files[0].FileName.isEmpty());

    const Read none = ReadMail(bob, ids[1], MAPI_PEEK);
    ASSERT_EQ(none.rc, SUCCESS_SUCCESS);
    EXPECT_EQ(none.message.Subject, "to nobody");
    EXPECT_EQ(none.message.RecipCount, 0u);
    ASSERT_EQ(none.to.size(), 1u) << "one empty recipient";
    EXPECT_EQ(none.to[0], MapiRecipDesc{});
    EXPECT_EQ(none.files.size(), 1u) << "one empty file entry";
}

TEST_P(ServiceContract, EnumerationEndsWithNoMessagesAndRefusesSeedsThatNameNoMessageOfTheClass) {
    Session alice = backend->LogOn("alice");
    ASSERT_EQ(Send(alice, {backend->Address("bob")}, "phone"), SUCCESS_SUCCESS);
    ASSERT_EQ(Send(alice, {backend->Address("bob")}, "other", OtherClass), SUCCESS_SUCCESS);
    Session bob = backend->LogOn("bob");
    ASSERT_TRUE(backend->WaitFor(bob, Class, 1));
    ASSERT_TRUE(backend->WaitFor(bob, OtherClass, 1));
    const QString phone = Ids(bob)[0];
    const QString other = Ids(bob, OtherClass)[0];

    // The stale value shows whether a failing call clears its output: an id left untouched would
    // still read "left over" and fail the check.
    QString id = "left over";
    EXPECT_EQ(bob->MAPIFindNext(bob.handle, 0, "IPM.Nothing.Here", {}, 0, 0, id), MAPI_E_NO_MESSAGES);
    EXPECT_TRUE(id.isEmpty());
    EXPECT_EQ(bob->MAPIFindNext(bob.handle, 0, Class, phone, 0, 0, id), MAPI_E_NO_MESSAGES) << "after the last";
    // A seed at the end of the list is a normal finish, MAPI_E_NO_MESSAGES, while a seed that does
    // not belong to the class is an error. The first row matters most, because its message exists
    // and is only of the wrong class.
    struct {
        QString seed;
        const char* why;
    } rows[] = {{other, "a message of another class"},
                {QString("0123456789abcdef.gone"), "an id no message has"},
                {QString("short"), "not an id at all"}};
    for (const auto& row : rows) {
        id = "left over";
        EXPECT_EQ(bob->MAPIFindNext(bob.handle, 0, Class, row.seed, 0, 0, id), MAPI_E_INVALID_MESSAGE) << row.why;
        EXPECT_TRUE(id.isEmpty()) << row.why;
    }
    // The cursor of a finished enumeration does not leak into one of the other class.
    EXPECT_EQ(Ids(bob), QStringList{phone});
    EXPECT_EQ(Ids(bob, OtherClass), QStringList{other});
}

// The number of messages is 2 before and after, so a session that compared counts to decide
// whether its listing is current would keep showing the old ids. Bob's session lists once before
// the change to have something stale to hold on to.
TEST_P(ServiceContract, AFetchWhereTheCountStayedShowsTheNewMessageAndDropsTheGoneOne) {
    Session bob = BobWith({"first", "second"});
    const QStringList before = Ids(bob);
    ASSERT_EQ(before.size(), 2);

    // Another session deletes the first and a new one arrives: still two.
    Session elsewhere = backend->LogOn("bob");
    ASSERT_EQ(Ids(elsewhere), before);
    ASSERT_EQ(elsewhere->MAPIDeleteMail(elsewhere.handle, 0, before[0], 0, 0), SUCCESS_SUCCESS);
    Session alice = backend->LogOn("alice");
    ASSERT_EQ(Send(alice, {backend->Address("bob")}, "third"), SUCCESS_SUCCESS);
    // The wait uses the other session, so bob's next listing is his first since the change. The
    // delete has already brought the count to 1, so 2 means that the third message is there.
    ASSERT_TRUE(backend->WaitFor(elsewhere, Class, 2));

    const QStringList after = Ids(bob);
    ASSERT_EQ(after.size(), 2);
    EXPECT_EQ(after[0], before[1]);
    EXPECT_FALSE(after.contains(before[0]));
    EXPECT_EQ(ReadMail(bob, after[1], MAPI_PEEK | MAPI_ENVELOPE_ONLY).message.Subject, "third");
    EXPECT_EQ(ReadMail(bob, before[0], MAPI_PEEK).rc, MAPI_E_INVALID_MESSAGE);
}

TEST_P(ServiceContract, TenRecipientsGoThroughAndTheDeskRefusesAnEleventh) {
    // Ten records, as the desk builds them for ten names (here some people more than once).
    std::vector<MapiRecipDesc> ten;
    // Taking i modulo 3 names alice four times (0, 3, 6, 9) and bob and carol three times each,
    // yet each mailbox is expected to end up with one copy.
    for (int i = 0; i < 10; ++i)
        ten.push_back(backend->Address(Users[i % Users.size()]));
    Session alice = backend->LogOn("alice");
    ASSERT_EQ(Send(alice, ten, "to ten"), SUCCESS_SUCCESS);
    for (const QString& user : Users) {
        Session s = backend->LogOn(user);
        EXPECT_TRUE(backend->WaitFor(s, Class, 1)) << user.toStdString() << " has one copy";
    }
    // The limit itself is the desk's: ten names pass to the service, eleven never reach it.
    EXPECT_EQ(SplitRecipientNames(QStringList(10, "x").join(';')).size(), 10);
    // Repeated names are not merged when the list is split: ten times "x" counts as ten names, so
    // the eleventh throws although it is the same name.
    EXPECT_THROW(SplitRecipientNames(QStringList(11, "x").join(';')), SendError);
}

// A message its recipient would refuse to open never goes out, whoever calls: a run too long for a line,
// a note too large for a message. Beside them a message just inside both limits goes.
TEST_P(ServiceContract, AMessageTheRecipientWouldRefuseIsNotSent) {
    Session alice = backend->LogOn("alice");
    const auto send = [&](const QByteArray& note) {
        MapiMessage m;
        m.Subject = "PHONE: limits";
        m.NoteText = QString::fromLatin1(note);
        m.MessageType = Class;
        m.RecipCount = 1;
        return alice->MAPISendMail(alice.handle, 0, m, {backend->Address("bob")}, {MapiFileDesc{}}, 0, 0);
    };
    QByteArray words;
    // Ends at exactly 300,000 bytes, 30,000 times ten. The blank after every nine letters keeps
    // the runs short, so the doubled text of 600,000 bytes is refused for its size and not for a
    // long line.
    while (words.size() < 300 * 1000)
        words += "abcdefghi ";
    EXPECT_EQ(send(QByteArray(platform::mailkit::MaxLineBytes + 1, 'a')), MAPI_E_TEXT_TOO_LARGE);
    EXPECT_EQ(send(words + words), MAPI_E_TEXT_TOO_LARGE);
    EXPECT_EQ(send(QByteArray(platform::mailkit::MaxLineBytes, 'a') + " " + words), SUCCESS_SUCCESS);
    Session bob = backend->LogOn("bob");
    EXPECT_TRUE(backend->WaitFor(bob, Class, 1));
    EXPECT_EQ(Ids(bob).size(), 1);
}

// Tries two handles, the one just logged off and one 1000 higher that no logon here returned. The
// service object outlives the logoff, so the calls still reach it and have to check the handle
// themselves. The id names a message that exists, so a bad id cannot be the reason for a refusal.
TEST_P(ServiceContract, EveryCallRefusesASessionItDidNotOpenOrThatLoggedOff) {
    Session bob = BobWith({"one"});
    const QString id = Ids(bob)[0];
    ASSERT_EQ(bob->MAPILogoff(bob.handle, 0, 0, 0), SUCCESS_SUCCESS);
    for (const LHANDLE session : {bob.handle, bob.handle + 1000}) {
        MapiMessage m;
        MapiRecipDesc r;
        std::vector<MapiRecipDesc> rs;
        std::vector<MapiFileDesc> fs;
        QString out = "left over", saved = id;
        // Set to 7 so that the check for 0 below proves MAPIAddress resets it even when it
        // refuses.
        ULONG count = 7;
        EXPECT_EQ(bob->MAPIFindNext(session, 0, Class, {}, 0, 0, out), MAPI_E_INVALID_SESSION);
        EXPECT_TRUE(out.isEmpty());
        EXPECT_EQ(bob->MAPIReadMail(session, 0, id, MAPI_PEEK, 0, m, r, rs, fs), MAPI_E_INVALID_SESSION);
        EXPECT_EQ(bob->MAPISendMail(session, 0, m, {backend->Address("alice")}, {MapiFileDesc{}}, 0, 0),
                  MAPI_E_INVALID_SESSION);
        EXPECT_EQ(bob->MAPISaveMail(session, 0, m, {MapiRecipDesc{}}, {MapiFileDesc{}}, 0, 0, saved),
                  MAPI_E_INVALID_SESSION);
        EXPECT_EQ(bob->MAPIDeleteMail(session, 0, id, 0, 0), MAPI_E_INVALID_SESSION);
        EXPECT_EQ(bob->MAPIRestoreMail(session, 0, id, 0, 0), MAPI_E_INVALID_SESSION);
        EXPECT_EQ(bob->MAPIResolveName(session, 0, "alice", 0, 0, r), MAPI_E_INVALID_SESSION);
        EXPECT_EQ(bob->MAPIAddress(session, 0, "To", 1, {}, count, rs, 0, 0), MAPI_E_INVALID_SESSION);
        EXPECT_EQ(count, 0u);
        EXPECT_EQ(bob->MAPILogoff(session, 0, 0, 0), MAPI_E_INVALID_SESSION);
    }
    Session again = backend->LogOn("bob");
    EXPECT_EQ(Ids(again), QStringList{id}) << "nothing was deleted";
}

TEST_P(ServiceContract, ASaveKeepsIdPlaceAndReadStateAndADeleteLeavesTheIdInvalid) {
    Session bob = BobWith({"first", "second"});
    const QStringList ids = Ids(bob);
    // Read with peek so that the message is still unread when it is saved over; the flags compared
    // later then show that the save did not touch the read state.
    const Read before = ReadMail(bob, ids[0], MAPI_PEEK);
    MapiMessage changed = before.message;
    changed.NoteText = "NAME:\tchanged\r\n";
    changed.RecipCount = 0; // the recipients stay
    // The id is both input and output: it names the message to replace, and the check after the
    // call would catch a save that stored a new message under another id.
    QString id = ids[0];
    ASSERT_EQ(bob->MAPISaveMail(bob.handle, 0, changed, {MapiRecipDesc{}}, {MapiFileDesc{}}, 0, 0, id),
              SUCCESS_SUCCESS);
    EXPECT_EQ(id, ids[0]);
    EXPECT_EQ(Ids(bob), ids);
    const Read after = ReadMail(bob, ids[0], MAPI_PEEK);
    EXPECT_EQ(after.message.NoteText, "NAME:\tchanged\r\n");
    EXPECT_EQ(after.message.DateReceived, before.message.DateReceived);
    EXPECT_EQ(after.message.Flags, before.message.Flags);
    EXPECT_EQ(after.to, before.to);

    ASSERT_EQ(bob->MAPIDeleteMail(bob.handle, 0, ids[0], 0, 0), SUCCESS_SUCCESS);
    EXPECT_EQ(ReadMail(bob, ids[0], MAPI_PEEK).rc, MAPI_E_INVALID_MESSAGE);
    EXPECT_EQ(bob->MAPIDeleteMail(bob.handle, 0, ids[0], 0, 0), MAPI_E_INVALID_MESSAGE);
    EXPECT_EQ(Ids(bob), QStringList{ids[1]});
}

TEST_P(ServiceContract, ADeletedMessageComesBackUnderItsIdInItsPlaceUnreadAndReadable) {
    Session bob = BobWith({"first", "second", "third"});
    const QStringList ids = Ids(bob);
    ASSERT_EQ(ids.size(), 3);
    const Read before = ReadMail(bob, ids[1], 0); // read: the restore makes it unread again
    ASSERT_EQ(before.rc, SUCCESS_SUCCESS);
    ASSERT_FALSE(before.message.Flags & MAPI_UNREAD);

    EXPECT_EQ(bob->MAPIRestoreMail(bob.handle, 0, ids[1], 0, 0), MAPI_E_INVALID_MESSAGE) << "not deleted";
    ASSERT_EQ(bob->MAPIDeleteMail(bob.handle, 0, ids[1], 0, 0), SUCCESS_SUCCESS);
    EXPECT_EQ(Ids(bob), (QStringList{ids[0], ids[2]}));
    ASSERT_EQ(bob->MAPIRestoreMail(bob.handle, 0, ids[1], 0, 0), SUCCESS_SUCCESS);
    EXPECT_TRUE(Ids(bob).contains(ids[1])) << "listed again";
    EXPECT_EQ(Ids(bob).size(), 3);
    EXPECT_TRUE(UnreadElsewhere("bob", ids[1]));
    const Read after = ReadMail(bob, ids[1], MAPI_PEEK);
    ASSERT_EQ(after.rc, SUCCESS_SUCCESS);
    EXPECT_TRUE(after.message.Flags & MAPI_UNREAD);
    // Text, subject and date must equal those read before the delete; the flags differ, since that
    // read had marked the message.
    EXPECT_EQ(after.message.NoteText, before.message.NoteText);
    EXPECT_EQ(after.message.Subject, before.message.Subject);
    EXPECT_EQ(after.message.DateReceived, before.message.DateReceived);
    EXPECT_EQ(bob->MAPIRestoreMail(bob.handle, 0, ids[1], 0, 0), MAPI_E_INVALID_MESSAGE) << "restored once";
    EXPECT_EQ(bob->MAPIRestoreMail(bob.handle, 0, "0123456789abcdef0123456789abcdef", 0, 0), MAPI_E_INVALID_MESSAGE);
}

// Runs every test above once per name, and the name also becomes the last part of the test's name.
// GoogleTest allows only letters, digits and underscores there, and each name may occur once.
INSTANTIATE_TEST_SUITE_P(Services, ServiceContract, ::testing::Values("mailroom", "imap"),
                         [](const auto& info) { return info.param; });

} // namespace
