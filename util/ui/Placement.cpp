#include "util/ui/Placement.h"

#include "util/ui/Display.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QWidget>
#include <algorithm>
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

namespace {

QString WithoutAccessKey(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

// How much wider `w` must be for its text, 1 when it fits.
double WidthFactorFor(const QWidget& w) {
    const auto factor = [&w](int room, int text) {
        return text > room && w.width() > 0 ? double(w.width() + text - room + 1) / w.width() : 1.0;
    };
    if (auto* button = qobject_cast<const QAbstractButton*>(&w)) {
        if (button->text().isEmpty())
            return 1.0;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const auto element = qobject_cast<const QCheckBox*>(button)      ? QStyle::SE_CheckBoxContents
                             : qobject_cast<const QRadioButton*>(button) ? QStyle::SE_RadioButtonContents
                                                                         : QStyle::SE_PushButtonContents;
        if (!qobject_cast<const QPushButton*>(button) && element == QStyle::SE_PushButtonContents)
            return 1.0;
        const int room = button->style()->subElementRect(element, &option, button).width();
        return factor(room, button->fontMetrics().horizontalAdvance(WithoutAccessKey(button->text())));
    }
    auto* label = qobject_cast<const QLabel*>(&w);
    if (!label || label->text().isEmpty() || label->textFormat() == Qt::RichText ||
        label->text().endsWith(QChar(0x2026)))
        return 1.0;
    const QRect room =
        label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    const int indent = std::max(label->indent(), 0);
    const QString text = label->buddy() ? WithoutAccessKey(label->text()) : label->text();
    const QFontMetrics fm = label->fontMetrics();
    if (!label->wordWrap())
        return factor(room.width() - indent, fm.horizontalAdvance(text));
    // A wrapped text: as much wider as it takes to end within its height.
    for (double f = 1.0; f < 2.5; f += 0.05) {
        const int width = int(room.width() * f) - indent;
        const QRect needed =
            fm.boundingRect(QRect(0, 0, width, 10000), int(label->alignment()) | Qt::TextWordWrap, text);
        if (needed.height() - 1 <= room.height())
            return f;
    }
    return 2.5;
}

} // namespace

namespace {

// A plain widget that only holds controls (a group a screen reader reads as one, covering its host): its
// controls are placed in the host's coordinates and grow with the host's.
bool IsPlainHolder(const QWidget& w) {
    return w.metaObject() == &QWidget::staticMetaObject && w.pos() == QPoint(0, 0);
}

double FactorWithin(const QWidget& host) {
    double factor = 1.0;
    for (QWidget* w : host.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isWindow())
            continue;
        factor = std::max(factor, IsPlainHolder(*w) ? FactorWithin(*w) : WidthFactorFor(*w));
    }
    return factor;
}

void WidenWithin(QWidget& host, double factor) {
    for (QWidget* w : host.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isWindow())
            continue;
        if (IsPlainHolder(*w)) {
            WidenWithin(*w, factor);
            continue;
        }
        const QRect g = w->geometry();
        const int left = int(std::lround(g.left() * factor));
        w->setGeometry(left, g.top(), int(std::lround((g.right() + 1) * factor)) - left, g.height());
    }
}

} // namespace

double WidenToTexts(QWidget& dialog) {
    const double factor = FactorWithin(dialog);
    if (factor <= 1.0)
        return 1.0;
    WidenWithin(dialog, factor);
    const QSize size(int(std::lround(dialog.width() * factor)), dialog.height());
    if (dialog.minimumSize() == dialog.maximumSize())
        dialog.setFixedSize(size);
    else
        dialog.resize(size);
    return factor;
}

} // namespace callnote::util
