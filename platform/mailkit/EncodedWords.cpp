#include "platform/mailkit/EncodedWords.h"

#include <QStringDecoder>
#include <glib.h>
#include <optional>

namespace callnote::platform::mailkit {
namespace {

bool Blank(char c) {
    return c == ' ' || c == '\t';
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

struct Word {
    QByteArray charset; // lower case, without an RFC 2231 language
    QByteArray bytes;   // the decoded bytes, still in that charset
    QByteArray raw;     // the word as written
};

// The encoded word "=?charset?B|Q?text?=" at `pos` of `s`; `end` is set past its "?=".
std::optional<Word> EncodedWordAt(const QByteArray& s, qsizetype pos, qsizetype& end) {
    if (s.mid(pos, 2) != "=?")
        return std::nullopt;
    const qsizetype q1 = s.indexOf('?', pos + 2);
    if (q1 < 0 || q1 + 2 >= s.size() || s[q1 + 2] != '?')
        return std::nullopt;
    QByteArray charset = s.mid(pos + 2, q1 - pos - 2).toLower();
    if (const qsizetype star = charset.indexOf('*'); star >= 0)
        charset.truncate(star);
    if (charset.isEmpty())
        return std::nullopt;
    const char encoding = char(s[q1 + 1] | 0x20);
    const qsizetype close = s.indexOf("?=", q1 + 3);
    if (close < 0)
        return std::nullopt;
    const QByteArray text = s.mid(q1 + 3, close - q1 - 3);
    for (char c : text)
        if ((unsigned char)c <= 0x20 || (unsigned char)c >= 0x7F || c == '?')
            return std::nullopt;
    Word w{charset, {}, {}};
    if (encoding == 'b') {
        // Each word is decoded on its own: its padding ends it, never the next word.
        QByteArray padded = text;
        while (padded.size() % 4 != 0)
            padded += '=';
        const auto decoded = QByteArray::fromBase64Encoding(padded, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return std::nullopt;
        w.bytes = *decoded;
    } else if (encoding == 'q') {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '_') {
                w.bytes += ' ';
            } else if (c == '=') {
                const int hi = i + 2 < text.size() ? Hex(text[i + 1]) : -1;
                const int lo = hi < 0 ? -1 : Hex(text[i + 2]);
                if (lo < 0)
                    return std::nullopt;
                w.bytes += char(hi * 16 + lo);
                i += 2;
            } else {
                w.bytes += c;
            }
        }
    } else {
        return std::nullopt;
    }
    end = close + 2;
    w.raw = s.mid(pos, end - pos);
    return w;
}

bool IsUtf8(const QByteArray& charset) {
    return charset == "utf-8" || charset == "utf8" || charset == "us-ascii" || charset == "ascii";
}

// Bytes of one charset as text; nullopt when the charset is unknown or the bytes are not of it.
std::optional<QString> Convert(const QByteArray& charset, const QByteArray& bytes) {
    if (IsUtf8(charset)) {
        // Stateless: a sequence cut off at the end is an error, not a state kept for more bytes.
        QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = decode(bytes);
        if (decode.hasError())
            return std::nullopt;
        return text;
    }
    gsize written = 0;
    GError* error = nullptr;
    gchar* utf8 =
        g_convert(bytes.constData(), gssize(bytes.size()), "UTF-8", charset.constData(), nullptr, &written, &error);
    if (error) {
        g_error_free(error);
        g_free(utf8);
        return std::nullopt;
    }
    const QString text = QString::fromUtf8(utf8, qsizetype(written));
    g_free(utf8);
    return text;
}

// Text outside encoded words: UTF-8 as mail programs write it today, else the Latin-1 of older ones.
QString PlainText(const QByteArray& bytes) {
    if (auto text = Convert("utf-8", bytes))
        return *text;
    return QString::fromLatin1(bytes);
}

} // namespace

QString DecodeUnstructured(const QByteArray& raw) {
    QByteArray s = raw;
    s.replace('\r', QByteArray()).replace('\n', QByteArray());
    qsizetype from = 0, to = s.size();
    while (from < to && Blank(s[from]))
        ++from;
    while (to > from && Blank(s[to - 1]))
        --to;
    s = s.mid(from, to - from);

    QString out;
    // Adjacent words of one charset: their bytes, and their own text for when they cannot be converted.
    QByteArray run, runCharset, runText;
    const auto flush = [&] {
        if (runCharset.isEmpty())
            return;
        if (const auto text = Convert(runCharset, run))
            out += *text;
        else
            out += QString::fromLatin1(runText);
        run.clear();
        runCharset.clear();
        runText.clear();
    };
    bool afterWord = false;
    for (qsizetype i = 0; i < s.size();) {
        qsizetype j = i;
        while (j < s.size() && Blank(s[j]))
            ++j;
        const QByteArray blanks = s.mid(i, j - i);
        i = j;
        while (j < s.size() && !Blank(s[j]))
            ++j;
        const QByteArray token = s.mid(i, j - i);
        i = j;

        std::vector<Word> words;
        qsizetype p = 0;
        while (p < token.size()) {
            qsizetype end = 0;
            auto w = EncodedWordAt(token, p, end);
            if (!w) {
                words.clear();
                break;
            }
            words.push_back(std::move(*w));
            p = end;
        }
        if (words.empty()) {
            flush();
            out += QString::fromLatin1(blanks) + PlainText(token);
            afterWord = false;
            continue;
        }
        // The blanks between two encoded words are no part of the text.
        if (!afterWord) {
            flush();
            out += QString::fromLatin1(blanks);
        }
        for (size_t k = 0; k < words.size(); ++k) {
            Word& w = words[k];
            if (!runCharset.isEmpty() && runCharset != w.charset)
                flush();
            else if (k == 0 && !runText.isEmpty())
                runText += blanks;
            runCharset = w.charset;
            run += w.bytes;
            runText += w.raw;
        }
        afterWord = true;
    }
    flush();
    return out;
}

} // namespace callnote::platform::mailkit
