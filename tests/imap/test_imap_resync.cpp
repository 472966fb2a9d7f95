// What the IMAP service keeps of a mailbox between starts, against real servers: with QRESYNC a later start
// asks only for what changed (checked on the wire through a recording proxy), without it everything is
// fetched as before; changes made elsewhere show either way. And the cache file's own rules.

#include "mail/Mapi.h"
#include "platform/Profile.h"
#include "platform/imap/ImapService.h"
#include "platform/imap/MailboxCache.h"
#include "platform/mailkit/MimeMessage.h"
#include "tests/imap/MailServers.h"
#include "tests/imap/StallProxy.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace callnote;
using namespace callnote::mail;
using platform::imap::ImapService;

namespace {

const QString kClass = "IPM.CallnoteSlip.PhoneMsg";

struct Row {
    QString subject;
    bool unread = false;
    bool operator==(const Row&) const = default;
};
void PrintTo(const Row& r, std::ostream* os) {
    *os << r.subject.toStdString() << (r.unread ? " (unread)" : " (read)");
}

class ResyncTest : public tests::MailServersWorld {
protected:
    void SetUp() override {
        MailServersWorld::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        servers.clear("alice");
        proxy_ = std::make_unique<tests::StallProxy>(servers.port("CALLNOTE_IMAP_PORT"));
        servers.writeProfile("alice", dataDir() + "book.txt");
        platform::WritePrivateProfileString("IMAP", "Port", QString::number(proxy_->Port()), "MAILPROF.INI");
        other_ = servers.open("alice");
        qresync_ = other_->HasCapability("QRESYNC");
    }
    void TearDown() override {
        other_.reset();
        proxy_.reset();
        MailServersWorld::TearDown();
    }

    // Another program delivers: a phone message, or ordinary mail.
    std::uint32_t Deliver(const QString& subject, bool phone = true) {
        platform::mailkit::MimeDraft m;
        m.subject = subject;
        m.from = {"Bob Baker", servers.address("bob")};
        m.to = {{"Alice Archer", servers.address("alice")}};
        m.messageClass = phone ? kClass : QString();
        m.body = "Call back";
        m.date = QDateTime::currentDateTime();
        const auto a = other_->Append(folder_, {}, QDateTime::currentDateTime(), platform::mailkit::BuildMessage(m));
        EXPECT_NE(a.uid, 0u);
        return a.uid;
    }

    std::unique_ptr<ImapService> Start(LHANDLE& session) {
        auto s = std::make_unique<ImapService>();
        EXPECT_EQ(s->MAPILogon(0, {}, tests::MailServers::Password("alice"), 0, 0, session), SUCCESS_SUCCESS)
            << s->LastError().toStdString();
        return s;
    }

    // The list as the desk reads it: every id, then each envelope.
    static std::vector<Row> List(ImapService& s, LHANDLE session) {
        std::vector<Row> rows;
        QString id;
        while (s.MAPIFindNext(session, 0, kClass, id, 0, 0, id) == SUCCESS_SUCCESS) {
            MapiMessage m;
            MapiRecipDesc from;
            std::vector<MapiRecipDesc> to;
            std::vector<MapiFileDesc> files;
            EXPECT_EQ(s.MAPIReadMail(session, 0, id, MAPI_ENVELOPE_ONLY | MAPI_PEEK, 0, m, from, to, files),
                      SUCCESS_SUCCESS);
            rows.push_back({m.Subject, (m.Flags & MAPI_UNREAD) != 0});
        }
        return rows;
    }

    QString Sent() { return QString::fromStdString(proxy_->TakeSent()); }

    // The service's commands while the profile's folder is selected (its SELECTs included), without their
    // tags: another folder's commands (the Trash's purge at the logon) are not of the mailbox.
    QStringList Commands(const QString& wire, bool inFolder = false) const {
        QStringList out;
        for (const QString& line : wire.split("\r\n", Qt::SkipEmptyParts)) {
            const QString command = line.section(' ', 1);
            if (command.startsWith("SELECT "))
                inFolder =
                    command.startsWith("SELECT \"" + folder_ + "\"") || command.startsWith("SELECT " + folder_ + " ");
            if (inFolder)
                out << command;
        }
        return out;
    }

