// The mailroom's store as other programs see it and change it: deliveries appear whole, files dropped in
// under names of any length are read, a directory stamp that did not move does not hide a delivery, and
// a mailbox that cannot be read is a failure, never an empty list. And the logon of the desk: a failing
// service is a failed logon.

#include "app/State.h"
#include "mail/Mapi.h"
#include "mail/QuickStart.h"
#include "platform/mailroom/Maildir.h"
#include "platform/mailroom/Mailroom.h"
#include "platform/mailroom/MailroomService.h"
#include "startup/StartUp.h"
#include "tests/desk/ForwardingService.h"
#include "tests/mail/MailroomFixture.h"
#include "tests/support/RowsTouched.h"
#include "tests/support/Wait.h"
#include "util/Prompt.h"
#include "windows/IconTagList.h"
#include "windows/MainMsg.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <stdexcept>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace callnote;
using namespace callnote::mail;

namespace {

class MailroomStore : public tests::MailroomFixture {
protected:
    void TearDown() override {
        startup::CloseMainWindow();
        MailroomFixture::TearDown();
    }
    QString Box(const QString& box) const { return platform::mailroom::MailboxPath(room, box); }

    static QByteArray Message(const QString& subject, const QString& cls = tests::kPhoneClass) {
        return "From: Alice Smith <alice@mailroom.invalid>\nTo: Bob Jones <bob@mailroom.invalid>\nSubject: " +
               subject.toUtf8() + "\nX-Message-Class: " + cls.toUtf8() + "\n\nNAME:\t" + subject.toUtf8() + "\r\n";
    }

    // Another program's delivery: the whole file in tmp/, then renamed into new/.
    void Drop(const QString& box, const QString& unique, const QByteArray& bytes) {
        WriteFile(Box(box) + "/tmp/" + unique, bytes);
        ASSERT_TRUE(QDir().rename(Box(box) + "/tmp/" + unique, Box(box) + "/new/" + unique));
    }

    static void SetMtime(const QString& dir, const timespec& when) {
        const timespec times[2] = {when, when};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(dir).constData(), times, 0), 0);
    }
    static timespec Mtime(const QString& dir) {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(dir).constData(), &st), 0);
        return st.st_mtim;
    }

    static QString FirstAsked() {
        const auto asked = util::prompts::TakeAsked();
        return asked.empty() ? QString() : asked[0].text;
    }

    void UseProfileOf(const QString& box) {
        WriteFile(configDir() + "MAILPROF.INI", "[Profile]\nService=mailroom\n[Mailroom]\nPath=" + room.toUtf8() +
                                                    "\nMailbox=" + box.toUtf8() + "\n");
    }
};

TEST_F(MailroomStore, ADeliveryAppearsInNewOnlyWholeByARename) {
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(Box("bob") + "/new").constData(),
                                  IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO),
              0);
    auto alice = LogOn("alice");
    ASSERT_EQ(Send(alice, {To("bob")}, "watched", "a body long enough to be written in pieces\r\n"), SUCCESS_SUCCESS);

    alignas(inotify_event) char buffer[4096];
    int moves = 0, others = 0;
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;)
        for (char* p = buffer; p < buffer + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(p);
            (e->mask & IN_MOVED_TO ? moves : others) += 1;
            p += sizeof(inotify_event) + e->len;
        }
    ::close(watch);
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(others, 0) << "nothing is created or written in new/ itself";
    EXPECT_EQ(Files("bob", "new").size(), 1);
}

TEST_F(MailroomStore, FilesDroppedInUnderLongUniqueNamesGetIdsThatReadThem) {
    auto bob = LogOn("bob");
    const std::vector<int> lengths = {99, 100, 120};
    for (int length : lengths) {
        QString unique = QString("1700000000.M%1P7.").arg(length);
        unique += QString(length - unique.size(), 'h');
        ASSERT_EQ(unique.size(), length);
        Drop("bob", unique, Message(QString("name of %1").arg(length)));
    }
    const QStringList ids = Ids(bob);
    ASSERT_EQ(ids.size(), 3);
    QStringList subjects;
    for (const QString& id : ids) {
        EXPECT_TRUE(platform::mailroom::IsValidMessageId(id)) << id.toStdString();
        const auto r = ReadMail(bob, id, MAPI_PEEK);
        EXPECT_EQ(r.rc, SUCCESS_SUCCESS) << id.toStdString();
        subjects << r.message.Subject;
    }
    subjects.sort();
    EXPECT_EQ(subjects, (QStringList{"name of 100", "name of 120", "name of 99"}));
}

