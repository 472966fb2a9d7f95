/*
 * Gives each test a fresh directory tree and points the process's XDG variables at it, then puts
 * program state, settings, prompts, dialogs and the mail service back to a known start. SetUp
 * changes the environment before it resets the state, so whatever reads the paths from then on
 * finds the test's own. TearDown turns leftover questions, dialogs and queued answers into test
 * failures before clearing them for the next test.
 */
#include "tests/support/TestWorld.h"

#include "app/Settings.h"
#include "app/State.h"
#include "mail/Mapi.h"
#include "util/Prompt.h"
#include "util/ui/Display.h"
#include "util/ui/Modal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace callnote::tests {

void TestWorld::SetUp() {
    // A failure here leaves SetUp at once; GoogleTest then skips the test body but still runs
    // TearDown.
    ASSERT_TRUE(dir_.isValid());
    QDir d(dir_.path());
    d.mkpath("config");
    d.mkpath("data");
    d.mkpath("runtime");
    // mkpath leaves the mode to the umask, while the XDG base directory specification wants the
    // runtime directory open to its owner alone (0700).
    QFile::setPermissions(d.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_CONFIG_HOME", d.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", d.filePath("data").toUtf8());
    qputenv("XDG_RUNTIME_DIR", d.filePath("runtime").toUtf8());
    qputenv("XDG_CACHE_HOME", d.filePath("cache").toUtf8()); // the mailroom index stays in the test
    // A main window opened in a test offers the execute topic on the session bus: never on the bus of
    // whoever runs the tests.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + d.filePath("runtime/no-bus").toUtf8());
    QDir().mkpath(dataDir());
    app::ResetState();
    util::SetLargeFonts(false);
    app::CurrentSettings() = app::Settings{};
    util::prompts::Reset();
    util::prompts::SetTestMode(true);
    util::modals::Reset();
    util::modals::SetTestMode(true);
    mail::SetMailService(nullptr);
}

void TestWorld::TearDown() {
    mail::SetMailService(nullptr);
    // Must come before the Reset calls below, so that what the test left behind is reported first.
    const auto unanswered = util::prompts::TakeUnanswered();
    for (const auto& p : unanswered)
        ADD_FAILURE() << "unanswered prompt: \"" << p.text.toStdString() << "\" (" << p.caption.toStdString() << ")";
    EXPECT_EQ(util::prompts::PendingAnswers(), 0) << "queued answers left unused";
    for (const auto& title : util::modals::TakeUnanswered())
        ADD_FAILURE() << "modal dialog left unanswered: " << title.toStdString();
    EXPECT_EQ(util::modals::PendingHandlers(), 0) << "queued dialog handlers left unused";
    util::prompts::Reset();
    util::modals::Reset();
}

QString TestWorld::configDir() const {
    return dir_.path() + "/config/callnote/";
}
QString TestWorld::dataDir() const {
    return dir_.path() + "/data/callnote/";
}
QString TestWorld::runtimeDir() const {
    return dir_.path() + "/runtime";
}

void TestWorld::WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // On failure this returns from WriteFile only; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

QStringList TestWorld::LogLines(const QString& path) {
    // "a\r\n\r\nb\r\n" gives "a" and "b"; a lone LF stays inside its line.
    return QString::fromUtf8(ReadFile(path)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

QByteArray TestWorld::ReadFile(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads the same as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace callnote::tests
