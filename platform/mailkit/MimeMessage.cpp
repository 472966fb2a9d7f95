/*
 * Turns drafts into message files and message files back into plain Qt values through GMime. Each
 * public function starts GMime, then builds a message object or parses one from memory, changes or
 * reads it, and where a file is wanted writes it out through Serialize. Subjects and bodies take
 * special paths in both directions, so that blanks, control characters and line ends survive the
 * round trip. GMime objects stay inside this code: callers get only byte arrays, strings and
 * address lists.
 */
#include "platform/mailkit/MimeMessage.h"

#include "platform/mailkit/EncodedWords.h"

#include <QRegularExpression>
#include <algorithm>
#include <gmime/gmime.h>
#include <mutex>

namespace callnote::platform::mailkit {
namespace {

// Every public function calls this before it touches GMime; call_once lets first calls from
// several threads meet here.
void EnsureGMime() {
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
}

// Owns one GObject reference.
template <typename T> class GRef {
public:
    GRef() = default;
    // Takes over the reference that comes with `p` and adds none. Pointers GMime only lends, such
    // as address lists, headers and a part's content, must stay out of a GRef, or they would be
    // released once too often.
    explicit GRef(T* p) : p_(p) {}
    GRef(const GRef&) = delete;
    GRef& operator=(const GRef&) = delete;
    GRef(GRef&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    GRef& operator=(GRef&& o) noexcept {
        // Without this test a move onto itself would release the object it should keep.
        if (this != &o) {
            reset();
            p_ = std::exchange(o.p_, nullptr);
        }
        return *this;
    }
    ~GRef() { reset(); }
    void reset() {
        if (p_)
            g_object_unref(p_);
        p_ = nullptr;
    }
    T* get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

// Owns a g_malloc'ed string.
struct GString_ {
    char* s = nullptr;
    ~GString_() { g_free(s); }
};

QByteArray Utf8(const QString& s) {
    return s.toUtf8();
}

QString FromUtf8(const char* s) {
    return s ? QString::fromUtf8(s) : QString();
}

// A group is replaced by its members, at any depth, and its own name is dropped: a mailbox, a
// group of two and another mailbox give four entries in that order. A null list gives an empty
// result.
std::vector<MimeAddress> Addresses(InternetAddressList* list) {
    std::vector<MimeAddress> out;
    if (!list)
        return out;
    const int n = internet_address_list_length(list);
    for (int i = 0; i < n; ++i) {
        InternetAddress* ia = internet_address_list_get_address(list, i);
        if (INTERNET_ADDRESS_IS_MAILBOX(ia)) {
            out.push_back({FromUtf8(internet_address_get_name(ia)),
                           FromUtf8(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(ia)))});
        } else if (INTERNET_ADDRESS_IS_GROUP(ia)) {
            auto members = Addresses(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(ia)));
            out.insert(out.end(), members.begin(), members.end());
        }
    }
    return out;
}

// GMime copies the bytes into the stream, so the stream may outlive `bytes`.
GRef<GMimeStream> MemoryStream(const QByteArray& bytes) {
    return GRef<GMimeStream>(
        g_mime_stream_mem_new_with_buffer(reinterpret_cast<const char*>(bytes.constData()), size_t(bytes.size())));
}

// Copies the bytes out, because the array belongs to the stream and goes when the stream does.
QByteArray StreamBytes(GMimeStream* mem) {
    GByteArray* a = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(mem));
    return QByteArray(reinterpret_cast<const char*>(a->data), int(a->len));
}

QByteArray Serialize(GMimeMessage* m) {
    GRef<GMimeStream> out(g_mime_stream_mem_new());
    g_mime_object_write_to_stream(GMIME_OBJECT(m), nullptr, out.get());
    return StreamBytes(out.get());
}

// The result is an empty GRef when GMime makes no message of the bytes, so callers test it before
// use.
GRef<GMimeMessage> Parse(const QByteArray& bytes) {
    auto stream = MemoryStream(bytes);
    GRef<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    return GRef<GMimeMessage>(g_mime_parser_construct_message(parser.get(), nullptr));
}

// A text/plain part holding `body` exactly, base64 encoded.
GRef<GMimeTextPart> TextPart(const QByteArray& body) {
    GRef<GMimeTextPart> part(g_mime_text_part_new_with_subtype("plain"));
    g_mime_text_part_set_charset(part.get(), "utf-8");
    auto content = MemoryStream(body);
    // DEFAULT says that the wrapped bytes carry no transfer encoding yet. The base64 set on the
    // part below is applied when the message is written; naming it here instead would make GMime
    // take the plain text for base64.
    GRef<GMimeDataWrapper> wrapper(g_mime_data_wrapper_new_with_stream(content.get(), GMIME_CONTENT_ENCODING_DEFAULT));
    g_mime_part_set_content(GMIME_PART(part.get()), wrapper.get());
    g_mime_part_set_content_encoding(GMIME_PART(part.get()), GMIME_CONTENT_ENCODING_BASE64);
    return part;
}

void SetAddresses(GMimeMessage* m, GMimeAddressType type, const std::vector<MimeAddress>& list) {
    // The list belongs to the message, so it is emptied in place and not released here. An empty
    // `list` leaves the field without addresses.
    InternetAddressList* l = g_mime_message_get_addresses(m, type);
    internet_address_list_clear(l);
    for (const auto& a : list)
        g_mime_message_add_mailbox(m, type, Utf8(a.name).constData(), Utf8(a.address).constData());
}

// A subject that a plain header would not carry exactly (blanks at either end, which header parsers
// drop, control characters other than the tab, or text a reader would take for an encoded word) goes as
// encoded words, which keep every byte.
bool NeedsEncodedWords(const QByteArray& s) {
    if (s.isEmpty())
        return false;
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    if (blank(s.front()) || blank(s.back()) || s.contains("=?"))
        return true;
    // The cast matters where char is signed: the bytes of a non-ASCII UTF-8 character would be
    // negative there and pass for control characters.
    return std::any_of(s.begin(), s.end(), [](char c) { return (unsigned char)c < 0x20 && c != '\t'; });
}

void SetSubject(GMimeMessage* m, const QString& subject) {
    const QByteArray text = Utf8(subject);
    // This runs even when encoded words follow, since it creates the header whose raw value is
    // replaced below.
    g_mime_message_set_subject(m, text.constData(), "utf-8");
    if (!NeedsEncodedWords(text))
        return;
    QByteArray raw;
    for (qsizetype at = 0; at < text.size();) {
        // 39 bytes make 52 base64 characters without padding, 64 with the word's own marks, inside
        // the 75 that RFC 2047 allows. 80 ASCII bytes become words of 39, 39 and 2 bytes. When the
        // cut would fall inside a character, the whole character moves to the next word.
        qsizetype end = std::min<qsizetype>(at + 39, text.size());
        while (end < text.size() && (text[end] & 0xC0) == 0x80) // never split a UTF-8 sequence
            --end;
        // The blank at the start makes each further word a continuation line. Readers drop blanks
        // between neighbouring encoded words, so the folding adds nothing to the subject.
        raw += " =?utf-8?b?" + text.mid(at, end - at).toBase64() + "?=\n";
        at = end;
    }
    GMimeHeader* h = g_mime_header_list_get_header(g_mime_object_get_header_list(GMIME_OBJECT(m)), "Subject");
    if (h)
        g_mime_header_set_raw_value(h, raw.constData());
}

void SetClass(GMimeMessage* m, const QString& messageClass) {
    // An empty class leaves the header as it is, so a rebuilt message keeps the class it already
    // had.
    if (messageClass.isEmpty())
        return;
    g_mime_object_set_header(GMIME_OBJECT(m), "X-Message-Class", Utf8(messageClass).constData(), nullptr);
}

struct BodySearch {
    GMimeTextPart* found = nullptr;
};

void FindPlainText(GMimeObject* /*parent*/, GMimeObject* part, gpointer data) {
    auto* search = static_cast<BodySearch*>(data);
    // The walk cannot be stopped from in here, so once a part is found the later ones are turned
    // away: the first plain text part that is not an attachment wins.
    if (search->found || !GMIME_IS_TEXT_PART(part))
        return;
    GMimeContentType* type = g_mime_object_get_content_type(part);
    if (!type || !g_mime_content_type_is_type(type, "text", "plain"))
        return;
    GMimeContentDisposition* disposition = g_mime_object_get_content_disposition(part);
    if (disposition && g_mime_content_disposition_is_attachment(disposition))
        return;
    search->found = GMIME_TEXT_PART(part);
}

QByteArray BodyOf(GMimeTextPart* part) {
    const char* charset = g_mime_text_part_get_charset(part);
    const QByteArray cs = QByteArray(charset ? charset : "").toLower();
    // Text in these charsets, or with none named, is taken as UTF-8 already: just the transfer
    // encoding is undone, and the bytes and line ends stay as sent.
    if (cs.isEmpty() || cs == "utf-8" || cs == "utf8" || cs == "us-ascii") {
        GMimeDataWrapper* content = g_mime_part_get_content(GMIME_PART(part));
        if (!content)
            return {};
        GRef<GMimeStream> out(g_mime_stream_mem_new());
        g_mime_data_wrapper_write_to_stream(content, out.get());
        return StreamBytes(out.get());
    }
    // Another charset: GMime converts it to UTF-8.
    GString_ text{g_mime_text_part_get_text(part)};
    return QByteArray(text.s ? text.s : "");
}

MimeContent ContentOf(GMimeMessage* m, bool headersOnly) {
    MimeContent c;
    // Decoded here, not by GMime: it joins adjacent base64 words before decoding them, so a word that ends
    // in padding cut off every word after it.
    GMimeHeader* subject = g_mime_header_list_get_header(g_mime_object_get_header_list(GMIME_OBJECT(m)), "Subject");
    const char* raw = subject ? g_mime_header_get_raw_value(subject) : nullptr;
    c.subject = raw ? DecodeUnstructured(QByteArray(raw)) : QString();
    auto from = Addresses(g_mime_message_get_from(m));
    if (!from.empty())
        c.from = from.front();
    c.to = Addresses(g_mime_message_get_to(m));
    c.messageClass = FromUtf8(g_mime_object_get_header(GMIME_OBJECT(m), "X-Message-Class")).trimmed();
    if (!headersOnly) {
        BodySearch search;
        g_mime_message_foreach(m, FindPlainText, &search);
        if (search.found) {
            // hasBody tells a message with an empty text part from one that has no such part at
            // all.
            c.body = BodyOf(search.found);
            c.hasBody = true;
        }
    }
    return c;
}

} // namespace

