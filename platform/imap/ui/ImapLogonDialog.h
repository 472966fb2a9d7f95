#pragma once

// The IMAP service's own logon dialog: server, user name and password, "Remember" for the keyring, and
// the reason the last attempt failed.

#include "platform/imap/Logon.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace callnote::platform::imap::ui {

class ImapLogonDialog : public QDialog {
    Q_OBJECT
public:
    explicit ImapLogonDialog(const LogonDetails& details, QWidget* parent = nullptr);
    void TakeInto(LogonDetails& details) const;

    QLineEdit* txtServer;
    QLineEdit* txtUser;
    QLineEdit* txtPassword;
    QCheckBox* chkRemember;
    QLabel* lblProblem;
    QPushButton* cmdMailService; // Options > Mail Service... from here; null when the program offers none
};

// Makes the service show this dialog (through util::ExecModal).
void InstallLogonDialog();

} // namespace callnote::platform::imap::ui
