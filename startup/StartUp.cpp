#include "startup/StartUp.h"

#include "app/Settings.h"
#include "app/State.h"
#include "deskmail/Fetch.h"
#include "deskmail/Session.h"
#include "mail/QuickStart.h"
#include "util/DeskSlots.h"
#include "util/ui/BusyCursor.h"
#include "util/ui/Display.h"
#include "windows/IconTagList.h"
#include "windows/MainMsg.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <memory>
#include <optional>

namespace callnote::startup {
namespace {

// Per desk: each desk has its main window.
struct DeskWindow {
    std::unique_ptr<windows::MainMsg> window;
};
std::unique_ptr<windows::MainMsg>& Window() {
    return util::DeskSlot<DeskWindow>().window;
}

windows::MainMsg& CreateMainWindow() {
    Window() = std::make_unique<windows::MainMsg>();
    return *Window();
}

} // namespace

windows::MainMsg* MainWindow() {
    return Window().get();
}

void CloseMainWindow() {
    Window().reset();
}

std::unique_ptr<windows::MainMsg> TakeMainWindow() {
    return std::move(Window());
}

void StartUp() {
    // 1. The busy pointer over the whole screen until the window has shown itself.
    std::optional<util::BusyCursor> screenBusy(std::in_place);

    // 2. The program's title in task bars and switchers is the desktop entry's name ("Callnote", named by
    //    setDesktopFileName). No application display name is set: the window system would append it to
    //    every caption ("Forward Message — Callnote"), and the captions are fixed texts.

    // 3. The program's own directory (the home of its logs, pick list and caller database). The help
    //    file, the settings file's name and the line break are fixed values.
    QDir().mkpath(app::AppDirectory());

    // 4.
    util::DetectLargeFonts();

    // 5. Creating the window runs its load.
    windows::MainMsg& window = CreateMainWindow();
    window.setWindowTitle(app::ProgramTitle);
    window.Load();

    // 6.
    window.show();

    // 7. From here the busy pointer covers the main window only; the window paints before the slow steps.
    screenBusy.reset();
    util::WindowBusyCursor windowBusy(window);
    QCoreApplication::processEvents();

    // 8.
    app::LoadSettings(app::CurrentSettings());

    // 9.
    window.LayOutPendingList();

    // 10.
    window.LoadRecipientPickList();

    // 11. A failed logon has ended the program. The first logon may list what the service knew from its
    // last run at once and check it meanwhile; a re-login lists the store itself.
    if (auto* quick = mail::QuickStartOf(mail::Mapi())) {
        quick->StartFromWhatIsKnown(true);
        quick->ListNewestFirst(std::size_t(window.lbMsgs()->RowsInView()),
                               app::MessageClass); // the fetch of step 15 shows these
    }
    const bool loggedOn = mail::MailLogon(window);
    // The logon may have gone over to another service (a changed profile): the one it used now.
    if (auto* quick = mail::QuickStartOf(mail::Mapi()))
        quick->StartFromWhatIsKnown(false);
    if (!loggedOn)
        return;

    // 12.
    mail::HideMailSpooler();

    // 13.
    app::State().MinuteCounter = 1;
    window.ListenForCalls();

    // 14.
    window.ClearSelection();

    // 15. The newest rows are shown first and the rest after the paint. Deliveries from the watch's
    // setting on wake the window; the fetch that follows it sees everything before.
    window.FetchFirstScreenful();
    window.FetchWhenChecked();

    // 16.
    if (app::State().LaunchCommand == 1 && !app::State().LaunchMessageId.isEmpty())
        mail::ShowPhoneMessageById(window, app::State().LaunchMessageId);

    // 17.
    if (!window.isMinimized()) {
        if (window.lbMsgs()->ListCount() > 0)
            window.lbMsgs()->setFocus();
        else
            window.tbField(message::To)->setFocus();
    }

    // 18. The window's own pointer comes back as windowBusy goes.
}

} // namespace callnote::startup
