#include "platform/imap/IdleWatch.h"

#include "platform/imap/ImapProfile.h"
#include "platform/imap/TlsRules.h"
#include "platform/oauth/Sasl.h"

#include <QSslSocket>
#include <utility>

namespace callnote::platform::imap {
namespace {

// The capabilities of a "* CAPABILITY ..." or "* OK [CAPABILITY ...]" line.
QList<QByteArray> CapabilitiesIn(const QByteArray& line) {
    QByteArray text = line;
    const qsizetype at = text.toUpper().indexOf("CAPABILITY ");
    if (at < 0)
        return {};
    // 11 is the length of "CAPABILITY ". "* OK [CAPABILITY IMAP4rev1 IDLE] ready" gives IMAP4REV1
    // and IDLE; the upper case lets callers compare without regard to letter case.
    text = text.mid(at + 11);
    if (const qsizetype end = text.indexOf(']'); end >= 0)
        text = text.left(end);
    QList<QByteArray> out;
    for (const QByteArray& each : text.trimmed().split(' '))
        out << each.toUpper();
    return out;
}

} // namespace

IdleWatch::IdleWatch(Endpoint endpoint, QString user, QString password, QString folder, std::function<void()> changed,
                     Timing timing)
    : endpoint_(std::move(endpoint)), user_(std::move(user)), password_(std::move(password)),
      folder_(std::move(folder)), changed_(std::move(changed)), timing_(timing), retryMs_(timing.firstRetryMs) {
    retry_.setSingleShot(true);
    reissue_.setSingleShot(true);
    replyTimeout_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, &IdleWatch::Connect);
    connect(&reissue_, &QTimer::timeout, this, &IdleWatch::Reissue);
    connect(&replyTimeout_, &QTimer::timeout, this, [this] { Fault(QStringLiteral("The server did not answer.")); });
    // From the event loop, so that whoever made the watch has it in hand before anything is reported.
    QTimer::singleShot(0, this, &IdleWatch::Connect);
}

IdleWatch::~IdleWatch() {
    if (socket_) {
        // Cut off first, or the abort below would report a closed connection to an object that is
        // being destroyed.
        socket_->disconnect(this);
        if (step_ == Step::Idle)
            socket_->write("DONE\r\n");
        socket_->abort();
    }
}

void IdleWatch::SetStatus(Status status) {
    if (status_ == status)
        return;
    status_ = status;
    Q_EMIT StatusChanged();
}

void IdleWatch::DropSocket() {
    replyTimeout_.stop();
    reissue_.stop();
    step_ = Step::None;
    if (socket_) {
        // Disconnected before the abort, whose own signal would otherwise come back as a Fault and
        // schedule a retry nobody asked for.
        socket_->disconnect(this);
        socket_->abort();
        socket_.release()->deleteLater(); // a slot of the socket itself may be running
    }
}

void IdleWatch::Connect() {
    DropSocket();
    if (bearer_ && tokenSource_) {
        // Renewed before the connection, from the event loop: never inside a socket's slot.
        const QString token = tokenSource_();
        if (token.isEmpty()) {
            ++connections_;
            Fault(QStringLiteral("The sign-in could not be renewed."));
            return;
        }
        password_ = token;
    }
    ++connections_;
    freshConnection_ = true;
    SetStatus(Status::Connecting);
    socket_ = std::make_unique<QSslSocket>();
    reader_.Clear();
    // Qt would otherwise hold all a server sends, however much; the reader takes it a piece at a time.
    socket_->setReadBufferSize(ResponseReader::ChunkBytes * 4);
    try {
        PrepareSocket(*socket_, endpoint_);
    } catch (const ImapError& e) {
        Refuse(Status::Refused, e.Message());
        return;
    }
    QSslSocket* s = socket_.get();
    connect(s, &QSslSocket::readyRead, this, &IdleWatch::ReadLines);
    connect(s, &QSslSocket::encrypted, this, &IdleWatch::Encrypted);
    connect(s, &QSslSocket::disconnected, this, [this] { Fault(QStringLiteral("The connection was closed.")); });
    connect(s, &QSslSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        if (socket_)
            Fault(socket_->errorString());
    });
    connect(s, &QSslSocket::sslErrors, this, [this](const QList<QSslError>& errors) {
        // The certificate rules are the service's: a refused certificate is not a passing fault.
        Refuse(Status::Refused, errors.isEmpty() ? QString() : errors.first().errorString());
    });
    step_ = Step::Greeting;
    replyTimeout_.start(timing_.replyTimeoutMs);
    if (endpoint_.security == Security::Tls)
        s->connectToHostEncrypted(endpoint_.host, quint16(endpoint_.port));
    else
        s->connectToHost(endpoint_.host, quint16(endpoint_.port));
}

