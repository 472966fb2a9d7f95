// Messages made to stop the reader, put into an IMAP mailbox the way anyone who can mail the user can:
// each is listed as a row and opened as a plain text saying why it was not read.

#include "mail/Mapi.h"
#include "platform/imap/ImapService.h"
#include "platform/imap/Logon.h"
#include "platform/mailkit/Limits.h"
#include "tests/imap/MailServers.h"
#include "tests/mail/Crafted.h"

using namespace callnote;
using namespace callnote::mail;
using platform::imap::ImapService;

namespace {

const QString kClass = "IPM.CallnoteSlip.PhoneMsg";

class ImapHostile : public tests::MailServersWorld {
protected:
    void SetUp() override {
        MailServersWorld::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        servers.clear("bob");
        platform::imap::SetLogonDialog(nullptr);
    }
};

TEST_F(ImapHostile, CraftedMessagesAreRowsWithAReason) {
    for (const tests::crafted::Crafted& c : tests::crafted::Table()) {
        // The sparse file is a mailroom's matter; 44 MB would only test the server's own limit.
        if (c.sparseBytes > 0 || c.bytes.size() > 4 << 20)
            continue;
        SCOPED_TRACE(c.what);
        {
            auto raw = servers.open("bob");
            raw->Append("INBOX", {}, QDateTime::currentDateTime(), QByteArray(c.bytes).replace("\n", "\r\n"));
            raw->Logout();
        }
        servers.writeProfile("bob", dataDir() + "book.txt");
        ImapService s;
        LHANDLE session = 0;
        ASSERT_EQ(s.MAPILogon(0, {}, tests::MailServers::Password("bob"), 0, 0, session), SUCCESS_SUCCESS)
            << s.LastError().toStdString();
        QString id;
        ASSERT_EQ(s.MAPIFindNext(session, 0, kClass, {}, 0, 0, id), SUCCESS_SUCCESS);
        MapiMessage row, open;
        MapiRecipDesc from;
        std::vector<MapiRecipDesc> to;
        std::vector<MapiFileDesc> files;
        ASSERT_EQ(s.MAPIReadMail(session, 0, id, MAPI_ENVELOPE_ONLY | MAPI_PEEK, 0, row, from, to, files),
                  SUCCESS_SUCCESS);
        ASSERT_EQ(s.MAPIReadMail(session, 0, id, 0, 0, open, from, to, files), SUCCESS_SUCCESS);
        if (*c.refusal) {
            EXPECT_TRUE(open.Subject.endsWith(c.refusal)) << open.Subject.toStdString();
            EXPECT_TRUE(open.NoteText.startsWith("This message was not opened: ")) << open.NoteText.toStdString();
            if (c.bytes.size() > platform::mailkit::MaxMessageBytes) {
                EXPECT_TRUE(row.Subject.endsWith("(message too large)")) << row.Subject.toStdString();
            }
        } else {
            EXPECT_TRUE(open.Subject.startsWith("PHONE: ")) << open.Subject.toStdString();
            EXPECT_TRUE(open.NoteText.contains("MESSAGE:")) << open.NoteText.toStdString();
        }
        EXPECT_EQ(s.MAPIDeleteMail(session, 0, id, 0, 0), SUCCESS_SUCCESS);
        s.MAPILogoff(session, 0, 0, 0);
    }
}

} // namespace
