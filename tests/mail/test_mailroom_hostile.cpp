// Messages made to stop the reader, delivered into a mailroom: each is listed as a row and opened as a
// plain text saying why it was not read, and none is parsed or read past the limits (how fast that is
// and how much memory it takes: bench_hostile).

#include "platform/mailkit/Limits.h"
#include "platform/mailroom/Maildir.h"
#include "tests/mail/Crafted.h"
#include "tests/mail/MailroomFixture.h"

using namespace callnote;
using namespace callnote::mail;
using namespace callnote::tests;

namespace {

class MailroomHostile : public MailroomFixture {};

TEST_F(MailroomHostile, CraftedMessagesAreRowsWithAReason) {
    int n = 0;
    for (const crafted::Crafted& c : crafted::Table()) {
        SCOPED_TRACE(c.what);
        const QString file = room + "/bob/new/" + QString::number(++n) + ".crafted.host";
        ASSERT_TRUE(crafted::Write(c, file));
        Desk bob = LogOn("bob");
        const QStringList ids = Ids(bob);
        ASSERT_EQ(ids.size(), 1);
        const Read row = ReadMail(bob, ids[0], MAPI_ENVELOPE_ONLY | MAPI_PEEK);
        ASSERT_EQ(row.rc, SUCCESS_SUCCESS);
        const Read open = ReadMail(bob, ids[0], 0);
        ASSERT_EQ(open.rc, SUCCESS_SUCCESS);
        if (*c.refusal) {
            EXPECT_TRUE(open.message.Subject.endsWith(c.refusal)) << open.message.Subject.toStdString();
            EXPECT_TRUE(open.message.NoteText.startsWith("This message was not opened: "))
                << open.message.NoteText.left(200).toStdString();
            if (c.sparseBytes > 0 || c.bytes.size() > platform::mailkit::MaxMessageBytes) {
                EXPECT_TRUE(row.message.Subject.endsWith("(message too large)")) << row.message.Subject.toStdString();
            }
            // A refused message is not rebuilt by a save.
            QString id = ids[0];
            MapiMessage m = open.message;
            EXPECT_EQ(bob->MAPISaveMail(bob.session, 0, m, {MapiRecipDesc{}}, {MapiFileDesc{}}, 0, 0, id),
                      MAPI_E_FAILURE);
        } else {
            EXPECT_TRUE(open.message.Subject.startsWith("PHONE: ")) << open.message.Subject.toStdString();
            EXPECT_TRUE(open.message.NoteText.contains("MESSAGE:")) << open.message.NoteText.toStdString();
        }
        EXPECT_EQ(bob->MAPIDeleteMail(bob.session, 0, ids[0], 0, 0), SUCCESS_SUCCESS);
        EXPECT_TRUE(Ids(bob).isEmpty());
    }
}

// The limits leave every message Callnote writes alone, including a long note of many lines.
TEST_F(MailroomHostile, OrdinaryMessagesPassTheDoor) {
    Desk alice = LogOn("alice");
    QString note;
    for (int i = 0; i < 500; ++i)
        note += QString("line %1 of a long note, with some words to make it longer than most\r\n").arg(i);
    ASSERT_EQ(Send(alice, {To("bob")}, "PHONE: long note", note), SUCCESS_SUCCESS);
    Desk bob = LogOn("bob");
    const QStringList ids = Ids(bob);
    ASSERT_EQ(ids.size(), 1);
    const Read open = ReadMail(bob, ids[0], 0);
    ASSERT_EQ(open.rc, SUCCESS_SUCCESS);
    EXPECT_EQ(open.message.Subject, "PHONE: long note");
    EXPECT_EQ(open.message.NoteText, note);
}

TEST(MessageLimits, CheckCountsLinesAndParts) {
    using namespace platform::mailkit;
    EXPECT_EQ(CheckMessage("a\nb\n", 4), Refusal::None);
    EXPECT_EQ(CheckMessage("a\nb\n", MaxMessageBytes + 1), Refusal::TooLarge);
    EXPECT_EQ(CheckMessage(QByteArray(MaxLineBytes, 'x') + "\r\n", 0), Refusal::None);
    EXPECT_EQ(CheckMessage(QByteArray(MaxLineBytes + 1, 'x'), 0), Refusal::LineTooLong);
    EXPECT_EQ(CheckMessage(QByteArray(MaxLineBytes + 1, 'x') + "\r", 0), Refusal::LineTooLong);
    QByteArray parts;
    for (int i = 0; i < MaxParts; ++i)
        parts += "Content-Type: text/plain\n";
    EXPECT_EQ(CheckMessage(parts, 0), Refusal::None);
    EXPECT_EQ(CheckMessage(parts + "CONTENT-TYPE: text/plain\n", 0), Refusal::TooManyParts);
    EXPECT_EQ(CheckMessage(parts + "X-Content-Type: text/plain\n", 0), Refusal::None);
    EXPECT_EQ(RefusedSubject("PHONE: Bob", Refusal::TooLarge), "PHONE: Bob (message too large)");
    EXPECT_EQ(RefusedSubject("", Refusal::TooLarge), "(message too large)");
}

} // namespace
