#pragma once

// The program's 3-D frames and rules, painted in pixels of a window's client area. With LargeFonts set,
// every coordinate handed in grows by 1.25 (a half going to the even neighbour); the offsets the
// painters add themselves (1, 2 pixels) do not.

#include <QColor>
#include <QPalette>

class QPainter;
class QWidget;

namespace callnote::util {

inline const QColor White{255, 255, 255};
inline const QColor Gray{128, 128, 128};
inline const QColor Black{0, 0, 0};
// The background of the fixed-look windows (the main window, the About box, the notifiers), their
// buttons and check boxes.
inline const QColor FormGray{192, 192, 192};

// v × 1.25 rounded to the nearest whole number, a half going to the even neighbour (12.5 → 12).
int ScaleLarge(int v);
// ScaleLarge when LargeFonts is set, else v.
int Scaled(int v);

// Also notes the frame, in the painted widget's pixels, in that widget's PaintedFramesProperty (a list
// of QRect): the controls a frame encloses form one group, for the layout checks and screen readers.
void DrawFrame3D(QPainter& p, int left, int top, int width, int height);
inline constexpr char PaintedFramesProperty[] = "paintedFrames";
void DrawShadowLine(QPainter& p, int x1, int y1, int x2, int y2);
void DrawEtchedLine(QPainter& p, int x1, int y1, int x2, int y2, bool horizontal);
// Round the whole client area of `width` × `height` pixels.
void DrawRaisedBorder(QPainter& p, int width, int height);

// The one palette of the fixed-look windows. Their frames are painted in white and gray on the form
// gray whatever the desktop's theme, so every colour they draw with comes from here too: black text on
// the gray, black on white in the fields and lists, white on navy for a selection, gray for disabled
// text. A dark theme therefore leaves them as they are, readable; the dialogs follow the theme.
QPalette FixedLookPalette();
// Gives `window` the fixed-look palette and the fixed-look font (the desktop's family at 8.25 points);
// its child widgets inherit them.
void ApplyFixedLook(QWidget& window);
// The contrast ratio of two colours, 1 to 21, from their relative luminance (sRGB).
double ContrastRatio(const QColor& a, const QColor& b);

} // namespace callnote::util
