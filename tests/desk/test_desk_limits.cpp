// A phone message is checked on sending as its recipient checks it on reading: a note at or under each
// limit goes and is read there exactly as typed; one over is refused in the form with a box saying what
// is too long, and nothing goes out. A message the recipient's service did not open shows why in the form.

#include "deskmail/Send.h"
#include "mail/Mapi.h"
#include "message/PhoneMessage.h"
#include "platform/mailkit/Limits.h"
#include "platform/mailkit/MimeMessage.h"
#include "tests/desk/DeskWorld.h"
#include "util/Prompt.h"

#include <QDir>

using namespace callnote;
using callnote::tests::Desk;
using message::Field;

namespace {

namespace mk = platform::mailkit;

class DeskLimits : public tests::DeskWorld, public ::testing::WithParamInterface<const char*> {
protected:
    std::unique_ptr<tests::DeskMail> MakeMail() override { return tests::MakeDeskMail(GetParam()); }

    void ComposeNote(Desk& d, const QString& note) {
        Compose(d, "bob", "John Doe", "555-0100", note);
        d.w().SetFieldText(Field::Date, "1/2/27");
        d.w().SetFieldText(Field::Time, "9:15 AM");
    }

    // The longest note of words of ten letters that can go, as the service checks it: the file is built
    // as the service builds it, with the sender and recipient of a message it delivered.
    qsizetype LongestNote(Desk& d, const QByteArray& delivered) {
        const auto sample = mk::ParseMessage(delivered);
        EXPECT_TRUE(sample);
        if (!sample)
            return 0;
        const auto refused = [&](qsizetype n) {
            ComposeNote(d, Words(n));
            d.w().SetFieldText(Field::To, sample->to.at(0).name);
            const message::PhoneMessage form = d.w().Form();
            mk::MimeDraft draft;
            draft.subject = message::BuildSubject(form);
            draft.from = sample->from;
            draft.to = sample->to;
            draft.messageClass = app::MessageClass;
            draft.body = message::BuildMessageText(form).toUtf8();
            draft.date = QDateTime::currentDateTime();
            return mk::CheckOutgoing(mk::BuildMessage(draft), draft.body) != mk::Refusal::None;
        };
        qsizetype good = 1000, bad = mk::MaxMessageBytes;
        EXPECT_FALSE(refused(good));
        EXPECT_TRUE(refused(bad));
        while (bad - good > 1) {
            const qsizetype mid = (good + bad) / 2;
            (refused(mid) ? bad : good) = mid;
        }
        return good;
    }

    static QString Words(qsizetype n) {
        QString out = QStringLiteral("abcdefghi ").repeated(n / 10 + 1);
        out.truncate(n);
        return out;
    }
};
INSTANTIATE_TEST_SUITE_P(Services, DeskLimits, ::testing::Values("mailroom", "imap"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST_P(DeskLimits, NotesAtUnderAndOverEachLimit) {
    Desk& alice = StartDesk("alice");
    Desk& bob = StartDesk("bob");
    ComposeNote(alice, "the first, to see the sender the service writes");
    Send(alice);
    ASSERT_TRUE(Arrived("bob", 1));
    const qsizetype longest = LongestNote(alice, Stored("bob").at(0).bytes);
    struct Case {
        QString what;
        QString note;
        bool goes;
    };
    const QString run = QString(mk::MaxLineBytes, u'a');
    const Case cases[] = {
        {"a run just under the line limit", run.chopped(1), true},
        {"a run at the line limit", run, true},
        {"a run just over the line limit", run + "a", false},
        {"a run of two-byte letters at the line limit", QString(mk::MaxLineBytes / 2, u'\u00e9'), true},
        {"a run of two-byte letters just over it", QString(mk::MaxLineBytes / 2, u'\u00e9') + "a", false},
        // The file holds a Message-ID of a few random digits: its length moves the limit by a letter or two.
        {QString("a note just under the size limit (%1 letters)").arg(longest - 9), Words(longest - 9), true},
        {QString("a note at the size limit, to 8 letters (%1)").arg(longest - 8), Words(longest - 8), true},
        {QString("a note just over the size limit, to 8 letters (%1)").arg(longest + 9), Words(longest + 9), false},
    };
    size_t arrived = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        ComposeNote(alice, c.note);
        if (!c.goes)
            util::prompts::QueueAnswer(util::Answer::Ok);
        Send(alice);
        const auto asked = util::prompts::TakeAsked();
        QString seen = "form emptied, nothing asked";
        if (!asked.isEmpty())
            seen = "box: " + asked[0].text;
        QString got = "nothing arrives";
        if (c.goes) {
            EXPECT_TRUE(asked.isEmpty()) << seen.toStdString();
            EXPECT_EQ(alice.w().Form(), message::PhoneMessage{}) << "the form is emptied after a send";
            ASSERT_TRUE(Arrived("bob", ++arrived));
            GetNew(bob);
            ASSERT_EQ(bob.w().ListCount(), int(arrived));
            bob.w().SelectRow(0);
            const QString shown = bob.w().Form()[Field::Note];
            got = shown == c.note ? "read as typed" : QString("read as %1 letters").arg(shown.size());
            EXPECT_EQ(shown, c.note);
            EXPECT_EQ(bob.w().lbMsgs()->Row(0).caller, "John Doe");
        } else {
            ASSERT_EQ(asked.size(), 1);
            EXPECT_EQ(asked[0].icon, util::Icon::Exclamation);
            EXPECT_EQ(asked[0].text,
                      mk::SendRefusalText(c.note.size() > mk::MaxLineBytes * 2 ? mk::Refusal::TooLarge
                                                                               : mk::Refusal::LineTooLong));
            EXPECT_EQ(alice.w().FieldText(Field::Note), c.note) << "the form is kept";
            EXPECT_FALSE(Arrived("bob", arrived + 1));
        }
        std::printf("%-10s %-52s | sender: %s | recipient: %s\n", GetParam(), qPrintable(c.what),
                    qPrintable(seen.left(90)), qPrintable(got));
    }
}

// A message the service did not open (here: too large to be a phone message) opens with the reason in the
// note, beside its sender, instead of as an empty form.
TEST_P(DeskLimits, ARefusedMessageOpensWithTheReasonInTheForm) {
    if (std::string(GetParam()) != "mailroom")
        GTEST_SKIP() << "the file is put into the mailroom's Maildir";
    Desk& bob = StartDesk("bob");
    const QByteArray big = "From: Mallory <mallory@mailroom.invalid>\nTo: Bob <bob@mailroom.invalid>\n"
                           "Subject: PHONE: big\nX-Message-Class: IPM.CallnoteSlip.PhoneMsg\n\n" +
                           QByteArray(mk::MaxMessageBytes + 10, 'a') + "\n";
    WriteFile(MaildirOf("bob") + "/new/1700000000.big.test", big);
    GetNew(bob);
    ASSERT_EQ(bob.w().ListCount(), 1);
    bob.w().SelectRow(0);
    EXPECT_EQ(bob.w().Form()[Field::Note], mk::RefusalText(mk::Refusal::TooLarge));
}

} // namespace
