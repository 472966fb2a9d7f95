// The dialler against a pseudo-terminal pair standing in for the modem: the test holds the far end and
// reads exactly the bytes the modem would receive.

#include "app/Settings.h"
#include "devices/ComPort.h"
#include "devices/Dialer.h"
#include "tests/devices/Captions.h"
#include "tests/support/TestWorld.h"
#include "util/Prompt.h"
#include "util/ui/Drawing.h"
#include "util/ui/Modal.h"
#include "util/ui/Placement.h"
#include "windows/AutoDial.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <atomic>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

using namespace callnote;
using windows::AutoDial;

namespace {

// One pseudo-terminal pair: the program opens the near end by its path, the test reads the far end.
// A modem that answers replies to the program's "AT" with `reply` and keeps that question out of what
// it reports as received, so the test sees the bytes of the dial itself; a silent one only listens.
class Modem {
public:
    // An empty reply makes the silent modem: no thread is started, and Take() reads the far end
    // directly.
    explicit Modem(QByteArray reply = "\r\nOK\r\n") : reply_(std::move(reply)) {
        termios raw{};
        // Raw mode keeps the terminal layer out of the way. Without it a carriage return could
        // arrive as a newline, and the modem's replies could be echoed back to the far end as if
        // the program had sent them.
        cfmakeraw(&raw);
        char name[256] = {};
        if (openpty(&master_, &slave_, name, &raw, nullptr) == 0)
            path_ = QString::fromLocal8Bit(name);
        // Non-blocking reads keep a drained far end from hanging the reader; the waiting is done
        // by poll in ReadNow().
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        // The thread starts in the constructor's body, when every member is set up. listener_ is
        // declared before stop_, the mutex and received_, so starting it in the initialiser list
        // would let it use them too early.
        if (!reply_.isEmpty())
            listener_ = std::thread([this] { Listen(); });
    }
    ~Modem() {
        // The order matters: raise the flag, join, then close. The listener sees the flag once its
        // current pass ends, and closing earlier would pull the descriptor away from a running
        // poll or read.
        stop_ = true;
        if (listener_.joinable())
            listener_.join();
        if (master_ >= 0)
            ::close(master_);
        if (slave_ >= 0)
            ::close(slave_);
    }
    // A copy would close the same descriptors twice, and the listener thread holds a pointer to
    // this very object.
    Modem(const Modem&) = delete;
    Modem& operator=(const Modem&) = delete;

    const QString& path() const { return path_; }

    // Everything received so far (after the question, for a modem that answers).
    QByteArray Take() {
        if (!reply_.isEmpty()) {
            // The wait gives the listener, which gathers bytes until 50 ms pass in silence, time
            // to hand over what was just sent, and keeps the event loop running meanwhile.
            QTest::qWait(100);
            std::lock_guard lock(mutex_);
            // Taking also empties the store, so successive calls split the traffic by moment:
            // first the dial command, later just the hang-up.
            return std::exchange(received_, {});
        }
        // With no listener nothing filters the bytes, so a silent modem's result includes the "AT"
        // question if one was sent.
        return ReadNow();
    }

    // How often the program asked "AT".
    int questions() const { return questions_; }

    // The line speed the near end is set to now.
    speed_t Speed() const {
        // Line settings belong to the terminal, not to one open descriptor, so the test's own
        // near-end handle shows the speed the program set through the path. Holding that handle
        // open also keeps the far end from seeing a hang-up when the program closes the port.
        termios t{};
        tcgetattr(slave_, &t);
        return cfgetospeed(&t);
    }

private:
    // Collects bytes until the line has been quiet for 50 ms, so a command written in several
    // pieces normally comes back whole.
    QByteArray ReadNow() {
        QByteArray bytes;
        char buf[256];
        for (;;) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0)
                break;
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0)
                break;
            bytes.append(buf, int(n));
        }
        return bytes;
    }

    // Sorts the incoming bytes into questions and the rest. "AT\r" at the front is removed,
    // counted and answered; a mere beginning such as "A" or "AT" waits for more; anything else,
    // such as "ATM0DT555-0100\r", moves to received_. Bytes that follow a question in the same
    // read stay pending and are judged on the next pass.
    void Listen() {
        QByteArray pending;
        while (!stop_) {
            pending += ReadNow();
            const QByteArray question = "AT\r";
            if (pending.startsWith(question)) {
                pending.remove(0, question.size());
                ++questions_;
                // A "|" in the reply is a pause: the rest arrives a moment later.
                const QList<QByteArray> parts = reply_.split('|');
                // A reply without "|" is a single part and goes out at once; "O|K" goes out as "O"
                // and then, 400 ms later, "K".
                for (int i = 0; i < parts.size(); ++i) {
                    if (i > 0)
                        std::this_thread::sleep_for(std::chrono::milliseconds(400));
                    (void)!::write(master_, parts[i].constData(), size_t(parts[i].size()));
                }
            } else if (!pending.isEmpty() && !question.startsWith(pending)) {
                // Only received_ is shared with Take(); pending belongs to this thread and needs
                // no lock.
                std::lock_guard lock(mutex_);
                received_ += std::exchange(pending, {});
            }
        }
    }

    // -1 marks a descriptor that was not opened, which the destructor must not close.
    int master_ = -1;
    int slave_ = -1;
    QString path_;
    QByteArray reply_;
    std::thread listener_;
    // The flag and the counter cross between the test's thread and the listener, hence atomics;
    // received_ is guarded by mutex_. The reply and the path do not change once the thread runs.
    std::atomic<bool> stop_{false};
    std::atomic<int> questions_{0};
    std::mutex mutex_;
    QByteArray received_;
};

