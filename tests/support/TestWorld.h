#pragma once

// A clean temporary world for each test: its own XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_RUNTIME_DIR
// (mode 0700), fresh program state and settings, and the prompt layer in test mode. A test that leaves
// a queued answer unused, or a question unanswered, fails in TearDown.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace callnote::tests {

class TestWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString root() const { return dir_.path(); }
    QString configDir() const; // $XDG_CONFIG_HOME/callnote/
    QString dataDir() const;   // $XDG_DATA_HOME/callnote/
    QString runtimeDir() const;

    // Writes `text` to `path` (directories made as needed), bytes as given.
    static void WriteFile(const QString& path, const QByteArray& bytes);
    static QByteArray ReadFile(const QString& path);
    // The lines of a message log (CR LF ends each), without empty ones.
    static QStringList LogLines(const QString& path);

private:
    QTemporaryDir dir_;
};

} // namespace callnote::tests
