#pragma once

// A compact, blocking IMAP4rev1 client on QSslSocket: the commands the mail service needs and no more.
// Every failure is thrown as an ImapError whose kind tells the service what to report. TLS always checks
// the server's certificate and host name; "none" is refused for any host but this computer's own.
//
// The service runs it on its mail worker (platform/mailkit/Worker.h) under a CallControl: then every wait
// is cut into short slices that notice Cancel at once, connecting is bounded by the connect limit and
// everything by the call's deadline. Without a control each wait has the timeout given to the constructor.

#include "platform/imap/ResponseReader.h"
#include "util/ShownText.h"

#include <QByteArray>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QSslSocket;
class QSslCertificate;

namespace callnote::platform::mailkit {
class CallControl;
}

namespace callnote::platform::imap {

enum class Security { Tls, StartTls, None };

struct Endpoint {
    QString host;
    int port = 0;
    Security security = Security::Tls;
    QString caFile; // PEM certificates trusted besides the system's, may be empty
};

// True when the certificate names `host` as RFC 6125 has it: a name from subjectAltName (a wildcard only
// as the whole left-most label of a name of three labels or more), an address only from its iPAddress
// entries, the common name only when there are no such entries at all. The one rule of every connection.
bool CertificateNamesHost(const QSslCertificate& cert, const QString& host);

// Parses "tls", "starttls", "none" (any case); nullopt for anything else.
std::optional<Security> ParseSecurity(const QString& text);
// True for "localhost" and addresses of the loopback network.
bool IsLoopbackHost(const QString& host);

class ImapError : public std::runtime_error {
public:
    enum Kind {
        Network,   // cannot connect, connection lost, timeout
        Tls,       // certificate refused, handshake failed, STARTTLS missing
        Auth,      // user name or password refused
        Refused,   // the server answered NO to a command
        Protocol,  // the server's answer made no sense, or BAD
        Config,    // the settings cannot work ("none" over the network, no host)
        Timeout,   // the server stayed silent beyond the connect limit or the call's deadline
        Cancelled, // the user cancelled the wait
    };
    // A text that is never translated: a library's or another layer's words as they came.
    ImapError(Kind kind, const QString& message)
        : std::runtime_error(message.toStdString()), kind_(kind), shown_(util::ShownText::Fixed(message)) {}
    // `text` is marked with QT_TRANSLATE_NOOP("ImapError", ...); its values (the server, the server's or
    // the system's own words) are %1, %2, ... and never translated.
    ImapError(Kind kind, const char* text, const QStringList& values);
    ImapError(Kind kind, const util::ShownText& text)
        : std::runtime_error(text.English().toStdString()), kind_(kind), shown_(text) {}
    Kind ErrorKind() const { return kind_; }
    // In English, as the logs and the mail calls' error text have it.
    QString Message() const { return QString::fromStdString(what()); }
    // In the desktop's language where the text was marked, for the logon window.
    QString ShownMessage() const { return shown_.Shown(); }
    const util::ShownText& Shown() const { return shown_; }

private:
    Kind kind_;
    util::ShownText shown_;
};

// One value of a server response: an atom (also numbers, flags and "BODY[...]" names), a string (quoted or
// literal, bytes as sent), NIL, or a parenthesised list.
struct Value {
    enum Kind { Atom, String, Nil, List } kind = Atom;
    QByteArray text;
    std::vector<Value> list;

