/*
 * Speaks IMAP over one socket as a chain of blocking calls. ConnectTo opens the connection,
 * settles TLS and reads the greeting; a login follows, then Select, and after it the calls that
 * search, fetch, store, move and append. Commands leave through SendCommand or RunPipelined, and
 * Collect matches the tagged replies and gathers the untagged ones, updating capabilities, change
 * counters and pending removals as they pass. Tokenizer turns FETCH responses into nested values
 * for ParseFetch. Failures surface as ImapError; a lost, silent or cancelled connection is closed
 * before the error is thrown.
 */
#include "platform/imap/ImapClient.h"

#include "platform/imap/ResponseReader.h"
#include "platform/imap/TlsRules.h"
#include "platform/mailkit/Headers.h"
#include "platform/mailkit/Worker.h"
#include "platform/oauth/Sasl.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QStringList>
#include <QTimeZone>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <set>
#include <utility>

namespace callnote::platform::imap {

// Blanks around the word and letter case are ignored, so " TLS " gives Security::Tls. A word
// outside the three gives nullopt rather than a default, which leaves it to the caller to treat a
// mistyped setting as an error.
std::optional<Security> ParseSecurity(const QString& text) {
    const QString t = text.trimmed().toLower();
    if (t == "tls")
        return Security::Tls;
    if (t == "starttls")
        return Security::StartTls;
    if (t == "none")
        return Security::None;
    return std::nullopt;
}

bool IsLoopbackHost(const QString& host) {
    const QString h = host.trimmed();
    if (h.compare("localhost", Qt::CaseInsensitive) == 0)
        return true;
    QHostAddress a;
    return a.setAddress(h) && a.isLoopback();
}

// ---- tokenizer ----------------------------------------------------------------------------------------

namespace {

// The cast matters because char may be signed: bytes of 0x80 and above would compare as negative
// and be refused, while here they count as part of an atom. A closing bracket counts too, so only
// parentheses, a brace, a quote, blanks and control bytes end an atom.
bool IsAtomChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u != 0x7f && c != '(' && c != ')' && c != '{' && c != '"';
}

// A recursive-descent parser over one complete response. It holds a reference to the bytes, not a
// copy, so they must outlive it. Each branch of value() moves p_ forward, and input that ends
// early gives the values read so far.
class Tokenizer {
public:
    explicit Tokenizer(const QByteArray& s) : s_(s) {}

    // skipSpace() also stops at a closing parenthesis, so a stray one at the top level ends the
    // parse and whatever follows it is left out.
    std::vector<Value> all() {
        std::vector<Value> out;
        while (skipSpace())
            out.push_back(value());
        return out;
    }

private:
    bool skipSpace() {
        while (p_ < s_.size() && (s_[p_] == ' ' || s_[p_] == '\r' || s_[p_] == '\n'))
            ++p_;
        // False means either the end of the input or a closing parenthesis. The list branch of
        // value() tells the two apart afterwards, so a list the server never closed is still
        // returned with the items it had.
        return p_ < s_.size() && s_[p_] != ')';
    }

    Value value() {
        const char c = s_[p_];
        if (c == '(') {
            // Responses nest a few levels (a BODYSTRUCTURE a dozen); a line of parentheses would
            // otherwise run the stack out.
            if (++depth_ > MaxDepth)
                throw ImapError(ImapError::Protocol,
                                QT_TRANSLATE_NOOP("ImapError", "The server sent a response nested too deeply."), {});
            ++p_;
            Value v;
            v.kind = Value::List;
            while (skipSpace())
                v.list.push_back(value());
            if (p_ < s_.size() && s_[p_] == ')')
                ++p_;
            --depth_;
            return v;
        }
        if (c == '"')
            return quoted();
        if (c == '{')
            return literal();
        // An atom runs to the first blank, parenthesis, brace or quote, except inside square
        // brackets, which are taken whole. "BODY[]<0>" therefore stays one atom, as the scan goes
        // on after the bracket. An unclosed bracket takes the rest of the input.
        Value v;
        const qsizetype start = p_;
        while (p_ < s_.size() && (IsAtomChar(s_[p_]) || s_[p_] == '[')) {
            if (s_[p_] == '[') {
                // "BODY[HEADER.FIELDS (A B)]" and response codes hold blanks and parentheses.
                const qsizetype close = s_.indexOf(']', p_);
                p_ = close < 0 ? s_.size() : close + 1;
            } else {
                ++p_;
            }
        }
        if (p_ == start) // a stray character; step over it so parsing always ends
            ++p_;
        v.text = s_.mid(start, p_ - start);
        // Only a bare NIL becomes Value::Nil; a quoted "NIL" or a literal with those three letters
        // has gone through another branch and stays a string.
        if (v.text.compare("NIL", Qt::CaseInsensitive) == 0) {
            v.kind = Value::Nil;
            v.text.clear();
        }
        return v;
    }

    // A backslash makes the next byte plain text, so \" adds a quote without ending the string. If
    // the closing quote is missing, the last step leaves p_ one past the end, which is why the
    // other methods test p_ < s_.size() before they read.
    Value quoted() {
        Value v;
        v.kind = Value::String;
        ++p_;
        while (p_ < s_.size() && s_[p_] != '"') {
            if (s_[p_] == '\\' && p_ + 1 < s_.size())
                ++p_;
            v.text.append(s_[p_]);
            ++p_;
        }
        ++p_;
        return v;
    }

    // Reads {n}, CR LF and then n raw bytes, which may hold quotes, parentheses and line ends
    // without being parsed. For "{5}\r\nab(cd" the text is the five bytes "ab(cd", and p_ stands
    // right behind them.
    Value literal() {
        Value v;
        v.kind = Value::String;
        const qsizetype close = s_.indexOf('}', p_);
        if (close < 0) {
            p_ = s_.size();
            return v;
        }
        const QByteArray digits = s_.mid(p_ + 1, close - p_ - 1);
        const qsizetype n = LiteralDigits(digits);
        if (n < 0)
            BadLiteral(digits);
        qsizetype start = close + 1;
        if (s_.mid(start, 2) == "\r\n")
            start += 2;
        // The length is compared with what remains instead of adding start and n first, so a huge
        // announced length cannot overflow. A literal cut short gives the bytes that are there.
        p_ = n > s_.size() - start ? s_.size() : start + n;
        v.text = s_.mid(start, p_ - start);
        return v;
    }

