#include "mail/Mapi.h"
#include "services/Services.h"

namespace callnote::mail {
namespace {

// Stands in for a service the profile names but this build cannot offer: every call fails, the logon
// with MAPI_E_NOT_SUPPORTED, so the program reports a failed logon instead of running without mail.
class UnavailableService final : public MapiService {
public:
    ULONG MAPILogon(UiParam, const QString&, const QString&, ULONG, ULONG, LHANDLE& session) override {
        // Zeroed so that an old handle in the caller's variable does not outlive the refused
        // logon.
        session = 0;
        return MAPI_E_NOT_SUPPORTED;
    }
    // The logon gives out no session, so whatever handle arrives here cannot be a valid one and is
    // not looked at.
    ULONG MAPILogoff(LHANDLE, UiParam, ULONG, ULONG) override { return MAPI_E_INVALID_SESSION; }
    ULONG MAPIFindNext(LHANDLE, UiParam, const QString&, const QString&, ULONG, ULONG, QString& id) override {
        // Emptied so that the id of an earlier message is not taken for a find.
        id.clear();
        return MAPI_E_INVALID_SESSION;
    }
    ULONG MAPIReadMail(LHANDLE, UiParam, const QString&, ULONG, ULONG, MapiMessage&, MapiRecipDesc&,
                       std::vector<MapiRecipDesc>&, std::vector<MapiFileDesc>&) override {
        return MAPI_E_INVALID_SESSION;
    }
    ULONG MAPISendMail(LHANDLE, UiParam, const MapiMessage&, const std::vector<MapiRecipDesc>&,
                       const std::vector<MapiFileDesc>&, ULONG, ULONG) override {
        return MAPI_E_INVALID_SESSION;
    }
    ULONG MAPISaveMail(LHANDLE, UiParam, const MapiMessage&, const std::vector<MapiRecipDesc>&,
                       const std::vector<MapiFileDesc>&, ULONG, ULONG, QString&) override {
        return MAPI_E_INVALID_SESSION;
    }
    ULONG MAPIDeleteMail(LHANDLE, UiParam, const QString&, ULONG, ULONG) override { return MAPI_E_INVALID_SESSION; }
    ULONG MAPIResolveName(LHANDLE, UiParam, const QString&, ULONG, ULONG, MapiRecipDesc&) override {
        return MAPI_E_INVALID_SESSION;
    }
    ULONG MAPIAddress(LHANDLE, UiParam, const QString&, ULONG, const QString&, ULONG& count,
                      std::vector<MapiRecipDesc>&, ULONG, ULONG) override {
        count = 0;
        return MAPI_E_INVALID_SESSION;
    }
};

} // namespace

QString ProfileServiceName() {
    return services::ProfileServiceName();
}

std::unique_ptr<MapiService> OpenMailService() {
    if (const auto* row = services::FindMailService(services::ProfileServiceName()))
        return row->Open();
    return std::make_unique<UnavailableService>();
}

} // namespace callnote::mail
