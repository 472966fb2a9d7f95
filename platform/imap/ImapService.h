#pragma once

// The mail service for an office mail server: the mailbox over IMAP, sending over SMTP submission, the
// same records, codes and id rules as the mailroom.
//
// Ids: a message's identity is its Message-ID (or, for a message without one, our own "X-Callnote-Id"
// header, else a hash of its header and arrival time); the id is 16 hex digits of a hash of that identity
// and then the identity itself as far as it is made of id characters. A save appends the new version with
// the same identity, the same flags and the original arrival time, then removes the old one, so the
// UID changes but the id, the order and DateReceived do not. The order is arrival time, then the UID the
// message first arrived under (kept in "X-Callnote-Arrival" across saves).
//
// Fetching: the first MAPIFindNext of an enumeration asks the server whether the mailbox changed (a NOOP,
// one round trip). When nothing changed the enumeration runs from memory. Otherwise one server-side search finds
// the class, and one pipelined batch of fetches reads the envelopes not yet known (the header cache is
// keyed by UIDVALIDITY and UID) together with the flags of those that are.

#include "mail/ChangeWatch.h"
#include "mail/Mapi.h"
#include "platform/imap/AddressBook.h"
#include "platform/imap/ImapClient.h"
#include "platform/imap/ImapProfile.h"
#include "platform/imap/LdapDirectory.h"
#include "platform/imap/MailboxCache.h"
#include "platform/imap/SpecialFolders.h"
#include "platform/mailkit/Cursor.h"
#include "platform/mailkit/Limits.h"
#include "platform/mailkit/Worker.h"

#include <QDateTime>
#include <QHash>
#include <functional>
#include <map>
#include <memory>

namespace callnote::platform::imap {

class ImapService : public mail::MapiService, public mail::WatchableService {
public:
    ImapService();
    ~ImapService() override;

    mail::ULONG MAPILogon(mail::UiParam ui, const QString& profileName, const QString& password, mail::ULONG flags,
                          mail::ULONG reserved, mail::LHANDLE& session) override;
    mail::ULONG MAPILogoff(mail::LHANDLE session, mail::UiParam ui, mail::ULONG flags, mail::ULONG reserved) override;
    mail::ULONG MAPIFindNext(mail::LHANDLE session, mail::UiParam ui, const QString& messageType, const QString& seedId,
                             mail::ULONG flags, mail::ULONG reserved, QString& messageId) override;
    mail::ULONG MAPIReadMail(mail::LHANDLE session, mail::UiParam ui, const QString& messageId, mail::ULONG flags,
                             mail::ULONG reserved, mail::MapiMessage& message, mail::MapiRecipDesc& originator,
                             std::vector<mail::MapiRecipDesc>& recips, std::vector<mail::MapiFileDesc>& files) override;
    mail::ULONG MAPISendMail(mail::LHANDLE session, mail::UiParam ui, const mail::MapiMessage& message,
                             const std::vector<mail::MapiRecipDesc>& recips,
                             const std::vector<mail::MapiFileDesc>& files, mail::ULONG flags,
                             mail::ULONG reserved) override;
    mail::ULONG MAPISaveMail(mail::LHANDLE session, mail::UiParam ui, const mail::MapiMessage& message,
                             const std::vector<mail::MapiRecipDesc>& recips,
                             const std::vector<mail::MapiFileDesc>& files, mail::ULONG flags, mail::ULONG reserved,
                             QString& messageId) override;
    mail::ULONG MAPIDeleteMail(mail::LHANDLE session, mail::UiParam ui, const QString& messageId, mail::ULONG flags,
                               mail::ULONG reserved) override;
    mail::ULONG MAPIRestoreMail(mail::LHANDLE session, mail::UiParam ui, const QString& messageId, mail::ULONG flags,
                                mail::ULONG reserved) override;
    mail::ULONG MAPIResolveName(mail::LHANDLE session, mail::UiParam ui, const QString& name, mail::ULONG flags,
                                mail::ULONG reserved, mail::MapiRecipDesc& recip) override;
    mail::ULONG MAPIAddress(mail::LHANDLE session, mail::UiParam ui, const QString& caption, mail::ULONG editFields,
                            const QString& label, mail::ULONG& recipCount, std::vector<mail::MapiRecipDesc>& recips,
                            mail::ULONG flags, mail::ULONG reserved) override;

    // An IDLE on a connection of its own (IdleWatch), with this session's account; null where the server
    // cannot be watched.
    std::unique_ptr<mail::ChangeWatch> WatchChanges(mail::LHANDLE session, std::function<void()> changed) override;

    // For the benchmark and tests: the IMAP traffic so far, and the reason of the last failure.
    int RoundTrips() const;
    qint64 BytesRead() const;
    QString LastError() const { return lastError_; }

