// Mail calls as the window lives through them: the two bounds of every call, as MAILPROF.INI sets them
// (what a value in seconds becomes, which of them ends a connection), and the person's keys and clicks,
// which wait while a call waits.

#include "platform/mailkit/Worker.h"
#include "tests/support/TestWorld.h"
#include "tests/support/Wait.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#if CALLNOTE_QPA_EVENTS
#include <qpa/qwindowsysteminterface.h>
#endif

using namespace callnote;
using platform::mailkit::CallControl;
using platform::mailkit::CallLimits;

namespace {

using CallLimitsTest = tests::TestWorld;
using MailCallTest = tests::TestWorld;

// Seconds up to a day are taken; anything else (nothing, zero, negative, past a day, too large for the
// milliseconds, too large even for the number the file's reader keeps) leaves the default.
TEST_F(CallLimitsTest, ValuesBeyondADayOrPastWhatMillisecondsHoldKeepTheDefault) {
    const struct {
        const char* value;
        int ms; // -1: the default
    } cases[] = {
        {"45", 45000},      {"1", 1000},        {"86400", 86400000},
        {"86401", -1},      {"2147484", -1},    {"4294967", -1},
        {"4294967396", -1}, {"4294967297", -1}, {"99999999999999999999", -1},
        {"0", -1},          {"-5", -1},         {"", -1},
        {"x", -1},
    };
    const CallLimits defaults;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("value \"") + c.value + "\"");
        WriteFile(configDir() + "MAILPROF.INI",
                  QByteArray("[IMAP]\nConnectTimeout=") + c.value + "\nCallTimeout=" + c.value + "\n");
        const CallLimits got = platform::mailkit::ReadCallLimits("IMAP");
        EXPECT_EQ(got.callMs, c.ms < 0 ? defaults.callMs : c.ms);
        EXPECT_EQ(got.connectMs, c.ms < 0 ? defaults.connectMs : c.ms);
    }
}

// A connection begun now ends at its own limit or at the call's end, whichever comes first.
TEST_F(CallLimitsTest, AConnectionEndsAtTheEarlierOfItsLimitAndTheCallsEnd) {
    using namespace std::chrono;
    const struct {
        int connectMs, callMs;
        bool byCall; // the call's end comes first
    } cases[] = {{10000, 300, true}, {200, 30000, false}, {5000, 5000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "connect " << c.connectMs << " ms, call " << c.callMs << " ms");
        const auto before = CallControl::Clock::now();
        CallControl control("mail.callnote.test", {c.connectMs, c.callMs});
        const auto connectEnd = control.ConnectDeadline();
        const auto after = CallControl::Clock::now();
        EXPECT_LE(connectEnd, control.Deadline());
        if (c.byCall) {
            EXPECT_EQ(connectEnd, control.Deadline());
        } else {
            EXPECT_GE(connectEnd, before + milliseconds(c.connectMs));
            EXPECT_LE(connectEnd, after + milliseconds(c.connectMs));
        }
    }
}

#if CALLNOTE_QPA_EVENTS
// Typing and clicking reach the window as a display delivers them: queued by the window system, not sent
// at once. While a call waits on its worker the window repaints, but what the person types or clicks
// waits for the call's end, and then arrives whole and in order.
TEST_F(MailCallTest, KeysAndClicksWaitWhileAMailCallWaits) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new QLineEdit(&window);
    auto* button = new QPushButton(QStringLiteral("Go"), &window);
    layout->addWidget(edit);
    layout->addWidget(button);
    button->setFocusPolicy(Qt::NoFocus); // the keys stay the line's
    window.resize(200, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    QWindow* handle = window.windowHandle();
    ASSERT_TRUE(handle);
    const auto typeAndClick = [&] {
        for (const QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease})
            QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                handle, t, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        const QPointF at = button->mapTo(&window, button->rect().center());
        const QPointF global = window.mapToGlobal(at);
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
            handle, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
            handle, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
    };

    // Outside a call the same input arrives at once: the way it is fed works.
    typeAndClick();
    ASSERT_WAIT(edit->text() == "x" && clicks == 1, 5000);

    platform::mailkit::MailWorker worker;
    platform::mailkit::CallControl control(QStringLiteral("mail.callnote.test"), {});
    QString textDuring = QStringLiteral("unseen");
    int clicksDuring = -1;
    QTimer::singleShot(50, [&] { typeAndClick(); });
    QTimer::singleShot(300, [&] {
        textDuring = edit->text();
        clicksDuring = clicks;
    });
    worker.Run(control, [] { QThread::msleep(800); });
    EXPECT_EQ(textDuring, "x") << "a key went to the window during the call";
    EXPECT_EQ(clicksDuring, 1) << "a click went to the window during the call";
    EXPECT_WAIT(edit->text() == "xx" && clicks == 2, 5000);
}
#endif

} // namespace
