/*
 * Makes a fresh mailroom folder under the test's root and drives it through MAPI calls. A test
 * gets a Desk from LogOn and hands it to Send, Ids and ReadMail, which pass its session on, while
 * Files and PathOfId go past the service and look at the mailbox folders on disk. SetUp sets the
 * room path that LogOn and the disk helpers share, so a derived SetUp has to call this one before
 * it uses them.
 */
#pragma once

// A mailroom in the test's own world with a few people, and short ways to send and read through the
// service as one of them.

#include "mail/Mapi.h"
#include "platform/mailroom/Mailroom.h"
#include "platform/mailroom/MailroomService.h"
#include "platform/mailroom/Names.h"
#include "tests/support/TestWorld.h"

#include <QDir>
#include <QStringList>
#include <memory>

namespace callnote::tests {

inline const QString kPhoneClass = "IPM.CallnoteSlip.PhoneMsg";

class MailroomFixture : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        room = root() + "/mailroom";
        ASSERT_TRUE(platform::mailroom::CreateMailroom(room));
        // Some box names overlap on purpose of lookup by part of a name: "bob" is a whole name and
        // also begins "bobby", and "car" begins both "carol" and "carl".
        for (const auto& [box, name] : std::vector<std::pair<QString, QString>>{{"alice", "Alice Smith"},
                                                                                {"bob", "Bob Jones"},
                                                                                {"bobby", "Bobby Tables"},
                                                                                {"carol", "Carol King"},
                                                                                {"carl", "Carl Sagan"}})
            ASSERT_TRUE(platform::mailroom::AddMailbox(room, box, name));
    }

    struct Desk {
        std::unique_ptr<platform::mailroom::MailroomService> service;
        mail::LHANDLE session = 0;
        // Gives a non-const service even from a const Desk, so the helpers can take const Desk&
        // and still send or read.
        mail::MapiService* operator->() const { return service.get(); }
    };

    Desk LogOn(const QString& box) {
        Desk d{std::make_unique<platform::mailroom::MailroomService>()};
        // EXPECT rather than ASSERT, which needs a void function; after a failed logon the Desk is
        // still returned.
        EXPECT_EQ(d.service->LogonTo(room, box, d.session), mail::SUCCESS_SUCCESS) << box.toStdString();
        return d;
    }

    static mail::MapiRecipDesc To(const QString& name, const QString& address = {}) {
        mail::MapiRecipDesc r;
        r.RecipClass = mail::MAPI_TO;
        r.Name = name;
        r.Address = address.isEmpty() ? name + "@mailroom.invalid" : address;
        return r;
    }

    // A recipient by name only, as a caller that did not resolve it would give it.
    static mail::MapiRecipDesc Named(const QString& name) {
        mail::MapiRecipDesc r;
        r.RecipClass = mail::MAPI_TO;
        r.Name = name;
        return r;
    }

    // The file of a message, in new/ or cur/.
    QString PathOfId(const QString& box, const QString& id) const {
        // The id comes from the part before the colon, so "x" in new/ and "x:2,S" in cur/ give the
        // same one.
        for (const char* sub : {"new", "cur"})
            for (const auto& name : Files(box, sub))
                if (platform::mailroom::MessageIdFor(name.section(':', 0, 0).toStdString()) == id)
                    return room + "/" + box + "/" + sub + "/" + name;
        return {};
    }

    static mail::ULONG Send(const Desk& d, const std::vector<mail::MapiRecipDesc>& to, const QString& subject,
                            const QString& body, const QString& cls = kPhoneClass) {
        mail::MapiMessage m;
        m.Subject = subject;
        m.NoteText = body;
        m.MessageType = cls;
        m.RecipCount = mail::ULONG(to.size());
        // Empty lists go in as one blank entry; with no recipients RecipCount still says 0.
        return d->MAPISendMail(d.session, 0, m, to.empty() ? std::vector{mail::MapiRecipDesc{}} : to,
                               {mail::MapiFileDesc{}}, 0, 0);
    }

    // An empty seed asks for the first message, then each id found seeds the next call. Any code
    // but success ends the walk.
    static QStringList Ids(const Desk& d, const QString& cls = kPhoneClass) {
        QStringList ids;
        QString id;
        for (auto rc = d->MAPIFindNext(d.session, 0, cls, {}, 0, 0, id); rc == mail::SUCCESS_SUCCESS;
             rc = d->MAPIFindNext(d.session, 0, cls, id, 0, 0, id))
            ids << id;
        return ids;
    }

    struct Read {
        mail::ULONG rc = 0;
        mail::MapiMessage message;
        mail::MapiRecipDesc from;
        std::vector<mail::MapiRecipDesc> to;
    };

    static Read ReadMail(const Desk& d, const QString& id, mail::ULONG flags) {
        Read r;
        std::vector<mail::MapiFileDesc> files;
        r.rc = d->MAPIReadMail(d.session, 0, id, flags, 0, r.message, r.from, r.to, files);
        return r;
    }

    QStringList Files(const QString& box, const QString& sub) const {
        // Hidden and System bring in dot files and special entries too; sorting by name keeps the
        // order repeatable.
        return QDir(room + "/" + box + "/" + sub).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    QString room;
};

} // namespace callnote::tests
