// The receiver between copies: texts arrive intact and on time, and nothing reaches or comes from a
// socket that is not this user's Callnote.

#include "platform/RuntimeDirectory.h"
#include "platform/handoff/ExecuteTopic.h"
#include "platform/handoff/Receiver.h"
#include "platform/handoff/Sender.h"
#include "tests/support/TestWorld.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <future>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace callnote::tests {
namespace {

namespace handoff = platform::handoff;
using handoff::Delivery;

// Runs `f` on another thread while this one serves events, as a second copy would from its own process.
template <class F> auto OffThread(F f) {
    // The async policy forces a real thread. The default policy may put `f` off until `get()` and
    // then run it on this thread, where nobody would be serving events.
    auto future = std::async(std::launch::async, f);
    QElapsedTimer t;
    t.start();
    // After 30 s events are no longer served and `get()` waits for `f` alone, so `f` needs time
    // limits of its own.
    while (future.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready && t.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return future.get();
}

// Serves events until `done` or the time is up.
template <class P> bool ServeUntil(P done, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    // The condition is asked before any event is served and once more after the loop, so `done`
    // must give the right answer even when it is called again after it was true.
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// Milliseconds. The last value is how long the sender waits for the handler to finish after the
// acknowledgement, as the test with 300 in that place shows. The first two together stay below the
// 1500 ms that the tests allow for a refusal.
const handoff::Timeouts Short{500, 500, 2000};

// Binds but does not listen, so connecting is refused until the caller calls `listen`. The caller
// owns the descriptor; closing it leaves the socket file in place, which is how the tests make
// leftovers. The path must be shorter than `sun_path`, and -1 comes back if the name is already
// taken.
int BoundSocket(const QString& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray p = QFile::encodeName(path);
    std::memcpy(addr.sun_path, p.constData(), size_t(p.size()));
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Connects to `path` and says `send`; what came back before the peer closed (or 2 s passed).
// Plain system calls only: it also runs in forked children.
QByteArray RawConversation(const QByteArray& p, const QByteArray& send, int* connectErrno = nullptr) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, p.constData(), size_t(p.size()));
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        // Stored before `close`, which could overwrite `errno`.
        if (connectErrno)
            *connectErrno = errno;
        close(fd);
        return "connect failed";
    }
    if (connectErrno)
        *connectErrno = 0;
    (void)!::send(fd, send.constData(), size_t(send.size()), MSG_NOSIGNAL);
    // With this limit `read` returns -1 after two silent seconds. The loop below then ends just as
    // it does when the peer closes, so the caller cannot tell the two apart.
    timeval tv{2, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    QByteArray got;
    char buf[256];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;)
        got.append(buf, n);
    close(fd);
    return got;
}

// A plain number, so a forked child needs no account lookup to switch to it.
constexpr uid_t Nobody = 65534;

void BecomeNobody() {
    // The order is fixed: once the user id is given up, the process may no longer change its
    // groups. Meant for forked children only, because a failure ends the process, with a code that
    // no test expects.
    if (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0)
        _exit(99);
}

// Waits for the child while serving events; its exit code, or -1.
int ServeUntilExit(pid_t child, int ms = 10000) {
    int status = 0;
    bool ended = false;
    // `ended` remembers the success. A child can be reaped only once, and `ServeUntil` asks again
    // after its loop; without the memory that second `waitpid` would return -1 and the exit would
    // look like a timeout.
    ServeUntil([&] { return ended = ended || waitpid(child, &status, WNOHANG) == child; }, ms);
    if (!ended) {
        // A child that is still running is killed and then reaped, so it neither outlives the test
        // nor stays as a zombie.
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return -1;
    }
    // A death by signal is reported here with its number, and the -1 returned makes the caller's
    // comparison fail as well.
    if (!WIFEXITED(status))
        ADD_FAILURE() << "child ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ReceiverTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Taken after the base set-up, which prepares the environment. Sockets in this directory
        // are named after process ids, so tests can plant files where a sender will look.
        dir = platform::PrivateRuntimeDirectory();
        ASSERT_FALSE(dir.isEmpty());
    }
    void TearDown() override {
        if (sleeper.state() != QProcess::NotRunning) {
            sleeper.kill();
            sleeper.waitForFinished();
        }
        TestWorld::TearDown();
    }
    // A live process that is not Callnote.
    qint64 Stranger() {
        // The 30 seconds only have to outlast the test, since `TearDown` kills the process. While
        // it lives, its id cannot pass to another process.
        sleeper.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        EXPECT_TRUE(sleeper.waitForStarted());
        return sleeper.processId();
    }
    QString dir;
    QProcess sleeper;
};

