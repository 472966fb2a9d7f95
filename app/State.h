#pragma once

// The program-wide state shared by the message desk's routines. One user-interface thread; no locks.

#include "app/Settings.h"
#include "util/DeskSlots.h"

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

// One message desk: its state, its settings, and in `slots` what the layers keep for it (its mail service
// and dialogs, its caller and history stores, its main window and the windows it has open). The program
// runs one desk; a test may run several, making each the current one in turn. `slots` is last so that
// those pieces go before the state and settings they may read.
struct DeskState {
    DeskState();
    ProgramState state;
    Settings settings;
    util::DeskSlots slots;
};

// The desk that State() and CurrentSettings() belong to: the program's own unless UseDesk named another.
DeskState& CurrentDesk();
// Makes `desk` (and its slots) the current one; nullptr goes back to the program's own, whose slots are
// util's own (util::CurrentDeskSlots). The desk must outlive its use.
void UseDesk(DeskState* desk);

// CurrentDesk().state
ProgramState& State();

// Back to the start values (tests start each case from a clean state).
void ResetState();

} // namespace callnote::app
