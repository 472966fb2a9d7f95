/*
 * Draws the tag marks, button faces and window icons from shapes given in small design grids. The
 * public functions make a pixmap counted in device pixels, open a painter on it and call a helper
 * for each shape. Grid, or a square box of 16 units, turns design units into pixels, mostly
 * rounded to whole ones so that thin lines stay sharp. Helpers leave pen, brush and antialiasing
 * as they last set them, so the order of calls matters.
 */
#include "windows/Pictures.h"

#include "util/ui/Drawing.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace callnote::windows {
namespace {

// Fixed colours, not palette roles, so the artwork looks the same whatever the desktop's theme.
const QColor Face{192, 192, 192};
const QColor DarkBlue{0, 0, 128};
const QColor DarkRed{128, 0, 0};
const QColor Red{208, 0, 0};
const QColor DarkGreen{0, 128, 0};
const QColor Paper{255, 255, 224};

// A pixmap of `size` logical pixels, transparent or filled, ready for drawing in device pixels.
QPixmap Blank(QSize size, qreal dpr, const QColor& fill = Qt::transparent) {
    QPixmap pm(QSize(int(std::lround(size.width() * dpr)), int(std::lround(size.height() * dpr))));
    pm.fill(fill);
    return pm;
}

// Maps a design grid of `base` units onto a pixmap so that every edge lands on a whole device pixel.
class Grid {
public:
    Grid(const QPixmap& pm, QSizeF base) : sx_(pm.width() / base.width()), sy_(pm.height() / base.height()) {}
    int X(qreal v) const { return int(std::lround(v * sx_)); }
    int Y(qreal v) const { return int(std::lround(v * sy_)); }
    // A rectangle from design units, edges on whole pixels.
    QRect R(qreal l, qreal t, qreal w, qreal h) const {
        // Both edges are rounded, not the width, so shapes that touch in design units touch in
        // pixels. On a 24 pixel icon with a 32 unit grid, l = 3 and w = 24 give edges 2 and 20;
        // the last pixel is 19, as QRect's corners are inclusive.
        return QRect(QPoint(X(l), Y(t)), QPoint(X(l + w) - 1, Y(t + h) - 1));
    }
    // Not rounded, for antialiased curves.
    QPointF P(qreal x, qreal y) const { return {x * sx_, y * sy_}; }
    qreal Unit() const { return std::min(sx_, sy_); }

private:
    qreal sx_, sy_;
};

// drawRect with a one pixel pen reaches one pixel past the rectangle, hence the - 1. The painter
// must have no brush set here, or drawRect would paint it over `fill`.
void Outline(QPainter& p, const QRect& r, const QColor& fill, const QColor& line) {
    p.fillRect(r, fill);
    p.setPen(QPen(line, 1));
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

void DrawEnvelope(QPainter& p, const Grid& g, bool opened) {
    // Body of the envelope: design units 5..16 wide, 5..13 high.
    const QRect body = g.R(5, 5, 11, 8);
    p.setRenderHint(QPainter::Antialiasing, false);
    Outline(p, body, opened ? QColor(255, 255, 255) : Paper, opened ? util::Gray : util::Black);
    p.setPen(QPen(opened ? util::Gray : util::Black, 1));
    const QPoint tl = body.topLeft(), tr = body.topRight();
    // The point where the flap's two lines meet, halfway down the body.
    const QPoint mid((tl.x() + tr.x()) / 2, body.top() + body.height() / 2);
    if (opened) {
        // The flap stands open above the body.
        const QPoint peak(mid.x(), g.Y(1));
        p.drawLine(tl, peak);
        p.drawLine(peak, tr);
        p.drawLine(tl, mid);
        p.drawLine(mid, tr);
    } else {
        p.drawLine(tl, mid);
        p.drawLine(mid, tr);
        // A red seal marks the unread message.
        const QRect seal(mid.x() - g.X(1), mid.y() - g.Y(0.5), g.X(2) + 1, g.Y(2));
        p.fillRect(seal, Red);
    }
}

// Bar and dot end at unit 4, one short of the envelope's left edge at 5, so neither covers the
// other when both are drawn in one place.
void DrawExclamation(QPainter& p, const Grid& g) {
    p.fillRect(g.R(1, 1, 3, 9), Red);
    p.fillRect(g.R(1, 12, 3, 3), Red);
    p.setPen(QPen(DarkRed, 1));
    p.drawRect(g.R(1, 1, 3, 9).adjusted(0, 0, -1, -1));
    p.drawRect(g.R(1, 12, 3, 3).adjusted(0, 0, -1, -1));
}

// The lines are one device pixel wide at any ratio. Light from the upper left makes the face look
// raised, and swapping dark and light sinks it.
void DrawBevel(QPainter& p, const QRect& r, bool pressed) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, Face);
    const int l = r.left(), t = r.top(), rr = r.right(), b = r.bottom();
    auto line = [&p](const QColor& c, int x1, int y1, int x2, int y2) {
        p.setPen(QPen(c, 1));
        p.drawLine(x1, y1, x2, y2);
    };
    if (pressed) {
        line(util::Black, l, t, rr, t);
        line(util::Black, l, t, l, b);
        line(util::Gray, l + 1, t + 1, rr - 1, t + 1);
        line(util::Gray, l + 1, t + 1, l + 1, b - 1);
        // Drawn last, so white takes the lower left and upper right corners from the black lines.
        line(util::White, l, b, rr, b);
        line(util::White, rr, t, rr, b);
    } else {
        line(util::White, l, t, rr - 1, t);
        line(util::White, l, t, l, b - 1);
        line(util::Black, l, b, rr, b);
        line(util::Black, rr, t, rr, b);
        line(util::Gray, l + 1, b - 1, rr - 1, b - 1);
        line(util::Gray, rr - 1, t + 1, rr - 1, b - 1);
    }
}