TEST_F(MailroomStore, ADeliveryThatLeavesNewWithTheSameTimestampIsStillListed) {
    // An old stamp, so the service trusts it.
    const timespec old{::time(nullptr) - 600, 0};
    SetMtime(Box("bob") + "/new", old);
    SetMtime(Box("bob") + "/cur", old);
    auto bob = LogOn("bob");
    Drop("bob", "1700000000.M1P1.first", Message("first"));
    SetMtime(Box("bob") + "/new", old);
    ASSERT_EQ(Ids(bob).size(), 1);

    Drop("bob", "1700000000.M2P1.second", Message("second"));
    SetMtime(Box("bob") + "/new", old);
    const timespec now = Mtime(Box("bob") + "/new");
    ASSERT_EQ(now.tv_sec, old.tv_sec);
    ASSERT_EQ(now.tv_nsec, old.tv_nsec);
    EXPECT_EQ(Ids(bob).size(), 2) << "the timestamp alone does not say new/ is unchanged";
}

// Two changes of new/ inside one timestamp tick leave it with the same modification and change times
// (the kernel stamps folders with a clock that moves in ticks of a few milliseconds): the second delivery
// still shows at the next look, as the watch reports it. Tried until two changes fall in one tick.
TEST_F(MailroomStore, ASecondDeliveryInTheSameTimestampTickShowsAtTheNextLook) {
    const timespec old{::time(nullptr) - 600, 0};
    SetMtime(Box("bob") + "/new", old);
    SetMtime(Box("bob") + "/cur", old);
    auto bob = LogOn("bob");
    const auto changed = [&] {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(Box("bob") + "/new").constData(), &st), 0);
        return st.st_ctim;
    };
    qsizetype listed = Ids(bob).size();
    bool oneTick = false;
    for (int attempt = 0; attempt < 500 && !oneTick; ++attempt) {
        Drop("bob", QStringLiteral("1700000000.M%1P1.first").arg(attempt), Message("first"));
        SetMtime(Box("bob") + "/new", old);
        ASSERT_EQ(Ids(bob).size(), ++listed);
        const timespec before = changed();
        Drop("bob", QStringLiteral("1700000000.M%1P2.second").arg(attempt), Message("second"));
        SetMtime(Box("bob") + "/new", old);
        const timespec after = changed();
        oneTick = before.tv_sec == after.tv_sec && before.tv_nsec == after.tv_nsec;
        ASSERT_EQ(Ids(bob).size(), ++listed) << (oneTick ? "in one tick" : "in two ticks");
    }
    if (!oneTick)
        GTEST_SKIP() << "no two changes of new/ fell into one timestamp tick on this machine";
}

// Each way a mailbox can be closed to its owner. Root reads any directory whatever its mode, so the
// modes are only tried for another user; a file where the directory belongs holds for everyone.
struct Closed {
    const char* name;
    bool needsNonRoot;
    std::function<void(const QString& box)> close;
};

