#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "kit/core/Juggler.h"
#include "kit/textures/Texture.h"
#include "story/sprites/raining_coins/celebration/ChickenPopup.h"
#include "story/sprites/raining_coins/celebration/Harp.h"
#include "story/sprites/raining_coins/celebration/ICelebratable.h"

// The parade's members: the side draw's edge, the harp's sides (five of each in any ten acts, on the ground
// line every time) and the chicken that goes back only after its arrival squawk.
namespace story {
namespace {

void run(const std::shared_ptr<kit::Juggler>& clock, double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.04) clock->advanceTime(0.04);
}

TEST(ParadeMembersTest, TheSideDrawTakesTheLeftAtExactlyOneHalf) {
    EXPECT_FALSE(ICelebratable::fromRight(0.5));
    EXPECT_TRUE(ICelebratable::fromRight(0.5000001));
    EXPECT_FALSE(ICelebratable::fromRight(0));
}

TEST(ParadeMembersTest, TheHarpTakesEachSideFiveTimesInAnyTenActsStandingOnTheGround) {
    auto clock = kit::Juggler::create();
    auto harp = Harp::create(kit::Texture::empty(80, 100), clock, 512, 334);
    std::vector<int> sides;
    for (int act = 0; act < 25; ++act) {
        harp->activate();
        sides.push_back(harp->currentSide());
        EXPECT_DOUBLE_EQ(harp->y(), 334);
        run(clock, 0.6);
        EXPECT_DOUBLE_EQ(harp->x(), harp->currentSide() == Harp::LEFT ? 40 : 472) << "touching its edge";
        run(clock, 2.6);
        EXPECT_TRUE(harp->x() < -40 || harp->x() > 552) << "back off stage";
    }
    for (std::size_t start = 0; start + 10 <= sides.size(); ++start)
        EXPECT_EQ(std::count(sides.begin() + start, sides.begin() + start + 10, Harp::LEFT), 5) << start;
    harp->dispose();
}

TEST(ParadeMembersTest, TheChickenAnswersAMotionsEndOnlyAfterItsArrival) {
    auto clock = kit::Juggler::create();
    ChickenPopup chicken(nullptr, clock, 512, 384);
    const auto& sp = chicken.sp();
    chicken.onMotionComplete();  // the first motion of its armature before any act
    run(clock, 1.2);
    EXPECT_DOUBLE_EQ(sp->x(), 612) << "it waits below the corner";
    chicken.activate();
    run(clock, 1.1);
    EXPECT_TRUE(chicken.squawking());
    const double arrivedX = sp->x();
    EXPECT_TRUE(arrivedX == 472 || arrivedX == 40) << arrivedX;
    EXPECT_DOUBLE_EQ(sp->y(), 334);
    chicken.onMotionComplete();
    chicken.onMotionComplete();  // a second end changes nothing
    run(clock, 1.1);
    EXPECT_DOUBLE_EQ(sp->x(), arrivedX == 472 ? 612 : -100);
    EXPECT_DOUBLE_EQ(sp->y(), 354);
    chicken.dispose();
}

}  // namespace
}  // namespace story
