#pragma once

// The fields of the "While You Were Out" slip, one row each: everything the form, the note text, the
// printed page, the logs and the call history need to know about a field. A new field is one row here
// plus its place on the form (windows/MainMsg.cpp); nothing else counts the fields.

#include <QString>
#include <array>

namespace callnote::message {

// Form fields tbMsg 1..7; the number is also the field's column in the logs.
enum Field { Date = 1, Time = 2, To = 3, CallerName = 4, Company = 5, Phone = 6, Note = 7 };

// Where a field stands in the note text and on the printed page.
enum class Place {
    OwnLine,  // its label, then its value, on a line of its own
    SameLine, // after the value of the row before it, on that row's line
    Tail,     // after the action block: its label and the rest of the text (several lines)
    Heading,  // printed only: large and underlined at the top, without a label
    Absent,   // not written at all
};

struct SlipField {
    Field field;
    // The label in the note text and on the printed page ("NAME:").
    QString label;
    // The caption of the field's label on the form, with its access key; empty for a field that the
    // label before it names too. The label is laMsg(field - 1).
    QString caption;
    // The form's box holds several lines (the note); every other field is one line.
    bool multiLine;
    Place text;
    Place print;
    // Written to the message logs, in the order of `field`.
    bool logged;
    // Its column in the call history (history.db); a plain SQL name. A history file made before the row
    // was added gets the column when it is opened.
    QString column;
};

// In the order the note text and the printed page run from top to bottom.
inline const auto SlipFields = std::to_array<SlipField>({
    {To, QStringLiteral("TO:"), QStringLiteral("&To"), false, Place::OwnLine, Place::Heading, true,
     QStringLiteral("Recipients")},
    {Date, QStringLiteral("DATE:"), QStringLiteral("&Date/Time"), false, Place::OwnLine, Place::OwnLine, true,
     QStringLiteral("MsgDate")},
    // Written and read on the DATE line; its own label is never written.
    {Time, QStringLiteral("TIME:"), QString(), false, Place::SameLine, Place::SameLine, true,
     QStringLiteral("MsgTime")},
    {CallerName, QStringLiteral("NAME:"), QStringLiteral("&Caller"), false, Place::OwnLine, Place::OwnLine, true,
     QStringLiteral("Caller")},
    {Company, QStringLiteral("OF:"), QStringLiteral("Of"), false, Place::OwnLine, Place::OwnLine, true,
     QStringLiteral("Company")},
    {Phone, QStringLiteral("PHONE:"), QStringLiteral("&Phone"), false, Place::OwnLine, Place::OwnLine, true,
     QStringLiteral("Phone")},
    {Note, QStringLiteral("MESSAGE:"), QStringLiteral("&Note"), true, Place::Tail, Place::Tail, true,
     QStringLiteral("Note")},
});

// The fields are numbered from FirstField; an array indexed by Field has FieldSlots entries (0 unused).
constexpr int FirstField = 1;
constexpr int FieldSlots = FirstField + int(SlipFields.size());

// The row of `field`.
const SlipField& FieldRow(Field field);

// A log line holds the logged fields in the order of `field`, then the ticked actions. A field added
// later has a higher number, so a line written before it was added ends before it: a log holds at
// least the fields logged from the start (Date to Note), and the history's import takes such lines
// with the later fields empty.
constexpr int FieldsLoggedFromTheStart = 7;

} // namespace callnote::message
