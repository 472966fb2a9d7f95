#include "platform/mailroom/MailroomService.h"

#include "mail/MailDialogs.h"
#include "platform/Profile.h"
#include "platform/mailkit/Limits.h"
#include "platform/mailkit/Records.h"
#include "platform/mailroom/Files.h"
#include "platform/mailroom/MailboxWatch.h"
#include "platform/mailroom/Maildir.h"
#include "platform/mailroom/Names.h"
#include "platform/mailroom/SendJournal.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace callnote::platform::mailroom {

using namespace callnote::mail;

namespace {

const QString ProfileFile = QStringLiteral("MAILPROF.INI");

ULONG FromErrno(int err) {
    switch (err) {
    case 0:
        return SUCCESS_SUCCESS;
    case ENOSPC:
    case EDQUOT:
        return MAPI_E_DISK_FULL;
    case ENOMEM:
        return MAPI_E_INSUFFICIENT_MEMORY;
    case EACCES:
    case EPERM:
    case EROFS:
        return MAPI_E_ACCESS_DENIED;
    default:
        return MAPI_E_FAILURE;
    }
}

QString ProfileValue(const QString& section, const QString& key) {
    QString value;
    GetPrivateProfileString(section, key, QString(), value, 1024, ProfileFile);
    return value.trimmed();
}

void WriteProfile(const QString& folder, const QString& mailbox) {
    if (ProfileValue("Profile", "Service").isEmpty())
        WritePrivateProfileString("Profile", "Service", "mailroom", ProfileFile);
    WritePrivateProfileString("Mailroom", "Path", folder, ProfileFile);
    WritePrivateProfileString("Mailroom", "Mailbox", mailbox, ProfileFile);
}

using mailkit::BuildMessage;
using mailkit::CheckMessage;
using mailkit::CheckNote;
using mailkit::CheckOutgoing;
using mailkit::CloseReplyLists;
using mailkit::MaxMessageBytes;
using mailkit::MimeDraft;
using mailkit::ParseMessage;
using mailkit::RebuildMessage;
using mailkit::Recip;
using mailkit::Refusal;
using mailkit::RefusalText;
using mailkit::RefusedSubject;

MapiRecipDesc Recip(const Person& p) {
    MapiRecipDesc r;
    r.RecipClass = MAPI_TO;
    r.Name = p.displayName;
    r.Address = MailroomAddress(p.mailbox);
    return r;
}

std::vector<MailPerson> ToMailPeople(const std::vector<Person>& people) {
    std::vector<MailPerson> out;
    out.reserve(people.size());
    for (const auto& p : people)
        out.push_back({p.displayName, p.mailbox});
    return out;
}

const Person* FindMailbox(const std::vector<Person>& people, const QString& mailbox) {
    for (const auto& p : people)
        if (p.mailbox.compare(mailbox, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

// A recipient record as a mailbox of this mailroom: by address, else by a display name or mailbox
// name that matches exactly.
const Person* RecipientMailbox(const std::vector<Person>& people, const MapiRecipDesc& r) {
    if (const QString box = MailboxOfAddress(r.Address); !box.isEmpty())
        return FindMailbox(people, box);
    if (!r.Address.trimmed().isEmpty())
        return nullptr;
    const QString name = r.Name.trimmed();
    const Person* found = nullptr;
    for (const auto& p : people) {
        if (p.displayName.compare(name, Qt::CaseInsensitive) == 0 ||
            p.mailbox.compare(name, Qt::CaseInsensitive) == 0) {
            if (found)
                return nullptr;
            found = &p;
        }
    }
    return found;
}

} // namespace

// What a start let go of (the index file as read, the first list's rows as they were built) goes back to
// the system before the check and after it: the check's Maildir grows in an allocator arena of its own
// thread and cannot reuse it, so without this the peak would hold both.
namespace {
void GiveBackFreedMemory() {
    ::malloc_trim(0);
}

// The start of the check, posted below the priority of a window's paints, which come first.
const QEvent::Type StartCheckEvent = QEvent::Type(QEvent::registerEventType());

class CheckNotice : public QObject {
public:
    explicit CheckNotice(std::function<void()> start) : start_(std::move(start)) {}
    bool event(QEvent* e) override {
        if (e->type() != StartCheckEvent)
            return QObject::event(e);
        start_();
        return true;
    }

private:
    std::function<void()> start_;
};
} // namespace

MailroomService::MailroomService() = default;

MailroomService::~MailroomService() {
    if (checker_.joinable())
        checker_.join();
}

QString MailroomService::DefaultFolder() {
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG folder is to be ignored: taken as it is, it names a different place from every
    // working folder, and a profile written with it names none at all.
    if (data.isEmpty() || !QDir::isAbsolutePath(data))
        data = QDir::homePath() + "/.local/share";
    return QDir(data).filePath("callnote/mailroom");
}

ULONG MailroomService::Open(const QString& folder, const Person& me, LHANDLE& session) {
    if (checker_.joinable())
        checker_.join();
    checking_.reset();
    checkPending_ = false;
    whenChecked_.clear();
    folder_ = QDir(folder).absolutePath();
    me_ = me;
    maildir_ = std::make_unique<Maildir>(MailboxPath(folder_, me.mailbox));
    uid_ = ::getuid();
    instance_ = QRandomGenerator::global()->generate64();
    cursor_.Reset();
    handedClass_ = -1; // a new Maildir counts its order versions afresh
    boxOwners_.clear();
    // A send of ours that a crash cut short is completed or undone before anything else is looked at.
    RecoverSends(SendJournalDir(maildir_->Root()));
    // Deleted messages past their keeping time go; a trash that cannot be looked at keeps everything.
    if (const int purged = maildir_->PurgeTrash(mail::DeletedKeepDays(), ::time(nullptr)); purged < 0)
        qWarning("mailroom: cannot purge the trash of %s: %s", qUtf8Printable(me.mailbox), std::strerror(-purged));
    // A mailbox whose new/ or cur/ cannot be read is not an empty one, nor the one the index knew.
    firstWalkStarted_ = false;
    const std::size_t newest = std::exchange(newestFirst_, std::size_t(-1));
    const QString newestClass = std::exchange(newestClass_, QString());
    const bool readable = startFromIndex_ && maildir_->FoldersReadable();
    const bool fromIndex = readable && maildir_->StartFromIndex(newest == std::size_t(-1) ? newest : newest + 1);
    // Without an index a first screenful asked for comes from the newest files and the rest is read by the
    // check; a mailbox that small is read whole in a few milliseconds, and its index written at once.
    constexpr std::size_t NewestFilesFrom = 1000;
    const bool newestFiles = !fromIndex && readable && newest != std::size_t(-1);
    if (fromIndex || (newestFiles && maildir_->StartFromNewestFiles(newest + 1, newestClass, NewestFilesFrom))) {
        // The folders are listed beside the desk's first fetch and paint, with the same index as hints.
        checkDone_ = false;
        checking_ = std::make_unique<Maildir>(maildir_->Root());
        if (fromIndex)
            checking_->CheckAgainst(*maildir_); // maildir_ stays as it is until the check is done
        // A new one: nothing posted for the last logon comes.
        checkedNotice_ = std::make_unique<CheckNotice>([this] { StartCheck(); });
        checkPending_ = true;
        // The check waits for the first list to be shown; should no desk ask for it, it starts anyway.
        QTimer::singleShot(1000, checkedNotice_.get(), [this] { StartCheck(); });
        session = nextSession_++;
        sessions_.insert(session);
        return SUCCESS_SUCCESS;
    }
    if (newestFiles)
        maildir_ = std::make_unique<Maildir>(maildir_->Root()); // a start from the newest that gave up
    // A mailbox whose new/ or cur/ cannot be read is not an empty one: the logon fails instead.
    if (!maildir_->Refresh()) {
        session = 0;
        return MAPI_E_FAILURE;
    }
    session = nextSession_++;
    sessions_.insert(session);
    return SUCCESS_SUCCESS;
}

ULONG MailroomService::LogonTo(const QString& folder, const QString& mailbox, LHANDLE& session) {
    session = 0;
    if (!IsValidMailboxName(mailbox) || !MailboxExists(folder, mailbox))
        return MAPI_E_LOGIN_FAILURE;
    const auto people = ReadAddressBook(folder).value_or(std::vector<Person>{});
    const Person* p = FindMailbox(people, mailbox);
    if (!p)
        return MAPI_E_LOGIN_FAILURE;
    return Open(folder, *p, session);
}

bool MailroomService::FirstStart(QString& folder, QString& mailbox) {
    const Person me = CurrentUser();
    if (!IsValidMailboxName(me.mailbox))
        return false;
    const QString home = DefaultFolder();
    if (!IsMailroom(home) && !CreateMailroom(home))
        return false;
    if (!MailboxExists(home, me.mailbox) && !AddMailbox(home, me.mailbox, me.displayName))
        return false;
    folder = home;
    mailbox = me.mailbox;
    WriteProfile(folder, mailbox);
    return true;
}

ULONG MailroomService::MAPILogon(UiParam ui, const QString& profileName, const QString& password, ULONG flags,
                                 ULONG reserved, LHANDLE& session) {
    session = 0;
    QString folder = ProfileValue("Mailroom", "Path");
    QString mailbox = profileName.isEmpty() ? ProfileValue("Mailroom", "Mailbox") : profileName;
    // A profile that names nothing: a fresh machine, or one whose profile was removed.
    if (folder.isEmpty() && mailbox.isEmpty())
        FirstStart(folder, mailbox);
    if (folder.isEmpty())
        folder = DefaultFolder();
    // Only a mailbox that is not there asks for another; one that is there but cannot be read is a failure.
    if (const ULONG result = LogonTo(folder, mailbox, session); result != MAPI_E_LOGIN_FAILURE)
        return result;
    if (!(flags & MAPI_LOGON_UI) || !Dialogs())
        return MAPI_E_LOGIN_FAILURE;
    return LogonDialog(ui, folder, mailbox, session);
}

ULONG MailroomService::LogonDialog(UiParam ui, QString folder, QString mailbox, LHANDLE& session) {
    LogonForm form;
    form.folder = folder;
    form.mailbox = mailbox;
    form.me = {CurrentUser().displayName, CurrentUser().mailbox};
    form.people = [](const QString& f) { return ToMailPeople(ReadAddressBook(f).value_or(std::vector<Person>{})); };
    for (;;) {
        form.createMine = false;
        if (!Dialogs()->Logon(ui, form))
            return MAPI_USER_ABORT;
        if (form.createMine) {
            MailroomResult made;
            if (!IsMailroom(form.folder))
                made = CreateMailroom(form.folder);
            if (made && !MailboxExists(form.folder, form.me.mailbox))
                made = AddMailbox(form.folder, form.me.mailbox, form.me.displayName);
            if (!made) {
                form.problem = made.ShownMessage();
                continue;
            }
            form.mailbox = form.me.mailbox;
        }
        if (const ULONG result = LogonTo(form.folder, form.mailbox, session); result != SUCCESS_SUCCESS)
            return result;
        WriteProfile(folder_, me_.mailbox);
        return SUCCESS_SUCCESS;
    }
}

void MailroomService::Whole() {
    // The order is built anew, with a new version: no cursor or handed place of the part stands. A part
    // read from the newest files has nothing to complete it but the check.
    if (maildir_->NewestOnly())
        Settle(true);
    else if (maildir_->Partial())
        maildir_->CompleteFromIndex();
}

bool MailroomService::CompletedByCheck(LHANDLE session) {
    return Valid(session) && maildir_ && maildir_->NewestOnly();
}

void MailroomService::StartCheck() {
    if (!checkPending_)
        return;
    checkPending_ = false;
    if (maildir_->Partial())
        maildir_->CompleteFromIndex(); // the check takes the index's knowledge whole as its hints
    GiveBackFreedMemory();
    QPointer<QObject> notice = checkedNotice_.get();
    checker_ = std::thread([this, notice] {
        // A failure leaves a Maildir whose enumerations fail, as they would had the logon listed it.
        checking_->Refresh();
        // The index a first check writes is a snapshot of every row: let it go before the desk fills its
        // list from the checked Maildir, rather than hold both at once.
        checking_->WaitForIndex();
        checkDone_ = true;
        QMetaObject::invokeMethod(
            notice,
            [this, notice] {
                if (notice)
                    Checked();
            },
            Qt::QueuedConnection);
    });
}

void MailroomService::Settle(bool wait) {
    if (wait)
        StartCheck();
    if (!checker_.joinable() || (!wait && !checkDone_))
        return;
    checker_.join();
    maildir_ = std::move(checking_);
    GiveBackFreedMemory();
    // Another Maildir counts its order versions afresh: no number of the index's list may stand for its.
    instance_ = QRandomGenerator::global()->generate64();
    cursor_.Reset();
    handedClass_ = -1;
    handedId_.clear();
}

void MailroomService::Checked() {
    Settle(true);
    auto waiting = std::move(whenChecked_);
    whenChecked_.clear();
    for (auto& f : waiting)
        f();
}

bool MailroomService::WhenChecked(LHANDLE session, std::function<void()> checked) {
    // Gone over to the checked listing already, but with the check's notice still to come: it runs this
    // too, after those asked before it.
    if (!Valid(session) || (!Checking() && whenChecked_.empty()))
        return false;
    whenChecked_.push_back(std::move(checked));
    // Posted now, the start comes after what the caller's list has posted: its first paint, and what the
    // caller has posted to follow it.
    QCoreApplication::postEvent(checkedNotice_.get(), new QEvent(StartCheckEvent), Qt::LowEventPriority - 1);
    return true;
}

std::unique_ptr<mail::ChangeWatch> MailroomService::WatchChanges(LHANDLE session, std::function<void()> changed) {
    if (!Valid(session))
        return nullptr;
    return MailboxWatch::Start(MailboxPath(folder_, me_.mailbox), std::move(changed));
}

ULONG MailroomService::MAPILogoff(LHANDLE session, UiParam, ULONG, ULONG) {
    return sessions_.erase(session) ? SUCCESS_SUCCESS : MAPI_E_INVALID_SESSION;
}

bool MailroomService::SenderIsOwner(const MimeAddress& from, uid_t owner) {
    const QString box = MailboxOfAddress(from.address);
    if (box.isEmpty())
        return false;
    auto it = boxOwners_.find(box.toLower());
    if (it == boxOwners_.end()) {
        struct stat st {};
        const QString path = MailboxPath(folder_, box);
        const bool found = MailboxExists(folder_, box) && ::stat(QFile::encodeName(path).constData(), &st) == 0;
        it = boxOwners_.emplace(box.toLower(), found ? st.st_uid : uid_t(-1)).first;
    }
    return it->second != uid_t(-1) && it->second == owner;
}

QString MailroomService::UnverifiedName(const MimeAddress& from) {
    return "(unverified) " + (from.name.trimmed().isEmpty() ? from.address : from.name);
}

void MailroomService::TakeOver(MessageFile& m, const QByteArray& bytes, const Envelope& envelope, bool verified) {
    // The sender still owns what it delivered: it could rewrite the file in new/, or, through an open
    // descriptor or a hard link, even after it moved to cur/. A copy of our own, renamed over it, holds
    // exactly what was read and shown here, and nobody else can change it. A sender that did not own the
    // mailbox it names keeps that mark in the copy's From, since the copy's owner no longer tells.
    QByteArray copy = bytes;
    if (!verified) {
        auto marked = mailkit::WithSenderName(bytes, UnverifiedName(envelope.from));
        if (!marked)
            return; // a copy without the mark would pass for verified: the file stays, checked at each read
        copy = *marked;
    }
    maildir_->Replace(m, copy); // when it fails the file stays as it is, and the next read tries again
}

MessageFile* MailroomService::Locate(const QString& id) {
    // The id the last step of an enumeration handed out, in the same order: its place is known. The order
    // is rebuilt, with a new version, whenever a message leaves it, so the place still holds a message.
    if (handedClass_ >= 0 && handedVersion_ == maildir_->OrderVersion() && id == handedId_) {
        const auto& order = maildir_->InOrder(handedClass_);
        if (handedPosition_ < order.size() && order[handedPosition_]->id == id)
            return order[handedPosition_];
    }
    // The id exactly as this service handed it out: valid, and found without a second look.
    if (MessageFile* m = maildir_->FindKey(QStringView(id).left(mailkit::IdKeyLength)); m && m->id == id)
        return m;
    if (!IsValidMessageId(id))
        return nullptr;
    const QString key = IdKey(id);
    if (MessageFile* m = maildir_->FindKey(key))
        return m;
    if (maildir_->Partial()) { // perhaps one of what the start has not made yet
        Whole();
        if (MessageFile* m = maildir_->FindKey(key))
            return m;
    }
    maildir_->Refresh(true);
    return maildir_->FindKey(key);
}

void MailroomService::PrefetchNeighbours(const MessageFile& m) const {
    // A fetch reads the envelopes in the order of the list, forwards or backwards, and each message lies
    // far from the last one in memory: the ones a few places away on either side are fetched meanwhile.
    const auto& order = maildir_->InOrder(m.classIndex);
    const std::size_t at = m.position;
    if (at >= order.size() || order[at] != &m)
        return;
    const auto message = [&](std::size_t i) {
        const char* p = reinterpret_cast<const char*>(order[i]);
        for (std::size_t off = 0; off < sizeof(MessageFile); off += 64)
            __builtin_prefetch(p + off);
    };
    const auto pointees = [&](std::size_t i) {
        MessageFile& n = *order[i];
        __builtin_prefetch(n.id.data_ptr().d_ptr()); // the count a copy of the string changes
        __builtin_prefetch(n.envelope.subject.data_ptr().d_ptr());
        __builtin_prefetch(n.envelope.to.data());
    };
    // Three steps: the message, then its strings, then the slot its id's key leads to.
    constexpr std::size_t Far = 18, Mid = 12, Near = 6;
    if (at + Far < order.size())
        message(at + Far);
    if (at >= Far)
        message(at - Far);
    if (at + Mid < order.size())
        pointees(at + Mid);
    if (at >= Mid)
        pointees(at - Mid);
    if (at + Near < order.size())
        maildir_->PrefetchKey(QStringView(order[at + Near]->id).left(mailkit::IdKeyLength));
    if (at >= Near)
        maildir_->PrefetchKey(QStringView(order[at - Near]->id).left(mailkit::IdKeyLength));
}

std::optional<std::uint64_t> MailroomService::MessageListVersion(LHANDLE session, const QString& messageType) {
    if (Valid(session))
        Settle(false);
    if (Valid(session) && firstWalkStarted_)
        Whole();
    if (!Valid(session) || !maildir_->Refresh())
        return std::nullopt;
    // The order of every class is rebuilt (and its version moves) whenever any message comes, goes or
    // changes class, so one number serves all classes; the class and session still go in, so that no
    // number of one enumeration stands for another's.
    std::uint64_t v = instance_ ^ (maildir_->OrderVersion() * 0x9E3779B97F4A7C15ull) ^ (std::uint64_t(session) << 48);
    for (QChar c : messageType)
        v = (v ^ c.unicode()) * 0x100000001B3ull;
    return v;
}

ULONG MailroomService::MAPIFindNext(LHANDLE session, UiParam, const QString& messageType, const QString& seed, ULONG,
                                    ULONG, QString& messageId) {
    const QString seedId = seed; // callers pass the previous id as seed and out-string at once
    messageId.clear();
    if (!Valid(session))
        return MAPI_E_INVALID_SESSION;
    std::size_t next = 0;
    if (seedId.isEmpty()) {
        // The start of an enumeration is the one place that looks for changes; the calls that follow
        // walk the order found here.
        Settle(false);
        if (std::exchange(firstWalkStarted_, true))
            Whole();
        if (!maildir_->Refresh())
            return MAPI_E_FAILURE;
    } else if (const auto stopped = cursor_.After(seedId, messageType, maildir_->OrderVersion())) {
        next = *stopped + 1;
    } else {
        const MessageFile* seed = Locate(seedId);
        if (!seed)
            return MAPI_E_INVALID_MESSAGE;
        if (maildir_->ClassName(seed->classIndex) != messageType)
            return MAPI_E_INVALID_MESSAGE;
        next = seed->position + 1;
    }
    const int cls = maildir_->ClassIndex(messageType);
    if (cls < 0)
        return MAPI_E_NO_MESSAGES;
    const auto& order = maildir_->InOrder(cls);
    if (next >= order.size())
        return MAPI_E_NO_MESSAGES;
    // A walk goes on in order, and each step touches a message and its id that are nowhere near the last
    // ones in memory: those a few steps ahead are fetched meanwhile.
    if (next + 16 < order.size())
        __builtin_prefetch(&order[next + 16]->id);
    if (next + 8 < order.size())
        __builtin_prefetch(order[next + 8]->id.data_ptr().d_ptr());
    messageId = order[next]->id;
    cursor_.Stopped(messageId, messageType, next, maildir_->OrderVersion());
    handedId_ = messageId;
    handedClass_ = cls;
    handedPosition_ = next;
    handedVersion_ = maildir_->OrderVersion();
    return SUCCESS_SUCCESS;
}

ULONG MailroomService::MAPIReadMail(LHANDLE session, UiParam, const QString& messageId, ULONG flags, ULONG,
                                    MapiMessage& message, MapiRecipDesc& originator, std::vector<MapiRecipDesc>& recips,
                                    std::vector<MapiFileDesc>& files) {
    if (!Valid(session))
        return MAPI_E_INVALID_SESSION;
    MessageFile* m = Locate(messageId);
    // An envelope may come from the index's unchecked list, and so may a look at one message whose own
    // file is still the one the index names; anything else (a mark, a file changed or gone) waits for
    // the check, so that nothing is opened or marked from a stale row.
    if (maildir_->FromIndexOnly() &&
        (!(flags & MAPI_PEEK) || (!(flags & MAPI_ENVELOPE_ONLY) && !(m && maildir_->StillHolds(*m))))) {
        Settle(true);
        m = Locate(messageId);
    }
    if (!m)
        return MAPI_E_INVALID_MESSAGE;
    PrefetchNeighbours(*m);
    std::optional<Envelope> read; // the envelope as the whole file gives it, when it was read
    QByteArray body;
    // Limits at the door: the size is known before the file is opened, and a file over a limit is listed,
    // never parsed. An envelope comes from what the listing read of this very inode, its size and owner
    // with it, so a fetch of thousands of envelopes touches no file; a file renamed over it is another
    // inode, which the next listing takes afresh.
    const uid_t me = uid_;
    Refusal refusal = m->size > MaxMessageBytes ? Refusal::TooLarge : Refusal::None;
    uid_t owner = m->owner == uid_t(-1) ? me : m->owner;
    if (!(flags & MAPI_ENVELOPE_ONLY)) {
        struct stat st {};
        const bool present = ::lstat(maildir_->PathOf(*m).constData(), &st) == 0;
        refusal = present && st.st_size > MaxMessageBytes ? Refusal::TooLarge : Refusal::None;
        owner = present ? st.st_uid : me;
    }
    bool takeOver = false;
    std::optional<MessageFileRead> file;
    if (!(flags & MAPI_ENVELOPE_ONLY) && refusal == Refusal::None) {
        file = ReadMessageFile(maildir_->PathOf(*m), MaxMessageBytes);
        if (!file) { // renamed by another reader meanwhile?
            maildir_->Refresh(true);
            m = maildir_->FindKey(IdKey(messageId));
            file = m ? ReadMessageFile(maildir_->PathOf(*m), MaxMessageBytes) : std::nullopt;
            if (!file)
                return MAPI_E_INVALID_MESSAGE;
        }
        owner = file->owner;
        refusal = file->tooLarge ? Refusal::TooLarge : CheckMessage(file->bytes, file->size);
        if (refusal == Refusal::None) {
            if (auto parsed = ParseMessage(file->bytes)) {
                read = Envelope{parsed->subject, parsed->from, parsed->to};
                body = parsed->body;
                refusal = CheckNote(body);
                takeOver = refusal == Refusal::None;
            }
        }
    }
    // A file of our own was written by us, or taken over with its verdict in it; another's is checked.
    std::optional<QString> unverified;
    if (owner != me) {
        const MimeAddress& from = read ? read->from : m->envelope.from;
        const bool verified = SenderIsOwner(from, owner);
        if (!verified)
            unverified = UnverifiedName(from);
        // The list from the index is read by the check meanwhile and changes only by the check's own.
        if (takeOver && !maildir_->FromIndexOnly()) {
            if (!verified)
                qWarning("callnote: a message in the mailbox %s names %s as its sender but was delivered by "
                         "user id %u; it is shown as unverified",
                         qUtf8Printable(me_.mailbox), qUtf8Printable(read->from.address), unsigned(owner));
            TakeOver(*m, file->bytes, *read, verified);
        }
    }
    if (refusal != Refusal::None)
        body = RefusalText(refusal).toUtf8();
    if (!(flags & MAPI_PEEK) && maildir_->MarkRead(*m) == ENOENT) {
        maildir_->Refresh(true);
        if ((m = maildir_->FindKey(IdKey(messageId))))
            maildir_->MarkRead(*m);
        else
            return MAPI_E_INVALID_MESSAGE;
    }
    const Envelope& envelope = read ? *read : m->envelope;
    message = MapiMessage{};
    message.Subject = refusal != Refusal::None ? RefusedSubject(envelope.subject, refusal) : envelope.subject;
    message.NoteText = QString::fromUtf8(body);
    message.MessageType = maildir_->ClassName(m->classIndex);
    if (m->dateReceived.isEmpty()) { // local-time conversion is slow enough to matter over thousands
        if (dates_.size() > 4096)    // minutes long past are let go now and then
            dates_.clear();
        m->dateReceived = *dates_.insert(mailkit::DateReceivedText(qint64(m->deliveredNs / 1'000'000))).first;
    }
    message.DateReceived = m->dateReceived;
    message.Flags = m->Unread() ? MAPI_UNREAD : 0;
    message.RecipCount = ULONG(envelope.to.size());
    message.FileCount = 0;
    originator = Recip(envelope.from, MAPI_ORIG);
    if (unverified)
        originator.Name = *unverified;
    recips.clear();
    for (const auto& a : envelope.to)
        recips.push_back(Recip(a, MAPI_TO));
    CloseReplyLists(recips, files);
    return SUCCESS_SUCCESS;
}

ULONG MailroomService::MAPISendMail(LHANDLE session, UiParam, const MapiMessage& message,
                                    const std::vector<MapiRecipDesc>& recips, const std::vector<MapiFileDesc>&,
                                    ULONG flags, ULONG) {
    if (!Valid(session))
        return MAPI_E_INVALID_SESSION;
    Settle(true);
    if ((flags & MAPI_DIALOG) || message.FileCount > 0)
        return MAPI_E_NOT_SUPPORTED;
    const std::size_t count = std::min<std::size_t>(message.RecipCount, recips.size());
    if (count == 0)
        return MAPI_E_UNKNOWN_RECIPIENT;
    const auto people = ReadAddressBook(folder_);
    if (!people)
        return MAPI_E_FAILURE;
    MimeDraft draft;
    draft.subject = message.Subject;
    draft.from = {me_.displayName, MailroomAddress(me_.mailbox)};
    draft.messageClass = message.MessageType;
    draft.body = message.NoteText.toUtf8();
    draft.date = QDateTime::currentDateTime();
    std::vector<QString> boxes;
    for (std::size_t i = 0; i < count; ++i) {
        const Person* p = RecipientMailbox(*people, recips[i]);
        if (!p || !MailboxExists(folder_, p->mailbox))
            return MAPI_E_UNKNOWN_RECIPIENT;
        draft.to.push_back({recips[i].Name.trimmed().isEmpty() ? p->displayName : recips[i].Name.trimmed(),
                            MailroomAddress(p->mailbox)});
        if (std::find(boxes.begin(), boxes.end(), p->mailbox) == boxes.end())
            boxes.push_back(p->mailbox);
    }
    const QByteArray bytes = BuildMessage(draft);
    if (CheckOutgoing(bytes, draft.body) != Refusal::None)
        return MAPI_E_TEXT_TOO_LARGE;
    // Every copy is written and flushed in its tmp/ first; only then do they appear in new/, so a failure
    // on the way leaves no recipient with a copy. The journal carries that across a crash (SendJournal.h).
    std::vector<StagedFile> staged(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const QByteArray root = QFile::encodeName(MailboxPath(folder_, boxes[i]));
        const std::string unique = Maildir::NewUniqueName();
        staged[i] = {root + "/tmp/" + unique.c_str(), root + "/new/" + unique.c_str()};
    }
    SendJournal journal;
    if (int err = journal.Begin(SendJournalDir(maildir_->Root()), staged))
        return FromErrno(err);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (int err = WriteNewFile(staged[i].tmpPath, bytes, 0640)) {
            for (std::size_t j = 0; j < i; ++j)
                Maildir::Abandon(staged[j]);
            journal.Finish();
            return err == ENOENT ? MAPI_E_UNKNOWN_RECIPIENT : FromErrno(err);
        }
    }
    if (int err = journal.Commit()) {
        for (const StagedFile& s : staged)
            Maildir::Abandon(s);
        journal.Finish();
        return FromErrno(err);
    }
    for (std::size_t i = 0; i < staged.size(); ++i) {
        if (int err = Maildir::Commit(staged[i])) {
            journal.Uncommit();
            for (std::size_t j = 0; j < i; ++j)
                ::unlink(staged[j].newPath.constData());
            for (std::size_t j = i; j < staged.size(); ++j)
                Maildir::Abandon(staged[j]);
            journal.Finish();
            return FromErrno(err);
        }
    }
    journal.Finish();
    return SUCCESS_SUCCESS;
}

ULONG MailroomService::MAPISaveMail(LHANDLE session, UiParam, const MapiMessage& message,
                                    const std::vector<MapiRecipDesc>& recips, const std::vector<MapiFileDesc>&, ULONG,
                                    ULONG, QString& messageId) {
    if (!Valid(session))
        return MAPI_E_INVALID_SESSION;
    Settle(true);
    MessageFile* m = Locate(messageId);
    if (!m)
        return MAPI_E_INVALID_MESSAGE;
    auto file = ReadMessageFile(maildir_->PathOf(*m), MaxMessageBytes);
    if (!file) {
        maildir_->Refresh(true);
        m = maildir_->FindKey(IdKey(messageId));
        file = m ? ReadMessageFile(maildir_->PathOf(*m), MaxMessageBytes) : std::nullopt;
        if (!file)
            return MAPI_E_INVALID_MESSAGE;
    }
    // A message refused at the door was never shown; it is not rebuilt either.
    if (file->tooLarge || CheckMessage(file->bytes, file->size) != Refusal::None)
        return MAPI_E_FAILURE;
    if (const auto parsed = ParseMessage(file->bytes); parsed && CheckNote(parsed->body) != Refusal::None)
        return MAPI_E_FAILURE;
    const std::optional<QByteArray> original = std::move(file->bytes);
    std::optional<std::vector<MimeAddress>> to;
    const std::size_t count = std::min<std::size_t>(message.RecipCount, recips.size());
    if (count > 0) {
        to.emplace();
        for (std::size_t i = 0; i < count; ++i)
            to->push_back({recips[i].Name, recips[i].Address});
    }
    const auto rebuilt = RebuildMessage(*original, message.Subject, to, message.MessageType, message.NoteText.toUtf8());
    if (!rebuilt)
        return MAPI_E_FAILURE;
    // Kept as it would be sent: a saved message that could no longer be opened is not written.
    if (CheckOutgoing(*rebuilt, message.NoteText.toUtf8()) != Refusal::None)
        return MAPI_E_TEXT_TOO_LARGE;
    int err = maildir_->Replace(*m, *rebuilt);
    if (err == ENOENT) {
        maildir_->Refresh(true);
        m = maildir_->FindKey(IdKey(messageId));
        if (!m)
            return MAPI_E_INVALID_MESSAGE;
        err = maildir_->Replace(*m, *rebuilt);
    }
    if (err)
        return err == ENOENT ? MAPI_E_INVALID_MESSAGE : FromErrno(err);
    messageId = m->id;
    return SUCCESS_SUCCESS;
}

ULONG MailroomService::MAPIDeleteMail(LHANDLE session, UiParam, const QString& messageId, ULONG, ULONG) {
    if (!Valid(session))
        return MAPI_E_INVALID_SESSION;
    Settle(true);
    MessageFile* m = Locate(messageId);
    if (!m)
        return MAPI_E_INVALID_MESSAGE;
    const time_t now = ::time(nullptr);
    int err = maildir_->MoveToTrash(*m, now);
    if (err == ENOENT) {
        maildir_->Refresh(true);
        m = maildir_->FindKey(IdKey(messageId));
        if (!m)
            return MAPI_E_INVALID_MESSAGE;
        err = maildir_->MoveToTrash(*m, now);
    }
    if (err)
        return err == ENOENT ? MAPI_E_INVALID_MESSAGE : FromErrno(err);
    return SUCCESS_SUCCESS;
}

ULONG MailroomService::MAPIRestoreMail(LHANDLE session, UiParam, const QString& messageId, ULONG, ULONG) {
    if (!Valid(session))
        return MAPI_E_INVALID_SESSION;
    Settle(true);
    if (const int err = maildir_->RestoreFromTrash(messageId)) {
        if (err == ENOENT)
            return MAPI_E_INVALID_MESSAGE;
        if (err == EEXIST) // its name is taken in new/: it is there already
            return SUCCESS_SUCCESS;
        return FromErrno(err);
    }
    maildir_->Refresh(true);
    return maildir_->FindKey(IdKey(messageId)) ? SUCCESS_SUCCESS : MAPI_E_FAILURE;
}

ULONG MailroomService::MAPIResolveName(LHANDLE session, UiParam ui, const QString& name, ULONG flags, ULONG,
                                       MapiRecipDesc& recip) {
    if (!Valid(session))
        return MAPI_E_INVALID_SESSION;
    const QString typed = name.trimmed();
    if (typed.isEmpty())
        return MAPI_E_UNKNOWN_RECIPIENT;
    const auto people = ReadAddressBook(folder_);
    if (!people)
        return MAPI_E_FAILURE;
    const QString typedBox = MailboxOfAddress(typed);
    std::vector<Person> exact, prefix;
    for (const auto& p : *people) {
        if (p.displayName.compare(typed, Qt::CaseInsensitive) == 0 ||
            p.mailbox.compare(typed, Qt::CaseInsensitive) == 0 ||
            (!typedBox.isEmpty() && p.mailbox.compare(typedBox, Qt::CaseInsensitive) == 0))
            exact.push_back(p);
        else if (p.displayName.startsWith(typed, Qt::CaseInsensitive) ||
                 p.mailbox.startsWith(typed, Qt::CaseInsensitive))
            prefix.push_back(p);
    }
    const auto& candidates = exact.empty() ? prefix : exact;
    if (candidates.empty())
        return MAPI_E_UNKNOWN_RECIPIENT;
    std::size_t chosen = 0;
    if (candidates.size() > 1) {
        if (!(flags & MAPI_DIALOG) || !Dialogs())
            return MAPI_E_AMBIGUOUS_RECIPIENT;
        const auto pick = Dialogs()->PickName(ui, typed, ToMailPeople(candidates));
        if (!pick || *pick >= candidates.size())
            return MAPI_USER_ABORT;
        chosen = *pick;
    }
    recip = Recip(candidates[chosen]);
    return SUCCESS_SUCCESS;
}

ULONG MailroomService::MAPIAddress(LHANDLE session, UiParam ui, const QString& caption, ULONG, const QString& label,
                                   ULONG& recipCount, std::vector<MapiRecipDesc>& recips, ULONG, ULONG) {
    recipCount = 0;
    if (!Valid(session))
        return MAPI_E_INVALID_SESSION;
    if (!Dialogs())
        return MAPI_E_NOT_SUPPORTED;
    const auto people = ReadAddressBook(folder_);
    if (!people)
        return MAPI_E_FAILURE;
    const auto chosen = Dialogs()->Address(ui, caption, label, ToMailPeople(*people));
    if (!chosen)
        return MAPI_USER_ABORT;
    recips.clear();
    for (std::size_t i : *chosen)
        if (i < people->size())
            recips.push_back(Recip((*people)[i]));
    recipCount = ULONG(recips.size());
    CloseReplyLists(recips);
    return SUCCESS_SUCCESS;
}

} // namespace callnote::platform::mailroom
