// The mailroom service against a real mailroom in the test's temporary world.

#include "mail/MailDialogs.h"
#include "platform/Profile.h"
#include "platform/mailroom/Files.h"
#include "platform/mailroom/Names.h"
#include "platform/mailroom/SendJournal.h"
#include "tests/mail/MailroomFixture.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <cerrno>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

using namespace callnote;
using namespace callnote::mail;
using namespace callnote::platform::mailroom;

namespace {

// Each test gets a fixture object of its own. Every LogOn opens another service over the same
// files, so tests often log on a second time to check that a result lies in the mailroom itself
// and not just in one service's memory.
class Mailroom : public tests::MailroomFixture {};

// Uses lstat, so a symbolic link is judged itself and not its target. The mask 07777 keeps the
// setgid and sticky bits along with the permissions, which lets a caller compare with a mode such
// as 03733. If the path is missing the test is marked failed and 0 comes back.
mode_t ModeOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode & 07777;
}

// Sets access and modification time to the same whole second. Tests use it to move a message in
// the delivery order or to age a leftover file. The ASSERT leaves only this helper, so the calling
// test goes on after a failure here.
void SetModified(const QString& path, qint64 secs) {
    const struct utimbuf t { secs, secs };
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &t), 0);
}

// Each subject is checked twice, once through an envelope read and once through a full read,
// because both must decode the header to the same text. Bodies must keep their line breaks as
// sent: "a\nb\rc\n" may not turn into CR LF or lose its last break.
TEST_F(Mailroom, SubjectAndBodyComeBackByteForByte) {
    const struct {
        const char* what;
        QString subject;
        QString body;
    } cases[] = {
        {"tabs and CR LF", "PHONE: John Doe\t555-0100", "CALLNOTE\r\n\r\nTO:\t\tBob\r\nMESSAGE:\tRe order 12"},
        {"leading tab, final break", "PHONE: ! Ann\t1", "\tindented\r\n\r\n"},
        {"non-ASCII", "PHONE: Zoë Ærøskøbing\t+45 1234", "Ring før kl. 12 – tak ✓"},
        {"lone LF and CR", "PHONE: x", "a\nb\rc\n"},
        {"no final break, long line", "PHONE: " + QString(300, 'y'), QString(2000, 'z')},
        {"empty body", "PHONE: empty", ""},
        {"trailing blanks", "PHONE: blank \t", "end with blanks   "},
        {"no phone: ends in a tab", "PHONE: John Doe\t", "x"},
        {"leading blank, non-ASCII, long", "\t" + QString::fromUtf8("Ærø ").repeated(40) + "x", "x"},
        {"many words, double blanks", QString("PHONE:  many  words\t\tand tabs ").repeated(8) + "end", "x"},
    };
    auto alice = LogOn("alice");
    auto bob = LogOn("bob");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Send(alice, {To("bob")}, c.subject, c.body), SUCCESS_SUCCESS);
        // Bob's mailbox is not emptied between cases, so the list grows by one each time. It runs
        // in delivery order, which makes the last id the message just sent.
        const auto ids = Ids(bob);
        ASSERT_FALSE(ids.isEmpty());
        // With the peek flag the message stays unread, and the envelope flag must leave NoteText
        // empty even though the stored message has a body.
        const auto envelope = ReadMail(bob, ids.back(), MAPI_ENVELOPE_ONLY | MAPI_PEEK);
        ASSERT_EQ(envelope.rc, SUCCESS_SUCCESS);
        EXPECT_EQ(envelope.message.Subject, c.subject);
        EXPECT_TRUE(envelope.message.NoteText.isEmpty());
        const auto full = ReadMail(bob, ids.back(), 0);
        ASSERT_EQ(full.rc, SUCCESS_SUCCESS);
        EXPECT_EQ(full.message.Subject, c.subject);
        EXPECT_EQ(full.message.NoteText.toUtf8(), c.body.toUtf8());
    }
}

// Follows one message from new/ to cur/: two peeks must leave it where it was delivered, and the
// first full read moves it and sets its seen flag.
TEST_F(Mailroom, PeekKeepsUnreadAndAFullReadMarksRead) {
    auto alice = LogOn("alice");
    auto bob = LogOn("bob");
    ASSERT_EQ(Send(alice, {To("bob"), To("carol")}, "PHONE: a", "body"), SUCCESS_SUCCESS);
    const auto ids = Ids(bob);
    ASSERT_EQ(ids.size(), 1);

    const auto peek = ReadMail(bob, ids[0], MAPI_ENVELOPE_ONLY | MAPI_PEEK);
    ASSERT_EQ(peek.rc, SUCCESS_SUCCESS);
    EXPECT_EQ(peek.message.Flags & MAPI_UNREAD, MAPI_UNREAD);
    EXPECT_EQ(peek.message.MessageType, tests::kPhoneClass);
    EXPECT_EQ(peek.from.Name, "Alice Smith");
    EXPECT_EQ(peek.from.Address, "alice@mailroom.invalid");
    ASSERT_EQ(peek.to.size(), 2u);
    EXPECT_EQ(peek.message.RecipCount, 2u);
    // The recipient reads back as "bob", not under the address book's "Bob Jones", while the
    // sender above is shown by display name.
    EXPECT_EQ(peek.to[0].Name, "bob");
    EXPECT_EQ(peek.to[1].Address, "carol@mailroom.invalid");
    ASSERT_EQ(Files("bob", "new").size(), 1);
    const QString delivered = room + "/bob/new/" + Files("bob", "new")[0];
    // The time received is the delivered file's modification time, in local time and cut to the
    // minute: a file written at 15:05:42 shows 15:05. Whatever moves or rewrites a message must
    // therefore keep that time.
    EXPECT_EQ(peek.message.DateReceived,
              QFileInfo(delivered).lastModified().toLocalTime().toString("yyyy/MM/dd HH:mm"));
    EXPECT_TRUE(QRegularExpression("^\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}$").match(peek.message.DateReceived).hasMatch());

    // The second peek proves that the first one changed nothing, neither the flag nor the folder.
    EXPECT_EQ(ReadMail(bob, ids[0], MAPI_ENVELOPE_ONLY | MAPI_PEEK).message.Flags & MAPI_UNREAD, MAPI_UNREAD);
    EXPECT_EQ(Files("bob", "new").size(), 1);

    const auto full = ReadMail(bob, ids[0], 0);
    ASSERT_EQ(full.rc, SUCCESS_SUCCESS);
    EXPECT_EQ(full.message.NoteText, "body");
    EXPECT_EQ(full.message.Flags & MAPI_UNREAD, 0u);
    // In a Maildir, unread mail lies in new/ and read mail in cur/, with the flags after ":2,". S
    // means seen, so the move and the suffix together are the stored read state.
    EXPECT_TRUE(Files("bob", "new").isEmpty());
    ASSERT_EQ(Files("bob", "cur").size(), 1);
    EXPECT_TRUE(Files("bob", "cur")[0].endsWith(":2,S"));
    EXPECT_EQ(ReadMail(bob, ids[0], MAPI_ENVELOPE_ONLY | MAPI_PEEK).message.Flags & MAPI_UNREAD, 0u);
    // The id does not change with the flags, and another copy of the service finds the same state.
    auto again = LogOn("bob");
    // The file now has another folder and a longer name, so the id must rest on the part of the
    // name that stays the same.
    EXPECT_EQ(Ids(again), ids);
    EXPECT_EQ(ReadMail(again, ids[0], MAPI_ENVELOPE_ONLY | MAPI_PEEK).message.Flags & MAPI_UNREAD, 0u);
}

