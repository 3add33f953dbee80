/*
 * Builds the sack from four test pictures and a juggler of its own, then opens, closes and resets
 * it and reads the places and rotations back from those same picture objects. The sack opens and
 * closes by tweens on that juggler, which run() turns in steps of 0.04 s. Rotations are held in
 * radians and written here in degrees.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "kit/core/Juggler.h"
#include "kit/runtime/Log.h"
#include "story/sprites/steal_coins/CoinSack.h"
#include "TestPictures.h"

// The sack's rest place, its rise and tilt by the number of coins in it, opening and closing tweens that run
// side by side, and its target point.
namespace story {
namespace {

constexpr double DEG = std::numbers::pi / 180;

// The pictures' heights hang on tieY: at 300 the tops lie at 296 and the sack at 294. The sack,
// the front and the tie start with different rotations (2, 5 and 3 degrees), so a test can tell
// whose start angle a picture ends at.
struct Sack {
    explicit Sack(double topStartDeg = 0, double tieY = 300) {
        kit::Log::inst().setEcho(false);
        images["sack_top"] = steal_coins_test::picture("sack_top", 380, tieY - 4, 120, 84);
        images["sack_top"]->setRotation(topStartDeg * DEG);
        images["sack"] = steal_coins_test::picture("sack", 380, tieY - 6, 150, 156);
        images["sack"]->setRotation(2 * DEG);
        images["sack_top_front"] = steal_coins_test::picture("sack_top_front", 380, tieY - 4, 120, 84);
        images["sack_top_front"]->setRotation(5 * DEG);
        images["sack_tie"] = steal_coins_test::picture("sack_tie", 380, tieY, 64, 20);
        images["sack_tie"]->setRotation(3 * DEG);
        sack = std::make_shared<CoinSack>(images, clock, 9);
    }
    void run(double seconds) {
        // The small allowance stops rounding in the summed t from adding a step: 0.36 s takes nine
        // steps, not ten.
        for (double t = 0; t < seconds - 1e-9; t += 0.04) clock->advanceTime(0.04);
    }
    const std::shared_ptr<kit::DisplayObject>& operator[](const char* id) { return images.at(id); }
    DisplayTable images;
    std::shared_ptr<kit::Juggler> clock = kit::Juggler::create();
    std::shared_ptr<CoinSack> sack;
};

TEST(CoinSack, ItRests140BelowItsDescriptionPlace) {
    Sack s;
    EXPECT_DOUBLE_EQ(s["sack_tie"]->y(), 440);
    EXPECT_DOUBLE_EQ(s["sack"]->y(), 434);
    EXPECT_DOUBLE_EQ(s["sack_top"]->y(), 436);
    EXPECT_DOUBLE_EQ(s["sack_top_front"]->y(), 436);
    EXPECT_DOUBLE_EQ(s.sack->trackingX(), 393);
    EXPECT_DOUBLE_EQ(s.sack->trackingY(), 375);
}

// With four coins the share is 0.4 + 4 / 9 x 0.6 = 0.667, so the tie rises 200 from 440 to 240,
// the target stands at 175 and the top turns to -16.7 degrees.
TEST(CoinSack, OpeningRisesAndTiltsByTheCoinsAlreadyIn) {
    // rise = 300 x (0.4 + count / 9 x 0.6); the top turns toward -25 degrees by the same share.
    struct Case { int count; double rise; double topDeg; } cases[] = {
        {0, 120, -10}, {1, 140, -25 * (0.4 + 0.6 / 9)}, {4, 200, -25 * (0.4 + 2.4 / 9)}, {8, 280, -25 * (0.4 + 4.8 / 9)}};
    for (const auto& k : cases) {
        Sack s;
        s.sack->numCoins = k.count;
        s.sack->show();
        s.run(0.36);
        EXPECT_NEAR(s["sack_tie"]->y(), 440 - k.rise, 1e-9) << k.count;
        EXPECT_NEAR(s["sack"]->y(), 434 - k.rise, 1e-9) << k.count;
        EXPECT_NEAR(s["sack_top"]->y(), 436 - k.rise, 1e-9) << k.count;
        EXPECT_NEAR(s["sack_top"]->rotation(), k.topDeg * DEG, 1e-9) << k.count;
        EXPECT_NEAR(s["sack_top_front"]->rotation(), k.topDeg * DEG, 1e-9) << "the front turns with the top";
        EXPECT_NEAR(s["sack"]->rotation(), -9.2 * DEG, 1e-9) << k.count;
        EXPECT_NEAR(s["sack_tie"]->rotation(), 0, 1e-9) << k.count;
        EXPECT_NEAR(s.sack->trackingY(), 440 - k.rise - 65, 1e-9) << "the target rises with the tie";
    }
    // From a start of 10 degrees the top covers the share of the way to -25, here 10 - 35 x 0.933
    // = -22.7 degrees.
    Sack tilted(10);
    tilted.sack->numCoins = 8;
    tilted.sack->show();
    tilted.run(0.36);
    EXPECT_NEAR(tilted["sack_top"]->rotation(), (10 + (-25 - 10) * (0.4 + 4.8 / 9)) * DEG, 1e-9);
}

TEST(CoinSack, ClosingSoonAfterOpeningLeavesTheSackClosedWithItsStartRotations) {
    Sack s(4);
    s.sack->show();
    s.run(0.12);
    s.sack->hide();
    s.run(0.6);
    EXPECT_FALSE(s.sack->shown());
    EXPECT_NEAR(s["sack_tie"]->y(), 440, 1e-9);
    EXPECT_NEAR(s["sack_top"]->y(), 436, 1e-9);
    EXPECT_NEAR(s["sack_top"]->rotation(), 4 * DEG, 1e-9);
    EXPECT_NEAR(s["sack_top_front"]->rotation(), 4 * DEG, 1e-9) << "the front closes to the top's start";
    EXPECT_NEAR(s["sack"]->rotation(), 2 * DEG, 1e-9);
    EXPECT_NEAR(s["sack_tie"]->rotation(), 0, 1e-9);
}

// Hiding a closed sack adds no tween, and showing an open one adds none even when the coin count
// has changed since.
TEST(CoinSack, ASecondOpeningOrClosingChangesNothing) {
    Sack s;
    s.sack->hide();
    EXPECT_EQ(s.clock->size(), 0u);
    s.sack->show();
    const auto tweens = s.clock->size();
    s.sack->numCoins = 5;
    s.sack->show();
    EXPECT_EQ(s.clock->size(), tweens);
}

// Reset puts back the count and the height but leaves the sack's tilt and its open mark, so
// closing it still takes a hide().
TEST(CoinSack, ResetEmptiesItAndPutsItAtRestLeavingTheOpenMark) {
    Sack s;
    s.sack->numCoins = 3;
    s.sack->show();
    s.run(0.4);
    s.sack->reset();
    EXPECT_EQ(s.sack->numCoins, 0);
    EXPECT_DOUBLE_EQ(s["sack_tie"]->y(), 440);
    EXPECT_TRUE(s.sack->shown());
    EXPECT_NEAR(s["sack"]->rotation(), -9.2 * DEG, 1e-9);
}

// The range is the smaller of 300 and the room from the resting target up to TOP_MARGIN. With the
// tie at rest on 325 the target is at 260, so the range is 260 less the margin.
TEST(CoinSack, OnAShortStageTheFullRiseKeepsTheMouthOnTheStage) {
    Sack standard(0, 439 - 140);  // the shipped tie: 55 below the bottom of a 384-high stage
    EXPECT_DOUBLE_EQ(standard.sack->range(), 300);
    Sack shortStage(0, 325 - 140);  // the same on a 270-high stage
    EXPECT_DOUBLE_EQ(shortStage.sack->range(), 325 - 65 - CoinSack::TOP_MARGIN);
    shortStage.sack->numCoins = 8;
    shortStage.sack->show();
    shortStage.run(0.4);
    EXPECT_GE(shortStage.sack->trackingY(), CoinSack::TOP_MARGIN);
}

}  // namespace
}  // namespace story
