#include "platform/mailkit/HeaderEnvelope.h"

#include "platform/mailkit/EncodedWords.h"

#include <QStringDecoder>
#include <cctype>
#include <string_view>

namespace callnote::platform::mailkit {
namespace {

bool Blank(char c) {
    return c == ' ' || c == '\t';
}

// The header's value with its line breaks taken out (the blanks that start continuation lines stay).
struct Field {
    QByteArray value;
    int count = 0;
    bool foldInItem = false; // a line break not right after a comma (inside a name or an address)
};

// The text ends inside a quoted string.
bool InsideQuotes(const QByteArray& text) {
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (quoted && text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            quoted = !quoted;
    }
    return quoted;
}

void Unfold(std::string_view block, std::string_view name, Field& out) {
    std::size_t pos = 0;
    while (pos < block.size()) {
        std::size_t eol = block.find('\n', pos);
        if (eol == std::string_view::npos)
            eol = block.size();
        const std::string_view line = block.substr(pos, eol - pos);
        if (line.size() > name.size() && line[name.size()] == ':' &&
            qstrnicmp(line.data(), name.data(), qsizetype(name.size())) == 0) {
            ++out.count;
            QByteArray value;
            auto add = [&](std::string_view part) {
                if (!part.empty() && part.back() == '\r')
                    part.remove_suffix(1);
                value.append(part.data(), qsizetype(part.size()));
            };
            add(line.substr(name.size() + 1));
            while (eol + 1 < block.size() && Blank(block[eol + 1])) {
                std::size_t next = block.find('\n', eol + 1);
                if (next == std::string_view::npos)
                    next = block.size();
                // Between items, or between a name and its "<address>", as mail programs fold lists.
                const std::string_view rest = block.substr(eol + 1, next - eol - 1);
                const std::size_t text = rest.find_first_not_of(" \t");
                const bool beforeAddress = text != std::string_view::npos && rest[text] == '<';
                if ((!value.trimmed().endsWith(',') && !beforeAddress) || InsideQuotes(value))
                    out.foldInItem = true;
                add(block.substr(eol + 1, next - eol - 1));
                eol = next;
            }
            out.value = value;
        }
        pos = eol + 1;
    }
}

// Tab is the only control character let through; DEL and every byte above it fail.
bool PlainAscii(const QByteArray& s) {
    for (char c : s)
        if ((unsigned char)c >= 0x7F || ((unsigned char)c < 0x20 && c != '\t'))
            return false;
    return true;
}

std::optional<QString> StrictUtf8(const QByteArray& bytes) {
    QStringDecoder decode(QStringDecoder::Utf8);
    QString text = decode(bytes);
    // A sequence cut short at the end is held back by the decoder rather than an error, and a byte-order
    // mark is dropped: the parser shows both, so only bytes that come back as they were count.
    if (decode.hasError() || text.toUtf8() != bytes)
        return std::nullopt;
    return text;
}

int Hex(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

enum class Charset { Utf8, Latin1 };

// One encoded word "=?utf-8?b?...?=" at the start of `s`; its length goes to `used`, its charset to
// `charsetOut`, and whether it is base64 with padding to `padded`.
std::optional<QByteArray> EncodedWord(std::string_view s, std::size_t& used, Charset& charsetOut, bool& padded) {
    if (s.substr(0, 2) != "=?")
        return std::nullopt;
    const std::size_t q1 = s.find('?', 2);
    // Exactly one character may stand between the second and third question marks: the encoding
    // letter.
    if (q1 == std::string_view::npos || q1 + 2 >= s.size() || s[q1 + 2] != '?')
        return std::nullopt;
    const QByteArray charset = QByteArray(s.data() + 2, qsizetype(q1 - 2)).toLower();
    // ASCII is a subset of UTF-8 and shares its decoder; the check near the end still refuses
    // bytes above ASCII in a word that claims to be us-ascii.
    if (charset == "utf-8" || charset == "us-ascii")
        charsetOut = Charset::Utf8;
    else if (charset == "iso-8859-1")
        charsetOut = Charset::Latin1;
    else
        return std::nullopt;
    // Setting this bit turns "B" and "Q" into lower case, so either case is accepted.
    const char enc = char(s[q1 + 1] | 0x20);
    // The search starts after the third question mark. In "=?utf-8?q?=41?=" that mark is at 9 and
    // is followed by "=", which an earlier start would take for the end. From 10 on, the end is
    // found at 13, the text is "=41" and used becomes 15.
    const std::size_t end = s.find("?=", q1 + 3);
    if (end == std::string_view::npos)
        return std::nullopt;
    const std::string_view text = s.substr(q1 + 3, end - q1 - 3);
    for (char c : text)
        if ((unsigned char)c <= 0x20 || (unsigned char)c >= 0x7F)
            return std::nullopt;
    used = end + 2;
    QByteArray out;
    if (enc == 'b') {
        const auto r = QByteArray::fromBase64Encoding(QByteArray(text.data(), qsizetype(text.size())),
                                                      QByteArray::AbortOnBase64DecodingErrors);
        // The length must be a multiple of four, so "YQ==" is read and the unpadded "YQ" is
        // refused.
        if (!r || text.size() % 4 != 0)
            return std::nullopt;
        out = *r;
        padded = text.back() == '=';
    } else if (enc == 'q') {
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '_') {
                out += ' ';
            } else if (text[i] == '=') {
                // Two digits must follow the equals sign, so a text that ends in "=4" is refused.
                // For "=E9" the digits 14 and 9 give the byte 233.
                if (i + 2 >= text.size())
                    return std::nullopt;
                const int hi = Hex(text[i + 1]), lo = hi < 0 ? -1 : Hex(text[i + 2]);
                if (hi < 0 || lo < 0)
                    return std::nullopt;
                out += char(hi * 16 + lo);
                // Skips the two digits; the loop's own step passes the equals sign.
                i += 2;
            } else {
                out += text[i];
            }
        }
    } else {
        return std::nullopt;
    }
    if (charset == "us-ascii" && !PlainAscii(out))
        return std::nullopt;
    if (charsetOut == Charset::Latin1)
        for (char c : out)
            if ((unsigned char)c >= 0x80 && (unsigned char)c < 0xA0) // read as Windows-1252 by some
                return std::nullopt;
    return out;
}

// Plain ASCII words and encoded words, as RFC 2047 reads them: the blanks between two adjacent encoded
// words go, every other blank stays. A word that looks encoded but does not decode is left to the parser.
std::optional<QString> DecodeText(std::string_view s) {
    while (!s.empty() && Blank(s.front()))
        s.remove_prefix(1);
    // With no blanks left at the end, every pass of the loop below finds a word after its blanks.
    while (!s.empty() && Blank(s.back()))
        s.remove_suffix(1);
    QString out;
    QByteArray run; // bytes of adjacent encoded words, decoded together
    std::optional<Charset> runCharset;
    bool lastPadded = false;
    std::string_view blanks;
    // Turns the collected bytes into text in one go, so a character split over two encoded words
    // comes out whole: "=C3" in one and "=A9" in the next give a single "é". Without a pending run
    // it does nothing and succeeds.
    auto flush = [&]() -> bool {
        if (!runCharset)
            return true;
        if (*runCharset == Charset::Latin1) {
            out += QString::fromLatin1(run);
        } else {
            const auto text = StrictUtf8(run);
            if (!text)
                return false;
            out += *text;
        }
        run.clear();
        runCharset.reset();
        return true;
    };
    // Each pass takes the blanks and the word after them. "Re: =?utf-8?q?a?= =?utf-8?q?b?= c"
    // becomes "Re: ab c": the blank before the run is written when the run starts, the one inside
    // it is dropped, and the one before "c" follows the flushed run.
    while (!s.empty()) {
        std::size_t blank = 0;
        while (blank < s.size() && Blank(s[blank]))
            ++blank;
        blanks = s.substr(0, blank);
        s.remove_prefix(blank);
        std::size_t end = 0;
        while (end < s.size() && !Blank(s[end]))
            ++end;
        const std::string_view token = s.substr(0, end);
        s.remove_prefix(end);
        if (token.substr(0, 2) == "=?") {
            std::size_t used = 0;
            Charset charset = Charset::Utf8;
            bool padded = false;
            const auto word = EncodedWord(token, used, charset, padded);
            // The encoded word must fill the whole token; text stuck to its end, such as a comma,
            // makes the value ambiguous.
            if (!word || used != token.size())
                return std::nullopt;
            if (runCharset && (*runCharset != charset || lastPadded))
                return std::nullopt; // some readers join such words before decoding
            if (!runCharset)
                out += QString::fromLatin1(blanks.data(), qsizetype(blanks.size()));
            run += *word;
            runCharset = charset;
            lastPadded = padded;
            continue;
        }
        const QByteArray plain(token.data(), qsizetype(token.size()));
        // The pending run is flushed before this word is appended, or the two would change places
        // in the output. An encoded word in the middle of a plain one is refused.
        if (!PlainAscii(plain) || plain.contains("=?") || !flush())
            return std::nullopt;
        out += QString::fromLatin1(blanks.data(), qsizetype(blanks.size()));
        out += QString::fromLatin1(plain);
    }
    // A value that ends in encoded words still has its run pending here.
    if (!flush())
        return std::nullopt;
    return out;
}

// The dot is included so that initials in a display name and dotted addresses pass; AddrSpec puts
// its own limits on where dots may stand.
bool AtomChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("!#$%&'*+/=?^_`{|}~.-").find(c) != std::string_view::npos;
}

