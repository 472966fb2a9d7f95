// The two bounds of every mail call, as MAILPROF.INI sets them: what a value in seconds becomes, and which
// of them ends a connection.

#include "platform/mailkit/Worker.h"
#include "tests/support/TestWorld.h"

using namespace callnote;
using platform::mailkit::CallControl;
using platform::mailkit::CallLimits;

namespace {

using CallLimitsTest = tests::TestWorld;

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

} // namespace
