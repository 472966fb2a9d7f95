#pragma once

// Options › Mail Service…: where the phone messages go — the mailroom folder or the office's servers —
// with a trial logon before anything is kept.

#include "services/MailServiceSetup.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace callnote::windows {

// Shows the dialog over `parent`. True when the user chose OK and the choice was kept: the caller then
// logs on again.
bool ShowMailService(QWidget* parent);

class MailService : public QDialog {
    Q_OBJECT
public:
    explicit MailService(QWidget* parent = nullptr);

    QRadioButton* optMailroom;
    QRadioButton* optOffice;
    QLineEdit* txtFolder;
    QPushButton* cmdBrowse;
    QLineEdit* txtMailbox;
    QLineEdit* txtImapHost;
    QSpinBox* txtImapPort;
    QComboBox* lstImapSecurity;
    QLineEdit* txtImapUser;
    QLineEdit* txtImapFolder;
    QLineEdit* txtSmtpHost;
    QSpinBox* txtSmtpPort;
    QComboBox* lstSmtpSecurity;
    QLineEdit* txtSmtpUser;
    QLineEdit* txtAddressBook;
    QLineEdit* txtLdapHost;
    QSpinBox* txtLdapPort;
    QComboBox* lstLdapSecurity;
    QLineEdit* txtLdapBase;
    QLineEdit* txtLdapBindDn;
    QLineEdit* txtLdapPassword;
    QLineEdit* txtPassword;
    QPushButton* cmdTest;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QLabel* lblReport;

    // The controls as one choice; the fields not shown (a certificate file) come from the profile.
    mail::MailServiceChoice Choice() const;
    void Show(const mail::MailServiceChoice& choice);

    void TestChoice();
    void Keep();

private:
    void KindChanged();
    mail::MailServiceChoice loaded_;
    QList<QWidget*> mailroomControls_;
    QList<QWidget*> officeControls_;
};

} // namespace callnote::windows
