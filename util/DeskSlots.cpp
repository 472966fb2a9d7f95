/*
 * Keeps the type counter, the program's own desk and the current-desk pointer in function-local
 * statics, so each exists by its first use, even during static initialisation.
 */
#include "util/DeskSlots.h"

namespace callnote::util {
namespace {

std::size_t& Kinds() {
    static std::size_t kinds = 0;
    return kinds;
}

DeskSlots& OwnSlots() {
    static DeskSlots own;
    return own;
}

DeskSlots*& Current() {
    static DeskSlots* current = &OwnSlots();
    return current;
}

} // namespace

std::size_t DeskSlots::NextIndex() {
    return Kinds()++;
}

DeskSlots& CurrentDeskSlots() {
    return *Current();
}

void UseDeskSlots(DeskSlots* slots) {
    Current() = slots ? slots : &OwnSlots();
}

} // namespace callnote::util
