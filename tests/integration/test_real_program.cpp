// The real callnote program as the desktop runs it: started as a process in a world of its own (a
// temporary mailroom, settings and runtime directories, no session bus), reached by the launcher and by
// a second copy, and ended by the session's SIGTERM.

#include "app/Settings.h"
#include "mail/Mapi.h"
#include "message/PhoneMessage.h"
#include "platform/mailroom/Mailroom.h"
#include "platform/mailroom/MailroomService.h"
#include "tests/support/RunToEnd.h"
#include "tests/support/TestWorld.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <functional>
#include <set>
#include <sys/wait.h>

using namespace callnote;

namespace {

// Polls `done` until it holds or `ms` have passed.
bool Within(int ms, const std::function<bool()>& done) {
    // The condition is asked before the clock in each round, so one that comes true during the
    // last sleep still counts, and one that holds at once returns without a wait.
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(20);
    }
    return true;
}

using tests::Finished;

class RealProgramTest : public tests::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Programs started by the tests inherit this environment. The address names a socket that
        // is not made here, so they cannot reach the bus of the session the tests run in.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(runtimeDir()) + "/no-bus");
        mailroom_ = root() + "/mailroom";
        ASSERT_TRUE(platform::mailroom::CreateMailroom(mailroom_));
        ASSERT_TRUE(platform::mailroom::AddMailbox(mailroom_, "alice", "Alice Adams"));
        ASSERT_TRUE(platform::mailroom::AddMailbox(mailroom_, "bob", "Bob Smith"));
        WriteFile(configDir() + "MAILPROF.INI",
                  "[Profile]\nService=mailroom\n[Mailroom]\nPath=" + mailroom_.toUtf8() + "\nMailbox=bob\n");
        // The desktop's message sound, as a player that notes each chime.
        const QString bin = root() + "/bin";
        WriteFile(bin + "/canberra-gtk-play", "#!/bin/sh\necho chime >> '" + ChimesFile().toUtf8() + "'\n");
        QFile::setPermissions(bin + "/canberra-gtk-play", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        path_ = qgetenv("PATH");
        // The directory goes in front, so that this script is found before an installed player. It
        // must be there before the program starts, since a process gets its environment at its
        // start.
        qputenv("PATH", QFile::encodeName(bin) + ":" + path_);
    }
    void TearDown() override {
        // A test that stops at a failed ASSERT leaves its program running, and being detached it
        // does not end with the test. SIGKILL also ends one that hangs.
        for (qint64 pid : started_)
            kill(pid_t(pid), SIGKILL);
        qputenv("PATH", path_);
        TestWorld::TearDown();
    }

    QString ChimesFile() const { return root() + "/chimes"; }
    int Chimes() const { return int(ReadFile(ChimesFile()).count("chime")); }
    // Takes the text after the nine characters of "PokeHWND=" up to the end of the line; trimming
    // drops a CR, so "PokeHWND=4711\r\n" gives "4711". Without the key the result is empty, which
    // toLongLong() turns into 0.
    QString Poke() const {
        const QByteArray ini = ReadFile(configDir() + "CNOTE.INI");
        const qsizetype at = ini.indexOf("PokeHWND=");
        return at < 0 ? QString() : QString::fromLatin1(ini.mid(at + 9).split('\n').value(0).trimmed());
    }

    // Alice sends Bob a phone message through the mailroom; its id in Bob's mailbox.
    QString Deliver(const QString& caller) {
        platform::mailroom::MailroomService alice;
        mail::LHANDLE session = 0;
        EXPECT_EQ(alice.LogonTo(mailroom_, "alice", session), 0u);
        mail::MapiRecipDesc bob;
        EXPECT_EQ(alice.MAPIResolveName(session, 0, "bob", 0, 0, bob), 0u);
        bob.RecipClass = mail::MAPI_TO;
        message::PhoneMessage msg;
        msg[message::Date] = "05/06/26";
        msg[message::Time] = "9:15 AM";
        msg[message::To] = "Bob Smith";
        msg[message::CallerName] = caller;
        msg[message::Phone] = "555-0100";
        mail::MapiMessage out;
        out.Subject = message::BuildSubject(msg);
        out.NoteText = message::BuildMessageText(msg);
        out.MessageType = app::MessageClass;
        out.RecipCount = 1;
        EXPECT_EQ(alice.MAPISendMail(session, 0, out, {bob}, std::vector<mail::MapiFileDesc>(1), 0, 0), 0u);
        // The lookup goes by the caller's name in the subject and takes the first match, so the
        // callers within one test must differ.
        return IdOf(caller);
    }
    // The id of the phone message from this caller in Bob's mailbox, read without marking it read.
    QString IdOf(const QString& caller) {
        platform::mailroom::MailroomService peek;
        mail::LHANDLE session = 0;
        if (peek.LogonTo(mailroom_, "bob", session) != 0)
            return {};
        QString id;
        // The id is both seed and result: empty, it starts at the first message, and afterwards
        // each call goes on from the one just found. A message that cannot be read or has another
        // subject is passed over.
        while (peek.MAPIFindNext(session, 0, app::MessageClass, id, 0, 0, id) == 0) {
            mail::MapiMessage m;
            mail::MapiRecipDesc from;
            std::vector<mail::MapiRecipDesc> to;
            std::vector<mail::MapiFileDesc> files;
            if (peek.MAPIReadMail(session, 0, id, mail::MAPI_PEEK | mail::MAPI_ENVELOPE_ONLY, 0, m, from, to, files) ==
                    0 &&
                m.Subject.contains(caller))
                return id;
        }
        return {};
    }
    // Read in the store: its Maildir file carries the Seen flag.
    bool IsRead(const QString& caller) const {
        // The search covers cur/ alone, so a message still in new/ counts as unread. The flags
        // follow ":2,": a name ending in ":2,FS" gives "FS" and is read, one ending in ":2," gives
        // nothing and is not.
        for (const QString& f : QDir(mailroom_ + "/bob/cur").entryList(QDir::Files)) {
            const QString path = mailroom_ + "/bob/cur/" + f;
            if (ReadFile(path).contains(caller.toUtf8()))
                return f.section(":2,", 1).contains('S');
        }
        return false;
    }

    // Starts the program and waits until it names itself in "PokeHWND".
    qint64 StartProgram() {
        qint64 pid = 0;
        QProcess p;
        p.setProgram(QStringLiteral(CALLNOTE_PROGRAM));
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        if (!p.startDetached(&pid))
            return 0;
        // Noted before the wait, so that a program that starts but does not name itself in time is
        // still killed in TearDown.
        started_.insert(pid);
        return Within(10000, [&] { return Poke() == QString::number(pid); }) ? pid : 0;
    }
    static Finished RunToEnd(const QString& program, const QStringList& args, int ms = 15000) {
        return tests::RunToEnd(program, args, ms);
    }
    static Finished Launch(const QString& command, const QString& id) {
        return RunToEnd(CALLNOTE_LAUNCH, {"--program", CALLNOTE_PROGRAM, command, id});
    }
    void Register() { ASSERT_EQ(RunToEnd(CALLNOTE_LAUNCH, {"register"}).exitCode, 0); }

    // The state letter stands two characters after the name's closing bracket, as in "4711
    // (callnote) S 1". The last ')' is sought because the name may hold brackets itself. A zombie
    // (Z) still has its /proc entry until its parent collects it, so it counts as ended, like a
    // process whose file is gone and reads as empty.
    static bool Alive(qint64 pid) {
        const QByteArray stat = ReadFile(QStringLiteral("/proc/%1/stat").arg(pid));
        const qsizetype close = stat.lastIndexOf(')');
        return close > 0 && close + 2 < stat.size() && stat[close + 2] != 'Z' && stat[close + 2] != 'X';
    }
    // Ends the program as the desktop session does.
    bool End(qint64 pid) {
        kill(pid_t(pid), SIGTERM);
        return Within(10000, [&] { return !Alive(pid); });
    }

    QString mailroom_;
    QByteArray path_;
    std::set<qint64> started_;
};

