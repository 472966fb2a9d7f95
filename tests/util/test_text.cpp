/*
 * Runs the string helpers through tables of input and expected result, with the edge cases beside
 * the ordinary ones. GetToken picks one field by number, while NextToken walks a list through a
 * position that the caller keeps between calls. The fixture matters for NextToken, which shows a
 * message box on a bad position: the prompt layer in test mode answers it and records its text.
 */
#include "tests/support/TestWorld.h"
#include "util/Prompt.h"
#include "util/Text.h"

using namespace callnote;
using namespace callnote::util;

namespace {

class TextTest : public tests::TestWorld {};

// Fields and start positions count from 1, and 0 counts as 1. In "a,,b" field 2 is empty but
// present, while field 4 does not exist and gives the default. A delimiter at the very start does
// not split: ",a" is one field. An empty delimiter stands for a blank.
TEST_F(TextTest, GetTokenCases) {
    struct Case {
        const char* text;
        int n;
        const char* delimiter;
        int start;
        const char* expected;
    } cases[] = {
        {"a,,b", 1, ",", 1, "a"},
        {"a,,b", 2, ",", 1, ""},
        {"a,,b", 3, ",", 1, "b"},
        {"a,,b", 4, ",", 1, "<def>"},
        {"a,,b", 0, ",", 1, "a"},
        {"a,,b", 1, ",", 0, "a"},
        {"a,,b", 1, ",", 5, "<def>"},
        {"", 1, ",", 1, "<def>"},
        {"abc", 1, ",", 1, "abc"},
        {"abc", 2, ",", 1, "<def>"},
        {",a", 1, ",", 1, ",a"},
        {",a", 2, ",", 1, "<def>"},
        {"a,", 2, ",", 1, ""},
        {"John Doe\t555-0100", 1, "\t", 1, "John Doe"},
        {"John Doe\t555-0100", 2, "\t", 1, "555-0100"},
        {"x y z", 2, "", 1, "y"},
        {"12/21/95\t3:05 PM\textra", 2, "\t", 1, "3:05 PM"},
        {"1995/12/21", 2, "/", 1, "12"},
        {"1995/12/21", 3, "/", 1, "21"},
        {"1995/12", 3, "/", 1, "<def>"},
    };
    // The default "<def>" cannot be mistaken for an empty field, so the two outcomes stay apart.
    for (const auto& c : cases)
        EXPECT_EQ(GetToken(c.text, c.n, c.delimiter, c.start, "<def>"), QString::fromUtf8(c.expected))
            << '"' << c.text << "\" field " << c.n;
}

TEST_F(TextTest, NextTokenWalksAList) {
    struct Case {
        const char* text;
        const char* delimiter;
        // Positions count from 1 and 0 means the walk is over. In "x;y;" the first call returns x
        // and moves to 3, the second returns y and moves to 5, past the end; the third then gives
        // an empty token and 0.
        std::vector<std::pair<const char*, int>> steps; // token, position after it
    } cases[] = {
        {"x;y", ";", {{"x", 3}, {"y", 0}}}, {"x;y;", ";", {{"x", 3}, {"y", 5}, {"", 0}}},
        {";x", ";", {{"", 2}, {"x", 0}}},   {"Jane Roe;Bob;", ";", {{"Jane Roe", 10}, {"Bob", 14}, {"", 0}}},
        {"alone", ";", {{"alone", 0}}},     {"", ";", {{"", 0}}},
    };
    for (const auto& c : cases) {
        int position = 1;
        for (const auto& [token, after] : c.steps) {
            EXPECT_EQ(NextToken(position, c.text, c.delimiter), QString::fromUtf8(token)) << c.text;
            EXPECT_EQ(position, after) << c.text << " after " << token;
        }
    }

    // A position past the end finishes quietly. No answer is queued, so a message box here would
    // fail the test in TearDown.
    int beyond = 9;
    EXPECT_EQ(NextToken(beyond, "x;y", ";"), "");
    EXPECT_EQ(beyond, 0);
}

TEST_F(TextTest, NextTokenReportsABadPositionAndEndsTheWalk) {
    for (int bad : {0, -3}) {
        // The error box takes this answer; TakeAsked below empties the record, so the second round
        // again sees one question.
        prompts::QueueAnswer(Answer::Ok);
        int position = bad;
        EXPECT_EQ(NextToken(position, "x;y", ";"), "");
        EXPECT_EQ(position, 0);
        const auto asked = prompts::TakeAsked();
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].text.startsWith("Error In String Token Procedure.  ")) << asked[0].text.toStdString();
        EXPECT_GT(asked[0].text.size(), QString("Error In String Token Procedure.  ").size());
        EXPECT_EQ(asked[0].buttons, Buttons::Ok);
        EXPECT_EQ(asked[0].icon, Icon::None);
    }
}

// Removing "ab" from "aabb" leaves "ab", which goes too. With "-" the same start gives "xa-bx",
// where no new "ab" forms. A replacement that contains the searched text is put in once per
// original occurrence.
TEST_F(TextTest, ReplaceAllCases) {
    struct Case {
        const char* text;
        const char* searched;
        const char* replacement;
        const char* expected;
    } cases[] = {
        {"Te&lephoned", "&", "", "Telephoned"},
        {"&a&&b&", "&", "", "ab"},
        {"line one\r\nline two\r\n", "\r\n", " ", "line one line two "},
        {"nothing here", "&", "", "nothing here"},
        {"", "&", "x", ""},
        // Searching again from the start finds occurrences that a replacement brings together.
        {"aabb", "ab", "", ""},
        {"xaabbx", "ab", "-", "xa-bx"},
        // Arguments that would never end are answered instead of hanging.
        {"it's", "'", "''", "it''s"},
        {"abc", "", "x", "abc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceAll(c.text, c.searched, c.replacement), QString::fromUtf8(c.expected)) << c.text;
}

// The prefix is removed as a whole and as often as it repeats at the start: "abab c" loses "ab"
// twice. An empty prefix removes nothing.
TEST_F(TextTest, StripLeadingCases) {
    struct Case {
        const char* text;
        const char* prefix;
        const char* expected;
    } cases[] = {
        {"\t\tJane Roe", "\t", "Jane Roe"},
        {"Jane\tRoe", "\t", "Jane\tRoe"},
        {"\t\t\t", "\t", ""},
        {"", "\t", ""},
        {"abab c", "ab", " c"},
        {"\tx", "", "\tx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StripLeading(c.text, c.prefix), QString::fromUtf8(c.expected)) << c.text;
}

// Blanks around the number, one sign and a missing digit on one side of the point are accepted.
// Units, commas and exponents make the whole text no number, so "5 min" gives nullopt and not 5.
TEST_F(TextTest, NumberOfReadsOnePlainDecimalNumber) {
    struct Case {
        const char* text;
        std::optional<double> expected;
    } cases[] = {
        {"10", 10.0},
        {" 2.5 ", 2.5},
        {"-1", -1.0},
        {"+5", 5.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"0", 0.0},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"5 min", std::nullopt},
        {"1,5", std::nullopt},
        {"1e3", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberOf(QString::fromUtf8(c.text)), c.expected) << '"' << c.text << '"';
}

} // namespace