std::vector<Closed> ClosedMailboxes() {
    const auto replace = [](const QString& dir) {
        ASSERT_TRUE(QDir(dir).removeRecursively());
        QFile f(dir);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    return {
        {"cur/ is a file", false, [=](const QString& box) { replace(box + "/cur"); }},
        {"new/ and cur/ closed", true,
         [](const QString& box) {
             for (const char* sub : {"/new", "/cur"})
                 ASSERT_EQ(::chmod(QFile::encodeName(box + sub).constData(), 0), 0);
         }},
    };
}

TEST_F(MailroomStore, AnUnreadableMailboxFailsTheLogonAndTheFetchInsteadOfLookingEmpty) {
    for (const Closed& way : ClosedMailboxes()) {
        SCOPED_TRACE(way.name);
        if (way.needsNonRoot && ::geteuid() == 0)
            continue;
        auto alice = LogOn("alice");
        ASSERT_EQ(Send(alice, {To("carol")}, "waiting", "NAME:\twaiting\r\n"), SUCCESS_SUCCESS);

        // After the logon: the enumeration fails, which the fetch takes as a passing fault.
        auto carol = LogOn("carol");
        ASSERT_EQ(Ids(carol).size(), 1);
        way.close(Box("carol"));
        QString id;
        const ULONG rc = carol->MAPIFindNext(carol.session, 0, tests::kPhoneClass, {}, 0, 0, id);
        EXPECT_NE(rc, SUCCESS_SUCCESS);
        EXPECT_NE(rc, MAPI_E_NO_MESSAGES) << "not an empty mailbox";

        // At the logon: a failure with its number, not the logon dialog and not an empty list.
        platform::mailroom::MailroomService fresh;
        LHANDLE session = 7;
        EXPECT_EQ(fresh.LogonTo(room, "carol", session), MAPI_E_FAILURE);
        EXPECT_EQ(session, 0u);
        UseProfileOf("carol");
        SetMailService(nullptr);
        util::prompts::QueueAnswer(util::Answer::Ok);
        startup::StartUp();
        EXPECT_EQ(FirstAsked(), "Error logging in to Mail session.  Error # 2");
        EXPECT_TRUE(app::State().ExitRunning);
        startup::CloseMainWindow();
        app::ResetState();

        // Open again for the next way.
        for (const char* sub : {"/new", "/cur"}) {
            const QString dir = Box("carol") + sub;
            ::chmod(QFile::encodeName(dir).constData(), 0700);
            if (!QFileInfo(dir).isDir()) {
                QFile::remove(dir);
                QDir().mkpath(dir);
            }
        }
        for (const QString& f : Files("carol", "new"))
            QFile::remove(Box("carol") + "/new/" + f);
    }
}

// A service whose logon throws: the desk reports a failed logon and goes no further.
class ThrowingLogon final : public tests::ForwardingService {
public:
    using ForwardingService::ForwardingService;
    ULONG MAPILogon(UiParam, const QString&, const QString&, ULONG, ULONG, LHANDLE& session) override {
        session = 42;
        throw std::runtime_error("the service broke");
    }
    ULONG MAPIFindNext(LHANDLE, UiParam, const QString&, const QString&, ULONG, ULONG, QString& id) override {
        ++enumerations;
        id.clear();
        return MAPI_E_NO_MESSAGES;
    }
    int enumerations = 0;
};

TEST_F(MailroomStore, ALogonThatThrowsIsAFailedLogonWithItsBox) {
    UseProfileOf("bob");
    platform::mailroom::MailroomService real;
    auto throwing = std::make_unique<ThrowingLogon>(real);
    ThrowingLogon& watched = *throwing;
    SetMailService(std::move(throwing));
    util::prompts::QueueAnswer(util::Answer::Ok);
    startup::StartUp();
    EXPECT_EQ(FirstAsked(), "Error logging in to Mail session.  Error # 2");
    EXPECT_TRUE(app::State().ExitRunning);
    EXPECT_EQ(app::State().MailSession, 0u) << "no session from a logon that failed";
    EXPECT_EQ(watched.enumerations, 0) << "start-up went no further";
}

} // namespace

