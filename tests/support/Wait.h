#pragma once

// Waiting in a GoogleTest body for something the event loop brings about (a socket's answer, a timer, a
// watch's callback). A wait that runs out fails the test through GoogleTest and says what it waited for
// and what it last saw; Qt Test's own waiting macros return from the body without telling GoogleTest,
// so the test would pass.
//
//     EXPECT_WAIT(changes > before, 5000);
//     ASSERT_WAIT_EQ(watch->CurrentStatus(), IdleWatch::Status::Idling, 10000);
//     if (!WaitUntil([&] { return done; }, 5000, "the copy ends")) return;

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QThread>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <source_location>
#include <string>

namespace callnote::tests {

namespace wait_detail {

// Runs events (deferred deletes too) until `done` holds or `timeoutMs` pass; true when it held. The
// condition is looked at once more after the deadline, so a wait of 0 ms still looks.
inline bool RunEventsUntil(const std::function<bool()>& done, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (done())
            return true;
        if (deadline.hasExpired())
            return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(std::min<qint64>(deadline.remainingTime(), 10)));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!deadline.hasExpired())
            QThread::msleep(1);
    }
}

} // namespace wait_detail

// Whether `condition` came true within `timeoutMs`, as an assertion result naming `what` when it did not.
[[nodiscard]] inline ::testing::AssertionResult WaitFor(const std::function<bool()>& condition, int timeoutMs,
                                                        const std::string& what) {
    if (wait_detail::RunEventsUntil(condition, timeoutMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "waited " << timeoutMs << " ms for: " << what;
}

// Whether `actual()` came to equal `expected` within `timeoutMs`; on failure it says the last value seen.
template <typename Get, typename T>
[[nodiscard]] ::testing::AssertionResult WaitForEq(Get&& actual, const T& expected, int timeoutMs,
                                                   const std::string& what) {
    if (wait_detail::RunEventsUntil([&] { return actual() == expected; }, timeoutMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "waited " << timeoutMs << " ms for: " << what
                                         << "\n  last value: " << ::testing::PrintToString(actual())
                                         << "\n    expected: " << ::testing::PrintToString(expected);
}

// Runs events until `condition` holds; when `timeoutMs` pass first, adds a failure naming `what` and
// returns false, for the caller to stop.
inline bool WaitUntil(const std::function<bool()>& condition, int timeoutMs, const std::string& what,
                      const std::source_location where = std::source_location::current()) {
    const ::testing::AssertionResult result = WaitFor(condition, timeoutMs, what);
    if (!result)
        ADD_FAILURE_AT(where.file_name(), int(where.line())) << result.message();
    return bool(result);
}

} // namespace callnote::tests

// The condition is an expression of the test body, evaluated again after each round of events.
#define EXPECT_WAIT(condition, timeoutMs)                                                                              \
    EXPECT_TRUE(::callnote::tests::WaitFor([&]() -> bool { return bool(condition); }, (timeoutMs), #condition))
#define ASSERT_WAIT(condition, timeoutMs)                                                                              \
    ASSERT_TRUE(::callnote::tests::WaitFor([&]() -> bool { return bool(condition); }, (timeoutMs), #condition))
#define EXPECT_WAIT_EQ(actual, expected, timeoutMs)                                                                    \
    EXPECT_TRUE(                                                                                                       \
        ::callnote::tests::WaitForEq([&] { return (actual); }, (expected), (timeoutMs), #actual " == " #expected))
#define ASSERT_WAIT_EQ(actual, expected, timeoutMs)                                                                    \
    ASSERT_TRUE(                                                                                                       \
        ::callnote::tests::WaitForEq([&] { return (actual); }, (expected), (timeoutMs), #actual " == " #expected))
