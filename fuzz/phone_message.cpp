// The phone message text as it arrives from anyone who can mail the user: the note text reader, the
// pending-list row reader, and what is built from what was read (the text again, the log line, the
// forwarded notes).

#include "fuzz/FuzzSupport.h"
#include "logs/MessageLog.h"
#include "message/PhoneMessage.h"

#include <cstddef>
#include <cstdint>

using namespace callnote;
using namespace callnote::message;

namespace {

// The first byte picks how the rest becomes text: UTF-8 (invalid sequences included), or raw UTF-16 units
// (lone surrogates included), which no mail decoder would hand over but a careless one might.
QString TextOf(const uint8_t* data, size_t size) {
    if (size == 0)
        return {};
    const auto* rest = reinterpret_cast<const char*>(data + 1);
    if (data[0] & 1)
        return QString(reinterpret_cast<const QChar*>(rest), qsizetype((size - 1) / 2));
    return QString::fromUtf8(rest, qsizetype(size - 1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = TextOf(data, size);
    const PhoneMessage read = ParseMessageText(text, QStringLiteral("S"));
    FUZZ_CHECK(read.sender == QStringLiteral("S"));
    for (const Field f : {Date, Time, To, CallerName, Company, Phone}) {
        FUZZ_CHECK(!read[f].contains(u'\r') && !read[f].contains(u'\n'));
        FUZZ_CHECK(!read[f].startsWith(u'\t'));
    }
    FUZZ_CHECK(!read[Note].contains(u'\r'));

    // What was read is what the layout carries: written again, it reads back the same.
    const PhoneMessage again = ParseMessageText(BuildMessageText(read), read.sender);
    FUZZ_CHECK(again == read);

    // One log line of eight fields, whatever the values.
    const QString line = logs::BuildLogLine(read);
    FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'));
    FUZZ_CHECK(line.count(u',') == 7);

    const ForwardedNotes notes = ForwardNote(read[To], read[CallerName], read[Note]);
    FUZZ_CHECK(notes.outgoing.endsWith(read[Note]) && notes.local.endsWith(read[Note]));

    const qsizetype cut = text.indexOf(QChar(0));
    const ListEntry entry = ParseListEntry(cut < 0 ? text : text.left(cut), cut < 0 ? QString() : text.mid(cut + 1));
    FUZZ_CHECK(entry.received.contains(QStringLiteral("     ")));
    FUZZ_CHECK(!entry.phone.contains(u'\t'));
    (void)BuildSubject(read);
    return 0;
}
