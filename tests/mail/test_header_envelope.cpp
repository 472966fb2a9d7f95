// The header-only envelope reader against the MIME parser: whatever it decodes must be exactly what a
// whole parse gives, and the forms this program writes itself must not be left to the slow path.

#include "platform/mailkit/HeaderEnvelope.h"
#include "platform/mailkit/Headers.h"
#include "platform/mailkit/MimeMessage.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace callnote::platform::mailkit;

namespace {

// True when the fast reader decoded the block; fails the test when it decoded it differently.
bool Agrees(const QByteArray& message, const std::string& what) {
    // Both readers get the same header block, with the body left out, so a difference can come
    // only from how they decode the headers.
    const QByteArray block = HeaderBlock(message);
    const auto fast = ReadHeaderEnvelope(block);
    // Declining is a valid answer and fails nothing here. The caller decides whether a false
    // result matters: the first test counts them, while the foreign and fixture tests accept them.
    if (!fast)
        return false;
    const auto slow = ParseMessage(block, true);
    EXPECT_TRUE(slow.has_value()) << what;
    // EXPECT_TRUE records the failure but lets the function go on, so this return keeps the
    // comparisons below from dereferencing an empty optional. The result is still true because the
    // fast reader did decode the block.
    if (!slow)
        return true;
    // Four fields are compared: subject, sender, recipients and message class. A difference in
    // another header, such as the date, would go unnoticed here.
    EXPECT_EQ(fast->subject, slow->subject) << what;
    EXPECT_EQ(fast->from, slow->from) << what << " from " << fast->from.name.toStdString() << " / "
                                      << slow->from.name.toStdString();
    EXPECT_EQ(fast->to, slow->to) << what;
    EXPECT_EQ(fast->messageClass, slow->messageClass) << what;
    return true;
}

// Runs each subject with each sender, 11 times 6 or 66 messages, through the writer and then both
// readers. Disagreement fails at once inside Agrees; declining is tolerated up to a limit, except
// for the plain phone message at the end.
TEST(HeaderEnvelope, MessagesThisProgramWritesDecodeAsTheParserDoes) {
    const std::vector<QString> subjects = {
        "PHONE: Caller 1\t555-0100",
        "URGENT: Jörg Müller\t+49 30 1234",
        "plain words",
        "",
        "  leading and trailing  ",
        "a very long subject that goes on and on well past the width of one header line so that it folds "
        "somewhere in the middle of it, and then some more words follow",
        "tabs\t\tand  double  blanks",
        "=?utf-8?b?notreally?= looks encoded",
        "control \x01 character",
        "ünïcödé all the way through a subject that is long enough to need several encoded words on lines",
        "quote \" and backslash \\ and comma , semicolon ;",
    };
    // The names cover what a written address has to protect: a comma that would otherwise separate
    // two addresses, inner quotes, letters outside ASCII, and no name at all.
    const std::vector<MimeAddress> people = {
        {"Bob Jones", "bob@mailroom.invalid"},  {"", "nobody@mailroom.invalid"},
        {"Jones, Bob", "bob@example.org"},      {"Jörg Müller", "joerg@example.org"},
        {"O'Brien \"Ace\"", "ace@example.org"}, {"Front Desk", "desk@mailroom.invalid"},
    };
    int decoded = 0, total = 0;
    for (const auto& subject : subjects) {
        for (std::size_t i = 0; i < people.size(); ++i) {
            MimeDraft d;
            d.subject = subject;
            d.from = people[i];
            // The two recipients are the next two people, wrapping round at the end: for i = 5
            // they are people 0 and 1. With six people the sender is never among the recipients,
            // so a mix-up of From and To shows.
            d.to = {people[(i + 1) % people.size()], people[(i + 2) % people.size()]};
            d.messageClass = "IPM.CallnoteSlip.PhoneMsg";
            d.body = "body";
            d.date = QDateTime::currentDateTime();
            ++total;
            // The bool adds 1 when the fast reader decoded the message and 0 when it declined. A
            // message decoded differently also adds 1, but has already failed the test.
            decoded += Agrees(BuildMessage(d), subject.toStdString() + " / " + people[i].name.toStdString());
        }
    }
    // Nearly all of them take the fast way; a few odd names may be left to the parser.
    EXPECT_GT(decoded, total * 3 / 4);

    // A plain ASCII phone message has no such allowance: if the fast reader declines this one, the
    // test fails even when the share above is met.
    MimeDraft phone;
    phone.subject = "PHONE: Caller 7\t555-0107";
    phone.from = {"Front Desk", "desk@mailroom.invalid"};
    phone.to = {{"Bob Jones", "bob@mailroom.invalid"}};
    phone.messageClass = "IPM.CallnoteSlip.PhoneMsg";
    phone.body = "x";
    EXPECT_TRUE(Agrees(BuildMessage(phone), "phone message"));
}

TEST(HeaderEnvelope, ForeignHeaderFormsAreDecodedAlikeOrDeclined) {
    // Each entry is a complete header block ending in its blank line, with LF or CR LF line ends.
    // A new form can be added without stating the expected text, since the parser's reading is the
    // reference.
    const std::vector<QByteArray> heads = {
        "Subject: =?UTF-8?Q?caf=C3=A9_au_lait?=\nFrom: a@b.c\nTo: d@e.f\n\n",
        "Subject: =?utf-8?b?w6k=?= =?utf-8?b?w6k=?=\nFrom: <a@b.c>\nTo: x@y.z, \"Q, R\" <q@r.s>\n\n",
        "Subject: =?iso-8859-1?q?caf=E9?=\nFrom: a@b.c\n\n",
        "Subject: raw \xc3\xa9 bytes\nFrom: a@b.c\n\n",
        "Subject: two\nSubject: subjects\nFrom: a@b.c\n\n",
        "Subject: folded\n  over\n\tlines\nFrom: A B\n <a@b.c>\n\n",
        "Subject: x\nFrom: group: a@b.c, d@e.f;\n\n",
        "Subject: x\nFrom: a@b.c (comment)\n\n",
        "Subject: x\nFrom: Name With  Two Blanks <a@b.c>\n\n",
        "Subject: x\r\nFrom: \"Quoted \\\"inner\\\"\" <a@b.c>\r\nTo: bob\r\n\r\n",
        "Subject: =?utf-8?b?bad base64?=\nFrom: a@b.c\n\n",
        "Subject: =?utf-8?q?broken=?=\nFrom: a@b.c\n\n",
        "Subject: =?utf-8?b?/w==?=\nFrom: a@b.c\n\n",
        "Subject: glued=?utf-8?q?x?=\nFrom: a@b.c\n\n",
        "From: only@sender.org\n\n",
        "Subject: x\nFrom: =?utf-8?q?J=C3=B6rg?= <j@x.y>\nTo: ,\n\n",
        "Subject: x\nFrom: a@b.c,\n\n",
        "Subject:\nFrom:\nTo:\nX-Message-Class:  IPM.Note \n\n",
        "Subject: URGENT: =?utf-8?q?J=C3=B6rg?=\t+49 =?utf-8?q?x?=  =?utf-8?q?y?= z\nFrom: a@b.c\n\n",
        "Subject: =?iso-8859-1?q?J=F6rg?= =?utf-8?q?x?=\nFrom: a@b.c\n\n",
        "Subject: =?iso-8859-1?q?J=F6rg?=\nFrom: =?iso-8859-1?b?SvZyZw==?= <j@x.y>\n\n",
        "\x00\x01binary: x\n\n",
        " Subject: continuation first\n\n",
        // Several senders, the first of them no address; punycode and other odd domains; addresses that are
        // none; To lists of different lengths.
        "Subject: x\nFrom: not an address, Bob <bob@b.c>\n\n",
        "Subject: x\nFrom: @, a@b.c\n\n",
        "Subject: x\nFrom: a@b.c, d@e.f\n\n",
        "Subject: x\nFrom: <>, a@b.c\n\n",
        "Subject: x\nFrom: Bob <bob@xn--mller-kva.example>\nTo: a@xn--bcher-kva.example\n\n",
        "Subject: x\nFrom: bob@xn--\nTo: a@xn--80ak6aa92e.com\n\n",
        "Subject: x\nFrom: bob@m\xc3\xbcller.example\n\n",
        "Subject: x\nFrom: Bob <bob>\nTo: <a@>\n\n",
        "Subject: x\nFrom: bob@@b.c\nTo: a@b@c\n\n",
        "Subject: x\nFrom: \"\" <>\nTo: <@b.c>\n\n",
        "Subject: x\nFrom: a@b.c\nTo: \n\n",
        "Subject: x\nFrom: a@b.c\nTo: one@b.c\n\n",
        "Subject: x\nFrom: a@b.c\nTo: one@b.c, two@b.c, three@b.c\n\n",
        "Subject: x\nFrom: a@b.c\nTo: one@b.c,,two@b.c\n\n",
        "Subject: x\nFrom: a@b.c\nTo: one@b.c\nTo: two@b.c\n\n",
        "Subject: x\nFrom: a@b.c\nTo: \"a, b\" <ab@b.c>, c <c@d>\n\n",
        "Subject: x\nFrom: a@b.c\nTo: one@b.c, not an address\n\n",
        "Subject: x\nFrom: a@b.c\nFrom: second@b.c\n\n",
        "Subject: x\nFrom: A <a@b.c> trailing\n\n",
        "Subject: x\nFrom: a@[127.0.0.1]\n\n",
        "Subject: x\nFrom: \"a@b.c\" <x@y.z>\n\n",
        // What the differential fuzzer found the two read differently.
        "Subject: x\nFrom:. <two@b.c>, three@b.c\n\n",
        "Subject: x\nFrom:  ba.@c\n\n",
        "Subject: =?utf-8?q?J=C3?=\nFrom: a@b.c\n\n",
        "Subject: =?utf-8?q?=EF=BB=BFx?=\nFrom: a@b.c\n\n",
        "Subject: x\nFrom: A B\n B\n <a@b.c>\n\n",
        "Subject: x\nFrom: no\n an address Bob <b@b.c>\n\n",
        "Subject: x\nFrom: =?utf-8?q?:J=C3=B6rg?= <j@x.y>\n\n",
        "Subject: x\nFrom: a@b.c\nTo: \"a,\n b\" <c@d.e>, f@g.h\n\n",
        "Subject: x\nFrom: a@b.c\nX-Message-Class: IPM.x =?utf-8?q?y?=\n\n",
        "Subject: x\nX`y: z\nFrom: a@b.c\n\n",
        "Subject: a =?utf-8?q?J=C2=B9rg?J=C2=B9rg?= b\nFrom: a@b.c\n\n",
        "Subject: =?utf-8?q?J=C2=B9rg?= =?utf-8?q?J=C2=B9rg?J=C2=B9rg?=\nFrom: a@b.c\n\n",
    };
    // The result is dropped on purpose: the fast reader may decline any of these forms, and only a
    // differing decode fails. The raw header text serves as the failure label.
    for (const auto& h : heads)
        Agrees(h, h.toStdString());
}

TEST(HeaderEnvelope, FixtureMailsDecodeAsTheParserDoes) {
    const QDir data(CALLNOTE_MAIL_TESTDATA);
    const auto names = data.entryList({"*.eml"}, QDir::Files);
    // Without this check a wrong or empty data folder would leave the loop with nothing to do, and
    // the test would pass having compared nothing.
    ASSERT_FALSE(names.isEmpty());
    for (const auto& name : names) {
        QFile f(data.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The whole mail goes in, body included; Agrees cuts it down to the header block itself.
        Agrees(f.readAll(), name.toStdString());
    }
}

} // namespace

#include "platform/mailkit/Records.h"

namespace {

// Compares the two overloads of DateReceivedText, one taking milliseconds since the epoch and one
// a QDateTime, so the expected text comes from Qt and not from a table.
TEST(ReceivedDate, TheFastTextIsTheQtText) {
    // Around the turns of summer time in a few zones, the epoch, and odd seconds.
    const std::vector<qint64> times = {0,
                                       999,
                                       1000,
                                       -1,
                                       1711846799000,
                                       1711846800000,
                                       1711850400000,
                                       1729990799999,
                                       1729990800000,
                                       1735084800000,
                                       1798160677123,
                                       946684799999,
                                       4102444800000};
    // The zone is process-wide state, so the old value is kept to be put back for the tests that
    // run after this one.
    const QByteArray before = qgetenv("TZ");
    // Lord Howe shifts its clock by half an hour, not a whole one, and Kolkata lies at a half-hour
    // offset, so code that assumes whole hours fails here.
    for (const char* zone : {"UTC", "Europe/Berlin", "America/New_York", "Australia/Lord_Howe", "Asia/Kolkata"}) {
        qputenv("TZ", zone);
        // The C library must be told to read TZ again after the change.
        tzset();
        // The deltas reach the last millisecond of a minute and of an hour, and so step over a
        // clock change. In Berlin 1711846799000 is 01:59:59, and one second later it is 03:00:00.
        // The time -1 lies before the epoch, where rounding toward zero would pick the wrong
        // minute.
        for (qint64 ms : times)
            for (qint64 delta : {0LL, 59999LL, 60000LL, 3599999LL})
                EXPECT_EQ(DateReceivedText(ms + delta).toStdString(),
                          DateReceivedText(QDateTime::fromMSecsSinceEpoch(ms + delta)).toStdString())
                    << zone << " " << ms + delta;
    }
    // An unset TZ must be unset again, because an empty value does not mean the system's own zone.
    if (before.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", before);
    // Needed once more, or the C library would keep the last zone of the loop.
    tzset();
}

} // namespace
