#include "devices/PortSharing.h"

#include "devices/ComPort.h"

#include <QFileInfo>
#include <algorithm>
#include <vector>

namespace callnote::devices {
namespace {

struct Registry {
    std::vector<SharedPortHolder*> holders;
    // Given up by a borrow still running, in order.
    std::vector<SharedPortHolder*> lent;
};

Registry& Holders() {
    static Registry registry;
    return registry;
}

// Two names of one device file ("/dev/modem" a link to "/dev/ttyS0") are the same port.
QString Canonical(const QString& device) {
    const QString real = QFileInfo(device).canonicalFilePath();
    return real.isEmpty() ? device : real;
}

} // namespace

void RegisterPortHolder(SharedPortHolder* holder) {
    auto& h = Holders().holders;
    if (std::find(h.begin(), h.end(), holder) == h.end())
        h.push_back(holder);
}

void UnregisterPortHolder(SharedPortHolder* holder) {
    auto& r = Holders();
    r.holders.erase(std::remove(r.holders.begin(), r.holders.end(), holder), r.holders.end());
    r.lent.erase(std::remove(r.lent.begin(), r.lent.end(), holder), r.lent.end());
}

PortBorrow::PortBorrow(const QString& portName) {
    const QString device = PortDevice(portName);
    if (device.isEmpty())
        return;
    device_ = Canonical(device);
    auto& r = Holders();
    // A holder may unregister while it gives up: walk a copy.
    const auto holders = r.holders;
    for (SharedPortHolder* h : holders) {
        const QString held = h->HeldDevice();
        if (held.isEmpty() || Canonical(held) != device_)
            continue;
        h->GiveUp();
        r.lent.push_back(h);
        ++count_;
    }
}

PortBorrow::~PortBorrow() {
    auto& r = Holders();
    // The last `count_` lent are this borrow's; a holder gone meanwhile has left the list.
    std::vector<SharedPortHolder*> back;
    while (count_ > 0 && !r.lent.empty()) {
        back.insert(back.begin(), r.lent.back());
        r.lent.pop_back();
        --count_;
    }
    for (SharedPortHolder* h : back)
        h->TakeBack();
}

int PortBorrow::GivenUp() const {
    return count_;
}

} // namespace callnote::devices