TEST_F(Mailroom, FindNextWalksOneClassInDeliveryOrder) {
    auto alice = LogOn("alice");
    auto bob = LogOn("bob");
    for (const char* s : {"PHONE: 1", "PHONE: 2", "PHONE: 3"})
        ASSERT_EQ(Send(alice, {To("bob")}, s, "x"), SUCCESS_SUCCESS);
    ASSERT_EQ(Send(alice, {To("bob")}, "Lunch?", "x", "IPM.Note"), SUCCESS_SUCCESS);
    ASSERT_EQ(Send(alice, {To("bob")}, "no class", "x", ""), SUCCESS_SUCCESS);

    auto ids = Ids(bob);
    // Five messages were sent, but the one of class IPM.Note and the one with no class must not
    // appear in a walk over the phone class.
    ASSERT_EQ(ids.size(), 3);
    QStringList subjects;
    for (const auto& id : ids)
        subjects << ReadMail(bob, id, MAPI_ENVELOPE_ONLY | MAPI_PEEK).message.Subject;
    EXPECT_EQ(subjects, QStringList({"PHONE: 1", "PHONE: 2", "PHONE: 3"}));
    EXPECT_EQ(Ids(bob, "IPM.Note").size(), 1);

    // Read or unread, a message stays in its place; the order is the delivery time, not the file name.
    ASSERT_EQ(ReadMail(bob, ids[1], 0).rc, SUCCESS_SUCCESS);
    EXPECT_EQ(Ids(bob), ids);
    const QString first = PathOfId("bob", ids[0]);
    ASSERT_FALSE(first.isEmpty());
    // A time 60 seconds ahead puts the first message behind the other two, although its file name
    // still dates from the earliest delivery.
    SetModified(first, QDateTime::currentSecsSinceEpoch() + 60);
    // Changing a file's time leaves its folder's timestamp alone, so the new order is looked for
    // through a fresh logon rather than in a list bob's service may already hold.
    auto fresh = LogOn("bob");
    EXPECT_EQ(Ids(fresh), QStringList({ids[1], ids[2], ids[0]}));

    QString next;
    // Going on from the last id, or asking for a class nobody sent, is the normal end of a walk. A
    // seed that names no message, as in the loop below, is an error of its own, so a caller cannot
    // take a lost position for the end of the list.
    EXPECT_EQ(bob->MAPIFindNext(bob.session, 0, tests::kPhoneClass, ids[2], 0, 0, next), MAPI_E_NO_MESSAGES);
    EXPECT_EQ(bob->MAPIFindNext(bob.session, 0, "IPM.Nothing", {}, 0, 0, next), MAPI_E_NO_MESSAGES);
    for (const QString& seed : {QString("0123456789abcdef.nothing"), QString("../../etc/passwd-x"), QString("short")})
        EXPECT_EQ(bob->MAPIFindNext(bob.session, 0, tests::kPhoneClass, seed, 0, 0, next), MAPI_E_INVALID_MESSAGE)
            << seed.toStdString();
}

TEST_F(Mailroom, AnEnumerationRightAfterADeliverySeesIt) {
    // Deliveries within one timestamp tick of the last look must not hide behind the cache.
    auto alice = LogOn("alice");
    auto bob = LogOn("bob");
    for (int i = 0; i < 20; ++i) {
        // Looking and sending take turns without a pause, so the folder's timestamp may be the
        // same before and after a delivery. A cache that trusted an unchanged timestamp would
        // report i messages where there are i + 1.
        ASSERT_EQ(Ids(bob).size(), i);
        ASSERT_EQ(Send(alice, {To("bob")}, "PHONE: " + QString::number(i), "x"), SUCCESS_SUCCESS);
    }
    EXPECT_EQ(Ids(bob).size(), 20);
    ASSERT_EQ(MAPI_E_INVALID_MESSAGE, ReadMail(bob, "0123456789abcdef", 0).rc);
    // A message another program deleted goes too.
    QFile::remove(room + "/bob/new/" + Files("bob", "new")[0]);
    // The file was removed behind the service's back, so the list has to notice from the folder
    // alone: 20 less 1 is 19.
    EXPECT_EQ(Ids(bob).size(), 19);
}

TEST_F(Mailroom, IdsAreShortUniqueAndStable) {
    auto alice = LogOn("alice");
    auto bob = LogOn("bob");
    for (int i = 0; i < 30; ++i)
        ASSERT_EQ(Send(alice, {To("bob")}, "PHONE: " + QString::number(i), "x"), SUCCESS_SUCCESS);
    // Files of other programs keep their names, however short.
    const QByteArray foreign = "From: a@example.org\nX-Message-Class: IPM.CallnoteSlip.PhoneMsg\nSubject: s\n\nb\n";
    // A one-character name and, below it, a name with a comma, an equals sign and flags after the
    // colon: both must get valid ids although this service did not choose the names.
    WriteFile(room + "/bob/new/1", foreign);
    WriteFile(room + "/bob/cur/x_y,z=1:2,S", foreign);
    const auto ids = Ids(bob);
    // 30 sent messages and 2 foreign files make 32. The last check of this test leans on the
    // delivery order, since ids[5], counted from zero, must be "PHONE: 5".
    ASSERT_EQ(ids.size(), 32);
    QSet<QString> keys;
    for (const auto& id : ids) {
        EXPECT_TRUE(IsValidMessageId(id)) << id.toStdString();
        // Only the first 16 characters go into the set. If two ids shared them the set would hold
        // fewer than 32, and a lookup by the short form would be ambiguous.
        keys.insert(id.left(16));
    }
    EXPECT_EQ(keys.size(), 32);
    EXPECT_TRUE(QFile::exists(room + "/bob/new/1"));
    auto later = LogOn("bob");
    EXPECT_EQ(Ids(later), ids);
    // The first 16 characters are enough to find a message.
    EXPECT_EQ(ReadMail(later, ids[5].left(16), MAPI_ENVELOPE_ONLY | MAPI_PEEK).message.Subject, "PHONE: 5");
}

