#pragma once

// What the call history adds to the main window, beside the specified controls: Edit › Find... (Ctrl+F)
// with its bar over the pending list's frame, Edit › Mark All Read, Options › History..., Options › Calls
// from This Caller, and number recognition in the phone box. None of these keys is used by anything else
// in the window.

class QDialog;
class QLineEdit;
class QMenu;

namespace callnote::windows {

class MainMsg;
class PendingFilter;

void AttachHistoryTools(MainMsg& window, QMenu& edit, QMenu& options);

// The caller browser's "Calls" button, beside the name box: the History window for the caller shown.
void AddCallerHistoryButton(QDialog& browser, QLineEdit& name);

// The window's Find filter (tests).
PendingFilter* PendingFilterOf(const MainMsg& window);

// A phone number typed into the phone box while caller name and company are empty: when the caller store
// or the history knows exactly one caller for it, the two boxes are filled in.
void RecognizeNumber(MainMsg& window);

} // namespace callnote::windows
