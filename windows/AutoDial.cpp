/*
 * Builds a modal dialler in fixed twips places and turns what its widgets hold into a dial or a
 * saved modem setup. ShowDialer fills in the number and prefix and runs the dialog; the slots then
 * gather the widgets through Controls() and hand them to the devices functions. The dialog opens
 * compact and can grow once to show the setup part. Two enabled states double as its memory:
 * cbSetup tells paintEvent which look to draw, and cbSaveSetup tells Controls() whether the setup
 * was opened. The factor wide_, found at the end of the constructor, scales widths worked out
 * later.
 */
#include "windows/AutoDial.h"

#include "util/ui/Drawing.h"
#include "util/ui/Modal.h"
#include "util/ui/Placement.h"
#include "windows/FrameGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <cmath>

namespace callnote::windows {
namespace {

// Places a control by its twips rectangle.

QLabel* Label(QWidget* parent, const QString& text, QWidget* buddy, int left, int top, int width) {
    // The buddy has to exist already: the letter after & in the text moves the focus to it.
    // WidenToTexts looks at the buddy too, to leave the & out when it measures the text.
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    util::PlaceTwips(label, left, top, width, 255);
    return label;
}

QLineEdit* Edit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // A push button in a QDialog is auto-default unless told otherwise and would answer Enter
    // while it has the focus. With that off, Enter stays with cbOK, the one made default.
    button->setAutoDefault(false);
    return button;
}

QComboBox* List(QWidget* parent, const char* name) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->setEditable(false);
    return list;
}

} // namespace

// Runs the dialler from the stack and ignores ExecModal's result, as the dialling is done in the
// DialNumber slot before the dialog closes. The prefix text comes from the settings but its switch
// starts off, so it has to be ticked anew for each call.
void ShowDialer(QWidget* parent, const QString& phoneNumber) {
    AutoDial dialog(parent);
    dialog.tbPrefix->setText(app::CurrentSettings().Prefix);
    dialog.tbNumber->setText(phoneNumber);
    dialog.chUsePrefix->setChecked(false);
    dialog.chPhoneApp->setChecked(devices::PhoneAppChosen());
    util::PlaceOverParent(parent, dialog);
    util::ExecModal(dialog);
}

