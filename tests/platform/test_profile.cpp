/*
 * Checks reading, writing and deleting of INI entries against real files in a test directory. Most
 * tests put exact bytes in place, call the profile functions, and then compare either the value
 * read back or the whole file byte for byte. The direct file access goes around the profile
 * functions, so an error in reading cannot hide one in writing. Tests that redirect the directory
 * through the environment put the old values back before they end, because the whole process
 * shares them.
 */
#include "platform/Profile.h"
#include "tests/support/TestWorld.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

using namespace callnote;
using namespace callnote::platform;

namespace {

const QString File = QStringLiteral("TEST.INI");

// `put` and `bytes` see the raw file, line ends included, while `read` goes through the function
// under test.
class ProfileTest : public tests::TestWorld {
protected:
    QString path() const { return configDir() + File; }
    void put(const QByteArray& bytes) { WriteFile(path(), bytes); }
    QByteArray bytes() const { return ReadFile(path()); }

    // The default "<def>" tells a missing key from one with an empty value. Each read also checks
    // that the returned count is the length of the text delivered, including when the text was cut
    // short.
    static QString read(const QString& section, const QString& key, const QString& def = QStringLiteral("<def>"),
                        int size = 256) {
        QString out;
        const int n = GetPrivateProfileString(section, key, def, out, size, File);
        EXPECT_EQ(n, out.size());
        return out;
    }
};

TEST_F(ProfileTest, DirectoryFollowsXdgConfigHome) {
    EXPECT_EQ(ProfileDirectory(), configDir());
    EXPECT_EQ(ProfilePath("CNOTE.INI"), configDir() + "CNOTE.INI");

    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    const QByteArray home = qgetenv("HOME");
    // HOME points into the test's own directory, so the fallback path never leads to the real
    // user's settings.
    qputenv("HOME", root().toUtf8());
    // An empty and a relative XDG_CONFIG_HOME both count as unset, and the directory falls back to
    // .config below HOME.
    for (const char* unusable : {"", "relative/dir"}) {
        qputenv("XDG_CONFIG_HOME", unusable);
        EXPECT_EQ(ProfileDirectory(), root() + "/.config/callnote/") << unusable;
    }
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", saved);
}

TEST_F(ProfileTest, ReadsValuesByTheRules) {
    // The text mixes LF and CR LF, puts blanks around names and values, repeats a key, opens one
    // section twice in different case, and ends without a line end.
    put("; comment=not a key\n"
        "orphan=before any section\n"
        "[Preferences]\n"
        "Action=02\n"
        "  Spaced Key  =   padded value  \t\n"
        "eq=a=b=c\n"
        "empty=\n"
        "noequals line\n"
        "dup=first\n"
        "dup=second\n"
        "[ Autodial ]\r\n"
        "Prefix=1-\r\n"
        "Com = 2\r\n"
        "[preferences]\n"
        "Late=in a second copy of the section\n"
        "[Tail]\n"
        "last=no line end");

    // Names match without regard to case or outer blanks, so "spaced key" finds "  Spaced Key  ".
    // A line splits at its first "=", which makes "eq=a=b=c" the value "a=b=c". Of two equal keys
    // the first wins, and a second copy of a section adds its keys to the first. Comments, lines
    // without "=" and keys before any section are not found.
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"Preferences", "Action", "02"},
        {"PREFERENCES", "action", "02"},
        {"Preferences", "spaced key", "padded value"},
        {"Preferences", "eq", "a=b=c"},
        {"Preferences", "empty", ""},
        {"Preferences", "dup", "first"},
        {"Preferences", "Late", "in a second copy of the section"},
        {"Preferences", "noequals line", "<def>"},
        {"Preferences", "; comment", "<def>"},
        {"Preferences", "orphan", "<def>"},
        {"Preferences", "Prefix", "<def>"},
        {"autodial", "PREFIX", "1-"},
        {"Autodial", "Com", "2"},
        {"Tail", "last", "no line end"},
        {"Missing", "Action", "<def>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read(c.section, c.key), QString::fromUtf8(c.expected)) << c.section << "/" << c.key;

    // The size includes a place for the terminator: for "02", sizes 0 and 1 leave nothing and size
    // 2 leaves "0".
    EXPECT_EQ(read("Preferences", "Action", "x", 0), "");
    EXPECT_EQ(read("Preferences", "Action", "x", 1), "");
    EXPECT_EQ(read("Preferences", "Action", "x", 2), "0");
    // The default is cut by the same rule: four places hold "abc" of "abcdef".
    EXPECT_EQ(read("Missing", "Action", "abcdef", 4), "abc");
}

TEST_F(ProfileTest, MissingFileGivesTheDefaults) {
    EXPECT_EQ(read("Preferences", "Action", "02"), "02");
    EXPECT_EQ(GetPrivateProfileInt("Preferences", "ConfirmDeletes", 7, File), 7);
    // Reading must not create the file.
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(ProfileTest, IntegerReadTakesLeadingDigitsAsThirtyTwoBits) {
    // Leading blanks and one sign are accepted, then digits up to the first other character:
    // "12abc" gives 12 and "0x10" stops at the x with 0. Larger numbers keep their low 32 bits as
    // a signed value, so 4294967295 becomes -1. Without a digit right after the sign, as in "- 5",
    // the default is returned.
    struct Case {
        const char* value;
        int expected;
    } cases[] = {
        {"42", 42},
        {" 1", 1},
        {"-17", -17},
        {"+5", 5},
        {"12abc", 12},
        {"0x10", 0},
        {"007", 7},
        {"123456789", 123456789},
        {"2147483647", 2147483647},
        {"4294967295", -1},
        {"abc", -99},
        {"", -99},
        {"-", -99},
        {"- 5", -99},
    };
    for (const auto& c : cases) {
        put(QByteArray("[S]\nk=") + c.value + "\n");
        EXPECT_EQ(GetPrivateProfileInt("S", "K", -99, File), c.expected) << c.value;
    }
}

TEST_F(ProfileTest, WriteKeepsEveryOtherLineByteForByte) {
    // Two sections end their lines with CR LF, the others with LF, and the last line has no end,
    // so a write that normalised the file would show.
    const QByteArray before = "; settings, edited by hand\r\n"
                              "[Preferences]\r\n"
                              "Action = 02\r\n"
                              "Chimes=1\r\n"
                              "; trailing comment of the section\r\n"
                              "\r\n"
                              "[Autodial]\n"
                              "Com=1\n"
                              "\n"
                              "[MessageLog]\n"
                              "LogEnabled=1";
    put(before);

    // Only the value changes; the file's own spelling of the key and the blanks around "=" stay,
    // though the caller wrote both names in another case.
    ASSERT_TRUE(WritePrivateProfileString("preferences", "ACTION", "05", File));
    EXPECT_EQ(bytes(), QByteArray(before).replace("Action = 02", "Action = 05"));

    // A new key goes below the section's last key, ahead of its trailing comment and blank line,
    // and takes the CR LF of its neighbours.
    ASSERT_TRUE(WritePrivateProfileString("Preferences", "FetchInterval", "15", File));
    EXPECT_EQ(bytes(), QByteArray(before)
                           .replace("Action = 02", "Action = 05")
                           .replace("Chimes=1\r\n", "Chimes=1\r\nFetchInterval=15\r\n"));

    // These three cover a key added to an LF section, a key after the last line, which first needs
    // its missing line end, and a section that does not exist yet and goes to the end of the file.
    ASSERT_TRUE(WritePrivateProfileString("Autodial", "Prefix", "9,", File));
    ASSERT_TRUE(WritePrivateProfileString("MessageLog", "LogFile", "/tmp/a.log", File));
    ASSERT_TRUE(WritePrivateProfileString("DO NOT CHANGE", "PokeHWND", "0", File));
    EXPECT_EQ(bytes(), QByteArray("; settings, edited by hand\r\n"
                                  "[Preferences]\r\n"
                                  "Action = 05\r\n"
                                  "Chimes=1\r\n"
                                  "FetchInterval=15\r\n"
                                  "; trailing comment of the section\r\n"
                                  "\r\n"
                                  "[Autodial]\n"
                                  "Com=1\n"
                                  "Prefix=9,\n"
                                  "\n"
                                  "[MessageLog]\n"
                                  "LogEnabled=1\n"
                                  "LogFile=/tmp/a.log\n"
                                  "[DO NOT CHANGE]\n"
                                  "PokeHWND=0\n"));
    EXPECT_EQ(read("Preferences", "FetchInterval"), "15");
    EXPECT_EQ(read("Do Not Change", "pokehwnd"), "0");
}

TEST_F(ProfileTest, AKeyAddedAfterALastLineWithoutItsEndTakesTheFilesLineEnd) {
    // The unfinished line is completed first, with the same line end the new lines get. That end
    // comes from the nearest line above that has one, or is LF if there is none: in the mixed case
    // "A=1" ends in CR LF, so it wins over the LF of the header.
    const struct {
        const char* what;
        QByteArray before, after;
    } cases[] = {
        {"CR LF file, key into the section", "[Preferences]\r\nChimes=1", "[Preferences]\r\nChimes=1\r\nAction=05\r\n"},
        {"CR LF file, new section", "[Other]\r\nx=1", "[Other]\r\nx=1\r\n[Preferences]\r\nAction=05\r\n"},
        {"LF file", "[Preferences]\nChimes=1", "[Preferences]\nChimes=1\nAction=05\n"},
        {"one line, no end", "[Preferences]", "[Preferences]\nAction=05\n"},
        {"mixed: the nearest line above counts", "[Preferences]\nA=1\r\nChimes=1",
         "[Preferences]\nA=1\r\nChimes=1\r\nAction=05\r\n"},
        // Cut off between its CR and LF: the CR ends the line as the pair would, not a part of the value.
        {"CR LF file cut after the CR", "[Preferences]\nChimes=1\r", "[Preferences]\nChimes=1\r\nAction=05\r\n"},
    };
    for (const auto& c : cases) {
        put(c.before);
        // Read before and after the write: the value must be "1" both times, with no CR stuck to
        // it.
        EXPECT_EQ(read("Preferences", "Chimes").toStdString(), c.before.contains("Chimes") ? "1" : "<def>") << c.what;
        ASSERT_TRUE(WritePrivateProfileString("Preferences", "Action", "05", File)) << c.what;
        EXPECT_EQ(bytes(), c.after) << c.what;
        EXPECT_EQ(read("Preferences", "Chimes").toStdString(), c.before.contains("Chimes") ? "1" : "<def>") << c.what;
    }
}

TEST_F(ProfileTest, AWriteSweepsTemporariesAKilledWriteLeftBehind) {
    put("[S]\na=1\n");
    const QString dir = configDir();
    // Sets a file's times back by the given seconds. AT_SYMLINK_NOFOLLOW dates a link itself and
    // not the file it points to.
    auto age = [&](const QString& name, int seconds) {
        const QByteArray p = QFile::encodeName(dir + name);
        const time_t when = time(nullptr) - seconds;
        timespec times[2] = {{when, 0}, {when, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, p.constData(), times, AT_SYMLINK_NOFOLLOW), 0) << name.toStdString();
    };
    // The pattern is the file's name, a dot and six letters or digits; files like these go once
    // they are old enough.
    const QStringList swept = {File + ".AbCdEf", File + ".zzzzzz", File + ".Q1w2E3"};
    const QStringList kept = {File + ".GhIjKl",   // fresh: a write of another copy may be under way
                              File + ".abc",      // not our pattern
                              File + ".AbC-Ef",   // nor this
                              "OTHER.INI.AbCdEf", // another file's
                              File + ".LinkTo",   // a link, not a file
                              File + ".Folder"};  // a folder
    // The first four kept names are ordinary files; the last two are made below as a link and a
    // folder.
    for (const QString& name : swept + kept.mid(0, 4))
        WriteFile(dir + name, "x=1\n");
    ASSERT_TRUE(QFile::link(dir + "OTHER.INI.AbCdEf", dir + File + ".LinkTo"));
    ASSERT_TRUE(QDir(dir).mkdir(File + ".Folder"));
    // Everything but the fresh file is made an hour old, so age cannot be the reason why the
    // others are kept.
    for (const QString& name : swept + kept)
        if (name != File + ".GhIjKl")
            age(name, 3600);
    QStringList foreign;
    // Only root can give a file to another user, so this case is left out for anyone else.
    if (getuid() == 0) {
        // Someone else's file under our pattern is not ours to remove.
        foreign << File + ".NoBody";
        WriteFile(dir + foreign[0], "x");
        ASSERT_EQ(chown(QFile::encodeName(dir + foreign[0]).constData(), 65534, 65534), 0);
        age(foreign[0], 3600);
    }

    ASSERT_TRUE(WritePrivateProfileString("S", "a", "2", File));
    // The write's own temporary must be gone too: besides the kept names only the INI file itself
    // may be there.
    QStringList expected = kept + foreign + QStringList{File};
    expected.sort();
    EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name),
              expected);
    EXPECT_EQ(bytes(), "[S]\na=2\n");
}

