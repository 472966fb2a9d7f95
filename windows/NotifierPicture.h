#pragma once

// The picture the two notifiers show at their left: the program's icon with a square outline round it.

class QPainter;
class QRect;

namespace callnote::windows {

// Paints the picture into `area` (the icon's place; the outline goes one pixel outside it).
void PaintNotifierPicture(QPainter& painter, const QRect& area);

} // namespace callnote::windows
