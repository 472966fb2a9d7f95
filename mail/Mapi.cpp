#include "mail/Mapi.h"

#include "util/DeskSlots.h"

namespace callnote::mail {
namespace {
// Per desk: each desk logs on to its own mailbox, through a service made from its own profile.
struct DeskService {
    std::unique_ptr<MapiService> service;
};
std::unique_ptr<MapiService>& Current() {
    return util::DeskSlot<DeskService>().service;
}
} // namespace

MapiService& Mapi() {
    auto& s = Current();
    if (!s)
        s = OpenMailService();
    return *s;
}

void SetMailService(std::unique_ptr<MapiService> service) {
    Current() = std::move(service);
}

} // namespace callnote::mail
