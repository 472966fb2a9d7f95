/*
 * Checks the prompt layer's test mode: queued answers go to questions first in, first out, and a
 * question with nothing queued gets Cancel. What was asked is recorded, so the tests can compare
 * captions and buttons afterwards.
 */
#include "tests/support/TestWorld.h"
#include "util/Prompt.h"

using namespace callnote;
using namespace callnote::util;

class PromptTest : public tests::TestWorld {};

TEST_F(PromptTest, QueuedAnswersAreTakenInOrderAndRecorded) {
    prompts::QueueAnswer(Answer::Yes);
    prompts::QueueAnswer(Answer::Ok, "typed");
    EXPECT_EQ(MsgBox("Delete?", Buttons::YesNo, Icon::Question), Answer::Yes);
    Prompt input;
    input.kind = Prompt::Input;
    input.text = "Enter Value";
    EXPECT_EQ(Ask(input).text, "typed");
    const auto asked = prompts::TakeAsked();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].text, "Delete?");
    EXPECT_EQ(asked[0].caption, "Callnote");
    EXPECT_EQ(asked[0].buttons, Buttons::YesNo);
}

TEST_F(PromptTest, AnUnansweredQuestionGetsCancelAndIsReported) {
    EXPECT_EQ(MsgBox("Nobody answers"), Answer::Cancel);
    // Taken off the list here, or TearDown would find the question and fail the test.
    const auto unanswered = prompts::TakeUnanswered();
    ASSERT_EQ(unanswered.size(), 1);
    EXPECT_EQ(unanswered[0].text, "Nobody answers");
}
