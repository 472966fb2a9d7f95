#include "platform/imap/ui/ImapLogonDialog.h"

#include "mail/MailDialogs.h"
#include "util/ui/Modal.h"
#include "util/ui/Placement.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace callnote::platform::imap::ui {

ImapLogonDialog::ImapLogonDialog(const LogonDetails& details, QWidget* parent) : QDialog(parent) {
    setWindowTitle("Log On to Mail Server");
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
    form->addRow("&Server:", txtServer);
    form->addRow("&User name:", txtUser);
    form->addRow("&Password:", txtPassword);
    layout->addLayout(form);

    chkRemember = new QCheckBox("&Remember my password", this);
    chkRemember->setObjectName("chkRemember");
    chkRemember->setChecked(details.remember);
    layout->addWidget(chkRemember);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    // A profile this dialog cannot mend (a wrong port, another service altogether) is changed from here:
    // a kept change closes the dialog, and the logon starts again through what the profile now says.
    cmdMailService = nullptr;
    if (mail::CurrentServiceChooser()) {
        cmdMailService = buttons->addButton("Mail Ser&vice...", QDialogButtonBox::ResetRole);
        cmdMailService->setObjectName("cmdMailService");
        cmdMailService->setAutoDefault(false);
        cmdMailService->setAccessibleDescription("Chooses the mail service and its servers");
        connect(cmdMailService, &QPushButton::clicked, this, [this] {
            if (mail::ChooseMailService(reinterpret_cast<mail::UiParam>(static_cast<QWidget*>(this))))
                reject();
        });
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    txtServer->setAccessibleDescription("The name of the mail server");
    txtUser->setAccessibleDescription("Your user name on the mail server");
    txtPassword->setAccessibleDescription("Your password on the mail server");
    chkRemember->setAccessibleDescription("Keeps the password in the desktop's keyring");
    buttons->button(QDialogButtonBox::Ok)->setAccessibleDescription("Logs on to the mail server");
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleDescription("Closes without logging on");
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The first empty field takes the keyboard.
    if (details.host.isEmpty())
        txtServer->setFocus();
    else if (details.user.isEmpty())
        txtUser->setFocus();
    else
        txtPassword->setFocus();
}

void ImapLogonDialog::TakeInto(LogonDetails& details) const {
    details.host = txtServer->text().trimmed();
    details.user = txtUser->text().trimmed();
    details.password = txtPassword->text();
    details.remember = chkRemember->isChecked();
}

void InstallLogonDialog() {
    SetLogonDialog([](LogonDetails& details, mail::UiParam parent) {
        auto* owner = reinterpret_cast<QWidget*>(parent);
        ImapLogonDialog dialog(details, owner);
        util::PlaceOverParent(owner, dialog);
        if (util::ExecModal(dialog) != QDialog::Accepted)
            return false;
        dialog.TakeInto(details);
        return true;
    });
}

} // namespace callnote::platform::imap::ui
