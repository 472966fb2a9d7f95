#pragma once

// An LDAP directory as the address book of the IMAP service: the people with a mail address under a base,
// each as display name (displayName, else cn) and address (mail). Read once a session and kept, so
// resolving names costs no further round trips.

#include "platform/imap/AddressBook.h"
#include "platform/imap/ImapClient.h"
#include "util/ShownText.h"

#include <QString>
#include <optional>
#include <vector>

namespace callnote::platform::imap {

struct LdapSettings {
    Endpoint server;  // Security::None (plain, loopback only), StartTls or Tls (ldaps)
    QString base;     // "ou=people,dc=example,dc=org"
    QString bindDn;   // empty: anonymous
    QString password; // for bindDn; never written to a file
};

class LdapDirectory {
public:
    explicit LdapDirectory(LdapSettings settings, int timeoutMs = 10000);

    // Everyone in the directory with a mail address, sorted by name; nothing when the directory cannot be
    // read (Problem() says why). A success is kept for the life of this object.
    std::optional<std::vector<BookEntry>> People();
    QString Problem() const { return problem_.English(); }
    // Problem() in the desktop's language, for the window that shows it.
    QString ShownProblem() const { return problem_.Shown(); }

private:
    LdapSettings settings_;
    int timeoutMs_;
    std::optional<std::vector<BookEntry>> cache_;
    util::ShownText problem_;
};

// The directory's people as the profile names them ([IMAP] LdapHost, LdapPort, LdapSecurity, LdapBase,
// LdapBindDN; the bind password from the keyring under "ldap:" + bind DN). Nothing when no LdapHost is set.
std::optional<LdapSettings> LoadLdapSettings();

// The keyring account that holds the bind password of `bindDn`.
QString LdapKeyringAccount(const QString& bindDn);

} // namespace callnote::platform::imap
