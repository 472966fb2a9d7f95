#pragma once

// Submits one message to several recipients over SMTP with authentication, through libcurl. The
// transaction is all or nothing: a recipient the server refuses ends it before any data is sent.

#include "platform/imap/ImapClient.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace callnote::platform::imap {

struct SmtpResult {
    enum Kind { Sent, RecipientRefused, AuthFailed, TlsFailed, NetworkFailed, Failed } kind = Failed;
    QString message;        // for people: what went wrong
    QString refusedAddress; // with RecipientRefused
};

SmtpResult SubmitMail(const Endpoint& server, const QString& user, const QString& password, const QString& from,
                      const QStringList& recipients, const QByteArray& message, int timeoutMs = 30000);

// Connects and logs on, as a send would, and sends nothing: Sent when the server took the user name and
// password (or needs none).
SmtpResult CheckSmtpLogon(const Endpoint& server, const QString& user, const QString& password,
                          int timeoutMs = 15000);

} // namespace callnote::platform::imap
