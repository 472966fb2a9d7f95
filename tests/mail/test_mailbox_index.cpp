// The mailbox index is a hint: whatever state it is found in (stale, cut short, another mailbox's,
// another user's, half written by a process that died), the list is exactly the one a scan of the
// folders without any index gives.

#include "platform/mailkit/MimeMessage.h"
#include "platform/mailroom/MailboxIndex.h"
#include "platform/mailroom/Maildir.h"
#include "tests/mail/MailroomFixture.h"
#include "tests/support/Wait.h"

#include <QFile>
#include <QThread>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace callnote;
using namespace callnote::platform::mailroom;
using callnote::platform::mailkit::BuildMessage;
using callnote::platform::mailkit::MimeDraft;

namespace {

const QString kOtherClass = "IPM.Note.Other";

// Every message of the two classes in order, with what a desk shows of it.
std::string Listing(Maildir& m) {
    std::string out;
    for (const QString& cls : {tests::kPhoneClass, kOtherClass}) {
        const int c = m.ClassIndex(cls);
        if (c < 0)
            continue;
        out += cls.toStdString() + ":\n";
        for (const MessageFile* f : m.InOrder(c)) {
            out += "  " + f->id.toStdString() + " " + f->unique + ":" + f->info + (f->inNew ? " new" : " cur") +
                   " pos=" + std::to_string(f->position) + " ino=" + std::to_string(f->inode) + " [" +
                   f->envelope.subject.toStdString() + "] " + f->envelope.from.name.toStdString() + " <" +
                   f->envelope.from.address.toStdString() + "> to";
            for (const auto& a : f->envelope.to)
                out += " " + a.name.toStdString() + " <" + a.address.toStdString() + ">";
            out += f->Unread() ? " unread\n" : " read\n";
        }
    }
    return out;
}

std::string Fresh(const QString& box) {
    Maildir m(box, false);
    EXPECT_TRUE(m.Refresh());
    return Listing(m);
}

QByteArray Mail(const QString& subject, const QString& cls = tests::kPhoneClass, const QByteArray& body = "body") {
    MimeDraft d;
    d.subject = subject;
    d.from = {"Front Desk", "desk@mailroom.invalid"};
    d.to = {{"Bob Jones", "bob@mailroom.invalid"}};
    d.messageClass = cls;
    d.body = body;
    d.date = QDateTime::currentDateTime();
    return BuildMessage(d);
}

bool WriteAt(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray ReadAll(const QByteArray& path) {
    QFile f(QFile::decodeName(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class MailboxIndexTest : public tests::MailroomFixture {
protected:
    void SetUp() override {
        MailroomFixture::SetUp();
        box = MailboxPath(room, "bob");
        for (int i = 0; i < 6; ++i)
            Deliver(Mail(QString("PHONE: Caller %1\t555-010%1").arg(i)));
        Deliver(Mail("URGENT: Jörg Müller"));
        Deliver(Mail("Minutes", kOtherClass));
        for (int i = 0; i < 4; ++i)
            Deliver(Mail("Plain mail", QString()));
    }

    // A file dropped into new/ as a delivering program would; its name.
    QString Deliver(const QByteArray& bytes, const QString& sub = "new", const QString& info = {}) {
        const QString name = QString::fromStdString(Maildir::NewUniqueName()) + info;
        EXPECT_TRUE(WriteAt(box + "/" + sub + "/" + name, bytes));
        return name;
    }

    // Lists with the index present and saved, so that the next Maildir finds it.
    QByteArray Indexed() {
        Maildir m(box);
        EXPECT_TRUE(m.Refresh());
        m.WaitForIndex();
        EXPECT_FALSE(m.IndexPath().isEmpty());
        return m.IndexPath();
    }

    // The list through the index, checked against the fresh one; what the index gave.
    Maildir::Counts Check(const std::string& what) {
        Maildir m(box);
        EXPECT_TRUE(m.Refresh());
        EXPECT_EQ(Listing(m), Fresh(box)) << what;
        m.WaitForIndex();
        return m.LastCounts();
    }

    QString box;
};

TEST_F(MailboxIndexTest, AnUpToDateIndexListsWithoutOpeningAFile) {
    Indexed();
    const auto counts = Check("up to date");
    EXPECT_TRUE(counts.indexLoaded);
    EXPECT_EQ(counts.opened, 0u);
    EXPECT_EQ(counts.fromIndex, 8u);
    // And the index lives in the private cache folder, private itself.
    struct stat st {};
    ASSERT_EQ(::stat(MailboxIndex::CacheFolder().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(Maildir(box).IndexPath().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(MailboxIndexTest, AStaleIndexGivesTheListAFreshScanGives) {
    Indexed();
    const QStringList cur = Files("bob", "new");
    // Added: a phone message and a plain one.
    Deliver(Mail("PHONE: late caller"));
    Deliver(Mail("Later plain", QString()));
    // Removed, and renamed under a new unique name.
    const QString a = box + "/new/" + cur[0], b = box + "/new/" + cur[1];
    ASSERT_TRUE(QFile::remove(a));
    ASSERT_TRUE(QFile::rename(b, box + "/new/" + QString::fromStdString(Maildir::NewUniqueName())));
    // Flags changed: read by another program.
    ASSERT_TRUE(QFile::rename(box + "/new/" + cur[2], box + "/cur/" + cur[2] + ":2,S"));
    // A save under the same name by another desk (a new inode), a rewrite in place of another size, and
    // one of the same size whose time moved. (A file without a class is known by name and inode alone:
    // Maildir files are written once, and the folders are listed without a stat of every file.)
    {
        Maildir other(box, false);
        ASSERT_TRUE(other.Refresh());
        MessageFile* m = other.FindKey(IdKey(MessageIdFor(cur[3].toStdString())));
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(other.Replace(*m, Mail("PHONE: saved elsewhere")), 0);
    }
    ASSERT_TRUE(WriteAt(box + "/new/" + cur[4], Mail("PHONE: rewritten in place, longer subject")));
    const QString same = box + "/new/" + cur[5];
    QByteArray bytes = ReadAll(QFile::encodeName(same));
    const qsizetype at = bytes.indexOf("Subject: PHONE: Caller ");
    ASSERT_GE(at, 0);
    bytes[at + 9] = 'Q'; // "QHONE", same length
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(same).constData(), &before), 0);
    ASSERT_TRUE(WriteAt(same, bytes));
    const timespec later[2] = {before.st_atim, {before.st_mtim.tv_sec + 1, before.st_mtim.tv_nsec}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(same).constData(), later, 0), 0);
    const auto counts = Check("stale");
    EXPECT_TRUE(counts.indexLoaded);
    EXPECT_GT(counts.fromIndex, 0u);
    const std::string fresh = Fresh(box);
    EXPECT_NE(fresh.find("QHONE"), std::string::npos);
    EXPECT_NE(fresh.find("rewritten in place"), std::string::npos);
    EXPECT_NE(fresh.find("saved elsewhere"), std::string::npos);
    // The index written after that listing is right again, and is used in full.
    const auto again = Check("after the stale one was replaced");
    EXPECT_TRUE(again.indexLoaded);
    EXPECT_EQ(again.opened, 0u);
}

TEST_F(MailboxIndexTest, AnIndexCutShortAtAnyByteOrGarbledIsNotBelieved) {
    const QByteArray path = Indexed();
    const QByteArray whole = ReadAll(path);
    ASSERT_GT(whole.size(), 100);
    const std::string fresh = Fresh(box);
    for (qsizetype n = 0; n < whole.size(); ++n) {
        ASSERT_TRUE(WriteAt(QFile::decodeName(path), whole.left(n)));
        Maildir m(box);
        ASSERT_TRUE(m.Refresh());
        ASSERT_EQ(Listing(m), fresh) << "cut at " << n;
        ASSERT_FALSE(m.LastCounts().indexLoaded) << "cut at " << n;
        m.WaitForIndex();
    }
    for (qsizetype n = 0; n < whole.size(); n += 7) {
        QByteArray bad = whole;
        bad[n] = char(bad[n] ^ 0x5A);
        ASSERT_TRUE(WriteAt(QFile::decodeName(path), bad));
        Maildir m(box);
        ASSERT_TRUE(m.Refresh());
        ASSERT_EQ(Listing(m), fresh) << "byte " << n;
        ASSERT_FALSE(m.LastCounts().indexLoaded) << "byte " << n;
        m.WaitForIndex();
    }
    // Another version of the format, its checksum right, is rebuilt too.
    MailboxIndex index(QFile::encodeName(box));
    auto contents = index.Load();
    ASSERT_TRUE(contents.has_value()); // the last listing wrote a good one again
    QByteArray other = index.Serialize(*contents);
    other[8] = char(MailboxIndex::Version + 1);
    ASSERT_TRUE(WriteAt(QFile::decodeName(path), other));
    EXPECT_FALSE(Check("another version").indexLoaded);
}

TEST_F(MailboxIndexTest, AnotherMailboxsIndexPutInPlaceIsNotBelieved) {
    const QByteArray bobs = Indexed();
    const QString alice = MailboxPath(room, "alice");
    WriteAt(alice + "/new/" + QString::fromStdString(Maildir::NewUniqueName()), Mail("PHONE: for alice"));
    Maildir a(alice);
    ASSERT_TRUE(a.Refresh());
    a.WaitForIndex();
    const QByteArray alices = a.IndexPath();
    ASSERT_NE(alices, bobs); // two mailboxes never share one
    ASSERT_EQ(::rename(bobs.constData(), alices.constData()), 0);
    Maildir again(alice);
    ASSERT_TRUE(again.Refresh());
    EXPECT_FALSE(again.LastCounts().indexLoaded);
    EXPECT_EQ(Listing(again), Fresh(alice));
    // The same folder reached by another path is the same mailbox: one index.
    EXPECT_EQ(Maildir(room + "/../mailroom/bob").IndexPath(), bobs);
}

TEST_F(MailboxIndexTest, AnIndexOthersCouldHaveWrittenIsNotBelieved) {
    const QByteArray path = Indexed();
    ASSERT_EQ(::chmod(path.constData(), 0644), 0);
    EXPECT_FALSE(Check("group and others may read").indexLoaded);
    Indexed();
    ASSERT_EQ(::chmod(path.constData(), 0620), 0);
    EXPECT_FALSE(Check("group may write").indexLoaded);
    // Through a symbolic link, even to a good index.
    Indexed();
    const QByteArray real = path + ".real";
    ASSERT_EQ(::rename(path.constData(), real.constData()), 0);
    ASSERT_EQ(::symlink(real.constData(), path.constData()), 0);
    Maildir m(box);
    ASSERT_TRUE(m.Refresh());
    EXPECT_FALSE(m.LastCounts().indexLoaded);
    EXPECT_EQ(Listing(m), Fresh(box));
    m.WaitForIndex();
    struct stat st {};
    ASSERT_EQ(::lstat(path.constData(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode)); // the save replaced the link with a file of its own
    if (::geteuid() != 0)
        GTEST_SKIP() << "an index owned by another user needs root to make";
    Indexed();
    ASSERT_EQ(::chown(path.constData(), 65534, 65534), 0);
    EXPECT_FALSE(Check("owned by nobody").indexLoaded);
    // A cache folder of another user's keeps no index at all.
    const QByteArray folder = MailboxIndex::CacheFolder();
    ASSERT_EQ(::chown(folder.constData(), 65534, 65534), 0);
    EXPECT_TRUE(MailboxIndex::CacheFolder().isEmpty());
    EXPECT_TRUE(Maildir(box).IndexPath().isEmpty());
    Maildir none(box);
    ASSERT_TRUE(none.Refresh());
    EXPECT_EQ(Listing(none), Fresh(box));
    ASSERT_EQ(::chown(folder.constData(), 0, 0), 0);
}

TEST_F(MailboxIndexTest, AWriterKilledMidWriteLeavesAUsableIndexOrNone) {
    for (int i = 0; i < 300; ++i)
        Deliver(Mail("Filler", QString(), QByteArray(200, 'f')));
    const QByteArray path = Indexed();
    MailboxIndex index(QFile::encodeName(box));
    auto contents = index.Load();
    ASSERT_TRUE(contents.has_value());
    // Large enough that a kill lands inside a write now and then.
    for (int i = 0; i < 20000; ++i)
        contents->others.push_back(0x1234567800000000ull + std::uint64_t(i));
    const std::string fresh = Fresh(box);
    for (int round = 0; round < 12; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            MailboxIndex writer(QFile::encodeName(box));
            for (;;) {
                writer.Save(*contents);
                writer.Wait();
            }
        }
        ::usleep(useconds_t(2000 + round * 1500));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Whatever the kill left: the last complete index, or nothing to believe.
        const auto left = index.Load();
        if (left) {
            EXPECT_TRUE(left->others.size() == contents->others.size() || left->others.size() == 304u)
                << left->others.size();
        }
        Maildir m(box);
        ASSERT_TRUE(m.Refresh());
        ASSERT_EQ(Listing(m), fresh) << "round " << round;
        m.WaitForIndex();
    }
    // A cut-short index beside a leftover temporary file: rebuilt, and the old temporary swept.
    const QByteArray temp = path + ".tmp-dead";
    ASSERT_TRUE(WriteAt(QFile::decodeName(temp), ReadAll(path).left(200)));
    const timespec old[2] = {{0, UTIME_OMIT}, {time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, temp.constData(), old, 0), 0);
    ASSERT_TRUE(WriteAt(QFile::decodeName(path), ReadAll(path).left(300)));
    EXPECT_FALSE(Check("cut short with a temporary beside it").indexLoaded);
    EXPECT_FALSE(QFile::exists(QFile::decodeName(temp)));
    EXPECT_TRUE(Check("rebuilt").indexLoaded);
}

TEST_F(MailboxIndexTest, TwoDesksOnOneMailboxNeverSpoilEachOthersIndex) {
    // Two desk processes keep listing and saving while deliveries, reads and deletions go on.
    std::vector<pid_t> desks;
    for (int d = 0; d < 2; ++d) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0; i < 60; ++i) {
                Maildir m(box);
                if (!m.Refresh())
                    ::_exit(1);
                if (const int c = m.ClassIndex(tests::kPhoneClass); c >= 0 && !m.InOrder(c).empty())
                    m.MarkRead(*m.InOrder(c)[std::size_t(i) % m.InOrder(c).size()]);
                m.Refresh(true);
            }
            ::_exit(0);
        }
        desks.push_back(child);
    }
    for (int i = 0; i < 60; ++i) {
        Deliver(Mail(QString("PHONE: during %1").arg(i)));
        if (i % 5 == 0)
            Deliver(Mail("plain during", QString()));
        if (i % 7 == 0) {
            const QStringList names = Files("bob", "cur");
            if (!names.isEmpty())
                QFile::remove(box + "/cur/" + names.front());
        }
        ::usleep(2000);
    }
    for (pid_t p : desks) {
        int status = 0;
        ::waitpid(p, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    MailboxIndex index(QFile::encodeName(box));
    EXPECT_TRUE(index.Load().has_value());
    Check("after two desks");
    EXPECT_TRUE(Check("saved once more").indexLoaded);
    EXPECT_EQ(Check("and used").opened, 0u);
}

} // namespace

namespace {

TEST_F(MailboxIndexTest, TheListVersionMovesExactlyWhenTheListOfIdsCould) {
    auto desk = LogOn("bob");
    auto* versions = dynamic_cast<mail::ListVersion*>(desk.service.get());
    ASSERT_NE(versions, nullptr);
    const auto version = [&] { return versions->MessageListVersion(desk.session, tests::kPhoneClass); };
    const auto v0 = version();
    ASSERT_TRUE(v0.has_value());
    EXPECT_EQ(version(), v0);
    EXPECT_NE(versions->MessageListVersion(desk.session, kOtherClass), v0);
    EXPECT_EQ(versions->MessageListVersion(desk.session + 100, tests::kPhoneClass), std::nullopt);
    // Reading a message (a flag, a move to cur/) leaves the ids as they were.
    const QStringList ids = Ids(desk);
    ASSERT_FALSE(ids.isEmpty());
    EXPECT_EQ(ReadMail(desk, ids.front(), 0).rc, mail::SUCCESS_SUCCESS);
    EXPECT_EQ(version(), v0);
    // A delivery, a deletion and a file renamed under a new name each move it.
    Deliver(Mail("PHONE: one more"));
    const auto v1 = version();
    EXPECT_NE(v1, v0);
    EXPECT_EQ(Ids(desk).size(), ids.size() + 1);
    EXPECT_EQ(desk->MAPIDeleteMail(desk.session, 0, ids.back(), 0, 0), mail::SUCCESS_SUCCESS);
    const auto v2 = version();
    EXPECT_NE(v2, v1);
    const QStringList now = Files("bob", "new");
    ASSERT_FALSE(now.isEmpty());
    ASSERT_TRUE(
        QFile::rename(box + "/new/" + now.front(), box + "/new/" + QString::fromStdString(Maildir::NewUniqueName())));
    EXPECT_NE(version(), v2);
    // Another logon on the same mailbox never shares a number with this one.
    auto other = LogOn("bob");
    auto* otherVersions = dynamic_cast<mail::ListVersion*>(other.service.get());
    EXPECT_NE(otherVersions->MessageListVersion(other.session, tests::kPhoneClass), version());
}

} // namespace

namespace {

// What a desk lists of each phone message, newest last: id, subject, unread mark.
template <typename Desk> std::string Rows(Desk& d) {
    std::string out;
    QString id;
    for (mail::ULONG rc = d->MAPIFindNext(d.session, 0, tests::kPhoneClass, {}, 0, 0, id); rc == mail::SUCCESS_SUCCESS;
         rc = d->MAPIFindNext(d.session, 0, tests::kPhoneClass, id, 0, 0, id)) {
        mail::MapiMessage m;
        mail::MapiRecipDesc from;
        std::vector<mail::MapiRecipDesc> to;
        std::vector<mail::MapiFileDesc> files;
        if (d->MAPIReadMail(d.session, 0, id, mail::MAPI_ENVELOPE_ONLY | mail::MAPI_PEEK, 0, m, from, to, files) == 0)
            out += id.toStdString() + " [" + m.Subject.toStdString() + "]" +
                   ((m.Flags & mail::MAPI_UNREAD) ? " unread\n" : " read\n");
    }
    return out;
}

TEST_F(MailboxIndexTest, AStartFromAStaleIndexComesToTheListAFreshLogonGives) {
    // The index as a desk left it.
    {
        auto before = LogOn("bob");
        ASSERT_FALSE(Rows(before).empty());
        before.service.reset();
    }
    const QStringList waiting = Files("bob", "new");
    ASSERT_GE(waiting.size(), 3);
    // Since then: one message deleted, one delivered, one read by another program.
    const QString gone = MessageIdFor(waiting[0].toStdString());
    ASSERT_TRUE(QFile::remove(box + "/new/" + waiting[0]));
    Deliver(Mail("PHONE: came while the desk was closed"));
    ASSERT_TRUE(QFile::rename(box + "/new/" + waiting[1], box + "/cur/" + waiting[1] + ":2,S"));
    const QByteArray indexPath = Maildir(box).IndexPath();
    const QByteArray stale = ReadAll(indexPath);
    ASSERT_FALSE(stale.isEmpty());

    for (const bool openFirst : {false, true}) {
        SCOPED_TRACE(openFirst ? "a stale row opened before the check ends" : "left to the check");
        // Each start finds the index as it was before the changes (the check of the last one rewrote it).
        ASSERT_TRUE(WriteAt(QFile::decodeName(indexPath), stale));
        Desk quick{std::make_unique<MailroomService>()};
        quick.service->StartFromWhatIsKnown(true);
        ASSERT_EQ(quick.service->LogonTo(room, "bob", quick.session), mail::SUCCESS_SUCCESS);
        ASSERT_TRUE(quick.service->Checking()) << "the logon did not start from the index";
        // At first the rows the index holds: the deleted one is there, the new one not.
        const std::string first = Rows(quick);
        EXPECT_NE(first.find(gone.toStdString()), std::string::npos);
        EXPECT_EQ(first.find("came while"), std::string::npos);
        if (openFirst) {
            // Nothing is opened or marked from a stale row: the gone message is no message, and a
            // message read elsewhere is read from where it is now.
            mail::MapiMessage m;
            mail::MapiRecipDesc from;
            std::vector<mail::MapiRecipDesc> to;
            std::vector<mail::MapiFileDesc> files;
            EXPECT_EQ(quick->MAPIReadMail(quick.session, 0, gone, 0, 0, m, from, to, files),
                      mail::MAPI_E_INVALID_MESSAGE);
            const QString moved = MessageIdFor(waiting[1].toStdString());
            EXPECT_EQ(quick->MAPIReadMail(quick.session, 0, moved, 0, 0, m, from, to, files), mail::SUCCESS_SUCCESS);
            EXPECT_EQ(m.Flags & mail::MAPI_UNREAD, 0u);
            EXPECT_FALSE(quick.service->Checking()) << "a full read must wait for the check";
            EXPECT_TRUE(QFile::exists(box + "/cur/" + waiting[1] + ":2,S"));
        }
        bool checked = !quick.service->WhenChecked(quick.session, [&] { checked = true; });
        EXPECT_EQ(checked, openFirst) << "the check ended before it was asked for";
        ASSERT_WAIT(checked, 10000);
        EXPECT_FALSE(quick.service->Checking());
        auto fresh = LogOn("bob");
        const std::string after = Rows(quick);
        EXPECT_EQ(after, Rows(fresh));
        EXPECT_EQ(after.find(gone.toStdString()), std::string::npos);
        EXPECT_NE(after.find("came while"), std::string::npos);
    }
}

// A start asked for the newest first makes only those from the index: its first enumeration lists them,
// in the order every enumeration has; the next one, or a look for any other message, lists everything
// the index holds, which the check then confirms.
TEST_F(MailboxIndexTest, AStartAskedForTheNewestListsThemFirstThenTheWholeList) {
    std::string whole;
    {
        auto before = LogOn("bob");
        whole = Rows(before);
    }
    const QStringList lines = QString::fromStdString(whole).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 7);
    const auto tail = [&](int n) { return (lines.mid(lines.size() - n).join('\n') + '\n').toStdString(); };

    for (const bool lookFirst : {false, true}) {
        SCOPED_TRACE(lookFirst ? "an older message looked at first" : "enumerated twice");
        Desk quick{std::make_unique<MailroomService>()};
        quick.service->StartFromWhatIsKnown(true);
        quick.service->ListNewestFirst(2);
        ASSERT_EQ(quick.service->LogonTo(room, "bob", quick.session), mail::SUCCESS_SUCCESS);
        ASSERT_TRUE(quick.service->Checking()) << "the logon did not start from the index";
        if (lookFirst) {
            // The oldest phone message, not among the newest: found all the same, as the index has it.
            const QString oldest = lines.front().section(' ', 0, 0);
            mail::MapiMessage m;
            mail::MapiRecipDesc from;
            std::vector<mail::MapiRecipDesc> to;
            std::vector<mail::MapiFileDesc> files;
            ASSERT_EQ(quick->MAPIReadMail(quick.session, 0, oldest, mail::MAPI_ENVELOPE_ONLY | mail::MAPI_PEEK, 0, m,
                                          from, to, files),
                      mail::SUCCESS_SUCCESS);
            EXPECT_TRUE(lines.front().contains("[" + m.Subject + "]"));
            EXPECT_EQ(Rows(quick), whole);
        } else {
            EXPECT_EQ(Rows(quick), tail(3)) << "the newest two and one more, oldest first";
            EXPECT_EQ(Rows(quick), whole);
        }
        bool checked = !quick.service->WhenChecked(quick.session, [&] { checked = true; });
        ASSERT_WAIT(checked, 10000);
        EXPECT_EQ(Rows(quick), whole);
    }
}

// Without an index a start asked for the newest reads only the newest files: its first enumeration
// lists the newest phone messages, and the next one, or the check, the list a fresh logon gives.
TEST_F(MailboxIndexTest, AFirstStartWithoutAnIndexListsTheNewestFilesFirstThenTheWholeList) {
    // Enough older files of other programs that the start does not read the mailbox whole instead.
    const QByteArray plain = Mail("Old plain mail", QString());
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(WriteAt(box + QString("/cur/1000000000.M%1P1.old:2,S").arg(i, 6, 10, QChar('0')), plain));
    const std::size_t files = 1012;
    const auto subjects = [](const Maildir& m) {
        std::vector<std::pair<QString, QString>> out; // id, subject, oldest first
        if (const int c = m.ClassIndex(tests::kPhoneClass); c >= 0)
            for (const MessageFile* f : m.InOrder(c))
                out.emplace_back(f->id, f->envelope.subject);
        return out;
    };
    {
        // Only the newest files are opened, until three phone messages are known: the newest three or a few more.
        Maildir all(box, false);
        ASSERT_TRUE(all.Refresh());
        const auto every = subjects(all);
        ASSERT_EQ(every.size(), 7u);
        Maildir m(box, false);
        EXPECT_FALSE(m.StartFromNewestFiles(3, tests::kPhoneClass, files + 1)) << "fewer names than asked for";
        ASSERT_TRUE(m.StartFromNewestFiles(3, tests::kPhoneClass, files));
        EXPECT_TRUE(m.NewestOnly());
        EXPECT_LT(m.LastCounts().opened, 20u);
        const auto newest = subjects(m);
        ASSERT_GE(newest.size(), 3u);
        EXPECT_EQ(newest, decltype(every)(every.end() - std::ptrdiff_t(newest.size()), every.end()));
        // A class none of the newest files has: the start gives up, for a whole read, after a few hundred.
        Maildir none(box, false);
        EXPECT_FALSE(none.StartFromNewestFiles(3, "IPM.Nothing"));
        EXPECT_LT(none.LastCounts().opened, 300u);
    }
    std::string whole;
    {
        auto before = LogOn("bob");
        whole = Rows(before);
    }
    for (const QString& cls : {tests::kPhoneClass, QString()}) {
        SCOPED_TRACE(cls.isEmpty() ? "class not named" : "phone class named");
        const QString index = QFile::decodeName(Maildir(box).IndexPath());
        ASSERT_TRUE(QFile::remove(index));
        {
            Desk quick{std::make_unique<MailroomService>()};
            quick.service->StartFromWhatIsKnown(true);
            quick.service->ListNewestFirst(2, cls);
            ASSERT_EQ(quick.service->LogonTo(room, "bob", quick.session), mail::SUCCESS_SUCCESS);
            // Named, the phone class is read to its newest two and one more at least; unnamed, every class
            // is, and the other class's one message makes the start give up and read the mailbox whole.
            EXPECT_EQ(quick.service->Checking(), !cls.isEmpty());
            const std::string first = Rows(quick);
            if (cls.isEmpty()) {
                EXPECT_EQ(first, whole);
            } else {
                EXPECT_LT(first.size(), whole.size());
                EXPECT_GE(std::count(first.begin(), first.end(), '\n'), 3);
                EXPECT_EQ(first, whole.substr(whole.size() - first.size())) << "not the newest";
            }
            EXPECT_EQ(Rows(quick), whole);
            bool checked = !quick.service->WhenChecked(quick.session, [&] { checked = true; });
            ASSERT_WAIT(checked, 10000);
            EXPECT_EQ(Rows(quick), whole);
        }
        EXPECT_TRUE(QFile::exists(index)) << "no index written for the next start";
    }
}

} // namespace
