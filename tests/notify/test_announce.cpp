// The minute tick and the announcement of new phone messages, decided from plain values and applied to
// real windows.

#include "app/Settings.h"
#include "app/State.h"
#include "notify/Announce.h"
#include "notify/ui/Chime.h"
#include "tests/support/TestWorld.h"
#include "windows/Notifier.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace callnote::tests {
namespace {

// The interval arrives as the setting's text and the counter by reference, so its value carries
// over from tick to tick. The expectations fit a counter that is raised first and then compared
// with the interval: with "3" it goes 1, 2, 3 and passes 3 on the third tick, which fetches and
// sets it back to 1; the seventh tick leaves it at 2.
TEST(MinuteTick, FetchesEveryFetchIntervalMinutesAndNeverAtZero) {
    const struct {
        // Text with a leading blank still counts as its number, while text that is no number
        // counts like zero: no fetch, and the counter stays where it was.
        const char* interval;
        int startCounter;
        int ticks;
        std::vector<int> fetchAt; // 1-based tick numbers
        int counterAfter;
    } cases[] = {
        {"0", 1, 5, {}, 1},       {"1", 1, 3, {1, 2, 3}, 1}, {"3", 1, 7, {3, 6}, 2}, {" 2", 1, 4, {2, 4}, 1},
        {"abc", 1, 3, {}, 1},     {"2", 9, 1, {1}, 1},  // a counter beyond a lowered interval fetches at the next tick
        {"2.5", 1, 4, {2, 4}, 1}, {"0.0", 1, 3, {}, 1}, // compared as numbers, not cut to whole ones
    };
    for (const auto& c : cases) {
        int counter = c.startCounter;
        int tick = 0;
        std::vector<int> fetched;
        // The callback holds tick by reference, so what it stores is the number of the tick during
        // which it ran.
        for (tick = 1; tick <= c.ticks; ++tick)
            notify::OnMinuteTick(QString::fromLatin1(c.interval), counter, [&] { fetched.push_back(tick); });
        EXPECT_EQ(fetched, c.fetchAt) << '"' << c.interval << '"';
        EXPECT_EQ(counter, c.counterAfter) << '"' << c.interval << '"';
    }
}

// An expected value names the icon, then whether the chime sounds, then whether the Notifier
// shows. Growth means that read is above before: from 2 to 2 with two unread the icon still says
// unread, but nothing sounds or opens.
TEST(Announcement, ChimeAndNotifierOnlyWhenTheListGrewWithUnreadMessages) {
    using notify::Announcement;
    const struct {
        const char* what;
        int before, read, unread;
        bool minimized;
        // The setting is compared as text: "1" switches the chime on, and "2" in the last case
        // leaves it off just as "0" does.
        const char* chimes;
        Announcement expected;
    } cases[] = {
        {"minimized, chimes on", 1, 3, 3, true, "1", {notify::IconUnread, true, true}},
        {"minimized, chimes off", 1, 3, 3, true, "0", {notify::IconUnread, false, true}},
        {"normal, chimes on", 1, 3, 3, false, "1", {notify::IconUnread, true, false}},
        {"normal, chimes off", 1, 3, 3, false, "0", {notify::IconUnread, false, false}},
        {"list did not grow", 2, 2, 2, true, "1", {notify::IconUnread, false, false}},
        {"list shrank", 3, 1, 1, true, "1", {notify::IconUnread, false, false}},
        {"grew but nothing unread", 0, 2, 0, true, "1", {notify::IconNoUnread, false, false}},
        {"chimes other than 1", 0, 1, 1, false, "2", {notify::IconUnread, false, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(notify::PlanAnnouncement(c.before, c.read, c.unread, c.minimized, QString::fromLatin1(c.chimes)),
                  c.expected)
            << c.what;
    // The number is the count of unread messages, not of those that have just arrived.
    EXPECT_EQ(notify::NotifierLabelText(3), QStringLiteral("You have 3 new phone message(s)"));
}

// The desktop's step comes after the window's and only when the list grew with unread messages, with
// chimes and the Notifier on or off alike.
TEST(Announcement, TheDesktopStepFollowsOnlyAGrowthWithUnreadMessages) {
    // Stands in for the window and writes the calls into one list, so a case fails on a wrong
    // order as well as on a missing or additional step.
    struct Recorder : notify::AnnouncementView {
        std::vector<QString> steps;
        bool minimized = false;
        bool IsMinimized() const override { return minimized; }
        void SetIconPicture(int picture) override { steps.push_back(QStringLiteral("icon %1").arg(picture)); }
        // The wish for a chime comes along as an argument here, and the recorder keeps no note of
        // it; the beeps counted in AnnounceTest cover the chime of a minimized window.
        void NotifyNewMessages(int unread, bool chime) override { steps.push_back(QStringLiteral("notifier")); }
        void SoundChime() override { steps.push_back(QStringLiteral("chime")); }
        void NewMessagesArrived(int unread) override { steps.push_back(QStringLiteral("desktop %1").arg(unread)); }
    };
    const struct {
        int before, read, unread;
        bool minimized;
        const char* chimes;
        std::vector<QString> steps;
    } cases[] = {
        {0, 2, 2, false, "1", {"icon 0", "chime", "desktop 2"}},
        {0, 2, 1, true, "0", {"icon 0", "notifier", "desktop 1"}},
        {1, 2, 1, false, "0", {"icon 0", "desktop 1"}},
        {2, 2, 2, false, "1", {"icon 0"}},
        {2, 1, 1, false, "1", {"icon 0"}},
        {0, 2, 0, false, "1", {"icon 1"}},
    };
    for (const auto& c : cases) {
        // AnnounceNewMessages is handed just the two list lengths. It takes the unread count and
        // the Chimes setting from the program's shared state, so both must be set before the call.
        app::State().UnreadCount = c.unread;
        app::CurrentSettings().Chimes = QString::fromLatin1(c.chimes);
        Recorder view;
        view.minimized = c.minimized;
        notify::AnnounceNewMessages(view, c.before, c.read);
        EXPECT_EQ(view.steps, c.steps) << c.before << " -> " << c.read << ", " << c.unread << " unread";
    }
    // State and settings outlive this test, and a plain TEST has no fixture to put them back, so
    // the defaults are restored by hand for the tests that follow.
    app::State() = {};
    app::CurrentSettings() = {};
}

// Runs the announcement against a real main window and a real Notifier. The two effects that a
// window cannot show to a test, the sound and the icon, end up in beeps and icon instead.
class AnnounceTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The player holds this fixture's address, so TearDown has to take it out again before the
        // fixture is destroyed.
        notify::SetChimePlayer([this] { ++beeps; });
        main.setWindowTitle(QStringLiteral("Callnote"));
        // The main window is the parent and deletes the list; the fixture must not delete it as
        // well.
        list = new QListWidget(&main);
        view = std::make_unique<windows::MainWindowAnnouncementView>(&main, list, [this](int p) { icon = p; });
    }
    void TearDown() override {
        notify::SetChimePlayer(nullptr);
        CloseNotifier();
        TestWorld::TearDown();
    }
    // Does nothing harmful when no Notifier is open, so tests may call it at any point and
    // TearDown may repeat it.
    static void CloseNotifier() {
        if (auto* n = windows::OpenNotifier())
            n->close();
        // No event loop runs between the steps of a test, so a deletion put off by closing would
        // stay pending. Delivering it here makes OpenNotifier() give null afterwards, which the
        // next announcement and the checks rely on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void ShowMain(bool minimized) {
        if (minimized)
            main.showMinimized();
        else
            main.showNormal();
    }

    QWidget main;
    QListWidget* list = nullptr;
    // Declared after main, so it is destroyed before the window it points to.
    std::unique_ptr<windows::MainWindowAnnouncementView> view;
    int beeps = 0;
    // Minus one is no picture that the tests expect, so a view that never set the icon is noticed.
    int icon = -1;
};

// The two conditions act independently: a minimized window decides whether the Notifier opens, and
// Chimes decides whether there is a beep.
TEST_F(AnnounceTest, TheFourCasesOnRealWindows) {
    const struct {
        bool minimized;
        const char* chimes;
        bool notifier;
        int beeps;
    } cases[] = {{true, "1", true, 1}, {true, "0", true, 0}, {false, "1", false, 1}, {false, "0", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.minimized ? "minimized" : "normal") + ", Chimes " + c.chimes);
        ShowMain(c.minimized);
        app::CurrentSettings().Chimes = QString::fromLatin1(c.chimes);
        app::State().UnreadCount = 3; // one listed before, two new
        // Both are reset in every round; otherwise the values of the case before could satisfy the
        // checks.
        beeps = 0;
        icon = -1;
        // The list grows from 1 to 3, by two, yet the label below must say 3, because it counts
        // all unread messages in the state.
        notify::AnnounceNewMessages(*view, 1, 3);
        EXPECT_EQ(icon, notify::IconUnread);
        EXPECT_EQ(beeps, c.beeps);
        windows::Notifier* n = windows::OpenNotifier();
        ASSERT_EQ(n != nullptr, c.notifier);
        if (n) {
            EXPECT_TRUE(n->isVisible());
            EXPECT_EQ(n->windowTitle(), QStringLiteral("Callnote"));
            EXPECT_EQ(n->Label1->text(), QStringLiteral("You have 3 new phone message(s)"));
            EXPECT_EQ(n->cbOK->text(), QStringLiteral("&OK"));
            EXPECT_EQ(n->cbMessageCenter->text(), QStringLiteral("&Callnote"));
        }
        CloseNotifier();

        // Fetches that did not grow the list announce nothing but the icon.
        app::State().UnreadCount = 3;
        // From 3 to 3 is no growth, although three messages are unread. The call after it is the
        // opposite case: the list grows from 0 to 2 with nothing unread, which changes the icon
        // and nothing else.
        notify::AnnounceNewMessages(*view, 3, 3);
        app::State().UnreadCount = 0;
        notify::AnnounceNewMessages(*view, 0, 2);
        EXPECT_EQ(icon, notify::IconNoUnread);
        // The counter was not reset after the first announcement, so an equal count shows that the
        // two later calls added no beep.
        EXPECT_EQ(beeps, c.beeps);
        EXPECT_EQ(windows::OpenNotifier(), nullptr);
    }
}

TEST_F(AnnounceTest, OneNotifierWhoseTextLaterAnnouncementsReplace) {
    ShowMain(true);
    app::CurrentSettings().Chimes = QStringLiteral("1");
    app::State().UnreadCount = 1;
    notify::AnnounceNewMessages(*view, 0, 1);
    windows::Notifier* first = windows::OpenNotifier();
    ASSERT_NE(first, nullptr);
    // Noted before the second announcement, to show that the open Notifier gets a new text where
    // it stands and is not placed afresh.
    const QPoint placed = first->pos();
    app::State().UnreadCount = 4;
    notify::AnnounceNewMessages(*view, 1, 4);
    EXPECT_EQ(windows::OpenNotifier(), first);
    EXPECT_EQ(first->Label1->text(), QStringLiteral("You have 4 new phone message(s)"));
    EXPECT_EQ(first->pos(), placed);
    EXPECT_EQ(beeps, 2);
    int notifiers = 0;
    // OpenNotifier() can return just one window, so a second one would go unnoticed through it.
    // All top-level windows are searched instead, counting those still visible.
    for (QWidget* w : QApplication::topLevelWidgets())
        notifiers += qobject_cast<windows::Notifier*>(w) && w->isVisible();
    EXPECT_EQ(notifiers, 1);
}

TEST_F(AnnounceTest, TheNotifierButtons) {
    app::State().UnreadCount = 2;
    app::CurrentSettings().Chimes = QStringLiteral("0");

    // "&Callnote" brings the main window back with the pending list focused.
    ShowMain(true);
    notify::AnnounceNewMessages(*view, 0, 2);
    ASSERT_NE(windows::OpenNotifier(), nullptr);
    // The Notifier's own handler does the work here; the test adds the delivery of deferred
    // deletions, without which the closed window could still be found.
    QTest::mouseClick(windows::OpenNotifier()->cbMessageCenter, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows::OpenNotifier(), nullptr);
    EXPECT_FALSE(main.isMinimized());
    // Asks the window for its focus child, which is known even when the window system has not made
    // the window active.
    EXPECT_EQ(main.focusWidget(), list);

    // "&OK", Esc and Enter only close it.
    const std::function<void(windows::Notifier&)> dismissals[] = {
        [](windows::Notifier& n) { QTest::mouseClick(n.cbOK, Qt::LeftButton); },
        [](windows::Notifier& n) { QTest::keyClick(&n, Qt::Key_Escape); },
        [](windows::Notifier& n) { QTest::keyClick(&n, Qt::Key_Return); },
    };
    for (const auto& dismiss : dismissals) {
        // The click above, or a round before, may have changed the window's state, and the
        // Notifier opens just for a minimized window, so it is minimized anew.
        ShowMain(true);
        notify::AnnounceNewMessages(*view, 0, 2);
        ASSERT_NE(windows::OpenNotifier(), nullptr);
        dismiss(*windows::OpenNotifier());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(windows::OpenNotifier(), nullptr);
        // This is the difference from the "&Callnote" button: dismissing the Notifier must not
        // bring the main window back.
        EXPECT_TRUE(main.isMinimized());
    }
}

} // namespace
} // namespace callnote::tests
