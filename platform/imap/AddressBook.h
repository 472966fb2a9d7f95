#pragma once

// The address book of the IMAP service: a text file of "Display Name<TAB>address" lines. Names resolve
// as in the mailroom: letter case ignored, an exact match of a display name, an address or the part of
// an address before "@" wins, then a unique prefix of any of them.

#include <QString>
#include <optional>
#include <vector>

namespace callnote::platform::imap {

struct BookEntry {
    QString name;
    QString address;
    bool operator==(const BookEntry&) const = default;
};

// Entries in file order; blank lines, lines without a tab or without an "@" in the address are skipped.
std::vector<BookEntry> ReadAddressBook(const QString& path);

// The entries `typed` names: one for a clear match, several when it is ambiguous, none when unknown.
std::vector<BookEntry> MatchName(const std::vector<BookEntry>& book, const QString& typed);

// A typed address stands for itself: "name@example.org" or "Name <name@example.org>". The book's
// display name is taken when the book knows the address; else the typed name, or the address alone.
// Nothing when `typed` is not one address.
std::optional<BookEntry> TypedAddress(const std::vector<BookEntry>& book, const QString& typed);

// A typed address first, then the book: the entries `typed` stands for.
std::vector<BookEntry> Resolve(const std::vector<BookEntry>& book, const QString& typed);

} // namespace callnote::platform::imap
