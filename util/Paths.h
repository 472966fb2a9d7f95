#pragma once

// Where the program keeps its per-user files.

#include <QString>

namespace callnote::util {

// The per-user data directory ($XDG_DATA_HOME/callnote/), ending in "/". Created by StartUp.
QString AppDirectory();

} // namespace callnote::util
