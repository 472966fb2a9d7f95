#pragma once

// The launch-on-open switch in the mail client's settings file MAILCLNT.INI: section "Custom Messages",
// key = the message class, a value of ";"-separated fields whose field 7 is a string of flag characters.
// Its second character is "1" while the mail client launches the program on opening a phone message.
// The entry belongs to the mail client: it is read and rewritten raw, one character changes and every
// other byte of the entry and of the file stays as it was. The program never creates or deletes it.

#include <QByteArray>
#include <QString>

namespace callnote::launch {

struct LaunchOnOpenOption {
    bool available = false; // the entry exists with a field 7 of at least two characters
    bool on = false;
    bool operator==(const LaunchOnOpenOption&) const = default;
};

// The option as one entry value holds it (the bytes after "=", blanks around them removed).
LaunchOnOpenOption LaunchOnOpenInValue(const QByteArray& value);
// Sets the flag character in `value`; false, leaving it alone, when the option is unavailable there.
bool SetLaunchOnOpenInValue(QByteArray& value, bool on);

// The full path of MAILCLNT.INI in the settings directory.
QString MailClientSettingsPath();

// Reads the entry. A missing file, section or entry, or one too short, makes the option unavailable.
LaunchOnOpenOption ReadLaunchOnOpen();

// Rewrites the flag character of the entry as it is in the file now (atomically), then tells the user
// that the mail client must be restarted. A failure (entry gone, file not writable) is reported instead.
// True when the file was rewritten.
bool WriteLaunchOnOpen(bool on);

} // namespace callnote::launch
