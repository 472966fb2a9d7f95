#pragma once

// The program's one mail session: the logon at start-up, a re-login on request, and the one way the
// program ends.

#include <QString>

namespace callnote::mail {

class DeskView;

// Logs on with the service's own profile (empty profile name and password, its logon dialog when the
// profile does not say enough). On failure ends the program, with a message unless the user cancelled
// or the service refused the logon, and returns false.
bool MailLogon(DeskView& view);

// Asks first; logs off, logs on again and refreshes the pending list, even when the new logon failed.
// Every logon goes through the service the profile names at that moment, so a change of mail service
// takes effect here without a restart.
void ReLogin(DeskView& view);
// ReLogin with another question: after a deliberate change of the mail service, saying what will happen.
void LogOnAgain(DeskView& view, const QString& question);

// Logs off, closes the main window and ends the program. Runs once: the window's close, which it
// causes itself, returns at once.
void ExitProgram(DeskView& view);

// Hides the mail spooler's window. This platform's mail services have none: nothing to do.
void HideMailSpooler();

} // namespace callnote::mail
