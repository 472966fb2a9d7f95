#include "app/Settings.h"

namespace callnote::app {

Settings& CurrentSettings() {
    static Settings settings;
    return settings;
}

} // namespace callnote::app
