/*
 * Works out who a ring is from, and turns that into the notification's words and a filled phone
 * message. WhoIsCalling matches by digits alone; its Caller then goes to RingTextFor for the
 * wording and to SlipFor for the form's fields. TakeMessage uses both, the summary in its question
 * and the fields once the person has agreed, and is the only function here that changes the form.
 */
#include "calls/Ring.h"

#include "app/Settings.h"
#include "app/State.h"
#include "callers/CallerStore.h"
#include "history/HistoryStore.h"
#include "mail/DeskView.h"
#include "util/FlagScope.h"
#include "util/Prompt.h"

#include <QFileInfo>
#include <QLocale>

namespace callnote::calls {
namespace {

// Fewer digits than this name no one: an extension or a typing slip.
constexpr int FewestDigits = 4;

// The one caller among the store's callers with that number (names compared without letter case).
std::optional<Caller> OneStoredCaller(const QString& digits) {
    auto& state = app::State();
    const auto& settings = app::CurrentSettings();
    // Opening asks to create a missing store: a ring never asks that, so only an existing file is opened.
    if (!state.CallerStoreOpen && settings.DataEnabled == 1 && QFileInfo::exists(settings.CallerDbPath))
        callers::OpenCallerStore();
    std::optional<Caller> found;
    for (const auto& c : callers::CallersWithPhone(digits)) {
        // Two entries "Jane Doe" and "JANE DOE" with the same company count as one caller, and the
        // later spelling is kept. Another name, or a company that differs even in letter case,
        // makes the number ambiguous, so nobody is named from the store.
        if (found && (found->name.compare(c.name, Qt::CaseInsensitive) != 0 || found->company != c.company))
            return std::nullopt;
        found = Caller{c.name, c.company, true};
    }
    return found;
}

} // namespace

Ring RingFromBus(const QString& number, const QString& name, const QDateTime& at) {
    Ring r;
    r.number = number;
    r.name = name;
    // With no number the kind is Withheld, which also keeps WhoIsCalling from searching by it.
    r.kind = number.isEmpty() ? RingNumberKind::Withheld : RingNumberKind::Given;
    r.source = RingSource::Bus;
    r.at = at;
    return r;
}

Caller WhoIsCalling(const Ring& ring) {
    const QString digits = callers::PhoneDigits(ring.number);
    // 123 skips both lookups, 1234 is searched for.
    if (ring.kind == RingNumberKind::Given && digits.size() >= FewestDigits) {
        if (auto stored = OneStoredCaller(digits))
            return *stored;
        // Reached also when several stored callers share the number: the history may still settle
        // on one.
        if (auto* history = callers::DeskHistory())
            if (auto known = history->CallerForPhone(digits))
                return {known->first, known->second, true};
    }
    return {ring.name, {}, false};
}

RingText RingTextFor(const Ring& ring, const Caller& caller) {
    RingText t;
    const QString who = caller.name.trimmed();
    // The name comes first, then the number, and only then the reason there is none. A name of
    // blanks counts as no name.
    if (!who.isEmpty())
        t.summary = RingTexts::tr("Call from %1").arg(who);
    else if (!ring.number.isEmpty())
        t.summary = RingTexts::tr("Call from %1").arg(ring.number);
    else if (ring.kind == RingNumberKind::OutOfArea)
        t.summary = RingTexts::tr("Call from outside the area");
    else if (ring.kind == RingNumberKind::Withheld)
        t.summary = RingTexts::tr("Call from a withheld number");
    else
        t.summary = RingTexts::tr("Call from an unknown number");
    QStringList lines;
    if (!caller.company.trimmed().isEmpty())
        lines << caller.company.trimmed();
    // The number goes in the body only when a name took its place in the summary: Jane Doe at
    // 5550100 gives "Call from Jane Doe" with 5550100 below. Without a name the summary already
    // shows the number.
    if (!who.isEmpty() && !ring.number.isEmpty())
        lines << ring.number;
    else if (!who.isEmpty() && ring.kind == RingNumberKind::Withheld)
        lines << RingTexts::tr("Number withheld");
    else if (!who.isEmpty() && ring.kind == RingNumberKind::OutOfArea)
        lines << RingTexts::tr("From outside the area");
    t.body = lines.join(u'\n');
    return t;
}

QString TakeMessageCaption() {
    return RingTexts::tr("Take Message");
}

SlipFill SlipFor(const Ring& ring, const Caller& caller) {
    SlipFill f;
    // A message taken later still carries the time of the ring; the present time stands in only
    // when the ring has none.
    const QDateTime at = ring.at.isValid() ? ring.at : QDateTime::currentDateTime();
    f.date = QLocale::system().toString(at.date(), QLocale::ShortFormat);
    f.time = message::FormatClockTime(at.time());
    f.phone = ring.number;
    f.caller = caller.name;
    f.company = caller.company;
    return f;
}

bool SlipBeingTyped(const message::PhoneMessage& form, const QString& currentMessageId) {
    // A received message fills the same fields, but dropping it from the form loses no typing.
    if (!currentMessageId.isEmpty())
        return false;
    for (const message::Field f : {message::To, message::CallerName, message::Company, message::Phone, message::Note})
        if (!form[f].trimmed().isEmpty())
            return true;
    return false;
}

bool TakeMessage(mail::DeskView& view, const Ring& ring, const Caller& caller) {
    if (SlipBeingTyped(view.Form(), app::State().CurrentMessageId)) {
        const QString who = RingTextFor(ring, caller).summary;
        const auto answer = util::MsgBox(
            RingTexts::tr("A phone message is being typed. Start a new one for this call (%1)? What has been typed "
                          "so far will be lost.")
                .arg(who),
            util::Buttons::YesNo, util::Icon::Question, {}, 2, reinterpret_cast<void*>(view.Parent()));
        if (answer != util::Answer::Yes)
            return false;
    }
    // Must come before the fields are filled, since a new message writes its own date and time,
    // which the ring's then replace.
    view.NewPhoneMessage();
    const SlipFill fill = SlipFor(ring, caller);
    auto& state = app::State();
    {
        // The caller's name is the call's, not typing: the type-ahead must not complete it into another.
        const bool armed = state.CallerLookupArmed;
        state.CallerLookupArmed = false;
        view.SetFieldText(message::Date, fill.date);
        view.SetFieldText(message::Time, fill.time);
        view.SetFieldText(message::CallerName, fill.caller);
        view.SetFieldText(message::Company, fill.company);
        view.SetFieldText(message::Phone, fill.phone);
        // Puts back the earlier value rather than true, so a lookup that was already off stays
        // off.
        state.CallerLookupArmed = armed;
    }
    view.SetBox(0, true);
    mail::FocusUnlessMinimized(view, mail::FocusTarget::ToField);
    return true;
}

} // namespace callnote::calls