TEST_F(Mailroom, LeftoversInTmpGoAfterADayAndAHalf) {
    // What a delivery or a save cut short by a crash leaves behind; a live delivery's file stays.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // The limit is 36 hours, and the cases stand on both sides of it: 37 and 40 hours old must go,
    // 35 hours and brand new must stay. The name plays no part, as "stale.save" goes the same way
    // as "stale".
    const struct {
        const char* name;
        qint64 age;
        bool kept;
    } cases[] = {
        {"stale", 37 * 3600, false}, {"stale.save", 40 * 3600, false}, {"recent", 35 * 3600, true}, {"fresh", 0, true}};
    for (const auto& c : cases) {
        WriteFile(room + "/bob/tmp/" + c.name, "half a message");
        // The age is told by the modification time, so it has to be set after the write, which
        // would otherwise reset it to now. All four files are in place before bob logs on.
        SetModified(room + "/bob/tmp/" + c.name, now - c.age);
    }
    auto bob = LogOn("bob");
    EXPECT_TRUE(Ids(bob).isEmpty());
    for (const auto& c : cases)
        EXPECT_EQ(QFile::exists(room + "/bob/tmp/" + c.name), c.kept) << c.name;
}

TEST_F(Mailroom, TwoNamesWhoseHashesShareTheirFirst64BitsGetIdsOfTheirOwn) {
    // Two file names whose ids would begin with the same 16 hex digits (found by a collision search).
    const std::string older = "cae54dc2438ba623", newer = "d487c3a0f7dd58ce";
    // Guards the test's own premise. If the way ids are made changed, these two names would no
    // longer collide, and the checks below would pass without testing anything.
    ASSERT_EQ(IdKey(MessageIdFor(older)), IdKey(MessageIdFor(newer)));
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // The older file is dated 200 seconds back and the newer 100, which fixes who comes first.
    // Each file carries its own name as its subject, so a read shows which file an id led to.
    for (const auto& [name, age] : {std::pair{older, 200}, std::pair{newer, 100}}) {
        const QString path = room + "/bob/new/" + QString::fromStdString(name);
        WriteFile(path, "X-Message-Class: IPM.CallnoteSlip.PhoneMsg\nSubject: " + QByteArray(name.data()) + "\n\nb\n");
        SetModified(path, now - age);
    }
    auto bob = LogOn("bob");
    const auto ids = Ids(bob);
    ASSERT_EQ(ids.size(), 2);
    EXPECT_NE(IdKey(ids[0]), IdKey(ids[1]));
    EXPECT_EQ(ids[0], MessageIdFor(older)); // the earlier delivery keeps the plain id
    EXPECT_EQ(ReadMail(bob, ids[0], MAPI_ENVELOPE_ONLY | MAPI_PEEK).message.Subject, QString::fromStdString(older));
    // The short form of the second id must lead to the newer file, so the two ids have to differ
    // within their first 16 characters and not just further on.
    EXPECT_EQ(ReadMail(bob, ids[1].left(16), MAPI_ENVELOPE_ONLY | MAPI_PEEK).message.Subject,
              QString::fromStdString(newer));
    // A new logon must settle the collision the same way, or an id kept from one session would
    // open the other message in the next.
    EXPECT_EQ(Ids(LogOn("bob")), ids);
    // Deleting one never takes the other with it, nor leaves its id pointing nowhere.
    ASSERT_EQ(bob->MAPIDeleteMail(bob.session, 0, ids[0], 0, 0), SUCCESS_SUCCESS);
    // With the older file gone the newer one has no rival for the plain id, yet the id already
    // handed out for it must go on working.
    EXPECT_EQ(ReadMail(bob, ids[1], MAPI_ENVELOPE_ONLY | MAPI_PEEK).message.Subject, QString::fromStdString(newer));
    // The deleted id must name nothing now. Matching by hash alone would find the newer file here
    // and delete the wrong message.
    EXPECT_EQ(bob->MAPIDeleteMail(bob.session, 0, ids[0], 0, 0), MAPI_E_INVALID_MESSAGE);
    EXPECT_EQ(bob->MAPIDeleteMail(bob.session, 0, ids[1], 0, 0), SUCCESS_SUCCESS);
    EXPECT_TRUE(Files("bob", "new").isEmpty());
}

TEST_F(Mailroom, SendDeliversToEveryRecipientOrToNone) {
    auto alice = LogOn("alice");
    // Bob is named twice but gets one file, while the message still lists all three recipients, as
    // the check on carol's copy shows.
    ASSERT_EQ(Send(alice, {To("bob"), Named("Carol King"), To("bob")}, "PHONE: all", "x"), SUCCESS_SUCCESS);
    EXPECT_EQ(Files("bob", "new").size(), 1);
    EXPECT_EQ(Files("carol", "new").size(), 1);
    const auto read = ReadMail(LogOn("carol"), Ids(LogOn("carol"))[0], MAPI_ENVELOPE_ONLY | MAPI_PEEK);
    EXPECT_EQ(read.to.size(), 3u);

    ASSERT_TRUE(RemoveMailbox(room, "carl", false)); // out of the address book, mail kept
    // Bobby stays in the address book but loses his folders, so being listed is not enough to
    // receive mail. Carl is the opposite case: his mail is kept but his entry is gone.
    ASSERT_TRUE(RemoveTree(QFile::encodeName(room + "/bobby")));
    const struct {
        const char* what;
        std::vector<MapiRecipDesc> to;
    } refused[] = {
        {"unknown address", {To("bob"), To("ghost")}},
        {"no longer in the address book", {To("bob"), To("carl")}},
        {"Maildir gone", {To("bob"), To("bobby")}},
        {"a path for a name", {To("bob"), To("../alice")}},
        {"no recipient", {}},
        {"a name that matches no one exactly", {To("bob"), Named("Car")}},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Send(alice, c.to, "PHONE: refused", "x"), MAPI_E_UNKNOWN_RECIPIENT);
        // In every refused case that has recipients, the valid bob stands first. His count staying
        // at the 1 from the first send, with nothing in tmp/, shows that all recipients are
        // checked before a delivery is left behind.
        EXPECT_EQ(Files("bob", "new").size(), 1);
        EXPECT_TRUE(Files("bob", "tmp").isEmpty());
        EXPECT_TRUE(Files("carl", "new").isEmpty());
    }
}

