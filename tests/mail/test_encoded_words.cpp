// Header text read as RFC 2047 says, and every subject this program writes read back exactly: through
// the writer and the MIME reader, through a rewrite (a save), and through the header-only reader.

#include "platform/mailkit/EncodedWords.h"
#include "platform/mailkit/HeaderEnvelope.h"
#include "platform/mailkit/Headers.h"
#include "platform/mailkit/MimeMessage.h"
#include "tests/mail/SubjectTable.h"

#include <gtest/gtest.h>

using namespace callnote::platform::mailkit;

namespace {

TEST(EncodedWords, DecodedAsTheRfcSays) {
    const struct {
        const char* raw;
        const char* text;
    } cases[] = {
        // Adjacent words join without the blanks between them, over a fold too; other blanks stay.
        {" =?utf-8?q?a?= =?utf-8?q?b?=", "ab"},
        {" =?utf-8?q?a?=\r\n\t =?utf-8?q?b?=\n", "ab"},
        {"x =?utf-8?q?a?=  y\t=?utf-8?q?b?=\tz", "x a  y\tb\tz"},
        {"=?utf-8?q?a?==?utf-8?q?b?=", "ab"},
        {"=?utf-8?q?_a_?=", " a "},
        // A word that ends in padding ends there; the next word is read on its own.
        {"PHONE: =?UTF-8?B?Wm/DqyDDlmhsc2NobMOkZ2VyLUJyb250w6ssIG7DqWU=?=\n "
         "=?UTF-8?B?IMOGZ2lkaXVzLcWBdWthc2lld2ljeg==?=\t+44",
         "PHONE: Zoë Öhlschläger-Brontë, née Ægidius-Łukasiewicz\t+44"},
        // A character split across two words, in UTF-8 and in Shift_JIS (日本 = 93 FA 96 7B).
        {"=?utf-8?q?=C3?= =?utf-8?q?=BC?=", "ü"},
        {"=?utf-8?b?w6?= =?utf-8?b?vA==?=", "ü"},
        {"=?shift_jis?q?=93?= =?shift_jis?q?=FA=96=7B?=", "日本"},
        // Words of different charsets, each from its own.
        {"=?iso-8859-1?q?J=F6rg?= =?iso-8859-2?q?=A3ukasz?= =?windows-1252?q?=80?= =?UTF-8?Q?=E2=82=AC?=",
         "JörgŁukasz€€"},
        {"=?utf-8*en?q?lang?=", "lang"},
        // Not words: kept as written.
        {"=?utf-8?x?abc?= =?no-such-charset?q?abc?=", "=?utf-8?x?abc?= =?no-such-charset?q?abc?="},
        {"a=?utf-8?q?b?= =?utf-8?q?bad=G?=", "a=?utf-8?q?b?= =?utf-8?q?bad=G?="},
        {"  plain  text\t", "plain  text"},
        {"Zo\xc3\xab raw UTF-8", "Zoë raw UTF-8"},
        {"Zo\xeb raw Latin-1", "Zoë raw Latin-1"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeUnstructured(c.raw).toStdString(), std::string(c.text)) << c.raw;
}

MimeDraft Draft(const QString& subject) {
    MimeDraft d;
    d.subject = subject;
    d.from = {"Alice Archer", "alice@callnote.test"};
    d.to = {{"Bob Baker", "bob@callnote.test"}};
    d.messageClass = "IPM.CallnoteSlip.PhoneMsg";
    d.body = "NAME:\tx\r\n";
    return d;
}

TEST(EncodedWords, EverySubjectTheFormCanHoldComesBackExactly) {
    for (const QString& subject : callnote::tests::RoundTripSubjects()) {
        const std::string what = subject.toStdString();
        const QByteArray written = BuildMessage(Draft(subject));
        const auto read = ParseMessage(written);
        ASSERT_TRUE(read) << what;
        EXPECT_EQ(read->subject.toStdString(), what) << HeaderBlock(written).constData();
        // As the server hands it back, with CR LF line ends.
        const auto wire = ParseMessage(WithCrlfLineEnds(written), true);
        ASSERT_TRUE(wire) << what;
        EXPECT_EQ(wire->subject.toStdString(), what);
        // The header-only reader either declines or agrees.
        if (const auto fast = ReadHeaderEnvelope(HeaderBlock(written))) {
            EXPECT_EQ(fast->subject.toStdString(), what);
        }
        // A save writes the subject again into the stored message.
        const auto saved = RebuildMessage(written, subject + "!", std::nullopt, "IPM.CallnoteSlip.PhoneMsg", "x");
        ASSERT_TRUE(saved) << what;
        EXPECT_EQ(ParseMessage(*saved)->subject.toStdString(), (subject + "!").toStdString());
    }
}

} // namespace
