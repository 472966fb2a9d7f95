/*
 * Shows a small fixed-size notice of a new phone message and turns the user's answer into one of
 * two ends. The Callnote button runs the start-up function given at construction through
 * StartNormally, while OK, Esc and closing the window lead to EndStandalone. Until either happens,
 * a receiver lets another launch bring the notice forward. HandedOver and ending_ tell closeEvent
 * whether the process still has to be ended.
 */
#include "startup/frmStubNotifier.h"

#include "platform/handoff/Receiver.h"
#include "util/ui/Drawing.h"
#include "util/ui/Placement.h"
#include "windows/FrameGroup.h"
#include "windows/NotifierPicture.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <unistd.h>

namespace callnote::startup {

frmStubNotifier::frmStubNotifier(startup::StartUpFunction startUp) : QDialog(nullptr), startUp_(std::move(startUp)) {
    setObjectName(QStringLiteral("frmStubNotifier"));
    // Closing deletes the object, so it must be created with new unless the owner clears this
    // attribute.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(StubNotifierTitle);
    setFixedSize(util::Twips(4995), util::Twips(1680));
    util::ApplyFixedLook(*this);

    // cbMessageCenter comes first in the tab order.
    cbMessageCenter = new QPushButton(tr("&Callnote"), this);
    cbMessageCenter->setObjectName(QStringLiteral("cbMessageCenter"));
    cbMessageCenter->setGeometry(util::TwipsRect(2835, 1125, 1695, 360));
    cbMessageCenter->setDefault(true);
    cbOK = new QPushButton(tr("&OK"), this);
    cbOK->setObjectName(QStringLiteral("cbOK"));
    cbOK->setGeometry(util::TwipsRect(1335, 1125, 1215, 360));
    Label1 = new QLabel(tr("You Have a New Phone Message"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(util::TwipsRect(960, 435, 3615, 300));
    setTabOrder(cbMessageCenter, cbOK);
    cbMessageCenter->setAccessibleDescription(tr("Starts Callnote to read the message"));
    cbOK->setAccessibleDescription(tr("Closes this notice"));
    // The same 9, 12, 307, 56 that paintEvent draws as the frame: change both together.
    windows::GroupFramedControls(*this, QRect(util::Scaled(9), util::Scaled(12), util::Scaled(307), util::Scaled(56)),
                                 tr("New phone message"));

    connect(cbMessageCenter, &QPushButton::clicked, this, &frmStubNotifier::cbMessageCenter_Click);
    connect(cbOK, &QPushButton::clicked, this, &frmStubNotifier::cbOK_Click);
}

frmStubNotifier::~frmStubNotifier() = default;

// The process id goes into the window name, so two notifiers get different names while sharing one
// title.
bool frmStubNotifier::ListenForOtherCopies() {
    receiver_ = std::make_unique<platform::handoff::Receiver>(
        platform::handoff::WindowName(QStringLiteral("notifier"), getpid()), StubNotifierTitle);
    connect(receiver_.get(), &platform::handoff::Receiver::ShowRequested, this, &frmStubNotifier::BringForward);
    return receiver_->Listen();
}

void frmStubNotifier::BringForward() {
    showNormal();
    raise();
    activateWindow();
    Q_EMIT BroughtForward();
}

void frmStubNotifier::cbMessageCenter_Click() {
    // Nobody looks for this window any more once the main program starts here.
    receiver_.reset();
    if (startup::StartNormally(startUp_) == startup::StartOutcome::End) {
        startup::EndStandalone(this);
        return;
    }
    // Must be set before close(), because closeEvent reads it and would otherwise end the process
    // that has just started up.
    HandedOver = true;
    close();
}

void frmStubNotifier::cbOK_Click() {
    startup::EndStandalone(this);
}

void frmStubNotifier::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred on the first show only; a later show, such as one from BringForward, leaves the
    // window where the user moved it.
    if (!placed_) {
        placed_ = true;
        util::CenterForm(*this);
    }
}

void frmStubNotifier::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter p(this);
    windows::PaintNotifierPicture(p, util::TwipsRect(330, 330, 510, 510));
    util::DrawFrame3D(p, 9, 12, 307, 56);
}

// QDialog's own reject would only hide the window and leave the process running.
void frmStubNotifier::reject() {
    cbOK_Click();
}

void frmStubNotifier::closeEvent(QCloseEvent* event) {
    receiver_.reset();
    event->accept();
    // ending_ is set before the call, so a second close event does not end the program twice.
    if (!HandedOver && !ending_) {
        ending_ = true;
        startup::EndStandalone(nullptr);
    }
}

} // namespace callnote::startup
