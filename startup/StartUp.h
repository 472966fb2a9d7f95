#pragma once

// Start-up: turns a launched program into a running message desk with its main window.

#include <memory>

namespace callnote::windows {
class MainMsg;
}

namespace callnote::startup {

// Runs once, when this launch is to become the running copy; LaunchCommand and LaunchMessageId are
// already set (0 and "" for a plain start). Returns to the event loop.
void StartUp();

// The current desk's main window that StartUp made, or null before it ran.
windows::MainMsg* MainWindow();
// Destroys the current desk's main window (at the end of the program, and between tests).
void CloseMainWindow();
// Hands the current desk's main window over to the caller, who then decides when it goes.
std::unique_ptr<windows::MainMsg> TakeMainWindow();

} // namespace callnote::startup