TEST_F(ReceiverTest, TextsArriveIntactAndTheSenderWaitsUntilTheyWereActedOn) {
    handoff::Receiver receiver(handoff::ReceiverName(getpid()), QStringLiteral("Callnote"));
    ASSERT_TRUE(receiver.Listen()) << receiver.Error().toStdString();
    QStringList got;
    QObject::connect(&receiver, &handoff::Receiver::TextReceived, [&](const QString& t) { got << t; });
    // The conversation is made of lines with words such as TEXT in them. An empty text, a line
    // break, a percent sequence, a non-ASCII letter, a trailing space and the word itself must all
    // survive that.
    const QStringList texts = {QStringLiteral("0"), QStringLiteral("7"), QStringLiteral("1abcdef0123456789.x-y"),
                               QString(), QStringLiteral("1 two\nlines %41 \u00fc TEXT ")};
    for (const QString& text : texts) {
        EXPECT_EQ(OffThread([&] { return handoff::SendText(getpid(), text); }), Delivery::Done);
        // No further events are served here: `Done` means that the handler has already run, so the
        // text must be in the list by now.
        ASSERT_FALSE(got.isEmpty());
        EXPECT_EQ(got.takeLast(), text);
    }
    EXPECT_TRUE(got.isEmpty());
}

TEST_F(ReceiverTest, ATextAcknowledgedButStillBeingHandledCountsAsDelivered) {
    handoff::Receiver receiver(handoff::ReceiverName(getpid()), QStringLiteral("Callnote"));
    ASSERT_TRUE(receiver.Listen());
    bool handled = false;
    QObject::connect(&receiver, &handoff::Receiver::TextReceived, [&](const QString&) {
        // A message box opened by the handler: events go on, the handler does not return for a while.
        QEventLoop box;
        QTimer::singleShot(1500, &box, &QEventLoop::quit);
        // This loop runs inside the `processEvents` of `OffThread`, so `OffThread` returns only
        // after the 1500 ms, although the sender on its own thread stopped waiting 300 ms after
        // the acknowledgement.
        box.exec();
        handled = true;
    });
    const Delivery result = OffThread([] {
        return handoff::SendText(getpid(), QStringLiteral("1x"), {500, 500, 300});
    });
    // The text did arrive, so a slow handler must not look like `NotDelivered`, which stands for
    // no running copy.
    EXPECT_EQ(result, Delivery::Acknowledged);
    EXPECT_TRUE(ServeUntil([&] { return handled; }));
}

