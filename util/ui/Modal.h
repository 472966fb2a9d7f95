#pragma once

// Runs a modal dialog. In tests a queued handler drives the shown dialog instead of a nested event
// loop; with none queued in test mode the dialog is recorded as unanswered and rejected at once.

#include <QString>
#include <QStringList>
#include <functional>

class QDialog;

namespace callnote::util {

// Shows `dialog` modally and returns its result (QDialog::Accepted or Rejected).
int ExecModal(QDialog& dialog);

namespace modals {
// The handler gets the dialog already shown; it clicks and types as a person would. When it returns
// with the dialog still visible, the dialog is rejected.
using Handler = std::function<void(QDialog&)>;
void SetTestMode(bool on);
void QueueHandler(Handler handler);
int PendingHandlers();
// Window titles of dialogs that found no handler in test mode, since the last call.
QStringList TakeUnanswered();
void Reset();
} // namespace modals

} // namespace callnote::util
