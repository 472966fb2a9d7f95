#include "platform/imap/TlsRules.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>

namespace callnote::platform::imap {

void PrepareSocket(QSslSocket& socket, const Endpoint& endpoint) {
    if (endpoint.host.trimmed().isEmpty() || endpoint.port <= 0 || endpoint.port > 65535)
        throw ImapError(ImapError::Config, QT_TRANSLATE_NOOP("ImapError", "No mail server is set up (host and port)."),
                        {});
    if (endpoint.security == Security::None && !IsLoopbackHost(endpoint.host))
        throw ImapError(ImapError::Config,
                        QT_TRANSLATE_NOOP("ImapError",
                                          "%1 can be reached only over TLS: the security \"none\" is allowed "
                                          "only for this computer's own address."),
                        {endpoint.host});

    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!endpoint.caFile.isEmpty()) {
        const auto extra = QSslCertificate::fromPath(endpoint.caFile, QSsl::Pem);
        if (extra.isEmpty())
            throw ImapError(ImapError::Config,
                            QT_TRANSLATE_NOOP("ImapError", "The certificate file %1 holds no certificate."),
                            {endpoint.caFile});
        conf.setCaCertificates(QSslConfiguration::systemCaCertificates() + extra);
    }
    socket.setSslConfiguration(conf);
    socket.setPeerVerifyName(endpoint.host);
}

} // namespace callnote::platform::imap
