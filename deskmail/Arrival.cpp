/*
 * Reads the unread marks from the list on screen, and goes to the mail service only for the one
 * message to be told of. NewestUnread walks down from the top row and stops at the first unread
 * one.
 */
#include "deskmail/Arrival.h"

#include "app/State.h"
#include "deskmail/Fetch.h"
#include "mail/DeskView.h"
#include "mail/Mapi.h"
#include "message/PhoneMessage.h"
#include "util/Text.h"

namespace callnote::notify {

bool SwitchOn(const QString& value) {
    return util::NumberOf(value) == 1.0;
}

int UnreadRows(const mail::DeskView& view) {
    int unread = 0;
    for (int row = 0; row < view.ListCount(); ++row)
        if (view.ListUnread(row))
            ++unread;
    return unread;
}

std::optional<ArrivedMessage> NewestUnread(const mail::DeskView& view) {
    for (int row = 0; row < view.ListCount(); ++row) {
        if (!view.ListUnread(row))
            continue;
        const QString id = view.ListId(row);
        const std::optional<message::PhoneMessage> peeked = mail::PeekPhoneMessage(id);
        // Ends the search rather than trying the next row, which would pass off an older message
        // as the newest.
        if (!peeked)
            return std::nullopt;
        const message::PhoneMessage& m = *peeked;
        ArrivedMessage a;
        a.id = id;
        a.caller = m[message::CallerName];
        a.company = m[message::Company];
        a.phone = m[message::Phone];
        // For a text with no slip fields, the peeked form carries the whole text here.
        a.note = m[message::Note];
        a.urgent = m.actions[message::UrgentBox];
        return a;
    }
    return std::nullopt;
}

} // namespace callnote::notify
