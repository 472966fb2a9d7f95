// A send to ten people killed at random points: after the sender's next start every message is in
// every mailbox or in none, and nothing of it is left in tmp/ (bench_hostile runs many more trials).

#include "platform/mailroom/SendJournal.h"
#include "tests/mail/CrashSend.h"
#include "tests/mail/MailroomFixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <atomic>
#include <sys/stat.h>
#include <thread>
#include <utime.h>

using namespace callnote;
using namespace callnote::mail;
using namespace callnote::tests;

namespace {

class CrashSend : public TestWorld {};

TEST_F(CrashSend, AKilledSendIsInEveryMailboxOrInNone) {
    crash::Harness h(root() + "/room", CALLNOTE_MAILROOM_HELPER);
    ASSERT_TRUE(h.SetUp());
    int midSend = 0;
    for (int n = 0; n < 20; ++n) {
        const crash::Outcome o = h.Trial(n);
        EXPECT_EQ(o.partial, 0) << "trial " << n;
        EXPECT_EQ(o.leftovers, 0) << "trial " << n;
        midSend += o.midSend;
    }
    // Not a figure to meet: it shows that the kills fell inside the sends.
    std::printf("20 trials, %d killed while messages were going out\n", midSend);
}

// A delete and a restore are one rename each: killed at any moment, every message is in the mailbox or
// in its trash, exactly once, and the next logon can bring each one back.
TEST_F(CrashSend, AKilledDeleteOrRestoreLeavesEveryMessageInOnePlace) {
    using namespace platform::mailroom;
    const QString room = root() + "/room";
    ASSERT_TRUE(CreateMailroom(room));
    ASSERT_TRUE(AddMailbox(room, "bob", "Bob"));
    constexpr int kCount = 4;
    QStringList ids;
    {
        MailroomService s;
        LHANDLE h = 0;
        ASSERT_EQ(s.LogonTo(room, "bob", h), SUCCESS_SUCCESS);
        for (int i = 0; i < kCount; ++i) {
            MapiMessage m;
            m.Subject = "PHONE: " + QString::number(i);
            m.NoteText = "NAME:\tcaller " + QString::number(i) + "\r\n";
            m.MessageType = "IPM.CallnoteSlip.PhoneMsg";
            m.RecipCount = 1;
            MapiRecipDesc r;
            ASSERT_EQ(s.MAPIResolveName(h, 0, "bob", 0, 0, r), SUCCESS_SUCCESS);
            ASSERT_EQ(s.MAPISendMail(h, 0, m, {r}, {MapiFileDesc{}}, 0, 0), SUCCESS_SUCCESS);
        }
        QString id;
        for (ULONG rc = s.MAPIFindNext(h, 0, "IPM.CallnoteSlip.PhoneMsg", {}, 0, 0, id); rc == 0;
             rc = s.MAPIFindNext(h, 0, "IPM.CallnoteSlip.PhoneMsg", id, 0, 0, id))
            ids << id;
    }
    ASSERT_EQ(ids.size(), kCount);
    // The unique part of a file name in any of the three folders: a trashed one carries ",D=<time>".
    auto names = [&] {
        QStringList all;
        for (const char* sub : {"/bob/new", "/bob/cur", "/bob/.Trash/cur"})
            for (QString n : QDir(room + sub).entryList(QDir::Files)) {
                n = n.section(':', 0, 0);
                if (const int d = n.lastIndexOf(",D="); d > 0)
                    n.truncate(d);
                all << n;
            }
        all.sort();
        return all;
    };
    const QStringList before = names();
    ASSERT_EQ(before.size(), kCount);
    int inTrash = 0;
    for (int trial = 0; trial < 15; ++trial) {
        QProcess churn;
        churn.start(CALLNOTE_MAILROOM_HELPER, {"churn", room, "bob", "IPM.CallnoteSlip.PhoneMsg"});
        ASSERT_TRUE(churn.waitForReadyRead(10000)) << "the helper never started churning";
        QThread::usleep(500 + QRandomGenerator::global()->bounded(20000u));
        churn.kill();
        ASSERT_TRUE(churn.waitForFinished(10000));
        ASSERT_EQ(churn.exitStatus(), QProcess::CrashExit)
            << "the helper stopped by itself: " << churn.readAllStandardError().toStdString();
        EXPECT_EQ(names(), before) << "trial " << trial;
        inTrash += int(QDir(room + "/bob/.Trash/cur").entryList(QDir::Files).size());
    }
    MailroomService s;
    LHANDLE h = 0;
    ASSERT_EQ(s.LogonTo(room, "bob", h), SUCCESS_SUCCESS);
    for (const QString& id : ids) {
        const ULONG rc = s.MAPIRestoreMail(h, 0, id, 0, 0);
        EXPECT_TRUE(rc == SUCCESS_SUCCESS || rc == MAPI_E_INVALID_MESSAGE) << rc;
    }
    QStringList after;
    QString id;
    for (ULONG rc = s.MAPIFindNext(h, 0, "IPM.CallnoteSlip.PhoneMsg", {}, 0, 0, id); rc == 0;
         rc = s.MAPIFindNext(h, 0, "IPM.CallnoteSlip.PhoneMsg", id, 0, 0, id))
        after << id;
    EXPECT_EQ(after, ids);
    // Not a figure to meet: it shows that kills fell between a delete and its restore.
    std::printf("15 kills, %d left a message in the trash\n", inTrash);
}

// The two states of a journal that a crash leaves: committed (the renames are done again) and still
// staging (its copies go from tmp/ at once, and from new/ when a send taken back had put one there).
TEST_F(CrashSend, RecoveryCompletesACommittedSendAndUndoesAStagedOne) {
    using namespace platform::mailroom;
    const QString room = root() + "/room";
    ASSERT_TRUE(CreateMailroom(room));
    for (const char* box : {"me", "a", "b"})
        ASSERT_TRUE(AddMailbox(room, box, box));
    const QByteArray dir = SendJournalDir(room + "/me");
    const auto staged = [&](const char* name) {
        std::vector<StagedFile> copies;
        for (const char* box : {"a", "b"}) {
            const QByteArray r = QFile::encodeName(room) + "/" + box;
            copies.push_back({r + "/tmp/" + name, r + "/new/" + name});
            TestWorld::WriteFile(QString::fromUtf8(copies.back().tmpPath), "X-Message-Class: x\n\nbody");
        }
        return copies;
    };
    const auto done = staged("1.done.host");
    const auto undone = staged("2.undone.host");
    const auto takenBack = staged("3.takenback.host");
    // The journals as a killed sender leaves them (the descriptors close as a kill closes them).
    {
        SendJournal j;
        ASSERT_EQ(j.Begin(dir, done), 0);
        ASSERT_EQ(j.Commit(), 0);
        ASSERT_EQ(::rename(done[0].tmpPath.constData(), done[0].newPath.constData()), 0); // one rename made
        SendJournal k;
        ASSERT_EQ(k.Begin(dir, undone), 0);
        // A send whose later rename failed, killed while it took back the copy already in new/.
        SendJournal t;
        ASSERT_EQ(t.Begin(dir, takenBack), 0);
        ASSERT_EQ(t.Commit(), 0);
        ASSERT_EQ(::rename(takenBack[0].tmpPath.constData(), takenBack[0].newPath.constData()), 0);
        t.Uncommit();
        // A send that still runs holds its journal's lock: the recovery leaves it alone.
        EXPECT_EQ(RecoverSends(dir), 0);
        EXPECT_TRUE(QFile::exists(QString::fromUtf8(done[1].tmpPath)));
    }
    EXPECT_EQ(RecoverSends(dir), 3);
    for (const StagedFile& s : done) {
        EXPECT_TRUE(QFile::exists(QString::fromUtf8(s.newPath))) << s.newPath.constData();
        EXPECT_FALSE(QFile::exists(QString::fromUtf8(s.tmpPath))) << s.tmpPath.constData();
    }
    for (const StagedFile& s : takenBack) {
        EXPECT_FALSE(QFile::exists(QString::fromUtf8(s.newPath))) << "taken back: " << s.newPath.constData();
        EXPECT_FALSE(QFile::exists(QString::fromUtf8(s.tmpPath))) << s.tmpPath.constData();
    }
    for (const StagedFile& s : undone) {
        EXPECT_FALSE(QFile::exists(QString::fromUtf8(s.newPath))) << s.newPath.constData();
        EXPECT_FALSE(QFile::exists(QString::fromUtf8(s.tmpPath))) << s.tmpPath.constData();
    }
    EXPECT_TRUE(QDir(QString::fromUtf8(dir)).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // A journal is private to the sender.
    struct stat st {};
    ASSERT_EQ(::stat(dir.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// Sends while another copy of the mailbox logs on again and again: the logon's recovery never takes a live
// send's journal, so every send goes through. Before, a journal could be seen before it was locked, and a
// recovery in that gap read and removed it under the send.
TEST_F(CrashSend, SendsBesideALoopOfRecoveriesAllGoThrough) {
    using namespace platform::mailroom;
    const QString room = root() + "/room";
    ASSERT_TRUE(CreateMailroom(room));
    for (const char* box : {"me", "a"})
        ASSERT_TRUE(AddMailbox(room, box, box));
    const QByteArray dir = SendJournalDir(room + "/me");
    std::atomic<bool> stop{false};
    std::atomic<int> recoveries{0}, taken{0};
    std::thread logons([&] {
        while (!stop) {
            taken += RecoverSends(dir);
            ++recoveries;
        }
    });
    int failed = 0;
    constexpr int kSends = 500;
    for (int i = 0; i < kSends; ++i) {
        SendJournal j;
        const QByteArray name = QByteArray::number(i) + ".live.host";
        const QByteArray box = QFile::encodeName(room) + "/a";
        if (j.Begin(dir, {{box + "/tmp/" + name, box + "/new/" + name}}) != 0 || j.Commit() != 0)
            ++failed;
        j.Finish();
    }
    stop = true;
    logons.join();
    std::printf("%d sends beside %d recoveries: %d failed, %d journals taken\n", kSends, recoveries.load(), failed,
                taken.load());
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(taken.load(), 0);
    EXPECT_GT(recoveries.load(), 10) << "the recoveries ran beside the sends";

    // A journal a crash cut short while it was being written goes at the next logon once it is old or its
    // writer is gone; a fresh one of a running writer (a send beginning now) stays.
    const QByteArray abandoned = dir + "/3.cut.host.pending",
                     fresh = dir + "/4.fresh.host." + QByteArray::number(::getpid()) + ".pending";
    TestWorld::WriteFile(QString::fromUtf8(abandoned), "callnote send journal 1\n");
    TestWorld::WriteFile(QString::fromUtf8(fresh), "callnote send journal 1\n");
    const utimbuf old{::time(nullptr) - 3600, ::time(nullptr) - 3600};
    ASSERT_EQ(::utime(abandoned.constData(), &old), 0);
    EXPECT_EQ(RecoverSends(dir), 0);
    EXPECT_FALSE(QFile::exists(QString::fromUtf8(abandoned)));
    EXPECT_TRUE(QFile::exists(QString::fromUtf8(fresh)));
}

} // namespace
