#pragma once

// The mailroom's own dialogs: logon, the pick list for an ambiguous name, and the address book. Each is
// shown through util::ExecModal. Object names of the controls, for tests and accessibility:
//   logon:        "folder", "browse", "mailbox", "createMine", "problem", "buttons"
//   pick list:    "candidates", "buttons"
//   address book: "people", "chosen", "add", "remove", "buttons"

#include "mail/MailDialogs.h"

namespace callnote::platform::mailroom {

class MailroomDialogs final : public mail::MailDialogs {
public:
    bool Logon(mail::UiParam parent, mail::LogonForm& form) override;
    std::optional<std::size_t> PickName(mail::UiParam parent, const QString& typed,
                                        const std::vector<mail::MailPerson>& candidates) override;
    std::optional<std::vector<std::size_t>> Address(mail::UiParam parent, const QString& caption, const QString& label,
                                                    const std::vector<mail::MailPerson>& people) override;
};

} // namespace callnote::platform::mailroom
