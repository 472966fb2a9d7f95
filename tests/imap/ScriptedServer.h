#pragma once

// A one-connection IMAP peer on loopback that says what a test makes it say: a hostile or broken server
// that no real one can be made to be. Plain TCP, or TLS with a certificate the test made.

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <arpa/inet.h>
#include <atomic>
#include <functional>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace callnote::tests {

class ScriptedServer {
public:
    // Answers one command line ("C1 NOOP\r\n") with the bytes to send back.
    using Answer = std::function<QByteArray(const QByteArray& tag, const QByteArray& line)>;

    // Answers one command line in pieces: called with piece 0, 1, 2, ... and each result sent, until it
    // returns nothing or the client goes away. A flood that never ends returns something every time.
    using Stream = std::function<QByteArray(const QByteArray& tag, const QByteArray& line, qint64 piece)>;

    ScriptedServer(QByteArray greeting, Answer answer, QByteArray certPem = {}, QByteArray keyPem = {})
        : ScriptedServer(std::move(greeting), Pieces(std::move(answer)), std::move(certPem), std::move(keyPem)) {}
    ScriptedServer(QByteArray greeting, Stream answer, QByteArray certPem = {}, QByteArray keyPem = {})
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
    // Every line the clients sent so far.
    QList<QByteArray> lines() const {
        std::lock_guard<std::mutex> hold(mutex_);
        return lines_;
    }
    // Bytes sent to the client so far.
    qint64 sent() const { return sent_; }

private:
    static Stream Pieces(Answer answer) {
        return [answer = std::move(answer)](const QByteArray& tag, const QByteArray& line, qint64 piece) {
            return piece == 0 ? answer(tag, line) : QByteArray();
        };
    }

    // One connection after another (a client that connects again finds the same script).
    void Serve() {
        while (!stop_) {
            const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                return;
            ServeOne(fd);
        }
    }

    void ServeOne(int fd) {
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
                {
                    std::lock_guard<std::mutex> hold(mutex_);
                    lines_.push_back(line);
                }
                const QByteArray tag = line.left(line.indexOf(' '));
                for (qint64 piece = 0; !stop_ && s.state() == QAbstractSocket::ConnectedState; ++piece) {
                    const QByteArray reply = answer_(tag, line, piece);
                    if (reply.isEmpty())
                        break;
                    s.write(reply);
                    while (s.bytesToWrite() > 0 && s.state() == QAbstractSocket::ConnectedState && !stop_)
                        s.waitForBytesWritten(200);
                    sent_ += reply.size();
                }
            }
        }
    }

    QByteArray greeting_;
    Stream answer_;
    QByteArray cert_, key_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<qint64> sent_{0};
    mutable std::mutex mutex_;
    QList<QByteArray> lines_;
    std::thread thread_;
};

} // namespace callnote::tests
