/*
 * Answers the mail calls (logon, listing, reading, sending, saving, deleting) from an IMAP folder
 * and hands outgoing mail to an SMTP server. Server work runs on the mail worker through OnWorker,
 * mostly by way of Guarded, which reconnects and repeats a step once after a network failure.
 * Refresh brings cache_, the envelopes by UID, in step with the folder; order_ and byKey_ are
 * rebuilt from it and answer enumeration and lookup without the server. The logon must come first,
 * since it loads the profile and hands out the session number that the other mail calls check.
 */
#include "platform/imap/ImapService.h"

#include "mail/MailDialogs.h"
#include "platform/imap/IdleWatch.h"
#include "platform/imap/Logon.h"
#include "platform/imap/SmtpSubmit.h"
#include "platform/mailkit/Headers.h"
#include "platform/mailkit/Limits.h"
#include "platform/mailkit/MessageIds.h"
#include "platform/mailkit/MimeMessage.h"
#include "platform/mailkit/Records.h"
#include "platform/oauth/OAuth.h"
#include "util/FlagScope.h"
#include "util/Prompt.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <algorithm>
#include <cstring>
#include <set>

namespace callnote::platform::imap {

using namespace callnote::mail;
using mailkit::HeaderBlock;
using mailkit::IdKey;
using mailkit::MimeAddress;
using mailkit::RawHeader;
using mailkit::Recip;

namespace {

// PEEK keeps a listing from marking messages as read, and the partial range bounds what a huge
// header can cost. EnvelopeFrom hashes this header block for messages without an identity, so a
// changed list of fields can change their ids.
constexpr const char* EnvelopeItems =
    "FLAGS INTERNALDATE RFC822.SIZE BODY.PEEK[HEADER.FIELDS (FROM TO CC SUBJECT DATE MESSAGE-ID X-MESSAGE-CLASS "
    "X-CALLNOTE-ID X-CALLNOTE-ARRIVAL)]<0.65536>";
constexpr const char* IdHeader = "X-Callnote-Id";
constexpr const char* ArrivalHeader = "X-Callnote-Arrival";
// The keyword a delete gives a message before it goes to the Trash: "$CallnoteDeleted" and the time of
// the delete in seconds. The purge goes by it (a message's internal date is that of its delivery).
constexpr const char* DeletedKeyword = "$CallnoteDeleted";
// The messages of any class in a folder.
constexpr const char* ClassedMessages = "UNDELETED HEADER X-Message-Class \"\"";

// The time of the delete a message's flags carry; -1 when none.
qint64 DeletedAt(const QSet<QByteArray>& flags) {
    for (const QByteArray& f : flags)
        if (f.startsWith(DeletedKeyword)) {
            // "$CallnoteDeleted1700000000" gives 1700000000. A keyword with anything but a number
            // after the prefix fails the conversion, and the search goes on to the next flag.
            bool ok = false;
            const qint64 at = f.mid(qsizetype(std::strlen(DeletedKeyword))).toLongLong(&ok);
            if (ok)
                return at;
        }
    return -1;
}

// The sign-in's text for the logon window, in the desktop's language.
util::ShownText SignInText(const oauth::SaidText& said, const QString& message) {
    return said.text ? util::ShownText("OAuth", said.text, said.values) : util::ShownText::Fixed(message);
}

} // namespace

ImapService::ImapService() = default;
ImapService::~ImapService() {
    SaveCache();
    // A silent server must not hold up the end of the program.
    DropClient(2000);
}

// Runs `work` on the mail worker under a control with these limits and returns its result;
// MAPI_E_FAILURE stands until the work has returned one. One call runs at a time, because client_,
// control_ and silent_ are shared: a second call that comes in meanwhile is turned away here
// without touching them.
ULONG ImapService::OnWorker(const QString& server, mailkit::CallLimits limits, const std::function<ULONG()>& work) {
    if (calling_) {
        lastError_ = "Another mail call is still waiting for the server.";
        return MAPI_E_FAILURE;
    }
    const util::FlagScope calling(calling_);
    mailkit::CallControl control(server, limits);
    silent_ = false;
    ULONG result = MAPI_E_FAILURE;
    worker_.Run(control, [&] {
        // The control lives on this function's stack, so no pointer to it may outlast the run. A
        // destructor takes the pointers back even when the work throws, and it looks at client_
        // afresh because the work may have put a new client there.
        struct Bound {
            ImapService& s;
            ~Bound() {
                if (s.client_)
                    s.client_->SetControl(nullptr);
                s.control_ = nullptr;
            }
        } bound{*this};
        control_ = &control;
        if (client_)
            client_->SetControl(&control);
        result = work();
    });
    // silent_ was cleared before the run and is set by the work on a timeout or a network failure,
    // so it speaks of this call alone.
    mailkit::NoteServerAnswering(!silent_);
    // A sign-in renewed on the worker (a new connection, a send) is kept here, where the keyring answers.
    KeepRefreshToken();
    return result;
}

ULONG ImapService::OnWorker(const std::function<ULONG()>& work) {
    return OnWorker(profile_.imap.host, imapLimits_, work);
}

// Logs out and destroys the client on the worker, where its socket was in use, with `limitMs` for
// both limits. The client is gone before the control is, so it cannot be left pointing at it.
void ImapService::DropClient(int limitMs) {
    if (!client_)
        return;
    mailkit::CallControl control(profile_.imap.host, {limitMs, limitMs});
    worker_.Run(control, [&] {
        client_->SetControl(&control);
        client_->Logout();
        client_.reset();
    });
}

std::unique_ptr<MapiService> OpenImapService() {
    return std::make_unique<ImapService>();
}

// Counted by the present client: a reconnect brings a new one, which starts again at 0.
int ImapService::RoundTrips() const {
    return client_ ? client_->RoundTrips() : 0;
}
qint64 ImapService::BytesRead() const {
    return client_ ? client_->BytesRead() : 0;
}

// 0 is what session_ holds while nobody is logged on, so it must not match. Each logon takes the
// next number, which makes a handle from an earlier logon invalid.
bool ImapService::ValidSession(LHANDLE session) const {
    return session != 0 && session == session_;
}

QString ImapService::OAuthAccount() const {
    return OAuthKeyringAccount(profile_.imapUser, profile_.oauthProvider);
}

void ImapService::LoadRefreshToken() {
    if (refreshToken_.isEmpty() && !profile_.imapUser.isEmpty())
        refreshToken_ = keyring::ReadPassword(OAuthAccount());
}

// AccessToken runs on the worker and merely marks a changed token; the keyring is brought up to
// date here. An empty token means the old one was refused, so its entry is deleted. The mark is
// cleared first: a write that fails is not tried again until the token changes once more.
void ImapService::KeepRefreshToken() {
    if (!refreshChanged_)
        return;
    refreshChanged_ = false;
    if (refreshToken_.isEmpty()) {
        keyring::DeletePassword(OAuthAccount());
        return;
    }
    if (!keyring::WritePassword(OAuthAccount(), refreshToken_) && !toldNoKeyring_) {
        toldNoKeyring_ = true;
        util::MsgBox(QCoreApplication::translate(
                         "ImapService",
                         "The sign-in cannot be kept: no keyring service is running on this desktop, and the sign-in "
                         "is never written to a file. Callnote will ask you to sign in again at the next start."),
                     util::Buttons::Ok, util::Icon::Information);
    }
}

// An expiry that was not given counts as fresh. With one at 12:00:30, a token asked for at
// 12:00:00 is stale already, since 12:01:00 lies past it.
bool ImapService::FreshEnough(const QDateTime& expires) {
    // A minute ahead: a connection made with it still logs in after a slow server's greeting.
    return !expires.isValid() || QDateTime::currentDateTimeUtc().addSecs(60) < expires;
}

// Tries the cheapest way first: the token in memory, then a renewal with the refresh token, then a
// sign-in by the person, which needs signIn_ as set by MAPILogon. Failures are thrown as
// ImapError. It has to run on the worker, because a renewal or a sign-in waits for the network or
// the person.
QString ImapService::AccessToken() {
    if (!accessToken_.isEmpty() && FreshEnough(accessExpires_))
        return accessToken_;
    accessToken_.clear();
    oauth::Client client;
    client.clientId = profile_.oauthClientId;
    if (client.clientId.isEmpty())
        throw ImapError(ImapError::Auth,
                        QT_TRANSLATE_NOOP("ImapError",
                                          "No client id for the sign-in is set up: the office's client id goes "
                                          "into Options > Mail Service... (OAuthClientId in the mail "
                                          "profile)."),
                        {});
    if (auto preset = oauth::Preset(profile_.oauthProvider, profile_.oauthTenant)) {
        client.provider = *preset;
    } else {
        QString error;
        oauth::SaidText said;
        auto found = oauth::Discover(QUrl(profile_.oauthProvider), error, 15000, &said);
        if (!found)
            throw ImapError(ImapError::Network, SignInText(said, error));
        client.provider = *found;
    }
    const auto use = [&](const oauth::TokenResult& r) {
        accessToken_ = r.tokens.accessToken;
        accessExpires_ = r.tokens.expiresAt;
        // An answer may come without a refresh token, and then the one held stays in use. An
        // unchanged one is not marked, which spares a write to the keyring.
        if (!r.tokens.refreshToken.isEmpty() && r.tokens.refreshToken != refreshToken_) {
            refreshToken_ = r.tokens.refreshToken;
            refreshChanged_ = true;
        }
        return accessToken_;
    };
    if (!refreshToken_.isEmpty()) {
        const auto r = oauth::Refresh(client, refreshToken_);
        if (r.kind == oauth::TokenResult::Ok)
            return use(r);
        // A network failure says nothing about the token itself, so the token is kept for the next
        // try.
        if (r.kind == oauth::TokenResult::Network)
            throw ImapError(ImapError::Network, SignInText(r.said, r.message));
        // Revoked or run out: it goes, and the person signs in again (once).
        refreshToken_.clear();
        // With the token now empty, this mark makes KeepRefreshToken delete the keyring's entry,
        // so the refused token is not loaded again at the next start.
        refreshChanged_ = true;
        if (!signIn_)
            throw ImapError(ImapError::Auth, SignInText(r.said, r.message));
    }
    if (!signIn_)
        throw ImapError(ImapError::Auth,
                        QT_TRANSLATE_NOOP("ImapError", "Sign in again: the mail server needs a new sign-in."), {});
    signIn_ = false; // one sign-in per logon, never a loop of browser windows
    // The sign-in waits for a person, not for the mail server, so it asks the call's control
    // itself whether Cancel was pressed.
    const oauth::Cancelled cancelled = [this] { return control_ && control_->Cancelled(); };
    oauth::TokenResult r;
    if (oauth::DesktopBrowserAvailable()) {
        if (control_)
            control_->SetWaitingFor("to sign you in: finish the sign-in in your web browser");
        oauth::BrowserSignIn how;
        how.open = &oauth::OpenInDesktopBrowser;
        how.loginHint = profile_.imapUser;
        how.cancelled = cancelled;
        r = oauth::SignInWithBrowser(client, how);
    } else {
        oauth::DeviceSignIn how;
        how.cancelled = cancelled;
        how.show = [this](const oauth::DeviceCode& code) {
            if (control_)
                control_->SetWaitingFor(QStringLiteral("to sign you in: on any device, open %1 and enter the code %2"),
                                        {code.verificationUri.toDisplayString(), code.userCode});
        };
        r = oauth::SignInWithDevice(client, how);
    }
    // Takes back the sign-in's words, since the call goes on to other waits after this.
    if (control_)
        control_->SetWaitingFor({});
    if (r.kind == oauth::TokenResult::Ok)
        return use(r);
    // Whatever is neither a cancel nor a network failure becomes Auth, which Guarded does not
    // repeat.
    throw ImapError(r.kind == oauth::TokenResult::Cancelled ? ImapError::Cancelled
                    : r.kind == oauth::TokenResult::Network ? ImapError::Network
                                                            : ImapError::Auth,
                    SignInText(r.said, r.message));
}

// Gives the idle watch a token: the one in memory while it is fresh, else one renewed on the
// worker. MAPILogon has cleared signIn_ by the time it returns, so a renewal from here opens no
// browser. An empty string means that no token could be had just now.
QString ImapService::WatchToken() {
    if (!accessToken_.isEmpty() && FreshEnough(accessExpires_))
        return accessToken_;
    // The command connection's call comes first; the watch tries again after its pause.
    if (calling_)
        return {};
    QString token;
    OnWorker([&]() -> ULONG {
        try {
            token = AccessToken();
        } catch (const ImapError&) {
            // Said by the command connection's next call, which meets the same sign-in.
        }
        return SUCCESS_SUCCESS;
    });
    return token;
}

// Carries the error out of the worker as a value; nullopt means logged on. The sign-in logon
// passes false for `markSilent`, since there a Network error may come from the sign-in provider
// and then tells nothing about the mail server.
std::optional<ImapError> ImapService::LogonOnWorker(bool markSilent) {
    std::optional<ImapError> failure;
    OnWorker([&]() -> ULONG {
        try {
            ConnectAndLogin();
        } catch (const ImapError& e) {
            // client_ can be set although the logon failed: ConnectAndLogin stores it before the
            // purge, which may still throw.
            client_.reset();
            failure = e;
            if (markSilent && (e.ErrorKind() == ImapError::Timeout || e.ErrorKind() == ImapError::Network))
                silent_ = true;
        }
        return SUCCESS_SUCCESS;
    });
    return failure;
}

// Builds the new connection in a local client and stores it in client_ once the folder is
// selected, so a logon that fails halfway leaves no half-made client behind. Called on the worker,
// with control_ set.
void ImapService::ConnectAndLogin() {
    auto client = std::make_unique<ImapClient>();
    client->SetControl(control_);
    // The token first: a sign-in in the browser may take minutes, which no server connection should wait.
    const QString token = profile_.oauth ? AccessToken() : QString();
    client->ConnectTo(profile_.imap);
    if (profile_.oauth)
        client->LoginWithToken(profile_.imapUser, token);
    else
        client->Login(profile_.imapUser, password_);
    // QRESYNC has to be enabled before the SELECT, and the cache loaded between the two, because
    // SelectFolder sends the cached state along. Without QRESYNC the server cannot tell what
    // changed since then, so the cache counts as out of step and Refresh searches the whole
    // folder.
    const bool qresync = client->EnableQresync();
    if (qresync)
        LoadCache();
    else
        synced_ = false;
    SelectFolder(*client);
    // From here on client_ is in place, which the purge needs: InTrash works through it.
    client_ = std::move(client);
    // One purge per logon. The mark is cleared before the attempt, so that a purge that fails is
    // not run again by a later reconnect.
    if (purgeDue_) {
        purgeDue_ = false;
        try {
            PurgeTrash();
        } catch (const ImapError& e) {
            // Nothing is lost by a purge left for the next logon.
            qWarning("callnote: the Trash of %s was not purged: %s", qUtf8Printable(Account()),
                     qUtf8Printable(e.Message()));
            // With the connection gone the logon has not succeeded after all, so the error goes on
            // to the caller. A repeat will skip the purge.
            if (!client_->IsConnected())
                throw;
        }
    }
}

// Runs `step` with the Trash selected and selects the mail folder again afterwards, whether the
// step returns or throws. The UIDs in cache_ belong to the mail folder: with the Trash left
// selected, a later fetch or remove by such a UID would reach another message.
template <class Step> void ImapService::InTrash(Step step) {
    const QString trash = folders_.Find(*client_, Account(), FolderRole::Trash);
    client_->Select(trash);
    try {
        step(trash);
    } catch (...) {
        try {
            SelectFolder(*client_);
        } catch (const ImapError&) {
            client_->Close(); // the next call connects afresh, with the folder selected
        }
        // Selected clears this too, but it is not reached when the SELECT itself fails.
        snapshotValid_ = false;
        throw;
    }
    // This SELECT also makes the list invalid through Selected, so the next Refresh picks up
    // whatever the step moved into the folder.
    SelectFolder(*client_);
}

// Selects the mail folder and, when the cache was in step and the server has QRESYNC, brings it up
// to date in the same exchange. The request names the UIDVALIDITY, the mod-sequence and the UIDs
// the cache knows; the answer comes back in `delta`.
void ImapService::SelectFolder(ImapClient& client) {
    const bool resync = synced_ && client.QresyncEnabled();
    ResyncFrom from{cacheValidity_, syncModSeq_, {}};
    if (resync)
        for (const auto& [uid, e] : cache_)
            from.knownUids.push_back(uid);
    MailboxDelta delta;
    const MailboxState s = client.Select(profile_.folder, resync ? &from : nullptr, &delta);
    // Compared before Selected runs, which sets cacheValidity_ to the new value; afterwards the
    // two would be equal in any case and a delta could be applied to the wrong UIDs.
    const bool resynced = resync && s.uidValidity == cacheValidity_;
    Selected(s);
    if (resynced) {
        // The server has told what changed since: the mailbox is in step as of its HIGHESTMODSEQ.
        ApplyDelta(delta);
        syncModSeq_ = std::max(syncModSeq_, s.highestModSeq);
        // These replace the all-ones counts that Selected has just set, so they must come after
        // it. Flags then count as up to date, while new messages still show by UIDNEXT lying above
        // syncUidNext_.
        syncChanges_ = client.ChangeCount();
        syncFlagChanges_ = client.FlagChangeCount();
    }
}

// Takes over the state of a fresh SELECT. The list always counts as outdated after it, and the
// all-ones counts match no count the client will reach, so RefreshChanges finds both flags and new
// messages due unless SelectFolder sets them again.
void ImapService::Selected(const MailboxState& s) {
    selected_ = s;
    // A different UIDVALIDITY means the old UIDs no longer name the same messages, so no envelope
    // can be kept and the next Refresh has to search the whole folder.
    if (s.uidValidity != cacheValidity_) {
        cache_.clear();
        cacheValidity_ = s.uidValidity;
        synced_ = false;
        cacheDirty_ = true;
    }
    snapshotValid_ = false;
    // What the server said while another folder was selected is not known: the next refresh asks.
    syncChanges_ = ~std::uint64_t(0);
    syncFlagChanges_ = ~std::uint64_t(0);
}

void ImapService::LoadCache() {
    const QString key = Account() + '\n' + profile_.folder;
    // Same account and folder, as on a reconnect: the envelopes in memory are at least as new as
    // the file and stay.
    if (key == cacheKey_)
        return;
    SaveCache();
    cacheKey_ = key;
    cachePath_ = MailboxCachePath(Account(), profile_.folder);
    cache_.clear();
    cacheValidity_ = 0;
    synced_ = false;
    cacheDirty_ = false;
    auto d = LoadMailboxCache(cachePath_, Account(), profile_.folder);
    // Without a mod-sequence or a class there is no point to resume from. synced_ stays false, and
    // Refresh searches the whole folder.
    if (!d || d->highestModSeq == 0 || d->messageClass.isEmpty())
        return;
    cache_ = std::move(d->envelopes);
    cacheValidity_ = d->uidValidity;
    syncClass_ = d->messageClass;
    syncModSeq_ = d->highestModSeq;
    syncUidNext_ = d->uidNext;
    // This holds subject to the SELECT that follows: when the server names another UIDVALIDITY,
    // Selected empties the cache and takes the mark back.
    synced_ = true;
}

// Writes the cache when something changed since the last write. The mark is cleared before the
// attempt, so a write that fails is logged once and tried again only after a further change.
void ImapService::SaveCache() {
    if (!cacheDirty_ || cachePath_.isEmpty())
        return;
    cacheDirty_ = false;
    if (!synced_) {
        // Nothing fit to keep: an old file must not be trusted at the next start.
        QFile::remove(cachePath_);
        return;
    }
    MailboxCacheData d;
    d.account = Account();
    d.mailbox = profile_.folder;
    d.messageClass = syncClass_;
    d.uidValidity = cacheValidity_;
    d.highestModSeq = syncModSeq_;
    d.uidNext = syncUidNext_;
    d.envelopes = cache_;
    if (!SaveMailboxCache(cachePath_, d))
        qWarning("callnote: the mailbox cache %s was not written", qUtf8Printable(cachePath_));
}

void ImapService::PurgeTrash() {
    // With 30 days to keep and the clock at 1700000000, 30 * 86400 = 2592000 is taken off and
    // messages deleted before 1697408000 go.
    const qint64 cutoff = QDateTime::currentSecsSinceEpoch() - qint64(mail::DeletedKeepDays()) * 86400;
    InTrash([&](const QString&) {
        const auto uids = client_->UidSearch(ClassedMessages);
        if (uids.empty())
            return;
        std::vector<std::uint32_t> old;
        // A message without a readable mark has -1 here and stays, however old it is: somebody
        // else may have put it into the Trash.
        for (const auto& m : client_->UidFetch(uids, "FLAGS"))
            if (const qint64 at = DeletedAt(m.flags); at >= 0 && at < cutoff)
                old.push_back(m.uid);
        client_->UidRemove(old);
    });
}

// Closes the old connection first, so that two are not open side by side. The old client object
// itself stays in client_ until the new one is ready to replace it.
void ImapService::Reconnect() {
    if (client_)
        client_->Close();
    ConnectAndLogin();
}

// Turns an error into the code for the caller and keeps its English text in lastError_. Timeouts
// and network failures also set silent_, which OnWorker passes on when the run ends; a refusal or
// a cancel shows that the server was not the one to fall silent.
ULONG ImapService::Fail(const ImapError& e) {
    lastError_ = e.Message();
    switch (e.ErrorKind()) {
    case ImapError::Auth:
        return MAPI_E_LOGIN_FAILURE;
    case ImapError::Cancelled:
        return MAPI_USER_ABORT;
    case ImapError::Timeout:
    case ImapError::Network:
        silent_ = true;
        return MAPI_E_FAILURE;
    default:
        return MAPI_E_FAILURE;
    }
}

// Runs the step right here when its answer is in memory. While another call is on the worker this
// is not allowed, because that call may be changing cache_ and order_; Guarded then turns the step
// away through OnWorker.
template <class Step> ULONG ImapService::FromMemoryOrGuarded(bool fromMemory, Step step) {
    if (fromMemory && !calling_)
        return step();
    return Guarded(step);
}

// Runs a step with a live connection and, after a Network error, once more from its beginning on a
// new one. A step must therefore bear being run twice and look up its envelopes itself, since the
// reconnect may have changed or emptied the cache. Work that must not be doubled, such as an
// append, does not go through here.
template <class Step> ULONG ImapService::Guarded(Step step) {
    return OnWorker([&]() -> ULONG {
        try {
            if (!client_ || !client_->IsConnected())
                Reconnect();
            return step();
        } catch (const ImapError& first) {
            // A silence or a Cancel is not repeated: the deadline or the user has spoken.
            if (first.ErrorKind() != ImapError::Network)
                return Fail(first);
            try {
                Reconnect();
                return step();
            } catch (const ImapError& second) {
                // Closed after a second failure of whatever kind, so that the next call finds no
                // connection and starts with a new one.
                if (client_)
                    client_->Close();
                return Fail(second);
            }
        }
    });
}

// ---- logon ---------------------------------------------------------------------------------------------

ULONG ImapService::MAPILogon(UiParam ui, const QString& profileName, const QString& password, ULONG flags,
                             ULONG reserved, LHANDLE& session) {
    // Logs on in one of two ways. With OAuth there is one attempt and, after the logon window, one
    // more. With a password the loop alternates between an attempt and the window until a logon
    // succeeds, the user gives up or no window is allowed. `session` stays 0 unless the logon
    // succeeds.
    session = 0;
    // Before the profile is loaded, since the logout still belongs to the old server and its
    // limits.
    DropClient(imapLimits_.callMs);
    session_ = 0;
    purgeDue_ = true;
    profile_ = LoadImapProfile();
    imapLimits_ = mailkit::ReadCallLimits("IMAP");
    smtpLimits_ = mailkit::ReadCallLimits("SMTP");
    LogonDetails details{profile_.imap.host, profile_.imapUser, password, profile_.remember, profile_.problem.Shown()};
    // Works out the keyring's name anew at each use, so after the window it follows the host and
    // user typed there and the password is stored under those.
    const auto account = [&] { return QString("%1@%2:%3").arg(details.user, details.host).arg(profile_.imap.port); };
    if (details.password.isEmpty() && details.remember && !details.host.isEmpty() && !details.user.isEmpty())
        details.password = keyring::ReadPassword(account());
    bool fromDialog = false;
    if (profile_.oauth) {
        // No password: the sign-in is the provider's, in the browser, once; the kept sign-in after that.
        accessToken_.clear();
        LoadRefreshToken();
        // Without the UI flag the logon may renew a kept sign-in but not open a browser.
        signIn_ = (flags & MAPI_LOGON_UI) != 0;
        const std::optional<ImapError> failure = LogonOnWorker(false);
        signIn_ = false;
        KeepRefreshToken();
        if (!failure) {
            session_ = ++nextSession_;
            session = session_;
            lastError_.clear();
            return SUCCESS_SUCCESS;
        }
        lastError_ = failure->Message();
        if (failure->ErrorKind() == ImapError::Cancelled)
            return MAPI_USER_ABORT;
        // Said in the logon window, which also leads to Options > Mail Service...; OK there tries once more.
        details.error = failure->ShownMessage();
        if (!(flags & MAPI_LOGON_UI) || !CurrentLogonDialog())
            return MAPI_E_LOGIN_FAILURE;
        if (!CurrentLogonDialog()(details, ui))
            return MAPI_USER_ABORT;
        // The UI flag is taken off, so this try opens neither a browser nor another window, and
        // the recursion ends after one step. It reads the profile again, with whatever was changed
        // in the meantime.
        return MAPILogon(ui, profileName, password, flags & ~ULONG(MAPI_LOGON_UI), reserved, session);
    }

    for (;;) {
        // An attempt needs all three details and no standing error. A problem in the profile fills
        // `error` from the start, so the first turn goes to the window, where it is shown, or
        // fails when no window is allowed.
        if (details.error.isEmpty() && !details.host.isEmpty() && !details.user.isEmpty() &&
            !details.password.isEmpty()) {
            profile_.imap.host = details.host;
            // Details typed into the window count for sending as well. Without the window, an SMTP
            // host or user that the profile names itself stays as it is.
            if (profile_.smtp.host.isEmpty() || fromDialog)
                profile_.smtp.host = details.host;
            profile_.imapUser = details.user;
            if (profile_.smtpUser.isEmpty() || fromDialog)
                profile_.smtpUser = details.user;
            password_ = details.password;
            const std::optional<ImapError> failure = LogonOnWorker(true);
            if (!failure) {
                if (fromDialog) {
                    bool remember = details.remember;
                    // When the keyring refuses the password, `remember` is turned off and stored
                    // that way below; the profile must not promise a password that is not there.
                    if (remember && !keyring::WritePassword(account(), details.password)) {
                        // Said once: the profile then stops asking the keyring at every start.
                        remember = false;
                        if (!toldNoKeyring_)
                            util::MsgBox(QCoreApplication::translate(
                                             "ImapService",
                                             "The password cannot be kept: no keyring service is running on this "
                                             "desktop. Callnote will ask for it again at the next start."),
                                         util::Buttons::Ok, util::Icon::Information);
                        toldNoKeyring_ = true;
                    } else if (!remember) {
                        // Turning Remember off also removes a password that an earlier logon left
                        // in the keyring.
                        keyring::DeletePassword(account());
                    }
                    // Reached after a successful logon with details from the window, so mistyped
                    // ones are not written to the profile.
                    StoreLogonDetails(details.host, details.user, remember);
                }
                session_ = ++nextSession_;
                session = session_;
                lastError_.clear();
                toldNoSentCopy_ = false;
                mailkit::NoteServiceRemark({});
                return SUCCESS_SUCCESS;
            }
            // A password that did not log on must not be left for later reconnects and sends.
            password_.clear();
            details.error = failure->ShownMessage();
            lastError_ = failure->Message();
            if (failure->ErrorKind() == ImapError::Cancelled)
                return MAPI_USER_ABORT;
        } else if (details.error.isEmpty() && !fromDialog) {
            details.error.clear();
        }
        if (!(flags & MAPI_LOGON_UI) || !CurrentLogonDialog())
            return MAPI_E_LOGIN_FAILURE;
        details.password.clear();
        if (!CurrentLogonDialog()(details, ui))
            return MAPI_USER_ABORT;
        fromDialog = true;
        details.host = details.host.trimmed();
        details.user = details.user.trimmed();
        // Cleared so that the next turn makes an attempt. If a field was left empty, that turn
        // skips the attempt and comes back to the window.
        details.error.clear();
    }
}

ULONG ImapService::MAPILogoff(LHANDLE session, UiParam, ULONG, ULONG) {
    if (!ValidSession(session))
        return MAPI_E_INVALID_SESSION;
    SaveCache();
    DropClient(imapLimits_.callMs);
    password_.clear();
    session_ = 0;
    // The envelopes stay in memory: a logon to the same account and folder goes on from them, as
    // LoadCache finds its key unchanged.
    snapshotValid_ = false;
    return SUCCESS_SUCCESS;
}

// ---- enumeration ---------------------------------------------------------------------------------------

ImapService::Envelope ImapService::EnvelopeFrom(const FetchedMessage& m) const {
    // Builds the list's view of a message from its flags, size and header. The id comes from the
    // message's identity and not from its UID, so it outlives a change of UID; MAPIRestoreMail
    // counts on that when it looks for a message in the Trash.
    Envelope e;
    e.uid = m.uid;
    e.arrived = m.internalDate;
    e.seen = m.flags.contains("\\Seen");
    e.deleted = m.flags.contains("\\Deleted");
    // The size is known before the message is fetched: one over the limit is listed, never fetched whole.
    // The header fields come in at most 64 KiB (the partial fetch above) and are checked like a file.
    e.refusal = m.size > mailkit::MaxMessageBytes ? mailkit::Refusal::TooLarge
                                                  : mailkit::CheckMessage(m.header, std::max<qint64>(m.size, 0));
    // A header block ends in an empty line. One that was cut short or came without it gets another
    // line end, so that the last field is closed before parsing.
    const QByteArray header = m.header.endsWith("\r\n\r\n") ? m.header : m.header + "\r\n";
    if (e.refusal == mailkit::Refusal::TooManyParts || e.refusal == mailkit::Refusal::LineTooLong) {
        // not parsed: the row shows the note alone
    } else if (const auto c = mailkit::ParseMessage(header, true)) {
        e.subject = c->subject;
        e.from = Recip(c->from, MAPI_ORIG);
        for (const MimeAddress& a : c->to)
            e.to.push_back(Recip(a, MAPI_TO));
        e.messageClass = c->messageClass;
    }
    e.identity = RawHeader(m.header, "Message-ID");
    // "<abc>" becomes "abc", the 3 characters from position 1. The brackets are taken off only
    // when both are there.
    if (e.identity.startsWith('<') && e.identity.endsWith('>'))
        e.identity = e.identity.mid(1, e.identity.size() - 2);
    if (e.identity.isEmpty())
        e.identity = RawHeader(m.header, IdHeader);
    if (e.identity.isEmpty()) {
        // A foreign message with no identity of its own: its headers and arrival time stand for it until a
        // save gives it our header.
        e.identity = "h" + QCryptographicHash::hash(m.header + m.internalDate.toUTC().toString(Qt::ISODate).toLatin1(),
                                                    QCryptographicHash::Sha256)
                               .toHex()
                               .left(32);
    }
    // A save stores the message under a new UID, and this header holds the one it had first. A
    // message saved from UID 7 to UID 12 still sorts as 7 among those that arrived in the same
    // second. A missing or unreadable value leaves the present UID.
    bool ok = false;
    const std::uint32_t arrival = RawHeader(m.header, ArrivalHeader).toUInt(&ok);
    e.arrivalUid = ok ? arrival : m.uid;
    e.id = mailkit::MessageIdFor(std::string_view(e.identity.constData(), size_t(e.identity.size())));
    return e;
}

// Sorts order_ by arrival in whole seconds, then by first UID, then by present UID, which no two
// share, so the order is the same on each run. byKey_ is rebuilt to match. Every UID in order_
// must have an entry in cache_, since at() throws otherwise.
void ImapService::SortOrder() {
    std::sort(order_.begin(), order_.end(), [this](std::uint32_t a, std::uint32_t b) {
        const Envelope& x = cache_.at(a);
        const Envelope& y = cache_.at(b);
        const qint64 tx = x.arrived.toSecsSinceEpoch(), ty = y.arrived.toSecsSinceEpoch();
        if (tx != ty)
            return tx < ty;
        if (x.arrivalUid != y.arrivalUid)
            return x.arrivalUid < y.arrivalUid;
        return a < b;
    });
    // Makes a position remembered by cursor_ invalid, as it may now point at another message.
    ++orderVersion_;
    byKey_.clear();
    for (std::uint32_t uid : order_) {
        Envelope& e = cache_.at(uid);
        // Two messages with one identity (a copy, or a save cut short after its append): the later one
        // gets an id of its own so that both stay reachable.
        if (byKey_.contains(IdKey(e.id))) {
            // The first in the order keeps the plain id. The UID is worked into the other's id, so
            // that two further copies do not collide with each other either.
            e.id = mailkit::TwinIdFor(std::string_view(e.identity.constData(), size_t(e.identity.size())),
                                      std::to_string(uid));
        }
        byKey_.insert(IdKey(e.id), uid);
    }
}

// Brings the list up to date by the cheapest of three ways: nothing when the server reported no
// change, the changes alone when the cache is in step under QRESYNC, else a search of the whole
// folder. The NOOP comes first because it gives the server the occasion to report.
void ImapService::Refresh(const QString& messageClass) {
    // The server reports every new, removed or re-flagged message of the selected mailbox in its responses;
    // when a NOOP brings none and none came since the last enumeration, nothing changed.
    client_->Noop();
    if (snapshotValid_ && snapshotClass_ == messageClass && client_->ChangeCount() == snapshotChanges_)
        return;
    const bool qresync = client_->QresyncEnabled();
    if (qresync && synced_ && syncClass_ == messageClass) {
        RefreshChanges(messageClass);
        return;
    }
    // Taken before the search. If the count goes from 5 to 6 while the search or the fetch runs, 5
    // is remembered, and the next Refresh sees a difference and looks again.
    const std::uint64_t changes = client_->ChangeCount();
    const std::uint64_t flagChanges = client_->FlagChangeCount();
    const MailboxState at = selected_;
    // HEADER searches match substrings without regard to case; the exact class is checked below. With
    // QRESYNC the deleted ones are kept too, marked, so that a flag taken off elsewhere brings them back.
    const std::vector<std::uint32_t> found =
        client_->UidSearch((qresync ? "HEADER X-Message-Class " : "UNDELETED HEADER X-Message-Class ") +
                           ImapClient::Quote(messageClass.toUtf8()));
    // Envelopes already in the cache need just their flags. Headers are fetched for the others
    // alone, and both fetches share one round trip.
    std::vector<std::uint32_t> fresh, known;
    for (std::uint32_t uid : found)
        (cache_.count(uid) ? known : fresh).push_back(uid);
    std::vector<ImapClient::FetchRequest> requests;
    requests.push_back({fresh, EnvelopeItems, 0});
    requests.push_back({known, "FLAGS", 0});
    for (const FetchedMessage& m : client_->UidFetch(requests)) {
        auto it = cache_.find(m.uid);
        if (it == cache_.end()) {
            // Without a header no envelope can be built, and the message would be listed with
            // neither subject nor class.
            if (m.header.isEmpty())
                continue; // an unsolicited flag update of a message we do not list
            cache_.emplace(m.uid, EnvelopeFrom(m));
        } else if (m.hasFlags) {
            it->second.seen = m.flags.contains("\\Seen");
            it->second.deleted = m.flags.contains("\\Deleted");
        }
    }
    // Forget envelopes of messages that are gone.
    const std::set<std::uint32_t> present(found.begin(), found.end());
    for (auto it = cache_.begin(); it != cache_.end();)
        it = present.count(it->first) ? std::next(it) : cache_.erase(it);
    if (qresync) {
        // Every UID below the SELECT's UIDNEXT, and below any found, has been searched; every change up to
        // the SELECT's HIGHESTMODSEQ is in (later ones are asked for again next time).
        synced_ = at.highestModSeq > 0;
        syncClass_ = messageClass;
        // The mod-sequence comes from the SELECT and not from the end of the search, so a change
        // made in between is asked for again and not missed. Where it is 0 the mailbox has none to
        // go by, and synced_ is false.
        syncModSeq_ = at.highestModSeq;
        // With UIDNEXT 40 at the SELECT and 42 as the last UID found, the next search starts at
        // 43.
        syncUidNext_ = std::max(at.uidNext, found.empty() ? 0 : found.back() + 1);
        syncChanges_ = changes;
        syncFlagChanges_ = flagChanges;
        cacheDirty_ = true;
    }
    ListFromCache(messageClass);
    snapshotChanges_ = changes;
    // A full search is the costly case, so its result is written at once. The changes that
    // RefreshChanges takes in wait for a later save, such as the one at logoff.
    SaveCache();
}

// cache_ holds more than the list shows: messages marked deleted, and those whose class merely
// contains the one searched for. A search for "Memo" also finds "Memo.Old", which the comparison
// here leaves out.
void ImapService::ListFromCache(const QString& messageClass) {
    order_.clear();
    for (const auto& [uid, e] : cache_)
        if (!e.deleted && e.messageClass.compare(messageClass, Qt::CaseInsensitive) == 0)
            order_.push_back(uid);
    SortOrder();
    snapshotClass_ = messageClass;
    snapshotValid_ = true;
}

void ImapService::ApplyDelta(const MailboxDelta& delta) {
    for (const auto& [low, high] : delta.vanished) {
        // Walks the cached UIDs inside the range, not the range itself, so a range such as
        // 1:4000000000 costs no more than the envelopes it hits. The key is removed first, while
        // the envelope that holds the id still exists.
        for (auto it = cache_.lower_bound(low); it != cache_.end() && it->first <= high;) {
            byKey_.remove(IdKey(it->second.id));
            it = cache_.erase(it);
            cacheDirty_ = true;
        }
    }
    for (const FetchedMessage& m : delta.changed) {
        auto it = cache_.find(m.uid);
        if (it == cache_.end())
            continue; // not of the class, or new (the search finds it)
        const bool seen = m.flags.contains("\\Seen"), deleted = m.flags.contains("\\Deleted");
        // The cache is marked for writing only on a real difference; the server also reports
        // changes to flags that are not kept here.
        if (it->second.seen != seen || it->second.deleted != deleted) {
            it->second.seen = seen;
            it->second.deleted = deleted;
            cacheDirty_ = true;
        }
    }
    // Never goes back: a delta without changed messages may carry a lower value, even 0.
    syncModSeq_ = std::max(syncModSeq_, delta.highestModSeq);
}

// Asks for what changed since the last refresh and applies it to the cache. It is called with
// synced_ true and syncClass_ equal to the class, as the cached envelopes come from a search for
// that one class.
void ImapService::RefreshChanges(const QString& messageClass) {
    const std::uint64_t changes = client_->ChangeCount();
    const std::uint64_t flagChanges = client_->FlagChangeCount();
    // The server tells of changes as they come: where it told only of new messages, no flag can have
    // changed, and the fetch of changes (a look at every message's mod-sequence) is left out.
    const bool flagsDue = flagChanges != syncFlagChanges_;
    // A SELECT tells of new messages by its UIDNEXT alone, without raising the change count, so
    // both are looked at.
    const bool newDue = changes != syncChanges_ || selected_.uidNext > syncUidNext_;
    if (flagsDue || newDue) {
        const QByteArray criteria = "HEADER X-Message-Class " + ImapClient::Quote(messageClass.toUtf8());
        // A 0 leaves out that half of the request. The lower bound of 1 keeps a search that is due
        // from being dropped when syncUidNext_ is still 0.
        const MailboxDelta delta = client_->ChangesSince(
            flagsDue ? syncModSeq_ : 0, newDue ? std::max<std::uint32_t>(syncUidNext_, 1) : 0, criteria);
        if (delta.incomplete) {
            // Too much went at once to follow: the whole mailbox is searched again.
            synced_ = false;
            // synced_ is false by now, so this call takes the full search and does not come back
            // here.
            Refresh(messageClass);
            return;
        }
        ApplyDelta(delta);
        std::vector<std::uint32_t> fresh;
        std::uint32_t next = syncUidNext_;
        for (std::uint32_t uid : delta.found) {
            // One above the highest UID seen: with 50 before and the UIDs 50 and 53 found, the
            // next search starts at 54.
            next = std::max(next, uid + 1);
            if (!cache_.count(uid))
                fresh.push_back(uid);
        }
        // The fetch of changes went before the search: any UID it saw was there for the search too.
        for (const FetchedMessage& m : delta.changed)
            next = std::max(next, m.uid + 1);
        // The fetch can also bring flag reports without a header, for other messages; they give no
        // envelope.
        for (const FetchedMessage& m : client_->UidFetch(fresh, EnvelopeItems))
            if (!m.header.isEmpty() && !cache_.count(m.uid))
                cache_.emplace(m.uid, EnvelopeFrom(m));
        if (next != syncUidNext_ || !fresh.empty())
            cacheDirty_ = true;
        syncUidNext_ = next;
        // The counts from the start, so that a change reported during the requests above is still
        // due next time.
        syncChanges_ = changes;
        syncFlagChanges_ = flagChanges;
    }
    ListFromCache(messageClass);
    snapshotChanges_ = changes;
}

// Looks an id up in memory and, when it is unknown, once more after a Refresh of the class listed
// last. It may therefore talk to the server and must run on the worker unless the id is known. The
// pointer leads into cache_ and is good until that entry is erased, so callers copy what they need
// before DropUid.
const ImapService::Envelope* ImapService::Find(const QString& id) {
    if (id.size() < 16)
        return nullptr;
    auto it = byKey_.constFind(IdKey(id));
    if (it == byKey_.constEnd() && !snapshotClass_.isEmpty()) {
        Refresh(snapshotClass_);
        it = byKey_.constFind(IdKey(id));
    }
    if (it == byKey_.constEnd())
        return nullptr;
    auto c = cache_.find(it.value());
    return c == cache_.end() ? nullptr : &c->second;
}

// Takes a message that is gone out of order_, byKey_ and cache_ together, without asking the
// server. The new order version keeps cursor_ from going on at a position that has shifted by one.
void ImapService::DropUid(std::uint32_t uid) {
    ++orderVersion_;
    cacheDirty_ = true;
    order_.erase(std::remove(order_.begin(), order_.end(), uid), order_.end());
    auto it = cache_.find(uid);
    if (it != cache_.end()) {
        byKey_.remove(IdKey(it->second.id));
        cache_.erase(it);
    }
}

// An empty seed begins an enumeration and refreshes the list; a later step returns the message
// after the seed. The list is not refreshed between steps as long as it stays valid, so it does
// not shift under the caller. MAPI_E_NO_MESSAGES marks the end.
ULONG ImapService::MAPIFindNext(LHANDLE session, UiParam, const QString& messageType, const QString& seedId, ULONG,
                                ULONG, QString& messageId) {
    // Callers pass the previous id as the seed and get the next one into the same string.
    const QString seed = seedId;
    messageId.clear();
    if (!ValidSession(session))
        return MAPI_E_INVALID_SESSION;
    // Every step after the first of an enumeration is answered from memory: no trip to the worker.
    const bool fromMemory = !seed.isEmpty() && snapshotValid_ && snapshotClass_ == messageType;
    return FromMemoryOrGuarded(fromMemory, [&, seed]() -> ULONG {
        const QString& seedId = seed;
        // Tested again inside the step, because Guarded may have reconnected just before, and the
        // SELECT makes the list invalid.
        if (seedId.isEmpty() || !snapshotValid_ || snapshotClass_ != messageType)
            Refresh(messageType);
        size_t next = 0;
        // The remembered position is used only while the seed, the class and the order version
        // fit; it spares the search along order_ at each step. Having stopped at 4, the step goes
        // to 5.
        if (const auto stopped = cursor_.After(seedId, messageType, orderVersion_); stopped && !seedId.isEmpty()) {
            next = *stopped + 1;
        } else if (!seedId.isEmpty()) {
            // A seed from elsewhere, or an order changed in between: looked up along the order.
            const auto it = byKey_.constFind(IdKey(seedId));
            if (it == byKey_.constEnd())
                return MAPI_E_INVALID_MESSAGE;
            // A UID that is no longer in order_ gives a position past the end, which is answered
            // below as no more messages.
            next = size_t(std::find(order_.begin(), order_.end(), it.value()) - order_.begin()) + 1;
        }
        if (next >= order_.size())
            return MAPI_E_NO_MESSAGES;
        messageId = cache_.at(order_[next]).id;
        cursor_.Stopped(messageId, messageType, next, orderVersion_);
        return SUCCESS_SUCCESS;
    });
}

// ---- reading -------------------------------------------------------------------------------------------

ULONG ImapService::MAPIReadMail(LHANDLE session, UiParam, const QString& messageId, ULONG flags, ULONG,
                                MapiMessage& message, MapiRecipDesc& originator, std::vector<MapiRecipDesc>& recips,
                                std::vector<MapiFileDesc>& files) {
    if (!ValidSession(session))
        return MAPI_E_INVALID_SESSION;
    // A known envelope that stays as it is (peeked, or read already) needs no server.
    bool fromMemory = false;
    if ((flags & MAPI_ENVELOPE_ONLY) && messageId.size() >= 16) {
        const auto it = byKey_.constFind(IdKey(messageId));
        const auto c = it == byKey_.constEnd() ? cache_.end() : cache_.find(it.value());
        // Without PEEK an unread message has to be marked read on the server, so it cannot be
        // answered from memory.
        fromMemory = c != cache_.end() && ((flags & MAPI_PEEK) || c->second.seen);
    }
    return FromMemoryOrGuarded(fromMemory, [&]() -> ULONG {
        const Envelope* e = Find(messageId);
        if (!e)
            return MAPI_E_INVALID_MESSAGE;
        const std::uint32_t uid = e->uid;
        const bool peek = flags & MAPI_PEEK;
        // Subject, sender and recipients are taken from the full message into this copy alone.
        // What goes back to the cache is the read state and a refusal.
        Envelope env = *e;
        QByteArray body;
        bool hasBody = false;
        if (!(flags & MAPI_ENVELOPE_ONLY) && env.refusal == mailkit::Refusal::None) {
            // BODY[] without PEEK makes the server set \Seen itself.
            const auto got = client_->UidFetch({uid}, peek ? "FLAGS BODY.PEEK[]" : "FLAGS BODY[]");
            const FetchedMessage* full = nullptr;
            bool seen = env.seen;
            for (const auto& m : got) {
                // The server may mix in flag reports for other messages, and may send the flags
                // and the body of this one in separate responses.
                if (m.uid != uid)
                    continue;
                if (m.hasFlags)
                    seen = m.flags.contains("\\Seen");
                if (!m.body.isEmpty())
                    full = &m;
            }
            // No body came, so the message has left the folder since it was listed.
            if (!full) {
                DropUid(uid);
                return MAPI_E_INVALID_MESSAGE;
            }
            // The listing saw the header and the size; now the whole message is checked, before it
            // is parsed. The note text is checked once more after decoding.
            env.refusal = mailkit::CheckMessage(full->body, full->body.size());
            if (env.refusal == mailkit::Refusal::None) {
                const auto c = mailkit::ParseMessage(full->body);
                if (!c)
                    return MAPI_E_INVALID_MESSAGE;
                env.subject = c->subject;
                env.from = Recip(c->from, MAPI_ORIG);
                env.to.clear();
                for (const MimeAddress& a : c->to)
                    env.to.push_back(Recip(a, MAPI_TO));
                body = c->body;
                env.refusal = mailkit::CheckNote(body);
            }
            if (env.refusal != mailkit::Refusal::None) {
                // Remembered, so that reading the message again does not fetch it a second time
                // and MAPISaveMail turns it down.
                if (auto it = cache_.find(uid); it != cache_.end())
                    it->second.refusal = env.refusal;
                body.clear();
            }
            hasBody = true;
            // The fetch without PEEK has set \Seen, though the flags in its answer may still show
            // the state before.
            env.seen = peek ? seen : true;
        } else if (!peek && !env.seen) {
            // No BODY[] was fetched on this path, either because only the envelope is wanted or
            // because the message is refused, so \Seen has to be set by a command of its own.
            client_->UidStore({uid}, "+FLAGS.SILENT (\\Seen)");
            env.seen = true;
        }
        if (auto it = cache_.find(uid); it != cache_.end() && it->second.seen != env.seen) {
            it->second.seen = env.seen;
            cacheDirty_ = true;
        }

        message = MapiMessage{};
        message.Subject = env.subject;
        message.NoteText = hasBody ? QString::fromUtf8(body) : QString();
        if (env.refusal != mailkit::Refusal::None) {
            // A refused message is still a successful read: the subject and the note are replaced
            // by texts that tell of the refusal.
            message.Subject = mailkit::RefusedSubject(env.subject, env.refusal);
            message.NoteText = flags & MAPI_ENVELOPE_ONLY ? QString() : mailkit::RefusalText(env.refusal);
        }
        message.MessageType = env.messageClass;
        message.DateReceived = mailkit::DateReceivedText(env.arrived);
        message.Flags = env.seen ? 0 : MAPI_UNREAD;
        message.RecipCount = ULONG(env.to.size());
        originator = env.from;
        recips = env.to;
        mailkit::CloseReplyLists(recips, files);
        return SUCCESS_SUCCESS;
    });
}

// ---- sending -------------------------------------------------------------------------------------------

MapiRecipDesc ImapService::Self() const {
    // The sender of outgoing mail. A user name without "@" gets the IMAP host after it to make an
    // address. The name is the address book's for that address, or else the address itself.
    MapiRecipDesc me;
    me.RecipClass = MAPI_ORIG;
    me.Address = profile_.imapUser.contains('@') ? profile_.imapUser : profile_.imapUser + "@" + profile_.imap.host;
    me.Name = me.Address;
    // The cast is needed because Book() sets up the directory at its first use and so is not
    // const. A directory that cannot be read just leaves the address as the name.
    for (const BookEntry& e : const_cast<ImapService*>(this)->Book().value_or(std::vector<BookEntry>{}))
        if (e.address.compare(me.Address, Qt::CaseInsensitive) == 0)
            me.Name = e.name;
    return me;
}

ULONG ImapService::MAPISendMail(LHANDLE session, UiParam, const MapiMessage& message,
                                const std::vector<MapiRecipDesc>& recips, const std::vector<MapiFileDesc>&, ULONG,
                                ULONG) {
    if (!ValidSession(session))
        return MAPI_E_INVALID_SESSION;
    const auto listed = Book();
    const auto book = listed.value_or(std::vector<BookEntry>{});
    mailkit::MimeDraft draft;
    const MapiRecipDesc me = Self();
    draft.from = {me.Name, me.Address};
    QStringList to;
    // The caller's count may be larger than the list it passed, so the smaller of the two bounds
    // the loop.
    const ULONG count = std::min<ULONG>(message.RecipCount, ULONG(recips.size()));
    for (ULONG i = 0; i < count; ++i) {
        MapiRecipDesc r = recips[i];
        if (r.Name.isEmpty() && r.Address.isEmpty())
            continue;
        if (const auto typed = TypedAddress(book, r.Address.isEmpty() ? r.Name : r.Address)) {
            // A real name given by the caller stays. It is replaced when it is empty, repeats the
            // address or is itself nothing but a typed address.
            if (r.Name.isEmpty() || r.Name == r.Address || TypedAddress(book, r.Name))
                r.Name = typed->name;
            r.Address = typed->address;
        } else if (!r.Address.contains('@')) {
            // A directory that cannot be read is said as that (Book() left its words), not as no such person.
            if (!listed)
                return MAPI_E_NETWORK_FAILURE;
            // A bare name has to match exactly one person. With none or several the send stops
            // here, before anything has gone out.
            const auto match = MatchName(book, r.Address.isEmpty() ? r.Name : r.Address);
            if (match.size() != 1) {
                lastError_ = QString("No one in the address book is called \"%1\".").arg(r.Name);
                return match.empty() ? MAPI_E_UNKNOWN_RECIPIENT : MAPI_E_AMBIGUOUS_RECIPIENT;
            }
            r.Name = match[0].name;
            r.Address = match[0].address;
        }
        draft.to.push_back({r.Name.isEmpty() ? r.Address : r.Name, r.Address});
        to << r.Address;
    }
    if (to.isEmpty())
        return MAPI_E_UNKNOWN_RECIPIENT;
    draft.subject = message.Subject;
    draft.body = message.NoteText.toUtf8();
    draft.messageClass = message.MessageType;
    draft.date = QDateTime::currentDateTime();
    const QByteArray bytes = mailkit::BuildMessage(draft);
    // Checked on the finished message, since encoding and headers add to what the caller passed.
    if (const auto refused = mailkit::CheckOutgoing(bytes, draft.body); refused != mailkit::Refusal::None) {
        lastError_ = mailkit::SendRefusalText(refused);
        return MAPI_E_TEXT_TOO_LARGE;
    }
    SmtpResult sent;
    // Run once and not through Guarded: a repeat after a lost connection could deliver the message
    // twice. How the send went is carried in `sent`; the result of OnWorker tells only whether the
    // work was run at all.
    const ULONG ran = OnWorker(profile_.smtp.host, smtpLimits_, [&]() -> ULONG {
        if (profile_.oauth) {
            // The same sign-in as IMAP's, renewed here without a box when it has run out.
            QString token;
            try {
                token = AccessToken();
            } catch (const ImapError& e) {
                sent.kind = e.ErrorKind() == ImapError::Network ? SmtpResult::NetworkFailed : SmtpResult::AuthFailed;
                sent.message = e.Message();
                return SUCCESS_SUCCESS;
            }
            sent = SubmitMail(profile_.smtp, profile_.smtpUser, token, me.Address, to, bytes, smtpLimits_.callMs,
                              control_, true);
        } else {
            sent = SubmitMail(profile_.smtp, profile_.smtpUser, password_, me.Address, to, bytes, smtpLimits_.callMs,
                              control_);
        }
        if (sent.kind == SmtpResult::TimedOut || sent.kind == SmtpResult::NetworkFailed)
            silent_ = true;
        return SUCCESS_SUCCESS;
    });
    if (ran != SUCCESS_SUCCESS)
        return ran;
    lastError_ = sent.message;
    // Never sent again by itself: the person decides, knowing it may have arrived.
    if (sent.mayHaveBeenSent)
        util::MsgBox(QCoreApplication::translate("ImapService",
                                                 "The message may have been sent: %1 stopped answering after the "
                                                 "whole message was handed over. Ask the recipient before sending it "
                                                 "again.")
                         .arg(profile_.smtp.host),
                     util::Buttons::Ok, util::Icon::Exclamation);
    if (sent.kind == SmtpResult::Sent && profile_.sentCopy)
        KeepSentCopy(bytes);
    switch (sent.kind) {
    case SmtpResult::Sent:
        return SUCCESS_SUCCESS;
    case SmtpResult::Cancelled:
        return MAPI_USER_ABORT;
    case SmtpResult::RecipientRefused:
        return MAPI_E_UNKNOWN_RECIPIENT;
    case SmtpResult::AuthFailed:
        return MAPI_E_LOGIN_FAILURE;
    default:
        return MAPI_E_FAILURE;
    }
}

// A copy in the Sent folder, as mail programs keep one. The message has gone already: a copy that cannot
// be made never turns the send into a failure, but it is said once a logon, in the caption, and logged.
void ImapService::KeepSentCopy(const QByteArray& message) {
    QString refused;
    OnWorker([&]() -> ULONG {
        const QString account = Account();
        // A folder remembered from an earlier send may have gone since (removed or renamed by another
        // program): then it is looked for once more. One just found is not.
        bool remembered = folders_.Remembered(account, FolderRole::Sent).has_value();
        // At most two turns: the second comes only after the server refused a remembered folder,
        // and `remembered` is false by then. An append cut off by the network is not repeated, as
        // the copy may have been stored already.
        for (;;) {
            try {
                if (!client_ || !client_->IsConnected())
                    Reconnect();
                const QString folder = folders_.Find(*client_, account, FolderRole::Sent);
                client_->Append(folder, {QByteArrayLiteral("\\Seen")}, QDateTime::currentDateTime(), message);
                refused.clear();
                return SUCCESS_SUCCESS;
            } catch (const ImapError& e) {
                // Closed so that the next call sees no connection and makes a new one.
                if (client_ && e.ErrorKind() == ImapError::Network)
                    client_->Close();
                refused = e.Message();
                if (e.ErrorKind() != ImapError::Refused || !remembered)
                    break;
                folders_.Forget(account, FolderRole::Sent);
                remembered = false;
            }
        }
        return SUCCESS_SUCCESS;
    });
    // A failure here stays out of lastError_, which holds what the send itself had to say.
    if (refused.isEmpty() || toldNoSentCopy_)
        return;
    toldNoSentCopy_ = true;
    qWarning("callnote: no copy of the sent message was kept in the Sent folder of %s: %s", qUtf8Printable(Account()),
             qUtf8Printable(refused));
    mailkit::NoteServiceRemark(mailkit::NoSentCopyText);
}

// The key under which the cache file and the found folders are kept. It has the same form as the
// keyring's name in MAPILogon, and the port keeps two servers on one host apart.
QString ImapService::Account() const {
    return QString("%1@%2:%3").arg(profile_.imapUser, profile_.imap.host).arg(profile_.imap.port);
}

// ---- saving and deleting -------------------------------------------------------------------------------

ULONG ImapService::MAPISaveMail(LHANDLE session, UiParam, const MapiMessage& message,
                                const std::vector<MapiRecipDesc>& recips, const std::vector<MapiFileDesc>&, ULONG,
                                ULONG, QString& messageId) {
    if (!ValidSession(session))
        return MAPI_E_INVALID_SESSION;
    // Messages on an IMAP server cannot be changed, so a save works in three steps: fetch the
    // original, append the new version, remove the old one. In this order a failure at any point
    // leaves at least one version in the folder.
    std::uint32_t oldUid = 0;
    FetchedMessage original;
    Envelope env;
    const ULONG looked = Guarded([&]() -> ULONG {
        const Envelope* e = Find(messageId);
        if (!e)
            return MAPI_E_INVALID_MESSAGE;
        env = *e;
        oldUid = e->uid;
        // A message refused at the door was never shown; it is not fetched and rebuilt either.
        if (e->refusal != mailkit::Refusal::None)
            return MAPI_E_FAILURE;
        for (auto& m : client_->UidFetch({oldUid}, "FLAGS INTERNALDATE BODY.PEEK[]")) {
            // Flags, date and body may arrive in several responses, so each is taken over where it
            // is present and none overwrites another with nothing.
            if (m.uid != oldUid)
                continue;
            if (m.hasFlags) {
                original.flags = m.flags;
                original.hasFlags = true;
            }
            if (m.internalDate.isValid())
                original.internalDate = m.internalDate;
            if (!m.body.isEmpty())
                original.body = m.body;
        }
        // Without the original there is nothing to rebuild from; the message has gone from the
        // folder and leaves the list too.
        if (original.body.isEmpty()) {
            DropUid(oldUid);
            return MAPI_E_INVALID_MESSAGE;
        }
        return SUCCESS_SUCCESS;
    });
    if (looked != SUCCESS_SUCCESS)
        return looked;

    std::optional<std::vector<MimeAddress>> to;
    const size_t count = std::min<size_t>(message.RecipCount, recips.size());
    // When the caller names no recipients, `to` stays unset, which RebuildMessage can tell from an
    // empty list.
    if (count > 0) {
        to.emplace();
        for (size_t i = 0; i < count; ++i)
            to->push_back({recips[i].Name, recips[i].Address.isEmpty() ? recips[i].Name : recips[i].Address});
    }
    const QString klass = message.MessageType.isEmpty() ? env.messageClass : message.MessageType;
    auto rebuilt = mailkit::RebuildMessage(original.body, message.Subject, to, klass, message.NoteText.toUtf8());
    if (!rebuilt)
        return MAPI_E_INVALID_MESSAGE;
    // Kept as it would be sent: a saved message that could no longer be opened is not written.
    if (const auto refused = mailkit::CheckOutgoing(*rebuilt, message.NoteText.toUtf8());
        refused != mailkit::Refusal::None) {
        lastError_ = mailkit::SendRefusalText(refused);
        return MAPI_E_TEXT_TOO_LARGE;
    }
    // What keeps the id and the place in the list once the UID changes.
    const QByteArray header = HeaderBlock(original.body);
    QByteArray extra;
    // A message without an identity goes by a hash of its old header and arrival. Writing that
    // value into the new version lets EnvelopeFrom find the same identity, and so the same id, in
    // a later session.
    if (RawHeader(header, "Message-ID").isEmpty() && RawHeader(header, IdHeader).isEmpty())
        extra += QByteArray(IdHeader) + ": " + env.identity + "\r\n";
    // Added only when missing, so the first UID is not replaced by that of a later save.
    if (RawHeader(header, ArrivalHeader).isEmpty())
        extra += QByteArray(ArrivalHeader) + ": " + QByteArray::number(env.arrivalUid) + "\r\n";
    // Put in front of the rebuilt message, where the lines still belong to its header.
    const QByteArray bytes = extra + *rebuilt;

    AppendResult appended;
    const ULONG stored = OnWorker([&]() -> ULONG {
        try {
            if (!client_ || !client_->IsConnected())
                Reconnect();
            // Not repeated after a lost connection: the server may hold the new copy already, and the old
            // one is still there, so nothing is lost.
            appended = client_->Append(profile_.folder, original.flags, original.internalDate, bytes);
            return SUCCESS_SUCCESS;
        } catch (const ImapError& e) {
            if (client_ && e.ErrorKind() == ImapError::Network)
                client_->Close();
            return Fail(e);
        }
    });
    if (stored != SUCCESS_SUCCESS)
        return stored;
    // Can be repeated, as it names exactly the one old UID. Should it fail, both versions are in
    // the folder with one identity, and SortOrder gives the later one an id of its own.
    const ULONG removed = Guarded([&]() -> ULONG {
        client_->UidRemove({oldUid});
        return SUCCESS_SUCCESS;
    });
    if (removed != SUCCESS_SUCCESS)
        return removed;

    // Put the new version in the old one's place without asking the server again.
    const auto pos = std::find(order_.begin(), order_.end(), oldUid);
    // This needs the new UID from the server, given for the same UIDVALIDITY the cache has, and
    // the old message still in the list. Otherwise the old entry is dropped and the next Refresh
    // finds the new version.
    if (appended.uid != 0 && appended.uidValidity == cacheValidity_ && pos != order_.end()) {
        FetchedMessage fresh;
        fresh.uid = appended.uid;
        fresh.flags = original.flags;
        fresh.hasFlags = true;
        fresh.internalDate = original.internalDate;
        fresh.header = HeaderBlock(bytes);
        Envelope next = EnvelopeFrom(fresh);
        // Not the id worked out from the identity: the message may have had a twin's id, and the
        // caller goes on using the one it knows.
        next.id = env.id;
        cache_.erase(oldUid);
        cache_[appended.uid] = next;
        cacheDirty_ = true;
        *pos = appended.uid;
        ++orderVersion_;
        // The id is the same as before, so this overwrites the entry that led to the old UID.
        byKey_.insert(IdKey(env.id), appended.uid);
    } else {
        DropUid(oldUid);
        snapshotValid_ = false;
    }
    return SUCCESS_SUCCESS;
}

ULONG ImapService::MAPIDeleteMail(LHANDLE session, UiParam, const QString& messageId, ULONG, ULONG) {
    if (!ValidSession(session))
        return MAPI_E_INVALID_SESSION;
    return Guarded([&]() -> ULONG {
        const Envelope* e = Find(messageId);
        if (!e)
            return MAPI_E_INVALID_MESSAGE;
        // Copied now, since DropUid erases the envelope that `e` points to.
        const std::uint32_t uid = e->uid;
        const QString trash = folders_.Find(*client_, Account(), FolderRole::Trash);
        // When the folder is itself the Trash there is nowhere to move the message, so it is
        // removed for good.
        if (trash == profile_.folder) {
            client_->UidRemove({uid});
        } else {
            try {
                // Marked before the move, while its UID is known; the move gives it another one in
                // the Trash. The flags go along, and PurgeTrash reads the time from there.
                client_->UidStore({uid}, "+FLAGS.SILENT (" + QByteArray(DeletedKeyword) +
                                             QByteArray::number(QDateTime::currentSecsSinceEpoch()) + ")");
            } catch (const ImapError& e) {
                // A server that keeps no keywords: the message still goes to the Trash, where the purge
                // never takes it, since it cannot tell when it was deleted.
                if (e.ErrorKind() != ImapError::Refused)
                    throw;
            }
            client_->UidMoveTo({uid}, trash);
        }
        // Last, so that a message the server would not move stays in the list.
        DropUid(uid);
        return SUCCESS_SUCCESS;
    });
}

ULONG ImapService::MAPIRestoreMail(LHANDLE session, UiParam, const QString& messageId, ULONG, ULONG) {
    if (!ValidSession(session))
        return MAPI_E_INVALID_SESSION;
    // The Trash has UIDs of its own which the cache does not know, so its messages are fetched and
    // compared by id. Afterwards InTrash selects the mail folder again, and the next Refresh lists
    // the restored message.
    return Guarded([&]() -> ULONG {
        bool found = false;
        InTrash([&](const QString& trash) {
            if (trash == profile_.folder)
                return;
            const auto uids = client_->UidSearch(ClassedMessages);
            if (uids.empty())
                return;
            for (const auto& m : client_->UidFetch(uids, EnvelopeItems)) {
                // The id fits although the UID is another: it comes from the headers or, for a
                // hash, from the headers and the internal date, which the move keeps.
                if (EnvelopeFrom(m).id != messageId)
                    continue;
                // Unread again, without the mark of the delete, then back where it came from.
                QByteArray drop = "\\Seen";
                // All marks go, not just the first: one left behind could make a later delete look
                // older than it is and let the purge take the message too soon.
                for (const QByteArray& f : m.flags)
                    if (f.startsWith(DeletedKeyword))
                        drop += " " + f;
                client_->UidStore({m.uid}, "-FLAGS.SILENT (" + drop + ")");
                client_->UidMoveTo({m.uid}, profile_.folder);
                found = true;
                return;
            }
        });
        return found ? SUCCESS_SUCCESS : MAPI_E_INVALID_MESSAGE;
    });
}

// ---- address book --------------------------------------------------------------------------------------

std::optional<std::vector<BookEntry>> ImapService::Book() {
    // The directory's settings are looked up once, at the first use. Without them the people come
    // from the profile's address book file, read again at each call. nullopt means the directory
    // could not be asked, with its words in lastError_; an empty list means that there is nobody
    // in it.
    if (!directoryLoaded_) {
        directoryLoaded_ = true;
        if (auto settings = LoadLdapSettings())
            directory_ = std::make_unique<LdapDirectory>(std::move(*settings));
    }
    if (!directory_)
        return ReadAddressBook(profile_.addressBook);
    auto people = directory_->People();
    if (!people)
        lastError_ = directory_->Problem();
    return people;
}

// A single match is taken as it is. Several need a choice by the user, which takes both
// MAPI_DIALOG and a dialog to show; without them the name counts as ambiguous.
ULONG ImapService::MAPIResolveName(LHANDLE session, UiParam ui, const QString& name, ULONG flags, ULONG,
                                   MapiRecipDesc& recip) {
    if (!ValidSession(session))
        return MAPI_E_INVALID_SESSION;
    // With the directory down, a typed address still stands for itself.
    const auto book = Book();
    if (!book && !TypedAddress({}, name))
        return MAPI_E_NETWORK_FAILURE;
    const auto matches = Resolve(book.value_or(std::vector<BookEntry>{}), name);
    if (matches.empty())
        return MAPI_E_UNKNOWN_RECIPIENT;
    size_t chosen = 0;
    if (matches.size() > 1) {
        MailDialogs* dialogs = Dialogs();
        if (!(flags & MAPI_DIALOG) || !dialogs)
            return MAPI_E_AMBIGUOUS_RECIPIENT;
        std::vector<MailPerson> people;
        for (const BookEntry& e : matches)
            people.push_back({e.name, e.address});
        const auto pick = dialogs->PickName(ui, name, people);
        // An index outside the matches is treated like a cancelled dialog, so the access below
        // stays within the list.
        if (!pick || *pick >= matches.size())
            return MAPI_USER_ABORT;
        chosen = *pick;
    }
    recip = MapiRecipDesc{};
    recip.RecipClass = MAPI_TO;
    recip.Name = matches[chosen].name;
    recip.Address = matches[chosen].address;
    return SUCCESS_SUCCESS;
}

// The count is set to 0 first and so holds for every early return. `recips` is emptied only after
// a choice was made: a cancelled dialog leaves the caller's list as it was.
ULONG ImapService::MAPIAddress(LHANDLE session, UiParam ui, const QString& caption, ULONG, const QString& label,
                               ULONG& recipCount, std::vector<MapiRecipDesc>& recips, ULONG, ULONG) {
    recipCount = 0;
    if (!ValidSession(session))
        return MAPI_E_INVALID_SESSION;
    MailDialogs* dialogs = Dialogs();
    if (!dialogs)
        return MAPI_E_FAILURE;
    const auto listed = Book();
    if (!listed)
        return MAPI_E_NETWORK_FAILURE;
    const auto& book = *listed;
    std::vector<MailPerson> people;
    for (const BookEntry& e : book)
        people.push_back({e.name, e.address});
    const auto chosen = dialogs->Address(ui, caption, label, people);
    if (!chosen)
        return MAPI_USER_ABORT;
    recips.clear();
    for (size_t i : *chosen) {
        // The dialog answers with positions in `people`, which has the order of `book`; one beyond
        // the end is passed over.
        if (i >= book.size())
            continue;
        MapiRecipDesc r;
        r.RecipClass = MAPI_TO;
        r.Name = book[i].name;
        r.Address = book[i].address;
        recips.push_back(r);
    }
    recipCount = ULONG(recips.size());
    mailkit::CloseReplyLists(recips);
    return SUCCESS_SUCCESS;
}

// Starts a watch on the folder for the caller; a stale session gets none. It is given its own copy
// of the way to sign in, as it does not go through client_.
std::unique_ptr<mail::ChangeWatch> ImapService::WatchChanges(mail::LHANDLE session, std::function<void()> changed) {
    if (!ValidSession(session))
        return nullptr;
    if (profile_.oauth) {
        const std::weak_ptr<bool> alive = alive_;
        // An access token runs out while the watch goes on, so the watch gets a function to ask
        // for another. That function may be called after the service is gone: `alive` has to be
        // tested before anything that uses `this`. The session test turns away a watch left over
        // from an earlier logon.
        return StartIdleWatch(profile_, accessToken_, std::move(changed), [this, alive, session]() -> QString {
            if (alive.expired() || !ValidSession(session))
                return {};
            return WatchToken();
        });
    }
    return StartIdleWatch(profile_, password_, std::move(changed));
}

} // namespace callnote::platform::imap
