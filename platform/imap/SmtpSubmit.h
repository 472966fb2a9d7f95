#pragma once

// Submits one message to several recipients over SMTP with authentication, through libcurl. The
// transaction is all or nothing: a recipient the server refuses ends it before any data is sent.
//
// Under a CallControl (on the mail worker) the transfer is driven in short slices that notice Cancel at
// once, connecting is bounded by the connect limit and the whole transaction by the call's deadline. A
// transaction that ends that way after the whole message was handed over may have been delivered: it
// says so and is never repeated.

#include "platform/imap/ImapClient.h"
#include "platform/mailkit/Worker.h"
#include "util/ShownText.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace callnote::platform::imap {

struct SmtpResult {
    enum Kind {
        Sent,
        RecipientRefused,
        AuthFailed,
        TlsFailed,
        NetworkFailed,
        TimedOut,
        Cancelled,
        Failed
    } kind = Failed;
    bool mayHaveBeenSent = false; // the whole message went out before the transaction broke off
    QString message;              // what went wrong, in English (for the logs and the error text)
    util::ShownText shown;        // the same for a window, without the "may have been sent" sentence
    QString refusedAddress;       // with RecipientRefused
    QStringList authOffered;      // the SASL mechanisms the server's EHLO offered (upper case)
    // `message` in the desktop's language, for the window that shows it.
    QString ShownMessage() const;
};

// Each address once, in the order first given: two that differ only in the letter case of the domain
// are one mailbox (the local part is compared exactly, as only the receiving system may fold it). A
// server that delivers every RCPT would otherwise hand a person one copy per mention.
QStringList DistinctRecipients(const QStringList& addresses);

// Sends `message` (any line ends: it goes out with CR LF, dot-stuffed by the SMTP layer) to the distinct
// recipients.
// With `bearer` the password is an OAuth 2.0 access token, sent with OAUTHBEARER or XOAUTH2 (whichever the
// server offers), never as a password.
SmtpResult SubmitMail(const Endpoint& server, const QString& user, const QString& password, const QString& from,
                      const QStringList& recipients, const QByteArray& message, int timeoutMs = 30000,
                      mailkit::CallControl* control = nullptr, bool bearer = false);

// Connects and logs on, as a send would, and sends nothing: Sent when the server took the user name and
// password (or needs none). With no user it signs in nowhere: authOffered then says what the server takes.
SmtpResult CheckSmtpLogon(const Endpoint& server, const QString& user, const QString& password, int timeoutMs = 15000,
                          mailkit::CallControl* control = nullptr, bool bearer = false);

} // namespace callnote::platform::imap