    // The hundredth nested list is still read; the next one throws. depth_ goes down again when a
    // list ends, so the limit is on nesting and not on how many lists a response holds.
    static constexpr int MaxDepth = 100;
    const QByteArray& s_;
    qsizetype p_ = 0;
    int depth_ = 0;
};

// IMAP dates use these English names whatever the locale, so months are read from and written with
// this table instead of Qt's localised date formats.
const char* const MonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// "17-Jul-1996 02:44:25 -0700"
QDateTime ParseInternalDate(const QByteArray& text) {
    // A day below ten may come padded with a blank, which trimmed() removes; it would otherwise
    // split into a fourth part and the date would be refused. Text of another shape gives an
    // invalid QDateTime.
    const QList<QByteArray> parts = text.trimmed().split(' ');
    if (parts.size() != 3)
        return {};
    const QList<QByteArray> dmy = parts[0].split('-');
    if (dmy.size() != 3)
        return {};
    int month = 0;
    for (int i = 0; i < 12; ++i)
        if (dmy[1].compare(MonthNames[i], Qt::CaseInsensitive) == 0)
            month = i + 1;
    const QTime time = QTime::fromString(QString::fromLatin1(parts[1]), "HH:mm:ss");
    const QByteArray& zone = parts[2];
    if (!month || !time.isValid() || zone.size() != 5)
        return {};
    const int sign = zone[0] == '-' ? -1 : 1;
    // The zone is hours and minutes, not a number of minutes: "-0700" gives -(7 * 3600 + 0 * 60) =
    // -25200 seconds, and "+0530" gives 5 * 3600 + 30 * 60 = 19800.
    const int offset = sign * (zone.mid(1, 2).toInt() * 3600 + zone.mid(3, 2).toInt() * 60);
    return QDateTime(QDate(dmy[2].toInt(), month, dmy[0].toInt()), time, QTimeZone(offset));
}

// The inverse of ParseInternalDate. The time keeps its own offset from UTC instead of being
// converted: an offset of -25200 seconds is -420 minutes, written as "-0700". The sign is written
// apart from the digits, so an offset of -30 minutes still comes out as "-0030". The date must be
// valid, because its month indexes MonthNames.
QByteArray FormatInternalDate(const QDateTime& when) {
    const QDateTime t = when.toOffsetFromUtc(when.offsetFromUtc());
    const int offset = t.offsetFromUtc() / 60;
    const QByteArray zone = QByteArray(offset < 0 ? "-" : "+") +
                            QByteArray::number(std::abs(offset) / 60).rightJustified(2, '0') +
                            QByteArray::number(std::abs(offset) % 60).rightJustified(2, '0');
    const QDate d = t.date();
    return QByteArray::number(d.day()).rightJustified(2, '0') + "-" + MonthNames[d.month() - 1] + "-" +
           QByteArray::number(d.year()) + " " + t.time().toString("HH:mm:ss").toLatin1() + " " + zone;
}

} // namespace

std::vector<Value> Tokenize(const QByteArray& wire) {
    return Tokenizer(wire).all();
}

// Writes the UIDs in IMAP's short form, sorted and without duplicates: 7, 3, 5, 4, 5 becomes
// "3:5,7". An empty list gives an empty text, which is not a valid set in a command, so callers
// that send one check for that first.
QByteArray UidSet(std::vector<std::uint32_t> uids) {
    std::sort(uids.begin(), uids.end());
    uids.erase(std::unique(uids.begin(), uids.end()), uids.end());
    QByteArray out;
    for (size_t i = 0; i < uids.size();) {
        size_t j = i;
        // j ends on the last UID of the unbroken run that starts at i. A run of one is written as
        // a single number, and the next round begins behind the run.
        while (j + 1 < uids.size() && uids[j + 1] == uids[j] + 1)
            ++j;
        if (!out.isEmpty())
            out += ',';
        out += QByteArray::number(uids[i]);
        if (j > i)
            out += ':' + QByteArray::number(uids[j]);
        i = j + 1;
    }
    return out;
}

// ---- host name ------------------------------------------------------------------------------------------

namespace {

// A certificate name ("mail.example.org", "*.example.org") against the host asked for, letter case aside.
// A wildcard stands for exactly one whole left-most label.
bool NameMatches(const QString& pattern, const QString& host) {
    const QString p = pattern.toLower(), h = host.toLower();
    if (!p.startsWith("*."))
        return p == h;
    const qsizetype dot = h.indexOf('.');
    // For "*.example.org", the host "mail.example.org" matches because what follows its first
    // label is ".example.org". "a.b.example.org" does not, as ".b.example.org" remains. The count
    // of dots refuses a pattern such as "*.org", which would cover a whole top-level domain.
    return dot > 0 && h.mid(dot) == p.mid(1) && p.count('.') >= 2;
}

} // namespace

// Every connection (IMAP, IDLE, SMTP, the directory) keeps this rule besides its library's own check.
// Qt, libcurl and libldap accept a host named in the certificate's common name even when the certificate
// lists its names in subjectAltName, and take an address written in the common name; RFC 6125 allows the
// common name only when there are no names, and an address only as an iPAddress entry.
bool CertificateNamesHost(const QSslCertificate& cert, const QString& host) {
    if (cert.isNull())
        return false;
    const auto alt = cert.subjectAlternativeNames();
    const QList<QString> names = alt.values(QSsl::DnsEntry);
    const QList<QString> ips = alt.values(QSsl::IpAddressEntry);
    // A host written as an address is compared only with the IP entries, and as an address instead
    // of text, so different spellings of one IPv6 address match. It never falls through to the DNS
    // names or the common name.
    QHostAddress address;
    if (address.setAddress(host.trimmed()))
        return std::any_of(ips.begin(), ips.end(),
                           [&](const QString& ip) { return QHostAddress(ip).isEqual(address); });
    // Certificates carry international names in their ASCII form, so the host is converted the
    // same way before the comparison.
    const QString ace = QString::fromLatin1(QUrl::toAce(host.trimmed()));
    // The common name counts only when the certificate lists neither DNS names nor addresses. One
    // that lists only addresses therefore matches no host name at all, whatever its common name
    // says.
    if (names.isEmpty() && ips.isEmpty()) {
        const QStringList common = cert.subjectInfo(QSslCertificate::CommonName);
        return std::any_of(common.begin(), common.end(), [&](const QString& n) { return NameMatches(n, ace); });
    }
    return std::any_of(names.begin(), names.end(), [&](const QString& n) { return NameMatches(n, ace); });
}

// Runs right after each handshake, before anything further is read or sent on the encrypted
// connection, so a login never reaches a server whose certificate names another host. On a
// mismatch the socket is closed before the throw.
void ImapClient::CheckHostName(const Endpoint& endpoint) {
    if (CertificateNamesHost(socket_->peerCertificate(), endpoint.host))
        return;
    Close();
    throw ImapError(
        ImapError::Tls,
        QT_TRANSLATE_NOOP("ImapError", "The certificate of %1 was refused: its names do not include the host name %2."),
        {peer_, endpoint.host});
}

// What was lost, alone and with the system's reason as %2: whole sentences, for the translations.
struct LostText {
    const char* alone;
    const char* withReason;
};

namespace {
constexpr const char* RefusedText = QT_TRANSLATE_NOOP("ImapError", "The server refused %1: %2");
// The stage of a handshake as a timeout names it.
constexpr const char* WaitingForSecureConnection = "waiting for the secure connection";
constexpr LostText ConnectionClosed{QT_TRANSLATE_NOOP("ImapError", "The connection to %1 is closed"),
                                    QT_TRANSLATE_NOOP("ImapError", "The connection to %1 is closed: %2")};
constexpr LostText ConnectionLost{QT_TRANSLATE_NOOP("ImapError", "The connection to %1 was lost"),
                                  QT_TRANSLATE_NOOP("ImapError", "The connection to %1 was lost: %2")};
constexpr LostText SendingFailed{QT_TRANSLATE_NOOP("ImapError", "Sending to %1 failed"),
                                 QT_TRANSLATE_NOOP("ImapError", "Sending to %1 failed: %2")};
constexpr LostText CannotConnect{QT_TRANSLATE_NOOP("ImapError", "Cannot connect to %1"),
                                 QT_TRANSLATE_NOOP("ImapError", "Cannot connect to %1: %2")};
} // namespace

// ---- client -------------------------------------------------------------------------------------------

ImapClient::ImapClient(int timeoutMs) : timeoutMs_(timeoutMs) {}

ImapClient::~ImapClient() {
    Close();
}

// Printable ASCII becomes a quoted string with quotes and backslashes escaped, and empty text
// becomes "". Anything else becomes a literal with its length in bytes, not characters: "Dépôt" in
// UTF-8 is announced as {7}. Such a result must go through SendCommand, which may have to wait for
// the server's go-ahead in the middle of it.
QByteArray ImapClient::Quote(const QByteArray& text) {
    const bool quotable = std::all_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u < 0x7f;
    });
    if (!quotable)
        return "{" + QByteArray::number(text.size()) + "}\r\n" + text;
    QByteArray out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

bool ImapClient::IsConnected() const {
    return socket_ && socket_->state() == QAbstractSocket::ConnectedState;
}

