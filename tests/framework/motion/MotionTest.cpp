/*
 * Steps four small motions by hand and checks the path, the end and the clean-up of each. Twanger,
 * Jiggler and BounceX run on a juggler that the test advances, mostly by 0.04 s at a time, and
 * must leave that juggler when they are done. Wiggle has no clock and moves once per call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/evt/Events.h"
#include "framework/motion/BounceX.h"
#include "framework/motion/Jiggler.h"
#include "framework/motion/Twanger.h"
#include "framework/motion/Wiggle.h"
#include "framework/utils/ScriptedRandom.h"
#include "kit/display/Sprite.h"

using namespace framework;

TEST(Twanger, DiesAwayAfterItsStepCount) {
    // The step counts fit a swing that starts at 1 and is multiplied by the decay on each step
    // until it is under 0.0001: 0.95^179 is about 0.000103 and 0.95^180 about 0.000098, while
    // 0.85^56 is about 0.000112 and 0.85^57 about 0.000095.
    struct Case { double decay; int steps; } cases[] = {{0.95, 180}, {0.85, 57}};
    for (const auto& c : cases) {
        auto clock = kit::Juggler::create();
        auto obj = kit::Sprite::create();
        auto tw = Twanger::create(obj, clock, 1, c.decay);
        int completes = 0;
        tw->addEventListener(Events::EVT_COMPLETE, [&](kit::Event&) { ++completes; });
        tw->start();
        // A second start while running must not put the motion on the clock twice, which would
        // double its speed.
        tw->start();
        EXPECT_EQ(clock->size(), 1u);
        // Stops one step short, so the next advance is the one that must end the swing, send the
        // event and set the rotation to exactly 0.
        for (int i = 1; i < c.steps; ++i) clock->advanceTime(0.04);
        EXPECT_TRUE(tw->isTwanging()) << c.decay;
        clock->advanceTime(0.04);
        EXPECT_FALSE(tw->isTwanging());
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(clock->contains(tw.get()));
        EXPECT_DOUBLE_EQ(obj->rotation(), 0);
    }
}

TEST(Twanger, FlippedSwingMirrors) {
    auto clock = kit::Juggler::create();
    auto a = kit::Sprite::create(), b = kit::Sprite::create();
    auto ta = Twanger::create(a, clock), tb = Twanger::create(b, clock);
    tb->flipScale();
    ta->start();
    tb->start();
    for (int i = 0; i < 5; ++i) {
        clock->advanceTime(0.04);
        EXPECT_NEAR(a->rotation(), -b->rotation(), 1e-12);
    }
}

TEST(Jiggler, ShakesThenReturnsToWhereItWasMade) {
    ScriptedRandom script({0.9, 0.1, 0.3, 0.7});
    auto clock = kit::Juggler::create();
    auto obj = kit::Sprite::create();
    obj->setPosition(100, 50);
    auto j = Jiggler::create(obj);
    obj->setPosition(300, 300);  // the rest position stays where it was made
    j->jiggle(clock);
    int displaced = 0;
    // The shake lasts 15 steps, each off the rest position but by less than 1.5 in x; the
    // sixteenth puts the object back and leaves the clock.
    for (int i = 0; i < 15; ++i) {
        clock->advanceTime(0.04);
        if (obj->x() != 100 || obj->y() != 50) ++displaced;
        EXPECT_LT(std::fabs(obj->x() - 100), 1.5 + 1e-9);
    }
    EXPECT_EQ(displaced, 15);
    clock->advanceTime(0.04);
    EXPECT_DOUBLE_EQ(obj->x(), 100);
    EXPECT_DOUBLE_EQ(obj->y(), 50);
    EXPECT_FALSE(clock->contains(j.get()));
}

TEST(Jiggler, DisposedJigglerLeavesItsClockAndMovesNothing) {
    auto clock = kit::Juggler::create();
    auto obj = kit::Sprite::create();
    auto j = Jiggler::create(obj);
    j->jiggle(clock, 0);
    clock->advanceTime(0.04);
    j->dispose();
    EXPECT_FALSE(clock->contains(j.get()));
    // Moved after the dispose, so a jiggler still at work would show by pulling x away from 7.
    obj->setPosition(7, 7);
    clock->advanceTime(0.04);
    EXPECT_DOUBLE_EQ(obj->x(), 7);
}

TEST(BounceX, BouncesAndFades) {
    auto clock = kit::Juggler::create();
    auto obj = kit::Sprite::create();
    obj->setX(100);
    auto b = BounceX::create(obj, clock);
    b->start();
    clock->advanceTime(0.04);
    // The first step takes the sine of 0.35 times 10, so x is about 103.43.
    EXPECT_NEAR(obj->x(), 100 + std::sin(0.35) * 10, 1e-9);
    b->fade();
    clock->advanceTime(0.15);
    b->start();  // a start during the fade does not last
    // 0.15 and 0.2 s together are enough for the fade to reach alpha 0 and take the motion off the
    // clock.
    clock->advanceTime(0.2);
    EXPECT_DOUBLE_EQ(obj->alpha(), 0);
    EXPECT_FALSE(clock->contains(b.get()));
}

TEST(Wiggle, StaysWithinItsAmplitude) {
    auto obj = kit::Sprite::create();
    Wiggle w(obj, 0.02);
    for (int i = 0; i < 40; ++i) {
        w.wiggle();
        EXPECT_LE(std::fabs(obj->rotation()), M_PI * 0.02 + 1e-12);
    }
    // 40 calls make 20, so the counter goes up by 0.5 per call.
    EXPECT_DOUBLE_EQ(w.counter(), 20);
}
