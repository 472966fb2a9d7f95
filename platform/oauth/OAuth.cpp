/*
 * Obtains, renews and revokes OAuth 2.0 tokens for a mail account through requests that hold the
 * calling thread until they finish. A Provider from Preset or Discover travels inside a Client to
 * one of two grants: SignInWithBrowser, which ends in ExchangeCode, or SignInWithDevice, which
 * polls the token endpoint. WithClient and Form build the request, Http sends it, and
 * FromTokenAnswer turns a token answer into a TokenResult whose kind tells the caller what
 * happened. Nothing is kept between calls: codes, verifiers and tokens live in arguments, locals
 * and results.
 */
#include "platform/oauth/OAuth.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrlQuery>

namespace callnote::platform::oauth {
namespace {

// A status of 0 covers two cases, a failed request and one never sent. Readers look at notHttps
// first, because networkError is empty when nothing was sent.
struct HttpAnswer {
    int status = 0; // 0: no answer at all
    QJsonObject json;
    QString networkError; // the system's own words, when there was no answer
    QString notHttps;     // the address, when it was not asked at all: it is not one the program may talk to
};

// One request, waited for in a local loop (the calling thread may be the mail worker).
HttpAnswer Http(const QUrl& url, const QByteArray& form, int timeoutMs, const Cancelled& cancelled = {}) {
    HttpAnswer a;
    // The address is checked here as well as by the callers, so no form with a code, token or
    // client secret is sent to a first address that AllowedEndpoint turns down.
    if (!AllowedEndpoint(url)) {
        a.notHttps = url.toDisplayString();
        return a;
    }
    QNetworkAccessManager net;
    // Redirects are followed, but not from https down to http.
    net.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "application/json");
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = nullptr;
    // A null form means GET, which Discover asks for with QByteArray(). The other callers go
    // through WithClient, which adds client_id, so their form is never null and is posted.
    if (form.isNull()) {
        reply = net.get(request);
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        reply = net.post(request, form);
    }
    // The connection to quit has to stand before the loop runs, as the end of the request is the
    // one thing that leaves it. Cancelling takes the same way out: abort() makes the reply emit
    // finished.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (cancelled && cancelled())
            reply->abort();
    });
    // The cancel function is asked every 50 ms, on this thread, from inside the loop below.
    poll.start(50);
    // A quit() sent before exec() is lost, so entering the loop with a reply already finished
    // would wait for ever. User input is held back meanwhile, so a click cannot start other work
    // in the middle of this call.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Without an HTTP answer the attribute is an invalid variant and toInt() gives 0, the "no
    // answer" status.
    a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A body that is not a JSON object, such as a proxy's HTML page, becomes an empty object.
    // Lookups in it then give their defaults, so callers need no separate parse check.
    a.json = QJsonDocument::fromJson(reply->readAll()).object();
    if (a.status == 0)
        a.networkError = reply->errorString();
    reply->deleteLater();
    return a;
}

// Percent-encodes names and values, so a "&" or "=" inside a value cannot split it: the pair ("a
// b", "c&d") becomes a%20b=c%26d. SignInWithBrowser uses the same text as a link's query.
QByteArray Form(const QList<std::pair<QString, QString>>& fields) {
    QByteArray out;
    for (const auto& [k, v] : fields) {
        if (!out.isEmpty())
            out += '&';
        out += QUrl::toPercentEncoding(k) + '=' + QUrl::toPercentEncoding(v);
    }
    return out;
}

// The list is taken by value, so the caller's own fields are not touched. An empty secret is left
// out altogether rather than sent as an empty field.
QList<std::pair<QString, QString>> WithClient(const Client& c, QList<std::pair<QString, QString>> fields) {
    fields.append({QStringLiteral("client_id"), c.clientId});
    if (!c.clientSecret.isEmpty())
        fields.append({QStringLiteral("client_secret"), c.clientSecret});
    return fields;
}

