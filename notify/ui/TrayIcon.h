#pragma once

// The tray icon: the unread count on the program's icon, a click that brings the main window back, and
// a menu to show it or end the program. While it is on and the desktop has a tray, closing the main
// window only hides it; otherwise closing ends the program as before.

#include <QIcon>
#include <QObject>
#include <functional>
#include <memory>

class QMenu;
class QSystemTrayIcon;

namespace callnote::notify::ui {

class TrayIcon : public QObject {
    Q_OBJECT
public:
    explicit TrayIcon(QObject* parent = nullptr);
    ~TrayIcon() override;

    // Shows or hides the icon.
    void SetOn(bool on);
    bool IsOn() const { return on_; }
    // True when closing the main window should keep the program running: on, and a tray to come back from.
    bool KeepsRunning() const;

    // The count and the picture behind it (the window's unread or no-unread icon).
    void SetUnread(int count, const QIcon& base);
    int Unread() const { return count_; }
    QString ToolTip() const;

    QSystemTrayIcon& Icon() const { return *icon_; }
    QMenu& Menu() const { return *menu_; }

    // Whether the desktop has a tray; tests answer it (an empty function asks the desktop again).
    static void SetTrayAvailable(std::function<bool()> available);
    static bool TrayAvailable();

Q_SIGNALS:
    void ShowRequested();
    void ExitRequested();

private:
    void Redraw();

    std::unique_ptr<QMenu> menu_;
    QSystemTrayIcon* icon_ = nullptr;
    bool on_ = false;
    int count_ = 0;
    QIcon base_;
};

// The tray's text for `count` unread phone messages.
QString TrayToolTip(int count);

} // namespace callnote::notify::ui
