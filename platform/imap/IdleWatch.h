#pragma once

// Watches an IMAP mailbox with IDLE on a connection of its own, beside the service's: the server tells
// of new, removed or re-flagged messages as they happen. The connection lives on the event loop of the
// thread that made it (an asynchronous socket: it never blocks the window), keeps the same TLS rules as
// the service's (TlsRules.h), re-issues IDLE before servers drop it, and after a network fault connects
// again with a growing pause. A server without IDLE, or one that refuses the login, ends the watch: the
// minute tick is then all there is.

#include "mail/ChangeWatch.h"
#include "platform/imap/ImapClient.h"
#include "platform/imap/ResponseReader.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class QSslSocket;

namespace callnote::platform::imap {

struct ImapProfile;

class IdleWatch final : public QObject, public mail::ChangeWatch {
    Q_OBJECT
public:
    // The password is an OAuth 2.0 access token (XOAUTH2 on the command line). Before the watch connects.
    void UseBearerToken(bool on) { bearer_ = on; }
    // Where each new connection takes its access token from: a token runs out within the hour, and a
    // watch that reconnects later needs one still good. Empty: none now (the watch tries again later).
    void UseTokenSource(std::function<QString()> source) { tokenSource_ = std::move(source); }
    struct Timing {
        int reissueMs = 25 * 60 * 1000; // servers may end an IDLE after 30 minutes
        int firstRetryMs = 1000;        // the pause before connecting again, doubled each time
        int longestRetryMs = 5 * 60 * 1000;
        int replyTimeoutMs = 30000;
    };
    enum class Status { Connecting, Idling, Retrying, NoIdle, Refused };

    IdleWatch(Endpoint endpoint, QString user, QString password, QString folder, std::function<void()> changed,
              Timing timing);
    IdleWatch(Endpoint endpoint, QString user, QString password, QString folder, std::function<void()> changed)
        : IdleWatch(std::move(endpoint), std::move(user), std::move(password), std::move(folder), std::move(changed),
                    Timing{}) {}
    ~IdleWatch() override;

    Status CurrentStatus() const { return status_; }
    // Connections begun, and IDLE commands the server accepted, so far.
    int Connections() const { return connections_; }
    int IdlesStarted() const { return idles_; }
    QString LastError() const { return lastError_; }

Q_SIGNALS:
    void StatusChanged();

private:
    enum class Step { None, Greeting, StartTls, Capability, Login, LoginContinue, PostCapability, Select, Idle, Done };

    void Connect();
    void Encrypted();
    void ReadLines();
    void Line(const QByteArray& line);
    void Tagged(const QByteArray& status, const QByteArray& text);
    void Send(Step step, const QByteArray& command);
    void StartIdle();
    void Reissue();
    void Fault(const QString& why);
    void Refuse(Status status, const QString& why);
    void SetStatus(Status status);
    void DropSocket();

    Endpoint endpoint_;
    QString user_;
    QString password_;
    bool bearer_ = false; // password_ holds an OAuth 2.0 access token, sent with XOAUTH2
    std::function<QString()> tokenSource_;
    QString folder_;
    std::function<void()> changed_;
    Timing timing_;

    std::unique_ptr<QSslSocket> socket_;
    ResponseReader reader_;
    Step step_ = Step::None;
    QByteArray tag_;
    int tagCounter_ = 0;
    bool freshConnection_ = false;
    bool idleCapable_ = false;
    bool plainCapable_ = false;
    bool saslIr_ = false;
    Status status_ = Status::Connecting;
    int connections_ = 0;
    int idles_ = 0;
    int retryMs_ = 0;
    QString lastError_;
    QTimer retry_;
    QTimer reissue_;
    QTimer replyTimeout_;
};

// The watch for the profile's mailbox, with the password of the service's logon.
// With `tokenSource`, the password is an OAuth 2.0 access token taken afresh for each connection.
std::unique_ptr<IdleWatch> StartIdleWatch(const ImapProfile& profile, const QString& password,
                                          std::function<void()> changed,
                                          std::function<QString()> tokenSource = nullptr);

} // namespace callnote::platform::imap
