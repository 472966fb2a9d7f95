#include "platform/imap/ui/ImapLogonDialog.h"

#include "mail/MailDialogs.h"
#include "util/ui/Modal.h"
#include "util/ui/Placement.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace callnote::platform::imap::ui {

ImapLogonDialog::ImapLogonDialog(const LogonDetails& details, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QCoreApplication::translate("ImapLogonDialog", "Log On to Mail Server"));
    // Room for a server's name, and for the caption in the title bar.
    setMinimumWidth(fontMetrics().averageCharWidth() * 48);
    auto* layout = new QVBoxLayout(this);
    lblProblem = new QLabel(details.error, this);
    lblProblem->setObjectName("lblProblem");
    lblProblem->setWordWrap(true);
    lblProblem->setStyleSheet("color: #a00000");
    lblProblem->setVisible(!details.error.isEmpty());
    layout->addWidget(lblProblem);

    auto* form = new QFormLayout;
    txtServer = new QLineEdit(details.host, this);
    txtServer->setObjectName("txtServer");
    txtUser = new QLineEdit(details.user, this);
    txtUser->setObjectName("txtUser");
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName("txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    form->addRow(QCoreApplication::translate("ImapLogonDialog", "&Server:"), txtServer);
    form->addRow(QCoreApplication::translate("ImapLogonDialog", "&User name:"), txtUser);
    form->addRow(QCoreApplication::translate("ImapLogonDialog", "&Password:"), txtPassword);
    layout->addLayout(form);

    chkRemember = new QCheckBox(QCoreApplication::translate("ImapLogonDialog", "&Remember my password"), this);
    chkRemember->setObjectName("chkRemember");
    chkRemember->setChecked(details.remember);
    layout->addWidget(chkRemember);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    // A profile this dialog cannot mend (a wrong port, another service altogether) is changed from here:
    // a kept change closes the dialog, and the logon starts again through what the profile now says.
    cmdMailService = nullptr;
    if (mail::CurrentServiceChooser()) {
        cmdMailService = buttons->addButton(QCoreApplication::translate("ImapLogonDialog", "Mail Ser&vice..."),
                                            QDialogButtonBox::ResetRole);
        cmdMailService->setObjectName("cmdMailService");
        cmdMailService->setAutoDefault(false);
        cmdMailService->setAccessibleDescription(
            QCoreApplication::translate("ImapLogonDialog", "Chooses the mail service and its servers"));
        connect(cmdMailService, &QPushButton::clicked, this, [this] {
            if (mail::ChooseMailService(reinterpret_cast<mail::UiParam>(static_cast<QWidget*>(this))))
                reject();
        });
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    txtServer->setAccessibleDescription(QCoreApplication::translate("ImapLogonDialog", "The name of the mail server"));
    txtUser->setAccessibleDescription(
        QCoreApplication::translate("ImapLogonDialog", "Your user name on the mail server"));
    txtPassword->setAccessibleDescription(
        QCoreApplication::translate("ImapLogonDialog", "Your password on the mail server"));
    chkRemember->setAccessibleDescription(
        QCoreApplication::translate("ImapLogonDialog", "Keeps the password in the desktop's keyring"));
    buttons->button(QDialogButtonBox::Ok)
        ->setAccessibleDescription(QCoreApplication::translate("ImapLogonDialog", "Logs on to the mail server"));
    buttons->button(QDialogButtonBox::Cancel)
        ->setAccessibleDescription(QCoreApplication::translate("ImapLogonDialog", "Closes without logging on"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The first empty field takes the keyboard.
    if (details.host.isEmpty())
        txtServer->setFocus();
    else if (details.user.isEmpty())
        txtUser->setFocus();
    else
        txtPassword->setFocus();
}

// Host and user lose surrounding blanks, which often come along with pasted text. The password is
// taken exactly as typed, because a blank can be part of it.
void ImapLogonDialog::TakeInto(LogonDetails& details) const {
    details.host = txtServer->text().trimmed();
    details.user = txtUser->text().trimmed();
    details.password = txtPassword->text();
    details.remember = chkRemember->isChecked();
}

void InstallLogonDialog() {
    SetLogonDialog([](LogonDetails& details, mail::UiParam parent) {
        // The parent travels as a plain UiParam and is turned back into a widget pointer here, so
        // callers must pass a QWidget's address or zero.
        auto* owner = reinterpret_cast<QWidget*>(parent);
        ImapLogonDialog dialog(details, owner);
        util::PlaceOverParent(owner, dialog);
        // On Cancel the details stay as the caller gave them, and false says that there is nothing
        // to log on with.
        if (util::ExecModal(dialog) != QDialog::Accepted)
            return false;
        dialog.TakeInto(details);
        return true;
    });
}

} // namespace callnote::platform::imap::ui
