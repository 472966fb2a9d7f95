#include "deskmail/SaveDeleteForward.h"

#include "app/Settings.h"
#include "app/State.h"
#include "deskmail/Fetch.h"
#include "deskmail/Send.h"
#include "history/HistoryStore.h"
#include "logs/MessageLog.h"
#include "mail/DeskView.h"
#include "util/Prompt.h"

#include <QCoreApplication>

namespace callnote::mail {
namespace {

void* ParentWindow(const DeskView& view) {
    return reinterpret_cast<void*>(view.Parent());
}

// Forwarding is set for the whole forward and cleared on every way out of it.
class ForwardingScope {
public:
    ForwardingScope() { app::State().Forwarding = true; }
    ~ForwardingScope() { End(); }
    void End() { app::State().Forwarding = false; }
};

} // namespace

void SavePhoneMessage(DeskView& view) {
    BusyPointer busy(view, false);
    auto& state = app::State();
    if (const int row = view.ListIndex(); row >= 0)
        state.CurrentMessageId = view.ListId(row);
    if (state.CurrentMessageId.isEmpty())
        return;

    MapiMessage msg;
    MapiRecipDesc originator;
    std::vector<MapiRecipDesc> recips;
    std::vector<MapiFileDesc> files;
    ULONG result =
        Mapi().MAPIReadMail(state.MailSession, 0, state.CurrentMessageId, 0, 0, msg, originator, recips, files);
    if (result != SUCCESS_SUCCESS) {
        util::MsgBox(QCoreApplication::translate("Desk", "Error Saving Message.  Error No. ") + CodeText(result),
                     util::Buttons::Ok, util::Icon::None, QString(), 1, ParentWindow(view));
        return;
    }
    const message::PhoneMessage form = view.Form();
    msg.Reserved = 0;
    msg.Subject = message::BuildSubject(form);
    msg.NoteText = message::BuildMessageText(form);
    QString id = state.CurrentMessageId;
    result = Mapi().MAPISaveMail(state.MailSession, view.Parent(), msg, recips, files, 0, 0, id);
    if (result != SUCCESS_SUCCESS) {
        util::MsgBox(QCoreApplication::translate("Desk", "There was an error saving this message.  Error #") +
                         CodeText(result),
                     util::Buttons::Ok, util::Icon::None, QString(), 1, ParentWindow(view));
        return;
    }
    callers::HistoryMessageSaved(form, id);
    FetchPhoneMessages(view, true);
}

void DeletePhoneMessage(DeskView& view) {
    auto& state = app::State();
    const int selected = view.ListIndex();
    if (selected < 0 && state.CurrentMessageId.size() < 16) {
        util::MsgBox(QCoreApplication::translate("Desk", "Select a message to delete"), util::Buttons::Ok,
                     util::Icon::Exclamation, QString(), 1, ParentWindow(view));
        FocusUnlessMinimized(view, FocusTarget::PendingList);
        return;
    }
    // While the question or a log error box is open, a fetch can run (a delivery notice, the minute
    // tick) and put new rows above this one. What goes, and what is logged, is the message the user
    // confirmed: held by its id and its form from here on, its row looked up again afterwards.
    const QString id = selected >= 0 ? view.ListId(selected) : state.CurrentMessageId;
    const message::PhoneMessage confirmed = view.Form();
    if (app::CurrentSettings().ConfirmDeletes != 0) {
        const auto answer =
            util::MsgBox(QCoreApplication::translate("Desk", "Are You Sure You Want To Delete This Message?"),
                         util::Buttons::YesNoCancel, util::Icon::Question,
                         QCoreApplication::translate("Desk", "Delete Message"), 1, ParentWindow(view));
        if (answer != util::Answer::Yes) {
            FocusUnlessMinimized(view, FocusTarget::PendingList);
            return;
        }
    }
    // Opened before the log line is written, so that a first start takes in the log as it was.
    callers::DeskHistory();
    logs::LogDeletedMessage(confirmed);
    int row = -1;
    if (selected >= 0) {
        for (int r = 0; r < view.ListCount() && row < 0; ++r)
            if (view.ListId(r) == id)
                row = r;
    }
    state.CurrentMessageId = id;
    if (row >= 0)
        view.RemoveRow(row);
    const ULONG result = Mapi().MAPIDeleteMail(state.MailSession, view.Parent(), id, 0, 0);
    if (result != SUCCESS_SUCCESS) {
        util::MsgBox(QCoreApplication::translate("Desk", "Error Deleting Message.  Error No. ") + CodeText(result),
                     util::Buttons::Ok, util::Icon::None, QString(), 1, ParentWindow(view));
        view.ClearSelection();
        FetchPhoneMessages(view, true);
        return;
    }
    callers::HistoryMessageDeleted(confirmed, id);
    view.ClearSelection();
    if (view.ListCount() > 0) {
        // The row above, or the top row, as the person sees the list: a row a filter hides is passed over,
        // so that nothing out of sight is opened and marked read.
        if (row >= 0) {
            int next = -1;
            for (int r = row - 1; r >= 0 && next < 0; --r)
                if (view.ListRowShown(r))
                    next = r;
            for (int r = row; r < view.ListCount() && next < 0; ++r)
                if (view.ListRowShown(r))
                    next = r;
            if (next >= 0)
                view.SelectRow(next);
        }
        FocusUnlessMinimized(view, FocusTarget::PendingList);
    } else {
        FocusUnlessMinimized(view, FocusTarget::DateField);
    }
}

void ForwardPhoneMessage(DeskView& view) {
    ForwardingScope forwarding;
    QString resolved;
    for (;;) {
        util::Prompt ask;
        ask.kind = util::Prompt::Input;
        ask.text = QStringLiteral("Type Name of Person to Receive Message");
        ask.caption = QStringLiteral("Forward Message");
        ask.parent = ParentWindow(view);
        const util::Reply reply = util::Ask(ask);
        const QString name = reply.answer == util::Answer::Ok ? reply.text : QString();
        if (name.isEmpty())
            return;
        resolved = ResolveRecipientNames(view, name);
        if (!resolved.isEmpty())
            break;
        if (util::MsgBox(QCoreApplication::translate("Desk", "Invalid Mail Recipient.  Try Again?"),
                         util::Buttons::YesNoCancel, util::Icon::Question,
                         QCoreApplication::translate("Desk", "Invalid Recipient"), 1,
                         ParentWindow(view)) != util::Answer::Yes)
            return;
    }

    const message::PhoneMessage before = view.Form();
    const QString originalTo = before[message::To];
    const QString note = before[message::Note];
    const message::ForwardedNotes notes = message::ForwardNote(originalTo, resolved, note);
    view.SetFieldText(message::To, resolved);
    view.SetFieldText(message::Note, notes.outgoing);
    const bool sent = SendPhoneMessage(view);
    forwarding.End();

    // The form shows the message on display again. Only a forward that went out is recorded as one: a
    // failed send keeps the note as it was and leaves the Forwarded box alone.
    view.SetFieldText(message::To, originalTo);
    view.SetFieldText(message::Note, sent ? notes.local : note);
    if (sent && view.IsBoxEnabled(message::ForwardedBox))
        view.SetBox(message::ForwardedBox, true);
}

bool CanRestore(const callers::HistoryRecord& record) {
    return record.direction == callers::HistoryDirection::Received && record.deletedAt.isValid() &&
           !record.mailId.isEmpty();
}

ULONG RestorePhoneMessage(callers::HistoryStore& history, const callers::HistoryRecord& record, UiParam ui) {
    if (!CanRestore(record))
        return MAPI_E_INVALID_MESSAGE;
    const ULONG result = Mapi().MAPIRestoreMail(app::State().MailSession, ui, record.mailId, 0, 0);
    if (result == SUCCESS_SUCCESS && !history.RecordRestored(record.mailId))
        return MAPI_E_FAILURE;
    return result;
}

} // namespace callnote::mail
