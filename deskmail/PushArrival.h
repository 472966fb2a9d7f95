#pragma once

// Push arrival: the mail service's watch says the mailbox changed, and the desk runs the same fetch the
// minute tick runs (not forced), without waiting for the tick. The minute tick goes on as before and is
// all there is where the service cannot watch.
//
// When the fetch runs: only from a timer of the user-interface thread, so at exactly the moments the
// minute tick itself may fire (from the event loop: at the top, or inside a modal dialog's loop or a step
// that lets pending events run), and never in the middle of a handler's own code. The window runs it as
// it runs the tick's fetch: one that comes while a mail call waits runs once that call has returned. The
// flags and the form are thus met in the states the tick already meets them in.
//
// Debounced: changes within a short quiet time of each other are one fetch, and a steady stream of
// changes still fetches at least every `longestWaitMs`.

#include "mail/ChangeWatch.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

namespace callnote::notify {

class PushArrival final : public QObject {
    Q_OBJECT
public:
    // `fetch` is the tick's fetch of the desk this belongs to.
    explicit PushArrival(std::function<void()> fetch, QObject* parent = nullptr);
    ~PushArrival() override;

    // Starts watching the session's mailbox through `service` (none: watching stops). True when the
    // service watches it.
    bool Watch(mail::MapiService& service, mail::LHANDLE session);
    void Stop();
    bool Watching() const { return watch_ != nullptr; }

    // Called by the watch: the mailbox may have changed.
    void Changed();

    void SetTimes(int quietMs, int longestWaitMs);
    // Fetches run by the push since it was made.
    int Fetches() const { return fetches_; }

private:
    void Due();

    std::function<void()> fetch_;
    std::unique_ptr<mail::ChangeWatch> watch_;
    QTimer timer_;
    QElapsedTimer firstChange_;
    int quietMs_ = 15;
    int longestWaitMs_ = 200;
    int fetches_ = 0;
};

} // namespace callnote::notify
