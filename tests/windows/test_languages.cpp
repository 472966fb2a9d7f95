// The windows in the desktop's language. CTest runs this program under LANG=de_DE.UTF-8, fr_FR.UTF-8,
// es_ES.UTF-8 and C (tests/windows/extra.cmake): every window is opened once with the English source
// texts and once with the translation the desktop's locale picks, and each caption, menu item, tool tip
// and accessible name is compared. Under a language every text the code shows must have changed, except
// the ones its translator kept as they are and the data on the form; under C nothing may change. What is
// written into a phone message, its subject and the logs stays the same bytes whatever the language.

#include "app/Settings.h"
#include "callers/CallerStore.h"
#include "history/HistoryStore.h"
#include "message/PhoneMessage.h"
#include "platform/Profile.h"
#include "platform/imap/ImapClient.h"
#include "platform/imap/ImapProfile.h"
#include "platform/imap/LdapDirectory.h"
#include "platform/imap/SmtpSubmit.h"
#include "platform/imap/ui/ImapLogonDialog.h"
#include "platform/mailkit/Worker.h"
#include "platform/mailroom/Mailroom.h"
#include "platform/mailroom/ui/MailroomDialogs.h"
#include "platform/oauth/OAuth.h"
#include "services/MailServiceSetup.h"
#include "startup/frmStubNotifier.h"
#include "tests/imap/ScriptedServer.h"
#include "tests/imap/TestDirectory.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/TestWorld.h"
#include "util/Languages.h"
#include "util/Prompt.h"
#include "util/ShownText.h"
#include "util/ui/Display.h"
#include "util/ui/Modal.h"
#include "windows/About.h"
#include "windows/AutoDial.h"
#include "windows/Callers.h"
#include "windows/GetDir.h"
#include "windows/GetDir2.h"
#include "windows/History.h"
#include "windows/MailService.h"
#include "windows/MainMsg.h"
#include "windows/Notifier.h"
#include "windows/Preferences.h"
#include "windows/PrintMsg.h"
#include "windows/Reports.h"
#include "windows/frmDataOptions.h"
#include "windows/frmInputBox.h"
#include "windows/frmLogOptions.h"
#include "windows/frmRecipients.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace callnote {
namespace {

// The language the desktop's locale asks for ("de", "fr", "es"), empty for C or English.
QString DesktopLanguage() {
    const QString name = QLocale::system().name();
    return name.startsWith(QLatin1String("en")) || name == QLatin1String("C") ? QString() : name.left(2);
}

// The texts a translator of `language` kept as the English source has them ("OK", "&Callnote").
QSet<QString> KeptAsTheyAre(const QString& language) {
    QSet<QString> kept;
    QFile file(QStringLiteral(CALLNOTE_SOURCE_DIR "/translations/callnote_") + language + QStringLiteral(".ts"));
    if (!file.open(QIODevice::ReadOnly))
        return kept;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source"))
            source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation")) {
            // A numerus text's forms are child elements: read past them, never stop the reading there.
            const QString translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (translation == source)
                kept.insert(source);
            // A screen reader hears a caption without its access key: "Ur&gent" is "Urgent" again.
            if (QString(translation).remove(u'&') == QString(source).remove(u'&'))
                kept.insert(QString(source).remove(u'&'));
        }
    }
    // A reading that stopped early would pass every kept text after that point as untranslated.
    if (xml.hasError())
        ADD_FAILURE() << file.fileName().toStdString() << ": " << xml.errorString().toStdString();
    return kept;
}

// The texts that are data or names, the same in every language, and the patterns of data (ports,
// folders); the screen-reader walk reads the same list.
struct DataTexts {
    QSet<QString> texts;
    QList<QRegularExpression> patterns;

