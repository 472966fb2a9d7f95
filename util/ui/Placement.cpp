#include "util/ui/Placement.h"

#include "util/ui/Display.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace callnote::util {

int TwipsPerPixel() {
    return LargeFonts() ? 12 : 15;
}

int Twips(int twips) {
    return int(std::lround(double(twips) / TwipsPerPixel()));
}

namespace {
bool InNormalState(const QWidget& w) {
    return !(w.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
}
} // namespace

QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(Twips(left), Twips(top), Twips(width), Twips(height));
}

void PlaceTwips(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(TwipsRect(left, top, width, height));
}

void CenterForm(QWidget& window, int aboveDivisor) {
    if (!InNormalState(window))
        return;
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize outer = window.frameGeometry().size();
    window.move(area.left() + (area.width() - outer.width()) / 2,
                area.top() + (area.height() - outer.height()) / aboveDivisor);
}

void PlaceOverParent(const QWidget* parent, QWidget& dialog) {
    if (!parent || !InNormalState(dialog))
        return;
    const QRect outer = parent->frameGeometry();
    dialog.move(outer.left() + outer.width() / 12, outer.top() + outer.height() / 8);
}

} // namespace callnote::util
