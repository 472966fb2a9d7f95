/*
 * Drives the preferences dialog through its own widgets and checks what reaches the settings in
 * memory, the two INI files and the log-in entry. Each test hands Run a lambda; Run queues it,
 * opens the dialog, and returns true after OK and false after Cancel or Escape. A message box
 * needs its answer queued before the Run that raises it, and TakeAsked then tells what was asked.
 * The settings stay in app::CurrentSettings() between two Runs of one test, so a later Run starts
 * from what the earlier one left there.
 */
#include "app/Settings.h"
#include "app/State.h"
#include "notify/Autostart.h"
#include "tests/support/TestWorld.h"
#include "tests/windows/DialogTest.h"
#include "util/Prompt.h"
#include "util/ui/Display.h"
#include "util/ui/Modal.h"
#include "windows/Preferences.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using namespace callnote;
using tests::Child;
using tests::Click;
using tests::Retype;

namespace {

// The index is also the digit that the box stands for in Action: a tick in chMsg3 puts a "3"
// there. The byte array from toLatin1 lives until the return expression ends, which covers the
// lookup by name.
QCheckBox* ActionBox(QDialog& d, int i) {
    return Child<QCheckBox>(d, QStringLiteral("chMsg%1").arg(i).toLatin1());
}

// A copy of five settings, taken so that a later state can be compared with an earlier one in a
// single EXPECT_EQ. The desktop and caller ID settings are not in it, so the tests that change
// those check them one by one.
struct Snapshot {
    QString action, interval, chimes, addressBook;
    std::int16_t confirm;
    bool operator==(const Snapshot&) const = default;
};
// The values are matched to the fields by position. Four of them are strings, so swapping two of
// those would still compile and would compare the wrong settings.
Snapshot Take() {
    const auto& s = app::CurrentSettings();
    return {s.Action, s.FetchInterval, s.Chimes, s.AddressBook, s.ConfirmDeletes};
}

// Compared whole with the text of the box, so a new wording in the dialog has to be repeated here.
const QString IntervalMessage = "The new message interval requires a number between 0 and 9999.";

} // namespace

class PreferencesTest : public tests::TestWorld {
protected:
    QString SettingsPath() const { return configDir() + "CNOTE.INI"; }
    QString MailClientPath() const { return configDir() + "MAILCLNT.INI"; }

    // Opens the dialog and runs `drive` on it.
    bool Run(std::function<void(QDialog&)> drive) {
        // Queued first because ShowPreferences gives its result only when the dialog is done; a
        // handler queued after it would come too late. Lambdas may capture locals of the test by
        // reference, since they run before Run returns.
        util::modals::QueueHandler(std::move(drive));
        return windows::ShowPreferences(nullptr);
    }
};

