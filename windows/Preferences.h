#pragma once

// The preferences dialog: default actions of a new phone message, the automatic check interval, the
// chime, the address-book clearing, the delete confirmation and the mail client's launch-on-open switch;
// below them, the desktop's switches: notifications, starting at log-in and the tray icon; last, incoming
// calls: their announcement and the port of the modem's caller ID.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace callnote::windows {

class Preferences : public QDialog {
    Q_OBJECT
public:
    explicit Preferences(QWidget* parent = nullptr);

    static constexpr int ActionDefaultCount = 6;
    QCheckBox* chMsg[ActionDefaultCount];
    QLineEdit* tbMinutes;
    QCheckBox* chChimes;
    QCheckBox* chLaunch;
    QCheckBox* chAddressBook;
    QCheckBox* chkConfirmDeletes;
    QCheckBox* chDesktopNotes;
    QCheckBox* chAutostart;
    QCheckBox* chTray;
    QCheckBox* chAnnounceCalls;
    QComboBox* lbCallerIdPort; // "Off", then Com1 to Com4
    QPushButton* cbOK;
    QPushButton* cbCancel;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Form_Load();
    void cbOK_Click();
    void WidenToTexts(const QLabel& every, const QLabel& minutes);

    double wide_ = 1.0; // how much wider than drawn the dialog has grown for its texts

    bool launchEnabled_ = false; // as the dialog opened
    bool launchShown_ = false;
    bool notesShown_ = false; // the desktop's switches as the dialog opened: only a change is written
    bool autostartShown_ = false;
    bool trayShown_ = false;
    bool announceShown_ = false;
    int callerIdShown_ = 0;
};

// Tells the running program that the preferences changed. Every value already lives in
// app::CurrentSettings(), which the timer, the announcement, compose, delete and the address book read
// each time; connect here for anything held elsewhere.
class PreferencesEvents : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void preferencesChanged();
};
PreferencesEvents& PreferencesNotifier();

// Options › Preferences...: shows the dialog over `parent`, modal. True when the user pressed OK and the
// new values were taken (preferencesChanged has then been emitted).
bool ShowPreferences(QWidget* parent);

// The interval text is a number from 0 to 9999 ("2.5" is one).
bool IsValidFetchInterval(const QString& text);

} // namespace callnote::windows