    DataTexts() {
        QFile file(QStringLiteral(CALLNOTE_SOURCE_DIR "/tests/windows/languages_data_texts.txt"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << file.fileName().toStdString();
        const QLatin1String pattern("pattern: ");
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            if (line.startsWith(pattern))
                patterns << QRegularExpression(QRegularExpression::anchoredPattern(line.mid(pattern.size())));
            else if (!line.isEmpty() && !line.startsWith(u'#'))
                texts.insert(QString(line).replace(QLatin1String("{version}"), QLatin1String(CALLNOTE_VERSION)));
        }
    }

    bool Holds(const QString& text) const {
        // Numbers, dates and times hold no two letters in a row.
        static const QRegularExpression twoLetters(QStringLiteral("[A-Za-z]{2}"));
        return texts.contains(text) || !text.contains(twoLetters) ||
               std::any_of(patterns.begin(), patterns.end(),
                           [&](const QRegularExpression& p) { return p.match(text).hasMatch(); });
    }
};

// Every text a window shows or hands to a screen reader, keyed by the control and what the text is.
using Texts = std::map<std::string, QString>;

void Note(Texts& texts, const QObject& o, int index, const char* what, const QString& text) {
    if (text.trimmed().isEmpty())
        return;
    // (A painted frame's group is named after its title, "group:Phone message": the kind is enough.)
    texts[std::to_string(index) + '/' + o.metaObject()->className() + '/' +
          o.objectName().section(u':', 0, 0).toStdString() + '/' + what] = text;
}

Texts TextsOf(QWidget& window) {
    Texts texts;
    QList<QObject*> all = window.findChildren<QObject*>();
    all.prepend(&window);
    int index = 0;
    for (QObject* o : all) {
        ++index;
        if (auto* w = qobject_cast<QWidget*>(o)) {
            if (w->isWindow())
                Note(texts, *w, index, "title", w->windowTitle());
            Note(texts, *w, index, "tip", w->toolTip());
            Note(texts, *w, index, "name", w->accessibleName());
            Note(texts, *w, index, "description", w->accessibleDescription());
        }
        if (auto* label = qobject_cast<QLabel*>(o))
            Note(texts, *label, index, "text", label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(o))
            Note(texts, *button, index, "text", button->text());
        if (auto* group = qobject_cast<QGroupBox*>(o))
            Note(texts, *group, index, "text", group->title());
        if (auto* edit = qobject_cast<QLineEdit*>(o))
            Note(texts, *edit, index, "placeholder", edit->placeholderText());
        if (auto* menu = qobject_cast<QMenu*>(o))
            Note(texts, *menu, index, "text", menu->title());
        if (auto* action = qobject_cast<QAction*>(o)) {
            Note(texts, *action, index, "text", action->text());
            if (action->toolTip() != QString(action->text()).remove(QLatin1Char('&')))
                Note(texts, *action, index, "tip", action->toolTip());
        }
        if (auto* combo = qobject_cast<QComboBox*>(o))
            for (int i = 0; i < combo->count(); ++i)
                Note(texts, *combo, index, ("item" + std::to_string(i)).c_str(), combo->itemText(i));
        if (auto* view = qobject_cast<QAbstractItemView*>(o); view && view->model())
            for (int i = 0; i < view->model()->columnCount(); ++i)
                Note(texts, *view, index, ("column" + std::to_string(i)).c_str(),
                     view->model()->headerData(i, Qt::Horizontal).toString());
    }
    return texts;
}

class Languages : public tests::TestWorld {
protected:
    void TearDown() override {
        util::RemoveTranslations();
        picker_.reset();
        TestWorld::TearDown();
    }

    // The windows, each made afresh for every language.
    std::vector<std::pair<const char*, std::function<std::unique_ptr<QWidget>()>>> Windows() {
        return {
            {"MainMsg", [] { return std::make_unique<windows::MainMsg>(); }},
            {"MainMsg urgent",
             [] {
                 auto w = std::make_unique<windows::MainMsg>();
                 w->chMsg(5)->setChecked(true);
                 return w;
             }},
            {"About", [] { return std::make_unique<windows::About>(); }},
            {"AutoDial",
             [] {
                 auto w = std::make_unique<windows::AutoDial>();
                 w->ExpandDialerSetup();
                 return w;
             }},
            {"Callers",
             [this] {
                 app::CurrentSettings().CallerDbPath = dataDir() + QStringLiteral("CNOTE.MDB");
                 if (!QFile::exists(app::CurrentSettings().CallerDbPath)) {
                     EXPECT_TRUE(callers::CreateCallerStore());
                     callers::OpenCallerStore();
                     callers::SaveCaller(QStringLiteral("Erika Mustermann"), QStringLiteral("Example Travel"),
                                         QStringLiteral("555-0142"));
                     callers::CloseCallerStore();
                 }
                 return std::make_unique<windows::Callers>();
             }},
            {"GetDir",
             [this] {
                 auto w = std::make_unique<windows::GetDir>();
                 w->SetPath(root());
                 return w;
             }},
            {"GetDir2",
             [this] {
                 // The picker it belongs to outlives the dialog.
                 picker_ = std::make_unique<windows::GetDir>();
                 picker_->SetPath(root());
                 return std::make_unique<windows::GetDir2>(*picker_);
             }},
            {"Preferences", [] { return std::make_unique<windows::Preferences>(); }},
            {"PrintMsg",
             [] { return std::make_unique<windows::PrintMsg>(nullptr, message::PhoneMessage{}, QStringList{}); }},
            {"frmDataOptions", [] { return std::make_unique<windows::frmDataOptions>(); }},
            {"frmInputBox", [] { return std::make_unique<windows::frmInputBox>(); }},
            {"frmLogOptions", [] { return std::make_unique<windows::frmLogOptions>(); }},
            {"frmRecipients", [] { return std::make_unique<windows::frmRecipients>(); }},
            {"Notifier",
             [] {
                 auto w = std::make_unique<windows::Notifier>(nullptr, nullptr);
                 w->setAttribute(Qt::WA_DeleteOnClose, false);
                 return w;
             }},
            {"frmStubNotifier",
             [] {
                 auto w = std::make_unique<startup::frmStubNotifier>(nullptr);
                 w->setAttribute(Qt::WA_DeleteOnClose, false);
                 return w;
             }},
            {"History", [] { return std::make_unique<windows::History>(nullptr, QString(), callers::DeskHistory()); }},
            {"Reports", [] { return std::make_unique<windows::Reports>(callers::DeskHistory()); }},
            {"HistoryMessageView",
             [] {
                 callers::HistoryRecord call;
                 call.direction = callers::HistoryDirection::Received;
                 call.sender = QStringLiteral("Front Desk");
                 call.msg[message::CallerName] = QStringLiteral("Jane Caller");
                 call.at = QDateTime(QDate(2027, 1, 3), QTime(14, 5));
                 return std::make_unique<windows::HistoryMessageView>(call);
             }},
            {"MailService",
             [] {
                 auto w = std::make_unique<windows::MailService>();
                 w->Show(mail::LoadMailServiceChoice());
                 return w;
             }},
            {"ImapLogonDialog",
             [] {
                 platform::imap::LogonDetails details;
                 details.host = QStringLiteral("imap.example.org");
                 return std::make_unique<platform::imap::ui::ImapLogonDialog>(details);
             }},
        };
    }

