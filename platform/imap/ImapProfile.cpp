/*
 * Turns the mail profile's two sections into one ImapProfile and writes back what a logon learned.
 * The IMAP section is read first, since its host, security, certificate file and user are the
 * fallbacks of the SMTP one. Each security is read before its port, because the default port
 * depends on it. A security or sign-in method that cannot be used is not thrown: it is told in
 * `problem`, and reading goes on with a default.
 */
#include "platform/imap/ImapProfile.h"

#include "platform/Profile.h"

namespace callnote::platform::imap {
namespace {

QString ProfileValue(const char* section, const char* key, const QString& fallback = {}) {
    QString out;
    platform::GetPrivateProfileString(section, key, fallback, out, 1024, ProfileFile);
    return out.trimmed();
}

// An empty text, as from a missing key, stands for tls. An unknown one such as "ssl" sets
// `problem` and leaves Tls, so the port default still has a value to go by: 993 for IMAP, 465 for
// SMTP.
void ReadSecurity(const char* section, Endpoint& ep, const QString& fallback, util::ShownText& problem) {
    const QString text = ProfileValue(section, "Security", fallback);
    const auto s = ParseSecurity(text.isEmpty() ? "tls" : text);
    if (!s) {
        problem = util::ShownText(
            "ImapProfile",
            QT_TRANSLATE_NOOP("ImapProfile",
                              "The mail profile's [%1] Security \"%2\" is none of tls, starttls or none."),
            {QString::fromLatin1(section), text});
        ep.security = Security::Tls;
        return;
    }
    ep.security = *s;
}

int DefaultPort(bool imap, Security s) {
    if (imap)
        return s == Security::Tls ? 993 : 143;
    return s == Security::Tls ? 465 : 587;
}

} // namespace

ImapProfile LoadImapProfile() {
    ImapProfile p;
    p.imap.host = ProfileValue("IMAP", "Host");
    ReadSecurity("IMAP", p.imap, {}, p.problem);
    p.imap.port = platform::GetPrivateProfileInt("IMAP", "Port", DefaultPort(true, p.imap.security), ProfileFile);
    p.imap.caFile = ProfileValue("IMAP", "CAFile");
    p.imapUser = ProfileValue("IMAP", "User");
    p.folder = ProfileValue("IMAP", "Folder", "INBOX");
    // A value of blanks alone trims to nothing, which the fallback above does not cover.
    if (p.folder.isEmpty())
        p.folder = "INBOX";
    p.addressBook = ProfileValue("IMAP", "AddressBook");
    p.remember = ProfileValue("IMAP", "Remember") == "1";
    p.sentCopy = ProfileValue("IMAP", "SentCopy", "1") != "0";

    p.smtp.host = ProfileValue("SMTP", "Host", p.imap.host);
    ReadSecurity("SMTP", p.smtp, ProfileValue("IMAP", "Security"), p.problem);
    p.smtp.port = platform::GetPrivateProfileInt("SMTP", "Port", DefaultPort(false, p.smtp.security), ProfileFile);
    p.smtp.caFile = ProfileValue("SMTP", "CAFile", p.imap.caFile);
    p.smtpUser = ProfileValue("SMTP", "User", p.imapUser);
    const QString auth = ProfileValue("IMAP", "Auth", "password").toLower();
    p.oauth = auth == "oauth2";
    // A Security problem found earlier is kept, as `problem` has room for one.
    if (!p.oauth && auth != "password" && p.problem.IsEmpty())
        p.problem = util::ShownText(
            "ImapProfile",
            QT_TRANSLATE_NOOP("ImapProfile", "The mail profile's [IMAP] Auth \"%1\" is neither password nor oauth2."),
            {auth});
    p.oauthProvider = ProfileValue("IMAP", "OAuthProvider");
    p.oauthClientId = ProfileValue("IMAP", "OAuthClientId");
    p.oauthTenant = ProfileValue("IMAP", "OAuthTenant");
    return p;
}

void StoreLogonDetails(const QString& host, const QString& user, bool remember) {
    platform::WritePrivateProfileString("IMAP", "Host", host, ProfileFile);
    platform::WritePrivateProfileString("IMAP", "User", user, ProfileFile);
    platform::WritePrivateProfileString("IMAP", "Remember", remember ? "1" : "0", ProfileFile);
}

// The provider goes in lower case, so "Google" and "google" lead to the same entry.
QString OAuthKeyringAccount(const QString& user, const QString& provider) {
    return QStringLiteral("oauth:%1@%2").arg(user, provider.toLower());
}

} // namespace callnote::platform::imap
