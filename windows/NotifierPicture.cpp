/*
 * Paints the window icon, or the style's information icon when none is set, with a black outline.
 */
#include "windows/NotifierPicture.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QStyle>

namespace callnote::windows {

void PaintNotifierPicture(QPainter& painter, const QRect& area) {
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
    icon.paint(&painter, area);
    painter.save();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // drawRect adds a pixel right and below, so the outline surrounds the icon.
    painter.drawRect(area.adjusted(-1, -1, 0, 0));
    painter.restore();
}

} // namespace callnote::windows