bool ImapClient::HasCapability(const char* name) const {
    return caps_.contains(QByteArray(name).toUpper());
}

// abort() drops the connection without waiting for unsent data. Half-read input and the
// capabilities go with it, since neither applies to the next connection. peer_ and host_ stay,
// because the callers put them into the error they throw after closing.
void ImapClient::Close() {
    if (socket_) {
        socket_->abort();
        socket_.reset();
    }
    reader_.Clear();
    caps_.clear();
}

// Does not return. The socket's reason must be fetched before Close(), which destroys the socket;
// without a reason the shorter sentence is used.
void ImapClient::FailLost(const LostText& what) {
    const QString reason = socket_ ? socket_->errorString() : QString();
    Close();
    if (reason.isEmpty())
        throw ImapError(ImapError::Network, what.alone, {peer_});
    throw ImapError(ImapError::Network, what.withReason, {peer_, reason});
}

// Returns only when the socket has handed over all bytes, so a reply is not awaited while part of
// the command still sits in the buffer. FailLost throws, which ends both loops on an error.
void ImapClient::Send(const QByteArray& bytes) {
    if (!IsConnected())
        FailLost(ConnectionClosed);
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = socket_->write(bytes.constData() + done, bytes.size() - done);
        if (n < 0)
            FailLost(SendingFailed);
        done += n;
    }
    bytesWritten_ += bytes.size();
    while (socket_->bytesToWrite() > 0)
        WaitSliced([this](int ms) { return socket_->waitForBytesWritten(ms); }, SendingFailed);
    // The next Fill() now counts as a new round trip; further reads for the same reply do not.
    waitingCounted_ = false;
}

namespace {
// Short enough that Cancel ends a wait at once, long enough to cost nothing while data flows.
constexpr int SliceMs = 50;
} // namespace

// Runs `step`, a wait that takes its longest time in milliseconds, until it succeeds. Without a
// CallControl that is one wait of timeoutMs_. With one, the wait is cut into slices of at most 50
// ms, and cancellation and the deadline are looked at before each. With 20 ms left, the last slice
// is 20 ms.
void ImapClient::WaitSliced(const std::function<bool(int)>& step, const LostText& lost) {
    if (!control_) {
        if (!step(timeoutMs_))
            FailLost(lost);
        return;
    }
    for (;;) {
        if (control_->Cancelled())
            FailCancelled();
        const int left = mailkit::CallControl::RemainingMs(control_->Deadline());
        if (left <= 0)
            FailSilent(QString(), false);
        if (step(std::min(left, SliceMs)))
            return;
        // A slice that ran out leaves the socket as it was; anything else ended the connection.
        if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState)
            FailLost(lost);
    }
}

// Used while connecting and during handshakes, and only when control_ is set. It runs a local
// event loop instead of a blocking wait, so the thread's other events go on being handled. It
// throws on cancellation or timeout, but returns normally when the socket gave up, so callers must
// test the state again themselves.
void ImapClient::WaitForSocket(const std::function<bool()>& ready, const QString& what, bool connecting) {
    const auto until = connecting ? control_->ConnectDeadline() : control_->Deadline();
    QEventLoop loop;
    QTimer slice;
    slice.setInterval(SliceMs / 2);
    const auto check = [&] {
        if (ready() || control_->Cancelled() || mailkit::CallControl::RemainingMs(until) <= 0 ||
            socket_->state() == QAbstractSocket::UnconnectedState)
            loop.quit();
    };
    // The socket's signals end the loop at once when something happens. The timer is there for
    // what no signal tells of: a cancelled call or a deadline that passed while the server stayed
    // silent.
    QObject::connect(&slice, &QTimer::timeout, &loop, check);
    QObject::connect(socket_.get(), &QAbstractSocket::connected, &loop, check);
    QObject::connect(socket_.get(), &QSslSocket::encrypted, &loop, check);
    QObject::connect(socket_.get(), &QAbstractSocket::errorOccurred, &loop, check);
    QObject::connect(socket_.get(), &QAbstractSocket::stateChanged, &loop, check);
    slice.start();
    // A quit() before exec() has no effect, so a condition that is already met must not enter the
    // loop.
    if (!ready())
        loop.exec();
    if (ready())
        return;
    if (control_->Cancelled())
        FailCancelled();
    if (socket_->state() != QAbstractSocket::UnconnectedState && mailkit::CallControl::RemainingMs(until) <= 0)
        FailSilent(what, connecting);
    // The socket gave up by itself (refused, reset, certificate): the caller reports why.
}

// Does not return, and needs control_, whose limits give the seconds for the text: 30000 ms is
// shown as 30. The sentence depends on the stage: connecting, the handshake, the greeting when
// command_ is still empty, and otherwise the reply to the command in command_.
void ImapClient::FailSilent(const QString& what, bool connecting) {
    Close();
    const int seconds = (connecting ? control_->Limits().connectMs : control_->Limits().callMs) / 1000;
    const QString secs = QString::number(seconds);
    if (connecting)
        throw ImapError(ImapError::Timeout,
                        QT_TRANSLATE_NOOP("ImapError", "%1 did not accept the connection within %2 seconds."),
                        {host_, secs});
    if (what == QLatin1String(WaitingForSecureConnection))
        throw ImapError(
            ImapError::Timeout,
            QT_TRANSLATE_NOOP("ImapError", "%1 did not answer within %2 seconds (waiting for the secure connection)."),
            {host_, secs});
    if (!what.isEmpty())
        throw ImapError(ImapError::Timeout,
                        QString("%1 did not answer within %2 seconds (%3).").arg(host_, secs, what));
    if (command_.isEmpty())
        throw ImapError(
            ImapError::Timeout,
            QT_TRANSLATE_NOOP("ImapError", "%1 did not answer within %2 seconds (waiting for the greeting)."),
            {host_, secs});
    throw ImapError(
        ImapError::Timeout,
        QT_TRANSLATE_NOOP("ImapError", "%1 did not answer within %2 seconds (waiting for the reply to %3)."),
        {host_, secs, QString::fromLatin1(command_)});
}

// Closes the connection too: the reply to the abandoned command may still be on its way, and a
// later command on the same connection would have to read past it.
void ImapClient::FailCancelled() {
    Close();
    throw ImapError(ImapError::Cancelled, mailkit::CancelledText(host_, control_));
}

// Moves at most one chunk from the socket to the reader, waiting only when nothing is buffered.
// The caller asks the reader again afterwards, since one chunk may hold part of a response or
// several of them.
void ImapClient::Fill() {
    if (!socket_)
        FailLost(ConnectionClosed);
    if (!waitingCounted_) {
        ++roundTrips_;
        waitingCounted_ = true;
    }
    // The second test accepts data that is already buffered although the wait itself reported
    // failure, as when the server sends its last words and closes. Those bytes are read before the
    // loss is reported.
    if (socket_->bytesAvailable() == 0)
        WaitSliced([this](int ms) { return socket_->waitForReadyRead(ms) || socket_->bytesAvailable() > 0; },
                   ConnectionLost);
    const QByteArray got = socket_->read(ResponseReader::ChunkBytes);
    bytesRead_ += got.size();
    reader_.Add(got);
}

QByteArray ImapClient::ReadResponse() {
    try {
        for (;;) {
            if (auto response = reader_.Next())
                return std::move(*response);
            Fill();
        }
    } catch (const ImapError& e) {
        // A server past a cap is not read any further: what it sends next cannot be trusted to be whole.
        if (e.ErrorKind() == ImapError::Protocol)
            Close();
        throw;
    }
}

