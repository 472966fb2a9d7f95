// A phone message is checked on sending as its recipient checks it on reading: a note at or under each
// limit goes and is read there exactly as typed; one over is refused in the form with a box saying what
// is too long, and nothing goes out. A message the recipient's service did not open shows why in the form.

#include "mail/Mapi.h"
#include "mail/Send.h"
#include "message/PhoneMessage.h"
#include "platform/mailkit/Limits.h"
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

    // The longest note of words of ten letters the form lets go, found as the form finds it.
    qsizetype LongestNote(Desk& d) {
        Use(d);
        mail::MapiRecipDesc bob;
        EXPECT_EQ(mail::Mapi().MAPIResolveName(app::State().MailSession, 0, "bob", 0, 0, bob), 0u);
        bob.RecipClass = mail::MAPI_TO;
        const auto problem = [&](qsizetype n) {
            ComposeNote(d, Words(n));
            d.w().SetFieldText(Field::To, bob.Name);
            const message::PhoneMessage form = d.w().Form();
            mail::MapiMessage out;
            out.Subject = message::BuildSubject(form);
            out.NoteText = message::BuildMessageText(form);
            out.MessageType = app::MessageClass;
            out.RecipCount = 1;
            return !mail::OutgoingProblem(out, {bob}).isEmpty();
        };
        qsizetype good = 1000, bad = mk::MaxMessageBytes;
        EXPECT_FALSE(problem(good));
        EXPECT_TRUE(problem(bad));
        while (bad - good > 1) {
            const qsizetype mid = (good + bad) / 2;
            (problem(mid) ? bad : good) = mid;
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
    const qsizetype longest = LongestNote(alice);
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
        {QString("a note just under the size limit (%1 letters)").arg(longest - 1), Words(longest - 1), true},
        {QString("a note at the size limit (%1 letters)").arg(longest), Words(longest), true},
        {QString("a note just over the size limit (%1 letters)").arg(longest + 1), Words(longest + 1), false},
    };
    size_t arrived = 0;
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
