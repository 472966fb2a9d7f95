/*
 * Builds the client's SASL messages as raw bytes, keeping no state between calls, and reads the
 * status out of a server's JSON error reply.
 */
#include "platform/oauth/Sasl.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace callnote::platform::oauth {

QByteArray MechanismName(Mechanism m) {
    return m == Mechanism::XOAuth2 ? QByteArrayLiteral("XOAUTH2") : QByteArrayLiteral("OAUTHBEARER");
}

QByteArray XOAuth2Response(const QString& user, const QString& accessToken) {
    // The literals stay split because a hex escape swallows the hex digits after it: in "\x01auth"
    // the "a" would join the number.
    return "user=" + user.toUtf8() + "\x01" + "auth=Bearer " + accessToken.toUtf8() + "\x01\x01";
}

QByteArray OAuthBearerResponse(const QString& user, const QString& host, int port, const QString& accessToken) {
    // RFC 5801's saslname: "=" and "," would end the field.
    QByteArray name = user.toUtf8();
    // "=" goes first, or the "=" of a fresh "=2C" would be escaped again: "a,b=c" becomes
    // "a=2Cb=3Dc".
    name.replace("=", "=3D").replace(",", "=2C");
    return "n,a=" + name + ",\x01" + "host=" + host.toUtf8() + "\x01" + "port=" + QByteArray::number(port) + "\x01" +
           "auth=Bearer " + accessToken.toUtf8() + "\x01\x01";
}

QByteArray ErrorChallengeAnswer(Mechanism m) {
    return m == Mechanism::OAuthBearer ? QByteArray("\x01") : QByteArray();
}

QString ChallengeStatus(const QByteArray& decodedChallenge) {
    // Bytes that hold no JSON object give an empty object, and so an empty status.
    const QJsonObject o = QJsonDocument::fromJson(decodedChallenge).object();
    const QJsonValue status = o.value(QStringLiteral("status"));
    return status.isString() ? status.toString() : status.isDouble() ? QString::number(status.toInt()) : QString();
}

} // namespace callnote::platform::oauth
