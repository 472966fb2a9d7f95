#pragma once

// Where the desks of a test keep their mail: a temporary mailroom, or the test mail servers (IMAP for the
// mailbox, SMTP for sending; tools/mailservers.sh). Each gives the mailboxes alice, bob and carol, empty
// at the start of a test, with the same display names, so one widget test can run over either.
//
// Besides making a desk's profile and service, each looks at a mailbox the way another mail program
// would: the messages it holds, whether they are read, and a message put there from outside.

#include "mail/Mapi.h"
#include "platform/imap/ImapService.h"
#include "platform/imap/Logon.h"
#include "platform/imap/ui/ImapLogonDialog.h"
#include "platform/mailkit/MimeMessage.h"
#include "platform/mailroom/Mailroom.h"
#include "platform/mailroom/MailroomService.h"
#include "tests/imap/MailServers.h"
#include "util/ui/Modal.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QThread>
#include <memory>
#include <vector>

namespace callnote::tests {

inline const std::pair<const char*, const char*> DeskPeople[] = {
    {"alice", "Alice Adams"}, {"bob", "Bob Smith"}, {"carol", "Carol Jones"}};

class DeskMail {
public:
    struct Stored {
        QByteArray bytes;
        bool seen = false;
    };

    virtual ~DeskMail() = default;
    virtual const char* Name() const = 0;
    // Makes the mailboxes ready and empty; `root` is the test's own temporary folder. An error text, or empty.
    virtual QString Prepare(const QString& root) = 0;
    // Why this kind of mail cannot be tested here (and the test is skipped), or empty.
    virtual QString SkipReason() const { return {}; }
    // Installs the dialogs this mail's service shows for itself on the current desk (the shared mail
    // dialogs are installed on every desk).
    virtual void InstallDialogs() {}
    // At the end of a test, before `root` goes.
    virtual void Finish(const QString& root) { (void)root; }
    // The MAILPROF.INI of the desk of `mailbox`.
    virtual QByteArray Profile(const QString& mailbox) const = 0;
    virtual std::unique_ptr<mail::MapiService> MakeService() const = 0;
    // Just before the desk of `mailbox` logs on: answers whatever the service will ask.
    virtual void BeforeLogon(const QString& mailbox) const { (void)mailbox; }

    // The messages of a mailbox, in no particular order.
    virtual std::vector<Stored> Messages(const QString& mailbox) const = 0;
    // True once the mailbox holds `count` messages; mail on its way through a server is waited for.
    virtual bool Holds(const QString& mailbox, size_t count) const { return Messages(mailbox).size() == count; }
    // Puts a whole message file into a mailbox as another mail program would.
    virtual bool Put(const QString& mailbox, const QByteArray& bytes) const = 0;
};

class MailroomDeskMail final : public DeskMail {
public:
    const char* Name() const override { return "mailroom"; }
    QString Prepare(const QString& root) override {
        path_ = root + "/mailroom";
        if (!platform::mailroom::CreateMailroom(path_))
            return "cannot make the mailroom " + path_;
        for (const auto& [box, name] : DeskPeople)
            if (!platform::mailroom::AddMailbox(path_, box, name))
                return QString("cannot add the mailbox ") + box;
        return {};
    }
    QByteArray Profile(const QString& mailbox) const override {
        return "[Profile]\nService=mailroom\n[Mailroom]\nPath=" + path_.toUtf8() + "\nMailbox=" + mailbox.toUtf8() +
               "\n";
    }
    std::unique_ptr<mail::MapiService> MakeService() const override {
        return std::make_unique<platform::mailroom::MailroomService>();
    }

