/*
 * Checks the bird's head and eyes: where the parts sit, how they turn toward a stage point, how
 * blinking and mood choose pictures, and what the head does when left idle. Each case builds a new
 * rig, so no rotation, mood or frame count carries over. Time passes only through the rig's
 * frames() and seconds(). Two settings are shared by the whole process, the frame rate and the
 * random source; the tests that change them do so before building a rig and put them back at the
 * end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/app/Statics.h"
#include "framework/utils/RandomSource.h"
#include "story/sprites/healbird/BirdModes.h"
#include "story/sprites/healbird/Head.h"
#include "story/healbird/BirdScene.h"

namespace story {
namespace {

// The base scene supplies the clock, the pictures by id and the layer. The head joins the layer so
// that stage coordinates and frame events have a parent chain to pass through.
struct HeadRig : birdtest::BirdScene {
    std::shared_ptr<Head> head;
    HeadRig() {
        head = Head::create(clock, images);
        head->setScreenW(512);
        layer->addChild(head);
    }
    bool shown(const char* id) const { return images.at(id)->visible(); }
};

TEST(Head, PartsKeepTheirPlacesAndTheHeadTurnsAboutItsPivot) {
    HeadRig r;
    EXPECT_DOUBLE_EQ(r.head->x(), 256);
    EXPECT_DOUBLE_EQ(r.head->y(), 184);
    ASSERT_EQ(r.head->numChildren(), 8);
    EXPECT_EQ(r.head->getChildAt(0), r.head->eyeLeft());
    EXPECT_EQ(r.head->getChildAt(1), r.head->eyeRight());
    EXPECT_EQ(r.head->getChildAt(2), r.head->headImg());
    EXPECT_EQ(r.head->getChildAt(7), r.head->beakShutSad());
    const char* ids[] = {"eye_white_left", "eye_pupil_right", "beak_sad_closed", "teardrop", "head"};
    const kit::Point places[] = {{218, 118}, {280, 135}, {239, 150}, {283, 146}, {256, 184}};
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        const auto& p = r.images.at(ids[i]);
        // Positions are compared on the stage, because a part's own x and y are relative to its
        // parent.
        const kit::Point at = p->parent()->localToGlobal({p->x(), p->y()});
        EXPECT_NEAR(at.x, places[i].x, 1e-9) << ids[i];
        EXPECT_NEAR(at.y, places[i].y, 1e-9) << ids[i];
    }
    EXPECT_DOUBLE_EQ(r.head->bottomY(), 184 + 100);
    EXPECT_NEAR(r.head->eyeLeft()->maxPupil(), 8, 1e-9);
}

TEST(Head, LooksTowardTheFingerByThirdsOfTheStage) {
    // With a width of 512 the thirds meet at about 170.67 and 341.33, which is why 170.66 and
    // 341.34 already turn the head. The sign flips for points above the head, and the middle third
    // leaves it straight.
    struct Case {
        double x, y, rotation;
    } cases[] = {
        {400, 300, Head::RAD}, {100, 300, -Head::RAD}, {256, 300, 0},   // below the head's lower part
        {400, 100, -Head::RAD}, {100, 100, Head::RAD}, {256, 100, 0},   // above it
        {341.34, 185, Head::RAD}, {170.66, 185, -Head::RAD},            // just past the thirds, just below
    };
    for (const auto& c : cases) {
        HeadRig r;
        r.head->look(c.x, c.y);
        EXPECT_EQ(r.head->state(), BirdModes::STATE_SELECT);
        EXPECT_NEAR(r.head->rotation(), c.rotation, 1e-12) << c.x << "," << c.y;
        // Passing false leaves the turn as it is; the plain call two lines on brings it back to 0.
        r.head->lookStraight(false);
        EXPECT_NEAR(r.head->rotation(), c.rotation, 1e-12);
        r.head->lookStraight();
        EXPECT_DOUBLE_EQ(r.head->rotation(), 0);
    }
}

TEST(Eye, PupilFollowsThePointButStaysInsideTheWhite) {
    struct Case {
        double dx, dy, px, py;
    } cases[] = {{3, 4, 3, 4}, {30, 40, 4.8, 6.4}, {-100, 0, -8, 0}, {0, 0, 0, 0}};
    // The reach is 8 units. The point (30, 40) is 50 away, so it is scaled by 8/50 to (4.8, 6.4),
    // while (3, 4) is only 5 away and is kept. A zero offset has no direction and must still give
    // (0, 0).
    for (const auto& c : cases) {
        HeadRig r;
        const auto& eye = r.head->eyeLeft();
        const kit::Point origin = eye->localToGlobal({0, 0});
        eye->look(origin.x + c.dx, origin.y + c.dy);
        EXPECT_NEAR(eye->pupil()->x(), c.px, 1e-9) << c.dx << "," << c.dy;
        EXPECT_NEAR(eye->pupil()->y(), c.py, 1e-9) << c.dx << "," << c.dy;
    }
}

TEST(Eye, BlinkClosesTheLidsOfItsMoodForATenthOfASecondsFrames) {
    struct Case {
        // The lids stay shut for a tenth of the frame rate, rounded down: 25 gives 2 frames, 60
        // gives 6 and 24 gives 2.
        int fps, closedFrames, mood;
    } cases[] = {{25, 2, BirdModes::MOOD_SAD}, {60, 6, BirdModes::MOOD_HAPPY}, {24, 2, BirdModes::MOOD_HAPPY}};
    const int savedFps = framework::Statics::FPS;
    for (const auto& c : cases) {
        framework::Statics::FPS = c.fps;
        HeadRig r;
        const auto& eye = r.head->eyeRight();
        eye->setMood(c.mood);
        eye->blink();
        // The lids are looked at before each frame runs, so they must be shut from the blink()
        // call itself and open after exactly closedFrames frames.
        for (int f = 0; f < c.closedFrames; ++f) {
            EXPECT_EQ(eye->lidsHappy()->visible(), c.mood == BirdModes::MOOD_HAPPY) << c.fps << " frame " << f;
            EXPECT_EQ(eye->lidsSad()->visible(), c.mood == BirdModes::MOOD_SAD) << c.fps << " frame " << f;
            r.frames(1);
        }
        EXPECT_FALSE(eye->lidsHappy()->visible()) << c.fps;
        EXPECT_FALSE(eye->lidsSad()->visible()) << c.fps;
        EXPECT_FALSE(eye->blinking());
    }
    framework::Statics::FPS = savedFps;
}

TEST(Head, MoodShowsOnlyAtTheNextBeakOrLids) {
    HeadRig r;
    // Setting the mood alone swaps no picture: the sad beak stays until openBeak(), and the happy
    // lids appear only with closeEyes().
    r.head->setMood(BirdModes::MOOD_HAPPY);
    EXPECT_TRUE(r.shown("beak_sad_closed"));
    EXPECT_FALSE(r.shown("beak_happy_closed"));
    EXPECT_FALSE(r.shown("eye_lids_happy_left"));
    r.head->openBeak();
    EXPECT_TRUE(r.shown("beak_happy_open"));
    EXPECT_FALSE(r.shown("beak_sad_closed"));
    r.head->closeEyes();
    EXPECT_TRUE(r.shown("eye_lids_happy_left"));
    EXPECT_FALSE(r.shown("eye_lids_sad_right"));
    r.head->openEyes();
    EXPECT_FALSE(r.shown("eye_lids_happy_left"));
    r.head->reset();
    EXPECT_EQ(r.head->mood(), BirdModes::MOOD_SAD);
    EXPECT_EQ(r.head->state(), BirdModes::STATE_IDLE);
    EXPECT_TRUE(r.shown("beak_sad_closed"));
    EXPECT_FALSE(r.shown("beak_happy_open"));
}

TEST(Head, IdlesOnlyWhileIdleBlinkingThenTiltingOrCrying) {
    struct Case {
        double draw;         // the random draw for both the next timeout and the move
        double rotation;
        bool cries;
    } cases[] = {{0.0, Head::RAD, false}, {0.5, -Head::RAD, false}, {0.9, 0, true}};
    for (const auto& c : cases) {
        // Set before the rig is built, because the head draws its first timeout while being
        // created. A draw of 0 gives 25 * 3 = 75 frames.
        framework::RandomSource::set([] { return 0.0; });  // first timeout: 3 seconds' worth
        HeadRig r;
        framework::RandomSource::set([d = c.draw] { return d; });
        EXPECT_EQ(r.head->blinkTimeout(), 75);
        // An odd angle that no idle move produces, so an unwanted move during the 200 frames below
        // would be noticed.
        r.head->setRotation(0.05);
        r.head->setState(BirdModes::STATE_CELEBRATE);
        r.frames(200);
        EXPECT_DOUBLE_EQ(r.head->rotation(), 0.05);  // no idling after a hit
        r.head->setState(BirdModes::STATE_IDLE);
        // Frames spent celebrating do not count toward the timeout: after the return to idle the
        // blink still takes 75 frames, and so is absent after 74.
        r.frames(74);
        EXPECT_FALSE(r.head->eyeLeft()->blinking());
        r.frames(1);
        EXPECT_TRUE(r.head->eyeLeft()->blinking());
        EXPECT_TRUE(r.head->eyeRight()->blinking());
        EXPECT_NEAR(r.head->rotation(), c.rotation, 1e-12) << c.draw;
        EXPECT_EQ(r.shown("teardrop"), c.cries) << c.draw;
        // The next timeout is 3 to 10 seconds' worth of frames. A draw of 0.5 gives 25 * (3 + 4) =
        // 175, and 0.9 gives 25 * (3 + 7) = 250.
        EXPECT_EQ(r.head->blinkTimeout(), 25 * (3 + static_cast<int>(c.draw * 8)));
        if (c.cries) {
            r.seconds(0.24);
            // Adding the head's y is enough to reach stage height here, since the crying head
            // stands straight.
            EXPECT_NEAR(r.images.at("teardrop")->y() + r.head->y(), 146 + 21.6, 1e-3);
            r.seconds(0.3);
            EXPECT_FALSE(r.shown("teardrop"));
            EXPECT_DOUBLE_EQ(r.images.at("teardrop")->alpha(), 1);
        }
    }
    framework::RandomSource::set({});
}

}  // namespace
}  // namespace story
