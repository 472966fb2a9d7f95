#pragma once

// The display's resolution as the program's drawing and layout see it.

class QScreen;

namespace callnote::util {

// True on a display of 120 dots per inch drawn at one device pixel per pixel: the "large fonts"
// setting, under which every layout grows by a quarter.
bool IsLargeFontsDisplay(double logicalDpi, double devicePixelRatio);

// The "large fonts" setting of this run, which the layouts and frames grow with. Off until set.
bool LargeFonts();
void SetLargeFonts(bool on);

// Sets LargeFonts from the primary screen; leaves it false when there is none.
void DetectLargeFonts();

} // namespace callnote::util
