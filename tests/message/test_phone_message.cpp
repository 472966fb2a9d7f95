/*
 * Checks how a phone message is turned into a mail's subject and body and read back, and how list
 * entries, clock times and forwarding notes are worded. Example and ExampleText are two sides of
 * one message: building must give the text and parsing the message, so a change of layout has to
 * hold in both directions. Tables with fixed answers are backed by round trips through both
 * functions and by random texts. The clock test changes Qt's default locale, which the whole
 * process shares, and puts it back.
 */
#include "message/PhoneMessage.h"
#include "tests/support/TestWorld.h"

#include <QLocale>
#include <chrono>
#include <initializer_list>
#include <iterator>
#include <random>

using namespace callnote;
using namespace callnote::message;

namespace {

class PhoneMessageTest : public tests::TestWorld {};

// The order of the members counts: designated initialisers must follow it, and the first parsing
// case fills them by position. A member left out stays an empty string.
struct Fields {
    const char* date = "";
    const char* time = "";
    const char* to = "";
    const char* name = "";
    const char* company = "";
    const char* phone = "";
    const char* note = "";
};

// `checked` lists box indexes from 0 to 9, so {0, 2} ticks the first and third box. The sender is
// a separate argument because the body text does not carry it.
PhoneMessage Make(const Fields& f, std::initializer_list<int> checked = {}, const char* sender = "") {
    PhoneMessage m;
    m[Date] = QString::fromUtf8(f.date);
    m[Time] = QString::fromUtf8(f.time);
    m[To] = QString::fromUtf8(f.to);
    m[CallerName] = QString::fromUtf8(f.name);
    m[Company] = QString::fromUtf8(f.company);
    m[Phone] = QString::fromUtf8(f.phone);
    m[Note] = QString::fromUtf8(f.note);
    for (int i : checked)
        m.actions[i] = true;
    m.sender = QString::fromUtf8(sender);
    return m;
}

// A ticked box shows as its digit and an empty one as a dot, so boxes 0 and 2 give "0.2.......".
// One character per box is enough only up to ten boxes.
std::string Show(const PhoneMessage& m) {
    std::string out;
    for (int f = Date; f <= Note; ++f)
        out += "[" + m.fields[f].toStdString() + "]";
    out += " actions ";
    for (int i = 0; i < ActionBoxCount; ++i)
        out += m.actions[i] ? char('0' + i) : '.';
    return out + " by [" + m.sender.toStdString() + "]";
}

const PhoneMessage Example = Make({.date = "12/21/95",
                                   .time = "3:05 PM",
                                   .to = "Jane Roe",
                                   .name = "John Doe",
                                   .company = "Acme Tools",
                                   .phone = "555-0100",
                                   .note = "Re order 12"},
                                  {0, 2});

// Boxes 0 and 2 appear twice, by name and as the digits in [02]. The digits are what the parser
// goes by: in the tests below, an action line with a name but no bracket ticks nothing.
const QString ExampleText = QStringLiteral("CALLNOTE\r\n"
                                           "\r\n"
                                           "TO:\t\tJane Roe\r\n"
                                           "DATE:\t\t12/21/95\t3:05 PM\r\n"
                                           "NAME:\t\tJohn Doe\r\n"
                                           "OF:\t\tAcme Tools\r\n"
                                           "PHONE:\t\t555-0100\r\n"
                                           "ACTION:\t\tTelephoned\r\n"
                                           "\t\tPlease Call\r\n"
                                           "\t\t[02]\r\n"
                                           "MESSAGE:\tRe order 12");

// A name is the caption without the & that marks its shortcut letter. Boxes 1 and 6 have different
// captions but the same name, Returned Call, so a name cannot tell which box was ticked.
TEST_F(PhoneMessageTest, ActionCaptionsAndNames) {
    const char* table[][2] = {
        {"Te&lephoned", "Telephoned"},      {"&Returned Call", "Returned Call"},
        {"Ple&ase Call", "Please Call"},    {"&Will Call Back", "Will Call Back"},
        {"&Stopped By", "Stopped By"},      {"&Urgent", "Urgent"},
        {"Returned Call", "Returned Call"}, {"Left Message", "Left Message"},
        {"Try Again", "Try Again"},         {"Forwarded", "Forwarded"},
    };
    for (int i = 0; i < ActionBoxCount; ++i) {
        EXPECT_EQ(ActionCaption(i), table[i][0]) << i;
        EXPECT_EQ(ActionName(i), table[i][1]) << i;
    }
    EXPECT_EQ(ActionCaption(-1), "");
    EXPECT_EQ(ActionName(10), "");
}

// Only box 5, Urgent, shows in the subject, as "! " before the name: boxes 0, 5 and 9 together
// still give one mark. The tab before the phone number is there even when both values are empty,
// so the two can still be told apart.
TEST_F(PhoneMessageTest, SubjectLayout) {
    struct Case {
        PhoneMessage msg;
        const char* expected;
    } cases[] = {
        {Example, "PHONE: John Doe\t555-0100"},
        {Make({.name = "Ann", .phone = "1234"}, {5}), "PHONE: ! Ann\t1234"},
        {Make({}), "PHONE: \t"},
        {Make({.name = "Zoë", .phone = ""}, {0, 5, 9}), "PHONE: ! Zoë\t"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildSubject(c.msg), QString::fromUtf8(c.expected));
}

// The first ticked box stands on the ACTION line, the others on lines of their own behind two
// tabs, and the digits close the list: boxes 5 and 7 give Urgent, Left Message and [57]. With no
// box, [] stands on the ACTION line itself. No line break is added after the note.
TEST_F(PhoneMessageTest, TextLayoutByteForByte) {
    struct Case {
        const char* name;
        PhoneMessage msg;
        // Line feeds, carriage returns and pairs of them in a note all come out as \r\n; the other
        // values go in unchanged, with their blanks, tabs and semicolons.
        QString expected;
    } cases[] = {
        {"example", Example, ExampleText},
        {"nothing filled in", Make({}),
         "CALLNOTE\r\n\r\nTO:\t\t\r\nDATE:\t\t\t\r\nNAME:\t\t\r\nOF:\t\t\r\nPHONE:\t\t\r\nACTION:\t\t[]\r\nMESSAGE:\t"},
        {"urgent and left message", Make({.name = "Ann", .note = "x"}, {5, 7}),
         "CALLNOTE\r\n\r\nTO:\t\t\r\nDATE:\t\t\t\r\nNAME:\t\tAnn\r\nOF:\t\t\r\nPHONE:\t\t\r\n"
         "ACTION:\t\tUrgent\r\n\t\tLeft Message\r\n\t\t[57]\r\nMESSAGE:\tx"},
        {"every box", Make({}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
         "CALLNOTE\r\n\r\nTO:\t\t\r\nDATE:\t\t\t\r\nNAME:\t\t\r\nOF:\t\t\r\nPHONE:\t\t\r\n"
         "ACTION:\t\tTelephoned\r\n\t\tReturned Call\r\n\t\tPlease Call\r\n\t\tWill Call Back\r\n\t\tStopped By\r\n"
         "\t\tUrgent\r\n\t\tReturned Call\r\n\t\tLeft Message\r\n\t\tTry Again\r\n\t\tForwarded\r\n"
         "\t\t[0123456789]\r\nMESSAGE:\t"},
        {"note lines", Make({.note = "one\ntwo\r\nthree\rfour\n"}),
         "CALLNOTE\r\n\r\nTO:\t\t\r\nDATE:\t\t\t\r\nNAME:\t\t\r\nOF:\t\t\r\nPHONE:\t\t\r\nACTION:\t\t[]\r\n"
         "MESSAGE:\tone\r\ntwo\r\nthree\r\nfour\r\n"},
        {"values unchanged", Make({.date = " 1/2/03 ", .to = "a;b", .name = "A\tB", .company = "Über & Co"}, {9}),
         "CALLNOTE\r\n\r\nTO:\t\ta;b\r\nDATE:\t\t 1/2/03 \t\r\nNAME:\t\tA\tB\r\nOF:\t\tÜber & Co\r\nPHONE:\t\t\r\n"
         "ACTION:\t\tForwarded\r\n\t\t[9]\r\nMESSAGE:\t"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildMessageText(c.msg), c.expected) << c.name;
}

TEST_F(PhoneMessageTest, ParsingReadsEveryField) {
    struct Case {
        const char* name;
        // A label counts at the start of a line, and the first such line wins: of PHONE: 1 and
        // PHONE: 2 the 1 stays. After MESSAGE: the rest belongs to the note, labels included.
        // Leading tabs are skipped, so an empty date lets "3:05 PM" slide into the date field. The
        // fields before the note end with their line, so DATE: followed by a line break stays
        // empty.
        QString text;
        // Boxes come from the digits in a closed bracket between ACTION: and the note. In [x5y55
        // ٣] the letters, the repeats and the digit outside 0 to 9 change nothing, which leaves
        // box 5. A bracket closed only inside the note, or digits in front of the label, tick
        // none.
        PhoneMessage expected;
    } cases[] = {
        {"example", ExampleText,
         Make({"12/21/95", "3:05 PM", "Jane Roe", "John Doe", "Acme Tools", "555-0100", "Re order 12"}, {0, 2},
              "Mary Major")},
        {"line feeds only", QString(ExampleText).replace("\r\n", "\n"),
         [] {
             PhoneMessage m = Example;
             m.sender = "Mary Major";
             return m;
         }()},
        {"carriage returns only", QString(ExampleText).replace("\r\n", "\r"),
         [] {
             PhoneMessage m = Example;
             m.sender = "Mary Major";
             return m;
         }()},
        {"no box", "ACTION:\t\t[]\r\nMESSAGE:\tx", Make({.note = "x"}, {}, "Mary Major")},
        {"urgent and left message", "ACTION:\t\tUrgent\r\n\t\tLeft Message\r\n\t\t[57]\r\nMESSAGE:\t",
         Make({}, {5, 7}, "Mary Major")},
        {"phone line last, no line break", "CALLNOTE\r\n\r\nTO:\t\tJane\r\nPHONE:\t\t555-0100",
         Make({.to = "Jane"}, {}, "Mary Major")},
        {"empty date", "DATE:\t\t\t3:05 PM\r\n", Make({.date = "3:05 PM"}, {}, "Mary Major")},
        {"line break right after the label", "DATE:\r\n\t\t12/21/95\r\nNAME:\r\nJohn\r\n", Make({}, {}, "Mary Major")},
        {"date and time with more tabs", "DATE:\t\t1/2/03\t4:05 AM\textra\r\n",
         Make({.date = "1/2/03", .time = "4:05 AM"}, {}, "Mary Major")},
        {"labels inside the note are the note's", "MESSAGE:\tcall PHONE: 999 now\r\nPHONE:\t\t555\r\n",
         Make({.note = "call PHONE: 999 now\nPHONE:\t\t555\n"}, {}, "Mary Major")},
        {"labels inside a value are the value's",
         "OF:\t\tACME PHONE: 1-800-FAKE\r\nNAME:\t\tVOICE MESSAGE: LEFT\r\nTO:\t\tx ACTION:\t\t[5]\r\n",
         Make({.to = "x ACTION:\t\t[5]", .name = "VOICE MESSAGE: LEFT", .company = "ACME PHONE: 1-800-FAKE"}, {},
              "Mary Major")},
        {"a label counts on the first line it starts", "PHONE:\t\t1\r\nPHONE:\t\t2\r\n\t\tPHONE:\t\t3\r\n",
         Make({.phone = "1"}, {}, "Mary Major")},
        {"no labels", "just some words", Make({}, {}, "Mary Major")},
        {"no line breaks: only the first label starts a line",
         "TO:\t\tJane DATE:\t\t1/1/95 NAME:\t\tX ACTION:\t\t[3] MESSAGE:\thi", Make({}, {}, "Mary Major")},
        {"bracket never closed", "ACTION:\t\t[05\r\nMESSAGE:\tx", Make({.note = "x"}, {}, "Mary Major")},
        {"bracket closed in the note", "ACTION:\t\t[05\r\nMESSAGE:\tx]", Make({.note = "x]"}, {}, "Mary Major")},
        {"codes in the note", "ACTION:\t\t\r\nMESSAGE:\t[57]", Make({.note = "[57]"}, {}, "Mary Major")},
        {"no bracket at all", "ACTION:\t\tUrgent\r\nMESSAGE:\tx", Make({.note = "x"}, {}, "Mary Major")},
        {"closing before opening", "ACTION:\t\t]05[", Make({}, {}, "Mary Major")},
        {"codes before the action label", "[05] ACTION:\t\t", Make({}, {}, "Mary Major")},
        {"letters and repeats in the codes", "ACTION:\t\t[x5y55 ٣]", Make({}, {5}, "Mary Major")},
        {"note keeps its lines and loses leading tabs", "MESSAGE:\t\t\tfirst\r\n\tsecond\r\n\r\n",
         Make({.note = "first\n\tsecond\n\n"}, {}, "Mary Major")},
    };
    for (const auto& c : cases) {
        const PhoneMessage got = ParseMessageText(c.text, "Mary Major");
        EXPECT_EQ(got, c.expected) << c.name << "\n got      " << Show(got) << "\n expected " << Show(c.expected);
    }
}

TEST_F(PhoneMessageTest, AwkwardValuesSurviveARoundTrip) {
    // The notes use bare line feeds because the text carries \r\n and the parser gives back \n, so
    // a note with \r\n would not compare equal. The bracket in Smith & Sons [Ltd] ticks no box, as
    // digits are looked for only in the action part.
    const PhoneMessage cases[] = {
        Example,
        Make({}),
        Make({}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
        Make({.date = "2024-02-29",
              .time = "12:00 AM",
              .to = "Jane Roe;Bob",
              .name = "O'Brien, \"Pat\"",
              .company = "Smith & Sons [Ltd]",
              .phone = "+1 (555) 010-0100 x12"},
             {1, 6}),
        Make({.name = "tab\tinside", .company = "trailing tab\t", .phone = " blanks "}),
        Make({.name = "Zoë Ångström", .company = "山田株式会社", .phone = "☎ 555", .note = "Grüße 😀\nüber"}, {8}),
        Make({.note = "line one\nline two\n\nline four after an empty one"}),
        Make({.note = "ends with line breaks\n\n"}),
        Make({.note = "\n starts with a line break"}),
        Make({.note = "labels inside: TO:\t\tx\nDATE:\t\ty\tz\nNAME: PHONE: OF: ACTION:\t\t[9]\nMESSAGE:\tagain"}, {2}),
        Make({.note = "tab\tin\tthe middle and at the end\t"}),
        // Labels inside the values: read as text, never as the field they name.
        Make({.company = "ACME PHONE: 1-800-FAKE", .phone = "555-0100"}),
        Make({.company = "VOICE MESSAGE: LEFT", .note = "the real note"}),
        Make({.to = "Eve ACTION:\t\t[5]", .name = "Bob DATE:\t\t1/1/99\t1:00 AM", .company = "OF: NAME: TO:"}, {2}),
        Make({.name = "MESSAGE:", .company = "PHONE:", .phone = "OF:", .note = "MESSAGE:\tnote"}),
    };
    for (const auto& msg : cases) {
        const PhoneMessage back = ParseMessageText(BuildMessageText(msg), msg.sender);
        EXPECT_EQ(back, msg) << "\n got      " << Show(back) << "\n expected " << Show(msg);
    }

    // What the layout cannot carry: leading tabs of the note, and a caller name past its first line.
    const PhoneMessage lossy = Make({.name = "Ann\nSmith", .note = "\t\tindented"});
    const PhoneMessage back = ParseMessageText(BuildMessageText(lossy), "");
    EXPECT_EQ(back[CallerName], "Ann");
    EXPECT_EQ(back[Note], "indented");
}

// A second tab ends the phone number, so Bob, 1 and 2 give the phone 1. A "!" after the prefix
// sets the urgent flag and is not part of the name. Where the prefix stands further in, seven
// characters still go from the start: "Re: PHONE: Ann" leaves "NE: Ann".
TEST_F(PhoneMessageTest, ListEntries) {
    struct Case {
        const char* subject;
        // The year shows the third and fourth characters of its part, so 1995 gives 95 and, with
        // no slashes at all, yesterday gives //st. Five blanks follow in each case. A time that is
        // not valid, such as 25:61 or 009:07, is kept as it stands.
        const char* received;
        ListEntry expected;
    } cases[] = {
        {"PHONE: John Doe\t555-0100", "1995/12/21 14:05", {"John Doe", "555-0100", "12/21/95     2:05 P", false}},
        {"PHONE: ! Ann\t1234", "1995/12/21 00:30", {"Ann", "1234", "12/21/95     12:30 A", true}},
        {"PHONE: Bob\t1\t2", "2024/01/05 12:00", {"Bob", "1", "01/05/24     12:00 P", false}},
        {"PHONE: Ann", "2024/01/05 09:07", {"Ann", "", "01/05/24     9:07 A", false}},
        {"Ann\t1234", "2024/01/05 23:59", {"Ann", "1234", "01/05/24     11:59 P", false}},
        {"Re: PHONE: Ann\t1", "2024/01/05 13:00", {"NE: Ann", "1", "01/05/24     1:00 P", false}},
        {"PHONE: !", "2024/01/05 13:00", {"", "", "01/05/24     1:00 P", true}},
        {"PHONE: ! Zoë\t☎ 5", "2024/01/05 13:00", {"Zoë", "☎ 5", "01/05/24     1:00 P", true}},
        {"PHONE: x\t1", "1995/12/21", {"x", "1", "12/21/95     ", false}},
        {"PHONE: x\t1", "1995/12/21 late", {"x", "1", "12/21/95     late", false}},
        {"PHONE: x\t1", "1995/12/21 25:61", {"x", "1", "12/21/95     25:61", false}},
        {"PHONE: x\t1", "1995/12/21 009:07", {"x", "1", "12/21/95     009:07", false}}, // three digits
        {"PHONE: x\t1", "yesterday", {"x", "1", "//st     ", false}},
        {"", "", {"", "", "//     ", false}},
    };
    for (const auto& c : cases) {
        const ListEntry got = ParseListEntry(QString::fromUtf8(c.subject), c.received);
        EXPECT_EQ(got, c.expected) << c.subject << " / " << c.received << ": [" << got.caller.toStdString() << "]["
                                   << got.phone.toStdString() << "][" << got.received.toStdString() << "]";
    }
}

TEST_F(PhoneMessageTest, ClockTimeIsEnglishInEveryLocale) {
    // A default-constructed QLocale copies the current default, so this remembers it for the end
    // of the test. The checks in between are EXPECT and not ASSERT: an early return would leave
    // the Arabic locale set for the tests that follow.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    struct Case {
        int h, m;
        const char* full;
        const char* oneLetter;
    } cases[] = {
        {0, 0, "12:00 AM", "12:00 A"},  {0, 30, "12:30 AM", "12:30 A"}, {9, 7, "9:07 AM", "9:07 A"},
        {12, 0, "12:00 PM", "12:00 P"}, {15, 5, "3:05 PM", "3:05 P"},   {23, 59, "11:59 PM", "11:59 P"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatClockTime(QTime(c.h, c.m)), c.full);
        EXPECT_EQ(FormatClockTime(QTime(c.h, c.m), true), c.oneLetter);
    }
    EXPECT_EQ(ParseListEntry("PHONE: a\tb", "1995/12/21 14:05").received, "12/21/95     2:05 P");
    QLocale::setDefault(saved);
}

// The outgoing note names who forwards, the local one who receives. Names go to capitals, also
// beyond ASCII as in ZOË, while the note's own text is unchanged. The two blanks stay even when
// the note is empty.
TEST_F(PhoneMessageTest, ForwardNotes) {
    const ForwardedNotes notes = ForwardNote("jane roe", "Bob", "Call back");
    EXPECT_EQ(notes.outgoing, "FORWARDED FROM JANE ROE.  Call back");
    EXPECT_EQ(notes.local, "FORWARDED TO BOB.  Call back");

    const ForwardedNotes several = ForwardNote("Zoë", "Ann; bob smith", "");
    EXPECT_EQ(several.outgoing, "FORWARDED FROM ZOË.  ");
    EXPECT_EQ(several.local, "FORWARDED TO ANN; BOB SMITH.  ");
}

// Random texts made of the pieces the parser looks for, line breaks of every kind and arbitrary
// characters (lone surrogates included) never crash it, and its results keep their shape.
TEST_F(PhoneMessageTest, RandomTextsNeverBreakTheParsers) {
    const QString pieces[] = {"DATE:",    "TIME:",
                              "TO:",      "NAME:",
                              "OF:",      "PHONE:",
                              "MESSAGE:", "ACTION:",
                              "PHONE: ",  "CALLNOTE",
                              "[",        "]",
                              "!",        "! ",
                              "\r\n",     "\r",
                              "\n",       "\t",
                              "\t\t",     "/",
                              ":",        " ",
                              "0",        "5",
                              "9",        "1995/12/21 14:05",
                              "x",        "é",
                              "😀"};
    // The seed is fixed and the C++ standard defines the sequence of mt19937, so a failing round
    // can be repeated by running the test again.
    std::mt19937 rng(12345);
    const auto started = std::chrono::steady_clock::now();
    for (int round = 0; round < 3000; ++round) {
        QString text;
        const int length = int(rng() % 60);
        for (int i = 0; i < length; ++i) {
            if (rng() % 5 == 0)
                text += QChar(char16_t(rng() % 0x10000));
            else
                text += pieces[rng() % std::size(pieces)];
        }
        const PhoneMessage m = ParseMessageText(text, "S");
        ASSERT_EQ(m.sender, "S");
        for (const Field f : {Date, Time, To, CallerName, Company, Phone}) {
            ASSERT_FALSE(m[f].contains(u'\r') || m[f].contains(u'\n')) << round;
            ASSERT_FALSE(m[f].startsWith(u'\t')) << round;
        }
        ASSERT_FALSE(m[Note].contains(u'\r')) << round;
        if (!text.contains("ACTION:")) {
            // The inner parentheses keep the comma in the array type from being taken as a
            // separator of the macro's arguments.
            ASSERT_EQ(m.actions, (std::array<bool, ActionBoxCount>{})) << round;
        }

        // The check for an empty text avoids a modulo by zero. The cut falls before the last
        // character at the latest, so the first half may be empty but the second is not, unless
        // the text is.
        const qsizetype cut = text.isEmpty() ? 0 : qsizetype(rng() % text.size());
        const ListEntry e = ParseListEntry(text.left(cut), text.mid(cut));
        ASSERT_TRUE(e.received.contains("     ")) << round;
        ASSERT_FALSE(e.phone.contains(u'\t')) << round;

        // Values the layout can carry come back exactly.
        PhoneMessage sent;
        // Gives zero to seven lower-case letters, so empty values are part of the round trip too,
        // and none holds a tab or line break that the layout could not return.
        auto word = [&] {
            QString w;
            for (int i = int(rng() % 8); i > 0; --i)
                w += QChar(char16_t(u'a' + rng() % 26));
            return w;
        };
        for (const Field f : {Date, Time, To, CallerName, Company, Phone})
            sent[f] = word();
        sent[Date] += u'd'; // an empty date hands the time to the date field
        // When the first word is empty the note begins with a line feed, not a tab, so the parser
        // drops nothing from its front.
        sent[Note] = word() + "\n" + word() + "\t" + word();
        for (auto& a : sent.actions)
            a = rng() % 2;
        ASSERT_EQ(ParseMessageText(BuildMessageText(sent), {}), sent) << Show(sent);
    }
    // Bounds the time for all 3000 rounds together, so a parser that became very slow on such
    // texts would show here.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

} // namespace