bool AddrSpec(std::string_view a) {
    if (a.empty() || a.find('@') == std::string_view::npos || a.find('@') != a.rfind('@') || a.front() == '@' ||
        a.back() == '@' || a.front() == '.' || a.back() == '.' || a.find("..") != std::string_view::npos)
        return false;
    for (char c : a)
        if (!AtomChar(c) && c != '@')
            return false;
    // Both halves are dot-atoms: a dot beside the "@" is read by the parser's obsolete rules.
    if (a.find(".@") != std::string_view::npos || a.find("@.") != std::string_view::npos)
        return false;
    // The parser writes an internationalised domain ("xn--" labels) in its own letters: left to it.
    const std::string_view domain = a.substr(a.find('@') + 1);
    for (std::size_t at = 0; at + 4 <= domain.size(); ++at)
        if ((at == 0 || domain[at - 1] == '.') && (domain[at] == 'x' || domain[at] == 'X') &&
            (domain[at + 1] == 'n' || domain[at + 1] == 'N') && domain[at + 2] == '-' && domain[at + 3] == '-')
            return false;
    return a.substr(0, 2) != "=?";
}

// One display name: atoms and quoted strings with single blanks between them, or encoded words only.
std::optional<QString> Phrase(std::string_view p) {
    while (!p.empty() && Blank(p.back()))
        p.remove_suffix(1);
    if (p.empty())
        return QString();
    if (p.substr(0, 2) == "=?") {
        // In a name an encoded word holds only these (RFC 2047, 5 (3)); others are specials to the parser.
        for (char c : p)
            if (!std::isalnum(static_cast<unsigned char>(c)) &&
                std::string_view("!*+-/=_? ").find(c) == std::string_view::npos)
                return std::nullopt;
        return DecodeText(p);
    }
    QByteArray name;
    bool lastBlank = true;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const char c = p[i];
        if (c == '"') {
            std::size_t j = i + 1;
            for (; j < p.size() && p[j] != '"'; ++j) {
                if (p[j] == '\\') {
                    if (++j >= p.size())
                        return std::nullopt;
                }
                name += p[j];
            }
            if (j >= p.size())
                return std::nullopt;
            i = j;
            lastBlank = false;
        } else if (c == ' ') {
            if (lastBlank)
                return std::nullopt;
            name += ' ';
            lastBlank = true;
        } else if (AtomChar(c) && c != '.') {
            // A dot is no atom character of a name: the parser reads it by the obsolete rules.
            name += c;
            lastBlank = false;
        } else {
            return std::nullopt;
        }
    }
    if (!PlainAscii(name) || name.contains("=?") || name.contains('\t') || name.startsWith(' ') || name.endsWith(' '))
        return std::nullopt;
    return QString::fromLatin1(name);
}

