#pragma once

// Where the last MAPIFindNext of an enumeration stopped. Callers seed each call with the id the previous
// one returned, so the next call finds its place without a lookup and a whole enumeration stays linear.
// The place is trusted only for that id, that class and the same order (a service bumps its order
// version whenever the order is rebuilt or a message leaves it); any other seed is looked up.

#include <QString>
#include <cstdint>
#include <optional>

namespace callnote::platform::mailkit {

class EnumerationCursor {
public:
    // The position after which the enumeration continues, when `seedId` is where the last call stopped.
    std::optional<std::size_t> After(const QString& seedId, const QString& messageClass,
                                     std::uint64_t orderVersion) const {
        if (!valid_ || orderVersion != orderVersion_ || seedId != id_ || messageClass != class_)
            return std::nullopt;
        return position_;
    }

    void Stopped(const QString& id, const QString& messageClass, std::size_t position, std::uint64_t orderVersion) {
        id_ = id;
        class_ = messageClass;
        position_ = position;
        orderVersion_ = orderVersion;
        valid_ = true;
    }

    void Reset() { valid_ = false; }

private:
    QString id_;
    QString class_;
    std::size_t position_ = 0;
    std::uint64_t orderVersion_ = 0;
    bool valid_ = false;
};

} // namespace callnote::platform::mailkit
