#include "app/State.h"

namespace callnote::app {

ProgramState& State() {
    static ProgramState state;
    return state;
}

void ResetState() { State() = ProgramState{}; }

} // namespace callnote::app