    QString Maildir(const QString& mailbox) const { return path_ + "/" + mailbox; }
    // Every message file of a mailbox (new/ and cur/).
    QStringList Files(const QString& mailbox) const {
        QStringList files;
        for (const char* sub : {"/new", "/cur"})
            for (const QString& f : QDir(Maildir(mailbox) + sub).entryList(QDir::Files))
                files << Maildir(mailbox) + sub + "/" + f;
        return files;
    }
    std::vector<Stored> Messages(const QString& mailbox) const override {
        std::vector<Stored> out;
        for (const QString& path : Files(mailbox)) {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString name = QFileInfo(path).fileName();
            const qsizetype info = name.lastIndexOf(":2,");
            out.push_back({f.readAll(), info >= 0 && name.mid(info + 3).contains('S')});
        }
        return out;
    }
    bool Put(const QString& mailbox, const QByteArray& bytes) const override {
        static int serial = 0;
        QFile f(Maildir(mailbox) + "/new/" +
                QString("outside.%1.%2").arg(QCoreApplication::applicationPid()).arg(++serial));
        return f.open(QIODevice::WriteOnly | QIODevice::NewOnly) && f.write(bytes) == bytes.size();
    }
    const QString& Path() const { return path_; }

private:
    QString path_;
};

// Each desk logs on as its own user of the test servers; its password is typed into the service's logon
// dialog and never written anywhere.
class ImapDeskMail final : public DeskMail {
public:
    const char* Name() const override { return "imap"; }
    QString SkipReason() const override { return servers().skipReason(); }
    QString Prepare(const QString& root) override {
        if (!servers().ok())
            return "no test mail servers in " + servers().dir;
        book_ = root + "/addressbook.txt";
        QFile book(book_);
        if (!book.open(QIODevice::WriteOnly))
            return "cannot write " + book_;
        for (const auto& [box, name] : DeskPeople)
            book.write(QString("%1\t%2\n").arg(name, servers().address(box)).toUtf8());
        book.close();
        return Empty();
    }
    void InstallDialogs() override { platform::imap::ui::InstallLogonDialog(); }
    void Finish(const QString& root) override {
        Empty();
        // Whatever the desks wrote (profiles, logs, settings), no password is in it.
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            for (const auto& [box, name] : DeskPeople)
                EXPECT_FALSE(bytes.contains(MailServers::Password(box).toUtf8())) << path.toStdString();
        }
    }
    QByteArray Profile(const QString& mailbox) const override {
        const QString imap = QString::number(servers().port("CALLNOTE_IMAP_PORT"));
        const QString smtp = QString::number(servers().port("CALLNOTE_SMTP_PORT"));
        return QString("[Profile]\nService=imap\n"
                       "[IMAP]\nHost=127.0.0.1\nPort=%1\nSecurity=none\nUser=%2\nAddressBook=%3\n"
                       "[SMTP]\nPort=%4\nSecurity=none\n")
            .arg(imap, servers().address(mailbox), book_, smtp)
            .toUtf8();
    }
    std::unique_ptr<mail::MapiService> MakeService() const override {
        return std::make_unique<platform::imap::ImapService>();
    }
    void BeforeLogon(const QString& mailbox) const override {
        util::modals::QueueHandler([mailbox](QDialog& d) {
            auto* logon = qobject_cast<platform::imap::ui::ImapLogonDialog*>(&d);
            ASSERT_NE(logon, nullptr) << d.windowTitle().toStdString();
            EXPECT_EQ(logon->txtUser->text(), servers().address(mailbox));
            QTest::keyClicks(logon->txtPassword, MailServers::Password(mailbox));
            logon->accept();
        });
    }

    std::vector<Stored> Messages(const QString& mailbox) const override {
        std::vector<Stored> out;
        try {
            auto c = servers().open(mailbox);
            for (const auto& m : c->UidFetch(c->UidSearch("ALL"), "FLAGS BODY.PEEK[]"))
                if (!m.body.isEmpty())
                    out.push_back({m.body, m.flags.contains("\\Seen")});
            c->Logout();
        } catch (const platform::imap::ImapError& e) {
            ADD_FAILURE() << mailbox.toStdString() << ": " << e.what();
        }
        return out;
    }
    bool Holds(const QString& mailbox, size_t count) const override {
        // Delivery goes through Postfix and LMTP; more than asked for is an answer too.
        try {
            auto c = servers().open(mailbox);
            for (int waited = 0; waited < 10000; waited += 20) {
                const size_t now = c->UidSearch("ALL").size();
                if (now >= count) {
                    c->Logout();
                    return now == count;
                }
                QThread::msleep(20);
            }
        } catch (const platform::imap::ImapError& e) {
            ADD_FAILURE() << mailbox.toStdString() << ": " << e.what();
        }
        return false;
    }
    bool Put(const QString& mailbox, const QByteArray& bytes) const override {
        try {
            auto c = servers().open(mailbox);
            c->Append("INBOX", {}, QDateTime(), bytes);
            c->Logout();
            return true;
        } catch (const platform::imap::ImapError& e) {
            ADD_FAILURE() << mailbox.toStdString() << ": " << e.what();
            return false;
        }
    }

private:
    static const MailServers& servers() { return MailServers::Shared(); }
    static QString Empty() {
        try {
            for (const auto& [box, name] : DeskPeople)
                servers().clear(box);
        } catch (const platform::imap::ImapError& e) {
            return QString("cannot empty the test mailboxes: ") + e.what();
        }
        return {};
    }
    QString book_;
};

inline std::unique_ptr<DeskMail> MakeDeskMail(const std::string& name) {
    if (name == "imap")
        return std::make_unique<ImapDeskMail>();
    return std::make_unique<MailroomDeskMail>();
}

} // namespace callnote::tests
