#pragma once

// The program's entry point: read the mail client's launch request, hand it to the copy already running,
// show the standalone notifier for a delivery, or become the running copy through StartUp.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace callnote::startup {

// Turns this process into the running copy (shows the main window, logs on, first fetch).
using StartUpFunction = std::function<void()>;

enum class StartOutcome {
    End, // this copy handed its request over (or brought a notifier forward): end the process now
    Run, // a window of this copy is open: run the event loop
};

// The command line as the launch request sees it: the arguments after the program's name, joined by one
// blank ("" when there are none).
QString CommandLineOf(const QStringList& arguments);

// Runs before any window exists.
StartOutcome StartFromCommandLine(const QString& commandLine, const StartUpFunction& startUp);

// A plain start: hands a request to bring it forward to a running copy (End), or runs StartUp here (Run).
StartOutcome StartNormally(const StartUpFunction& startUp);

// Closes the standalone notifier, whatever fails, and ends the process.
void EndStandalone(QWidget* notifier);

} // namespace callnote::startup
