#pragma once

// The settings file CNOTE.INI: every key with its section and default, the in-memory copy `Settings`,
// and the fixed values of the program.

#include "util/Ini.h"
#include "util/Paths.h"
#include "util/Prompt.h"
#include "util/RecipientList.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace callnote::app {

using util::ProgramTitle;
using util::SettingsFile;
inline const QString MessageClass = QStringLiteral("IPM.CallnoteSlip.PhoneMsg");
inline const QString SubjectPrefix = QStringLiteral("PHONE: ");
inline const QString LineBreak = QStringLiteral("\r\n");
inline const QString FieldSeparator = QStringLiteral("\t");
inline const std::array<QString, 4> BaudRates = {QStringLiteral("1200"), QStringLiteral("2400"), QStringLiteral("9600"),
                                                 QStringLiteral("19200")};

// Buffer size of ordinary text reads: a value arrives cut to 49 characters.
constexpr int TextBufferSize = 50;
// Buffer size of path-valued keys (LogFile, RcvdLogFile, DataDirectory): a full path fits.
constexpr int PathBufferSize = 4096;

// One row of the settings table.
struct SettingKey {
    const char* section;
    const char* key;
};

namespace Keys {
inline constexpr SettingKey Action{"Preferences", "Action"};
inline constexpr SettingKey FetchInterval{"Preferences", "FetchInterval"};
inline constexpr SettingKey Chimes{"Preferences", "Chimes"};
inline constexpr SettingKey AddressBook{"Preferences", "AddressBook"};
inline constexpr SettingKey ConfirmDeletes{"Preferences", "ConfirmDeletes"};
inline constexpr SettingKey Com{"Autodial", "Com"};
inline constexpr SettingKey Prefix{"Autodial", "Prefix"};
inline constexpr SettingKey DialString{"Autodial", "DialString"};
inline constexpr SettingKey HangupString{"Autodial", "HangupString"};
inline constexpr SettingKey BR{"Autodial", "BR"};
inline constexpr SettingKey DataEnabled{"Data", "DataEnabled"};
inline constexpr SettingKey DataDirectory{"Data", "DataDirectory"};
inline constexpr SettingKey LogFile{"MessageLog", "LogFile"};
inline constexpr SettingKey LogEnabled{"MessageLog", "LogEnabled"};
inline constexpr SettingKey RcvdLogFile{"MessageLog", "RcvdLogFile"};
inline constexpr SettingKey RcvdLogEnabled{"MessageLog", "RcvdLogEnabled"};
inline constexpr SettingKey PokeHWND{"DO NOT CHANGE", "PokeHWND"};
// Our own: 1 hands numbers to the desktop's phone app (tel: links) instead of the modem.
inline constexpr SettingKey PhoneAppDial{"Phone App", "Dial"};
// Our own: 0 dials a modem without asking it "AT" first (one set to send no result codes, ATQ1).
inline constexpr SettingKey AskModem{"Autodial", "AskModem"};
// The desktop's side of arrivals, a section of our own.
inline constexpr SettingKey DesktopNotifications{"Desktop", "Notifications"};
inline constexpr SettingKey TrayIcon{"Desktop", "TrayIcon"};
// Incoming calls, a section of our own: 1 announces them; 0 (off) or 1 to 4, the port of the modem's
// caller ID (the dialler's Com1 to Com4).
inline constexpr SettingKey AnnounceCalls{"Caller ID", "Announce"};
inline constexpr SettingKey CallerIdPort{"Caller ID", "Port"};
// Deleted messages, a section of our own: the days a deleted message stays in the trash (default 30).
inline constexpr SettingKey KeepDeletedDays{"Deleted Messages", "KeepDays"};
} // namespace Keys

// In-memory copy of CNOTE.INI, one field per key. Text fields keep the text as read; a value used as a
// number or a switch is interpreted where it is used.
struct Settings {
    QString Action = QStringLiteral("02");
    QString FetchInterval = QStringLiteral("10");
    QString Chimes = QStringLiteral("1");
    QString AddressBook = QStringLiteral("1");
    std::int16_t ConfirmDeletes = 1;
    QString Com = QStringLiteral("1");
    QString Prefix = QStringLiteral("1-");
    QString DialString = QStringLiteral("ATM0DT");
    QString HangupString = QStringLiteral("ATH");
    QString BR = QStringLiteral("1");
    std::int16_t DataEnabled = 0;
    QString DataDirectory; // as read, ending in "/"
    QString LogFile;
    QString LogEnabled = QStringLiteral("1");
    QString RcvdLogFile;
    QString RcvdLogEnabled = QStringLiteral("1");
    QString CallerDbPath; // DataDirectory + "CNOTE.MDB"
    // 1: a desktop notification when messages arrive; 1: a tray icon that keeps the program running.
    QString DesktopNotifications = QStringLiteral("1");
    QString TrayIcon = QStringLiteral("0");
    QString AnnounceCalls = QStringLiteral("1");
    QString CallerIdPort = QStringLiteral("0");
};

// The per-user data directory ($XDG_DATA_HOME/callnote/), ending in "/". Created by StartUp.
using util::AppDirectory;
// Where the help manual cnote.html is found.
QString HelpFile();
// AppDirectory() + "recips.lst".
using util::RecipientListPath;

// Fills `settings` from CNOTE.INI with every default and correction.
void LoadSettings(Settings& settings);

// The buffer a text read of `key` uses: PathBufferSize for the path-valued keys, TextBufferSize otherwise.
int BufferSizeFor(const SettingKey& key);
// One text read of CNOTE.INI with the key's buffer; `defaultValue` when nothing came back.
QString ReadSetting(const SettingKey& key, const QString& defaultValue);

// The action boxes 0..9 that the "Action" text pre-checks on a new phone message: each digit 0-5 names
// one of the first six boxes; every other character is ignored.
std::array<bool, 10> DefaultActionBoxes(const QString& action);

// One whole-number read of CNOTE.INI; `defaultValue` when the key is absent or holds no number.
int ReadSettingInt(const SettingKey& key, int defaultValue);

// Writes one key of CNOTE.INI; false when the file cannot be written.
bool WriteSetting(const SettingKey& key, const QString& value);

// The program's settings, loaded once at start-up: those of the current desk (app/State.h).
Settings& CurrentSettings();

} // namespace callnote::app