namespace {
// "UID FETCH 1:3 (...)" -> "UID FETCH", "SELECT INBOX" -> "SELECT", "NOOP" -> "NOOP": for the waiting
// text and for the refusal of a command
QByteArray CommandVerb(const QByteArray& command) {
    // Besides being short, the verb keeps arguments out of messages: for "LOGIN user password"
    // only "LOGIN" reaches command_ and the error texts.
    const qsizetype sp = command.indexOf(' ');
    if (sp < 0)
        return command;
    if (command.left(sp) == "UID") {
        const qsizetype sp2 = command.indexOf(' ', sp + 1);
        return sp2 < 0 ? command : command.left(sp2);
    }
    return command.left(sp);
}
} // namespace

QByteArray ImapClient::NextTag() {
    return "C" + QByteArray::number(++tagCounter_);
}

// Sends one command, which carries its literals as plain {n}, CR LF and n bytes. With LITERAL+
// they are rewritten as {n+} and all goes out in one write. Without it, "SELECT {7}" is sent
// first, the server's "+" is awaited, and only then do the seven bytes follow.
void ImapClient::SendCommand(const QByteArray& tag, const QByteArray& command) {
    command_ = CommandVerb(command);
    const bool nonSync = HasCapability("LITERAL+");
    QByteArray line = tag + ' ';
    qsizetype p = 0;
    while (p < command.size()) {
        // Literals are the only place a CR LF can appear in a command we build (see Quote).
        const qsizetype crlf = command.indexOf("}\r\n", p);
        const qsizetype open = crlf < 0 ? -1 : command.lastIndexOf('{', crlf);
        if (crlf < 0 || open < p) {
            line += command.mid(p);
            break;
        }
        const qsizetype n = command.mid(open + 1, crlf - open - 1).toLongLong();
        line += command.mid(p, open - p);
        line += "{" + QByteArray::number(n) + (nonSync ? "+" : "") + "}\r\n";
        if (!nonSync) {
            Send(line);
            line.clear();
            QByteArray reply = ReadResponse();
            // Untagged news may come before the go-ahead.
            while (reply.startsWith("* ")) {
                NoteChange(reply.mid(2));
                reply = ReadResponse();
            }
            if (!reply.startsWith('+')) {
                // A NO instead (a folder that is not there, a message too large) ends the command like any
                // refusal; the literal is never sent.
                const bool refused = reply.startsWith(tag + " NO");
                // The refusal has already been read as the tagged reply, so the caller must not
                // wait for one with Collect; the throw sees to that.
                throw ImapError(
                    refused ? ImapError::Refused : ImapError::Protocol, RefusedText,
                    {QString::fromLatin1(command_), QString::fromUtf8(reply.mid(tag.size() + 1)).trimmed()});
            }
        }
        line += command.mid(crlf + 3, n);
        // Continues behind the literal's n bytes, so a "}" and line end inside a message body are
        // not taken for the start of another literal.
        p = crlf + 3 + n;
    }
    Send(line + "\r\n");
}

// Reads until every tag in `tags` has its tagged reply. A server may finish pipelined commands out of
// order (Dovecot answers a NOOP after the commands sent behind it), so the untagged responses of all of
// them are gathered together, in the order they came, into the first reply.
std::vector<ImapClient::Reply> ImapClient::Collect(const std::vector<QByteArray>& tags) {
    std::vector<Reply> replies(tags.size());
    std::vector<bool> done(tags.size(), false);
    size_t open = tags.size();
    qint64 gathered = 0;
    while (open > 0) {
        const QByteArray r = ReadResponse();
        if (r.startsWith("* ")) {
            // Each response counts its size plus a fixed cost for keeping it, so a flood of very
            // short ones reaches the limit as well as a few large ones. The sum covers all
            // commands collected together.
            gathered += r.size() + KeptResponseCost;
            if (gathered > MaxCommandResponsesBytes) {
                Close();
                throw ImapError(ImapError::Protocol,
                                QT_TRANSLATE_NOOP("ImapError",
                                                  "The server sent more responses to one command than %1 bytes, "
                                                  "which is not accepted."),
                                {QString::number(MaxCommandResponsesBytes)});
            }
            QByteArray body = r.mid(2);
            // Takes off the closing CR LF. Line ends inside a literal stay, as ParseFetch needs
            // them for the message text.
            body.chop(2);
            if (body.startsWith("BYE")) {
                Close();
                throw ImapError(ImapError::Network,
                                QT_TRANSLATE_NOOP("ImapError", "The server %1 closed the connection: %2"),
                                {peer_, QString::fromUtf8(body.mid(4))});
            }
            if (body.startsWith("CAPABILITY ") || body.startsWith("OK [CAPABILITY "))
                ReadCapabilities(body);
            NoteChange(body);
            replies.front().untagged.push_back(std::move(body));
            continue;
        }
        const qsizetype sp = r.indexOf(' ');
        const QByteArray tag = r.left(sp);
        // Replies go to the place of their tag, not in order of arrival, so replies[i] belongs to
        // tags[i]. A line whose tag is not in the list matches nothing and is dropped.
        for (size_t i = 0; i < tags.size(); ++i) {
            if (done[i] || tags[i] != tag)
                continue;
            QByteArray rest = r.mid(sp + 1);
            rest.chop(2);
            const qsizetype sp2 = rest.indexOf(' ');
            replies[i].status = (sp2 < 0 ? rest : rest.left(sp2)).toUpper();
            replies[i].text = sp2 < 0 ? QByteArray() : rest.mid(sp2 + 1);
            if (replies[i].text.startsWith("[CAPABILITY "))
                ReadCapabilities("OK " + replies[i].text);
            done[i] = true;
            --open;
        }
        // Anything else (a continuation request we did not ask for) is not ours to answer.
    }
    return replies;
}

// Counts what the server tells unasked, so that callers can see that the folder moved by comparing
// counters. "23 EXISTS" raises only changes_; "5 EXPUNGE" raises flagChanges_ too. FETCH responses
// count only while fetching_ is false, since otherwise they are probably the answer to our own
// request.
void ImapClient::NoteChange(const QByteArray& untagged) {
    // "<n> EXISTS", "<n> EXPUNGE", "<n> FETCH (...)", "VANISHED ..."
    if (untagged.startsWith("VANISHED")) {
        ++changes_;
        ++flagChanges_;
        // A server need not tell again what it told this session already: kept for the next delta.
        if (qresync_ && !untagged.startsWith("VANISHED (EARLIER)")) {
            const auto ranges = ParseUidSet(untagged.mid(9).trimmed());
            // Ranges are kept up to a limit. Past it, or when a set cannot be read, vanishedLost_
            // records that the list has a gap, and ChangesSince passes this on as `incomplete`.
            if (!ranges || vanished_.size() + ranges->size() > MaxPendingVanished)
                vanishedLost_ = true;
            else
                vanished_.insert(vanished_.end(), ranges->begin(), ranges->end());
        }
        return;
    }
    const qsizetype sp = untagged.indexOf(' ');
    if (sp <= 0 || !std::isdigit(static_cast<unsigned char>(untagged[0])))
        return;
    const QByteArray what = untagged.mid(sp + 1);
    if (what.startsWith("EXISTS") || what.startsWith("EXPUNGE") || (what.startsWith("FETCH") && !fetching_))
        ++changes_;
    if (what.startsWith("EXPUNGE") || (what.startsWith("FETCH") && !fetching_))
        ++flagChanges_;
}

// With allowNo the caller gets any reply other than OK, BAD included, and must look at the status
// itself. Otherwise NO is thrown as Refused and the rest as Protocol. The connection stays open
// after such a throw, as the reply has been read in full.
ImapClient::Reply ImapClient::Run(const QByteArray& command, bool allowNo) {
    const QByteArray tag = NextTag();
    SendCommand(tag, command);
    Reply reply = std::move(Collect({tag}).front());
    if (reply.status != "OK" && !allowNo) {
        throw ImapError(reply.status == "NO" ? ImapError::Refused : ImapError::Protocol, RefusedText,
                        {QString::fromLatin1(CommandVerb(command)), QString::fromUtf8(reply.text)});
    }
    return reply;
}

