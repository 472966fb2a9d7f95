#pragma once

// The mailroom mail service: Simple MAPI over a folder of Maildirs (see Mailroom.h for the layout and
// the file modes, Maildir.h for the cache). No server and no lock: deliveries are whole files renamed
// into new/, a save is a whole file renamed over the old one.

#include "mail/ChangeWatch.h"
#include "mail/ListVersion.h"
#include "mail/Mapi.h"
#include "mail/QuickStart.h"
#include "platform/mailkit/Cursor.h"
#include "platform/mailkit/MimeMessage.h"
#include "platform/mailroom/Mailroom.h"

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <sys/types.h>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace callnote::platform::mailroom {

class Maildir;
struct MessageFile;
struct Envelope;

class MailroomService final : public mail::MapiService,
                              public mail::WatchableService,
                              public mail::ListVersion,
                              public mail::QuickStart {
public:
    MailroomService();
    ~MailroomService() override;

    using ULONG = mail::ULONG;
    using LHANDLE = mail::LHANDLE;
    using UiParam = mail::UiParam;

    ULONG MAPILogon(UiParam ui, const QString& profileName, const QString& password, ULONG flags, ULONG reserved,
                    LHANDLE& session) override;
    ULONG MAPILogoff(LHANDLE session, UiParam ui, ULONG flags, ULONG reserved) override;
    ULONG MAPIFindNext(LHANDLE session, UiParam ui, const QString& messageType, const QString& seedId, ULONG flags,
                       ULONG reserved, QString& messageId) override;
    ULONG MAPIReadMail(LHANDLE session, UiParam ui, const QString& messageId, ULONG flags, ULONG reserved,
                       mail::MapiMessage& message, mail::MapiRecipDesc& originator,
                       std::vector<mail::MapiRecipDesc>& recips, std::vector<mail::MapiFileDesc>& files) override;
    ULONG MAPISendMail(LHANDLE session, UiParam ui, const mail::MapiMessage& message,
                       const std::vector<mail::MapiRecipDesc>& recips, const std::vector<mail::MapiFileDesc>& files,
                       ULONG flags, ULONG reserved) override;
    ULONG MAPISaveMail(LHANDLE session, UiParam ui, const mail::MapiMessage& message,
                       const std::vector<mail::MapiRecipDesc>& recips, const std::vector<mail::MapiFileDesc>& files,
                       ULONG flags, ULONG reserved, QString& messageId) override;
    ULONG MAPIDeleteMail(LHANDLE session, UiParam ui, const QString& messageId, ULONG flags, ULONG reserved) override;
    ULONG MAPIRestoreMail(LHANDLE session, UiParam ui, const QString& messageId, ULONG flags, ULONG reserved) override;
    ULONG MAPIResolveName(LHANDLE session, UiParam ui, const QString& name, ULONG flags, ULONG reserved,
                          mail::MapiRecipDesc& recip) override;
    ULONG MAPIAddress(LHANDLE session, UiParam ui, const QString& caption, ULONG editFields, const QString& label,
                      ULONG& recipCount, std::vector<mail::MapiRecipDesc>& recips, ULONG flags,
                      ULONG reserved) override;

    // Watches the session's Maildir (MailboxWatch): a delivery by any program is seen at once.
    std::unique_ptr<mail::ChangeWatch> WatchChanges(LHANDLE session, std::function<void()> changed) override;

    std::optional<std::uint64_t> MessageListVersion(LHANDLE session, const QString& messageType) override;

    // A logon with the mailbox index present lists what the index holds at once, and a second Maildir
    // lists the folders on a worker thread meanwhile; the service goes over to that one as soon as it is
    // done, at the start of the next enumeration or list version, and before any message is read in
    // full, saved or deleted (which waits for it), so nothing is ever opened or changed from a stale row.
    void StartFromWhatIsKnown(bool on) override { startFromIndex_ = on; }
    bool WhenChecked(LHANDLE session, std::function<void()> checked) override;
    bool CompletedByCheck(LHANDLE session) override;
    void ListNewestFirst(std::size_t rows, const QString& messageClass = {}) override {
        newestFirst_ = rows;
        newestClass_ = messageClass;
    }
    // True while the listing is the index's, not yet checked.
    bool Checking() const { return checkPending_ || checker_.joinable(); }

    // Logs on to a mailbox of a mailroom without the profile and without any dialog (tools, helpers):
    // 0, MAPI_E_LOGIN_FAILURE when the mailbox is not there, MAPI_E_FAILURE when it cannot be read.
    ULONG LogonTo(const QString& folder, const QString& mailbox, LHANDLE& session);

    // The folder and mailbox of the last logon.
    const QString& Folder() const { return folder_; }
    const QString& Mailbox() const { return me_.mailbox; }

    // The default mailroom of this user: $XDG_DATA_HOME/callnote/mailroom.
    static QString DefaultFolder();

private:
    ULONG Open(const QString& folder, const Person& me, LHANDLE& session);
    // Goes over to the checked Maildir when its check is done, or (`wait`) once it is.
    void Settle(bool wait);
    void Whole();   // a listing from the index made whole
    void Checked(); // on the logon's thread, when the check is done
    void StartCheck();
    bool FirstStart(QString& folder, QString& mailbox);
    ULONG LogonDialog(UiParam ui, QString folder, QString mailbox, LHANDLE& session);
    bool Valid(LHANDLE session) const { return sessions_.count(session) != 0; }
    MessageFile* Locate(const QString& id);
    void PrefetchNeighbours(const MessageFile& m) const;
    // True when `owner` (of a delivered file) owns the mailbox the From address names.
    bool SenderIsOwner(const mailkit::MimeAddress& from, uid_t owner);
    static QString UnverifiedName(const mailkit::MimeAddress& from);
    // Replaces a file another user delivered with our own copy of `bytes`.
    void TakeOver(MessageFile& m, const QByteArray& bytes, const Envelope& envelope, bool verified);

    mailkit::EnumerationCursor cursor_;
    // The id the last MAPIFindNext handed out and its place, so that the read that follows it finds the
    // message without the id table: one cold cache line less per envelope of a fetch.
    QString handedId_;
    int handedClass_ = -1;
    std::size_t handedPosition_ = 0;
    std::uint64_t handedVersion_ = 0;
    // Delivery times as shown: messages of the same minute share one copy, warm in the cache at a fetch.
    std::unordered_set<QString> dates_;

    QString folder_;
    Person me_;
    std::unique_ptr<Maildir> maildir_;
    // The check of a start from the index: the Maildir that lists the folders, on its own thread.
    bool startFromIndex_ = false;
    std::size_t newestFirst_ = std::size_t(-1); // asked for the next logon
    QString newestClass_;
    bool firstWalkStarted_ = false; // the logon's first enumeration has begun
    std::unique_ptr<Maildir> checking_;
    bool checkPending_ = false; // made, not yet started
    std::thread checker_;
    std::atomic<bool> checkDone_{false};
    std::unique_ptr<QObject> checkedNotice_; // lives on the logon's thread; the worker posts to it
    std::vector<std::function<void()>> whenChecked_;
    std::set<LHANDLE> sessions_;
    std::unordered_map<QString, uid_t> boxOwners_; // mailbox (lower case) -> owner of its folder, -1: none
    LHANDLE nextSession_ = 1;
    std::uint64_t instance_ = 0; // tells this logon's versions from any other's
    uid_t uid_ = uid_t(-1);      // whose files need no check: this process's user at the logon
};

} // namespace callnote::platform::mailroom
