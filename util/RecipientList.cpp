/*
 * Loads, saves and orders the recipient list. The overloads without a path add RecipientListPath
 * and pass on to those that do the work; neither loading nor saving sorts, so a caller wanting
 * order calls SortRecipients itself.
 */
#include "util/RecipientList.h"

#include <QCollator>
#include <QFile>
#include <QSaveFile>
#include <algorithm>

namespace callnote::util {

QString RecipientListPath() {
    return AppDirectory() + QStringLiteral("recips.lst");
}

QStringList LoadRecipientList() {
    return LoadRecipientList(RecipientListPath());
}

QStringList LoadRecipientList(const QString& path) {
    QStringList entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    // Bytes are gathered up to the line end and decoded together, so a multi-byte UTF-8 character
    // is never split.
    QByteArray pending;
    bool afterCr = false;
    char c;
    while (file.getChar(&c)) {
        // For example, "a", CR, LF, LF, "b" gives "a", "" and "b": the first LF is skipped, the
        // second ends an empty line.
        if (c == '\n' && afterCr) {
            afterCr = false; // the LF of a CR LF pair: the line already ended at the CR
            continue;
        }
        afterCr = c == '\r';
        if (c == '\r' || c == '\n') {
            entries << QString::fromUtf8(pending);
            pending.clear();
        } else {
            pending += c;
        }
    }
    // A read error ends the list here; what was read before stays. A last line without its end counts.
    if (!pending.isEmpty() && file.error() == QFileDevice::NoError)
        entries << QString::fromUtf8(pending);
    return entries;
}

bool SaveRecipientList(const QStringList& entries) {
    return SaveRecipientList(entries, RecipientListPath());
}

bool SaveRecipientList(const QStringList& entries, const QString& path) {
    if (entries.isEmpty()) {
        // Judged by the outcome: a file that was already missing counts as success.
        QFile::remove(path);
        return !QFile::exists(path);
    }
    QByteArray bytes;
    for (const auto& e : entries)
        bytes += e.toUtf8() + "\r\n";
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The result needs no check here, because commit() fails after a write error and leaves the
    // old file.
    file.write(bytes);
    return file.commit();
}

bool RecipientLessThan(const QString& a, const QString& b) {
    static const QCollator collator = [] {
        QCollator c{QLocale()};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    const int order = collator.compare(a, b);
    // "Anna" and "anna" tie in the collator; comparing code units then puts "Anna" first.
    return order != 0 ? order < 0 : a < b;
}

void SortRecipients(QStringList& entries) {
    std::stable_sort(entries.begin(), entries.end(), RecipientLessThan);
}

} // namespace callnote::util