// Sends all commands in one write, so they cost one round trip. None may contain a literal,
// because nothing here waits for a go-ahead. The untagged responses of all of them are in the
// first reply.
std::vector<ImapClient::Reply> ImapClient::RunPipelined(const std::vector<QByteArray>& commands) {
    std::vector<QByteArray> tags;
    QByteArray all;
    for (const auto& c : commands) {
        tags.push_back(NextTag());
        all += tags.back() + ' ' + c + "\r\n";
    }
    if (all.isEmpty())
        return {};
    command_ = CommandVerb(commands.front());
    Send(all);
    // All replies are read before any is judged, so none is left to confuse the next command. The
    // error names the first refused command in the order given; later ones may have been carried
    // out all the same.
    std::vector<Reply> replies = Collect(tags);
    for (size_t i = 0; i < replies.size(); ++i) {
        if (replies[i].status != "OK") {
            throw ImapError(replies[i].status == "NO" ? ImapError::Refused : ImapError::Protocol, RefusedText,
                            {QString::fromLatin1(CommandVerb(commands[i])), QString::fromUtf8(replies[i].text)});
        }
    }
    return replies;
}

void ImapClient::ReadCapabilities(const QByteArray& line) {
    QByteArray list = line;
    if (list.startsWith("OK [CAPABILITY ")) {
        list = list.mid(15);
        list = list.left(list.indexOf(']'));
    } else {
        list = list.mid(11);
    }
    // Each announcement replaces the whole set, since a server may offer other capabilities after
    // TLS or a login. Names are kept in upper case, which HasCapability relies on.
    caps_.clear();
    for (const QByteArray& c : list.split(' '))
        if (!c.isEmpty())
            caps_.insert(c.toUpper());
}

void ImapClient::RefreshCapabilities() {
    // The reply is not used here: Collect hands the untagged CAPABILITY line to ReadCapabilities
    // while it reads.
    Run("CAPABILITY");
}

// Leaves the client connected and ready for a login, with current capabilities. With Security::Tls
// the handshake and the host name check come before the greeting is read. With Security::StartTls
// the first exchange is in the clear, and the method returns only after the upgrade; a server that
// does not offer it ends in an error, not in a plain connection.
void ImapClient::ConnectTo(const Endpoint& endpoint) {
    Close();
    peer_ = QString("%1:%2").arg(endpoint.host).arg(endpoint.port);
    host_ = endpoint.host;
    port_ = endpoint.port;
    socket_ = std::make_unique<QSslSocket>();
    PrepareSocket(*socket_, endpoint);
    // Qt would otherwise hold all a server sends, however much; the reader takes it a piece at a time.
    socket_->setReadBufferSize(ResponseReader::ChunkBytes * 4);

    QSslSocket* socket = socket_.get();
    const auto connected = [socket] { return socket->state() == QAbstractSocket::ConnectedState; };
    const auto encrypted = [socket] { return socket->isEncrypted(); };
    if (control_)
        control_->SetWaitingFor("to accept the connection");
    if (endpoint.security == Security::Tls) {
        socket_->connectToHostEncrypted(endpoint.host, static_cast<quint16>(endpoint.port));
        if (control_) {
            // Connecting and the handshake are awaited apart because they have different deadlines
            // and texts: a host that never accepts is told from one that accepts and then says
            // nothing.
            WaitForSocket(connected, {}, true);
            if (connected()) {
                control_->SetWaitingFor("to answer");
                WaitForSocket(encrypted, WaitingForSecureConnection, false);
            }
            if (!encrypted())
                ThrowHandshakeFailure(endpoint);
        } else if (!socket_->waitForEncrypted(timeoutMs_)) {
            ThrowHandshakeFailure(endpoint);
        }
        CheckHostName(endpoint);
    } else {
        socket_->connectToHost(endpoint.host, static_cast<quint16>(endpoint.port));
        if (control_)
            WaitForSocket(connected, {}, true);
        else
            socket_->waitForConnected(timeoutMs_);
        if (!connected())
            FailLost(CannotConnect);
    }
    if (control_)
        control_->SetWaitingFor("to answer");
    // An empty command_ makes FailSilent speak of the greeting. It is emptied here because an
    // earlier connection may have left its last command in it.
    command_.clear();
    waitingCounted_ = false;
    const QByteArray greeting = ReadResponse();
    if (greeting.startsWith("* BYE") || !greeting.startsWith("* ")) {
        Close();
        throw ImapError(ImapError::Network,
                        QT_TRANSLATE_NOOP("ImapError", "The server %1 turned the connection away: %2"),
                        {peer_, QString::fromUtf8(greeting).trimmed()});
    }
    // A greeting that lists the capabilities saves a round trip. The slice drops the leading "* "
    // and runs up to and including the bracket, which ReadCapabilities looks for.
    if (greeting.startsWith("* OK [CAPABILITY "))
        ReadCapabilities(greeting.mid(2, greeting.indexOf(']') - 1));
    else
        RefreshCapabilities();

    if (endpoint.security == Security::StartTls) {
        if (!HasCapability("STARTTLS")) {
            Close();
            throw ImapError(ImapError::Tls, QT_TRANSLATE_NOOP("ImapError", "The server %1 does not offer STARTTLS."),
                            {peer_});
        }
        Run("STARTTLS");
        // Must come before the handshake: bytes that arrived in the clear behind the STARTTLS
        // reply would otherwise be read later as if they had come over TLS.
        reader_.Clear();
        socket_->startClientEncryption();
        if (control_)
            WaitForSocket(encrypted, WaitingForSecureConnection, false);
        else
            socket_->waitForEncrypted(timeoutMs_);
        if (!encrypted())
            ThrowHandshakeFailure(endpoint);
        CheckHostName(endpoint);
        // What the server said before TLS cannot be trusted.
        caps_.clear();
        RefreshCapabilities();
    }
}

// Called when a handshake did not complete: throws the reason.
void ImapClient::ThrowHandshakeFailure(const Endpoint& endpoint) {
    // The errors are taken from the socket before Close() destroys it. Several certificates of a
    // chain can fail for the same reason, so repeated texts are shown once.
    QStringList reasons;
    for (const QSslError& e : socket_->sslHandshakeErrors())
        reasons << e.errorString();
    reasons.removeDuplicates();
    if (!reasons.isEmpty()) {
        Close();
        throw ImapError(ImapError::Tls, QT_TRANSLATE_NOOP("ImapError", "The certificate of %1 was refused: %2."),
                        {peer_, reasons.join("; ")});
    }
    const bool connected = socket_->state() == QAbstractSocket::ConnectedState;
    const QString error = socket_->errorString();
    Close();
    if (!connected && error.contains("refused", Qt::CaseInsensitive))
        throw ImapError(ImapError::Network, QT_TRANSLATE_NOOP("ImapError", "Cannot connect to %1: %2"), {peer_, error});
    throw ImapError(endpoint.security == Security::None ? ImapError::Network : ImapError::Tls,
                    QT_TRANSLATE_NOOP("ImapError", "No secure connection to %1: %2"), {peer_, error});
}

