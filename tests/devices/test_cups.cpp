// The default printer and a printout against a real CUPS scheduler that the test starts itself from a
// temporary folder, listening on a unix socket there only, with queues that print into PDF files.

#include "devices/DefaultPrinter.h"
#include "tests/support/TestWorld.h"
#include "util/ui/Modal.h"
#include "windows/PrintMsg.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cups/cups.h>
#include <sys/stat.h>

using namespace callnote;

namespace {

// The -1 marks a program that did not end normally, so a crash can't be mistaken for an exit code
// of 0.
struct Result {
    int exitCode = -1;
    QString out;
};

// cupsd and lpadmin live in sbin, which an ordinary user's PATH lacks on Debian.
QString Sbin(const QString& name) {
    // The sbin folders are searched first and PATH second, so this also finds ordinary tools such
    // as lpstat. The result is empty when neither has the program, which the suite takes as "not
    // installed".
    const QString found = QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/local/sbin", "/sbin"});
    return found.isEmpty() ? QStandardPaths::findExecutable(name) : found;
}

// Blocks for up to 30 seconds. Standard error is appended after standard output, so the two are
// not interleaved in the order they were printed.
Result Tool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(Sbin(program), args);
    p.waitForFinished(30000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

// A failed ASSERT returns from this helper only: the test is marked as failed, but the caller goes
// on with its next line.
void MustRun(const QString& program, const QStringList& args) {
    const auto r = Tool(program, args);
    ASSERT_EQ(r.exitCode, 0) << program.toStdString() << " " << args.join(' ').toStdString() << ": "
                             << r.out.toStdString();
}

// A scheduler of our own: configuration, spool, logs and socket all under one temporary folder.
class CupsServer {
public:
    // Lays out the folder, writes both configuration files, starts the scheduler and polls until
    // it answers. On false, `error` holds the reason, which each test's SetUp reports later.
    bool Start(QString& error) {
        cupsd_ = Sbin("cupsd");
        if (!dir_.isValid()) {
            error = "no temporary folder";
            return false;
        }
        const QString d = dir_.path();
        // Filters run as the scheduler's own user when it is started by root: they must reach the spool.
        chmod(d.toLocal8Bit().constData(), 0755);
        // "home" and "client" are not for the scheduler: the suite points HOME and CUPS_SERVERROOT
        // at them for the client side.
        for (const char* sub : {"spool", "cache", "state", "log", "tmp", "home", "client"})
            QDir(d).mkpath(sub);
        // World-writable with the sticky bit: a filter running as another user can create its
        // temporary files here but not remove those of others.
        chmod((d + "/tmp").toLocal8Bit().constData(), 01777);
        Write("cups-files.conf", QStringLiteral("FileDevice Yes\nServerRoot %1\nRequestRoot %1/spool\n"
                                                "CacheDir %1/cache\nStateDir %1/state\nTempDir %1/tmp\n"
                                                "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                                                "PageLog %1/log/page_log\n")
                                     .arg(d));
        // With no authentication and a policy that denies nothing, lpadmin works for the user
        // running the tests without a password.
        Write("cupsd.conf", QStringLiteral("Listen %1/cups.sock\nBrowsing No\nLogLevel warn\n"
                                           "DefaultAuthType None\n"
                                           "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                                           "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n")
                                .arg(d));
        // Standard error is merged in so that readAll() below can report why the scheduler ended.
        process_.setProcessChannelMode(QProcess::MergedChannels);
        // -f keeps cupsd in the foreground. Otherwise it would fork away, and state() and
        // terminate() would act on a process that had already gone.
        process_.start(cupsd_, {"-f", "-c", d + "/cupsd.conf", "-s", d + "/cups-files.conf"});
        if (!process_.waitForStarted(5000)) {
            error = "cupsd did not start";
            return false;
        }
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000) {
            // A scheduler that rejects its configuration exits at once; checking here reports its
            // output instead of waiting out the ten seconds.
            if (process_.state() != QProcess::Running) {
                error = "cupsd ended: " + QString::fromUtf8(process_.readAll());
                return false;
            }
            // The file test is cheap and spares an lpstat run while there is no socket yet. lpstat
            // finds this scheduler through CUPS_SERVER, so the variable must be set before Start.
            // "is not running" does not contain "is running", so a refusal keeps the loop going.
            if (QFile::exists(socket()) && Tool("lpstat", {"-r"}).out.contains("is running"))
                return true;
            QThread::msleep(20);
        }
        error = "cupsd did not answer";
        return false;
    }

    // Asks politely first and kills after five seconds; a scheduler that is not running is left
    // alone.
    void Stop() {
        if (process_.state() == QProcess::Running) {
            process_.terminate();
            if (!process_.waitForFinished(5000))
                process_.kill();
            // Waits once more after a kill, so the process has gone before its folder is removed.
            process_.waitForFinished(2000);
        }
    }

    QString socket() const { return dir_.path() + "/cups.sock"; }
    QString path(const QString& name) const { return dir_.path() + "/" + name; }

private:
    void Write(const QString& name, const QString& text) {
        QFile f(path(name));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(text.toUtf8());
    }

    // Declared before process_, so it is destroyed after it: the folder outlives the process that
    // writes into it.
    QTemporaryDir dir_;
    QString cupsd_;
    QProcess process_;
};

// One scheduler serves the whole suite. It stays null when cupsd is missing, and then skipReason
// is set and SetUp skips before touching it.
CupsServer* server = nullptr;
QString skipReason;

} // namespace

class CupsTest : public tests::TestWorld {
protected:
    static void SetUpTestSuite() {
        if (Sbin("cupsd").isEmpty()) {
            skipReason = "cupsd is not installed";
            return;
        }
        // Only constructed here, not started: its paths are known already, and the environment
        // below is built from them.
        server = new CupsServer;
        // Everything libcups reads or writes for this user goes to the server's folder; these are read
        // once, at its first call, so they are set before anything prints.
        qputenv("CUPS_SERVER", server->socket().toUtf8());
        qputenv("HOME", server->path("home").toUtf8());
        qputenv("CUPS_SERVERROOT", server->path("client").toUtf8());
        // libcups prefers these two variables to the configured default, so a value from the
        // developer's shell would decide the results.
        qunsetenv("LPDEST");
        qunsetenv("PRINTER");
        // Passing null makes libcups drop any server name it holds and go back to the default,
        // which comes from CUPS_SERVER.
        cupsSetServer(nullptr);
        QString error;
        started = server->Start(error);
        startError = error;
    }
    static void TearDownTestSuite() {
        if (server)
            server->Stop();
        delete server;
        server = nullptr;
    }

    void SetUp() override {
        TestWorld::SetUp();
        if (!skipReason.isEmpty())
            GTEST_SKIP() << skipReason.toStdString();
        ASSERT_TRUE(started) << startError.toStdString();
        // Fresh queues and no default for each case: deleting the default queue clears the default.
        for (const char* q : {"q1", "q2"}) {
            // Not MustRun: in the first test the queues don't exist yet, and the deletion is
            // expected to fail.
            Tool("lpadmin", {"-x", q});
            // A PDF left by an earlier test would pass for a new printout.
            QFile::remove(Output(q));
            // After -p, -E enables the queue and makes it accept jobs; a new queue does neither by
            // itself.
            MustRun("lpadmin", {"-p", q, "-E", "-v", "file://" + Output(q), "-m",
                                "lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd"});
        }
        // The user's own default is kept here, apart from the scheduler's, so deleting the queues
        // does not clear it.
        QFile::remove(Lpoptions());
    }

    static QString Output(const QString& queue) { return server->path(queue + ".pdf"); }

    // Where libcups keeps this user's choice of default printer (root's too).
    static QString Lpoptions() { return server->path("home/.cups/lpoptions"); }

    // Runs the printer setup dialog and picks `queue` in it.
    static int ChooseInSetup(const QString& queue) {
        // Queued before the call below, because PrinterSetup returns only once the dialog has been
        // dealt with.
        util::modals::QueueHandler([queue](QDialog& dlg) {
            auto* printers = dlg.findChild<QComboBox*>("printers");
            ASSERT_NE(printers, nullptr);
            const int row = printers->findText(queue);
            ASSERT_GE(row, 0) << queue.toStdString();
            printers->setCurrentIndex(row);
            dlg.accept();
        });
        return windows::PrinterSetup(nullptr);
    }

    static inline bool started = false;
    static inline QString startError;
};

TEST_F(CupsTest, TheDefaultPrinterIsCupsDefaultDestination) {
    EXPECT_EQ(devices::GetDefaultPrinter(), "");
    MustRun("lpadmin", {"-d", "q1"});
    const QString text = devices::GetDefaultPrinter();
    const QStringList fields = text.split(',');
    // The text is name, model and device address joined by commas.
    ASSERT_EQ(fields.size(), 3) << text.toStdString();
    EXPECT_EQ(fields[0], "q1");
    EXPECT_FALSE(fields[1].isEmpty());
    EXPECT_EQ(fields[2], "file://" + Output("q1"));
    EXPECT_EQ(devices::PrinterText("q1"), text);
    EXPECT_EQ(devices::PrinterText("nosuch"), "");
}

TEST_F(CupsTest, SettingTheDefaultPrinterSetsTheUsersCupsDefault) {
    MustRun("lpadmin", {"-d", "q1"});
    // q1 stays the scheduler's default, so the q2 seen below can only come from the user's own
    // setting.
    ASSERT_TRUE(devices::SetDefaultPrinter(devices::PrinterText("q2")));
    EXPECT_TRUE(devices::GetDefaultPrinter().startsWith("q2,"));
    EXPECT_TRUE(QString::fromUtf8(TestWorld::ReadFile(Lpoptions())).contains("Default q2"));
    // Other programs see it too.
    EXPECT_TRUE(Tool("lpstat", {"-d"}).out.contains("q2")) << Tool("lpstat", {"-d"}).out.toStdString();

    // Both an unknown queue and an empty text must be refused without disturbing the earlier
    // choice.
    EXPECT_FALSE(devices::SetDefaultPrinter("nosuch,model,file:///dev/null"));
    EXPECT_FALSE(devices::SetDefaultPrinter(""));
    EXPECT_TRUE(devices::GetDefaultPrinter().startsWith("q2,"));
}

TEST_F(CupsTest, ChoosingTheDefaultPrinterAgainWritesNothing) {
    MustRun("lpadmin", {"-d", "q1"});
    // q1 is already the default through the scheduler, so accepting it must not create a personal
    // setting. Choosing q2 afterwards shows that the file does appear on a real change.
    EXPECT_EQ(ChooseInSetup("q1"), 1);
    EXPECT_FALSE(QFile::exists(Lpoptions()));

    EXPECT_EQ(ChooseInSetup("q2"), 1);
    EXPECT_TRUE(devices::GetDefaultPrinter().startsWith("q2,"));
    ASSERT_TRUE(QFile::exists(Lpoptions()));
}

TEST_F(CupsTest, WithPrintersButNoDefaultTheChosenOneBecomesTheDefault) {
    ASSERT_EQ(devices::GetDefaultPrinter(), "");
    EXPECT_EQ(ChooseInSetup("q2"), 1);
    EXPECT_TRUE(devices::GetDefaultPrinter().startsWith("q2,"));
}

TEST_F(CupsTest, APrintoutLandsOnTheDefaultPrinter) {
    MustRun("lpadmin", {"-d", "q2"});
    message::PhoneMessage m;
    m[message::To] = "Pat Doe";
    m[message::CallerName] = "Sam Caller";
    m.actions[2] = true;
    util::modals::QueueHandler([this](QDialog& dlg) {
        auto& d = static_cast<windows::PrintMsg&>(dlg);
        EXPECT_EQ(d.laDevice->text(), "q2 on file://" + Output("q2"));
        QTest::mouseClick(d.cbOk, Qt::LeftButton);
    });
    windows::ShowPrintDialog(nullptr, m, {"call back today"});

    QElapsedTimer clock;
    clock.start();
    // lpstat -o lists the queue's unfinished jobs, so empty output means the printout is done. The
    // limit covers a job that is stuck.
    while (clock.elapsed() < 30000 && !Tool("lpstat", {"-o", "q2"}).out.trimmed().isEmpty())
        QThread::msleep(50);
    ASSERT_GT(QFileInfo(Output("q2")).size(), 0) << Tool("lpstat", {"-l", "-p", "q2"}).out.toStdString();
    // The final "-" sends the extracted text to standard output, where Tool collects it.
    const QString text = Tool("pdftotext", {"-layout", Output("q2"), "-"}).out;
    EXPECT_TRUE(text.contains("Pat Doe")) << text.toStdString();
    EXPECT_TRUE(text.contains("Please Call"));
    // -layout pads columns with spaces, so their number is left open.
    EXPECT_TRUE(text.contains(QRegularExpression("MESSAGE: +call back today")));
    EXPECT_FALSE(QFile::exists(Output("q1")) && QFileInfo(Output("q1")).size() > 0);
}
