// A modem's caller ID on a pseudo-terminal pair: the program opens the near end as its port, a thread of
// the test plays the modem on the far end, answering the program's commands and sending the lines a
// modem sends when the telephone rings.

#include "app/Settings.h"
#include "calls/CallerId.h"
#include "devices/Dialer.h"
#include "tests/support/TestWorld.h"
#include "tests/support/Wait.h"
#include "util/Prompt.h"

#include <QElapsedTimer>
#include <QTest>
#include <atomic>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

using namespace callnote;
using callers::RingNumberKind;
using calls::CallerIdMonitor;
using calls::CallerIdRecord;

namespace {

// The modem: answers each command line it is sent from its table of replies (an unknown command gets
// "ERROR", one mapped to "" gets nothing), and keeps every command in the order received.
class Modem {
public:
    // The pair is opened and path_ filled before the thread starts, because Serve uses master_
    // from its first pass. The thread is started in the body, not the initializer list, since
    // stop_, mutex_ and commands_ are declared after thread_ and would not exist yet.
    explicit Modem(std::map<QByteArray, QByteArray> replies) : replies_(std::move(replies)) {
        termios raw{};
        // Raw settings keep the terminal layer out of the talk: with echo on, the modem's own
        // replies would come back to it as commands, and with CR translation a command would no
        // longer end in the '\r' that Serve looks for.
        cfmakeraw(&raw);
        char name[256] = {};
        if (openpty(&master_, &slave_, name, &raw, nullptr) == 0)
            path_ = QString::fromLocal8Bit(name);
        // With a non-blocking far end, a read that finds nothing returns at once, so Serve gets
        // back to its check of stop_.
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        thread_ = std::thread([this] { Serve(); });
    }
    ~Modem() {
        // The order matters: the flag ends the loop, the join waits for it (an idle poll lasts at
        // most 20 ms), and only then are the descriptors closed, so the thread never works on a
        // closed one.
        stop_ = true;
        thread_.join();
        ::close(master_);
        ::close(slave_);
    }
    const QString& path() const { return path_; }

    // What the telephone line brings: lines ended as a modem ends them.
    void Send(const QByteArray& lines) {
        QByteArray out = lines;
        // Callers write plain "\n": "RING\n\nDATE" goes out as "RING\r\n\r\nDATE". Text that
        // already held "\r\n" would get a second '\r'.
        out.replace("\n", "\r\n");
        (void)!::write(master_, out.constData(), size_t(out.size()));
    }
    QList<QByteArray> Commands() {
        // The list is copied under the lock because Serve may be appending to it on the other
        // thread at that moment.
        std::lock_guard lock(mutex_);
        return commands_;
    }

private:
    // Runs on the modem's thread until stop_ is set. Bytes gather in pending until a '\r'
    // completes a command, which is then recorded and answered.
    void Serve() {
        QByteArray pending;
        char buf[256];
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0)
                continue;
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0)
                continue;
            pending.append(buf, int(n));
            // One read may bring half a command or several. "AT\rATH\r" is taken apart into two,
            // while "AT+VC" stays in pending until the rest arrives.
            for (qsizetype end; (end = pending.indexOf('\r')) >= 0;) {
                // The '\r' stays on the command, so the keys of the reply table and the lists
                // compared with Commands() must end in "\r" too.
                const QByteArray command = pending.left(end + 1);
                pending.remove(0, end + 1);
                {
                    // The command is recorded before its reply is written, so a test that has seen
                    // the effect of a reply finds the command already in Commands(). The lock
                    // covers the append alone, not the write.
                    std::lock_guard lock(mutex_);
                    commands_ << command;
                }
                const auto it = replies_.find(command);
                // A missing key and an empty reply differ: the first is answered with ERROR, the
                // second writes no bytes, which the program sees as silence.
                const QByteArray reply = it == replies_.end() ? QByteArray("\r\nERROR\r\n") : it->second;
                (void)!::write(master_, reply.constData(), size_t(reply.size()));
            }
        }
    }

    // The near end is kept open here as well, so the far end sees no hang-up when the program
    // closes the port and opens it again, as it does around a dial.
    int master_ = -1, slave_ = -1;
    QString path_;
    std::map<QByteArray, QByteArray> replies_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    QList<QByteArray> commands_;
};