// Picks the way by what the server offers: AUTHENTICATE PLAIN first, with the credentials on the
// command line if SASL-IR allows it, else after the server's "+". LOGIN is used only without
// AUTH=PLAIN and when LOGINDISABLED is absent.
void ImapClient::Login(const QString& user, const QString& password) {
    const QByteArray u = user.toUtf8();
    const QByteArray p = password.toUtf8();
    Reply reply;
    if (HasCapability("AUTH=PLAIN")) {
        // The PLAIN message is a zero byte, the user, a zero byte and the password, so "ann" with
        // "pw" makes seven bytes before Base64. It is built piece by piece because a zero byte
        // would end a C string.
        const QByteArray token = (QByteArray() + '\0' + u + '\0' + p).toBase64();
        if (HasCapability("SASL-IR")) {
            reply = Run("AUTHENTICATE PLAIN " + token, true);
        } else {
            const QByteArray tag = NextTag();
            Send(tag + " AUTHENTICATE PLAIN\r\n");
            const QByteArray cont = ReadResponse();
            if (!cont.startsWith('+'))
                throw ImapError(ImapError::Protocol,
                                QT_TRANSLATE_NOOP("ImapError", "The server refused AUTHENTICATE PLAIN."), {});
            Send(token + "\r\n");
            reply = std::move(Collect({tag}).front());
        }
    } else if (HasCapability("LOGINDISABLED")) {
        throw ImapError(ImapError::Auth,
                        QT_TRANSLATE_NOOP("ImapError", "The server %1 does not allow logging in here."), {peer_});
    } else {
        reply = Run("LOGIN " + Quote(u) + ' ' + Quote(p), true);
    }
    // The commands were run so that a refusal comes back here instead of being thrown, which lets
    // it be reported as Auth, with the server's text.
    if (reply.status != "OK")
        throw ImapError(ImapError::Auth,
                        QT_TRANSLATE_NOOP("ImapError", "The server did not accept the user name or password: %1"),
                        {QString::fromUtf8(reply.text)});
    // When the tagged OK carried the list, Collect has read it already. Otherwise it is asked for
    // again, since the one from before the login may lack extensions that later calls test for,
    // such as MOVE or UIDPLUS.
    if (!reply.text.startsWith("[CAPABILITY "))
        RefreshCapabilities();
}

// Prefers OAUTHBEARER, whose message also names host and port, over XOAUTH2. It reads the replies
// itself instead of using Collect, because a refusal arrives as a "+" challenge that must be
// answered, and Collect passes over such lines.
void ImapClient::LoginWithToken(const QString& user, const QString& accessToken) {
    using oauth::Mechanism;
    Mechanism mechanism;
    if (HasCapability("AUTH=OAUTHBEARER"))
        mechanism = Mechanism::OAuthBearer;
    else if (HasCapability("AUTH=XOAUTH2"))
        mechanism = Mechanism::XOAuth2;
    else
        throw ImapError(
            ImapError::Auth,
            QT_TRANSLATE_NOOP("ImapError", "The server %1 does not offer signing in with a token (OAuth 2.0)."),
            {peer_});
    const QByteArray first =
        (mechanism == Mechanism::OAuthBearer ? oauth::OAuthBearerResponse(user, host_, port_, accessToken)
                                             : oauth::XOAuth2Response(user, accessToken))
            .toBase64();
    const QByteArray name = oauth::MechanismName(mechanism);
    const QByteArray tag = NextTag();
    if (HasCapability("SASL-IR")) {
        Send(tag + " AUTHENTICATE " + name + " " + first + "\r\n");
    } else {
        Send(tag + " AUTHENTICATE " + name + "\r\n");
        const QByteArray cont = ReadResponse();
        if (!cont.startsWith('+'))
            throw ImapError(ImapError::Auth, QT_TRANSLATE_NOOP("ImapError", "The server %1 refused AUTHENTICATE %2."),
                            {peer_, QString::fromLatin1(name)});
        Send(first + "\r\n");
    }
    // A refused token comes back as a challenge with the reason; the exchange is ended with the
    // mechanism's answer to it, and the server then says NO.
    QString reason;
    for (;;) {
        const QByteArray line = ReadResponse();
        if (line.startsWith('+')) {
            reason = oauth::ChallengeStatus(QByteArray::fromBase64(line.mid(1).trimmed()));
            Send(oauth::ErrorChallengeAnswer(mechanism).toBase64() + "\r\n");
            continue;
        }
        if (line.startsWith("* ")) {
            QByteArray body = line.mid(2);
            body.chop(2);
            if (body.startsWith("CAPABILITY ") || body.startsWith("OK [CAPABILITY "))
                ReadCapabilities(body);
            continue;
        }
        if (!line.startsWith(tag + ' '))
            continue;
        QByteArray rest = line.mid(tag.size() + 1);
        rest.chop(2);
        if (rest.toUpper().startsWith("OK")) {
            if (!rest.mid(3).startsWith("[CAPABILITY "))
                RefreshCapabilities();
            else
                ReadCapabilities("OK " + rest.mid(3));
            return;
        }
        // Text from the server is cut to 200 characters, and the challenge's reason to 40, so that
        // a long answer does not fill the message.
        const QString said = QString::fromUtf8(rest.mid(rest.indexOf(' ') + 1)).left(200);
        if (reason.isEmpty())
            throw ImapError(ImapError::Auth,
                            QT_TRANSLATE_NOOP("ImapError", "The server %1 did not accept the sign-in: %2"),
                            {peer_, said});
        throw ImapError(ImapError::Auth,
                        QT_TRANSLATE_NOOP("ImapError", "The server %1 did not accept the sign-in (%2): %3"),
                        {peer_, reason.left(40), said});
    }
}

ImapError::ImapError(Kind kind, const char* text, const QStringList& values)
    : ImapError(kind, util::ShownText("ImapError", text, values)) {}

namespace {
std::uint64_t CodeNumber(const QByteArray& line, const QByteArray& code) {
    // Finds a numeric response code: in "OK [UIDNEXT 4392] Predicted" the bracket is at 3, so the
    // number starts at 3 + 7 + 2 = 12 and ends before the closing bracket. A code that is absent
    // or not a number gives 0, which the callers treat as unknown.
    const qsizetype at = line.indexOf("[" + code + " ");
    if (at < 0)
        return 0;
    const qsizetype start = at + code.size() + 2;
    return line.mid(start, line.indexOf(']', start) - start).trimmed().toULongLong();
}
} // namespace

// Gives ranges with both ends included, the lower first: "9,5:3" becomes (9,9) and (3,5). They are
// not expanded, as a short text may name millions of UIDs. One bad part, a zero or "*" makes the
// whole set nullopt instead of a partial answer.
std::optional<UidRanges> ParseUidSet(const QByteArray& set) {
    UidRanges out;
    for (const QByteArray& part : set.split(',')) {
        const qsizetype colon = part.indexOf(':');
        bool ok1 = false, ok2 = false;
        const std::uint32_t a = (colon < 0 ? part : part.left(colon)).toUInt(&ok1);
        const std::uint32_t b = colon < 0 ? a : part.mid(colon + 1).toUInt(&ok2);
        if (!ok1 || (colon >= 0 && !ok2) || a == 0 || b == 0)
            return std::nullopt;
        out.emplace_back(std::min(a, b), std::max(a, b));
    }
    return out;
}

// Adds to `delta` instead of replacing it, so ChangesSince can put pending removals in first. A
// range may then occur twice, once from there and once from the response itself.
void ImapClient::ReadDelta(const std::vector<QByteArray>& untagged, MailboxDelta& delta) {
    for (const QByteArray& u : untagged) {
        if (u.startsWith("VANISHED ")) {
            QByteArray set = u.mid(9).trimmed();
            if (set.startsWith("(EARLIER) "))
                set = set.mid(10).trimmed();
            if (const auto ranges = ParseUidSet(set))
                delta.vanished.insert(delta.vanished.end(), ranges->begin(), ranges->end());
            continue;
        }
        const qsizetype sp = u.indexOf(' ');
        if (sp < 0 || !u.mid(sp + 1, 6).startsWith("FETCH "))
            continue;
        FetchedMessage m;
        ParseFetch(u, m);
        // A FETCH without a UID names the message only by its sequence number, which this delta
        // cannot use; one without flags has nothing to report.
        if (m.uid == 0 || !m.hasFlags)
            continue;
        delta.highestModSeq = std::max(delta.highestModSeq, m.modSeq);
        delta.changed.push_back(std::move(m));
    }
}

