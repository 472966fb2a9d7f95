// A mailbox kept up to date across many looks (from a watch on its folders, where the file system has
// one) always lists exactly what a fresh scan of the folders lists, whatever other programs did between
// two looks; and the table that finds messages by key agrees with a plain map however its keys collide.

#include "platform/mailkit/MimeMessage.h"
#include "platform/mailroom/Maildir.h"
#include "tests/mail/MailroomFixture.h"

#include <QFile>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

using namespace callnote;
using namespace callnote::platform::mailroom;
using callnote::platform::mailkit::BuildMessage;
using callnote::platform::mailkit::MimeDraft;

namespace {

// Writes one line of text for each message of the phone class, in the mailbox's own order, so that
// two mailboxes can be compared as strings. Position, inode and size are included so that an entry
// left over from an earlier file shows even when its name is right.
std::string Listing(Maildir& m) {
    std::string out;
    const int c = m.ClassIndex(tests::kPhoneClass);
    // A mailbox that doesn't know the class gives an empty text, which equals that of any other
    // such mailbox.
    if (c < 0)
        return out;
    for (const MessageFile* f : m.InOrder(c)) {
        out += f->id.toStdString() + " " + f->unique + ":" + f->info + (f->inNew ? " new" : " cur") +
               " pos=" + std::to_string(f->position) + " ino=" + std::to_string(f->inode) +
               " size=" + std::to_string(f->size) + " [" + f->envelope.subject.toStdString() + "] " +
               f->envelope.from.address.toStdString() + (f->Unread() ? " unread\n" : " read\n");
    }
    return out;
}

// The reference for every comparison: a new Maildir on the same folder has nothing remembered from
// earlier looks.
std::string Fresh(const QString& box) {
    Maildir m(box, false);
    EXPECT_TRUE(m.Refresh());
    return Listing(m);
}

// Passing QString() as the class makes the "foreign" mail of the steps below.
QByteArray Mail(const QString& subject, const QString& cls = tests::kPhoneClass) {
    MimeDraft d;
    d.subject = subject;
    d.from = {"Front Desk", "desk@mailroom.invalid"};
    d.to = {{"Bob Jones", "bob@mailroom.invalid"}};
    d.messageClass = cls;
    d.body = "body";
    d.date = QDateTime::currentDateTime();
    return BuildMessage(d);
}

// Whether the folder's file system reports every change to a watch (as the mailroom decides it).
bool Watchable(const QString& path) {
    // When statfs fails the answer is false, and the test then compares only the lists, not how
    // they were obtained.
    struct statfs fs {};
    if (::statfs(QFile::encodeName(path).constData(), &fs) != 0)
        return false;
    // The type field may be signed. Where long has 32 bits, a value such as 0x9123683E would be
    // negative, and the cast brings it back to the constant's value.
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0xEF53:
    case 0x58465342:
    case 0x9123683E:
    case 0x01021994:
    case 0xF2F52010:
        return true;
    default:
        return false;
    }
}

class MailroomWatch : public tests::MailroomFixture {
protected:
    void SetUp() override {
        MailroomFixture::SetUp();
        box = MailboxPath(room, "bob");
        for (int i = 0; i < 4; ++i)
            Deliver(Mail(QString("PHONE: Caller %1").arg(i)));
        Deliver(Mail("Plain", QString()));
    }

    // Written in tmp/ and renamed into `sub`, as a delivering program does; dated `mtime` when given.
    QString Deliver(const QByteArray& bytes, const timespec* mtime = nullptr, const QString& sub = "new",
                    const QString& name = {}) {
        // A given name may already carry flags, as "...:2,S" for cur/. The name is returned so
        // that a later step can rename or remove the file.
        const QString unique = name.isEmpty() ? QString::fromStdString(Maildir::NewUniqueName()) : name;
        const QString tmp = box + "/tmp/" + unique;
        QFile f(tmp);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        f.close();
        // Set after the close, so that the write can't change the time again, and before the
        // rename, so that the file appears in its folder already dated.
        if (mtime) {
            const timespec times[2] = {*mtime, *mtime};
            EXPECT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(tmp).constData(), times, 0), 0);
        }
        // rename() replaces an existing target in one step, which is how the step that saves under
        // the same name puts another file in the old one's place.
        EXPECT_EQ(
            ::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(box + "/" + sub + "/" + unique).constData()),
            0);
        return unique;
    }

    bool Rename(const QString& from, const QString& to) {
        return ::rename(QFile::encodeName(box + "/" + from).constData(),
                        QFile::encodeName(box + "/" + to).constData()) == 0;
    }

    QString box;
};

