/*
 * Drives the chain by hand through its scene and checks what it announces, in which order, and
 * with which position and speed. Strokes go straight to the chain's move calls with explicit time
 * stamps, while falling and picture slides advance with the scene's 0.04 s frames. The recorded
 * events are the shared evidence: tests clear them after the set-up, because setting a position
 * announces too. Later tests cover the end of the travel, the sliding pictures, the display tree
 * and disposal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ChainScene.h"

// The gate chain alone: its physics per frame, the strokes that pull it, the flick of a release, the cut to
// hundredths, the end, and how its two pictures slide and wrap inside the clipped strip.
namespace {

using gatetest::ChainScene;
using story::ChainLoop;
using story::ChainPull;

struct Release {
    const char* what;
    double start;                                  // the position the chain rests at when touched
    std::vector<std::pair<double, double>> moves;  // finger y (from 0) and time stamp
    double end;                                    // the release's time stamp
    // The count includes the landing frame itself.
    int frames;                                    // frames from the release to the landing
    double landingSpeed;
    double highest;                                // the highest position announced after the release
};

TEST(ChainPhysics, FromTheReleaseToTheLanding) {
    // A frame first adds the speed to the position, then lowers the speed by 2. The flick of 10
    // gives speed 10 / 25 * 10 = 4, so from 10 the chain passes 14, 16, 16, 14, 10 and 4, and the
    // seventh step, at -8, goes below 0 and lands. From 1999 at rest the position after n frames
    // is 1999 - n(n - 1): 19 after 45, and the 46th step, at -90, lands.
    const Release cases[] = {
        {"a tap at rest", 0, {}, 1.0, 1, 0, 0},
        {"let go at rest just below the end", 1999, {}, 1.0, 46, -90, 1999},
        {"a flick of 10 adds 10 + 8 + 6 + 4 + 2 ... at speed 4: 6", 0, {{10, 1.0}}, 1.1, 7, -8, 16},
        {"a move of 40 just before the release: the capped flick, speed 10, adds 30", 0, {{40, 1.0}}, 1.2, 14, -16, 70},
        {"the finger stood still for more than half a second: no flick", 0, {{40, 1.0}}, 1.6, 7, -12, 40},
        {"a move exactly half a second before the release still counts", 0, {{10, 1.0}}, 1.5, 7, -8, 16},
        {"only the largest recent move counts (10 of 5, 10, 2)", 0, {{5, 1.0}, {15, 1.1}, {17, 1.2}}, 1.3, 8, -10, 23},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ChainScene scene;
        if (c.start > 0) scene.chain->setYPos(c.start);
        scene.heard.clear();
        scene.stroke(0, c.moves, c.end);
        EXPECT_TRUE(scene.chain->enableMovement());
        // Drops the updates sent during the pull, so that the heights below come from the free
        // movement alone.
        scene.heard.clear();
        EXPECT_EQ(scene.framesToLanding(), c.frames);
        const auto* landing = scene.last(ChainLoop::CHAIN_START);
        ASSERT_NE(landing, nullptr);
        EXPECT_DOUBLE_EQ(landing->speed, c.landingSpeed);
        EXPECT_DOUBLE_EQ(landing->position, 0);
        // Landing clamps the position to 0, so the peak has to be gathered from the recorded
        // updates.
        double highest = 0;
        for (const auto& h : scene.heard) highest = std::max(highest, h.position);
        EXPECT_DOUBLE_EQ(std::max(highest, c.start), c.highest);
        // the landing is announced before the position update of the same step, and leaves the chain at rest
        ASSERT_GE(scene.heard.size(), 2u);
        EXPECT_EQ(scene.heard[scene.heard.size() - 2].type, ChainLoop::CHAIN_START);
        EXPECT_EQ(scene.heard.back().type, ChainLoop::UPDATE_POSITION);
        EXPECT_DOUBLE_EQ(scene.chain->speed(), 0);
        EXPECT_FALSE(scene.chain->enableMovement());
        scene.heard.clear();
        scene.frame(5);
        EXPECT_TRUE(scene.heard.empty()) << "a chain at rest stays silent";
    }
}

TEST(ChainPhysics, AResetLandsOnTheNextFrameAtSpeedZero) {
    ChainScene scene;
    scene.chain->setYPos(500);
    scene.chain->setSpeed(-30);
    scene.heard.clear();
    // The reset clears the position and the earlier speed of -30 but leaves the landing to the
    // next frame, which is why that landing carries speed 0 and not -30.
    scene.chain->reset();
    EXPECT_DOUBLE_EQ(scene.chain->yPos(), 0);
    EXPECT_TRUE(scene.heard.empty()) << "a reset announces nothing";
    scene.frame();
    ASSERT_EQ(scene.heard.size(), 2u);
    EXPECT_EQ(scene.heard[0].type, ChainLoop::CHAIN_START);
    EXPECT_DOUBLE_EQ(scene.heard[0].speed, 0);
    EXPECT_EQ(scene.heard[1].type, ChainLoop::UPDATE_POSITION);
    EXPECT_DOUBLE_EQ(scene.heard[1].position, 0);
}

TEST(ChainPhysics, SpeedsAreCapped) {
    // The bounds are lopsided: 10 upwards, and -10000 downwards, which leaves a fall over the
    // whole chain unaffected, since it lands at about -90.
    const struct { double set, read; } cases[] = {{15, 10}, {10, 10}, {4, 4}, {-5, -5}, {-20000, -10000}};
    for (const auto& c : cases) {
        ChainScene scene;
        scene.chain->setSpeed(c.set);
        EXPECT_DOUBLE_EQ(scene.chain->speed(), c.read) << c.set;
    }
}

TEST(ChainPosition, IsCutDownToHundredths) {
    // Values are cut, not rounded, so 1999.999 stays short of the end. Anything below 0.01 becomes
    // 0 and negative values are held at 0, and both count as a landing, announced before the
    // position update. Most hundredths have no exact binary form, so the cut must not take another
    // 0.01 off a value such as 22.34 that already sits on one.
    const struct { double set, read; bool lands; } cases[] = {
        {12.349, 12.34, false}, {22.34, 22.34, false}, {1999.999, 1999.99, false}, {0.01, 0.01, false},
        {0.009, 0, true},       {-0.004, 0, true},    {-35, 0, true},
    };
    for (const auto& c : cases) {
        ChainScene scene;
        scene.chain->setYPos(c.set);
        EXPECT_DOUBLE_EQ(scene.chain->yPos(), c.read) << c.set;
        EXPECT_EQ(scene.last(ChainLoop::CHAIN_START) != nullptr, c.lands) << c.set;
        ASSERT_FALSE(scene.heard.empty());
        EXPECT_EQ(scene.heard.back().type, ChainLoop::UPDATE_POSITION) << c.set;
    }
    // a position on a hundredth keeps it however often it moves on by whole units
    ChainScene scene;
    scene.chain->setYPos(12.34);
    // An error of one hundredth per call would add up to a whole unit over these 100 calls.
    for (int i = 0; i < 100; ++i) scene.chain->setYPos(scene.chain->yPos() + 10);
    EXPECT_NEAR(scene.chain->yPos(), 1012.34, 1e-9);
}

TEST(ChainStroke, OnlyDownwardMovesPullAndTheChainHoldsWhileTouched) {
    ChainScene scene;
    scene.chain->setYPos(300);
    scene.chain->setEnableMovement(true);
    scene.chain->setSpeed(-40);
    scene.chain->beginMove(100);
    EXPECT_FALSE(scene.chain->enableMovement());
    EXPECT_DOUBLE_EQ(scene.chain->speed(), 0);
    // Touching switched the movement off and cleared the speed of -40, so three frames leave the
    // position alone.
    scene.frame(3);
    EXPECT_DOUBLE_EQ(scene.chain->yPos(), 300) << "held";
    scene.chain->moveTo(80, 1.0);
    scene.chain->moveTo(60, 1.04);
    EXPECT_DOUBLE_EQ(scene.chain->yPos(), 300) << "upwards: recorded, no pull";
    // Moves are measured from the previous finger position, not from where the touch began: 60 to
    // 75 pulls 15 and 75 to 75.5 pulls 0.5, although the finger is still above its starting 100.
    scene.chain->moveTo(75, 1.08);
    scene.chain->moveTo(75.5, 1.12);
    EXPECT_DOUBLE_EQ(scene.chain->yPos(), 315.5);
    ASSERT_EQ(scene.chain->recentMoves().size(), 4u);
    // An entry holds the signed step and its time stamp, so upward steps are stored as negative
    // numbers.
    EXPECT_DOUBLE_EQ(scene.chain->recentMoves()[0].first, -20);
    EXPECT_DOUBLE_EQ(scene.chain->recentMoves()[3].second, 1.12);
    scene.chain->endMove(1.2);
    EXPECT_TRUE(scene.chain->recentMoves().empty());
    // The largest step of the last half second, 15, sets the speed as a share of the cap of 25,
    // scaled to the top speed of 10: 6 here.
    EXPECT_DOUBLE_EQ(scene.chain->speed(), 15.0 / 25 * 10);
}

TEST(ChainStroke, KeepsTheLatestFiftyMoves) {
    ChainScene scene;
    scene.chain->beginMove(0);
    for (int i = 1; i <= 60; ++i) scene.chain->moveTo(i, i * 0.01);
    ASSERT_EQ(scene.chain->recentMoves().size(), ChainPull::NUM_PREV_YS);
    // Of 60 moves the first ten have been dropped, so the oldest one left is the eleventh, stamped
    // 0.11.
    EXPECT_DOUBLE_EQ(scene.chain->recentMoves().front().second, 0.11);
}

TEST(ChainStroke, FlickWindowAndCap) {
    using Moves = std::vector<std::pair<double, double>>;
    // The pairs here are steps with their time stamps, not finger positions as in a stroke. In the
    // last case the 24 is 0.9 s old and drops out, which leaves 12 as the largest of 7, 12 and 3.
    // Upward steps are negative and cannot raise the result above 0.
    const struct { const char* what; Moves moves; double end, flick; } cases[] = {
        {"none", {}, 1, 0},
        {"only upward moves", {{-30, 0.9}}, 1, 0},
        {"a large move is capped", {{40, 0.9}}, 1, 25},
        {"older than half a second", {{20, 0.4}}, 1, 0},
        {"exactly half a second", {{20, 0.5}}, 1, 20},
        {"the largest within the window", {{24, 0.1}, {7, 0.6}, {12, 0.8}, {3, 0.95}}, 1, 12},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ChainPull::flickOf(c.moves, c.end), c.flick) << c.what;
}

TEST(ChainEnd, TheUpdateCarriesThePositionBeyondTheEndThenTheEndHoldsIt) {
    ChainScene scene;
    scene.chain->setYPos(1990);
    scene.heard.clear();
    scene.chain->beginMove(0);
    scene.chain->moveTo(25, 1.0);
    ASSERT_EQ(scene.heard.size(), 2u);
    EXPECT_EQ(scene.heard[0].type, ChainLoop::UPDATE_POSITION);
    // Listeners of the update read the raw 1990 + 25, before the position is held at 2000 for the
    // end event. Whatever follows the chain through updates therefore sees a value past the end.
    EXPECT_DOUBLE_EQ(scene.heard[0].position, 2015);
    EXPECT_EQ(scene.heard[1].type, ChainPull::CHAIN_END);
    EXPECT_DOUBLE_EQ(scene.heard[1].position, 2000);
    EXPECT_DOUBLE_EQ(scene.chain->yPos(), scene.chain->endY());
    // a finger still down goes on reaching the chain: each further pull and the release's step end it again
    scene.chain->enable(false);
    EXPECT_FALSE(scene.chain->strokeArea()->touchable());
    scene.heard.clear();
    scene.chain->moveTo(35, 1.04);
    // The pull of 10 reached 2010 and ended it once. The release finds the 25 from 0.1 s ago,
    // gives speed 10, and the next frame steps from 2000 to 2010 and ends it a second time.
    scene.chain->endMove(1.1);
    scene.frame();
    int ends = 0;
    for (const auto& h : scene.heard) ends += h.type == ChainPull::CHAIN_END;
    EXPECT_EQ(ends, 2);
}

TEST(ChainPicture, SlidesAtMostTwentyAFrame) {
    ChainScene scene;
    scene.chain->setYPos(1999);
    scene.frame();
    // The jump of 1999 is cut to one slide of 20 and the rest is dropped, not caught up later, as
    // the first slide of 0 below shows.
    EXPECT_DOUBLE_EQ(scene.picture->y(), 20);
    scene.stroke(0, {}, 1.0);
    std::vector<double> slides;
    double before = scene.picture->y();
    for (int i = 0; i < 46; ++i) {
        scene.frame();
        double d = scene.picture->y() - before;
        // A step longer than half a period can only come from a wrap. When the picture goes from
        // -710 to -730 it is put at -10, a step of +700, and taking off 720 gives back the true
        // -20.
        if (d > 360) d -= scene.chain->period();  // a wrap
        if (d < -360) d += scene.chain->period();
        slides.push_back(d);
        before = scene.picture->y();
    }
    EXPECT_DOUBLE_EQ(slides[0], 0);
    EXPECT_DOUBLE_EQ(slides[1], -2);
    EXPECT_DOUBLE_EQ(slides[9], -18);
    // From here the chain falls by 20 or more a frame and the cap holds. The last slide is smaller
    // because the chain has just 19 left to fall.
    for (std::size_t i = 10; i + 1 < slides.size(); ++i) EXPECT_DOUBLE_EQ(slides[i], -20) << i;
    EXPECT_DOUBLE_EQ(slides.back(), -19) << "the landing from 19";
}

TEST(ChainPicture, WrapsByOnePeriodAndKeepsItsCopyAlongside) {
    const double P = 720;
    // The period of 720 is 10 less than the picture's height. In the first case 715 + 10 = 725
    // passes it and becomes 5, with the copy at -715. Above -10 the copy goes one period above the
    // picture, below -10 one period below it, and at exactly -10 it is not moved.
    const struct { double pictureY, move, pictureAfter, copyBefore, copyAfter; } cases[] = {
        {715, 10, 5, 0, 5 - P},        // past one period below: back up by one
        {-715, -10, -5, 0, -5 - P},    // past one period above: down by one
        {100, 15, 115, 0, 115 - P},    // the copy one period above
        {0, -15, -15, 0, -15 + P},     // the copy one period below
        {-5, -5, -10, 123, 123},       // exactly -10: the copy stays where it is
    };
    for (const auto& c : cases) {
        ChainScene scene;
        ASSERT_DOUBLE_EQ(scene.chain->period(), P);
        scene.chain->setYPos(100);
        // Lets the first jump slide out before the pictures are placed by hand; the moves that
        // follow stay under the cap of 20, so they arrive whole.
        scene.frame();
        scene.picture->setY(c.pictureY);
        scene.chain->otherPicture()->setY(c.copyBefore);
        scene.chain->setYPos(100 + c.move);
        scene.frame();
        EXPECT_DOUBLE_EQ(scene.picture->y(), c.pictureAfter) << c.pictureY << " " << c.move;
        EXPECT_DOUBLE_EQ(scene.chain->otherPicture()->y(), c.copyAfter) << c.pictureY << " " << c.move;
    }
}

TEST(ChainPicture, ShowsThroughAClippedStripWithItsCoverOnTopAndTheTouchAreaAbove) {
    ChainScene scene;
    const auto& strip = scene.chain->strip();
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->mask(), scene.chain->clip());
    // -5 centres the 38-wide mask on the 28-wide picture: (28 - 38) / 2.
    EXPECT_DOUBLE_EQ(scene.chain->clip()->x(), -5);
    EXPECT_DOUBLE_EQ(scene.chain->clip()->y(), -5);
    EXPECT_DOUBLE_EQ(scene.chain->clip()->quadWidth(), ChainScene::MASK_W);
    EXPECT_DOUBLE_EQ(scene.chain->clip()->quadHeight(), ChainScene::STAGE_H);
    ASSERT_EQ(strip->numChildren(), 3);
    EXPECT_EQ(strip->getChildAt(0), scene.chain->otherPicture());
    EXPECT_EQ(strip->getChildAt(1), scene.picture);
    EXPECT_EQ(strip->getChildAt(2), scene.cover);
    EXPECT_DOUBLE_EQ(scene.cover->x(), 0);
    EXPECT_DOUBLE_EQ(scene.cover->y(), 0);
    EXPECT_EQ(scene.region->parent(), nullptr) << "the mask region leaves its layer";
    EXPECT_DOUBLE_EQ(scene.chain->otherPicture()->y(), 720);
    const auto& area = scene.chain->strokeArea();
    EXPECT_EQ(scene.chain->getChildAt(-1), area);
    // The area reaches 20 units beyond the picture on either side, and an alpha of 0 keeps it
    // unseen while it stays touchable.
    EXPECT_DOUBLE_EQ(area->x(), -20);
    EXPECT_DOUBLE_EQ(area->y(), -20);
    EXPECT_DOUBLE_EQ(area->quadWidth(), ChainScene::PICTURE_W + 40);
    EXPECT_DOUBLE_EQ(area->quadHeight(), ChainScene::PICTURE_H - 80);
    EXPECT_DOUBLE_EQ(area->alpha(), 0);
    EXPECT_TRUE(area->touchable());
}

TEST(ChainLifecycle, DisposalLeavesTheScreensItemsAndTheClock) {
    ChainScene scene;
    // The scene's destructor disposes the chain once more, so a second call has to be harmless.
    scene.chain->dispose();
    EXPECT_FALSE(scene.clock->contains(scene.chain.get()));
    EXPECT_EQ(scene.picture->parent(), nullptr);
    EXPECT_EQ(scene.cover->parent(), nullptr);
    EXPECT_FALSE(scene.picture->isDisposed());
    EXPECT_FALSE(scene.cover->isDisposed());
    EXPECT_EQ(scene.chain->strokeArea(), nullptr);
}

}  // namespace
