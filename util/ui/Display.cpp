#include "util/ui/Display.h"

#include "app/State.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace callnote::util {

bool IsLargeFontsDisplay(double logicalDpi, double devicePixelRatio) {
    return std::lround(logicalDpi) == 120 && devicePixelRatio == 1.0;
}

void DetectLargeFonts() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen && IsLargeFontsDisplay(screen->logicalDotsPerInchX(), screen->devicePixelRatio()))
        app::State().LargeFonts = true;
}

} // namespace callnote::util
