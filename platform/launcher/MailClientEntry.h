#pragma once

// The mail client's registration of the phone message class in MAILCLNT.INI, section "Custom Messages":
// a value of ";"-separated fields (empty ones count) whose field 7 is a string of flag characters; the
// second is "1" while the mail client launches the program on opening a phone message. No Linux mail
// client writes it, so the launcher registers and unregisters the class itself.

#include <QByteArray>
#include <QString>
#include <optional>

namespace callnote::platform::launcher {

inline const QString MailClientFile = QStringLiteral("MAILCLNT.INI");
inline const QString CustomMessagesSection = QStringLiteral("Custom Messages");

// The entry's value, empty when there is none.
QString ReadClassEntry(const QString& messageClass);

// Where the launch-on-open flag stands in an entry's value (UTF-8): the bytes of the second character of
// field 7. None when the value has no field 7 of at least two characters.
struct FlagBytes {
    qsizetype start = 0;
    qsizetype length = 0;
};
std::optional<FlagBytes> LaunchOnOpenFlagIn(const QByteArray& value);

// The launch-on-open flag of an entry's value; none when the value has no field 7 of at least two
// characters.
std::optional<bool> LaunchOnOpenOf(const QByteArray& value);
std::optional<bool> LaunchOnOpenOf(const QString& value);

// The value `register` writes: the launcher that runs for the class, with launching on delivery and on
// opening both switched on.
QString RegistrationValue(const QString& launcherPath);

enum class RegisterResult { Written, AlreadyRegistered, Failed };
// Writes the entry unless a usable one is there already (which keeps the user's setting of the flag).
RegisterResult RegisterClass(const QString& messageClass, const QString& launcherPath);

enum class UnregisterResult { Removed, NotRegistered, Failed };
UnregisterResult UnregisterClass(const QString& messageClass);

} // namespace callnote::platform::launcher