    std::unique_ptr<tests::StallProxy> proxy_;
    std::unique_ptr<platform::imap::ImapClient> other_;
    QString folder_ = "INBOX";
    bool qresync_ = false;
};

TEST_F(ResyncTest, LaterStartAsksOnlyForWhatChanged) {
    const std::uint32_t a = Deliver("PHONE: Ann");
    Deliver("ordinary mail", false);
    const std::uint32_t b = Deliver("PHONE: Ben");
    const std::vector<Row> first{{"PHONE: Ann", true}, {"PHONE: Ben", true}};
    {
        LHANDLE session = 0;
        auto s = Start(session);
        EXPECT_EQ(List(*s, session), first);
        s->MAPILogoff(session, 0, 0, 0);
    }
    Sent();
    LHANDLE session = 0;
    auto s = Start(session);
    EXPECT_EQ(List(*s, session), first);
    const QString wire = Sent();
    const QStringList commands = Commands(wire);
    if (!qresync_) {
        // Without QRESYNC everything is asked for again, as it always was.
        EXPECT_TRUE(commands.join('\n').contains("UID SEARCH UNDELETED HEADER X-Message-Class"))
            << commands.join('\n').toStdString();
        return;
    }
    EXPECT_TRUE(wire.contains(QRegularExpression("\r\nC[0-9]+ ENABLE QRESYNC\r\n"))) << wire.toStdString();
    const auto state = other_->Select("INBOX");
    const QRegularExpression select(
        QString("^SELECT \"INBOX\" \\(QRESYNC \\(%1 [1-9][0-9]* %2,%3\\)\\)$").arg(state.uidValidity).arg(a).arg(b));
    // The SELECT with what is known (once more after the logon's purge of the Trash), and the NOOP of the
    // unchanged check: nothing fetched, nothing searched.
    ASSERT_GE(commands.size(), 2) << commands.join('\n').toStdString();
    for (const QString& command : commands) {
        if (command.startsWith("SELECT")) {
            EXPECT_TRUE(select.match(command).hasMatch()) << command.toStdString();
        }
        EXPECT_FALSE(command.contains("FETCH") || command.contains("SEARCH")) << command.toStdString();
    }
    EXPECT_EQ(commands.back(), "NOOP") << commands.join('\n').toStdString();

    // A delivery while it runs: the search looks only past the known UIDs, and only the new one is fetched.
    const std::uint32_t c = Deliver("PHONE: Cid");
    EXPECT_EQ(List(*s, session), (std::vector<Row>{{"PHONE: Ann", true}, {"PHONE: Ben", true}, {"PHONE: Cid", true}}));
    const QStringList later = Commands(Sent(), true);
    const QString all = later.join('\n');
    const auto search = QRegularExpression("UID SEARCH UID ([0-9]+):\\* HEADER X-Message-Class").match(all);
    ASSERT_TRUE(search.hasMatch()) << all.toStdString();
    EXPECT_GT(search.captured(1).toUInt(), b);
    EXPECT_LE(search.captured(1).toUInt(), c);
    // Only new messages were told of: no look at the flags of all the others either.
    for (const QString& command : later) {
        if (command.startsWith("UID FETCH")) {
            EXPECT_TRUE(command.startsWith(QString("UID FETCH %1 ").arg(c))) << command.toStdString();
        }
    }
    EXPECT_FALSE(all.contains("UNDELETED HEADER")) << all.toStdString();
}

TEST_F(ResyncTest, ChangesElsewhereShowAtTheNextStartAndWhileRunning) {
    const std::uint32_t a = Deliver("PHONE: Ann");
    const std::uint32_t b = Deliver("PHONE: Ben");
    const std::uint32_t c = Deliver("PHONE: Cid");
    {
        LHANDLE session = 0;
        auto s = Start(session);
        EXPECT_EQ(List(*s, session).size(), 3u);
    }               // ended without a logoff: the service's end keeps the file too
    other_->Noop(); // some servers show a session its own appends only at its next command
    other_->UidRemove({a});
    other_->UidStore({b}, "+FLAGS (\\Seen)");
    Sent();
    LHANDLE session = 0;
    auto s = Start(session);
    EXPECT_EQ(List(*s, session), (std::vector<Row>{{"PHONE: Ben", false}, {"PHONE: Cid", true}}));
    if (qresync_) {
        for (const QString& command : Commands(Sent()))
            EXPECT_FALSE(command.contains("FETCH") || command.contains("SEARCH")) << command.toStdString();
    }
    // While it runs: a delete elsewhere, a flag taken off and one set.
    other_->UidStore({b}, "-FLAGS (\\Seen)");
    other_->UidStore({c}, "+FLAGS (\\Deleted)");
    EXPECT_EQ(List(*s, session), (std::vector<Row>{{"PHONE: Ben", true}})) << Sent().toStdString();
    other_->UidStore({c}, "-FLAGS (\\Deleted)");
    EXPECT_EQ(List(*s, session), (std::vector<Row>{{"PHONE: Ben", true}, {"PHONE: Cid", true}}))
        << Sent().toStdString();
    other_->UidRemove({c});
    EXPECT_EQ(List(*s, session), (std::vector<Row>{{"PHONE: Ben", true}})) << Sent().toStdString();
}

TEST_F(ResyncTest, NewUidValidityThrowsTheCacheAway) {
    // A folder of its own, deleted and made again in between: the same UIDs under a new UIDVALIDITY.
    for (const QString name : {"Calls", "INBOX.Calls"}) {
        other_->Command("DELETE " + platform::imap::ImapClient::Quote(name.toUtf8()), true);
        if (other_->Command("CREATE " + platform::imap::ImapClient::Quote(name.toUtf8()), true).status == "OK") {
            folder_ = name;
            break;
        }
    }
    ASSERT_NE(folder_, "INBOX") << "the server made no folder";
    platform::WritePrivateProfileString("IMAP", "Folder", folder_, "MAILPROF.INI");
    const std::uint32_t first = Deliver("PHONE: Ann");
    const auto before = other_->Select(folder_);
    {
        LHANDLE session = 0;
        auto s = Start(session);
        EXPECT_EQ(List(*s, session), (std::vector<Row>{{"PHONE: Ann", true}}));
        s->MAPILogoff(session, 0, 0, 0);
    }
    // Renamed away and made again: a new folder of the same name (some servers refuse to delete a folder
    // another session has selected).
    const QByteArray name = platform::imap::ImapClient::Quote(folder_.toUtf8());
    const QByteArray old = platform::imap::ImapClient::Quote((folder_ + "Old").toUtf8());
    other_->Select("INBOX");
    other_->Command("DELETE " + old, true);
    other_->Command("RENAME " + name + " " + old);
    other_->Command("CREATE " + name);
    const std::uint32_t again = Deliver("PHONE: Zoe");
    const auto after = other_->Select(folder_);
    ASSERT_NE(after.uidValidity, before.uidValidity);
    LHANDLE session = 0;
    auto s = Start(session);
    EXPECT_EQ(List(*s, session), (std::vector<Row>{{"PHONE: Zoe", true}})) << first << " " << again;
    s->MAPILogoff(session, 0, 0, 0);
    other_->Select("INBOX");
    other_->Command("DELETE " + name, true);
    other_->Command("DELETE " + old, true);
}

// ---- the file ------------------------------------------------------------------------------------------

class CacheFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        qputenv("XDG_CACHE_HOME", dir_.path().toUtf8());
    }
    static platform::imap::MailboxCacheData Sample() {
        platform::imap::MailboxCacheData d;
        d.account = "alice@mail.example:993";
        d.mailbox = "INBOX";
        d.messageClass = kClass;
        d.uidValidity = 77;
        d.highestModSeq = 123456789012ull;
        d.uidNext = 40;
        platform::imap::ImapEnvelope e;
        e.uid = 39;
        e.id = "0123456789abcdefx";
        e.identity = "x@y";
        e.subject = QString::fromUtf8("PHONE: J\xc3\xbcrgen\tM.");
        e.from = {0, MAPI_ORIG, "Bob", "bob@mail.example", 0, {}};
        e.to = {{0, MAPI_TO, "Alice", "alice@mail.example", 0, {}}};
        e.messageClass = kClass;
        e.arrived = QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC);
        e.arrivalUid = 12;
        e.seen = true;
        e.deleted = true;
        e.refusal = platform::mailkit::Refusal::TooLarge;
        d.envelopes.emplace(e.uid, e);
        return d;
    }
    QTemporaryDir dir_;
};