bool ImapClient::EnableQresync() {
    if (!qresync_ && HasCapability("QRESYNC")) {
        // A refusal is no error here. Even an OK is not enough: the server must list QRESYNC in
        // its ENABLED response, and without that the callers go on without the extension.
        const Reply reply = Run("ENABLE QRESYNC", true);
        for (const QByteArray& u : reply.untagged)
            if (u.startsWith("ENABLED") && u.toUpper().contains(" QRESYNC"))
                qresync_ = true;
    }
    return qresync_;
}

// Asks for flag changes and removals since modSeq, if QRESYNC is on, and for messages from uidNext
// up that meet `criteria`. A zero leaves its half out, and with neither half nothing is sent.
// `criteria` must hold no literal, since RunPipelined sends it whole.
MailboxDelta ImapClient::ChangesSince(std::uint64_t modSeq, std::uint32_t uidNext, const QByteArray& criteria) {
    std::vector<QByteArray> commands;
    if (modSeq > 0 && qresync_)
        commands.push_back("UID FETCH 1:* (UID FLAGS) (CHANGEDSINCE " +
                           QByteArray::number(static_cast<qulonglong>(modSeq)) + " VANISHED)");
    if (uidNext > 0)
        commands.push_back("UID SEARCH UID " + QByteArray::number(uidNext) + ":* " + criteria);
    if (commands.empty())
        return {};
    // Marks the FETCH responses as asked for, so that NoteChange does not count them as news. The
    // destructor clears the mark even when the command throws; left set, it would hide later
    // changes by other programs.
    struct Fetching {
        bool& flag;
        ~Fetching() { flag = false; }
    } fetching{fetching_ = true};
    const auto replies = RunPipelined(commands);
    MailboxDelta delta;
    // Taken only after the commands succeeded: if they throw, the removals stay pending for the
    // next call. They include what was told during earlier commands, which the server need not
    // repeat.
    delta.vanished = std::exchange(vanished_, {});
    delta.incomplete = std::exchange(vanishedLost_, false);
    // The untagged responses of both come together in the first reply (see Collect).
    for (const Reply& r : replies) {
        ReadDelta(r.untagged, delta);
        for (const QByteArray& u : r.untagged) {
            if (!u.startsWith("SEARCH"))
                continue;
            for (const QByteArray& n : u.mid(6).split(' ')) {
                if (n.startsWith('('))
                    break;
                // "n:*" matches the highest UID even when it is below n.
                if (const std::uint32_t uid = n.toUInt(); uid >= uidNext && uid != 0)
                    delta.found.push_back(uid);
            }
        }
    }
    std::sort(delta.found.begin(), delta.found.end());
    return delta;
}

// With QRESYNC enabled and a usable starting point, opening the folder also brings what changed
// since then, in the same round trip. A zero uidValidity or modSeq means there is no such point,
// and the folder is opened plainly, with CONDSTORE where offered.
MailboxState ImapClient::Select(const QString& mailbox, const ResyncFrom* resync, MailboxDelta* delta) {
    const bool condstore = HasCapability("CONDSTORE");
    QByteArray command = "SELECT " + Quote(mailbox.toUtf8());
    if (qresync_ && resync && resync->uidValidity != 0 && resync->modSeq != 0) {
        command += " (QRESYNC (" + QByteArray::number(resync->uidValidity) + ' ' +
                   QByteArray::number(static_cast<qulonglong>(resync->modSeq));
        if (!resync->knownUids.empty()) {
            // Servers cap a command line (Dovecot at 64 KiB): a long set goes as its first to last UID,
            // which only lets the server tell of a few more UIDs gone.
            QByteArray known = UidSet(resync->knownUids);
            // Only the length matters: UIDs 2, 5 and 9 would shrink to "2:9". The lowest and
            // highest are searched for because knownUids need not be sorted.
            if (known.size() > MaxKnownUidsBytes)
                known = QByteArray::number(*std::min_element(resync->knownUids.begin(), resync->knownUids.end())) +
                        ':' + QByteArray::number(*std::max_element(resync->knownUids.begin(), resync->knownUids.end()));
            command += ' ' + known;
        }
        command += "))";
    } else if (condstore) {
        command += " (CONDSTORE)";
    }
    struct Fetching {
        bool& flag;
        ~Fetching() { flag = false; }
    } fetching{fetching_ = true};
    // Pending removals belong to the folder open until now. UIDs mean nothing across folders, so
    // keeping them would report unrelated messages of the new one as gone.
    vanished_.clear();
    vanishedLost_ = false;
    const Reply reply = Run(command);
    vanished_.clear(); // read from the reply below, or of another folder
    vanishedLost_ = false;
    if (delta && resync)
        ReadDelta(reply.untagged, *delta);
    // The values come from separate untagged lines in no fixed order. CodeNumber gives 0 for lines
    // without the code, so taking the maximum keeps the one real value.
    MailboxState s;
    for (const QByteArray& u : reply.untagged) {
        if (u.endsWith(" EXISTS"))
            s.messages = u.left(u.indexOf(' ')).toUInt();
        s.uidValidity = std::max<std::uint32_t>(s.uidValidity, CodeNumber(u, "UIDVALIDITY"));
        s.uidNext = std::max<std::uint32_t>(s.uidNext, CodeNumber(u, "UIDNEXT"));
        s.highestModSeq = std::max<std::uint64_t>(s.highestModSeq, CodeNumber(u, "HIGHESTMODSEQ"));
    }
    return s;
}

// Gives the server a chance to report news and tells whether any came, by comparing the counter
// that NoteChange raises. What it was is not returned.
bool ImapClient::Noop() {
    const std::uint64_t before = changes_;
    Run("NOOP");
    return changes_ != before;
}

// Returns the matches in ascending order, whatever order the server used. The results may come in
// several SEARCH lines, which are joined.
std::vector<std::uint32_t> ImapClient::UidSearch(const QByteArray& criteria) {
    const Reply reply = Run("UID SEARCH " + criteria);
    std::vector<std::uint32_t> uids;
    for (const QByteArray& u : reply.untagged) {
        if (!u.startsWith("SEARCH"))
            continue;
        for (const QByteArray& n : u.mid(6).split(' ')) {
            if (n.startsWith('('))
                break; // "(MODSEQ n)"
            if (!n.isEmpty())
                uids.push_back(n.toUInt());
        }
    }
    std::sort(uids.begin(), uids.end());
    return uids;
}

// Reads the list as pairs of name and value, and skips names it does not know. Fields the response
// lacks keep what `out` had, so callers pass a fresh message. A response of another shape changes
// nothing.
void ImapClient::ParseFetch(const QByteArray& response, FetchedMessage& out) {
    const auto values = Tokenize(response);
    // "<seq> FETCH (...)"
    if (values.size() < 3 || values.back().kind != Value::List)
        return;
    const auto& items = values.back().list;
    for (size_t i = 0; i + 1 < items.size(); i += 2) {
        const Value& name = items[i];
        const Value& v = items[i + 1];
        if (name.IsAtom("UID")) {
            out.uid = v.text.toUInt();
        } else if (name.IsAtom("FLAGS")) {
            out.hasFlags = true;
            out.flags.clear();
            for (const Value& f : v.list)
                out.flags.insert(f.text);
        } else if (name.IsAtom("RFC822.SIZE")) {
            bool ok = false;
            const qint64 n = v.text.toLongLong(&ok);
            // A size that is missing its digits or negative becomes -1, which keeps "not known"
            // apart from an empty message of size 0.
            out.size = ok && n >= 0 ? n : -1;
        } else if (name.IsAtom("INTERNALDATE")) {
            out.internalDate = ParseInternalDate(v.text);
        } else if (name.kind == Value::Atom && name.text.toUpper().startsWith("BODY[")) {
            const QByteArray section = name.text.toUpper();
            // The whole message, also a partial one such as "BODY[]<0>", goes to body. Any other
            // section goes to header, so a request should ask for at most one of those; a second
            // would overwrite the first.
            if (section.startsWith("BODY[]"))
                out.body = v.text;
            else
                out.header = v.text;
        } else if (name.IsAtom("MODSEQ")) {
            // The number comes in parentheses, as in "MODSEQ (624)", so it is the first item of a
            // list and not the value itself.
            if (v.kind == Value::List && !v.list.empty())
                out.modSeq = v.list.front().text.toULongLong();
        }
    }
}

