#pragma once

// Drives the Mail Service dialog's Test as a person would: the click, then the wait for its report,
// which comes from a thread of its own. A trial that outlasts the wait fails the test.

#include "windows/MailService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace callnote::tests {

// Waits (the event loop running) until `done` holds; false, with a failure naming `what`, after `ms`.
inline bool WaitFor(const std::function<bool()>& done, int ms, const char* what) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) {
            ADD_FAILURE() << "timed out after " << ms << " ms waiting for " << what;
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qSleep(5);
    }
    return true;
}

// Clicks Test and waits for the report.
inline bool RunTrial(windows::MailService& d, int ms = 20000) {
    QTest::mouseClick(d.cmdTest, Qt::LeftButton);
    return WaitFor([&] { return !d.Testing(); }, ms, "the Test report");
}

} // namespace callnote::tests
