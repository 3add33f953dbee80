#include <gtest/gtest.h>

#include "../climb_beanstalk/ClimbScene.h"
#include "framework/app/AppData.h"
#include "framework/app/Statics.h"
#include "framework/evt/Events.h"

// What the climbing-down game relies on of the climbing kit: the descent's ending (a second of frames after
// the final landing, "onReady", then the jump to the ground and "onComplete"), which a reset keeps; the
// climber counts as jumping from then until a reset; a hop on a leaf comes back onto it as a landing.
namespace story {
namespace {

using climbtest::ClimbScene;

struct Heard {
    int update = 0, deactivate = 0, ready = 0, complete = 0;
    int readyFrame = -1;
    int frame = 0;
    explicit Heard(const std::shared_ptr<Jumper>& j) {
        using framework::Events;
        j->addEventListener(Events::EVT_UPDATE, [this](kit::Event&) { ++update; });
        j->addEventListener(Events::EVT_DEACTIVATE, [this](kit::Event&) { ++deactivate; });
        j->addEventListener(Events::EVT_READY, [this](kit::Event&) {
            ++ready;
            readyFrame = frame;
        });
        j->addEventListener(Events::EVT_COMPLETE, [this](kit::Event&) { ++complete; });
    }
};

// A final leaf low on the stage and the climber dropped onto it from 100 units above, by the descent.
struct Descent {
    ClimbScene s;
    std::shared_ptr<Leaf> bottom = s.leaf("leaf_1", 200, 250);
    std::shared_ptr<Leaf> other = s.leaf("leaf_2", 200, 150, true);
    std::shared_ptr<Jumper> j;
    std::unique_ptr<Heard> heard;
    explicit Descent(int fps = 25) {
        framework::Statics::FPS = fps;
        bottom->isFinal = true;
        j = s.jumper(bottom->hitX(), bottom->hitY() - 100);
        heard = std::make_unique<Heard>(j);
    }
    ~Descent() { framework::Statics::FPS = 25; }
    // Frames until the climber stands (at most n).
    int landWithin(int n) {
        int i = 0;
        while (i < n && j->isJumping()) {
            ++heard->frame;  // the number of the frame being run
            s.frames(1);
            ++i;
        }
        return i;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++heard->frame;
            s.frames(1);
        }
    }
};

TEST(DescentKit, ReadyComesASecondOfFramesAfterTheFinalLanding) {
    for (int fps : {25, 60}) {
        SCOPED_TRACE(fps);
        Descent d(fps);
        d.j->startDescent(d.bottom, d.s.images);
        d.landWithin(100);
        ASSERT_FALSE(d.j->isJumping());
        EXPECT_EQ(d.heard->deactivate, 1);
        const int landed = d.heard->frame;
        d.frames(fps + 2);
        EXPECT_EQ(d.heard->ready, 1);
        EXPECT_EQ(d.heard->readyFrame - landed, fps);  // one clock step a frame, the frame rate's count
        EXPECT_TRUE(d.j->isJumping());                 // on its way down
    }
}

TEST(DescentKit, TheEndingJumpsToTheGroundWithEndAndStaysJumpingUntilReset) {
    Descent d;
    d.j->startDescent(d.bottom, d.s.images);
    d.landWithin(100);
    d.frames(26);
    EXPECT_TRUE(ClimbScene::soundsPlayed("end") >= 1);
    d.frames(100);
    EXPECT_EQ(d.heard->complete, 1);
    const auto& app = framework::AppData::inst();
    EXPECT_DOUBLE_EQ(d.j->trackingX(), app.stageW() * 0.5 - 110);
    EXPECT_DOUBLE_EQ(d.j->trackingY(), app.stageH() - 65);
    EXPECT_TRUE(d.j->isJumping());
    EXPECT_FALSE(ClimbScene::logged("Jumper > finish"));  // not the climb's hop
    // Jumping, so further jumps are refused.
    d.j->jumpToLeaf(d.other, d.s.images);
    d.frames(50);
    EXPECT_DOUBLE_EQ(d.j->trackingY(), app.stageH() - 65);
    d.j->reset();
    EXPECT_FALSE(d.j->isJumping());
}

TEST(DescentKit, AResetKeepsTheDescentsEnding) {
    for (bool midEnding : {false, true}) {
        SCOPED_TRACE(midEnding ? "reset while the ending waits" : "reset after the ending");
        Descent d;
        d.j->startDescent(d.bottom, d.s.images);
        d.landWithin(100);
        d.frames(midEnding ? 10 : 150);
        d.s.images->addChild(d.j);
        d.j->reset();
        d.frames(40);
        const int ready = d.heard->ready;
        // Down onto the final leaf again with a plain jump: the ending is still the jump to the ground.
        d.j->jumpToLeaf(d.bottom, d.s.images);
        d.landWithin(100);
        d.frames(150);
        EXPECT_EQ(d.heard->ready, ready + 1);
        EXPECT_FALSE(ClimbScene::logged("Jumper > finish"));
        EXPECT_DOUBLE_EQ(d.j->trackingY(), framework::AppData::inst().stageH() - 65);
    }
}

TEST(DescentKit, AHopOnALeafIsALandingBackOnTheSameLeaf) {
    Descent d;
    d.j->startDescent(d.other, d.s.images);
    d.landWithin(100);
    const int updates = d.heard->update;
    const double y = d.j->trackingY();
    d.j->jumpOnSpot(d.s.images);
    EXPECT_TRUE(d.j->isJumping());
    d.landWithin(100);
    EXPECT_EQ(d.j->parent(), d.other.get());
    EXPECT_DOUBLE_EQ(d.j->trackingY(), y);
    EXPECT_EQ(d.heard->update, updates + 1);  // the landing volumes are set again
}

}  // namespace
}  // namespace story
