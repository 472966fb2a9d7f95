/*
 * Ties three line edits to the caller lookup functions. Text changes in the name box go to
 * CallerNameChanged along with this object, through which the lookup can read the name, rewrite
 * it, select part of it and fill the other two boxes. Backspace in the name box is offered to
 * CallerNameBackspace before the edit sees it.
 */
#include "callers/ui/CallerLookupBoxes.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace callnote::callers::ui {

CallerLookupBoxes::CallerLookupBoxes(QLineEdit& callerName, QLineEdit& company, QLineEdit& phone)
    : QObject(&callerName), name_(&callerName), company_(&company), phone_(&phone) {
    // textChanged, not textEdited: the program's own changes count as changes too, and they are handled
    // synchronously, inside the change that caused them.
    connect(name_, &QLineEdit::textChanged, this, [this] { CallerNameChanged(*this); });
    connect(company_, &QLineEdit::textChanged, this, [] { CallerDetailsChanged(); });
    connect(phone_, &QLineEdit::textChanged, this, [] { CallerDetailsChanged(); });
    name_->installEventFilter(this);
}

QString CallerLookupBoxes::CallerName() const {
    return name_ ? name_->text() : QString();
}

// A text that differs runs CallerNameChanged again before setText returns, so that handler must
// cope with being re-entered.
void CallerLookupBoxes::SetCallerName(const QString& text) {
    if (name_)
        name_->setText(text);
}

void CallerLookupBoxes::SelectCallerName(int start, int length) {
    if (!name_)
        return;
    if (length > 0) {
        name_->setSelection(start, length);
    } else {
        name_->deselect();
        name_->setCursorPosition(start);
    }
}

void CallerLookupBoxes::SetCompany(const QString& text) {
    if (company_)
        company_->setText(text);
}

void CallerLookupBoxes::SetPhone(const QString& text) {
    if (phone_)
        phone_->setText(text);
}

bool CallerLookupBoxes::eventFilter(QObject* watched, QEvent* event) {
    if (watched == name_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Shift and keypad flags are ignored; Ctrl or Alt with Backspace stays with the edit.
        const auto mods = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        if (key->key() == Qt::Key_Backspace && mods == Qt::NoModifier && !name_->isReadOnly()) {
            // With "th" selected in "Smith" this gives start 3, length 2; without a selection, the
            // cursor position and 0.
            const int start = name_->hasSelectedText() ? name_->selectionStart() : name_->cursorPosition();
            const int length = name_->hasSelectedText() ? int(name_->selectedText().size()) : 0;
            if (CallerNameBackspace(*this, start, length))
                return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

CallerLookupBoxes* AttachCallerLookup(QLineEdit& callerName, QLineEdit& company, QLineEdit& phone) {
    // The name edit is the Qt parent and deletes this object.
    return new CallerLookupBoxes(callerName, company, phone);
}

} // namespace callnote::callers::ui
