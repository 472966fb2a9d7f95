#pragma once

// Dialling the caller's number through an AT-command modem: the values the dialler's setup part shows,
// the choice of port, speed and commands for one dial, the dial itself, and storing the setup.

#include "app/Settings.h"

#include <QByteArray>
#include <QString>

namespace callnote::devices {

// The dial command's end and the hang-up command's end.
inline constexpr char CarriageReturn = '\r';

inline const QString OpenErrorText = QStringLiteral("Error Opening Com Port");
inline const QString PickUpText = QStringLiteral("Pick up phone, and click OK");

// What the user is told when the port opened but nothing on it answered "AT": "No modem answered on Com1".
QString NoModemText(const QString& port);
// What the user is told when the desktop has no program for tel: links, or it would not start.
inline const QString NoPhoneAppText =
    QStringLiteral("No phone app is set up to dial. Choose one for tel: links in the desktop's settings.");
inline const QString NothingToDialText = QStringLiteral("There is no number to dial.");

// The four port names of the setup part's list, "Com1".."Com4".
QStringList PortNames();

// What the setup part shows when it opens.
struct DialerSetup {
    int portIndex = 0; // the stored Com - 1, or 0 when Com is no number from 1 to 4
    int baudIndex = 1; // the stored BR, or 1 ("2400") when it is outside 0 to 3
    QString dialString;
    QString hangupString;
};

DialerSetup ExpandDialerSetup(const app::Settings& settings);

// What the dialler's controls hold when the user dials or saves.
struct DialerControls {
    QString number;
    QString prefix;
    bool usePrefix = false;
    bool setupOpened = false; // the setup part was opened (its Save Setup button is enabled)
    int portIndex = -1;       // selected row of the port list, -1 for none
    int baudIndex = -1;       // selected row of the speed list, -1 for none
    QString dialString;
    QString hangupString;
};

// Everything one dial sends, and where.
struct DialPlan {
    QString port;  // "Com1"
    QString speed; // "2400"
    QByteArray command;
    QByteArray hangup;

    // "Com1:2400,n,8,1"
    QString CommSettingsText() const;
};

DialPlan PlanDial(const DialerControls& controls, const app::Settings& settings);

// The number as a tel: link for the desktop's phone app, the prefix applied as for the modem. Modem-only
// characters (pauses, waits) are left out, as tel: links cannot carry them; empty when no digit is left.
QString TelUri(const DialerControls& controls);

// Dials: opens the port, applies its settings, sends the command, asks the user to pick up the phone,
// hangs up and closes the port. Failures are shown in message boxes owned by `parent` (a QWidget*).
void DialNumber(const DialerControls& controls, const app::Settings& settings, void* parent = nullptr);

// Hands the number to the desktop's handler for tel: links instead of a modem. False (after telling the
// user why) when there is nothing to dial or no handler could be started.
bool DialWithPhoneApp(const DialerControls& controls, void* parent = nullptr);

// Whether the dialler hands numbers to the phone app: CNOTE.INI [Phone App] "Dial", 1 or 0.
bool PhoneAppChosen();
bool ChoosePhoneApp(bool chosen);

// Takes the setup part's values into `settings` and writes them to the settings file. False when a
// key could not be written.
bool SaveDialerSetup(const DialerControls& controls, app::Settings& settings);

} // namespace callnote::devices
