/*
 * Reads and writes the program's INI settings and works out where the help manual lies.
 * LoadSettings fills a Settings object in one pass: text goes through ReadSetting, which picks the
 * buffer size by key, and switches go through ReadInt16. Two values are then corrected in memory
 * only, the fetch interval and the modem speed. WriteSetting goes straight to the file and leaves
 * loaded Settings objects as they were.
 */
#include "app/Settings.h"

#include "platform/Profile.h"
#include "util/Ini.h"
#include "util/Text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <limits>

namespace callnote::app {
namespace {

QString Section(const SettingKey& key) {
    return QString::fromLatin1(key.section);
}
QString Key(const SettingKey& key) {
    return QString::fromLatin1(key.key);
}

// Compares the text, ignoring ASCII case, not the pointers, so a key built elsewhere from the same
// names still matches.
bool SameKey(const SettingKey& a, const SettingKey& b) {
    return qstricmp(a.section, b.section) == 0 && qstricmp(a.key, b.key) == 0;
}

std::int16_t ReadInt16(const SettingKey& key, std::int16_t defaultValue) {
    const int n = ReadSettingInt(key, defaultValue);
    // Clamped rather than wrapped: 65536 must not turn a switch off.
    return std::int16_t(
        std::clamp<int>(n, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

// The index a "BR" text names: its leading whole number, -1 when it has none.
int BaudIndexOf(const QString& text) {
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?\\d+)"));
    const auto m = leading.match(text);
    if (!m.hasMatch())
        return -1;
    // A run of digits too long for an int, such as 99999999999, leaves ok false and gives -1, the
    // same as no number.
    bool ok = false;
    const int n = m.captured(1).toInt(&ok);
    return ok ? n : -1;
}

QString WithSlash(QString dir) {
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

} // namespace

QString HelpFile() {
    const QString name = QStringLiteral("cnote.html");
    QStringList candidates;
    // applicationDirPath needs an application object; without one only the source tree can offer a
    // candidate.
    if (QCoreApplication::instance()) {
        const QString bin = QCoreApplication::applicationDirPath();
        candidates << bin + u'/' + name << QDir::cleanPath(bin + QStringLiteral("/../share/callnote/")) + u'/' + name;
    }
    // A build run from its own tree finds the manual in the sources' doc/ folder.
    const QFileInfo self(QStringLiteral(__FILE__));
    // __FILE__ may be relative, depending on how the compiler was called, and would then resolve
    // against the working directory.
    if (self.isAbsolute())
        candidates << QDir::cleanPath(self.absolutePath() + QStringLiteral("/../doc/")) + u'/' + name;
    for (const auto& c : candidates)
        if (QFileInfo(c).isFile())
            return c;
    // When no candidate exists the first is returned anyway, so a non-empty result does not prove
    // that the file is there.
    return candidates.isEmpty() ? AppDirectory() + name : candidates.first();
}

// A new path-valued key must be added here, or its value is cut to 49 characters.
int BufferSizeFor(const SettingKey& key) {
    if (SameKey(key, Keys::LogFile) || SameKey(key, Keys::RcvdLogFile) || SameKey(key, Keys::DataDirectory))
        return PathBufferSize;
    return TextBufferSize;
}

QString ReadSetting(const SettingKey& key, const QString& defaultValue) {
    return util::GetIniString(Section(key), Key(key), defaultValue, BufferSizeFor(key));
}

// "02" sets boxes 0 and 2; repeated digits change nothing, and boxes 6 to 9 stay false.
std::array<bool, 10> DefaultActionBoxes(const QString& action) {
    std::array<bool, 10> boxes{};
    for (const QChar c : action)
        if (c >= u'0' && c <= u'5')
            boxes[c.unicode() - u'0'] = true;
    return boxes;
}

void LoadSettings(Settings& s) {
    const QString app = AppDirectory();

    s.Action = ReadSetting(Keys::Action, QStringLiteral("02"));
    s.FetchInterval = util::GetIniValue(Section(Keys::FetchInterval), Key(Keys::FetchInterval), 10,
                                        BufferSizeFor(Keys::FetchInterval));
    // An interval that counts as zero becomes 10.
    if (!util::NumberOf(s.FetchInterval))
        s.FetchInterval = QStringLiteral("10");
    s.Chimes = ReadSetting(Keys::Chimes, QStringLiteral("1"));
    s.AddressBook = ReadSetting(Keys::AddressBook, QStringLiteral("1"));

    s.Com = ReadSetting(Keys::Com, QStringLiteral("1"));
    s.Prefix = ReadSetting(Keys::Prefix, QStringLiteral("1-"));
    s.DialString = ReadSetting(Keys::DialString, QStringLiteral("ATM0DT"));
    s.HangupString = ReadSetting(Keys::HangupString, QStringLiteral("ATH"));
    s.BR = util::GetIniValue(Section(Keys::BR), Key(Keys::BR), 1, BufferSizeFor(Keys::BR));

    s.DataEnabled = ReadInt16(Keys::DataEnabled, 0);
    s.ConfirmDeletes = ReadInt16(Keys::ConfirmDeletes, 1);

    // Must come before CallerDbPath, which appends a bare file name and relies on the closing
    // slash.
    s.DataDirectory = WithSlash(ReadSetting(Keys::DataDirectory, app));
    s.CallerDbPath = s.DataDirectory + QStringLiteral("CNOTE.MDB");

    s.LogFile = ReadSetting(Keys::LogFile, app + QStringLiteral("CNOTE.LOG"));
    s.LogEnabled = ReadSetting(Keys::LogEnabled, QStringLiteral("1"));
    s.RcvdLogFile = ReadSetting(Keys::RcvdLogFile, app + QStringLiteral("RCVD.LOG"));
    s.RcvdLogEnabled = ReadSetting(Keys::RcvdLogEnabled, QStringLiteral("1"));

    s.DesktopNotifications = ReadSetting(Keys::DesktopNotifications, QStringLiteral("1"));
    s.TrayIcon = ReadSetting(Keys::TrayIcon, QStringLiteral("0"));
    s.AnnounceCalls = ReadSetting(Keys::AnnounceCalls, QStringLiteral("1"));
    s.CallerIdPort = ReadSetting(Keys::CallerIdPort, QStringLiteral("0"));

    // The speed is an index into BaudRates: anything that does not name one of its entries (above the
    // list, negative, no number at all) falls back to 2400. The file keeps its text.
    const int baud = BaudIndexOf(s.BR);
    // Valid indexes are 0 to 3: "4" becomes "1", while "3x" passes as 3 and stays "3x", so later
    // users must also read just the leading number.
    if (baud < 0 || baud >= int(BaudRates.size()))
        s.BR = QStringLiteral("1");
}

int ReadSettingInt(const SettingKey& key, int defaultValue) {
    return util::GetIniInt(Section(key), Key(key), defaultValue);
}

bool WriteSetting(const SettingKey& key, const QString& value) {
    return platform::WritePrivateProfileString(Section(key), Key(key), value, SettingsFile);
}

} // namespace callnote::app
