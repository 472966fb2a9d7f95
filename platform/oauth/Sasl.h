#pragma once

// The two SASL mechanisms that carry an OAuth 2.0 bearer token to a mail server: XOAUTH2 (the hosted
// suites' own) and OAUTHBEARER (RFC 7628). Each gives the client's first message, unencoded; the
// protocol base64-encodes it (as SASL-IR on the command line where the server offers that).

#include <QByteArray>
#include <QString>

namespace callnote::platform::oauth {

enum class Mechanism { XOAuth2, OAuthBearer };

// "XOAUTH2" or "OAUTHBEARER".
QByteArray MechanismName(Mechanism m);

// user=<user>^Aauth=Bearer <token>^A^A
QByteArray XOAuth2Response(const QString& user, const QString& accessToken);

// n,a=<user>,^Ahost=<host>^Aport=<port>^Aauth=Bearer <token>^A^A (the user's "," and "=" escaped as
// RFC 5801 has them).
QByteArray OAuthBearerResponse(const QString& user, const QString& host, int port, const QString& accessToken);

// What the client answers to the server's error challenge, so that the server ends the exchange with its
// failure reply: a lone ^A for OAUTHBEARER, an empty response for XOAUTH2.
QByteArray ErrorChallengeAnswer(Mechanism m);

// The "status" of a server's error challenge (base64-decoded JSON), e.g. "invalid_token" or "401"; empty
// when there is none.
QString ChallengeStatus(const QByteArray& decodedChallenge);

} // namespace callnote::platform::oauth