// One live mailbox goes through all the steps and is compared with a fresh scan after each. The
// steps build on each other: a, b and c hold names that earlier steps set and later ones use, so
// their order matters.
TEST_F(MailroomWatch, WhateverAnotherProgramDoesTheListIsTheOneAFreshScanGives) {
    Maildir live(box, false);
    ASSERT_TRUE(live.Refresh());
    const bool watchable = Watchable(box);
    QString a, b, c;
    timespec early{};
    ::clock_gettime(CLOCK_REALTIME, &early);
    // An hour before the mailbox's first messages. b, c1 and c2 all get this same time, so the
    // time alone can't decide their order.
    early.tv_sec -= 3600;
    struct Step {
        const char* what;
        // Returns void because the ASSERT macros leave the lambda with a plain return.
        std::function<void()> act;
        bool fromWatch; // a change the watch alone accounts for
    };
    const std::vector<Step> steps = {
        {"a delivery", [&] { a = Deliver(Mail("PHONE: a")); }, true},
        {"a delivery dated before every other", [&] { b = Deliver(Mail("PHONE: b, early"), &early); }, true},
        {"two deliveries of one time",
         [&] {
             Deliver(Mail("PHONE: c1"), &early);
             c = Deliver(Mail("PHONE: c2"), &early);
         },
         true},
        {"read by another program", [&] { ASSERT_TRUE(Rename("new/" + a, "cur/" + a + ":2,S")); }, true},
        {"its flags changed again", [&] { ASSERT_TRUE(Rename("cur/" + a + ":2,S", "cur/" + a + ":2,RS")); }, true},
        {"saved by another desk under the same name",
         [&] { Deliver(Mail("PHONE: a, saved elsewhere with a longer subject"), nullptr, "cur", a + ":2,RS"); }, true},
        {"a foreign file", [&] { Deliver(Mail("Plain", QString())); }, true},
        {"a message gone", [&] { ASSERT_TRUE(QFile::remove(box + "/new/" + b)); }, false},
        {"a message under a new unique name",
         [&] { ASSERT_TRUE(Rename("new/" + c, "new/" + QString::fromStdString(Maildir::NewUniqueName()))); }, false},
        {"a delivery after the listings", [&] { Deliver(Mail("PHONE: d")); }, true},
        {"a message's name used again by a foreign file",
         [&] {
             const QString d = Deliver(Mail("PHONE: soon gone"));
             // The live mailbox must first know the phone message under this name; otherwise it
             // would meet only the plain file. The loop's own Refresh is the one whose counts are
             // checked.
             ASSERT_TRUE(live.Refresh());
             QFile plain(box + "/tmp/" + d); // made first, so that it cannot get the inode that goes
             ASSERT_TRUE(plain.open(QIODevice::WriteOnly) && plain.write(Mail("Plain", QString())) > 0);
             plain.close();
             ASSERT_TRUE(QFile::remove(box + "/new/" + d));
             ASSERT_TRUE(Rename("tmp/" + d, "new/" + d));
         },
         false},
        {"a foreign file gone",
         [&] {
             const QString plain = Deliver(Mail("Plain, soon gone", QString()));
             ASSERT_TRUE(live.Refresh());
             ASSERT_TRUE(QFile::remove(box + "/new/" + plain));
         },
         false},
        {"half a file written in place",
         [&] {
             QFile f(box + "/new/" + QString::fromStdString(Maildir::NewUniqueName()));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             const QByteArray bytes = Mail("PHONE: written in place");
             // The first 20 bytes go straight into new/, without tmp/, so a look can find the file
             // unfinished.
             f.write(bytes.left(20));
             f.close();
             ASSERT_TRUE(live.Refresh());
             EXPECT_EQ(Listing(live), Fresh(box)) << "half written";
             // Truncating keeps the name and the inode, so only the content tells that the message
             // has to be read again. The file is closed when f goes out of scope, before the loop
             // refreshes.
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(bytes);
         },
         false},
        {"cur/ replaced by another folder",
         [&] {
             // The message a lies in cur/ by now and leaves the list with the old folder, while
             // new/ and its messages stay.
             ASSERT_TRUE(Rename("cur", "cur.old"));
             ASSERT_EQ(::mkdir(QFile::encodeName(box + "/cur").constData(), 0700), 0);
             Deliver(Mail("PHONE: in the new cur"), nullptr, "cur",
                     QString::fromStdString(Maildir::NewUniqueName()) + ":2,S");
         },
         false},
        {"a burst of deliveries",
         [&] {
             // Every fiftieth is a phone message, 84 of the 4200. The step after this one expects
             // the watch to account for a single delivery again.
             for (int i = 0; i < 4200; ++i)
                 Deliver(i % 50 == 0 ? Mail(QString("PHONE: burst %1").arg(i))
                                     : QByteArray("Subject: plain\r\n\r\nx\r\n"));
         },
         false},
        {"a delivery once more", [&] { Deliver(Mail("PHONE: e")); }, true},
    };
    for (const Step& s : steps) {
        s.act();
        // A failed ASSERT inside a step ends only its lambda, so the test has to stop here before
        // later steps run on a wrong state.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(live.Refresh()) << s.what;
        EXPECT_EQ(Listing(live), Fresh(box)) << s.what;
        if (watchable) {
            EXPECT_EQ(live.LastCounts().fromWatch, s.fromWatch) << s.what;
        }
    }
    // Equal lists could both lack the message, so this checks that the one first seen half written
    // is really there.
    EXPECT_NE(Listing(live).find("PHONE: written in place"), std::string::npos);
}

