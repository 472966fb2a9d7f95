/*
 * Paints a button from two pixmaps, stretched over the whole widget; QAbstractButton handles the
 * pressing and face() picks the pixmap at each repaint.
 */
#include "windows/PictureButton.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace callnote::windows {

PictureButton::PictureButton(QWidget* parent) : QAbstractButton(parent) {
    // Tab gives the focus; a click leaves it where it was.
    setFocusPolicy(Qt::TabFocus);
}

void PictureButton::setFaces(const QPixmap& raised, const QPixmap& pressed) {
    raised_ = raised;
    pressed_ = pressed;
    update();
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(rect(), face());
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
    }
}

} // namespace callnote::windows
