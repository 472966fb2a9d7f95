#pragma once

// Window placement and the twips of dialog layouts.

#include <QRect>

class QWidget;

namespace callnote::util {

// Twips per pixel of the display: 15, or 12 with LargeFonts.
int TwipsPerPixel();
// A dialog coordinate in twips as pixels of this display.
int Twips(int twips);

// A place and size given in twips, as pixels of this display.
QRect TwipsRect(int left, int top, int width, int height);
// Sets a control's place and size given in twips.
void PlaceTwips(QWidget* control, int left, int top, int width, int height);

// Where a window of outer size `outer` (frame included) goes on `area`: centred horizontally, with a
// quarter of the free height above it (or the share `aboveDivisor` gives).
QPoint CenteredPlace(const QRect& area, const QSize& outer, int aboveDivisor = 4);
// Places a window in its normal state by CenteredPlace, frame included. A window not shown yet is
// placed again when the window system has put its frame on.
void CenterForm(QWidget& window, int aboveDivisor = 4);
// Places a dialog in its normal state a twelfth of the parent's width right of the parent's left edge
// and an eighth of its height below its top edge. Does nothing without a parent.
void PlaceOverParent(const QWidget* parent, QWidget& dialog);

// A dialog laid out in fixed places was drawn for a 9-point font and English texts. With a larger
// desktop font or a longer translation its captions would be cut: the dialog then grows wider, each
// direct child's place and width in proportion, until every push button's, check box's, radio
// button's and label's text fits. Returns the factor it grew by (1 when everything fitted). For
// dialogs that paint nothing at fixed places; the painted frames would not follow.
double WidenToTexts(QWidget& dialog);

} // namespace callnote::util