    // The mailroom's dialogs live only inside the call that shows them: each is read while it is open.
    std::vector<std::pair<const char*, std::function<Texts()>>> ModalDialogs() {
        const auto read = [](const std::function<void()>& show) {
            auto texts = std::make_shared<Texts>();
            util::modals::QueueHandler([texts](QDialog& dialog) { *texts = TextsOf(dialog); });
            show();
            EXPECT_FALSE(texts->empty()) << "the dialog was not shown";
            return *texts;
        };
        const auto people = [] {
            return std::vector<mail::MailPerson>{{QStringLiteral("Jane Caller"), QStringLiteral("jcaller")},
                                                 {QStringLiteral("Front Desk"), QStringLiteral("frontdesk")}};
        };
        return {
            {"Mailroom logon",
             [this, read, people] {
                 mail::LogonForm form;
                 form.folder = root();
                 form.me = people()[0];
                 form.people = [people](const QString&) { return people(); };
                 return read([&] { platform::mailroom::MailroomDialogs().Logon({}, form); });
             }},
            {"Mailroom pick list",
             [read, people] {
                 return read(
                     [&] { platform::mailroom::MailroomDialogs().PickName({}, QStringLiteral("Ja"), people()); });
             }},
            {"Mailroom address book",
             [read, people] {
                 return read([&] { platform::mailroom::MailroomDialogs().Address({}, {}, {}, people()); });
             }},
        };
    }

private:
    std::unique_ptr<windows::GetDir> picker_;
};

TEST_F(Languages, EveryTextOfEveryWindowIsInTheDesktopsLanguage) {
    const QString language = DesktopLanguage();
    // Qt reads the locale from LANG itself, generated glibc locale or not: a German desktop is German.
    const QString lang = qEnvironmentVariable("LANG");
    if (!lang.isEmpty() && !lang.startsWith(QLatin1String("C")) && !lang.startsWith(QLatin1String("en"))) {
        EXPECT_EQ(language, lang.left(2)) << "LANG=" << lang.toStdString();
    }
    const QSet<QString> kept = KeptAsTheyAre(language);
    const DataTexts data;
    EXPECT_TRUE(data.texts.contains(startup::StubNotifierTitle)) << "the notifier's title is data";
    std::vector<std::pair<const char*, std::function<Texts()>>> walk = ModalDialogs();
    for (auto& [name, make] : Windows())
        walk.emplace_back(name, [make = std::move(make)] {
            auto window = make();
            return TextsOf(*window);
        });
    for (const auto& [name, read] : walk) {
        SCOPED_TRACE(name);
        util::RemoveTranslations();
        const Texts english = read();
        EXPECT_EQ(util::InstallTranslations(), language);
        const Texts shown = read();
        // (A translation may add texts, as the tool tip of a text shortened to fit.)
        for (const auto& [key, text] : english) {
            const auto found = shown.find(key);
            if (found == shown.end()) {
                ADD_FAILURE() << name << ": " << key << " is gone: " << text.toStdString();
                continue;
            }
            const QString now = found->second;
            if (language.isEmpty()) {
                EXPECT_EQ(now, text) << key << " changed under C";
                continue;
            }
            const bool isData = data.Holds(text);
            if (now == text && !kept.contains(text) && !isData)
                ADD_FAILURE() << name << ": " << key << " is still English: " << text.toStdString();
        }
    }
}

// The boxes the commands show speak the desktop's language too: Send with nobody in To, Delete with no
// message chosen, Help without a program to open the manual.
TEST_F(Languages, BoxesSpeakTheDesktopsLanguage) {
    const QString language = DesktopLanguage();
    EXPECT_EQ(util::InstallTranslations(), language);
    const QString english[] = {QStringLiteral("You must enter the name of the person to send this message to."),
                               QStringLiteral("Select a message to delete"),
                               QStringLiteral("The manual cannot be opened: the program xdg-open is missing."),
                               QStringLiteral("Caller Lookup is not enabled.  Select 'Caller Lookup Options' from the "
                                              "Options Menu to enable Caller Lookup."),
                               QStringLiteral("Error Sending Message.   Error Occurred While Building Recipient "
                                              "Structure.  A phone message can go to at most 10 names; the To field "
                                              "holds 11.")};
    const int boxes = int(std::size(english));
    QTemporaryDir emptyPath;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", emptyPath.path().toLocal8Bit());
    util::prompts::TakeAsked();
    for (int i = 0; i < boxes; ++i)
        util::prompts::QueueAnswer(util::Answer::Ok);
    {
        windows::MainMsg window;
        window.cbSend()->click();
        window.cbDelete()->click();
        window.mhContents()->trigger();
        app::CurrentSettings().DataEnabled = 0;
        window.moCallers()->trigger();
        window.SetFieldText(message::To, QStringLiteral("bob;").repeated(10) + QStringLiteral("bob"));
        window.cbSend()->click();
    }
    qputenv("PATH", path);
    const auto asked = util::prompts::TakeAsked();
    ASSERT_EQ(int(asked.size()), boxes);
    for (int i = 0; i < boxes; ++i) {
        if (language.isEmpty()) {
            EXPECT_TRUE(asked[i].text.startsWith(english[i])) << asked[i].text.toStdString();
        } else {
            EXPECT_FALSE(asked[i].text.startsWith(english[i].left(20)))
                << "still English: " << asked[i].text.toStdString();
            // The end of a glued box is checked too: its last sentence may come from below the window.
            EXPECT_FALSE(asked[i].text.endsWith(english[i].right(20)))
                << "still English: " << asked[i].text.toStdString();
        }
    }
}

// Texts the core builds for the windows: a line of the Mail Service test, the switch question, the
// wait box's sentence for each stage and a reason the logon window gives, with the server, the address,
// the code and the server's own words where the translation puts them.
TEST_F(Languages, MailServiceTextsAndTheWaitBoxSpeakTheDesktopsLanguage) {
    const QString language = DesktopLanguage();
    EXPECT_EQ(util::InstallTranslations(), language);
    mail::MailServiceChoice choice; // a mailroom with no folder given
    const mail::SetupReport report = mail::TestMailService(choice, {}, 1000);
    platform::mailkit::CallControl control(QStringLiteral("mail.example.org"), {});
    const auto waitText = [&](const QString& stage, const QStringList& args = {}) {
        control.SetWaitingFor(stage, args);
        return control.WaitText();
    };
    const QString ellipsis(QChar(0x2026));
    // The logon window's reason: the server's own words are kept as they came.
    const QString serverWords = QStringLiteral("[AUTHENTICATIONFAILED] Invalid credentials");
    const platform::imap::ImapError refused(
        platform::imap::ImapError::Auth,
        QT_TRANSLATE_NOOP("ImapError", "The server did not accept the user name or password: %1"), {serverWords});
    const QString refusedEnglish =
        QStringLiteral("The server did not accept the user name or password: ") + serverWords;
    EXPECT_EQ(refused.Message(), refusedEnglish);
    const struct {
        QString shown;
        QString english;
        QStringList values;
    } texts[] = {
        {report.lines.value(0), QStringLiteral("No mailroom folder is given."), {}},
        {mail::SwitchQuestion(choice).section(u'\n', 0, 0),
         QStringLiteral("Log on through the new mail service now?"),
         {}},
        {waitText({}), QStringLiteral("Waiting for mail.example.org to answer") + ellipsis, {"mail.example.org"}},
        {waitText(QStringLiteral("to accept the connection")),
         QStringLiteral("Waiting for mail.example.org to accept the connection") + ellipsis,
         {"mail.example.org"}},
        {waitText(QStringLiteral("to sign you in: on any device, open %1 and enter the code %2"),
                  {QStringLiteral("https://example.org/device"), QStringLiteral("WDJB-MJHT")}),
         QStringLiteral("Waiting for mail.example.org to sign you in: on any device, open https://example.org/device "
                        "and enter the code WDJB-MJHT") +
             ellipsis,
         {"mail.example.org", "https://example.org/device", "WDJB-MJHT"}},
        {refused.ShownMessage(), refusedEnglish, {serverWords}},
    };
    for (const auto& t : texts) {
        if (language.isEmpty()) {
            EXPECT_EQ(t.shown, t.english);
            continue;
        }
        EXPECT_NE(t.shown, t.english) << "still English: " << t.shown.toStdString();
        for (const QString& value : t.values)
            EXPECT_TRUE(t.shown.contains(value)) << value.toStdString() << " missing in " << t.shown.toStdString();
    }
    // The error text the logon fills in later stays the English fragment, whatever the wait box showed.
    EXPECT_EQ(control.WaitingFor(),
              QStringLiteral("to sign you in: on any device, open https://example.org/device and enter the code "
                             "WDJB-MJHT"));
}

// What the lower layers report to a window, each made by the real component: the IMAP client against a
// scripted server, the SMTP check, the directory, the mail profile, the mailroom and the Mail Service test.
// The English stays the same bytes in every language (logs and error texts carry it); what the window
// shows is in the desktop's language and still carries the server, the address, the folder and the
// server's own words.
TEST_F(Languages, TextsFromTheMailLayersSpeakTheDesktopsLanguage) {
    using platform::imap::Endpoint;
    using platform::imap::ImapError;
    using platform::imap::Security;
    const QString language = DesktopLanguage();
    EXPECT_EQ(util::InstallTranslations(), language);
    const auto imapFailure = [](const std::function<void(platform::imap::ImapClient&)>& call) {
        platform::imap::ImapClient client(5000);
        try {
            call(client);
        } catch (const ImapError& e) {
            return e;
        }
        ADD_FAILURE() << "the IMAP call did not fail";
        return ImapError(ImapError::Protocol, QString());
    };
    const QString onlyTls = QStringLiteral(" can be reached only over TLS: the security \"none\" is allowed only for "
                                           "this computer's own address.");
    const ImapError overPlain = imapFailure([](auto& c) {
        c.ConnectTo({QStringLiteral("mail.example.org"), 143, Security::None, {}});
    });

    const QByteArray bye = "* BYE [UNAVAILABLE] Maintenance until 06:00";
    tests::ScriptedServer closing(bye + "\r\n", [](const QByteArray&, const QByteArray&) { return QByteArray(); });
    const QString closingPeer = QStringLiteral("127.0.0.1:%1").arg(closing.port());
    const ImapError turnedAway = imapFailure([&](auto& c) {
        c.ConnectTo({QStringLiteral("127.0.0.1"), closing.port(), Security::None, {}});
    });

    const QByteArray noFolder = "[NONEXISTENT] Mailbox doesn't exist: Nowhere";
    tests::ScriptedServer refusing(
        "* OK [CAPABILITY IMAP4rev1] ready\r\n",
        [&](const QByteArray& tag, const QByteArray&) { return tag + " NO " + noFolder + "\r\n"; });
    const ImapError refused = imapFailure([&](auto& c) {
        c.ConnectTo({QStringLiteral("127.0.0.1"), refusing.port(), Security::None, {}});
        c.Select(QStringLiteral("Nowhere"));
    });

    platform::mailkit::CallControl control(QStringLiteral("127.0.0.1"), {});
    control.Cancel();
    const ImapError cancelled = imapFailure([&](auto& c) {
        c.SetControl(&control);
        // Nothing listens there, so the connection is still being waited for when the Cancel is seen.
        c.ConnectTo({QStringLiteral("127.0.0.1"), tests::ClosedPort(), Security::None, {}});
    });

    const auto smtp =
        platform::imap::CheckSmtpLogon({QStringLiteral("smtp.example.org"), 587, Security::None, {}}, {}, {}, 1000);

    platform::imap::LdapDirectory plainDirectory(
        {{QStringLiteral("ldap.example.org"), 389, Security::None, {}}, QStringLiteral("dc=example,dc=org"), {}, {}});
    EXPECT_FALSE(plainDirectory.People());
    const QString reader = QStringLiteral("cn=reader,dc=example,dc=org");
    platform::imap::LdapDirectory unkept(
        {{QStringLiteral("127.0.0.1"), 389, Security::None, {}}, QStringLiteral("dc=example,dc=org"), reader, {}});
    EXPECT_FALSE(unkept.People());

    platform::WritePrivateProfileString("SMTP", "Security", "ssl3", "MAILPROF.INI");
    const util::ShownText profileProblem = platform::imap::LoadImapProfile().problem;

    // The caption's remark from the IMAP service, as the main window shows it.
    windows::MainMsg window;
    platform::mailkit::NoteServiceRemark(platform::mailkit::NoSentCopyText);
    const QString caption = window.windowTitle();
    const QString remarked = caption.mid(QStringLiteral("Callnote - ").size());
    platform::mailkit::NoteServiceRemark({});

    const QString room = root() + QStringLiteral("/room");
    ASSERT_TRUE(platform::mailroom::CreateMailroom(room));
    const auto again = platform::mailroom::CreateMailroom(room);
    const auto badName = platform::mailroom::AddMailbox(room, QStringLiteral("-jane"), QStringLiteral("Jane Roe"));

    const struct {
        const char* what;
        QString shown;
        QString english;
        QString expected; // the English by the byte
        QStringList values;
    } texts[] = {
        {"TLS rule",
         overPlain.ShownMessage(),
         overPlain.Message(),
         QStringLiteral("mail.example.org") + onlyTls,
         {"mail.example.org"}},
        {"turned away",
         turnedAway.ShownMessage(),
         turnedAway.Message(),
         QStringLiteral("The server %1 turned the connection away: %2").arg(closingPeer, QString::fromLatin1(bye)),
         {closingPeer, QString::fromLatin1(bye)}},
        {"refused",
         refused.ShownMessage(),
         refused.Message(),
         QStringLiteral("The server refused SELECT: ") + QString::fromLatin1(noFolder),
         {"SELECT", QString::fromLatin1(noFolder)}},
        {"cancelled",
         cancelled.ShownMessage(),
         cancelled.Message(),
         QStringLiteral("Cancelled while waiting for 127.0.0.1 to accept the connection."),
         {"127.0.0.1"}},
        {"SMTP", smtp.ShownMessage(), smtp.message, QStringLiteral("smtp.example.org") + onlyTls, {"smtp.example.org"}},
        {"directory",
         plainDirectory.ShownProblem(),
         plainDirectory.Problem(),
         QStringLiteral("The directory ldap.example.org") + onlyTls,
         {"ldap.example.org"}},
        {"directory password",
         unkept.ShownProblem(),
         unkept.Problem(),
         QStringLiteral("No password for the directory logon name %1 is kept in the keyring: give it in Options "
                        "\u203a Mail Service.")
             .arg(reader),
         {reader}},
        {"profile",
         profileProblem.Shown(),
         profileProblem.English(),
         QStringLiteral("The mail profile's [SMTP] Security \"ssl3\" is none of tls, starttls or none."),
         {"[SMTP]", "ssl3"}},
        {"caption", remarked, platform::mailkit::NoSentCopyText, QStringLiteral("No Sent copy kept"), {}},
        {"mailroom there",
         again.ShownMessage(),
         again.message,
         QStringLiteral("There is a mailroom in %1 already.").arg(room),
         {room}},
        {"mailbox name",
         badName.ShownMessage(),
         badName.message,
         QStringLiteral("\"-jane\" is not a mailbox name: use 1 to 64 letters, digits, \".\", \"_\" or \"-\", not "
                        "starting with \".\" or \"-\"."),
         {"-jane"}},
    };
    EXPECT_TRUE(caption.startsWith(QStringLiteral("Callnote - "))) << caption.toStdString();
    for (const auto& t : texts) {
        SCOPED_TRACE(t.what);
        EXPECT_EQ(t.english.toStdString(), t.expected.toStdString());
        if (language.isEmpty()) {
            EXPECT_EQ(t.shown.toStdString(), t.english.toStdString());
            continue;
        }
        EXPECT_NE(t.shown, t.english) << "still English: " << t.shown.toStdString();
        for (const QString& value : t.values)
            EXPECT_TRUE(t.shown.contains(value)) << value.toStdString() << " missing in " << t.shown.toStdString();
    }
}

// The sign-in's reasons reach the Mail Service test the same way: a provider that does not answer, and
// one at an address that is not https, which is refused before anything is sent. The system's own words
// after the colon and the addresses are values (Qt's translation of the words is its own).
TEST_F(Languages, TheSignInsReasonsSpeakTheDesktopsLanguage) {
    const QString language = DesktopLanguage();
    EXPECT_EQ(util::InstallTranslations(), language);
    const QString closed = QStringLiteral("https://127.0.0.1:%1").arg(tests::ClosedPort());
    const QString plain = QStringLiteral("http://login.example.org");
    const QString plainConfig = plain + QStringLiteral("/.well-known/openid-configuration");
    const struct {
        QString issuer, english, englishAfter;
    } cases[] = {
        {closed, QStringLiteral("The sign-in server %1 cannot be reached: ").arg(closed), {}},
        {plain,
         QStringLiteral("The sign-in server %1 cannot be reached: %2 is not an https address.").arg(plain, plainConfig),
         QStringLiteral(" is not an https address.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.issuer.toStdString());
        mail::MailServiceChoice choice;
        choice.service = QStringLiteral("imap");
        choice.oauth = true;
        choice.oauthClientId = QStringLiteral("callnote-desk");
        choice.oauthProvider = c.issuer;
        choice.imap = {QStringLiteral("mail.example.org"), 993, platform::imap::Security::None, {}};
        choice.smtp = {QStringLiteral("mail.example.org"), 587, platform::imap::Security::None, {}};
        const QStringList lines = mail::TestMailService(choice, {}, 2000).lines;
        ASSERT_FALSE(lines.isEmpty());
        if (language.isEmpty()) {
            EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Sign-in: ") + c.english)) << lines[0].toStdString();
            continue;
        }
        EXPECT_FALSE(lines[0].contains(c.english)) << "still English: " << lines[0].toStdString();
        if (!c.englishAfter.isEmpty()) {
            EXPECT_FALSE(lines[0].contains(c.englishAfter)) << "still English: " << lines[0].toStdString();
        }
        EXPECT_TRUE(lines[0].contains(c.issuer)) << lines[0].toStdString();
    }
    // A token endpoint that is not https: the refresh says so in the same words, never asking it.
    platform::oauth::Client client;
    client.provider.tokenEndpoint = QUrl(plain + QStringLiteral("/token"));
    client.clientId = QStringLiteral("callnote-desk");
    const platform::oauth::TokenResult refreshed = platform::oauth::Refresh(client, QStringLiteral("kept"), 2000);
    EXPECT_EQ(refreshed.kind, platform::oauth::TokenResult::Network);
    const QString english =
        QStringLiteral("The sign-in server cannot be reached: %1/token is not an https address.").arg(plain);
    EXPECT_EQ(refreshed.message, english);
    const QString shown = util::ShownText("OAuth", refreshed.said.text, refreshed.said.values).Shown();
    if (language.isEmpty()) {
        EXPECT_EQ(shown, english);
    } else {
        EXPECT_FALSE(shown.contains(QStringLiteral(" is not an https address."))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(plain + QStringLiteral("/token"))) << shown.toStdString();
    }
}

// The Mail Service test's count of the address book, in each language's plural forms: German and Spanish
// have one person and otherwise people, French one person for 0 and 1 as well; English keeps the one
// form the program has always shown.
TEST_F(Languages, TheAddressBookCountTakesTheLanguagesPluralForms) {
    const QString language = DesktopLanguage();
    EXPECT_EQ(util::InstallTranslations(), language);
    const std::map<QString, QStringList> expected = {
        {QString(), {"Address book: 0 people.", "Address book: 1 people.", "Address book: 2 people."}},
        {"de", {"Adressbuch: 0 Personen.", "Adressbuch: 1 Person.", "Adressbuch: 2 Personen."}},
        {"fr",
         {"Carnet d’adresses : 0 personne.", "Carnet d’adresses : 1 personne.", "Carnet d’adresses : 2 personnes."}},
        {"es",
         {"Libreta de direcciones: 0 personas.", "Libreta de direcciones: 1 persona.",
          "Libreta de direcciones: 2 personas."}},
    };
    ASSERT_TRUE(expected.count(language)) << language.toStdString();
    mail::MailServiceChoice choice;
    choice.service = QStringLiteral("imap");
    // "none" to another computer is refused before any connection, so the test reaches no network.
    choice.imap = {QStringLiteral("mail.example.org"), 143, platform::imap::Security::None, {}};
    choice.smtp = {QStringLiteral("mail.example.org"), 587, platform::imap::Security::None, {}};
    choice.imapUser = choice.smtpUser = QStringLiteral("jane");
    choice.addressBook = root() + QStringLiteral("/people.txt");
    const QByteArray people[] = {"Jane Roe\tjane@example.org\n", "John Doe\tjohn@example.org\n"};
    for (int n = 0; n < 3; ++n) {
        QByteArray book;
        for (int i = 0; i < n; ++i)
            book += people[i];
        WriteFile(choice.addressBook, book);
        const QStringList lines = mail::TestMailService(choice, QStringLiteral("secret"), 1000).lines;
        EXPECT_TRUE(lines.contains(expected.at(language).at(n))) << n << ": " << lines.join(u'\n').toStdString();
    }
}

// The directory's count as well, read from a real directory holding one person: the one form is the
// singular in every shipped language, and English keeps the form it has always shown.
TEST_F(Languages, TheDirectoryCountTakesTheLanguagesPluralForms) {
    if (const QString why = tests::TestDirectory::SkipReason(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const QString language = DesktopLanguage();
    EXPECT_EQ(util::InstallTranslations(), language);
    tests::TestDirectory directory;
    ASSERT_TRUE(directory.Start(root() + QStringLiteral("/slapd"), {{"bob", "Bob Baker", "", "bob@example.org"}}));
    const QString peer = QStringLiteral("127.0.0.1:%1").arg(directory.plainPort());
    const std::map<QString, QString> expected = {
        {QString(), QStringLiteral("Directory: %1 lists 1 people.")},
        {"de", QStringLiteral("Verzeichnis: %1 führt 1 Person.")},
        {"fr", QStringLiteral("Annuaire : %1 répertorie 1 personne.")},
        {"es", QStringLiteral("Directorio: %1 contiene 1 persona.")},
    };
    ASSERT_TRUE(expected.count(language)) << language.toStdString();
    mail::MailServiceChoice choice;
    choice.service = QStringLiteral("imap");
    choice.imap = {QStringLiteral("mail.example.org"), 143, platform::imap::Security::None, {}};
    choice.smtp = {QStringLiteral("mail.example.org"), 587, platform::imap::Security::None, {}};
    choice.imapUser = choice.smtpUser = QStringLiteral("jane");
    choice.ldap = {QStringLiteral("127.0.0.1"), directory.plainPort(), platform::imap::Security::None, {}};
    choice.ldapBase = QString::fromLatin1(tests::TestDirectory::kBase);
    const QStringList lines = mail::TestMailService(choice, QStringLiteral("secret"), 5000).lines;
    EXPECT_TRUE(lines.contains(expected.at(language).arg(peer))) << lines.join(u'\n').toStdString();
}

// Under C, and under English, the program loads no translation: the texts are the English ones by the
// byte, as the windows give them.
TEST_F(Languages, EnglishAndCLoadNoTranslation) {
    for (const char* locale : {"C", "en_US", "en_GB"})
        EXPECT_EQ(util::InstallTranslations(QLocale(QString::fromLatin1(locale))), QString()) << locale;
    windows::MainMsg window;
    EXPECT_EQ(window.mhContents()->text(), QStringLiteral("&Contents"));
    EXPECT_EQ(window.chMsg(0)->text(), QStringLiteral("Te&lephoned"));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("laBanner"))->text(), QStringLiteral("While You Were Out"));
}

// A phone message written under one language and read under another: subject, note text and the
// fields read back are the same bytes as under English, since none of them passes through a
// translation (the action names in the text are the English ones).
TEST_F(Languages, APhoneMessageIsTheSameBytesInEveryLanguage) {
    message::PhoneMessage msg;
    msg[message::To] = QStringLiteral("Jane Roe");
    msg[message::Date] = QStringLiteral("01/03/27");
    msg[message::Time] = QStringLiteral("2:05 PM");
    msg[message::CallerName] = QStringLiteral("Erika Mustermann");
    msg[message::Company] = QStringLiteral("Example Travel");
    msg[message::Phone] = QStringLiteral("555-0142");
    msg[message::Note] = QStringLiteral("Bitte zurückrufen, s'il vous plaît.");
    for (int i : {0, 2, 5})
        msg.actions[size_t(i)] = true;
    struct Written {
        QString subject, text;
        message::PhoneMessage read;
    };
    const auto write = [&](const char* locale) {
        util::RemoveTranslations();
        if (*locale) {
            EXPECT_FALSE(util::InstallTranslations(QLocale(QString::fromLatin1(locale))).isEmpty()) << locale;
        }
        Written w{message::BuildSubject(msg), message::BuildMessageText(msg), {}};
        return w;
    };
    const Written english = write("");
    const message::PhoneMessage englishRead = message::ParseMessageText(english.text, QStringLiteral("Front Desk"));
    EXPECT_TRUE(english.text.contains(QStringLiteral("Telephoned"))) << english.text.toStdString();
    for (const char* writer : {"de_DE", "fr_FR", "es_ES"}) {
        const Written w = write(writer);
        EXPECT_EQ(w.subject.toUtf8(), english.subject.toUtf8()) << writer;
        EXPECT_EQ(w.text.toUtf8(), english.text.toUtf8()) << writer;
        for (const char* reader : {"fr_FR", "de_DE", ""}) {
            util::RemoveTranslations();
            if (*reader)
                util::InstallTranslations(QLocale(QString::fromLatin1(reader)));
            const message::PhoneMessage read = message::ParseMessageText(w.text, QStringLiteral("Front Desk"));
            EXPECT_EQ(read.fields, englishRead.fields) << writer << " read under " << reader;
            EXPECT_EQ(read.actions, englishRead.actions) << writer << " read under " << reader;
            EXPECT_EQ(read.fields[message::CallerName], msg[message::CallerName]);
            EXPECT_TRUE(read.actions[0] && read.actions[2] && read.actions[5]);
        }
    }
}

} // namespace
} // namespace callnote