TEST_F(ReceiverTest, AnythingButALiveReceiverOfThisUserIsNoCopyAndNeverAHang) {
    // Stays open under this process's own id during all the cases, so a text that went astray to
    // it would be counted.
    handoff::Receiver real(handoff::ReceiverName(getpid()), QStringLiteral("Callnote"));
    ASSERT_TRUE(real.Listen());
    int received = 0;
    QObject::connect(&real, &handoff::Receiver::TextReceived, [&] { ++received; });

    // Makes an id that belongs to no process: the child ends at once and the parent reaps it.
    // `_exit` keeps the child from running the parent's exit handlers and flushing its buffers.
    const pid_t dead = fork();
    if (dead == 0)
        _exit(0);
    waitpid(dead, nullptr, 0);
    const qint64 stranger = Stranger();
    const QString strangerPath = dir + QLatin1Char('/') + QString::number(stranger);

    struct Case {
        const char* what;
        qint64 handle;
        std::function<void()> arrange;
    };
    int silentFd = -1;
    std::unique_ptr<handoff::Receiver> impostor;
    // The order matters. The cases share `strangerPath`, and each one removes what the one before
    // left there; the case with no file at all has to come before the first that writes one. The
    // handle beyond 32 bits is 2^32, which would turn into 0 if it were cut.
    const std::vector<Case> cases = {
        {"no handle", 0, [] {}},
        {"negative handle", -5, [] {}},
        {"handle beyond 32 bits", 0x100000000LL, [] {}},
        {"process that has ended", dead, [] {}},
        {"live process that is not Callnote", stranger, [] {}},
        {"plain file under the handle", stranger, [&] { WriteFile(strangerPath, "1234"); }},
        {"socket file left behind", stranger,
         [&] {
             QFile::remove(strangerPath);
             close(BoundSocket(strangerPath));
         }},
        {"link to a real receiver's socket", stranger,
         [&] {
             QFile::remove(strangerPath);
             // Following the link leads to a genuine Callnote receiver, but to the one of this
             // process and not of the process the handle names.
             QFile::link(real.Path(), strangerPath);
         }},
        {"receiver of another process under the handle", stranger,
         [&] {
             QFile::remove(strangerPath);
             // Name, greeting and user are all right here; only the process behind the socket is
             // not the one whose id it bears.
             impostor = std::make_unique<handoff::Receiver>(QString::number(stranger), QStringLiteral("Callnote"));
             // An `ASSERT` inside a lambda leaves just the lambda, so the loop below would still
             // go on to send.
             ASSERT_TRUE(impostor->Listen());
             QObject::connect(impostor.get(), &handoff::Receiver::TextReceived, [&] { ++received; });
         }},
    };
    for (const Case& c : cases) {
        c.arrange();
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(OffThread([&] { return handoff::SendText(c.handle, QStringLiteral("7"), Short); }),
                  Delivery::NotDelivered)
            << c.what;
        // Less than the 2000 ms of the last wait in `Short`, so no case may get as far as waiting
        // for a handler.
        EXPECT_LT(t.elapsed(), 1500) << c.what;
    }
    impostor.reset();

    // A socket that accepts but never answers as Callnote: bounded by the greeting's wait.
    real.Close();
    const QString own = dir + QLatin1Char('/') + QString::number(getpid());
    silentFd = BoundSocket(own);
    ASSERT_GE(silentFd, 0);
    // The kernel completes connections for a listening socket even if nobody calls `accept`, so
    // the sender connects and then waits for a greeting that never comes.
    listen(silentFd, 4);
    QElapsedTimer t;
    t.start();
    // Called directly and not through `OffThread`, because no receiver is left on this thread that
    // would need its events served.
    EXPECT_EQ(handoff::SendText(getpid(), QStringLiteral("7"), Short), Delivery::NotDelivered);
    EXPECT_LT(t.elapsed(), 1500);
    EXPECT_FALSE(handoff::IsReceiver(getpid(), Short));
    close(silentFd);
    EXPECT_EQ(received, 0);
}

// A socket file given to another user is not this user's receiver, even with this very process behind
// it: the sender does not talk to it. Giving a file away takes root, as the suite runs.
TEST_F(ReceiverTest, ASocketFileOwnedByAnotherUserIsRefused) {
    if (getuid() != 0)
        GTEST_SKIP() << "only root can give the socket file to another user";
    handoff::Receiver real(handoff::ReceiverName(getpid()), QStringLiteral("Callnote"));
    ASSERT_TRUE(real.Listen()) << real.Error().toStdString();
    int received = 0;
    QObject::connect(&real, &handoff::Receiver::TextReceived, [&] { ++received; });
    // Shows that delivery works before the file changes hands, so the later refusal can only come
    // from the new owner.
    ASSERT_EQ(OffThread([] { return handoff::SendText(getpid(), QStringLiteral("7"), Short); }), Delivery::Done);
    ASSERT_EQ(received, 1);

    ASSERT_EQ(::lchown(QFile::encodeName(real.Path()).constData(), Nobody, Nobody), 0);
    EXPECT_EQ(OffThread([] { return handoff::SendText(getpid(), QStringLiteral("7"), Short); }),
              Delivery::NotDelivered);
    EXPECT_FALSE(handoff::IsReceiver(getpid(), Short));
    EXPECT_EQ(received, 1);
}

