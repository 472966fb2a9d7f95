/*
 * Checks the switch that has Callnote launched when phone messages are opened in Mail, which is
 * one character inside an entry of MAILCLNT.INI. The tests go from the bare value, through a whole
 * file switched off and on again, to files with no usable entry. File contents are compared byte
 * for byte, so a write that tidies anything else fails. WriteLaunchOnOpen puts up a message box,
 * so an answer is queued before each call and TakeAsked then tells what was shown.
 */
#include "launch/LaunchOnOpen.h"
#include "tests/support/TestWorld.h"
#include "util/Prompt.h"

#include <QFile>
#include <QFileInfo>

using namespace callnote;
using launch::LaunchOnOpenOption;

namespace {
// Compared word for word with the box shown after a change, including the double space between the
// sentences.
const QString Notice = "You have changed the option to launch Callnote when phone messages are opened in Mail.  If "
                       "Mail is currently running, this change will not take effect until Mail is re-started.";
}

class LaunchOnOpenTest : public tests::TestWorld {
protected:
    QString IniPath() const { return configDir() + "MAILCLNT.INI"; }
};

// Fields are split at semicolons and counted from 1. In "3.0;;cnote.exe;;;;11;" the seventh is
// "11"; its second character is '1', so the switch is on, and switching off gives "10". Any other
// second character reads as off and is replaced when written, so "1x" becomes "10" or "11". A
// two-byte UTF-8 letter counts as one character and is replaced whole. A seventh field that is
// missing, empty or one character long makes the option unavailable.
TEST_F(LaunchOnOpenTest, TheSecondCharacterOfField7IsTheSwitch) {
    struct Case {
        QByteArray value;
        LaunchOnOpenOption option;
        QByteArray switchedOff, switchedOn; // empty: left alone
    };
    // The first member says whether the switch can be used at all, the second whether it is on.
    const LaunchOnOpenOption unavailable{false, false}, off{true, false}, on{true, true};
    const Case cases[] = {
        {"3.0;;cnote.exe;;;;11;", on, "3.0;;cnote.exe;;;;10;", "3.0;;cnote.exe;;;;11;"},
        {";;;;;;01", on, ";;;;;;00", ";;;;;;01"},
        {"a;b;c;d;e;f;10000;x;y", off, "a;b;c;d;e;f;10000;x;y", "a;b;c;d;e;f;11000;x;y"},
        {"a;b;c;d;e;f;1x", off, "a;b;c;d;e;f;10", "a;b;c;d;e;f;11"},
        {"a;b;c;d;e;f;1 ;g", off, "a;b;c;d;e;f;10;g", "a;b;c;d;e;f;11;g"},
        {"a;b;c;d;e;f;1\xc3\xa9z", off, "a;b;c;d;e;f;10z", "a;b;c;d;e;f;11z"},
        {"a;b;c;d;e;f;1", unavailable, {}, {}},
        {"a;b;c;d;e;f;;11", unavailable, {}, {}},
        {"a;b;c;d;e;f", unavailable, {}, {}},
        {"11;11;11;11;11;11", unavailable, {}, {}},
        {"", unavailable, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        EXPECT_EQ(launch::LaunchOnOpenInValue(c.value), c.option);
        QByteArray offValue = c.value, onValue = c.value;
        EXPECT_EQ(launch::SetLaunchOnOpenInValue(offValue, false), c.option.available);
        EXPECT_EQ(launch::SetLaunchOnOpenInValue(onValue, true), c.option.available);
        // When the option is unavailable the setter returns false and must leave the value as it
        // was.
        EXPECT_EQ(offValue, c.option.available ? c.switchedOff : c.value);
        EXPECT_EQ(onValue, c.option.available ? c.switchedOn : c.value);
    }
}

TEST_F(LaunchOnOpenTest, SwitchingRewritesOneCharacterAndKeepsEveryOtherByte) {
    // The entry that counts is the first match in the custom messages section, found despite its
    // letter case, tabs and spaces. The same key in an earlier section and the later duplicate
    // must stay untouched, as must the mixed line ends and the unfinished last line.
    const QByteArray before = "; mail client settings\r\n"
                              "[Address Book]\r\n"
                              "IPM.CallnoteSlip.PhoneMsg=not;this;one;;;;10\r\n"
                              "\r\n"
                              "  [ custom messages ]  \r\n"
                              "IPM.Other.Class=x;y;z;;;;11;\r\n"
                              "\tipm.callnoteslip.phonemsg \t=  3.0;;/usr/bin/callnote;;;  ;11;;x=y  \r\n"
                              "IPM.CallnoteSlip.PhoneMsg=later;duplicate;;;;;00\r\n"
                              "[Tail]\n"
                              "no final line end";
    QByteArray after = before;
    // The search text starts with two spaces, a semicolon and the first '1', so 4 further on is
    // the second '1', the switch itself.
    const qsizetype flag = after.indexOf("  ;11;;x=y") + 4;
    after[flag] = '0';
    WriteFile(IniPath(), before);
    QFile::setPermissions(IniPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // Read back from the file rather than built from the flags above, because Qt also reports the
    // current user's rights.
    const auto permissions = QFileInfo(IniPath()).permissions();

    EXPECT_EQ(launch::ReadLaunchOnOpen(), (LaunchOnOpenOption{true, true}));

    util::prompts::QueueAnswer(util::Answer::Ok);
    EXPECT_TRUE(launch::WriteLaunchOnOpen(false));
    EXPECT_EQ(ReadFile(IniPath()), after);
    EXPECT_EQ(launch::ReadLaunchOnOpen(), (LaunchOnOpenOption{true, false}));
    EXPECT_EQ(QFileInfo(IniPath()).permissions(), permissions);

    util::prompts::QueueAnswer(util::Answer::Ok);
    EXPECT_TRUE(launch::WriteLaunchOnOpen(true));
    // The switch was '1' to begin with, so turning it on again must bring back the very first
    // bytes.
    EXPECT_EQ(ReadFile(IniPath()), before);

    const auto asked = util::prompts::TakeAsked();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].text, Notice);
    EXPECT_EQ(asked[0].buttons, util::Buttons::Ok);
    EXPECT_EQ(asked[0].icon, util::Icon::None);
    EXPECT_EQ(asked[0].caption, "Callnote");
}

