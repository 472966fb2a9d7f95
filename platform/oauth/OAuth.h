#pragma once

// OAuth 2.0 sign-in for the mail servers of a hosted suite or of an office's own identity provider:
// the authorization code grant with PKCE (RFC 7636) in the desktop's browser with a loopback redirect
// (RFC 8252), the device authorization grant (RFC 8628) where no browser can be opened, and refreshing.
//
// Tokens: the refresh token is the one lasting secret and is handed to the caller's keyring only; the
// access token lives in memory. No token is ever written to a file or put in a message. Endpoints are
// https, except on this computer's own loopback address (a test's authorization server).

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <atomic>
#include <functional>
#include <optional>

namespace callnote::platform::oauth {

// Where and what to ask: a preset's documented endpoints, or those an issuer's discovery gives.
struct Provider {
    QString name; // "microsoft365", "google", or the issuer
    QUrl authorizationEndpoint;
    QUrl tokenEndpoint;
    QUrl deviceEndpoint;     // empty: the provider offers no device grant
    QUrl revocationEndpoint; // empty: none
    QStringList scopes;
    // The suite's mail servers, for the dialog to fill in (empty for an issuer found by discovery).
    QString imapHost;
    int imapPort = 0;
    QString smtpHost;
    int smtpPort = 0;
    bool smtpStartTls = false; // else TLS from the first byte
};

// The presets by name ("microsoft365", "google"); `tenant` is Microsoft's directory (empty:
// "organizations"). Nothing for another name.
std::optional<Provider> Preset(const QString& name, const QString& tenant = {});

// True for an endpoint the program may talk to: https anywhere, http only on the loopback address.
bool AllowedEndpoint(const QUrl& url);

// A text for people as the window that shows it translates it: the English source, marked with
// QT_TRANSLATE_NOOP("OAuth", ...), and its values (addresses, the provider's own words), never translated.
struct SaidText {
    const char* text = nullptr;
    QStringList values;
};

// OpenID Connect discovery: `issuer`/.well-known/openid-configuration. Nothing, with `error`, when the
// issuer does not answer or names no endpoints the program may use.
std::optional<Provider> Discover(const QUrl& issuer, QString& error, int timeoutMs = 15000, SaidText* said = nullptr);

struct Tokens {
    QString accessToken;
    QString refreshToken; // may be empty: the server keeps the old one
    QDateTime expiresAt;  // UTC; invalid when the server did not say
};

struct TokenResult {
    enum Kind {
        Ok,
        InvalidGrant,  // the code, device code or refresh token is no longer good (revoked, expired, used)
        InvalidClient, // the client id is not known to the provider (or not allowed this grant)
        Pending,       // device grant: not signed in yet
        SlowDown,      // device grant: asked too often
        Denied,        // the person refused
        Cancelled,
        Network,
        Failed
    } kind = Failed;
    Tokens tokens;
    QString message; // for people, in English (the logs); never holds a token
    SaidText said;   // the same for a window; no text when there is no message
};

struct Client {
    Provider provider;
    QString clientId;
    QString clientSecret; // most desktop registrations have none
};

// A wait that a person can end: checked between steps.
using Cancelled = std::function<bool()>;

TokenResult ExchangeCode(const Client& client, const QString& code, const QString& verifier, const QString& redirectUri,
                         int timeoutMs = 15000);
TokenResult Refresh(const Client& client, const QString& refreshToken, int timeoutMs = 15000);
// Best effort: tells the provider the token is no longer wanted.
bool Revoke(const Client& client, const QString& token, int timeoutMs = 15000);

// PKCE: a fresh verifier (43 characters of the unreserved set) and its S256 challenge.
QString NewVerifier();
QString ChallengeOf(const QString& verifier);

// The browser's part. `open` shows the link in the desktop's browser and says whether it could.
struct BrowserSignIn {
    std::function<bool(const QUrl&)> open;
    QString loginHint; // the user's address, so the provider need not ask for it
    int timeoutMs = 300000;
    Cancelled cancelled;
};
// The whole authorization code grant: a loopback listener on a free port, the link opened, the redirect
// awaited (its state checked), the code exchanged with its verifier.
TokenResult SignInWithBrowser(const Client& client, const BrowserSignIn& how);

// The device grant. `show` is told where to go and what code to type (and may be called again with
// nothing when it is over).
struct DeviceCode {
    QString userCode;
    QUrl verificationUri;
    QUrl verificationUriComplete; // may be empty
};
struct DeviceSignIn {
    std::function<void(const DeviceCode&)> show;
    int timeoutMs = 600000;
    Cancelled cancelled;
    int minimumIntervalMs = 1000; // the provider's interval is kept if larger
};
TokenResult SignInWithDevice(const Client& client, const DeviceSignIn& how);

// Opens `url` in the desktop's browser (xdg-open, which follows the desktop's x-scheme-handler/https).
// False when no browser is set up here, so that the device grant is used instead.
bool DesktopBrowserAvailable();
bool OpenInDesktopBrowser(const QUrl& url);

} // namespace callnote::platform::oauth