TEST_F(PreferencesTest, OpensWithTheCurrentSettingsAndItsCaptions) {
    struct Case {
        QString action;
        std::vector<int> ticked;
    };
    // Each digit counts by itself, in whatever order and with other characters between: "x1y4"
    // ticks boxes 1 and 4, "543210" ticks all six, and an empty Action ticks none.
    const Case cases[] = {{"02", {0, 2}}, {"59", {5}}, {"", {}}, {"x1y4", {1, 4}}, {"543210", {0, 1, 2, 3, 4, 5}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action.toStdString());
        // Set in memory, with no settings file written. Interval, chimes and confirmation differ
        // from the starting values "10", "1" and 1, so a dialog that showed those instead would
        // fail here.
        auto& s = app::CurrentSettings();
        s.Action = c.action;
        s.FetchInterval = "25";
        s.Chimes = "0";
        s.AddressBook = "1";
        s.ConfirmDeletes = 0;
        Run([&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Callnote");
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(ActionBox(d, i)->isChecked(), std::count(c.ticked.begin(), c.ticked.end(), i) == 1) << i;
            EXPECT_EQ(Child<QLineEdit>(d, "tbMinutes")->text(), "25");
            EXPECT_FALSE(Child<QCheckBox>(d, "chChimes")->isChecked());
            EXPECT_TRUE(Child<QCheckBox>(d, "chAddressBook")->isChecked());
            EXPECT_FALSE(Child<QCheckBox>(d, "chkConfirmDeletes")->isChecked());
            auto* launch = Child<QCheckBox>(d, "chLaunch");
            EXPECT_FALSE(launch->isEnabled()) << "no MAILCLNT.INI";
            EXPECT_FALSE(launch->isChecked());
            // isHidden is true only for a widget that was itself hidden, so this tells a box that
            // is greyed out from one that was taken away.
            EXPECT_FALSE(launch->isHidden());
        });
    }

    Run([](QDialog& d) {
        // The ampersand marks the letter used with Alt, so these comparisons hold the keyboard
        // shortcuts in place as well as the words.
        const std::pair<const char*, const char*> captions[] = {
            {"chMsg0", "Te&lephoned"},
            {"chMsg1", "&Returned Your Call"},
            {"chMsg2", "&Please Call"},
            {"chMsg3", "&Will Call Again"},
            {"chMsg4", "Stopped B&y"},
            {"chMsg5", "&Urgent"},
            {"chChimes", "&Sound chime when new phone message arrives"},
            {"chLaunch", "L&aunch Callnote when message opened in Mail"},
            {"chAddressBook", "Clear &Callnote when Address Book is used"},
            {"chkConfirmDeletes", "Confirm before &Deleting Messages"},
        };
        for (const auto& [name, caption] : captions)
            EXPECT_EQ(Child<QCheckBox>(d, name)->text(), caption) << name;
        EXPECT_EQ(Child<QPushButton>(d, "cbOK")->text(), "&OK");
        EXPECT_TRUE(Child<QPushButton>(d, "cbOK")->isDefault());
        EXPECT_EQ(Child<QPushButton>(d, "cbCancel")->text(), "&Cancel");
        // The labels are found by their text, not by object name. The blanks round the group
        // titles are part of that text.
        QStringList labels;
        for (auto* l : d.findChildren<QLabel*>())
            labels << l->text();
        for (const char* text : {" Action Defaults ", " New Phone Messages ", " Other Preferences ",
                                 "C&heck for new messages every", "minutes (0 = Never)"})
            EXPECT_TRUE(labels.contains(text)) << text;
    });
}

TEST_F(PreferencesTest, OkTakesTheValuesAtOnceAndWritesThemInOrder) {
    // One spy serves both Runs below, so its count adds up: 1 after the first OK, 2 after the
    // second.
    QSignalSpy changed(&windows::PreferencesNotifier(), &windows::PreferencesEvents::preferencesChanged);
    EXPECT_TRUE(Run([](QDialog& d) {
        // Box 0 goes off, box 2 stays on and boxes 1 and 3 come on; the digits are then stored in
        // ascending order.
        Click(ActionBox(d, 0)); // "02" becomes "123"
        Click(ActionBox(d, 1));
        Click(ActionBox(d, 3));
        Retype(Child<QLineEdit>(d, "tbMinutes"), "2.5");
        Click(Child<QCheckBox>(d, "chChimes"));
        Click(Child<QPushButton>(d, "cbOK"));
        EXPECT_FALSE(d.isVisible());
    }));
    EXPECT_EQ(Take(), (Snapshot{"123", "2.5", "0", "1", 1}));
    EXPECT_EQ(changed.count(), 1);
    // The whole file is compared byte by byte: key order, bare newlines, and the blank before the
    // number in ConfirmDeletes. Keys whose boxes were not touched are written as well.
    EXPECT_EQ(ReadFile(SettingsPath()), QByteArray("[Preferences]\n"
                                                   "Action=123\n"
                                                   "FetchInterval=2.5\n"
                                                   "Chimes=0\n"
                                                   "AddressBook=1\n"
                                                   "ConfirmDeletes= 1\n"));

    // Into a fresh file again, so that its bytes show exactly what the second OK wrote.
    QFile::remove(SettingsPath());
    EXPECT_TRUE(Run([](QDialog& d) {
        // setChecked rather than Click, because a click toggles: boxes 1, 2 and 3 are on from the
        // first Run, and clicking all six would turn the other three on.
        for (int i = 0; i < 6; ++i)
            ActionBox(d, i)->setChecked(false);
        Click(Child<QCheckBox>(d, "chkConfirmDeletes"));
        Click(Child<QCheckBox>(d, "chAddressBook"));
        Retype(Child<QLineEdit>(d, "tbMinutes"), "0");
        QTest::keyClick(&d, Qt::Key_Return); // the default button
    }));
    // The chime box was left alone in this Run; its "0" comes from the first OK.
    EXPECT_EQ(Take(), (Snapshot{"", "0", "0", "0", 0}));
    EXPECT_EQ(changed.count(), 2);
    // With no action ticked the key is still written, with nothing after the equals sign.
    EXPECT_EQ(ReadFile(SettingsPath()), QByteArray("[Preferences]\n"
                                                   "Action=\n"
                                                   "FetchInterval=0\n"
                                                   "Chimes=0\n"
                                                   "AddressBook=0\n"
                                                   "ConfirmDeletes= 0\n"));
}

