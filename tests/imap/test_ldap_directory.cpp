// The LDAP directory as the address book, against a real OpenLDAP slapd that the test starts on
// loopback from a temporary folder (as root, like the mail servers; an ordinary user's run skips).

#include "platform/imap/AddressBook.h"
#include "platform/imap/LdapDirectory.h"
#include "tests/support/TestWorld.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <unistd.h>

using namespace callnote;
using namespace callnote::platform::imap;

namespace {

int FreePort() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

const char* kPeople = R"(dn: dc=example,dc=org
objectClass: dcObject
objectClass: organization
o: Example
dc: example

dn: ou=people,dc=example,dc=org
objectClass: organizationalUnit
ou: people

dn: uid=alice,ou=people,dc=example,dc=org
objectClass: inetOrgPerson
uid: alice
cn: Alice A. Archer
sn: Archer
displayName: Alice Archer
mail: alice@example.org

dn: uid=bob,ou=people,dc=example,dc=org
objectClass: inetOrgPerson
uid: bob
cn: Bob Baker
sn: Baker
mail: bob@example.org

dn: uid=bobby,ou=people,dc=example,dc=org
objectClass: inetOrgPerson
uid: bobby
cn: Bobby Tables
sn: Tables
mail: bobby@example.org

dn: uid=carol,ou=people,dc=example,dc=org
objectClass: inetOrgPerson
uid: carol
cn: Carol Carter
sn: Carter

dn: uid=reader,ou=people,dc=example,dc=org
objectClass: inetOrgPerson
uid: reader
cn: Directory Reader
sn: Reader
userPassword: reader-pw
)";

} // namespace

class LdapDirectoryTest : public tests::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "the test directory server is started as root";
        const QString dir = root() + "/slapd";
        QDir().mkpath(dir + "/db");
        port_ = FreePort();
        WriteFile(dir + "/slapd.conf", QStringLiteral("include /etc/ldap/schema/core.schema\n"
                                                      "include /etc/ldap/schema/cosine.schema\n"
                                                      "include /etc/ldap/schema/inetorgperson.schema\n"
                                                      "modulepath /usr/lib/ldap\nmoduleload back_mdb\n"
                                                      "pidfile %1/slapd.pid\nargsfile %1/slapd.args\n"
                                                      "database mdb\nmaxsize 10485760\n"
                                                      "suffix \"dc=example,dc=org\"\n"
                                                      "directory %1/db\n"
                                                      "access to attrs=userPassword by anonymous auth by * none\n"
                                                      "access to * by * read\n")
                                           .arg(dir)
                                           .toUtf8());
        WriteFile(dir + "/people.ldif", kPeople);
        QProcess add;
        add.start("slapadd", {"-f", dir + "/slapd.conf", "-l", dir + "/people.ldif"});
        ASSERT_TRUE(add.waitForFinished(30000));
        ASSERT_EQ(add.exitCode(), 0) << add.readAllStandardError().toStdString();
        slapd_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        slapd_.start("slapd", {"-f", dir + "/slapd.conf", "-h", QStringLiteral("ldap://127.0.0.1:%1/").arg(port_), "-d",
                               "0"});
        ASSERT_TRUE(slapd_.waitForStarted(10000));
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, quint16(port_));
            if (probe.waitForConnected(200))
                break;
            ASSERT_LT(clock.elapsed(), 15000) << "slapd did not come up";
            QTest::qWait(50);
        }
    }
    void TearDown() override {
        StopServer();
        TestWorld::TearDown();
    }
    void StopServer() {
        if (slapd_.state() != QProcess::NotRunning) {
            slapd_.terminate();
            if (!slapd_.waitForFinished(10000))
                slapd_.kill();
            slapd_.waitForFinished(5000);
        }
    }
    LdapSettings Settings(const QString& bindDn = {}, const QString& password = {}) const {
        return {{"127.0.0.1", port_, Security::None, {}}, "ou=people,dc=example,dc=org", bindDn, password};
    }

    int port_ = 0;
    QProcess slapd_;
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
        {"alice", 1, "Alice Archer"}, {"bob baker", 1, "Bob Baker"}, {"bob", 1, "Bob Baker"},
        {"Bo", 2, ""},                {"carol", 0, ""},              {"zed", 0, ""},
    };
    for (const Case& c : cases) {
        const auto found = Resolve(*people, c.typed);
        ASSERT_EQ(found.size(), c.matches) << c.typed;
        if (c.matches == 1)
            EXPECT_EQ(found[0].name, c.name);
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