TEST_F(ProfileTest, RewritingAValueWithALeadingBlankKeepsItAsGiven) {
    put("[Preferences]\nConfirmDeletes= 1\nAction = 02\n");
    // Repeated writes must not pile up blanks: the blank already after "=" and the one leading the
    // value count as one, so the line stays "ConfirmDeletes= 0".
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(WritePrivateProfileString("Preferences", "ConfirmDeletes", " 0", File));
    ASSERT_TRUE(WritePrivateProfileString("Preferences", "Action", " 1", File));
    EXPECT_EQ(bytes(), "[Preferences]\nConfirmDeletes= 0\nAction = 1\n");
}

TEST_F(ProfileTest, FirstWriteCreatesDirectoryAndFileAtomically) {
    // With the directory gone, the first write has to create it as well as the file.
    QDir(configDir()).removeRecursively();
    ASSERT_TRUE(WritePrivateProfileString("DO NOT CHANGE", "PokeHWND", "4026531841", File));
    EXPECT_EQ(bytes(), "[DO NOT CHANGE]\nPokeHWND=4026531841\n");
    // 4026531841 does not fit a signed 32-bit integer, so it is read back wrapped, as -268435455,
    // while the file keeps the full decimal text.
    EXPECT_EQ(GetPrivateProfileInt("DO NOT CHANGE", "PokeHWND", 0, File), int(4026531841u));
    ASSERT_TRUE(WritePrivateProfileString("DO NOT CHANGE", "PokeHWND", "0", File));
    // Nothing but the file itself is left in the directory: the temporary file was renamed over it.
    EXPECT_EQ(QDir(configDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{File});
}

TEST_F(ProfileTest, ValuesStayOnOneLineAndNamesAreChecked) {
    // CR and LF each become a blank, so "\r\n" leaves two. Otherwise the value would start a
    // section of its own and add a key to it.
    ASSERT_TRUE(WritePrivateProfileString("S", "a", "one\r\n[Evil]\nb=2", File));
    EXPECT_EQ(read("S", "a"), "one  [Evil] b=2");
    EXPECT_EQ(read("Evil", "b"), "<def>");
    // None of these names could be read back as written: an "=" would end the key early, a "]" the
    // section name, and a line break would split the line.
    const std::pair<const char*, const char*> badNames[] = {
        {"S", ""}, {"S", "x=y"}, {"", "k"}, {"A]B", "k"}, {"S", "a\nb"}};
    for (const auto& [section, key] : badNames)
        EXPECT_FALSE(WritePrivateProfileString(section, key, "v", File)) << section << "/" << key;
    // The refused writes must not have touched the file or added an empty section.
    EXPECT_EQ(bytes(), "[S]\na=one  [Evil] b=2\n");
}

TEST_F(ProfileTest, UnwritablePlacesFailQuietlyAndChangeNothing) {
    // Run as any user, root included: a path below a regular file and a directory in the file's place
    // can never be written.
    WriteFile(root() + "/plainfile", "x");
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    // The directory would have to lie below a regular file, so it can be neither created nor read.
    qputenv("XDG_CONFIG_HOME", (root() + "/plainfile/sub").toUtf8());
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", File));
    EXPECT_EQ(read("S", "k"), "<def>");
    // Restored before the second half, which needs the usual directory.
    qputenv("XDG_CONFIG_HOME", saved);

    QDir().mkpath(path());
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", File));
    // A delete fails here because the path is there but cannot be read as a file; with no file at
    // all it succeeds, as the delete test shows.
    EXPECT_FALSE(DeletePrivateProfileKey("S", "k", File));
    EXPECT_EQ(read("S", "k"), "<def>");
    EXPECT_TRUE(QFileInfo(path()).isDir());
    EXPECT_EQ(TestWorld::ReadFile(root() + "/plainfile"), "x");
}

TEST_F(ProfileTest, DeleteRemovesOnlyThatEntry) {
    put("[A]\nx=1\ny=2\n[B]\nx=3\n");
    // Only the entry in [A] goes, found in spite of the other case; the same key in [B] stays.
    EXPECT_TRUE(DeletePrivateProfileKey("a", "X", File));
    EXPECT_EQ(bytes(), "[A]\ny=2\n[B]\nx=3\n");
    // A key that is not there counts as deleted, and the file keeps its bytes.
    EXPECT_TRUE(DeletePrivateProfileKey("A", "absent", File));
    EXPECT_EQ(bytes(), "[A]\ny=2\n[B]\nx=3\n");
    QFile::remove(path());
    // A missing file is a success too, and the delete must not create it.
    EXPECT_TRUE(DeletePrivateProfileKey("A", "x", File));
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(ProfileTest, GarbageFilesReadAsDefaultsAndSurviveAWrite) {
    // The fixed seed gives the same garbage on each run.
    std::mt19937 rng(20240601);
    QByteArray garbage(64 * 1024, '\0');
    for (auto& b : garbage)
        b = char(rng() % 256);
    garbage.replace('[', 'x'); // no accidental section headers
    const QByteArray longLine(2 * 1024 * 1024, 'z');

    // The text with NUL bytes is given with its length, since otherwise it would end at its first
    // NUL. The long line has 2 MiB on each side of its "=", and the last case has keys but no
    // section to hold them.
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"binary", garbage},
        {"nul bytes", QByteArray("\0\0[S\0]\0k=\0\n", 12)},
        {"very long line", longLine + "=" + longLine},
        {"no sections", "k=1\nAction=02\nthis is not an ini file\n"},
    };
    for (const auto& c : cases) {
        put(c.bytes);
        EXPECT_EQ(read("S", "k"), "<def>") << c.name;
        EXPECT_EQ(GetPrivateProfileInt("S", "k", -5, File), -5) << c.name;
        ASSERT_TRUE(WritePrivateProfileString("Real", "Key", "value", File)) << c.name;
        EXPECT_EQ(read("Real", "Key"), "value") << c.name;
        // The new section is added behind the old content, which must stay as it was even where it
        // makes no sense as an INI file.
        EXPECT_TRUE(bytes().startsWith(c.bytes)) << c.name;
    }

    // A section name of its own on an unclosed bracket still holds its keys.
    put("[S\nk=1\n");
    EXPECT_EQ(read("S", "k"), "1");
}

} // namespace
