/*
 * Adds the find bar and the history commands to the main window, and a calls button to a caller
 * dialog. The menu items and the button lead to ShowHistory, with or without a caller's name.
 * Typing in the phone box leads to RecognizeNumber, which looks in the caller store first and then
 * in the history, and fills the name and company when a single match remains.
 */
#include "windows/HistoryMenus.h"

#include "app/State.h"
#include "callers/CallerStore.h"
#include "deskmail/MarkAllRead.h"
#include "history/HistoryStore.h"
#include "util/ui/Drawing.h"
#include "util/ui/Placement.h"
#include "windows/History.h"
#include "windows/MainMsg.h"
#include "windows/PendingFilter.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace callnote::windows {
namespace {

// The menu owns the new action. Without a key the shortcut stays empty, and the object name lets
// the item be found again.
QAction* AddItem(MainMsg& window, QMenu& menu, const QString& name, const QString& caption,
                 const QKeySequence& key = {}) {
    QAction* a = menu.addAction(caption);
    a->setObjectName(name);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    return a;
}

} // namespace

PendingFilter* PendingFilterOf(const MainMsg& window) {
    return window.findChild<PendingFilter*>(QStringLiteral("PendingFilter"));
}

void AttachHistoryTools(MainMsg& window, QMenu& edit, QMenu& options) {
    // Over the right of the pending list's frame, level with its label; hidden until Find is chosen.
    auto* bar = new QLineEdit(window.clientArea());
    bar->setObjectName(QStringLiteral("tbFind"));
    bar->setPlaceholderText(MainMsg::tr("Find caller, company, phone or note"));
    bar->setAccessibleName(MainMsg::tr("Find pending messages"));
    bar->setAccessibleDescription(MainMsg::tr("Shows only the pending messages that hold this"));
    bar->setGeometry(util::Scaled(250), util::Scaled(248), util::Scaled(268), util::Scaled(19));
    auto* filter = new PendingFilter(*window.lbMsgs(), *bar);
    // PendingFilterOf looks the filter up by exactly this name, so the two strings must change
    // together.
    filter->setObjectName(QStringLiteral("PendingFilter"));

    edit.addSeparator();
    QAction* find =
        AddItem(window, edit, QStringLiteral("meFind"), MainMsg::tr("&Find..."), QKeySequence(Qt::CTRL | Qt::Key_F));
    QAction* markAll = AddItem(window, edit, QStringLiteral("meMarkAllRead"), MainMsg::tr("Mark &All Read"));
    options.addSeparator();
    QAction* history = AddItem(window, options, QStringLiteral("moHistory"), MainMsg::tr("&History..."));
    QAction* callerCalls =
        AddItem(window, options, QStringLiteral("moCallerHistory"), MainMsg::tr("Calls &from This Caller..."));

    QObject::connect(find, &QAction::triggered, filter, &PendingFilter::Open);
    QObject::connect(markAll, &QAction::triggered, &window, [&window] { mail::MarkAllPhoneMessagesRead(window); });
    QObject::connect(history, &QAction::triggered, &window, [&window] { ShowHistory(&window); });
    // An empty name box opens the whole history, because History takes an empty caller as no
    // filter.
    QObject::connect(callerCalls, &QAction::triggered, &window,
                     [&window] { ShowHistory(&window, window.FieldText(message::CallerName).trimmed()); });
    // textEdited is sent for the user's typing only, so a phone number set by the program does not
    // start a lookup.
    QObject::connect(window.tbField(message::Phone), &QLineEdit::textEdited, &window,
                     [&window] { RecognizeNumber(window); });
}

void AddCallerHistoryButton(QDialog& browser, QLineEdit& name) {
    auto* button = new QPushButton(MainMsg::tr("Ca&lls"), &browser);
    button->setObjectName(QStringLiteral("cbCalls"));
    button->setAutoDefault(false);
    button->setToolTip(MainMsg::tr("Calls from this caller"));
    button->setAccessibleDescription(MainMsg::tr("Shows the calls from this caller"));
    util::PlaceTwips(button, 4695, 900, 555, 360);
    // The name box is held by reference and read at the click, so it must live as long as the
    // dialog.
    QObject::connect(button, &QPushButton::clicked, &browser, [&browser, &name] {
        if (!name.text().trimmed().isEmpty())
            ShowHistory(&browser, name.text().trimmed());
    });
}

void RecognizeNumber(MainMsg& window) {
    // One filled box is enough to stop, so nothing already entered is overwritten.
    if (!window.FieldText(message::CallerName).isEmpty() || !window.FieldText(message::Company).isEmpty())
        return;
    const QString digits = callers::PhoneDigits(window.FieldText(message::Phone));
    // Too few digits would fit too many callers: "555" is ignored, "5551" is looked up.
    if (digits.size() < 4)
        return;
    std::vector<std::pair<QString, QString>> found;
    // Names are compared without regard to case, companies exactly: "Front Desk" and "FRONT DESK"
    // at one company count once, but a company spelled differently makes a second match.
    auto add = [&found](const QString& name, const QString& company) {
        for (const auto& f : found)
            if (f.first.compare(name, Qt::CaseInsensitive) == 0 && f.second == company)
                return;
        found.emplace_back(name, company);
    };
    for (const auto& c : callers::CallersWithPhone(digits))
        add(c.name, c.company);
    // Two matches are already ambiguous, so the history is asked only after none or one. If it
    // names the same caller the count stays at one; a different caller makes two, and nothing is
    // filled in.
    if (found.size() < 2) {
        if (auto* history = callers::DeskHistory()) {
            if (auto known = history->CallerForPhone(digits))
                add(known->first, known->second);
            else if (found.empty())
                return;
        }
    }
    if (found.size() != 1)
        return;
    // The store's own type-ahead must not take the filled name for typing and complete it again.
    auto& state = app::State();
    // The earlier value is put back afterwards, so a lookup that was off stays off.
    const bool armed = state.CallerLookupArmed;
    state.CallerLookupArmed = false;
    window.SetFieldText(message::CallerName, found[0].first);
    window.SetFieldText(message::Company, found[0].second);
    state.CallerLookupArmed = armed;
}

} // namespace callnote::windows
