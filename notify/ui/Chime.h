#pragma once

// The new-message chime: the desktop's message sound where a player for it is installed, else the
// system beep.

#include <functional>

namespace callnote::notify {

// Sounds the chime once.
void SoundChime();

// Replaces how the chime sounds (tests count it); an empty function restores the desktop's sound.
void SetChimePlayer(std::function<void()> player);

} // namespace callnote::notify