TEST_F(PreferencesTest, AnIntervalOutsideZeroTo9999IsRefusedAndNothingChanges) {
    // With its CRLF line ends and only two keys, this text differs from what OK writes, so even a
    // rewrite with the same values would show in the byte comparison.
    const QByteArray file = "[Preferences]\r\nAction=4\r\nFetchInterval=15\r\n";
    WriteFile(SettingsPath(), file);
    auto& s = app::CurrentSettings();
    s.Action = "4";
    s.FetchInterval = "15";
    const Snapshot before = Take();
    QSignalSpy changed(&windows::PreferencesNotifier(), &windows::PreferencesEvents::preferencesChanged);

    // "9999.5" lies just past the upper limit, and "5 minutes" shows that a number at the start is
    // not enough: the whole text has to be one.
    for (const QString typed : {"10000", "-1", "letters", "", "9999.5", "1.2.3", "5 minutes"}) {
        SCOPED_TRACE(typed.toStdString());
        util::prompts::QueueAnswer(util::Answer::Ok);
        EXPECT_FALSE(Run([&](QDialog& d) {
            // Two valid changes go along with the bad interval. If OK stored anything before
            // checking the interval, the snapshot below would differ.
            Click(ActionBox(d, 0));
            Click(Child<QCheckBox>(d, "chChimes"));
            Retype(Child<QLineEdit>(d, "tbMinutes"), typed);
            Click(Child<QPushButton>(d, "cbOK"));
            EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
            EXPECT_EQ(Child<QLineEdit>(d, "tbMinutes")->text(), typed) << "with the user's entries";
            // The refused OK left the dialog open, so it takes Cancel to close it, and that is why
            // Run returns false.
            Click(Child<QPushButton>(d, "cbCancel"));
        }));
        const auto asked = util::prompts::TakeAsked();
        // One box per round: the refusal asks once and Cancel asks nothing. The count stays at 1
        // in later rounds because TakeAsked also empties the record.
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].text, IntervalMessage);
        EXPECT_EQ(asked[0].icon, util::Icon::Stop);
        EXPECT_EQ(asked[0].buttons, util::Buttons::Ok);
        EXPECT_EQ(asked[0].caption, "Callnote");
        EXPECT_EQ(Take(), before);
        EXPECT_EQ(ReadFile(SettingsPath()), file);
    }
    EXPECT_EQ(changed.count(), 0);

    // Both limits are themselves allowed, and so are decimals and a plus sign. The check is called
    // directly here, without a dialog.
    for (const QString typed : {"0", "9999", "2.5", "0.0", "+7"}) {
        SCOPED_TRACE(typed.toStdString());
        EXPECT_TRUE(windows::IsValidFetchInterval(typed));
    }
}

