#pragma once

// A mailroom: a folder holding the address book and one Maildir per mailbox.
//
//   <folder>/addressbook         one "mailbox<TAB>Display Name" line per person
//   <folder>/<mailbox>/tmp,new,cur  the person's Maildir
//
// File modes keep each mailbox private to its owner: the mailbox folder is 0711 (others may pass but
// not list), tmp/ and new/ are 3733 (others may drop a file in and rename it into new/, but not list,
// and the sticky bit stops them from removing or replacing another's file; new files take the owner's
// group), cur/ is 0700. Delivered files are 0640, so the owner reads them through that group.

#include "util/ShownText.h"

#include <QString>
#include <optional>
#include <vector>

namespace callnote::platform::mailroom {

struct Person {
    QString mailbox;
    QString displayName;
    bool operator==(const Person&) const = default;
};

enum class MailroomError { None, InvalidName, Exists, NotFound, NotAMailroom, DiskFull, AccessDenied, Failure };

struct MailroomResult {
    MailroomError error = MailroomError::None;
    QString message;       // what went wrong, in English (the command-line tool and the logs), when error != None
    util::ShownText shown; // the same for a window
    // `message` in the desktop's language, for the window that shows it.
    QString ShownMessage() const { return shown.IsEmpty() ? message : shown.Shown(); }
    explicit operator bool() const { return error == MailroomError::None; }
};

QString AddressBookPath(const QString& folder);
QString MailboxPath(const QString& folder, const QString& mailbox); // the mailbox name must be valid

// True when `folder` holds an address book.
bool IsMailroom(const QString& folder);

// The address book's people in file order (lines that do not pass the name checks are skipped), or
// nullopt when the folder is no mailroom.
std::optional<std::vector<Person>> ReadAddressBook(const QString& folder);

// True when the mailbox is in the address book and its Maildir is there.
bool MailboxExists(const QString& folder, const QString& mailbox);

// Makes the folder (and its parents) with an empty address book. An existing mailroom is an error.
MailroomResult CreateMailroom(const QString& folder);

// Adds a person: their Maildir with the private modes above and their line in the address book. When
// the process runs as root and the mailbox is named after an account of this computer, the Maildir is
// given to that account.
MailroomResult AddMailbox(const QString& folder, const QString& mailbox, const QString& displayName);

// Takes a person out of the address book; their Maildir goes too only with `deleteMail`.
MailroomResult RemoveMailbox(const QString& folder, const QString& mailbox, bool deleteMail);

// The person logged in to this computer: account name and the full name of the account's GECOS field
// (the account name when that is empty).
Person CurrentUser();

} // namespace callnote::platform::mailroom
