#include "app/State.h"

namespace callnote::app {
namespace {

DeskState& OwnDesk() {
    static DeskState own;
    return own;
}

} // namespace

DeskState::DeskState() {
    slots.SetOwner(this);
}

DeskState& CurrentDesk() {
    // The program's own slots (util's) have no owner: they go with the program's own state and settings.
    auto* desk = static_cast<DeskState*>(util::CurrentDeskSlots().Owner());
    return desk ? *desk : OwnDesk();
}

void UseDesk(DeskState* desk) {
    util::UseDeskSlots(desk ? &desk->slots : nullptr);
}

ProgramState& State() {
    return CurrentDesk().state;
}

Settings& CurrentSettings() {
    return CurrentDesk().settings;
}

void ResetState() {
    State() = ProgramState{};
}

} // namespace callnote::app