TEST_F(PreferencesTest, CancelChangesNothing) {
    EXPECT_FALSE(Run([](QDialog& d) {
        Click(ActionBox(d, 5));
        Retype(Child<QLineEdit>(d, "tbMinutes"), "3");
        QTest::keyClick(&d, Qt::Key_Escape);
    }));
    // These are the values a test starts with when it sets none itself; the OK test above counts
    // on them for its first clicks.
    EXPECT_EQ(Take(), (Snapshot{"02", "10", "1", "1", 1}));
    EXPECT_FALSE(QFile::exists(SettingsPath()));
}

TEST_F(PreferencesTest, TheLaunchBoxFollowsTheMailClientEntry) {
    // The two entries differ in one digit, 11 against 10, which carries the launch option.
    // Everything else on the line has to survive the rewrite.
    const QByteArray on = "[Custom Messages]\nIPM.CallnoteSlip.PhoneMsg=3.0;;callnote;;;;11;\n";
    const QByteArray off = "[Custom Messages]\nIPM.CallnoteSlip.PhoneMsg=3.0;;callnote;;;;10;\n";
    WriteFile(MailClientPath(), on);

    // Ticked and unticked again: nothing written, nothing shown.
    EXPECT_TRUE(Run([](QDialog& d) {
        auto* launch = Child<QCheckBox>(d, "chLaunch");
        EXPECT_TRUE(launch->isEnabled());
        EXPECT_TRUE(launch->isChecked());
        // The box starts ticked, so two clicks bring it back to where it was. What counts at OK is
        // the difference from the opening state, not that the box was clicked.
        Click(launch);
        Click(launch);
        Click(Child<QPushButton>(d, "cbOK"));
    }));
    EXPECT_TRUE(util::prompts::TakeAsked().isEmpty());
    EXPECT_EQ(ReadFile(MailClientPath()), on);

    // Unticked: the flag is rewritten and the user told.
    util::prompts::QueueAnswer(util::Answer::Ok);
    EXPECT_TRUE(Run([](QDialog& d) {
        Click(Child<QCheckBox>(d, "chLaunch"));
        Click(Child<QPushButton>(d, "cbOK"));
    }));
    EXPECT_EQ(ReadFile(MailClientPath()), off);
    const auto asked = util::prompts::TakeAsked();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].text.startsWith("You have changed the option to launch Callnote"));

    // Changed and then refused by the interval check, then cancelled: still nothing written.
    util::prompts::QueueAnswer(util::Answer::Ok);
    EXPECT_FALSE(Run([](QDialog& d) {
        auto* launch = Child<QCheckBox>(d, "chLaunch");
        // Unticked now, because the dialog takes the state from the entry that the previous OK
        // rewrote.
        EXPECT_FALSE(launch->isChecked());
        Click(launch);
        Retype(Child<QLineEdit>(d, "tbMinutes"), "-1");
        Click(Child<QPushButton>(d, "cbOK"));
        Click(Child<QPushButton>(d, "cbCancel"));
    }));
    // The one box is the interval refusal; a notice about the launch option would make it two.
    EXPECT_EQ(util::prompts::TakeAsked().size(), 1);
    EXPECT_EQ(ReadFile(MailClientPath()), off);
}

