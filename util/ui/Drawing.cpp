#include "util/ui/Drawing.h"

#include "util/ui/Display.h"

#include <QPainter>
#include <QPen>
#include <cmath>

namespace callnote::util {
namespace {

// Holds the painter's pen width at `width` for its scope and restores the old pen afterwards.
class PenScope {
public:
    PenScope(QPainter& p, int width) : p_(p), saved_(p.pen()) {
        QPen pen = saved_;
        pen.setWidth(width);
        pen.setCapStyle(Qt::SquareCap); // both ends drawn: a connected path closes its corners
        p_.setPen(pen);
    }
    ~PenScope() { p_.setPen(saved_); }
    void Line(const QColor& c, int x1, int y1, int x2, int y2) {
        QPen pen = p_.pen();
        pen.setColor(c);
        p_.setPen(pen);
        p_.drawLine(x1, y1, x2, y2);
    }

private:
    QPainter& p_;
    QPen saved_;
};

} // namespace

int ScaleLarge(int v) {
    return int(std::nearbyint(v * 1.25));
} // default rounding: half to even

int Scaled(int v) {
    return LargeFonts() ? ScaleLarge(v) : v;
}

void DrawFrame3D(QPainter& p, int left, int top, int width, int height) {
    PenScope pen(p, 1);
    const int l = Scaled(left), t = Scaled(top), w = Scaled(width), h = Scaled(height);
    pen.Line(White, l + 2, t + 2, l + w - 3, t + 2);
    pen.Line(Gray, l + w - 3, t + 2, l + w - 3, t + h - 3);
    pen.Line(Gray, l + w - 3, t + h - 3, l + 2, t + h - 3);
    pen.Line(White, l + 2, t + h - 3, l + 2, t + 2);
    pen.Line(Gray, l, t, l + w - 1, t);
    pen.Line(White, l + w - 1, t, l + w - 1, t + h - 1);
    pen.Line(White, l + w - 1, t + h - 1, l, t + h - 1);
    pen.Line(Gray, l, t + h - 1, l, t);
}

void DrawShadowLine(QPainter& p, int x1, int y1, int x2, int y2) {
    PenScope pen(p, 1);
    x1 = Scaled(x1), y1 = Scaled(y1), x2 = Scaled(x2), y2 = Scaled(y2);
    pen.Line(Gray, x1, y1, x2, y2);
    pen.Line(Black, x1, y1 + 1, x2, y2 + 1);
}

void DrawEtchedLine(QPainter& p, int x1, int y1, int x2, int y2, bool horizontal) {
    PenScope pen(p, 1);
    x1 = Scaled(x1), y1 = Scaled(y1), x2 = Scaled(x2), y2 = Scaled(y2);
    pen.Line(Gray, x1, y1, x2, y2);
    if (horizontal)
        pen.Line(White, x1, y1 + 1, x2, y2 + 1);
    else
        pen.Line(White, x1 + 1, y1, x2 + 1, y2);
}

void DrawRaisedBorder(QPainter& p, int w, int h) {
    PenScope pen(p, 2);
    pen.Line(White, 1, 1, 1, h - 1);
    pen.Line(Gray, 1, h - 1, w - 1, h - 1);
    pen.Line(Gray, w - 1, 1, w - 1, h - 1);
    pen.Line(White, 1, 1, w - 1, 1);
}

} // namespace callnote::util
