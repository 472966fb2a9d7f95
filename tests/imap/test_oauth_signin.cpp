// Signing in to the office's IMAP server with OAuth 2.0, against the suite's own authorization server and a
// Dovecot whose passdb asks that server about each bearer token (tools/oauth-servers.sh). The browser is a
// test handler registered as the desktop's browser in the test's own XDG folders: it follows the link as
// a person's click on "Allow" would. The keyring is a real one on a bus of the test's own; the cases
// without one run first, since a keyring once started serves the rest of this program (its library's bus
// connection ends the program once that bus is gone).

#include "mail/Mapi.h"
#include "platform/Profile.h"
#include "platform/imap/IdleWatch.h"
#include "platform/imap/ImapService.h"
#include "platform/imap/Logon.h"
#include "platform/imap/SmtpSubmit.h"
#include "platform/imap/ui/ImapLogonDialog.h"
#include "platform/mailkit/ui/WaitBox.h"
#include "platform/oauth/OAuth.h"
#include "tests/imap/MailServiceTrial.h"
#include "tests/imap/TestKeyring.h"
#include "tests/support/TestWorld.h"
#include "tests/support/Wait.h"
#include "util/Prompt.h"
#include "util/ui/Modal.h"
#include "windows/MailService.h"

#include <QComboBox>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTcpServer>
#include <QTest>
#include <unistd.h>

using namespace callnote;
using namespace callnote::mail;

namespace {

struct OAuthServers {
    QString dir;
    QMap<QString, QString> env;
    static const OAuthServers& Shared() {
        static const OAuthServers s = [] {
            OAuthServers s;
            s.dir = qEnvironmentVariable("CALLNOTE_TEST_OAUTHSERVERS_DEFAULT");
            QFile f(s.dir + "/env");
            if (f.open(QIODevice::ReadOnly))
                for (const QByteArray& line : f.readAll().split('\n'))
                    if (const qsizetype eq = line.indexOf('='); eq > 0)
                        s.env.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)).remove('"'));
            return s;
        }();
        return s;
    }
    bool ok() const { return env.contains("CALLNOTE_OAUTH_PORT"); }
    QString issuer() const { return "http://127.0.0.1:" + env.value("CALLNOTE_OAUTH_PORT"); }
    QString address(const QString& user) const { return user + "@" + env.value("CALLNOTE_OAUTH_DOMAIN"); }
    bool doveadm(const QStringList& args, const QByteArray& input = {}) const {
        QProcess p;
        p.start("doveadm", QStringList{"-c", env.value("CALLNOTE_OAUTH_DOVECOT_CONF")} + args);
        p.write(input);
        p.closeWriteChannel();
        return p.waitForFinished(10000) && p.exitCode() == 0;
    }
};

QByteArray HttpGet(const QString& url) {
    QNetworkAccessManager net;
    QNetworkReply* reply = net.get(QNetworkRequest(QUrl(url)));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(reply->isFinished()) << "no answer from " << url.toStdString();
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return body;
}

