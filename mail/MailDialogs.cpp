#include "mail/MailDialogs.h"

namespace callnote::mail {
namespace {
std::unique_ptr<MailDialogs>& Installed() {
    static std::unique_ptr<MailDialogs> dialogs;
    return dialogs;
}
} // namespace

MailDialogs* Dialogs() {
    return Installed().get();
}
void SetMailDialogs(std::unique_ptr<MailDialogs> dialogs) {
    Installed() = std::move(dialogs);
}

} // namespace callnote::mail
