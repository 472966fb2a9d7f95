/*
 * Reads an office address book from an LDAP directory and keeps it in memory. LoadLdapSettings
 * builds the settings from the mail profile and the keyring, and People uses them to connect,
 * check the certificate, bind, search and sort, in that order. The order matters, because the name
 * and password go out only after the TLS checks have passed. The first list read is kept in cache_
 * and answers later calls, while a failure leaves its reason in problem_ and the next call tries
 * again. When the TLS handshake fails, a second connection made with Qt finds a reason the user
 * can understand.
 */
#include "platform/imap/LdapDirectory.h"

#include "platform/Profile.h"
#include "platform/imap/Logon.h"
#include "platform/imap/TlsRules.h"

#include <QFile>
#include <QFileInfo>
#include <QSslCertificate>
#include <QSslSocket>
#include <algorithm>
#include <ldap.h>
#include <memory>

namespace callnote::platform::imap {
namespace {

// Unbinding also closes the connection and frees the handle, so it is the right end for a handle
// whose bind failed or was never tried.
struct LdapFree {
    void operator()(LDAP* ld) const { ldap_unbind_ext_s(ld, nullptr, nullptr); }
};
struct MessageFree {
    void operator()(LDAPMessage* m) const { ldap_msgfree(m); }
};

// Gives an empty string when the entry lacks the attribute. Further values are ignored, so a
// person with two mail addresses is listed under the first one the server returns.
QString FirstValue(LDAP* ld, LDAPMessage* entry, const char* attribute) {
    berval** values = ldap_get_values_len(ld, entry, attribute);
    QString out;
    if (values && values[0])
        out = QString::fromUtf8(values[0]->bv_val, int(values[0]->bv_len)).trimmed();
    ldap_value_free_len(values);
    return out;
}

QString Text(int rc) {
    return QString::fromUtf8(ldap_err2string(rc));
}

// The library hands out its own copy of the text, which the caller has to free. It belongs to the
// last operation on the handle, so read it before making another call.
QString Diagnostic(LDAP* ld) {
    char* text = nullptr;
    ldap_get_option(ld, LDAP_OPT_DIAGNOSTIC_MESSAGE, &text);
    const QString out = QString::fromUtf8(text ? text : "").trimmed();
    ldap_memfree(text);
    return out;
}

constexpr const char* CannotBeReached = QT_TRANSLATE_NOOP("LdapDirectory", "The directory %1 cannot be reached: %2");
constexpr const char* NotNamed = QT_TRANSLATE_NOOP(
    "LdapDirectory", "The certificate of the directory %1 was refused: it does not name the host %2.");

// The context has to equal the one in the QT_TRANSLATE_NOOP marks, or the translation of the text
// is not found.
util::ShownText Said(const char* text, const QStringList& values = {}) {
    return util::ShownText("LdapDirectory", text, values);
}

// The directory library says no more of a refused handshake than that it could not connect. To tell the
// user why, the handshake is made once more with the mail servers' own checks, and their reasons are
// given; that connection ends with the handshake, so nothing is ever sent over it.
util::ShownText WhyNoSecureConnection(const Endpoint& ep, const QString& peer, int timeoutMs,
                                      const util::ShownText& fallback) {
    QSslSocket socket;
    try {
        PrepareSocket(socket, ep);
    } catch (const ImapError& e) {
        return e.Shown();
    }
    // With StartTLS the connection begins in plain text and the server must answer the request
    // before the handshake; otherwise TLS starts with the first byte.
    if (ep.security == Security::StartTls) {
        socket.connectToHost(ep.host, quint16(ep.port));
        if (!socket.waitForConnected(timeoutMs))
            return Said(CannotBeReached, {peer, socket.errorString()});
        // The StartTLS extended request (message 1, OID 1.3.6.1.4.1.1466.20037) and its answer.
        socket.write(QByteArray::fromHex("301d02010177188016") + QByteArrayLiteral("1.3.6.1.4.1.1466.20037"));
        if (!socket.waitForReadyRead(timeoutMs))
            return fallback;
        socket.readAll();
        socket.startClientEncryption();
    } else {
        socket.connectToHostEncrypted(ep.host, quint16(ep.port));
    }
    const bool encrypted = socket.waitForEncrypted(timeoutMs);
    QStringList reasons;
    // The name is checked here as well as by Qt, so that a certificate Qt accepts but the mail
    // servers' rule does not is still reported as naming the wrong host.
    bool wrongName = encrypted && !CertificateNamesHost(socket.peerCertificate(), ep.host);
    for (const QSslError& e : socket.sslHandshakeErrors()) {
        if (e.error() == QSslError::HostNameMismatch)
            wrongName = true;
        else
            reasons << e.errorString();
    }
    socket.abort();
    reasons.removeDuplicates();
    // Trust problems are told before a wrong name: a self-signed certificate for another host is
    // reported as not trusted. Two certificates of a chain with the same error give that reason
    // once.
    if (!reasons.isEmpty())
        return Said(QT_TRANSLATE_NOOP("LdapDirectory",
                                      "The certificate of the directory %1 was refused: it is not trusted here (%2)."),
                    {peer, reasons.join(QStringLiteral("; "))});
    if (wrongName)
        return Said(NotNamed, {peer, ep.host});
    // Past this point the second attempt has found nothing more exact, so libldap's own words are
    // used.
    if (!encrypted && socket.error() == QAbstractSocket::ConnectionRefusedError)
        return Said(CannotBeReached, {peer, socket.errorString()});
    return fallback;
}

} // namespace

LdapDirectory::LdapDirectory(LdapSettings settings, int timeoutMs)
    : settings_(std::move(settings)), timeoutMs_(timeoutMs) {}

// Blocks while it talks to the server. An empty list is a valid result and is kept like any other;
// nullopt means failure.
std::optional<std::vector<BookEntry>> LdapDirectory::People() {
    if (cache_)
        return cache_;
    const Endpoint& ep = settings_.server;
    const QString peer = QStringLiteral("%1:%2").arg(ep.host).arg(ep.port);
    // The port is narrowed to 16 bits for the second connection, where 65537 would turn into 1, so
    // the range is checked first.
    if (ep.host.isEmpty() || ep.port <= 0 || ep.port > 65535) {
        problem_ = Said(QT_TRANSLATE_NOOP("LdapDirectory", "The directory server is not named in the mail profile."));
        return std::nullopt;
    }
    if (ep.security == Security::None && !IsLoopbackHost(ep.host)) {
        problem_ = Said(QT_TRANSLATE_NOOP("LdapDirectory",
                                          "The directory %1 can be reached only over TLS: the security \"none\" "
                                          "is allowed only for this computer's own address."),
                        {ep.host});
        return std::nullopt;
    }
    // A name with no password would be an unauthenticated bind, which servers take as anonymous or refuse.
    if (!settings_.bindDn.isEmpty() && settings_.password.isEmpty()) {
        problem_ = Said(QT_TRANSLATE_NOOP("LdapDirectory",
                                          "No password for the directory logon name %1 is kept in the keyring: "
                                          "give it in Options › Mail Service."),
                        {settings_.bindDn});
        return std::nullopt;
    }
    const QString host = ep.host.contains(u':') ? u'[' + ep.host + u']' : ep.host;
    const QByteArray uri =
        QStringLiteral("%1://%2:%3").arg(ep.security == Security::Tls ? "ldaps" : "ldap", host).arg(ep.port).toUtf8();
    LDAP* raw = nullptr;
    // This only parses the URI and makes the handle; no connection is opened yet, so the options
    // below can still take effect.
    if (const int rc = ldap_initialize(&raw, uri.constData()); rc != LDAP_SUCCESS) {
        problem_ = Said(QT_TRANSLATE_NOOP("LdapDirectory", "The directory %1 cannot be used: %2"), {peer, Text(rc)});
        return std::nullopt;
    }
    // From here on every early return releases the handle.
    std::unique_ptr<LDAP, LdapFree> ld(raw);
    const int version = LDAP_VERSION3;
    ldap_set_option(raw, LDAP_OPT_PROTOCOL_VERSION, &version);
    // libldap follows referrals by default, which would lead to servers that have not been through
    // the checks below.
    ldap_set_option(raw, LDAP_OPT_REFERRALS, LDAP_OPT_OFF);
    // Split into seconds and microseconds: 1500 ms becomes 1 s and 500000 µs.
    timeval limit{timeoutMs_ / 1000, (timeoutMs_ % 1000) * 1000};
    ldap_set_option(raw, LDAP_OPT_NETWORK_TIMEOUT, &limit);
    ldap_set_option(raw, LDAP_OPT_TIMEOUT, &limit);
    if (ep.security != Security::None) {
        // The certificate and the host name are checked as for the mail servers: the system's authorities
        // and the office's own file beside them, never instead of checking.
        const int demand = LDAP_OPT_X_TLS_DEMAND;
        ldap_set_option(raw, LDAP_OPT_X_TLS_REQUIRE_CERT, &demand);
        ldap_set_option(raw, LDAP_OPT_X_TLS_CACERTDIR, "/etc/ssl/certs");
        if (!ep.caFile.isEmpty()) {
            // Checked beforehand so that the message can name the file, instead of a general TLS
            // failure.
            if (!QFileInfo(ep.caFile).isReadable()) {
                problem_ = Said(
                    QT_TRANSLATE_NOOP("LdapDirectory", "The certificate file %1 for the directory %2 cannot be read."),
                    {ep.caFile, peer});
                return std::nullopt;
            }
            const QByteArray ca = QFile::encodeName(ep.caFile);
            ldap_set_option(raw, LDAP_OPT_X_TLS_CACERTFILE, ca.constData());
        }
        // The TLS context is built from the options set so far, so this must come after them; 0
        // asks for a client context.
        const int newContext = 0;
        if (const int rc = ldap_set_option(raw, LDAP_OPT_X_TLS_NEWCTX, &newContext); rc != LDAP_OPT_SUCCESS) {
            problem_ = Said(
                QT_TRANSLATE_NOOP("LdapDirectory", "No secure connection to the directory %1 can be set up: %2 %3"),
                {peer, Text(rc), Diagnostic(raw)});
            return std::nullopt;
        }
    }
    // The connection is made before the logon, so that a certificate refused is told as that and no
    // password ever goes to a server that was not checked.
    const auto noSecureConnection = [&](int rc) {
        // Taken before the second attempt. An empty diagnostic, or one starting with a
        // parenthesis, is left out and the text of the result code stands alone.
        const QString why = Diagnostic(raw);
        return WhyNoSecureConnection(
            ep, peer, timeoutMs_,
            Said(QT_TRANSLATE_NOOP("LdapDirectory", "No secure connection to the directory %1: %2"),
                 {peer, why.isEmpty() || why.startsWith(u'(') ? Text(rc) : Text(rc) + QStringLiteral(": ") + why}));
    };
    // For ldaps this includes the TLS handshake, so a failure may be due to the certificate. For
    // the other two modes it is only the plain connection, and the network is to blame.
    if (const int rc = ldap_connect(raw); rc != LDAP_SUCCESS) {
        problem_ = ep.security == Security::Tls ? noSecureConnection(rc) : Said(CannotBeReached, {peer, Text(rc)});
        return std::nullopt;
    }
    if (ep.security == Security::StartTls) {
        if (const int rc = ldap_start_tls_s(raw, nullptr, nullptr); rc != LDAP_SUCCESS) {
            problem_ = noSecureConnection(rc);
            return std::nullopt;
        }
    }
    if (ep.security != Security::None) {
        // libldap takes an address written in the common name; the directory keeps the mail servers' rule
        // before any name or password goes to it.
        berval der{0, nullptr};
        // The option returns a copy of the certificate that the caller owns, hence the ber_memfree
        // once it has been parsed.
        const bool got = ldap_get_option(raw, LDAP_OPT_X_TLS_PEERCERT, &der) == LDAP_OPT_SUCCESS && der.bv_val;
        const QSslCertificate cert =
            got ? QSslCertificate(QByteArray(der.bv_val, qsizetype(der.bv_len)), QSsl::Der) : QSslCertificate();
        if (der.bv_val)
            ber_memfree(der.bv_val);
        if (!CertificateNamesHost(cert, ep.host)) {
            problem_ = Said(NotNamed, {peer, ep.host});
            return std::nullopt;
        }
    }
    // Both arrays must outlive the bind, since the credentials point into them rather than holding
    // a copy.
    QByteArray dn = settings_.bindDn.toUtf8();
    QByteArray pw = settings_.password.toUtf8();
    // Anonymous: a simple bind with no name and empty credentials.
    berval credentials{dn.isEmpty() ? 0 : ber_len_t(pw.size()), dn.isEmpty() ? nullptr : pw.data()};
    const int bound = ldap_sasl_bind_s(raw, dn.isEmpty() ? nullptr : dn.constData(), LDAP_SASL_SIMPLE, &credentials,
                                       nullptr, nullptr, nullptr);
    if (bound != LDAP_SUCCESS) {
        if (bound == LDAP_SERVER_DOWN || bound == LDAP_TIMEOUT || bound == LDAP_CONNECT_ERROR)
            problem_ = Said(CannotBeReached, {peer, Text(bound)});
        else if (bound == LDAP_INVALID_CREDENTIALS)
            problem_ =
                Said(QT_TRANSLATE_NOOP("LdapDirectory", "The directory %1 did not accept the user name or password."),
                     {peer});
        else
            problem_ =
                Said(QT_TRANSLATE_NOOP("LdapDirectory", "The directory %1 refused the logon: %2"), {peer, Text(bound)});
        return std::nullopt;
    }
    const QByteArray base = settings_.base.toUtf8();
    // The library takes the attribute names as non-const char pointers, hence the local arrays;
    // the list has to end with a null pointer.
    char mail[] = "mail", displayName[] = "displayName", cn[] = "cn";
    char* attributes[] = {mail, displayName, cn, nullptr};
    LDAPMessage* found = nullptr;
    // Asks for values as well as names (the 0), and for at most 5000 entries within the time
    // limit.
    const int searched = ldap_search_ext_s(raw, base.constData(), LDAP_SCOPE_SUBTREE, "(mail=*)", attributes, 0,
                                           nullptr, nullptr, &limit, 5000, &found);
    // Declared after ld, so the results are freed before the handle they came from.
    std::unique_ptr<LDAPMessage, MessageFree> results(found);
    // Reaching a size limit still delivers the entries found so far, and a partial list is
    // accepted: of 7000 people, 5000 might be shown with no error.
    if (searched != LDAP_SUCCESS && searched != LDAP_SIZELIMIT_EXCEEDED) {
        problem_ = Said(QT_TRANSLATE_NOOP("LdapDirectory", "The directory %1 did not list its people: %2"),
                        {peer, Text(searched)});
        return std::nullopt;
    }
    std::vector<BookEntry> people;
    for (LDAPMessage* e = ldap_first_entry(raw, found); e; e = ldap_next_entry(raw, e)) {
        BookEntry person{FirstValue(raw, e, "displayName"), FirstValue(raw, e, "mail")};
        if (person.name.isEmpty())
            person.name = FirstValue(raw, e, "cn");
        // An entry without either name, or whose address has no @, is left out of the book.
        if (person.name.isEmpty() || !person.address.contains(u'@'))
            continue;
        people.push_back(person);
    }
    // Case is ignored, and names that compare equal, such as "Anna" and "anna", stay in the order
    // the server sent them.
    std::stable_sort(people.begin(), people.end(), [](const BookEntry& a, const BookEntry& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    problem_ = {};
    cache_ = std::move(people);
    return cache_;
}

// Gives nullopt when no host is set, which means that the profile uses no directory.
std::optional<LdapSettings> LoadLdapSettings() {
    const auto value = [](const char* key, const QString& fallback = {}) {
        QString out;
        platform::GetPrivateProfileString(QStringLiteral("IMAP"), QLatin1String(key), fallback, out, 1024,
                                          QStringLiteral("MAILPROF.INI"));
        return out.trimmed();
    };
    LdapSettings s;
    s.server.host = value("LdapHost");
    if (s.server.host.isEmpty())
        return std::nullopt;
    // A word that cannot be parsed falls back to TLS, so a typing error does not turn encryption
    // off.
    s.server.security = ParseSecurity(value("LdapSecurity", QStringLiteral("tls"))).value_or(Security::Tls);
    // The default port follows the security just read, so that must come first: 636 for TLS, 389
    // for StartTLS or none.
    s.server.port =
        platform::GetPrivateProfileInt(QStringLiteral("IMAP"), QStringLiteral("LdapPort"),
                                       s.server.security == Security::Tls ? 636 : 389, QStringLiteral("MAILPROF.INI"));
    // Without a file of its own the directory uses the CAFile entry of the same section.
    s.server.caFile = value("LdapCAFile", value("CAFile"));
    s.base = value("LdapBase");
    s.bindDn = value("LdapBindDN");
    // The keyring is asked only when there is a logon name. If it yields an empty password, People
    // refuses before connecting.
    if (!s.bindDn.isEmpty())
        s.password = keyring::ReadPassword(LdapKeyringAccount(s.bindDn));
    return s;
}

// Passwords are looked up under this name, so changing its form would leave those already stored
// unfound.
QString LdapKeyringAccount(const QString& bindDn) {
    return QStringLiteral("ldap:") + bindDn;
}

} // namespace callnote::platform::imap
