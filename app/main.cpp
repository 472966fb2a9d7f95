// The callnote program: the message desk's one window.

#include "app/Settings.h"
#include "app/State.h"
#include "app/ui/StartFromCommandLine.h"
#include "app/ui/StartUp.h"
#include "platform/mailkit/ui/ServiceDialogs.h"
#include "util/ui/PromptDialogs.h"
#include "windows/MainMsg.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QSocketNotifier>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace {

void DescribeCommandLine(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("Callnote: take telephone messages for colleagues and send them through the office mail."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("parameter-block"),
                                 QStringLiteral("Launch request of the mail client: 1 to 4 hexadecimal digits."),
                                 QStringLiteral("[parameter-block]"));
}

// --help and --version work without a display.
bool AsksForHelpOrVersion(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        for (const char* option : {"-h", "--help", "-?", "--help-all", "-v", "--version"})
            if (std::strcmp(argv[i], option) == 0)
                return true;
    }
    return false;
}

void Describe(QCoreApplication& app) {
    QCoreApplication::setApplicationName(QStringLiteral("callnote"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CALLNOTE_VERSION));
    QCommandLineParser parser;
    DescribeCommandLine(parser);
    parser.process(app);
}

// The end of the desktop session (SIGTERM, SIGHUP) or Ctrl+C ends the program as Exit does: the mail
// session is logged off, the caller store closed and "PokeHWND" set back to "0". The handler only writes
// to a pipe; the exit runs on the user-interface thread.
int signalPipe[2] = {-1, -1};

void OnEndSignal(int) {
    const char byte = 1;
    (void)!write(signalPipe[1], &byte, 1);
}

void EndOnSignals(QApplication& app) {
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [notifier] {
        char byte = 0;
        (void)!read(signalPipe[0], &byte, 1);
        notifier->setEnabled(false);
        if (auto* window = callnote::app::MainWindow(); window && window->isVisible())
            window->close();
        else
            QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGHUP, SIGINT})
        sigaction(sig, &action, nullptr);
}

} // namespace

// The resources live in a static library: the linker keeps them only when asked by name, and the macro
// must be used outside any namespace.
static void LoadProgramIcon() {
    Q_INIT_RESOURCE(icons);
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/callnote-%1.png").arg(size));
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.callnote.Callnote"));
}

int main(int argc, char** argv) {
    if (AsksForHelpOrVersion(argc, argv)) {
        QCoreApplication app(argc, argv);
        Describe(app); // prints and exits
        return 0;
    }
    // Qt scales by whole factors only; 120 dots per inch is the program's own "large fonts" layout.
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication app(argc, argv);
    Describe(app);
    LoadProgramIcon();
    EndOnSignals(app);
    callnote::util::InstallPromptDialogs();
    callnote::platform::mailkit::ui::InstallServiceDialogs();
    using callnote::app::StartOutcome;
    const auto outcome = callnote::app::StartFromCommandLine(callnote::app::CommandLineOf(QApplication::arguments()),
                                                             [] { callnote::app::StartUp(); });
    if (outcome == StartOutcome::End)
        return 0;
    // A failed logon has already run the exit routine.
    if (callnote::app::State().ExitRunning) {
        callnote::app::CloseMainWindow();
        return 0;
    }
    // The window may be a standalone notifier's instead of the main window.
    if (auto* window = callnote::app::MainWindow())
        QObject::connect(window, &callnote::windows::MainMsg::ExitRequested, &app, &QCoreApplication::quit,
                         Qt::QueuedConnection);
    const int result = QApplication::exec();
    callnote::app::CloseMainWindow();
    return result;
}