// Symbols are drawn in a square design box of 16 units centred on the face.
void DrawArrow(QPainter& p, const QRectF& box) {
    const qreal u = box.width() / 16.0;
    const qreal cx = std::round(box.center().x()), top = std::round(box.top() + 6 * u);
    // In a 16 pixel box 3.5 rounds to 4, giving rows of 9, 7, 5, 3 and 1 pixels: a triangle
    // pointing down. The floor of 2 keeps three rows in a very small box.
    const int half = std::max(2, int(std::lround(3.5 * u)));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    // Row by row, so every edge is a whole pixel.
    for (int row = 0; row <= half; ++row)
        p.fillRect(QRect(int(cx) - half + row, int(top) + row, 2 * (half - row) + 1, 1), util::Black);
}

void DrawCheck(QPainter& p, const QRectF& box) {
    const qreal u = box.width() / 16.0;
    p.setRenderHint(QPainter::Antialiasing, true);
    // The pen grows with the box but never falls below two pixels, so the tick stays readable on
    // small faces.
    QPen pen(DarkGreen, std::max(2.0, 2.4 * u), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    p.setPen(pen);
    QPolygonF mark;
    mark << QPointF(box.left() + 3 * u, box.top() + 8.5 * u) << QPointF(box.left() + 6.5 * u, box.top() + 12 * u)
         << QPointF(box.left() + 13 * u, box.top() + 4 * u);
    p.drawPolyline(mark);
}

// Painted from back to front: each Outline fills its rectangle and so covers what lies behind it.
void DrawCardFile(QPainter& p, const QRectF& box) {
    const qreal u = box.width() / 16.0;
    // Rounds edges as Grid::R does, but counts from the box's corner instead of the pixmap's.
    auto R = [&](qreal l, qreal t, qreal w, qreal h) {
        return QRect(
            QPoint(int(std::lround(box.left() + l * u)), int(std::lround(box.top() + t * u))),
            QPoint(int(std::lround(box.left() + (l + w) * u)) - 1, int(std::lround(box.top() + (t + h) * u)) - 1));
    };
    p.setRenderHint(QPainter::Antialiasing, false);
    // The card behind, the card in front with its index tab, and the stand.
    Outline(p, R(3, 2, 11, 8), QColor(224, 224, 224), util::Black);
    Outline(p, R(4, 1, 3, 2), QColor(224, 224, 224), util::Black);
    Outline(p, R(1, 4, 11, 8), util::White, util::Black);
    Outline(p, R(2, 3, 4, 2), util::White, util::Black);
    // Wipes out the line between the tab and the front card, leaving the tab's sides. At one pixel
    // a unit it whitens pixels 3 and 4 of row 4, between the sides at 2 and 5.
    p.fillRect(R(2, 4, 3, 1).adjusted(1, 0, 0, 0), util::White);
    p.setPen(QPen(DarkBlue, 1));
    for (qreal y : {7.0, 9.0}) {
        const QRect l = R(3, y, 7, 1);
        p.drawLine(l.left(), l.top(), l.right(), l.top());
    }
    Outline(p, R(0, 12, 13, 3), util::Gray, util::Black);
}

// Leaves a black brush, no pen and antialiasing on; whoever draws next must set its own.
void DrawPhone(QPainter& p, const QRectF& box) {
    const qreal u = box.width() / 16.0;
    auto P = [&](qreal x, qreal y) { return QPointF(box.left() + x * u, box.top() + y * u); };
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(util::Black);
    // Handset lying across the top.
    QPainterPath handset;
    handset.moveTo(P(1, 5.5));
    handset.cubicTo(P(1, 2), P(15, 2), P(15, 5.5));
    handset.lineTo(P(15, 7));
    handset.lineTo(P(11.5, 7));
    handset.lineTo(P(11, 5.2));
    handset.cubicTo(P(9.5, 4.6), P(6.5, 4.6), P(5, 5.2));
    handset.lineTo(P(4.5, 7));
    handset.lineTo(P(1, 7));
    handset.closeSubpath();
    p.drawPath(handset);
    // Body with its dial.
    QPainterPath body;
    body.moveTo(P(4, 8));
    body.lineTo(P(12, 8));
    body.lineTo(P(14.5, 14));
    body.lineTo(P(1.5, 14));
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(util::White);
    // Dial and hub share the centre (8, 11).
    p.drawEllipse(QRectF(P(6, 9), P(10, 13)));
    p.setBrush(util::Black);
    p.drawEllipse(QRectF(P(7.3, 10.3), P(8.7, 11.7)));
}

} // namespace