int Stat(const char* grant) {
    const QByteArray json = HttpGet(OAuthServers::Shared().issuer() + "/admin/stats");
    const QRegularExpression re(QString("\"%1\": (\\d+)").arg(grant));
    const auto m = re.match(QString::fromUtf8(json));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

const char* const PhoneMessage =
    "From: Front Desk <desk@callnote.test>\r\nTo: bob@callnote.test\r\n"
    "Subject: PHONE: John Doe\t555-0100\r\nMessage-ID: <oauth-1@callnote.test>\r\n"
    "X-Message-Class: IPM.CallnoteSlip.PhoneMsg\r\n\r\nCALLNOTE\r\n\r\nNAME:\t\tJohn Doe\r\n";

class OAuthSignInTest : public tests::TestWorld {
protected:
    const OAuthServers& servers = OAuthServers::Shared();

    void SetUp() override {
        tests::TestWorld::SetUp();
        if (!servers.ok())
            GTEST_SKIP() << (::geteuid() == 0 ? "the OAuth test servers did not start"
                                              : "the OAuth test servers need root (sudo bash .ci/run)");
        platform::mailkit::ui::InstallWaitBox();
        platform::imap::ui::InstallLogonDialog();
        ASSERT_TRUE(servers.doveadm({"expunge", "-u", servers.address("bob"), "mailbox", "INBOX", "all"}) || true);
        ASSERT_TRUE(servers.doveadm({"save", "-u", servers.address("bob")}, PhoneMessage));
        HttpGet(servers.issuer() + "/admin/lifetime?seconds=3600");
        Profile(servers.env.value("CALLNOTE_OAUTH_CLIENT_ID"));
        Browser(true);
    }
    void TearDown() override {
        qunsetenv("WAYLAND_DISPLAY");
        tests::TestWorld::TearDown();
    }

    void Profile(const QString& clientId) {
        WriteFile(
            configDir() + "MAILPROF.INI",
            QString("[Profile]\nService=imap\n[IMAP]\nHost=127.0.0.1\nPort=%1\nSecurity=none\nUser=%2\n"
                    "Auth=oauth2\nOAuthProvider=%3\nOAuthClientId=%4\nSentCopy=0\n[SMTP]\nPort=%5\nSecurity=none\n")
                .arg(servers.env.value("CALLNOTE_OAUTH_IMAP_PORT"), servers.address("bob"), servers.issuer(), clientId,
                     servers.env.value("CALLNOTE_OAUTH_SMTP_PORT"))
                .toUtf8());
    }

    // The desktop's browser: a handler in this test's XDG folders that opens the link as a click on
    // "Allow" would (following the redirect back to the program), or, with `follow` false, none at all.
    void Browser(bool present, const char* mode = "allow") {
        const QString script = root() + "/browser.py";
        WriteFile(script, QString("import sys, urllib.request\n"
                                  "open(%1, 'a').write(sys.argv[1] + '\\n')\n"
                                  "url = sys.argv[1]\n"
                                  "if '%2' == 'deny':\n"
                                  "    url = url.replace('login_hint=', 'login_hint=nobody')\n"
                                  "try:\n"
                                  "    urllib.request.urlopen(url, timeout=10).read()\n"
                                  "except Exception as e:\n"
                                  "    print(e, file=sys.stderr)\n")
                              .arg("'" + root() + "/visited'", mode)
                              .toUtf8());
        WriteFile(dataDir() + "../applications/callnote-test-browser.desktop",
                  QString("[Desktop Entry]\nType=Application\nName=Test Browser\nExec=python3 %1 %u\n"
                          "MimeType=x-scheme-handler/http;x-scheme-handler/https;\n")
                      .arg(script)
                      .toUtf8());
        QFile::remove(configDir() + "../mimeapps.list");
        if (present) {
            WriteFile(configDir() + "../mimeapps.list",
                      "[Default Applications]\nx-scheme-handler/http=callnote-test-browser.desktop\n"
                      "x-scheme-handler/https=callnote-test-browser.desktop\n");
            // A display to show it on (xdg-open asks for one; the windows themselves stay offscreen).
            qputenv("WAYLAND_DISPLAY", "callnote-test");
        } else {
            qunsetenv("WAYLAND_DISPLAY");
        }
    }
    QStringList Visited() const {
        return QString::fromUtf8(ReadFile(root() + "/visited")).split('\n', Qt::SkipEmptyParts);
    }

    // A start of the program: a new service, logging on as start-up does.
    struct Logon {
        std::unique_ptr<MapiService> service;
        ULONG result = 0;
        LHANDLE session = 0;
    };
    Logon LogOn() {
        Logon l;
        l.service = platform::imap::OpenImapService();
        l.result = l.service->MAPILogon(0, {}, {}, MAPI_LOGON_UI, 0, l.session);
        return l;
    }
    // A phone message to alice through the service's SMTP submission.
    ULONG SendToAlice(Logon& l) {
        MapiMessage m;
        m.Subject = "PHONE: Mary Major\t555-0199";
        m.NoteText = "CALLNOTE\r\n\r\nNAME:\t\tMary Major\r\n";
        m.MessageType = "IPM.CallnoteSlip.PhoneMsg";
        std::vector<MapiRecipDesc> to{{0, MAPI_TO, "Alice", servers.address("alice"), 0, {}}};
        m.RecipCount = 1;
        std::vector<MapiFileDesc> files(1);
        return l.service->MAPISendMail(l.session, 0, m, to, files, 0, 0);
    }
    // Alice's messages as Dovecot has delivered them.
    int AliceHolds() const {
        QProcess p;
        p.start("doveadm", {"-c", servers.env.value("CALLNOTE_OAUTH_DOVECOT_CONF"), "search", "-u",
                            servers.address("alice"), "mailbox", "INBOX", "all"});
        p.waitForFinished(10000);
        return int(p.readAllStandardOutput().count('\n'));
    }
    static bool Lists(Logon& l) {
        QString id;
        return l.service->MAPIFindNext(l.session, 0, "IPM.CallnoteSlip.PhoneMsg", {}, 0, 0, id) == SUCCESS_SUCCESS &&
               !id.isEmpty();
    }
    QString KeptRefreshToken() const {
        return platform::imap::keyring::ReadPassword("oauth:" + servers.address("bob") + "@" + servers.issuer());
    }
    // No token of any kind in any file the program may have written.
    void ExpectInNoFile(const QString& secret) {
        ASSERT_FALSE(secret.isEmpty());
        QDirIterator it(root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.contains("/keyrings/"))
                continue; // the keyring's own (encrypted) store
            EXPECT_FALSE(ReadFile(path).contains(secret.toUtf8())) << path.toStdString();
        }
    }
};

