#include "mail/Mapi.h"

#include "util/DeskSlots.h"

#include <atomic>

namespace callnote::mail {
namespace {
// Per desk: each desk logs on to its own mailbox, through a service made from its own profile.
struct DeskService {
    std::unique_ptr<MapiService> service;
    QString openedFor; // the profile's service name it was made for; empty for one a test installed
};
DeskService& Current() {
    return util::DeskSlot<DeskService>();
}
} // namespace

MapiService& Mapi() {
    auto& s = Current();
    if (!s.service) {
        s.openedFor = ProfileServiceName();
        s.service = OpenMailService();
    }
    return *s.service;
}

void SetMailService(std::unique_ptr<MapiService> service) {
    Current().service = std::move(service);
    Current().openedFor.clear();
}

bool FollowProfileService() {
    auto& s = Current();
    if (!s.service || s.openedFor.isEmpty())
        return false;
    const QString named = ProfileServiceName();
    if (named == s.openedFor)
        return false;
    // The old service goes first: its connections and threads end before the new one starts.
    s.service.reset();
    s.openedFor = named;
    s.service = OpenMailService();
    return true;
}

namespace {
std::atomic<int> keepDays{DefaultDeletedKeepDays};
} // namespace

int DeletedKeepDays() {
    return keepDays.load();
}

void SetDeletedKeepDays(int days) {
    // Less than a day would take a message deleted a moment ago at the next logon.
    keepDays.store(days < 1 ? 1 : days);
}

} // namespace callnote::mail
