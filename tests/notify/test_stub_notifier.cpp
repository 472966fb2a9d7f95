// The standalone notifier: its window, "&Callnote" becoming (or handing over to) the running copy, and
// every other way out ending the process.

#include "startup/frmStubNotifier.h"
#include "tests/handoff/Copies.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace callnote::tests {
namespace {

using startup::frmStubNotifier;

class StubNotifierTest : public CopiesWorld {
protected:
    void SetUp() override {
        CopiesWorld::SetUp();
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void TearDown() override {
        delete mainWindow;
        CopiesWorld::TearDown();
    }

    // Runs the event loop as the process would, does `act` in it, and tells whether the process was
    // ended (the loop left by the notifier) rather than still running half a second later.
    static bool EndsTheProcess(const std::function<void()>& act) {
        QTimer start, stillRunning; // stop with this call, so none fires into the next one
        start.setSingleShot(true);
        stillRunning.setSingleShot(true);
        QObject::connect(&start, &QTimer::timeout, act);
        QObject::connect(&stillRunning, &QTimer::timeout, [] { QCoreApplication::exit(42); });
        start.start(0);
        stillRunning.start(500);
        return QCoreApplication::exec() == 0;
    }

    frmStubNotifier* Show() {
        auto* notifier = new frmStubNotifier([this] {
            ++startUps;
            mainWindow = new QWidget;
            mainWindow->show();
        });
        notifier->show();
        return notifier;
    }

    int startUps = 0;
    QWidget* mainWindow = nullptr;
};

TEST_F(StubNotifierTest, TheWindow) {
    QPointer<frmStubNotifier> n = Show();
    EXPECT_EQ(n->windowTitle(), QStringLiteral("Callnote Notifier"));
    EXPECT_EQ(n->Label1->text(), QStringLiteral("You Have a New Phone Message"));
    EXPECT_EQ(n->cbMessageCenter->text(), QStringLiteral("&Callnote"));
    EXPECT_EQ(n->cbOK->text(), QStringLiteral("&OK"));
    EXPECT_TRUE(n->cbMessageCenter->isDefault());
    EXPECT_FALSE(n->HandedOver);
    EXPECT_TRUE(EndsTheProcess([&] { QTest::keyClick(n.data(), Qt::Key_Escape); })) << "Esc answers as OK";
    EXPECT_TRUE(n.isNull() || !n->isVisible());
}

TEST_F(StubNotifierTest, CallnoteButtonStartsTheProgramHere) {
    QPointer<frmStubNotifier> n = Show();
    EXPECT_FALSE(EndsTheProcess([&] { QTest::mouseClick(n->cbMessageCenter, Qt::LeftButton); }));
    EXPECT_EQ(startUps, 1);
    ASSERT_NE(mainWindow, nullptr);
    EXPECT_TRUE(mainWindow->isVisible());
    EXPECT_TRUE(n.isNull() || !n->isVisible());
}

TEST_F(StubNotifierTest, OKAndTheCloseBoxEndTheProcess) {
    const std::function<void(frmStubNotifier&)> ways[] = {
        [](frmStubNotifier& n) { QTest::mouseClick(n.cbOK, Qt::LeftButton); },
        [](frmStubNotifier& n) { n.close(); },
    };
    for (const auto& way : ways) {
        QPointer<frmStubNotifier> n = Show();
        EXPECT_TRUE(EndsTheProcess([&] { way(*n); }));
        EXPECT_TRUE(n.isNull() || !n->isVisible());
    }
    EXPECT_EQ(startUps, 0);
}

TEST_F(StubNotifierTest, CallnoteButtonHandsOverToACopyStartedMeanwhile) {
    const qint64 running = StartCopy({});
    ASSERT_NE(running, 0);
    QPointer<frmStubNotifier> n = Show();
    EXPECT_TRUE(EndsTheProcess([&] { QTest::mouseClick(n->cbMessageCenter, Qt::LeftButton); }));
    EXPECT_EQ(startUps, 0);
    EXPECT_TRUE(EventsOf(running).contains(QStringLiteral("received 0")));
}

} // namespace
} // namespace callnote::tests