TEST_F(LaunchOnOpenTest, WithoutAUsableEntryTheOptionIsUnavailableAndNothingIsWritten) {
    EXPECT_EQ(launch::ReadLaunchOnOpen(), LaunchOnOpenOption{});
    EXPECT_FALSE(QFileInfo::exists(IniPath())) << "reading never creates the file";

    // In turn: another key, the wrong section, a seventh field of one character, a key with no
    // value, and an entry commented out.
    const QByteArray files[] = {
        "[Custom Messages]\nIPM.Other=a;b;c;d;e;f;11\n",
        "[Other]\nIPM.CallnoteSlip.PhoneMsg=a;b;c;d;e;f;11\n",
        "[Custom Messages]\nIPM.CallnoteSlip.PhoneMsg=a;b;c;d;e;f;1\n",
        "[Custom Messages]\nIPM.CallnoteSlip.PhoneMsg\n",
        "[Custom Messages]\n; IPM.CallnoteSlip.PhoneMsg=a;b;c;d;e;f;11\n",
    };
    for (const auto& bytes : files) {
        SCOPED_TRACE(bytes.toStdString());
        WriteFile(IniPath(), bytes);
        EXPECT_EQ(launch::ReadLaunchOnOpen(), LaunchOnOpenOption{});
        util::prompts::QueueAnswer(util::Answer::Ok);
        EXPECT_FALSE(launch::WriteLaunchOnOpen(true));
        EXPECT_EQ(ReadFile(IniPath()), bytes);
        const auto asked = util::prompts::TakeAsked();
        // A failed write still shows one box, but not the notice of a change.
        ASSERT_EQ(asked.size(), 1);
        EXPECT_NE(asked[0].text, Notice) << "a failure is not reported as a change";
    }
}
