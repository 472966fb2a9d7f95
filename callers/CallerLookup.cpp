#include "callers/CallerLookup.h"

#include "app/Settings.h"
#include "app/State.h"
#include "callers/CallerDatabase.h"
#include "callers/CallerStore.h"
#include "util/BusyCursor.h"
#include "util/Prompt.h"

#include <algorithm>

namespace callnote::callers {
namespace {

// Fewer characters than this are never looked up.
constexpr int LookupThreshold = 3;

bool CallerSearchOn() {
    return app::CurrentSettings().DataEnabled == 1;
}

} // namespace

void ArmCallerLookup() {
    if (!CallerSearchOn())
        return;
    if (!app::State().CallerStoreOpen) {
        util::BusyCursor busy;
        OpenCallerStore();
    }
    if (app::State().CallerStoreOpen)
        app::State().CallerLookupArmed = true;
}

void DisarmCallerLookup() {
    app::State().CallerLookupArmed = false;
}

LookupResult LookupCaller(const QString& typed) {
    LookupResult result;
    QString error;
    const auto row = SeekCallerAtOrAfter(typed, &error);
    if (!error.isEmpty()) {
        result.action = LookupResult::Action::Error;
        result.errorText = error;
        return result;
    }
    // The first name at or after the typed text wins, so a short name that begins a longer one is offered
    // first. It completes only when it begins with the typed text, compared as the key compares.
    if (row && CallerKey(row->name).startsWith(CallerKey(typed))) {
        result.action = LookupResult::Action::Complete;
        result.name = row->name;
        result.selectionStart = int(std::min(typed.size(), row->name.size()));
        result.selectionLength = int(row->name.size()) - result.selectionStart;
        result.company = row->company;
        result.phone = row->phone;
        return result;
    }
    if (app::State().CallerFieldsFilled)
        result.action = LookupResult::Action::ClearFields;
    return result;
}

void ApplyLookup(const LookupResult& result, CallerBoxes& boxes) {
    auto& state = app::State();
    switch (result.action) {
    case LookupResult::Action::None:
        return;
    case LookupResult::Action::Error:
        util::MsgBox(result.errorText);
        return;
    case LookupResult::Action::ClearFields:
        boxes.SetCompany(QString());
        boxes.SetPhone(QString());
        state.CallerFieldsFilled = false;
        return;
    case LookupResult::Action::Complete:
        state.CallerFieldsFilled = true;
        // Disarmed while the name box is rewritten: that change must not start a second lookup.
        state.CallerLookupArmed = false;
        boxes.SetCallerName(result.name);
        if (result.selectionLength > 0)
            boxes.SelectCallerName(result.selectionStart, result.selectionLength);
        else
            boxes.SelectCallerName(int(result.name.size()), 0);
        state.CallerLookupArmed = true;
        boxes.SetCompany(result.company);
        boxes.SetPhone(result.phone);
        // Last: the two changes above have just set it through their own change handling.
        state.CallerDetailsChanged = false;
        return;
    }
}

void CallerNameChanged(CallerBoxes& boxes) {
    const QString text = boxes.CallerName();
    if (text.size() >= LookupThreshold && CallerSearchOn() && app::State().CallerLookupArmed)
        ApplyLookup(LookupCaller(text), boxes);
}

void CallerDetailsChanged() {
    app::State().CallerDetailsChanged = true;
}

bool CallerNameBackspace(CallerBoxes& boxes, int selectionStart, int selectionLength) {
    // The rule takes back a completion: the selected tail and the last character typed before it. With
    // no lookup running there is no completion, and Backspace only deletes what the user selected.
    if (!CallerSearchOn() || !app::State().CallerLookupArmed)
        return false;
    if (selectionLength <= 0)
        return false;
    bool cancel = false;
    const int p = selectionStart;
    if (p >= LookupThreshold) {
        cancel = true;
        // Runs the name box's change handling: 3 or more characters complete again at once.
        boxes.SetCallerName(boxes.CallerName().left(p - 1));
        if (p == LookupThreshold && app::State().CallerFieldsFilled) {
            boxes.SetCompany(QString());
            boxes.SetPhone(QString());
        }
    }
    // Below the threshold the cursor goes to the end with nothing selected, so that a Backspace still to
    // come deletes the last character rather than a selection.
    const int length = int(boxes.CallerName().size());
    if (length < LookupThreshold)
        boxes.SelectCallerName(length, 0);
    return cancel;
}

} // namespace callnote::callers
