#include "windows/MailService.h"

#include "platform/imap/LdapDirectory.h"
#include "platform/imap/Logon.h"
#include "util/Prompt.h"
#include "util/ui/BusyCursor.h"
#include "util/ui/Modal.h"
#include "util/ui/Placement.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace callnote::windows {
namespace {

using platform::imap::Security;

QComboBox* SecurityList(QWidget* parent, const char* name) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->addItem(QStringLiteral("TLS"), int(Security::Tls));
    list->addItem(QStringLiteral("STARTTLS"), int(Security::StartTls));
    list->addItem(QStringLiteral("None (this computer only)"), int(Security::None));
    return list;
}

QSpinBox* PortBox(QWidget* parent, const char* name) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(1, 65535);
    return box;
}

QLineEdit* Edit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QLabel* Buddy(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, buddy->parentWidget());
    label->setBuddy(buddy);
    return label;
}

// A server on one line: its host, then its port and its security, each with a label of its own. One line
// each keeps the dialog within a small screen.
QHBoxLayout* ServerRow(const QString& server, QLineEdit* host, QSpinBox* port, const QString& portLabel,
                       QComboBox* security, const QString& securityLabel) {
    // The short labels alone would name three fields alike for a screen reader.
    port->setAccessibleName(server + QStringLiteral(" port"));
    security->setAccessibleName(server + QStringLiteral(" security"));
    // The host takes the room there is; the list only what its longest choice needs.
    security->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    host->setMinimumWidth(host->fontMetrics().horizontalAdvance(QStringLiteral("imap.office.example.org")));
    auto* row = new QHBoxLayout;
    row->addWidget(host, 1);
    row->addWidget(Buddy(portLabel, port));
    row->addWidget(port);
    row->addWidget(Buddy(securityLabel, security));
    row->addWidget(security);
    return row;
}

void Select(QComboBox* list, Security s) {
    list->setCurrentIndex(std::max(0, list->findData(int(s))));
}

Security Selected(const QComboBox* list) {
    return Security(list->currentData().toInt());
}

} // namespace

bool ShowMailService(QWidget* parent) {
    MailService dialog(parent);
    dialog.Show(mail::LoadMailServiceChoice());
    util::PlaceOverParent(parent, dialog);
    return util::ExecModal(dialog) == QDialog::Accepted;
}

