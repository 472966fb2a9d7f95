// Relative XDG folders are ignored, as the XDG base directory rules say: every folder the program and its
// services take from them is absolute, under the home folder, never a path relative to wherever the
// program was started.

#include "platform/Profile.h"
#include "platform/RuntimeDirectory.h"
#include "platform/mailroom/MailboxIndex.h"
#include "platform/mailroom/MailroomService.h"
#include "tests/support/TestWorld.h"
#include "util/Paths.h"

#include <QDir>

using namespace callnote;

namespace {

class XdgFolders : public tests::TestWorld {};

TEST_F(XdgFolders, RelativeOnesAreIgnoredForTheHomeFolder) {
    const QString home = root() + "/home";
    QDir().mkpath(home);
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.toUtf8());
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        qputenv(name, QByteArray("relative/") + name);
    const struct {
        const char* what;
        QString path;
        QString expected;
    } cases[] = {
        {"profile folder", platform::ProfileDirectory(), home + "/.config/callnote/"},
        {"data folder", util::AppDirectory(), home + "/.local/share/callnote/"},
        {"default mailroom", platform::mailroom::MailroomService::DefaultFolder(),
         home + "/.local/share/callnote/mailroom"},
        {"index cache", QString::fromLocal8Bit(platform::mailroom::MailboxIndex::CacheFolder()),
         home + "/.cache/callnote"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.path, c.expected) << c.what;
    const QString runtime = platform::PrivateRuntimeDirectory();
    EXPECT_TRUE(QDir::isAbsolutePath(runtime)) << runtime.toStdString();
    EXPECT_FALSE(runtime.contains("relative/")) << runtime.toStdString();
    EXPECT_FALSE(QDir("relative").exists()) << "nothing is made under the working folder";
    qputenv("HOME", oldHome);
}

} // namespace