// Every copy written, then the rename into a later recipient's new/ fails (here its new/ lies on
// another file system): the copy already in an earlier recipient's new/ is taken back.
TEST_F(Mailroom, ARenameThatFailsForALaterRecipientTakesBackTheEarlierCopies) {
    auto alice = LogOn("alice");
    // Puts a message into bob's new/ beforehand, so that taking back the failed copy can be seen
    // to spare what was there already.
    ASSERT_EQ(Send(alice, {To("bob")}, "PHONE: before", "x"), SUCCESS_SUCCESS);
    QTemporaryDir elsewhere(QStringLiteral("/dev/shm/callnote-test-XXXXXX"));
    struct stat here {};
    struct stat there {};
    // A rename cannot cross file systems, and that is the failure wanted here. On a single device
    // it would succeed and the test would prove nothing, so equal device numbers mean a skip.
    if (!elsewhere.isValid() || ::stat(QFile::encodeName(room).constData(), &here) != 0 ||
        ::stat(QFile::encodeName(elsewhere.path()).constData(), &there) != 0 || here.st_dev == there.st_dev)
        GTEST_SKIP() << "no second file system to put a new/ on";
    const QString carolNew = room + "/carol/new";
    ASSERT_TRUE(QDir(carolNew).removeRecursively());
    // Carol's tmp/ stays on the mailroom's file system while new/ now leads to the other one. Her
    // copy can be written, and only the final rename fails.
    ASSERT_TRUE(QFile::link(elsewhere.path(), carolNew));
    const QStringList bobBefore = Files("bob", "new");
    // Bob comes first, so his copy is already in new/ when carol's rename fails. Which error code
    // comes back is left open.
    EXPECT_NE(Send(alice, {To("bob"), To("carol")}, "PHONE: half", "x"), SUCCESS_SUCCESS);
    EXPECT_EQ(Files("bob", "new"), bobBefore) << "the earlier recipient's copy is taken back";
    EXPECT_TRUE(Files("bob", "tmp").isEmpty());
    EXPECT_TRUE(Files("carol", "tmp").isEmpty());
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
    // The journal lies in the sender's mailbox. After a send that was undone no entry may remain
    // in it, and hidden files are counted too.
    EXPECT_TRUE(QDir(QString::fromUtf8(platform::mailroom::SendJournalDir(room + "/alice")))
                    .entryList(QDir::Files | QDir::Hidden)
                    .isEmpty())
        << "the journal is gone";
}

TEST_F(Mailroom, SaveReplacesTheMessageInPlace) {
    auto alice = LogOn("alice");
    auto bob = LogOn("bob");
    for (const char* s : {"PHONE: 1", "PHONE: 2", "PHONE: 3"})
        ASSERT_EQ(Send(alice, {To("bob")}, s, "old body"), SUCCESS_SUCCESS);
    auto ids = Ids(bob);
    ASSERT_EQ(ids.size(), 3);
    // The full read moves the middle message to cur/, so cur/ holds exactly this one file and the
    // other two stay in new/. The path below relies on that.
    auto read = ReadMail(bob, ids[1], 0);
    ASSERT_EQ(read.rc, SUCCESS_SUCCESS);
    const QStringList namesBefore = Files("bob", "cur") + Files("bob", "new");
    const QString path = room + "/bob/cur/" + Files("bob", "cur")[0];
    // The modification time serves as the delivery time. A save that left a new one would change
    // DateReceived and move the message to the end of the list.
    const QDateTime modified = QFileInfo(path).lastModified();

    read.message.Subject = "PHONE: 2 saved\t!";
    read.message.NoteText = "new body\r\n\t[6]";
    // The id is passed by reference and may be written to, so a copy goes in and must come back
    // unchanged.
    QString id = ids[1];
    ASSERT_EQ(bob->MAPISaveMail(bob.session, 0, read.message, read.to, {MapiFileDesc{}}, 0, 0, id), SUCCESS_SUCCESS);
    EXPECT_EQ(id, ids[1]);
    EXPECT_EQ(Files("bob", "cur") + Files("bob", "new"), namesBefore);
    EXPECT_TRUE(Files("bob", "tmp").isEmpty());
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);
    // A rewritten file is open to its owner alone, unlike a fresh delivery, which has mode 0640.
    EXPECT_EQ(ModeOf(path), 0600u);

    // Asks the same logon that did the save, so anything it remembers about the message must be up
    // to date. The logon after the loop then reads the files anew.
    for (auto* desk : {&bob}) {
        EXPECT_EQ(Ids(*desk), ids);
        const auto saved = ReadMail(*desk, ids[1], MAPI_PEEK);
        EXPECT_EQ(saved.message.Subject, "PHONE: 2 saved\t!");
        EXPECT_EQ(saved.message.NoteText, "new body\r\n\t[6]");
        EXPECT_EQ(saved.message.DateReceived, read.message.DateReceived);
        EXPECT_EQ(saved.message.Flags & MAPI_UNREAD, 0u);
        // The save was given read.message and read.to but not read.from, so the sender has to be
        // carried over from the stored message.
        EXPECT_EQ(saved.from.Name, "Alice Smith");
    }
    auto other = LogOn("bob");
    EXPECT_EQ(Ids(other), ids);
    EXPECT_EQ(ReadMail(other, ids[1], MAPI_PEEK).message.NoteText, "new body\r\n\t[6]");
    // An unread neighbour must not be marked or moved by the save.
    EXPECT_EQ(ReadMail(other, ids[0], MAPI_ENVELOPE_ONLY | MAPI_PEEK).message.Flags & MAPI_UNREAD, MAPI_UNREAD);

    // An id that names no message is refused; a save does not turn into a new message.
    QString unknown = "0123456789abcdef";
    EXPECT_EQ(bob->MAPISaveMail(bob.session, 0, read.message, read.to, {MapiFileDesc{}}, 0, 0, unknown),
              MAPI_E_INVALID_MESSAGE);
}

TEST_F(Mailroom, DeleteRemovesTheFile) {
    auto alice = LogOn("alice");
    auto bob = LogOn("bob");
    ASSERT_EQ(Send(alice, {To("bob")}, "PHONE: 1", "x"), SUCCESS_SUCCESS);
    ASSERT_EQ(Send(alice, {To("bob")}, "PHONE: 2", "x"), SUCCESS_SUCCESS);
    const auto ids = Ids(bob);
    // Reading first puts this message in cur/, so the delete is tried there. The last check of the
    // test covers one whose file vanished from new/.
    ASSERT_EQ(ReadMail(bob, ids[0], 0).rc, SUCCESS_SUCCESS);
    EXPECT_EQ(bob->MAPIDeleteMail(bob.session, 0, ids[0], 0, 0), SUCCESS_SUCCESS);
    EXPECT_EQ(bob->MAPIDeleteMail(bob.session, 0, ids[0], 0, 0), MAPI_E_INVALID_MESSAGE);
    EXPECT_EQ(ReadMail(bob, ids[0], 0).rc, MAPI_E_INVALID_MESSAGE);
    EXPECT_EQ(Ids(bob), QStringList{ids[1]});
    EXPECT_TRUE(Files("bob", "cur").isEmpty());
    // Deleted by another program: the id names no message any more.
    QFile::remove(room + "/bob/new/" + Files("bob", "new")[0]);
    EXPECT_EQ(bob->MAPIDeleteMail(bob.session, 0, ids[1], 0, 0), MAPI_E_INVALID_MESSAGE);
}

