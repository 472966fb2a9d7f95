#pragma once

// The Edit menu's routines. Each acts on the text box that has the keyboard focus (a one-line or a
// multi-line box) and does nothing when the focus is anywhere else.

class QLineEdit;

namespace callnote::util {

void EditUndo();
void EditCut();
void EditCopy();
void EditPaste();
// Removes the selection, or the one character after the cursor when nothing is selected.
void EditDelete();

// A one-line box drops its selection when the menu bar takes the focus from the keyboard (Alt+E), though
// not when a menu opens under the mouse. Boxes the Edit menu works on keep it either way.
void KeepSelectionForMenus(QLineEdit& box);

} // namespace callnote::util
