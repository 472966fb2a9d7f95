#pragma once

// The main window: the toolbar, the "While You Were Out" form for one phone message, the action and
// follow-up boxes and the pending list, at fixed pixel places (a quarter larger with LargeFonts).
// Controls are reached by their names; arrays by their index.

#include "launch/HandOff.h"
#include "mail/DeskView.h"
#include "message/PhoneMessage.h"
#include "windows/IconTagList.h"
#include "windows/Notifier.h"
#include "windows/PictureButton.h"

#include <QIcon>
#include <QMainWindow>
#include <QPixmap>
#include <array>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace callnote::launch {
class HandOffChannel;
}

namespace callnote::calls {
class IncomingCalls;
}

namespace callnote::util {
class WindowBusyCursor;
}

namespace callnote::notify {
class DesktopNotifications;
class PushArrival;
namespace ui {
class TrayIcon;
}
} // namespace callnote::notify

namespace callnote::windows {

class MainMsg : public QMainWindow, public mail::DeskView {
    Q_OBJECT
public:
    // The form's area below the menu bar, in pixels before scaling.
    static constexpr int ClientWidth = 536;
    static constexpr int ClientHeight = 401;

    explicit MainMsg(QWidget* parent = nullptr);
    ~MainMsg() override;

    // The window's load: places it on the screen and opens the hand-off receiver, so that other copies
    // and the execute topic reach this window ("PokeHWND" names it until the window closes).
    void Load();
    // Sets up the pending list's font, tag pictures and column widths.
    void LayOutPendingList();

    // Form fields tbMsg 1..7 (message::Field): one line each, but the note (several lines).
    QWidget* tbMsg(int index) const;
    QLineEdit* tbField(int index) const; // the one-line fields
    QPlainTextEdit* tbNote() const;      // the note
    QString FieldText(int index) const;  // the note with LF line breaks
    void SetFieldText(int index, const QString& text);
    QCheckBox* chMsg(int index) const; // 0..9
    QLabel* laMsg(int index) const;    // the label of tbMsg index + 1: 0, 2, 3, 4, 5, 6
    QLabel* laBanner() const { return laBanner_; }
    QLabel* laBy() const { return laBy_; }
    QLabel* Label1() const { return label1_; }
    QLabel* Label2() const { return label2_; }
    QLabel* Label3() const { return label3_; }
    IconTagList* lbMsgs() const { return lbMsgs_; }
    QListWidget* lstRecipients() const { return lstRecipients_; }

    QPushButton* cbCompose() const { return cbCompose_; }
    QPushButton* cbSend() const { return cbSend_; }
    QPushButton* cmdSave() const { return cmdSave_; }
    QPushButton* cbPrint() const { return cbPrint_; }
    QPushButton* cbDelete() const { return cbDelete_; }
    QPushButton* cbGetNew() const { return cbGetNew_; }
    QPushButton* cbExit() const { return cbExit_; }
    QPushButton* cbForward() const { return cbForward_; }
    PictureButton* picArrow() const { return picArrow_; }
    PictureButton* picCheck() const { return picCheck_; }
    PictureButton* picAddressButton() const { return picAddressButton_; }
    PictureButton* Picture2() const { return picture2_; }

    // Hidden helpers: the hand-off receiver and the minute timer.
    QLineEdit* tbPoke() const { return tbPoke_; }
    QTimer* Timer1() const { return timer1_; }
    // Push arrival beside the timer: watches the logged-on mailbox where the mail service can, and runs
    // the timer's fetch when it changes. Run after every logon; null until the first.
    void WatchMailbox();
    // When the logon listed what the service knew before checking it, fetches again (forced) once the
    // check is done, so that the list comes to what the store holds row by row.
    void FetchWhenChecked();
    // The start's first fetch: a screenful of the newest rows, shown at once; the rest of the list, and
    // the watch on the mailbox (whose first setting costs time on a big folder), follow once the window
    // has painted them. A list that fits is fetched whole and watched at once.
    void FetchFirstScreenful();
    notify::PushArrival* Push() const { return push_.get(); }
    // Incoming calls: from the bus from the window's load on; the modem's caller ID once the settings are
    // read (run after the logon) and again whenever the preferences change.
    void ListenForCalls();
    calls::IncomingCalls& Calls() const { return *calls_; }

    // Menu items.
    QAction* mfCompose() const { return mfCompose_; }
    QAction* mfAddress() const { return mfAddress_; }
    QAction* mfSend() const { return mfSend_; }
    QAction* mfGetMessages() const { return mfGetMessages_; }