QSize TagPictureSize() {
    return {util::Scaled(18), util::Scaled(16)};
}

QPixmap DrawTagPicture(TagPicture tag, QSize size, qreal dpr) {
    QPixmap pm = Blank(size, dpr);
    QPainter p(&pm);
    const Grid g(pm, QSizeF(18, 16));
    switch (tag) {
    case TagPicture::Unread:
        DrawEnvelope(p, g, false);
        break;
    case TagPicture::Read:
        DrawEnvelope(p, g, true);
        break;
    case TagPicture::Urgent:
        DrawExclamation(p, g);
        break;
    }
    // The ratio is set only after painting: set before, it would make the painter scale
    // coordinates that are already in device pixels.
    p.end();
    pm.setDevicePixelRatio(dpr);
    return pm;
}

QPixmap DrawButtonFace(ButtonPicture picture, bool pressed, QSize size, qreal dpr) {
    QPixmap pm = Blank(size, dpr, Face);
    QPainter p(&pm);
    const QRect r(QPoint(0, 0), pm.size());
    DrawBevel(p, r, pressed);
    // The symbol's box is the shorter side less a margin for the bevel: a 24 × 22 face at ratio 1
    // gives 22 - 4 = 18.
    const qreal side = std::min(r.width(), r.height()) - 2 * std::max(2.0, 2 * dpr);
    QRectF box(0, 0, side, side);
    box.moveCenter(QPointF(r.width() / 2.0, r.height() / 2.0));
    // A whole-pixel corner keeps a centred box from starting half a pixel in.
    box.moveTopLeft(QPointF(std::round(box.left()), std::round(box.top())));
    if (pressed)
        box.translate(std::max(1.0, std::round(dpr)), std::max(1.0, std::round(dpr)));
    switch (picture) {
    case ButtonPicture::Arrow:
        DrawArrow(p, box);
        break;
    case ButtonPicture::Check:
        DrawCheck(p, box);
        break;
    case ButtonPicture::CardFile:
        DrawCardFile(p, box);
        break;
    case ButtonPicture::Phone:
        DrawPhone(p, box);
        break;
    }
    p.end();
    pm.setDevicePixelRatio(dpr);
    return pm;
}

QIcon DrawWindowIcon(bool unread) {
    QIcon icon;
    // Each size is drawn afresh, so QIcon can choose a near one instead of shrinking a single
    // large picture.
    for (int side : {16, 20, 24, 32, 40, 48, 64}) {
        QPixmap pm = Blank(QSize(side, side), 1.0);
        QPainter p(&pm);
        const Grid g(pm, QSizeF(32, 32));
        p.setRenderHint(QPainter::Antialiasing, false);
        // The slip of paper with its title band and lines.
        Outline(p, g.R(3, 2, 24, 28), util::White, util::Black);
        p.fillRect(g.R(4, 3, 22, 6), DarkBlue);
        p.setPen(QPen(util::Gray, 1));
        for (qreal y : {13.0, 17.0, 21.0, 25.0}) {
            const QRect line = g.R(7, y, 16, 1);
            p.fillRect(line, util::Gray);
        }
        // A handset across the lower corner.
        DrawPhone(p, QRectF(g.P(14, 17), g.P(31, 32)));
        // Comes last so that it lies over the slip and its title band; the white ring sets the red
        // apart from the dark blue.
        if (unread) {
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(util::White, std::max(1.0, side / 24.0)));
            p.setBrush(Red);
            p.drawEllipse(QRectF(g.P(18, 0), g.P(32, 14)));
        }
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

} // namespace callnote::windows
