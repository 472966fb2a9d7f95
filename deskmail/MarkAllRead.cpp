/*
 * Walks the pending list, reads each unread row's message through the desk's mail session, and
 * brings the row mark, the shared unread count, the window icon and the call history into step
 * with every read that succeeds.
 */
#include "deskmail/MarkAllRead.h"

#include "app/State.h"
#include "history/HistoryStore.h"
#include "mail/DeskView.h"
#include "util/Prompt.h"

#include <QCoreApplication>

namespace callnote::mail {

void MarkAllPhoneMessagesRead(DeskView& view) {
    BusyPointer busy(view, false);
    auto& state = app::State();
    int failed = 0;
    ULONG lastError = SUCCESS_SUCCESS;
    for (int row = 0; row < view.ListCount(); ++row) {
        if (!view.ListUnread(row))
            continue;
        const QString id = view.ListId(row);
        MapiMessage msg;
        MapiRecipDesc originator;
        std::vector<MapiRecipDesc> recips;
        std::vector<MapiFileDesc> files;
        const ULONG result = Mapi().MAPIReadMail(state.MailSession, 0, id, 0, 0, msg, originator, recips, files);
        // A failure does not end the loop. Only the last code is kept, so after three failures the
        // box shows 3 and the third one's code.
        if (result != SUCCESS_SUCCESS) {
            ++failed;
            lastError = result;
            continue;
        }
        view.SetRowUnread(row, false);
        // Keeps the count from dropping below zero.
        if (state.UnreadCount > 0)
            --state.UnreadCount;
        // A message without note text still counts as read but adds nothing to the history.
        if (!msg.NoteText.isEmpty())
            callers::HistoryMessageRead(message::ParseMessageText(msg.NoteText, originator.Name), id,
                                        callers::ReceivedTime(msg.DateReceived));
    }
    if (state.UnreadCount < 1)
        view.SetUnreadIcon(false);
    if (failed > 0)
        util::MsgBox(QCoreApplication::translate("Desk", "%1 phone message(s) could not be marked read.  Error No.")
                             .arg(failed) +
                         CodeText(lastError),
                     util::Buttons::Ok, util::Icon::Exclamation, QString(), 1, reinterpret_cast<void*>(view.Parent()));
}

} // namespace callnote::mail
