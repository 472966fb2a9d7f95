/*
 * Routes each question through one process-wide layer: it is recorded, then answered from the
 * queue, by the installed handler, or with Cancel. MsgBox only packs its arguments into a Prompt
 * and hands it to Ask, so both share that path. The functions in prompts fill the queue and read
 * the records back.
 */
#include "util/Prompt.h"

#include <QQueue>

namespace callnote::util {
namespace {

struct PromptLayer {
    PromptHandler handler;
    bool testMode = false;
    QQueue<Reply> answers;
    QList<Prompt> asked;
    QList<Prompt> unanswered;
};

// Process-wide: a message box is modal to the whole screen, whichever desk asked, and tests answer every
// box in one queue.
PromptLayer& Layer() {
    static PromptLayer layer;
    return layer;
}

} // namespace

Reply Ask(Prompt prompt) {
    auto& layer = Layer();
    if (prompt.caption.isEmpty())
        prompt.caption = ProgramTitle;
    layer.asked.append(prompt);
    // A queued answer wins even outside test mode, and the handler is then not called.
    if (!layer.answers.isEmpty())
        return layer.answers.dequeue();
    // Calling an empty handler would throw, so having none counts as test mode here.
    if (layer.testMode || !layer.handler) {
        layer.unanswered.append(prompt);
        return Reply{Answer::Cancel, {}};
    }
    return layer.handler(prompt);
}

Answer MsgBox(const QString& text, Buttons buttons, Icon icon, const QString& caption, int defaultButton,
              void* parent) {
    Prompt p;
    p.kind = Prompt::Message;
    p.text = text;
    p.caption = caption;
    p.buttons = buttons;
    p.icon = icon;
    p.defaultButton = defaultButton;
    p.parent = parent;
    return Ask(p).answer;
}

void SetPromptHandler(PromptHandler handler) {
    Layer().handler = std::move(handler);
}

namespace prompts {

void SetTestMode(bool on) {
    Layer().testMode = on;
}

void QueueAnswer(Answer answer, const QString& text) {
    Layer().answers.enqueue(Reply{answer, text});
}

int PendingAnswers() {
    return int(Layer().answers.size());
}

QList<Prompt> TakeAsked() {
    return std::exchange(Layer().asked, {});
}

QList<Prompt> TakeUnanswered() {
    return std::exchange(Layer().unanswered, {});
}

// Test mode and the installed handler stay as they were.
void Reset() {
    auto& layer = Layer();
    layer.answers.clear();
    layer.asked.clear();
    layer.unanswered.clear();
}

} // namespace prompts
} // namespace callnote::util
