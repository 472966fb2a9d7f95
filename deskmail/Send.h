#pragma once

// Sending the phone message on the form, and the two ways of filling the To field with checked names.

#include "util/ShownText.h"

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace callnote::mail {

class DeskView;

// A phone message goes to at most this many names.
constexpr int MaxRecipients = 10;

// The texts of the send's steps, used only in its unexpected-error message.
// Marked for the box that names the step; the box translates them where it shows them.
namespace SendSteps {
inline const QString CheckingRecipient = QString::fromLatin1(QT_TRANSLATE_NOOP("Desk", " Checking For Recipient.   "));
inline const QString CheckingTimeAndDate =
    QString::fromLatin1(QT_TRANSLATE_NOOP("Desk", " Checking Time And Date Stamp.  "));
inline const QString BuildingRecipients =
    QString::fromLatin1(QT_TRANSLATE_NOOP("Desk", " Building Recipient Structure.  "));
inline const QString SettingUpTo = QString::fromLatin1(QT_TRANSLATE_NOOP("Desk", " Setting Up the TO: List.  "));
inline const QString GettingText = QString::fromLatin1(QT_TRANSLATE_NOOP("Desk", " Getting Text of Message.  "));
inline const QString SettingFields =
    QString::fromLatin1(QT_TRANSLATE_NOOP("Desk", " Setting the Mail Message Fields.  "));
inline const QString CallingSend = QString::fromLatin1(QT_TRANSLATE_NOOP("Desk", "  Calling MAPISendMail.  "));
} // namespace SendSteps

// A failure inside the send that no step expects; its text is the error's description.
class SendError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    explicit SendError(const util::ShownText& text) : std::runtime_error(text.English().toStdString()), shown_(text) {}
    // In the desktop's language where the text was marked.
    QString ShownMessage() const { return shown_.IsEmpty() ? QString::fromStdString(what()) : shown_.Shown(); }

private:
    util::ShownText shown_;
};

// The To text split at every ";", blanks kept; an empty piece is a name too. More than MaxRecipients
// names throws SendError.
QStringList SplitRecipientNames(const QString& to);

// Today's date in the system's short form, and the time now as "h:mm AM/PM": a new phone message's stamp.
QString DateStamp();
QString TimeStamp();

// What the person sending is told when the service refused a message its recipients could not open
// (MAPI_E_TEXT_TOO_LARGE, before anything went out): a run of `noteText` without a break too long, or the
// message too large.
QString TooLongText(const QString& noteText);

// Sends the form to every name of its To field. True when the mail service accepted the message.
bool SendPhoneMessage(DeskView& view);

// The names of `to` as the mail service resolves them, joined by ";"; empty when `to` is empty or any
// name fails ("Invalid Name" unless the user cancelled or a forward is asking).
QString ResolveRecipientNames(DeskView& view, const QString& to);

// Fills the To field from the mail service's address book.
void PickRecipients(DeskView& view);

} // namespace callnote::mail