// What the modem had received, and at which speed, when the user was asked to pick up the phone.
struct PickUpMoment {
    QString text;
    QByteArray received;
    speed_t speed = 0;
};

// Answers the program's message boxes with OK, noting the modem's side at each one.
class BoxWatcher {
public:
    // The handler captures this object and the modem, so a watcher must be declared after its
    // modem and is then destroyed first. A null modem records just the texts, with no bytes and
    // speed 0.
    explicit BoxWatcher(Modem* modem) {
        util::prompts::SetTestMode(false);
        util::SetPromptHandler([this, modem](const util::Prompt& p) {
            // The program is waiting for the answer here, so this catches what was sent before OK.
            // Taking it empties the modem, and a later Take() shows only what followed the box.
            PickUpMoment m{p.text, modem ? modem->Take() : QByteArray(), modem ? modem->Speed() : 0};
            boxes.append(m);
            EXPECT_EQ(p.caption, "Callnote");
            EXPECT_EQ(p.buttons, util::Buttons::Ok);
            EXPECT_EQ(p.icon, util::Icon::None);
            return util::Reply{util::Answer::Ok, {}};
        });
    }
    ~BoxWatcher() {
        // Undoes the constructor's two changes; a handler left behind would write into a destroyed
        // watcher.
        util::SetPromptHandler(nullptr);
        util::prompts::SetTestMode(true);
    }
    QList<PickUpMoment> boxes;
};

// The cast is unchecked, so it may be used only in handlers queued for the dialler.
AutoDial& Dialer(QDialog& d) {
    return static_cast<AutoDial&>(d);
}

} // namespace

class DialerTest : public tests::TestWorld {
protected:
    // Maps the ports through PORTS.INI; a port left out points at a device that does not exist.
    void MapPorts(const QMap<int, QString>& devices) {
        QByteArray ini = "[Ports]\n";
        // All four ports are written out, because a port missing from the file falls back to the
        // machine's real /dev/ttyS device. Each call replaces the whole file, so earlier mappings
        // do not carry over.
        for (int n = 1; n <= 4; ++n)
            ini += QStringLiteral("Com%1=%2\n").arg(n).arg(devices.value(n, root() + "/no-such-tty")).toUtf8();
        WriteFile(configDir() + "PORTS.INI", ini);
    }

    // Opens the dialler, lets `drive` work its controls, then clicks OK.
    void DialWith(const QString& number, std::function<void(AutoDial&)> drive) {
        // The handler is queued before the dialog opens because ShowDialer does not return until
        // the dialog is done. Message boxes come up while OK is being handled, so the BoxWatcher
        // must exist before this call.
        util::modals::QueueHandler([drive](QDialog& d) {
            drive(Dialer(d));
            QTest::mouseClick(Dialer(d).cbOK, Qt::LeftButton);
            EXPECT_FALSE(d.isVisible()) << "the dialler closes after dialling";
        });
        windows::ShowDialer(nullptr, number);
    }
};

