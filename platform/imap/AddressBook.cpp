#include "platform/imap/AddressBook.h"

#include <QFile>

namespace callnote::platform::imap {

std::vector<BookEntry> ReadAddressBook(const QString& path) {
    std::vector<BookEntry> out;
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
        return out;
    for (QByteArray line : f.readAll().split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype tab = line.indexOf('\t');
        if (tab < 0)
            continue;
        BookEntry e{QString::fromUtf8(line.left(tab)).trimmed(), QString::fromUtf8(line.mid(tab + 1)).trimmed()};
        if (e.name.isEmpty() || !e.address.contains('@'))
            continue;
        out.push_back(e);
    }
    return out;
}

std::vector<BookEntry> MatchName(const std::vector<BookEntry>& book, const QString& typed) {
    const QString t = typed.trimmed();
    std::vector<BookEntry> exact, prefix;
    if (t.isEmpty())
        return {};
    for (const BookEntry& e : book) {
        const QString local = e.address.left(e.address.indexOf('@'));
        const QString keys[] = {e.name, e.address, local};
        bool isExact = false, isPrefix = false;
        for (const QString& k : keys) {
            isExact = isExact || k.compare(t, Qt::CaseInsensitive) == 0;
            isPrefix = isPrefix || k.startsWith(t, Qt::CaseInsensitive);
        }
        if (isExact)
            exact.push_back(e);
        else if (isPrefix)
            prefix.push_back(e);
    }
    return exact.empty() ? prefix : exact;
}

} // namespace callnote::platform::imap
