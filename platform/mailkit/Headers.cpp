/*
 * Finds and cuts header lines and repairs line ends by scanning raw bytes, with no state kept
 * between calls. HeaderBlockLength finds where the headers stop, and HeaderBlock and RawHeader
 * rest on it, so a body line is not taken for a header once the blank line is at hand. Text
 * without a blank line counts as headers to its end.
 */
#include "platform/mailkit/Headers.h"

namespace callnote::platform::mailkit {

qsizetype HeaderBlockLength(const QByteArray& head) {
    if (head.startsWith('\n'))
        return 1;
    if (head.startsWith("\r\n"))
        return 2;
    // Each LF is tested for a blank line right behind it, and the result counts that blank line
    // in: "A: b\r\n\r\nx" gives 8.
    for (qsizetype i = head.indexOf('\n'); i >= 0 && i + 1 < head.size(); i = head.indexOf('\n', i + 1)) {
        if (head[i + 1] == '\n')
            return i + 2;
        if (head[i + 1] == '\r' && i + 2 < head.size() && head[i + 2] == '\n')
            return i + 3;
    }
    return -1;
}

QByteArray HeaderBlock(const QByteArray& message) {
    const qsizetype block = HeaderBlockLength(message);
    return block < 0 ? message : message.left(block);
}

QByteArray RawHeader(const QByteArray& head, const QByteArray& name) {
    const qsizetype block = HeaderBlockLength(head);
    const qsizetype end = block < 0 ? head.size() : block;
    const auto line = [&](qsizetype from, qsizetype to) {
        // One physical line without its CR.
        if (to > from && head[to - 1] == '\r')
            --to;
        return head.mid(from, to - from);
    };
    qsizetype pos = 0;
    while (pos < end) {
        qsizetype eol = head.indexOf('\n', pos);
        if (eol < 0 || eol > end)
            eol = end;
        // The length test comes first because it keeps the colon's index inside this line. The
        // colon right behind the name stops "To" from matching "Total:".
        if (eol - pos > name.size() && head[pos + name.size()] == ':' &&
            qstrnicmp(head.constData() + pos, name.constData(), name.size()) == 0) {
            QByteArray value = line(pos + name.size() + 1, eol);
            // Continuation lines start with a blank.
            while (eol + 1 < end && (head[eol + 1] == ' ' || head[eol + 1] == '\t')) {
                // The fold's own blank stays in the value, so "a\r\n b" is joined as "a b".
                const qsizetype next = head.indexOf('\n', eol + 1);
                const qsizetype stop = next < 0 || next > end ? end : next;
                value += line(eol + 1, stop);
                eol = stop;
            }
            return value.trimmed();
        }
        pos = eol + 1;
    }
    return {};
}

QByteArray WithoutBrackets(QByteArray id) {
    id = id.trimmed();
    if (id.startsWith('<') && id.endsWith('>'))
        id = id.mid(1, id.size() - 2);
    return id;
}

QByteArray WithCrlfLineEnds(const QByteArray& message) {
    qsizetype bare = 0;
    for (qsizetype i = 0; i < message.size(); ++i) {
        if (message[i] == '\r' && i + 1 < message.size() && message[i + 1] == '\n')
            ++i;
        else if (message[i] == '\r' || message[i] == '\n')
            ++bare;
    }
    if (bare == 0)
        return message;
    QByteArray out;
    // Each bare CR or LF grows by one byte, so the size plus `bare` is the exact length of the
    // result.
    out.reserve(message.size() + bare);
    for (qsizetype i = 0; i < message.size(); ++i) {
        const char c = message[i];
        if (c == '\r' && i + 1 < message.size() && message[i + 1] == '\n') {
            out += "\r\n";
            ++i;
        } else if (c == '\r' || c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace callnote::platform::mailkit
