#pragma once

// The main window as the mail commands see it: the phone message form, the pending list and the few
// things of the window they touch (focus, busy pointer, icon). The window implements it; the commands
// in this folder work on it and never on widgets, so they live in the core library.

#include "mail/Mapi.h"
#include "message/PhoneMessage.h"
#include "notify/Announce.h"

#include <QString>
#include <vector>

namespace callnote::mail {

enum class FocusTarget { DateField, TimeField, ToField, CallerField, PendingList, ComposeButton };

// One row of the pending list as a fetch builds it.
struct PendingEntry {
    QString id;
    message::ListEntry entry;
    bool unread = false;
};

class DeskView {
public:
    virtual ~DeskView() = default;

    // The window the mail service's calls and dialogs belong to.
    virtual UiParam Parent() const = 0;
    virtual bool IsMinimized() const = 0;
    virtual void MoveFocus(FocusTarget target) = 0;
    // Busy pointer over the main window, or over the whole screen. Calls nest; see BusyPointer.
    virtual void SetBusy(bool on, bool wholeScreen) = 0;

    // The form.
    virtual message::PhoneMessage Form() const = 0;
    virtual void SetFieldText(message::Field field, const QString& text) = 0;
    // Fills the emptied form with a received phone message: the texts in field order and the sender;
    // then, with SuppressActionClick set, every box unchecked, the follow-up boxes and Forward enabled
    // and the message's boxes checked.
    virtual void ShowReceived(const message::PhoneMessage& msg) = 0;
    virtual bool IsBoxEnabled(int index) const = 0;
    // Checks or unchecks an action box as a click would (its change event runs).
    virtual void SetBox(int index, bool checked) = 0;
    virtual void ClearPhoneMessageForm() = 0;
    virtual void ClearSelection() = 0;
    virtual void NewPhoneMessage() = 0;
    virtual void SetSaveEnabled(bool enabled) = 0;
    // The window icon: "new messages" or normal.
    virtual void SetUnreadIcon(bool unread) = 0;
    // The window's side of the announcement of new phone messages: icon, chime, Notifier.
    virtual notify::AnnouncementView& Announcer() = 0;

    // The pending list. Row i and its id always belong to the same message.
    virtual int ListCount() const = 0;
    virtual int ListIndex() const = 0; // -1: none
    virtual QString ListId(int row) const = 0;
    virtual bool ListUnread(int row) const = 0;
    virtual int FindRowContaining(const QString& key) const = 0;
    // False for a row a filter over the list keeps out of sight: the desk never chooses one by itself.
    virtual bool ListRowShown(int row) const = 0;
    // As a user's selection: the change event shows the message.
    virtual void SelectRow(int row) = 0;
    // With SuppressListClick set: nothing is shown.
    virtual void SelectRowQuietly(int row) = 0;
    // Gives the list exactly these rows with repainting suspended, as emptying and refilling it would,
    // though only the rows that differ are touched; no row is current afterwards.
    virtual void ReplaceRows(const std::vector<PendingEntry>& rows) = 0;
    virtual void RemoveRow(int row) = 0;
    virtual void SetRowUnread(int row, bool unread) = 0;

    // Closes the main window for good and ends the program.
    virtual void EndProgram() = 0;
};

// Holds the busy pointer for a scope, so every way out of a command restores it.
class BusyPointer {
public:
    BusyPointer(DeskView& view, bool wholeScreen) : view_(view), wholeScreen_(wholeScreen) {
        view_.SetBusy(true, wholeScreen_);
    }
    ~BusyPointer() { view_.SetBusy(false, wholeScreen_); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    DeskView& view_;
    bool wholeScreen_;
};

// " 17": a result code as message boxes append it, decimal with one leading blank.
inline QString CodeText(ULONG code) {
    return QLatin1Char(' ') + QString::number(code);
}

// Unless the window is minimized, moves the focus.
inline void FocusUnlessMinimized(DeskView& view, FocusTarget target) {
    if (!view.IsMinimized())
        view.MoveFocus(target);
}

} // namespace callnote::mail
