#pragma once

// The small box a mail call shows once it has waited a while for its server: what is waited for, and
// Cancel. Shown through the modal layer (util/ui/Modal.h), so tests press Cancel the way a person would.

#include <functional>

class QDialog;

namespace callnote::platform::mailkit {
class CallControl;
}

namespace callnote::platform::mailkit::ui {

// The box's object names, for tests: the dialog "MailWaitBox", its text "laWaiting", its button "cbCancel".
void InstallWaitBox();
// The box itself, as InstallWaitBox hands it to the mail calls; open on its own for the screen-reader walk.
void ShowWaitBox(CallControl& control, const std::function<bool()>& finished);

} // namespace callnote::platform::mailkit::ui
