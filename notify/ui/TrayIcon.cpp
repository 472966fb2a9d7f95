/*
 * Shows the unread count as a badge and tooltip on a system tray icon and turns clicks and menu
 * choices into signals. SetUnread stores the count and the base icon, and Redraw derives both the
 * picture and the text from them. Whether closing the window may leave the program running depends
 * on SetOn and on TrayAvailable, whose answer a process-wide function can override.
 */
#include "notify/ui/TrayIcon.h"

#include "app/Settings.h"

#include <QAction>
#include <QFont>
#include <QMenu>
#include <QPainter>
#include <QSystemTrayIcon>

namespace callnote::notify::ui {
namespace {

std::function<bool()>& AvailableOverride() {
    static std::function<bool()> available;
    return available;
}

// The count on a red disc in the icon's lower right corner; "99+" beyond.
QPixmap WithBadge(const QIcon& base, int count) {
    constexpr int Side = 64;
    QPixmap pixmap = base.pixmap(Side, Side);
    // An empty icon, such as base_ before the first SetUnread, yields a null pixmap that cannot be
    // painted on; a transparent one takes its place.
    if (pixmap.isNull()) {
        pixmap = QPixmap(Side, Side);
        pixmap.fill(Qt::transparent);
    }
    if (count <= 0)
        return pixmap;
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QString text = count > 99 ? QStringLiteral("99+") : QString::number(count);
    // 0.38 and 0.62 add up to 1, so the disc ends exactly at the corner: it runs from about 24 to
    // 64 pixels both ways.
    const QRectF disc(Side * 0.38, Side * 0.38, Side * 0.62, Side * 0.62);
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(QColor(200, 0, 0));
    p.drawEllipse(disc);
    QFont f;
    f.setBold(true);
    // To fit the disc, "99+" is drawn 12 pixels high, while one or two digits get 21.
    f.setPixelSize(text.size() > 2 ? Side / 5 : Side / 3);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(disc, Qt::AlignCenter, text);
    return pixmap;
}

} // namespace

QString TrayToolTip(int count) {
    if (count <= 0)
        return TrayIcon::tr("%1: no unread phone messages").arg(app::ProgramTitle);
    if (count == 1)
        return TrayIcon::tr("%1: 1 unread phone message").arg(app::ProgramTitle);
    return TrayIcon::tr("%1: %2 unread phone messages").arg(app::ProgramTitle).arg(count);
}

TrayIcon::TrayIcon(QObject* parent) : QObject(parent), menu_(std::make_unique<QMenu>()) {
    icon_ = new QSystemTrayIcon(this);
    icon_->setObjectName(QStringLiteral("trayIcon"));
    QAction* show = menu_->addAction(tr("&Show Callnote"));
    show->setObjectName(QStringLiteral("trayShow"));
    menu_->addSeparator();
    QAction* exit = menu_->addAction(tr("E&xit"));
    exit->setObjectName(QStringLiteral("trayExit"));
    connect(show, &QAction::triggered, this, &TrayIcon::ShowRequested);
    connect(exit, &QAction::triggered, this, &TrayIcon::ExitRequested);
    // The icon does not take ownership of the menu, so menu_ has to keep it alive.
    icon_->setContextMenu(menu_.get());
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            Q_EMIT ShowRequested();
    });
    Redraw();
}

TrayIcon::~TrayIcon() {
    icon_->hide();
}

void TrayIcon::SetOn(bool on) {
    on_ = on;
    icon_->setVisible(on);
}

bool TrayIcon::KeepsRunning() const {
    return on_ && TrayAvailable();
}

void TrayIcon::SetUnread(int count, const QIcon& base) {
    // QIcon has no equality operator, so the cache keys tell whether the picture is the same; an
    // unchanged pair skips the repainting.
    if (count == count_ && base.cacheKey() == base_.cacheKey())
        return;
    count_ = count;
    base_ = base;
    Redraw();
}

QString TrayIcon::ToolTip() const {
    return icon_->toolTip();
}

void TrayIcon::Redraw() {
    icon_->setIcon(QIcon(WithBadge(base_, count_)));
    icon_->setToolTip(TrayToolTip(count_));
}

void TrayIcon::SetTrayAvailable(std::function<bool()> available) {
    AvailableOverride() = std::move(available);
}

bool TrayIcon::TrayAvailable() {
    if (const auto& answer = AvailableOverride())
        return answer();
    return QSystemTrayIcon::isSystemTrayAvailable();
}

} // namespace callnote::notify::ui
