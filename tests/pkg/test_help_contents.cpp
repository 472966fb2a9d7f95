// Help › Contents opens the manual through xdg-open (package xdg-utils, which the package only
// recommends). Without it, or when it finds nothing on the desktop that opens the manual, the person gets
// a box that says so and where the manual is, instead of nothing happening.

#include "app/Settings.h"
#include "tests/support/TestWorld.h"
#include "tests/support/Wait.h"
#include "util/Prompt.h"
#include "windows/MainMsg.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace callnote;

class HelpContents : public tests::TestWorld {};

TEST_F(HelpContents, WithoutXdgOpenABoxSaysWhatIsMissing) {
    QTemporaryDir emptyPath;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", emptyPath.path().toLocal8Bit());
    util::prompts::TakeAsked();
    util::prompts::QueueAnswer(util::Answer::Ok);
    {
        windows::MainMsg window;
        window.mhContents()->trigger();
    }
    qputenv("PATH", path);
    const auto asked = util::prompts::TakeAsked();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].text.contains("xdg-open")) << asked[0].text.toStdString();
    EXPECT_TRUE(asked[0].text.contains("xdg-utils")) << asked[0].text.toStdString();
    EXPECT_TRUE(asked[0].text.contains(app::HelpFile())) << asked[0].text.toStdString();
    EXPECT_EQ(asked[0].icon, util::Icon::Exclamation);
}

// xdg-open ends with 3 when no opener is known for the file and with 4 when the one it ran failed; a
// program killed on the way counts as failed too.
TEST_F(HelpContents, AnOpenerThatFailsIsToldAndTheManualNamed) {
    const struct {
        const char* name;
        QByteArray script;
    } openers[] = {
        {"no opener known", "#!/bin/sh\necho 'xdg-open: no method available for opening' >&2\nexit 3\n"},
        {"opener failed", "#!/bin/sh\nexit 4\n"},
        {"killed", "#!/bin/sh\nkill -9 $$\n"},
    };
    for (const auto& opener : openers) {
        SCOPED_TRACE(opener.name);
        QTemporaryDir bin;
        WriteFile(bin.path() + QStringLiteral("/xdg-open"), opener.script);
        QFile::setPermissions(bin.path() + QStringLiteral("/xdg-open"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
        util::prompts::TakeAsked();
        util::prompts::QueueAnswer(util::Answer::Ok);
        QList<util::Prompt> asked;
        bool shown = false;
        {
            windows::MainMsg window;
            window.mhContents()->trigger();
            shown = tests::WaitUntil(
                [&] {
                    asked += util::prompts::TakeAsked();
                    return !asked.isEmpty();
                },
                5000, "the box saying the manual could not be opened");
        }
        qputenv("PATH", path);
        ASSERT_TRUE(shown);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].text.contains("could not be opened")) << asked[0].text.toStdString();
        EXPECT_TRUE(asked[0].text.contains(app::HelpFile())) << asked[0].text.toStdString();
        EXPECT_EQ(asked[0].icon, util::Icon::Exclamation);
    }
}

} // namespace
