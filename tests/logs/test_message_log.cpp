/*
 * Checks the message log by the bytes it leaves on disk: one message becomes one CR LF line of
 * comma-separated fields, added at the end of the file. The tests build a PhoneMessage with
 * Message(), hand it to WriteMessageLog or to the two functions that follow the settings, and read
 * the file back. Failure tests queue an answer before the write, because a failure puts up a box,
 * and afterwards take the boxes asked to compare their text. The two tests of a write cut short
 * run out of room in different ways and share ExpectWholeLineOrNone.
 */
#include "app/Settings.h"
#include "logs/MessageLog.h"
#include "tests/support/TestWorld.h"
#include "util/Prompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <functional>
#include <sys/mount.h>
#include <sys/resource.h>

using namespace callnote;
using message::PhoneMessage;

namespace {

// Fills the fields in enum order from Date and leaves the rest empty, so {"1", "2", "3"} is logged
// as "1,2,3,,,,,". There is no bounds check: the cases pass at most seven texts. The numbers in
// `ticked` index the action boxes, 5 being Urgent.
PhoneMessage Message(std::initializer_list<QString> fields, std::initializer_list<int> ticked = {}) {
    PhoneMessage m;
    int f = message::Date;
    for (const auto& text : fields)
        m.fields[f++] = text;
    for (int box : ticked)
        m.actions[box] = true;
    return m;
}

struct LineCase {
    const char* what;
    PhoneMessage msg;
    QByteArray line; // as the file must hold it, CR LF included
};

} // namespace

class MessageLogTest : public tests::TestWorld {
protected:
    QString LogPath(const QString& name = "CNOTE.LOG") const { return dataDir() + name; }
    void ExpectWholeLineOrNone(const QString& path, const std::function<void()>& makeRoom, const char* reason);
};

TEST_F(MessageLogTest, EachMessageBecomesOneLineOfEightFields) {
    // Made from a QChar because a "\0" inside a string literal would end the text there.
    const QString nul(QChar(0));
    // Commas become dashes, and a line break becomes one space, with CR LF counted as one break
    // but LF CR as two. Each ticked label is followed by a space, whatever order the boxes were
    // ticked in. A leading = or @ gets a quote; a leading + or - gets one unless the rest looks
    // like a phone number, so "+1-2*3" is quoted and "-5" is not. Commas go first: "-1,5" is
    // judged as "-1-5" and stays unquoted.
    const LineCase cases[] = {
        {"commas and two line breaks in the note",
         Message({"1/2/2025", "9:05 AM", "Bea Baker", "Al, Jr.", "Acme, Inc.", "555-0100",
                  "Call back, please\nBring the file\nThanks"},
                 {0, 2}),
         "1/2/2025,9:05 AM,Bea Baker,Al- Jr.,Acme- Inc.,555-0100,Call back- please Bring the file Thanks,"
         "Telephoned Please Call \r\n"},
        {"empty date, nothing ticked", Message({"", "9:05 AM", "Bea"}), ",9:05 AM,Bea,,,,,\r\n"},
        {"both Returned Call boxes", Message({"d", "t", "to", "n", "c", "p", "x"}, {1, 6}),
         "d,t,to,n,c,p,x,Returned Call Returned Call \r\n"},
        {"every box, in box order", Message({"d", "t", "to", "n", "c", "p", "x"}, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}),
         "d,t,to,n,c,p,x,Telephoned Returned Call Please Call Will Call Back Stopped By Urgent Returned Call "
         "Left Message Try Again Forwarded \r\n"},
        {"line breaks of every kind",
         Message({"d", "t", "to", "n", "c", "p", "crlf\r\ncr\rlf\nlfcr\n\rtwo\r\n\r\nls\u2028ps\u2029end"}),
         "d,t,to,n,c,p,crlf cr lf lfcr  two  ls ps end,\r\n"},
        {"line breaks in other fields too", Message({"a\nb", "", "x\r\ny", "", "", "", ""}), "a b,,x y,,,,,\r\n"},
        {"other control characters stay",
         Message({"d", "t", "to", "n", "c", "p", "tab\tbell\avt\vff\f" + nul + "esc\x1b"}),
         QByteArray("d,t,to,n,c,p,tab\tbell\avt\vff\f") + QByteArray(1, '\0') + "esc\x1b,\r\n"},
        {"formula starts get a quote",
         Message({"=1+1", "@now", "+x", "=SUM(A1)", "@x", "-cmd|' /C calc'!A0", "+1-2*3"}),
         "'=1+1,'@now,'+x,'=SUM(A1),'@x,'-cmd|' /C calc'!A0,'+1-2*3,\r\n"},
        {"phone-number text after + or - stays",
         Message({"-5", "+1 555 0100", "-", "+(555) 010.0/1", "-1,5", "+", "-12 34"}),
         "-5,+1 555 0100,-,+(555) 010.0/1,-1-5,+,-12 34,\r\n"},
        {"the quote comes after the comma step", Message({"=A1,B1", "x", "+1,x", "", "", "", "@"}),
         "'=A1-B1,x,'+1-x,,,,'@,\r\n"},
        {"a formula sign later in a field is left alone", Message({"a=b", " =x", "x@y", "", "", "", "1+1"}),
         "a=b, =x,x@y,,,,1+1,\r\n"},
        {"text beyond ASCII", Message({"", "", "Zoë", "Émile", "Ünal GmbH", "", "déjà vu"}),
         ",,Zo\xc3\xab,\xc3\x89mile,\xc3\x9cnal GmbH,,d\xc3\xa9j\xc3\xa0 vu,\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case writes to a file named after it, so no line of an earlier case is in the way.
        const QString path = LogPath(QString::fromLatin1(c.what).replace(' ', '_'));
        ASSERT_TRUE(logs::WriteMessageLog(path, c.msg));
        const QByteArray bytes = ReadFile(path);
        EXPECT_EQ(bytes, c.line);
        // Both counts being 1 means that the sole LF is the one in the line's own CR LF.
        EXPECT_EQ(bytes.count("\r\n"), 1);
        EXPECT_EQ(bytes.count('\n'), 1);
    }
}

