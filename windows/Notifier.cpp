/*
 * Shows a small modeless notice with the unread count and carries out the main window's side of an
 * announcement. MainWindowAnnouncementView passes its two widgets to NotifyNewMessages, which
 * reuses the visible notice of the current desk or makes a new one. The notice deletes itself on
 * closing, so it and the widgets it points to are held by QPointer, which turns null when they are
 * destroyed.
 */
#include "windows/Notifier.h"

#include "app/Settings.h"
#include "notify/ui/Chime.h"
#include "util/DeskSlots.h"
#include "util/ui/Drawing.h"
#include "util/ui/Placement.h"
#include "windows/FrameGroup.h"
#include "windows/NotifierPicture.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace callnote::windows {
namespace {

// Per desk: a desk announces its own new messages over its own main window.
struct DeskNotifier {
    QPointer<Notifier> notifier;
};
// Returned by reference, because NotifyNewMessages stores a newly made notice through it.
QPointer<Notifier>& TheNotifier() {
    return util::DeskSlot<DeskNotifier>().notifier;
}

} // namespace

Notifier::Notifier(QWidget* mainWindow, QWidget* pendingList)
    : QDialog(nullptr), mainWindow_(mainWindow), pendingList_(pendingList) {
    setObjectName(QStringLiteral("Notifier"));
    // Nothing else deletes the notice: it has no parent. The deletion is deferred, so a click
    // handler may still finish after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(app::ProgramTitle);
    setFixedSize(util::Twips(5010), util::Twips(1695));
    util::ApplyFixedLook(*this);

    // cbOK comes first in the tab order.
    cbOK = new QPushButton(tr("&OK"), this);
    cbOK->setObjectName(QStringLiteral("cbOK"));
    cbOK->setGeometry(util::TwipsRect(1335, 1125, 1215, 360));
    cbOK->setDefault(true);
    cbMessageCenter = new QPushButton(tr("&Callnote"), this);
    cbMessageCenter->setObjectName(QStringLiteral("cbMessageCenter"));
    cbMessageCenter->setGeometry(util::TwipsRect(2835, 1125, 1695, 360));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(util::TwipsRect(945, 435, 3615, 300));
    setTabOrder(cbOK, cbMessageCenter);
    cbOK->setAccessibleDescription(tr("Closes this notice"));
    cbMessageCenter->setAccessibleDescription(tr("Opens the main window at the pending messages"));
    // paintEvent draws its frame from the same 14, 11, 300, 55; change both together.
    GroupFramedControls(*this, QRect(util::Scaled(14), util::Scaled(11), util::Scaled(300), util::Scaled(55)),
                        tr("New phone messages"));

    connect(cbOK, &QPushButton::clicked, this, &Notifier::cbOK_Click);
    connect(cbMessageCenter, &QPushButton::clicked, this, &Notifier::cbMessageCenter_Click);
    util::CenterForm(*this);
}

void Notifier::SetMainWindow(QWidget* mainWindow, QWidget* pendingList) {
    mainWindow_ = mainWindow;
    pendingList_ = pendingList;
}

void Notifier::cbMessageCenter_Click() {
    if (mainWindow_) {
        mainWindow_->show();
        // show() alone leaves a minimized window minimized.
        if (mainWindow_->isMinimized())
            mainWindow_->showNormal();
        mainWindow_->raise();
        mainWindow_->activateWindow();
    }
    if (pendingList_)
        pendingList_->setFocus(Qt::OtherFocusReason);
    close();
}

void Notifier::cbOK_Click() {
    close();
}

void Notifier::reject() {
    cbOK_Click();
}

// Accepts directly, since QDialog's own handler calls reject(), which here leads back to close()
// and would leave the notice open.
void Notifier::closeEvent(QCloseEvent* event) {
    event->accept();
}

void Notifier::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter p(this);
    PaintNotifierPicture(p, util::TwipsRect(330, 330, 510, 510));
    util::DrawFrame3D(p, 14, 11, 300, 55);
}

// A closed Notifier only waits to be deleted; the next announcement loads a new one.
Notifier* OpenNotifier() {
    Notifier* notifier = TheNotifier().data();
    return notifier && notifier->isVisible() ? notifier : nullptr;
}

// If a notice was closed but its deletion is still pending, the pointer is not null yet, but the
// notice is no longer visible. A new one then takes its place in the slot, and the old one still
// deletes itself.
void NotifyNewMessages(int unreadCount, bool chime, QWidget* mainWindow, QWidget* pendingList) {
    QPointer<Notifier>& notifier = TheNotifier();
    if (!OpenNotifier())
        notifier = new Notifier(mainWindow, pendingList);
    else
        notifier->SetMainWindow(mainWindow, pendingList);
    notifier->Label1->setText(notify::NotifierLabelText(unreadCount));
    if (chime)
        notify::SoundChime();
    notifier->show();
}

MainWindowAnnouncementView::MainWindowAnnouncementView(QWidget* mainWindow, QWidget* pendingList,
                                                       std::function<void(int)> setIconPicture)
    : mainWindow_(mainWindow), pendingList_(pendingList), setIconPicture_(std::move(setIconPicture)) {}

// A main window already destroyed counts as not minimized.
bool MainWindowAnnouncementView::IsMinimized() const {
    return mainWindow_ && mainWindow_->isMinimized();
}

void MainWindowAnnouncementView::SetIconPicture(int picture) {
    // Calling an empty std::function would throw.
    if (setIconPicture_)
        setIconPicture_(picture);
}

void MainWindowAnnouncementView::NotifyNewMessages(int unreadCount, bool chime) {
    // The namespace is needed: the member of the same name hides the free function.
    windows::NotifyNewMessages(unreadCount, chime, mainWindow_, pendingList_);
}

void MainWindowAnnouncementView::SoundChime() {
    // Without the qualifier this would call itself without end.
    notify::SoundChime();
}

} // namespace callnote::windows