    QAction* mfSaveMsg() const { return mfSaveMsg_; }
    QAction* mfPrint() const { return mfPrint_; }
    QAction* mFileExit() const { return mFileExit_; }
    QAction* meUndo() const { return meUndo_; }
    QAction* meCut() const { return meCut_; }
    QAction* meCopy() const { return meCopy_; }
    QAction* mePaste() const { return mePaste_; }
    QAction* meDelete() const { return meDelete_; }
    QAction* meClear() const { return meClear_; }
    QAction* menDeleteMessage() const { return menDeleteMessage_; }
    QAction* moPreferences() const { return moPreferences_; }
    QAction* moRecipients() const { return moRecipients_; }
    QAction* moLogs() const { return moLogs_; }
    QAction* moCallerPrefs() const { return moCallerPrefs_; }
    QAction* moCallers() const { return moCallers_; }
    QAction* moDialer() const { return moDialer_; }
    QAction* moReLogin() const { return moReLogin_; }
    // Ours: Take Message for the last incoming call.
    QAction* moTakeCall() const { return moTakeCall_; }
    QAction* mhContents() const { return mhContents_; }
    QAction* mhAbout() const { return mhAbout_; }

    // Stored pictures: tag marks 1 unread, 2 read, 3 urgent; window icons 0 unread, 1 none unread.
    const QPixmap& imgITBMP(int slot) const { return imgITBMP_.at(size_t(slot)); }
    const QIcon& imgIcon(int index) const { return imgIcon_.at(size_t(index)); }
    // imgIcon 0 while unread phone messages exist, imgIcon 1 otherwise: SetUnreadIcon.

    // "Save" and "Sa&ve Message" are always enabled together.
    void SetSaveEnabled(bool enabled) override;
    void SetFollowUpsEnabled(bool enabled);

    // The form operations the commands share.
    void ClearPhoneMessageForm() override;
    void ClearSelection() override;
    void NewPhoneMessage() override;
    // Completes the To field from the drop-down pick list (every change of the To field's text).
    void CompleteRecipient();
    // Fills the drop-down pick list from recips.lst.
    void LoadRecipientPickList();
    // Key code of the last key pressed in the drop-down pick list.
    int LastListKey() const { return lastListKey_; }

    // The mail commands' view of the window.
    mail::UiParam Parent() const override;
    bool IsMinimized() const override;
    void MoveFocus(mail::FocusTarget target) override;
    void SetBusy(bool on, bool wholeScreen) override;
    message::PhoneMessage Form() const override;
    void SetFieldText(message::Field field, const QString& text) override;
    void ShowReceived(const message::PhoneMessage& msg) override;
    bool IsBoxEnabled(int index) const override;
    void SetBox(int index, bool checked) override;
    int ListCount() const override;
    int ListIndex() const override;
    QString ListId(int row) const override;
    bool ListUnread(int row) const override;
    bool ListRowShown(int row) const override;
    int FindRowContaining(const QString& key) const override;
    void SelectRow(int row) override;
    void SelectRowQuietly(int row) override;
    void ReplaceRows(const std::vector<mail::PendingEntry>& rows) override;
    void RemoveRow(int row) override;
    void SetRowUnread(int row, bool unread) override;
    void SetUnreadIcon(bool unread) override;
    notify::AnnouncementView& Announcer() override;
    void EndProgram() override;

    // The desktop's side of arrivals: the notification (made on first use) and the tray icon.
    notify::DesktopNotifications& DesktopNotes();
    notify::ui::TrayIcon& Tray() const { return *tray_; }

    // The widget that holds the form (the area below the menu bar).
    QWidget* clientArea() const { return client_; }
    // Paints the 3-D frames and rules of the form.
    void PaintDecoration(QPainter& p) const;

Q_SIGNALS:
    // The exit routine has closed the window: the program ends.
    void ExitRequested();

public Q_SLOTS:
    // The window's commands.
    void Compose();
    void Exit();
    void Send();
    void SaveButton();
    void SaveMenu();
    void Print();
    void Delete();
    void GetNewButton();
    void GetNewMenu();
    void Forward();
    void GetAddress();
    void AddressButton();
    void CheckNames();
    void ArrowDown();
    void Dial();
    void ClearCallnote();
    void Preferences();
    void RecipientList();
    void MessageLogs();
    void CallerSearch();
    void BrowseCallers();
    void ReLogin();
    void ChangeMailService();
    void Contents();
    void About();
    void ListRowChosen();
    void ActionBoxClicked(int index);
    void MinuteTick();
    // The hand-off receiver's text changed: HandleHandOff.
    void PokeChanged();
    void ActOnHandOff(const launch::HandOffCommand& command);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildMenus();
    void NameForScreenReaders();
    void BuildPictures();
    void SetTabOrder();
    void UpdateBanner();
    void ShowSender(const QString& sender);
    void DropDownPickList();
    void HidePickList();
    void PickListClicked();
    bool ToFieldBackspace();
    bool PickListKey(QKeyEvent* key);
    QWidget* FocusWidgetFor(mail::FocusTarget target) const;
    void PushFetch();
    void CheckedFetch();
    void FillList(); // watches the mailbox, then completes the list the start began
    // True while a mail call waits: `again` then runs once that call has returned, since a fetch now would
    // start a second call and change the form under the first.
    bool AgainAfterMailCall(void (MainMsg::*again)());
    void NewMessagesArrived(int unreadCount);
    void UnreadChanged();
    void ShowFromDesktop(const QString& messageId);
    void TakeCallMessage(qint64 ringKey);
    void DesktopPreferencesChanged();