namespace {

// The desk's list as it shows it, top to bottom: id and unread mark.
QStringList Listed() {
    QStringList out;
    if (windows::MainMsg* w = startup::MainWindow())
        for (int row = 0; row < w->ListCount(); ++row)
            out << w->ListId(row) + (w->ListUnread(row) ? " unread" : " read");
    return out;
}

TEST_F(MailroomStore, AStartFromAStaleIndexComesRowByRowToTheListOfAFreshFetch) {
    for (int i = 0; i < 4; ++i)
        Drop("bob", QString::fromStdString(platform::mailroom::Maildir::NewUniqueName()),
             Message(QString("caller %1").arg(i)));
    UseProfileOf("bob");
    SetMailService(nullptr);
    startup::StartUp();
    ASSERT_EQ(Listed().size(), 4);
    startup::CloseMainWindow();
    app::ResetState();
    SetMailService(nullptr); // the index is written by the time the service is gone

    // While the desk was closed: one message deleted, one delivered, one read by another program.
    const QStringList waiting = Files("bob", "new");
    ASSERT_EQ(waiting.size(), 4);
    const QString gone = platform::mailroom::MessageIdFor(waiting[0].toStdString());
    ASSERT_TRUE(QFile::remove(Box("bob") + "/new/" + waiting[0]));
    Drop("bob", QString::fromStdString(platform::mailroom::Maildir::NewUniqueName()), Message("came later"));
    ASSERT_TRUE(QFile::rename(Box("bob") + "/new/" + waiting[1], Box("bob") + "/cur/" + waiting[1] + ":2,S"));

    // What a fresh fetch lists; that logon brings the index up to date, so the stale one is put back.
    const QByteArray indexPath = platform::mailroom::Maildir(Box("bob")).IndexPath();
    QFile index(QFile::decodeName(indexPath));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    const QByteArray stale = index.readAll();
    index.close();
    QStringList fresh;
    {
        auto desk = LogOn("bob");
        for (const QString& id : Ids(desk))
            fresh.prepend(id + ((ReadMail(desk, id, MAPI_ENVELOPE_ONLY | MAPI_PEEK).message.Flags & MAPI_UNREAD)
                                    ? " unread"
                                    : " read"));
    }

    WriteFile(QFile::decodeName(indexPath), stale);
    SetMailService(nullptr);
    startup::StartUp();
    ASSERT_NE(startup::MainWindow(), nullptr);
    // First the rows the index held, the deleted message among them; then, once the folders are checked,
    // the rows a fresh fetch gives, told to the list one by one.
    const QStringList first = Listed();
    EXPECT_TRUE(first.filter(gone).size() == 1) << first.join(", ").toStdString();
    tests::RowsTouched touched;
    const tests::CountRowsTouched counting(startup::MainWindow()->lbMsgs()->rows(), touched);
    ASSERT_WAIT_EQ(Listed(), fresh, 10000);
    EXPECT_EQ(touched.resets, 0);
    EXPECT_EQ(touched.removed, 1);
    EXPECT_EQ(touched.inserted, 1);
}

// A first start, without an index, on a mailbox too big to read before the first paint: the newest
// rows from the newest files when the start returns, then, once the rest is read behind the window, the
// rows a fresh fetch gives, inserted below them.
TEST_F(MailroomStore, AFirstStartShowsTheNewestFilesThenTheListOfAFreshFetch) {
    // Older files of other programs, enough that the start does not read the mailbox whole first.
    for (int i = 0; i < 1000; ++i)
        Drop("bob", QString("1000000000.M%1P1.old").arg(i, 6, 10, QChar('0')), Message("plain", QString()));
    for (int i = 0; i < 40; ++i)
        Drop("bob", QString::fromStdString(platform::mailroom::Maildir::NewUniqueName()),
             Message(QString("caller %1").arg(i)));
    QStringList fresh;
    {
        auto desk = LogOn("bob");
        for (const QString& id : Ids(desk))
            fresh.prepend(id + " unread");
    }
    ASSERT_EQ(fresh.size(), 40);
    QFile::remove(QFile::decodeName(platform::mailroom::Maildir(Box("bob")).IndexPath()));
    UseProfileOf("bob");
    SetMailService(nullptr);
    startup::StartUp();
    ASSERT_NE(startup::MainWindow(), nullptr);
    const QStringList first = Listed();
    auto* quick = mail::QuickStartOf(mail::Mapi());
    ASSERT_TRUE(quick && quick->WhenChecked(app::State().MailSession, [] {})) << "the start read the mailbox whole";
    ASSERT_LT(first.size(), fresh.size());
    EXPECT_GE(first.size(), startup::MainWindow()->lbMsgs()->RowsInView());
    EXPECT_EQ(first, fresh.mid(0, first.size())) << "the newest first";
    tests::RowsTouched touched;
    const tests::CountRowsTouched counting(startup::MainWindow()->lbMsgs()->rows(), touched);
    ASSERT_WAIT_EQ(Listed(), fresh, 10000);
    EXPECT_EQ(touched.resets, 0);
    EXPECT_EQ(touched.removed, 0);
    EXPECT_EQ(touched.inserted, fresh.size() - first.size());
    EXPECT_EQ(app::State().UnreadCount, 40);
    EXPECT_TRUE(QFile::exists(QFile::decodeName(platform::mailroom::Maildir(Box("bob")).IndexPath())));
}

} // namespace
