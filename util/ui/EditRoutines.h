#pragma once

// The Edit menu's routines. Each acts on the text box that has the keyboard focus (a one-line or a
// multi-line box) and does nothing when the focus is anywhere else.

namespace callnote::util {

void EditUndo();
void EditCut();
void EditCopy();
void EditPaste();
// Removes the selection, or the one character after the cursor when nothing is selected.
void EditDelete();

} // namespace callnote::util