const QByteArray Ok = "\r\nOK\r\n";

// The single data message of a number and its time: type 04, length, MMDDHHMM and the number, checksum.
QByteArray Sdmf(const QByteArray& when, const QByteArray& number) {
    // For "01031405" and "5550133" the body has 15 characters, so the length byte is 0F. The
    // length is a single byte, which limits the body to 255.
    QByteArray body = when + number;
    QByteArray m = QByteArray(1, char(0x04)) + char(body.size()) + body;
    quint8 sum = 0;
    for (char c : m)
        sum = quint8(sum + quint8(c));
    // The checksum brings the sum of all bytes to zero modulo 256. In the example above the bytes
    // add up to 775, which leaves 7 in a byte, so F9 is appended. A sum of 0 gives a checksum of
    // 0. The hex is upper case here and lower case in Mdmf, so the decoder meets both.
    return (m + char(quint8(0x100 - sum))).toHex().toUpper();
}

// A multiple data message from (parameter, value) pairs.
QByteArray Mdmf(const QList<std::pair<int, QByteArray>>& params) {
    // Lengths are nested: each parameter carries its own, and the message carries that of all
    // parameters together. {0x02, "5550100"} becomes 02 07 and the seven digits, adding nine bytes
    // to the outer length.
    QByteArray body;
    for (const auto& [type, value] : params)
        body += char(type) + QByteArray(1, char(value.size())) + value;
    QByteArray m = QByteArray(1, char(0x80)) + char(body.size()) + body;
    quint8 sum = 0;
    for (char c : m)
        sum = quint8(sum + quint8(c));
    return (m + char(quint8(0x100 - sum))).toHex();
}

class CallerIdTest : public tests::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Both signals are only collected here, so a test can wait for an entry to appear and then
        // also check that no further one came.
        QObject::connect(&monitor, &CallerIdMonitor::Rang, [this](const calls::Ring& r) { rings.push_back(r); });
        QObject::connect(&monitor, &CallerIdMonitor::Trouble, [this](const QString& t) { troubles << t; });
    }
    void MapCom1(const QString& device) {
        WriteFile(configDir() + "PORTS.INI", "[Ports]\nCom1=" + device.toUtf8() + "\n");
    }
    // Returns true once the monitor is listening, which takes an accepted command from the modem;
    // it gives up after five seconds. A test that expects a refusal must therefore call MapCom1
    // and Start itself.
    bool StartOn(Modem& modem) {
        MapCom1(modem.path());
        monitor.Start("Com1", "2400");
        return tests::WaitUntil([&] { return monitor.CurrentPhase() == CallerIdMonitor::Phase::Listening; }, 5000,
                                "listening");
    }

    CallerIdMonitor monitor;
    std::vector<calls::Ring> rings;
    QStringList troubles;
};