// A list of mailboxes: "addr", "<addr>" or "Name <addr>", separated by commas.
std::optional<std::vector<MimeAddress>> Mailboxes(std::string_view s) {
    std::vector<MimeAddress> out;
    auto skip = [&] {
        while (!s.empty() && Blank(s.front()))
            s.remove_prefix(1);
    };
    skip();
    // A missing or empty field is a valid empty list, unlike text that cannot be read, which gives
    // nullopt.
    if (s.empty())
        return out;
    while (true) {
        skip();
        // The item runs to the next comma outside quotes.
        std::size_t end = 0;
        bool quoted = false;
        for (; end < s.size(); ++end) {
            if (s[end] == '\\' && quoted)
                ++end;
            else if (s[end] == '"')
                quoted = !quoted;
            else if (s[end] == ',' && !quoted)
                break;
        }
        // An escape at the very end can push end past the text, but the quote is then still open
        // and the list is refused here.
        if (quoted)
            return std::nullopt;
        std::string_view item = s.substr(0, std::min(end, s.size()));
        while (!item.empty() && Blank(item.back()))
            item.remove_suffix(1);
        // Refuses doubled commas and a comma at the end of the list.
        if (item.empty())
            return std::nullopt;
        MimeAddress a;
        if (item.back() == '>') {
            // The last "<" opens the address, so one inside a quoted name does no harm.
            const std::size_t open = item.rfind('<');
            if (open == std::string_view::npos)
                return std::nullopt;
            // Leaves out both brackets: in "Al <a@b>" open is 3 and the size is 8, so three
            // characters from position 4 are taken.
            const std::string_view addr = item.substr(open + 1, item.size() - open - 2);
            if (!AddrSpec(addr))
                return std::nullopt;
            const std::string_view phrase = item.substr(0, open);
            // A name must be set off from the bracket by a blank or its own closing quote;
            // "Al<a@b>" is refused.
            if (!phrase.empty() && !Blank(phrase.back()) && phrase.back() != '"')
                return std::nullopt;
            const auto name = Phrase(phrase);
            if (!name)
                return std::nullopt;
            a = {*name, QString::fromLatin1(addr.data(), qsizetype(addr.size()))};
        } else {
            if (!AddrSpec(item))
                return std::nullopt;
            a.address = QString::fromLatin1(item.data(), qsizetype(item.size()));
        }
        out.push_back(std::move(a));
        if (end >= s.size())
            return out;
        // Here end stands on a comma, which goes together with the item before it.
        s.remove_prefix(end + 1);
    }
}

