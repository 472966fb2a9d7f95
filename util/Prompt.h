#pragma once

// The one layer through which every message box and input box is asked. The widgets behind it are
// installed by the user interface (windows/PromptDialogs); tests answer through a queue instead, and a
// question that no queued answer meets is recorded and answered with Cancel, never left hanging.

#include <QList>
#include <QString>
#include <functional>

namespace callnote::util {

// The program's title: the caption of every prompt that names none.
inline const QString ProgramTitle = QStringLiteral("Callnote");

enum class Buttons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class Icon { None, Stop, Question, Exclamation, Information };
enum class Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct Prompt {
    enum Kind { Message, Input } kind = Message;
    QString text;    // the message, or the input box's prompt
    QString caption; // empty: the program title
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    int defaultButton = 1;  // 1-based
    QString defaultText;    // input boxes
    void* parent = nullptr; // the window the box belongs to (a QWidget*), may be null
};

struct Reply {
    Answer answer = Answer::Ok;
    QString text; // input boxes: the text typed; empty unless OK
};

// Shows a message box and returns the button pressed.
Answer MsgBox(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None, const QString& caption = {},
              int defaultButton = 1, void* parent = nullptr);

// Asks any prompt; the input box and message box routines call this.
Reply Ask(Prompt prompt);

// Installed by the user interface: shows the prompt for real.
using PromptHandler = std::function<Reply(const Prompt&)>;
void SetPromptHandler(PromptHandler handler);

namespace prompts {
// Test seam. While answers are queued, each prompt takes the first one instead of showing a window.
// In test mode a prompt with no queued answer is recorded as unanswered and gets Cancel (empty text).
void SetTestMode(bool on);
void QueueAnswer(Answer answer, const QString& text = {});
int PendingAnswers();
// Every prompt asked since the last call, answered or not.
QList<Prompt> TakeAsked();
// Prompts asked in test mode that found no answer, since the last call.
QList<Prompt> TakeUnanswered();
void Reset();
} // namespace prompts

} // namespace callnote::util
