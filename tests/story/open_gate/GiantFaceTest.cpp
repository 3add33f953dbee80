/*
 * Steps a clock in 0.04 s frames and samples the face's position during one peek. The hidden place
 * is derived from the shown one when the giant is built, so the picture must be positioned first.
 * One test follows a peek to its end, the other disposes the giant during the pause.
 */
#include <gtest/gtest.h>

#include "framework/sprites/ClickImg.h"
#include "kit/core/Juggler.h"
#include "kit/textures/Texture.h"
#include "story/sprites/open_gate/GiantFace.h"

// The giant's face: hidden left of and below its shown place, out in 0.9 s, 1.6 s at the window, back in 0.9 s.
namespace {

TEST(GiantFace, PeeksOutLingersAndHidesAgain) {
    auto clock = kit::Juggler::create();
    auto face = framework::ClickImg::create(kit::Texture::empty(60, 40));
    face->setPosition(100, 50);
    auto giant = std::make_shared<story::GiantFace>(face, clock);
    EXPECT_DOUBLE_EQ(face->x(), 40);
    EXPECT_DOUBLE_EQ(face->y(), 50 + 0.7 * 40);
    giant->show();
    double t = 0;
    auto runTo = [&](double until) {
        // The tolerance keeps rounding in the summed steps from adding a frame.
        while (t + 1e-9 < until) {
            clock->advanceTime(0.04);
            t += 0.04;
        }
    };
    runTo(0.44);
    EXPECT_GT(face->x(), 70) << "easing out: more than half way at half time";
    EXPECT_LT(face->x(), 100);
    runTo(0.92);
    EXPECT_DOUBLE_EQ(face->x(), 100);
    EXPECT_DOUBLE_EQ(face->y(), 50);
    runTo(1.2);
    EXPECT_TRUE(giant->lingering());
    runTo(2.4);
    EXPECT_DOUBLE_EQ(face->x(), 100) << "still at the window";
    runTo(2.8);
    EXPECT_FALSE(giant->lingering());
    EXPECT_LT(face->x(), 100) << "on its way back";
    // At 2.8 s the return is 0.3 s old; an even pace would already be at 80.
    EXPECT_GT(face->x(), 85) << "easing in: slow at first";
    runTo(3.6);
    EXPECT_DOUBLE_EQ(face->x(), 40);
    EXPECT_DOUBLE_EQ(face->y(), 78);
    EXPECT_FALSE(clock->containsTweens(face.get()));
    giant->dispose();
}

TEST(GiantFace, DisposalStopsAPeekUnderWay) {
    auto clock = kit::Juggler::create();
    auto face = framework::ClickImg::create(kit::Texture::empty(60, 40));
    face->setPosition(100, 50);
    auto giant = std::make_shared<story::GiantFace>(face, clock);
    giant->show();
    for (int i = 0; i < 30; ++i) clock->advanceTime(0.04);
    ASSERT_TRUE(giant->lingering());
    giant->dispose();
    EXPECT_FALSE(giant->lingering());
    // These 4 seconds outlast the rest of the peek, so a surviving timer or tween would move the
    // face.
    const double x = face->x();
    for (int i = 0; i < 100; ++i) clock->advanceTime(0.04);
    EXPECT_DOUBLE_EQ(face->x(), x);
}

}  // namespace
