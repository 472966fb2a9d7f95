/*
 * Sorts the text given to a launcher call by its form and turns it into a service id. A service id
 * passes straight through; a path or a Message-ID goes to the installed resolver, whose answer is
 * checked before it is returned. SetIdResolver must therefore run before either of those two forms
 * can be resolved.
 */
#include "platform/launcher/LaunchId.h"

namespace callnote::platform::launcher {
namespace {

// Process-wide: the launcher program resolves the ids it is handed without running any desk.
IdResolver& Resolver() {
    // Empty until SetIdResolver fills it, which ResolveLaunchId tests before calling it.
    static IdResolver resolver;
    return resolver;
}

bool IsIdChar(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char('-');
}

} // namespace

bool IsServiceId(const QString& id) {
    if (id.size() < 16 || id.size() > 99)
        return false;
    for (QChar c : id)
        if (!IsIdChar(c))
            return false;
    return true;
}

IdForm ClassifyLaunchId(const QString& given) {
    if (given.isEmpty())
        return IdForm::Invalid;
    // The slash is tested before the at sign, so a path with "@" in a folder name is still a path.
    // Neither character can occur in a service id.
    if (given.contains(QLatin1Char('/')))
        return IdForm::MaildirPath;
    if (given.contains(QLatin1Char('@')))
        return IdForm::HeaderId;
    return IsServiceId(given) ? IdForm::ServiceId : IdForm::Invalid;
}

void SetIdResolver(IdResolver resolver) {
    Resolver() = std::move(resolver);
}

std::optional<QString> ResolveLaunchId(const QString& given, QString& error) {
    const IdForm form = ClassifyLaunchId(given);
    switch (form) {
    case IdForm::ServiceId:
        return given;
    case IdForm::Invalid:
        error = QStringLiteral("\"%1\" is not a message id, a Maildir file or a Message-ID").arg(given);
        return std::nullopt;
    case IdForm::MaildirPath:
    case IdForm::HeaderId:
        break;
    }
    if (!Resolver()) {
        error =
            QStringLiteral("this build cannot look \"%1\" up in the mail service; give the message's id").arg(given);
        return std::nullopt;
    }
    auto id = Resolver()(form, given, error);
    // Only a returned id is checked here; when the resolver returns none, the error it set stays.
    if (id && !IsServiceId(*id)) {
        error = QStringLiteral("the mail service gave no usable id for \"%1\"").arg(given);
        return std::nullopt;
    }
    return id;
}

} // namespace callnote::platform::launcher
