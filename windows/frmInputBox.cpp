#include "windows/frmInputBox.h"

#include "app/Settings.h"
#include "util/ui/Placement.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace callnote::windows {

frmInputBox::frmInputBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmInputBox"));
    setWindowTitle(app::ProgramTitle);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(util::Twips(4650), util::Twips(1680));

    lblPrompt = new QLabel(tr("Enter Value"), this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    lblPrompt->setWordWrap(true);
    lblPrompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblPrompt->setGeometry(util::TwipsRect(330, 240, 2910, 750));

    txtInput = new QLineEdit(this);
    txtInput->setObjectName(QStringLiteral("txtInput"));
    txtInput->setGeometry(util::TwipsRect(270, 1185, 4095, 330));
    // The prompt names the box for a screen reader.
    lblPrompt->setBuddy(txtInput);

    Command1 = new QPushButton(tr("&OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(util::TwipsRect(3450, 150, 1000, 390));
    Command1->setDefault(true);
    Command1->setAutoDefault(true);

    Command2 = new QPushButton(tr("&Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(util::TwipsRect(3450, 615, 1000, 390));
    Command2->setAutoDefault(false);

    txtInput->setAccessibleDescription(tr("Your answer"));
    Command1->setAccessibleDescription(tr("Accepts the answer"));
    Command2->setAccessibleDescription(tr("Closes without an answer"));
    setTabOrder(txtInput, Command1);
    setTabOrder(Command1, Command2);
    connect(Command1, &QPushButton::clicked, this, &frmInputBox::accept);
    connect(Command2, &QPushButton::clicked, this, &frmInputBox::reject);
    // A larger desktop font or a longer translation than the layout was drawn for.
    util::WidenToTexts(*this);
}

QString frmInputBox::text() const {
    return txtInput->text();
}

void frmInputBox::accept() {
    closedByButton_ = true;
    QDialog::accept();
}

// Cancel, Escape and the window's close box all end here (QDialog turns a close into a reject).
void frmInputBox::reject() {
    // Cleared before the base call, because QDialog::reject() emits finished and rejected, and a
    // slot reading text() there must not see the abandoned input.
    txtInput->clear();
    closedByButton_ = true;
    QDialog::reject();
}

void frmInputBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs at each show, so typing goes to the field even if a button had the focus last time.
    // This focus reason does not select text already there.
    txtInput->setFocus(Qt::OtherFocusReason);
}

} // namespace callnote::windows
