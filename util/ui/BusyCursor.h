#pragma once

// The busy pointer over one window, held for a scope; the whole-screen one is util/BusyCursor.h.

#include "util/BusyCursor.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

namespace callnote::util {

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