TEST_F(PreferencesTest, TheDesktopSwitchesSitBelowTheOthersAndAreWrittenOnlyWhenChanged) {
    const QString autostart = root() + "/config/autostart/org.callnote.Callnote.desktop";
    // ASSERT ends the test here if the path is a different one, before the steps below can write a
    // log-in entry outside the test's own folder.
    ASSERT_EQ(notify::AutostartPath(), autostart);
    Run([](QDialog& d) {
        const std::pair<const char*, const char*> captions[] = {
            {"chDesktopNotes", "Desktop &notifications"},
            {"chAutostart", "Start Callnote when I log &in"},
            {"chTray", "Keep running in the &tray when the window is closed"},
        };
        for (const auto& [name, caption] : captions)
            EXPECT_EQ(Child<QCheckBox>(d, name)->text(), caption) << name;
        EXPECT_TRUE(Child<QCheckBox>(d, "chDesktopNotes")->isChecked()) << "on by default";
        EXPECT_FALSE(Child<QCheckBox>(d, "chAutostart")->isChecked());
        EXPECT_FALSE(Child<QCheckBox>(d, "chTray")->isChecked()) << "off by default";
        // Below every control of the other groups, inside the dialog.
        int lowest = 0;
        // geometry() is relative to the parent widget, so these numbers compare with those of the
        // switches only while all of them share one parent. Moving some into a container widget
        // would call for mapped coordinates.
        for (const char* name : {"chkConfirmDeletes", "chAddressBook", "chLaunch", "chChimes", "cbOK", "cbCancel"})
            lowest = std::max(lowest, d.findChild<QWidget*>(name)->geometry().bottom());
        for (const char* name : {"chDesktopNotes", "chAutostart", "chTray"}) {
            const QRect r = Child<QCheckBox>(d, name)->geometry();
            EXPECT_GT(r.top(), lowest) << name;
            EXPECT_TRUE(d.rect().contains(r)) << name;
        }
        Click(Child<QPushButton>(d, "cbOK"));
    });
    EXPECT_FALSE(ReadFile(SettingsPath()).contains("[Desktop]")) << "unchanged switches are not written";
    EXPECT_FALSE(QFile::exists(autostart));

    // All three changed: two keys in their own section, and the log-in entry.
    EXPECT_TRUE(Run([](QDialog& d) {
        Click(Child<QCheckBox>(d, "chDesktopNotes"));
        Click(Child<QCheckBox>(d, "chAutostart"));
        Click(Child<QCheckBox>(d, "chTray"));
        Click(Child<QPushButton>(d, "cbOK"));
    }));
    // Only two of the three switches are settings. The log-in switch has no key in the file; it
    // shows in whether the autostart entry exists.
    EXPECT_EQ(app::CurrentSettings().DesktopNotifications, "0");
    EXPECT_EQ(app::CurrentSettings().TrayIcon, "1");
    const QByteArray written = ReadFile(SettingsPath());
    EXPECT_TRUE(written.endsWith("[Desktop]\nNotifications=0\nTrayIcon=1\n")) << written.toStdString();
    ASSERT_TRUE(QFile::exists(autostart));
    EXPECT_EQ(ReadFile(autostart), notify::AutostartEntry(QCoreApplication::applicationFilePath()));
    EXPECT_TRUE(notify::AutostartEnabled());

    // Read back as they were left, and the log-in entry removed again; Cancel changes nothing.
    app::LoadSettings(app::CurrentSettings());
    // The same click is made twice, first with Cancel and then with OK: the entry outlives the
    // first and is gone after the second.
    EXPECT_FALSE(Run([](QDialog& d) {
        EXPECT_FALSE(Child<QCheckBox>(d, "chDesktopNotes")->isChecked());
        EXPECT_TRUE(Child<QCheckBox>(d, "chAutostart")->isChecked());
        EXPECT_TRUE(Child<QCheckBox>(d, "chTray")->isChecked());
        Click(Child<QCheckBox>(d, "chAutostart"));
        Click(Child<QPushButton>(d, "cbCancel"));
    }));
    EXPECT_TRUE(QFile::exists(autostart));
    EXPECT_TRUE(Run([](QDialog& d) {
        Click(Child<QCheckBox>(d, "chAutostart"));
        Click(Child<QPushButton>(d, "cbOK"));
    }));
    EXPECT_FALSE(QFile::exists(autostart));
    EXPECT_EQ(ReadFile(SettingsPath()), written) << "the other switches stay as they were";
}

