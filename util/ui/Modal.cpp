#include "util/ui/Modal.h"

#include <QDialog>
#include <QQueue>

namespace callnote::util {
namespace {

struct ModalLayer {
    QQueue<modals::Handler> handlers;
    QStringList unanswered;
    bool testMode = false;
};

// Process-wide: a modal dialog is modal to the whole screen, whichever desk opened it, and tests answer
// every dialog in one queue.
ModalLayer& Layer() {
    static ModalLayer layer;
    return layer;
}

} // namespace

int ExecModal(QDialog& dialog) {
    auto& layer = Layer();
    if (!layer.handlers.isEmpty()) {
        auto handler = layer.handlers.dequeue();
        dialog.setModal(true);
        dialog.show();
        handler(dialog);
        if (dialog.isVisible())
            dialog.reject();
        return dialog.result();
    }
    if (layer.testMode) {
        layer.unanswered.append(dialog.windowTitle());
        dialog.setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    return dialog.exec();
}

namespace modals {
void SetTestMode(bool on) {
    Layer().testMode = on;
}
void QueueHandler(Handler handler) {
    Layer().handlers.enqueue(std::move(handler));
}
int PendingHandlers() {
    return int(Layer().handlers.size());
}
QStringList TakeUnanswered() {
    return std::exchange(Layer().unanswered, {});
}
void Reset() {
    auto& layer = Layer();
    layer.handlers.clear();
    layer.unanswered.clear();
}
} // namespace modals
} // namespace callnote::util
