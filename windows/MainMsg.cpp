#include "windows/MainMsg.h"

#include "app/Settings.h"
#include "app/State.h"
#include "callers/CallerLookup.h"
#include "callers/ui/CallerLookupBoxes.h"
#include "calls/IncomingCalls.h"
#include "deskmail/Arrival.h"
#include "deskmail/Fetch.h"
#include "deskmail/PushArrival.h"
#include "deskmail/SaveDeleteForward.h"
#include "deskmail/Send.h"
#include "deskmail/Session.h"
#include "launch/HandOff.h"
#include "mail/MailDialogs.h"
#include "mail/QuickStart.h"
#include "notify/CallNotifications.h"
#include "notify/DesktopNotifications.h"
#include "notify/ui/TrayIcon.h"
#include "platform/mailkit/Worker.h"
#include "services/MailServiceSetup.h"
#include "util/FlagScope.h"
#include "util/Prompt.h"
#include "util/RecipientList.h"
#include "util/ui/BusyCursor.h"
#include "util/ui/Drawing.h"
#include "util/ui/EditRoutines.h"
#include "util/ui/Modal.h"
#include "util/ui/Placement.h"
#include "windows/About.h"
#include "windows/AutoDial.h"
#include "windows/Callers.h"
#include "windows/FrameGroup.h"
#include "windows/HistoryMenus.h"
#include "windows/MailService.h"
#include "windows/NoteBox.h"
#include "windows/Preferences.h"
#include "windows/PrintMsg.h"
#include "windows/frmDataOptions.h"
#include "windows/frmLogOptions.h"
#include "windows/frmRecipients.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <cmath>

