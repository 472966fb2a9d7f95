#pragma once

// What a service may offer beside the mail calls: a logon that lists at once what the service knew when
// it was last used (a mailbox index), while it checks that against the store in the background. Once the
// check is done the service lists what the store holds, as ever; the desk then fetches again, forced, so
// that rows that turned out gone leave, new ones come and flags changed elsewhere show, row by row. A
// service without it lists the store from the first call.

#include "mail/Mapi.h"

#include <cstddef>
#include <functional>

namespace callnote::mail {

class QuickStart {
public:
    virtual ~QuickStart() = default;
    // Asked before a logon: the logons from now on may start from what is known.
    virtual void StartFromWhatIsKnown(bool on) = 0;
    // True while the session lists what was known and the check is under way: `checked` then runs once, on
    // the thread that asked, from its event loop, as soon as the listing is the checked one. False (and
    // `checked` never runs) when the listing already is.
    virtual bool WhenChecked(LHANDLE session, std::function<void()> checked) = 0;
    // Asked before a logon that starts from what is known: its first enumeration may list only the newest
    // messages, at least one more than `rows` when there are more (so that the caller sees the list goes
    // on), and every later one, and any call that needs a message not listed, the whole store. A service
    // that cannot start so lists everything from the first. `messageClass`: the class the first
    // enumeration asks for, when known; a service that must read messages to find the newest stops once
    // it has those.
    // True while the session lists only what the start read first, which nothing but the check completes:
    // a list filled from it waits for the fetch that `WhenChecked` calls for, rather than for the check.
    virtual bool CompletedByCheck(LHANDLE session) {
        (void)session;
        return false;
    }
    virtual void ListNewestFirst(std::size_t rows, const QString& messageClass = {}) {
        (void)rows;
        (void)messageClass;
    }
};

// The service's quick-start side, or null when it has none.
inline QuickStart* QuickStartOf(MapiService& service) {
    return dynamic_cast<QuickStart*>(&service);
}

} // namespace callnote::mail
