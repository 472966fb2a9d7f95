#pragma once

// The real message boxes and the input box behind the prompt layer.

#include <QString>

class QWidget;

namespace callnote::util {

// Lets every prompt asked through util::MsgBox / util::Ask show a real window.
void InstallPromptDialogs();

// Asks for one line of text. The title, when not empty, replaces the program title as caption; the
// default text, when not empty, is shown selected in the box. Empty text unless the user pressed OK.
QString ShowInputBox(const QString& prompt, const QString& title, const QString& defaultText, QWidget* parent);

} // namespace callnote::util
