#include "mail/MailDialogs.h"

#include "util/DeskSlots.h"

#include <utility>

namespace callnote::mail {
namespace {
// Per desk: the dialogs belong with the desk whose service shows them.
struct DeskDialogs {
    std::unique_ptr<MailDialogs> dialogs;
};
std::unique_ptr<MailDialogs>& Installed() {
    return util::DeskSlot<DeskDialogs>().dialogs;
}
struct DeskChooser {
    ServiceChooser chooser;
    bool chosen = false;
};
DeskChooser& Chooser() {
    return util::DeskSlot<DeskChooser>();
}
} // namespace

MailDialogs* Dialogs() {
    return Installed().get();
}
void SetMailDialogs(std::unique_ptr<MailDialogs> dialogs) {
    Installed() = std::move(dialogs);
}

void SetServiceChooser(ServiceChooser chooser) {
    Chooser().chooser = std::move(chooser);
}
const ServiceChooser& CurrentServiceChooser() {
    return Chooser().chooser;
}
bool ChooseMailService(UiParam parent) {
    // Copied: the chooser may be replaced while its dialog is open.
    const ServiceChooser chooser = Chooser().chooser;
    if (!chooser || !chooser(parent))
        return false;
    Chooser().chosen = true;
    return true;
}
bool TakeServiceChosen() {
    return std::exchange(Chooser().chosen, false);
}

} // namespace callnote::mail