// Fills at most two values; a third would be dropped without notice. The two-value arg() replaces
// both places in one pass, so a "%2" inside the first value, which may be a server's own words,
// stays as it is.
QString Filled(const char* text, const QStringList& v) {
    const QString t = QString::fromUtf8(text);
    switch (v.size()) {
    case 0:
        return t;
    case 1:
        return t.arg(v[0]);
    default:
        return t.arg(v[0], v[1]);
    }
}

// Writes the English text into message and returns the same sentence unfilled, for a window to
// translate. SaidText keeps the bare pointer, so text must outlive it: pass string literals.
SaidText Say(QString& message, const char* text, const QStringList& values = {}) {
    message = Filled(text, values);
    return {text, values};
}

// Sets message and said from one source, so the log and the window cannot tell different stories.
void Say(TokenResult& r, const char* text, const QStringList& values = {}) {
    r.said = Say(r.message, text, values);
}

// A sentence alone, and with the provider's own description after it as the last value.
struct Sentence {
    // The description takes the place number after the sentence's own values: %1 where alone has
    // none, %2 where alone already uses %1.
    const char* alone;
    const char* withDescription;
};

// Picks the form of the sentence by whether the provider described the error. With values
// {"invalid_scope"} and description "Unknown scope", ServerRefused reads "The sign-in server
// refused (invalid_scope). (Unknown scope)". Since Filled takes two values, a sentence may bring
// only one of its own.
void Say(TokenResult& r, const Sentence& s, const QString& description, QStringList values = {}) {
    if (description.isEmpty())
        return Say(r, s.alone, values);
    // The server decides how long its description is; 300 characters keep it fit for a window.
    values << description.left(300);
    Say(r, s.withDescription, values);
}

constexpr const char* SignInCancelled = QT_TRANSLATE_NOOP("OAuth", "The sign-in was cancelled.");
constexpr Sentence Refused{QT_TRANSLATE_NOOP("OAuth", "The sign-in was refused."),
                           QT_TRANSLATE_NOOP("OAuth", "The sign-in was refused. (%1)")};
constexpr Sentence UnknownClient{
    QT_TRANSLATE_NOOP("OAuth",
                      "The sign-in server does not know this program's client id: check the client id in Options > "
                      "Mail Service... with whoever looks after the office's sign-in."),
    QT_TRANSLATE_NOOP("OAuth",
                      "The sign-in server does not know this program's client id: check the client id in Options > "
                      "Mail Service... with whoever looks after the office's sign-in. (%1)")};
constexpr Sentence ServerRefused{QT_TRANSLATE_NOOP("OAuth", "The sign-in server refused (%1)."),
                                 QT_TRANSLATE_NOOP("OAuth", "The sign-in server refused (%1). (%2)")};

// What a grant no longer good was, in the sentence that says so.
struct Grant {
    // Servers answer invalid_grant for a used code, a dead refresh token and a spent device code
    // alike. The caller of FromTokenAnswer knows which one it sent and passes the matching Grant,
    // so the person reads the right sentence.
    Sentence noLongerValid;
};

constexpr Grant SignInGrant{{QT_TRANSLATE_NOOP("OAuth", "The sign-in is no longer valid: sign in again."),
                             QT_TRANSLATE_NOOP("OAuth", "The sign-in is no longer valid: sign in again. (%1)")}};
constexpr Grant KeptGrant{{QT_TRANSLATE_NOOP("OAuth", "The kept sign-in is no longer valid: sign in again."),
                           QT_TRANSLATE_NOOP("OAuth", "The kept sign-in is no longer valid: sign in again. (%1)")}};
constexpr Grant CodeGrant{{QT_TRANSLATE_NOOP("OAuth", "The sign-in code is no longer valid: sign in again."),
                           QT_TRANSLATE_NOOP("OAuth", "The sign-in code is no longer valid: sign in again. (%1)")}};

