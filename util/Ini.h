#pragma once

// Readers of the program's settings file CNOTE.INI. Each falls back to its default; none reports an error.

#include <QString>

namespace callnote::util {

// The settings file's name, in the settings folder.
inline const QString SettingsFile = QStringLiteral("CNOTE.INI");

// The leading whole number of the value; `defaultValue` when the key is absent or holds no number.
int GetIniInt(const QString& section, const QString& key, int defaultValue);

// The value cut to `size - 1` characters; `defaultValue` when no characters came back (key absent or
// value empty).
QString GetIniString(const QString& section, const QString& key, const QString& defaultValue, int size);

// As GetIniString, for values the caller converts itself: the text read, or the default unchanged.
QString GetIniValue(const QString& section, const QString& key, const QString& defaultValue, int size);
QString GetIniValue(const QString& section, const QString& key, int defaultValue, int size);

} // namespace callnote::util