TEST_F(ReceiverTest, ADirectoryOthersCouldReachIsNotUsed) {
    const QString elsewhere = root() + QStringLiteral("/elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // The target of the link is private itself, so in the second case the link is the only thing
    // left to object to.
    chmod(QFile::encodeName(elsewhere).constData(), 0700);
    const struct {
        const char* what;
        std::function<void()> arrange;
    } cases[] = {
        {"open to the group and others", [&] { chmod(QFile::encodeName(dir).constData(), 0755); }},
        {"a link to a private directory",
         [&] {
             // The real directory has to go first, as a link cannot be made over an existing name.
             // This also does away with the 0755 of the first case.
             QDir(dir).removeRecursively();
             QFile::link(elsewhere, dir);
         }},
    };
    for (const auto& c : cases) {
        c.arrange();
        handoff::Receiver receiver(handoff::ReceiverName(getpid()), QStringLiteral("Callnote"));
        EXPECT_FALSE(receiver.Listen()) << c.what;
        EXPECT_TRUE(platform::PrivateRuntimeDirectory().isEmpty()) << c.what;
        EXPECT_EQ(handoff::SendText(getpid(), QStringLiteral("0"), Short), Delivery::NotDelivered) << c.what;
    }
}

TEST_F(ReceiverTest, SocketsOfCopiesThatDiedAreSweptAtTheNextStart) {
    const pid_t dead = fork();
    if (dead == 0)
        _exit(0);
    waitpid(dead, nullptr, 0);
    const qint64 stranger = Stranger();
    auto at = [&](const QString& name) { return dir + QLatin1Char('/') + name; };
    const QString deadName = QString::number(dead);
    // The process id counts both as the whole name and after a prefix.
    const QString swept[] = {deadName, "notifier-" + deadName};
    for (const QString& name : swept)
        close(BoundSocket(at(name)));
    // Kept: the socket of a live process, a file that is no socket, a socket someone still listens on,
    // and names that carry no process.
    close(BoundSocket(at(QString::number(stranger))));
    // The extra "0" gives a name different from the dead notifier's socket, which already exists:
    // for process 1234 this is notifier-12340.
    WriteFile(at("notifier-" + QString::number(dead) + "0"), "not a socket");
    const QString listened = "other-" + deadName;
    const int listening = BoundSocket(at(listened));
    ASSERT_GE(listening, 0);
    // The name carries a dead process, but a connection to this socket still succeeds, and that is
    // what keeps it.
    listen(listening, 4);
    close(BoundSocket(at("no-process")));
    QStringList kept = {QString::number(stranger), "notifier-" + QString::number(dead) + "0", listened, "no-process"};

    handoff::Receiver receiver(handoff::ReceiverName(getpid()), QStringLiteral("Callnote"));
    // The sweep is part of `Listen`, so the directory has its final content from here on.
    ASSERT_TRUE(receiver.Listen()) << receiver.Error().toStdString();
    // Closed only now, because the sweep had to find somebody listening. The file itself stays and
    // is expected in the list.
    close(listening);
    kept << handoff::ReceiverName(getpid());
    kept.sort();
    // `QDir::System` is needed, since Qt leaves sockets out of a listing without it. The expected
    // names were sorted to match the order by name.
    EXPECT_EQ(QDir(dir).entryList(QDir::System | QDir::Files | QDir::Hidden, QDir::Name), kept);
}

TEST_F(ReceiverTest, WithoutASessionFolderAPlantedTemporaryFolderIsPassedBy) {
    // No XDG_RUNTIME_DIR: the copies meet in the temporary directory, where another user (here: a link
    // to elsewhere, or a folder of nobody's) has taken the name first.
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedTmp = qgetenv("TMPDIR");
    const QByteArray savedCache = qgetenv("XDG_CACHE_HOME");
    qunsetenv("XDG_RUNTIME_DIR");
    const QString tmp = root() + "/tmp";
    const QString cache = root() + "/cache";
    QDir().mkpath(tmp);
    qputenv("TMPDIR", tmp.toUtf8());
    qputenv("XDG_CACHE_HOME", cache.toUtf8());
    // Puts the environment back even when an `ASSERT` leaves the test early. A null value means
    // that the variable was not set, which is not the same as empty. Nothing that can return may
    // be added between the changes above and the creation of `restore`.
    struct Restore {
        QByteArray runtime, tmp, cache;
        ~Restore() {
            qputenv("XDG_RUNTIME_DIR", runtime);
            tmp.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", tmp);
            cache.isNull() ? qunsetenv("XDG_CACHE_HOME") : qputenv("XDG_CACHE_HOME", cache);
        }
    } restore{savedRuntime, savedTmp, savedCache};

    // Must be the very name the program would pick in the temporary directory; with any other the
    // planted entry would never be met and the cases would prove nothing.
    const QString planted = tmp + "/callnote-runtime-" + QString::number(getuid());
    const QString elsewhere = root() + "/elsewhere";
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    struct Case {
        const char* what;
        std::function<bool()> plant;
    };
    const Case cases[] = {
        {"a link", [&] { return QFile::link(elsewhere, planted); }},
        {"a folder of another user",
         [&] {
             // False means that the case cannot be arranged, and the loop then skips it without a
             // failure.
             if (getuid() != 0)
                 return false;
             return QDir().mkpath(planted) && chown(QFile::encodeName(planted).constData(), Nobody, Nobody) == 0 &&
                    chmod(QFile::encodeName(planted).constData(), 0777) == 0;
         }},
    };
    for (const Case& c : cases) {
        // Removes a link itself and not its target. It comes before the recursive removal, which
        // would otherwise go through the link and empty `elsewhere`.
        QFile::remove(planted);
        QDir(planted).removeRecursively();
        if (!c.plant()) {
            std::printf("skipped \"%s\": needs root\n", c.what);
            continue;
        }
        const QString runtime = platform::PrivateRuntimeDirectory();
        // With the name in the temporary directory taken, the folder under the cache directory is
        // used. The rest of the round shows that receiver and sender meet there.
        EXPECT_EQ(runtime, cache + "/callnote-runtime") << c.what;
        EXPECT_TRUE(platform::IsPrivateDirectory(runtime)) << c.what;
        handoff::Receiver receiver(handoff::ReceiverName(getpid()), QStringLiteral("Callnote"));
        ASSERT_TRUE(receiver.Listen()) << c.what << ": " << receiver.Error().toStdString();
        EXPECT_TRUE(receiver.Path().startsWith(cache)) << c.what;
        QStringList got;
        QObject::connect(&receiver, &handoff::Receiver::TextReceived, [&](const QString& t) { got << t; });
        EXPECT_EQ(OffThread([] { return handoff::SendText(getpid(), QStringLiteral("7"), Short); }), Delivery::Done)
            << c.what;
        EXPECT_EQ(got, QStringList{"7"}) << c.what;
        // Nothing was created through the planted link.
        EXPECT_TRUE(QDir(elsewhere).isEmpty()) << c.what;
    }
}

class OtherUserTest : public ReceiverTest {
protected:
    void SetUp() override {
        ReceiverTest::SetUp();
        // A skip in `SetUp` keeps the test body from running, while `TearDown` still does its
        // work.
        if (getuid() != 0)
            GTEST_SKIP() << "needs root to act as another user";
    }
};

TEST_F(OtherUserTest, AnotherUserCannotReachTheReceiver) {
    handoff::Receiver receiver(handoff::ReceiverName(getpid()), QStringLiteral("Callnote"));
    ASSERT_TRUE(receiver.Listen());
    int received = 0;
    QObject::connect(&receiver, &handoff::Receiver::TextReceived, [&] { ++received; });

    struct stat st {};
    ASSERT_EQ(lstat(QFile::encodeName(dir).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, getuid());
    ASSERT_EQ(lstat(QFile::encodeName(receiver.Path()).constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 077, 0u);

    // Through the directory: refused by its permissions.
    const QByteArray path = QFile::encodeName(receiver.Path());
    const pid_t child = fork();
    if (child == 0) {
        BecomeNobody();
        int err = 0;
        RawConversation(path, "HELLO CALLNOTE 1\nTEXT 0\n", &err);
        // `EACCES` is the answer when the directory may not be searched. The child turns it into
        // exit code 0 and any other outcome into 1.
        _exit(err == EACCES ? 0 : 1);
    }
    EXPECT_EQ(ServeUntilExit(child), 0);

    // Even with the socket made reachable from outside, the receiver itself turns the other user away.
    QTemporaryDir open(QDir::tempPath() + QStringLiteral("/callnote-open-XXXXXX"));
    ASSERT_TRUE(open.isValid());
    // `QTemporaryDir` makes its directory private, so it has to be opened before the other user
    // can pass through it.
    chmod(QFile::encodeName(open.path()).constData(), 0755);
    const QByteArray exposed = QFile::encodeName(open.path() + QStringLiteral("/exposed"));
    // A hard link gives the same socket a second name outside the private directory. This cannot
    // work across file systems, in which case the test is skipped.
    if (link(path.constData(), exposed.constData()) != 0)
        GTEST_SKIP() << "cannot link the socket into " << open.path().toStdString();
    // Connecting to a socket file takes write permission on it. The mode belongs to the file and
    // not to the name, so the receiver's own entry changes with it.
    chmod(exposed.constData(), 0777);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t intruder = fork();
    if (intruder == 0) {
        close(fds[0]);
        BecomeNobody();
        int err = 0;
        const QByteArray answer = RawConversation(exposed, "HELLO CALLNOTE 1\nTEXT 0\n", &err);
        // Tells the three outcomes apart: c for no connection, n for connected but without an
        // answer, a for any answer. Only n shows that it was the receiver that turned the caller
        // away.
        const char verdict = err != 0 ? 'c' : answer.isEmpty() ? 'n' : 'a';
        (void)!write(fds[1], &verdict, 1);
        _exit(0);
    }
    // With the parent's copy of the write end closed, the read below sees end of file if the child
    // died without a verdict, and `verdict` stays '?'.
    close(fds[1]);
    EXPECT_EQ(ServeUntilExit(intruder), 0);
    char verdict = '?';
    (void)!read(fds[0], &verdict, 1);
    close(fds[0]);
    EXPECT_EQ(verdict, 'n') << "the receiver answered another user (c: could not connect, a: answered)";
    EXPECT_EQ(received, 0);
}

TEST_F(OtherUserTest, NoTextGoesToAnotherUsersProcessThatAnswersAsCallnote) {
    // `ready` tells the parent that the impostor is listening, `report` brings back what it heard.
    int ready[2], report[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(report), 0);
    const pid_t impostor = fork();
    if (impostor == 0) {
        // Its socket sits in our directory under its own pid, and it speaks the conversation; only the user
        // it runs as is wrong.
        const QByteArray path = QFile::encodeName(dir + QLatin1Char('/') + QString::number(getpid()));
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
        // Has to happen before the change of user, since nobody may create files in the private
        // directory.
        if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
            _exit(2);
        BecomeNobody();
        // Called after the change of user on purpose: Linux reports to a connecting peer the
        // credentials that the listener had at this call, so the sender sees nobody.
        listen(fd, 4);
        (void)!write(ready[1], "r", 1);
        const int peer = accept(fd, nullptr, nullptr);
        // Holds every answer a sender waits for, with the right id and title. A sender that went
        // by the words alone would send its text and report `Done`.
        const QByteArray greeting = "CALLNOTE 1 " + QByteArray::number(getpid()) + " Callnote\nACK\nDONE\n";
        char buf[512];
        QByteArray heard;
        timeval tv{3, 0};
        setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        // Ends when the sender hangs up or says nothing for three seconds.
        for (ssize_t n; (n = read(peer, buf, sizeof buf)) > 0;) {
            heard.append(buf, n);
            (void)!send(peer, greeting.constData(), size_t(greeting.size()), MSG_NOSIGNAL);
        }
        const char verdict = heard.contains("TEXT") ? 't' : 'n';
        (void)!write(report[1], &verdict, 1);
        _exit(0);
    }
    // The parent gives up its write ends, so the reads below return if the child ends early.
    close(ready[1]);
    close(report[1]);
    char c = 0;
    // Waits until the socket is listening. Without this the sender could fail just because it came
    // too soon, and the test would pass for the wrong reason.
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_EQ(handoff::SendText(impostor, QStringLiteral("1secret-message-id"), Short), Delivery::NotDelivered);
    // The search by title must pass the impostor over too, although its greeting carries the title
    // that is looked for.
    EXPECT_FALSE(handoff::FindWindowByTitle(QStringLiteral("Callnote"), Short).has_value());
    char verdict = '?';
    EXPECT_EQ(read(report[0], &verdict, 1), 1);
    EXPECT_EQ(verdict, 'n');
    EXPECT_EQ(ServeUntilExit(impostor), 0);
    close(ready[0]);
    close(report[0]);
}

// The "Messages" topic on a bus of the test's own.
class ExecuteTopicTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // `--nofork` keeps the daemon as this process's own child, so `terminate` reaches it, and
        // `--print-address=1` writes the bus address to standard output, where it is read below.
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!daemon.waitForStarted(5000))
            GTEST_SKIP() << "no dbus-daemon";
        // The address line doubles as the sign that the daemon is up.
        ASSERT_TRUE(daemon.waitForReadyRead(5000));
        address = QString::fromUtf8(daemon.readLine().trimmed());
        ASSERT_FALSE(address.isEmpty());
    }
    void TearDown() override {
        for (const QString& name : names)
            QDBusConnection::disconnectFromBus(name);
        daemon.terminate();
        daemon.waitForFinished(3000);
        TestWorld::TearDown();
    }
    QDBusConnection Bus(const QString& name) {
        // Qt keeps connections in a table by name and hands back the existing one when a name is
        // used again, so every party to a test needs its own. The names are noted for `TearDown`
        // to disconnect.
        names << name;
        return QDBusConnection::connectToBus(address, name);
    }
    QProcess daemon;
    QString address;
    QStringList names;
};

