/*
 * Runs the modal dialog in which the user picks a mail service, fills in its settings, tries them
 * and keeps them. Each offered service pairs a radio button with a settings page reached through a
 * table of make, show and take functions, so Show and Choice can carry a choice into the widgets
 * and back without naming a service. The choice as loaded stays beside the widgets and supplies
 * whatever the pages do not change. A test runs on its own thread with a shared Trial; its report
 * comes back as a queued call, and every way of closing first cancels and joins that thread. Keep
 * prepares and writes the choice before it touches the keyring or revokes a sign-in.
 */
#include "windows/MailService.h"

#include "platform/imap/LdapDirectory.h"
#include "platform/imap/Logon.h"
#include "platform/mailkit/Worker.h"
#include "platform/oauth/OAuth.h"
#include "util/Prompt.h"
#include "util/ui/BusyCursor.h"
#include "util/ui/Modal.h"
#include "util/ui/Placement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QThread>
#include <QThreadPool>
#include <QVBoxLayout>
#include <atomic>

namespace callnote::windows {
namespace {

using platform::imap::Security;

// A Security list whose accessible name is its own. Qt's combo box on this platform reports its current
// text as its name, so the three lists would all be heard as "TLS"; here the name says which server's
// security it is, and the choice is its value.
class SecurityBox final : public QComboBox {
public:
    explicit SecurityBox(QWidget* parent);
};

// Answers for a SecurityBox in Qt's accessibility tree. The cast in text() is unchecked, so it
// must be made only for a QComboBox; SecurityBoxFactory sees to that.
class SecurityBoxAccessible final : public QAccessibleWidget {
public:
    explicit SecurityBoxAccessible(QWidget* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}
    QString text(QAccessible::Text t) const override {
        const auto* box = static_cast<const QComboBox*>(widget());
        // A box that was given no accessible name falls through to Qt's own answer rather than
        // being announced with an empty one.
        if (t == QAccessible::Name && !box->accessibleName().isEmpty())
            return box->accessibleName();
        if (t == QAccessible::Value)
            return box->currentText();
        return QAccessibleWidget::text(t);
    }
};

// Qt offers objects of many kinds to an installed factory, and null means "not mine", which lets
// Qt go on to its other factories. The test is a dynamic_cast because SecurityBox has no Q_OBJECT:
// its class name as Qt reports it is plain QComboBox, the same as for an ordinary list.
QAccessibleInterface* SecurityBoxFactory(const QString&, QObject* object) {
    if (auto* box = dynamic_cast<SecurityBox*>(object))
        return new SecurityBoxAccessible(box);
    return nullptr;
}

SecurityBox::SecurityBox(QWidget* parent) : QComboBox(parent) {
    // The static initializer runs once per process, so the factory is installed with the first box
    // and not again for each further one.
    static const bool installed = (QAccessible::installFactory(&SecurityBoxFactory), true);
    (void)installed;
}

// Each entry carries its Security value as item data. Select and Selected go by that data and not
// by position or text, so entries can be reordered or translated freely; only the first place
// matters, as Select falls back to it.
QComboBox* SecurityList(QWidget* parent, const char* name) {
    auto* list = new SecurityBox(parent);
    list->setObjectName(QLatin1String(name));
    list->addItem(QStringLiteral("TLS"), int(Security::Tls));
    list->addItem(QStringLiteral("STARTTLS"), int(Security::StartTls));
    list->addItem(QCoreApplication::translate("MailService", "None (this computer only)"), int(Security::None));
    return list;
}

QSpinBox* PortBox(QWidget* parent, const char* name) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    // A spin box clamps what setValue gives it: a stored port of 0 would appear as 1. Callers with
    // a port that may be unset must put in their own default first, as ShowOfficePage does for the
    // directory.
    box->setRange(1, 65535);
    return box;
}

QLineEdit* Edit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// Makes a label whose access key moves the focus to the given field. It is needed where a form row
// holds a layout: QFormLayout ties a label to its field by itself only when the field is a single
// widget. The field must already have its parent, which the label shares.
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
    port->setAccessibleName(QCoreApplication::translate("MailService", "%1 port").arg(server));
    security->setAccessibleName(QCoreApplication::translate("MailService", "%1 security").arg(server));
    // The host takes the room there is; the list only what its longest choice needs.
    security->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Measured in the widget's own font, so a host name of about this length stays readable
    // whatever the font size.
    host->setMinimumWidth(host->fontMetrics().horizontalAdvance(QStringLiteral("imap.office.example.org")));
    auto* row = new QHBoxLayout;
    row->addWidget(host, 1);
    row->addWidget(Buddy(portLabel, port));
    row->addWidget(port);
    row->addWidget(Buddy(securityLabel, security));
    row->addWidget(security);
    return row;
}

