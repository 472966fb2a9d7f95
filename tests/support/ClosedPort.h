#pragma once

// A loopback port where nothing listens, for tests of what a client does when no server answers.

#include <QHostAddress>
#include <QTcpServer>

namespace callnote::tests {

inline int ClosedPort() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const int port = s.serverPort();
    s.close();
    return port;
}

} // namespace callnote::tests
