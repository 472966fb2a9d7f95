#include "platform/launcher/MailClientEntry.h"

#include "platform/Profile.h"

#include <QStringList>

namespace callnote::platform::launcher {
namespace {

// Far longer than any entry; the profile layer cuts a value to its buffer.
constexpr int EntryBufferSize = 8192;

} // namespace

QString ReadClassEntry(const QString& messageClass) {
    QString value;
    GetPrivateProfileString(CustomMessagesSection, messageClass, QString(), value, EntryBufferSize, MailClientFile);
    return value;
}

std::optional<bool> LaunchOnOpenOf(const QString& value) {
    if (value.isEmpty())
        return std::nullopt;
    const QStringList fields = value.split(QLatin1Char(';'));
    if (fields.size() < 7 || fields[6].size() < 2)
        return std::nullopt;
    return fields[6][1] == QLatin1Char('1');
}

QString RegistrationValue(const QString& launcherPath) {
    // 1: entry format; 2: the program the mail client runs with "delivered ID" or "open ID"; 3-6: unused;
    // 7: flags (launch on delivery, launch on opening).
    return QStringLiteral("1;") + launcherPath + QStringLiteral(";;;;;11");
}

RegisterResult RegisterClass(const QString& messageClass, const QString& launcherPath) {
    if (LaunchOnOpenOf(ReadClassEntry(messageClass)))
        return RegisterResult::AlreadyRegistered;
    return WritePrivateProfileString(CustomMessagesSection, messageClass, RegistrationValue(launcherPath),
                                     MailClientFile)
               ? RegisterResult::Written
               : RegisterResult::Failed;
}

UnregisterResult UnregisterClass(const QString& messageClass) {
    if (ReadClassEntry(messageClass).isEmpty()) {
        // An empty value is no registration, but its line still goes.
        DeletePrivateProfileKey(CustomMessagesSection, messageClass, MailClientFile);
        return UnregisterResult::NotRegistered;
    }
    return DeletePrivateProfileKey(CustomMessagesSection, messageClass, MailClientFile) ? UnregisterResult::Removed
                                                                                        : UnregisterResult::Failed;
}

} // namespace callnote::platform::launcher