QByteArray BuildMessage(const MimeDraft& draft) {
    EnsureGMime();
    GRef<GMimeMessage> m(g_mime_message_new(TRUE));
    g_mime_message_add_mailbox(m.get(), GMIME_ADDRESS_TYPE_FROM, Utf8(draft.from.name).constData(),
                               Utf8(draft.from.address).constData());
    SetAddresses(m.get(), GMIME_ADDRESS_TYPE_TO, draft.to);
    SetSubject(m.get(), draft.subject);
    // A draft without a valid date is stamped with the current time.
    const QDateTime when = draft.date.isValid() ? draft.date : QDateTime::currentDateTime();
    GDateTime* date = g_date_time_new_from_unix_local(when.toSecsSinceEpoch());
    g_mime_message_set_date(m.get(), date);
    g_date_time_unref(date);
    // The sender's own domain, as mail from that address carries; the placeholder only for an address
    // without a usable one (a mailroom's local names).
    const QString fromDomain = draft.from.address.mid(draft.from.address.lastIndexOf(u'@') + 1);
    static const QRegularExpression hostName(
        QStringLiteral(R"(^[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?(?:\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)*$)"));
    // The "@" is asked for separately: without one, lastIndexOf gives -1 and fromDomain is the
    // whole address, so a local name such as "reception" would pass as a host name.
    const QByteArray idDomain = draft.from.address.contains(u'@') && hostName.match(fromDomain).hasMatch()
                                    ? fromDomain.toLower().toLatin1()
                                    : QByteArrayLiteral("mailroom.invalid");
    GString_ id{g_mime_utils_generate_message_id(idDomain.constData())};
    g_mime_message_set_message_id(m.get(), id.s);
    SetClass(m.get(), draft.messageClass);
    auto part = TextPart(draft.body);
    g_mime_message_set_mime_part(m.get(), GMIME_OBJECT(part.get()));
    return Serialize(m.get());
}

