#pragma once

// The places where the message desk hands over to work that other parts of the program own: the
// message logs, the caller store and the announcement of new messages. Every call site of the desk goes
// through one of these, so connecting a part means filling in its hook here and nowhere else. Hooks
// whose part is not in the program yet do nothing (or the least the desk needs) and say so.

#include "message/PhoneMessage.h"

#include <functional>

namespace callnote::mail {
class DeskView;
}

namespace callnote::mail::hooks {

// After the mail service accepted a phone message (a forward included), with the form as it was sent:
// the sent-messages log.
void MessageSent(const message::PhoneMessage& sent);

// After a send that is not a forward, when the caller store is open and the caller's details changed:
// stores the new or changed caller. Caller store: not connected yet, does nothing.
void SaveCaller(const message::PhoneMessage& sent);

// After the user confirmed a delete and before the mail service is asked to delete: the
// received-messages log, with the phone message on the form.
void MessageDeleting(const message::PhoneMessage& deleted);

// The last step of a rebuilding fetch: `countBefore` rows before it, `countRead` rows read into the new
// list. Notification (chime, notifier window) is not connected yet; until it is, this only sets the
// window icon from UnreadCount.
void AnnounceNewMessages(DeskView& view, int countBefore, int countRead);

// The arming step of caller type-ahead (a new phone message, an address-book pick with caller search
// on): opens the caller store when needed and arms the lookup. Caller store: not connected yet, does
// nothing.
void ArmCallerLookup(DeskView& view);

// The caller-name field changed: with caller search on and the lookup armed, a text of more than two
// characters is looked up. Caller lookup: not connected yet, does nothing.
void CallerNameChanged(DeskView& view, const QString& text);

// The exit routine's last step before the window closes. Caller store: not connected yet, does nothing.
void CloseCallerStore();

// The minute timer's tick: counts minutes and runs `fetch` every "FetchInterval" minutes. Minute tick:
// not connected yet, does nothing.
void MinuteTick(const std::function<void()>& fetch);

} // namespace callnote::mail::hooks