TEST_F(MessageLogTest, LinesAreAppendedToWhatTheFileHolds) {
    WriteFile(LogPath(), "earlier line\r\n");
    ASSERT_TRUE(logs::WriteMessageLog(LogPath(), Message({"1", "2", "3"})));
    ASSERT_TRUE(logs::WriteMessageLog(LogPath(), Message({"4", "5", "6"}, {5})));
    EXPECT_EQ(ReadFile(LogPath()), QByteArray("earlier line\r\n1,2,3,,,,,\r\n4,5,6,,,,,Urgent \r\n"));
}

TEST_F(MessageLogTest, AFileThatCannotBeOpenedIsReportedWithTheSystemsReason) {
    const QString missingDir = dataDir() + "no/such/dir/CNOTE.LOG";
    util::prompts::QueueAnswer(util::Answer::Ok);
    EXPECT_FALSE(logs::WriteMessageLog(missingDir, Message({"1"})));
    EXPECT_FALSE(QFileInfo::exists(missingDir));
    util::prompts::QueueAnswer(util::Answer::Ok);
    EXPECT_FALSE(logs::WriteMessageLog(QString(), Message({"1"}))); // an empty name, accepted by the dialog

    const auto asked = util::prompts::TakeAsked();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].text, "Error Opening Message Log File.  Message Not Logged.\r\nNo such file or directory");
    EXPECT_EQ(asked[0].buttons, util::Buttons::Ok);
    EXPECT_EQ(asked[0].icon, util::Icon::None);
    EXPECT_EQ(asked[0].caption, "Callnote");
    const QString prefix = "Error Opening Message Log File.  Message Not Logged.\r\n";
    EXPECT_TRUE(asked[1].text.startsWith(prefix));
    EXPECT_GT(asked[1].text.size(), prefix.size()) << "the system's reason follows";
}

TEST_F(MessageLogTest, AFailedWriteIsReportedWithTheSystemsReason) {
    // This device opens normally and fails each write for lack of space, so the error comes from
    // the writing step and not from the opening.
    if (!QFileInfo::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    util::prompts::QueueAnswer(util::Answer::Ok);
    EXPECT_FALSE(logs::WriteMessageLog("/dev/full", Message({"1"})));
    const auto asked = util::prompts::TakeAsked();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].text,
              "Error Writing Message to Message Log File.  Message Not Logged.\r\nNo space left on device");
    EXPECT_EQ(asked[0].icon, util::Icon::None);
}

