#pragma once

// The dialler: a small modal dialog with the number and an optional prefix, enlarged on request to show
// the port settings, which can be used for one dial or saved.

#include "devices/Dialer.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace callnote::windows {

// Opens the dialler for the phone number on display (the main window's phone box), placed over `parent`.
void ShowDialer(QWidget* parent, const QString& phoneNumber);

class AutoDial : public QDialog {
    Q_OBJECT
public:
    explicit AutoDial(QWidget* parent = nullptr);

    // Sizes in twips: compact until the setup part is opened, enlarged after.
    static constexpr int CompactWidth = 4890, CompactHeight = 1620;
    static constexpr int EnlargedWidth = 5310, EnlargedHeight = 4035;

    QLineEdit* tbNumber;
    QLineEdit* tbPrefix;
    QCheckBox* chUsePrefix;
    QPushButton* cbOK;
    QPushButton* cbCancel;
    QPushButton* cbSetup;
    QComboBox* lbComPort;
    QComboBox* lbBaud;
    QLineEdit* tbDialString;
    QLineEdit* tbHangupString;
    QPushButton* cbSaveSetup;
    // Our own, beside the modem: hand the number to the desktop's phone app instead.
    QCheckBox* chPhoneApp;

    void ExpandDialerSetup();
    void DialNumber();
    void SaveDialerSetup();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    devices::DialerControls Controls() const;

    double wide_ = 1.0; // how much wider than drawn the dialog has grown for its texts
};

} // namespace callnote::windows