namespace callnote::windows {
namespace {

// Runs a function once every event posted before it has been handled, the window's paints among them:
// those are posted at a low priority, below a queued call's, so a queued call would come first.
class AfterPaintCall : public QEvent {
public:
    explicit AfterPaintCall(std::function<void()> f) : QEvent(Type), f_(std::move(f)) {}
    static inline const QEvent::Type Type = QEvent::Type(QEvent::registerEventType());
    void Run() { f_(); }

private:
    std::function<void()> f_;
};

// One call's receiver, gone with the call, or with `context` before it.
class AfterPaintReceiver : public QObject {
public:
    using QObject::QObject;
    bool event(QEvent* e) override {
        if (e->type() != AfterPaintCall::Type)
            return QObject::event(e);
        deleteLater();
        static_cast<AfterPaintCall*>(e)->Run();
        return true;
    }
};

void AfterPaint(QObject* context, std::function<void()> f) {
    QCoreApplication::postEvent(new AfterPaintReceiver(context), new AfterPaintCall(std::move(f)),
                                Qt::LowEventPriority - 1);
}

} // namespace

namespace {

const QColor BannerBlue{0, 0, 128};

// The captions of the field labels and the action boxes come from the slip's tables, where they stay in
// English: the box names are written into every message, which other copies read in any language. The
// form shows them in the desktop's language.
[[maybe_unused]] const char* const FormCaptions[] = {
    QT_TRANSLATE_NOOP("MainMsg", "&Date/Time"),    QT_TRANSLATE_NOOP("MainMsg", "&To"),
    QT_TRANSLATE_NOOP("MainMsg", "&Caller"),       QT_TRANSLATE_NOOP("MainMsg", "Of"),
    QT_TRANSLATE_NOOP("MainMsg", "&Phone"),        QT_TRANSLATE_NOOP("MainMsg", "&Note"),
    QT_TRANSLATE_NOOP("MainMsg", "Te&lephoned"),   QT_TRANSLATE_NOOP("MainMsg", "&Returned Call"),
    QT_TRANSLATE_NOOP("MainMsg", "Ple&ase Call"),  QT_TRANSLATE_NOOP("MainMsg", "&Will Call Back"),
    QT_TRANSLATE_NOOP("MainMsg", "&Stopped By"),   QT_TRANSLATE_NOOP("MainMsg", "&Urgent"),
    QT_TRANSLATE_NOOP("MainMsg", "Returned Call"), QT_TRANSLATE_NOOP("MainMsg", "Left Message"),
    QT_TRANSLATE_NOOP("MainMsg", "Try Again"),     QT_TRANSLATE_NOOP("MainMsg", "Forwarded"),
};

QString FormCaption(const QString& english) {
    return QCoreApplication::translate("MainMsg", english.toUtf8().constData());
}

QString ActionBoxCaption(int index) {
    return FormCaption(message::ActionCaption(index));
}
const QColor BannerRed{128, 0, 0};

// The form's area: it paints the 3-D decoration behind the controls.
class ClientArea : public QWidget {
public:
    explicit ClientArea(MainMsg& owner) : QWidget(&owner), owner_(owner) {
        setObjectName(QStringLiteral("clientArea"));
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        owner_.PaintDecoration(p);
    }

private:
    MainMsg& owner_;
};

// A control at its pixel place on the form, grown by a quarter with LargeFonts.
void Place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(util::Scaled(left), util::Scaled(top), util::Scaled(width), util::Scaled(height));
}

QFont DialogFont(qreal points) {
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    return f;
}

void SetTextColour(QWidget* w, const QColor& c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    w->setPalette(pal);
}

template <typename T> T* Named(T* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

// The key code a key press stands for, as the pick list's rules count them: 8 Backspace, 13 Enter,
// 27 Escape, 32 space, 33-40 the navigation keys, 48-57 digits, 65-90 letters, 96-105 the number pad,
// 112 and up the function keys; 0 for any other key.
int KeyCode(const QKeyEvent& e) {
    const int key = e.key();
    if (e.modifiers() & Qt::KeypadModifier && key >= Qt::Key_0 && key <= Qt::Key_9)
        return 96 + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        break;
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return 48 + (key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 65 + (key - Qt::Key_A);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    return 0;
}

// The To field keeps its selection when the focus leaves it, as the completed tail of a name picked from
// the address book must stay marked while the focus goes on to the caller's name.
class RecipientField : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusOutEvent(QFocusEvent* e) override {
        const int start = selectionStart();
        const int length = int(selectedText().size());
        QLineEdit::focusOutEvent(e);
        if (start >= 0 && length > 0 && !hasSelectedText())
            setSelection(start, length);
    }
};

using util::FlagScope;

// The window's announcement (icon, chime, Notifier), and then the desktop's own ways of telling.
class DeskAnnouncementView final : public MainWindowAnnouncementView {
public:
    DeskAnnouncementView(QWidget* mainWindow, QWidget* pendingList, std::function<void(int)> setIconPicture,
                         std::function<void(int)> arrived)
        : MainWindowAnnouncementView(mainWindow, pendingList, std::move(setIconPicture)), arrived_(std::move(arrived)) {
    }
    void NewMessagesArrived(int unreadCount) override { arrived_(unreadCount); }

private:
    std::function<void(int)> arrived_;
};

} // namespace

MainMsg::MainMsg(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainMsg"));
    setWindowTitle(app::ProgramTitle);
    setFont(DialogFont(8.25));
    util::ApplyFixedLook(*this);

    client_ = new ClientArea(*this);
    client_->setFixedSize(util::Scaled(ClientWidth), util::Scaled(ClientHeight));
    setCentralWidget(client_);
    menuBar()->setNativeMenuBar(false);

    BuildPictures();
    BuildControls();
    // The two painted frames, as groups for screen readers.
    GroupFramedControls(*client_, QRect(util::Scaled(10), util::Scaled(36), util::Scaled(515), util::Scaled(204)),
                        tr("Phone message"), tr("While You Were Out"));
    GroupFramedControls(*client_, QRect(util::Scaled(10), util::Scaled(246), util::Scaled(515), util::Scaled(147)),
                        tr("Pending phone messages"));
    BuildMenus();
    SetTabOrder();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The size is known before the window is first shown, so that its load can place it.
    layout()->activate();
    adjustSize();
    setWindowIcon(imgIcon_[1]);
    UpdateBanner();
    announcer_ = std::make_unique<DeskAnnouncementView>(
        this, lbMsgs_, [this](int picture) { SetUnreadIcon(picture == notify::IconUnread); },
        [this](int unread) { NewMessagesArrived(unread); });
    tray_ = std::make_unique<notify::ui::TrayIcon>();
    connect(tray_.get(), &notify::ui::TrayIcon::ShowRequested, this, [this] { ShowFromDesktop(QString()); });
    // The tray's menu may be served over D-Bus, so it can fire while a mail call waits: it waits too.
    connect(tray_.get(), &notify::ui::TrayIcon::ExitRequested, this, [this] {
        platform::mailkit::AfterMailCall([self = QPointer<MainMsg>(this)] {
            if (self)
                self->Exit();
        });
    });
    connect(&PreferencesNotifier(), &PreferencesEvents::preferencesChanged, this, &MainMsg::DesktopPreferencesChanged);
    UnreadChanged();
}

MainMsg::~MainMsg() {
    platform::mailkit::SetServerStateHandler({});
    platform::mailkit::SetServiceRemarkHandler({});
}

void MainMsg::BuildPictures() {
    const qreal dpr = devicePixelRatioF();
    const QSize arrow(util::Scaled(17), util::Scaled(20));
    const QSize face(util::Scaled(25), util::Scaled(22));
    for (int pressed = 0; pressed < 2; ++pressed) {
        imgArrow_[pressed] = DrawButtonFace(ButtonPicture::Arrow, pressed, arrow, dpr);
        imgCheck_[pressed] = DrawButtonFace(ButtonPicture::Check, pressed, face, dpr);
        imgCardFile_[pressed] = DrawButtonFace(ButtonPicture::CardFile, pressed, face, dpr);
    }
    imgPhoneUp_ = DrawButtonFace(ButtonPicture::Phone, false, face, dpr);
    imgPhoneDn_ = DrawButtonFace(ButtonPicture::Phone, true, face, dpr);
    for (TagPicture tag : {TagPicture::Unread, TagPicture::Read, TagPicture::Urgent})
        imgITBMP_[size_t(tag)] = DrawTagPicture(tag, TagPictureSize(), dpr);
    imgIcon_[0] = DrawWindowIcon(true);
    imgIcon_[1] = DrawWindowIcon(false);
}

void MainMsg::BuildControls() {
    QWidget* c = client_;
    auto button = [c](const QString& name, const QString& caption, int left, int top, int width, int height) {
        auto* b = Named(new QPushButton(caption, c), name);
        b->setAutoDefault(false);
        Place(b, left, top, width, height);
        return b;
    };
    // The label of a field, with the caption the slip's table gives it.
    auto label = [this, c](message::Field f, int top) {
        const int index = f - message::FirstField;
        auto* l = Named(new QLabel(FormCaption(message::FieldRow(f).caption), c), QStringLiteral("laMsg%1").arg(index));
        Place(l, 24, top, 75, 17);
        labels_[size_t(index)] = l;
    };
    auto field = [c](int index, int left, int top, int width, int height) {
        auto* f = Named(index == message::To ? new RecipientField(c) : new QLineEdit(c),
                        QStringLiteral("tbMsg%1").arg(index));
        Place(f, left, top, width, height);
        util::KeepSelectionForMenus(*f);
        return f;
    };
    auto picture = [c](const QString& name, const QPixmap& raised, const QPixmap& pressed, int left, int top, int width,
                       int height) {
        auto* p = Named(new PictureButton(c), name);
        p->setFaces(raised, pressed);
        Place(p, left, top, width, height);
        return p;
    };

    cbCompose_ = button(QStringLiteral("cbCompose"), tr("Compose"), 3, 4, 72, 24);
    cbSend_ = button(QStringLiteral("cbSend"), tr("Send"), 79, 4, 72, 24);
    cmdSave_ = button(QStringLiteral("cmdSave"), tr("Save"), 155, 4, 72, 24);
    cbPrint_ = button(QStringLiteral("cbPrint"), tr("Print"), 231, 4, 72, 24);
    cbDelete_ = button(QStringLiteral("cbDelete"), tr("Delete"), 307, 4, 72, 24);
    cbGetNew_ = button(QStringLiteral("cbGetNew"), tr("Get New"), 383, 4, 72, 24);
    cbExit_ = button(QStringLiteral("cbExit"), tr("Exit"), 459, 4, 72, 24);

    laBanner_ = Named(new QLabel(tr("While You Were Out"), c), QStringLiteral("laBanner"));
    laBanner_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    laBanner_->setFont(DialogFont(12));
    Place(laBanner_, 18, 40, 384, 22);

    label(message::Date, 66);
    fields_[1] = field(1, 101, 63, 118, 20);
    fields_[2] = field(2, 223, 63, 71, 20);
    label(message::To, 90);
    fields_[3] = field(3, 100, 87, 123, 20);
    picArrow_ = picture(QStringLiteral("picArrow"), imgArrow_[0], imgArrow_[1], 223, 87, 17, 20);
    picCheck_ = picture(QStringLiteral("picCheck"), imgCheck_[0], imgCheck_[1], 244, 86, 25, 22);
    picAddressButton_ = picture(QStringLiteral("picAddressButton"), imgCardFile_[0], imgCardFile_[1], 269, 86, 25, 22);
    label(message::CallerName, 116);
    fields_[4] = field(4, 101, 111, 193, 20);
    label(message::Company, 138);
    fields_[5] = field(5, 101, 135, 193, 20);
    label(message::Phone, 162);
    fields_[6] = field(6, 101, 159, 164, 20);
    picture2_ = picture(QStringLiteral("Picture2"), imgPhoneUp_, imgPhoneDn_, 269, 159, 25, 22);
    label(message::Note, 185);
    note_ = Named(new NoteBox(c), QStringLiteral("tbMsg%1").arg(message::Note));
    note_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    note_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    note_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    note_->setTabChangesFocus(true);
    Place(note_, 101, 183, 415, 37);

    label3_ = Named(new QLabel(tr("By"), c), QStringLiteral("Label3"));
    label3_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Place(label3_, 90, 221, 27, 16);
    laBy_ = Named(new QLabel(c), QStringLiteral("laBy"));
    laBy_->setFont(DialogFont(8.25));
    // "By" ends right where the sender begins: an indent of one blank keeps the two words apart.
    laBy_->setIndent(laBy_->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    Place(laBy_, 118, 221, 136, 15);

    const int actionTops[6] = {61, 81, 101, 121, 142, 162};
    for (int i = 0; i < message::ActionBoxCount; ++i) {
        auto* box = Named(new QCheckBox(ActionBoxCaption(i), c), QStringLiteral("chMsg%1").arg(i));
        if (i < message::FirstFollowUpBox)
            Place(box, 302, actionTops[i], 104, i == 4 ? 19 : 18);
        boxes_[size_t(i)] = box;
        connect(box, &QCheckBox::toggled, this, [this, i] { ActionBoxClicked(i); });
    }
    label2_ = Named(new QLabel(tr("Follow-Up"), c), QStringLiteral("Label2"));
    label2_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label2_->setFont(DialogFont(9.75));
    SetTextColour(label2_, BannerBlue);
    Place(label2_, 414, 54, 104, 17);
    const int followTops[4] = {76, 96, 115, 135};
    for (int i = message::FirstFollowUpBox; i < message::ActionBoxCount; ++i)
        Place(boxes_[size_t(i)], 415, followTops[i - message::FirstFollowUpBox], 106, 18);
    cbForward_ = button(QStringLiteral("cbForward"), tr("Forward..."), 420, 157, 87, 20);

    label1_ = Named(new QLabel(tr("Pending &Messages"), c), QStringLiteral("Label1"));
    Place(label1_, 24, 251, 145, 16);
    lbMsgs_ = Named(new IconTagList(c), QStringLiteral("lbMsgs"));
    Place(lbMsgs_, 24, 268, 494, 119);

    // Created last so that, when dropped down, it lies over the fields below the To field.
    lstRecipients_ = Named(new QListWidget(c), QStringLiteral("lstRecipients"));
    Place(lstRecipients_, 109, 107, 131, 93);
    lstRecipients_->hide();

    // The To label's buddy is the To field itself: its access key skips the hidden pick list.
    for (const message::SlipField& row : message::SlipFields)
        if (QLabel* l = laMsg(row.field - message::FirstField); l && !row.caption.isEmpty())
            l->setBuddy(tbMsg(row.field));
    label1_->setBuddy(lbMsgs_);
    NameForScreenReaders();

    // Hidden helpers: never shown.
    tbPoke_ = Named(new QLineEdit(c), QStringLiteral("tbPoke"));
    tbPoke_->setGeometry(-1000, -1000, 10, 10);
    tbPoke_->setFocusPolicy(Qt::NoFocus);
    tbPoke_->hide();
    timer1_ = Named(new QTimer(this), QStringLiteral("Timer1"));
    timer1_->setInterval(60000);
    timer1_->start();
    // A mail server that stopped answering is named in the caption until it answers again; the caption
    // is the one place that tells it without a box in the middle of typing.
    // A standing remark of the service (a Sent copy refused) waits there too, behind "not answering".
    const auto caption = [this] {
        const QString remark = platform::mailkit::ServerNotAnswering() ? platform::mailkit::NotAnsweringText
                                                                       : platform::mailkit::ServiceRemark();
        // The remarks are marked where they are made; one this window does not know stays as it came.
        setWindowTitle(remark.isEmpty() ? app::ProgramTitle
                                        : app::ProgramTitle + QStringLiteral(" - ") + tr(remark.toUtf8().constData()));
    };
    platform::mailkit::SetServerStateHandler([caption](bool) { caption(); });
    platform::mailkit::SetServiceRemarkHandler([caption](const QString&) { caption(); });

    // The composing state at start: no follow-ups, no forward, no save, nobody as sender.
    SetFollowUpsEnabled(false);
    cbForward_->setEnabled(false);

    for (int i = message::FirstField; i < message::FieldSlots; ++i)
        tbMsg(i)->installEventFilter(this);

    connect(cbCompose_, &QPushButton::clicked, this, &MainMsg::Compose);
    connect(cbSend_, &QPushButton::clicked, this, &MainMsg::Send);
    connect(cmdSave_, &QPushButton::clicked, this, &MainMsg::SaveButton);
    connect(cbPrint_, &QPushButton::clicked, this, &MainMsg::Print);
    connect(cbDelete_, &QPushButton::clicked, this, &MainMsg::Delete);
    connect(cbGetNew_, &QPushButton::clicked, this, &MainMsg::GetNewButton);
    connect(cbExit_, &QPushButton::clicked, this, &MainMsg::Exit);
    connect(cbForward_, &QPushButton::clicked, this, &MainMsg::Forward);
    connect(picArrow_, &PictureButton::pressed, this, &MainMsg::ArrowDown);
    connect(picCheck_, &PictureButton::clicked, this, &MainMsg::CheckNames);
    connect(picAddressButton_, &PictureButton::clicked, this, &MainMsg::AddressButton);
    connect(picture2_, &PictureButton::clicked, this, &MainMsg::Dial);
    connect(lbMsgs_, &IconTagList::Click, this, &MainMsg::ListRowChosen);
    connect(timer1_, &QTimer::timeout, this, &MainMsg::MinuteTick);
    connect(tbPoke_, &QLineEdit::textChanged, this, &MainMsg::PokeChanged);

    connect(fields_[message::To], &QLineEdit::textChanged, this, &MainMsg::CompleteRecipient);
    // The caller type-ahead: the lookup on the name's changes, its Backspace rule, and CallerDetailsChanged
    // on every change of company or phone.
    callers::ui::AttachCallerLookup(*fields_[message::CallerName], *fields_[message::Company],
                                    *fields_[message::Phone]);

    // The pick list's "click": a mouse click, and any change of its current entry (by keyboard too).
    lstRecipients_->installEventFilter(this);
    connect(lstRecipients_, &QListWidget::currentRowChanged, this, &MainMsg::PickListClicked);
    connect(lstRecipients_, &QListWidget::itemClicked, this, &MainMsg::PickListClicked);
}

// What a screen reader says for each control: the picture buttons and the time field have no caption of
// their own, the two kinds of "Returned Call" must not sound alike, and the painted frames group the form.
void MainMsg::NameForScreenReaders() {
    const auto name = [](QWidget* w, const QString& text, const QString& description) {
        w->setAccessibleName(text);
        w->setAccessibleDescription(description);
    };
    name(cbCompose_, tr("Compose"), tr("Empties the form for a new phone message"));
    name(cbSend_, tr("Send"), tr("Sends the phone message to the people in To"));
    name(cmdSave_, tr("Save"), tr("Saves the follow-up marks into the message"));
    name(cbPrint_, tr("Print"), tr("Prints the phone message"));
    name(cbDelete_, tr("Delete"), tr("Deletes the selected phone message"));
    name(cbGetNew_, tr("Get New"), tr("Looks for new phone messages now"));
    name(cbExit_, tr("Exit"), tr("Ends Callnote"));
    name(laBanner_, laBanner_->text(), tr("Phone message"));
    name(fields_[1], tr("Date"), tr("Date of the call"));
    name(fields_[2], tr("Time"), tr("Time of the call"));
    name(fields_[3], tr("To"), tr("Recipients, separated by semicolons"));
    name(picArrow_, tr("Recipient pick list"), tr("Opens the list of recipients to pick from"));
    name(picCheck_, tr("Check names"), tr("Checks the names in To against the address book"));
    name(picAddressButton_, tr("Address book"), tr("Opens the address book to choose recipients"));
    name(fields_[4], tr("Caller"), tr("Name of the caller"));
    name(fields_[5], tr("Of"), tr("Company of the caller"));
    name(fields_[6], tr("Phone"), tr("Phone number of the caller"));
    name(picture2_, tr("Dial"), tr("Dials the phone number through the modem"));
    name(note_, tr("Note"), tr("The message"));
    name(laBy_, tr("By"), tr("Sender of the phone message"));
    for (int i = 0; i < message::FirstFollowUpBox; ++i)
        name(boxes_[size_t(i)], ActionBoxCaption(i).remove(QLatin1Char('&')),
             i == 5 ? tr("Marks the message urgent") : tr("What the caller did or asks"));
    for (int i = message::FirstFollowUpBox; i < message::ActionBoxCount; ++i)
        name(boxes_[size_t(i)], tr("Follow-up: %1").arg(ActionBoxCaption(i).remove(QLatin1Char('&'))),
             tr("What you have done about the message"));
    name(cbForward_, tr("Forward"), tr("Forwards the phone message to someone else"));
    name(lbMsgs_, tr("Pending Messages"), tr("Each row: unread, urgent, caller, phone, date"));
    name(lstRecipients_, tr("Recipient pick list"), tr("Recipients picked before"));
    client_->setAccessibleName(tr("While You Were Out"));
    // The picture buttons have no words on them: their names show when the mouse rests on them.
    for (QWidget* w : {static_cast<QWidget*>(picArrow_), static_cast<QWidget*>(picCheck_),
                       static_cast<QWidget*>(picAddressButton_), static_cast<QWidget*>(picture2_)})
        w->setToolTip(w->accessibleName());
}

void MainMsg::BuildMenus() {
    QMenuBar* bar = menuBar();
    auto item = [this](QMenu* menu, QAction*& slot, const QString& name, const QString& caption,
                       const QKeySequence& key = {}) {
        slot = menu->addAction(caption);
        slot->setObjectName(name);
        slot->setShortcut(key);
        slot->setShortcutContext(Qt::WindowShortcut);
        return slot;
    };
    const auto ctrl = [](Qt::Key k) { return QKeySequence(Qt::CTRL | k); };

    QMenu* file = bar->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("mFile"));
    item(file, mfCompose_, QStringLiteral("mfCompose"), tr("&Compose Message"), ctrl(Qt::Key_N));
    item(file, mfAddress_, QStringLiteral("mfAddress"), tr("Get &Address"), ctrl(Qt::Key_A));
    item(file, mfSend_, QStringLiteral("mfSend"), tr("&Send Message"), ctrl(Qt::Key_S));
    item(file, mfGetMessages_, QStringLiteral("mfGetMessages"), tr("&Get New Messages"), ctrl(Qt::Key_G));
    file->addSeparator();
    item(file, mfSaveMsg_, QStringLiteral("mfSaveMsg"), tr("Sa&ve Message"));
    item(file, mfPrint_, QStringLiteral("mfPrint"), tr("&Print Message"), ctrl(Qt::Key_P));
    file->addSeparator();
    item(file, mFileExit_, QStringLiteral("mFileExit"), tr("E&xit"), ctrl(Qt::Key_Q));

    QMenu* edit = bar->addMenu(tr("&Edit"));
    edit->setObjectName(QStringLiteral("mEdit"));
    item(edit, meUndo_, QStringLiteral("meUndo"), tr("&Undo"), ctrl(Qt::Key_Z));
    item(edit, meCut_, QStringLiteral("meCut"), tr("Cu&t"), ctrl(Qt::Key_X));
    item(edit, meCopy_, QStringLiteral("meCopy"), tr("&Copy"), ctrl(Qt::Key_C));
    item(edit, mePaste_, QStringLiteral("mePaste"), tr("&Paste"), ctrl(Qt::Key_V));
    item(edit, meDelete_, QStringLiteral("meDelete"), tr("&Delete"), QKeySequence(Qt::Key_Delete));
    edit->addSeparator();
    item(edit, meClear_, QStringLiteral("meClear"), tr("C&lear Callnote"), ctrl(Qt::Key_L));
    item(edit, menDeleteMessage_, QStringLiteral("menDeleteMessage"), tr("Delete Selected &Message"), ctrl(Qt::Key_T));

    QMenu* options = bar->addMenu(tr("&Options"));
    options->setObjectName(QStringLiteral("mOptions"));
    item(options, moPreferences_, QStringLiteral("moPreferences"), tr("&Preferences..."));
    item(options, moRecipients_, QStringLiteral("moRecipients"), tr("Recipient Pick &List..."));
    item(options, moLogs_, QStringLiteral("moLogs"), tr("&Message Logs..."));
    options->addSeparator();
    item(options, moCallerPrefs_, QStringLiteral("moCallerPrefs"), tr("&Caller Search..."));
    item(options, moCallers_, QStringLiteral("moCallers"), tr("&Browse Caller Database..."));
    options->addSeparator();
    item(options, moDialer_, QStringLiteral("moDialer"), tr("Phone &Dialer..."), ctrl(Qt::Key_D));
    item(options, moReLogin_, QStringLiteral("moReLogin"), tr("&Re-Login to Mail Server"));
    // Ours: choosing the mailroom or the office's servers, then the same re-login.
    auto* moMailService = options->addAction(tr("Mail Ser&vice..."));
    moMailService->setObjectName(QStringLiteral("moMailService"));
    connect(moMailService, &QAction::triggered, this, &MainMsg::ChangeMailService);
    // The logon windows offer the same dialog, so a profile that cannot log on is mended in the program.
    mail::SetServiceChooser([](mail::UiParam parent) { return ShowMailService(reinterpret_cast<QWidget*>(parent)); });

    QMenu* help = bar->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("mHelp"));
    item(help, mhContents_, QStringLiteral("mhContents"), tr("&Contents"), QKeySequence(QKeySequence::HelpContents));
    item(help, mhAbout_, QStringLiteral("mhAbout"), tr("&About..."));

