/*
 * Builds the head from pictures laid out by the fixture and drives it on a juggler that moves when
 * run() turns it. Tests call show() and the moods on the head, or blink() and look() on one eye,
 * and read the result from the pictures the head has gathered. The mood and eye tests leave out
 * show(), since the faces work before the rise as well. The activation event is counted to tell a
 * finished rise from one that was cut off.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/evt/Events.h"
#include "kit/core/Juggler.h"
#include "kit/display/Quad.h"
#include "kit/runtime/Log.h"
#include "story/sprites/steal_coins/GiantHead.h"
#include "TestPictures.h"

// The giant's head: its rise, its moods and their timings, blinks and glances, and eyes that follow a point.
namespace story {
namespace {

struct Giant {
    Giant() {
        kit::Log::inst().setEcho(false);
        // All pictures start alike, then those whose movement is measured get places of their own.
        // This comes before the head is created, because the tests expect the face to return to
        // these places.
        for (const char* id : GiantHead::PICTURES) images[id] = steal_coins_test::picture(id, 100, 100, 40, 30);
        images["giant_pupil_l"] = steal_coins_test::picture("giant_pupil_l", 140, 190, 20, 20);
        images["giant_pupil_r"] = steal_coins_test::picture("giant_pupil_r", 232, 190, 20, 20);
        images["giant_eyelid_tl"]->setY(150);
        images["giant_eyelid_bl"]->setY(230);
        images["giant_eyebrow_l"]->setY(160);
        images["giant_eyebrow_r"]->setY(160);
        images["giant_eyebrow_r"]->setScaleX(-1);
        images["giant_mouth_open_l"]->setVisible(false);
        images["giant_mouth_open_r"]->setVisible(false);
        head = GiantHead::create(images, clock, 384);
        head->addEventListener(framework::Events::EVT_ACTIVATE, [this](kit::Event&) { ++activations; });
    }
    void run(double seconds) {
        // Rounded to whole steps, so a quotient that falls just under a whole number does not lose
        // its last step; 0.2 s gives five.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.04)); ++i) clock->advanceTime(0.04);
    }
    const std::shared_ptr<kit::DisplayObject>& operator[](const char* id) { return images.at(id); }
    bool mouthOpen() { return images["giant_mouth_open_l"]->visible() && !images["giant_mouth_l"]->visible(); }

    DisplayTable images;
    std::shared_ptr<kit::Juggler> clock = kit::Juggler::create();
    std::shared_ptr<GiantHead> head;
    int activations = 0;
};

TEST(GiantHead, ItGathersItsPicturesAboveBackingQuadsAndWaitsHiddenBelowTheStage) {
    Giant g;
    EXPECT_EQ(g.head->numChildren(), 19);
    auto quad = std::dynamic_pointer_cast<kit::Quad>(g.head->getChildAt(0));
    ASSERT_TRUE(quad);
    EXPECT_EQ(quad->color(), GiantHead::BACKING_COLOUR);
    // The pupil of 20 is centred on 150, 200, and the quad covers 10 more on each side, which is
    // as far as the pupil can move when it follows a point.
    EXPECT_DOUBLE_EQ(quad->width(), 40);
    EXPECT_DOUBLE_EQ(quad->height(), 40);
    EXPECT_DOUBLE_EQ(quad->x(), 130);
    EXPECT_DOUBLE_EQ(quad->y(), 180);
    EXPECT_EQ(g.head->getChildAt(1), g["giant_pupil_l"]);
    EXPECT_EQ(g.head->getChildAt(-1), g["giant_eyebrow_r"]);
    EXPECT_DOUBLE_EQ(g["giant_pupil_l"]->x(), 150) << "the pupil turns about its centre and keeps its place";
    EXPECT_DOUBLE_EQ(g["giant_pupil_l"]->pivotX(), 10);
    EXPECT_DOUBLE_EQ(g.head->y(), 384);
    EXPECT_FALSE(g.head->visible());
    EXPECT_FALSE(g.head->isShown);
}

TEST(GiantHead, ItRisesInOneSecondThenIsShownOnce) {
    Giant g;
    g.head->show();
    EXPECT_TRUE(g.head->visible());
    // 24 steps end just short of the one-second rise, and the two below pass it.
    g.run(0.96);
    EXPECT_FALSE(g.head->isShown);
    g.run(0.08);
    EXPECT_TRUE(g.head->isShown);
    EXPECT_DOUBLE_EQ(g.head->y(), -40);
    EXPECT_EQ(g.activations, 1);
    EXPECT_GE(g.head->blinkTarget(), 2);
    EXPECT_LE(g.head->blinkTarget(), 6);
}

TEST(GiantHead, AResetDuringTheRiseKeepsItHiddenAndSendsNothing) {
    Giant g;
    g.head->show();
    g.run(0.5);
    g.head->reset();
    g.run(1.5);
    EXPECT_DOUBLE_EQ(g.head->y(), 384);
    EXPECT_FALSE(g.head->visible());
    EXPECT_FALSE(g.head->isShown);
    EXPECT_EQ(g.activations, 0);
}

TEST(GiantHead, TheAngryFaceLastsTwoSecondsAfterTheLastAngryCall) {
    Giant g;
    g.head->angry();
    g.run(0.2);
    EXPECT_NEAR(g["giant_eyebrow_l"]->rotation(), 0.26, 1e-9);
    EXPECT_NEAR(g["giant_eyebrow_r"]->rotation(), -0.26, 1e-9) << "the mirrored brow turns the other way";
    EXPECT_TRUE(g.mouthOpen());
    g.run(1.3);
    // Called about 1.5 s in, this restarts the countdown: the face is still angry some 3.4 s after
    // the first call and idle 2.04 s after the second.
    g.head->angry();
    g.run(1.92);
    EXPECT_EQ(g.head->eyeLeft()->state(), GiantEye::STATE_ANGRY) << "1.92 s after the second call";
    g.run(0.12);
    EXPECT_EQ(g.head->eyeLeft()->state(), GiantEye::STATE_IDLE);
    EXPECT_FALSE(g.mouthOpen());
    g.run(0.2);
    EXPECT_NEAR(g["giant_eyebrow_l"]->rotation(), 0, 1e-9);
}

// Worry changes the face but leaves the angry countdown to run out, so about 2.1 s after angry()
// the eyes are idle.
TEST(GiantHead, AWorriedFaceDuringTheAngryCountdownStillEndsIdle) {
    Giant g;
    g.head->angry();
    g.run(1);
    g.head->worried();
    g.run(1.1);
    EXPECT_EQ(g.head->eyeLeft()->state(), GiantEye::STATE_IDLE);
    EXPECT_FALSE(g.head->angryRunning());
}

TEST(GiantHead, AWorriedFaceOpensTheEyesWideAndTheMouthShutsByItselfAfterThreeSeconds) {
    Giant g;
    g.head->worried();
    g.run(0.2);
    EXPECT_NEAR(g["giant_eyelid_tl"]->y(), 110, 1e-9);
    EXPECT_NEAR(g["giant_eyelid_bl"]->y(), 270, 1e-9);
    EXPECT_NEAR(g["giant_eyebrow_l"]->y(), 120, 1e-9);
    EXPECT_TRUE(g.mouthOpen());
    // 2.96 s after the call the mouth is still open, and at 3.04 s it is shut.
    g.run(2.76);
    EXPECT_TRUE(g.mouthOpen());
    g.run(0.08);
    EXPECT_FALSE(g.mouthOpen());
    EXPECT_NEAR(g["giant_eyelid_tl"]->y(), 110, 1e-9) << "the eyes stay wide";
    EXPECT_NEAR(g["giant_eyebrow_l"]->y(), 120, 1e-9);
}

// Lids at 150 and 230 both close by 30, to 180 and 200. A worried eye closes to the same places
// but reopens to 110, and its pupil stays at 150 instead of glancing 5 aside.
TEST(GiantEye, ABlinkEndsInAGlanceOnlyWhileIdleAndReopensTheLidsForTheMood) {
    struct Case { bool worried; int dir; double pupilDx; double topAfter; } cases[] = {
        {false, GiantEye::LOOK_LEFT, -5, 150}, {false, GiantEye::LOOK_RIGHT, 5, 150},
        {false, GiantEye::LOOK_CENTRE, 0, 150}, {true, GiantEye::LOOK_LEFT, 0, 110}};
    for (const auto& k : cases) {
        Giant g;
        auto& eye = g.head->eyeLeft();
        if (k.worried) {
            eye->worried();
            g.run(0.2);
        }
        eye->blink(k.dir);
        g.run(0.16);
        EXPECT_NEAR(g["giant_eyelid_tl"]->y(), 180, 1e-9) << "closed: 30 in";
        EXPECT_NEAR(g["giant_eyelid_bl"]->y(), 200, 1e-9);
        g.run(0.2);
        EXPECT_NEAR(g["giant_eyelid_tl"]->y(), k.topAfter, 1e-9) << k.dir;
        EXPECT_NEAR(g["giant_pupil_l"]->x(), 150 + k.pupilDx, 1e-9) << k.dir << (k.worried ? " worried" : "");
    }
}

TEST(GiantEye, ThePupilFollowsAPointWithinItsRadius) {
    Giant g;
    auto& eye = g.head->eyeLeft();
    // Around the rest place 150, 200 the pupil may move 10: 156, 208 is exactly 10 away and is
    // reached, while 1000, 200 is pulled back to 160, 200.
    struct Case { double x, y; double px, py; } cases[] = {
        {150, 200, 150, 200}, {153, 204, 153, 204}, {150, 0, 150, 190}, {1000, 200, 160, 200}, {156, 208, 156, 208}};
    for (const auto& k : cases) {
        eye->look(k.x, k.y);
        EXPECT_NEAR(g["giant_pupil_l"]->x(), k.px, 1e-9) << k.x << "," << k.y;
        EXPECT_NEAR(g["giant_pupil_l"]->y(), k.py, 1e-9) << k.x << "," << k.y;
    }
    // The head adds 40 to y, turning 164 into 204. That is the offset of its shown place, although
    // this head has not risen and still stands at 384.
    g.head->look(150 + 3, 200 - 40 + 4);
    EXPECT_NEAR(g["giant_pupil_l"]->x(), 153, 1e-9) << "the head adds its shown offset";
    EXPECT_NEAR(g["giant_pupil_l"]->y(), 204, 1e-9);
}

}  // namespace
}  // namespace story
