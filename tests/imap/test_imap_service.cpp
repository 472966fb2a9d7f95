// The IMAP/SMTP mail service against real Dovecot and Postfix servers on loopback.

#include "mail/MailDialogs.h"
#include "mail/Mapi.h"
#include "platform/Profile.h"
#include "platform/imap/ImapService.h"
#include "platform/imap/Logon.h"
#include "platform/imap/SpecialFolders.h"
#include "platform/imap/ui/ImapLogonDialog.h"
#include "platform/mailkit/Worker.h"
#include "tests/imap/MailServers.h"
#include "tests/imap/SmtpSink.h"
#include "tests/imap/TestDirectory.h"
#include "tests/mail/SubjectTable.h"
#include "tests/support/TestWorld.h"
#include "util/Prompt.h"
#include "util/ui/Modal.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimeZone>
#include <map>
#include <sys/stat.h>

using namespace callnote;
using namespace callnote::mail;
using platform::imap::ImapService;

namespace {

// The class that send() stamps on a message unless told otherwise, and the one ids() asks for.
// Tests pass another class to send() to make mail that the listing has to leave out.
const QString kClass = "IPM.CallnoteSlip.PhoneMsg";
// Tabs, CR LF, a leading tab, non-ASCII text and no final line break must all come back as sent.
const QString kSubject = QString::fromUtf8("PHONE: J\xc3\xbcrgen M\xc3\xbcller\tof ACME");
// Each "\xc3\xbc" is the two UTF-8 bytes of one letter. A hex escape in C++ runs on for as long as
// hex digits follow, so it ends here only because the next letter is an r. Before a letter from a
// to f the literal would have to be split.
const QString kBody = QString::fromUtf8("DATE:\t1/2/2024\r\nNAME:\tJ\xc3\xbcrgen\r\n\tleading tab\r\nno final break");

// Gives each test cleared mailboxes for alice and bob and helpers that use the service the way the
// desk does: logon() makes a service of its own for a user, send() submits through it, ids() walks
// the list and read() opens one entry. seenFlags() goes round the service with a plain IMAP
// connection, so a test can compare what the service says with what the server holds.
class ImapServiceTest : public tests::MailServersWorld {
protected:
    void SetUp() override {
        MailServersWorld::SetUp();
        // A skip or a fatal failure in the base's SetUp returns from that function only, so it has
        // to be asked for here before the servers are touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The tests wait for absolute counts, such as one message for bob, so mail left from
        // before would end a wait too early and spoil the sizes checked afterwards.
        for (const char* u : {"alice", "bob"})
            servers.clear(u);
        // The dialog is set for the whole process, not for one service. Tests that want it install
        // it themselves; the others rely on nobody being there to ask.
        platform::imap::SetLogonDialog(nullptr);
    }
    void TearDown() override {
        platform::imap::SetLogonDialog(nullptr);
        TestWorld::TearDown();
    }

    // Writes the user's profile before logging on, so a setting changed by a test earlier would
    // not be sure to last. Tests that need a changed setting write it after this call, then make a
    // new ImapService and log it on by hand.
    std::unique_ptr<ImapService> logon(const QString& user, LHANDLE& session) {
        servers.writeProfile(user, dataDir() + "book.txt");
        auto s = std::make_unique<ImapService>();
        // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void. A
        // failed logon is therefore reported here, but the service is still returned and the test
        // runs on with it.
        EXPECT_EQ(s->MAPILogon(0, {}, tests::MailServers::Password(user), MAPI_LOGON_UI, 0, session), SUCCESS_SUCCESS)
            << s->LastError().toStdString();
        return s;
    }

    // Sends one message to the names in the given order and returns the service's own code.
    // Success means that the message was handed over, not that it has arrived, so callers wait
    // with waitForCount() before they look into a mailbox.
    ULONG send(ImapService& s, LHANDLE session, const QStringList& to, const QString& subject = kSubject,
               const QString& body = kBody, const QString& klass = kClass) {
        MapiMessage m;
        m.Subject = subject;
        m.NoteText = body;
        m.MessageType = klass;
        std::vector<MapiRecipDesc> recips;
        // The address is chosen by the form of the name, and '@' is tested first. "Robert
        // <bob@...>" has both a space and an '@' and is passed whole as the address; "Bob Baker"
        // has only the space and gets an empty address, which leaves the service to resolve the
        // name; "bob" becomes that user's address on the test server.
        for (const QString& user : to)
            recips.push_back({0,
                              MAPI_TO,
                              user,
                              user.contains('@')   ? user
                              : user.contains(' ') ? QString()
                                                   : servers.address(user),
                              0,
                              {}});
        m.RecipCount = ULONG(recips.size());
        std::vector<MapiFileDesc> files(1);
        return s.MAPISendMail(session, 0, m, recips, files, 0, 0);
    }

    static QStringList ids(ImapService& s, LHANDLE session) {
        QStringList out;
        QString id;
        // The same string is the starting point and the result: empty asks for the first message,
        // and each id found is where the next search begins. The walk ends at the first code other
        // than success, so callers check how many ids came back.
        while (s.MAPIFindNext(session, 0, kClass, id, 0, 0, id) == SUCCESS_SUCCESS)
            out << id;
        return out;
    }

    // What one MAPIReadMail gave back. After a code other than success the tests look at rc alone,
    // so nothing may be read into the other fields then.
    struct Read {
        ULONG rc;
        MapiMessage message;
        MapiRecipDesc from;
        std::vector<MapiRecipDesc> to;
    };
    // The flags decide what the read does to the mailbox: 0 fetches the whole message and marks it
    // read, MAPI_PEEK fetches it and leaves the mark alone, and MAPI_ENVELOPE_ONLY with MAPI_PEEK
    // asks for the header fields only.
    static Read read(ImapService& s, LHANDLE session, const QString& id, ULONG flags) {
        Read r;
        std::vector<MapiFileDesc> files;
        r.rc = s.MAPIReadMail(session, 0, id, flags, 0, r.message, r.from, r.to, files);
        return r;
    }

    // The \Seen flags of bob's INBOX as another mail program sees them, in UID order.
    std::vector<bool> seenFlags(const QString& user) const {
        // A new connection for each call shows the server's present state and not what the service
        // remembers. Only the flags are fetched, which does not itself set \Seen. Tests also use
        // the size of the result as the number of messages left, so an empty mailbox has to give
        // an empty vector.
        auto c = servers.open(user);
        std::vector<bool> out;
        for (const auto& m : c->UidFetch(c->UidSearch("ALL"), "FLAGS"))
            out.push_back(m.flags.contains("\\Seen"));
        return out;
    }
};

// Follows one message all the way: alice submits it, bob lists it, reads its envelope and then its
// whole text. The order of the reads matters, since the envelope read must leave the message
// unread and the full read is what marks it.
TEST_F(ImapServiceTest, SentMessageIsListedAndReadBackByteForByte) {
    LHANDLE a = 0, b = 0;
    auto alice = logon("alice", a);
    ASSERT_EQ(send(*alice, a, {"bob"}), SUCCESS_SUCCESS) << alice->LastError().toStdString();
    // Delivery goes on after the submission has succeeded. Without this wait bob could log on and
    // list an INBOX the message has not reached yet.
    ASSERT_TRUE(servers.waitForCount("bob", 1));

    auto bob = logon("bob", b);
    const QStringList list = ids(*bob, b);
    ASSERT_EQ(list.size(), 1);
    EXPECT_GE(list[0].size(), 16);
    EXPECT_LE(list[0].size(), 99);
    EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9.-]+$").match(list[0]).hasMatch()) << list[0].toStdString();

