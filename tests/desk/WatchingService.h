#pragma once

// A desk's service for the push tests: every call passed on, the watch too, counting what shows a fetch
// and a rebuild.

#include "mail/ChangeWatch.h"
#include "platform/mailkit/Worker.h"
#include "tests/desk/ForwardingService.h"

namespace callnote::tests {

// The desk's service, with its watch passed on, counting what shows a fetch and a rebuild.
class WatchingService final : public ForwardingService, public mail::WatchableService {
public:
    struct Counts {
        int enumerations = 0;
        int envelopeReads = 0;      // a rebuild reads every envelope once
        int enumerationsInCall = 0; // begun while another mail call waited
    };
    WatchingService(mail::MapiService& to, Counts& counts) : ForwardingService(to), to_(to), counts_(counts) {}
    ULONG MAPIFindNext(mail::LHANDLE s, mail::UiParam ui, const QString& t, const QString& seed, ULONG f, ULONG r,
                       QString& id) override {
        if (seed.isEmpty()) {
            ++counts_.enumerations;
            if (platform::mailkit::MailCallInProgress())
                ++counts_.enumerationsInCall;
        }
        return ForwardingService::MAPIFindNext(s, ui, t, seed, f, r, id);
    }
    ULONG MAPIReadMail(mail::LHANDLE s, mail::UiParam ui, const QString& id, ULONG f, ULONG r, mail::MapiMessage& m,
                       mail::MapiRecipDesc& o, std::vector<mail::MapiRecipDesc>& rc,
                       std::vector<mail::MapiFileDesc>& fl) override {
        if (f & mail::MAPI_ENVELOPE_ONLY)
            ++counts_.envelopeReads;
        return ForwardingService::MAPIReadMail(s, ui, id, f, r, m, o, rc, fl);
    }
    std::unique_ptr<mail::ChangeWatch> WatchChanges(mail::LHANDLE s, std::function<void()> changed) override {
        mail::WatchableService* w = mail::WatchOf(to_);
        return w ? w->WatchChanges(s, std::move(changed)) : nullptr;
    }

private:
    mail::MapiService& to_;
    Counts& counts_;
};

} // namespace callnote::tests
