// The LDAP directory as the address book, against a real OpenLDAP slapd that the test starts on
// loopback from a temporary folder (as root, like the mail servers; an ordinary user's run skips).

#include "platform/imap/AddressBook.h"
#include "platform/imap/LdapDirectory.h"
#include "tests/imap/TestDirectory.h"
#include "tests/support/TestWorld.h"

using namespace callnote;
using namespace callnote::platform::imap;

class LdapDirectoryTest : public tests::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        if (const QString why = tests::TestDirectory::SkipReason(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        ASSERT_TRUE(
            directory_.Start(root() + "/slapd", {{"alice", "Alice A. Archer", "Alice Archer", "alice@example.org"},
                                                 {"bob", "Bob Baker", "", "bob@example.org"},
                                                 {"bobby", "Bobby Tables", "", "bobby@example.org"},
                                                 {"carol", "Carol Carter", "", ""}}));
        port_ = directory_.plainPort();
    }
    void TearDown() override {
        StopServer();
        TestWorld::TearDown();
    }
    void StopServer() { directory_.Stop(); }
    LdapSettings Settings(const QString& bindDn = {}, const QString& password = {}) const {
        return directory_.Plain(bindDn, password);
    }

    tests::TestDirectory directory_;
    int port_ = 0;
};

TEST_F(LdapDirectoryTest, PeopleWithAnAddressAreListedAndNamesResolveAmongThem) {
    LdapDirectory directory(Settings());
    const auto people = directory.People();
    ASSERT_TRUE(people) << directory.Problem().toStdString();
    // displayName first, else cn; no address, no entry; sorted by name.
    EXPECT_EQ(*people, (std::vector<BookEntry>{{"Alice Archer", "alice@example.org"},
                                               {"Bob Baker", "bob@example.org"},
                                               {"Bobby Tables", "bobby@example.org"}}));
    struct Case {
        const char* typed;
        size_t matches;
        const char* name;
    } cases[] = {
        {"alice", 1, "Alice Archer"},
        {"bob baker", 1, "Bob Baker"},
        {"bob", 1, "Bob Baker"},
        {"Bo", 2, ""},
        {"carol", 0, ""},
        {"zed", 0, ""},
    };
    for (const Case& c : cases) {
        const auto found = Resolve(*people, c.typed);
        ASSERT_EQ(found.size(), c.matches) << c.typed;
        if (c.matches == 1) {
            EXPECT_EQ(found[0].name, c.name);
        }
    }

    // Read once a session: the directory going away later changes nothing for this one.
    StopServer();
    const auto again = directory.People();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->size(), 3u);
}

TEST_F(LdapDirectoryTest, ABoundUserAWrongPasswordAndADirectoryThatIsDown) {
    const QString reader = "uid=reader,ou=people,dc=example,dc=org";
    LdapDirectory bound(Settings(reader, "reader-pw"));
    const auto people = bound.People();
    ASSERT_TRUE(people) << bound.Problem().toStdString();
    EXPECT_EQ(people->size(), 3u);

    LdapDirectory wrong(Settings(reader, "nope"));
    EXPECT_FALSE(wrong.People());
    EXPECT_EQ(wrong.Problem(),
              QStringLiteral("The directory 127.0.0.1:%1 did not accept the user name or password.").arg(port_));
    EXPECT_FALSE(wrong.Problem().contains("nope"));

    StopServer();
    LdapDirectory down(Settings(), 3000);
    EXPECT_FALSE(down.People());
    EXPECT_TRUE(down.Problem().startsWith(QStringLiteral("The directory 127.0.0.1:%1 cannot be reached").arg(port_)))
        << down.Problem().toStdString();

    // Plain LDAP is for this computer only.
    LdapDirectory far({{"ldap.example.org", 389, Security::None, {}}, "dc=example,dc=org", {}, {}});
    EXPECT_FALSE(far.People());
    EXPECT_TRUE(far.Problem().contains("only over TLS"));
}

// Over TLS the directory's certificate is checked as the mail servers' are: the office's authority (beside
// the system's) must have signed it and it must name the host asked for; anything else is refused in
// words that say which, before any password is sent.
TEST_F(LdapDirectoryTest, TlsConnectsOnlyToATrustedCertificateForTheHostAskedFor) {
    const QString reader = tests::TestDirectory::kReader;
    struct Case {
        const char* name;
        Endpoint server;
        const char* says; // empty: the people are listed
    } cases[] = {
        {"LDAPS, the office's authority",
         {"127.0.0.1", directory_.tlsPort(), Security::Tls, directory_.authority()},
         ""},
        {"StartTLS, the office's authority",
         {"127.0.0.1", directory_.plainPort(), Security::StartTls, directory_.authority()},
         ""},
        {"LDAPS, only the system's authorities",
         {"127.0.0.1", directory_.tlsPort(), Security::Tls, {}},
         "is not trusted"},
        {"StartTLS, another authority",
         {"127.0.0.1", directory_.plainPort(), Security::StartTls, directory_.otherAuthority()},
         "is not trusted"},
        {"LDAPS, a host name the certificate does not name",
         {"localhost", directory_.tlsPort(), Security::Tls, directory_.authority()},
         "does not name the host localhost"},
        {"StartTLS, a host name the certificate does not name",
         {"localhost", directory_.plainPort(), Security::StartTls, directory_.authority()},
         "does not name the host localhost"},
        {"an authority file that is not there",
         {"127.0.0.1", directory_.tlsPort(), Security::Tls, root() + "/no-such-ca.crt"},
         "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LdapDirectory directory({c.server, tests::TestDirectory::kBase, reader, tests::TestDirectory::kReaderPassword},
                                5000);
        const auto people = directory.People();
        if (*c.says == 0) {
            ASSERT_TRUE(people) << directory.Problem().toStdString();
            EXPECT_EQ(people->size(), 3u);
            continue;
        }
        EXPECT_FALSE(people);
        EXPECT_TRUE(directory.Problem().contains(c.says)) << directory.Problem().toStdString();
        EXPECT_TRUE(directory.Problem().contains(QString::number(c.server.port))) << directory.Problem().toStdString();
        EXPECT_FALSE(directory.Problem().contains(tests::TestDirectory::kReaderPassword));
    }
}