TEST_F(RealProgramTest, TheRunningDeskShowsWhatItIsHandedFetchesOnDeliveryAndStaysTheOnlyCopy) {
    const QString first = Deliver("John Doe");
    const qint64 pid = StartProgram();
    ASSERT_NE(pid, 0);
    ASSERT_TRUE(Within(10000, [&] { return Chimes() == 1; })) << "the first fetch found an unread message";
    EXPECT_FALSE(IsRead("John Doe")) << "listing does not read it";

    Register();
    const Finished open = Launch("open", first);
    EXPECT_EQ(open.exitCode, 0) << open.err.toStdString();
    EXPECT_TRUE(Within(5000, [&] { return IsRead("John Doe"); })) << "the running copy shows the message";

    const QString second = Deliver("Jane Roe");
    const Finished delivered = Launch("delivered", second);
    EXPECT_EQ(delivered.exitCode, 0) << delivered.err.toStdString();
    EXPECT_TRUE(Within(5000, [&] { return Chimes() == 2; })) << "its fetch announced the new message";
    EXPECT_FALSE(IsRead("Jane Roe"));

    // A second plain start hands over and ends without taking the receiver; so does any command line
    // that is no launch request and none of the program's two options, a Qt option's value included.
    const QStringList plainStarts[] = {{}, {"-x"}, {"--frobnicate", "7"}, {"-h"}, {"-qwindowtitle", "--help"}};
    for (const QStringList& args : plainStarts) {
        const Finished again = RunToEnd(CALLNOTE_PROGRAM, args, 10000);
        EXPECT_EQ(again.exitCode, 0) << args.join(' ').toStdString() << ": " << again.err.toStdString();
        EXPECT_EQ(again.out, "") << args.join(' ').toStdString();
        // The pid must be unchanged after the second copy has ended: that copy wrote neither its
        // own pid on starting nor "0" on leaving.
        EXPECT_EQ(Poke(), QString::number(pid));
        EXPECT_TRUE(Alive(pid));
    }
    const Finished help = RunToEnd(CALLNOTE_PROGRAM, {"-x", "--help"}, 10000);
    EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.contains("--version")) << help.out.toStdString();
    const Finished version = RunToEnd(CALLNOTE_PROGRAM, {"--version"}, 10000);
    EXPECT_EQ(version.exitCode, 0) << version.err.toStdString();
    EXPECT_TRUE(version.out.startsWith("callnote ")) << version.out.toStdString();

    ASSERT_TRUE(End(pid));
    // The "0" shows that the program handled SIGTERM and cleaned up; a process that simply died of
    // the signal would have left its pid here.
    EXPECT_EQ(Poke(), "0");
}

TEST_F(RealProgramTest, OpenWithNoCopyRunningStartsOneThatShowsTheMessageAfterItsFirstFetch) {
    // A second unread message, delivered first, shows that the new copy opens the one asked for
    // and not just the first it finds.
    Deliver("Someone Else");
    const QString id = Deliver("John Doe");
    Register();
    const Finished open = Launch("open", id);
    EXPECT_EQ(open.exitCode, 0) << open.err.toStdString();
    qint64 pid = 0;
    ASSERT_TRUE(Within(10000, [&] {
        // The launcher starts the program, so its pid is not known here and is learnt from the
        // settings file. A missing key and "0" both give 0 and keep the wait going.
        pid = Poke().toLongLong();
        return pid > 0;
    }));
    started_.insert(pid);
    EXPECT_TRUE(Within(10000, [&] { return IsRead("John Doe"); }));
    EXPECT_FALSE(IsRead("Someone Else"));

    ASSERT_TRUE(End(pid));
    EXPECT_EQ(Poke(), "0");
}

} // namespace
