#pragma once

// The busy pointer over the whole screen for the length of a scope, restored on every way out of it.
// Does nothing in a program without a window system.

#include <QCursor>
#include <QGuiApplication>

namespace callnote::util {

class BusyCursor {
public:
    BusyCursor() : active_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (active_)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~BusyCursor() { Restore(); }
    // Back to the normal pointer before the scope ends (before a message box, say).
    void Restore() {
        if (active_)
            QGuiApplication::restoreOverrideCursor();
        active_ = false;
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool active_;
};

} // namespace callnote::util