void IdleWatch::Encrypted() {
    // Nothing, the password least of all, goes to a server whose certificate does not name the host.
    if (!CertificateNamesHost(socket_->peerCertificate(), endpoint_.host)) {
        Refuse(Status::Refused, QStringLiteral("The certificate of %1:%2 was refused: its names do not include the "
                                               "host name %1.")
                                    .arg(endpoint_.host)
                                    .arg(endpoint_.port));
        return;
    }
    if (step_ == Step::StartTls)
        Send(Step::Capability, "CAPABILITY"); // what the server said before TLS cannot be trusted
}

// Needs a live socket_. The tag is new for each command ("w1", "w2", ...), so a late reply to an
// earlier one is not mistaken for this one's. The timer started here turns silence into a Fault.
void IdleWatch::Send(Step step, const QByteArray& command) {
    tag_ = "w" + QByteArray::number(++tagCounter_);
    step_ = step;
    socket_->write(tag_ + ' ' + command + "\r\n");
    replyTimeout_.start(timing_.replyTimeoutMs);
}

void IdleWatch::ReadLines() {
    while (socket_ && socket_->bytesAvailable() > 0) {
        reader_.Add(socket_->read(ResponseReader::ChunkBytes));
        try {
            while (socket_) {
                std::optional<QByteArray> response = reader_.Next();
                if (!response)
                    break;
                QByteArray line = std::move(*response);
                while (line.endsWith('\n') || line.endsWith('\r'))
                    line.chop(1);
                Line(line);
            }
        } catch (const ImapError& e) {
            Fault(e.Message());
            return;
        }
    }
}

void IdleWatch::Line(const QByteArray& line) {
    if (step_ == Step::Greeting) {
        if (!line.startsWith("* OK") && !line.startsWith("* PREAUTH")) {
            Fault(QString::fromUtf8(line));
            return;
        }
        if (endpoint_.security == Security::StartTls) {
            Send(Step::StartTls, "STARTTLS");
            return;
        }
        Send(Step::Capability, "CAPABILITY");
        return;
    }
    if (line.startsWith("+")) {
        if (step_ == Step::Idle) {
            ++idles_;
            replyTimeout_.stop();
            reissue_.start(timing_.reissueMs);
            retryMs_ = timing_.firstRetryMs;
            SetStatus(Status::Idling);
            // Whatever arrived while this connection was not idling yet (before the first one, or while cut
            // off) is fetched now; a re-issued IDLE missed nothing.
            if (std::exchange(freshConnection_, false) && changed_)
                changed_();
        } else if (step_ == Step::LoginContinue) {
            socket_->write((QByteArray() + '\0' + user_.toUtf8() + '\0' + password_.toUtf8()).toBase64() + "\r\n");
        }
        return;
    }
    if (line.startsWith("* ")) {
        const QByteArray upper = line.toUpper();
        if (upper.startsWith("* BYE")) {
            Fault(QString::fromUtf8(line.mid(6)));
            return;
        }
        if (upper.contains("CAPABILITY ")) {
            const QList<QByteArray> caps = CapabilitiesIn(line);
            idleCapable_ = caps.contains("IDLE");
            plainCapable_ = caps.contains("AUTH=PLAIN");
            saslIr_ = caps.contains("SASL-IR");
        }
        // New (EXISTS), removed (EXPUNGE) or re-flagged (FETCH) messages, while idling.
        if (step_ == Step::Idle || step_ == Step::Done) {
            const QList<QByteArray> words = upper.split(' ');
            if (words.size() >= 3 && (words[2] == "EXISTS" || words[2] == "EXPUNGE" || words[2] == "FETCH") && changed_)
                changed_();
        }
        return;
    }
    const qsizetype space = line.indexOf(' ');
    if (space <= 0 || line.left(space) != tag_)
        return;
    const QByteArray rest = line.mid(space + 1);
    const qsizetype next = rest.indexOf(' ');
    Tagged(rest.left(next).toUpper(), next < 0 ? QByteArray() : rest.mid(next + 1));
}

