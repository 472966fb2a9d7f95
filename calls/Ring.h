#pragma once

// One incoming call, however it was heard (a Ring call on the bus, `callnote-launch ring`, a modem's
// caller ID), and what it means for the desk: who is calling, what the notification says, and the phone
// message started from it.

#include "history/RingHistory.h"
#include "message/PhoneMessage.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

namespace callnote::mail {
class DeskView;
}

namespace callnote::calls {

using callers::RingNumberKind;
using callers::RingSource;

struct Ring {
    QString number; // as the call gave it; empty when withheld or out of area
    QString name;   // the name the call gave, may be empty
    RingNumberKind kind = RingNumberKind::Given;
    RingSource source = RingSource::Bus;
    QDateTime at;
};

// A ring from the bus or the launcher: an empty number is a withheld one.
Ring RingFromBus(const QString& number, const QString& name, const QDateTime& at);

struct Caller {
    QString name;
    QString company;
    bool known = false; // found by the number in the caller store or the history
    bool operator==(const Caller&) const = default;
};

// Who is calling, found by the number's digits as the phone box's number recognition compares them: the
// caller store first (exactly one caller with that number; the store is opened when caller search is on
// and its file exists), then the history (exactly one); else the name the call gave.
Caller WhoIsCalling(const Ring& ring);

// What the notification of a ring says.
struct RingText {
    QString summary; // "Call from Jane Doe"
    QString body;    // company and number, a line each, where known
    bool operator==(const RingText&) const = default;
};
RingText RingTextFor(const Ring& ring, const Caller& caller);

// The caption of the notification's action.
QString TakeMessageCaption();

// The slip a ring fills after Compose: the ring's date and time as Compose writes them, the number, the
// caller and the company; Telephoned ticked.
struct SlipFill {
    QString date, time, phone, caller, company;
    bool operator==(const SlipFill&) const = default;
};
SlipFill SlipFor(const Ring& ring, const Caller& caller);

// A slip is being typed: no received message is on the form, and one of To, Caller, Of, Phone or Note
// holds something (Compose itself fills only the date, the time and the default boxes).
bool SlipBeingTyped(const message::PhoneMessage& form, const QString& currentMessageId);

// Take Message: where a slip is being typed, asks first whether to drop it; on No nothing changes and
// false comes back. Otherwise starts a new phone message as Compose does, then fills the date, time,
// caller, company and phone, ticks Telephoned and puts the focus in To.
bool TakeMessage(mail::DeskView& view, const Ring& ring, const Caller& caller);

// The texts above, for translation.
class RingTexts {
    Q_DECLARE_TR_FUNCTIONS(RingTexts)
};

} // namespace callnote::calls
