#pragma once

// A one-connection IMAP peer on loopback that says what a test makes it say: a hostile or broken server
// that no real one can be made to be. Plain TCP, or TLS with a certificate the test made.

#include <QByteArray>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <arpa/inet.h>
#include <atomic>
#include <functional>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace callnote::tests {

class ScriptedServer {
public:
    // Answers one command line ("C1 NOOP\r\n") with the bytes to send back.
    using Answer = std::function<QByteArray(const QByteArray& tag, const QByteArray& line)>;

    ScriptedServer(QByteArray greeting, Answer answer, QByteArray certPem = {}, QByteArray keyPem = {})
        : greeting_(std::move(greeting)), answer_(std::move(answer)), cert_(std::move(certPem)),
          key_(std::move(keyPem)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listen_, 1);
        socklen_t len = sizeof a;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~ScriptedServer() {
        stop_ = true;
        ::shutdown(listen_, SHUT_RDWR);
        thread_.join();
        ::close(listen_);
    }
    int port() const { return port_; }

private:
    void Serve() {
        const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            return;
        QSslSocket s;
        s.setSocketDescriptor(fd);
        if (!cert_.isEmpty()) {
            s.setLocalCertificate(QSslCertificate(cert_));
            s.setPrivateKey(QSslKey(key_, QSsl::Ec));
            s.setPeerVerifyMode(QSslSocket::VerifyNone);
            s.startServerEncryption();
            if (!s.waitForEncrypted(5000))
                return;
        }
        s.write(greeting_);
        s.waitForBytesWritten(5000);
        QByteArray in;
        while (!stop_ && s.state() == QAbstractSocket::ConnectedState) {
            if (!s.waitForReadyRead(200))
                continue;
            in += s.readAll();
            qsizetype end;
            while ((end = in.indexOf("\r\n")) >= 0) {
                const QByteArray line = in.left(end + 2);
                in.remove(0, end + 2);
                const QByteArray reply = answer_(line.left(line.indexOf(' ')), line);
                s.write(reply);
                s.waitForBytesWritten(5000);
            }
        }
    }

    QByteArray greeting_;
    Answer answer_;
    QByteArray cert_, key_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace callnote::tests