TEST_F(CacheFileTest, KeptPrivatelyUnderAHashedNameAndReadBackWhole) {
    const auto d = Sample();
    const QString path = platform::imap::MailboxCachePath(d.account, "../../etc/INBOX");
    EXPECT_TRUE(
        QRegularExpression("^" + QRegularExpression::escape(dir_.path()) + "/callnote/imap-[0-9a-f]{32}\\.cache$")
            .match(path)
            .hasMatch())
        << path.toStdString();
    ASSERT_TRUE(platform::imap::SaveMailboxCache(path, d));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(dir_.path() + "/callnote").constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    const auto back = platform::imap::LoadMailboxCache(path, d.account, d.mailbox);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->uidValidity, 77u);
    EXPECT_EQ(back->highestModSeq, 123456789012ull);
    EXPECT_EQ(back->uidNext, 40u);
    ASSERT_EQ(back->envelopes.size(), 1u);
    const auto& e = back->envelopes.at(39);
    const auto& o = d.envelopes.at(39);
    EXPECT_EQ(e.id, o.id);
    EXPECT_EQ(e.identity, o.identity);
    EXPECT_EQ(e.subject, o.subject);
    EXPECT_EQ(e.from, o.from);
    EXPECT_EQ(e.to, o.to);
    EXPECT_EQ(e.arrived, o.arrived);
    EXPECT_EQ(e.arrivalUid, 12u);
    EXPECT_TRUE(e.seen && e.deleted);
    EXPECT_EQ(e.refusal, platform::mailkit::Refusal::TooLarge);
}

TEST_F(CacheFileTest, DamagedOrForeignFilesAreIgnored) {
    const auto d = Sample();
    const QString path = platform::imap::MailboxCachePath(d.account, d.mailbox);
    ASSERT_TRUE(platform::imap::SaveMailboxCache(path, d));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();
    EXPECT_FALSE(platform::imap::LoadMailboxCache(path, "bob@mail.example:993", d.mailbox));
    EXPECT_FALSE(platform::imap::LoadMailboxCache(path, d.account, "Archive"));
    QByteArray flipped = good;
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x40);
    for (const QByteArray& bad : {good.left(good.size() - 1), flipped, QByteArray("CNIMAPC1"), QByteArray()}) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bad);
        f.close();
        EXPECT_FALSE(platform::imap::LoadMailboxCache(path, d.account, d.mailbox)) << bad.size();
    }
    EXPECT_FALSE(platform::imap::LoadMailboxCache(dir_.path() + "/none", d.account, d.mailbox));
}

} // namespace
