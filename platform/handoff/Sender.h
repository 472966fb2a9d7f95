#pragma once

// The sending side of the receiver between copies (see Receiver.h). Every call is bounded in time and
// talks only to a socket of this user's private directory whose process runs as this user and answers
// as Callnote; anything else is treated as no copy at all.

#include <QString>
#include <optional>

namespace callnote::platform::handoff {

struct Timeouts {
    int connectMs = 2000; // until the socket accepts
    int answerMs = 3000;  // for the greeting and for the acknowledgement of a text
    int doneMs = 15000;   // from the acknowledgement until the receiver has acted on the text
};

enum class Delivery {
    NotDelivered, // no copy answered, or the text was never acknowledged
    Acknowledged, // the copy has the text but did not report within doneMs that it acted on it
    Done,         // the copy has acted on the text
};

// Hands `text` to the receiver named by `handle` (a process id).
Delivery SendText(qint64 handle, const QString& text, const Timeouts& timeouts = {});

// True when `handle` names a live receiver of this user's Callnote that answers the greeting.
bool IsReceiver(qint64 handle, const Timeouts& timeouts = {});

// A window of another copy, as FindWindowByTitle finds it.
struct WindowRef {
    QString path; // its socket
    qint64 pid = 0;
    QString title;
};

// The first window of this user's copies whose title is not empty and contains `text` without regard to
// letter case, in the order of the socket names; none when no such window answers.
std::optional<WindowRef> FindWindowByTitle(const QString& text, const Timeouts& timeouts = {});

// Asks the window to show itself in its normal state and activate; true once it has.
bool ShowWindow(const WindowRef& window, const Timeouts& timeouts = {});

} // namespace callnote::platform::handoff
