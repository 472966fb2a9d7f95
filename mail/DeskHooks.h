#pragma once

// The places where the message desk hands over to work that other parts of the program own: the
// message logs, the caller store and the announcement of new messages. Every call site of the desk goes
// through one of these, so connecting a part means filling in its hook here and nowhere else.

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
// stores the new or changed caller from the caller name, company and phone as sent.
void SaveCaller(const message::PhoneMessage& sent);

// After the user confirmed a delete and before the mail service is asked to delete: the
// received-messages log, with the phone message on the form.
void MessageDeleting(const message::PhoneMessage& deleted);

// The call history's points: a received message shown on the form (`id` its mail id), its follow-up
// ticks saved into the mail store, and its deletion from the mail store.
void MessageRead(const message::PhoneMessage& shown, const QString& id);
void MessageSaved(const message::PhoneMessage& saved, const QString& id);
void MessageDeleted(const message::PhoneMessage& deleted, const QString& id);

// The last step of a rebuilding fetch: `countBefore` rows before it, `countRead` rows read into the new
// list. Sets the window icon from UnreadCount and, when the list grew with unread messages, chimes or
// (minimized) shows the Notifier, through the window's announcement side.
void AnnounceNewMessages(DeskView& view, int countBefore, int countRead);

// The arming step of caller type-ahead (a new phone message, an address-book pick with caller search
// on): opens the caller store when needed and arms the lookup. The lookup itself runs in the caller
// boxes' own change handling, which the window attaches.
void ArmCallerLookup(DeskView& view);

// The exit routine's last step before the window closes: closes the caller store.
void CloseCallerStore();

// The minute timer's tick: counts minutes and runs `fetch` every "FetchInterval" minutes, read at each
// tick so that a new interval from the preferences counts at once.
void MinuteTick(const std::function<void()>& fetch);

} // namespace callnote::mail::hooks