// Every line a "Name: value" field or its continuation, up to the blank line: anything else is left to
// the parser, which may not take it for a message at all.
bool WellFormed(std::string_view block) {
    if (block.empty())
        return false;
    std::size_t pos = 0;
    bool first = true;
    while (pos < block.size()) {
        std::size_t eol = block.find('\n', pos);
        if (eol == std::string_view::npos)
            eol = block.size();
        std::string_view line = block.substr(pos, eol - pos);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            return !first && eol + 1 >= block.size();
        if (Blank(line.front())) {
            if (first)
                return false;
        } else {
            // Field names as mail programs write them; the parser takes odd ones its own way.
            const std::size_t colon = line.find(':');
            if (colon == 0 || colon == std::string_view::npos || colon > 76)
                return false;
            for (char c : line.substr(0, colon))
                if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.')
                    return false;
        }
        for (char c : line)
            if (c == '\0')
                return false;
        first = false;
        pos = eol + 1;
    }
    return true;
}

} // namespace

std::optional<HeaderEnvelope> ReadHeaderEnvelope(const QByteArray& headerBlock) {
    const std::string_view block(headerBlock.constData(), std::size_t(headerBlock.size()));
    if (!WellFormed(block))
        return std::nullopt;
    Field subject, from, to, cls;
    Unfold(block, "Subject", subject);
    Unfold(block, "From", from);
    Unfold(block, "To", to);
    Unfold(block, "X-Message-Class", cls);
    if (subject.count > 1 || from.count > 1 || to.count > 1 || cls.count > 1)
        return std::nullopt;
    // The parser keeps a line break of a name folded inside it: only lists folded between items are read.
    if (from.foldInItem || to.foldInItem)
        return std::nullopt;
    HeaderEnvelope e;
    // What the quick decoder cannot vouch for is left to the parser; what it takes reads as the parser
    // reads a subject, through the same decoder.
    if (!DecodeText(std::string_view(subject.value.constData(), std::size_t(subject.value.size()))))
        return std::nullopt;
    e.subject = DecodeUnstructured(subject.value);
    const auto senders = Mailboxes(std::string_view(from.value.constData(), std::size_t(from.value.size())));
    const auto recipients = Mailboxes(std::string_view(to.value.constData(), std::size_t(to.value.size())));
    if (!senders || !recipients)
        return std::nullopt;
    if (!senders->empty())
        e.from = senders->front();
    e.to = *recipients;
    const QByteArray c = cls.value.trimmed();
    // The parser decodes what looks like an encoded word in any field.
    if (!PlainAscii(c) || c.contains("=?"))
        return std::nullopt;
    e.messageClass = QString::fromLatin1(c);
    return e;
}

} // namespace callnote::platform::mailkit
