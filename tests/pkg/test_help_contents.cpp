// Help › Contents opens the manual through xdg-open (package xdg-utils, which the package only
// recommends). Without it the person gets a box that names what is missing and where the manual is,
// instead of nothing happening.

#include "app/Settings.h"
#include "tests/support/TestWorld.h"
#include "util/Prompt.h"
#include "windows/MainMsg.h"

#include <QAction>
#include <QTemporaryDir>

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

} // namespace
