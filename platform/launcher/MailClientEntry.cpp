#include "platform/launcher/MailClientEntry.h"

#include "platform/Profile.h"

#include <algorithm>

namespace callnote::platform::launcher {
namespace {

// Far longer than any entry; the profile layer cuts a value to its buffer.
constexpr int EntryBufferSize = 8192;

constexpr int FlagField = 7;

// Bytes taken by the UTF-8 character that starts with `lead`.
qsizetype CharacterLength(unsigned char lead) {
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

QString ReadClassEntry(const QString& messageClass) {
    QString value;
    GetPrivateProfileString(CustomMessagesSection, messageClass, QString(), value, EntryBufferSize, MailClientFile);
    return value;
}

std::optional<FlagBytes> LaunchOnOpenFlagIn(const QByteArray& value) {
    qsizetype fieldStart = 0;
    for (int field = 1; field < FlagField; ++field) {
        const qsizetype sep = value.indexOf(';', fieldStart);
        if (sep < 0)
            return std::nullopt;
        fieldStart = sep + 1;
    }
    qsizetype fieldEnd = value.indexOf(';', fieldStart);
    if (fieldEnd < 0)
        fieldEnd = value.size();
    if (fieldStart >= fieldEnd)
        return std::nullopt;
    const qsizetype second = fieldStart + CharacterLength(uchar(value[fieldStart]));
    if (second >= fieldEnd)
        return std::nullopt;
    return FlagBytes{second, std::min(CharacterLength(uchar(value[second])), fieldEnd - second)};
}

std::optional<bool> LaunchOnOpenOf(const QByteArray& value) {
    const auto flag = LaunchOnOpenFlagIn(value);
    if (!flag)
        return std::nullopt;
    return flag->length == 1 && value[flag->start] == '1';
}

std::optional<bool> LaunchOnOpenOf(const QString& value) {
    return LaunchOnOpenOf(value.toUtf8());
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
