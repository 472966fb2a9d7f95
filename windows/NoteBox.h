#pragma once

// The note field: a multi-line box that takes plain text only. Qt 6.4's text control crashes on the
// clipboard's data when the clipboard has never held anything (on X11 the selection has no owner yet),
// so pasting and dropping go through here and insert the plain text, when there is some, and nothing
// else.

#include <QPlainTextEdit>

namespace callnote::windows {

class NoteBox final : public QPlainTextEdit {
public:
    explicit NoteBox(QWidget* parent = nullptr);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

} // namespace callnote::windows