    // The envelope read peeks: the message stays unread on the server.
    Read env = read(*bob, b, list[0], MAPI_ENVELOPE_ONLY | MAPI_PEEK);
    ASSERT_EQ(env.rc, SUCCESS_SUCCESS);
    EXPECT_EQ(env.message.Subject, kSubject);
    EXPECT_EQ(env.message.MessageType, kClass);
    EXPECT_EQ(env.message.Flags, MAPI_UNREAD);
    EXPECT_TRUE(QRegularExpression("^\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d$").match(env.message.DateReceived).hasMatch());
    const QDateTime received = QDateTime::fromString(env.message.DateReceived, "yyyy/MM/dd HH:mm");
    // DateReceived has no seconds, so up to a minute is lost before any delay is counted. A
    // message that arrived at 10:15:50 reads as 10:15:00, and when checked at 10:16:10 it is 70
    // seconds off, well inside the 120 allowed.
    EXPECT_LE(std::abs(received.secsTo(QDateTime::currentDateTime())), 120);
    EXPECT_EQ(env.from.Name, "Alice Archer");
    EXPECT_EQ(env.from.Address, servers.address("alice"));
    ASSERT_EQ(env.to.size(), 1u);
    EXPECT_EQ(env.to[0].Address, servers.address("bob"));
    EXPECT_EQ(env.to[0].RecipClass, MAPI_TO);
    // Asked of the server before the full read below, as afterwards the flag would be set and
    // could no longer show that the envelope read had left it alone.
    EXPECT_EQ(seenFlags("bob"), std::vector<bool>{false});

    // The full read returns the body exactly and sets \Seen.
    Read full = read(*bob, b, list[0], 0);
    ASSERT_EQ(full.rc, SUCCESS_SUCCESS);
    EXPECT_EQ(full.message.Subject, kSubject);
    EXPECT_EQ(full.message.NoteText.toUtf8(), kBody.toUtf8());
    EXPECT_EQ(full.message.Flags, 0u);
    EXPECT_EQ(seenFlags("bob"), std::vector<bool>{true});

    // This id has the form checked above, 24 characters of the allowed set, but belongs to no
    // message, so it is the lookup that has to refuse it.
    EXPECT_EQ(read(*bob, b, "0123456789abcdef.nothing", 0).rc, MAPI_E_INVALID_MESSAGE);
    EXPECT_EQ(bob->MAPILogoff(b, 0, 0, 0), SUCCESS_SUCCESS);
    // The id is still that of an existing message; it is the ended session that makes the read
    // fail.
    EXPECT_EQ(read(*bob, b, list[0], 0).rc, MAPI_E_INVALID_SESSION);
}

// Puts two phone messages around two of other classes and expects just the two back, oldest first.
// The waits between the sends fix the order of arrival: "first" is in before the others leave, and
// "second" leaves only when three have arrived. The two in the middle may change places, since
// neither is listed.
TEST_F(ImapServiceTest, EnumerationFindsExactlyTheClassInDeliveryOrder) {
    LHANDLE a = 0, b = 0;
    auto alice = logon("alice", a);
    ASSERT_EQ(send(*alice, a, {"bob"}, "PHONE: first"), SUCCESS_SUCCESS);
    ASSERT_TRUE(servers.waitForCount("bob", 1));
    ASSERT_EQ(send(*alice, a, {"bob"}, "not a phone message", "x", "IPM.Note"), SUCCESS_SUCCESS);
    // An IMAP header search matches any part of the field, so a search for the plain class finds
    // this longer one too. The service has to compare the whole class itself to keep it out of the
    // list.
    ASSERT_EQ(send(*alice, a, {"bob"}, "a longer class", "x", kClass + ".Other"), SUCCESS_SUCCESS);
    ASSERT_TRUE(servers.waitForCount("bob", 3));
    ASSERT_EQ(send(*alice, a, {"bob", "alice"}, "PHONE: second"), SUCCESS_SUCCESS);
    ASSERT_TRUE(servers.waitForCount("bob", 4));

    auto bob = logon("bob", b);
    const QStringList list = ids(*bob, b);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(read(*bob, b, list[0], MAPI_ENVELOPE_ONLY | MAPI_PEEK).message.Subject, "PHONE: first");
    Read second = read(*bob, b, list[1], MAPI_ENVELOPE_ONLY | MAPI_PEEK);
    EXPECT_EQ(second.message.Subject, "PHONE: second");
    ASSERT_EQ(second.to.size(), 2u);
    EXPECT_EQ(second.to[1].Address, servers.address("alice"));
    QString none;
    // Starting from the last id must report the end of the list and not begin again at the top;
    // ids() depends on this to stop.
    EXPECT_EQ(bob->MAPIFindNext(b, 0, kClass, list[1], 0, 0, none), MAPI_E_NO_MESSAGES);
    // The first 16 characters alone must tell two messages apart, whatever follows them in the id.
    EXPECT_NE(list[0].left(16), list[1].left(16));
}

// A message on an IMAP server cannot be changed in place, so a save has to put a new one there and
// take the old one away. The test checks that none of this shows: the id, the place in the list,
// the arrival time and the read mark stay as they were, both in the running session and in a new
// one.
TEST_F(ImapServiceTest, SaveKeepsIdOrderDateAndReadState) {
    LHANDLE a = 0, b = 0;
    auto alice = logon("alice", a);
    for (const char* s : {"PHONE: one", "PHONE: two", "PHONE: three"}) {
        ASSERT_EQ(send(*alice, a, {"bob"}, s), SUCCESS_SUCCESS);
        // Distinct arrival seconds are not needed; the order must hold either way.
    }
    ASSERT_TRUE(servers.waitForCount("bob", 3));
    auto bob = logon("bob", b);
    const QStringList before = ids(*bob, b);
    ASSERT_EQ(before.size(), 3);
    std::vector<QString> subjects, dates;
    // Kept in the order of the list and not in the order of sending, because the three messages
    // were sent without waiting in between and may have arrived in another order.
    for (const QString& id : before) {
        Read r = read(*bob, b, id, MAPI_ENVELOPE_ONLY | MAPI_PEEK);
        subjects.push_back(r.message.Subject);
        dates.push_back(r.message.DateReceived);
    }
    Read middle = read(*bob, b, before[1], 0); // now read
    ASSERT_EQ(middle.rc, SUCCESS_SUCCESS);

    middle.message.NoteText = middle.message.NoteText + "\r\nFOLLOW-UP:\tcalled back";
    std::vector<MapiFileDesc> files(1);
    // The id is passed in to name the message to replace and may be written to by the save, so a
    // copy goes in and is then compared with the original.
    QString id = before[1];
    ASSERT_EQ(bob->MAPISaveMail(b, 0, middle.message, middle.to, files, 0, 0, id), SUCCESS_SUCCESS)
        << bob->LastError().toStdString();
    EXPECT_EQ(id, before[1]);

    // The same ids in the same order, from memory and from a fresh session alike.
    EXPECT_EQ(ids(*bob, b), before);
    LHANDLE b2 = 0;
    // A second service for the same mailbox while the first is still logged on. It did not make
    // the change itself, so what it lists comes from the server or from what was stored, not from
    // the first one's memory.
    auto again = logon("bob", b2);
    EXPECT_EQ(ids(*again, b2), before);
    for (int i = 0; i < 3; ++i) {
        Read r = read(*again, b2, before[i], MAPI_ENVELOPE_ONLY | MAPI_PEEK);
        EXPECT_EQ(r.message.Subject, subjects[i]);
        EXPECT_EQ(r.message.DateReceived, dates[i]);
        // Only the middle message was opened with flags 0 before the save. The replacement has to
        // carry that read mark over, while its neighbours stay unread.
        EXPECT_EQ(r.message.Flags, i == 1 ? 0u : MAPI_UNREAD) << i;
    }
    Read saved = read(*again, b2, before[1], MAPI_PEEK);
    EXPECT_EQ(saved.message.NoteText, middle.message.NoteText);
    EXPECT_EQ(saved.from.Address, servers.address("alice"));
    EXPECT_EQ(seenFlags("bob").size(), 3u); // the old version is gone, no copy left behind
}

