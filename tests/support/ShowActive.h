#pragma once

// Shows a window and makes it the active one, as shortcuts, access keys and focus moves need. False, with
// a failure of the test, when it has not become active within QTest's wait.

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace callnote::tests {

inline bool ShowActive(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    if (QTest::qWaitForWindowActive(&window))
        return true;
    ADD_FAILURE() << "the window " << window.objectName().toStdString() << " did not become active";
    return false;
}

} // namespace callnote::tests
