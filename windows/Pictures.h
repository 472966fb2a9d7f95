#pragma once

// The program's own artwork, drawn with QPainter at the size it is shown, so it stays crisp at 100 %
// and at 125 %: the pending list's tag marks, the raised and pressed faces of the picture buttons and
// the two window icons.

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace callnote::windows {

enum class TagPicture { Unread = 1, Read = 2, Urgent = 3 };
enum class ButtonPicture { Arrow, Check, CardFile, Phone };

// Tag marks are 18 × 16 pixels, grown by a quarter with LargeFonts. All three share one frame: the
// urgent mark keeps to the left edge and the status marks to the right of it, so the two marks of a
// row can be drawn over each other in one narrow column; the last two columns stay empty.
QSize TagPictureSize();
QPixmap DrawTagPicture(TagPicture tag, QSize size, qreal devicePixelRatio = 1.0);

// A picture button's face of `size` pixels: raised, or pressed in with the symbol one pixel lower right.
QPixmap DrawButtonFace(ButtonPicture picture, bool pressed, QSize size, qreal devicePixelRatio = 1.0);

// The window icon with unread phone messages (a red mark on the slip) and without.
QIcon DrawWindowIcon(bool unread);

} // namespace callnote::windows
