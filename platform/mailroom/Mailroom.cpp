/*
 * Keeps a mailroom, a folder with a text address book and one Maildir for each person, entirely on
 * disk, with no state held in memory between calls. The address book decides who belongs: a folder
 * counts as a mailroom once that file is there, and a mailbox exists only when it is listed and
 * has its new/ folder. Adding and removing a mailbox follow one path: check the names, take the
 * lock, read the book afresh, change the list and write the whole book back. Readers take no lock.
 * Failures come back as a MailroomResult with an error kind and a translatable text.
 */
#include "platform/mailroom/Mailroom.h"

#include "platform/mailroom/Files.h"
#include "platform/mailroom/Names.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace callnote::platform::mailroom {
namespace {

constexpr mode_t MailroomMode = 0755;
constexpr mode_t AddressBookMode = 0644;
// Others may pass through to tmp/ and new/ but cannot list what the mailbox holds.
constexpr mode_t MailboxMode = 0711;
// 0733 lets other accounts create files here without listing the folder. The leading 3 adds
// setgid, so new files take the folder's group, and sticky, so that senders cannot remove or
// rename each other's files.
constexpr mode_t DropMode = 03733; // tmp/ and new/
constexpr mode_t CurMode = 0700;

// `text` is marked with QT_TRANSLATE_NOOP("Mailroom", ...); the folders, names and the system's words are
// its values.
MailroomResult Fail(MailroomError e, const char* text, const QStringList& values = {}) {
    util::ShownText shown("Mailroom", text, values);
    return {e, shown.English(), shown};
}

// `what` names the path as %1 and the system's reason as %2.
MailroomResult FromErrno(int err, const char* what, const QString& path) {
    const QStringList values{path, QString::fromLocal8Bit(strerror(err))};
    // A used-up quota is reported like a full disk, and below a read-only file system like a
    // refused permission.
    if (err == ENOSPC || err == EDQUOT)
        return Fail(MailroomError::DiskFull, what, values);
    if (err == EACCES || err == EPERM || err == EROFS)
        return Fail(MailroomError::AccessDenied, what, values);
    return Fail(MailroomError::Failure, what, values);
}

constexpr const char* NotAMailroom = QT_TRANSLATE_NOOP("Mailroom", "%1 is not a mailroom.");
constexpr const char* CannotLock = QT_TRANSLATE_NOOP("Mailroom", "Cannot lock the address book of %1.");

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

// Names go in unescaped, so a tab or line break inside one would break the format; callers pass
// only names that were validated. The book is made from `people` alone, so comments added by hand
// do not survive a change.
QByteArray AddressBookText(const std::vector<Person>& people) {
    QByteArray text = "# Callnote mailroom address book: one \"mailbox<TAB>Display Name\" line per person\n";
    for (const auto& p : people)
        text += p.mailbox.toUtf8() + '\t' + p.displayName.toUtf8() + '\n';
    return text;
}

MailroomResult WriteAddressBook(const QString& folder, const std::vector<Person>& people) {
    if (int err = ReplaceFile(Native(AddressBookPath(folder)), AddressBookText(people), AddressBookMode))
        return FromErrno(err, QT_TRANSLATE_NOOP("Mailroom", "Cannot write the address book %1: %2"),
                         AddressBookPath(folder));
    return {};
}

// Serialises changes of the address book between processes.
struct AddressBookLock {
    explicit AddressBookLock(const QString& folder) : lock(folder + "/addressbook.lock") {
        // A lock file older than ten seconds counts as left behind and may be taken over; an
        // attempt waits at most five seconds. The caller must look at `locked`, and the lock is
        // held until this object goes out of scope.
        lock.setStaleLockTime(10000);
        locked = lock.tryLock(5000);
    }
    QLockFile lock;
    bool locked = false;
};

// Returns 0 or the errno of the first step that failed. What was made before the failure stays,
// and the caller removes it.
int MakeMaildir(const QByteArray& root) {
    if (int err = MakeDirectory(root, MailboxMode))
        return err;
    // An unprivileged process can set setgid only on a folder whose group is one of its own, and a
    // new folder may have inherited another group from its parent.
    const gid_t group = ::getegid();
    for (const char* sub : {"/tmp", "/new"}) {
        if (int err = MakeDirectory(root + sub, DropMode & 0777))
            return err;
        // Owner's group first, then the setgid and sticky bits (chown may clear them).
        if (::chown((root + sub).constData(), uid_t(-1), group) != 0 ||
            ::chmod((root + sub).constData(), DropMode) != 0)
            return errno;
    }
    return MakeDirectory(root + "/cur", CurMode);
}

// Gives a new Maildir to the account of the same name when run by root.
void GiveToAccount(const QByteArray& root, const QString& mailbox) {
    // Only root can give files away. For other callers, or when no ordinary account has the
    // mailbox's name, the Maildir stays with whoever made it.
    if (::geteuid() != 0)
        return;
    const passwd* pw = ::getpwnam(mailbox.toUtf8().constData());
    if (!pw || pw->pw_uid == 0)
        return;
    const std::pair<const char*, mode_t> parts[] = {
        {"", MailboxMode}, {"/tmp", DropMode}, {"/new", DropMode}, {"/cur", CurMode}};
    for (const auto& [sub, mode] : parts) {
        const QByteArray p = root + sub;
        // The mode is set again after the change of owner, which may clear the setgid bit. A
        // failure here is not reported.
        if (::lchown(p.constData(), pw->pw_uid, pw->pw_gid) == 0)
            ::chmod(p.constData(), mode);
    }
}

} // namespace

