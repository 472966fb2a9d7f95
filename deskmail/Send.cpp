/*
 * Sends the phone message on the form and supplies the recipient look-ups around it.
 * SendPhoneMessage resolves the names in To through the mail session, writes them back to the
 * form, and only then builds the message from it. It notes each step as it goes, so that an
 * exception can be reported with the step it broke. The shared Forwarding flag, held by
 * ForwardPhoneMessage, changes two things here: a finished send leaves caller data and selection
 * alone, and ResolveRecipientNames does not show its invalid name box.
 */
#include "deskmail/Send.h"

#include "app/Settings.h"
#include "app/State.h"
#include "callers/CallerLookup.h"
#include "callers/CallerStore.h"
#include "history/HistoryStore.h"
#include "logs/MessageLog.h"
#include "mail/DeskView.h"
#include "mail/MessageLimits.h"
#include "util/Prompt.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QTime>

namespace callnote::mail {
namespace {

// Text that is not a whole number converts to 0, so an empty setting is off, while "1", " 1 " and
// "-1" are on.
bool SwitchOn(const QString& value) {
    return value.trimmed().toInt() != 0;
}

void* ParentWindow(const DeskView& view) {
    return reinterpret_cast<void*>(view.Parent());
}

} // namespace

// Checks the text again, as UTF-8, to learn which limit to tell of. Any answer but LineTooLong is
// reported as TooLarge, because the service has already refused the message by then.
QString TooLongText(const QString& noteText) {
    const Refusal note = CheckNote(noteText.toUtf8());
    return SendRefusalText(note == Refusal::LineTooLong ? note : Refusal::TooLarge);
}

// Empty parts are kept and counted, so "Ann;Bob;" gives three names. Above MaxRecipients it throws
// a SendError, so a caller needs a handler; SendPhoneMessage has one.
QStringList SplitRecipientNames(const QString& to) {
    QStringList names = to.split(QLatin1Char(';'));
    if (names.size() > MaxRecipients)
        throw SendError(util::ShownText(
            "Desk", QT_TRANSLATE_NOOP("Desk", "A phone message can go to at most 10 names; the To field holds %1."),
            {QString::number(names.size())}));
    return names;
}

QString DateStamp() {
    return message::FormDate(QDate::currentDate());
}

QString TimeStamp() {
    return message::FormatClockTime(QTime::currentTime());
}

// True only once the service has accepted the message. A false return follows a box telling why,
// except when the person cancels the name dialog.
bool SendPhoneMessage(DeskView& view) {
    BusyPointer busy(view, false);
    auto& state = app::State();
    QString step;
    try {
        step = SendSteps::CheckingRecipient;
        if (view.Form()[message::To].isEmpty()) {
            util::MsgBox(
                QCoreApplication::translate("Desk", "You must enter the name of the person to send this message to."),
                util::Buttons::Ok, util::Icon::None, QString(), 1, ParentWindow(view));
            view.MoveFocus(FocusTarget::ToField);
            return false;
        }

        step = SendSteps::CheckingTimeAndDate;
        // A date or time of nothing but spaces counts as missing. The stamp goes into the form
        // itself, so the copy taken later for the text, history and log carries it too.
        if (view.Form()[message::Date].trimmed().isEmpty())
            view.SetFieldText(message::Date, DateStamp());
        if (view.Form()[message::Time].trimmed().isEmpty())
            view.SetFieldText(message::Time, TimeStamp());

        step = SendSteps::BuildingRecipients;
        const QStringList names = SplitRecipientNames(view.Form()[message::To]);
        std::vector<MapiRecipDesc> recips(size_t(names.size()));

        step = SendSteps::SettingUpTo;
        QStringList resolved;
        // One name that does not resolve ends the send before anything has gone out, with the To
        // field still as typed, since it is rewritten only after the loop.
        for (qsizetype i = 0; i < names.size(); ++i) {
            MapiRecipDesc found;
            const ULONG result =
                Mapi().MAPIResolveName(state.MailSession, view.Parent(), names[i], MAPI_DIALOG, 0, found);
            if (result != SUCCESS_SUCCESS) {
                if (result != MAPI_USER_ABORT)
                    util::MsgBox(QCoreApplication::translate("Desk", "Invalid Name"), util::Buttons::Ok,
                                 util::Icon::None, QStringLiteral("Callnote"), 1, ParentWindow(view));
                return false;
            }
            MapiRecipDesc& r = recips[size_t(i)];
            r.Name = found.Name;
            r.Address = found.Address;
            r.RecipClass = MAPI_TO;
            resolved << found.Name;
        }
        // Must come before the form is read again below: the message text, history and log then
        // name the recipients as the service resolved them.
        view.SetFieldText(message::To, resolved.join(QLatin1Char(';')));

        step = SendSteps::GettingText;
        const message::PhoneMessage form = view.Form();
        const QString text = message::BuildMessageText(form);

        step = SendSteps::SettingFields;
        MapiMessage out;
        out.Subject = message::BuildSubject(form);
        out.NoteText = text;
        out.MessageType = app::MessageClass;
        out.RecipCount = ULONG(recips.size());
        out.FileCount = 0;
        const std::vector<MapiFileDesc> files(1);

        step = SendSteps::CallingSend;
        const ULONG result = Mapi().MAPISendMail(state.MailSession, view.Parent(), out, recips, files, 0, 0);
        if (result == MAPI_E_TEXT_TOO_LARGE) {
            // The service checked the message as its recipients will and sent nothing: what is too long.
            util::MsgBox(TooLongText(text), util::Buttons::Ok, util::Icon::Exclamation, QString(), 1,
                         ParentWindow(view));
            return false;
        }
        if (result != SUCCESS_SUCCESS) {
            util::MsgBox(QCoreApplication::translate("Desk", "There was an error sending this message.  Error ") +
                             CodeText(result),
                         util::Buttons::Ok, util::Icon::None, QString(), 1, ParentWindow(view));
            return false;
        }

        // The history first: opened for the first time, it takes in the log as it was before this line.
        callers::HistoryMessageSent(form);
        logs::LogSentMessage(form);
        // A forward skips this because the form still belongs to the message on display;
        // ForwardPhoneMessage puts its To and Note back after the send.
        if (!state.Forwarding) {
            if (state.CallerStoreOpen && state.CallerDetailsChanged)
                callers::SaveCaller(form[message::CallerName], form[message::Company], form[message::Phone]);
            view.ClearSelection();
            FocusUnlessMinimized(view, FocusTarget::ComposeButton);
        }
        return true;
    } catch (const std::exception& e) {
        // The step is translated only here. A SendError brings wording meant for the person; other
        // exceptions give their plain what() text.
        util::MsgBox(QCoreApplication::translate("Desk", "Error Sending Message.   Error Occurred While") +
                         QCoreApplication::translate("Desk", step.toUtf8().constData()) +
                         (dynamic_cast<const SendError*>(&e) ? static_cast<const SendError&>(e).ShownMessage()
                                                             : QString::fromStdString(e.what())),
                     util::Buttons::Ok, util::Icon::None, QString(), 1, ParentWindow(view));
        return false;
    }
}

// Gives all the names or none: empty input, too many names or a single failed one returns an empty
// string, which ForwardPhoneMessage takes as its cue to ask again.
QString ResolveRecipientNames(DeskView& view, const QString& to) {
    BusyPointer busy(view, true);
    if (to.isEmpty())
        return {};
    const QStringList names = to.split(QLatin1Char(';'));
    // Told with a box here instead of through SplitRecipientNames, whose exception
    // ForwardPhoneMessage does not catch.
    if (names.size() > MaxRecipients) {
        util::MsgBox(QCoreApplication::translate("Desk", "A phone message can go to at most 10 names."),
                     util::Buttons::Ok, util::Icon::Exclamation, QString(), 1, ParentWindow(view));
        return {};
    }
    auto& state = app::State();
    QStringList resolved;
    for (const QString& name : names) {
        MapiRecipDesc found;
        const ULONG result = Mapi().MAPIResolveName(state.MailSession, view.Parent(), name, MAPI_DIALOG, 0, found);
        if (result != SUCCESS_SUCCESS) {
            // While forwarding, the caller follows an empty result with its own "Try Again?"
            // question, so a box here would be a second one for the same name.
            if (result != MAPI_USER_ABORT && !state.Forwarding)
                util::MsgBox(QCoreApplication::translate("Desk", "Invalid Name"), util::Buttons::Ok,
                             util::Icon::Exclamation, QStringLiteral("Callnote"), 1, ParentWindow(view));
            return {};
        }
        resolved << found.Name;
    }
    return resolved.join(QLatin1Char(';'));
}

void PickRecipients(DeskView& view) {
    auto& state = app::State();
    ULONG count = 0;
    std::vector<MapiRecipDesc> recips;
    const ULONG result = Mapi().MAPIAddress(state.MailSession, 0, QString(), 1, QString(), count, recips, 0, 0);
    // A failed, cancelled or empty pick leaves the form untouched; only the focus moves.
    if (result == SUCCESS_SUCCESS && count > 0) {
        const app::Settings& settings = app::CurrentSettings();
        // Done before To is filled, so the picked names go into the form as NewPhoneMessage leaves
        // it.
        if (SwitchOn(settings.AddressBook))
            view.NewPhoneMessage();
        else if (settings.DataEnabled != 0)
            callers::ArmCallerLookup();
        QStringList names;
        // Bounded by both numbers: a count of 3 with two descriptors gives two names.
        for (ULONG i = 0; i < count && i < recips.size(); ++i)
            names << recips[i].Name;
        view.SetFieldText(message::To, names.join(QLatin1Char(';')));
    }
    FocusUnlessMinimized(view, FocusTarget::CallerField);
}

} // namespace callnote::mail
