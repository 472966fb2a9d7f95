// Centring by the outer size of a window, its frame included. The offscreen platform puts a frame round
// a window when it is shown, as a window manager does.

#include "tests/support/TestWorld.h"
#include "util/ui/Placement.h"

#include <QScreen>
#include <QTest>
#include <QWidget>

using namespace callnote;

namespace {

TEST(CenteredPlace, CentresTheOuterSizeWithAShareOfTheFreeHeightAbove) {
    struct Case {
        QRect area;
        QSize outer;
        int divisor;
        QPoint expected;
    } cases[] = {
        {{0, 0, 800, 600}, {536, 421}, 4, {132, 44}},
        {{0, 0, 800, 600}, {536, 401}, 4, {132, 49}}, // the same window without its 20 px of title bar
        {{0, 0, 1024, 768}, {670, 530}, 4, {177, 59}},
        {{1920, 0, 1280, 1024}, {400, 300}, 3, {2360, 241}},
        {{0, 0, 800, 600}, {900, 700}, 4, {-50, -25}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(util::CenteredPlace(c.area, c.outer, c.divisor), c.expected)
            << c.outer.width() << "x" << c.outer.height();
}

class CenterFormTest : public tests::TestWorld {};

// Placed at load time, before the window system has framed the window.
TEST_F(CenterFormTest, AWindowPlacedBeforeShowingSitsCentredWithItsFrame) {
    for (int divisor : {4, 3}) {
        QWidget window;
        window.resize(536, 401);
        util::CenterForm(window, divisor);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
        const QRect outer = window.frameGeometry();
        EXPECT_EQ(outer.topLeft(), util::CenteredPlace(window.screen()->geometry(), outer.size(), divisor))
            << "frame " << outer.width() << "x" << outer.height() << ", divisor " << divisor;
    }
}

// Once shown and moved by the user, a window keeps its place.
TEST_F(CenterFormTest, AShownWindowIsCentredOnceAndThenLeftWhereTheUserPutsIt) {
    QWidget window;
    window.resize(300, 200);
    util::CenterForm(window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.move(10, 20);
    window.resize(310, 210);
    QApplication::processEvents();
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(10, 20));
}

} // namespace
