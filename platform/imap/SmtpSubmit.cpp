/*
 * Sends one message over SMTP with libcurl, or only logs on to test the account, and turns the
 * outcome into a result with a kind and a text. Both entry points run through Perform, which
 * checks the settings, configures one curl handle, runs it and sorts the failure. While libcurl
 * works, its callbacks note what Perform needs afterwards: the last reply and recipient, the AUTH
 * offer, a refused certificate name, and whether the whole body was handed over. With a call
 * control the transfer runs in short slices and its socket can be cut from outside; without one it
 * is a single blocking call.
 */
#include "platform/imap/SmtpSubmit.h"

#include "platform/mailkit/Headers.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QSslCertificate>
#include <curl/curl.h>
#include <memory>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

namespace callnote::platform::imap {
namespace {

// The read position in a message that stays with the caller; `data` must remain valid for the
// whole transfer.
struct Upload {
    const QByteArray* data;
    qsizetype pos = 0;
    bool ended = false; // libcurl has the whole message and ends it with "." next
};

// Hands over the next piece, at most size * count bytes. With 100,000 bytes left and room for
// 65,536, the first call gives 65,536 and the second 34,464, which sets `ended`.
size_t ReadBody(char* buffer, size_t size, size_t count, void* user) {
    auto* up = static_cast<Upload*>(user);
    const qsizetype n = std::min<qsizetype>(static_cast<qsizetype>(size * count), up->data->size() - up->pos);
    memcpy(buffer, up->data->constData() + up->pos, static_cast<size_t>(n));
    up->pos += n;
    // With the size announced, libcurl stops asking once it has every byte, then ends the message.
    if (up->pos == up->data->size())
        up->ended = true;
    return static_cast<size_t>(n);
}

// libcurl checks the host name by rules of its own (an address in the common name passes); the server's
// certificate must also pass the rule every other connection keeps.
struct NameCheck {
    QString host;
    bool refused = false;
};

// OpenSSL gives out one slot number for the whole process; the static asks for it once, so storing
// and fetching use the same slot.
int NameCheckIndex() {
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

// Runs for the certificates of the chain in turn. Depth 0 is the server's own; for the others, and
// after a failure already found, OpenSSL's verdict stands.
int VerifyNames(int ok, X509_STORE_CTX* store) {
    if (!ok || X509_STORE_CTX_get_error_depth(store) != 0)
        return ok;
    auto* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
    auto* check = ssl ? static_cast<NameCheck*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), NameCheckIndex())) : nullptr;
    X509* leaf = X509_STORE_CTX_get_current_cert(store);
    // With no host name to compare against, or no certificate, the handshake is refused rather
    // than let through.
    if (!check || !leaf)
        return 0;
    // The first call only measures the DER form and the second writes it. i2d_X509 moves the
    // pointer it is given, hence `out` apart from der.data().
    const int length = i2d_X509(leaf, nullptr);
    QByteArray der(length > 0 ? length : 0, '\0');
    auto* out = reinterpret_cast<unsigned char*>(der.data());
    if (length <= 0 || i2d_X509(leaf, &out) != length ||
        !CertificateNamesHost(QSslCertificate(der, QSsl::Der), check->host)) {
        // The flag lets Perform name the real cause; the curl code alone would only say that TLS
        // failed.
        check->refused = true;
        X509_STORE_CTX_set_error(store, X509_V_ERR_HOSTNAME_MISMATCH);
        return 0;
    }
    return 1;
}

// libcurl calls this once its own setup of the context is done, so the verify callback set here is
// the one that stays. `user` is the NameCheck of this transfer.
CURLcode PrepareContext(CURL*, void* context, void* user) {
    auto* ctx = static_cast<SSL_CTX*>(context);
    SSL_CTX_set_ex_data(ctx, NameCheckIndex(), user);
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, VerifyNames);
    return CURLE_OK;
}

// What the conversation last said, to tell a refused recipient from other failures.
struct Dialogue {
    QByteArray lastRecipient;
    QByteArray lastReply;
    QByteArray authLine; // the AUTH line of the last EHLO answer (after STARTTLS, the one that counts)
};