void IdleWatch::Tagged(const QByteArray& status, const QByteArray& text) {
    replyTimeout_.stop();
    const bool ok = status == "OK";
    switch (step_) {
    case Step::StartTls:
        if (!ok) {
            Refuse(Status::Refused, QStringLiteral("The server does not offer STARTTLS."));
            return;
        }
        reader_.Clear();                  // what the server said before TLS cannot be trusted
        socket_->startClientEncryption(); // Encrypted() goes on
        return;
    case Step::Capability:
        if (!ok) {
            Fault(QString::fromUtf8(text));
            return;
        }
        if (bearer_) {
            // A token goes only on the command line: a refused one ends the watch, the minute tick goes on.
            if (!saslIr_) {
                Refuse(Status::Refused, QStringLiteral("The server cannot take the sign-in on the command line."));
                return;
            }
            Send(Step::Login, "AUTHENTICATE XOAUTH2 " + oauth::XOAuth2Response(user_, password_).toBase64());
        } else if (plainCapable_ && saslIr_) {
            Send(Step::Login,
                 "AUTHENTICATE PLAIN " + (QByteArray() + '\0' + user_.toUtf8() + '\0' + password_.toUtf8()).toBase64());
        } else if (plainCapable_) {
            Send(Step::LoginContinue, "AUTHENTICATE PLAIN");
        } else {
            const QByteArray u = ImapClient::Quote(user_.toUtf8()), p = ImapClient::Quote(password_.toUtf8());
            if (u.startsWith('{') || p.startsWith('{')) {
                Refuse(Status::Refused, QStringLiteral("The login cannot be sent without AUTH=PLAIN."));
                return;
            }
            Send(Step::Login, "LOGIN " + u + ' ' + p);
        }
        return;
    case Step::Login:
    case Step::LoginContinue:
        if (!ok) {
            Refuse(Status::Refused, QString::fromUtf8(text));
            return;
        }
        // Servers tell their full capabilities only after the login.
        Send(Step::PostCapability, "CAPABILITY");
        return;
    case Step::PostCapability: {
        if (!ok) {
            Fault(QString::fromUtf8(text));
            return;
        }
        if (!idleCapable_) {
            Refuse(Status::NoIdle, QStringLiteral("The server has no IDLE."));
            return;
        }
        // SELECT, not EXAMINE, though watching changes nothing (IDLE alone touches no message): Dovecot tells a
        // read-only session of a new message in a large Maildir seconds after a read-write one (2.3-2.9 s
        // against 0.5 s at a million messages).
        const QByteArray folder = ImapClient::Quote(folder_.toUtf8());
        if (folder.startsWith('{')) {
            Refuse(Status::NoIdle, QStringLiteral("The folder name cannot be sent."));
            return;
        }
        Send(Step::Select, "SELECT " + folder);
        return;
    }
    case Step::Select:
        if (!ok) {
            Refuse(Status::Refused, QString::fromUtf8(text));
            return;
        }
        StartIdle();
        return;
    case Step::Done:
        if (!ok) {
            Fault(QString::fromUtf8(text));
            return;
        }
        StartIdle();
        return;
    case Step::Idle:
        // The server ended the IDLE itself: begin another.
        if (!ok) {
            Fault(QString::fromUtf8(text));
            return;
        }
        StartIdle();
        return;
    default:
        return;
    }
}

void IdleWatch::StartIdle() {
    Send(Step::Idle, "IDLE");
}

void IdleWatch::Reissue() {
    // The server may have ended the IDLE or the socket may have been dropped; a DONE outside an
    // IDLE would be read as a command.
    if (step_ != Step::Idle || !socket_)
        return;
    // DONE carries no tag of its own. The reply comes under the tag of the running IDLE, so tag_
    // stays as it is, and Tagged then starts the next IDLE.
    step_ = Step::Done;
    socket_->write("DONE\r\n");
    replyTimeout_.start(timing_.replyTimeoutMs);
}

void IdleWatch::Fault(const QString& why) {
    // Refused and NoIdle stand until a new Connect; a late failure must not turn them into a
    // retry.
    if (status_ == Status::Refused || status_ == Status::NoIdle)
        return;
    lastError_ = why;
    DropSocket();
    SetStatus(Status::Retrying);
    retry_.start(retryMs_);
    // Doubles up to the limit: a first delay of 1000 and a limit of 5000 give 1000, 2000, 4000,
    // 5000, 5000. Reaching IDLE resets it, while a connection that fails before that keeps the
    // longer wait.
    retryMs_ = std::min(retryMs_ * 2, timing_.longestRetryMs);
}

void IdleWatch::Refuse(Status status, const QString& why) {
    lastError_ = why;
    // A retry already scheduled would otherwise connect again despite the refusal.
    retry_.stop();
    DropSocket();
    SetStatus(status);
}

std::unique_ptr<IdleWatch> StartIdleWatch(const ImapProfile& profile, const QString& password,
                                          std::function<void()> changed, std::function<QString()> tokenSource) {
    if (!profile.problem.IsEmpty())
        return nullptr;
    auto watch =
        std::make_unique<IdleWatch>(profile.imap, profile.imapUser, password, profile.folder, std::move(changed));
    if (tokenSource) {
        watch->UseBearerToken(true);
        watch->UseTokenSource(std::move(tokenSource));
    }
    return watch;
}

} // namespace callnote::platform::imap
