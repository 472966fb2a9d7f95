/*
 * Keeps a pointer to the current desk, through which State and CurrentSettings reach their data; a
 * reference kept from either still belongs to the old desk after UseDesk.
 */
#include "app/State.h"

namespace callnote::app {
namespace {

DeskState& OwnDesk() {
    static DeskState own;
    return own;
}

// Returns the pointer by reference so that UseDesk can assign to it.
DeskState*& Current() {
    static DeskState* current = &OwnDesk();
    return current;
}

} // namespace

DeskState& CurrentDesk() {
    return *Current();
}

void UseDesk(DeskState* desk) {
    Current() = desk ? desk : &OwnDesk();
    util::UseDeskSlots(desk ? &desk->slots : nullptr);
}

ProgramState& State() {
    return CurrentDesk().state;
}

Settings& CurrentSettings() {
    return CurrentDesk().settings;
}

// Settings and slots stay as they are.
void ResetState() { State() = ProgramState{}; }

} // namespace callnote::app
