#include "deskmail/Fetch.h"

#include "app/Settings.h"
#include "app/State.h"
#include "history/HistoryStore.h"
#include "mail/DeskView.h"
#include "mail/ListVersion.h"
#include "mail/QuickStart.h"
#include "notify/Announce.h"
#include "util/DeskSlots.h"
#include "util/FlagScope.h"
#include "util/Prompt.h"

#include <QCoreApplication>
#include <algorithm>
#include <functional>
#include <optional>

namespace callnote::mail {

namespace {

// What the desk's last complete fetch listed, by the service's list version: a tick that finds the same
// version, on the same view and session, with the rows the fetch left, has nothing to do. Kept per desk:
// another desk's fetch in between says nothing about this desk's list.
struct Listed {
    const DeskView* view = nullptr;
    LHANDLE session = 0;
    std::uint64_t version = 0;
    int rows = -1;
};

Listed& LastListed() {
    return util::DeskSlot<Listed>();
}

// A list the start filled with its first screenful only: the fetch that completes it announces what the
// start's one fetch would have, from the count before the start.
struct Filling {
    const DeskView* view = nullptr; // the list being filled; null when none is
    int countBefore = 0;
};

Filling& PendingFill() {
    return util::DeskSlot<Filling>();
}

// The form of a received message. A text with no field of the slip in it (a message the service did
// not open, which says why, or one another program wrote) shows in the note rather than as an empty form.
message::PhoneMessage ReceivedForm(const QString& text, const QString& sender) {
    message::PhoneMessage form = message::ParseMessageText(text, sender);
    const message::Field fields[] = {message::Date,    message::Time,  message::To,  message::CallerName,
                                     message::Company, message::Phone, message::Note};
    const bool empty =
        std::all_of(std::begin(fields), std::end(fields), [&](message::Field f) { return form[f].isEmpty(); }) &&
        std::none_of(std::begin(form.actions), std::end(form.actions), [](bool on) { return on; });
    if (empty && !text.trimmed().isEmpty())
        form[message::Note] = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed();
    return form;
}
} // namespace

namespace {

// `asked`: the person asked for this fetch (Get New), and is told when the mailbox could not be read,
// unless `toldAlready` says the failure has been shown another way.
// `firstRows` > 0: only the newest that many rows are read and listed, and the list is left to be
// completed by a later fetch.
void Fetch(DeskView& view, bool forced, bool asked, const std::function<bool()>& toldAlready = {},
           std::size_t firstRows = 0) {
    auto& state = app::State();
    MapiService& mapi = Mapi();
    // Finding and reading show nothing of their own: no window goes with them.
    const UiParam parent = 0;

    std::optional<std::uint64_t> version;
    if (auto* versions = dynamic_cast<mail::ListVersion*>(&mapi))
        version = versions->MessageListVersion(state.MailSession, app::MessageClass);
    Listed& lastListed = LastListed();
    if (!forced && version && lastListed.view == &view && lastListed.session == state.MailSession &&
        lastListed.version == *version && lastListed.rows == view.ListCount())
        return; // nothing changed: list, selection, unread count and icon stay
    const auto remember = [&] {
        if (version)
            lastListed = {&view, state.MailSession, *version, view.ListCount()};
        else
            lastListed = {};
    };

    // The service gives the ids oldest first; the list shows the newest at the top.
    std::vector<QString> found;
    QString seed, id;
    ULONG result;
    while ((result = mapi.MAPIFindNext(state.MailSession, parent, app::MessageClass, seed, 0, 0, id)) ==
           SUCCESS_SUCCESS) {
        found.push_back(id);
        seed = id;
    }
    // A passing fault (a lost session, an unreadable folder) must not empty the list of a fetch nobody
    // asked for. One the person asked for ends the enumeration there, as the end of the messages would,
    // and says so; a Cancel, or a silent server that the call's own wait has told of, is not told again.
    const bool failed = result != MAPI_E_NO_MESSAGES;
    if (failed && (!asked || result == MAPI_USER_ABORT || (toldAlready && toldAlready())))
        return;
    std::reverse(found.begin(), found.end());
    Filling& filling = PendingFill();
    const bool partial = !failed && firstRows > 0 && found.size() > firstRows;
    if (partial)
        found.resize(firstRows);

    const int countBefore = view.ListCount();
    const int selected = view.ListIndex();
    const QString selectedId = selected >= 0 ? view.ListId(selected) : QString();

    if (!forced && int(found.size()) == countBefore) {
        bool same = true;
        for (int i = 0; same && i < countBefore; ++i)
            same = view.ListId(i) == found[size_t(i)];
        if (same) {
            remember();
            return; // nothing changed: list, selection, unread count and icon stay
        }
    }

    state.UnreadCount = 0;
    std::vector<PendingEntry> rows;
    rows.reserve(found.size());
    for (const QString& each : found) {
        MapiMessage msg;
        MapiRecipDesc originator;
        std::vector<MapiRecipDesc> recips;
        std::vector<MapiFileDesc> files;
        if (mapi.MAPIReadMail(state.MailSession, parent, each, MAPI_ENVELOPE_ONLY | MAPI_PEEK, 0, msg, originator,
                              recips, files) != SUCCESS_SUCCESS)
            continue; // no row, and so no id either
        const bool unread = (msg.Flags & MAPI_UNREAD) != 0;
        if (unread)
            ++state.UnreadCount;
        rows.push_back({each, message::ParseListEntry(msg.Subject, msg.DateReceived), unread});
    }
    view.ReplaceRows(rows);
    if (!selectedId.isEmpty()) {
        const int row = view.FindRowContaining(selectedId);
        if (row >= 0)
            view.SelectRowQuietly(row);
    }
    if (partial) {
        // Nothing is announced of a list still being filled; the version is not the listed one's either.
        filling = {&view, countBefore};
        lastListed = {};
        return;
    }
    const Filling was = filling;
    if (was.view == &view)
        filling = {};
    notify::AnnounceNewMessages(view.Announcer(), was.view == &view ? was.countBefore : countBefore, int(rows.size()));
    if (failed) {
        lastListed = {};
        util::MsgBox(QCoreApplication::translate("Desk", "Error Reading Phone Messages.  Error No.") + CodeText(result),
                     util::Buttons::Ok, util::Icon::Exclamation, QString(), 1, reinterpret_cast<void*>(view.Parent()));
    }
}

} // namespace

void FetchPhoneMessages(DeskView& view, bool forced) {
    Fetch(view, forced, false);
}

void GetNewPhoneMessages(DeskView& view, const std::function<bool()>& toldAlready) {
    Fetch(view, true, true, toldAlready);
}

bool FetchFirstPhoneMessages(DeskView& view, int rows) {
    Fetch(view, true, false, {}, std::size_t(std::max(rows, 1)));
    return FillPending(view);
}

bool FillPending(const DeskView& view) {
    return PendingFill().view == &view;
}

void FillPhoneMessages(DeskView& view) {
    // A first start's newest rows: the checked fetch completes them, and announces what this one would.
    if (auto* quick = QuickStartOf(Mapi()); quick && quick->CompletedByCheck(app::State().MailSession))
        return;
    if (FillPending(view))
        Fetch(view, true, false);
}

void ShowSelectedPhoneMessage(DeskView& view) {
    auto& state = app::State();
    if (state.SuppressListClick)
        return;
    if (state.OpenByIdPending) {
        view.ClearSelection();
        state.CurrentMessageId = state.LaunchMessageId;
    } else {
        const int row = view.ListIndex();
        if (row < 0)
            return;
        state.CurrentMessageId = view.ListId(row);
        view.ClearPhoneMessageForm();
    }

    MapiMessage msg;
    MapiRecipDesc originator;
    std::vector<MapiRecipDesc> recips;
    std::vector<MapiFileDesc> files;
    const ULONG result =
        Mapi().MAPIReadMail(state.MailSession, 0, state.CurrentMessageId, 0, 0, msg, originator, recips, files);
    if (result != SUCCESS_SUCCESS) {
        if (result == MAPI_E_INVALID_MESSAGE)
            util::MsgBox(QCoreApplication::translate("Desk", "Invalid Message ID"));
        FetchPhoneMessages(view, true);
        state.OpenByIdPending = false;
        return;
    }
    if (msg.NoteText.isEmpty()) {
        util::MsgBox(QCoreApplication::translate("Desk", "The selected phone message is invalid."), util::Buttons::Ok,
                     util::Icon::Exclamation);
        FetchPhoneMessages(view, true);
        state.OpenByIdPending = false;
        return;
    }

    view.ShowReceived(ReceivedForm(msg.NoteText, originator.Name));
    callers::HistoryMessageRead(view.Form(), state.CurrentMessageId, callers::ReceivedTime(msg.DateReceived));

    if (state.OpenByIdPending) {
        state.OpenByIdPending = false;
    } else {
        const int row = view.ListIndex();
        if (row >= 0 && view.ListUnread(row)) {
            view.SetRowUnread(row, false);
            view.SelectRowQuietly(row);
            if (--state.UnreadCount < 1)
                view.SetUnreadIcon(false);
        }
    }
    view.SetSaveEnabled(true);
}

void ShowPhoneMessageById(DeskView& view, const QString& id) {
    if (id.size() < 16)
        return;
    const QString key = id.left(16);
    int row = view.FindRowContaining(key);
    if (row < 0) {
        FetchPhoneMessages(view, false);
        row = view.FindRowContaining(key);
    }
    if (row >= 0) {
        view.SelectRow(row);
        return;
    }
    auto& state = app::State();
    state.OpenByIdPending = true;
    state.LaunchMessageId = id;
    // As when a row is chosen: the received To text must not be completed from the pick list.
    const util::FlagScope updating(state.ProgrammaticUpdate);
    ShowSelectedPhoneMessage(view);
}

std::optional<message::PhoneMessage> PeekPhoneMessage(const QString& id) {
    MapiMessage msg;
    MapiRecipDesc originator;
    std::vector<MapiRecipDesc> recips;
    std::vector<MapiFileDesc> files;
    if (Mapi().MAPIReadMail(app::State().MailSession, 0, id, MAPI_PEEK, 0, msg, originator, recips, files) !=
        SUCCESS_SUCCESS)
        return std::nullopt;
    return ReceivedForm(msg.NoteText, originator.Name);
}

} // namespace callnote::mail