std::vector<FetchedMessage> ImapClient::UidFetch(const std::vector<std::uint32_t>& uids, const QByteArray& items,
                                                 std::uint64_t changedSince, int batch) {
    return UidFetch(std::vector<FetchRequest>{{uids, items, changedSince}}, batch);
}

// Splits each request into commands of at most `batch` UIDs and sends them all at once: UIDs 1 to
// 5 with a batch of 2 become "1:2", "3:4" and "5". `batch` must be above zero, or the loop would
// not advance. Results come in the server's order, UIDs that no longer exist are absent, and a
// message named by several requests appears once per response.
std::vector<FetchedMessage> ImapClient::UidFetch(const std::vector<FetchRequest>& requests, int batch) {
    std::vector<QByteArray> commands;
    std::set<std::uint32_t> asked;
    for (const FetchRequest& request : requests) {
        asked.insert(request.uids.begin(), request.uids.end());
        std::vector<std::uint32_t> sorted = request.uids;
        std::sort(sorted.begin(), sorted.end());
        for (size_t i = 0; i < sorted.size(); i += batch) {
            const std::vector<std::uint32_t> part(
                sorted.begin() + i, sorted.begin() + std::min(sorted.size(), i + static_cast<size_t>(batch)));
            QByteArray c = "UID FETCH " + UidSet(part) + " (UID " + request.items + ")";
            if (request.changedSince > 0)
                c += " (CHANGEDSINCE " + QByteArray::number(static_cast<qulonglong>(request.changedSince)) + ")";
            commands.push_back(c);
        }
    }
    std::vector<FetchedMessage> out;
    if (commands.empty())
        return out;
    struct Fetching {
        bool& flag;
        ~Fetching() { flag = false; }
    } fetching{fetching_ = true};
    const auto replies = RunPipelined(commands);
    for (const Reply& r : replies) {
        for (const QByteArray& u : r.untagged) {
            const qsizetype sp = u.indexOf(' ');
            if (sp < 0 || !u.mid(sp + 1, 6).startsWith("FETCH "))
                continue;
            FetchedMessage m;
            ParseFetch(u, m);
            // NoteChange does not count FETCH responses during this call, so one for a message
            // nobody asked for is counted here. A response without a UID counts too, but is not
            // returned.
            if (!asked.count(m.uid))
                ++changes_; // another program changed a message meanwhile
            if (m.uid != 0)
                out.push_back(std::move(m));
        }
    }
    return out;
}

// `change` is the rest of the command, such as "+FLAGS (\\Seen)". Without .SILENT the server
// answers with the new flags, and NoteChange counts those like a change by another program.
void ImapClient::UidStore(const std::vector<std::uint32_t>& uids, const QByteArray& change) {
    if (!uids.empty())
        Run("UID STORE " + UidSet(uids) + ' ' + change);
}

void ImapClient::UidRemove(const std::vector<std::uint32_t>& uids) {
    if (uids.empty())
        return;
    const QByteArray set = UidSet(uids);
    // Without UIDPLUS an EXPUNGE would also remove what other programs marked deleted.
    if (!HasCapability("UIDPLUS"))
        throw ImapError(ImapError::Protocol,
                        QT_TRANSLATE_NOOP("ImapError", "The server %1 cannot remove single messages (no UIDPLUS)."),
                        {peer_});
    // The order matters, as the EXPUNGE removes only messages already marked deleted. .SILENT
    // spares a FETCH response per message, which NoteChange would count as news.
    RunPipelined({"UID STORE " + set + " +FLAGS.SILENT (\\Deleted)", "UID EXPUNGE " + set});
}

void ImapClient::UidMoveTo(const std::vector<std::uint32_t>& uids, const QString& mailbox) {
    if (uids.empty())
        return;
    const QByteArray set = UidSet(uids);
    const QByteArray target = Quote(mailbox.toUtf8());
    if (HasCapability("MOVE")) {
        Run("UID MOVE " + set + " " + target);
        return;
    }
    if (!HasCapability("UIDPLUS"))
        throw ImapError(
            ImapError::Protocol,
            QT_TRANSLATE_NOOP("ImapError", "The server %1 cannot move single messages (no MOVE, no UIDPLUS)."),
            {peer_});
    // Run throws if the copy is refused, so the originals are removed only once the server has
    // confirmed the copies. A connection lost between the two steps leaves the messages in both
    // folders.
    Run("UID COPY " + set + " " + target);
    UidRemove(uids);
}

AppendResult ImapClient::Append(const QString& mailbox, const QSet<QByteArray>& flags, const QDateTime& internalDate,
                                const QByteArray& message) {
    // \Recent is left out because only the server may set it. The rest is sorted, since a QSet has
    // no stable order and the same flags should give the same command.
    QList<QByteArray> f(flags.begin(), flags.end());
    f.removeIf([](const QByteArray& x) { return x.compare("\\Recent", Qt::CaseInsensitive) == 0; });
    std::sort(f.begin(), f.end());
    QByteArray c = "APPEND " + Quote(mailbox.toUtf8()) + " (" + f.join(' ') + ")";
    // An invalid date is simply left out, and the server then uses its current time.
    if (internalDate.isValid())
        c += " \"" + FormatInternalDate(internalDate) + "\"";
    // The literal is the message as IMAP carries it, CR LF at every line end; its size is what is sent.
    const QByteArray wire = mailkit::WithCrlfLineEnds(message);
    // The size must be that of the converted text: "a\nb" has three bytes, but four are sent once
    // its line end is CR LF. A smaller number would make the server read the last bytes as part of
    // the command.
    c += " {" + QByteArray::number(wire.size()) + "}\r\n" + wire;
    const Reply reply = Run(c);
    AppendResult result;
    // A server with UIDPLUS tells where the message went: "[APPENDUID 38505 3955]" gives
    // uidValidity 38505 and uid 3955. Without that code the message is stored all the same, and
    // the result keeps its defaults.
    const qsizetype at = reply.text.indexOf("[APPENDUID ");
    if (at >= 0) {
        const QList<QByteArray> parts = reply.text.mid(at + 11, reply.text.indexOf(']', at) - at - 11).split(' ');
        if (parts.size() == 2) {
            result.uidValidity = parts[0].toUInt();
            result.uid = parts[1].toUInt();
        }
    }
    return result;
}

// Does nothing when not connected. Errors on the way are swallowed, and the socket is closed in
// either case. Responses before the tagged one, the server's BYE among them, are read and dropped;
// Collect would have thrown on the BYE.
void ImapClient::Logout() {
    if (!IsConnected())
        return;
    try {
        const QByteArray tag = NextTag();
        Send(tag + " LOGOUT\r\n");
        for (;;) {
            const QByteArray r = ReadResponse();
            if (r.startsWith(tag + ' '))
                break;
        }
    } catch (const ImapError&) {
        // The server may close before its tagged reply; the session is over either way.
    }
    Close();
}

} // namespace callnote::platform::imap