    bool IsAtom(const char* name) const { return kind == Atom && text.compare(name, Qt::CaseInsensitive) == 0; }
};

// The values of a response line after its tag, with literals in place.
std::vector<Value> Tokenize(const QByteArray& wire);

struct MailboxState {
    std::uint32_t uidValidity = 0;
    std::uint32_t uidNext = 0;
    std::uint32_t messages = 0;
    std::uint64_t highestModSeq = 0; // 0 when the server has no CONDSTORE
    bool operator==(const MailboxState&) const = default;
};

struct FetchedMessage {
    std::uint32_t uid = 0;
    QSet<QByteArray> flags; // as the server spells them, e.g. "\\Seen"
    QDateTime internalDate;
    QByteArray header; // BODY[HEADER.FIELDS ...] or BODY[HEADER]
    QByteArray body;   // BODY[] (the whole message)
    qint64 size = -1;  // RFC822.SIZE, -1 when not fetched
    bool hasFlags = false;
    std::uint64_t modSeq = 0; // MODSEQ, 0 when not sent
};

// UIDs as the server wrote them, range by range ("3:7" is {3, 7}), never expanded: a server's range may
// span four billion.
using UidRanges = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
// Parses "1:3,7,9:10" (either end of a range may come first); nothing for anything malformed.
std::optional<UidRanges> ParseUidSet(const QByteArray& set);

// What changed in the selected mailbox since a mod-sequence (RFC 7162): the UIDs expunged since, the flags
// of the messages changed since, and the UIDs a search found.
struct MailboxDelta {
    UidRanges vanished;
    std::vector<FetchedMessage> changed;
    std::vector<std::uint32_t> found;
    std::uint64_t highestModSeq = 0; // the highest MODSEQ among `changed`, or of the SELECT
    bool incomplete = false;         // more was expunged than could be kept: resynchronise in full
};

// What the last synchronisation knew, for SELECT ... (QRESYNC (...)).
struct ResyncFrom {
    std::uint32_t uidValidity = 0;
    std::uint64_t modSeq = 0;
    std::vector<std::uint32_t> knownUids;
};

struct AppendResult {
    std::uint32_t uidValidity = 0;
    std::uint32_t uid = 0; // 0 when the server gave no APPENDUID
};

struct LostText;

// "1:3,7,9:10" for a sorted or unsorted list of UIDs.
QByteArray UidSet(std::vector<std::uint32_t> uids);

class ImapClient {
public:
    explicit ImapClient(int timeoutMs = 30000);
    ~ImapClient();
    ImapClient(const ImapClient&) = delete;
    ImapClient& operator=(const ImapClient&) = delete;

    // The call whose limits and Cancel bound the waits from now on; null for the constructor's timeout.
    void SetControl(mailkit::CallControl* control) { control_ = control; }

    void ConnectTo(const Endpoint& endpoint);
    void Login(const QString& user, const QString& password);
    // Signs in with an OAuth 2.0 access token: OAUTHBEARER where the server offers it, else XOAUTH2, the
    // first message on the command line where SASL-IR is offered. A refused token is an Auth error whose
    // message never holds the token.
    void LoginWithToken(const QString& user, const QString& accessToken);
    // SELECT (read-write) with CONDSTORE where offered. With QRESYNC enabled and `resync` given, the server
    // tells what changed since into `delta` (nothing when the UIDVALIDITY is not the one given).
    MailboxState Select(const QString& mailbox, const ResyncFrom* resync = nullptr, MailboxDelta* delta = nullptr);
    // ENABLE QRESYNC where the server offers it (before the SELECT); true when enabled.
    bool EnableQresync();
    bool QresyncEnabled() const { return qresync_; }
    // One round trip: with `modSeq` > 0 the flags changed and the UIDs expunged since it (QRESYNC enabled),
    // and UID SEARCH of `criteria` among the UIDs from `uidNext` on (none when it is 0).
    MailboxDelta ChangesSince(std::uint64_t modSeq, std::uint32_t uidNext, const QByteArray& criteria);
    // One NOOP: true when the server reported a change of the selected mailbox (new, removed or
    // re-flagged messages) since the connection began or the last time changes were counted.
    bool Noop();
    // Changes to the selected mailbox the server has reported so far, in any command's responses.
    std::uint64_t ChangeCount() const { return changes_; }
    // Of those, the ones that are not new messages: flags changed, messages removed.
    std::uint64_t FlagChangeCount() const { return flagChanges_; }
    // UID SEARCH with criteria already in IMAP syntax (use Quote for strings).
    std::vector<std::uint32_t> UidSearch(const QByteArray& criteria);
    // UID FETCH of `items` for many UIDs, sent in batches of `batch` UIDs but all at once, so the whole
    // set costs one round trip. `changedSince` > 0 asks only for messages whose flags changed since.
    std::vector<FetchedMessage> UidFetch(const std::vector<std::uint32_t>& uids, const QByteArray& items,
                                         std::uint64_t changedSince = 0, int batch = 500);
    // Several fetches sent together: still one round trip.
    struct FetchRequest {
        std::vector<std::uint32_t> uids;
        QByteArray items;
        std::uint64_t changedSince = 0;
    };
    std::vector<FetchedMessage> UidFetch(const std::vector<FetchRequest>& requests, int batch = 500);
    void UidStore(const std::vector<std::uint32_t>& uids, const QByteArray& change);
    // Removes exactly these messages (they get \Deleted first); one round trip.
    void UidRemove(const std::vector<std::uint32_t>& uids);
    // Moves these messages of the selected mailbox into `mailbox`, flags and internal date kept: UID MOVE
    // where the server offers it, else UID COPY, then \Deleted and UID EXPUNGE of exactly these (the copy
    // first, so that a cut connection leaves the message in one place or in both, never in neither).
    void UidMoveTo(const std::vector<std::uint32_t>& uids, const QString& mailbox);
    AppendResult Append(const QString& mailbox, const QSet<QByteArray>& flags, const QDateTime& internalDate,
                        const QByteArray& message);
    void Logout();
    void Close();

