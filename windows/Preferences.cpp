/*
 * Builds the preferences dialog, fills it from the settings and puts the user's choices back when
 * OK is pressed. The constructor lays the controls out in unscaled units, widens everything if a
 * caption would be cut, and only then works out the groups from the final positions. Form_Load
 * remembers how the desktop, launch and call switches were shown, and cbOK_Click compares against
 * that memory so that untouched ones are not written. OK checks the interval before it changes
 * anything, then updates the shared settings in memory, stores them, accepts and emits
 * preferencesChanged. Cancel leaves the settings alone.
 */
#include "windows/Preferences.h"

#include "app/Settings.h"
#include "deskmail/Arrival.h"
#include "launch/LaunchOnOpen.h"
#include "notify/Autostart.h"
#include "util/DeskSlots.h"
#include "util/Prompt.h"
#include "util/Text.h"
#include "util/ui/Drawing.h"
#include "util/ui/Modal.h"
#include "util/ui/Placement.h"
#include "windows/FrameGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <cmath>

namespace callnote::windows {
namespace {

// Dialog layout in pixels of the client area, grown with LargeFonts like the frames.
template <typename W> W* Place(W* w, int left, int top, int width, int height) {
    w->setGeometry(util::Scaled(left), util::Scaled(top), util::Scaled(width), util::Scaled(height));
    return w;
}

// In layout units, before LargeFonts scaling and before widening. The titles, the screen reader
// groups and paintEvent all take their positions from the same table, so a frame moved there moves
// in all three; the controls inside it have their own coordinates and must be moved by hand.
struct FrameRect {
    int left, top, width, height;
};
// The last frames hold the desktop's switches and the incoming calls, below the others, which keep their
// places.
constexpr FrameRect Frames[5] = {
    {12, 18, 282, 76}, {12, 109, 376, 63}, {12, 188, 376, 78}, {12, 282, 376, 78}, {12, 376, 376, 58}};
// A frame of a dialog grown wider by `factor` (Preferences::WidenToTexts).
FrameRect Widened(const FrameRect& f, double factor) {
    // Both edges are rounded and the width is their difference, so the right edge lands where a
    // control's edge would. With factor 1.2 the first frame (left 12, width 282) gets left 14 and
    // right 353, so width 339; rounding the width by itself would give 338 and a right edge one
    // pixel short.
    const int left = int(std::lround(f.left * factor));
    return {left, f.top, int(std::lround((f.left + f.width) * factor)) - left, f.height};
}
// The dialog grows by the frames of our own and the margins below them.
constexpr int DesktopGrowth = 96 + 74;

// A group title sits on the frame's top line and hides it behind its text.
QLabel* GroupTitle(QWidget* parent, const QString& text, const FrameRect& frame, const char* name) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setAutoFillBackground(true);
    // The label must have its final size before the move, which uses half its height to centre it
    // on the frame's line.
    l->adjustSize();
    l->move(util::Scaled(frame.left + 6), util::Scaled(frame.top) - l->height() / 2);
    return l;
}

QCheckBox* Check(QWidget* parent, const QString& caption, const char* name) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

// A setting shown as a ticked box when its value is 1.
bool IsOne(const QString& value) {
    // Text that is not a number gives an empty result, which never equals 1.0, so such a setting
    // shows as unticked.
    return util::NumberOf(value) == 1.0;
}

QString Bit(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

bool IsValidFetchInterval(const QString& text) {
    // The result is empty for text that is no number, so it is tested before it is read. Both ends
    // count as valid: "0" and "9999" pass, "9999.5" and "-1" do not.
    const auto minutes = util::NumberOf(text);
    return minutes && *minutes >= 0.0 && *minutes <= 9999.0;
}

// The order matters: all controls are made first, because WidenToTexts measures and moves the
// children it finds; the groups follow, because they need the final factor; Form_Load comes last,
// because it writes into every box.
Preferences::Preferences(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Preferences"));
    setFixedSize(util::Twips(6105), util::Twips(4170) + util::Scaled(DesktopGrowth));

    GroupTitle(this, tr(" Action Defaults "), Frames[0], "laActionDefaults");
    const QString captions[ActionDefaultCount] = {tr("Te&lephoned"),      tr("&Returned Your Call"), tr("&Please Call"),
                                                  tr("&Will Call Again"), tr("Stopped B&y"),         tr("&Urgent")};
    // Fills two columns of three from top to bottom. Index 4 goes to the right column (x 160) in
    // the second row, y = 30 + 1 * 20 = 50. The index is also the digit stored for the box in the
    // Action setting, so the captions cannot be reordered without changing what saved settings
    // mean.
    for (int i = 0; i < ActionDefaultCount; ++i) {
        chMsg[i] = new QCheckBox(captions[i], this);
        chMsg[i]->setObjectName(QStringLiteral("chMsg%1").arg(i));
        Place(chMsg[i], i < 3 ? 22 : 160, 30 + (i % 3) * 20, i < 3 ? 136 : 130, 18);
    }

    GroupTitle(this, tr(" New Phone Messages "), Frames[1], "laNewMessages");
    // One line of label, box and label, each as wide as its text needs in the desktop's font.
    auto* every = Place(new QLabel(tr("C&heck for new messages every"), this), 22, 122, 0, 21);
    every->setObjectName(QStringLiteral("laEvery"));
    // Place gave the label no width, since only the text in the current font can tell it; the box
    // and the second label are then chained to its right edge.
    every->resize(every->sizeHint().width(), every->height());
    tbMinutes = Place(new QLineEdit(this), 0, 121, 38, 22);
    tbMinutes->move(every->geometry().right() + 4, tbMinutes->y());
    tbMinutes->setObjectName(QStringLiteral("tbMinutes"));
    every->setBuddy(tbMinutes);
    auto* minutes = Place(new QLabel(tr("minutes (0 = Never)"), this), 0, 122, 0, 21);
    minutes->setObjectName(QStringLiteral("laMinutes"));
    minutes->setGeometry(tbMinutes->geometry().right() + 5, minutes->y(), minutes->sizeHint().width(),
                         minutes->height());
    chChimes = Place(Check(this, tr("&Sound chime when new phone message arrives"), "chChimes"), 22, 147, 356, 18);

    GroupTitle(this, tr(" Other Preferences "), Frames[2], "laOther");
    chLaunch = Place(Check(this, tr("L&aunch Callnote when message opened in Mail"), "chLaunch"), 22, 200, 356, 18);
    chAddressBook =
        Place(Check(this, tr("Clear &Callnote when Address Book is used"), "chAddressBook"), 22, 220, 356, 18);
    chkConfirmDeletes =
        Place(Check(this, tr("Confirm before &Deleting Messages"), "chkConfirmDeletes"), 22, 240, 356, 18);

    GroupTitle(this, tr(" Desktop "), Frames[3], "laDesktop");
    chDesktopNotes = Place(Check(this, tr("Desktop &notifications"), "chDesktopNotes"), 22, 294, 356, 18);
    chAutostart = Place(Check(this, tr("Start Callnote when I log &in"), "chAutostart"), 22, 314, 356, 18);
    chTray = Place(Check(this, tr("Keep running in the &tray when the window is closed"), "chTray"), 22, 334, 356, 18);

    cbOK = Place(new QPushButton(tr("&OK"), this), 306, 18, 84, 25);
    cbOK->setObjectName(QStringLiteral("cbOK"));
    cbCancel = Place(new QPushButton(tr("&Cancel"), this), 306, 50, 84, 25);
    cbCancel->setObjectName(QStringLiteral("cbCancel"));

    GroupTitle(this, tr(" Incoming Calls "), Frames[4], "laIncomingCalls");
    chAnnounceCalls = Place(Check(this, tr("Announce inco&ming calls"), "chAnnounceCalls"), 22, 388, 356, 18);
    auto* portLabel = Place(new QLabel(tr("Caller ID from the mod&em on:"), this), 22, 408, 0, 21);
    portLabel->setObjectName(QStringLiteral("laCallerIdPort"));
    portLabel->resize(portLabel->sizeHint().width(), portLabel->height());
    lbCallerIdPort = Place(new QComboBox(this), 0, 408, 90, 22);
    lbCallerIdPort->move(portLabel->geometry().right() + 6, lbCallerIdPort->y());
    lbCallerIdPort->setObjectName(QStringLiteral("lbCallerIdPort"));
    // "Off" has to stay first and the ports in order: the index in this list is used directly as
    // the port number, 0 meaning none, both when loading and when saving.
    lbCallerIdPort->addItem(tr("Off"));
    for (int n = 1; n <= 4; ++n)
        lbCallerIdPort->addItem(QStringLiteral("Com%1").arg(n));
    portLabel->setBuddy(lbCallerIdPort);

    WidenToTexts(*every, *minutes);
    // Widening shifted the box in proportion but left the label as wide as its text, so the box is
    // set right behind its label again.
    lbCallerIdPort->move(portLabel->geometry().right() + 6, lbCallerIdPort->y());
    // In a wide font the line would run into the frame's right side: the gaps close up first, then the
    // last words give way to an ellipsis, the whole text staying in the tool tip.
    const int limit = util::Scaled(Widened(Frames[1], wide_).left + Widened(Frames[1], wide_).width) - 6;
    // Closing up takes 2 pixels out of each of the two gaps, so the last label moves 4 pixels to
    // the left in total.
    if (minutes->geometry().right() > limit) {
        tbMinutes->move(every->geometry().right() + 2, tbMinutes->y());
        minutes->move(tbMinutes->geometry().right() + 3, minutes->y());
    }
    if (minutes->geometry().right() > limit) {
        const QString full = minutes->text();
        // QRect's right edge is x + width - 1, hence the + 1 that lets the label end exactly on
        // the limit. It is resized before the text is cut, because the cut uses the new width.
        minutes->resize(limit - minutes->x() + 1, minutes->height());
        minutes->setText(minutes->fontMetrics().elidedText(full, Qt::ElideRight, minutes->width()));
        minutes->setToolTip(full);
        minutes->setAccessibleName(full);
    }

    // Each frame with its title and controls is one group for screen readers.
    const QString groups[5] = {tr("Action Defaults"), tr("New Phone Messages"), tr("Other Preferences"), tr("Desktop"),
                               tr("Incoming Calls")};
    for (int i = 0; i < 5; ++i) {
        const FrameRect f = Widened(Frames[i], wide_);
        // The rectangle begins 10 units above the frame, as the title straddles the top line, and
        // is taller by the same amount, so its bottom stays on the frame's.
        GroupFramedControls(*this,
                            QRect(util::Scaled(f.left), util::Scaled(f.top) - util::Scaled(10), util::Scaled(f.width),
                                  util::Scaled(f.height) + util::Scaled(10)),
                            groups[i]);
    }
    // A button with autoDefault becomes the default one as soon as it has the focus; with it off,
    // OK remains the default even while Cancel is focused.
    cbOK->setAutoDefault(false);
    cbCancel->setAutoDefault(false);
    cbOK->setDefault(true); // Esc is the dialog's own reject: the same as Cancel
    const QString ticks[ActionDefaultCount] = {
        tr("Ticks Telephoned on every new message"),  tr("Ticks Returned Your Call on every new message"),
        tr("Ticks Please Call on every new message"), tr("Ticks Will Call Again on every new message"),
        tr("Ticks Stopped By on every new message"),  tr("Marks every new message urgent")};
    for (int i = 0; i < ActionDefaultCount; ++i)
        chMsg[i]->setAccessibleDescription(ticks[i]);
    tbMinutes->setAccessibleDescription(tr("Minutes between looks for new messages; 0 never looks"));
    chChimes->setAccessibleDescription(tr("Plays a chime when a new phone message arrives"));
    chLaunch->setAccessibleDescription(tr("Starts Callnote when a phone message is opened in the mail program"));
    chAddressBook->setAccessibleDescription(tr("Empties the form when the address book is opened"));
    chkConfirmDeletes->setAccessibleDescription(tr("Asks before a phone message is deleted"));
    chDesktopNotes->setAccessibleDescription(tr("Shows new phone messages as desktop notifications"));
    chAutostart->setAccessibleDescription(tr("Starts Callnote when you log in"));
    chTray->setAccessibleDescription(tr("Closing the window leaves Callnote running in the tray"));
    chAnnounceCalls->setAccessibleDescription(tr("Shows each incoming call as a notification that takes a message"));
    lbCallerIdPort->setAccessibleDescription(tr("The port of the modem whose caller ID announces calls"));
    cbOK->setAccessibleDescription(tr("Keeps these preferences"));
    cbCancel->setAccessibleDescription(tr("Closes without changing the preferences"));
    connect(cbOK, &QPushButton::clicked, this, &Preferences::cbOK_Click);
    connect(cbCancel, &QPushButton::clicked, this, &QDialog::reject);

    Form_Load();
}

// Fills the controls from the current settings and notes the state shown for those switches that
// cbOK_Click writes only on a change.
void Preferences::Form_Load() {
    setWindowTitle(app::ProgramTitle);
    const auto& s = app::CurrentSettings();

    for (auto* box : chMsg)
        box->setChecked(false);
    // Each digit ticks the box of that index: "035" ticks Telephoned, Will Call Again and Urgent.
    // Other characters are skipped, which also keeps the index inside chMsg, and a repeated digit
    // does no harm.
    for (QChar c : s.Action) {
        if (c >= u'0' && c <= u'5')
            chMsg[c.unicode() - u'0']->setChecked(true);
    }

    tbMinutes->setText(s.FetchInterval);
    chChimes->setChecked(IsOne(s.Chimes));
    chAddressBook->setChecked(IsOne(s.AddressBook));
    chkConfirmDeletes->setChecked(s.ConfirmDeletes == 1);

    // Where the switch is not available the box is greyed and unticked, and launchEnabled_ keeps
    // cbOK_Click from writing it.
    const auto launch = launch::ReadLaunchOnOpen();
    launchEnabled_ = launch.available;
    launchShown_ = launch.available && launch.on;
    chLaunch->setEnabled(launchEnabled_);
    chLaunch->setChecked(launchShown_);

    notesShown_ = notify::SwitchOn(s.DesktopNotifications);
    // This switch has no field in the settings: its state is asked of the log-in entry itself, and
    // a change goes back through notify::SetAutostart.
    autostartShown_ = notify::AutostartEnabled();
    trayShown_ = notify::SwitchOn(s.TrayIcon);
    chDesktopNotes->setChecked(notesShown_);
    chAutostart->setChecked(autostartShown_);
    chTray->setChecked(trayShown_);

    // On unless the text is exactly "0" apart from blanks around it, so an empty setting announces
    // calls. This is the reverse of IsOne, where only a 1 counts as on.
    announceShown_ = s.AnnounceCalls.trimmed() != QLatin1String("0");
    bool ok = false;
    const int port = s.CallerIdPort.trimmed().toInt(&ok);
    // Anything but a whole number from 1 to 4 shows as Off: "3" selects Com3, while "7" or an
    // empty text gives index 0. The stored text itself stays as it is until the user picks another
    // entry.
    callerIdShown_ = ok && port >= 1 && port <= 4 ? port : 0;
    chAnnounceCalls->setChecked(announceShown_);
    lbCallerIdPort->setCurrentIndex(callerIdShown_);
}

void Preferences::cbOK_Click() {
    const QString minutes = tbMinutes->text();
    // Checked before any setting is touched, so a refused interval leaves memory and storage
    // unchanged and the dialog open for a correction.
    if (!IsValidFetchInterval(minutes)) {
        util::MsgBox(tr("The new message interval requires a number between 0 and 9999."), util::Buttons::Ok,
                     util::Icon::Stop, {}, 1, this);
        return;
    }

    // A reference to the shared settings: the assignments below take effect for the running
    // program at once, before anything is stored.
    auto& s = app::CurrentSettings();
    QString action;
    // Collects the ticked indexes in rising order, the form Form_Load reads back: boxes 0 and 5
    // give "05", and no tick gives an empty text.
    for (int i = 0; i < ActionDefaultCount; ++i) {
        if (chMsg[i]->isChecked())
            action += QChar(u'0' + i);
    }
    s.Action = action;
    s.FetchInterval = minutes;
    s.Chimes = Bit(chChimes->isChecked());
    s.AddressBook = Bit(chAddressBook->isChecked());
    s.ConfirmDeletes = chkConfirmDeletes->isChecked() ? 1 : 0;

    app::WriteSetting(app::Keys::Action, s.Action);
    app::WriteSetting(app::Keys::FetchInterval, s.FetchInterval);
    app::WriteSetting(app::Keys::Chimes, s.Chimes);
    app::WriteSetting(app::Keys::AddressBook, s.AddressBook);
    // The stored text has a blank before the digit, " 1" or " 0", while the field in memory holds
    // the bare number.
    app::WriteSetting(app::Keys::ConfirmDeletes, QStringLiteral(" %1").arg(s.ConfirmDeletes));

    if (launchEnabled_ && chLaunch->isChecked() != launchShown_)
        launch::WriteLaunchOnOpen(chLaunch->isChecked());

    // Comparing with the state shown keeps a setting the user did not touch in its stored form. An
    // empty AnnounceCalls, for instance, shows as ticked but is not turned into "1" merely by
    // pressing OK.
    if (chDesktopNotes->isChecked() != notesShown_) {
        s.DesktopNotifications = Bit(chDesktopNotes->isChecked());
        app::WriteSetting(app::Keys::DesktopNotifications, s.DesktopNotifications);
    }
    if (chTray->isChecked() != trayShown_) {
        s.TrayIcon = Bit(chTray->isChecked());
        app::WriteSetting(app::Keys::TrayIcon, s.TrayIcon);
    }
    if (chAnnounceCalls->isChecked() != announceShown_) {
        s.AnnounceCalls = Bit(chAnnounceCalls->isChecked());
        app::WriteSetting(app::Keys::AnnounceCalls, s.AnnounceCalls);
    }
    if (lbCallerIdPort->currentIndex() != callerIdShown_) {
        // A combo box without a selection has index -1, which is stored as 0, the same as Off.
        s.CallerIdPort = QString::number(std::max(0, lbCallerIdPort->currentIndex()));
        app::WriteSetting(app::Keys::CallerIdPort, s.CallerIdPort);
    }
    // SetAutostart is called only when the tick changed, as the second test is skipped otherwise.
    // A failure is reported but does not hold up the rest: the other preferences are already
    // stored and the dialog still closes.
    if (chAutostart->isChecked() != autostartShown_ &&
        !notify::SetAutostart(chAutostart->isChecked(), QCoreApplication::applicationFilePath()))
        util::MsgBox(tr("Callnote could not change its log-in entry in ") +
                         QDir::toNativeSeparators(notify::AutostartPath()) + u'.',
                     util::Buttons::Ok, util::Icon::Exclamation, {}, 1, this);

    // accept() hides the dialog and sets its result but does not leave this slot, so the signal
    // still goes out from a live dialog.
    accept();
    Q_EMIT PreferencesNotifier().preferencesChanged();
}

void Preferences::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter p(this);
    // Drawn on the dialog's own surface, which lies beneath its children; that is why the title
    // labels, with their filled background, can cover the top line.
    for (const auto& frame : Frames) {
        const FrameRect f = Widened(frame, wide_);
        util::DrawFrame3D(p, f.left, f.top, f.width, f.height);
    }
}

// The layout was drawn for an 8-point font and English texts. A larger desktop font, or a longer
// translation, would cut the captions: the dialog then grows wider, every control and frame in
// proportion, until the longest caption fits.
void Preferences::WidenToTexts(const QLabel& every, const QLabel& minutes) {
    // Grows to the largest factor that any single text asks for; 1.0 means the drawn layout is
    // wide enough.
    double factor = 1.0;
    // Style margins and the tick mark do not grow, so the widget needs its present width plus the
    // missing pixels and one to spare. A box 356 wide with room for 336 and a text of 371 asks for
    // (356 + 35 + 1) / 356, about 1.10. The width test avoids a division by zero.
    const auto need = [&](const QWidget& w, int room, int text) {
        if (text > room && w.width() > 0)
            factor = std::max(factor, double(w.width() + text - room + 1) / w.width());
    };
    for (auto* box : findChildren<QCheckBox*>()) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        // The style is asked for the room left to the text, because the size of the tick mark and
        // its spacing differ between styles. The & of a shortcut is not drawn, so it is taken out
        // before measuring.
        const int room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width();
        need(*box, room, box->fontMetrics().horizontalAdvance(QString(box->text()).remove(u'&')));
    }
    for (auto* button : {cbOK, cbCancel}) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const int room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
        need(*button, room, button->fontMetrics().horizontalAdvance(QString(button->text()).remove(u'&')));
    }
    // The interval's line: label, box and label side by side within their frame.
    const int line = every.width() + 4 + tbMinutes->width() + 5 + minutes.width();
    // The room runs from the label's left edge to 6 pixels before the frame's right side:
    // unscaled, 388 - 6 - 22 = 360. A line of 400 then gives (400 + 22) / (360 + 22), about 1.10.
    const int frameRoom = util::Scaled(Frames[1].left + Frames[1].width) - 6 - every.x();
    if (line > frameRoom)
        factor = std::max(factor, double(line + every.x()) / (frameRoom + every.x()));
    if (factor <= 1.0)
        return;
    // Kept for the constructor's later steps and for paintEvent, so that groups and painted frames
    // match the controls moved below.
    wide_ = factor;
    // Only direct children: a nested widget has coordinates relative to its own parent, and
    // scaling it here as well would displace it.
    for (auto* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect g = w->geometry();
        const int left = int(std::lround(g.left() * factor));
        // Labels that size themselves to their text keep their width; the rest grow with the dialog.
        const bool ownWidth = qobject_cast<QLabel*>(w) || w == tbMinutes;
        // The right edge is scaled and the width derived from it, so controls that ended on one
        // line still do. A box at 22 with width 356 ends at 377; with factor 1.1 it runs from 24
        // to 415, a width of 392. Heights never change.
        w->setGeometry(left, g.top(), ownWidth ? g.width() : int(std::lround(g.right() * factor)) - left + 1,
                       g.height());
    }
    // The interval's line closes up again behind its label.
    tbMinutes->move(every.geometry().right() + 4, tbMinutes->y());
    // The label follows the box, so the box has to be moved first. The reference is const because
    // the measuring needs no more; the cast is for this one move.
    const_cast<QLabel&>(minutes).move(tbMinutes->geometry().right() + 5, minutes.y());
    setFixedSize(int(std::lround(width() * factor)), height());
}

// Per desk: new preferences are the desk's own settings, so only that desk's main window hears of them.
PreferencesEvents& PreferencesNotifier() {
    return util::DeskSlot<PreferencesEvents>();
}

bool ShowPreferences(QWidget* parent) {
    Preferences dialog(parent);
    // Placed only after construction, when the width has been settled by WidenToTexts.
    util::PlaceOverParent(parent, dialog);
    return util::ExecModal(dialog) == QDialog::Accepted;
}

} // namespace callnote::windows