// Lays out both looks at once, so that opening the setup later only has to resize the window and
// fill the fields. The order matters at the end: WidenToTexts measures the children where they
// stand and widens the dialog from its current size, so the places and the compact size must be
// set first.
AutoDial::AutoDial(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AutoDial"));
    setWindowTitle(tr("Autodial"));

    // Upper left, inside the frame: the number, the prefix and its switch.
    tbNumber = Edit(this, "tbNumber");
    tbPrefix = Edit(this, "tbPrefix");
    chUsePrefix = new QCheckBox(tr("&Use Prefix"), this);
    chUsePrefix->setObjectName(QStringLiteral("chUsePrefix"));
    Label(this, tr("&Number:"), tbNumber, 300, 360, 900);
    util::PlaceTwips(tbNumber, 1230, 300, 2100, 330);
    Label(this, tr("Pre&fix:"), tbPrefix, 300, 780, 900);
    util::PlaceTwips(tbPrefix, 1230, 720, 900, 330);
    util::PlaceTwips(chUsePrefix, 1230, 1110, 1800, 270);

    // The column of buttons at the right.
    cbOK = Button(this, "cbOK", tr("&OK"));
    cbOK->setDefault(true);
    cbCancel = Button(this, "cbCancel", tr("&Cancel"));
    cbSetup = Button(this, "cbSetup", tr("&Setup >>"));
    util::PlaceTwips(cbOK, 3660, 165, 1095, 360);
    util::PlaceTwips(cbCancel, 3660, 600, 1095, 360);
    util::PlaceTwips(cbSetup, 3660, 1035, 1095, 360);

    // The setup part, below the etched line and outside the compact dialog.
    lbComPort = List(this, "lbComPort");
    lbBaud = List(this, "lbBaud");
    tbDialString = Edit(this, "tbDialString");
    tbHangupString = Edit(this, "tbHangupString");
    cbSaveSetup = Button(this, "cbSaveSetup", tr("&Save Setup"));
    // These rows begin at 1800 twips or lower while the compact dialog is 1620 high, so the window
    // cuts them off. At 15 twips per pixel that is 120 against a height of 108.
    Label(this, tr("&Port:"), lbComPort, 300, 1860, 1200);
    util::PlaceTwips(lbComPort, 1530, 1800, 1200, 345);
    Label(this, tr("&Baud:"), lbBaud, 300, 2280, 1200);
    util::PlaceTwips(lbBaud, 1530, 2220, 1200, 345);
    Label(this, tr("&Dial String:"), tbDialString, 300, 2700, 1200);
    util::PlaceTwips(tbDialString, 1530, 2640, 1800, 330);
    Label(this, tr("&Hangup:"), tbHangupString, 300, 3120, 1200);
    util::PlaceTwips(tbHangupString, 1530, 3060, 1800, 330);
    util::PlaceTwips(cbSaveSetup, 3660, 1800, 1095, 360);

    // Beside the prefix, in the room the compact dialog leaves free; the specified controls stay put.
    chPhoneApp = new QCheckBox(tr("Phone &app"), this);
    chPhoneApp->setObjectName(QStringLiteral("chPhoneApp"));
    chPhoneApp->setToolTip(tr("Dial with the phone app instead of the modem"));
    chPhoneApp->setAccessibleName(tr("Dial with the phone app"));
    // Starts right of the prefix box, which ends at 1230 + 900 = 2130 twips, and ends at 750 + 270
    // = 1020, above chUsePrefix at 1110.
    util::PlaceTwips(chPhoneApp, 2175, 750, 1275, 270);

    // Each call puts its second widget right after its first, so the chain is built from front to
    // back. By order of creation chPhoneApp would come after the setup fields.
    setTabOrder(tbNumber, tbPrefix);
    setTabOrder(tbPrefix, chUsePrefix);
    setTabOrder(chUsePrefix, chPhoneApp);
    setTabOrder(chPhoneApp, cbOK);
    setTabOrder(cbOK, cbCancel);
    setTabOrder(cbCancel, cbSetup);
    setTabOrder(cbSetup, lbComPort);
    setTabOrder(lbComPort, lbBaud);
    setTabOrder(lbBaud, tbDialString);
    setTabOrder(tbDialString, tbHangupString);
    setTabOrder(tbHangupString, cbSaveSetup);
    tbNumber->setAccessibleDescription(tr("The phone number the modem dials"));
    tbPrefix->setAccessibleDescription(tr("Digits dialled before the number, such as one for an outside line"));
    chUsePrefix->setAccessibleDescription(tr("Dials the prefix before the number"));
    cbOK->setAccessibleDescription(tr("Dials the number"));
    cbCancel->setAccessibleDescription(tr("Closes the dialer without dialling"));
    cbSetup->setAccessibleDescription(tr("Shows the modem setup"));
    lbComPort->setAccessibleDescription(tr("The serial port the modem is on"));
    lbBaud->setAccessibleDescription(tr("The speed of the serial port"));
    tbDialString->setAccessibleDescription(tr("The modem command that dials, put before the number"));
    tbHangupString->setAccessibleDescription(tr("The modem command that hangs up"));
    cbSaveSetup->setAccessibleDescription(tr("Keeps the modem setup for later calls"));

    connect(cbOK, &QPushButton::clicked, this, &AutoDial::DialNumber);
    connect(cbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbSetup, &QPushButton::clicked, this, &AutoDial::ExpandDialerSetup);
    connect(cbSaveSetup, &QPushButton::clicked, this, &AutoDial::SaveDialerSetup);

    // The painted frame and the setup part below its etched line, as groups for screen readers.
    GroupFramedControls(*this, QRect(util::Scaled(10), util::Scaled(11), util::Scaled(224), util::Scaled(89)),
                        tr("Number to dial"), tr("The number and its prefix"));
    GroupFramedControls(*this, QRect(0, util::Scaled(109), util::Twips(EnlargedWidth), util::Twips(EnlargedHeight)),
                        tr("Modem setup"), tr("The port, speed and commands for the modem"));

    // A field outside the window could still take the focus by Tab or its access key; a disabled
    // one cannot.
    lbComPort->setEnabled(false);
    tbDialString->setEnabled(false);
    tbHangupString->setEnabled(false);
    cbSaveSetup->setEnabled(false);
    setFixedSize(util::Twips(CompactWidth), util::Twips(CompactHeight));
    // A larger desktop font or a longer translation than the layout was drawn for: both looks grow by
    // the same factor, the frames with them.
    wide_ = util::WidenToTexts(*this);
    tbNumber->setFocus();
}

