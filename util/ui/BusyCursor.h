#pragma once

// The busy pointer, held for a scope so that every way out of a long operation restores it.

#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

namespace callnote::util {

// The busy pointer over the whole screen.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// The busy pointer over one window only; the window's own pointer comes back afterwards.
class WindowBusyCursor {
public:
    explicit WindowBusyCursor(QWidget& window) : window_(&window), had_(window.testAttribute(Qt::WA_SetCursor)) {
        if (had_)
            saved_ = window.cursor();
        window.setCursor(Qt::WaitCursor);
    }
    ~WindowBusyCursor() {
        if (!window_)
            return;
        if (had_)
            window_->setCursor(saved_);
        else
            window_->unsetCursor();
    }
    WindowBusyCursor(const WindowBusyCursor&) = delete;
    WindowBusyCursor& operator=(const WindowBusyCursor&) = delete;

private:
    QPointer<QWidget> window_;
    bool had_;
    QCursor saved_;
};

} // namespace callnote::util