    AttachHistoryTools(*this, *edit, *options);
    // Ours: the last call's Take Message, for when its notification has gone (or the desktop has none).
    moTakeCall_ = options->addAction(tr("&Take Message from Last Call"));
    moTakeCall_->setObjectName(QStringLiteral("moTakeCall"));
    moTakeCall_->setEnabled(false);
    connect(moTakeCall_, &QAction::triggered, this, [this] {
        if (calls_ && calls_->LastKey() != 0)
            TakeCallMessage(calls_->LastKey());
    });

    mfSaveMsg_->setEnabled(false);
    cmdSave_->setEnabled(false);

    connect(mfCompose_, &QAction::triggered, this, &MainMsg::Compose);
    connect(mfAddress_, &QAction::triggered, this, &MainMsg::GetAddress);
    connect(mfSend_, &QAction::triggered, this, &MainMsg::Send);
    connect(mfGetMessages_, &QAction::triggered, this, &MainMsg::GetNewMenu);
    connect(mfSaveMsg_, &QAction::triggered, this, &MainMsg::SaveMenu);
    connect(mfPrint_, &QAction::triggered, this, &MainMsg::Print);
    connect(mFileExit_, &QAction::triggered, this, &MainMsg::Exit);
    connect(meUndo_, &QAction::triggered, this, [] { util::EditUndo(); });
    connect(meCut_, &QAction::triggered, this, [] { util::EditCut(); });
    connect(meCopy_, &QAction::triggered, this, [] { util::EditCopy(); });
    connect(mePaste_, &QAction::triggered, this, [] { util::EditPaste(); });
    connect(meDelete_, &QAction::triggered, this, [] { util::EditDelete(); });
    connect(meClear_, &QAction::triggered, this, &MainMsg::ClearCallnote);
    connect(menDeleteMessage_, &QAction::triggered, this, &MainMsg::Delete);
    connect(moPreferences_, &QAction::triggered, this, &MainMsg::Preferences);
    connect(moRecipients_, &QAction::triggered, this, &MainMsg::RecipientList);
    connect(moLogs_, &QAction::triggered, this, &MainMsg::MessageLogs);
    connect(moCallerPrefs_, &QAction::triggered, this, &MainMsg::CallerSearch);
    connect(moCallers_, &QAction::triggered, this, &MainMsg::BrowseCallers);
    connect(moDialer_, &QAction::triggered, this, &MainMsg::Dial);
    connect(moReLogin_, &QAction::triggered, this, &MainMsg::ReLogin);
    connect(mhContents_, &QAction::triggered, this, &MainMsg::Contents);
    connect(mhAbout_, &QAction::triggered, this, &MainMsg::About);
}

