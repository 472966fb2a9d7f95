/*
 * Pasting and dropping share one text filter, so the check and the insertion agree: data that is
 * null or has no text gives an empty string, which is refused and inserts nothing.
 */
#include "windows/NoteBox.h"

#include <QMimeData>

namespace callnote::windows {
namespace {

QString PlainTextOf(const QMimeData* source) {
    if (!source || !source->hasText())
        return {};
    return source->text();
}

} // namespace

NoteBox::NoteBox(QWidget* parent) : QPlainTextEdit(parent) {}

bool NoteBox::canInsertFromMimeData(const QMimeData* source) const {
    return !PlainTextOf(source).isEmpty();
}

void NoteBox::insertFromMimeData(const QMimeData* source) {
    const QString text = PlainTextOf(source);
    if (!text.isEmpty())
        insertPlainText(text);
}

} // namespace callnote::windows
