#include "platform/imap/AddressBook.h"

#include <QFile>
#include <QRegularExpression>

namespace callnote::platform::imap {

// An empty path or an unreadable file gives an empty book, not an error. The first tab splits the
// line, and duplicates are kept.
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
    // Exact hits push prefix hits aside: with "Ann" and "Anna" in the book, "ann" gives just Ann,
    // while "an" gives both and leaves the choice to the caller.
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

std::optional<BookEntry> TypedAddress(const std::vector<BookEntry>& book, const QString& typed) {
    // One mailbox of the plain forms people type; quoted local parts, groups and lists are not names.
    static const QRegularExpression bare(
        QStringLiteral(R"re(^([^\s<>@",;:()\[\]\\]+@[A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?)$)re"));
    static const QRegularExpression named(QStringLiteral(
        R"re(^(?:"([^"\\]*)"|([^<>@",;:\\]*?))\s*<([^\s<>@",;:()\[\]\\]+@[A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?)>$)re"));
    const QString t = typed.trimmed();
    BookEntry e;
    if (const auto m = bare.match(t); m.hasMatch()) {
        e.address = m.captured(1);
    } else if (const auto n = named.match(t); n.hasMatch()) {
        e.name = (n.captured(1).isEmpty() ? n.captured(2) : n.captured(1)).trimmed();
        e.address = n.captured(3);
    } else {
        return std::nullopt;
    }
    if (e.address.contains(QStringLiteral("..")))
        return std::nullopt;
    for (const BookEntry& known : book)
        if (known.address.compare(e.address, Qt::CaseInsensitive) == 0)
            return known;
    if (e.name.isEmpty())
        e.name = e.address;
    return e;
}

// Text such as "ann@ex" already has the form of an address, so it is taken as typed and not
// completed from the book.
std::vector<BookEntry> Resolve(const std::vector<BookEntry>& book, const QString& typed) {
    if (auto typedAddress = TypedAddress(book, typed))
        return {*typedAddress};
    return MatchName(book, typed);
}

} // namespace callnote::platform::imap