// Gets libcurl's protocol trace. A new EHLO clears the AUTH line, so an offer made before STARTTLS
// is not mistaken for the one made after it.
int Trace(CURL*, curl_infotype type, char* data, size_t size, void* user) {
    auto* d = static_cast<Dialogue*>(user);
    const QByteArray line = QByteArray(data, static_cast<qsizetype>(size)).trimmed();
    if (type == CURLINFO_HEADER_OUT && line.startsWith("RCPT TO:"))
        d->lastRecipient = line.mid(8);
    else if (type == CURLINFO_HEADER_OUT && line.toUpper().startsWith("EHLO"))
        d->authLine.clear();
    if (type != CURLINFO_HEADER_IN)
        return 0;
    d->lastReply = line;
    // In "250-AUTH PLAIN LOGIN" the separator is at 3, the keyword at 4 to 7 and the list starts
    // at 9. The "=" covers servers that write "AUTH=PLAIN".
    if (line.size() > 9 && line.startsWith("250") && (line[3] == '-' || line[3] == ' ') &&
        line.mid(4, 4).toUpper() == "AUTH" && (line[8] == ' ' || line[8] == '='))
        d->authLine = line.mid(9);
    return 0;
}

// The connection's socket, so that Cancel can cut even libcurl's blocking wait for the reply to the end
// of the message; forgotten before libcurl closes it, so no other socket is ever hit.
struct Connection {
    mailkit::CallControl* control;
    curl_socket_t fd = -1;
};

// The hook is set before Cancelled() is asked: a cancel that came earlier found no hook to run,
// and the question catches it. In the opposite order a cancel between the two steps would be lost.
int NoteSocket(void* user, curl_socket_t fd, curlsocktype) {
    auto* c = static_cast<Connection*>(user);
    c->fd = fd;
    c->control->SetCancelHook([fd] { ::shutdown(fd, SHUT_RDWR); });
    if (c->control->Cancelled())
        ::shutdown(fd, SHUT_RDWR);
    return CURL_SOCKOPT_OK;
}

int CloseSocket(void* user, curl_socket_t fd) {
    auto* c = static_cast<Connection*>(user);
    // libcurl may try several addresses; closing a socket other than the one noted last must leave
    // that one's hook in place.
    if (fd == c->fd) {
        c->control->SetCancelHook({});
        c->fd = -1;
    }
    return ::close(fd);
}

// A value other than 0 makes libcurl abort the transfer.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Connection*>(user)->control->Cancelled() ? 1 : 0;
}

struct CurlFree {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistFree {
    void operator()(curl_slist* s) const { curl_slist_free_all(s); }
};

QByteArray AngleAddress(const QString& address) {
    return "<" + address.trimmed().toUtf8() + ">";
}

} // namespace

QStringList DistinctRecipients(const QStringList& addresses) {
    QStringList out;
    QSet<QString> seen;
    for (const QString& a : addresses) {
        const QString address = a.trimmed();
        // The last @ is the one that splits, because a quoted local part may contain another.
        const qsizetype at = address.lastIndexOf(u'@');
        const QString key = at < 0 ? address : address.left(at + 1) + address.mid(at + 1).toLower();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        out << a;
    }
    return out;
}

namespace {
SmtpResult Perform(const Endpoint& server, const QString& user, const QString& password, const QString& from,
                   const QStringList& recipients, const QByteArray& message, int timeoutMs,
                   mailkit::CallControl* control, bool logonOnly, bool bearer);
} // namespace

// The converted message is a temporary that lives until Perform returns, so the pointer Perform
// keeps to it holds for the whole transfer.
SmtpResult SubmitMail(const Endpoint& server, const QString& user, const QString& password, const QString& from,
                      const QStringList& recipients, const QByteArray& message, int timeoutMs,
                      mailkit::CallControl* control, bool bearer) {
    return Perform(server, user, password, from, DistinctRecipients(recipients), mailkit::WithCrlfLineEnds(message),
                   timeoutMs, control, false, bearer);
}

// Sender, recipients and message may be empty here, because logonOnly skips the recipient check
// and the setup of the upload.
SmtpResult CheckSmtpLogon(const Endpoint& server, const QString& user, const QString& password, int timeoutMs,
                          mailkit::CallControl* control, bool bearer) {
    return Perform(server, user, password, {}, {}, {}, timeoutMs, control, true, bearer);
}