std::optional<QByteArray> RebuildMessage(const QByteArray& original, const QString& subject,
                                         const std::optional<std::vector<MimeAddress>>& to, const QString& messageClass,
                                         const QByteArray& body) {
    EnsureGMime();
    auto m = Parse(original);
    if (!m)
        return std::nullopt;
    SetSubject(m.get(), subject);
    // No list keeps the original's To, while an empty list clears it.
    if (to)
        SetAddresses(m.get(), GMIME_ADDRESS_TYPE_TO, *to);
    SetClass(m.get(), messageClass);
    auto part = TextPart(body);
    // The new text part takes the place of the whole MIME tree, so attachments and alternative
    // parts of the original do not come through.
    g_mime_message_set_mime_part(m.get(), GMIME_OBJECT(part.get()));
    return Serialize(m.get());
}

std::optional<QByteArray> WithSenderName(const QByteArray& original, const QString& name) {
    EnsureGMime();
    auto m = Parse(original);
    if (!m)
        return std::nullopt;
    const auto from = Addresses(g_mime_message_get_from(m.get()));
    const QString address = from.empty() ? QString() : from.front().address;
    // From is written anew as one mailbox: the first address found, under the new name.
    SetAddresses(m.get(), GMIME_ADDRESS_TYPE_FROM, {{name, address}});
    QByteArray out = Serialize(m.get());
    // A From that was no address to begin with may not come back as written: then there is no copy.
    const auto again = ParseMessage(out, true);
    // The result is parsed again and its name must match exactly; otherwise the caller gets
    // nothing instead of a file with a different sender name.
    if (!again || again->from.name != name)
        return std::nullopt;
    return out;
}

std::optional<MimeContent> ParseMessage(const QByteArray& bytes, bool headersOnly) {
    EnsureGMime();
    if (bytes.isEmpty())
        return std::nullopt;
    auto m = Parse(bytes);
    if (!m)
        return std::nullopt;
    // headersOnly spares the search for a body, but all bytes handed in are still parsed. A caller
    // who wants speed passes the header block alone.
    return ContentOf(m.get(), headersOnly);
}

} // namespace callnote::platform::mailkit