TEST_F(ImapServiceTest, DeleteRemovesOnlyThatMessage) {
    LHANDLE a = 0, b = 0;
    auto alice = logon("alice", a);
    ASSERT_EQ(send(*alice, a, {"bob"}, "PHONE: keep"), SUCCESS_SUCCESS);
    ASSERT_EQ(send(*alice, a, {"bob"}, "PHONE: drop"), SUCCESS_SUCCESS);
    ASSERT_TRUE(servers.waitForCount("bob", 2));
    auto bob = logon("bob", b);
    QStringList list = ids(*bob, b);
    ASSERT_EQ(list.size(), 2);
    // Both messages were sent without a wait between them, so their order is not certain. The one
    // to delete is picked by its subject and not by its position.
    const QString drop =
        read(*bob, b, list[0], MAPI_PEEK | MAPI_ENVELOPE_ONLY).message.Subject == "PHONE: drop" ? list[0] : list[1];
    ASSERT_EQ(bob->MAPIDeleteMail(b, 0, drop, 0, 0), SUCCESS_SUCCESS);
    // The id is dead once the delete has succeeded: a second delete and a read must both say that
    // there is no such message.
    EXPECT_EQ(bob->MAPIDeleteMail(b, 0, drop, 0, 0), MAPI_E_INVALID_MESSAGE);
    EXPECT_EQ(read(*bob, b, drop, MAPI_PEEK).rc, MAPI_E_INVALID_MESSAGE);
    list = ids(*bob, b);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(read(*bob, b, list[0], MAPI_PEEK).message.Subject, "PHONE: keep");
    EXPECT_EQ(seenFlags("bob").size(), 1u);
}

// A delete moves the message into the Trash with the time of the delete as a keyword; a logon purges
// what was deleted longer ago than the setting and leaves the rest, and whatever another program put there.
TEST_F(ImapServiceTest, ADeleteGoesToTheTrashAndALogonPurgesOnlyWhatIsOlderThanTheSetting) {
    LHANDLE a = 0, b = 0;
    auto alice = logon("alice", a);
    ASSERT_EQ(send(*alice, a, {"bob"}, "PHONE: young"), SUCCESS_SUCCESS);
    ASSERT_EQ(send(*alice, a, {"bob"}, "PHONE: old"), SUCCESS_SUCCESS);
    ASSERT_TRUE(servers.waitForCount("bob", 2));
    auto raw = servers.open("bob");
    platform::imap::SpecialFolders folders;
    const QString trash = folders.Find(*raw, "bob", platform::imap::FolderRole::Trash);
    // The messages of our class in the Trash: subject -> flags.
    const auto inTrash = [&] {
        // Selecting again on each call makes the server report the folder as it is now, including
        // what the service moved there through its own connection. It also leaves the Trash
        // selected on raw, which later commands on that connection have to reckon with.
        raw->Select(trash);
        std::map<QString, QSet<QByteArray>> out;
        const auto uids =
            raw->UidSearch("UNDELETED HEADER X-Message-Class " + platform::imap::ImapClient::Quote(kClass.toUtf8()));
        // The header arrives as "Subject: PHONE: old". section(':', 1) drops only what stands
        // before the first colon, so the colon within the subject survives and the key is "PHONE:
        // old" once trimmed.
        if (!uids.empty())
            for (const auto& m : raw->UidFetch(uids, "FLAGS BODY.PEEK[HEADER.FIELDS (SUBJECT)]"))
                out[QString::fromUtf8(m.header).section(':', 1).trimmed()] = m.flags;
        return out;
    };
    {
        // The test counts what is in the Trash, so it has to start empty. Messages deleted in
        // earlier runs would otherwise be counted with the two of this one.
        raw->Select(trash);
        const auto old = raw->UidSearch("ALL");
        raw->UidRemove(old); // what earlier runs left
    }
    auto bob = logon("bob", b);
    // Taken before the deletes, so that the time in each message's keyword can be compared with
    // it, and used again below to work out a time 31 days back.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (const QString& id : ids(*bob, b))
        ASSERT_EQ(bob->MAPIDeleteMail(b, 0, id, 0, 0), SUCCESS_SUCCESS) << bob->LastError().toStdString();
    EXPECT_TRUE(seenFlags("bob").empty()) << "gone from the INBOX";
    auto trashed = inTrash();
    ASSERT_EQ(trashed.size(), 2u);
    for (const auto& [subject, flags] : trashed) {
        QByteArray mark;
        for (const QByteArray& f : flags)
            if (f.startsWith("$CallnoteDeleted"))
                mark = f;
        ASSERT_FALSE(mark.isEmpty()) << subject.toStdString();
        // The prefix "$CallnoteDeleted" is 16 characters long and the rest is the time in seconds
        // since 1970: "$CallnoteDeleted1700000000" gives 1700000000. Five seconds are allowed for
        // the deletes to run.
        EXPECT_NEAR(mark.mid(16).toLongLong(), now, 5);
        if (subject == "PHONE: old") {
            raw->Select(trash);
            const auto uid = raw->UidSearch("HEADER Subject \"PHONE: old\"");
            ASSERT_EQ(uid.size(), 1u);
            // The real mark is taken off before the older one is put on, so the message never
            // carries two times at once. 31 days are 31 * 86400 = 2678400 seconds, which must be
            // more than the profile's setting for the purge to take this message.
            raw->UidStore(uid, "-FLAGS.SILENT (" + mark + ")");
            raw->UidStore(uid, "+FLAGS.SILENT ($CallnoteDeleted" + QByteArray::number(now - 31 * 86400) + ")");
        }
    }
    // One another program deleted a year ago: it carries no mark of ours.
    raw->Append(trash, {}, QDateTime::currentDateTime().addYears(-1),
                "Subject: PHONE: foreign\r\nX-Message-Class: " + kClass.toUtf8() + "\r\n\r\nx\r\n");
    bob->MAPILogoff(b, 0, 0, 0);

    LHANDLE again = 0;
    // The purge belongs to the logon, so the new session itself is the step under test. Everything
    // after it only looks at what is left in the Trash.
    auto next = logon("bob", again);
    trashed = inTrash();
    EXPECT_EQ(trashed.count("PHONE: old"), 0u) << "deleted 31 days ago";
    EXPECT_EQ(trashed.count("PHONE: young"), 1u) << "deleted just now";
    EXPECT_EQ(trashed.count("PHONE: foreign"), 1u) << "not ours to purge";
}