// The fixed seed repeats the same operations in every run. Some 67 operations fall on each of the
// 300 keys, so keys come, go and come back often.
TEST(KeyTable, AgreesWithAMapThroughCollidingInsertsAndErases) {
    std::mt19937_64 random(17);
    std::vector<std::uint64_t> keys(300);
    for (auto& k : keys)
        k = random();
    // Only the addresses of these matter. The vector never grows, so the pointers in the table and
    // the model stay valid.
    std::vector<MessageFile> files(keys.size());
    KeyTable table;
    std::map<std::uint64_t, MessageFile*> model;
    for (int op = 0; op < 20000; ++op) {
        const std::size_t i = random() % keys.size();
        const std::uint64_t key = keys[i];
        MessageFile* m = &files[random() % files.size()];
        switch (random() % 4) {
        case 0:
        case 1: {
            const bool added = table.Insert(key, m);
            // emplace keeps the old entry when the key exists, so Insert must return false then
            // and leave the first message in place.
            ASSERT_EQ(added, model.emplace(key, m).second) << op;
            break;
        }
        case 2: { // an erase only takes away the key of that very message
            // For a present key, about half the erases name its real owner. The others name a
            // random message, nearly always a wrong one, and must leave the entry alone.
            MessageFile* owner = model.count(key) && random() % 2 ? model[key] : m;
            table.Erase(key, owner);
            if (model.count(key) && model[key] == owner)
                model.erase(key);
            break;
        }
        case 3:
            // Set is tried only on keys that are present.
            if (model.count(key)) {
                table.Set(key, m);
                model[key] = m;
            }
            break;
        }
        if (op % 97 == 0) {
            // Absent keys are looked up too and must give null. Asking count first keeps model[k]
            // from adding an entry.
            for (std::uint64_t k : keys)
                ASSERT_EQ(table.Find(k), model.count(k) ? model[k] : nullptr) << "after op " << op;
        }
    }
    // The last check in the loop is at operation 19982, so this one covers the 17 after it.
    for (std::uint64_t k : keys)
        EXPECT_EQ(table.Find(k), model.count(k) ? model[k] : nullptr);
}

} // namespace