void MainMsg::SetTabOrder() {
    QList<QWidget*> chain{fields_[1], fields_[2], lstRecipients_, fields_[3],
                          fields_[4], fields_[5], fields_[6],     note_};
    for (auto* box : boxes_)
        chain << box;
    chain << cbForward_ << lbMsgs_ << cbCompose_ << cbSend_ << cmdSave_ << cbPrint_ << cbDelete_ << cbGetNew_ << cbExit_
          << picArrow_ << picCheck_ << picAddressButton_ << picture2_;
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

void MainMsg::Load() {
    util::CenterForm(*this);
    handOff_ = std::make_unique<launch::HandOffChannel>();
    connect(handOff_.get(), &launch::HandOffChannel::CommandReceived, tbPoke_, &QLineEdit::setText);
    if (!calls_) {
        calls_ = std::make_unique<calls::IncomingCalls>(*this);
        connect(calls_.get(), &calls::IncomingCalls::TakeRequested, this, &MainMsg::TakeCallMessage);
        connect(calls_.get(), &calls::IncomingCalls::Rang, moTakeCall_, [this] { moTakeCall_->setEnabled(true); });
        connect(calls_.get(), &calls::IncomingCalls::ModemTrouble, this, [this](const QString& text) {
            // Said from the event loop, not from inside the port's own reading.
            QTimer::singleShot(
                0, this, [this, text] { util::MsgBox(text, util::Buttons::Ok, util::Icon::Exclamation, {}, 1, this); });
        });
    }
    connect(handOff_.get(), &launch::HandOffChannel::RingReceived, this,
            [this](const QString& number, const QString& name) {
                calls_->Announce(calls::RingFromBus(number, name, QDateTime::currentDateTime()));
            });
    handOff_->Open();
}

void MainMsg::ListenForCalls() {
    calls_->ApplySettings();
}

// "Take Message": the window comes forward as for a message opened from the desktop, then the slip is
// started; what the call waits for a mail call in progress, as the hand-off does.
void MainMsg::TakeCallMessage(qint64 ringKey) {
    if (platform::mailkit::MailCallInProgress()) {
        platform::mailkit::AfterMailCall([self = QPointer<MainMsg>(this), ringKey] {
            if (self)
                self->TakeCallMessage(ringKey);
        });
        return;
    }
    showNormal();
    raise();
    activateWindow();
    calls_->Take(ringKey);
}

void MainMsg::LayOutPendingList() {
    lbMsgs_->setFont(font());
    for (TagPicture tag : {TagPicture::Unread, TagPicture::Read, TagPicture::Urgent})
        lbMsgs_->SetPicture(tag, imgITBMP_[size_t(tag)]);
    const int w = QFontMetrics(font()).horizontalAdvance(QStringLiteral("MMMMMMMMMMMMMMM"));
    const int margin = util::Scaled(18);
    const int tags = TagPictureSize().width() - 2;
    const int caller = w + margin;
    const int phone = int(std::nearbyint(0.75 * w)) + margin;
    const int scrollBar = lbMsgs_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lbMsgs_);
    const int received = lbMsgs_->width() - tags - caller - phone - 2 - scrollBar;
    lbMsgs_->SetColumnWidth(PendingListModel::TagColumn, tags);
    lbMsgs_->SetColumnWidth(PendingListModel::CallerColumn, caller);
    lbMsgs_->SetColumnWidth(PendingListModel::PhoneColumn, phone);
    lbMsgs_->SetColumnWidth(PendingListModel::ReceivedColumn, std::max(received, 1));
}

