#pragma once

// Several message desks in one test program, each with its own settings directory, data directory and
// mailbox, all through the real mail service: by default on one temporary mailroom, or on whatever
// DeskMail a fixture's MakeMail gives (the test mail servers over IMAP and SMTP).
//
// Each desk is an app::DeskState: its own state and settings, and in its slots its own mail service (one
// that passes every call to the desk's service, counting logoffs and enumerations on the way), mail
// dialogs, caller and history stores and windows. Use(desk) makes the desk the current one and points
// XDG_CONFIG_HOME / XDG_DATA_HOME / XDG_RUNTIME_DIR at its directories: those stay process-wide because
// the settings file, the data directory and the runtime folder are found through the process's
// environment, which no desk can own. Every step of a test on a desk starts with Use(desk) (the helpers
// below do it).

#include "app/Settings.h"
#include "app/State.h"
#include "mail/MailDialogs.h"
#include "mail/Mapi.h"
#include "platform/Profile.h"
#include "startup/StartUp.h"
#include "tests/desk/DeskMail.h"
#include "tests/desk/ForwardingService.h"
#include "tests/support/TestWorld.h"
#include "windows/MainMsg.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <map>
#include <memory>

namespace callnote::tests {

struct MailCalls {
    int logoff = 0;
    int findFirst = 0; // enumerations begun
    int resolve = 0;
    int pokeAtLogoff = -1; // "PokeHWND" in the desk's CNOTE.INI at its last logoff
};

// `state` and `settings` are the desk's own.
struct Desk : app::DeskState {
    QString mailbox;
    QString root; // holds config/, data/, runtime/
    std::unique_ptr<mail::MapiService> service;
    MailCalls calls;
    std::unique_ptr<windows::MainMsg> window;

    windows::MainMsg& w() { return *window; }
    QString configDir() const { return root + "/config/callnote/"; }
    QString dataDir() const { return root + "/data/callnote/"; }
};

// Passes each call to a desk's own service, counting the ones the tests look at.
class DeskService final : public ForwardingService {
public:
    DeskService(mail::MapiService& to, MailCalls& calls) : ForwardingService(to), calls_(calls) {}
    ULONG MAPILogoff(mail::LHANDLE s, mail::UiParam ui, ULONG f, ULONG r) override {
        ++calls_.logoff;
        calls_.pokeAtLogoff = platform::GetPrivateProfileInt("DO NOT CHANGE", "PokeHWND", -1, app::SettingsFile);
        return ForwardingService::MAPILogoff(s, ui, f, r);
    }
    ULONG MAPIFindNext(mail::LHANDLE s, mail::UiParam ui, const QString& t, const QString& seed, ULONG f, ULONG r,
                       QString& id) override {
        if (seed.isEmpty())
            ++calls_.findFirst;
        return ForwardingService::MAPIFindNext(s, ui, t, seed, f, r, id);
    }
    ULONG MAPIResolveName(mail::LHANDLE s, mail::UiParam ui, const QString& n, ULONG f, ULONG r,
                          mail::MapiRecipDesc& rc) override {
        ++calls_.resolve;
        return ForwardingService::MAPIResolveName(s, ui, n, f, r, rc);
    }

private:
    MailCalls& calls_;
};

class DeskWorld : public TestWorld {
protected:
    // Where the desks' mail is kept; the mailroom unless a fixture says otherwise.
    virtual std::unique_ptr<DeskMail> MakeMail() { return std::make_unique<MailroomDeskMail>(); }

    void SetUp() override {
        TestWorld::SetUp();
        mailroom_ = root() + "/mailroom";
        mail_ = MakeMail();
        if (const QString why = mail_->SkipReason(); !why.isEmpty()) {
            mail_.reset();
            GTEST_SKIP() << why.toStdString();
        }
        ASSERT_EQ(mail_->Prepare(root()).toStdString(), "") << mail_->Name();
    }

    void TearDown() override {
        // Each desk's windows, stores and service go while it is the current one, before the service
        // its own one forwards to.
        for (auto& [name, desk] : desks_) {
            Use(*desk);
            desk->window.reset();
            desk->slots.Clear();
        }
        active_ = nullptr;
        app::UseDesk(nullptr);
        desks_.clear();
        startup::CloseMainWindow();
        if (mail_)
            mail_->Finish(root());
        TestWorld::TearDown();
    }

