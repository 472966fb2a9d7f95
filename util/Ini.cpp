/*
 * Reads settings through the platform's profile calls, with both GetIniValue overloads passing
 * through GetIniString so that cutting and fallback happen in one place.
 */
#include "util/Ini.h"

#include "platform/Profile.h"

namespace callnote::util {

int GetIniInt(const QString& section, const QString& key, int defaultValue) {
    return platform::GetPrivateProfileInt(section, key, defaultValue, SettingsFile);
}

QString GetIniString(const QString& section, const QString& key, const QString& defaultValue, int size) {
    QString buffer;
    // The default goes through the same buffer: with a small size even the default arrives cut.
    const int got = platform::GetPrivateProfileString(section, key, defaultValue, buffer, size, SettingsFile);
    // With a size of 1 no character fits, so the default comes back here uncut.
    if (got == 0)
        return defaultValue;
    return buffer.left(got);
}

QString GetIniValue(const QString& section, const QString& key, const QString& defaultValue, int size) {
    return GetIniString(section, key, defaultValue, size);
}

// The default is cut as text: 1234 with size 4 arrives as "123".
QString GetIniValue(const QString& section, const QString& key, int defaultValue, int size) {
    return GetIniString(section, key, QString::number(defaultValue), size);
}

} // namespace callnote::util
