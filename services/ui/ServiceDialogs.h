#pragma once

// The dialogs of the mail services, installed at start-up by the program (the widgets live in the gui
// library; the services call them through mail/MailDialogs.h and their own small interfaces).

namespace callnote::services::ui {

// Installs the dialogs every service shares (pick list, address book) and, for each row of
// MailServices() that has dialogs of its own, those.
void InstallServiceDialogs();

} // namespace callnote::services::ui
