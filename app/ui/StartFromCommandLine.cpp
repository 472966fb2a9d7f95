#include "app/ui/StartFromCommandLine.h"

#include "app/LaunchRequest.h"
#include "app/State.h"
#include "platform/handoff/Sender.h"
#include "windows/frmStubNotifier.h"

#include <QApplication>
#include <QCursor>

namespace callnote::app {
namespace {

// The hourglass for as long as this copy decides; released early where StartUp takes the pointer over.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { Release(); }
    void Release() {
        if (held_) {
            held_ = false;
            QApplication::restoreOverrideCursor();
        }
    }

private:
    bool held_ = true;
};

void RunStartUp(const StartUpFunction& startUp, int command, const QString& messageId) {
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
    BusyPointer busy;
    const auto handle = BlockHandleOf(commandLine);
    if (!handle) {
        busy.Release();
        return StartNormally(startUp);
    }
    const LaunchRequest request = ReadLaunchRequest(*handle);
    if (HandOffToRunningCopy(request))
        return StartOutcome::End;
    if (request.Operation == 7) {
        if (const auto window = platform::handoff::FindWindowByTitle(windows::StubNotifierTitle)) {
            platform::handoff::ShowWindow(*window);
            return StartOutcome::End;
        }
        auto* notifier = new windows::frmStubNotifier(startUp);
        notifier->ListenForOtherCopies();
        notifier->show();
        return StartOutcome::Run;
    }
    busy.Release();
    RunStartUp(startUp, request.Operation, request.MessageId);
    return StartOutcome::Run;
}

StartOutcome StartNormally(const StartUpFunction& startUp) {
    BusyPointer busy;
    if (HandOffToRunningCopy(LaunchRequest{}))
        return StartOutcome::End;
    busy.Release();
    RunStartUp(startUp, 0, QString());
    return StartOutcome::Run;
}

void EndStandalone(QWidget* notifier) {
    if (notifier)
        notifier->close();
    QCoreApplication::exit(0);
}

} // namespace callnote::app
