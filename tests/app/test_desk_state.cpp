// Which desk is current is kept once: the desk's state and settings and its slots are always the same
// desk's, however the desk was changed.

#include "app/State.h"
#include "tests/support/TestWorld.h"
#include "util/DeskSlots.h"

using namespace callnote;

namespace {

struct Piece {
    int value = 0;
};

TEST(DeskStateTest, TheCurrentDeskAndItsSlotsAreOneChoice) {
    app::DeskState& own = app::CurrentDesk();
    util::DeskSlots& ownSlots = util::CurrentDeskSlots();
    app::DeskState a, b;

    app::UseDesk(&a);
    EXPECT_EQ(&app::CurrentDesk(), &a);
    EXPECT_EQ(&util::CurrentDeskSlots(), &a.slots);
    app::State().UnreadCount = 3;
    util::DeskSlot<Piece>().value = 5;
    EXPECT_EQ(a.state.UnreadCount, 3);
    EXPECT_EQ(a.slots.Get<Piece>().value, 5);

    // A lower layer that changes the slots changes the desk with them.
    util::UseDeskSlots(&b.slots);
    EXPECT_EQ(&app::CurrentDesk(), &b);
    EXPECT_EQ(app::State().UnreadCount, 0);

    app::UseDesk(nullptr);
    EXPECT_EQ(&app::CurrentDesk(), &own);
    EXPECT_EQ(&util::CurrentDeskSlots(), &ownSlots);
    EXPECT_EQ(util::DeskSlot<Piece>().value, 0);
}

} // namespace