MailService::MailService(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MailService"));
    setWindowTitle(QStringLiteral("Mail Service"));

    optMailroom = new QRadioButton(QStringLiteral("A &mailroom folder"), this);
    optMailroom->setObjectName(QStringLiteral("optMailroom"));
    optOffice = new QRadioButton(QStringLiteral("The &office's mail server"), this);
    optOffice->setObjectName(QStringLiteral("optOffice"));

    auto* room = new QGroupBox(this);
    auto* roomForm = new QFormLayout(room);
    txtFolder = Edit(room, "txtFolder");
    cmdBrowse = new QPushButton(QStringLiteral("Bro&wse..."), room);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setAutoDefault(false);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(txtFolder, 1);
    folderRow->addWidget(cmdBrowse);
    roomForm->addRow(Buddy(QStringLiteral("&Folder:"), txtFolder), folderRow);
    txtMailbox = Edit(room, "txtMailbox");
    roomForm->addRow(QStringLiteral("Your mailbo&x:"), txtMailbox);
    mailroomControls_ = {txtFolder, cmdBrowse, txtMailbox};

    auto* office = new QGroupBox(this);
    auto* officeForm = new QFormLayout(office);
    txtImapHost = Edit(office, "txtImapHost");
    txtImapPort = PortBox(office, "txtImapPort");
    lstImapSecurity = SecurityList(office, "lstImapSecurity");
    txtImapUser = Edit(office, "txtImapUser");
    txtImapFolder = Edit(office, "txtImapFolder");
    txtSmtpHost = Edit(office, "txtSmtpHost");
    txtSmtpPort = PortBox(office, "txtSmtpPort");
    lstSmtpSecurity = SecurityList(office, "lstSmtpSecurity");
    txtSmtpUser = Edit(office, "txtSmtpUser");
    txtAddressBook = Edit(office, "txtAddressBook");
    txtLdapHost = Edit(office, "txtLdapHost");
    txtLdapHost->setPlaceholderText(QStringLiteral("none: the address book file"));
    txtLdapPort = PortBox(office, "txtLdapPort");
    lstLdapSecurity = SecurityList(office, "lstLdapSecurity");
    txtLdapBase = Edit(office, "txtLdapBase");
    txtLdapBindDn = Edit(office, "txtLdapBindDn");
    txtLdapBindDn->setPlaceholderText(QStringLiteral("none: anonymous"));
    txtLdapPassword = Edit(office, "txtLdapPassword");
    txtLdapPassword->setEchoMode(QLineEdit::Password);
    txtLdapPassword->setToolTip(QStringLiteral("OK keeps it in the keyring, never in a file."));
    txtPassword = Edit(office, "txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setToolTip(QStringLiteral("Used for the test only: the logon asks for it, and the keyring keeps it "
                                           "when you tick Remember there."));
    officeForm->addRow(Buddy(QStringLiteral("&IMAP server:"), txtImapHost),
                       ServerRow(QStringLiteral("IMAP"), txtImapHost, txtImapPort, QStringLiteral("&Port:"),
                                 lstImapSecurity, QStringLiteral("S&ecurity:")));
    officeForm->addRow(QStringLiteral("IMAP &user:"), txtImapUser);
    officeForm->addRow(QStringLiteral("IMAP fol&der:"), txtImapFolder);
    officeForm->addRow(Buddy(QStringLiteral("&SMTP server:"), txtSmtpHost),
                       ServerRow(QStringLiteral("SMTP"), txtSmtpHost, txtSmtpPort, QStringLiteral("Po&rt:"),
                                 lstSmtpSecurity, QStringLiteral("Securit&y:")));
    officeForm->addRow(QStringLiteral("SMTP user &name:"), txtSmtpUser);
    officeForm->addRow(QStringLiteral("&Address book file:"), txtAddressBook);
    officeForm->addRow(Buddy(QStringLiteral("Directory ser&ver:"), txtLdapHost),
                       ServerRow(QStringLiteral("Directory"), txtLdapHost, txtLdapPort, QStringLiteral("Port:"),
                                 lstLdapSecurity, QStringLiteral("Se&curity:")));
    officeForm->addRow(QStringLiteral("Directory &base:"), txtLdapBase);
    officeForm->addRow(QStringLiteral("Directory &logon name:"), txtLdapBindDn);
    officeForm->addRow(QStringLiteral("Directory lo&gon password:"), txtLdapPassword);
    officeForm->addRow(QStringLiteral("Password for t&he test:"), txtPassword);
    officeControls_ = {txtImapHost,     txtImapPort,     lstImapSecurity, txtImapUser,     txtImapFolder, txtSmtpHost,
                       txtSmtpPort,     lstSmtpSecurity, txtSmtpUser,     txtAddressBook,  txtLdapHost,   txtLdapPort,
                       lstLdapSecurity, txtLdapBase,     txtLdapBindDn,   txtLdapPassword, txtPassword};

    lblReport = new QLabel(this);
    lblReport->setObjectName(QStringLiteral("lblReport"));
    lblReport->setWordWrap(true);
    lblReport->setTextInteractionFlags(Qt::TextSelectableByMouse);

    cmdTest = new QPushButton(QStringLiteral("&Test"), this);
    cmdTest->setObjectName(QStringLiteral("cmdTest"));
    cmdTest->setAutoDefault(false);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdTest);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(optMailroom);
    layout->addWidget(room);
    layout->addWidget(optOffice);
    layout->addWidget(office);
    layout->addWidget(lblReport);
    layout->addLayout(buttons);

    connect(optMailroom, &QRadioButton::toggled, this, &MailService::KindChanged);
    connect(cmdBrowse, &QPushButton::clicked, this, [this] {
        QFileDialog dialog(this, QStringLiteral("Mailroom Folder"), txtFolder->text());
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        if (util::ExecModal(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            txtFolder->setText(dialog.selectedFiles().first());
    });
    connect(cmdTest, &QPushButton::clicked, this, &MailService::TestChoice);
    connect(cmdOK, &QPushButton::clicked, this, &MailService::Keep);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void MailService::Show(const mail::MailServiceChoice& c) {
    loaded_ = c;
    txtFolder->setText(c.mailroomFolder);
    txtMailbox->setText(c.mailbox);
    txtImapHost->setText(c.imap.host);
    txtImapPort->setValue(c.imap.port);
    Select(lstImapSecurity, c.imap.security);
    txtImapUser->setText(c.imapUser);
    txtImapFolder->setText(c.folder);
    txtSmtpHost->setText(c.smtp.host);
    txtSmtpPort->setValue(c.smtp.port);
    Select(lstSmtpSecurity, c.smtp.security);
    txtSmtpUser->setText(c.smtpUser);
    txtAddressBook->setText(c.addressBook);
    txtLdapHost->setText(c.ldap.host);
    txtLdapPort->setValue(c.ldap.port > 0 ? c.ldap.port : 636);
    Select(lstLdapSecurity, c.ldap.security);
    txtLdapBase->setText(c.ldapBase);
    txtLdapBindDn->setText(c.ldapBindDn);
    txtLdapPassword->setText(c.ldapPassword);
    txtLdapPassword->setPlaceholderText(
        !c.ldapBindDn.isEmpty() &&
                !platform::imap::keyring::ReadPassword(platform::imap::LdapKeyringAccount(c.ldapBindDn)).isEmpty()
            ? QStringLiteral("kept in the keyring")
            : QString());
    (c.kind == mail::MailServiceChoice::Kind::Office ? optOffice : optMailroom)->setChecked(true);
    KindChanged();
}

mail::MailServiceChoice MailService::Choice() const {
    mail::MailServiceChoice c = loaded_;
    c.kind = optOffice->isChecked() ? mail::MailServiceChoice::Kind::Office : mail::MailServiceChoice::Kind::Mailroom;
    c.mailroomFolder = txtFolder->text().trimmed();
    c.mailbox = txtMailbox->text().trimmed();
    c.imap.host = txtImapHost->text().trimmed();
    c.imap.port = txtImapPort->value();
    c.imap.security = Selected(lstImapSecurity);
    c.imapUser = txtImapUser->text().trimmed();
    c.folder = txtImapFolder->text().trimmed();
    c.smtp.host = txtSmtpHost->text().trimmed();
    c.smtp.port = txtSmtpPort->value();
    c.smtp.security = Selected(lstSmtpSecurity);
    c.smtpUser = txtSmtpUser->text().trimmed();
    c.addressBook = txtAddressBook->text().trimmed();
    c.ldap.host = txtLdapHost->text().trimmed();
    c.ldap.port = txtLdapPort->value();
    c.ldap.security = Selected(lstLdapSecurity);
    c.ldapBase = txtLdapBase->text().trimmed();
    c.ldapBindDn = txtLdapBindDn->text().trimmed();
    c.ldapPassword = txtLdapPassword->text();
    return c;
}

void MailService::KindChanged() {
    const bool office = optOffice->isChecked();
    for (QWidget* w : mailroomControls_)
        w->setEnabled(!office);
    for (QWidget* w : officeControls_)
        w->setEnabled(office);
    lblReport->clear();
}

void MailService::TestChoice() {
    util::WindowBusyCursor busy(*this);
    const auto report = mail::TestMailService(Choice(), txtPassword->text());
    lblReport->setText(
        (report.ok ? QStringLiteral("Everything worked.\n") : QStringLiteral("Not everything worked.\n")) +
        report.Text());
}

void MailService::Keep() {
    const auto choice = Choice();
    QString error = mail::PrepareMailService(choice);
    if (error.isEmpty())
        error = mail::WriteMailServiceChoice(choice);
    if (!error.isEmpty()) {
        util::MsgBox(error, util::Buttons::Ok, util::Icon::Exclamation, QStringLiteral("Mail Service"), 1, this);
        return;
    }
    // The profile is kept either way; what the keyring could not keep is said.
    if (const QString kept = mail::KeepDirectoryPassword(choice, loaded_.ldapBindDn); !kept.isEmpty())
        util::MsgBox(kept, util::Buttons::Ok, util::Icon::Exclamation, QStringLiteral("Mail Service"), 1, this);
    accept();
}

} // namespace callnote::windows