TEST_F(OAuthSignInTest, WithNoKeyringTheSignInWorksIsSaidOnceAndIsKeptNowhere) {
    ASSERT_FALSE(platform::imap::keyring::WritePassword("callnote-test-probe", "x")) << "a keyring runs already";
    util::prompts::QueueAnswer(util::Answer::Ok);
    Logon first = LogOn();
    ASSERT_EQ(first.result, SUCCESS_SUCCESS);
    EXPECT_TRUE(Lists(first));
    const auto asked = util::prompts::TakeAsked();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].text.startsWith("The sign-in cannot be kept: no keyring service is running"))
        << asked[0].text.toStdString();
    // The next start signs in again in the browser: nothing was kept.
    util::prompts::QueueAnswer(util::Answer::Ok);
    Logon second = LogOn();
    EXPECT_EQ(second.result, SUCCESS_SUCCESS);
    util::prompts::TakeAsked();
    EXPECT_EQ(Visited().size(), 2);
}

TEST_F(OAuthSignInTest, TheMailServiceDialogSetsUpTheSignIn) {
    util::modals::QueueHandler([&](QDialog& dialog) {
        auto& d = static_cast<windows::MailService&>(dialog);
        d.optOffice->setChecked(true);
        // A hosted suite fills in its own servers.
        d.lstSignIn->setCurrentIndex(d.lstSignIn->findData("microsoft365"));
        Q_EMIT d.lstSignIn->activated(d.lstSignIn->currentIndex());
        EXPECT_EQ(d.txtImapHost->text(), "outlook.office365.com");
        EXPECT_EQ(d.txtSmtpPort->value(), 587);
        EXPECT_FALSE(d.txtPassword->isEnabled()) << "no password with a token";
        EXPECT_FALSE(d.txtOAuthIssuer->isEnabled());
        // The office's own provider, and its IMAP server: Test checks both without signing in.
        d.lstSignIn->setCurrentIndex(d.lstSignIn->findData("issuer"));
        Q_EMIT d.lstSignIn->activated(d.lstSignIn->currentIndex());
        d.txtOAuthIssuer->setText(servers.issuer());
        d.txtClientId->setText(servers.env.value("CALLNOTE_OAUTH_CLIENT_ID"));
        d.txtImapHost->setText("127.0.0.1");
        d.txtImapPort->setValue(servers.env.value("CALLNOTE_OAUTH_IMAP_PORT").toInt());
        d.lstImapSecurity->setCurrentIndex(d.lstImapSecurity->findText("None (this computer only)"));
        d.txtImapUser->setText(servers.address("bob"));
        // SMTP as far as its offer: first where no server listens, then the office's submission.
        d.txtSmtpHost->setText("127.0.0.1");
        d.lstSmtpSecurity->setCurrentIndex(d.lstSmtpSecurity->findText("None (this computer only)"));
        d.txtSmtpPort->setValue([] {
            QTcpServer closed;
            closed.listen(QHostAddress::LocalHost);
            return int(closed.serverPort());
        }());
        ASSERT_TRUE(tests::RunTrial(d));
        EXPECT_TRUE(d.lblReport->text().startsWith("Not everything worked.")) << d.lblReport->text().toStdString();
        EXPECT_TRUE(d.lblReport->text().contains("SMTP: cannot reach")) << d.lblReport->text().toStdString();
        d.txtSmtpPort->setValue(servers.env.value("CALLNOTE_OAUTH_SMTP_PORT").toInt());
        const int tokens = Stat("authorization_code") + Stat("refresh_token") + Stat("device_code");
        ASSERT_TRUE(tests::RunTrial(d));
        const QString report = d.lblReport->text();
        EXPECT_TRUE(report.startsWith("Everything worked.")) << report.toStdString();
        EXPECT_TRUE(
            report.contains("IMAP: 127.0.0.1:" + servers.env.value("CALLNOTE_OAUTH_IMAP_PORT") + " takes the sign-in."))
            << report.toStdString();
        EXPECT_TRUE(
            report.contains("SMTP: 127.0.0.1:" + servers.env.value("CALLNOTE_OAUTH_SMTP_PORT") + " takes the sign-in."))
            << report.toStdString();
        EXPECT_TRUE(Visited().isEmpty()) << "Test opens no browser";
        EXPECT_EQ(Stat("authorization_code") + Stat("refresh_token") + Stat("device_code"), tokens)
            << "Test asks for no token";
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    EXPECT_TRUE(windows::ShowMailService(nullptr));
    const QString profile = QString::fromUtf8(ReadFile(configDir() + "MAILPROF.INI"));
    EXPECT_TRUE(profile.contains("Auth=oauth2\n")) << profile.toStdString();
    EXPECT_TRUE(profile.contains("OAuthProvider=" + servers.issuer() + "\n")) << profile.toStdString();
    EXPECT_TRUE(profile.contains("OAuthClientId=" + servers.env.value("CALLNOTE_OAUTH_CLIENT_ID") + "\n"));

    // Opened again it shows the sign-in; back to the password, the profile says so.
    util::modals::QueueHandler([&](QDialog& dialog) {
        auto& d = static_cast<windows::MailService&>(dialog);
        EXPECT_EQ(d.lstSignIn->currentData().toString(), "issuer");
        EXPECT_EQ(d.txtOAuthIssuer->text(), servers.issuer());
        d.lstSignIn->setCurrentIndex(0);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    EXPECT_TRUE(windows::ShowMailService(nullptr));
    EXPECT_TRUE(QString::fromUtf8(ReadFile(configDir() + "MAILPROF.INI")).contains("Auth=password\n"));
}

// The IDLE watch's connection dropped after its access token ran out: it connects again with a renewed
// one, without a box, and goes on telling of new messages.
TEST_F(OAuthSignInTest, TheIdleWatchRenewsAnExpiredTokenWhenItConnectsAgain) {
    util::prompts::QueueAnswer(util::Answer::Ok); // the no-keyring notice, where no keyring runs
    HttpGet(servers.issuer() + "/admin/lifetime?seconds=2");
    Logon l = LogOn();
    ASSERT_EQ(l.result, SUCCESS_SUCCESS);
    util::prompts::TakeAsked();
    int changes = 0;
    ASSERT_NE(WatchOf(*l.service), nullptr);
    auto watching = WatchOf(*l.service)->WatchChanges(l.session, [&] { ++changes; });
    auto* watch = dynamic_cast<platform::imap::IdleWatch*>(watching.get());
    ASSERT_NE(watch, nullptr);
    using Status = platform::imap::IdleWatch::Status;
    ASSERT_TRUE(tests::WaitFor([&] { return watch->CurrentStatus() == Status::Idling; }, 10000, "the first IDLE"));
    const int refreshes = Stat("refresh_token");

    QTest::qWait(2500); // the token runs out
    ASSERT_TRUE(servers.doveadm({"kick", servers.address("bob")}));
    EXPECT_TRUE(tests::WaitFor([&] { return watch->IdlesStarted() >= 2 && watch->CurrentStatus() == Status::Idling; },
                               15000, "the watch idling again on a new connection"))
        << watch->LastError().toStdString();
    EXPECT_GT(Stat("refresh_token"), refreshes) << "renewed for the new connection";
    const int before = changes;
    ASSERT_TRUE(servers.doveadm({"save", "-u", servers.address("bob")}, PhoneMessage));
    EXPECT_TRUE(tests::WaitFor([&] { return changes > before; }, 10000, "the new message told"));
    EXPECT_TRUE(util::prompts::TakeAsked().isEmpty()) << "no box";
    EXPECT_EQ(util::modals::TakeUnanswered(), QStringList()) << "no window";
    watching.reset();
    l.service->MAPILogoff(l.session, 0, 0, 0);
}

// With a keyring (one for this whole test: it keeps what the steps before left): the first sign-in, a
// second start, an access token running out, a revoked sign-in, the device grant, a wrong client id.
TEST_F(OAuthSignInTest, WithAKeyringFromTheFirstSignInToARevokedOne) {
    if (const QString why = tests::TestKeyring::SkipReason(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    tests::TestKeyring keyring;
    ASSERT_TRUE(keyring.Start());
    const int codes = Stat("authorization_code"), refreshes = Stat("refresh_token");

    // First sign-in: the browser is opened once, with the PKCE challenge; the mailbox lists.
    Logon first = LogOn();
    ASSERT_EQ(first.result, SUCCESS_SUCCESS);
    EXPECT_TRUE(Lists(first));
    ASSERT_EQ(Visited().size(), 1);
    EXPECT_TRUE(Visited()[0].contains("code_challenge_method=S256")) << Visited()[0].toStdString();
    EXPECT_TRUE(Visited()[0].contains("redirect_uri=http%3A%2F%2F127.0.0.1%3A")) << Visited()[0].toStdString();
    EXPECT_EQ(Stat("authorization_code"), codes + 1);
    const QString kept = KeptRefreshToken();
    EXPECT_FALSE(kept.isEmpty()) << "the refresh token is in the keyring";
    ExpectInNoFile(kept);
    EXPECT_TRUE(util::prompts::TakeAsked().isEmpty());
    // Sending signs in to the SMTP submission with the same token (Postfix asking Dovecot's auth).
    const int held = AliceHolds();
    EXPECT_EQ(SendToAlice(first), SUCCESS_SUCCESS);
    EXPECT_TRUE(tests::WaitFor([&] { return AliceHolds() == held + 1; }, 10000, "the message at alice's"));
    first.service->MAPILogoff(first.session, 0, 0, 0);

    // A second start with no browser at all: the kept sign-in, silently.
    Browser(false);
    HttpGet(servers.issuer() + "/admin/lifetime?seconds=2");
    Logon second = LogOn();
    ASSERT_EQ(second.result, SUCCESS_SUCCESS);
    EXPECT_TRUE(Lists(second));
    EXPECT_EQ(Visited().size(), 1) << "no browser this time";
    EXPECT_EQ(Stat("refresh_token"), refreshes + 1);

    // The access token runs out while logged on; the connection goes; the next call renews it without a
    // box and goes on.
    QTest::qWait(2500);
    ASSERT_TRUE(servers.doveadm({"kick", servers.address("bob")}));
    // The kick reaches the connection a moment later: the desk's next calls find it gone.
    bool listed = true;
    EXPECT_TRUE(tests::WaitFor(
        [&] {
            listed = Lists(second) && listed;
            return Stat("refresh_token") == refreshes + 2;
        },
        5000, "the renewal on the new connection"));
    EXPECT_TRUE(listed) << "every call answered";
    // And a send after the token ran out renews it too, without a box.
    QTest::qWait(2500);
    const int before = Stat("refresh_token");
    EXPECT_EQ(SendToAlice(second), SUCCESS_SUCCESS);
    EXPECT_GT(Stat("refresh_token"), before);
    EXPECT_TRUE(util::prompts::TakeAsked().isEmpty()) << "no box";
    EXPECT_EQ(util::modals::TakeUnanswered(), QStringList()) << "no window";
    second.service->MAPILogoff(second.session, 0, 0, 0);
    HttpGet(servers.issuer() + "/admin/lifetime?seconds=3600");
    Browser(true);

    // Revoked by the office: the next start signs in again in the browser, once, and goes on.
    HttpGet(servers.issuer() + "/admin/revoke?user=" + servers.address("bob"));
    Logon again = LogOn();
    EXPECT_EQ(again.result, SUCCESS_SUCCESS);
    EXPECT_EQ(Visited().size(), 2);

    // Revoked again, and this time the person does not allow it: the logon window says why, once; Cancel
    // there ends it. The browser opened once more, not again and again.
    HttpGet(servers.issuer() + "/admin/revoke?user=" + servers.address("bob"));
    Browser(true, "deny");
    int shown = 0;
    util::modals::QueueHandler([&](QDialog& d) {
        ++shown;
        auto* logon = qobject_cast<platform::imap::ui::ImapLogonDialog*>(&d);
        ASSERT_NE(logon, nullptr);
        EXPECT_TRUE(logon->lblProblem->text().contains("refused")) << logon->lblProblem->text().toStdString();
        logon->reject();
    });
    Logon refused = LogOn();
    EXPECT_EQ(refused.result, MAPI_USER_ABORT);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Visited().size(), 3);
    EXPECT_TRUE(KeptRefreshToken().isEmpty()) << "the revoked token is not kept";

    // No browser on this machine (no display): the device grant.
    Browser(false);
    const int devices = Stat("device_code");
    // The wait box names where to go and the code; the person types it there on another device.
    util::modals::QueueHandler([&](QDialog& box) {
        auto* text = box.findChild<QLabel*>("laWaiting");
        ASSERT_NE(text, nullptr) << box.windowTitle().toStdString() << ": "
                                 << (box.findChild<QLabel*>("lblProblem")
                                         ? box.findChild<QLabel*>("lblProblem")->text().toStdString()
                                         : std::string());
        const auto m = QRegularExpression("open (\\S+) and enter the code (\\w+)").match(text->text());
        ASSERT_TRUE(m.hasMatch()) << text->text().toStdString();
        HttpGet(m.captured(1) + "?user_code=" + m.captured(2) + "&user=" + servers.address("bob"));
        EXPECT_TRUE(tests::WaitFor([&] { return !box.isVisible(); }, 10000, "the wait box to close by itself"));
    });
    Logon device = LogOn();
    ASSERT_EQ(device.result, SUCCESS_SUCCESS);
    EXPECT_TRUE(Lists(device));
    EXPECT_EQ(Stat("device_code"), devices + 1);
    EXPECT_FALSE(KeptRefreshToken().isEmpty());
    EXPECT_EQ(Visited().size(), 3) << "no browser for the device grant";
    device.service->MAPILogoff(device.session, 0, 0, 0);

    // Back to the password in Mail Service: the sign-in leaves the keyring at once and is revoked at the
    // provider beside the dialog, so a provider slow to answer the revocation does not hold up OK.
    const QString leaving = KeptRefreshToken();
    const int revocations = Stat("revoke");
    HttpGet(servers.issuer() + "/admin/revoke-delay?seconds=3");
    QElapsedTimer okToClosed;
    util::modals::QueueHandler([&](QDialog& dialog) {
        auto& d = static_cast<windows::MailService&>(dialog);
        d.lstSignIn->setCurrentIndex(0);
        okToClosed.start();
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    EXPECT_TRUE(windows::ShowMailService(nullptr));
    EXPECT_LT(okToClosed.elapsed(), 2000) << "OK waited for the provider";
    EXPECT_TRUE(QString::fromUtf8(ReadFile(configDir() + "MAILPROF.INI")).contains("Auth=password\n"));
    EXPECT_TRUE(KeptRefreshToken().isEmpty()) << "no longer in the keyring";
    EXPECT_EQ(Stat("revoke"), revocations) << "the provider has not answered yet";
    EXPECT_WAIT_EQ(Stat("revoke"), revocations + 1, 15000);
    HttpGet(servers.issuer() + "/admin/revoke-delay?seconds=0");
    QString error;
    const auto provider = platform::oauth::Discover(QUrl(servers.issuer()), error);
    ASSERT_TRUE(provider) << error.toStdString();
    const platform::oauth::Client client{*provider, servers.env.value("CALLNOTE_OAUTH_CLIENT_ID"), {}};
    EXPECT_EQ(platform::oauth::Refresh(client, leaving).kind, platform::oauth::TokenResult::InvalidGrant)
        << "the provider no longer takes it";

    // A client id the provider does not know: said in words, in the logon window, once.
    platform::imap::keyring::DeletePassword("oauth:" + servers.address("bob") + "@" + servers.issuer());
    Profile("not-registered");
    util::modals::QueueHandler([&](QDialog& d) {
        auto* logon = qobject_cast<platform::imap::ui::ImapLogonDialog*>(&d);
        ASSERT_NE(logon, nullptr);
        EXPECT_TRUE(logon->lblProblem->text().contains("does not know this program's client id"))
            << logon->lblProblem->text().toStdString();
        logon->reject();
    });
    EXPECT_EQ(LogOn().result, MAPI_USER_ABORT);
}

} // namespace