TEST_F(ExecuteTopicTest, TheRunningCopyOwnsTheNameAndReceivesExecute) {
    handoff::ExecuteTopic first, second;
    QStringList got;
    QObject::connect(&first, &handoff::ExecuteTopic::ExecuteRequested, [&](const QString& t) { got << t; });
    QObject::connect(&second, &handoff::ExecuteTopic::ExecuteRequested,
                     [&](const QString& t) { got << "second " + t; });
    ASSERT_TRUE(first.Register(Bus(QStringLiteral("first"))));
    // A bus name belongs to a connection, so two connections in one process compete for it just as
    // two copies would.
    EXPECT_FALSE(second.Register(Bus(QStringLiteral("second"))));
    EXPECT_FALSE(second.IsRegistered());

    QDBusConnection caller = Bus(QStringLiteral("caller"));
    for (const QString& command : {QStringLiteral("0"), QStringLiteral("1abcdef0123456789")}) {
        QDBusMessage call = QDBusMessage::createMethodCall(handoff::ExecuteService, handoff::ExecutePath,
                                                           handoff::ExecuteInterface, QStringLiteral("Execute"));
        call << command;
        // Sent without blocking, because the topic answers from this same thread; a blocking call
        // would wait for a reply that it keeps from being made.
        QDBusPendingCallWatcher watcher(caller.asyncCall(call, 5000));
        // Reply and signal are both awaited, as neither implies that the other has arrived.
        ASSERT_TRUE(ServeUntil([&] { return watcher.isFinished() && !got.isEmpty(); }));
        EXPECT_FALSE(watcher.isError()) << watcher.error().message().toStdString();
        // Exactly one entry, so the copy that did not get the name received nothing.
        ASSERT_EQ(got.size(), 1);
        EXPECT_EQ(got.takeFirst(), command);
    }

    // Once the first copy is gone, the next one takes the name.
    first.Unregister();
    EXPECT_TRUE(second.Register(Bus(QStringLiteral("second-again"))));
}