TEST_F(DialerTest, TheModemReceivesTheCommandThenTheHangUpAfterOk) {
    struct Case {
        const char* name;
        const char* prefix;
        bool usePrefix;
        const char* BR;
        QByteArray command;
        speed_t speed;
    };
    // The command is the dial string, the prefix if ticked, the number and a carriage return:
    // "ATM0DT" + "9," + "555-0100". BR is an index into four speeds, where 1 is 2400 and 3 is
    // 19200; 4 and 9 lie outside and fall back to 2400.
    const Case cases[] = {
        {"defaults", "1-", false, "1", "ATM0DT555-0100\r", B2400},
        {"prefix ticked", "9,", true, "1", "ATM0DT9,555-0100\r", B2400},
        {"default prefix ticked", "1-", true, "1", "ATM0DT1-555-0100\r", B2400},
        {"ticked, empty prefix", "", true, "1", "ATM0DT555-0100\r", B2400},
        {"speed index out of range", "1-", false, "9", "ATM0DT555-0100\r", B2400},
        {"one past the last speed index", "1-", false, "4", "ATM0DT555-0100\r", B2400},
        {"speed index 3", "1-", false, "3", "ATM0DT555-0100\r", B19200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new modem for each case starts with no bytes and no questions counted, so the exact
        // comparisons below see one dial only.
        Modem modem;
        MapPorts({{1, modem.path()}});
        // The settings are shared by the whole program; resetting them keeps one case's speed
        // index out of the next.
        app::CurrentSettings() = app::Settings{};
        app::CurrentSettings().BR = c.BR;
        BoxWatcher watcher(&modem);
        DialWith("555-0100", [&](AutoDial& d) {
            d.tbPrefix->setText(c.prefix);
            d.chUsePrefix->setChecked(c.usePrefix);
        });
        // This must stop the test on failure, since the lines below index the first box.
        ASSERT_EQ(watcher.boxes.size(), 1);
        EXPECT_EQ(watcher.boxes[0].text, "Pick up phone, and click OK");
        EXPECT_EQ(watcher.boxes[0].received, c.command);
        EXPECT_EQ(watcher.boxes[0].speed, c.speed);
        // The watcher already took the dial command, so only what came after OK is left.
        EXPECT_EQ(modem.Take(), "ATH\r");
        EXPECT_EQ(modem.questions(), 1);
    }
}

TEST_F(DialerTest, TheModemIsAskedFirstAndEveryFormOfItsOkWillDo) {
    // With echo on, the question itself comes back before the OK; "0" is the numeric form of OK.
    // The last reply puts an unrelated RING first and splits OK by 400 ms, so the dialler must
    // keep reading and join the pieces.
    const std::pair<const char*, QByteArray> replies[] = {
        {"verbose", "\r\nOK\r\n"},
        {"echo on", "AT\r\r\nOK\r\n"},
        {"numeric", "0\r"},
        {"in pieces, after noise", "\r\nRING\r\n\r\nO|K\r\n"},
    };
    for (const auto& [name, reply] : replies) {
        SCOPED_TRACE(name);
        Modem modem(reply);
        MapPorts({{1, modem.path()}});
        app::CurrentSettings() = app::Settings{};
        BoxWatcher watcher(&modem);
        DialWith("555-0100", [](AutoDial&) {});
        ASSERT_EQ(watcher.boxes.size(), 1);
        EXPECT_EQ(watcher.boxes[0].text, "Pick up phone, and click OK");
        EXPECT_EQ(watcher.boxes[0].received, "ATM0DT555-0100\r");
        EXPECT_EQ(modem.Take(), "ATH\r");
    }
}

TEST_F(DialerTest, ASilentPortSaysNoModemAnsweredAndSendsNothingElse) {
    // Two different ports show that the message names the port in use and not a fixed one.
    for (int com : {1, 3}) {
        SCOPED_TRACE(com);
        Modem silent("");
        MapPorts({{com, silent.path()}});
        app::CurrentSettings() = app::Settings{};
        app::CurrentSettings().Com = QString::number(com);
        BoxWatcher watcher(&silent);
        QElapsedTimer clock;
        clock.start();
        DialWith("555-0100", [](AutoDial&) {});
        // The limit is a lower bound slightly under two seconds to allow for coarse timers; the
        // measured time also includes opening the dialog and answering the box.
        EXPECT_GE(clock.elapsed(), 1900) << "the modem gets its two seconds";
        ASSERT_EQ(watcher.boxes.size(), 1);
        EXPECT_EQ(watcher.boxes[0].text, QStringLiteral("No modem answered on Com%1").arg(com));
        EXPECT_EQ(watcher.boxes[0].received, "AT\r");
        // The watcher already took the "AT" question, so a single byte here would mean the program
        // went on after getting no answer.
        EXPECT_EQ(silent.Take(), "") << "neither the dial nor the hang-up";
    }
}

// A modem set to send no result codes (ATQ1) never answers "AT": with AskModem=0 it is dialled at once,
// the command and the hang-up as ever and no question before them.
TEST_F(DialerTest, AModemThatSendsNoResultCodesIsDialledWithoutTheQuestionWhenSetSo) {
    Modem quiet("");
    MapPorts({{2, quiet.path()}});
    app::CurrentSettings() = app::Settings{};
    app::CurrentSettings().Com = "2";
    // This choice is written through WriteSetting and not assigned in CurrentSettings() like the
    // port above, and it must be in place before the dial.
    ASSERT_TRUE(app::WriteSetting(app::Keys::AskModem, "0"));
    BoxWatcher watcher(&quiet);
    DialWith("555-0100", [](AutoDial&) {});
    ASSERT_EQ(watcher.boxes.size(), 1);
    EXPECT_EQ(watcher.boxes[0].text, "Pick up phone, and click OK");
    // This modem filters nothing, so a question, had one been sent, would stand here as "AT\r"
    // before the command.
    EXPECT_EQ(watcher.boxes[0].received, "ATM0DT555-0100\r");
    EXPECT_EQ(quiet.Take(), "ATH\r");
}

TEST_F(DialerTest, TheDialogOpensCompactWithTheStoredPrefixAndUseprefixUnticked) {
    app::CurrentSettings().Prefix = "8,";
    util::modals::QueueHandler([](QDialog& dlg) {
        auto& d = Dialer(dlg);
        EXPECT_EQ(d.windowTitle(), "Autodial");
        // ShownCaptions walks all child widgets without asking whether they can be seen, so the
        // setup part's captions are listed even while the dialog is compact.
        EXPECT_EQ(tests::ShownCaptions(d),
                  QStringList({"&Use Prefix", "&Number:", "Pre&fix:", "Phone &app", "&OK", "&Cancel", "&Setup >>",
                               "&Save Setup", "&Port:", "&Baud:", "&Dial String:", "&Hangup:"}));
        EXPECT_EQ(d.tbNumber->text(), "555-0100");
        EXPECT_EQ(d.tbPrefix->text(), "8,");
        EXPECT_FALSE(d.chUsePrefix->isChecked());
        EXPECT_EQ(d.size(), QSize(util::Twips(4890), util::Twips(1620)));
        // The setup controls exist from the start but are disabled until Setup is clicked, which
        // also keeps the Tab key from reaching them.
        for (QWidget* w : std::initializer_list<QWidget*>{d.lbComPort, d.tbDialString, d.tbHangupString, d.cbSaveSetup})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(d.cbOK->isDefault());
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    windows::ShowDialer(nullptr, "555-0100");
}

TEST_F(DialerTest, SetupValuesTypedWithoutSaveServeOneDialOnly) {
    Modem com3;
    // Only Com3 has a device. A dial that ignored the typed port would go to Com1, the stored one,
    // and end in the open error.
    MapPorts({{3, com3.path()}});
    {
        // The watcher has its own scope, so the usual prompt handling is back before the second
        // dialog opens.
        BoxWatcher watcher(&com3);
        DialWith("555-0100", [](AutoDial& d) {
            QTest::mouseClick(d.cbSetup, Qt::LeftButton);
            EXPECT_FALSE(d.cbSetup->isEnabled());
            EXPECT_EQ(d.size(), QSize(util::Twips(5310), util::Twips(4035)));
            // Rows count from 0, so row 2 is Com3 in the port list and 9600 in the speed list.
            d.lbComPort->setCurrentIndex(2);
            d.lbBaud->setCurrentIndex(2);
            d.tbDialString->setText("ATDP");
            d.tbHangupString->setText("ATH0");
        });
        ASSERT_EQ(watcher.boxes.size(), 1);
        EXPECT_EQ(watcher.boxes[0].received, "ATDP555-0100\r");
        EXPECT_EQ(watcher.boxes[0].speed, B9600);
        EXPECT_EQ(com3.Take(), "ATH0\r");
    }
    // Neither the file nor the settings in memory may have taken the typed values; the second
    // opening below shows the same from the user's side.
    EXPECT_FALSE(QFile::exists(configDir() + "CNOTE.INI"));
    EXPECT_EQ(app::CurrentSettings().Com, "1");
    EXPECT_EQ(app::CurrentSettings().DialString, "ATM0DT");

    util::modals::QueueHandler([](QDialog& dlg) {
        auto& d = Dialer(dlg);
        QTest::mouseClick(d.cbSetup, Qt::LeftButton);
        EXPECT_EQ(d.lbComPort->currentText(), "Com1");
        EXPECT_EQ(d.lbBaud->currentText(), "2400");
        EXPECT_EQ(d.tbDialString->text(), "ATM0DT");
        EXPECT_EQ(d.tbHangupString->text(), "ATH");
    });
    windows::ShowDialer(nullptr, "555-0100");
}

TEST_F(DialerTest, TheSetupPartShowsTheStoredValuesOrTheFallbacks) {
    struct Case {
        const char* com;
        const char* br;
        QStringList ports;
        int port;
        int baud;
    };
    // Com counts from 1 and the row from 0, so "4" selects row 3; BR is the row itself. An
    // unusable Com ("7", "0", "x") falls back to row 0, Com1, and an unusable BR ("9", "-1", "4")
    // to row 1, 2400.
    const Case cases[] = {
        {"1", "1", {}, 0, 1}, {"4", "3", {}, 3, 3}, {"7", "9", {}, 0, 1}, {"0", "-1", {}, 0, 1},
        {"x", "2", {}, 0, 2}, {"2", "0", {}, 1, 0}, {"3", "4", {}, 2, 1}, // one past the last speed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("Com=") + c.com + " BR=" + c.br);
        app::CurrentSettings().Com = c.com;
        app::CurrentSettings().BR = c.br;
        util::modals::QueueHandler([&](QDialog& dlg) {
            auto& d = Dialer(dlg);
            QTest::mouseClick(d.cbSetup, Qt::LeftButton);
            // Checked first and fatally, because the texts of rows 0 and 3 are read next.
            ASSERT_EQ(d.lbComPort->count(), 4);
            EXPECT_EQ(d.lbComPort->itemText(0), "Com1");
            EXPECT_EQ(d.lbComPort->itemText(3), "Com4");
            EXPECT_EQ(d.lbBaud->count(), 4);
            EXPECT_EQ(d.lbBaud->itemText(3), "19200");
            EXPECT_EQ(d.lbComPort->currentIndex(), c.port);
            EXPECT_EQ(d.lbBaud->currentIndex(), c.baud);
        });
        windows::ShowDialer(nullptr, "1");
    }
}

TEST_F(DialerTest, SaveSetupWritesTheFiveKeysInOrderAndKeepsTheDialogOpen) {
    util::modals::QueueHandler([](QDialog& dlg) {
        auto& d = Dialer(dlg);
        QTest::mouseClick(d.cbSetup, Qt::LeftButton);
        // Row 1 is stored as Com=2, counted from 1, while speed row 3 is stored unchanged as BR=3.
        d.lbComPort->setCurrentIndex(1);
        d.lbBaud->setCurrentIndex(3);
        d.tbPrefix->setText("0,");
        d.tbDialString->setText("ATX3DT");
        d.tbHangupString->setText("ATH0");
        QTest::mouseClick(d.cbSaveSetup, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), d.tbNumber);
        // Leaving by Cancel shows that the button itself saved the values and that cancelling does
        // not take them back.
        QTest::mouseClick(d.cbCancel, Qt::LeftButton);
    });
    windows::ShowDialer(nullptr, "555-0100");

    const auto& s = app::CurrentSettings();
    EXPECT_EQ(s.Com, "2");
    EXPECT_EQ(s.BR, "3");
    EXPECT_EQ(s.Prefix, "0,");
    EXPECT_EQ(s.DialString, "ATX3DT");
    EXPECT_EQ(s.HangupString, "ATH0");

    // The five keys, in this order, in a file that had none.
    EXPECT_EQ(QString::fromUtf8(ReadFile(configDir() + "CNOTE.INI")),
              "[Autodial]\nCom=2\nHangupString=ATH0\nPrefix=0,\nDialString=ATX3DT\nBR=3\n");
}

TEST_F(DialerTest, APortThatCannotBeOpenedGivesTheOpenErrorAndNothingIsWritten) {
    Modem modem;
    MapPorts({{1, modem.path()}});
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    // It outlives the cases because the last one keeps Com1 open through it for the whole dial.
    std::unique_ptr<QSerialPort> holder;
    const Case cases[] = {
        {"Com 7 is no port", [] { app::CurrentSettings().Com = "7"; }},
        {"Com is no number", [] { app::CurrentSettings().Com = "1x"; }},
        {"device missing", [] { app::CurrentSettings().Com = "2"; }},
        {"port in use",
         [&] {
             holder = devices::OpenComm("Com1");
             ASSERT_TRUE(holder);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app::CurrentSettings() = app::Settings{};
        // Releases a port held by an earlier case before the next one is arranged. With Com back
        // at its default as well, the last case fails only because the port is taken.
        holder.reset();
        c.arrange();
        BoxWatcher watcher(&modem);
        DialWith("555-0100", [](AutoDial&) {});
        ASSERT_EQ(watcher.boxes.size(), 1);
        EXPECT_EQ(watcher.boxes[0].text, "Error Opening Com Port");
        // Not even the "AT" question may reach the modem, which is mapped to Com1 all the while.
        EXPECT_EQ(watcher.boxes[0].received, "");
    }
}

TEST_F(DialerTest, ADeviceTheUserMayNotOpenGivesTheOpenError) {
    Modem modem;
    MapPorts({{1, modem.path()}});
    const QByteArray device = modem.path().toLocal8Bit();
    // Permission bits do not stop root, so under root the test drops to an ordinary user for the
    // dial; otherwise it takes all rights off the device, which the user running the test owns.
    const bool asRoot = geteuid() == 0;
    if (asRoot) {
        // Let an ordinary user read the settings, but not the device (0620, root's own).
        for (const QString& dir : {root(), root() + "/config", configDir()})
            chmod(dir.toLocal8Bit().constData(), 0755);
        chmod((configDir() + "PORTS.INI").toLocal8Bit().constData(), 0644);
    } else {
        ASSERT_EQ(chmod(device.constData(), 0), 0);
    }
    BoxWatcher watcher(&modem);
    {
        // Only the effective user id changes, so the process may return to root. The destructor
        // does that at the end of the block, even if the dial leaves it early.
        struct AsOrdinaryUser {
            bool active;
            explicit AsOrdinaryUser(bool on) : active(on) {
                if (active) {
                    EXPECT_EQ(seteuid(65534), 0);
                }
            }
            ~AsOrdinaryUser() {
                if (active) {
                    EXPECT_EQ(seteuid(0), 0);
                }
            }
        } user(asRoot);
        // DialNumber is called directly, without the dialog, so little besides the dial runs under
        // the reduced rights.
        devices::DialerControls controls;
        controls.number = "555-0100";
        devices::DialNumber(controls, app::CurrentSettings());
    }
    // Gives the device its usual rights back after the dial; under root they were not changed.
    if (!asRoot)
        chmod(device.constData(), 0620);
    ASSERT_EQ(watcher.boxes.size(), 1);
    EXPECT_EQ(watcher.boxes[0].text, "Error Opening Com Port");
    EXPECT_EQ(modem.Take(), "");
}

TEST_F(DialerTest, RefusedPortSettingsGiveTheCommStateErrorWithItsCode) {
    // The place after "#" holds either a minus sign or a space: -12 gives "#-12" and 11 gives "#
    // 11".
    const std::pair<int, const char*> texts[] = {
        {-1, "Error Setting Comm State, Error #-1"},
        {-12, "Error Setting Comm State, Error #-12"},
        {0, "Error Setting Comm State, Error # 0"},
        {11, "Error Setting Comm State, Error # 11"},
    };
    for (const auto& [code, text] : texts)
        EXPECT_EQ(devices::CommStateErrorText(code), text);

    Modem modem;
    MapPorts({{1, modem.path()}});
    auto port = devices::OpenComm("Com1");
    ASSERT_TRUE(port);
    // 0 means success, and the speed read back from the terminal proves the settings were really
    // applied.
    EXPECT_EQ(devices::ApplyCommSettings(*port, "Com1:9600,n,8,1"), 0);
    EXPECT_EQ(modem.Speed(), B9600);
    // A speed that is no number and a count of 9 data bits are both reported with the same fixed
    // code.
    EXPECT_EQ(devices::ApplyCommSettings(*port, "Com1:fast,n,8,1"), devices::BadSettingsText);
    EXPECT_EQ(devices::ApplyCommSettings(*port, "Com1:9600,n,9,1"), devices::BadSettingsText);

    // A device that takes no line settings at all: the port's own refusal code, which is positive.
    const int devnull = ::open("/dev/null", O_RDWR);
    ASSERT_GE(devnull, 0);
    // dup2 puts /dev/null under the descriptor number the open port already uses. The port object
    // notices nothing, but its next attempt to set the line fails in the system. The extra
    // descriptor can then be closed, as the port keeps its own.
    ASSERT_GE(dup2(devnull, int(port->handle())), 0);
    ::close(devnull);
    const int code = devices::ApplyCommSettings(*port, "Com1:2400,n,8,1");
    EXPECT_GT(code, 0);
    EXPECT_EQ(modem.Take(), "");
}

TEST_F(DialerTest, PortSettingsTextsAreTakenApart) {
    const auto s = devices::BuildCommSettings("Com2:9600,n,8,1");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->port, "Com2");
    EXPECT_EQ(s->baudRate, 9600);
    EXPECT_EQ(s->parity, QSerialPort::NoParity);
    EXPECT_EQ(s->dataBits, QSerialPort::Data8);
    EXPECT_EQ(s->stopBits, QSerialPort::OneStop);
    // Letter case does not matter in the port name or the parity: "E" is even parity, followed by
    // 7 data bits and 2 stop bits.
    const auto e = devices::BuildCommSettings("COM1:1200,E,7,2");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->parity, QSerialPort::EvenParity);
    EXPECT_EQ(e->dataBits, QSerialPort::Data7);
    EXPECT_EQ(e->stopBits, QSerialPort::TwoStop);
    // One flaw each: nothing at all, parts missing, an unknown parity letter, a speed of 0, and no
    // port name.
    for (const char* bad : {"", "Com1", "Com1:", "Com1:9600", "Com1:9600,x,8,1", "Com1:0,n,8,1", ":9600,n,8,1"})
        EXPECT_FALSE(devices::BuildCommSettings(bad)) << bad;
}

TEST_F(DialerTest, PortsMapToTheStandardDevicesUnlessPortsIniNamesOthers) {
    EXPECT_EQ(devices::PortDevice("Com1"), "/dev/ttyS0");
    EXPECT_EQ(devices::PortDevice("COM4"), "/dev/ttyS3");
    // Only Com1 to Com4 count, written exactly so: a leading zero, a trailing letter or another
    // device name gives an empty path.
    for (const char* none : {"Com0", "Com5", "Com7", "Com", "Com1x", "Com01", "LPT1"})
        EXPECT_EQ(devices::PortDevice(none), "") << none;
    // The section and key are in lower case with spaces around "=", and still match. Com1 is not
    // named and keeps its standard device.
    WriteFile(configDir() + "PORTS.INI", "[ports]\ncom2 = /dev/ttyUSB0\n");
    EXPECT_EQ(devices::PortDevice("Com1"), "/dev/ttyS0");
    EXPECT_EQ(devices::PortDevice("Com2"), "/dev/ttyUSB0");
}

TEST_F(DialerTest, TheFrameFollowsTheDialogSize) {
    util::modals::QueueHandler([](QDialog& dlg) {
        auto& d = Dialer(dlg);
        // grab() paints the dialog into an image, so pixels can be compared without depending on
        // what the screen shows. The coordinates are those of the dialog.
        const QImage compact = d.grab().toImage();
        EXPECT_EQ(QColor(compact.pixel(10, 50)), util::Gray);   // left edge
        EXPECT_EQ(QColor(compact.pixel(100, 99)), util::White); // bottom edge of the short frame
        QTest::mouseClick(d.cbSetup, Qt::LeftButton);
        const QImage enlarged = d.grab().toImage();
        // The short frame's bottom edge must be gone after enlarging, not merely joined by the
        // taller frame.
        EXPECT_NE(QColor(enlarged.pixel(100, 99)), util::White);
        EXPECT_EQ(QColor(enlarged.pixel(10, 200)), util::Gray);
        EXPECT_EQ(QColor(enlarged.pixel(100, 230)), util::White); // bottom edge of the tall frame
        EXPECT_EQ(QColor(enlarged.pixel(100, 109)), util::Gray);  // the etched line
        EXPECT_EQ(QColor(enlarged.pixel(100, 110)), util::White);
    });
    windows::ShowDialer(nullptr, "1");
}

// The desktop's own way to a phone app: a handler for x-scheme-handler/tel registered in the test's
// XDG world, which writes the link it was given to a file.
class PhoneAppTest : public DialerTest {
protected:
    QString got() const { return root() + "/tel-handler-got"; }

    void RegisterHandler() {
        const QString script = root() + "/tel-handler";
        // The script writes to a ".part" file and renames it when done, so the final name appears
        // with the whole link in it and WaitForLink() cannot read half of one. Only %1 is filled
        // in by arg(); the shell's %s stays.
        WriteFile(
            script,
            QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1.part' && mv '%1.part' '%1'\n").arg(got()).toUtf8());
        chmod(script.toLocal8Bit().constData(), 0755);
        QDir().mkpath(root() + "/data/applications");
        // %u is the desktop entry's own placeholder for the link and passes through arg()
        // untouched, while %1 becomes the script's path.
        WriteFile(root() + "/data/applications/callnote-test-tel.desktop",
                  QStringLiteral("[Desktop Entry]\nType=Application\nName=Test phone\nExec=%1 %u\n"
                                 "MimeType=x-scheme-handler/tel;\nNoDisplay=true\n")
                      .arg(script)
                      .toUtf8());
        WriteFile(root() + "/config/mimeapps.list",
                  "[Default Applications]\nx-scheme-handler/tel=callnote-test-tel.desktop\n");
        // Only the test's own world: no handler of the machine may answer.
        qputenv("XDG_DATA_DIRS", (root() + "/no-system-data").toUtf8());
        // TearDown puts both search paths back, since the environment belongs to the whole test
        // process.
        qputenv("XDG_CONFIG_DIRS", (root() + "/no-system-config").toUtf8());
        // The desktop opener hands links to their handlers only inside a graphical session.
        if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            qputenv("WAYLAND_DISPLAY", "callnote-test-session");
    }

    // The link the handler was started with, once it has written it.
    QString WaitForLink() {
        QElapsedTimer clock;
        clock.start();
        // The handler is a separate process, so its file may appear well after the dialog has
        // closed. The wait ends as soon as it does and gives up after ten seconds.
        while (!QFile::exists(got()) && clock.elapsed() < 10000)
            QTest::qWait(50);
        return QString::fromUtf8(ReadFile(got()));
    }

    void SetUp() override {
        DialerTest::SetUp();
        // Saved before a test body can change them, for TearDown to restore.
        dataDirs_ = qgetenv("XDG_DATA_DIRS");
        configDirs_ = qgetenv("XDG_CONFIG_DIRS");
    }
    void TearDown() override {
        // A variable that was unset comes back as empty, which the XDG rules treat the same way.
        qputenv("XDG_DATA_DIRS", dataDirs_);
        qputenv("XDG_CONFIG_DIRS", configDirs_);
        // Removed only if it holds the name this test gave it; a real session's value stays.
        if (qgetenv("WAYLAND_DISPLAY") == "callnote-test-session")
            qunsetenv("WAYLAND_DISPLAY");
        DialerTest::TearDown();
    }

private:
    QByteArray dataDirs_;
    QByteArray configDirs_;
};

TEST_F(PhoneAppTest, TelLinksCarryThePrefixAsTheModemWouldAndNothingAModemOnlyUnderstands) {
    struct Case {
        const char* number;
        const char* prefix;
        bool usePrefix;
        const char* uri;
    };
    // Spaces and dial pauses drop out, so "9," and "555-0100" join as "95550100" with the hyphen
    // kept: "tel:9555-0100". "#" becomes %23 because in a link it would start a fragment. When
    // nothing dialable is left, as with "W,;", the result is empty and not a bare "tel:".
    const Case cases[] = {
        {"555-0100", "1-", false, "tel:555-0100"},
        {"555-0100", "9,", true, "tel:9555-0100"},
        {"555-0100", "", true, "tel:555-0100"},
        {" (555) 0100 ", "", false, "tel:(555)0100"},
        {"+44 20 7946 0000", "", false, "tel:+442079460000"},
        {"*67#555", "", false, "tel:*67%23555"},
        {"W,;", "", false, ""},
        {"", "9,", true, "tel:9"},
        {"", "", false, ""},
    };
    for (const auto& c : cases) {
        devices::DialerControls controls;
        controls.number = c.number;
        controls.prefix = c.prefix;
        controls.usePrefix = c.usePrefix;
        EXPECT_EQ(devices::TelUri(controls), c.uri) << c.number;
    }
}

TEST_F(PhoneAppTest, TheChosenPhoneAppGetsTheNumberAndTheChoiceIsKept) {
    RegisterHandler();
    Modem modem;
    // The modem is mapped and ready to answer, so its silence below shows that it was not used
    // rather than not reachable.
    MapPorts({{1, modem.path()}});
    BoxWatcher watcher(&modem);
    DialWith("555-0100", [](AutoDial& d) {
        EXPECT_FALSE(d.chPhoneApp->isChecked()) << "the modem, until the user chooses otherwise";
        d.tbPrefix->setText("9,");
        d.chUsePrefix->setChecked(true);
        d.chPhoneApp->setChecked(true);
    });
    EXPECT_EQ(WaitForLink(), "tel:9555-0100");
    EXPECT_TRUE(watcher.boxes.isEmpty()) << watcher.boxes.value(0).text.toStdString();
    EXPECT_EQ(modem.questions(), 0);
    EXPECT_EQ(modem.Take(), "") << "the modem is left alone";
    // The file holds nothing but the choice: the prefix typed for this dial was not saved with it.
    EXPECT_EQ(QString::fromUtf8(ReadFile(configDir() + "CNOTE.INI")), "[Phone App]\nDial=1\n");

    // The next opening starts with the choice; unticking it goes back to the modem and is kept too.
    DialWith("555-0100", [](AutoDial& d) {
        EXPECT_TRUE(d.chPhoneApp->isChecked());
        d.chPhoneApp->setChecked(false);
    });
    // The first dial added no box, so the single one here comes from the modem dial.
    ASSERT_EQ(watcher.boxes.size(), 1);
    EXPECT_EQ(watcher.boxes[0].text, "Pick up phone, and click OK");
    EXPECT_EQ(QString::fromUtf8(ReadFile(configDir() + "CNOTE.INI")), "[Phone App]\nDial=0\n");
}

TEST_F(PhoneAppTest, WithoutAPhoneAppTheUserIsToldSo) {
    // The search paths lead to directories that do not exist and no handler is registered, so a
    // phone app installed on the machine cannot answer.
    qputenv("XDG_DATA_DIRS", (root() + "/no-system-data").toUtf8());
    qputenv("XDG_CONFIG_DIRS", (root() + "/no-system-config").toUtf8());
    // With the choice already stored, the dialog opens with the phone app ticked and the driver
    // has nothing to set.
    WriteFile(configDir() + "CNOTE.INI", "[Phone App]\nDial=1\n");
    BoxWatcher watcher(nullptr);
    DialWith("555-0100", [](AutoDial&) {});
    ASSERT_EQ(watcher.boxes.size(), 1);
    EXPECT_EQ(watcher.boxes[0].text, devices::NoPhoneAppText);
}
