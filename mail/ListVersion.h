#pragma once

// What a service may offer beside the mail calls: a number that stays the same exactly as long as an
// enumeration of a class would give the same ids in the same order, so that a desk's tick that finds
// nothing new compares one number instead of walking every id. A service without it is walked as ever.

#include "mail/Mapi.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace callnote::mail {

class ListVersion {
public:
    virtual ~ListVersion() = default;
    // Looks for changes as the start of an enumeration does. Nullopt when the service cannot tell (a
    // failure, an unknown session): the caller enumerates.
    virtual std::optional<std::uint64_t> MessageListVersion(LHANDLE session, const QString& messageType) = 0;
};

} // namespace callnote::mail
