#pragma once

// Small helpers for driving the settings dialogs offscreen.

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace callnote::tests {

// The named control of `dialog`; fails the test when there is none.
template <typename T> T* Child(QDialog& dialog, const char* name) {
    T* w = dialog.findChild<T*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << "no control " << name;
    return w;
}

// Replaces the text of a text box by typing, as a person would.
inline void Retype(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// A check box is clicked on its box at the left, a button in its middle.
inline void Click(QWidget* w) {
    if (qobject_cast<QCheckBox*>(w))
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(7, w->height() / 2));
    else
        QTest::mouseClick(w, Qt::LeftButton);
}

} // namespace callnote::tests
