#pragma once

// The standalone notifier: shown by a copy the mail client started for a delivered phone message while no
// copy runs. "&Callnote" turns this process into the running copy (or hands over to one that started in
// the meantime); "&OK" or closing the window ends the process. Another launch finds it by its title and
// asks it to come forward.

#include "startup/StartFromCommandLine.h"

#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;

namespace callnote::platform::handoff {
class Receiver;
}

namespace callnote::startup {

inline const QString StubNotifierTitle = QStringLiteral("Callnote Notifier");

class frmStubNotifier : public QDialog {
    Q_OBJECT
public:
    explicit frmStubNotifier(startup::StartUpFunction startUp);
    ~frmStubNotifier() override;

    QLabel* Label1;
    QPushButton* cbMessageCenter;
    QPushButton* cbOK;
    bool HandedOver = false;

    // Starts answering other copies that look for it by its title; false when that cannot run.
    bool ListenForOtherCopies();

    void cbMessageCenter_Click();
    void cbOK_Click();

Q_SIGNALS:
    // Another launch asked this window to come forward.
    void BroughtForward();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Esc answers as "&OK".
    void reject() override;

private:
    void BringForward();

    startup::StartUpFunction startUp_;
    std::unique_ptr<platform::handoff::Receiver> receiver_;
    bool placed_ = false;
    bool ending_ = false;
};

} // namespace callnote::startup
