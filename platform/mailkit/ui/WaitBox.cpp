/*
 * Puts a modal dialog over the active window while a mail call runs elsewhere, and turns its
 * dismissal into a cancelled call. InstallWaitBox registers ShowWaitBox as the progress box; once
 * shown, the box pulls what it needs from the control and finished() on a timer, so the worker has
 * no widget to call.
 */
#include "platform/mailkit/ui/WaitBox.h"

#include "platform/mailkit/Worker.h"
#include "util/Prompt.h"
#include "util/ui/Modal.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace callnote::platform::mailkit::ui {

void ShowWaitBox(CallControl& control, const std::function<bool()>& finished) {
    QDialog box(QApplication::activeWindow());
    box.setObjectName("MailWaitBox");
    box.setWindowTitle(util::ProgramTitle);
    box.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* text = new QLabel(control.WaitText(), &box);
    text->setObjectName("laWaiting");
    auto* cancel = new QPushButton(QCoreApplication::translate("WaitBox", "Cancel"), &box);
    cancel->setObjectName("cbCancel");
    cancel->setDefault(true);
    cancel->setAccessibleDescription(QCoreApplication::translate("WaitBox", "Stops the mail call in progress"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(text);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, &box, &QDialog::reject);

    // The call ends on the worker: the box notices within a blink and closes by itself.
    QTimer poll;
    poll.setInterval(20);
    // The slot borrows the locals by reference. The timer is declared after the dialog and so is
    // destroyed before it.
    QObject::connect(&poll, &QTimer::timeout, &box, [&] {
        if (finished()) {
            box.accept();
            return;
        }
        const QString now = control.WaitText();
        if (text->text() != now)
            text->setText(now);
    });
    // Ticks arrive only once the modal loop runs. A user may still dismiss the box between the
    // call's end and the next tick, so finished() is asked again before cancelling.
    poll.start();
    // Cancel, Escape or closing the box all end the call; the call's own end accepts it.
    if (util::ExecModal(box) != QDialog::Accepted && !finished())
        control.Cancel();
}

void InstallWaitBox() {
    SetProgressBox(&ShowWaitBox);
}

} // namespace callnote::platform::mailkit::ui