// A token endpoint's answer, as RFC 6749 section 5 gives it.
TokenResult FromTokenAnswer(const HttpAnswer& a, const Grant& what) {
    // Sorts an answer by status 0 first, then by a usable token, then by the error field. The HTTP
    // status of a refusal matters only when the server names no error.
    TokenResult r;
    if (a.status == 0) {
        r.kind = TokenResult::Network;
        if (!a.notHttps.isEmpty())
            Say(r, QT_TRANSLATE_NOOP("OAuth", "The sign-in server cannot be reached: %1 is not an https address."),
                {a.notHttps});
        else
            Say(r, QT_TRANSLATE_NOOP("OAuth", "The sign-in server cannot be reached: %1"), {a.networkError});
        return r;
    }
    // Both are needed: a 200 without a string access_token falls through to the error branches and
    // is never Ok.
    if (a.status == 200 && a.json.value("access_token").isString()) {
        r.kind = TokenResult::Ok;
        r.tokens.accessToken = a.json.value("access_token").toString();
        r.tokens.refreshToken = a.json.value("refresh_token").toString();
        // 3600 gives an expiry one hour from now in UTC. A missing, zero or non-numeric value
        // leaves expiresAt invalid, which means "not said" and not "expired".
        const int expires = a.json.value("expires_in").toInt(0);
        if (expires > 0)
            r.tokens.expiresAt = QDateTime::currentDateTimeUtc().addSecs(expires);
        return r;
    }
    const QString error = a.json.value("error").toString();
    const QString said = a.json.value("error_description").toString();
    // Pending and SlowDown carry no message: they are steps of the device grant's polling, and
    // SignInWithDevice goes on after them.
    if (error == QLatin1String("authorization_pending")) {
        r.kind = TokenResult::Pending;
    } else if (error == QLatin1String("slow_down")) {
        r.kind = TokenResult::SlowDown;
    } else if (error == QLatin1String("access_denied")) {
        r.kind = TokenResult::Denied;
        Say(r, Refused, said);
    } else if (error == QLatin1String("invalid_grant") || error == QLatin1String("expired_token")) {
        // expired_token is the device grant's word for a code that ran out; the remedy is the same
        // as for invalid_grant, to sign in again.
        r.kind = TokenResult::InvalidGrant;
        Say(r, what.noLongerValid, said);
    } else if (error == QLatin1String("invalid_client") || error == QLatin1String("unauthorized_client")) {
        r.kind = TokenResult::InvalidClient;
        Say(r, UnknownClient, said);
    } else {
        r.kind = TokenResult::Failed;
        // Without an error name the HTTP status stands in: a 503 with an HTML body reads "The
        // sign-in server refused (503)."
        Say(r, ServerRefused, said, {error.isEmpty() ? QString::number(a.status) : error.left(80)});
    }
    return r;
}

