// The administrator's tool, run as a process the way an administrator runs it.

#include "platform/mailroom/Mailroom.h"
#include "tests/support/TestWorld.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

using namespace callnote;
using namespace callnote::platform::mailroom;

namespace {

// Runs the mailroom tool as a child process and checks its exit code, its two output streams and
// the folders it leaves on disk. The tests go through Tool(), which fixes the language, waits for
// the exit and hands back a Run. Each test first makes its own room with the tool's create
// command, and later steps build on what earlier ones left, so their order matters.
class MailroomTool : public tests::TestWorld {
protected:
    struct Run {
        int code = -1;
        QString out, err;
    };
    // Under C unless told: the tool speaks the desktop's language, the cases below read its English.
    static Run Tool(const QStringList& args, const QString& locale = QStringLiteral("C.UTF-8")) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // These take precedence over LANG when the message language is chosen; one inherited from
        // the tester's shell would defeat the locale passed in.
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("LANG"), locale);
        p.setProcessEnvironment(env);
        p.start(CALLNOTE_MAILROOM_TOOL, args);
        // EXPECT, because ASSERT needs a function returning void. After a timeout of 20 seconds or
        // a failed start the failure is recorded and a Run still comes back.
        EXPECT_TRUE(p.waitForFinished(20000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
};

TEST_F(MailroomTool, ManagesAMailroom) {
    const QString room = root() + "/office/mailroom";
    EXPECT_EQ(Tool({"create", room}).code, 0);
    EXPECT_EQ(Tool({"add", room, "alice", "Alice Smith"}).code, 0);
    EXPECT_EQ(Tool({"add", room, "bob", "Bob Jones"}).code, 0);
    const auto list = Tool({"list", room});
    EXPECT_EQ(list.code, 0);
    EXPECT_EQ(list.out, "alice\tAlice Smith\nbob\tBob Jones\n");

    // An empty file stands in for mail. The temporary QFile closes at the end of the statement,
    // before the tool runs.
    QFile(room + "/bob/new/kept").open(QIODevice::WriteOnly);
    EXPECT_EQ(Tool({"remove", room, "bob"}).code, 0);
    // A plain remove takes bob off the list but leaves his folder, so the add below has to accept
    // a folder that already exists.
    EXPECT_TRUE(QFileInfo::exists(room + "/bob/new/kept"));
    EXPECT_EQ(Tool({"list", room}).out, "alice\tAlice Smith\n");
    EXPECT_EQ(Tool({"add", room, "bob", "Bob Jones"}).code, 0); // back, with the mail kept
    EXPECT_TRUE(QFileInfo::exists(room + "/bob/new/kept"));
    EXPECT_EQ(Tool({"remove", room, "bob", "--delete-mail"}).code, 0);
    EXPECT_FALSE(QFileInfo::exists(room + "/bob"));
    EXPECT_TRUE(QFileInfo::exists(room + "/alice/new"));
}

TEST_F(MailroomTool, RefusesBadInputClearly) {
    const QString room = root() + "/mailroom";
    ASSERT_EQ(Tool({"create", room}).code, 0);
    ASSERT_EQ(Tool({"add", room, "alice", "Alice Smith"}).code, 0);
    // Code 2 marks a malformed command line, code 1 a well-formed request that is refused. The
    // rows share one room holding only alice, so "ALICE" shows that names clash regardless of
    // case.
    const struct {
        QStringList args;
        int code;
        QString says;
    } cases[] = {
        {{}, 2, "Usage:"},
        {{"frob"}, 2, "unknown command \"frob\""},
        {{"add", room, "bob"}, 2, "add takes a folder, a mailbox name and a display name"},
        {{"remove", room}, 2, "remove takes a folder and a mailbox name"},
        {{"create", room}, 1, "There is a mailroom in " + room + " already."},
        {{"add", room, "../escape", "Escape"}, 1, "\"../escape\" is not a mailbox name"},
        {{"add", room, "a/b", "Slash"}, 1, "is not a mailbox name"},
        {{"add", room, "ALICE", "Alice Again"}, 1, "The mailbox \"alice\" exists already."},
        {{"add", room, "dave", "Dave\nEvil"}, 1, "display name must not be empty or hold control characters"},
        {{"add", root() + "/nowhere", "dave", "Dave"}, 1, "is not a mailroom"},
        {{"list", root() + "/nowhere"}, 1, "is not a mailroom"},
        {{"remove", room, "ghost"}, 1, "There is no mailbox \"ghost\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const auto r = Tool(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
    }
    // Joined to the room's path, "../escape" would land beside the room, at root()/escape.
    EXPECT_FALSE(QFileInfo::exists(root() + "/escape"));
    EXPECT_EQ(Tool({"list", room}).out, "alice\tAlice Smith\n");
}

// Under a German desktop the tool's messages for people are German, with the names as given; what `list`
// prints, which scripts read, is the same bytes as under C.
TEST_F(MailroomTool, SpeaksTheDesktopsLanguageButListsAsItIs) {
    const QString room = root() + "/mailroom";
    const QString german = QStringLiteral("de_DE.UTF-8");
    const auto created = Tool({"create", room}, german);
    EXPECT_EQ(created.code, 0);
    EXPECT_EQ(created.out, "Die Poststelle " + room + " wurde angelegt.\n");
    EXPECT_EQ(Tool({"add", room, "bob", "Bob Jones"}, german).out, "Bob Jones (bob) wurde hinzugefügt.\n");
    const struct {
        QStringList args;
        int code;
        QString says;
    } cases[] = {
        {{"frob"}, 2, "callnote-mailroom: unbekannter Befehl „frob“.\nAufruf:\n  callnote-mailroom create DIR\n"},
        {{"create", room}, 1, "callnote-mailroom: In " + room},
        {{"list", root() + "/nowhere"}, 1, "callnote-mailroom: " + root() + "/nowhere ist keine Poststelle.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const auto r = Tool(c.args, german);
        EXPECT_EQ(r.code, c.code);
        // Only the beginning is compared: the usage text runs on after its first command, and the
        // create row stops after the room's path.
        EXPECT_TRUE(r.err.startsWith(c.says)) << r.err.toStdString();
        // Repeating the command under C is fair because a refused command leaves the room as it
        // was.
        EXPECT_NE(r.err, Tool(c.args).err) << "still English";
    }
    // With its folder renamed, bob stays listed and gains a third field, "(no Maildir)". That
    // gives list some wording of its own, which must stay English under the German locale too.
    ASSERT_TRUE(QDir().rename(room + "/bob", room + "/bob-gone"));
    EXPECT_EQ(Tool({"list", room}, german).out.toUtf8(), Tool({"list", room}).out.toUtf8());
    EXPECT_EQ(Tool({"list", room}, german).out, "bob\tBob Jones\t(no Maildir)\n");
}

} // namespace
