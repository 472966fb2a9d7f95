#pragma once

// An SMTP server on loopback that takes every message and keeps what came over the wire, byte for byte:
// the RCPT addresses in order and the DATA as sent (dot-stuffing and line ends untouched, up to the final
// "." line). No TLS, no AUTH: the client connects with security "none" and no user.

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QStringList>
#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace callnote::tests {

class SmtpSink {
public:
    struct Transaction {
        QStringList recipients;
        QByteArray data;
    };

    SmtpSink() {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listen_, 4);
        socklen_t len = sizeof a;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~SmtpSink() {
        stop_ = true;
        ::shutdown(listen_, SHUT_RDWR);
        thread_.join();
        ::close(listen_);
    }
    int port() const { return port_; }
    QList<Transaction> transactions() const {
        QMutexLocker lock(&mutex_);
        return done_;
    }

    // Line ends in `bytes`: CR LF pairs, and LF or CR not part of one.
    struct LineEnds {
        int crlf = 0;
        int bareLf = 0;
        int bareCr = 0;
    };
    static LineEnds Count(const QByteArray& bytes) {
        LineEnds n;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++n.crlf;
                ++i;
            } else if (bytes[i] == '\n') {
                ++n.bareLf;
            } else if (bytes[i] == '\r') {
                ++n.bareCr;
            }
        }
        return n;
    }

private:
    void Serve() {
        while (!stop_) {
            const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                return;
            timeval tv{10, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
            Session(fd);
            ::close(fd);
        }
    }

    static void Say(int fd, const QByteArray& line) {
        const QByteArray out = line + "\r\n";
        (void)!::write(fd, out.constData(), size_t(out.size()));
    }

    // One line up to and including its LF (a bare one too); empty when the client went away.
    static QByteArray Line(int fd, QByteArray& buffer) {
        for (;;) {
            const qsizetype lf = buffer.indexOf('\n');
            if (lf >= 0) {
                const QByteArray line = buffer.left(lf + 1);
                buffer.remove(0, lf + 1);
                return line;
            }
            char chunk[4096];
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n <= 0)
                return {};
            buffer.append(chunk, n);
        }
    }

    void Session(int fd) {
        QByteArray buffer;
        Transaction t;
        Say(fd, "220 sink.test ESMTP");
        for (;;) {
            const QByteArray line = Line(fd, buffer);
            if (line.isEmpty())
                return;
            const QByteArray verb = line.left(4).toUpper();
            if (verb == "EHLO" || verb == "HELO") {
                Say(fd, "250-sink.test\r\n250-8BITMIME\r\n250 SIZE 10485760");
            } else if (verb == "MAIL") {
                t = {};
                Say(fd, "250 2.1.0 Ok");
            } else if (verb == "RCPT") {
                const qsizetype open = line.indexOf('<'), close = line.indexOf('>');
                t.recipients << QString::fromUtf8(line.mid(open + 1, close - open - 1));
                Say(fd, "250 2.1.5 Ok");
            } else if (verb == "DATA") {
                Say(fd, "354 End data with <CR><LF>.<CR><LF>");
                for (;;) {
                    const QByteArray l = Line(fd, buffer);
                    if (l.isEmpty())
                        return;
                    if (l == ".\r\n")
                        break;
                    t.data += l;
                }
                {
                    QMutexLocker lock(&mutex_);
                    done_ << t;
                }
                Say(fd, "250 2.0.0 Ok: queued");
            } else if (verb == "QUIT") {
                Say(fd, "221 2.0.0 Bye");
                return;
            } else {
                Say(fd, "250 2.0.0 Ok");
            }
        }
    }

    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable QMutex mutex_;
    QList<Transaction> done_;
};

} // namespace callnote::tests
