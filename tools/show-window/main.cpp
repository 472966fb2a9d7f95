// show-window: opens one window of the program on its own, for pictures of windows that the main window
// does not reach yet or only after long set-up.
//
//   show-window caller-browser [NAME COMPANY PHONE]...
//
// caller-browser stores the callers given (as a sent phone message would) in the caller database of the
// settings in XDG_CONFIG_HOME, creating the database when it is missing, then shows "Browse Callers"
// until it is closed. Caller lookup must be switched on in those settings.

#include "app/Settings.h"
#include "app/State.h"
#include "callers/CallerStore.h"
#include "util/Prompt.h"
#include "windows/Callers.h"
#include "windows/PromptDialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 2 || args[1] != QLatin1String("caller-browser") || (args.size() - 2) % 3 != 0) {
        std::fprintf(stderr, "usage: show-window caller-browser [NAME COMPANY PHONE]...\n");
        return 2;
    }
    using namespace callnote;
    util::InstallPromptDialogs();
    app::LoadSettings(app::CurrentSettings());
    if (app::CurrentSettings().DataEnabled == 0) {
        std::fprintf(stderr, "show-window: caller lookup is off in CNOTE.INI ([Data] DataEnabled=1)\n");
        return 1;
    }
    if (!QFileInfo::exists(app::CurrentSettings().CallerDbPath) && !callers::CreateCallerStore()) {
        std::fprintf(stderr, "show-window: cannot create %s\n", qPrintable(app::CurrentSettings().CallerDbPath));
        return 1;
    }
    callers::OpenCallerStore();
    if (!app::State().CallerStoreOpen) {
        std::fprintf(stderr, "show-window: cannot open the caller database\n");
        return 1;
    }
    for (qsizetype i = 2; i + 2 < args.size(); i += 3)
        callers::SaveCaller(args[i], args[i + 1], args[i + 2]);
    windows::ShowCallerBrowser(nullptr);
    callers::CloseCallerStore();
    return 0;
}