namespace {

constexpr const char* MayHaveBeenSent = QT_TRANSLATE_NOOP("SmtpSubmit", "The message may have been sent.");

// Sets both forms of the text together: `shown` for translation, `message` in English.
void Say(SmtpResult& result, const char* text, const QStringList& values = {}) {
    result.shown = util::ShownText("SmtpSubmit", text, values);
    result.message = result.shown.English();
}

// Extends only the English text; ShownMessage recognises the ending and adds its translation. Call
// it after the text is set, since Say overwrites `message`.
void SayMayHaveBeenSent(SmtpResult& result) {
    result.message += QLatin1Char(' ') + QLatin1String(MayHaveBeenSent);
}

// The checks that need no network come first and return early. After the transfer the causes are
// tried from the most specific to the most general: cancel or timeout, refused recipient, refused
// certificate name, then the curl code.
SmtpResult Perform(const Endpoint& server, const QString& user, const QString& password, const QString& from,
                   const QStringList& recipients, const QByteArray& message, int timeoutMs,
                   mailkit::CallControl* control, bool logonOnly, bool bearer) {
    SmtpResult result;
    const QString peer = QString("%1:%2").arg(server.host).arg(server.port);
    if (server.host.trimmed().isEmpty() || server.port <= 0 || server.port > 65535) {
        Say(result, QT_TRANSLATE_NOOP("SmtpSubmit", "No mail server for sending is set up (host and port)."));
        return result;
    }
    // Stops before a connection is made, so neither password nor message crosses a network in
    // plain text.
    if (server.security == Security::None && !IsLoopbackHost(server.host)) {
        Say(result,
            QT_TRANSLATE_NOOP("SmtpSubmit",
                              "%1 can be reached only over TLS: the security \"none\" is allowed only for "
                              "this computer's own address."),
            {server.host});
        return result;
    }
    if (recipients.isEmpty() && !logonOnly) {
        result.kind = SmtpResult::RecipientRefused;
        Say(result, QT_TRANSLATE_NOOP("SmtpSubmit", "The message has no recipient."));
        return result;
    }

    // The static runs the global setup once per process, even when several threads get here
    // together.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
    std::unique_ptr<CURL, CurlFree> curl(curl_easy_init());
    if (!curl) {
        Say(result, QT_TRANSLATE_NOOP("SmtpSubmit", "The mail library could not start."));
        return result;
    }
    CURL* c = curl.get();
    const QString host = server.host.contains(':') ? "[" + server.host + "]" : server.host;
    const QByteArray url =
        QString("%1://%2:%3").arg(server.security == Security::Tls ? "smtps" : "smtp", host).arg(server.port).toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // CURLUSESSL_ALL makes TLS a condition: when the server does not offer STARTTLS, the transfer
    // fails instead of going on in plain text.
    if (server.security == Security::StartTls)
        curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    NameCheck nameCheck{server.host};
    curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, PrepareContext);
    curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, &nameCheck);
    // Declared outside the block because the blob is passed with CURL_BLOB_NOCOPY: libcurl reads
    // these very bytes during the handshake.
    QByteArray bundle;
    if (!server.caFile.isEmpty()) {
        // The office's own certificates are trusted beside the system's, never instead of checking.
        QFile system("/etc/ssl/certs/ca-certificates.crt");
        // A missing system bundle is passed over, and only the extra file is trusted then. The
        // added line end keeps the last line of one file from running into the first of the next.
        if (system.open(QIODevice::ReadOnly))
            bundle = system.readAll() + "\n";
        QFile extra(server.caFile);
        // A configured file that cannot be read ends the attempt here with its own message, rather
        // than as a puzzling certificate error later.
        if (!extra.open(QIODevice::ReadOnly)) {
            result.kind = SmtpResult::TlsFailed;
            Say(result, QT_TRANSLATE_NOOP("SmtpSubmit", "The certificate file %1 cannot be read."), {server.caFile});
            return result;
        }
        bundle += extra.readAll();
        curl_blob blob{bundle.data(), static_cast<size_t>(bundle.size()), CURL_BLOB_NOCOPY};
        curl_easy_setopt(c, CURLOPT_CAINFO_BLOB, &blob);
    }
    const QByteArray u = user.toUtf8();
    const QByteArray p = password.toUtf8();
    // In bearer mode `password` holds the access token. With an empty user name no credentials are
    // set.
    if (!u.isEmpty() && bearer) {
        curl_easy_setopt(c, CURLOPT_USERNAME, u.constData());
        curl_easy_setopt(c, CURLOPT_XOAUTH2_BEARER, p.constData());
    } else if (!u.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, u.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, p.constData());
    }
    const QByteArray mailFrom = AngleAddress(from);
    // curl_slist_append copies the text, so the temporary address may go; the list itself must
    // last through the transfer, which `rcpt` sees to.
    curl_slist* list = nullptr;
    for (const QString& r : recipients)
        list = curl_slist_append(list, AngleAddress(r).constData());
    std::unique_ptr<curl_slist, SlistFree> rcpt(list);
    Upload up{&message};
    if (logonOnly) {
        // Greeting, TLS and AUTH belong to libcurl's connect phase: it stops there.
        curl_easy_setopt(c, CURLOPT_CONNECT_ONLY, 1L);
    } else {
        curl_easy_setopt(c, CURLOPT_MAIL_FROM, mailFrom.constData());
        curl_easy_setopt(c, CURLOPT_MAIL_RCPT, list);
        curl_easy_setopt(c, CURLOPT_READFUNCTION, ReadBody);
        curl_easy_setopt(c, CURLOPT_READDATA, &up);
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        // ReadBody depends on this size: it is why libcurl stops asking after the last byte.
        curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(message.size()));
    }
    if (control) {
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(control->Limits().connectMs));
        // At least 1, because libcurl takes 0 as no time limit: a deadline already passed would
        // otherwise mean waiting without end.
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS,
                         static_cast<long>(std::max(1, mailkit::CallControl::RemainingMs(control->Deadline()))));
    } else {
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeoutMs));
        // Four times the connect limit for the whole transfer: 10,000 ms to connect gives 40,000
        // ms in all. The timeout text below uses the same factor.
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs) * 4);
    }
    // Keeps libcurl from using signals for its timeouts, which would be unsafe in a program with
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    Dialogue dialogue;
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, Trace);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &dialogue);
    // Without the verbose option libcurl never calls Trace, and the dialogue would stay empty.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);

    CURLcode rc = CURLE_OK;
    bool cancelled = false;
    Connection connection{control};
    if (!control) {
        rc = curl_easy_perform(c);
    } else {
        // The multi interface, so that a wait is a slice that can notice Cancel.
        curl_easy_setopt(c, CURLOPT_SOCKOPTFUNCTION, NoteSocket);
        curl_easy_setopt(c, CURLOPT_SOCKOPTDATA, &connection);
        curl_easy_setopt(c, CURLOPT_CLOSESOCKETFUNCTION, CloseSocket);
        curl_easy_setopt(c, CURLOPT_CLOSESOCKETDATA, &connection);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, &connection);
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        CURLM* multi = curl_multi_init();
        curl_multi_add_handle(multi, c);
        int running = 1;
        control->SetWaitingFor("to accept the connection");
        while (running > 0) {
            if (curl_multi_perform(multi, &running) != CURLM_OK)
                break;
            if (running == 0)
                break;
            if (control->Cancelled())
                break;
            // Once the server has said something, the wait is for an answer and no longer for the
            // connection.
            if (!dialogue.lastReply.isEmpty())
                control->SetWaitingFor("to answer");
            // Waits at most 50 ms at a time, so a cancel is noticed soon even when the socket
            // stays silent.
            curl_multi_poll(multi, nullptr, 0, 50, nullptr);
        }
        // Stands when the loop was left before the transfer finished; a completed one replaces it
        // with its own code.
        rc = CURLE_ABORTED_BY_CALLBACK;
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi, &left))
            if (m->msg == CURLMSG_DONE)
                rc = m->data.result;
        // Leaving a silent server politely (QUIT, then waiting for its answer) would be one more wait
        // with no bound: the connection is cut instead.
        cancelled = control->Cancelled();
        if ((cancelled || rc != CURLE_OK) && connection.fd >= 0)
            ::shutdown(connection.fd, SHUT_RDWR);
        curl_multi_remove_handle(multi, c);
        curl_multi_cleanup(multi);
        // The socket is gone by now, so the control must not keep a hook that names its number.
        control->SetCancelHook({});
        // The curl handle is freed only after `connection` has been destroyed, so the callbacks
        // that point to it are detached first.
        curl_easy_setopt(c, CURLOPT_CLOSESOCKETFUNCTION, nullptr);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, nullptr);
    }
    // Filled before the outcome is looked at, so a failed logon also reports what the server
    // offered. An AUTH line "PLAIN LOGIN" gives two entries.
    for (const QByteArray& m : dialogue.authLine.toUpper().split(' '))
        if (!m.trimmed().isEmpty())
            result.authOffered << QString::fromLatin1(m.trimmed());
    // A cancel wins over a success that came at the same moment; the branch below then says that
    // the message may have been sent.
    if (rc == CURLE_OK && !cancelled) {
        result.kind = SmtpResult::Sent;
        return result;
    }
    const QString detail = QString::fromUtf8(error[0] ? error : curl_easy_strerror(rc));
    if (cancelled || rc == CURLE_OPERATION_TIMEDOUT) {
        result.kind = cancelled ? SmtpResult::Cancelled : SmtpResult::TimedOut;
        // Only the reply to the end of the message confirms it. Once the whole body is handed
        // over, a missing reply leaves the outcome open, and sending again could deliver it twice.
        result.mayHaveBeenSent = up.ended;
        // No reply at all means that not even the greeting came, so the text speaks of the
        // connection and its shorter limit.
        const bool connecting = dialogue.lastReply.isEmpty();
        if (cancelled) {
            result.shown = mailkit::CancelledText(server.host, control);
            result.message = result.shown.English();
        } else if (connecting) {
            Say(result, QT_TRANSLATE_NOOP("SmtpSubmit", "%1 did not accept the connection within %2 seconds."),
                {server.host, QString::number((control ? control->Limits().connectMs : timeoutMs) / 1000)});
        } else {
            Say(result, QT_TRANSLATE_NOOP("SmtpSubmit", "%1 did not answer within %2 seconds."),
                {server.host, QString::number((control ? control->Limits().callMs : timeoutMs * 4) / 1000)});
        }
        if (result.mayHaveBeenSent)
            SayMayHaveBeenSent(result);
        return result;
    }
    // libcurl ends the whole transaction at the first refused RCPT, before any data is sent.
    if (detail.startsWith("RCPT failed") && !dialogue.lastRecipient.isEmpty()) {
        result.kind = SmtpResult::RecipientRefused;
        result.refusedAddress = QString::fromUtf8(dialogue.lastRecipient).remove('<').remove('>').trimmed();
        Say(result, QT_TRANSLATE_NOOP("SmtpSubmit", "The server %1 refused the recipient %2: %3"),
            {peer, result.refusedAddress, QString::fromUtf8(dialogue.lastReply)});
        return result;
    }
    // Asked before the switch, where the same failure would get only the general TLS text.
    if (nameCheck.refused) {
        result.kind = SmtpResult::TlsFailed;
        Say(result,
            QT_TRANSLATE_NOOP("SmtpSubmit",
                              "The certificate of %1 was refused: its names do not include the host name %2."),
            {peer, server.host});
        return result;
    }
    switch (rc) {
    case CURLE_LOGIN_DENIED:
        result.kind = SmtpResult::AuthFailed;
        Say(result, QT_TRANSLATE_NOOP("SmtpSubmit", "The server %1 did not accept the user name or password."), {peer});
        break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CACERT_BADFILE:
        result.kind = SmtpResult::TlsFailed;
        Say(result, QT_TRANSLATE_NOOP("SmtpSubmit", "No secure connection to %1: %2"), {peer, detail});
        break;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        result.kind = SmtpResult::NetworkFailed;
        Say(result, QT_TRANSLATE_NOOP("SmtpSubmit", "Cannot send through %1: %2"), {peer, detail});
        // As with a timeout: a connection lost after the last byte of the body does not tell
        // whether the server took the message.
        result.mayHaveBeenSent = up.ended;
        if (up.ended)
            SayMayHaveBeenSent(result);
        break;
    default:
        result.kind = SmtpResult::Failed;
        Say(result, QT_TRANSLATE_NOOP("SmtpSubmit", "The server %1 did not take the message: %2"), {peer, detail});
        break;
    }
    return result;
}

} // namespace

// Without a translatable text the plain message is returned. Otherwise the translation is built
// afresh, and the warning is added when the English text ends with it.
QString SmtpResult::ShownMessage() const {
    if (shown.IsEmpty())
        return message;
    QString out = shown.Shown();
    if (message.endsWith(QLatin1String(MayHaveBeenSent)))
        out += QLatin1Char(' ') + QCoreApplication::translate("SmtpSubmit", MayHaveBeenSent);
    return out;
}

} // namespace callnote::platform::imap
