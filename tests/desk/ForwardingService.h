/*
 * Each override hands its arguments to the service given at construction and returns that
 * service's result, so session handles, message ids and out parameters are the target's own and
 * nothing is kept here. A derived class does its counting first and then calls the base method, as
 * DeskService and WatchingService do for MAPIFindNext. Because the forwarding goes through a plain
 * reference, the target has to be alive for as long as calls arrive.
 */
#pragma once

// A mail service that hands every call to another one; tests derive from it and override only the calls
// they watch.

#include "mail/Mapi.h"

namespace callnote::tests {

class ForwardingService : public mail::MapiService {
public:
    // The target is borrowed, not owned. DeskWorld keeps it in the desk and clears the desk's
    // slots, where the forwarding service sits, before the desk itself goes.
    explicit ForwardingService(mail::MapiService& to) : to_(to) {}
    using ULONG = mail::ULONG;
    ULONG MAPILogon(mail::UiParam ui, const QString& p, const QString& pw, ULONG f, ULONG r,
                    mail::LHANDLE& s) override {
        return to_.MAPILogon(ui, p, pw, f, r, s);
    }
    ULONG MAPILogoff(mail::LHANDLE s, mail::UiParam ui, ULONG f, ULONG r) override {
        return to_.MAPILogoff(s, ui, f, r);
    }
    // The seed is passed on as it came. An empty one begins an enumeration, which is what the
    // derived classes test for when they count enumerations rather than single steps.
    ULONG MAPIFindNext(mail::LHANDLE s, mail::UiParam ui, const QString& t, const QString& seed, ULONG f, ULONG r,
                       QString& id) override {
        return to_.MAPIFindNext(s, ui, t, seed, f, r, id);
    }
    ULONG MAPIReadMail(mail::LHANDLE s, mail::UiParam ui, const QString& id, ULONG f, ULONG r, mail::MapiMessage& m,
                       mail::MapiRecipDesc& o, std::vector<mail::MapiRecipDesc>& rc,
                       std::vector<mail::MapiFileDesc>& fl) override {
        return to_.MAPIReadMail(s, ui, id, f, r, m, o, rc, fl);
    }
    ULONG MAPISendMail(mail::LHANDLE s, mail::UiParam ui, const mail::MapiMessage& m,
                       const std::vector<mail::MapiRecipDesc>& rc, const std::vector<mail::MapiFileDesc>& fl, ULONG f,
                       ULONG r) override {
        return to_.MAPISendMail(s, ui, m, rc, fl, f, r);
    }
    ULONG MAPISaveMail(mail::LHANDLE s, mail::UiParam ui, const mail::MapiMessage& m,
                       const std::vector<mail::MapiRecipDesc>& rc, const std::vector<mail::MapiFileDesc>& fl, ULONG f,
                       ULONG r, QString& id) override {
        return to_.MAPISaveMail(s, ui, m, rc, fl, f, r, id);
    }
    ULONG MAPIDeleteMail(mail::LHANDLE s, mail::UiParam ui, const QString& id, ULONG f, ULONG r) override {
        return to_.MAPIDeleteMail(s, ui, id, f, r);
    }
    ULONG MAPIRestoreMail(mail::LHANDLE s, mail::UiParam ui, const QString& id, ULONG f, ULONG r) override {
        return to_.MAPIRestoreMail(s, ui, id, f, r);
    }
    ULONG MAPIResolveName(mail::LHANDLE s, mail::UiParam ui, const QString& n, ULONG f, ULONG r,
                          mail::MapiRecipDesc& rc) override {
        return to_.MAPIResolveName(s, ui, n, f, r, rc);
    }
    ULONG MAPIAddress(mail::LHANDLE s, mail::UiParam ui, const QString& c, ULONG e, const QString& l, ULONG& n,
                      std::vector<mail::MapiRecipDesc>& rc, ULONG f, ULONG r) override {
        return to_.MAPIAddress(s, ui, c, e, l, n, rc, f, r);
    }

private:
    mail::MapiService& to_;
};

} // namespace callnote::tests
