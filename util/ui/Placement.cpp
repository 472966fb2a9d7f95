#include "util/ui/Placement.h"

#include "util/ui/Display.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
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

QPoint CenteredPlace(const QRect& area, const QSize& outer, int aboveDivisor) {
    return QPoint(area.left() + (area.width() - outer.width()) / 2,
                  area.top() + (area.height() - outer.height()) / aboveDivisor);
}

namespace {

void CenterNow(QWidget& window, int aboveDivisor) {
    if (!InNormalState(window))
        return;
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window.move(CenteredPlace(screen->geometry(), window.frameGeometry().size(), aboveDivisor));
}

// A window placed before it is first shown has no frame yet: the window manager puts one round it when
// it maps the window, and only then is the outer size known (a title bar makes it some 20 px taller,
// which left the window a quarter of that too low). This centres it once more as soon as the frame is
// there; the first moments after showing only, so that a window the user moved stays where it is.
class CenterWhenFramed final : public QObject {
public:
    CenterWhenFramed(QWidget& window, int aboveDivisor) : QObject(&window), window_(window), divisor_(aboveDivisor) {
        window.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
            if (!shown_) {
                shown_ = true;
                QTimer::singleShot(2000, this, [this] { deleteLater(); });
            }
            [[fallthrough]];
        case QEvent::Move:
        case QEvent::Resize:
            if (shown_ && window_.frameGeometry().size() != window_.size()) {
                window_.removeEventFilter(this);
                deleteLater();
                CenterNow(window_, divisor_);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget& window_;
    int divisor_;
    bool shown_ = false;
};

} // namespace

void CenterForm(QWidget& window, int aboveDivisor) {
    CenterNow(window, aboveDivisor);
    if (window.isVisible() || window.frameGeometry().size() != window.size())
        return;
    for (QObject* child : window.children())
        if (dynamic_cast<CenterWhenFramed*>(child))
            return;
    new CenterWhenFramed(window, aboveDivisor);
}

void PlaceOverParent(const QWidget* parent, QWidget& dialog) {
    if (!parent || !InNormalState(dialog))
        return;
    const QRect outer = parent->frameGeometry();
    dialog.move(outer.left() + outer.width() / 12, outer.top() + outer.height() / 8);
}

} // namespace callnote::util