TEST(CallerIdLines, EachFormOfAFieldIsTakenApart) {
    struct Case {
        const char* line;
        calls::CallerIdLine kind;
        CallerIdRecord expected;
    };
    // The has flags say that a field came, not that it holds a value: a withheld number has
    // hasNumber set, an empty number and the reason in numberKind. A withheld name leaves just
    // hasName set and no text.
    CallerIdRecord date, time, number, spaced, name, privateNumber, outOfArea, privateName;
    date.date = "0321";
    time.time = "1405";
    number.hasNumber = true;
    number.number = "5550100";
    spaced = number;
    name.hasName = true;
    name.name = "JOHN DOE";
    privateNumber.hasNumber = true;
    privateNumber.numberKind = RingNumberKind::Withheld;
    outOfArea.hasNumber = true;
    outOfArea.numberKind = RingNumberKind::OutOfArea;
    privateName.hasName = true;
    // The rows also fix the tolerant side of the reader: case and outer blanks do not matter, and
    // runs of blanks in a name shrink to one. "AT+VCID=1" has an equals sign yet is no field, and
    // a line of kind Other leaves the record as it was.
    const Case cases[] = {
        {"RING", calls::CallerIdLine::Ring, {}},
        {"  ring ", calls::CallerIdLine::Ring, {}},
        {"DATE = 0321", calls::CallerIdLine::Field, date},
        {"TIME=1405", calls::CallerIdLine::Field, time},
        {"NMBR = 5550100", calls::CallerIdLine::Field, number},
        {"NMBR=5550100", calls::CallerIdLine::Field, spaced},
        {"NAME = JOHN   DOE ", calls::CallerIdLine::Field, name},
        {"NMBR = P", calls::CallerIdLine::Field, privateNumber},
        {"NMBR = O", calls::CallerIdLine::Field, outOfArea},
        {"NAME = P", calls::CallerIdLine::Field, privateName},
        {"OK", calls::CallerIdLine::Other, {}},
        {"AT+VCID=1", calls::CallerIdLine::Other, {}},
        {"", calls::CallerIdLine::Other, {}},
        {"MESG = 0102", calls::CallerIdLine::Other, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh record for each line, so that a field read from one line cannot show up in the
        // comparison for the next.
        CallerIdRecord r;
        EXPECT_EQ(calls::ReadCallerIdLine(c.line, r), c.kind);
        EXPECT_EQ(r, c.expected);
    }
}

TEST(CallerIdLines, UnformattedMessagesAreDecodedAndABadChecksumIsNot) {
    // The single data message every description of caller ID shows: 30 September, 12:24, 609 555 1212.
    auto classic = calls::DecodeCallerIdMessage("041230393330313232343630393535353132313251");
    ASSERT_TRUE(classic);
    EXPECT_EQ(classic->date, "0930");
    EXPECT_EQ(classic->time, "1224");
    EXPECT_EQ(classic->number, "6095551212");
    EXPECT_TRUE(classic->hasNumber);
    EXPECT_FALSE(classic->hasName);
    // The same message with its last byte raised from 51 to 52. The bytes before it add up to 943,
    // or AF in one byte, and only 51 completes that to 100 hex.
    EXPECT_FALSE(calls::DecodeCallerIdMessage("041230393330313232343630393535353132313252")) << "checksum";
    EXPECT_FALSE(calls::DecodeCallerIdMessage("0412303933303132323436303935353531323132")) << "cut short";
    EXPECT_FALSE(calls::DecodeCallerIdMessage("05033031325B")) << "not a caller-ID message";

    const auto spaced = calls::DecodeCallerIdMessage("04 12 30 39 33 30 31 32 32 34 36 30 39 35 35 35 31 32 31 32 51");
    ASSERT_TRUE(spaced);
    EXPECT_EQ(*spaced, *classic);

    // Parameter 06 feeds none of the fields checked below; its presence must not make the decoder
    // refuse the message or lose the others.
    const auto multi =
        calls::DecodeCallerIdMessage(Mdmf({{0x01, "01031405"}, {0x02, "5550100"}, {0x07, "JANE DOE"}, {0x06, "\x01"}}));
    ASSERT_TRUE(multi);
    EXPECT_EQ(multi->date, "0103");
    EXPECT_EQ(multi->time, "1405");
    EXPECT_EQ(multi->number, "5550100");
    EXPECT_EQ(multi->name, "JANE DOE");
    EXPECT_TRUE(multi->Complete());

    // Parameters 04 and 08 stand in for the number and the name and carry a reason letter, which
    // must not end up as the text of either.
    const auto withheld = calls::DecodeCallerIdMessage(Mdmf({{0x01, "01031405"}, {0x04, "P"}, {0x08, "O"}}));
    ASSERT_TRUE(withheld);
    EXPECT_EQ(withheld->numberKind, RingNumberKind::Withheld);
    EXPECT_TRUE(withheld->number.isEmpty());
    EXPECT_TRUE(withheld->hasName);
    EXPECT_TRUE(withheld->name.isEmpty());
}

TEST_F(CallerIdTest, EveryFormOfCallerIdBecomesOneRingPerCall) {
    struct Case {
        const char* name;
        QByteArray lines;
        QString number;
        RingNumberKind kind;
        QString caller;
    };
    const Case cases[] = {
        {"formatted", "RING\n\nDATE = 0103\nTIME = 1405\nNMBR = 5550100\nNAME = JANE DOE\n\nRING\n", "5550100",
         RingNumberKind::Given, "JANE DOE"},
        {"formatted, name first, no blanks", "RING\nDATE=0103\nTIME=1405\nNAME=ACME TOOLS\nNMBR=5550111\nRING\n",
         "5550111", RingNumberKind::Given, "ACME TOOLS"},
        {"private", "RING\nDATE = 0103\nTIME = 1405\nNMBR = P\nNAME = P\nRING\n", "", RingNumberKind::Withheld, ""},
        {"out of area", "RING\nDATE = 0103\nTIME = 1405\nNMBR = O\nNAME = O\nRING\n", "", RingNumberKind::OutOfArea,
         ""},
        {"number only, before the first ring", "DATE = 0103\nTIME = 1405\nNMBR = 5550122\nRING\nRING\n", "5550122",
         RingNumberKind::Given, ""},
        {"unformatted, single data", "RING\nMESG = " + Sdmf("01031405", "5550133") + "\nRING\n", "5550133",
         RingNumberKind::Given, ""},
        {"unformatted, multiple data",
         "RING\nMESG = " + Mdmf({{0x01, "01031405"}, {0x02, "5550144"}, {0x07, "JOHN ROE"}}) + "\nRING\n", "5550144",
         RingNumberKind::Given, "JOHN ROE"},
        {"no caller ID at all: the second ring", "RING\nRING\nRING\n", "", RingNumberKind::Given, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Modem modem({{"AT+VCID=1\r", Ok}});
        ASSERT_TRUE(StartOn(modem));
        // The fixture and its monitor serve all cases, so the ring of the case before has to go,
        // or the wait below would end at once.
        rings.clear();
        modem.Send(c.lines);
        ASSERT_TRUE(tests::WaitUntil([&] { return !rings.empty(); }, 5000, "the ring"));
        // Waits past the settling time, so that a second announcement for the same call, such as
        // one set off by the later RING, would have arrived before the count.
        QTest::qWait(CallerIdMonitor::SettleMs + 100);
        ASSERT_EQ(rings.size(), 1u) << "one ring for the whole call";
        EXPECT_EQ(rings[0].number, c.number);
        EXPECT_EQ(rings[0].kind, c.kind);
        EXPECT_EQ(rings[0].name, c.caller);
        EXPECT_EQ(rings[0].source, callers::RingSource::Modem);
        // The time of the ring is compared with the computer's clock; the date and time sent in
        // the lines, 0103 and 1405, are not what it is expected to hold.
        EXPECT_LE(qAbs(rings[0].at.secsTo(QDateTime::currentDateTime())), 5);
        EXPECT_EQ(modem.Commands(), QList<QByteArray>{"AT+VCID=1\r"});
        EXPECT_TRUE(troubles.isEmpty());
        // The port is let go before the modem of this case is destroyed at the end of the pass and
        // the next one brings a new path.
        monitor.Stop();
    }
}

TEST_F(CallerIdTest, AFieldWithoutItsPartnerIsAnnouncedAMomentLater) {
    Modem modem({{"AT+VCID=1\r", Ok}});
    ASSERT_TRUE(StartOn(modem));
    modem.Send("RING\nDATE = 0103\nTIME = 1405\nNMBR = 5550155\n");
    // Half the settling time is early enough that the number must still be held back, waiting for
    // a NAME line.
    QTest::qWait(CallerIdMonitor::SettleMs / 2);
    EXPECT_TRUE(rings.empty()) << "the name may still come";
    ASSERT_TRUE(tests::WaitUntil([&] { return !rings.empty(); }, 5000, "the ring"));
    EXPECT_EQ(rings[0].number, "5550155");
}

TEST_F(CallerIdTest, AModemOfTheOlderCommandSetIsAskedAgainAndOneThatKnowsNeitherSaysSo) {
    {
        Modem modem({{"AT#CID=1\r", Ok}});
        ASSERT_TRUE(StartOn(modem));
        EXPECT_EQ(monitor.Accepted(), "AT#CID=1");
        EXPECT_EQ(modem.Commands(), (QList<QByteArray>{"AT+VCID=1\r", "AT#CID=1\r"}));
        modem.Send("RING\nNMBR = 5550166\nNAME = MAX ROE\n");
        ASSERT_TRUE(tests::WaitUntil([&] { return !rings.empty(); }, 5000, "the ring"));
        EXPECT_EQ(rings[0].number, "5550166");
        monitor.Stop();
    }
    // An empty table answers ERROR to everything. The troubles list is not cleared after the first
    // half, so the exact comparison below also shows that falling back to the older command raised
    // no trouble.
    Modem modem({});
    MapCom1(modem.path());
    monitor.Start("Com1", "2400");
    ASSERT_TRUE(tests::WaitUntil([&] { return !troubles.isEmpty(); }, 5000, "the trouble"));
    EXPECT_EQ(troubles, QStringList{"The modem on Com1 does not report caller ID (it answered ERROR to AT+VCID=1 and "
                                    "AT#CID=1)."});
    EXPECT_EQ(monitor.CurrentPhase(), CallerIdMonitor::Phase::Failed);
    EXPECT_TRUE(monitor.HeldDevice().isEmpty()) << "the port is let go";
    EXPECT_EQ(modem.Commands(), (QList<QByteArray>{"AT+VCID=1\r", "AT#CID=1\r"}));
}

TEST_F(CallerIdTest, ASilentModemAndAMissingPortAreTold) {
    Modem silent(std::map<QByteArray, QByteArray>{{"AT+VCID=1\r", QByteArray()}});
    MapCom1(silent.path());
    monitor.Start("Com1", "2400");
    // The trouble comes only when the time allowed for an answer has run out, so the limit is
    // built from AnswerMs with some seconds to spare.
    ASSERT_TRUE(tests::WaitUntil([&] { return !troubles.isEmpty(); }, CallerIdMonitor::AnswerMs + 3000, "the trouble"));
    // Taking the entry out leaves the list empty for the exact comparison after the second Start.
    EXPECT_EQ(troubles.takeFirst(), "No modem answered on Com1");
    MapCom1(root() + "/no-such-tty");
    monitor.Start("Com1", "2400");
    // No wait here: a port that cannot be opened is expected to be reported before Start returns.
    EXPECT_EQ(troubles, QStringList{"Caller ID cannot be read: the port Com1 cannot be opened."});
}

// The dialler needs the port the caller ID holds: the listener lets go of it for the dial and takes it
// back after, asking for caller ID again.
TEST_F(CallerIdTest, ADialInBetweenBorrowsThePortAndTheCallerIdComesBack) {
    // The dial string gets no reply, and the dial must still reach its prompt.
    Modem modem({{"AT+VCID=1\r", Ok}, {"AT\r", Ok}, {"ATM0DT5550100\r", QByteArray()}, {"ATH\r", Ok}});
    ASSERT_TRUE(StartOn(modem));
    // Without this, the empty HeldDevice checked during the dial would prove nothing.
    ASSERT_FALSE(monitor.HeldDevice().isEmpty());
    int boxes = 0;
    util::prompts::SetTestMode(false);
    // The handler runs inside DialNumber, the one moment when the test can look at the monitor
    // while the port is lent out. The count of boxes shows that these checks really ran.
    util::SetPromptHandler([&](const util::Prompt& p) {
        ++boxes;
        EXPECT_EQ(p.text, "Pick up phone, and click OK");
        EXPECT_EQ(monitor.CurrentPhase(), CallerIdMonitor::Phase::GivenUp) << "given up while the dial holds it";
        EXPECT_TRUE(monitor.HeldDevice().isEmpty());
        return util::Reply{util::Answer::Ok, {}};
    });
    devices::DialerControls controls;
    controls.number = "5550100";
    devices::DialNumber(controls, app::CurrentSettings());
    util::SetPromptHandler(nullptr);
    util::prompts::SetTestMode(true);
    EXPECT_EQ(boxes, 1) << "the dial went through";
    ASSERT_TRUE(tests::WaitUntil([&] { return monitor.CurrentPhase() == CallerIdMonitor::Phase::Listening; }, 5000,
                                 "taken back"));
    // The order is the proof: the dialler's three commands lie between two requests for caller ID,
    // so the monitor asked the modem anew instead of assuming the setting had survived.
    EXPECT_EQ(modem.Commands(), (QList<QByteArray>{"AT+VCID=1\r", "AT\r", "ATM0DT5550100\r", "ATH\r", "AT+VCID=1\r"}));
    modem.Send("RING\nNMBR = 5550177\nNAME = AFTER DIAL\n");
    ASSERT_TRUE(tests::WaitUntil([&] { return !rings.empty(); }, 5000, "a ring after the dial"));
    EXPECT_EQ(rings[0].name, "AFTER DIAL");
    EXPECT_TRUE(troubles.isEmpty());
}

} // namespace