// Opens the setup part for good: cbSetup is disabled here and nothing in this class enables it
// again, so there is no way back to the compact look.
void AutoDial::ExpandDialerSetup() {
    cbSetup->setEnabled(false);
    // The children were widened in the constructor, so just the window's width needs the factor
    // here: 5310 twips at 15 are 354 pixels, or 389 with a factor of 1.1. Heights do not grow with
    // the texts.
    setFixedSize(int(std::lround(util::Twips(EnlargedWidth) * wide_)), util::Twips(EnlargedHeight));
    update();
    lbComPort->setEnabled(true);
    tbDialString->setEnabled(true);
    tbHangupString->setEnabled(true);
    cbSaveSetup->setEnabled(true);

    const auto setup = devices::ExpandDialerSetup(app::CurrentSettings());
    // Cleared first, so that a repeated call cannot list the ports twice. The index is set after
    // the filling, because adding to an empty list selects its first entry.
    lbComPort->clear();
    lbComPort->addItems(devices::PortNames());
    lbComPort->setCurrentIndex(setup.portIndex);
    lbBaud->clear();
    for (const auto& rate : app::BaudRates)
        lbBaud->addItem(rate);
    lbBaud->setCurrentIndex(setup.baudIndex);
    tbDialString->setText(setup.dialString);
    tbHangupString->setText(setup.hangupString);
}

// Takes the widgets as they stand, with no checks. Before the setup is opened the lists have no
// entries and give index -1, so setupOpened must be passed along to tell whether those fields mean
// anything.
devices::DialerControls AutoDial::Controls() const {
    devices::DialerControls c;
    c.number = tbNumber->text();
    c.prefix = tbPrefix->text();
    c.usePrefix = chUsePrefix->isChecked();
    c.setupOpened = cbSaveSetup->isEnabled();
    c.portIndex = lbComPort->currentIndex();
    c.baudIndex = lbBaud->currentIndex();
    c.dialString = tbDialString->text();
    c.hangupString = tbHangupString->text();
    return c;
}

void AutoDial::DialNumber() {
    // The choice is remembered for the next opening, whether or not this dial goes through.
    devices::ChoosePhoneApp(chPhoneApp->isChecked());
    if (chPhoneApp->isChecked())
        devices::DialWithPhoneApp(Controls(), this);
    else
        devices::DialNumber(Controls(), app::CurrentSettings(), this);
    // Neither path's outcome is looked at: the dialog closes after both.
    accept();
}

void AutoDial::SaveDialerSetup() {
    devices::SaveDialerSetup(Controls(), app::CurrentSettings());
    tbNumber->setFocus();
}

void AutoDial::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter p(this);
    // Scales a horizontal place as WidenToTexts scaled the controls. Widths are taken as the
    // difference of two scaled edges, so that rounding cannot shift the right edge: with 1.16 the
    // frame runs from 12 to 271, while scaling its width of 224 by itself would give 260 and end
    // at 272.
    const auto x = [this](int v) { return int(std::lround(v * wide_)); };
    if (cbSetup->isEnabled()) {
        util::DrawFrame3D(p, x(10), 11, x(234) - x(10), 89);
    } else {
        util::DrawFrame3D(p, x(10), 11, x(234) - x(10), 220);
        util::DrawEtchedLine(p, x(18), 109, x(225), 109, true);
    }
}

} // namespace callnote::windows
