#pragma once

// Drives the Mail Service dialog's Test as a person would: the click, then the wait for its report,
// which comes from a thread of its own. A trial that outlasts the wait is a failure naming it.

#include "tests/support/Wait.h"
#include "windows/MailService.h"

#include <QPushButton>
#include <QTest>

namespace callnote::tests {

// Clicks Test and waits for the report.
[[nodiscard]] inline ::testing::AssertionResult RunTrial(windows::MailService& d, int ms = 20000) {
    QTest::mouseClick(d.cmdTest, Qt::LeftButton);
    return WaitFor([&] { return !d.Testing(); }, ms, "the Test report");
}

} // namespace callnote::tests