// A line that does not fit leaves the file as it was, and the next line that fits starts on a line of
// its own.
void MessageLogTest::ExpectWholeLineOrNone(const QString& path, const std::function<void()>& makeRoom,
                                           const char* reason) {
    const QByteArray earlier = "earlier line\r\n";
    ASSERT_EQ(QFile(path).size(), earlier.size());
    util::prompts::QueueAnswer(util::Answer::Ok);
    // The line must be longer than the room the callers leave, yet start to fit. Under the
    // 4096-byte limit, for example, 14 bytes are taken, so 4082 of the 20,000 and more could be
    // written and have to be taken back.
    EXPECT_FALSE(logs::WriteMessageLog(path, Message({"big", "", "", "", "", "", QString(20000, 'n')})));
    const auto asked = util::prompts::TakeAsked();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].text,
              "Error Writing Message to Message Log File.  Message Not Logged.\r\n" + QString::fromLatin1(reason));
    EXPECT_EQ(ReadFile(path), earlier);

    makeRoom();
    ASSERT_TRUE(logs::WriteMessageLog(path, Message({"next"})));
    EXPECT_EQ(ReadFile(path), earlier + "next,,,,,,,\r\n");
}

TEST_F(MessageLogTest, AFullDiskLeavesNoHalfLine) {
    // A small file system of its own, filled up: needs the right to mount one (root in CI).
    const QString disk = root() + "/disk";
    QDir().mkpath(disk);
    const QByteArray mountPoint = QFile::encodeName(disk);
    if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here: " << strerror(errno);
    struct Unmount {
        QByteArray at;
        // Runs on an early return too. The detaching unmount works even while a file there is
        // still open.
        ~Unmount() { ::umount2(at.constData(), MNT_DETACH); }
    } unmount{mountPoint};

    const QString path = disk + "/CNOTE.LOG";
    WriteFile(path, "earlier line\r\n");
    QFile filler(disk + "/filler");
    // Unbuffered, so that write() reports what the disk took; with a buffer the loop would not
    // notice at once that the disk is full.
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size()) {
    }
    // One page free: part of the line fits, the rest does not.
    ASSERT_TRUE(filler.resize(std::max<qint64>(0, filler.size() - 4096)));
    ExpectWholeLineOrNone(
        path, [&] { filler.resize(0); }, "No space left on device");
}

TEST_F(MessageLogTest, AFileSizeLimitLeavesNoHalfLine) {
    // The same short write without a file system of its own: the process may not grow files past a size.
    const QString path = LogPath();
    WriteFile(path, "earlier line\r\n");
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process. With it ignored, the write fails with the "File too
    // large" error that the test expects.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // The copy keeps the hard limit, so the soft one can be raised again without special rights.
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    ExpectWholeLineOrNone(
        path, [&] { setrlimit(RLIMIT_FSIZE, &saved); }, "File too large");
    // Repeated because the helper may return at a failed ASSERT before it makes room, and the
    // limit would then hold for later tests in this process.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
}

// A log whose last line lacks its line break gets a CR LF first, so the new message does not run
// on from "half a li".
TEST_F(MessageLogTest, ALineCutOffEarlierIsNotContinued) {
    WriteFile(LogPath(), "1,2,3,,,,,\r\nhalf a li");
    ASSERT_TRUE(logs::WriteMessageLog(LogPath(), Message({"4"})));
    EXPECT_EQ(ReadFile(LogPath()), QByteArray("1,2,3,,,,,\r\nhalf a li\r\n4,,,,,,,\r\n"));
}

TEST_F(MessageLogTest, EachLogFollowsItsOwnSwitch) {
    struct Case {
        QString sent, rcvd;
        bool sentLogged, rcvdLogged;
    };
    // The switches are texts read as numbers: "2", "-1" and " 1" are on, while "0.0", an empty
    // text and "abc" count as zero and are off.
    const Case cases[] = {{"0", "1", false, true},   {"1", "0", true, false}, {"1", "1", true, true},
                          {"0", "0", false, false},  {"2", "-1", true, true}, {"", "abc", false, false},
                          {" 1", "0.0", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(("LogEnabled \"" + c.sent + "\", RcvdLogEnabled \"" + c.rcvd + "\"").toStdString());
        auto& s = app::CurrentSettings();
        s.LogEnabled = c.sent;
        s.RcvdLogEnabled = c.rcvd;
        s.LogFile = LogPath("sent.log");
        s.RcvdLogFile = LogPath("rcvd.log");
        // The cases share two file names, so lines from the case before must go. A missing file
        // reads as empty, which is what a switched-off log must give.
        QFile::remove(s.LogFile);
        QFile::remove(s.RcvdLogFile);
        logs::LogSentMessage(Message({"sent"}));
        logs::LogDeletedMessage(Message({"deleted"}));
        EXPECT_EQ(ReadFile(s.LogFile), c.sentLogged ? QByteArray("sent,,,,,,,\r\n") : QByteArray());
        EXPECT_EQ(ReadFile(s.RcvdLogFile), c.rcvdLogged ? QByteArray("deleted,,,,,,,\r\n") : QByteArray());
    }
}
