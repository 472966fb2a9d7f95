// Shows every window and dialog of the program at once on a real display, for the screen-reader walk
// (atspi_walk.py): the main window (also with an urgent message received from Front Desk), the notifiers, the settings
// dialogs, the caller browser, the directory pickers, the call history with its reports and read-only message view, and
// the mail service's dialogs with the box a slow mail call shows. Prints "ready" when all are on screen, followed by
// the translation the desktop's locale loaded as the program loads it (nothing under C or English), and runs until
// it is ended. XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_RUNTIME_DIR come from the caller.

#include "history/HistoryStore.h"
#include "mail/MailDialogs.h"
#include "message/PhoneMessage.h"
#include "platform/imap/ui/ImapLogonDialog.h"
#include "platform/mailkit/Worker.h"
#include "platform/mailkit/ui/WaitBox.h"
#include "platform/mailroom/ui/MailroomDialogs.h"
#include "startup/frmStubNotifier.h"
#include "util/Languages.h"
#include "util/ui/Display.h"
#include "util/ui/Modal.h"
#include "windows/About.h"
#include "windows/AutoDial.h"
#include "windows/Callers.h"
#include "windows/GetDir.h"
#include "windows/GetDir2.h"
#include "windows/History.h"
#include "windows/IconTagList.h"
#include "windows/MainMsg.h"
#include "windows/Notifier.h"
#include "windows/Preferences.h"
#include "windows/PrintMsg.h"
#include "windows/Reports.h"
#include "windows/frmDataOptions.h"
#include "windows/frmInputBox.h"
#include "windows/frmLogOptions.h"
#include "windows/frmRecipients.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QStyleFactory>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <vector>

using namespace callnote;

int main(int argc, char** argv) {
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QDir().mkpath(QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/callnote"));
    util::DetectLargeFonts();
    const QByteArray language = util::InstallTranslations().toUtf8();

    std::vector<std::unique_ptr<QWidget>> windows;
    auto add = [&](QWidget* w, const char* title) {
        // Each window under a title of its own, so that the walk can say which one lacks a name.
        w->setWindowTitle(QString::fromLatin1(title));
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        windows.emplace_back(w);
        w->show();
        return w;
    };
    auto* main = new windows::MainMsg;
    add(main, "MainMsg");
    // A row in the pending list, so that its cells are read too.
    main->lbMsgs()->AddRow(windows::PendingRow{QStringLiteral("id1"), true, true, QStringLiteral("Jane Caller"),
                                               QStringLiteral("555-0100"), QStringLiteral("12/24/26 9:15 AM")});
    // A received message on the form, urgent: the sender and the banner are read with their values.
    auto* reading = new windows::MainMsg;
    add(reading, "MainMsgReading");
    message::PhoneMessage received;
    received[message::CallerName] = QStringLiteral("Jane Caller");
    received[message::Phone] = QStringLiteral("555-0100");
    received.actions[message::UrgentBox] = true;
    received.sender = QStringLiteral("Front Desk");
    reading->ShowReceived(received);
    reading->chMsg(message::UrgentBox)->setChecked(true);
    add(new windows::About, "About");
    add(new windows::Notifier(main, main->lbMsgs()), "Notifier");
    add(new startup::frmStubNotifier(nullptr), "frmStubNotifier");
    auto* dialer = new windows::AutoDial;
    dialer->ExpandDialerSetup();
    add(dialer, "AutoDial");
    add(new windows::Callers, "Callers");
    auto* picker = new windows::GetDir;
    // An empty folder: the names the walks read are the window's, not those of whatever folder it ran in.
    picker->SetPath(QString::fromLocal8Bit(qgetenv("XDG_CACHE_HOME")));
    add(picker, "GetDir");
    add(new windows::GetDir2(*picker), "GetDir2");
    add(new windows::Preferences, "Preferences");
    add(new windows::PrintMsg(nullptr, message::PhoneMessage{}, {}), "PrintMsg");
    add(new windows::frmDataOptions, "frmDataOptions");
    add(new windows::frmInputBox, "frmInputBox");
    add(new windows::frmLogOptions, "frmLogOptions");
    add(new windows::frmRecipients, "frmRecipients");
    add(new platform::imap::ui::ImapLogonDialog(platform::imap::LogonDetails{}), "ImapLogonDialog");
    // The call history over a store of its own holding one received call, and that call opened.
    const QString dataDir = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/callnote");
    auto store = callers::HistoryStore::Open(dataDir + QStringLiteral("/a11y-history.db"), nullptr);
    callers::HistoryRecord call;
    call.direction = callers::HistoryDirection::Received;
    call.sender = QStringLiteral("Alice Example");
    call.msg[message::CallerName] = QStringLiteral("Jane Caller");
    call.msg[message::Phone] = QStringLiteral("555-0100");
    call.msg[message::Note] = QStringLiteral("Please call back");
    call.at = QDateTime::currentDateTime();
    if (store)
        call.id = store->Add(call);
    add(new windows::History(nullptr, {}, store.get()), "History");
    add(new windows::Reports(store.get()), "Reports");
    add(new windows::HistoryMessageView(call), "HistoryMessage");

    // The mail service's dialogs live only inside the call that shows them: each stays open in a loop
    // of its own, the next one opened from inside it.
    platform::mailroom::MailroomDialogs dialogs;
    platform::mailkit::CallControl slowCall(QStringLiteral("mail.example.org"), platform::mailkit::CallLimits{});
    const std::vector<mail::MailPerson> people{{QStringLiteral("Alice Example"), QStringLiteral("alice")},
                                               {QStringLiteral("Bob Example"), QStringLiteral("bob")}};
    mail::LogonForm form;
    form.folder = QDir::tempPath();
    form.me = people[0];
    form.people = [&](const QString&) { return people; };
    util::modals::SetTestMode(true);
    std::vector<std::function<void()>> chain{
        [&] { dialogs.Logon({}, form); },
        [&] { dialogs.PickName({}, QStringLiteral("Ex"), people); },
        [&] { dialogs.Address({}, {}, {}, people); },
        [&] { platform::mailkit::ui::ShowWaitBox(slowCall, [] { return false; }); },
        [&] {
            std::printf("ready %s\n", language.constData());
            std::fflush(stdout);
        },
    };
    const char* titles[] = {"MailroomLogon", "MailroomPickName", "MailroomAddress", "WaitBox"};
    for (int i = 0; i < 4; ++i)
        util::modals::QueueHandler([&, i](QDialog& dialog) {
            dialog.setWindowTitle(QString::fromLatin1(titles[i]));
            QTimer::singleShot(0, chain[size_t(i + 1)]);
            QEventLoop().exec();
        });
    QTimer::singleShot(200, chain[0]);
    const int code = QApplication::exec();
    // The history windows go before the store they read.
    windows.clear();
    return code;
}