    using Envelope = ImapEnvelope;

private:
    bool ValidSession(mail::LHANDLE session) const;
    // Runs `work` on the mail worker as one call to `server` under `limits`, the client bound to it. A call
    // while another still waits is refused: the service is never entered twice.
    mail::ULONG OnWorker(const QString& server, mailkit::CallLimits limits, const std::function<mail::ULONG()>& work);
    mail::ULONG OnWorker(const std::function<mail::ULONG()>& work);
    void KeepSentCopy(const QByteArray& message);
    // Runs `step` with the Trash folder selected, and the profile's folder selected again afterwards.
    template <class Step> void InTrash(Step step);
    // Removes from the Trash what a delete of ours put there longer ago than the setting.
    void PurgeTrash();
    bool purgeDue_ = false;
    // "user@host:port": what the special folders are remembered by.
    QString Account() const;
    // The address book: the profile's directory (read once, then kept) or its file. Nothing when the
    // directory cannot be read; lastError_ says why.
    std::optional<std::vector<BookEntry>> Book();
    std::unique_ptr<LdapDirectory> directory_;
    bool directoryLoaded_ = false;
    // Logs out and drops the connection, on the worker where its socket lives.
    void DropClient(int limitMs);
    void ConnectAndLogin();
    // ConnectAndLogin on the worker, for a logon: its failure, with the connection dropped. A password
    // logon that finds the server silent (a timeout, the network) marks it so.
    std::optional<ImapError> LogonOnWorker(bool markSilent);
    void Reconnect();
    // OAuth 2.0: the access token for a new connection, on the worker. A kept refresh token is used
    // silently; a missing or refused one signs in once (browser, else device code) when `signIn_` allows.
    QString AccessToken();
    static bool FreshEnough(const QDateTime& expires);
    // The IDLE watch's token for a new connection, on the interface thread: the one in memory while it is
    // good, else renewed on the worker without a box. Empty when there is none now.
    QString WatchToken();
    // The keyring's side, on the interface thread: before the logon's call, and after it.
    void LoadRefreshToken();
    void KeepRefreshToken();
    QString OAuthAccount() const;
    // Runs `step` against the server; a lost connection is reconnected once and the step run again.
    template <class Step> mail::ULONG Guarded(Step step);
    // The step on this thread when it needs nothing but memory (the worker and the client untouched), else
    // Guarded.
    template <class Step> mail::ULONG FromMemoryOrGuarded(bool fromMemory, Step step);
    mail::ULONG Fail(const ImapError& e);
    void Refresh(const QString& messageClass);
    // With QRESYNC, from the last synchronisation point: what changed since and the new UIDs, no search of
    // the whole mailbox.
    void RefreshChanges(const QString& messageClass);
    void ApplyDelta(const MailboxDelta& delta);
    void ListFromCache(const QString& messageClass);
    // SELECT of the profile's folder; with QRESYNC and a synchronisation point, the changes since come with it.
    void SelectFolder(ImapClient& client);
    // After any SELECT of the profile's folder: a new UIDVALIDITY throws away all that is known.
    void Selected(const MailboxState& s);
    // The cache file of this account and folder: read at the first connection, written when it changed.
    void LoadCache();
    void SaveCache();
    const Envelope* Find(const QString& id);
    void DropUid(std::uint32_t uid);
    Envelope EnvelopeFrom(const FetchedMessage& m) const;
    void SortOrder();
    mail::MapiRecipDesc Self() const;

    // Declared first, so that it outlives everything the worker touches.
    mailkit::MailWorker worker_;
    mailkit::CallControl* control_ = nullptr; // the call running on the worker, if any
    bool calling_ = false;
    bool silent_ = false; // the current call met a silent or unreachable server
    bool toldNoKeyring_ = false;
    bool toldNoSentCopy_ = false; // this logon's refused Sent copy has been said
    SpecialFolders folders_;
    mailkit::CallLimits imapLimits_;
    mailkit::CallLimits smtpLimits_;

    ImapProfile profile_;
    QString password_;
    // OAuth 2.0: the access token only in memory; the refresh token in memory and in the keyring.
    QString accessToken_;
    QDateTime accessExpires_;
    QString refreshToken_;
    bool refreshChanged_ = false; // to be kept (or, when empty, taken out of the keyring)
    bool signIn_ = false;         // the logon may sign in interactively (once)
    std::unique_ptr<ImapClient> client_;
    mail::LHANDLE session_ = 0;
    mail::LHANDLE nextSession_ = 0;
    QString lastError_;
    // The IDLE watch may outlive the service: it asks for tokens only while this lives.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    // The header cache: envelopes by UID, valid for one UIDVALIDITY.
    std::uint32_t cacheValidity_ = 0;
    std::map<std::uint32_t, Envelope> cache_;
    // The synchronisation point of cache_ for syncClass_ (QRESYNC only): every UID below syncUidNext_ has
    // been looked at for the class and every change up to syncModSeq_ is in cache_. syncChanges_ is the
    // client's change count then; ~0 when changes may have been missed (another folder was selected).
    bool synced_ = false;
    QString syncClass_;
    std::uint64_t syncModSeq_ = 0;
    std::uint32_t syncUidNext_ = 0;
    std::uint64_t syncChanges_ = 0;
    std::uint64_t syncFlagChanges_ = 0; // the same for flags changed and messages removed
    MailboxState selected_;             // the last SELECT of the profile's folder
    QString cachePath_;                 // of the account and folder it was loaded for; empty before
    QString cacheKey_;
    bool cacheDirty_ = false;
    // The last enumeration: the class, the mailbox state it was made at, its UIDs in order, ids to UIDs.
    QString snapshotClass_;
    std::uint64_t snapshotChanges_ = 0; // the client's change count the snapshot was made at
    bool snapshotValid_ = false;
    std::vector<std::uint32_t> order_;
    QHash<QString, std::uint32_t> byKey_;
    // Bumped whenever order_ changes, so the cursor is trusted only for the order it was made in.
    std::uint64_t orderVersion_ = 0;
    mailkit::EnumerationCursor cursor_;
};

std::unique_ptr<mail::MapiService> OpenImapService();

} // namespace callnote::platform::imap