    bool IsConnected() const;
    bool HasCapability(const char* name) const;

    // Traffic counters: a round trip is one wait for the server after sending.
    int RoundTrips() const { return roundTrips_; }
    qint64 BytesRead() const { return bytesRead_; }
    qint64 BytesWritten() const { return bytesWritten_; }

    // A string argument: quoted when it can be, otherwise a literal (sent as such by the command layer).
    static QByteArray Quote(const QByteArray& text);

    struct Reply {
        std::vector<QByteArray> untagged; // each a full response without "* "
        QByteArray status;                // OK, NO or BAD
        QByteArray text;                  // the rest of the tagged line
    };
    // A command of the caller's own making (strings through Quote) and its responses; NO and BAD are
    // thrown unless `allowNo`, when they come back in the status.
    Reply Command(const QByteArray& command, bool allowNo = false) { return Run(command, allowNo); }

private:
    QByteArray NextTag();
    void Send(const QByteArray& bytes);
    QByteArray ReadResponse(); // one response, literals included, within the reader's caps
    void Fill();
    // Waits for the socket until `ready` holds, through its own events (a connection, a handshake);
    // throws on Cancel or past `limitMs` (the connect limit) or the call's deadline.
    void WaitForSocket(const std::function<bool()>& ready, const QString& what, bool connecting);
    // One wait of waitForReadyRead or waitForBytesWritten (`step` with a slice in milliseconds), in slices.
    void WaitSliced(const std::function<bool(int)>& step, const LostText& lost);
    [[noreturn]] void FailSilent(const QString& what, bool connecting);
    [[noreturn]] void FailCancelled();
    // Sends one command (literals marked by Quote are sent synchronising or as LITERAL+) and waits for its
    // tagged reply; NO and BAD are thrown unless `allowNo`.
    Reply Run(const QByteArray& command, bool allowNo = false);
    // Sends several commands at once and collects their replies in order.
    std::vector<Reply> RunPipelined(const std::vector<QByteArray>& commands);
    std::vector<Reply> Collect(const std::vector<QByteArray>& tags);
    void NoteChange(const QByteArray& untagged);
    void SendCommand(const QByteArray& tag, const QByteArray& command);
    void ReadCapabilities(const QByteArray& line);
    void RefreshCapabilities();
    [[noreturn]] void ThrowHandshakeFailure(const Endpoint& endpoint);
    void CheckHostName(const Endpoint& endpoint);
    [[noreturn]] void FailLost(const LostText& what);
    static void ParseFetch(const QByteArray& response, FetchedMessage& out);
    // VANISHED (EARLIER) and FETCH responses of a resynchronisation into `delta`.
    static void ReadDelta(const std::vector<QByteArray>& untagged, MailboxDelta& delta);

    std::unique_ptr<QSslSocket> socket_;
    ResponseReader reader_;
    QSet<QByteArray> caps_;
    int timeoutMs_;
    int tagCounter_ = 0;
    int roundTrips_ = 0;
    qint64 bytesRead_ = 0;
    qint64 bytesWritten_ = 0;
    bool waitingCounted_ = false;
    bool fetching_ = false;
    bool qresync_ = false;
    // VANISHED told outside a resynchronisation (in a NOOP's responses), for the next ChangesSince.
    static constexpr size_t MaxPendingVanished = 100000;
    static constexpr qsizetype MaxKnownUidsBytes = 4096;
    UidRanges vanished_;
    bool vanishedLost_ = false;
    std::uint64_t changes_ = 0;
    std::uint64_t flagChanges_ = 0;
    QString peer_;
    QString host_;
    int port_ = 0;
    QByteArray command_; // the verb waited on, for the timeout's text
    mailkit::CallControl* control_ = nullptr;
};

} // namespace callnote::platform::imap