QWidget* MainMsg::tbMsg(int index) const {
    if (index == message::Note)
        return note_;
    return tbField(index);
}

QLineEdit* MainMsg::tbField(int index) const {
    return index >= message::FirstField && index < message::FieldSlots ? fields_[size_t(index)] : nullptr;
}

QPlainTextEdit* MainMsg::tbNote() const {
    return note_;
}

QString MainMsg::FieldText(int index) const {
    if (index == message::Note) {
        // The raw text keeps non-breaking spaces, which the plain-text view would turn into blanks.
        QString text = note_->document()->toRawText();
        text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        text.replace(QChar::LineSeparator, QLatin1Char('\n'));
        return text;
    }
    auto* f = tbField(index);
    return f ? f->text() : QString();
}

void MainMsg::SetFieldText(int index, const QString& text) {
    if (index == message::Note)
        note_->setPlainText(text);
    else if (auto* f = tbField(index))
        f->setText(text);
}

QCheckBox* MainMsg::chMsg(int index) const {
    return index >= 0 && index < message::ActionBoxCount ? boxes_[size_t(index)] : nullptr;
}

QLabel* MainMsg::laMsg(int index) const {
    return index >= 0 && index < int(labels_.size()) ? labels_[size_t(index)] : nullptr;
}

void MainMsg::SetSaveEnabled(bool enabled) {
    cmdSave_->setEnabled(enabled);
    mfSaveMsg_->setEnabled(enabled);
}

void MainMsg::SetFollowUpsEnabled(bool enabled) {
    for (int i = message::FirstFollowUpBox; i < message::ActionBoxCount; ++i)
        boxes_[size_t(i)]->setEnabled(enabled);
}

void MainMsg::PaintDecoration(QPainter& p) const {
    util::DrawRaisedBorder(p, client_->width(), client_->height());
    util::DrawFrame3D(p, 10, 36, 515, 204);
    util::DrawFrame3D(p, 10, 246, 515, 147);
    util::DrawShadowLine(p, 0, 30, 537, 30);
    util::DrawEtchedLine(p, 407, 52, 407, 179, false);
}

void MainMsg::UpdateBanner() {
    const bool urgent = boxes_[message::UrgentBox]->isChecked();
    laBanner_->setText(urgent ? tr("Urgent Message") : tr("While You Were Out"));
    laBanner_->setAccessibleName(laBanner_->text());
    SetTextColour(laBanner_, urgent ? BannerRed : BannerBlue);
}

// A screen reader hears the sender with the word before it, as the eye reads the two labels together.
void MainMsg::ShowSender(const QString& sender) {
    laBy_->setText(sender);
    laBy_->setAccessibleName(sender.isEmpty() ? tr("By") : tr("By: %1").arg(sender));
}

void MainMsg::ActionBoxClicked(int index) {
    if (index == message::UrgentBox)
        UpdateBanner();
    else if (index >= message::FirstFollowUpBox && !app::State().SuppressActionClick)
        mail::SavePhoneMessage(*this);
}

