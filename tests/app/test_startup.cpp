// Start-up: the main window comes up laid out, in the composing state, with the settings loaded, the
// focus in the To field and no busy pointer left behind.

#include "app/Settings.h"
#include "app/State.h"
#include "startup/StartUp.h"
#include "tests/support/TestWorld.h"
#include "windows/MainMsg.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>

using namespace callnote;

namespace {
class StartUpTest : public tests::TestWorld {
protected:
    void TearDown() override {
        startup::CloseMainWindow();
        TestWorld::TearDown();
    }
};
} // namespace

TEST_F(StartUpTest, BringsUpTheMainWindowReadyToCompose) {
    WriteFile(configDir() + "CNOTE.INI", "[Preferences]\nFetchInterval=5\n");
    ASSERT_EQ(startup::MainWindow(), nullptr);
    startup::StartUp();
    windows::MainMsg* window = startup::MainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Callnote");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName())
        << "no display name is set: the window system would append it to every caption";
    EXPECT_TRUE(QDir(dataDir()).exists());
    EXPECT_EQ(window->size(), QSize(536, 401 + window->menuBar()->height()));
    // Centred with a quarter of the free height above, by its size with the frame the window system
    // added on showing.
    const QRect screen = window->screen()->geometry(), outer = window->frameGeometry();
    EXPECT_GT(outer.height(), window->height()) << "the platform frames its windows";
    EXPECT_EQ(outer.left(), (screen.width() - outer.width()) / 2);
    EXPECT_EQ(outer.top(), (screen.height() - outer.height()) / 4);
    EXPECT_EQ(app::CurrentSettings().FetchInterval, "5") << "settings are loaded";
    EXPECT_EQ(window->lbMsgs()->ColumnWidth(0), 16) << "the pending list is laid out";
    EXPECT_EQ(app::State().MinuteCounter, 1);
    EXPECT_FALSE(window->mfSaveMsg()->isEnabled());
    EXPECT_EQ(window->lbMsgs()->ListCount(), 0);
    EXPECT_EQ(window->focusWidget(), window->tbMsg(3)) << "an empty list sends the focus to the To field";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the busy pointer is gone";
    EXPECT_NE(window->cursor().shape(), Qt::WaitCursor);
    EXPECT_FALSE(QFile::exists(configDir() + "CNOTE.INI.tmp"));
}
