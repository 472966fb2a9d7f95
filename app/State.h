#pragma once

// The program-wide state shared by the message desk's routines. One user-interface thread; no locks.

#include "app/Settings.h"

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

// The state and the settings of one message desk. The program runs one desk; a test may run several,
// making each the current one in turn.
struct DeskState {
    ProgramState state;
    Settings settings;
};

// The desk that State() and CurrentSettings() belong to: the program's own unless UseDesk named another.
DeskState& CurrentDesk();
// Makes `desk` the current one; nullptr goes back to the program's own. The desk must outlive its use.
void UseDesk(DeskState* desk);

// CurrentDesk().state
ProgramState& State();

// Back to the start values (tests start each case from a clean state).
void ResetState();

} // namespace callnote::app