QString AddressBookPath(const QString& folder) {
    return QDir(folder).filePath("addressbook");
}

QString MailboxPath(const QString& folder, const QString& mailbox) {
    // The check is gone in release builds, so callers must validate the name first: it becomes a
    // path component, and that path may be handed to RemoveTree.
    Q_ASSERT(IsValidMailboxName(mailbox));
    return QDir(folder).filePath(mailbox);
}

bool IsMailroom(const QString& folder) {
    struct stat st {};
    // An empty name is refused because it would otherwise mean the current directory.
    return !folder.isEmpty() && ::stat(Native(AddressBookPath(folder)).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// nullopt means there is no readable address book; an empty list means a mailroom without people.
std::optional<std::vector<Person>> ReadAddressBook(const QString& folder) {
    if (!IsMailroom(folder))
        return std::nullopt;
    auto bytes = ReadRegularFile(Native(AddressBookPath(folder)), 16 << 20);
    if (!bytes)
        return std::nullopt;
    std::vector<Person> people;
    for (QByteArray line : bytes->split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // Only the first tab separates: "anna<TAB>Anna Berg" gives the mailbox "anna" and the name
        // "Anna Berg". A line without a tab is skipped, not treated as an error.
        const int tab = line.indexOf('\t');
        if (tab < 0)
            continue;
        Person p{QString::fromUtf8(line.left(tab)).trimmed(), QString::fromUtf8(line.mid(tab + 1)).trimmed()};
        // The file may have been edited by hand, so names are checked again; every person returned
        // has a mailbox name fit for MailboxPath.
        if (IsValidMailboxName(p.mailbox) && IsValidDisplayName(p.displayName))
            people.push_back(p);
    }
    return people;
}

bool MailboxExists(const QString& folder, const QString& mailbox) {
    if (!IsValidMailboxName(mailbox))
        return false;
    auto people = ReadAddressBook(folder);
    if (!people)
        return false;
    const bool listed = std::any_of(people->begin(), people->end(), [&](const Person& p) {
        return p.mailbox.compare(mailbox, Qt::CaseInsensitive) == 0;
    });
    struct stat st {};
    return listed && ::stat(Native(MailboxPath(folder, mailbox) + "/new").constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

MailroomResult CreateMailroom(const QString& folder) {
    if (folder.isEmpty())
        return Fail(MailroomError::InvalidName, QT_TRANSLATE_NOOP("Mailroom", "No folder given."));
    if (IsMailroom(folder))
        return Fail(MailroomError::Exists, QT_TRANSLATE_NOOP("Mailroom", "There is a mailroom in %1 already."),
                    {folder});
    const QString parent = QFileInfo(folder).absolutePath();
    if (!QDir().mkpath(parent))
        return Fail(MailroomError::AccessDenied, QT_TRANSLATE_NOOP("Mailroom", "Cannot make the folder %1."), {parent});
    const int err = MakeDirectory(Native(folder), MailroomMode);
    // A folder that exists already may become a mailroom. EEXIST also comes back for a plain file
    // of that name, which the next check refuses.
    if (err != 0 && err != EEXIST)
        return FromErrno(err, QT_TRANSLATE_NOOP("Mailroom", "Cannot make the folder %1: %2"), folder);
    if (!QFileInfo(folder).isDir())
        return Fail(MailroomError::Failure, QT_TRANSLATE_NOOP("Mailroom", "%1 is not a folder."), {folder});
    // Written last, since this file is what makes the folder a mailroom.
    return WriteAddressBook(folder, {});
}

MailroomResult AddMailbox(const QString& folder, const QString& mailbox, const QString& displayName) {
    if (!IsValidMailboxName(mailbox))
        return Fail(MailroomError::InvalidName,
                    QT_TRANSLATE_NOOP("Mailroom",
                                      "\"%1\" is not a mailbox name: use 1 to 64 letters, digits, \".\", \"_\" "
                                      "or \"-\", not starting with \".\" or \"-\"."),
                    {mailbox});
    if (!IsValidDisplayName(displayName))
        return Fail(MailroomError::InvalidName,
                    QT_TRANSLATE_NOOP("Mailroom", "The display name must not be empty or hold control characters."));
    if (!IsMailroom(folder))
        return Fail(MailroomError::NotAMailroom, NotAMailroom, {folder});
    AddressBookLock lock(folder);
    if (!lock.locked)
        return Fail(MailroomError::AccessDenied, CannotLock, {folder});
    // Read only once the lock is held, so that a change another process has just made is not
    // overwritten.
    auto people = ReadAddressBook(folder).value_or(std::vector<Person>{});
    for (const auto& p : people)
        if (p.mailbox.compare(mailbox, Qt::CaseInsensitive) == 0)
            return Fail(MailroomError::Exists, QT_TRANSLATE_NOOP("Mailroom", "The mailbox \"%1\" exists already."),
                        {p.mailbox});
    const QByteArray root = Native(MailboxPath(folder, mailbox));
    struct stat st {};
    // lstat does not follow links, so even a dangling symbolic link counts as present and is then
    // refused as being in the way. A folder with a new/ inside, such as one left by RemoveMailbox
    // without deleteMail, is taken up again with its mail and its owner unchanged.
    const bool kept = ::lstat(root.constData(), &st) == 0;
    if (kept && !(S_ISDIR(st.st_mode) && QFileInfo(MailboxPath(folder, mailbox) + "/new").isDir()))
        return Fail(MailroomError::Exists, QT_TRANSLATE_NOOP("Mailroom", "%1 is in the way."),
                    {MailboxPath(folder, mailbox)});
    if (!kept) {
        if (int err = MakeMaildir(root)) {
            RemoveTree(root);
            return FromErrno(err, QT_TRANSLATE_NOOP("Mailroom", "Cannot make the mailbox %1: %2"),
                             MailboxPath(folder, mailbox));
        }
        GiveToAccount(root, mailbox);
    }
    people.push_back({mailbox, displayName.trimmed()});
    auto written = WriteAddressBook(folder, people);
    // Undoes only what this call made; a Maildir that was there before keeps its mail even when
    // the book cannot be written.
    if (!written && !kept)
        RemoveTree(root);
    return written;
}

MailroomResult RemoveMailbox(const QString& folder, const QString& mailbox, bool deleteMail) {
    if (!IsValidMailboxName(mailbox))
        return Fail(MailroomError::InvalidName, QT_TRANSLATE_NOOP("Mailroom", "\"%1\" is not a mailbox name."),
                    {mailbox});
    if (!IsMailroom(folder))
        return Fail(MailroomError::NotAMailroom, NotAMailroom, {folder});
    AddressBookLock lock(folder);
    if (!lock.locked)
        return Fail(MailroomError::AccessDenied, CannotLock, {folder});
    auto people = ReadAddressBook(folder).value_or(std::vector<Person>{});
    auto it = std::find_if(people.begin(), people.end(),
                           [&](const Person& p) { return p.mailbox.compare(mailbox, Qt::CaseInsensitive) == 0; });
    if (it == people.end())
        return Fail(MailroomError::NotFound, QT_TRANSLATE_NOOP("Mailroom", "There is no mailbox \"%1\" in %2."),
                    {mailbox, folder});
    // Copied before the erase invalidates `it`. The book's spelling names the folder: a request
    // for "Anna" may have matched "anna".
    const QString name = it->mailbox;
    people.erase(it);
    // The person leaves the book before any mail is deleted, so a failed write leaves the mail
    // untouched. If the deletion then fails, the result is an error although the mailbox is no
    // longer listed.
    if (auto written = WriteAddressBook(folder, people); !written)
        return written;
    if (deleteMail && !RemoveTree(Native(MailboxPath(folder, name))))
        return Fail(MailroomError::Failure, QT_TRANSLATE_NOOP("Mailroom", "Cannot delete the mail in %1."),
                    {MailboxPath(folder, name)});
    return {};
}

Person CurrentUser() {
    const passwd* pw = ::getpwuid(::getuid());
    Person p;
    if (pw) {
        p.mailbox = QString::fromLocal8Bit(pw->pw_name);
        // The account's comment field may hold more parts after commas: "Anna Berg,Room 4" gives
        // "Anna Berg".
        p.displayName = QString::fromLocal8Bit(pw->pw_gecos ? pw->pw_gecos : "").section(',', 0, 0).trimmed();
    }
    // Without an account entry the environment supplies the name; if USER is unset too, both
    // fields stay empty.
    if (p.mailbox.isEmpty())
        p.mailbox = qEnvironmentVariable("USER");
    if (p.displayName.isEmpty())
        p.displayName = p.mailbox;
    return p;
}

} // namespace callnote::platform::mailroom
