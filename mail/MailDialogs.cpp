#include "mail/MailDialogs.h"

#include "util/DeskSlots.h"

namespace callnote::mail {
namespace {
// Per desk: the dialogs belong with the desk whose service shows them.
struct DeskDialogs {
    std::unique_ptr<MailDialogs> dialogs;
};
std::unique_ptr<MailDialogs>& Installed() {
    return util::DeskSlot<DeskDialogs>().dialogs;
}
} // namespace

MailDialogs* Dialogs() {
    return Installed().get();
}
void SetMailDialogs(std::unique_ptr<MailDialogs> dialogs) {
    Installed() = std::move(dialogs);
}

} // namespace callnote::mail