// dbus-send without --print-reply sends, expects no reply and is gone before the call is handled.
TEST_F(ExecuteTopicTest, ACallFromASenderThatLeftAtOnceIsStillActedOn) {
    handoff::ExecuteTopic topic;
    QStringList got;
    QObject::connect(&topic, &handoff::ExecuteTopic::ExecuteRequested, [&](const QString& t) { got << t; });
    ASSERT_TRUE(topic.Register(Bus(QStringLiteral("topic"))));
    QProcess send;
    send.start(QStringLiteral("dbus-send"),
               {"--bus=" + address, "--type=method_call", "--dest=" + handoff::ExecuteService, handoff::ExecutePath,
                handoff::ExecuteInterface + ".Execute", QStringLiteral("string:7")});
    if (!send.waitForStarted(5000))
        GTEST_SKIP() << "no dbus-send";
    // Events are served while the tool runs, and its end says only that the call was sent. Whether
    // it was handled is awaited separately below.
    ASSERT_TRUE(ServeUntil([&] { return send.state() == QProcess::NotRunning; }));
    EXPECT_EQ(send.exitCode(), 0) << send.readAllStandardError().toStdString();
    ASSERT_TRUE(ServeUntil([&] { return !got.isEmpty(); }));
    EXPECT_EQ(got, QStringList{"7"});
}

