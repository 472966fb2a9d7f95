#pragma once

// The Notifier: tells how many unread phone messages are listed while the main window is minimized, with
// "&Callnote" to bring the main window back. Only one exists at a time.

#include "notify/Announce.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class QLabel;
class QPushButton;

namespace callnote::windows {

class Notifier : public QDialog {
    Q_OBJECT
public:
    // `mainWindow` and `pendingList` are what "&Callnote" brings back and focuses (either may be null).
    Notifier(QWidget* mainWindow, QWidget* pendingList);

    QLabel* Label1;
    QPushButton* cbOK;
    QPushButton* cbMessageCenter;

    void SetMainWindow(QWidget* mainWindow, QWidget* pendingList);

    void cbMessageCenter_Click();
    void cbOK_Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    // Esc answers as "&OK"; every way of closing unloads the window.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<QWidget> mainWindow_;
    QPointer<QWidget> pendingList_;
};

// The open Notifier, or null.
Notifier* OpenNotifier();

// Fills the label with `unreadCount`, chimes when `chime`, and shows the Notifier modeless. An open one
// gets the new text and stays where it is.
void NotifyNewMessages(int unreadCount, bool chime, QWidget* mainWindow, QWidget* pendingList);

// The main window's side of the announcement: its minimized state, its icon (through `setIconPicture`),
// the chime and the Notifier.
class MainWindowAnnouncementView : public notify::AnnouncementView {
public:
    MainWindowAnnouncementView(QWidget* mainWindow, QWidget* pendingList, std::function<void(int)> setIconPicture);
    bool IsMinimized() const override;
    void SetIconPicture(int picture) override;
    void NotifyNewMessages(int unreadCount, bool chime) override;
    void SoundChime() override;

private:
    QPointer<QWidget> mainWindow_;
    QPointer<QWidget> pendingList_;
    std::function<void(int)> setIconPicture_;
};

} // namespace callnote::windows
