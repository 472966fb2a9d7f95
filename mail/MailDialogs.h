#pragma once

// The dialogs a mail service shows for itself: its logon dialog, the pick list for a name that matches
// several people, and the address book. The service calls them through this interface; the widgets
// live in the gui library, which installs them with InstallMailDialogs() at start-up. Without installed
// dialogs a call that would need one fails as if the user had not been asked.

#include "mail/Mapi.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace callnote::mail {

struct MailPerson {
    QString displayName;
    QString mailbox;
    bool operator==(const MailPerson&) const = default;
};

// What the logon dialog shows and returns.
struct LogonForm {
    QString folder;          // in: the folder offered first; out: the folder chosen
    QString mailbox;         // in: the mailbox offered first; out: the mailbox chosen
    bool createMine = false; // out: the user asked for a new mailbox of their own
    MailPerson me;           // the person logged in to the computer, for "create my mailbox"
    QString problem;         // in: why the dialog is shown again (empty the first time)
    // The people of the mailroom in a folder (empty when the folder holds none).
    std::function<std::vector<MailPerson>(const QString& folder)> people;
};

class MailDialogs {
public:
    virtual ~MailDialogs() = default;
    // False when cancelled.
    virtual bool Logon(UiParam parent, LogonForm& form) = 0;
    // The index of the chosen candidate, or nullopt when cancelled.
    virtual std::optional<std::size_t> PickName(UiParam parent, const QString& typed,
                                                const std::vector<MailPerson>& candidates) = 0;
    // The indexes of the chosen people in the order chosen, or nullopt when cancelled.
    virtual std::optional<std::vector<std::size_t>>
    Address(UiParam parent, const QString& caption, const QString& label, const std::vector<MailPerson>& people) = 0;
};

// The current desk's installed dialogs, or null.
MailDialogs* Dialogs();
void SetMailDialogs(std::unique_ptr<MailDialogs> dialogs);

// Installs the widget dialogs for the current desk (defined in the gui library).
void InstallMailDialogs();

// Options > Mail Service... as a service's logon window offers it, so that a profile that cannot log on
// (a wrong port, a server gone) is mended from inside the program rather than by editing MAILPROF.INI.
// True when a new choice was kept: the logon window then closes as cancelled, and the session logs on
// again through whatever service the profile now names. Installed per desk by the windows; null for none.
using ServiceChooser = std::function<bool(UiParam parent)>;
void SetServiceChooser(ServiceChooser chooser);
const ServiceChooser& CurrentServiceChooser();
// Runs the chooser and remembers a kept choice until the session takes it.
bool ChooseMailService(UiParam parent);
// True once after the chooser kept a choice.
bool TakeServiceChosen();

} // namespace callnote::mail