// The URL-safe alphabet has no "+", "/" or "=", so the text passes through a query unchanged. PKCE
// also requires the padding to be left off.
QString Base64Url(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// Draws from the operating system's generator, as the state and the verifier must not be
// guessable. The length counts bytes, not characters: 16 bytes give 22 characters, 32 give 43.
QString RandomText(int bytes) {
    QByteArray b(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(b.begin(), b.end());
    return Base64Url(b);
}

QString ScopeText(const Provider& p) {
    return p.scopes.join(u' ');
}

} // namespace

std::optional<Provider> Preset(const QString& name, const QString& tenant) {
    Provider p;
    p.name = name.trimmed().toLower();
    if (p.name == QLatin1String("microsoft365")) {
        // A blank tenant counts as none. The base ends in a slash, so the endpoint names are
        // simply appended: with no tenant the token path is /organizations/oauth2/v2.0/token.
        const QString t = tenant.trimmed().isEmpty() ? QStringLiteral("organizations") : tenant.trimmed();
        const QString base = QStringLiteral("https://login.microsoftonline.com/%1/oauth2/v2.0/").arg(t);
        p.authorizationEndpoint = QUrl(base + "authorize");
        p.tokenEndpoint = QUrl(base + "token");
        p.deviceEndpoint = QUrl(base + "devicecode");
        // offline_access is what makes Microsoft hand out a refresh token; without it the sign-in
        // would end with the access token. No revocation endpoint is set in this branch, so Revoke
        // returns false for it.
        p.scopes = {QStringLiteral("https://outlook.office.com/IMAP.AccessAsUser.All"),
                    QStringLiteral("https://outlook.office.com/SMTP.Send"), QStringLiteral("offline_access")};
        p.imapHost = QStringLiteral("outlook.office365.com");
        p.imapPort = 993;
        p.smtpHost = QStringLiteral("smtp.office365.com");
        p.smtpPort = 587;
        // Port 587 starts in plain text and is raised to TLS by STARTTLS. The other preset uses
        // 465, TLS from the first byte, and keeps the default false.
        p.smtpStartTls = true;
        return p;
    }
    if (p.name == QLatin1String("google")) {
        p.authorizationEndpoint = QUrl(QStringLiteral("https://accounts.google.com/o/oauth2/v2/auth"));
        p.tokenEndpoint = QUrl(QStringLiteral("https://oauth2.googleapis.com/token"));
        p.deviceEndpoint = QUrl(QStringLiteral("https://oauth2.googleapis.com/device/code"));
        p.revocationEndpoint = QUrl(QStringLiteral("https://oauth2.googleapis.com/revoke"));
        p.scopes = {QStringLiteral("https://mail.google.com/")};
        p.imapHost = QStringLiteral("imap.gmail.com");
        p.imapPort = 993;
        p.smtpHost = QStringLiteral("smtp.gmail.com");
        p.smtpPort = 465;
        return p;
    }
    return std::nullopt;
}

bool AllowedEndpoint(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    return url.scheme() == QLatin1String("http") && QHostAddress(url.host()).isLoopback();
}

// Fetches the issuer's configuration and accepts it only if it names the same issuer and usable
// endpoints. On failure error is filled, and said too when given; on success neither is written.
std::optional<Provider> Discover(const QUrl& issuer, QString& error, int timeoutMs, SaidText* said) {
    SaidText ignored;
    // Binding to a local when said is null lets the branches below assign without testing the
    // pointer.
    SaidText& told = said ? *said : ignored;
    QUrl url = issuer;
    // The issuer's own path is kept and the well-known part comes after it: /realms/office becomes
    // /realms/office/.well-known/openid-configuration, and an empty path becomes
    // /.well-known/openid-configuration.
    QString path = url.path();
    if (!path.endsWith(u'/'))
        path += u'/';
    url.setPath(path + QStringLiteral(".well-known/openid-configuration"));
    const HttpAnswer a = Http(url, QByteArray(), timeoutMs);
    if (a.status != 200) {
        // notHttps is tested before status 0 because an address that was not asked has status 0
        // too, but no network error to show.
        if (!a.notHttps.isEmpty())
            told =
                Say(error,
                    QT_TRANSLATE_NOOP("OAuth", "The sign-in server %1 cannot be reached: %2 is not an https address."),
                    {issuer.toDisplayString(), a.notHttps});
        else if (a.status == 0)
            told = Say(error, QT_TRANSLATE_NOOP("OAuth", "The sign-in server %1 cannot be reached: %2"),
                       {issuer.toDisplayString(), a.networkError});
        else
            told =
                Say(error, QT_TRANSLATE_NOOP("OAuth", "The sign-in server %1 has no OpenID configuration (HTTP %2)."),
                    {issuer.toDisplayString(), QString::number(a.status)});
        return std::nullopt;
    }
    // A field missing from the configuration gives an empty URL, which the AllowedEndpoint checks
    // below treat as absent.
    Provider p;
    p.name = issuer.toString();
    p.authorizationEndpoint = QUrl(a.json.value("authorization_endpoint").toString());
    p.tokenEndpoint = QUrl(a.json.value("token_endpoint").toString());
    p.deviceEndpoint = QUrl(a.json.value("device_authorization_endpoint").toString());
    p.revocationEndpoint = QUrl(a.json.value("revocation_endpoint").toString());
    // The issuer a configuration names must be the one asked: else another server speaks for it.
    if (QUrl(a.json.value("issuer").toString()).adjusted(QUrl::StripTrailingSlash) !=
        issuer.adjusted(QUrl::StripTrailingSlash)) {
        told =
            Say(error, QT_TRANSLATE_NOOP("OAuth", "The sign-in server %1 names another issuer in its configuration."),
                {issuer.toDisplayString()});
        return std::nullopt;
    }
    // These two are required, since the browser grant needs both.
    if (!AllowedEndpoint(p.tokenEndpoint) || !AllowedEndpoint(p.authorizationEndpoint)) {
        told = Say(error, QT_TRANSLATE_NOOP("OAuth", "The sign-in server %1 names no https sign-in addresses."),
                   {issuer.toDisplayString()});
        return std::nullopt;
    }
    // The device and revocation endpoints are optional. An unusable one is cleared instead of
    // failing the discovery, because SignInWithDevice and Revoke take an empty URL to mean "not
    // offered".
    if (!AllowedEndpoint(p.deviceEndpoint))
        p.deviceEndpoint.clear();
    if (!AllowedEndpoint(p.revocationEndpoint))
        p.revocationEndpoint.clear();
    // These scopes are fixed and not read from the configuration. The mail hosts and ports stay at
    // their empty defaults.
    p.scopes = {QStringLiteral("openid"), QStringLiteral("email"), QStringLiteral("offline_access")};
    return p;
}

// The redirectUri must be the very text sent in the authorization link, as the server compares
// them. The verifier must be the one whose ChallengeOf went with that link.
TokenResult ExchangeCode(const Client& client, const QString& code, const QString& verifier, const QString& redirectUri,
                         int timeoutMs) {
    const QByteArray form =
        Form(WithClient(client, {{QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                                 {QStringLiteral("code"), code},
                                 {QStringLiteral("redirect_uri"), redirectUri},
                                 {QStringLiteral("code_verifier"), verifier}}));
    return FromTokenAnswer(Http(client.provider.tokenEndpoint, form, timeoutMs), SignInGrant);
}

// An Ok result carries the refresh token to use from now on, either the server's new one or the
// one passed in, so the caller can store it without comparing.
TokenResult Refresh(const Client& client, const QString& refreshToken, int timeoutMs) {
    const QByteArray form = Form(WithClient(client, {{QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
                                                     {QStringLiteral("refresh_token"), refreshToken}}));
    TokenResult r = FromTokenAnswer(Http(client.provider.tokenEndpoint, form, timeoutMs), KeptGrant);
    // A server that does not rotate refresh tokens goes on with the one it was given.
    if (r.kind == TokenResult::Ok && r.tokens.refreshToken.isEmpty())
        r.tokens.refreshToken = refreshToken;
    return r;
}

// False covers a provider without the endpoint, where nothing is sent, as well as any answer other
// than 200. The reason is not reported.
bool Revoke(const Client& client, const QString& token, int timeoutMs) {
    if (client.provider.revocationEndpoint.isEmpty())
        return false;
    const QByteArray form = Form(WithClient(client, {{QStringLiteral("token"), token}}));
    return Http(client.provider.revocationEndpoint, form, timeoutMs).status == 200;
}

QString NewVerifier() {
    // 32 random bytes: 43 characters of [A-Za-z0-9-_], as RFC 7636 section 4.1 recommends.
    return RandomText(32);
}

// The hash is taken over the verifier's text, not over the random bytes behind it, as the server
// hashes the text it later receives. NewVerifier's characters are all ASCII, so toLatin1 loses
// nothing. The 32-byte digest comes out as 43 characters.
QString ChallengeOf(const QString& verifier) {
    return Base64Url(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256));
}

// Works without an event loop, by blocking socket calls, and returns only at an answer, a failure,
// a cancel or the timeout. The early returns leave kind at its default, Failed.
TokenResult SignInWithBrowser(const Client& client, const BrowserSignIn& how) {
    TokenResult r;
    if (!AllowedEndpoint(client.provider.authorizationEndpoint)) {
        Say(r, QT_TRANSLATE_NOOP("OAuth", "The sign-in address %1 is not an https address."),
            {client.provider.authorizationEndpoint.toDisplayString()});
        return r;
    }
    // RFC 8252 section 7.3: the loopback address by number, any free port, so no other program on this
    // computer can stand in for the redirect.
    QTcpServer server;
    // The listener comes first: its port is part of the redirect address, and it must be ready
    // before the browser can be sent back.
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        Say(r, QT_TRANSLATE_NOOP("OAuth", "No local port for the sign-in's answer: %1"), {server.errorString()});
        return r;
    }
    const QString redirect = QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort());
    // The two guard different steps. The state ties the incoming redirect to this attempt, while
    // the verifier stays in this process until ExchangeCode and proves that the code is redeemed
    // by whoever asked for it.
    const QString verifier = NewVerifier();
    const QString state = RandomText(16);
    // client_id is written out here instead of going through WithClient, which would put the
    // client secret into a link the browser shows.
    QList<std::pair<QString, QString>> fields{{QStringLiteral("response_type"), QStringLiteral("code")},
                                              {QStringLiteral("client_id"), client.clientId},
                                              {QStringLiteral("redirect_uri"), redirect},
                                              {QStringLiteral("scope"), ScopeText(client.provider)},
                                              {QStringLiteral("state"), state},
                                              {QStringLiteral("code_challenge"), ChallengeOf(verifier)},
                                              {QStringLiteral("code_challenge_method"), QStringLiteral("S256")}};
    if (!how.loginHint.isEmpty())
        fields.append({QStringLiteral("login_hint"), how.loginHint});
    QUrl link = client.provider.authorizationEndpoint;
    // Every value percent-encoded, the redirect's ":" and "/" too, as strict providers compare it.
    const QString given = link.query(QUrl::FullyEncoded);
    // A query already in the endpoint is kept and ours goes after it: "p=x" becomes
    // "p=x&response_type=code&...". StrictMode takes the text from Form as already encoded.
    link.setQuery((given.isEmpty() ? QString() : given + u'&') + QString::fromLatin1(Form(fields)), QUrl::StrictMode);
    if (!how.open || !how.open(link)) {
        Say(r, QT_TRANSLATE_NOOP("OAuth", "No web browser could be opened for the sign-in."));
        return r;
    }

    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // Cancel and timeout are checked between connections. An idle wait lasts at most 100 ms,
        // but a connection being read can hold the check back for about 5 seconds.
        if (how.cancelled && how.cancelled()) {
            r.kind = TokenResult::Cancelled;
            Say(r, SignInCancelled);
            return r;
        }
        if (clock.elapsed() > how.timeoutMs) {
            // Running out of time shares the Cancelled kind with a person's cancel; only the
            // message tells them apart.
            r.kind = TokenResult::Cancelled;
            Say(r, QT_TRANSLATE_NOOP("OAuth", "The sign-in in the web browser was not finished in time."));
            return r;
        }
        if (!server.waitForNewConnection(100))
            continue;
        // Owned per turn of the loop, so each connection is closed before the next wait, and
        // always before the server that is its parent.
        std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
        QByteArray request;
        QElapsedTimer readClock;
        readClock.start();
        // Reads up to the blank line that ends the headers. The size and time limits keep a
        // connection that sends nothing, or never stops, from holding up the sign-in; whatever
        // arrived is then judged below.
        while (!request.contains("\r\n\r\n") && request.size() < 16384 && readClock.elapsed() < 5000 &&
               socket->state() == QAbstractSocket::ConnectedState) {
            if (socket->bytesAvailable() > 0 || socket->waitForReadyRead(100))
                request += socket->readAll();
        }
        // From "GET /?code=abc&state=xyz HTTP/1.1" the second word is the target, whose query
        // holds the answer. Another method or a broken line gives an empty URL, therefore no
        // state, and is turned away like any stray request.
        const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
        const QUrl target = words.size() >= 2 && words[0] == "GET" ? QUrl(QString::fromLatin1(words[1])) : QUrl();
        const QUrlQuery answer(target);
        // Meant for 200 and 400 only: any other status would be labelled "Bad Request".
        const auto reply = [&](int status, const QString& text) {
            const QByteArray body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Callnote</title></head>"
                                    "<body><p>" +
                                    text.toHtmlEscaped().toUtf8() + "</p></body></html>";
            socket->write("HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Bad Request") +
                          "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            // With no event loop running, the bytes must be pushed out here, before the socket is
            // deleted at the end of this turn.
            socket->flush();
            socket->waitForBytesWritten(1000);
            socket->disconnectFromHost();
        };
        // Anything but the answer to this sign-in (a favicon, another page, a stale state) is turned away
        // and the wait goes on.
        if (answer.queryItemValue(QStringLiteral("state")) != state) {
            reply(400, QCoreApplication::translate("OAuth", "This is not the answer Callnote waits for."));
            continue;
        }
        if (answer.hasQueryItem(QStringLiteral("error"))) {
            reply(200, QCoreApplication::translate("OAuth", "The sign-in did not succeed. You may close this window."));
            const QString error = answer.queryItemValue(QStringLiteral("error"));
            // Only two outcomes get a kind of their own: a person's refusal, and a client id the
            // provider does not accept. Any other error name is Failed and is shown, cut to 80
            // characters.
            r.kind = error == QLatin1String("access_denied") ? TokenResult::Denied
                     : error == QLatin1String("unauthorized_client") || error == QLatin1String("invalid_client")
                         ? TokenResult::InvalidClient
                         : TokenResult::Failed;
            if (r.kind == TokenResult::Denied)
                Say(r, QT_TRANSLATE_NOOP("OAuth", "The sign-in was refused in the web browser."));
            else if (r.kind == TokenResult::InvalidClient)
                Say(r, UnknownClient.alone);
            else
                Say(r, QT_TRANSLATE_NOOP("OAuth", "The sign-in did not succeed (%1)."), {error.left(80)});
            return r;
        }
        // The page is sent before the exchange, so the browser does not wait on a second request
        // that may take up to 15 seconds.
        reply(200,
              QCoreApplication::translate("OAuth", "Signed in. You may close this window and return to Callnote."));
        // Fully decoded because Form encodes it again: a code arriving as 4%2Fabc must be "4/abc"
        // here, or the server would receive it encoded twice.
        return ExchangeCode(client, answer.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded), verifier,
                            redirect);
    }
}