// A delete moves the file into the owner's own trash, made on the first delete and closed to everyone
// else; a restore puts it back in new/ under its name, so the id, the place and the delivery time stay.
TEST_F(Mailroom, ADeleteGoesToAPrivateTrashAndARestoreBringsItBackUnreadInItsPlace) {
    auto alice = LogOn("alice");
    auto bob = LogOn("bob");
    for (const char* s : {"PHONE: 1", "PHONE: 2", "PHONE: 3"})
        ASSERT_EQ(Send(alice, {To("bob")}, s, "x"), SUCCESS_SUCCESS);
    const auto ids = Ids(bob);
    const auto before = ReadMail(bob, ids[1], 0);
    ASSERT_EQ(before.rc, SUCCESS_SUCCESS);
    EXPECT_FALSE(QFileInfo::exists(room + "/bob/.Trash")) << "made on first use only";

    const qint64 now = QDateTime::currentSecsSinceEpoch();
    ASSERT_EQ(bob->MAPIDeleteMail(bob.session, 0, ids[1], 0, 0), SUCCESS_SUCCESS);
    // The mode is exactly 0700 for the trash and each folder in it. Unlike the mailbox's own tmp/
    // and new/, no other account may drop files here.
    for (const char* sub : {"/bob/.Trash", "/bob/.Trash/tmp", "/bob/.Trash/new", "/bob/.Trash/cur"})
        EXPECT_EQ(ModeOf(room + sub), 0700u) << sub;
    const QStringList trashed = QDir(room + "/bob/.Trash/cur").entryList(QDir::Files);
    ASSERT_EQ(trashed.size(), 1);
    // The time of the delete, in seconds, joins the name as ",D=" in front of the flags, so the
    // flags still end the name. It may differ by 5 seconds from the clock read just before.
    const QRegularExpression stamp(",D=(\\d+):2,S$"); // read before the delete: the flag goes along
    const auto match = stamp.match(trashed[0]);
    ASSERT_TRUE(match.hasMatch()) << trashed[0].toStdString();
    EXPECT_NEAR(match.captured(1).toLongLong(), now, 5);
    EXPECT_EQ(Ids(bob), (QStringList{ids[0], ids[2]}));

    ASSERT_EQ(bob->MAPIRestoreMail(bob.session, 0, ids[1], 0, 0), SUCCESS_SUCCESS);
    EXPECT_TRUE(QDir(room + "/bob/.Trash/cur").entryList(QDir::Files).isEmpty());
    // The message had been read, so its file went to the trash with the S flag. The restore drops
    // the flag along with the delete stamp, and all three messages lie in new/ again.
    EXPECT_EQ(Files("bob", "new").size(), 3) << "unread again, in new/";
    EXPECT_EQ(Ids(bob), ids);
    auto fresh = LogOn("bob");
    EXPECT_EQ(Ids(fresh), ids) << "another logon sees it too";
    const auto after = ReadMail(fresh, ids[1], MAPI_PEEK);
    ASSERT_EQ(after.rc, SUCCESS_SUCCESS);
    EXPECT_TRUE(after.message.Flags & MAPI_UNREAD);
    // Holds only if both moves, into the trash and out again, keep the file's modification time.
    // That is also why the id returns to the middle of the list.
    EXPECT_EQ(after.message.DateReceived, before.message.DateReceived);
    EXPECT_EQ(after.message.Subject, "PHONE: 2");
}

// A trash that is not the owner's own folder is never written into: the delete fails, the message stays.
TEST_F(Mailroom, ADeleteRefusesATrashThatIsALinkAndKeepsTheMessage) {
    auto alice = LogOn("alice");
    auto bob = LogOn("bob");
    ASSERT_EQ(Send(alice, {To("bob")}, "PHONE: 1", "x"), SUCCESS_SUCCESS);
    const auto ids = Ids(bob);
    // The target is a real folder that could be written to, so the delete can fail only because
    // .Trash is a link. The last check makes sure nothing went through it.
    ASSERT_TRUE(QDir().mkpath(root() + "/elsewhere"));
    ASSERT_TRUE(QFile::link(root() + "/elsewhere", room + "/bob/.Trash"));
    EXPECT_EQ(bob->MAPIDeleteMail(bob.session, 0, ids[0], 0, 0), MAPI_E_ACCESS_DENIED);
    EXPECT_EQ(Ids(bob), ids);
    EXPECT_EQ(Files("bob", "new").size(), 1);
    EXPECT_TRUE(QDir(root() + "/elsewhere").isEmpty());
}

// The purge at logon takes what was deleted longer ago than the setting, nothing younger, and no file
// the trash holds without the time of a delete.
TEST_F(Mailroom, ALogonPurgesTheTrashOfWhatWasDeletedLongerAgoThanTheSetting) {
    auto alice = LogOn("alice");
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const qint64 day = 86400;
    // The first four rows close in on the limit: 30 days are 2592000 seconds, so 2592060 is purged
    // and 2591940 is kept. The last two show that the setting decides, since 31 days survive a
    // limit of 40 and 2 days do not survive a limit of 1.
    struct Row {
        int keepDays;
        qint64 deletedAgo;
        bool kept;
    } rows[] = {{30, 31 * day, false}, {30, 30 * day + 60, false}, {30, 30 * day - 60, true},
                {30, 29 * day, true},  {40, 31 * day, true},       {1, 2 * day, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.keepDays << " days, deleted " << row.deletedAgo << " s ago");
        ASSERT_EQ(Send(alice, {To("bob")}, "PHONE: old", "x"), SUCCESS_SUCCESS);
        {
            // This logon lives only in the inner block. The purge under test happens at the next
            // one, after the file has been given its age.
            auto bob = LogOn("bob");
            const auto ids = Ids(bob);
            ASSERT_EQ(ids.size(), 1);
            ASSERT_EQ(bob->MAPIDeleteMail(bob.session, 0, ids[0], 0, 0), SUCCESS_SUCCESS);
        }
        const QString cur = room + "/bob/.Trash/cur/";
        const QStringList trashed = QDir(cur).entryList(QDir::Files);
        ASSERT_EQ(trashed.size(), 1);
        QString aged = trashed[0];
        // Only the stamp in the name is changed. The file's own times stay as they were, so the
        // purge must go by the time of the delete and not by the delivery.
        aged.replace(QRegularExpression(",D=\\d+"), ",D=" + QString::number(now - row.deletedAgo));
        ASSERT_TRUE(QFile::rename(cur + trashed[0], cur + aged));
        // The T flag marks a message as trashed, but without a ",D=" there is no telling since
        // when, so this file must outlast every setting.
        QFile foreign(cur + "1.another.program:2,T");
        ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
        foreign.close();
        SetDeletedKeepDays(row.keepDays);
        auto bob = LogOn("bob");
        // The setting reaches beyond this service, so the default comes back as soon as the logon
        // has used it and before a check can fail.
        SetDeletedKeepDays(DefaultDeletedKeepDays);
        EXPECT_EQ(QFile::exists(cur + aged), row.kept);
        EXPECT_TRUE(foreign.exists()) << "not ours to purge";
        // The next row expects exactly one file in the trash, so both are cleared away whether the
        // purge spared them or not.
        QFile::remove(cur + aged);
        foreign.remove();
    }
}

