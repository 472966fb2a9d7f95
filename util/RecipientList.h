#pragma once

// The recipient pick list recips.lst (at RecipientListPath): one entry per line, each ended by CR LF,
// taken whole with its blanks; an empty line is an empty entry. The file exists only while the list has
// an entry.

#include "util/Paths.h"

#include <QString>
#include <QStringList>

namespace callnote::util {

// AppDirectory() + "recips.lst".
QString RecipientListPath();

// The entries in file order. A missing or unreadable file gives an empty list, silently; a read error
// keeps the entries read so far. Lines may end in CR LF, LF or CR; a last line without one counts too.
QStringList LoadRecipientList();
QStringList LoadRecipientList(const QString& path);

// Replaces the file with `entries` in the order given, each line ended by CR LF, atomically, so that a
// crash leaves either the old list or the new one. An empty list deletes the file. Callers ignore
// failures; the result says whether the file now holds the list.
bool SaveRecipientList(const QStringList& entries);
bool SaveRecipientList(const QStringList& entries, const QString& path);

// The alphabetical order of the pick list: letters compare without regard to case or accents first,
// as a person reads a list of names; entries that tie keep a fixed order.
bool RecipientLessThan(const QString& a, const QString& b);
void SortRecipients(QStringList& entries);

} // namespace callnote::util
