#include "util/ui/EditRoutines.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace callnote::util {
namespace {

QLineEdit* FocusedLine() {
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}
QPlainTextEdit* FocusedText() {
    return qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
}

// The selection of a multi-line box as plain text: the document's paragraph separators become LF.
QString SelectedText(const QPlainTextEdit& box) {
    QString text = box.textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

// The box is told it lost the focus to a popup, which is what a menu opened with the mouse tells it.
class MenuFocusFilter final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusOut || static_cast<QFocusEvent*>(event)->reason() != Qt::MenuBarFocusReason)
            return false;
        QFocusEvent instead(QEvent::FocusOut, Qt::PopupFocusReason);
        QCoreApplication::sendEvent(watched, &instead);
        return true;
    }
};

} // namespace

void KeepSelectionForMenus(QLineEdit& box) {
    box.installEventFilter(new MenuFocusFilter(&box));
}

void EditUndo() {
    if (auto* line = FocusedLine())
        line->undo();
    else if (auto* text = FocusedText())
        text->undo();
}

void EditCopy() {
    if (auto* line = FocusedLine()) {
        if (line->hasSelectedText())
            QApplication::clipboard()->setText(line->selectedText());
    } else if (auto* text = FocusedText()) {
        if (text->textCursor().hasSelection())
            QApplication::clipboard()->setText(SelectedText(*text));
    }
}

void EditCut() {
    if (FocusedLine() && FocusedLine()->isReadOnly())
        return;
    if (FocusedText() && FocusedText()->isReadOnly())
        return;
    EditCopy();
    if (auto* line = FocusedLine()) {
        if (line->hasSelectedText())
            line->del();
    } else if (auto* text = FocusedText()) {
        text->textCursor().removeSelectedText();
    }
}

void EditPaste() {
    if (auto* line = FocusedLine())
        line->paste(); // a read-only box refuses it itself
    else if (auto* text = FocusedText())
        text->paste();
}

void EditDelete() {
    if (auto* line = FocusedLine()) {
        if (!line->isReadOnly())
            line->del(); // the selection, else the character after the cursor
    } else if (auto* text = FocusedText()) {
        if (text->isReadOnly())
            return;
        QTextCursor cursor = text->textCursor();
        if (cursor.hasSelection())
            cursor.removeSelectedText();
        else
            cursor.deleteChar();
        text->setTextCursor(cursor);
    }
}

} // namespace callnote::util
