#pragma once

// The message a launcher call names, given as the mail service's id, as the message's Maildir file, or as
// its Message-ID header, and how it becomes the service's id.

#include <QString>
#include <functional>
#include <optional>

namespace callnote::platform::launcher {

enum class IdForm {
    ServiceId,   // 16 to 99 letters, digits, "." or "-"
    MaildirPath, // a path to the message's file ("…/new/1700000000.M1P2.host")
    HeaderId,    // a Message-ID ("<abc@example.org>" or "abc@example.org")
    Invalid,
};

IdForm ClassifyLaunchId(const QString& given);
bool IsServiceId(const QString& id);

// Turns a Maildir path or a Message-ID into the service's id; `error` says why when it cannot.
using IdResolver = std::function<std::optional<QString>(IdForm form, const QString& given, QString& error)>;
// Installed by whoever can look messages up in the mail service.
void SetIdResolver(IdResolver resolver);

// The service's id `given` names; none (with `error`) when it cannot be turned into one.
std::optional<QString> ResolveLaunchId(const QString& given, QString& error);

} // namespace callnote::platform::launcher