// Asks for a code pair, shows the user's half, then polls the token endpoint with the device half
// until the person has finished elsewhere. It sleeps on the calling thread, so that thread
// processes no events between polls.
TokenResult SignInWithDevice(const Client& client, const DeviceSignIn& how) {
    TokenResult r;
    if (client.provider.deviceEndpoint.isEmpty()) {
        Say(r, QT_TRANSLATE_NOOP("OAuth", "The sign-in server offers no sign-in with a code."));
        return r;
    }
    const HttpAnswer start =
        Http(client.provider.deviceEndpoint,
             Form(WithClient(client, {{QStringLiteral("scope"), ScopeText(client.provider)}})), 15000, how.cancelled);
    if (start.status != 200 || !start.json.value("device_code").isString()) {
        // Refusals here have the same shape as a token endpoint's, so the same function sorts
        // them.
        r = FromTokenAnswer(start, SignInGrant);
        // An answer with an access_token but no device_code would be sorted as Ok; this grant was
        // never completed, so it must not count as a sign-in.
        if (r.kind == TokenResult::Ok)
            r.kind = TokenResult::Failed;
        return r;
    }
    DeviceCode code;
    code.userCode = start.json.value("user_code").toString();
    // Microsoft's endpoint names it verification_url.
    code.verificationUri =
        QUrl(start.json.value("verification_uri").toString(start.json.value("verification_url").toString()));
    code.verificationUriComplete = QUrl(start.json.value("verification_uri_complete").toString());
    const QString deviceCode = start.json.value("device_code").toString();
    // The longer wait wins. With no interval given the default of 5 seconds makes 5000 ms, above
    // the 1000 ms minimum; an interval of 0 is raised to 1000.
    int intervalMs = std::max(how.minimumIntervalMs, start.json.value("interval").toInt(5) * 1000);
    // The shorter limit wins: expires_in 900 against the default 600000 ms gives 600000, while 300
    // gives 300000.
    const int expiresMs = std::min(how.timeoutMs, start.json.value("expires_in").toInt(600) * 1000);
    if (how.show)
        how.show(code);
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // Sleep in short steps so Cancel is noticed at once.
        for (QElapsedTimer wait; !wait.isValid() || wait.elapsed() < intervalMs;) {
            // The timer starts on the first pass, as an unstarted one is invalid. The wait
            // therefore comes before the first poll too.
            if (!wait.isValid())
                wait.start();
            if (how.cancelled && how.cancelled()) {
                r.kind = TokenResult::Cancelled;
                Say(r, SignInCancelled);
                return r;
            }
            QThread::msleep(50);
        }
        // Checked after the wait and before asking, so no request is made with a code already out
        // of time.
        if (clock.elapsed() > expiresMs) {
            r.kind = TokenResult::InvalidGrant;
            Say(r, QT_TRANSLATE_NOOP("OAuth", "The sign-in code ran out before it was used: sign in again."));
            return r;
        }
        const QByteArray form = Form(WithClient(
            client, {{QStringLiteral("grant_type"), QStringLiteral("urn:ietf:params:oauth:grant-type:device_code")},
                     {QStringLiteral("device_code"), deviceCode}}));
        // Pending and SlowDown go round again; every other kind, a token or a failure, ends the
        // sign-in with its message.
        r = FromTokenAnswer(Http(client.provider.tokenEndpoint, form, 15000, how.cancelled), CodeGrant);
        if (r.kind == TokenResult::Pending)
            continue;
        if (r.kind == TokenResult::SlowDown) {
            // The longer interval stays for the rest of the sign-in: 5000 becomes 10000, and 15000
            // if the server asks again.
            intervalMs += 5000; // RFC 8628 section 3.5
            continue;
        }
        return r;
    }
}

// Goes from the cheap tests to the dear one: the environment, the programs on the path, then a
// query to xdg-mime that can block for up to 5 seconds.
bool DesktopBrowserAvailable() {
    // Without a display (a remote session, a server) a browser here would not be seen by anyone.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return false;
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return false;
    // Without xdg-mime the default browser cannot be asked for, so having xdg-open is taken as
    // enough.
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty())
        return true;
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/https")});
    if (!query.waitForFinished(5000))
        return false;
    // xdg-mime prints the desktop entry that handles https links, and nothing when there is none.
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

// True means that xdg-open was started, not that a page appeared; SignInWithBrowser relies on its
// own timeout for that. The link is passed fully encoded, so the escapes made by Form reach the
// provider intact.
bool OpenInDesktopBrowser(const QUrl& url) {
    if (!DesktopBrowserAvailable())
        return false;
    // The link goes as one argument: no shell sees it.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
}

} // namespace callnote::platform::oauth
