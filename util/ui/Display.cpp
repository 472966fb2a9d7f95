/*
 * Keeps the run's large-fonts flag in one variable, which DetectLargeFonts can switch on and
 * SetLargeFonts can set either way.
 */
#include "util/ui/Display.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace callnote::util {
namespace {

bool largeFonts = false;

} // namespace

bool LargeFonts() {
    return largeFonts;
}

void SetLargeFonts(bool on) {
    largeFonts = on;
}

bool IsLargeFontsDisplay(double logicalDpi, double devicePixelRatio) {
    return std::lround(logicalDpi) == 120 && devicePixelRatio == 1.0;
}

void DetectLargeFonts() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Never clears the flag, so an earlier SetLargeFonts(true) survives on an ordinary display.
    if (screen && IsLargeFontsDisplay(screen->logicalDotsPerInchX(), screen->devicePixelRatio()))
        largeFonts = true;
}

} // namespace callnote::util
