#pragma once

// Beside the Simple MAPI calls: a service that can tell when its mailbox may have changed, so that the
// desk need not wait for the minute tick to see a delivery. The calls themselves stay as they are; a
// service without a way to watch simply does not offer one, and the minute tick is all there is.

#include "mail/Mapi.h"

#include <functional>
#include <memory>

namespace callnote::mail {

// Watching goes on for as long as this lives.
class ChangeWatch {
public:
    virtual ~ChangeWatch() = default;
};

class WatchableService {
public:
    virtual ~WatchableService() = default;
    // Starts watching the mailbox of `session`. `changed` runs on the thread that asked, from its event
    // loop, whenever the mailbox may have changed (other changes than deliveries too, and more than once for
    // one change). Null when this session cannot be watched.
    virtual std::unique_ptr<ChangeWatch> WatchChanges(LHANDLE session, std::function<void()> changed) = 0;
};

// The service's watch side, or null when it has none.
inline WatchableService* WatchOf(MapiService& service) {
    return dynamic_cast<WatchableService*>(&service);
}

} // namespace callnote::mail
