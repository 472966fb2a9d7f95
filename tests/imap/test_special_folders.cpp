// Finding the Sent and Trash folders the way mail programs find them, against scripted servers of the
// kinds offices run: one that marks its folders (SPECIAL-USE), one that keeps every folder under
// "INBOX." and marks nothing, one with folders at the root. The real servers' side is in
// test_imap_service (the Sent copy lands where another client looks for it).

#include "platform/imap/SpecialFolders.h"
#include "tests/imap/ScriptedServer.h"
#include "tests/support/TestWorld.h"

#include <QMutex>

using namespace callnote;
using namespace callnote::platform::imap;
using callnote::tests::ScriptedServer;

namespace {

// Checks how an account's Sent or Trash folder is found, in two layers. The parsing tests hand
// response text and folder lists straight to the parsers and the picker, with no connection. The
// other tests run SpecialFolders::Find over a plain connection to a FolderServer and then read
// back the commands it recorded, because the returned name alone does not tell whether a folder
// was found, made or remembered. Folders made during a test join the server's later full listings.
TEST(SpecialFolderParsing, ListAndNamespaceResponsesAsServersSendThem) {
    // Four responses give three entries: the STATUS line is passed over. The third name comes as a
    // literal, where {11} announces the 11 bytes of "Deleted Box" after the CR LF. Attributes come
    // out in lower case, so \Sent is looked up as \sent, and a NIL separator becomes an empty one.
    const auto listed = ParseListResponses({
        R"(LIST (\HasNoChildren \Sent) "/" "Sent Messages")",
        R"(LIST (\Noselect \HasChildren) "." INBOX)",
        R"(LIST (\HasNoChildren) NIL {11})"
        "\r\nDeleted Box",
        R"(STATUS INBOX (MESSAGES 2))",
    });
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].name, "Sent Messages");
    EXPECT_EQ(listed[0].separator, "/");
    EXPECT_TRUE(listed[0].attributes.contains("\\sent"));
    EXPECT_TRUE(listed[1].attributes.contains("\\noselect"));
    EXPECT_EQ(listed[2].name, "Deleted Box");
    EXPECT_EQ(listed[2].separator, "");

    const auto courier = ParsePersonalNamespace({R"(NAMESPACE (("INBOX." ".")) NIL (("#shared." ".")))"});
    ASSERT_TRUE(courier);
    EXPECT_EQ(courier->prefix, "INBOX.");
    EXPECT_EQ(courier->separator, ".");
    // Of two personal namespaces the first is used, here the empty prefix and not "~".
    const auto root = ParsePersonalNamespace({R"(NAMESPACE (("" "/")("~" "/")) NIL NIL)"});
    ASSERT_TRUE(root);
    EXPECT_EQ(root->prefix, "");
    EXPECT_EQ(root->separator, "/");
    // A NIL personal namespace gives no value at all, which is not the same as the empty prefix
    // above.
    EXPECT_FALSE(ParsePersonalNamespace({"NAMESPACE NIL NIL NIL"}));
}

TEST(SpecialFolderParsing, TheMarkedFolderFirstThenUsualNamesUnderThePrefix) {
    const PersonalNamespace inbox{"INBOX.", "."};
    // Builds folders in the form the parser hands over: attributes in lower case, and none where
    // the string is empty. Each has "." as its separator, also in the rows whose namespace uses
    // "/".
    const auto folders = [](std::initializer_list<std::pair<const char*, const char*>> list) {
        std::vector<ListedFolder> out;
        for (const auto& [name, attribute] : list) {
            ListedFolder f{name, ".", {}};
            if (*attribute)
                f.attributes.insert(QByteArray(attribute).toLower());
            out.push_back(f);
        }
        return out;
    };
    // The rows fix the order of choice. A mark wins even outside the prefix (Outbox over
    // INBOX.Sent). Without a mark the name must be under the prefix, so a root "Sent" loses to
    // "INBOX.Sent Items", and "Sent" goes before "Sent Messages" whatever the listing order.
    // Matching ignores case but returns the server's spelling, as with "INBOX.sent". A \Noselect
    // folder is not picked, and an empty result means no folder fits.
    struct Case {
        FolderRole role;
        std::vector<ListedFolder> listed;
        PersonalNamespace ns;
        QByteArray expected;
    } cases[] = {
        {FolderRole::Sent, folders({{"INBOX.Sent", ""}, {"Outbox", "\\Sent"}}), inbox, "Outbox"},
        {FolderRole::Sent, folders({{"Sent", ""}, {"INBOX.Sent Items", ""}}), inbox, "INBOX.Sent Items"},
        {FolderRole::Sent, folders({{"INBOX.Sent Messages", ""}, {"INBOX.Sent", ""}}), inbox, "INBOX.Sent"},
        {FolderRole::Sent, folders({{"INBOX.sent", ""}}), inbox, "INBOX.sent"},
        {FolderRole::Sent, folders({{"INBOX.Sent", "\\Noselect"}}), inbox, ""},
        {FolderRole::Sent, folders({{"Sent", ""}}), {"", "/"}, "Sent"},
        {FolderRole::Trash, folders({{"INBOX.Sent", "\\Sent"}, {"INBOX.Deleted Items", ""}}), inbox,
         "INBOX.Deleted Items"},
        {FolderRole::Trash, folders({{"Bin", "\\Trash"}, {"Trash", ""}}), {"", "/"}, "Bin"},
        {FolderRole::Trash, folders({{"INBOX.Sent", ""}}), inbox, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PickRoleFolder(c.role, c.listed, c.ns), c.expected) << c.expected.constData();
    EXPECT_EQ(NewRoleFolderName(FolderRole::Sent, inbox), "INBOX.Sent");
    // This prefix comes without its separator, which has to be added: "INBOX" and "." give
    // "INBOX.Trash", not "INBOXTrash".
    EXPECT_EQ(NewRoleFolderName(FolderRole::Trash, {"INBOX", "."}), "INBOX.Trash");
    EXPECT_EQ(NewRoleFolderName(FolderRole::Trash, {"", "/"}), "Trash");
}

// A scripted server with the given capabilities and folders that records the commands it was sent
// (without their tags) and makes the folders it is asked to CREATE unless `refuseCreate`.
class FolderServer {
public:
    // `lists` and `ns` are response texts without the leading "* ", which the script adds. The
    // script captures them by value because it is still called after the constructor has returned.
    FolderServer(QByteArray caps, std::vector<QByteArray> lists, QByteArray ns, bool refuseCreate = false)
        : server_("* OK [CAPABILITY IMAP4rev1 " + caps + "] ready\r\n",
                  [this, lists, ns, refuseCreate](const QByteArray& tag, const QByteArray& line) {
                      const QByteArray command = line.mid(tag.size() + 1).trimmed();
                      {
                          // The inner block releases the lock before the branches below take it
                          // again. QMutex is not recursive by default, so holding it further would
                          // deadlock on a CREATE or a full LIST.
                          QMutexLocker lock(&mutex_);
                          commands_ << command;
                      }
                      QByteArray out;
                      if (command.startsWith("LIST (SPECIAL-USE)")) {
                          for (const QByteArray& l : lists)
                              if (l.contains("\\Sent") || l.contains("\\Trash"))
                                  out += "* " + l + "\r\n";
                      } else if (command.startsWith("LIST \"\" \"*\"")) {
                          for (const QByteArray& l : lists)
                              out += "* " + l + "\r\n";
                          QMutexLocker lock(&mutex_);
                          // A folder made earlier is listed from then on, with "." as separator
                          // whatever the scripted folders use.
                          for (const QByteArray& made : made_)
                              out += "* LIST (\\HasNoChildren) \".\" \"" + made + "\"\r\n";
                      } else if (command.startsWith("NAMESPACE") && !ns.isEmpty()) {
                          // With an empty `ns` this branch is skipped and the command gets a bare
                          // OK, so the client learns no prefix.
                          out += "* NAMESPACE " + ns + "\r\n";
                      } else if (command.startsWith("CREATE ")) {
                          // A refused CREATE is still in the recorded commands, but the folder
                          // does not join the listing.
                          if (refuseCreate)
                              return tag + " NO [CANNOT] Invalid mailbox name\r\n";
                          QMutexLocker lock(&mutex_);
                          // Dropping the 7 characters of "CREATE " leaves the quoted name. Split
                          // at the quotes, "INBOX.Sent" gives an empty piece, the name and another
                          // empty piece, hence index 1.
                          made_ << command.mid(7).split('"').value(1);
                      }
                      return out + tag + " OK done\r\n";
                  }) {}
    int port() const { return server_.port(); }
    QList<QByteArray> commands() const {
        QMutexLocker lock(&mutex_);
        return commands_;
    }

private:
    mutable QMutex mutex_;
    QList<QByteArray> commands_;
    QList<QByteArray> made_;
    // Declared last so that it is built after the mutex and lists its script uses, and destroyed
    // before them.
    ScriptedServer server_;
};

// Does not log in, which keeps logon commands out of the record the tests count.
std::unique_ptr<ImapClient> Connect(const FolderServer& server) {
    auto c = std::make_unique<ImapClient>(3000);
    c->ConnectTo({"127.0.0.1", server.port(), Security::None, {}});
    return c;
}

TEST(SpecialFolders, CourierLikeServerGetsItsFolderUnderTheInboxPrefix) {
    // Folders under "INBOX.", no SPECIAL-USE: another client's "INBOX.Sent" is the one; nothing is made.
    FolderServer server("NAMESPACE",
                        {R"(LIST (\HasChildren) "." "INBOX")", R"(LIST (\HasNoChildren) "." "INBOX.Sent")"},
                        R"((("INBOX." ".")) NIL NIL)");
    auto c = Connect(server);
    SpecialFolders folders;
    EXPECT_EQ(folders.Find(*c, "a", FolderRole::Sent), "INBOX.Sent");
    EXPECT_FALSE(server.commands().join('\n').contains("CREATE"));

    // Without one the folder is made there, with the prefix and its separator, and subscribed.
    FolderServer bare("NAMESPACE", {R"(LIST (\HasNoChildren) "." "INBOX")"}, R"((("INBOX." ".")) NIL NIL)");
    auto d = Connect(bare);
    SpecialFolders more;
    EXPECT_EQ(more.Find(*d, "a", FolderRole::Sent), "INBOX.Sent");
    EXPECT_EQ(more.Find(*d, "a", FolderRole::Trash), "INBOX.Trash");
    const QList<QByteArray> sent = bare.commands();
    EXPECT_TRUE(sent.contains("CREATE \"INBOX.Sent\"")) << sent.join('\n').constData();
    EXPECT_TRUE(sent.contains("SUBSCRIBE \"INBOX.Trash\"")) << sent.join('\n').constData();
    // Whole commands are compared, so this rules out a folder made at the root without tripping
    // over "INBOX.Sent".
    EXPECT_FALSE(sent.contains("CREATE \"Sent\""));
}

TEST(SpecialFolders, MarkedFolderIsTakenAndRememberedPerAccount) {
    FolderServer server("SPECIAL-USE NAMESPACE",
                        {R"(LIST (\HasNoChildren) "/" "INBOX")", R"(LIST (\HasNoChildren \Sent) "/" "Sent Messages")",
                         R"(LIST (\HasNoChildren \Trash) "/" "Bin")", R"(LIST (\HasNoChildren) "/" "Sent")"},
                        R"((("" "/")) NIL NIL)");
    auto c = Connect(server);
    SpecialFolders folders;
    EXPECT_EQ(folders.Find(*c, "alice", FolderRole::Sent), "Sent Messages");
    EXPECT_EQ(folders.Find(*c, "alice", FolderRole::Trash), "Bin");
    const qsizetype asked = server.commands().size();
    // The count covers everything sent since connecting. One more question in the search, such as
    // NAMESPACE, would break it even if the right folders came back.
    EXPECT_EQ(asked, 2) << server.commands().join('\n').constData();
    // Remembered: the same account asks nothing again; another account asks for itself.
    EXPECT_EQ(folders.Find(*c, "alice", FolderRole::Sent), "Sent Messages");
    EXPECT_EQ(server.commands().size(), asked);
    // Same connection, other account: the memory goes by account name, so this costs one more
    // command.
    EXPECT_EQ(folders.Find(*c, "bob", FolderRole::Sent), "Sent Messages");
    EXPECT_EQ(server.commands().size(), asked + 1);
    folders.Forget("alice", FolderRole::Sent);
    EXPECT_FALSE(folders.Remembered("alice", FolderRole::Sent));
    EXPECT_TRUE(folders.Remembered("alice", FolderRole::Trash));
}

TEST(SpecialFolders, AFolderTheServerWillNotMakeIsAnErrorAndNotRemembered) {
    FolderServer server("", {R"(LIST (\HasNoChildren) "/" "INBOX")"}, {}, true);
    auto c = Connect(server);
    SpecialFolders folders;
    bool refused = false;
    try {
        folders.Find(*c, "a", FolderRole::Sent);
    } catch (const ImapError& e) {
        // The server's own text has to reach the error message, and the kind must be Refused. If
        // nothing is thrown, `refused` stays false and the test fails.
        refused = e.ErrorKind() == ImapError::Refused && e.Message().contains("Invalid mailbox name");
    }
    EXPECT_TRUE(refused);
    EXPECT_FALSE(folders.Remembered("a", FolderRole::Sent));
    // No NAMESPACE: the root, with the separator the folders are listed with.
    EXPECT_TRUE(server.commands().contains("CREATE \"Sent\"")) << server.commands().join('\n').constData();
}

} // namespace
