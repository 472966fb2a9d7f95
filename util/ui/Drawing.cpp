/*
 * Paints two-tone frames and rules, and supplies the palette and font of the windows they stand
 * in. The frame and line painters scale their coordinates first and then add fixed one- or
 * two-pixel offsets, so the lines stay equally thin under large fonts. Each draws through a
 * PenScope, which gives the painter its old pen back on return. DrawFrame3D also leaves the scaled
 * rectangle in a property of the painted widget.
 */
#include "util/ui/Drawing.h"

#include "util/ui/Display.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPen>
#include <QVariant>
#include <QWidget>
#include <algorithm>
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
    // Changes only the colour; the width and cap set by the constructor carry over from line to
    // line.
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

void NoteFrame(QPainter& p, const QRect& frame) {
    // A painter may be working on a pixmap or printer instead, which has no widget to hold the
    // property.
    auto* widget = dynamic_cast<QWidget*>(p.device());
    if (!widget)
        return;
    QVariantList frames = widget->property(PaintedFramesProperty).toList();
    // A repaint draws the same frame again; without this test the list would grow with every
    // paint.
    if (frames.contains(frame))
        return;
    frames.append(frame);
    widget->setProperty(PaintedFramesProperty, frames);
}

} // namespace

// For example 10 gives 12.5 and so 12, while 14 gives 17.5 and so 18.
int ScaleLarge(int v) {
    return int(std::nearbyint(v * 1.25));
} // default rounding: half to even

int Scaled(int v) {
    return LargeFonts() ? ScaleLarge(v) : v;
}

// Two nested rectangles with opposite shading make the etched look. With left 0 and width 100 the
// outer one runs from column 0 to 99 and the inner one from 2 to 97; under large fonts the width
// becomes 125 and the right edges 124 and 122. Lines share their corner pixels, so the one drawn
// later decides a corner's colour.
void DrawFrame3D(QPainter& p, int left, int top, int width, int height) {
    PenScope pen(p, 1);
    const int l = Scaled(left), t = Scaled(top), w = Scaled(width), h = Scaled(height);
    NoteFrame(p, QRect(l, t, w, h));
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
    // The black line lies one pixel lower whatever the scale, as the offset is added after
    // scaling.
    pen.Line(Black, x1, y1 + 1, x2, y2 + 1);
}

void DrawEtchedLine(QPainter& p, int x1, int y1, int x2, int y2, bool horizontal) {
    PenScope pen(p, 1);
    x1 = Scaled(x1), y1 = Scaled(y1), x2 = Scaled(x2), y2 = Scaled(y2);
    pen.Line(Gray, x1, y1, x2, y2);
    // The white line goes below a horizontal rule but to the right of a vertical one; shifted
    // along its own direction it would cover the gray.
    if (horizontal)
        pen.Line(White, x1, y1 + 1, x2, y2 + 1);
    else
        pen.Line(White, x1 + 1, y1, x2 + 1, y2);
}

// The size is taken as it is, without Scaled, because it is the window's real one. A pen two
// pixels wide centred on coordinate 1 covers pixels 0 and 1, and one on w - 1 covers the last two
// columns, so the border fits inside the area.
void DrawRaisedBorder(QPainter& p, int w, int h) {
    PenScope pen(p, 2);
    pen.Line(White, 1, 1, 1, h - 1);
    pen.Line(Gray, 1, h - 1, w - 1, h - 1);
    pen.Line(Gray, w - 1, 1, w - 1, h - 1);
    pen.Line(White, 1, 1, w - 1, 1);
}

QPalette FixedLookPalette() {
    const QColor navy(0, 0, 128);
    const QColor light(223, 223, 223);
    QPalette pal;
    // All three groups get the same colours first; the disabled exceptions must come after this
    // loop or it would overwrite them.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Window, FormGray);
        pal.setColor(group, QPalette::Button, FormGray);
        pal.setColor(group, QPalette::Base, White);
        pal.setColor(group, QPalette::AlternateBase, light);
        pal.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 225));
        pal.setColor(group, QPalette::ToolTipText, Black);
        pal.setColor(group, QPalette::WindowText, Black);
        pal.setColor(group, QPalette::ButtonText, Black);
        pal.setColor(group, QPalette::Text, Black);
        pal.setColor(group, QPalette::BrightText, White);
        pal.setColor(group, QPalette::PlaceholderText, QColor(96, 96, 96));
        pal.setColor(group, QPalette::Light, White);
        pal.setColor(group, QPalette::Midlight, light);
        pal.setColor(group, QPalette::Mid, QColor(160, 160, 160));
        pal.setColor(group, QPalette::Dark, Gray);
        pal.setColor(group, QPalette::Shadow, Black);
        pal.setColor(group, QPalette::Highlight, navy);
        pal.setColor(group, QPalette::HighlightedText, White);
        pal.setColor(group, QPalette::Link, navy);
        pal.setColor(group, QPalette::LinkVisited, QColor(128, 0, 128));
    }
    // Grey captions of disabled controls, embossed in white as the frames are.
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        pal.setColor(QPalette::Disabled, role, Gray);
    // A disabled field loses its white ground and blends into the form.
    pal.setColor(QPalette::Disabled, QPalette::Base, FormGray);
    pal.setColor(QPalette::Disabled, QPalette::Highlight, Gray);
    return pal;
}

void ApplyFixedLook(QWidget& window) {
    window.setPalette(FixedLookPalette());
    // The desktop's font family at the size the layout was drawn for: a desktop font of 11 or 12
    // points would cut the captions of a window whose controls do not move.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    window.setFont(font);
}

// Black on white gives (1 + 0.05) / (0 + 0.05) = 21 and two equal colours give 1. Taking the
// larger luminance on top makes the order of the arguments irrelevant.
double ContrastRatio(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        // Undoes the sRGB curve, since the weights below hold for linear light only.
        const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace callnote::util