// An exact mailbox, address or display name wins, with letter case and outer blanks ignored.
// Otherwise the text must begin exactly one entry: "bo" begins both bob and bobby and is
// ambiguous, while "Smith" stands inside a name and not at its start, so it matches no one.
TEST_F(Mailroom, ResolveNameMatchesExactlyThenByUniquePrefix) {
    auto alice = LogOn("alice");
    const struct {
        QString typed;
        ULONG rc;
        QString name;
    } cases[] = {
        {"bob", SUCCESS_SUCCESS, "Bob Jones"},       // exact mailbox wins over the prefixes bobby, Bob Jones
        {"BOB JONES", SUCCESS_SUCCESS, "Bob Jones"}, // letter case ignored
        {"ali", SUCCESS_SUCCESS, "Alice Smith"},
        {" Alice Smith ", SUCCESS_SUCCESS, "Alice Smith"},
        {"carol@mailroom.invalid", SUCCESS_SUCCESS, "Carol King"},
        {"Bobby T", SUCCESS_SUCCESS, "Bobby Tables"},
        {"car", MAPI_E_AMBIGUOUS_RECIPIENT, ""}, // carol and carl, and no dialog asked for
        {"bo", MAPI_E_AMBIGUOUS_RECIPIENT, ""},
        {"", MAPI_E_UNKNOWN_RECIPIENT, ""},
        {"  ", MAPI_E_UNKNOWN_RECIPIENT, ""},
        {"zed", MAPI_E_UNKNOWN_RECIPIENT, ""},
        {"Smith", MAPI_E_UNKNOWN_RECIPIENT, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        MapiRecipDesc r;
        EXPECT_EQ(alice->MAPIResolveName(alice.session, 0, c.typed, 0, 0, r), c.rc);
        if (c.rc == SUCCESS_SUCCESS) {
            EXPECT_EQ(r.Name, c.name);
            EXPECT_EQ(r.RecipClass, MAPI_TO);
            EXPECT_TRUE(r.Address.endsWith("@mailroom.invalid"));
        }
    }
    // The resolved record sends.
    MapiRecipDesc r;
    ASSERT_EQ(alice->MAPIResolveName(alice.session, 0, "Carl", 0, 0, r), SUCCESS_SUCCESS);
    EXPECT_EQ(Send(alice, {r}, "PHONE: x", "x"), SUCCESS_SUCCESS);
    EXPECT_EQ(Files("carl", "new").size(), 1);
}

TEST_F(Mailroom, EveryCallChecksTheSession) {
    auto alice = LogOn("alice");
    ASSERT_EQ(alice->MAPILogoff(alice.session, 0, 0, 0), SUCCESS_SUCCESS);
    EXPECT_EQ(alice->MAPILogoff(alice.session, 0, 0, 0), MAPI_E_INVALID_SESSION);
    QString id;
    MapiMessage m;
    MapiRecipDesc r;
    std::vector<MapiRecipDesc> rs{To("bob")};
    std::vector<MapiFileDesc> fs(1);
    ULONG count = 0;
    // Keeps the handle of the closed session. The other arguments are well formed, so the session
    // is what each call has to object to.
    const LHANDLE s = alice.session;
    EXPECT_EQ(alice->MAPIFindNext(s, 0, tests::kPhoneClass, {}, 0, 0, id), MAPI_E_INVALID_SESSION);
    EXPECT_EQ(alice->MAPIReadMail(s, 0, "0123456789abcdef", 0, 0, m, r, rs, fs), MAPI_E_INVALID_SESSION);
    m.RecipCount = 1;
    EXPECT_EQ(alice->MAPISendMail(s, 0, m, rs, fs, 0, 0), MAPI_E_INVALID_SESSION);
    EXPECT_EQ(alice->MAPISaveMail(s, 0, m, rs, fs, 0, 0, id), MAPI_E_INVALID_SESSION);
    EXPECT_EQ(alice->MAPIDeleteMail(s, 0, "0123456789abcdef", 0, 0), MAPI_E_INVALID_SESSION);
    EXPECT_EQ(alice->MAPIResolveName(s, 0, "bob", 0, 0, r), MAPI_E_INVALID_SESSION);
    EXPECT_EQ(alice->MAPIAddress(s, 0, {}, 1, {}, count, rs, 0, 0), MAPI_E_INVALID_SESSION);
    // The refused send had a valid recipient, so an empty new/ shows that the session was checked
    // before anything was delivered.
    EXPECT_TRUE(Files("bob", "new").isEmpty());
}

TEST_F(Mailroom, LogonFollowsTheProfile) {
    // With the real dialogs installed, any dialog shown would be left unanswered and fail the test.
    InstallMailDialogs();
    ASSERT_TRUE(platform::WritePrivateProfileString("Mailroom", "Path", room, "MAILPROF.INI"));
    ASSERT_TRUE(platform::WritePrivateProfileString("Mailroom", "Mailbox", "bob", "MAILPROF.INI"));
    auto service = OpenMailService();
    LHANDLE session = 0;
    // Dialogs are allowed, but a complete profile leaves nothing to ask, so the logon must succeed
    // without one.
    ASSERT_EQ(service->MAPILogon(0, {}, {}, MAPI_LOGON_UI, 0, session), SUCCESS_SUCCESS);
    EXPECT_NE(session, 0u);
    auto alice = LogOn("alice");
    ASSERT_EQ(Send(alice, {To("bob")}, "PHONE: to bob", "x"), SUCCESS_SUCCESS);
    QString id;
    // Alice's message to bob turns up in this session, which proves that the mailbox named in the
    // profile was the one opened.
    EXPECT_EQ(service->MAPIFindNext(session, 0, tests::kPhoneClass, {}, 0, 0, id), SUCCESS_SUCCESS);

    // A mailbox that is not in the mailroom and names that are paths fail alike. "bob/../alice"
    // would end in a real mailbox if it were used as a path.
    for (const QString& box : {QString("nobody"), QString("../bob"), QString("bob/../alice")}) {
        ASSERT_TRUE(platform::WritePrivateProfileString("Mailroom", "Mailbox", box, "MAILPROF.INI"));
        EXPECT_EQ(OpenMailService()->MAPILogon(0, {}, {}, 0, 0, session), MAPI_E_LOGIN_FAILURE) << box.toStdString();
    }
    // "imap" is the mail server's service: with no server named and no dialog to ask, the logon fails.
    ASSERT_TRUE(platform::WritePrivateProfileString("Profile", "Service", "imap", "MAILPROF.INI"));
    EXPECT_EQ(OpenMailService()->MAPILogon(0, {}, {}, MAPI_LOGON_UI, 0, session), MAPI_E_LOGIN_FAILURE);
    ASSERT_TRUE(platform::WritePrivateProfileString("Profile", "Service", "pigeon", "MAILPROF.INI"));
    EXPECT_EQ(OpenMailService()->MAPILogon(0, {}, {}, MAPI_LOGON_UI, 0, session), MAPI_E_NOT_SUPPORTED);
    // The dialogs were installed for the whole process, so they are taken out again for the tests
    // that follow.
    SetMailDialogs(nullptr);
}

TEST_F(Mailroom, FirstStartMakesAMailroomForThisPerson) {
    const Person me = CurrentUser();
    ASSERT_TRUE(IsValidMailboxName(me.mailbox));
    auto service = OpenMailService();
    LHANDLE session = 0;
    // The test has written no profile, so the logon has to make the mailroom, add this person and
    // record the choice in MAILPROF.INI. The checks below follow those three results.
    ASSERT_EQ(service->MAPILogon(0, {}, {}, MAPI_LOGON_UI, 0, session), SUCCESS_SUCCESS);
    const QString home = dataDir() + "mailroom";
    const auto people = ReadAddressBook(home);
    ASSERT_TRUE(people.has_value());
    EXPECT_EQ(*people, std::vector<Person>{me});
    QString value;
    platform::GetPrivateProfileString("Profile", "Service", "", value, 100, "MAILPROF.INI");
    EXPECT_EQ(value, "mailroom");
    platform::GetPrivateProfileString("Mailroom", "Path", "", value, 1000, "MAILPROF.INI");
    // Compares canonical paths, since the profile may spell the same folder in another way.
    EXPECT_EQ(QFileInfo(value).canonicalFilePath(), QFileInfo(home).canonicalFilePath());
    platform::GetPrivateProfileString("Mailroom", "Mailbox", "", value, 100, "MAILPROF.INI");
    EXPECT_EQ(value, me.mailbox);

    // A phone message to oneself works at once, and the next start logs on silently to the same place.
    MapiRecipDesc self;
    ASSERT_EQ(service->MAPIResolveName(session, 0, me.displayName, 0, 0, self), SUCCESS_SUCCESS);
    MapiMessage m;
    m.Subject = "PHONE: me";
    m.MessageType = tests::kPhoneClass;
    m.RecipCount = 1;
    ASSERT_EQ(service->MAPISendMail(session, 0, m, {self}, {MapiFileDesc{}}, 0, 0), SUCCESS_SUCCESS);
    auto next = OpenMailService();
    // Logs on with no flags, so no dialog may be shown and the profile written by the first logon
    // must be enough. The handle in session now belongs to this second service.
    ASSERT_EQ(next->MAPILogon(0, {}, {}, 0, 0, session), SUCCESS_SUCCESS);
    QString id;
    EXPECT_EQ(next->MAPIFindNext(session, 0, tests::kPhoneClass, {}, 0, 0, id), SUCCESS_SUCCESS);
}

TEST_F(Mailroom, ForeignFilesAreSkippedAndForeignMessagesRead) {
    const QString data = CALLNOTE_MAIL_TESTDATA;
    qint64 when = QDateTime::currentSecsSinceEpoch() - 1000;
    for (const QString& name : QDir(data).entryList({"*.eml"}, QDir::Files, QDir::Name)) {
        // The two leading characters of the sample's name become the whole file name, such as
        // "01". The copy fails if the target exists, so two samples with the same beginning would
        // stop the test.
        const QString to = room + "/bob/new/" + name.left(2);
        ASSERT_TRUE(QFile::copy(data + "/" + name, to));
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
        // Each sample is dated 10 seconds after the one before, the first at 990 seconds ago. The
        // delivery order therefore follows the sorted names, and the indexes below depend on it.
        SetModified(to, when += 10);
    }
    // Three things that must not be listed: a folder, a symbolic link out of the mailroom and a
    // dot file. The dot file has the right message class, so only its name can rule it out.
    QDir().mkpath(room + "/bob/new/subfolder");
    ASSERT_EQ(::symlink("/etc/passwd", QFile::encodeName(room + "/bob/new/link").constData()), 0);
    WriteFile(room + "/bob/cur/.hidden", "X-Message-Class: IPM.CallnoteSlip.PhoneMsg\n\n");

    auto bob = LogOn("bob");
    const auto ids = Ids(bob);
    QStringList subjects;
    QStringList bodies;
    for (const auto& id : ids) {
        const auto r = ReadMail(bob, id, 0);
        ASSERT_EQ(r.rc, SUCCESS_SUCCESS);
        subjects << r.message.Subject;
        bodies << r.message.NoteText;
    }
    // 01, 02, 03, 04, 06 and the truncated 07; never the ordinary mail, the binary or the empty file.
    ASSERT_EQ(ids.size(), 6) << subjects.join(" | ").toStdString();
    const QString example = "CALLNOTE\n\nTO:\t\tJane Roe\nDATE:\t\t12/21/95\t3:05 PM\nNAME:\t\tJohn Doe\nOF:\t\tAcme "
                            "Tools\nPHONE:\t\t555-0100\nACTION:\t\tTelephoned\n\t\tPlease Call\n\t\t[02]\nMESSAGE:\tRe "
                            "order 12\n";
    EXPECT_EQ(subjects[0], "PHONE: John Doe\t555-0100");
    EXPECT_EQ(bodies[0], example);
    EXPECT_EQ(bodies[1], example);
    EXPECT_EQ(subjects[2], QString::fromUtf8("PHONE: ! Zoë Ærøskøbing\t+45 1234"));
    EXPECT_TRUE(bodies[2].contains(QString::fromUtf8("NAME:\t\tZoë Ærøskøbing\nOF:\t\tØrsted, Ltd\n")));
    EXPECT_TRUE(bodies[3].endsWith("MESSAGE:\t\tline one\nline two\n\nline four\n"));
    EXPECT_EQ(bodies[4], example);
    // The truncated sample still reads with success and gives an empty body, rather than an error
    // that would block the list.
    EXPECT_TRUE(bodies[5].isEmpty());
    const auto envelope = ReadMail(bob, ids[0], MAPI_ENVELOPE_ONLY | MAPI_PEEK);
    EXPECT_EQ(envelope.from.Name, "Front Desk");
    EXPECT_EQ(envelope.from.Address, "desk@example.org");
    EXPECT_EQ(envelope.to.at(0).Name, "Jane Roe");
    // A full read moves a foreign file too, under its own name with the flags added: "01" becomes
    // "01:2,S". Sample 05 is not a phone message, so it was never opened and stays in new/.
    EXPECT_TRUE(QFile::exists(room + "/bob/cur/01:2,S"));
    EXPECT_TRUE(QFile::exists(room + "/bob/new/05"));
}

TEST_F(Mailroom, NamesFromOutsideNeverBecomePaths) {
    // Letters, digits, dots, hyphens and underscores pass, but a name may not begin with a dot or
    // a hyphen. Such names could be hidden files, parent folders or options to a command.
    const struct {
        const char* name;
        bool valid;
    } names[] = {{"alice", true},    {"a.b-c_d", true}, {"A1", true},   {"..", false},   {".", false},
                 {".hidden", false}, {"-rf", false},    {"a/b", false}, {"../x", false}, {"", false},
                 {"a\nb", false},    {"tab\t", false},  {"é", false},   {"a b", false}};
    for (const auto& n : names)
        EXPECT_EQ(IsValidMailboxName(QString::fromUtf8(n.name)), n.valid) << n.name;
    // In turn: a path, a slash after 16 good digits, one digit too few, and a line break at the
    // end, which a pattern ending in "$" can let through.
    for (const char* id : {"../../../etc/passwd", "0123456789abcdef/x", "0123456789abcde", "0123456789abcdef\n"})
        EXPECT_FALSE(IsValidMessageId(id)) << id;

    // Of eight lines only two are taken. Bob is dropped for the control character in his display
    // name although his mailbox name is good, and carol's line is kept without its CR.
    WriteFile(AddressBookPath(room), "alice\tAlice Smith\n../etc\tEvil\na/b\tSlash\n.\tDot\nbob\tBob\x01Jones\n"
                                     "no tab here\n\tNo Mailbox\ncarol\tCarol King\r\n");
    const auto people = ReadAddressBook(room);
    ASSERT_TRUE(people.has_value());
    EXPECT_EQ(*people, (std::vector<Person>{{"alice", "Alice Smith"}, {"carol", "Carol King"}}));
    EXPECT_FALSE(AddMailbox(room, "../escape", "Escape"));
    EXPECT_FALSE(QFileInfo::exists(root() + "/escape"));
    // The address book has one person a line, so a line break in a display name would add an entry
    // of its own.
    EXPECT_FALSE(AddMailbox(room, "dave", "Dave\nEvil"));
    // Names that differ only in letter case count as the same mailbox, so "CAROL" meets the
    // existing carol.
    EXPECT_EQ(AddMailbox(room, "CAROL", "Carol Again").error, MailroomError::Exists);
}

TEST_F(Mailroom, ModesKeepEachMailboxPrivate) {
    // Others may pass through the mailbox to a name they know but cannot list it.
    EXPECT_EQ(ModeOf(room + "/alice"), 0711u);
    // Others may add files to tmp/ and new/ but not list them. The sticky bit stops an account
    // from removing files that belong to another, and the setgid bit gives new files the folder's
    // group, which the 0640 of a delivery then lets read.
    EXPECT_EQ(ModeOf(room + "/alice/tmp"), 03733u);
    EXPECT_EQ(ModeOf(room + "/alice/new"), 03733u);
    EXPECT_EQ(ModeOf(room + "/alice/cur"), 0700u);
    EXPECT_EQ(ModeOf(AddressBookPath(room)), 0644u);
    auto bob = LogOn("bob");
    ASSERT_EQ(Send(bob, {To("alice")}, "PHONE: x", "x"), SUCCESS_SUCCESS);
    EXPECT_EQ(ModeOf(room + "/alice/new/" + Files("alice", "new")[0]), 0640u);
}

// A small file system of its own, filled up; needs the right to mount one.
class FullDisk : public tests::MailroomFixture {
protected:
    // Calls the SetUp of TestWorld and not that of MailroomFixture, because the mailroom has to be
    // made on the small disk after it is mounted. The skip returns before that, leaving mounted
    // false.
    void SetUp() override {
        tests::TestWorld::SetUp();
        disk = root() + "/disk";
        QDir().mkpath(disk);
        if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=256k") != 0)
            GTEST_SKIP() << "cannot mount a small file system here: " << strerror(errno);
        mounted = true;
        room = disk + "/mailroom";
        ASSERT_TRUE(CreateMailroom(room));
        ASSERT_TRUE(AddMailbox(room, "alice", "Alice Smith"));
        ASSERT_TRUE(AddMailbox(room, "bob", "Bob Jones"));
    }
    // Runs after a skip as well, so it unmounts only what was mounted. MNT_DETACH works even while
    // files there are still open, and it comes first because a mount point cannot be removed.
    void TearDown() override {
        if (mounted)
            ::umount2(QFile::encodeName(disk).constData(), MNT_DETACH);
        tests::TestWorld::TearDown();
    }
    void Fill() {
        QFile filler(disk + "/filler");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        // Flushes each block, since a buffered write could report success although the disk is
        // full. The loop ends at the first block that does not fit.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    QString disk;
    bool mounted = false;
};

TEST_F(FullDisk, NothingHalfWritten) {
    auto alice = LogOn("alice");
    auto bob = LogOn("bob");
    ASSERT_EQ(Send(alice, {To("bob")}, "PHONE: before", "small"), SUCCESS_SUCCESS);
    const QString id = Ids(bob).value(0);
    auto read = ReadMail(bob, id, 0);
    ASSERT_EQ(read.rc, SUCCESS_SUCCESS);
    // Taken after the full read, which moved the file to cur/, and before the disk is filled.
    // These bytes are what a failed save must leave behind.
    const QByteArray before = ReadFile(room + "/bob/cur/" + Files("bob", "cur")[0]);
    Fill();

    // Large for the full disk, yet a note a phone message may be (no run beyond the line limit).
    const QString big = QStringLiteral("bbbbbbbbb ").repeated(10000);
    // The body is 10 times 10000, or 100000 characters, for each of two recipients. The send must
    // name the full disk as the reason and leave nothing in either mailbox's tmp/ or new/.
    EXPECT_EQ(Send(alice, {To("bob"), To("alice")}, "PHONE: too big", big), MAPI_E_DISK_FULL);
    // Empty and not 1, because reading the first message moved it to cur/.
    EXPECT_TRUE(Files("bob", "new").isEmpty());
    EXPECT_TRUE(Files("bob", "tmp").isEmpty());
    EXPECT_TRUE(Files("alice", "new").isEmpty());
    EXPECT_TRUE(Files("alice", "tmp").isEmpty());

    read.message.NoteText = big;
    QString saveId = id;
    EXPECT_EQ(bob->MAPISaveMail(bob.session, 0, read.message, read.to, {MapiFileDesc{}}, 0, 0, saveId),
              MAPI_E_DISK_FULL);
    // The old file must be intact byte for byte, so the new text cannot be written over it in
    // place. It has to be complete elsewhere before it takes the old one's name.
    EXPECT_EQ(ReadFile(room + "/bob/cur/" + Files("bob", "cur")[0]), before);
    EXPECT_TRUE(Files("bob", "tmp").isEmpty());
    EXPECT_EQ(ReadMail(bob, id, 0).message.NoteText, "small");
}

} // namespace
