// Copies of the program meeting each other as real processes: the second copy hands over and ends, a
// stale handle never stops a start, and delivery notices reach the running copy or the standalone
// notifier.

#include "platform/Profile.h"
#include "platform/launcher/ParameterBlock.h"
#include "tests/handoff/Copies.h"

#include <QFile>
#include <sys/wait.h>
#include <unistd.h>

namespace callnote::tests {
namespace {

// Hand-off texts put one command digit directly before this id, so an open request arrives as "1"
// followed by the whole string.
const QString Id = QStringLiteral("0123456789abcdef.1700000000.M1P2.host");

// Reads and writes the same CNOTE.INI entry as the started copies, so a test can check the handle
// a copy left there or plant another before the next start.
class CopiesTest : public CopiesWorld {
protected:
    // A missing entry reads as 0, the same value that SetPokeHWND(0) stores.
    int PokeHWND() const { return platform::GetPrivateProfileInt("DO NOT CHANGE", "PokeHWND", 0, "CNOTE.INI"); }
    void SetPokeHWND(qint64 handle) {
        platform::WritePrivateProfileString("DO NOT CHANGE", "PokeHWND", QString::number(handle), "CNOTE.INI");
    }
    // Waits until the copy has logged `event` (the log is written before the sender is answered, but a
    // copy that is told "DONE" may end before the test reads).
    bool CopyLogged(qint64 pid, const QString& event, int ms = 5000) const {
        QElapsedTimer t;
        t.start();
        while (!EventsOf(pid).contains(event) && t.elapsed() < ms)
            QThread::msleep(10);
        // The log is read once more after the loop, so an event that arrives just as the time runs
        // out still counts.
        return EventsOf(pid).contains(event);
    }
};

TEST_F(CopiesTest, ASecondCopyBringsTheFirstForwardAndEndsWithoutAWindow) {
    const qint64 first = StartCopy({});
    ASSERT_NE(first, 0) << Log().join('\n').toStdString();
    // The stored handle is the pid of the running copy, which is why it can be compared with what
    // StartCopy returns.
    EXPECT_EQ(PokeHWND(), first);

    const Finished second = Copy({});
    EXPECT_EQ(second.exitCode, 0);
    ASSERT_EQ(Pids().size(), 2u) << Log().join('\n').toStdString();
    const qint64 secondPid = *std::find_if(Pids().begin(), Pids().end(), [&](qint64 p) { return p != first; });
    EXPECT_EQ(EventsOf(secondPid), QStringList{QStringLiteral("end")});
    // The whole list is compared, so an extra or reordered event fails the test. The second copy's
    // plain start arrives as command 0 and becomes "activate"; "not on bus" follows from SetUp
    // pointing the bus address at a socket that does not exist.
    EXPECT_EQ(EventsOf(first),
              (QStringList{QStringLiteral("startup 0 "), QStringLiteral("not on bus"), QStringLiteral("listening"),
                           QStringLiteral("run"), QStringLiteral("received 0"), QStringLiteral("activate")}));
    // The second copy must leave the handle alone, or later copies would look for a process that
    // has already ended.
    EXPECT_EQ(PokeHWND(), first);
}

TEST_F(CopiesTest, AStaleOrForeignPokeHWNDLeadsToANormalStartThatRewritesIt) {
    const pid_t dead = fork();
    if (dead == 0)
        _exit(0);
    // Reaping the child frees its pid. Without this it would stay a zombie and the handle would
    // still name an existing process.
    waitpid(dead, nullptr, 0);
    // The second kind of handle: a live process that is not a copy of the program.
    QProcess stranger;
    stranger.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(stranger.waitForStarted());

    // A copy killed while running leaves its socket behind as well as its handle.
    const qint64 killed = StartCopy({});
    ASSERT_NE(killed, 0);
    kill(pid_t(killed), SIGKILL);
    // SIGKILL takes effect asynchronously, so the test waits until the copy is gone before using
    // its pid as a stale handle.
    ASSERT_TRUE(Ends(killed));

    for (const qint64 handle : {qint64(dead), stranger.processId(), killed}) {
        // Planted anew on each pass, because the copy started in the pass before has written its
        // own pid over the entry.
        SetPokeHWND(handle);
        QElapsedTimer t;
        t.start();
        const qint64 copy = StartCopy({});
        ASSERT_NE(copy, 0) << handle;
        // StartCopy alone would allow 10 seconds. The tighter limit catches a start that succeeds
        // only after a long wait on a handle nobody answers.
        EXPECT_LT(t.elapsed(), 5000);
        EXPECT_EQ(EventsOf(copy).value(0), QStringLiteral("startup 0 ")) << handle;
        EXPECT_EQ(PokeHWND(), copy);
        kill(pid_t(copy), SIGKILL);
    }
    stranger.kill();
    stranger.waitForFinished();
}

TEST_F(CopiesTest, ACommandLineThatNamesNoBlockIsAPlainStart) {
    const std::uint16_t handle = platform::launcher::WriteParameterBlock(1, Id);
    ASSERT_NE(handle, 0);
    // The block is named by four upper-case hex digits padded with zeros: handle 0x2B becomes
    // "002B". The loop below then tries "002B0", "/002B" and "x", none of which may be taken for
    // it.
    const QString digits = QStringLiteral("%1").arg(handle, 4, 16, QLatin1Char('0')).toUpper();
    for (const QString& line : {digits + QStringLiteral("0"), QStringLiteral("/") + digits, QStringLiteral("x")}) {
        const qint64 copy = StartCopy({line});
        ASSERT_NE(copy, 0) << line.toStdString();
        EXPECT_EQ(EventsOf(copy).value(0), QStringLiteral("startup 0 ")) << line.toStdString();
        EXPECT_FALSE(platform::launcher::IsReleased(handle)) << "the block was not touched";
        kill(pid_t(copy), SIGKILL);
    }
    // Lower case and surrounding spaces still name the block. This start takes command 1 and the
    // id from it and releases it, which also shows that the refused lines above had left it
    // usable.
    const qint64 copy = StartCopy({QStringLiteral(" ") + digits.toLower() + QStringLiteral(" ")});
    ASSERT_NE(copy, 0);
    EXPECT_EQ(EventsOf(copy).value(0), QStringLiteral("startup 1 ") + Id);
    EXPECT_TRUE(platform::launcher::IsReleased(handle));
}

TEST_F(CopiesTest, LaunchesForAPhoneMessageReachTheRunningCopy) {
    WriteFile(configDir() + QStringLiteral("MAILCLNT.INI"),
              "[Custom Messages]\nIPM.CallnoteSlip.PhoneMsg=1;x;;;;;11\n");
    const qint64 running = StartCopy({});
    ASSERT_NE(running, 0);

    Finished run = Launch({QStringLiteral("delivered"), Id});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(CopyLogged(running, QStringLiteral("fetch")));
    // No wait is needed here: the copy logs "received" before it acts, so once "fetch" is in the
    // log this line is too.
    EXPECT_TRUE(EventsOf(running).contains(QStringLiteral("received 7") + Id));

    run = Launch({QStringLiteral("open"), Id});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(CopyLogged(running, QStringLiteral("open ") + Id));
    EXPECT_TRUE(EventsOf(running).contains(QStringLiteral("received 1") + Id));

    // Each launched copy only handed over and ended.
    for (qint64 pid : Pids())
        if (pid != running) {
            EXPECT_EQ(EventsOf(pid), QStringList{QStringLiteral("end")});
        }
    // Three pids are the running copy and one copy for each of the two launches; the launcher
    // itself writes nothing to the log.
    EXPECT_EQ(Pids().size(), 3u);
}

TEST_F(CopiesTest, TwoDeliveryNoticesWithNoCopyRunningShowOneNotifier) {
    Finished run = Launch({QStringLiteral("delivered"), Id});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Launch reports only its own exit code, so the notifier's pid has to be found through the
    // log.
    const qint64 notifier = WaitFor(QStringLiteral("notifier Callnote Notifier"));
    ASSERT_NE(notifier, 0) << Log().join('\n').toStdString();
    // Waiting for "run" ensures that the notifier's signal is connected before the second notice
    // is sent.
    ASSERT_TRUE(CopyLogged(notifier, QStringLiteral("run")));
    EXPECT_FALSE(EventsOf(notifier).contains(QStringLiteral("startup 7 ")));
    EXPECT_EQ(PokeHWND(), 0) << "a notifier is no running copy";

    run = Launch({QStringLiteral("delivered"), Id});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(CopyLogged(notifier, QStringLiteral("notifier forward")));
    ASSERT_EQ(Pids().size(), 2u);
    for (qint64 pid : Pids())
        if (pid != notifier) {
            EXPECT_EQ(EventsOf(pid), QStringList{QStringLiteral("end")});
            // "end" is logged just before main returns, so the process may live a moment longer
            // than its last line.
            EXPECT_TRUE(Ends(pid));
        }
    EXPECT_TRUE(Alive(notifier));
}

TEST_F(CopiesTest, TheRunningCopyServesTheMessagesTopicOnTheSessionBus) {
    // Destroying a QProcess kills its process, so the bus does not outlive the test when an
    // assertion returns early.
    QProcess bus;
    bus.start(QStringLiteral("dbus-daemon"),
              {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (!bus.waitForStarted(5000))
        GTEST_SKIP() << "no dbus-daemon";
    ASSERT_TRUE(bus.waitForReadyRead(5000));
    // The daemon prints its address as a line on standard output, descriptor 1. Set in this
    // process after SetUp, it replaces the dead address and is inherited by the copies and by
    // dbus-send.
    const QByteArray address = bus.readLine().trimmed();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);

    const qint64 first = StartCopy({});
    ASSERT_NE(first, 0);
    EXPECT_TRUE(EventsOf(first).contains(QStringLiteral("on bus")));
    // A second main window (here forced by a stale-looking PokeHWND) finds the name taken and leaves it.
    SetPokeHWND(0);
    const qint64 second = StartCopy({});
    ASSERT_NE(second, 0);
    EXPECT_TRUE(EventsOf(second).contains(QStringLiteral("not on bus")));

    // The first character is the command and the rest the message id: "7" leads to "fetch", and
    // "1abcdef0123456789" to "open abcdef0123456789".
    for (const char* command : {"7", "1abcdef0123456789"}) {
        const Finished call = RunToEnd(QStringLiteral("dbus-send"),
                                       {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                                        QStringLiteral("--dest=org.callnote.Callnote"), QStringLiteral("/Messages"),
                                        QStringLiteral("org.callnote.Callnote.Messages.Execute"),
                                        QStringLiteral("string:") + QString::fromLatin1(command)});
        EXPECT_EQ(call.exitCode, 0) << call.err.toStdString();
        // The reply comes at once; the copy acts on the command afterwards.
        EXPECT_EQ(WaitFor(QStringLiteral("received ") + QString::fromLatin1(command)), first);
    }
    EXPECT_EQ(WaitFor(QStringLiteral("fetch")), first);
    EXPECT_EQ(WaitFor(QStringLiteral("open abcdef0123456789")), first);
    // Checked only after first has logged its fetch, so the command has already been delivered by
    // the time its absence from second is tested.
    EXPECT_FALSE(EventsOf(second).contains(QStringLiteral("fetch")));

    kill(pid_t(first), SIGKILL);
    kill(pid_t(second), SIGKILL);
    bus.terminate();
    bus.waitForFinished(3000);
}

} // namespace
} // namespace callnote::tests