// The command may open a box and wait for the user: the caller has its answer before that.
TEST_F(ExecuteTopicTest, TheCallerIsAnsweredBeforeTheCommandRuns) {
    handoff::ExecuteTopic topic;
    ASSERT_TRUE(topic.Register(Bus(QStringLiteral("topic"))));
    QDBusConnection caller = Bus(QStringLiteral("caller"));
    QDBusMessage call = QDBusMessage::createMethodCall(handoff::ExecuteService, handoff::ExecutePath,
                                                       handoff::ExecuteInterface, QStringLiteral("Execute"));
    call << QStringLiteral("7");
    QDBusPendingCallWatcher watcher(caller.asyncCall(call, 5000));
    bool ran = false, answeredWhileRunning = false;
    QObject::connect(&topic, &handoff::ExecuteTopic::ExecuteRequested, [&](const QString&) {
        ran = true;
        // Events are served inside the handler itself. If the reply went out only after the
        // handler returned, the watcher could not finish here and the two seconds would end in
        // false.
        answeredWhileRunning = ServeUntil([&] { return watcher.isFinished(); }, 2000);
    });
    ASSERT_TRUE(ServeUntil([&] { return ran; }));
    EXPECT_TRUE(answeredWhileRunning);
    EXPECT_FALSE(watcher.isError()) << watcher.error().message().toStdString();
}

TEST_F(TestWorld, WithoutASessionBusTheTopicIsSimplyNotThere) {
    handoff::ExecuteTopic topic;
    // A failed connection still yields a `QDBusConnection` object, one that is not connected.
    // `Register` has to turn it down and leave the topic unregistered.
    EXPECT_FALSE(topic.Register(
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("none"))));
    EXPECT_FALSE(topic.IsRegistered());
    QDBusConnection::disconnectFromBus(QStringLiteral("none"));
}

} // namespace
} // namespace callnote::tests