    int lastListKey_ = 0;
    bool openingPickList_ = false;
    int windowBusy_ = 0;
    std::unique_ptr<util::WindowBusyCursor> busyCursor_;
    std::unique_ptr<launch::HandOffChannel> handOff_;
    std::unique_ptr<MainWindowAnnouncementView> announcer_;
    std::unique_ptr<notify::DesktopNotifications> desktopNotes_;
    std::unique_ptr<notify::ui::TrayIcon> tray_;
    std::unique_ptr<notify::PushArrival> push_;
    std::unique_ptr<calls::IncomingCalls> calls_;
    bool pushAfterCall_ = false;

    QWidget* client_ = nullptr;
    std::array<QLineEdit*, message::FieldSlots> fields_{}; // the one-line tbMsg at their numbers
    QPlainTextEdit* note_ = nullptr;
    std::array<QCheckBox*, message::ActionBoxCount> boxes_{};
    std::array<QLabel*, message::FieldSlots - 1> labels_{}; // laMsg n: the label of tbMsg n + 1
    QLabel* laBanner_ = nullptr;
    QLabel* laBy_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* label3_ = nullptr;
    IconTagList* lbMsgs_ = nullptr;
    QListWidget* lstRecipients_ = nullptr;
    QPushButton* cbCompose_ = nullptr;
    QPushButton* cbSend_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cbPrint_ = nullptr;
    QPushButton* cbDelete_ = nullptr;
    QPushButton* cbGetNew_ = nullptr;
    QPushButton* cbExit_ = nullptr;
    QPushButton* cbForward_ = nullptr;
    PictureButton* picArrow_ = nullptr;
    PictureButton* picCheck_ = nullptr;
    PictureButton* picAddressButton_ = nullptr;
    PictureButton* picture2_ = nullptr;
    QLineEdit* tbPoke_ = nullptr;
    QTimer* timer1_ = nullptr;

    QAction* mfCompose_ = nullptr;
    QAction* mfAddress_ = nullptr;
    QAction* mfSend_ = nullptr;
    QAction* mfGetMessages_ = nullptr;

    QAction* mfSaveMsg_ = nullptr;
    QAction* mfPrint_ = nullptr;
    QAction* mFileExit_ = nullptr;
    QAction* meUndo_ = nullptr;
    QAction* meCut_ = nullptr;
    QAction* meCopy_ = nullptr;
    QAction* mePaste_ = nullptr;
    QAction* meDelete_ = nullptr;
    QAction* meClear_ = nullptr;
    QAction* menDeleteMessage_ = nullptr;
    QAction* moPreferences_ = nullptr;
    QAction* moRecipients_ = nullptr;
    QAction* moLogs_ = nullptr;
    QAction* moCallerPrefs_ = nullptr;
    QAction* moCallers_ = nullptr;
    QAction* moDialer_ = nullptr;
    QAction* moReLogin_ = nullptr;
    QAction* moTakeCall_ = nullptr;
    QAction* mhContents_ = nullptr;
    QAction* mhAbout_ = nullptr;

    std::array<QPixmap, 2> imgCheck_, imgCardFile_, imgArrow_;
    QPixmap imgPhoneUp_, imgPhoneDn_;
    std::array<QPixmap, 4> imgITBMP_; // slots 1..3
    std::array<QIcon, 2> imgIcon_;
};

// The phone message on the form, as a plain value (the note with LF line breaks).
message::PhoneMessage ReadForm(const MainMsg& form);
// Puts a phone message on the form in the order of its fields: texts 1 to 7, boxes 0 to 9, then the
// sender, so every change event fires as it would for a person filling in the form.
void ApplyToForm(MainMsg& form, const message::PhoneMessage& msg);

} // namespace callnote::windows
