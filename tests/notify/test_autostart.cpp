#include "notify/Autostart.h"
#include "tests/support/TestWorld.h"

#include <QDir>
#include <QFile>

using namespace callnote;

namespace {

class AutostartTest : public tests::TestWorld {};

// The Exec line of the entry, as the desktop reads it.
QByteArray ExecLine(const QByteArray& entry) {
    for (const QByteArray& line : entry.split('\n'))
        if (line.startsWith("Exec="))
            return line.mid(5);
    return {};
}

TEST_F(AutostartTest, TheEntryStartsThisProgramWhateverItsPathHolds) {
    const std::pair<QString, QByteArray> cases[] = {
        {"/usr/bin/callnote", "\"/usr/bin/callnote\""},
        {"/opt/My Apps/callnote", "\"/opt/My Apps/callnote\""},
        // Quoting escapes " ` $ and \ with a backslash; the value's own escaping doubles each backslash;
        // a per cent sign would be a field code.
        {"/x/a\"b`c$d\\e%f", "\"/x/a\\\\\"b\\\\`c\\\\$d\\\\\\\\e%%f\""},
        {"/x/line\nbreak", "\"/x/line\\nbreak\""},
    };
    for (const auto& [program, exec] : cases) {
        SCOPED_TRACE(program.toStdString());
        const QByteArray entry = notify::AutostartEntry(program);
        EXPECT_EQ(ExecLine(entry), exec);
        EXPECT_TRUE(entry.startsWith("[Desktop Entry]\nType=Application\nName=Callnote\n"));
        EXPECT_TRUE(entry.contains("\nIcon=org.callnote.Callnote\n"));
        EXPECT_EQ(entry.count('\n'), 8) << "one line each, nothing broken apart";
    }
}

TEST_F(AutostartTest, WrittenWholeRemovedAndSwitchedOffByTheDesktop) {
    const QString path = root() + "/config/autostart/org.callnote.Callnote.desktop";
    EXPECT_EQ(notify::AutostartPath(), path);
    EXPECT_FALSE(notify::AutostartEnabled());
    EXPECT_TRUE(notify::SetAutostart(false, "/usr/bin/callnote")) << "nothing to remove is no failure";

    ASSERT_TRUE(notify::SetAutostart(true, "/usr/bin/callnote"));
    EXPECT_EQ(ReadFile(path), notify::AutostartEntry("/usr/bin/callnote"));
    EXPECT_TRUE(notify::AutostartEnabled());
    EXPECT_EQ(QDir(root() + "/config/autostart").entryList(QDir::Files), QStringList{"org.callnote.Callnote.desktop"})
        << "no temporary file left beside it";

    // A desktop's own start-up settings switch an entry off with Hidden=true.
    WriteFile(path, notify::AutostartEntry("/usr/bin/callnote") + "Hidden=true\n");
    EXPECT_FALSE(notify::AutostartEnabled());
    WriteFile(path, notify::AutostartEntry("/usr/bin/callnote") + "[Desktop Action x]\nHidden=true\n");
    EXPECT_TRUE(notify::AutostartEnabled()) << "only the entry's own group counts";

    EXPECT_TRUE(notify::SetAutostart(false, {}));
    EXPECT_FALSE(QFile::exists(path));

    // A relative XDG_CONFIG_HOME is ignored.
    qputenv("XDG_CONFIG_HOME", "relative/dir");
    EXPECT_EQ(notify::AutostartPath(), QDir::homePath() + "/.config/autostart/org.callnote.Callnote.desktop");
}

} // namespace