// findData gives -1 for a value the list does not hold; max turns that into index 0, so the list
// shows TLS instead of an empty choice.
void Select(QComboBox* list, Security s) {
    list->setCurrentIndex(std::max(0, list->findData(int(s))));
}

Security Selected(const QComboBox* list) {
    return Security(list->currentData().toInt());
}

// How long a trial may wait: for each server's connection, and for the whole trial.
constexpr platform::mailkit::CallLimits TrialLimits{10000, 30000};
constexpr int TrialStepMs = 15000;

} // namespace

// One trial logon, shared between the dialog and the thread it runs on.
struct MailService::Trial {
    explicit Trial(const QString& server) : control(server, TrialLimits) {}
    platform::mailkit::CallControl control;
    // Set on the trial's thread and read on the dialog's, hence atomic. The Trial itself is held
    // by shared_ptr from both sides, so neither has to outlive the other for the flag and the
    // control to stay valid.
    std::atomic<bool> finished{false};
};

// The settings page of each row of the service table, by the row's service name: kept beside the
// widgets because the table, in the core library, has none. A row without a page here is not offered.
const MailService::PageRow MailService::PageRows[] = {
    {"mailroom", "optMailroom", &MailService::MakeMailroomPage, &MailService::ShowMailroomPage,
     &MailService::TakeMailroomPage},
    {"imap", "optOffice", &MailService::MakeOfficePage, &MailService::ShowOfficePage, &MailService::TakeOfficePage},
};

// Matches without regard to case and returns null for a service that has no page; the constructor
// then leaves that service out.
const MailService::PageRow* MailService::FindPage(const QString& service) {
    for (const PageRow& row : PageRows)
        if (service.compare(QLatin1String(row.service), Qt::CaseInsensitive) == 0)
            return &row;
    return nullptr;
}

// True only when Keep has written the choice and accepted the dialog; Cancel, Escape and closing
// the window give false.
bool ShowMailService(QWidget* parent) {
    MailService dialog(parent);
    // Must come before the dialog is run: it fills the pages and sets loaded_, which Choice and
    // Keep build on.
    dialog.Show(mail::LoadMailServiceChoice());
    util::PlaceOverParent(parent, dialog);
    return util::ExecModal(dialog) == QDialog::Accepted;
}

