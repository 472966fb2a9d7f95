// A copy of the program for the tests between processes: the real entry point and hand-off, with a bare
// window standing in for the message desk. Every step it takes is appended to
// $XDG_DATA_HOME/callnote/copies.log as "<pid> <event>".

#include "app/State.h"
#include "launch/HandOff.h"
#include "startup/StartFromCommandLine.h"
#include "startup/frmStubNotifier.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QWidget>
#include <fcntl.h>
#include <unistd.h>

namespace app = callnote::app;
namespace launch = callnote::launch;
namespace startup = callnote::startup;

namespace {

// Each event is opened, appended with one write and closed, so nothing sits in a buffer when a
// test ends the copy with SIGKILL, and O_APPEND puts lines from several processes one after
// another. If the open fails, the event is dropped without notice.
void Log(const QString& event) {
    const QString dir = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/callnote");
    QDir().mkpath(dir);
    const QByteArray line = QByteArray::number(qint64(getpid())) + ' ' + event.toUtf8() + '\n';
    const int fd =
        open(QFile::encodeName(dir + QStringLiteral("/copies.log")).constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd >= 0) {
        (void)!write(fd, line.constData(), size_t(line.size()));
        close(fd);
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget* mainWindow = nullptr;
    launch::HandOffChannel channel;
    // The handler uses mainWindow without a null check. That relies on startUp creating the window
    // before it calls channel.Open().
    QObject::connect(&channel, &launch::HandOffChannel::CommandReceived, [&](const QString& text) {
        // The raw text is logged before parsing, so a test can check what was sent apart from what
        // was done: "7" followed by an id gives "received 7<id>" and then "fetch".
        Log(QStringLiteral("received ") + text);
        const launch::HandOffCommand command = launch::ParseHandOffText(text);
        switch (command.action) {
        case launch::HandOffAction::Activate:
            mainWindow->showNormal();
            mainWindow->activateWindow();
            Log(QStringLiteral("activate"));
            break;
        case launch::HandOffAction::ActivateAndOpen:
            mainWindow->showNormal();
            Log(QStringLiteral("open ") + command.messageId);
            break;
        case launch::HandOffAction::Fetch:
            Log(QStringLiteral("fetch"));
            break;
        case launch::HandOffAction::Nothing:
            Log(QStringLiteral("nothing"));
            break;
        }
    });
    const auto startUp = [&] {
        // With no launch command and an empty id this logs "startup 0 " with its trailing space,
        // which the tests compare exactly.
        Log(QStringLiteral("startup %1 %2").arg(app::State().LaunchCommand).arg(app::State().LaunchMessageId));
        mainWindow = new QWidget;
        mainWindow->setWindowTitle(QStringLiteral("Callnote"));
        mainWindow->show();
        const bool listening = channel.Open();
        Log(channel.OnBus() ? QStringLiteral("on bus") : QStringLiteral("not on bus"));
        // StartCopy waits for "listening" by default, so the startup and bus lines are already in
        // the log when it returns, while "run" may still be to come.
        Log(listening ? QStringLiteral("listening") : QStringLiteral("not listening"));
    };
    const auto outcome = startup::StartFromCommandLine(startup::CommandLineOf(QCoreApplication::arguments()), startUp);
    // A copy that ends here never enters the event loop, and without startUp having run, "end" is
    // its only event.
    if (outcome == startup::StartOutcome::End) {
        Log(QStringLiteral("end"));
        return 0;
    }
    // The outcome carries no pointer to a notifier, so it is looked up among the top-level
    // widgets. After a plain start the cast fails for the bare QWidget and nothing is logged.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* notifier = qobject_cast<callnote::startup::frmStubNotifier*>(w)) {
            Log(QStringLiteral("notifier ") + notifier->windowTitle());
            QObject::connect(notifier, &callnote::startup::frmStubNotifier::BroughtForward,
                             [] { Log(QStringLiteral("notifier forward")); });
        }
    // Logged after the notifier's signal is connected, so a test that has seen "run" can expect
    // later "notifier forward" events to be recorded.
    Log(QStringLiteral("run"));
    return application.exec();
}
