/*
 * Gathers bursts of mailbox change notices into single fetches: each notice restarts a one-shot
 * timer, whose timeout runs the fetch given to the constructor.
 */
#include "deskmail/PushArrival.h"

namespace callnote::notify {

PushArrival::PushArrival(std::function<void()> fetch, QObject* parent) : QObject(parent), fetch_(std::move(fetch)) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &PushArrival::Due);
}

PushArrival::~PushArrival() = default;

bool PushArrival::Watch(mail::MapiService& service, mail::LHANDLE session) {
    Stop();
    if (mail::WatchableService* watchable = mail::WatchOf(service))
        watch_ = watchable->WatchChanges(session, [this] { Changed(); });
    return watch_ != nullptr;
}

void PushArrival::Stop() {
    watch_.reset();
    timer_.stop();
}

void PushArrival::SetTimes(int quietMs, int longestWaitMs) {
    quietMs_ = quietMs;
    longestWaitMs_ = longestWaitMs;
}

void PushArrival::Changed() {
    if (!timer_.isActive())
        firstChange_.start();
    // The longest wait runs from the first change of a burst. With 15 and 200, a change at 190 ms
    // waits only 10 ms more; past 200 it waits 0.
    const qint64 left = longestWaitMs_ - firstChange_.elapsed();
    timer_.start(int(std::max<qint64>(0, std::min<qint64>(quietMs_, left))));
}

void PushArrival::Due() {
    ++fetches_;
    if (fetch_)
        fetch_();
}

} // namespace callnote::notify
