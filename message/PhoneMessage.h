#pragma once

// One phone message as the form holds it, and its two mail texts: the subject and the labelled note
// text. The note box holds line breaks as LF; the note text always carries CR LF.

#include "message/SlipFields.h"

#include <QString>
#include <QTime>
#include <array>

namespace callnote::message {

// Indexes of the action boxes chMsg 0..9.
constexpr int UrgentBox = 5;
constexpr int FirstFollowUpBox = 6;
constexpr int ForwardedBox = 9;
constexpr int ActionBoxCount = 10;

struct PhoneMessage {
    std::array<QString, FieldSlots> fields; // index = Field; index 0 unused
    std::array<bool, ActionBoxCount> actions{};
    QString sender; // "By": filled only for a received message

    QString& operator[](Field f) { return fields[f]; }
    const QString& operator[](Field f) const { return fields[f]; }
    bool operator==(const PhoneMessage&) const = default;
};

// The caption of action box `index` on the form ("Te&lephoned") and its name in the text ("Telephoned").
QString ActionCaption(int index);
QString ActionName(int index);

QString BuildSubject(const PhoneMessage& msg);
QString BuildMessageText(const PhoneMessage& msg);

// Reads a received note text into an empty form. The note field comes back with LF line breaks.
PhoneMessage ParseMessageText(const QString& text, const QString& sender);

// The three text columns of a pending-list row and the urgent flag.
struct ListEntry {
    QString caller;
    QString phone;
    QString received;
    bool urgent = false;
    bool operator==(const ListEntry&) const = default;
};

// `dateReceived` is "YYYY/MM/DD HH:MM".
ListEntry ParseListEntry(const QString& subject, const QString& dateReceived);

// The note sent to the forward's recipients, and the note the local copy keeps after the send.
struct ForwardedNotes {
    QString outgoing;
    QString local;
};

ForwardedNotes ForwardNote(const QString& originalTo, const QString& resolvedRecipients, const QString& note);

// A 12-hour English clock whatever the locale, read back by other copies: "3:05 PM" (a new message's time),
// or with `oneLetter` "3:05 P" (the pending list). Hour 0 shows as 12.
QString FormatClockTime(const QTime& time, bool oneLetter = false);

// A date as the form's date field shows it: the desktop's short date ("01/03/27" in English, "03.01.27" in
// German). The other windows show dates and times this way too, so that one desktop reads one form.
QString FormDate(const QDate& date);
// A moment as the form's date and time fields show it ("03.01.27 2:05 PM"), empty when invalid.
QString FormDateTime(const QDateTime& moment);

} // namespace callnote::message