void MainMsg::closeEvent(QCloseEvent* event) {
    // With the tray icon on, the user's closing of the window (from the window system) puts the program in
    // the tray; Exit, and a close by the program itself (the end signals), still end it.
    if (event->spontaneous() && !app::State().ExitRunning && tray_->KeepsRunning()) {
        hide();
        event->ignore();
        return;
    }
    // The window goes: other copies must no longer find it ("PokeHWND" back to "0"), and no hand-off may
    // arrive while the exit routine logs off.
    if (handOff_)
        handOff_->Close();
    // Every close runs the exit routine, once; its own closing of the window lands here again (or, while
    // this close is under way, is left to it) and goes through.
    if (!app::State().ExitRunning)
        mail::ExitProgram(*this);
    event->setAccepted(app::State().ExitRunning);
}

// The menu's command keys win over the text boxes' own bindings (Ctrl+A is "Get &Address", not select
// all). The Edit menu's keys stay with the box, which does the same thing itself.
bool MainMsg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstRecipients_) {
        if (event->type() == QEvent::KeyPress && PickListKey(static_cast<QKeyEvent*>(event)))
            return true;
        if (event->type() == QEvent::FocusOut)
            HidePickList();
        return QMainWindow::eventFilter(watched, event);
    }
    if (watched == fields_[message::To] && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Down && !(key->modifiers() & ~Qt::KeypadModifier)) {
            DropDownPickList();
            return true;
        }
        if (key->key() == Qt::Key_Backspace && ToFieldBackspace())
            return true;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        const QKeySequence key(static_cast<QKeyEvent*>(event)->keyCombination());
        for (QAction* a : {mfCompose_, mfAddress_, mfSend_, mfGetMessages_, mfPrint_, mFileExit_, meClear_,
                           menDeleteMessage_, moDialer_}) {
            if (a->shortcut() == key) {
                event->ignore();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainMsg::About() {
    windows::About box(this);
    util::PlaceOverParent(this, box);
    util::ExecModal(box);
}

// The form operations.

void MainMsg::ClearPhoneMessageForm() {
    auto& state = app::State();
    callers::DisarmCallerLookup();
    for (int i = message::FirstField; i < message::FieldSlots; ++i)
        SetFieldText(i, QString());
    // Emptied counts as changed even where company and phone were empty already (at start, after a
    // message without them): a caller then typed in by name alone is new and is stored when sent.
    callers::CallerDetailsChanged();
    {
        FlagScope quiet(state.SuppressActionClick);
        for (auto* box : boxes_)
            box->setChecked(false);
        SetFollowUpsEnabled(false);
    }
    ShowSender({});
    cbForward_->setEnabled(false);
}

void MainMsg::ClearSelection() {
    ClearPhoneMessageForm();
    {
        FlagScope quiet(app::State().SuppressListClick);
        lbMsgs_->SetListIndex(-1);
    }
    app::State().CurrentMessageId.clear();
    SetSaveEnabled(false);
}

void MainMsg::NewPhoneMessage() {
    ClearSelection();
    const auto defaults = app::DefaultActionBoxes(app::CurrentSettings().Action);
    for (int i = 0; i < message::ActionBoxCount; ++i)
        if (defaults[size_t(i)])
            boxes_[size_t(i)]->setChecked(true);
    SetFieldText(message::Date, mail::DateStamp());
    SetFieldText(message::Time, mail::TimeStamp());
    if (app::CurrentSettings().DataEnabled == 1)
        callers::ArmCallerLookup();
    mail::FocusUnlessMinimized(*this, mail::FocusTarget::ToField);
}

// The whole To text is compared, so only the first name of a ";" list can complete.
void MainMsg::CompleteRecipient() {
    auto& state = app::State();
    if (state.ProgrammaticUpdate || state.Completing)
        return;
    FlagScope completing(state.Completing);
    QLineEdit* to = fields_[message::To];
    const QString typed = to->text();
    if (typed.isEmpty())
        return;
    for (int i = 0; i < lstRecipients_->count(); ++i) {
        const QString entry = lstRecipients_->item(i)->text();
        if (!entry.startsWith(typed, Qt::CaseInsensitive))
            continue;
        lstRecipients_->setCurrentRow(i);
        to->setText(entry);
        // The completed tail stays selected, so typing on replaces it.
        to->setSelection(int(typed.size()), int(entry.size() - typed.size()));
        return;
    }
}

// Backspace over a completed tail takes the tail and the last typed character, then completes again.
bool MainMsg::ToFieldBackspace() {
    QLineEdit* to = fields_[message::To];
    if (!to->hasSelectedText())
        return false;
    const int start = to->selectionStart();
    if (start <= 0)
        return false;
    to->setText(to->text().left(start - 1));
    return true;
}

void MainMsg::LoadRecipientPickList() {
    lstRecipients_->clear();
    lstRecipients_->addItems(util::LoadRecipientList());
}

void MainMsg::DropDownPickList() {
    lstRecipients_->show();
    lstRecipients_->raise();
    // Taking the focus, the list makes an entry current by itself; nobody chose it.
    FlagScope opening(openingPickList_);
    lstRecipients_->setFocus(Qt::OtherFocusReason);
}

void MainMsg::HidePickList() {
    lstRecipients_->hide();
}

bool MainMsg::PickListKey(QKeyEvent* key) {
    lastListKey_ = KeyCode(*key);
    switch (key->key()) {
    case Qt::Key_Escape:
        HidePickList();
        fields_[message::To]->setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        PickListClicked();
        return true;
    default:
        return false;
    }
}

// Arrow keys and typed letters move through the list without filling the To field; Enter, space or a
// mouse click fill it.
void MainMsg::PickListClicked() {
    if (!lstRecipients_->isVisible() || openingPickList_)
        return;
    const int key = lastListKey_;
    if ((key >= 33 && key <= 40) || (key >= 65 && key <= 122)) {
        lastListKey_ = 0;
        return;
    }
    QListWidgetItem* item = lstRecipients_->currentItem();
    if (!item)
        return;
    fields_[message::To]->setText(item->text());
    fields_[message::To]->setFocus(Qt::OtherFocusReason);
    HidePickList();
}

// The mail commands' view of the window.

mail::UiParam MainMsg::Parent() const {
    return reinterpret_cast<mail::UiParam>(static_cast<const QWidget*>(this));
}

bool MainMsg::IsMinimized() const {
    return isMinimized();
}

QWidget* MainMsg::FocusWidgetFor(mail::FocusTarget target) const {
    switch (target) {
    case mail::FocusTarget::DateField:
        return fields_[message::Date];
    case mail::FocusTarget::TimeField:
        return fields_[message::Time];
    case mail::FocusTarget::ToField:
        return fields_[message::To];
    case mail::FocusTarget::CallerField:
        return fields_[message::CallerName];
    case mail::FocusTarget::PendingList:
        return lbMsgs_;
    case mail::FocusTarget::ComposeButton:
        return cbCompose_;
    }
    return nullptr;
}

void MainMsg::MoveFocus(mail::FocusTarget target) {
    if (QWidget* w = FocusWidgetFor(target))
        w->setFocus(Qt::OtherFocusReason);
}

void MainMsg::SetBusy(bool on, bool wholeScreen) {
    if (wholeScreen) {
        if (on)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
        return;
    }
    if (on && windowBusy_++ == 0)
        busyCursor_ = std::make_unique<util::WindowBusyCursor>(*this);
    else if (!on && windowBusy_ > 0 && --windowBusy_ == 0)
        busyCursor_.reset();
}

message::PhoneMessage MainMsg::Form() const {
    return ReadForm(*this);
}

void MainMsg::SetFieldText(message::Field field, const QString& text) {
    SetFieldText(int(field), text);
}

void MainMsg::ShowReceived(const message::PhoneMessage& msg) {
    for (int i = message::FirstField; i < message::FieldSlots; ++i)
        SetFieldText(i, msg.fields[size_t(i)]);
    ShowSender(msg.sender);
    FlagScope quiet(app::State().SuppressActionClick);
    for (auto* box : boxes_)
        box->setChecked(false);
    SetFollowUpsEnabled(true);
    cbForward_->setEnabled(true);
    for (int i = 0; i < message::ActionBoxCount; ++i)
        if (msg.actions[size_t(i)])
            boxes_[size_t(i)]->setChecked(true);
}

bool MainMsg::IsBoxEnabled(int index) const {
    const QCheckBox* box = chMsg(index);
    return box && box->isEnabled();
}

void MainMsg::SetBox(int index, bool checked) {
    if (QCheckBox* box = chMsg(index))
        box->setChecked(checked);
}

int MainMsg::ListCount() const {
    return lbMsgs_->ListCount();
}

int MainMsg::ListIndex() const {
    return lbMsgs_->ListIndex();
}

QString MainMsg::ListId(int row) const {
    return lbMsgs_->Id(row);
}

bool MainMsg::ListUnread(int row) const {
    return lbMsgs_->Row(row).unread;
}

bool MainMsg::ListRowShown(int row) const {
    return row >= 0 && row < lbMsgs_->ListCount() && !lbMsgs_->isRowHidden(row, QModelIndex());
}

int MainMsg::FindRowContaining(const QString& key) const {
    return lbMsgs_->FindRowContaining(key);
}

void MainMsg::SelectRow(int row) {
    lbMsgs_->SetListIndex(row);
}

void MainMsg::SelectRowQuietly(int row) {
    FlagScope quiet(app::State().SuppressListClick);
    lbMsgs_->SetListIndex(row);
}

void MainMsg::ReplaceRows(const std::vector<mail::PendingEntry>& rows) {
    std::vector<PendingRow> made;
    made.reserve(rows.size());
    for (const auto& r : rows)
        made.push_back(PendingRow::FromEntry(r.id, r.entry, r.unread));
    lbMsgs_->SetRedraw(false);
    lbMsgs_->UpdateRows(std::move(made));
    lbMsgs_->SetRedraw(true);
    UnreadChanged();
}

void MainMsg::RemoveRow(int row) {
    lbMsgs_->RemoveRow(row);
    UnreadChanged();
}

void MainMsg::SetRowUnread(int row, bool unread) {
    lbMsgs_->SetUnread(row, unread);
    UnreadChanged();
}

void MainMsg::SetUnreadIcon(bool unread) {
    setWindowIcon(imgIcon_[unread ? 0 : 1]);
}

notify::AnnouncementView& MainMsg::Announcer() {
    return *announcer_;
}

void MainMsg::EndProgram() {
    // The session is over: nothing may fetch any more.
    if (push_)
        push_->Stop();
    close();
    Q_EMIT ExitRequested();
}

// The window's commands.

void MainMsg::Compose() {
    NewPhoneMessage();
}

void MainMsg::Send() {
    FlagScope updating(app::State().ProgrammaticUpdate);
    mail::SendPhoneMessage(*this);
}

void MainMsg::SaveButton() {
    mail::SavePhoneMessage(*this);
}

void MainMsg::SaveMenu() {
    mail::SavePhoneMessage(*this);
    MoveFocus(mail::FocusTarget::TimeField);
}

void MainMsg::Print() {
    ShowPrintDialog(this, Form(), DisplayedLines(*note_));
}

void MainMsg::Delete() {
    mail::DeletePhoneMessage(*this);
}

void MainMsg::GetNewButton() {
    mail::GetNewPhoneMessages(*this, [] { return platform::mailkit::ServerNotAnswering(); });
    MoveFocus(mail::FocusTarget::PendingList);
}

void MainMsg::GetNewMenu() {
    mail::GetNewPhoneMessages(*this, [] { return platform::mailkit::ServerNotAnswering(); });
}

void MainMsg::Exit() {
    mail::ExitProgram(*this);
}

void MainMsg::Forward() {
    FlagScope updating(app::State().ProgrammaticUpdate);
    mail::ForwardPhoneMessage(*this);
}

void MainMsg::GetAddress() {
    FlagScope updating(app::State().ProgrammaticUpdate);
    mail::PickRecipients(*this);
}

// A pick through the picture button is completed from the pick list like typing; through the menu it
// is left as picked.
void MainMsg::AddressButton() {
    mail::PickRecipients(*this);
}

void MainMsg::CheckNames() {
    const QString resolved = mail::ResolveRecipientNames(*this, FieldText(message::To));
    {
        FlagScope updating(app::State().ProgrammaticUpdate);
        if (!resolved.isEmpty())
            SetFieldText(message::To, resolved);
    }
    MoveFocus(mail::FocusTarget::ToField);
}

void MainMsg::ArrowDown() {
    lastListKey_ = 0;
    DropDownPickList();
}

void MainMsg::Dial() {
    ShowDialer(this, FieldText(message::Phone));
}

void MainMsg::ClearCallnote() {
    ClearSelection();
    mail::FocusUnlessMinimized(*this, mail::FocusTarget::ToField);
}

void MainMsg::Preferences() {
    ShowPreferences(this);
}

void MainMsg::RecipientList() {
    ShowRecipients(this);
    LoadRecipientPickList();
}

void MainMsg::MessageLogs() {
    ShowLogOptions(this);
}

void MainMsg::CallerSearch() {
    ShowDataOptions(this);
}

void MainMsg::BrowseCallers() {
    ShowCallerBrowser(this);
}

void MainMsg::ReLogin() {
    // The watch belongs to the session (and the service) about to end: it goes first.
    if (push_)
        push_->Stop();
    mail::ReLogin(*this);
    // A new session, perhaps on another mailbox: the watch follows it.
    WatchMailbox();
}

// Options > Mail Service...: a kept choice takes effect at once, through the service it names.
void MainMsg::ChangeMailService() {
    if (!ShowMailService(this))
        return;
    if (push_)
        push_->Stop();
    mail::LogOnAgain(*this, mail::SwitchQuestion(mail::LoadMailServiceChoice()));
    WatchMailbox();
}

// The manual opens in the desktop's own viewer through xdg-open (package xdg-utils). Without it, or when
// xdg-open finds nothing on the desktop that opens the file (it then ends with an exit status other than
// 0), the person is told so and where the file is: starting xdg-open alone proves nothing.
void MainMsg::Contents() {
    const QString manual = app::HelpFile();
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        util::MsgBox(tr("The manual cannot be opened: the program xdg-open is missing. Install the "
                        "package xdg-utils, or open this file in a web browser:") +
                         app::LineBreak + manual,
                     util::Buttons::Ok, util::Icon::Exclamation, tr("Help"), 1, this);
        return;
    }
    auto* process = new QProcess(this);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    const QPointer<MainMsg> self(this);
    auto failed = [self, manual, process] {
        process->deleteLater();
        if (self)
            util::MsgBox(tr("The manual could not be opened. Open this file in a web browser:") + app::LineBreak +
                             manual,
                         util::Buttons::Ok, util::Icon::Exclamation, tr("Help"), 1, self.data());
    };
    connect(process, &QProcess::errorOccurred, this, [process, failed](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            failed();
    });
    connect(process, &QProcess::finished, this, [process, failed](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0)
            failed();
        else
            process->deleteLater();
    });
    process->start(opener, {manual});
}

