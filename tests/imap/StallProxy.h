#pragma once

// A loopback TCP proxy in front of a real server that can stop forwarding (both ways, keeping the
// connections open), trickle bytes, hold the server's replies once the client has sent a whole SMTP
// message, or drop every connection. It runs on threads of its own, so a frozen interface thread
// cannot hide behind a frozen proxy.

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace callnote::tests {

class StallProxy {
public:
    enum Mode {
        Forward,       // pass everything at once
        Pause,         // pass nothing either way
        Trickle,       // one byte every 20 ms each way
        HoldAfterData, // pass the client's bytes; the server's stop once the client ended a message ("\r\n.\r\n")
    };

    explicit StallProxy(int upstreamPort) : upstream_(upstreamPort) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listen_, 16);
        socklen_t len = sizeof a;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        accepter_ = std::thread([this] { AcceptLoop(); });
    }

    ~StallProxy() {
        stop_ = true;
        Drop();
        accepter_.join();
        for (auto& t : pumps_)
            t.join();
        ::close(listen_);
    }

    int Port() const { return port_; }
    void SetMode(Mode m) { mode_ = m; }
    int Accepted() const { return accepted_; }
    // What clients sent through the proxy, every connection's bytes in the order they came; taken away.
    std::string TakeSent() {
        std::lock_guard lock(mutex_);
        return std::exchange(sent_, {});
    }
    // Ends every open connection, as a server restart or a lost VPN does.
    void Drop() {
        std::lock_guard lock(mutex_);
        for (int fd : open_)
            ::shutdown(fd, SHUT_RDWR);
    }

private:
    void AcceptLoop() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int client = ::accept(listen_, nullptr, nullptr);
            if (client < 0)
                continue;
            const int server = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            a.sin_port = htons(static_cast<uint16_t>(upstream_));
            if (::connect(server, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
                ::close(client);
                ::close(server);
                continue;
            }
            ++accepted_;
            std::lock_guard lock(mutex_);
            open_.push_back(client);
            open_.push_back(server);
            pumps_.emplace_back([this, client, server] { Pump(client, server); });
        }
    }

    // Moves bytes both ways until either end closes.
    void Pump(int client, int server) {
        std::string fromClient; // to spot the end of an SMTP message
        bool held = false;
        char buf[65536];
        for (;;) {
            const Mode mode = static_cast<Mode>(mode_.load());
            pollfd p[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
            if (::poll(p, 2, 10) < 0 || stop_)
                break;
            if (mode == Pause) {
                // Nothing moves, but a closed end still ends the pump.
                if ((p[0].revents | p[1].revents) & (POLLHUP | POLLERR | POLLNVAL))
                    break;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                continue;
            }
            bool ended = false;
            for (int side = 0; side < 2 && !ended; ++side) {
                if (!(p[side].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                if (side == 1 && mode == HoldAfterData && held)
                    continue;
                const size_t want = mode == Trickle ? 1 : sizeof buf;
                const ssize_t n = ::recv(p[side].fd, buf, want, 0);
                if (n <= 0) {
                    ended = true;
                    break;
                }
                if (side == 0) {
                    {
                        std::lock_guard lock(mutex_);
                        sent_.append(buf, size_t(n));
                    }
                    fromClient.append(buf, size_t(n));
                    if (fromClient.find("\r\n.\r\n") != std::string::npos)
                        held = true;
                    if (fromClient.size() > 8)
                        fromClient.erase(0, fromClient.size() - 8);
                }
                const int to = side == 0 ? server : client;
                for (ssize_t done = 0; done < n;) {
                    const ssize_t w = ::send(to, buf + done, size_t(n - done), MSG_NOSIGNAL);
                    if (w <= 0) {
                        ended = true;
                        break;
                    }
                    done += w;
                }
            }
            if (ended)
                break;
            if (mode == Trickle)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::lock_guard lock(mutex_);
        ::shutdown(client, SHUT_RDWR);
        ::shutdown(server, SHUT_RDWR);
        std::erase(open_, client);
        std::erase(open_, server);
        ::close(client);
        ::close(server);
    }

    int upstream_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<int> mode_{Forward};
    std::atomic<bool> stop_{false};
    std::atomic<int> accepted_{0};
    std::mutex mutex_;
    std::string sent_;
    std::vector<int> open_;
    std::thread accepter_;
    std::vector<std::thread> pumps_;
};

} // namespace callnote::tests
