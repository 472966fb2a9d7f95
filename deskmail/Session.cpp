#include "deskmail/Session.h"

#include "app/Settings.h"
#include "app/State.h"
#include "callers/CallerStore.h"
#include "deskmail/Fetch.h"
#include "mail/DeskView.h"
#include "mail/MailDialogs.h"
#include "util/Prompt.h"

#include <QCoreApplication>

namespace callnote::mail {
namespace {

// One logon as start-up and re-login make it. A service that throws has not logged on: the logon fails
// with MAPI_E_FAILURE and no session, so the failure is reported like any other instead of letting the
// program run without mail.
ULONG Logon(DeskView& view) {
    LHANDLE session = 0;
    ULONG result = SUCCESS_SUCCESS;
    for (;;) {
        TakeServiceChosen();
        // After a change of profile: the service it now names, not the one the last logon used.
        FollowProfileService();
        session = 0;
        // The logon purges the trash by this, so a changed setting counts from the next logon on.
        SetDeletedKeepDays(app::ReadSettingInt(app::Keys::KeepDeletedDays, DefaultDeletedKeepDays));
        try {
            result = Mapi().MAPILogon(view.Parent(), QString(), QString(), MAPI_LOGON_UI, 0, session);
        } catch (...) {
            result = MAPI_E_FAILURE;
            session = 0;
        }
        // Mail Service... in the logon window kept a new choice: log on through that instead.
        if (result == SUCCESS_SUCCESS || !TakeServiceChosen())
            break;
    }
    app::State().MailSession = session;
    // The logon dialog may have left work for the window (repaints, a click) before the next step.
    QCoreApplication::processEvents();
    return result;
}

void Logoff() {
    try {
        Mapi().MAPILogoff(app::State().MailSession, 0, 0, 0);
    } catch (...) {
    }
}

} // namespace

bool MailLogon(DeskView& view) {
    const ULONG result = Logon(view);
    if (result == SUCCESS_SUCCESS)
        return true;
    if (result != MAPI_USER_ABORT && result != MAPI_E_LOGIN_FAILURE)
        util::MsgBox(QCoreApplication::translate("Desk", "Error logging in to Mail session.  Error #") +
                         CodeText(result),
                     util::Buttons::Ok, util::Icon::Exclamation);
    ExitProgram(view);
    return false;
}

void ReLogin(DeskView& view) {
    LogOnAgain(view, QCoreApplication::translate("Desk", "Are you sure you need to re-login to the mail server?\n\n"
                                                         "You should do so only if your connection to the mail "
                                                         "server has been lost."));
}

void LogOnAgain(DeskView& view, const QString& question) {
    const auto answer = util::MsgBox(question, util::Buttons::OkCancel, util::Icon::Question, QString(), 1,
                                     reinterpret_cast<void*>(view.Parent()));
    if (answer != util::Answer::Ok)
        return;
    Logoff();
    if (Logon(view) != SUCCESS_SUCCESS)
        util::MsgBox(QCoreApplication::translate("Desk", "Login Has Failed."), util::Buttons::Ok,
                     util::Icon::Exclamation);
    HideMailSpooler();
    // Even after a failed logon: the list shows what the store gives now.
    FetchPhoneMessages(view, true);
}

void HideMailSpooler() {}

void ExitProgram(DeskView& view) {
    auto& state = app::State();
    if (state.ExitRunning)
        return;
    state.ExitRunning = true;
    Logoff();
    // The help manual is shown by the desktop's own viewer, which has nothing to be told to close.
    callers::CloseCallerStore();
    view.EndProgram();
}

} // namespace callnote::mail
