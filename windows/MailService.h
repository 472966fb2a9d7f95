#pragma once

// Options › Mail Service…: where the phone messages go — the mailroom folder or the office's servers —
// with a trial logon before anything is kept.

#include "services/MailServiceSetup.h"

#include <QDialog>
#include <QTimer>
#include <memory>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QThread;

namespace callnote::platform::mailkit {
class CallControl;
}

namespace callnote::windows {

// Shows the dialog over `parent`. True when the user chose OK and the choice was kept: the caller then
// logs on again.
bool ShowMailService(QWidget* parent);

class MailService : public QDialog {
    Q_OBJECT
public:
    explicit MailService(QWidget* parent = nullptr);
    ~MailService() override;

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
    QComboBox* lstSignIn; // Password, or OAuth 2.0 with a preset or the office's own provider
    QLineEdit* txtOAuthIssuer;
    QLineEdit* txtOAuthTenant; // Microsoft's directory, for that preset only
    QLineEdit* txtClientId;
    QLineEdit* txtCaFile;
    QPushButton* cmdCaBrowse;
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
    QScrollArea* scrReport; // the report scrolls here: the dialog keeps its size

    // The controls as one choice: the service of the checked button, every page read back into it.
    mail::MailServiceChoice Choice() const;
    void Show(const mail::MailServiceChoice& choice);

    // Starts the trial logon on a thread of its own: the dialog keeps taking keys, and after a short wait
    // the mail calls' wait box offers Cancel. The report replaces the last one when the trial ends.
    void TestChoice();
    bool Testing() const { return testThread_ != nullptr; }
    void Keep();
    void done(int result) override;

    // The settings page of one service: made once, filled from a choice, read back into one.
    struct PageRow {
        const char* service;    // the service table's name
        const char* buttonName; // the choice button's object name
        QGroupBox* (MailService::*make)();
        void (MailService::*show)(const mail::MailServiceChoice& choice);
        void (MailService::*take)(mail::MailServiceChoice& choice) const;
    };
    static const PageRow PageRows[];
    static const PageRow* FindPage(const QString& service);

private:
    struct Trial;
    struct Offer {
        const mail::ServiceSetupRow* row = nullptr;
        const PageRow* page = nullptr;
        QRadioButton* button = nullptr;
        QGroupBox* box = nullptr;
    };
    QGroupBox* MakeMailroomPage();
    void ShowMailroomPage(const mail::MailServiceChoice& c);
    void TakeMailroomPage(mail::MailServiceChoice& c) const;
    QGroupBox* MakeOfficePage();
    void ShowOfficePage(const mail::MailServiceChoice& c);
    void TakeOfficePage(mail::MailServiceChoice& c) const;
    std::vector<Offer> offers_;
    void KindChanged();
    void SignInChanged();
    void TestFinished(const mail::SetupReport& report);
    void ShowWaitBox();
    void StopTest();
    std::unique_ptr<QThread> testThread_;
    std::shared_ptr<Trial> trial_;
    QTimer boxTimer_;
    mail::MailServiceChoice loaded_;
};

} // namespace callnote::windows
