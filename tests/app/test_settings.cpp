/*
 * Checks how settings are read from and written to CNOTE.INI, and where the data paths come from.
 * A typical test writes the file with putIni, has load run LoadSettings on a fresh Settings, and
 * compares fields with the value in the file, its correction or the default. Loading leaves the
 * file as it is; WriteSetting is what changes it. Paths depend on XDG_DATA_HOME and HOME, so tests
 * that alter those variables put them back.
 */
#include "app/Settings.h"
#include "platform/Profile.h"
#include "tests/support/TestWorld.h"
#include "util/Ini.h"

#include <QDir>
#include <QFile>
#include <functional>

using namespace callnote;
using namespace callnote::app;

namespace {

class SettingsTest : public tests::TestWorld {
protected:
    QString ini() const { return configDir() + "CNOTE.INI"; }
    void putIni(const QByteArray& bytes) { WriteFile(ini(), bytes); }
    static Settings load() {
        Settings s;
        LoadSettings(s);
        return s;
    }
};

TEST_F(SettingsTest, FixedPathsFollowXdgDataHome) {
    EXPECT_EQ(AppDirectory(), dataDir());
    EXPECT_EQ(RecipientListPath(), dataDir() + "recips.lst");
    EXPECT_TRUE(HelpFile().endsWith("/cnote.html")) << HelpFile().toStdString();

    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", root().toUtf8());
    // An empty or relative XDG_DATA_HOME counts as unset, so the path falls back to .local/share
    // under HOME, here the test's own directory.
    for (const char* unusable : {"", "not/absolute"}) {
        qputenv("XDG_DATA_HOME", unusable);
        EXPECT_EQ(AppDirectory(), root() + "/.local/share/callnote/") << unusable;
    }
    qputenv("HOME", home);
    qputenv("XDG_DATA_HOME", saved);
}

TEST_F(SettingsTest, MissingFileGivesEveryDefault) {
    // A data directory as long as a real one shows that the path defaults arrive whole.
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", (root() + "/home/frontdesk.reception/.local/share").toUtf8());
    // load and AppDirectory both run while the long directory is in force. The variable is put
    // back before the first check, as a failed ASSERT would leave the test early.
    const Settings s = load();
    const QString app = AppDirectory();
    qputenv("XDG_DATA_HOME", saved);
    // Guards the test itself: ordinary text values are cut to 49 characters, so a shorter path
    // would arrive whole even if paths were cut the same way.
    ASSERT_GT((app + "CNOTE.LOG").size(), 49);

    EXPECT_EQ(s.Action, "02");
    EXPECT_EQ(s.FetchInterval, "10");
    EXPECT_EQ(s.Chimes, "1");
    EXPECT_EQ(s.AddressBook, "1");
    EXPECT_EQ(s.ConfirmDeletes, 1);
    EXPECT_EQ(s.Com, "1");
    EXPECT_EQ(s.Prefix, "1-");
    EXPECT_EQ(s.DialString, "ATM0DT");
    EXPECT_EQ(s.HangupString, "ATH");
    EXPECT_EQ(s.BR, "1");
    // BR is not a speed but a position in BaudRates: "1" selects 2400.
    EXPECT_EQ(BaudRates[s.BR.toInt()], "2400");
    EXPECT_EQ(s.DataEnabled, 0);
    EXPECT_EQ(s.DataDirectory, app);
    EXPECT_EQ(s.CallerDbPath, app + "CNOTE.MDB");
    EXPECT_EQ(s.LogFile, app + "CNOTE.LOG");
    EXPECT_EQ(s.LogEnabled, "1");
    EXPECT_EQ(s.RcvdLogFile, app + "RCVD.LOG");
    EXPECT_EQ(s.RcvdLogEnabled, "1");

    std::array<bool, 10> telephonedAndPleaseCall{};
    telephonedAndPleaseCall[0] = telephonedAndPleaseCall[2] = true;
    EXPECT_EQ(DefaultActionBoxes(s.Action), telephonedAndPleaseCall);

    // Loading writes nothing.
    EXPECT_FALSE(QFile::exists(ini()));
    EXPECT_FALSE(QDir(configDir()).exists());
}

TEST_F(SettingsTest, ValuesAsReadAndTheirCorrections) {
    const QString sixty = QString(60, 'x');
    // Has no trailing slash: DataDirectory is tried with and without one, and CallerDbPath must
    // come out with exactly one before the file name either way.
    const QString longPath = dataDir() + QString(40, 'd') + "/sent-messages-of-the-front-desk.log";
    // Each row picks one field through a lambda and compares it as text, so the two integer
    // settings go through QString::number. Unusable values give the default: BR 7 and -1 become 1
    // while 0 and 3 stay, and FetchInterval 5min becomes 10 because the trailing letters spoil the
    // number, yet 0 and 9999 are kept. ConfirmDeletes is capped instead, 65536 becoming 32767.
    // Section and key names match in any letter case.
    struct Case {
        const char* name;
        QByteArray ini;
        std::function<QString(const Settings&)> field;
        QString expected;
    } cases[] = {
        {"Action kept", "[Preferences]\nAction=13", [](auto& s) { return s.Action; }, "13"},
        {"Action empty", "[Preferences]\nAction=", [](auto& s) { return s.Action; }, "02"},
        {"Action blank", "[Preferences]\nAction=   ", [](auto& s) { return s.Action; }, "02"},
        {"Action 59", "[Preferences]\nAction=59", [](auto& s) { return s.Action; }, "59"},
        {"FetchInterval letters", "[Preferences]\nFetchInterval=abc", [](auto& s) { return s.FetchInterval; }, "10"},
        {"FetchInterval 0", "[Preferences]\nFetchInterval=0", [](auto& s) { return s.FetchInterval; }, "0"},
        {"FetchInterval 9999", "[Preferences]\nFetchInterval=9999", [](auto& s) { return s.FetchInterval; }, "9999"},
        {"FetchInterval 5min", "[Preferences]\nFetchInterval=5min", [](auto& s) { return s.FetchInterval; }, "10"},
        {"Chimes 0", "[preferences]\nchimes=0", [](auto& s) { return s.Chimes; }, "0"},
        {"AddressBook 0", "[Preferences]\nAddressBook=0", [](auto& s) { return s.AddressBook; }, "0"},
        {"BR 7", "[Autodial]\nBR=7", [](auto& s) { return s.BR; }, "1"},
        {"BR 3", "[Autodial]\nBR=3", [](auto& s) { return s.BR; }, "3"},
        {"BR 0", "[Autodial]\nBR=0", [](auto& s) { return s.BR; }, "0"},
        {"BR -1", "[Autodial]\nBR=-1", [](auto& s) { return s.BR; }, "1"},
        {"BR letters", "[Autodial]\nBR=fast", [](auto& s) { return s.BR; }, "1"},
        {"Com", "[Autodial]\nCom=3", [](auto& s) { return s.Com; }, "3"},
        {"Prefix cut to 49", "[Autodial]\nPrefix=" + sixty.toUtf8(), [](auto& s) { return s.Prefix; }, sixty.left(49)},
        {"DialString", "[Autodial]\nDialString=ATDP", [](auto& s) { return s.DialString; }, "ATDP"},
        {"HangupString", "[Autodial]\nHangupString=ATH0", [](auto& s) { return s.HangupString; }, "ATH0"},
        {"LogFile of 60 characters whole", "[MessageLog]\nLogFile=" + sixty.toUtf8(), [](auto& s) { return s.LogFile; },
         sixty},
        {"LogFile long path whole", "[MessageLog]\nLogFile=" + longPath.toUtf8(), [](auto& s) { return s.LogFile; },
         longPath},
        {"RcvdLogFile long path whole", "[MessageLog]\nRcvdLogFile=" + longPath.toUtf8(),
         [](auto& s) { return s.RcvdLogFile; }, longPath},
        {"LogEnabled 0", "[MessageLog]\nLogEnabled=0", [](auto& s) { return s.LogEnabled; }, "0"},
        {"RcvdLogEnabled 0", "[MessageLog]\nRcvdLogEnabled=0", [](auto& s) { return s.RcvdLogEnabled; }, "0"},
        {"DataDirectory without slash", "[Data]\nDataDirectory=" + longPath.toUtf8(),
         [](auto& s) { return s.CallerDbPath; }, longPath + "/CNOTE.MDB"},
        {"DataDirectory with slash", "[Data]\nDataDirectory=" + longPath.toUtf8() + "/",
         [](auto& s) { return s.CallerDbPath; }, longPath + "/CNOTE.MDB"},
        {"DataDirectory field", "[Data]\nDataDirectory=/srv/callers", [](auto& s) { return s.DataDirectory; },
         "/srv/callers/"},
        {"ConfirmDeletes 0", "[Preferences]\nConfirmDeletes= 0",
         [](auto& s) { return QString::number(s.ConfirmDeletes); }, "0"},
        {"ConfirmDeletes huge", "[Preferences]\nConfirmDeletes=65536",
         [](auto& s) { return QString::number(s.ConfirmDeletes); }, "32767"},
        {"DataEnabled 1", "[Data]\nDataEnabled= 1", [](auto& s) { return QString::number(s.DataEnabled); }, "1"},
        {"DataEnabled letters", "[Data]\nDataEnabled=yes", [](auto& s) { return QString::number(s.DataEnabled); }, "0"},
    };
    for (const auto& c : cases) {
        putIni(c.ini);
        EXPECT_EQ(c.field(load()), c.expected) << c.name;
    }

    // The file keeps its own text: corrections happen in memory only.
    putIni("[Preferences]\nFetchInterval=abc\n[Autodial]\nBR=7\n");
    load();
    EXPECT_EQ(ReadFile(ini()), "[Preferences]\nFetchInterval=abc\n[Autodial]\nBR=7\n");
}

// Each character from 0 to 5 ticks the box of that number; others are skipped and repeats do no
// harm, so "2,x 4 2" ticks 2 and 4. Digits 6 to 9 tick nothing although the array has ten places.
TEST_F(SettingsTest, DefaultActionBoxesTakeDigitsZeroToFive) {
    struct Case {
        const char* action;
        std::vector<int> checked;
    } cases[] = {
        {"02", {0, 2}}, {"59", {5}}, {"", {}}, {"012345", {0, 1, 2, 3, 4, 5}}, {"6789", {}}, {"2,x 4 2", {2, 4}},
    };
    for (const auto& c : cases) {
        std::array<bool, 10> expected{};
        for (int i : c.checked)
            expected[i] = true;
        EXPECT_EQ(DefaultActionBoxes(c.action), expected) << c.action;
    }
}

TEST_F(SettingsTest, GarbageFilesGiveDefaults) {
    QByteArray binary;
    // Spreads the byte values 0 to 250 over the whole block in a fixed order, so a failure can be
    // repeated. Every [ is then replaced, so that no line can open a section.
    for (int i = 0; i < 70000; ++i)
        binary += char((i * 7919) % 251);
    binary.replace('[', '(');
    const QByteArray cases[] = {
        binary,
        QByteArray(100000, '\0'),
        "Action=5\nBR=2\n", // keys with no section
        "[Preferences\n\n" + QByteArray(300000, '=') + "\n",
    };
    // Taken before the first putIni, while there is no file and load returns pure defaults.
    const Settings defaults = load();
    for (const auto& bytes : cases) {
        putIni(bytes);
        const Settings s = load();
        EXPECT_EQ(s.Action, defaults.Action);
        EXPECT_EQ(s.FetchInterval, defaults.FetchInterval);
        EXPECT_EQ(s.BR, defaults.BR);
        EXPECT_EQ(s.LogFile, defaults.LogFile);
        EXPECT_EQ(s.ConfirmDeletes, defaults.ConfirmDeletes);
    }
}

TEST_F(SettingsTest, ReadersFallBackToTheirDefaults) {
    putIni("[Preferences]\nAction=\nChimes=0\nFetchInterval=abc\nConfirmDeletes=0\n");
    EXPECT_EQ(util::GetIniString("Preferences", "Action", "02", 50), "02");
    EXPECT_EQ(util::GetIniString("Preferences", "Chimes", "1", 50), "0");
    EXPECT_EQ(util::GetIniString("Preferences", "Missing", "dflt", 50), "dflt");
    // The size of 50 leaves room for 49 characters, and the limit applies to the default as well.
    EXPECT_EQ(util::GetIniString("Preferences", "Missing", QString(60, 'd'), 50), QString(49, 'd'));
    // GetIniValue takes a number as its default but returns the text as found, so rejecting "abc"
    // is left to LoadSettings; GetIniInt below falls back to its default by itself.
    EXPECT_EQ(util::GetIniValue("Preferences", "FetchInterval", 10, 50), "abc");
    EXPECT_EQ(util::GetIniValue("Preferences", "Missing", 10, 50), "10");
    EXPECT_EQ(util::GetIniInt("Preferences", "ConfirmDeletes", 1), 0);
    EXPECT_EQ(util::GetIniInt("Preferences", "FetchInterval", 1), 1);
    EXPECT_EQ(util::GetIniInt("Preferences", "Missing", 1), 1);
    // Paths get a larger buffer than other text, which is why a LogFile of 60 characters survives
    // above while Prefix is cut to 49.
    EXPECT_EQ(BufferSizeFor(Keys::LogFile), PathBufferSize);
    EXPECT_EQ(BufferSizeFor(Keys::DataDirectory), PathBufferSize);
    EXPECT_EQ(BufferSizeFor(Keys::Prefix), TextBufferSize);
}

TEST_F(SettingsTest, WriteSettingIsReadBackAndFailsQuietly) {
    // The leading space is stored as given, and reading the number skips it.
    ASSERT_TRUE(WriteSetting(Keys::ConfirmDeletes, " 0"));
    ASSERT_TRUE(WriteSetting(Keys::BR, "2"));
    const Settings s = load();
    EXPECT_EQ(s.ConfirmDeletes, 0);
    EXPECT_EQ(s.BR, "2");
    EXPECT_EQ(ReadFile(ini()), "[Preferences]\nConfirmDeletes= 0\n[Autodial]\nBR=2\n");

    // mkpath cannot make a directory where a file of that name exists, so the file goes first. A
    // directory cannot be opened for writing, which makes WriteSetting fail and leaves the next
    // load without a value to find.
    QFile::remove(ini());
    QDir().mkpath(ini()); // a directory where the file should be
    EXPECT_FALSE(WriteSetting(Keys::Chimes, "0"));
    EXPECT_EQ(load().Chimes, "1");
}

} // namespace