MailService::MailService(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MailService"));
    setWindowTitle(QCoreApplication::translate("MailService", "Mail Service"));

    // One choice button and one settings page for each row of the service table this build offers.
    auto* layout = new QVBoxLayout(this);
    for (const mail::ServiceSetupRow& row : mail::ServiceSetupRows()) {
        const PageRow* pageRow = FindPage(row.service);
        if (!pageRow || !mail::FindServiceSetup(row.service))
            continue;
        Offer offer;
        // Only the address is stored, so the service table has to outlive the dialog.
        offer.row = &row;
        offer.page = pageRow;
        offer.button =
            new QRadioButton(QCoreApplication::translate("MailService", row.label.toUtf8().constData()), this);
        // The constructor looks the buttons up by this name further down, so the names in PageRows
        // and in those lookups must agree.
        offer.button->setObjectName(QLatin1String(pageRow->buttonName));
        // Calls the page's make function through its member pointer. All buttons have the dialog
        // as parent, which makes them exclusive of each other, while each page is a group box of
        // its own.
        offer.box = (this->*pageRow->make)();
        layout->addWidget(offer.button);
        layout->addWidget(offer.box);
        // KindChanged clears lblReport, which does not exist yet at this point. That holds because
        // no button is checked during construction; the first toggle comes from Show.
        connect(offer.button, &QRadioButton::toggled, this, &MailService::KindChanged);
        offers_.push_back(offer);
    }
    // Null when the service is not offered, so code that uses these two pointers has to check
    // them.
    optMailroom = findChild<QRadioButton*>(QStringLiteral("optMailroom"));
    optOffice = findChild<QRadioButton*>(QStringLiteral("optOffice"));

    // The report may run to many lines (one a server, each with the server's own words): it scrolls in a
    // box of a fixed few lines, so the dialog keeps its size and stays on a small screen.
    scrReport = new QScrollArea(this);
    scrReport->setObjectName(QStringLiteral("scrReport"));
    // Lets the label take the width of the scroll area, so its text wraps there and grows
    // downwards. With the horizontal bar off, a label wider than the area could not be scrolled
    // to.
    scrReport->setWidgetResizable(true);
    scrReport->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrReport->setFrameShape(QFrame::NoFrame);
    lblReport = new QLabel(scrReport);
    lblReport->setObjectName(QStringLiteral("lblReport"));
    lblReport->setWordWrap(true);
    lblReport->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblReport->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    lblReport->setAccessibleName(QCoreApplication::translate("MailService", "Test result"));
    scrReport->setWidget(lblReport);
    scrReport->setFixedHeight(lblReport->fontMetrics().lineSpacing() * 5 + 4);
    // Ignored across: a long line in a report has no say in the dialog's width.
    scrReport->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    cmdTest = new QPushButton(QCoreApplication::translate("MailService", "&Test"), this);
    cmdTest->setObjectName(QStringLiteral("cmdTest"));
    // Push buttons in a dialog are auto-default and would take Enter while focused or next in
    // line. Switching that off here and on the other side buttons leaves Enter in a field to OK.
    cmdTest->setAutoDefault(false);
    cmdOK = new QPushButton(QCoreApplication::translate("MailService", "OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QCoreApplication::translate("MailService", "Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdTest);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    layout->addWidget(scrReport);
    layout->addLayout(buttons);

    connect(cmdTest, &QPushButton::clicked, this, &MailService::TestChoice);
    connect(cmdOK, &QPushButton::clicked, this, &MailService::Keep);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Builds the group box and stores its fields in members that ShowMailroomPage and TakeMailroomPage
// use, so it has to run before either. The widgets belong to their Qt parents and are not deleted
// by hand.
QGroupBox* MailService::MakeMailroomPage() {
    auto* room = new QGroupBox(this);
    room->setObjectName(QStringLiteral("grpMailroom"));
    auto* roomForm = new QFormLayout(room);
    txtFolder = Edit(room, "txtFolder");
    cmdBrowse = new QPushButton(QCoreApplication::translate("MailService", "Bro&wse..."), room);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setAutoDefault(false);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(txtFolder, 1);
    folderRow->addWidget(cmdBrowse);
    roomForm->addRow(Buddy(QCoreApplication::translate("MailService", "&Folder:"), txtFolder), folderRow);
    txtMailbox = Edit(room, "txtMailbox");
    roomForm->addRow(QCoreApplication::translate("MailService", "Your mailbo&x:"), txtMailbox);
    connect(cmdBrowse, &QPushButton::clicked, this, [this] {
        QFileDialog dialog(this, QCoreApplication::translate("MailService", "Mailroom Folder"), txtFolder->text());
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // A cancelled dialog leaves the typed folder as it was.
        if (util::ExecModal(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            txtFolder->setText(dialog.selectedFiles().first());
    });
    return room;
}

// Builds the office page. The fields are created in the same order as the rows added below,
// because Qt's default Tab order follows creation; a new field should be created at the place
// where its row stands.
QGroupBox* MailService::MakeOfficePage() {
    auto* office = new QGroupBox(this);
    office->setObjectName(QStringLiteral("grpOffice"));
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
    lstSignIn = new SecurityBox(office);
    lstSignIn->setObjectName(QStringLiteral("lstSignIn"));
    lstSignIn->setAccessibleName(QCoreApplication::translate("MailService", "Sign-in kind"));
    // The item data is the sign-in key that SignInChanged, ShowOfficePage and TakeOfficePage
    // compare: empty for a password, "issuer" for a provider the user names, otherwise the key of
    // a preset. Changing one of these strings means changing it there too.
    lstSignIn->addItem(QCoreApplication::translate("MailService", "Password"), QString());
    lstSignIn->addItem(QStringLiteral("Microsoft 365 (OAuth 2.0)"), QStringLiteral("microsoft365"));
    lstSignIn->addItem(QStringLiteral("Google (OAuth 2.0)"), QStringLiteral("google"));
    lstSignIn->addItem(QCoreApplication::translate("MailService", "The office's identity provider (OAuth 2.0)"),
                       QStringLiteral("issuer"));
    txtOAuthIssuer = Edit(office, "txtOAuthIssuer");
    txtOAuthIssuer->setPlaceholderText(QStringLiteral("https://login.example.org"));
    txtOAuthTenant = Edit(office, "txtOAuthTenant");
    txtOAuthTenant->setAccessibleName(QCoreApplication::translate("MailService", "Microsoft tenant"));
    txtOAuthTenant->setPlaceholderText(
        QCoreApplication::translate("MailService", "organizations: any work or school account"));
    txtOAuthTenant->setToolTip(QCoreApplication::translate(
        "MailService", "The office's directory: its domain (contoso.onmicrosoft.com) or its id"));
    txtClientId = Edit(office, "txtClientId");
    txtClientId->setPlaceholderText(QCoreApplication::translate("MailService", "as the office registered Callnote"));
    txtCaFile = Edit(office, "txtCaFile");
    txtCaFile->setPlaceholderText(QCoreApplication::translate("MailService", "none: the system's certificates only"));
    txtCaFile->setToolTip(QCoreApplication::translate(
        "MailService", "The office's own certificate file (PEM), trusted besides the system's"));
    cmdCaBrowse = new QPushButton(QCoreApplication::translate("MailService", "Bro&wse..."), office);
    cmdCaBrowse->setObjectName(QStringLiteral("cmdCaBrowse"));
    cmdCaBrowse->setAutoDefault(false);
    cmdCaBrowse->setAccessibleName(QCoreApplication::translate("MailService", "Browse for the certificate file"));
    txtAddressBook = Edit(office, "txtAddressBook");
    txtLdapHost = Edit(office, "txtLdapHost");
    txtLdapHost->setPlaceholderText(QCoreApplication::translate("MailService", "none: the address book file"));
    txtLdapPort = PortBox(office, "txtLdapPort");
    lstLdapSecurity = SecurityList(office, "lstLdapSecurity");
    txtLdapBase = Edit(office, "txtLdapBase");
    txtLdapBindDn = Edit(office, "txtLdapBindDn");
    txtLdapBindDn->setPlaceholderText(QCoreApplication::translate("MailService", "none: anonymous"));
    txtLdapPassword = Edit(office, "txtLdapPassword");
    txtLdapPassword->setEchoMode(QLineEdit::Password);
    txtLdapPassword->setToolTip(
        QCoreApplication::translate("MailService", "OK keeps it in the keyring, never in a file."));
    txtPassword = Edit(office, "txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setToolTip(QCoreApplication::translate(
        "MailService", "Used for the test only: the logon asks for it, and the keyring keeps it "
                       "when you tick Remember there."));
    officeForm->addRow(Buddy(QCoreApplication::translate("MailService", "&IMAP server:"), txtImapHost),
                       ServerRow(QStringLiteral("IMAP"), txtImapHost, txtImapPort,
                                 QCoreApplication::translate("MailService", "&Port:"), lstImapSecurity,
                                 QCoreApplication::translate("MailService", "S&ecurity:")));
    officeForm->addRow(QCoreApplication::translate("MailService", "IMAP &user:"), txtImapUser);
    officeForm->addRow(QCoreApplication::translate("MailService", "IMAP fol&der:"), txtImapFolder);
    officeForm->addRow(Buddy(QCoreApplication::translate("MailService", "&SMTP server:"), txtSmtpHost),
                       ServerRow(QStringLiteral("SMTP"), txtSmtpHost, txtSmtpPort,
                                 QCoreApplication::translate("MailService", "Po&rt:"), lstSmtpSecurity,
                                 QCoreApplication::translate("MailService", "Securit&y:")));
    officeForm->addRow(QCoreApplication::translate("MailService", "SMTP user &name:"), txtSmtpUser);
    // The letters left for access keys: "w" and "f" are the mailroom page's, which is off while this one
    // is on; the provider, the tenant and the client id are reached with Tab.
    officeForm->addRow(QCoreApplication::translate("MailService", "Sign-in &kind:"), lstSignIn);
    officeForm->addRow(QCoreApplication::translate("MailService", "Identity provider:"), txtOAuthIssuer);
    officeForm->addRow(QCoreApplication::translate("MailService", "Microsoft tenant:"), txtOAuthTenant);
    officeForm->addRow(QCoreApplication::translate("MailService", "Client id:"), txtClientId);
    auto* caRow = new QHBoxLayout;
    caRow->addWidget(txtCaFile, 1);
    caRow->addWidget(cmdCaBrowse);
    officeForm->addRow(Buddy(QCoreApplication::translate("MailService", "Office's certi&ficate file:"), txtCaFile),
                       caRow);
    officeForm->addRow(QCoreApplication::translate("MailService", "&Address book file:"), txtAddressBook);
    officeForm->addRow(Buddy(QCoreApplication::translate("MailService", "Directory ser&ver:"), txtLdapHost),
                       ServerRow(QCoreApplication::translate("MailService", "Directory"), txtLdapHost, txtLdapPort,
                                 QCoreApplication::translate("MailService", "Port:"), lstLdapSecurity,
                                 QCoreApplication::translate("MailService", "Se&curity:")));
    officeForm->addRow(QCoreApplication::translate("MailService", "Directory &base:"), txtLdapBase);
    officeForm->addRow(QCoreApplication::translate("MailService", "Directory &logon name:"), txtLdapBindDn);
    officeForm->addRow(QCoreApplication::translate("MailService", "Directory lo&gon password:"), txtLdapPassword);
    officeForm->addRow(QCoreApplication::translate("MailService", "Password for t&he test:"), txtPassword);
    connect(cmdCaBrowse, &QPushButton::clicked, this, [this] {
        QFileDialog dialog(this, QCoreApplication::translate("MailService", "Office's Certificate File"),
                           txtCaFile->text());
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters({QCoreApplication::translate("MailService", "Certificates (*.pem *.crt *.cer)"),
                               QCoreApplication::translate("MailService", "All files (*)")});
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        if (util::ExecModal(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            txtCaFile->setText(dialog.selectedFiles().first());
    });
    // activated is raised only by the user's own choice, not by setCurrentIndex. So ShowOfficePage
    // can select a stored sign-in kind without the preset overwriting the stored servers.
    connect(lstSignIn, &QComboBox::activated, this, [this] {
        // A hosted suite's servers are known: chosen, they are filled in.
        if (const auto preset = platform::oauth::Preset(lstSignIn->currentData().toString())) {
            // Replaces whatever was typed. Only hosts, ports and security are filled in; user
            // names and folder stay, and a kind without a preset leaves the servers as they are.
            txtImapHost->setText(preset->imapHost);
            txtImapPort->setValue(preset->imapPort);
            Select(lstImapSecurity, Security::Tls);
            txtSmtpHost->setText(preset->smtpHost);
            txtSmtpPort->setValue(preset->smtpPort);
            Select(lstSmtpSecurity, preset->smtpStartTls ? Security::StartTls : Security::Tls);
        }
        // Needed with or without a preset, since the fields to enable depend on the kind alone.
        SignInChanged();
    });
    return office;
}

// Enables the fields that the chosen kind uses: a password only the test password, "google" only
// the client id, "microsoft365" the client id and the tenant, "issuer" the client id and the
// provider. Disabled fields keep their text, so switching back and forth loses nothing.
void MailService::SignInChanged() {
    const QString how = lstSignIn->currentData().toString();
    txtOAuthIssuer->setEnabled(how == QLatin1String("issuer"));
    // Disabled rather than hidden, as the provider's field is: the dialog keeps its size.
    txtOAuthTenant->setEnabled(how == QLatin1String("microsoft365"));
    txtClientId->setEnabled(!how.isEmpty());
    txtPassword->setEnabled(how.isEmpty());
}

void MailService::ShowMailroomPage(const mail::MailServiceChoice& c) {
    txtFolder->setText(c.mailroomFolder);
    txtMailbox->setText(c.mailbox);
}

// Writes only its own two fields and leaves the rest of the choice alone, as Choice passes one
// object through every page in turn.
void MailService::TakeMailroomPage(mail::MailServiceChoice& c) const {
    c.mailroomFolder = txtFolder->text().trimmed();
    c.mailbox = txtMailbox->text().trimmed();
}

void MailService::ShowOfficePage(const mail::MailServiceChoice& c) {
    txtImapHost->setText(c.imap.host);
    txtImapPort->setValue(c.imap.port);
    Select(lstImapSecurity, c.imap.security);
    txtImapUser->setText(c.imapUser);
    txtImapFolder->setText(c.folder);
    txtSmtpHost->setText(c.smtp.host);
    txtSmtpPort->setValue(c.smtp.port);
    Select(lstSmtpSecurity, c.smtp.security);
    txtSmtpUser->setText(c.smtpUser);
    // An unset caFile falls back to the IMAP server's own file. One that is set but empty stays
    // empty, meaning that the user chose no file.
    txtCaFile->setText(c.caFile.value_or(c.imap.caFile));
    // Sorts the stored sign-in into a list entry. Without OAuth it is entry 0, the password. A
    // preset such as "google" is found by its lower-case key at entry 2, and any other provider
    // selects "issuer" at entry 3, with its text shown in the provider field.
    const bool preset = bool(platform::oauth::Preset(c.oauthProvider));
    lstSignIn->setCurrentIndex(
        !c.oauth ? 0 : std::max(0, lstSignIn->findData(preset ? c.oauthProvider.toLower() : QStringLiteral("issuer"))));
    txtOAuthIssuer->setText(c.oauth && !preset ? c.oauthProvider : QString());
    txtClientId->setText(c.oauthClientId);
    txtOAuthTenant->setText(c.oauthTenant);
    // Setting the index above does not raise activated, so the enabled states have to be brought
    // in line here.
    SignInChanged();
    txtAddressBook->setText(c.addressBook);
    txtLdapHost->setText(c.ldap.host);
    // A port of 0 or less counts as unset and is shown as 636; PortBox would otherwise turn it
    // into 1.
    txtLdapPort->setValue(c.ldap.port > 0 ? c.ldap.port : 636);
    Select(lstLdapSecurity, c.ldap.security);
    txtLdapBase->setText(c.ldapBase);
    txtLdapBindDn->setText(c.ldapBindDn);
    txtLdapPassword->setText(c.ldapPassword);
    // Tells the user that leaving the field empty still finds a password. What the keyring returns
    // is only tested for being empty and is not put into the field, and without a logon name the
    // keyring is not asked at all.
    txtLdapPassword->setPlaceholderText(
        !c.ldapBindDn.isEmpty() &&
                !platform::imap::keyring::ReadPassword(platform::imap::LdapKeyringAccount(c.ldapBindDn)).isEmpty()
            ? QCoreApplication::translate("MailService", "kept in the keyring")
            : QString());
}

// The reverse of ShowOfficePage. It expects c to start as a copy of loaded_, because it leaves
// some fields, such as a separate certificate file, at the value they already have.
void MailService::TakeOfficePage(mail::MailServiceChoice& c) const {
    c.imap.host = txtImapHost->text().trimmed();
    c.imap.port = txtImapPort->value();
    c.imap.security = Selected(lstImapSecurity);
    c.imapUser = txtImapUser->text().trimmed();
    c.folder = txtImapFolder->text().trimmed();
    c.smtp.host = txtSmtpHost->text().trimmed();
    c.smtp.port = txtSmtpPort->value();
    c.smtp.security = Selected(lstSmtpSecurity);
    c.smtpUser = txtSmtpUser->text().trimmed();
    // SMTP and the directory share the office's file unless the profile names one of their own.
    const QString ca = txtCaFile->text().trimmed();
    c.caFile = ca;
    // Sharing is judged by the values as loaded, not by the new text. With a.pem loaded for IMAP
    // and SMTP and b.pem for the directory, entering c.pem gives IMAP and SMTP c.pem while the
    // directory keeps b.pem.
    if (loaded_.smtp.caFile == loaded_.imap.caFile)
        c.smtp.caFile = ca;
    if (loaded_.ldap.caFile == loaded_.imap.caFile)
        c.ldap.caFile = ca;
    c.imap.caFile = ca;
    c.addressBook = txtAddressBook->text().trimmed();
    const QString how = lstSignIn->currentData().toString();
    c.oauth = !how.isEmpty();
    // With a password the key is empty, so the provider is emptied along with the oauth flag; a
    // preset stores its key, and only "issuer" stores the typed text.
    c.oauthProvider = how == QLatin1String("issuer") ? txtOAuthIssuer->text().trimmed() : how;
    c.oauthClientId = txtClientId->text().trimmed();
    // The tenant field counts only for Microsoft. With another kind the loaded tenant is carried
    // on, so an edit in the now disabled field is not taken over.
    c.oauthTenant = how == QLatin1String("microsoft365") ? txtOAuthTenant->text().trimmed() : loaded_.oauthTenant;
    c.ldap.host = txtLdapHost->text().trimmed();
    c.ldap.port = txtLdapPort->value();
    c.ldap.security = Selected(lstLdapSecurity);
    c.ldapBase = txtLdapBase->text().trimmed();
    c.ldapBindDn = txtLdapBindDn->text().trimmed();
    // Not trimmed, unlike the other fields: a blank at either end may belong to the password.
    c.ldapPassword = txtLdapPassword->text();
}

void MailService::Show(const mail::MailServiceChoice& c) {
    // Kept as the baseline for Choice, for the certificate and tenant rules in TakeOfficePage and
    // for the comparison with the former sign-in in Keep.
    loaded_ = c;
    for (const Offer& offer : offers_)
        (this->*offer.page->show)(c);
    // A service the profile names but this dialog cannot offer: the first one is offered instead.
    const Offer* chosen = nullptr;
    for (const Offer& offer : offers_)
        if (offer.row->service.compare(c.service, Qt::CaseInsensitive) == 0)
            chosen = &offer;
    if (!chosen && !offers_.empty())
        chosen = &offers_.front();
    if (chosen)
        chosen->button->setChecked(true);
    // setChecked raises toggled only when the state changes. The direct call sets the pages also
    // when the button was already checked or no service is offered.
    KindChanged();
}

// Starts from the loaded choice, so settings without a field survive. Every page is read, the
// disabled ones too: what was typed for the other service is kept although c.service names only
// the checked one.
mail::MailServiceChoice MailService::Choice() const {
    mail::MailServiceChoice c = loaded_;
    for (const Offer& offer : offers_) {
        if (offer.button->isChecked())
            c.service = offer.row->service;
        (this->*offer.page->take)(c);
    }
    return c;
}

// Changing the service toggles two buttons, one off and one on, so this runs twice; it works from
// the buttons' present state, which makes the second run the one that counts. The report is
// cleared because it spoke of the former service.
void MailService::KindChanged() {
    for (const Offer& offer : offers_)
        offer.box->setEnabled(offer.button->isChecked());
    lblReport->clear();
}

// The trial's thread uses this dialog, so it has to be joined before the members go, even when the
// dialog is destroyed without passing through done().
MailService::~MailService() {
    StopTest();
}

// Reads the widgets and the keyring here, then hands copies to a new thread, because widgets may
// be used only on the dialog's own thread. The outcome returns through TestFinished; the timer
// started last brings up the wait box if the trial takes long.
void MailService::TestChoice() {
    if (Testing())
        return;
    mail::MailServiceChoice choice = Choice();
    // The keyring answers through this thread's event loop: asked here, not on the trial's thread.
    if (choice.service == QStringLiteral("imap") && !choice.ldap.host.isEmpty() && !choice.ldapBindDn.isEmpty() &&
        choice.ldapPassword.isEmpty())
        choice.ldapPassword =
            platform::imap::keyring::ReadPassword(platform::imap::LdapKeyringAccount(choice.ldapBindDn));
    const QString password = txtPassword->text();
    const mail::ServiceSetupRow* row = mail::FindServiceSetup(choice.service);
    // An unknown service has no row to name its server, so its own name stands in.
    const QString server = row ? row->server(choice) : choice.service;
    auto trial = std::make_shared<Trial>(server);
    // From here on this trial is the current one; the queued report below is accepted only while
    // that is so.
    trial_ = trial;
    lblReport->setText(QCoreApplication::translate("MailService", "Testing") + QChar(0x2026));
    cmdTest->setEnabled(false);
    testThread_.reset(QThread::create([this, trial, choice, password] {
        const mail::SetupReport report = mail::TestMailService(choice, password, TrialStepMs, &trial->control);
        // Set before the report is queued, so a wait box that watches the flag can close without
        // waiting for the dialog to handle the report.
        trial->finished.store(true);
        // Queued to the dialog: dropped when the dialog is gone by then.
        QMetaObject::invokeMethod(
            this,
            [this, trial, report] {
                // A report may already be queued when StopTest ends its trial. If Keep then fails
                // and the user tests again, the old report arrives while trial_ is the new trial,
                // or null, and is dropped by this comparison.
                if (trial == trial_)
                    TestFinished(report);
            },
            Qt::QueuedConnection);
    }));
    testThread_->start();
    boxTimer_.setSingleShot(true);
    boxTimer_.setTimerType(Qt::PreciseTimer);
    // The connection is made anew for each test. Without dropping the earlier ones, the third test
    // would call ShowWaitBox three times.
    boxTimer_.disconnect();
    connect(&boxTimer_, &QTimer::timeout, this, &MailService::ShowWaitBox);
    // A trial that ends within this delay shows no box, as TestFinished stops the timer.
    boxTimer_.start(platform::mailkit::ProgressDelayMs);
}

void MailService::ShowWaitBox() {
    // A copy of its own keeps the Trial alive for as long as the box uses its control, even if
    // trial_ is reset meanwhile.
    const auto trial = trial_;
    if (!trial || trial->finished.load())
        return;
    // The same box as a logon that waits: the server, what it is waited for, and Cancel.
    if (const auto& box = platform::mailkit::CurrentProgressBox())
        box(trial->control, [trial] { return trial->finished.load(); });
}

// Runs on the dialog's thread through the queued call. Queuing the report was the thread's last
// act, so the wait is short, but it is needed: destroying a QThread that still runs ends the
// program.
void MailService::TestFinished(const mail::SetupReport& report) {
    boxTimer_.stop();
    if (testThread_)
        testThread_->wait();
    testThread_.reset();
    trial_.reset();
    cmdTest->setEnabled(true);
    lblReport->setText((report.ok ? QCoreApplication::translate("MailService", "Everything worked.\n")
                                  : QCoreApplication::translate("MailService", "Not everything worked.\n")) +
                       report.Text());
}

// Cancels first and waits second; the other way round, the dialog would stand still until the
// trial ended by itself. Resetting trial_ makes a report already queued count as stale. With no
// trial running nothing is cancelled or waited for, so callers need not check.
void MailService::StopTest() {
    boxTimer_.stop();
    if (trial_)
        trial_->control.Cancel();
    if (testThread_)
        testThread_->wait();
    testThread_.reset();
    trial_.reset();
    cmdTest->setEnabled(true);
}

// accept() and reject() both end in done(), which makes this the one place that covers every way
// of closing.
void MailService::done(int result) {
    // Closing (Cancel, Escape, OK) ends a trial still running; its report would have nowhere to go.
    StopTest();
    QDialog::done(result);
}

// Each step depends on the one before: a choice that cannot be prepared is not written, and
// neither the keyring nor the old sign-in is touched until the profile has been written. The trial
// is stopped first so that it does not run on beside these steps.
void MailService::Keep() {
    StopTest();
    const auto choice = Choice();
    QString error = mail::PrepareMailService(choice);
    if (error.isEmpty())
        error = mail::WriteMailServiceChoice(choice);
    if (!error.isEmpty()) {
        util::MsgBox(error, util::Buttons::Ok, util::Icon::Exclamation,
                     QCoreApplication::translate("MailService", "Mail Service"), 1, this);
        // The dialog stays open with everything as typed, so the user can correct it and press OK
        // again.
        return;
    }
    // The profile is kept either way; what the keyring could not keep is said.
    if (const QString kept = mail::KeepDirectoryPassword(choice, loaded_.ldapBindDn); !kept.isEmpty())
        util::MsgBox(kept, util::Buttons::Ok, util::Icon::Exclamation,
                     QCoreApplication::translate("MailService", "Mail Service"), 1, this);
    // The revocation runs beside the window: a provider slow to answer does not hold up OK. The token has
    // already left the keyring; at exit the pool waits for a request still out, within its time limit.
    if (auto revoke = mail::ForgetOAuthSignIn(choice, loaded_))
        QThreadPool::globalInstance()->start(std::move(revoke));
    // Passes through done(), whose StopTest finds no trial left to end.
    accept();
}

} // namespace callnote::windows
