#pragma once

// The program-wide state shared by the message desk's routines. One user-interface thread; no locks.

#include <QString>
#include <cstdint>

namespace callnote::app {

struct ProgramState {
    std::uint32_t MailSession = 0;
    QString CurrentMessageId;
    int UnreadCount = 0;
    int MinuteCounter = 0;
    int LaunchCommand = 0;
    QString LaunchMessageId;
    bool OpenByIdPending = false;
    bool SuppressListClick = false;
    bool SuppressActionClick = false;
    bool ProgrammaticUpdate = false;
    bool Completing = false;
    bool PokeBusy = false;
    bool Forwarding = false;
    bool CallerStoreOpen = false;
    bool CallerLookupArmed = false;
    bool CallerFieldsFilled = false;
    bool CallerDetailsChanged = false;
    // The exit routine has begun; closing the window from inside it must not run it again.
    bool ExitRunning = false;
};

ProgramState& State();

// Back to the start values (tests start each case from a clean state).
void ResetState();

} // namespace callnote::app