void MainMsg::ListRowChosen() {
    FlagScope updating(app::State().ProgrammaticUpdate);
    mail::ShowSelectedPhoneMessage(*this);
}

void MainMsg::MinuteTick() {
    if (AgainAfterMailCall(&MainMsg::MinuteTick))
        return;
    notify::OnMinuteTick([this] {
        const platform::mailkit::QuietCalls quiet;
        mail::FetchPhoneMessages(*this, false);
    });
}

bool MainMsg::AgainAfterMailCall(void (MainMsg::*again)()) {
    if (!platform::mailkit::MailCallInProgress())
        return false;
    platform::mailkit::AfterMailCall([self = QPointer<MainMsg>(this), again] {
        if (self)
            (self.data()->*again)();
    });
    return true;
}

void MainMsg::WatchMailbox() {
    if (!push_)
        push_ = std::make_unique<notify::PushArrival>([this] { PushFetch(); });
    push_->Watch(mail::Mapi(), app::State().MailSession);
}

void MainMsg::FetchWhenChecked() {
    if (auto* quick = mail::QuickStartOf(mail::Mapi()))
        quick->WhenChecked(app::State().MailSession, [self = QPointer<MainMsg>(this)] {
            if (self)
                self->CheckedFetch();
        });
}

void MainMsg::FetchFirstScreenful() {
    if (!mail::FetchFirstPhoneMessages(*this, lbMsgs_->RowsInView())) {
        WatchMailbox();
        return;
    }
    AfterPaint(this, [self = QPointer<MainMsg>(this)] {
        if (self)
            self->FillList();
    });
}

