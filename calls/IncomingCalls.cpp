/*
 * Gives a ring, whether from the modem or a direct call to Announce, a key under which the ring
 * and its caller are kept. Announce finds the caller, writes the history and shows the
 * notification; the choice made there comes back as TakeRequested, and Take then finds the ring
 * again by its key. Only the latest rings are held, so an older key finds nothing.
 */
#include "calls/IncomingCalls.h"

#include "app/Settings.h"
#include "history/RingHistory.h"
#include "mail/DeskView.h"
#include "notify/CallNotifications.h"

namespace callnote::calls {
namespace {

// Rings kept for their notifications: the older ones' notifications have long been dealt with.
constexpr int RingsKept = 50;

} // namespace

bool AnnounceCallsOn() {
    return app::CurrentSettings().AnnounceCalls.trimmed() != QLatin1String("0");
}

QString CallerIdPortName() {
    bool ok = false;
    const int n = app::CurrentSettings().CallerIdPort.trimmed().toInt(&ok);
    // "2" gives Com2; "0", "5" or a text that is no number leaves caller ID off.
    return ok && n >= 1 && n <= 4 ? QStringLiteral("Com%1").arg(n) : QString();
}

IncomingCalls::IncomingCalls(mail::DeskView& view, QDBusConnection bus, QObject* parent)
    : QObject(parent), view_(view), notes_(std::make_unique<notify::CallNotifications>(bus)) {
    connect(notes_.get(), &notify::CallNotifications::TakeRequested, this, &IncomingCalls::TakeRequested);
    connect(&modem_, &CallerIdMonitor::Rang, this, [this](const Ring& ring) { Announce(ring); });
    connect(&modem_, &CallerIdMonitor::Trouble, this, &IncomingCalls::ModemTrouble);
}

IncomingCalls::~IncomingCalls() = default;

qint64 IncomingCalls::Announce(const Ring& given) {
    Ring ring = given;
    if (!ring.at.isValid())
        ring.at = QDateTime::currentDateTime();
    const Caller caller = WhoIsCalling(ring);
    qint64 key = 0;
    if (auto* history = callers::DeskRings()) {
        callers::RingRecord r;
        r.at = ring.at;
        r.number = ring.number;
        r.kind = ring.kind;
        r.name = ring.name;
        r.caller = caller.name;
        r.company = caller.company;
        r.source = ring.source;
        key = history->Add(r);
    }
    // Still 0 when there is no history or it gave no id. Counting down from -1 keeps these keys
    // apart from history ids, which Take tells by being above 0.
    if (key == 0)
        key = --unrecorded_;
    rings_.insert(key, {ring, caller});
    order_ << key;
    while (order_.size() > RingsKept) {
        const qint64 old = order_.takeFirst();
        rings_.remove(old);
        notes_->Close(old);
    }
    last_ = key;
    if (AnnounceCallsOn())
        Show(key);
    Q_EMIT Rang(key);
    return key;
}

void IncomingCalls::Show(qint64 key) {
    const Known& k = rings_[key];
    const RingText text = RingTextFor(k.ring, k.caller);
    notes_->Show(key, text.summary, text.body, TakeMessageCaption());
}

// The pointer leads into the hash and holds only until the next Announce, which may move or drop
// entries.
const Ring* IncomingCalls::RingOf(qint64 key) const {
    const auto it = rings_.constFind(key);
    return it == rings_.cend() ? nullptr : &it->ring;
}

bool IncomingCalls::Take(qint64 key) {
    const auto it = rings_.constFind(key);
    if (it == rings_.cend())
        return false;
    // A copy, because TakeMessage may stop for a question, and a ring announced before it returns
    // would invalidate the iterator.
    const Known k = *it;
    if (!TakeMessage(view_, k.ring, k.caller)) {
        // Kept for when the person is done with what they are typing.
        if (AnnounceCallsOn())
            Show(key);
        return false;
    }
    notes_->Close(key);
    if (key > 0)
        if (auto* history = callers::DeskRings())
            history->MarkTaken(key);
    return true;
}

void IncomingCalls::ApplySettings() {
    const QString port = CallerIdPortName();
    const auto& s = app::CurrentSettings();
    bool ok = false;
    const int baud = s.BR.trimmed().toInt(&ok);
    // BR is an index into BaudRates, not a speed; an unreadable or out-of-range one falls back to
    // entry 1.
    const QString speed = app::BaudRates[ok && baud >= 0 && baud < int(app::BaudRates.size()) ? baud : 1];
    if (port.isEmpty()) {
        modem_.Stop();
        return;
    }
    // Start would close a port already in use, so the same port is started again only after Off or
    // Failed.
    const bool same = modem_.PortName() == port && modem_.CurrentPhase() != CallerIdMonitor::Phase::Off &&
                      modem_.CurrentPhase() != CallerIdMonitor::Phase::Failed;
    if (!same)
        modem_.Start(port, speed);
}

} // namespace callnote::calls
