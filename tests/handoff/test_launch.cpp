// The launch request: the command line, the launcher's parameter blocks, the text handed over, the
// registration in MAILCLNT.INI and the callnote-launch tool.

#include "app/Settings.h"
#include "launch/HandOff.h"
#include "launch/LaunchRequest.h"
#include "platform/Profile.h"
#include "platform/handoff/Receiver.h"
#include "platform/launcher/LaunchId.h"
#include "platform/launcher/MailClientEntry.h"
#include "platform/launcher/ParameterBlock.h"
#include "tests/handoff/Copies.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <future>
#include <unistd.h>

namespace callnote::tests {
namespace {

namespace launcher = platform::launcher;
using launch::LaunchRequest;

// 37 characters with no spaces around them, so neither the trimming nor the cut at 99 bytes
// changes it, and tests can compare it exactly after a round trip.
const QString Id = QStringLiteral("0123456789abcdef.1700000000.M1P2.host");

class LaunchTest : public CopiesWorld {
protected:
    void SetUp() override {
        CopiesWorld::SetUp();
        // Runs before each test, so what an earlier test took from its blocks does not carry over
        // inside this process.
        launcher::ResetTakenBlocks();
    }
    QString MailClientIni() const { return configDir() + QStringLiteral("MAILCLNT.INI"); }
    QString BlockDir() const { return runtimeDir() + QStringLiteral("/callnote/blocks"); }
    // A directory that does not exist also lists as empty, so `Blocks().isEmpty()` holds both when
    // every block was removed and when none was ever written.
    QStringList Blocks() const { return QDir(BlockDir()).entryList(QDir::Files); }
};

TEST_F(LaunchTest, OnlyOneToFourHexDigitsNameABlock) {
    // Space around the digits is dropped, so "  1a2B  " gives 0x1A2B, but a space between them
    // refuses the line. Five digits are refused, not shortened to four. "0000" yields handle 0,
    // which is a different answer from "no handle".
    const struct {
        const char* line;
        std::optional<std::uint16_t> handle;
    } cases[] = {
        {"", std::nullopt},      {"   ", std::nullopt},   {"1", 0x1},
        {"  1a2B  ", 0x1A2B},    {"FFFF", 0xFFFF},        {"0000", 0},
        {"1A2B3", std::nullopt}, {"/1A2B", std::nullopt}, {"/embedding", std::nullopt},
        {"12 34", std::nullopt}, {"0x12", std::nullopt},  {"-1", std::nullopt},
        {"g", std::nullopt},     {"\t7\t", 0x7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(launch::BlockHandleOf(QString::fromLatin1(c.line)), c.handle) << '"' << c.line << '"';
}

TEST_F(LaunchTest, ABlockIsReadOnceAndReleased) {
    const struct {
        std::int16_t operation;
        QString idWritten;
        LaunchRequest expected;
    } cases[] = {
        {7, Id, {7, Id}},
        {1, Id, {1, Id}},
        {1, QStringLiteral("  padded-id-0123456789  "), {1, QStringLiteral("padded-id-0123456789")}},
        {0, Id, {0, QString()}}, // operation 0 carries no id
        {5, Id, {5, Id}},        // handed over like the others
        {1, QString(150, QLatin1Char('x')), {1, QString(99, QLatin1Char('x'))}},
    };
    for (const auto& c : cases) {
        // The writer reports failure as handle 0, so the rest of the round makes sense only for
        // another value.
        const std::uint16_t handle = launcher::WriteParameterBlock(c.operation, c.idWritten);
        ASSERT_NE(handle, 0);
        // Asked before and after the read, to show that it is the reading, not the writing, that
        // releases the block.
        EXPECT_FALSE(launcher::IsReleased(handle));
        EXPECT_EQ(launch::ReadLaunchRequest(handle), c.expected) << c.operation;
        EXPECT_TRUE(launcher::IsReleased(handle));
        EXPECT_EQ(launch::ReadLaunchRequest(handle), LaunchRequest{}) << "a block is taken once";
    }
    EXPECT_TRUE(Blocks().isEmpty());
}

TEST_F(LaunchTest, AnIdTooLongForABlockIsRefusedByTheWriterNotLostOnTheWay) {
    // Each character beyond ASCII takes nine bytes once encoded: the block would be refused by the program.
    const QString longest = QString(450, QChar(0xFFFD));
    // 450 characters at nine bytes each make 4050 encoded bytes, which still fit. The ten more
    // added below bring it to 4140, which do not, so the accepted size ends between the two.
    const std::uint16_t fits = launcher::WriteParameterBlock(1, longest);
    ASSERT_NE(fits, 0);
    // The cut counts UTF-8 bytes. U+FFFD takes three, so 99 / 3 = 33 characters remain, where the
    // ASCII id of 150 x's above kept 99.
    EXPECT_EQ(launch::ReadLaunchRequest(fits), (LaunchRequest{1, longest.left(33)})) << "99 bytes: 33 characters";

    QString error;
    EXPECT_EQ(launcher::WriteParameterBlock(1, longest + QString(10, QChar(0xFFFD)), &error), 0);
    EXPECT_TRUE(error.contains(QStringLiteral("too long"))) << error.toStdString();
    EXPECT_TRUE(Blocks().isEmpty());
}

TEST_F(LaunchTest, ABlockThatCannotBeTakenIsAPlainStartAndStillReleased) {
    // The files below are planted by path. If the launcher looked in another directory, every case
    // would pass merely because there is no such block.
    ASSERT_EQ(launcher::BlockDirectory(), BlockDir());
    // Each case gets further than the one before: no header at all, then a header with an
    // operation that does not fit in 16 bits (70000 is above 65535), then a valid operation with
    // its id line missing.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"not a block", "hello\n"},
        {"operation out of range", "CALLNOTE-LAUNCH 1\noperation=70000\nid=x\n"},
        {"cut short", "CALLNOTE-LAUNCH 1\noperation=7\n"},
    };
    for (const auto& c : cases) {
        // The file name is the handle as four upper-case hex digits with leading zeros, so 0xAB is
        // looked for as 00AB.
        WriteFile(BlockDir() + QStringLiteral("/00AB"), c.bytes);
        EXPECT_EQ(launch::ReadLaunchRequest(0xAB), LaunchRequest{}) << c.what;
        // Bad blocks are removed as well, since a launcher waits for the release and would
        // otherwise sit out its whole wait.
        EXPECT_FALSE(QFile::exists(BlockDir() + QStringLiteral("/00AB"))) << c.what;
    }
    EXPECT_EQ(launch::ReadLaunchRequest(0x1234), LaunchRequest{}) << "no such block";
    EXPECT_EQ(launch::ReadLaunchRequest(0), LaunchRequest{});
}

TEST_F(LaunchTest, TheHandOffTextAndWhatItAsksFor) {
    // The operation's digits come first and the id follows directly, with no separator. An empty
    // id leaves the digits alone.
    EXPECT_EQ(launch::HandOffText({0, {}}), QStringLiteral("0"));
    EXPECT_EQ(launch::HandOffText({7, {}}), QStringLiteral("7"));
    EXPECT_EQ(launch::HandOffText({1, Id}), QStringLiteral("1") + Id);
    using A = launch::HandOffAction;
    // The first character alone picks the action, so "0junk" still activates. Only "1" looks at
    // the rest and wants at least two characters there: "1x" just activates, while "1xy" opens
    // "xy". Nothing is trimmed, so the leading space in " 1abc" makes it ask for nothing.
    const struct {
        const char* text;
        launch::HandOffCommand command;
    } cases[] = {
        {"0", {A::Activate, {}}},
        {"0junk", {A::Activate, {}}},
        {"1", {A::Activate, {}}},
        {"1x", {A::Activate, {}}},
        {"1xy", {A::ActivateAndOpen, QStringLiteral("xy")}},
        {"7", {A::Fetch, {}}},
        {"5", {A::Nothing, {}}},
        {"", {A::Nothing, {}}},
        {" 1abc", {A::Nothing, {}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(launch::ParseHandOffText(QString::fromLatin1(c.text)), c.command) << '"' << c.text << '"';
}

TEST_F(LaunchTest, HandOffGoesOnlyToTheReceiverThatPokeHWNDNames) {
    // The receiver lives on the test's thread and can answer only while that thread serves events.
    // A direct call would block the very thread that has to reply, so the sender gets one of its
    // own.
    const auto handOff = [] {
        return std::async(std::launch::async, [] { return launch::HandOffToRunningCopy({1, Id}); });
    };
    const auto serve = [](auto& future) {
        // `get()` blocks, so it is reached only once the result is there. Until then each turn
        // waits 1 ms and then serves events for up to 5 ms.
        while (future.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return future.get();
    };
    auto none = handOff();
    EXPECT_FALSE(serve(none)) << "no PokeHWND";

    launch::HandOffChannel channel;
    QStringList got;
    QObject::connect(&channel, &launch::HandOffChannel::CommandReceived, [&](const QString& t) { got << t; });
    ASSERT_TRUE(channel.Open());
    // This is the link between the two sides: opening the channel publishes its process id here,
    // and the sender reads it to find the receiver.
    EXPECT_EQ(platform::GetPrivateProfileInt("DO NOT CHANGE", "PokeHWND", 0, "CNOTE.INI"), getpid());
    auto delivered = handOff();
    EXPECT_TRUE(serve(delivered));
    EXPECT_EQ(got, QStringList{QStringLiteral("1") + Id});

    channel.Close();
    // The default of -1 tells a missing entry from a stored 0, so this proves that closing writes
    // 0.
    EXPECT_EQ(platform::GetPrivateProfileInt("DO NOT CHANGE", "PokeHWND", -1, "CNOTE.INI"), 0);
    // Names a live process again by hand, so that the refusal comes from nobody listening and not
    // from the 0 left by `Close`.
    app::WriteSetting(app::Keys::PokeHWND, QString::number(getpid()));
    auto stale = handOff();
    EXPECT_FALSE(serve(stale)) << "the receiver is gone";
}

TEST_F(LaunchTest, TheLaunchOnOpenFlagIsTheSecondCharacterOfField7) {
    // Six semicolons come before field 7. Only a "1" in its second place means on: ";;;;;;01" is
    // true, ";;;;;;12" is false, and "x1" shows that the first character is not looked at. A field
    // that is missing or too short gives no answer, not false.
    const struct {
        const char* value;
        std::optional<bool> flag;
    } cases[] = {
        {"", std::nullopt},           {";;;;;;11", true},          {";;;;;;10", false},
        {";;;;;;01", true},           {";;;;;;12", false},         {"3.0;;;;/x;;11", true},
        {"a;b;c;d;e;f;x1;g;h", true}, {";;;;;1", std::nullopt},    // six fields
        {";;;;;;1", std::nullopt},                                 // field 7 too short
        {";;;;;;", std::nullopt},     {";;;;;;;11", std::nullopt}, // field 7 is empty, field 8 does not count
    };
    for (const auto& c : cases)
        EXPECT_EQ(launcher::LaunchOnOpenOf(QString::fromLatin1(c.value)), c.flag) << '"' << c.value << '"';
    const QString registered = launcher::RegistrationValue(QStringLiteral("/usr/bin/callnote-launch"));
    EXPECT_GE(registered.split(QLatin1Char(';')).size(), 7);
    EXPECT_EQ(launcher::LaunchOnOpenOf(registered), true);
}

TEST_F(LaunchTest, RegisterAndUnregisterTouchOnlyTheirEntry) {
    const QByteArray key = "IPM.CallnoteSlip.PhoneMsg=";
    // Field 1 is "1", field 2 the tool's path, fields 3 to 6 are empty and field 7 is "11", so the
    // launch flag starts switched on.
    const QByteArray entry = key + "1;" + QFile::encodeName(QStringLiteral(CALLNOTE_LAUNCH)) + ";;;;;11";
    // Holds a comment, CRLF line ends, blank lines and the oddly spaced "x = y ", so a rewrite
    // that tidied up other parts of the file would fail the byte comparison.
    const QByteArray before = "; mail client settings\r\n[Mail]\r\nSpooler=1\r\n\r\n[Custom Messages]\r\n"
                              "IPM.Other.Class=3.0;;;;x.dll;;1000\r\n\r\n[Address Book]\r\nx = y \r\n";
    WriteFile(MailClientIni(), before);

    Finished run = RunToEnd(QStringLiteral(CALLNOTE_LAUNCH), {QStringLiteral("register")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QByteArray registered = ReadFile(MailClientIni());
    QByteArray expected = before;
    // The 6 is the length of "1000\r\n". The new entry therefore lands after the section's last
    // line and before the blank line that precedes [Address Book].
    expected.insert(expected.indexOf("1000\r\n") + 6, entry + "\r\n"); // in the line ends around it
    EXPECT_EQ(registered, expected) << registered.toStdString();

    // Registering again keeps the entry as it is, with the flag the user chose in the preferences.
    QByteArray switchedOff = registered;
    switchedOff.replace(";;;;;11", ";;;;;10");
    WriteFile(MailClientIni(), switchedOff);
    run = RunToEnd(QStringLiteral(CALLNOTE_LAUNCH), {QStringLiteral("register")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains(QStringLiteral("off"))) << run.out.toStdString();
    EXPECT_EQ(ReadFile(MailClientIni()), switchedOff);

    run = RunToEnd(QStringLiteral(CALLNOTE_LAUNCH), {QStringLiteral("unregister")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(ReadFile(MailClientIni()), before);
    // Removing an entry that is not there counts as success and leaves the file's bytes alone.
    run = RunToEnd(QStringLiteral(CALLNOTE_LAUNCH), {QStringLiteral("unregister")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains(QStringLiteral("not registered")));
    EXPECT_EQ(ReadFile(MailClientIni()), before);

    // With no file at all, register makes one that the preferences can use.
    QFile::remove(MailClientIni());
    EXPECT_EQ(RunToEnd(QStringLiteral(CALLNOTE_LAUNCH), {QStringLiteral("register")}).exitCode, 0);
    EXPECT_EQ(launcher::LaunchOnOpenOf(launcher::ReadClassEntry(app::MessageClass)), true);
}

TEST_F(LaunchTest, OpenLaunchesOnlyWhileTheMailClientWould) {
    // There is no MAILCLNT.INI yet, so this is the unregistered case: it fails, and the message
    // names the command that registers.
    Finished run = Launch({QStringLiteral("open"), Id});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("callnote-launch register"))) << run.err.toStdString();

    WriteFile(MailClientIni(), "[Custom Messages]\nIPM.CallnoteSlip.PhoneMsg=1;x;;;;;10\n");
    run = Launch({QStringLiteral("open"), Id});
    // A flag that is switched off is the user's choice and not an error, hence exit code 0
    // although nothing starts.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(QStringLiteral("switched off"))) << run.err.toStdString();
    EXPECT_TRUE(Log().isEmpty()) << "nothing was started";
    EXPECT_TRUE(Blocks().isEmpty());

    WriteFile(MailClientIni(), "[Custom Messages]\nIPM.CallnoteSlip.PhoneMsg=1;x;;;;;11\n");
    run = Launch({QStringLiteral("open"), Id});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_NE(WaitFor(QStringLiteral("startup 1 ") + Id), 0) << Log().join('\n').toStdString();
    EXPECT_TRUE(Blocks().isEmpty());
}

TEST_F(LaunchTest, TheLauncherWaitsForTheReleaseAndGivesUpOnAProgramThatNeverTakesIt) {
    Finished run = Launch({QStringLiteral("delivered"), Id});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const qint64 copy = WaitFor(QStringLiteral("notifier Callnote Notifier"));
    EXPECT_NE(copy, 0) << Log().join('\n').toStdString();
    EXPECT_TRUE(Blocks().isEmpty());

    // One that ends at once, and one that outlives the wait but ends by itself soon after (a bare sleep
    // would take the block's number as its seconds and stay on for hours).
    const QString lingering = root() + "/lingering";
    // `exec` puts sleep in the shell's place, so the program started is itself the one that
    // lingers and no child stays behind.
    WriteFile(lingering, "#!/bin/sh\nexec sleep 3\n");
    ASSERT_TRUE(QFile::setPermissions(lingering, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // /bin/true ends without touching the block, and the script is still running when the
    // one-second wait is over. Both must lead to the same message, exit code and clean-up.
    for (const QString& program : {QStringLiteral("/bin/true"), lingering}) {
        QElapsedTimer t;
        t.start();
        run = RunToEnd(QStringLiteral(CALLNOTE_LAUNCH), {QStringLiteral("--program"), program, QStringLiteral("--wait"),
                                                         QStringLiteral("1"), QStringLiteral("delivered"), Id});
        EXPECT_EQ(run.exitCode, 1) << program.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("did not take the request"))) << run.err.toStdString();
        EXPECT_LT(t.elapsed(), 5000) << program.toStdString();
        EXPECT_TRUE(Blocks().isEmpty()) << "the unreleased block is removed";
    }
}

TEST_F(LaunchTest, TheLauncherExplainsItselfAndRefusesWhatItCannotUse) {
    Finished run = RunToEnd(QStringLiteral(CALLNOTE_LAUNCH), {QStringLiteral("--help")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains(QStringLiteral("delivered ID")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("mail delivery")));
    // Exit code 2 stands for a command line that is not understood, 1 for a request that was
    // understood but cannot be met. The last two ids are not rejected for their shape: they fail
    // because they need a lookup first.
    const struct {
        QStringList args;
        int exitCode;
        const char* says;
    } cases[] = {
        {{}, 2, "Usage"},
        {{QStringLiteral("delivered")}, 2, "Usage"},
        {{QStringLiteral("bogus"), Id}, 2, "Usage"},
        {{QStringLiteral("delivered"), QStringLiteral("short")}, 1, "is not a message id"},
        {{QStringLiteral("delivered"), QStringLiteral("../../etc/passwd-0123456789")}, 1, "cannot look"},
        {{QStringLiteral("delivered"), QStringLiteral("<abc@example.org>")}, 1, "cannot look"},
    };
    for (const auto& c : cases) {
        run = Launch(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.says))) << run.err.toStdString();
    }
    EXPECT_TRUE(Log().isEmpty());
    EXPECT_TRUE(Blocks().isEmpty());
}

TEST_F(LaunchTest, MaildirFilesAndMessageIdsGoThroughTheInstalledLookup) {
    // The resolver knows one Maildir file and answers a header id with "bad/id". The result of a
    // lookup is checked too, so that answer must be refused although the lookup itself succeeded.
    launcher::SetIdResolver([](launcher::IdForm form, const QString& given, QString& error) -> std::optional<QString> {
        if (form == launcher::IdForm::MaildirPath && given.endsWith(QStringLiteral("/new/1700.M1.host")))
            return Id;
        if (form == launcher::IdForm::HeaderId)
            return QStringLiteral("bad/id");
        error = QStringLiteral("unknown");
        return std::nullopt;
    });
    QString error;
    EXPECT_EQ(launcher::ResolveLaunchId(QStringLiteral("/m/new/1700.M1.host"), error), Id);
    // The resolver has no answer for a plain id, so getting it back shows that such an id does not
    // depend on the lookup.
    EXPECT_EQ(launcher::ResolveLaunchId(Id, error), Id);
    EXPECT_FALSE(launcher::ResolveLaunchId(QStringLiteral("<a@b>"), error)) << "an id the service cannot have";
    EXPECT_FALSE(launcher::ResolveLaunchId(QStringLiteral("/m/cur/other"), error));
    // The resolver is shared by the whole process, so it is taken out again before other tests
    // run.
    launcher::SetIdResolver(nullptr);
}

} // namespace
} // namespace callnote::tests