void MainMsg::FillList() {
    if (AgainAfterMailCall(&MainMsg::FillList))
        return;
    // Set before the list is completed: whatever is delivered from here on wakes the window, and the
    // fetch below sees everything before.
    WatchMailbox();
    const platform::mailkit::QuietCalls quiet;
    mail::FillPhoneMessages(*this);
}

void MainMsg::CheckedFetch() {
    if (AgainAfterMailCall(&MainMsg::CheckedFetch))
        return;
    const platform::mailkit::QuietCalls quiet;
    mail::FetchPhoneMessages(*this, true);
}

// The push waits where the tick waits: while a mail call waits, one fetch comes back after it.
void MainMsg::PushFetch() {
    if (platform::mailkit::MailCallInProgress()) {
        if (!pushAfterCall_) {
            pushAfterCall_ = true;
            platform::mailkit::AfterMailCall([self = QPointer<MainMsg>(this)] {
                if (self) {
                    self->pushAfterCall_ = false;
                    self->PushFetch();
                }
            });
        }
        return;
    }
    const platform::mailkit::QuietCalls quiet;
    mail::FetchPhoneMessages(*this, false);
}

// HandleHandOff: another copy (or the execute topic) has set the receiver's text. Emptying the receiver
// raises this again, which PokeBusy turns away; only then is the text acted on, so that whatever it
// starts (a fetch, a message shown) finds the receiver ready for the next one.
void MainMsg::PokeChanged() {
    auto& state = app::State();
    if (state.PokeBusy)
        return;
    QString text;
    {
        FlagScope busy(state.PokeBusy);
        text = tbPoke_->text();
        tbPoke_->clear();
    }
    const launch::HandOffCommand command = launch::ParseHandOffText(text);
    ActOnHandOff(command);
}

// The receiver is free again at once; what the text asks for waits for a mail call in progress.
void MainMsg::ActOnHandOff(const launch::HandOffCommand& command) {
    if (platform::mailkit::MailCallInProgress()) {
        platform::mailkit::AfterMailCall([self = QPointer<MainMsg>(this), command] {
            if (self)
                self->ActOnHandOff(command);
        });
        return;
    }
    auto& state = app::State();
    switch (command.action) {
    case launch::HandOffAction::Nothing:
        return;
    case launch::HandOffAction::Fetch: {
        // An arrival, not the user's asking: a silent server is reported quietly.
        const platform::mailkit::QuietCalls quiet;
        mail::FetchPhoneMessages(*this, false);
        return;
    }
    case launch::HandOffAction::Activate:
    case launch::HandOffAction::ActivateAndOpen:
        showNormal();
        raise();
        activateWindow();
        if (command.action == launch::HandOffAction::ActivateAndOpen) {
            state.LaunchMessageId = command.messageId;
            mail::ShowPhoneMessageById(*this, command.messageId);
        }
        return;
    }
}

// The desktop's side of arrivals.

notify::DesktopNotifications& MainMsg::DesktopNotes() {
    if (!desktopNotes_) {
        desktopNotes_ = std::make_unique<notify::DesktopNotifications>();
        connect(desktopNotes_.get(), &notify::DesktopNotifications::OpenRequested, this, &MainMsg::ShowFromDesktop);
    }
    return *desktopNotes_;
}

void MainMsg::NewMessagesArrived(int unreadCount) {
    if (!isActiveWindow())
        QApplication::alert(this);
    if (notify::SwitchOn(app::CurrentSettings().DesktopNotifications)) {
        if (const auto newest = notify::NewestUnread(*this))
            DesktopNotes().Show(notify::NotificationFor(*newest, notify::UnreadRows(*this)));
    }
    UnreadChanged();
}

// Every change of the list's unread marks: the tray's count, and the notification goes once nothing is
// unread.
void MainMsg::UnreadChanged() {
    const int unread = notify::UnreadRows(*this);
    // The settings are read after the window is made; the first listing comes after them.
    tray_->SetOn(notify::SwitchOn(app::CurrentSettings().TrayIcon));
    tray_->SetUnread(unread, imgIcon_[unread > 0 ? 0 : 1]);
    if (unread == 0 && desktopNotes_)
        desktopNotes_->Close();
}

// The notification's "Open" and the tray's click take the hand-off's way in: the window comes forward
// and, given an id, shows that message as a message opened from another program would be.
void MainMsg::ShowFromDesktop(const QString& messageId) {
    tbPoke_->setText(messageId.isEmpty() ? QStringLiteral("0") : QStringLiteral("1") + messageId);
}

void MainMsg::DesktopPreferencesChanged() {
    if (calls_)
        calls_->ApplySettings();
    tray_->SetOn(notify::SwitchOn(app::CurrentSettings().TrayIcon));
    if (!notify::SwitchOn(app::CurrentSettings().DesktopNotifications) && desktopNotes_)
        desktopNotes_->Close();
}

message::PhoneMessage ReadForm(const MainMsg& form) {
    message::PhoneMessage msg;
    for (int i = message::FirstField; i < message::FieldSlots; ++i)
        msg.fields[size_t(i)] = form.FieldText(i);
    for (int i = 0; i < message::ActionBoxCount; ++i)
        msg.actions[size_t(i)] = form.chMsg(i)->isChecked();
    msg.sender = form.laBy()->text();
    return msg;
}

void ApplyToForm(MainMsg& form, const message::PhoneMessage& msg) {
    for (int i = message::FirstField; i < message::FieldSlots; ++i)
        form.SetFieldText(i, msg.fields[size_t(i)]);
    for (int i = 0; i < message::ActionBoxCount; ++i)
        form.chMsg(i)->setChecked(msg.actions[size_t(i)]);
    form.laBy()->setText(msg.sender);
}

} // namespace callnote::windows