// Measures the cost of a listing by the service's own count of round trips. The first listing,
// before the count is taken, fills what the service remembers; later ones should pay only for
// finding out what changed.
TEST_F(ImapServiceTest, UnchangedMailboxCostsOneRoundTripAndChangesAreSeen) {
    LHANDLE a = 0, b = 0;
    auto alice = logon("alice", a);
    ASSERT_EQ(send(*alice, a, {"bob"}, "PHONE: one"), SUCCESS_SUCCESS);
    ASSERT_TRUE(servers.waitForCount("bob", 1));
    auto bob = logon("bob", b);
    ASSERT_EQ(ids(*bob, b).size(), 1);

    int before = bob->RoundTrips();
    QStringList list = ids(*bob, b);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(read(*bob, b, list[0], MAPI_ENVELOPE_ONLY | MAPI_PEEK).rc, SUCCESS_SUCCESS);
    // The one trip is the check for changes made by the listing. The envelope read that follows
    // must be answered from memory, or the difference would be at least 2.
    EXPECT_EQ(bob->RoundTrips() - before, 1);

    // Another program reads it: the unread mark follows.
    {
        auto other = servers.open("bob");
        // Set through another connection, so the service can learn of it only from the server at
        // its next listing. The id stays valid, and only the unread mark goes.
        other->UidStore(other->UidSearch("ALL"), "+FLAGS.SILENT (\\Seen)");
    }
    EXPECT_EQ(ids(*bob, b).size(), 1);
    EXPECT_EQ(read(*bob, b, list[0], MAPI_ENVELOPE_ONLY | MAPI_PEEK).message.Flags, 0u);

    ASSERT_EQ(send(*alice, a, {"bob"}, "PHONE: two"), SUCCESS_SUCCESS);
    ASSERT_TRUE(servers.waitForCount("bob", 2));
    // Counted afresh once the message is known to be there, so the limit below covers a single
    // listing that finds something new, without the traffic of the checks before it.
    before = bob->RoundTrips();
    list = ids(*bob, b);
    EXPECT_EQ(list.size(), 2);
    EXPECT_LE(bob->RoundTrips() - before, 3);
}

// One good and one refused address in the same message: the send must fail as a whole, and the
// good recipient must not get a copy either. The second send fails earlier, since "Someone
// Unknown" has no address and is not found in the address book.
TEST_F(ImapServiceTest, RefusedRecipientSendsNothing) {
    LHANDLE a = 0;
    auto alice = logon("alice", a);
    EXPECT_EQ(send(*alice, a, {"bob", "nobody@callnote.test"}), MAPI_E_UNKNOWN_RECIPIENT);
    EXPECT_TRUE(alice->LastError().contains("nobody@callnote.test")) << alice->LastError().toStdString();
    EXPECT_EQ(send(*alice, a, {"Someone Unknown"}), MAPI_E_UNKNOWN_RECIPIENT);
    // A delivery, if one had been made, would arrive well within this.
    QThread::msleep(500);
    // Both sends are covered by this one look: bob was a recipient of the first, and neither may
    // have left him anything.
    EXPECT_EQ(seenFlags("bob").size(), 0u);
}

// Every subject the form can hold comes back exactly from the server: the envelope (header fields
// only) and the whole message, as the reading desk sees them.
TEST_F(ImapServiceTest, EverySubjectOfTheTableComesBackFromTheServerExactly) {
    LHANDLE a = 0, b = 0;
    auto alice = logon("alice", a);
    const QStringList subjects = tests::RoundTripSubjects();
    for (const QString& subject : subjects)
        ASSERT_EQ(send(*alice, a, {"bob"}, subject), SUCCESS_SUCCESS) << alice->LastError().toStdString();
    ASSERT_TRUE(servers.waitForCount("bob", size_t(subjects.size())));
    auto bob = logon("bob", b);
    QStringList envelopes, whole;
    for (const QString& id : ids(*bob, b)) {
        // Each message is read twice because the subject comes by two ways: from the header fields
        // alone, and from the whole message. Both reads peek, so neither changes the mailbox for
        // the other.
        envelopes << read(*bob, b, id, MAPI_ENVELOPE_ONLY | MAPI_PEEK).message.Subject;
        whole << read(*bob, b, id, MAPI_PEEK).message.Subject;
    }
    // The messages are sent without waits and may be delivered in any order, so the lists are
    // compared sorted. Sorting keeps duplicates, so a subject lost or delivered twice still shows
    // up.
    QStringList expected = subjects, gotEnvelopes = envelopes, gotWhole = whole;
    expected.sort();
    gotEnvelopes.sort();
    gotWhole.sort();
    EXPECT_EQ(gotEnvelopes, expected);
    EXPECT_EQ(gotWhole, expected);
}

// What the service hands to SMTP, seen at a recording server: CR LF only, and one RCPT per mailbox
// however often the To list names it, in the order first given.
TEST_F(ImapServiceTest, WhatGoesToSmtpHasCrlfLineEndsAndEachMailboxOnce) {
    tests::SmtpSink sink;
    LHANDLE a = 0;
    // logon() is used first for the profile it writes. The SMTP port is then pointed at the sink
    // and the Sent copy turned off, and a new service is logged on by hand to take up both
    // settings; calling logon() again would write the profile anew.
    auto alice = logon("alice", a);
    platform::WritePrivateProfileString("SMTP", "Port", QString::number(sink.port()), "MAILPROF.INI");
    platform::WritePrivateProfileString("IMAP", "SentCopy", "0", "MAILPROF.INI");
    alice->MAPILogoff(a, 0, 0, 0);
    alice = std::make_unique<ImapService>();
    ASSERT_EQ(alice->MAPILogon(0, {}, "alice-pw", MAPI_LOGON_UI, 0, a), SUCCESS_SUCCESS);
    const QString upper = "bob@" + servers.domain().toUpper();
    // Five entries stand for three mailboxes. "Carol Carter" gets her address from the book, the
    // upper-case form differs from bob's address only in its domain, where case does not count,
    // and the last "bob" is a plain repeat. What remains is bob, carol, alice.
    ASSERT_EQ(send(*alice, a, {"bob", "Carol Carter", upper, "alice", "bob"}), SUCCESS_SUCCESS)
        << alice->LastError().toStdString();
    const auto got = sink.transactions();
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].recipients,
              QStringList({servers.address("bob"), servers.address("carol"), servers.address("alice")}));
    const auto ends = tests::SmtpSink::Count(got[0].data);
    EXPECT_EQ(ends.bareLf, 0);
    EXPECT_EQ(ends.bareCr, 0);
    // Data that was empty or cut short would also have no bare CR or LF, so a least number of
    // proper line ends is asked for as well.
    EXPECT_GE(ends.crlf, 10);
}

// Repeated addresses reach their mailbox once, on servers that deliver every RCPT (the suite's own) as
// on those that merge them.
TEST_F(ImapServiceTest, RepeatedAddressesAreDeliveredOnce) {
    LHANDLE a = 0;
    auto alice = logon("alice", a);
    const QString upper = "bob@" + servers.domain().toUpper();
    // Four ways to name one mailbox: twice by its address, once with the domain in capitals, and
    // once by a name found only through the address book. They can be recognised as one only after
    // the name has been resolved.
    ASSERT_EQ(send(*alice, a, {"bob", upper, "Bob Baker", "bob"}, "PHONE: once"), SUCCESS_SUCCESS)
        << alice->LastError().toStdString();
    // A second message behind it: once that is in, every copy of the first is too.
    ASSERT_EQ(send(*alice, a, {"bob"}, "PHONE: marker"), SUCCESS_SUCCESS);
    ASSERT_TRUE(servers.waitForCount("bob", 2));
    // A count of two is also reached by two copies of the first message before the marker is in.
    // The pause gives the remaining deliveries time to arrive before the copies are counted.
    QThread::msleep(300);
    auto c = servers.open("bob");
    int once = 0;
    for (const auto& m : c->UidFetch(c->UidSearch("ALL"), "BODY.PEEK[HEADER.FIELDS (SUBJECT)]"))
        once += m.header.contains("PHONE: once");
    EXPECT_EQ(once, 1);
}

