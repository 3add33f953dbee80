/*
 * Steps the pulse by hand with chosen time spans and reads the target's opacity after each step,
 * then lets a juggler run the fade-out tween to its end. The pulse drives a quad it does not own,
 * so disposing of the pulse leaves the quad alive.
 */
#include <gtest/gtest.h>

#include "kit/core/Juggler.h"
#include "kit/display/Quad.h"
#include "story/sprites/PulseAlpha.h"

using story::PulseAlpha;

TEST(PulseAlpha, RisesAndFallsBetweenTheBoundsAtItsSpeed) {
    auto glow = kit::Quad::create(10, 10);
    glow->setAlpha(0.5);
    auto pulse = PulseAlpha::create(glow);
    EXPECT_DOUBLE_EQ(pulse->change(), -1.25);  // not transparent: falls first
    pulse->init(40, 60);
    EXPECT_DOUBLE_EQ(glow->alpha(), 0);
    EXPECT_DOUBLE_EQ(glow->x(), 40);
    EXPECT_TRUE(glow->visible());
    // Clamping makes the bounds exact, so the pulse turns there.
    struct Step { double dt, alpha; } steps[] = {{0.4, 0.5}, {0.4, 1}, {0.4, 0.5}, {0.8, 0}, {0.4, 0.5}};
    for (const auto& s : steps) {
        // At 1.25 a second, 0.4 s moves the opacity by 0.5. The 0.8 s step would reach -0.5 and is
        // held at 0.
        pulse->advanceTime(s.dt);
        EXPECT_NEAR(glow->alpha(), s.alpha, 1e-9);
    }
}

TEST(PulseAlpha, FadeOutTakesTwiceTheOpacityInSeconds) {
    auto clock = kit::Juggler::create();
    auto glow = kit::Quad::create(10, 10);
    glow->setAlpha(0.5);
    auto pulse = PulseAlpha::create(glow);
    auto tween = pulse->fadeOut(*clock);
    ASSERT_TRUE(tween);
    EXPECT_DOUBLE_EQ(tween->totalTime(), 1);
    clock->advanceTime(1);
    EXPECT_DOUBLE_EQ(glow->alpha(), 0);
    pulse->dispose();
    EXPECT_EQ(pulse->target(), nullptr);
    pulse->advanceTime(1);  // nothing to drive
    EXPECT_FALSE(glow->isDisposed());
}
