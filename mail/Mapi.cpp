#include "mail/Mapi.h"

namespace callnote::mail {
namespace {
std::unique_ptr<MapiService>& Current() {
    static std::unique_ptr<MapiService> service;
    return service;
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