TEST_F(ImapServiceTest, ResolveNameUsesTheAddressBook) {
    LHANDLE a = 0;
    auto alice = logon("alice", a);
    struct Case {
        const char* typed;
        ULONG rc;
        const char* name;
    } cases[] = {
        {"bob baker", SUCCESS_SUCCESS, "Bob Baker"}, // exact, any case
        {"car", SUCCESS_SUCCESS, "Carol Carter"},    // unique prefix
        {"bob", SUCCESS_SUCCESS, "Bob Baker"},       // the mailbox name matches exactly, beating "Bobby"
        {"Bo", MAPI_E_AMBIGUOUS_RECIPIENT, ""},      // two prefixes and no dialog to ask
        {"zed", MAPI_E_UNKNOWN_RECIPIENT, ""},       {"", MAPI_E_UNKNOWN_RECIPIENT, ""},
    };
    // The name is compared only where the case expects success. For the others the return code is
    // the whole answer, and each case starts with an empty descriptor so that nothing carries
    // over.
    for (const Case& c : cases) {
        MapiRecipDesc r;
        EXPECT_EQ(alice->MAPIResolveName(a, 0, c.typed, 0, 0, r), c.rc) << c.typed;
        if (c.rc == SUCCESS_SUCCESS) {
            EXPECT_EQ(r.Name, c.name);
            EXPECT_TRUE(r.Address.endsWith("@" + servers.domain()) || r.Address.contains("@")) << c.typed;
        }
    }
}

TEST_F(ImapServiceTest, ATypedAddressStandsForItselfAndTheMessageIdCarriesTheSendersDomain) {
    LHANDLE a = 0;
    auto alice = logon("alice", a);
    const QString bob = servers.address("bob");
    struct Case {
        QString typed;
        QString name;
        QString address;
    } cases[] = {
        {"x@example.org", "x@example.org", "x@example.org"},
        {"  Xavier Young <x@example.org> ", "Xavier Young", "x@example.org"},
        {"\"Young, Xavier\" <x@example.org>", "Young, Xavier", "x@example.org"},
        {"<x@example.org>", "x@example.org", "x@example.org"},
        {bob.toUpper(), "Bob Baker", bob}, // the book's name for an address it knows
        {"Robert <" + bob + ">", "Bob Baker", bob},
    };
    for (const Case& c : cases) {
        MapiRecipDesc r;
        ASSERT_EQ(alice->MAPIResolveName(a, 0, c.typed, 0, 0, r), SUCCESS_SUCCESS) << c.typed.toStdString();
        EXPECT_EQ(r.Name, c.name) << c.typed.toStdString();
        // The address is compared without regard to case, since one of the cases is typed in
        // capitals. The name above is compared exactly, as it must be the book's own spelling
        // wherever the book knows the address.
        EXPECT_EQ(r.Address.toLower(), c.address.toLower()) << c.typed.toStdString();
    }
    // Text that has an '@' but is not exactly one address: a missing half, two '@' signs, an empty
    // label in the domain, two addresses in one entry, an unclosed bracket, a space in the local
    // part. Each must be refused, and not cut down to the part that could be used.
    for (const char* notOne : {"x@", "@example.org", "a@b@c", "x@example..org", "x@example.org, y@example.org",
                               "X <x@example.org", "x y@example.org"}) {
        MapiRecipDesc r;
        EXPECT_EQ(alice->MAPIResolveName(a, 0, notOne, 0, 0, r), MAPI_E_UNKNOWN_RECIPIENT) << notOne;
    }

    // Sent to a typed "Name <address>", the message reaches that address, with an id of alice's domain.
    ASSERT_EQ(send(*alice, a, {"Robert <" + bob + ">"}), SUCCESS_SUCCESS) << alice->LastError().toStdString();
    ASSERT_TRUE(servers.waitForCount("bob", 1));
    auto c = servers.open("bob");
    const auto got = c->UidFetch(c->UidSearch("ALL"), "BODY.PEEK[HEADER]");
    ASSERT_EQ(got.size(), 1u);
    // The m option lets ^ match at the start of each header line, and i takes the field name in
    // any case. The captured part is what follows the '@' in the id, the sender's domain.
    const auto id = QRegularExpression("(?im)^Message-ID:\\s*<[^@>]+@([^>]+)>").match(QString::fromUtf8(got[0].header));
    ASSERT_TRUE(id.hasMatch()) << got[0].header.toStdString();
    EXPECT_EQ(id.captured(1), servers.domain().toLower());
    EXPECT_FALSE(got[0].header.contains("invalid"));
}

TEST_F(ImapServiceTest, LogonDialogAsksForThePasswordAndNeverStoresIt) {
    servers.writeProfile("alice", dataDir() + "book.txt");
    // Without a host in the profile the server has to come from the dialog, which is how the test
    // can check further down that the typed one was written back.
    platform::WritePrivateProfileString("IMAP", "Host", "", "MAILPROF.INI");
    platform::imap::ui::InstallLogonDialog();
    ImapService s;
    LHANDLE session = 0;

    // Without MAPI_LOGON_UI there is no one to ask.
    EXPECT_EQ(s.MAPILogon(0, {}, {}, 0, 0, session), MAPI_E_LOGIN_FAILURE);

    // A wrong password first: the dialog comes back naming the reason; then the right one.
    QString shownProblem;
    // The dialog is modal and MAPILogon does not return while it is open, so the answers are
    // queued beforehand. Each handler serves one dialog in turn: the first types the wrong
    // password, the second sees the dialog that comes back.
    util::modals::QueueHandler([&](QDialog& d) {
        auto* dialog = static_cast<platform::imap::ui::ImapLogonDialog*>(&d);
        EXPECT_TRUE(dialog->lblProblem->text().isEmpty());
        dialog->txtServer->setText("127.0.0.1");
        QTest::keyClicks(dialog->txtPassword, "wrong");
        dialog->accept();
    });
    util::modals::QueueHandler([&](QDialog& d) {
        auto* dialog = static_cast<platform::imap::ui::ImapLogonDialog*>(&d);
        shownProblem = dialog->lblProblem->text();
        // The server typed the first time is kept for the second try and the password is not, so
        // the user types again only what was wrong.
        EXPECT_EQ(dialog->txtServer->text(), "127.0.0.1");
        EXPECT_TRUE(dialog->txtPassword->text().isEmpty());
        QTest::keyClicks(dialog->txtPassword, "alice-pw");
        dialog->accept();
    });
    ASSERT_EQ(s.MAPILogon(0, {}, {}, MAPI_LOGON_UI, 0, session), SUCCESS_SUCCESS) << s.LastError().toStdString();
    EXPECT_NE(session, 0u);
    EXPECT_TRUE(shownProblem.contains("password", Qt::CaseInsensitive)) << shownProblem.toStdString();

    // The host typed is kept for next time; the password is in no file at all.
    QString host;
    platform::GetPrivateProfileString("IMAP", "Host", "", host, 100, "MAILPROF.INI");
    EXPECT_EQ(host, "127.0.0.1");
    // Goes through the files of the test's own root after a successful logon, and so covers any
    // file written there and not just the profile.
    QDirIterator it(root(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        EXPECT_FALSE(ReadFile(path).contains("alice-pw")) << path.toStdString();
    }

    // Cancelling gives the user-abort code.
    util::modals::QueueHandler([](QDialog& d) { d.reject(); });
    LHANDLE other = 0;
    platform::WritePrivateProfileString("IMAP", "Remember", "0", "MAILPROF.INI");
    EXPECT_EQ(s.MAPILogon(0, {}, {}, MAPI_LOGON_UI, 0, other), MAPI_USER_ABORT);
}

// "Remember" on a desktop with no keyring service: said once, and the profile stops promising it.
TEST_F(ImapServiceTest, RememberWithoutAKeyringSaysSoOnce) {
    // The only way to learn whether a keyring answers is to store something. If that works, the
    // probe is deleted again and the test is skipped, because the case it describes cannot arise.
    if (platform::imap::keyring::WritePassword("callnote-test-probe", "x")) {
        platform::imap::keyring::DeletePassword("callnote-test-probe");
        GTEST_SKIP() << "a keyring service runs here";
    }
    servers.writeProfile("alice", dataDir() + "book.txt");
    platform::imap::ui::InstallLogonDialog();
    ImapService s;
    const auto logonRemembering = [&] {
        util::modals::QueueHandler([](QDialog& d) {
            auto* dialog = static_cast<platform::imap::ui::ImapLogonDialog*>(&d);
            dialog->chkRemember->setChecked(true);
            QTest::keyClicks(dialog->txtPassword, "alice-pw");
            dialog->accept();
        });
        LHANDLE session = 0;
        EXPECT_EQ(s.MAPILogon(0, {}, {}, MAPI_LOGON_UI, 0, session), SUCCESS_SUCCESS) << s.LastError().toStdString();
        s.MAPILogoff(session, 0, 0, 0);
    };
    // The message box would wait for a click, so its answer is queued before the logon. None is
    // queued for the second logon, which must not ask anything.
    util::prompts::QueueAnswer(util::Answer::Ok);
    logonRemembering();
    const auto asked = util::prompts::TakeAsked();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].text.startsWith("The password cannot be kept")) << asked[0].text.toStdString();
    QString remember;
    platform::GetPrivateProfileString("IMAP", "Remember", "", remember, 10, "MAILPROF.INI");
    EXPECT_EQ(remember, "0");

    // The handler ticks the box again, so the user does ask a second time for the password to be
    // kept. The message must still not come back.
    logonRemembering();
    EXPECT_TRUE(util::prompts::TakeAsked().isEmpty());
}

