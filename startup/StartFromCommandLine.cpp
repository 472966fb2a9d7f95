/*
 * Decides whether this process ends or goes on to run its event loop. A command line without a
 * block handle takes the plain start; otherwise the request is read and offered to a running copy
 * first. Only when none takes it does this process show the notifier (operation 7) or run StartUp.
 */
#include "startup/StartFromCommandLine.h"

#include "app/State.h"
#include "launch/LaunchRequest.h"
#include "platform/handoff/Sender.h"
#include "startup/frmStubNotifier.h"
#include "util/BusyCursor.h"

#include <QCoreApplication>

namespace callnote::startup {
namespace {

void RunStartUp(const StartUpFunction& startUp, int command, const QString& messageId) {
    // Stored before the call because StartUp takes no arguments; a plain start stores 0 and an
    // empty id.
    app::State().LaunchCommand = command;
    app::State().LaunchMessageId = messageId;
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
    const auto handle = launch::BlockHandleOf(commandLine);
    if (!handle) {
        // StartNormally sets a busy cursor of its own, so this one is given back first.
        busy.Restore();
        return StartNormally(startUp);
    }
    const launch::LaunchRequest request = launch::ReadLaunchRequest(*handle);
    if (launch::HandOffToRunningCopy(request))
        return StartOutcome::End;
    if (request.Operation == 7) {
        // A notifier window that is already open is brought forward, so no second one appears.
        if (const auto window = platform::handoff::FindWindowByTitle(startup::StubNotifierTitle)) {
            platform::handoff::ShowWindow(*window);
            return StartOutcome::End;
        }
        auto* notifier = new startup::frmStubNotifier(startUp);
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
    if (launch::HandOffToRunningCopy(launch::LaunchRequest{}))
        return StartOutcome::End;
    busy.Restore();
    RunStartUp(startUp, 0, QString());
    return StartOutcome::Run;
}

void EndStandalone(QWidget* notifier) {
    if (notifier)
        notifier->close();
    // Reached with a null notifier too; it only tells the event loop to leave with code 0, and
    // control returns to the caller.
    QCoreApplication::exit(0);
}

} // namespace callnote::startup
