#pragma once

// "Start Callnote when I log in": an XDG autostart entry, $XDG_CONFIG_HOME/autostart/
// org.callnote.Callnote.desktop, that the desktop runs at log-in. The entry is the setting: present
// means on.

#include <QString>

namespace callnote::notify {

// Where the entry lives.
QString AutostartPath();

// True when the entry is there and not switched off (Hidden=true, as a desktop's own settings may
// leave it).
bool AutostartEnabled();

// The entry's text for the program at `program` (an absolute path).
QByteArray AutostartEntry(const QString& program);

// Writes the entry for `program` (whole or not at all) or removes it. False when that failed.
bool SetAutostart(bool on, const QString& program);

} // namespace callnote::notify
