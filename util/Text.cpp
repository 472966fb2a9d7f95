#include "util/Text.h"

#include "util/Prompt.h"

#include <QRegularExpression>
#include <algorithm>

namespace callnote::util {

QString GetToken(const QString& text, int n, const QString& delimiter, int start, const QString& defaultValue) {
    if (text.isEmpty())
        return defaultValue;
    const QString d = delimiter.isEmpty() ? QStringLiteral(" ") : delimiter;
    if (n < 1)
        n = 1;
    if (start < 1)
        start = 1;
    const qsizetype length = text.size();
    if (start > length)
        return defaultValue;

    // p and q are 1-based positions: q is where the current field's delimiter (or the start) stands, p
    // where the next delimiter stands.
    qsizetype p = start;
    qsizetype q = start;
    for (int i = 1; i <= n; ++i) {
        q = p;
        const qsizetype found = text.indexOf(d, q); // 0-based index q is 1-based position q + 1
        if (found < 0) {
            if (i < n)
                return defaultValue;
            p = length + 1;
            break;
        }
        p = found + 1;
    }
    const qsizetype begin = q > 1 ? q + 1 : q;
    if (p <= begin)
        return QString();
    return text.mid(begin - 1, p - begin);
}

QString NextToken(int& position, const QString& text, const QString& delimiter) {
    if (text.isEmpty()) {
        position = 0;
        return QString();
    }
    if (position < 1) {
        // The walk cannot go on from here: end it, so that a caller's loop stops.
        position = 0;
        MsgBox(QStringLiteral("Error In String Token Procedure.  ") +
               QStringLiteral("Invalid procedure call or argument"));
        return QString();
    }
    const qsizetype from = position - 1;
    const qsizetype found = delimiter.isEmpty() || from >= text.size() ? -1 : text.indexOf(delimiter, from);
    if (found < 0) {
        position = 0;
        return text.mid(from);
    }
    position = int(found + delimiter.size()) + 1;
    return text.mid(from, found - from);
}

QString ReplaceAll(const QString& text, const QString& searched, const QString& replacement) {
    if (searched.isEmpty())
        return text;
    // A replacement that holds the searched text would be found again for ever: replace each
    // occurrence once instead.
    if (replacement.contains(searched))
        return QString(text).replace(searched, replacement);
    QString result = text;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = result.indexOf(searched, from);
        if (at < 0)
            return result;
        result.replace(at, searched.size(), replacement);
        // Text before `at` held no occurrence, so a new one can only begin where the replacement
        // joins what stood before it.
        from = std::max<qsizetype>(0, at - searched.size() + 1);
    }
}

QString WithoutAccessKey(QString caption) {
    return caption.remove(QLatin1Char('&'));
}

QString StripLeading(const QString& text, const QString& prefix) {
    if (prefix.isEmpty())
        return text;
    qsizetype from = 0;
    while (text.mid(from, prefix.size()) == prefix)
        from += prefix.size();
    return text.mid(from);
}

std::optional<double> NumberOf(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)\\s*$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    return text.trimmed().toDouble();
}

} // namespace callnote::util