TEST_F(PreferencesTest, ALogInEntryThatCannotBeWrittenIsReported) {
    // A file where the autostart folder should be.
    WriteFile(root() + "/config/autostart", "not a folder");
    util::prompts::QueueAnswer(util::Answer::Ok);
    // OK still succeeds. Unlike a bad interval, a failed log-in entry is reported without keeping
    // the dialog open.
    EXPECT_TRUE(Run([](QDialog& d) {
        Click(Child<QCheckBox>(d, "chAutostart"));
        Click(Child<QPushButton>(d, "cbOK"));
    }));
    const auto asked = util::prompts::TakeAsked();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].text.startsWith("Callnote could not change its log-in entry")) << asked[0].text.toStdString();
    EXPECT_FALSE(notify::AutostartEnabled());
}

TEST_F(PreferencesTest, TheDesktopSwitchesFitTheirTextAtBothLayouts) {
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "LargeFonts" : "normal");
        // Set before Run so that the dialog is laid out with it.
        util::SetLargeFonts(large);
        Run([](QDialog& d) {
            for (const char* name : {"chDesktopNotes", "chAutostart", "chTray"}) {
                auto* box = Child<QCheckBox>(d, name);
                // A box narrower than its size hint would cut off its caption.
                EXPECT_LE(box->sizeHint().width(), box->width()) << name;
                EXPECT_LE(box->geometry().right(), d.width()) << name;
            }
            EXPECT_GE(d.height(), Child<QCheckBox>(d, "chTray")->geometry().bottom()) << "the frame fits";
            Click(Child<QPushButton>(d, "cbCancel"));
        });
    }
    // Put back for the tests that follow. A failing EXPECT still gets here, but an ASSERT placed
    // directly in the loop would return before it.
    util::SetLargeFonts(false);
}

TEST_F(PreferencesTest, IncomingCallsAreAnnouncedByDefaultTheModemIsOffAndBothAreKept) {
    Run([](QDialog& d) {
        auto* announce = Child<QCheckBox>(d, "chAnnounceCalls");
        auto* port = Child<QComboBox>(d, "lbCallerIdPort");
        EXPECT_EQ(announce->text(), "Announce inco&ming calls");
        EXPECT_TRUE(announce->isChecked()) << "on by default";
        EXPECT_EQ(port->currentText(), "Off") << "off by default";
        EXPECT_EQ(port->count(), 5);
        // The casts give both pointers one type, which a braced list in a range-for needs.
        for (QWidget* w : {static_cast<QWidget*>(announce), static_cast<QWidget*>(port)}) {
            EXPECT_TRUE(d.rect().contains(w->geometry())) << w->objectName().toStdString();
            EXPECT_GT(w->geometry().top(), Child<QCheckBox>(d, "chTray")->geometry().bottom());
        }
        EXPECT_LE(announce->sizeHint().width(), announce->width());
        Click(Child<QPushButton>(d, "cbOK"));
    });
    EXPECT_FALSE(ReadFile(SettingsPath()).contains("[Caller ID]")) << "unchanged values are not written";

    EXPECT_TRUE(Run([](QDialog& d) {
        Click(Child<QCheckBox>(d, "chAnnounceCalls"));
        // The index is what gets stored, as text: entry 0 is "Off", and entry 2 is "Com2" and is
        // written as Port=2.
        Child<QComboBox>(d, "lbCallerIdPort")->setCurrentIndex(2);
        Click(Child<QPushButton>(d, "cbOK"));
    }));
    EXPECT_EQ(app::CurrentSettings().AnnounceCalls, "0");
    EXPECT_EQ(app::CurrentSettings().CallerIdPort, "2");
    EXPECT_TRUE(ReadFile(SettingsPath()).endsWith("[Caller ID]\nAnnounce=0\nPort=2\n"))
        << ReadFile(SettingsPath()).toStdString();
    // Reading the file back over the settings makes the next Run show what was saved, not just
    // what OK left in memory.
    app::LoadSettings(app::CurrentSettings());
    Run([](QDialog& d) {
        EXPECT_FALSE(Child<QCheckBox>(d, "chAnnounceCalls")->isChecked());
        EXPECT_EQ(Child<QComboBox>(d, "lbCallerIdPort")->currentText(), "Com2");
        Click(Child<QPushButton>(d, "cbCancel"));
    });
}
