// The callnote program: the message desk's one window.

#include "app/Settings.h"
#include "app/State.h"
#include "services/ui/ServiceDialogs.h"
#include "startup/StartFromCommandLine.h"
#include "startup/StartUp.h"
#include "util/Languages.h"
#include "windows/MainMsg.h"
#include "windows/PromptDialogs.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QSocketNotifier>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The program's own options are --help and --version. Any other command line that is no launch request is
// a plain start, however it looks: a desktop entry or a mail client may pass what it likes.
enum class OwnOption { None, Help, Version };

// Qt's own options that take the next argument as their value (QGuiApplication, QApplication and the xcb
// platform); "callnote -qwindowtitle --help" is a plain start with that title.
bool IsQtOptionWithValue(const char* arg) {
    if (arg[0] != '-')
        return false;
    const char* name = arg[1] == '-' ? arg + 2 : arg + 1;
    for (const char* option : {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                               "qwindowicon", "qwindowtitle", "session", "style", "stylesheet", "display", "geometry",
                               "title", "name", "visual", "ncols", "cmap", "im", "inputstyle"})
        if (std::strcmp(name, option) == 0)
            return true;
    return false;
}

// Read before any application object exists, so that --help and --version work without a display.
OwnOption OwnOptionOf(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (IsQtOptionWithValue(argv[i])) {
            ++i;
            continue;
        }
        if (std::strcmp(argv[i], "--help") == 0)
            return OwnOption::Help;
        if (std::strcmp(argv[i], "--version") == 0)
            return OwnOption::Version;
    }
    return OwnOption::None;
}

void Describe() {
    QCoreApplication::setApplicationName(QStringLiteral("callnote"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CALLNOTE_VERSION));
}

// Prints and exits.
void Answer(OwnOption option) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Callnote: take telephone messages for colleagues and send them by mail."));
    parser.addOption(QCommandLineOption(QStringLiteral("help"), QStringLiteral("Displays this help.")));
    parser.addOption(QCommandLineOption(QStringLiteral("version"), QStringLiteral("Displays version information.")));
    // Qt wraps an argument's name at the width of the longest option name: a short name keeps it whole.
    parser.addPositionalArgument(QStringLiteral("block"),
                                 QStringLiteral("The mail client's launch request (the parameter block):\n"
                                                "1 to 4 hexadecimal digits."),
                                 QStringLiteral("[block]"));
    if (option == OwnOption::Version)
        parser.showVersion();
    parser.showHelp(0);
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
        if (auto* window = callnote::startup::MainWindow(); window && window->isVisible())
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
    if (const OwnOption option = OwnOptionOf(argc, argv); option != OwnOption::None) {
        QCoreApplication app(argc, argv);
        Describe();
        Answer(option);
    }
    // Qt scales by whole factors only; 120 dots per inch is the program's own "large fonts" layout.
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication app(argc, argv);
    Describe();
    callnote::util::InstallTranslations();
    LoadProgramIcon();
    EndOnSignals(app);
    callnote::util::InstallPromptDialogs();
    callnote::services::ui::InstallServiceDialogs();
    using callnote::startup::StartOutcome;
    const auto outcome = callnote::startup::StartFromCommandLine(
        callnote::startup::CommandLineOf(QApplication::arguments()), [] { callnote::startup::StartUp(); });
    if (outcome == StartOutcome::End)
        return 0;
    // A failed logon has already run the exit routine.
    if (callnote::app::State().ExitRunning) {
        callnote::startup::CloseMainWindow();
        return 0;
    }
    // The window may be a standalone notifier's instead of the main window.
    if (auto* window = callnote::startup::MainWindow())
        QObject::connect(window, &callnote::windows::MainMsg::ExitRequested, &app, &QCoreApplication::quit,
                         Qt::QueuedConnection);
    const int result = QApplication::exec();
    callnote::startup::CloseMainWindow();
    return result;
}
