#pragma once

// Type-ahead completion of the caller's name from the caller store while a new phone message is typed.
//
// The decisions live here; the three boxes of the message form are reached only through CallerBoxes, so
// the steps run in the order whose change events the flags depend on. callers/ui/CallerLookupBoxes
// attaches all of it to three QLineEdits.

#include <QString>

namespace callnote::callers {

// Arming: when caller search is on, opens the store if it is closed (hourglass meanwhile), then arms the
// lookup if the store is open. Run when a new phone message is started and when recipients are taken
// from the address book without starting a new message.
void ArmCallerLookup();
// Disarming: first thing whenever the message form is cleared (new message, after sending, before a
// received message is shown), so the program's own filling of the form never triggers a lookup.
void DisarmCallerLookup();

// What one lookup decided for the text of the caller-name box.
struct LookupResult {
    enum class Action {
        None,        // leave the boxes as they are
        ClearFields, // empty company and phone (they came from the store and no longer match)
        Complete,    // show `name` with the completed tail selected, fill company and phone
        Error,       // the engine failed: show `errorText`, leave the boxes as they are
    };
    Action action = Action::None;
    QString name; // the stored name, in its stored letter case
    int selectionStart = 0;
    int selectionLength = 0; // 0: nothing selected, the cursor at the end
    QString company;
    QString phone;
    QString errorText;
    bool operator==(const LookupResult&) const = default;
};

// One ">=" seek on the primary index for `typed`, the caller-name box's whole text. Reads
// CallerFieldsFilled; changes no state.
LookupResult LookupCaller(const QString& typed);

// The main window's three boxes: caller name (tbMsg 4), company (5), phone (6). Each setter must raise
// the box's change handling synchronously, as a user's change would.
class CallerBoxes {
public:
    virtual ~CallerBoxes() = default;
    virtual QString CallerName() const = 0;
    virtual void SetCallerName(const QString& text) = 0;
    // `length` 0 puts the cursor at `start` with nothing selected.
    virtual void SelectCallerName(int start, int length) = 0;
    virtual void SetCompany(const QString& text) = 0;
    virtual void SetPhone(const QString& text) = 0;
};

// Applies a lookup's result to the boxes and flags in the order the change events need.
void ApplyLookup(const LookupResult& result, CallerBoxes& boxes);

// The change handlers of the three boxes.
void CallerNameChanged(CallerBoxes& boxes);
void CallerDetailsChanged();

// Backspace typed in the caller-name box with `selectionStart`/`selectionLength` as the box's selection,
// before the box acts on it. Returns true when the key's normal action must be cancelled.
bool CallerNameBackspace(CallerBoxes& boxes, int selectionStart, int selectionLength);

} // namespace callnote::callers
