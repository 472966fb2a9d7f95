#pragma once

// The rules every connection to the mail server keeps, in one place: a host and a port must be set,
// "none" only for this computer's own address, and TLS always checks the server's certificate and host
// name against the system's authorities and the profile's own certificate file.

#include "platform/imap/ImapClient.h"

class QSslSocket;

namespace callnote::platform::imap {

// Checks `endpoint` and prepares `socket` to connect to it; throws ImapError (Config) when it cannot work.
void PrepareSocket(QSslSocket& socket, const Endpoint& endpoint);

} // namespace callnote::platform::imap
