// The program icon: the copies compiled into the program and the committed hicolor PNGs.

#include "tests/support/TestWorld.h"

#include <QColor>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <cstdlib>

// The resource lives in the static GUI library, whose unreferenced objects the linker leaves out: a
// program pulls it in by name. Q_INIT_RESOURCE declares its function, so it must run outside any
// namespace.
static void LoadIconResource() {
    Q_INIT_RESOURCE(icons);
}

namespace {

using callnote::tests::TestWorld;

const int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

QString CommittedPng(int size) {
    return QStringLiteral(CALLNOTE_SOURCE_DIR "/resources/icons/hicolor/%1x%1/apps/org.callnote.Callnote.png")
        .arg(size);
}

QImage Load(const QString& path) {
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

// The largest difference of one colour channel between two images of one size, alpha included.
int LargestDifference(const QImage& a, const QImage& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return worst;
}

class ProgramIcon : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        LoadIconResource();
    }
};

TEST_F(ProgramIcon, EverySizeIsCompiledInAndDrawn) {
    QIcon icon;
    for (int size : kSizes) {
        const QString name = QStringLiteral(":/icons/callnote-%1.png").arg(size);
        const QImage image = Load(name);
        ASSERT_FALSE(image.isNull()) << name.toStdString();
        EXPECT_EQ(image.size(), QSize(size, size)) << name.toStdString();
        // A slip on a transparent ground: the corner is clear, the middle is painted.
        EXPECT_EQ(qAlpha(image.pixel(0, size - 1)), 0) << name.toStdString();
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << name.toStdString();
        // The compiled-in copy is the committed file, byte for byte.
        QFile compiled(name), committed(CommittedPng(size));
        ASSERT_TRUE(compiled.open(QIODevice::ReadOnly) && committed.open(QIODevice::ReadOnly));
        EXPECT_EQ(compiled.readAll(), committed.readAll()) << name.toStdString();
        icon.addFile(name, QSize(size, size));
    }
    EXPECT_EQ(icon.availableSizes().size(), static_cast<qsizetype>(std::size(kSizes)));
}

// The PNGs are rendered from the SVG by tools/render-icons.sh and committed; an SVG changed without
// rendering again leaves stale pictures in the desktop's menus.
TEST_F(ProgramIcon, CommittedPngsAreRenderedFromTheSvg) {
    const QString renderer = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    if (renderer.isEmpty())
        GTEST_SKIP() << "rsvg-convert is not installed (make deps installs it)";
    for (int size : kSizes) {
        const QString out = root() + QStringLiteral("/icon-%1.png").arg(size);
        QProcess render;
        render.start(renderer, {"--width", QString::number(size), "--height", QString::number(size), "--format", "png",
                                QStringLiteral(CALLNOTE_SOURCE_DIR "/resources/icons/org.callnote.Callnote.svg"),
                                "--output", out});
        ASSERT_TRUE(render.waitForFinished(30000));
        ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
        const QImage fresh = Load(out), committed = Load(CommittedPng(size));
        ASSERT_EQ(fresh.size(), committed.size()) << size;
        EXPECT_LE(LargestDifference(fresh, committed), 8) << "resources/icons/hicolor/" << size << "x" << size
                                                          << " no longer matches the SVG: run tools/render-icons.sh";
    }
}

} // namespace
