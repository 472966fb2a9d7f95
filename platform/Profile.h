#pragma once

// Private-profile files ("[Section]" / "key=value" text files) in the per-user settings directory.
// Section and key names match without regard to letter case. A write of one key keeps every other byte
// of the file and replaces the file atomically.

#include <QString>

namespace callnote::platform {

// $XDG_CONFIG_HOME/callnote/ (default ~/.config/callnote/), always ending in "/". Not created here.
QString ProfileDirectory();

// The full path of a profile file addressed by its bare name ("CNOTE.INI").
QString ProfilePath(const QString& fileName);

// Reads a text value into `out`, cut to `size - 1` characters, and returns the number of characters
// placed there. A missing file, section or key gives `defaultValue` (also cut).
int GetPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue, QString& out,
                            int size, const QString& fileName);

// The leading decimal digits (with sign) of the value as a 32-bit number; `defaultValue` when the key is
// missing or its value has no leading digits.
int GetPrivateProfileInt(const QString& section, const QString& key, int defaultValue, const QString& fileName);

// Writes one key, creating the directory, file, section or key as needed. Returns false, changing
// nothing, when the file cannot be written.
bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& fileName);

// Removes one key (the entry's line); true when the file no longer holds it.
bool DeletePrivateProfileKey(const QString& section, const QString& key, const QString& fileName);

} // namespace callnote::platform