// A plain IMAP client the project did not write (Python's imaplib) sees what Callnote sent, and Callnote
// lists and reads what that client appended.
TEST_F(ImapServiceTest, EverySentMessageLeavesACopyInTheSentFolderUnlessTheProfileSaysNo) {
    // What another mail program finds in alice's Sent folder: one "class subject-hex seen" line a message.
    const auto sentFolder = [&] {
        QProcess py;
        py.start("python3",
                 {qEnvironmentVariable("CALLNOTE_SOURCE_DIR") + "/tests/imap/sent_copies.py",
                  QString::number(servers.port("CALLNOTE_IMAP_PORT")), servers.address("alice"), "alice-pw"});
        EXPECT_TRUE(py.waitForFinished(30000));
        EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
        QStringList lines = QString::fromUtf8(py.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        return lines;
    };
    // The Sent folder is measured by the difference and not by its size, since it may hold copies
    // from before this test.
    const QStringList before = sentFolder();
    LHANDLE a = 0;
    auto alice = logon("alice", a);
    ASSERT_EQ(send(*alice, a, {"bob"}), SUCCESS_SUCCESS) << alice->LastError().toStdString();
    // Looked at right after the send and without a wait: the copy has to be in the folder by the
    // time MAPISendMail returns.
    const QStringList after = sentFolder();
    ASSERT_EQ(after.size(), before.size() + 1);
    // The subject is printed in hex because it holds a tab and a non-ASCII letter, which a line
    // with fields parted by spaces could not carry reliably. "seen" shows that the copy does not
    // turn up as unread mail.
    EXPECT_EQ(after.last(), kClass + " " + QString::fromLatin1(kSubject.toUtf8().toHex()) + " seen");
    // Under the personal namespace: "INBOX.Sent" where folders live under "INBOX." (Cyrus, Courier).
    {
        auto c = servers.open("alice");
        const auto ns = platform::imap::ParsePersonalNamespace(c->Command("NAMESPACE").untagged);
        const QString folder = tests::MailServers::SentFolder(*c);
        ASSERT_TRUE(ns);
        EXPECT_TRUE(folder.startsWith(QString::fromUtf8(ns->prefix))) << folder.toStdString();
        if (const QString imap = servers.env.value("CALLNOTE_IMAP_SERVER"); imap == "cyrus" || imap == "courier") {
            EXPECT_TRUE(folder.startsWith("INBOX.")) << folder.toStdString();
        }
    }
    EXPECT_TRUE(servers.waitForCount("bob", 1)) << "and the message itself went out";
    alice->MAPILogoff(a, 0, 0, 0);

    platform::WritePrivateProfileString("IMAP", "SentCopy", "0", "MAILPROF.INI");
    // A new service logged on by hand, since logon() would write the profile again and the setting
    // just made might not last.
    auto quiet = std::make_unique<ImapService>();
    ASSERT_EQ(quiet->MAPILogon(0, {}, "alice-pw", MAPI_LOGON_UI, 0, a), SUCCESS_SUCCESS);
    ASSERT_EQ(send(*quiet, a, {"bob"}, "PHONE: no copy"), SUCCESS_SUCCESS);
    EXPECT_TRUE(servers.waitForCount("bob", 2));
    EXPECT_EQ(sentFolder().size(), after.size());
}

// The Sent folder is remembered for the account; one another program removed meanwhile is looked for
// again and made anew, and the copy lands there without a word to the user.
TEST_F(ImapServiceTest, ASentFolderRemovedMeanwhileIsMadeAgainForTheNextCopy) {
    LHANDLE a = 0;
    auto alice = logon("alice", a);
    ASSERT_EQ(send(*alice, a, {"bob"}, "PHONE: first copy"), SUCCESS_SUCCESS) << alice->LastError().toStdString();
    QString folder;
    {
        auto c = servers.open("alice");
        folder = tests::MailServers::SentFolder(*c);
        const QByteArray quoted = platform::imap::ImapClient::Quote(folder.toUtf8());
        auto removed = c->Command("DELETE " + quoted, true);
        if (removed.status == "NO" && c->HasCapability("METADATA")) {
            // Cyrus keeps a folder marked for a use from being removed: the mark goes first.
            c->Command("SETMETADATA " + quoted + " (/private/specialuse NIL)", true);
            removed = c->Command("DELETE " + quoted, true);
        }
        ASSERT_EQ(removed.status, "OK") << removed.text.constData();
        c->Logout();
    }
    // The same session as before, which has already used the folder and may still go by its old
    // name. The copy has to survive that first failure and end up in the new folder.
    ASSERT_EQ(send(*alice, a, {"bob"}, "PHONE: second copy"), SUCCESS_SUCCESS) << alice->LastError().toStdString();
    EXPECT_TRUE(platform::mailkit::ServiceRemark().isEmpty());
    auto c = servers.open("alice");
    ASSERT_EQ(tests::MailServers::SentFolder(*c), folder);
    c->Select(folder);
    const auto copies = c->UidFetch(c->UidSearch("ALL"), "BODY.PEEK[HEADER.FIELDS (SUBJECT)]");
    // Just one, because the folder is new: the first copy went away with the old one. Two would
    // mean that the removal had not worked.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(copies[0].header.contains("PHONE: second copy"));
}

TEST_F(ImapServiceTest, ForeignClientSeesTheMessageAndItsAppendIsRead) {
    LHANDLE a = 0, b = 0;
    auto alice = logon("alice", a);
    ASSERT_EQ(send(*alice, a, {"bob"}), SUCCESS_SUCCESS);
    ASSERT_TRUE(servers.waitForCount("bob", 1));

    const QString script = qEnvironmentVariable("CALLNOTE_SOURCE_DIR") + "/tests/imap/foreign_client.py";
    const QString foreignSubject = QString::fromUtf8("PHONE: Zo\xc3\xab\tfrom outside");
    const QString foreignBody = QString::fromUtf8("NAME:\tZo\xc3\xab\r\n\tindented\r\nlast line");
    QProcess py;
    // Subject and body are handed over in hex, so that tabs, line breaks and non-ASCII letters
    // pass through the command line unchanged. The script answers in hex for the same reason, one
    // line each for class, subject and body.
    py.start("python3",
             {script, QString::number(servers.port("CALLNOTE_IMAP_PORT")), servers.address("bob"), "bob-pw", kClass,
              QString::fromLatin1(foreignSubject.toUtf8().toHex()), QString::fromLatin1(foreignBody.toUtf8().toHex())});
    ASSERT_TRUE(py.waitForFinished(30000));
    const QByteArray err = py.readAllStandardError();
    ASSERT_EQ(py.exitCode(), 0) << err.toStdString();
    const QList<QByteArray> seen = py.readAllStandardOutput().trimmed().split('\n');
    ASSERT_EQ(seen.size(), 3) << err.toStdString();
    EXPECT_EQ(QByteArray::fromHex(seen[0]), kClass.toUtf8());
    EXPECT_EQ(QByteArray::fromHex(seen[1]), kSubject.toUtf8());
    EXPECT_EQ(QByteArray::fromHex(seen[2]), kBody.toUtf8());

    auto bob = logon("bob", b);
    const QStringList list = ids(*bob, b);
    ASSERT_EQ(list.size(), 2);
    // It arrived earlier (by the date it was appended with), so it comes first.
    Read foreign = read(*bob, b, list[0], 0);
    ASSERT_EQ(foreign.rc, SUCCESS_SUCCESS);
    EXPECT_EQ(foreign.message.Subject, foreignSubject);
    EXPECT_EQ(foreign.message.NoteText.toUtf8(), foreignBody.toUtf8());
    EXPECT_EQ(foreign.from.Name, "Zoe Outside");
    // The arrival time is the one the client appended it with, shown in local time.
    const QDateTime appended(QDate(2024, 3, 4), QTime(5, 6, 7), QTimeZone::utc());
    // The expected text is worked out with the zone of the machine running the test. The message
    // was appended at 05:06:07 UTC, so a machine one hour ahead has to show 2024/03/04 06:06.
    EXPECT_EQ(foreign.message.DateReceived, appended.toLocalTime().toString("yyyy/MM/dd HH:mm"));
}

// The office directory as the address book: the service resolves and lists people from a real slapd,
// and a message sent to a name found there arrives.
class ImapDirectoryTest : public ImapServiceTest {
protected:
    void SetUp() override {
        ImapServiceTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (const QString why = tests::TestDirectory::SkipReason(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        // Four people, each there for a rule: alice has only a cn, bob has a displayName that
        // differs from his cn, bobby shares the beginning "bo" with him, and carol has no address
        // at all.
        ASSERT_TRUE(directory_.Start(root() + "/slapd", {{"alice", "Alice Archer", "", servers.address("alice")},
                                                         {"bob", "Robert Baker", "Bob Baker", servers.address("bob")},
                                                         {"bobby", "Bobby Tables", "", "bobby@example.invalid"},
                                                         {"carol", "Carol Carter", "", ""}}));
    }
    void TearDown() override {
        // The mail dialogs are set for the whole process, so they are taken out again for the
        // tests that count on nobody being asked. The directory runs from a folder under root()
        // and is stopped before the base cleans up.
        mail::SetMailDialogs(nullptr);
        directory_.Stop();
        ImapServiceTest::TearDown();
    }
    // alice's profile with the directory instead of the address book file.
    std::unique_ptr<ImapService> logonWithDirectory(LHANDLE& session) {
        servers.writeProfile("alice", dataDir() + "book.txt");
        // The address book file is removed and its setting emptied, so a name that resolves can
        // have come only from the directory. This has to follow writeProfile(), which is given
        // that very file.
        QFile::remove(dataDir() + "book.txt");
        platform::WritePrivateProfileString("IMAP", "AddressBook", "", "MAILPROF.INI");
        platform::WritePrivateProfileString("IMAP", "LdapHost", "127.0.0.1", "MAILPROF.INI");
        platform::WritePrivateProfileString("IMAP", "LdapPort", QString::number(directory_.plainPort()),
                                            "MAILPROF.INI");
        platform::WritePrivateProfileString("IMAP", "LdapSecurity", "none", "MAILPROF.INI");
        platform::WritePrivateProfileString("IMAP", "LdapBase", tests::TestDirectory::kBase, "MAILPROF.INI");
        auto s = std::make_unique<ImapService>();
        EXPECT_EQ(s->MAPILogon(0, {}, "alice-pw", MAPI_LOGON_UI, 0, session), SUCCESS_SUCCESS)
            << s->LastError().toStdString();
        return s;
    }

    tests::TestDirectory directory_;
};

TEST_F(ImapDirectoryTest, NamesResolveAndAreListedFromTheDirectoryAndAMessageToOneArrives) {
    LHANDLE a = 0;
    auto alice = logonWithDirectory(a);
    struct Case {
        const char* typed;
        ULONG rc;
        const char* name;
        QString address;
    } cases[] = {
        {"bob baker", SUCCESS_SUCCESS, "Bob Baker", servers.address("bob")}, // displayName before cn
        {"alice", SUCCESS_SUCCESS, "Alice Archer", servers.address("alice")},
        {"bo", MAPI_E_AMBIGUOUS_RECIPIENT, "", {}},   // Bob and Bobby, and no dialog to ask
        {"carol", MAPI_E_UNKNOWN_RECIPIENT, "", {}},  // in the directory, but with no address
        {"robert", MAPI_E_UNKNOWN_RECIPIENT, "", {}}, // a cn hidden behind a displayName
        {"zed", MAPI_E_UNKNOWN_RECIPIENT, "", {}},
    };
    for (const Case& c : cases) {
        MapiRecipDesc r;
        EXPECT_EQ(alice->MAPIResolveName(a, 0, c.typed, 0, 0, r), c.rc) << c.typed;
        if (c.rc == SUCCESS_SUCCESS) {
            EXPECT_EQ(r.Name, c.name) << c.typed;
            EXPECT_EQ(r.Address, c.address) << c.typed;
        }
    }

    // The address book lists exactly the directory's people with an address, by name.
    mail::InstallMailDialogs();
    QStringList listed;
    util::modals::QueueHandler([&](QDialog& d) {
        auto* people = d.findChild<QListWidget*>("people");
        ASSERT_TRUE(people);
        for (int i = 0; i < people->count(); ++i)
            listed << people->item(i)->text();
        // Row 1 is Bob Baker, as the list is sorted by name with Alice Archer at row 0. Add moves
        // him to the chosen ones and Ok closes the dialog, which lets MAPIAddress return.
        people->setCurrentRow(1);
        QTest::mouseClick(d.findChild<QPushButton*>("add"), Qt::LeftButton);
        d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    ULONG count = 0;
    std::vector<MapiRecipDesc> chosen;
    ASSERT_EQ(alice->MAPIAddress(a, 0, {}, 1, {}, count, chosen, 0, 0), SUCCESS_SUCCESS);
    // Three of the four people: carol is left out because nobody could write to her without an
    // address.
    ASSERT_EQ(listed.size(), 3) << listed.join(", ").toStdString();
    EXPECT_TRUE(listed[0].contains("Alice Archer")) << listed[0].toStdString();
    EXPECT_TRUE(listed[1].contains("Bob Baker")) << listed[1].toStdString();
    EXPECT_TRUE(listed[2].contains("Bobby Tables")) << listed[2].toStdString();
    ASSERT_EQ(count, 1u);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].Address, servers.address("bob"));

    // Sent by the name alone, resolved in the directory at send time.
    ASSERT_EQ(send(*alice, a, {"Bob Baker"}), SUCCESS_SUCCESS) << alice->LastError().toStdString();
    ASSERT_TRUE(servers.waitForCount("bob", 1));
    auto c = servers.open("bob");
    const auto got = c->UidFetch(c->UidSearch("ALL"), "BODY.PEEK[HEADER]");
    ASSERT_EQ(got.size(), 1u);
    // The message was sent with the bare name and an empty address. Both parts in the header show
    // that the entry was looked up during the send and the address filled in.
    EXPECT_TRUE(QString::fromUtf8(got[0].header).contains("Bob Baker <" + servers.address("bob") + ">"))
        << got[0].header.toStdString();
}

TEST_F(ImapDirectoryTest, WithTheDirectoryDownNamesDoNotResolveButTypedAddressesStillDo) {
    // Stopped before the logon, which must succeed all the same, since the directory is needed
    // only when a name is looked up. TearDown() stops it once more, so a second stop has to do no
    // harm.
    directory_.Stop();
    LHANDLE a = 0;
    auto alice = logonWithDirectory(a);
    MapiRecipDesc r;
    // Not MAPI_E_UNKNOWN_RECIPIENT: a directory that gives no answer says nothing about whether
    // the person exists, and the caller must be able to tell the two apart.
    EXPECT_EQ(alice->MAPIResolveName(a, 0, "bob", 0, 0, r), MAPI_E_NETWORK_FAILURE);
    EXPECT_TRUE(alice->LastError().contains("cannot be reached")) << alice->LastError().toStdString();
    ASSERT_EQ(alice->MAPIResolveName(a, 0, servers.address("bob"), 0, 0, r), SUCCESS_SUCCESS);
    EXPECT_EQ(r.Address, servers.address("bob"));
    mail::InstallMailDialogs();
    ULONG count = 0;
    std::vector<MapiRecipDesc> chosen;
    // No handler is queued for a dialog here, so the failure has to come back before one opens.
    EXPECT_EQ(alice->MAPIAddress(a, 0, {}, 1, {}, count, chosen, 0, 0), MAPI_E_NETWORK_FAILURE);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(send(*alice, a, {"Bob Baker"}), MAPI_E_NETWORK_FAILURE);
    EXPECT_EQ(seenFlags("bob").size(), 0u) << "nothing went out to a name that was not found";
}

// The Sent copy comes after the message has gone: a server that will not take it changes nothing about
// the send, which succeeds, reaches its recipient and says nothing of failure.
TEST_F(ImapServiceTest, ASentCopyTheServerRefusesNeverFailsTheSend) {
    LHANDLE a = 0;
    auto alice = logon("alice", a);
    // This first send makes sure that the Sent folder exists and holds something, so there is a
    // directory on disk whose rights can be taken away below.
    ASSERT_EQ(send(*alice, a, {"bob"}, "PHONE: first, with its copy"), SUCCESS_SUCCESS)
        << alice->LastError().toStdString();
    ASSERT_TRUE(servers.waitForCount("bob", 1));
    alice->MAPILogoff(a, 0, 0, 0);
    auto sentCount = [&] {
        auto c = servers.open("alice");
        c->Select(tests::MailServers::SentFolder(*c));
        return c->UidSearch("ALL").size();
    };
    const size_t copies = sentCount();
    ASSERT_GE(copies, 1u);

    // The server's own user may no longer write into alice's Sent folder.
    const QString sent = servers.env.value("CALLNOTE_MAILDIRS") + "/alice/Maildir/.Sent";
    ASSERT_TRUE(QFileInfo(sent + "/tmp").isDir()) << sent.toStdString();
    // Gives the rights back even when an ASSERT leaves the test early. Otherwise the folder would
    // stay unwritable for the tests that come later and for the cleaning up.
    struct Undo {
        QString path;
        ~Undo() {
            for (const char* sub : {"", "/tmp", "/new", "/cur"})
                ::chmod(QFile::encodeName(path + sub).constData(), 0700);
        }
    } undo{sent};
    // 0500 lets the owner list and enter the folder but not write to it. Copies are refused while
    // sentCount() can still select the folder and count what is there.
    for (const char* sub : {"", "/tmp", "/new", "/cur"})
        ASSERT_EQ(::chmod(QFile::encodeName(sent + sub).constData(), 0500), 0);

    // What the program writes to its log while the copies are refused.
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
            if (m.contains("Sent folder"))
                logged << m;
        });
    // Puts the former handler back on any way out of the test. Without it, messages of later tests
    // would go on being swallowed by the filter above.
    struct Restore {
        QtMessageHandler h;
        ~Restore() { qInstallMessageHandler(h); }
    } restore{previous};

    auto again = logon("alice", a);
    ASSERT_EQ(send(*again, a, {"bob"}, "PHONE: second, its copy refused"), SUCCESS_SUCCESS)
        << again->LastError().toStdString();
    EXPECT_TRUE(util::prompts::TakeAsked().isEmpty()) << "nothing to tell in a box: the message went";
    ASSERT_TRUE(servers.waitForCount("bob", 2)) << "and it arrived";
    // Proves that taking away the rights had its effect. Had the copy been stored after all, the
    // checks on the remark and the log would be testing nothing.
    EXPECT_EQ(sentCount(), copies) << "the copy was indeed refused";
    // Said once this logon, quietly (the caption's remark) and in the log, however many sends meet it.
    EXPECT_EQ(platform::mailkit::ServiceRemark(), platform::mailkit::NoSentCopyText);
    ASSERT_EQ(send(*again, a, {"bob"}, "PHONE: second and a half, refused too"), SUCCESS_SUCCESS);
    ASSERT_TRUE(servers.waitForCount("bob", 3));
    EXPECT_EQ(sentCount(), copies);
    // Two sends were refused their copy in this logon and one line was written, so the log is held
    // to once for each logon and not once for each message.
    ASSERT_EQ(logged.size(), 1) << logged.join("\n").toStdString();
    EXPECT_TRUE(logged[0].contains(servers.address("alice"))) << logged[0].toStdString();
    // The session goes on as before, copies and all, once the folder can be written again.
    for (const char* sub : {"", "/tmp", "/new", "/cur"})
        ::chmod(QFile::encodeName(sent + sub).constData(), 0700);
    // Sent in the session that was refused twice: having said its remark, the service must still
    // try the copy each time, or it would miss that the folder can be written again.
    ASSERT_EQ(send(*again, a, {"bob"}, "PHONE: third"), SUCCESS_SUCCESS) << again->LastError().toStdString();
    ASSERT_TRUE(servers.waitForCount("bob", 4));
    EXPECT_EQ(sentCount(), copies + 1);
    // The next logon starts with nothing to say.
    again->MAPILogoff(a, 0, 0, 0);
    auto third = logon("alice", a);
    EXPECT_TRUE(platform::mailkit::ServiceRemark().isEmpty());
}

} // namespace
