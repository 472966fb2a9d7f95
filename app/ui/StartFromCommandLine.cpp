/*
 * Decides what becomes of a launch. A command line that yields no block handle is treated as a
 * plain start; otherwise the request is read and first offered to a running copy. Only when none
 * takes it does this process act itself, as notifier for operation 7 or through StartUp for the
 * rest.
 */
#include "app/ui/StartFromCommandLine.h"

#include "app/LaunchRequest.h"
#include "app/State.h"
#include "platform/handoff/Sender.h"
#include "util/BusyCursor.h"
#include "windows/frmStubNotifier.h"

#include <QCoreApplication>

namespace callnote::app {
namespace {

void RunStartUp(const StartUpFunction& startUp, int command, const QString& messageId) {
    // Both values go into State before startUp runs, since StartUp reads them to choose the
    // message to show.
    State().LaunchCommand = command;
    State().LaunchMessageId = messageId;
    if (startUp)
        startUp();
}

} // namespace

QString CommandLineOf(const QStringList& arguments) {
    return arguments.mid(1).join(QLatin1Char(' '));
}

StartOutcome StartFromCommandLine(const QString& commandLine, const StartUpFunction& startUp) {
    // The hourglass while this copy decides; given back before StartUp, which shows its own.
    util::BusyCursor busy;
    const auto handle = BlockHandleOf(commandLine);
    if (!handle) {
        busy.Restore();
        return StartNormally(startUp);
    }
    const LaunchRequest request = ReadLaunchRequest(*handle);
    if (HandOffToRunningCopy(request))
        return StartOutcome::End;
    if (request.Operation == 7) {
        // A notifier already on screen is brought forward, so a second delivery opens no second
        // window.
        if (const auto window = platform::handoff::FindWindowByTitle(windows::StubNotifierTitle)) {
            platform::handoff::ShowWindow(*window);
            return StartOutcome::End;
        }
        // Made with new because it must outlive this function, into the event loop.
        auto* notifier = new windows::frmStubNotifier(startUp);
        notifier->ListenForOtherCopies();
        notifier->show();
        return StartOutcome::Run;
    }
    busy.Restore();
    RunStartUp(startUp, request.Operation, request.MessageId);
    return StartOutcome::Run;
}

StartOutcome StartNormally(const StartUpFunction& startUp) {
    util::BusyCursor busy;
    if (HandOffToRunningCopy(LaunchRequest{}))
        return StartOutcome::End;
    busy.Restore();
    RunStartUp(startUp, 0, QString());
    return StartOutcome::Run;
}

void EndStandalone(QWidget* notifier) {
    if (notifier)
        notifier->close();
    QCoreApplication::exit(0);
}

} // namespace callnote::app