    // A desk for a mailbox, with CNOTE.INI holding `settings`; not started yet.
    Desk& MakeDesk(const QString& mailbox, const QByteArray& settings = {}) {
        auto desk = std::make_unique<Desk>();
        desk->mailbox = mailbox;
        desk->root = root() + "/desks/" + mailbox;
        QDir d(desk->root);
        d.mkpath("config/callnote");
        d.mkpath("data/callnote");
        d.mkpath("runtime");
        QFile::setPermissions(d.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        WriteFile(desk->configDir() + "MAILPROF.INI", mail_->Profile(mailbox));
        if (!settings.isEmpty())
            WriteFile(desk->configDir() + "CNOTE.INI", settings);
        desk->service = mail_->MakeService();
        Desk& made = *desk;
        desks_[mailbox] = std::move(desk);
        // The desk's own service and dialogs, installed while it is the current one.
        app::UseDesk(&made);
        mail::SetMailService(std::make_unique<DeskService>(*made.service, made.calls));
        mail::InstallMailDialogs();
        mail_->InstallDialogs();
        app::UseDesk(active_);
        return made;
    }

    // Makes the desk the current one, and the one the directories belong to.
    void Use(Desk& desk) {
        if (active_ == &desk)
            return;
        app::UseDesk(&desk);
        qputenv("XDG_CONFIG_HOME", (desk.root + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (desk.root + "/data").toUtf8());
        qputenv("XDG_RUNTIME_DIR", (desk.root + "/runtime").toUtf8());
        active_ = &desk;
    }

    // Runs the program's start-up for the desk and keeps its main window.
    Desk& Start(Desk& desk) {
        Use(desk);
        mail_->BeforeLogon(desk.mailbox);
        startup::StartUp();
        desk.window = startup::TakeMainWindow();
        return desk;
    }
    Desk& StartDesk(const QString& mailbox, const QByteArray& settings = {}) {
        return Start(MakeDesk(mailbox, settings));
    }

    DeskMail& Mail() { return *mail_; }
    // The messages of a mailbox as another mail program sees them.
    std::vector<DeskMail::Stored> Stored(const QString& mailbox) const { return mail_->Messages(mailbox); }
    // The whole message files of a mailbox, sorted, to tell whether anything was written.
    QByteArrayList StoredBytes(const QString& mailbox) const {
        QByteArrayList out;
        for (const auto& m : mail_->Messages(mailbox))
            out << m.bytes;
        std::sort(out.begin(), out.end());
        return out;
    }
    // True once the mail sent to `mailbox` is all there: `count` messages.
    bool Arrived(const QString& mailbox, size_t count) const { return mail_->Holds(mailbox, count); }

    QString MaildirOf(const QString& mailbox) const { return mailroom_ + "/" + mailbox; }
    // Every message file of a mailbox (new/ and cur/).
    QStringList MessageFiles(const QString& mailbox) const {
        QStringList files;
        for (const char* sub : {"/new", "/cur"})
            for (const QString& f : QDir(MaildirOf(mailbox) + sub).entryList(QDir::Files))
                files << MaildirOf(mailbox) + sub + "/" + f;
        return files;
    }

    // Fills in a phone message on a desk as a person would after Compose.
    void Compose(Desk& d, const QString& to, const QString& caller, const QString& phone = "555-0100",
                 const QString& note = "Call back") {
        Use(d);
        QTest::mouseClick(d.w().cbCompose(), Qt::LeftButton);
        d.w().SetFieldText(message::To, to);
        d.w().SetFieldText(message::CallerName, caller);
        d.w().SetFieldText(message::Company, "Acme Tools");
        d.w().SetFieldText(message::Phone, phone);
        d.w().SetFieldText(message::Note, note);
    }
    void Send(Desk& d) {
        Use(d);
        QTest::mouseClick(d.w().cbSend(), Qt::LeftButton);
    }
    void GetNew(Desk& d) {
        Use(d);
        QTest::mouseClick(d.w().cbGetNew(), Qt::LeftButton);
    }
    void Click(Desk& d, QWidget* w) {
        Use(d);
        QTest::mouseClick(w, Qt::LeftButton);
    }

    QString mailroom_; // the mailroom's folder, when the desks use the mailroom

private:
    std::unique_ptr<DeskMail> mail_;
    std::map<QString, std::unique_ptr<Desk>> desks_;
    Desk* active_ = nullptr;
};

} // namespace callnote::tests
