/*
 * Plays touches on a small stage and reads back where the can goes, which way it pours and what it
 * reports. A touch passes through the TouchProcessor to the can, which keeps its distance from the
 * finger, holds itself within limits and picks its side by the middle of the stage. Letting go
 * brings it down to its resting height. The clock is needed only for the pause between glugs, and
 * glugs are counted from the log, which all scenes share.
 */
#include <gtest/gtest.h>

#include "story/StoryTestSupport.h"
#include "framework/app/AppData.h"
#include "framework/app/Statics.h"
#include "framework/evt/Events.h"
#include "kit/core/Juggler.h"
#include "kit/display/Sprite.h"
#include "kit/display/Stage.h"
#include "kit/input/TouchProcessor.h"
#include "kit/runtime/Log.h"
#include "story/sprites/water/WateringCan.h"

using story::WateringCan;

namespace {

// A 96 x 72 can with its top-left at (20, 62) on a 512 x 384 stage, its 70 x 12 shadow on the grass below.
struct CanScene {
    std::shared_ptr<kit::Stage> stage = kit::Stage::create(512, 384);
    std::shared_ptr<kit::Sprite> layer = kit::Sprite::create();
    story::DisplayTable images;
    std::shared_ptr<kit::Juggler> clock = kit::Juggler::create();
    std::shared_ptr<WateringCan> can;
    // Declared after stage, since members are initialised in that order and this one is made from
    // it.
    kit::TouchProcessor touches{stage};
    int presses = 0, releases = 0;

    CanScene() {
        kit::Log::inst().setEcho(false);
        // Emptied for each scene, because glugs counts lines in the one shared log and would
        // include those of earlier scenes.
        kit::Log::inst().clear();
        framework::AppData::inst().stageSize(512, 384);
        stage->addChild(layer);
        images["watering_can"] = storytest::picture("watering_can", 20, 62, 96, 72);
        images["can_shadow"] = storytest::picture("can_shadow", 33, 140, 70, 12);
        // The pictures lie on the layer at their described places before the can is made from
        // them; afterwards they are the can's children, shadow first.
        for (auto& [id, img] : images) layer->addChild(img);
        can = WateringCan::create(images);
        layer->addChild(can);
        clock->add(can);
        can->addEventListener(framework::Events::EVT_PRESS, [this](kit::Event&) { ++presses; });
        can->addEventListener(framework::Events::EVT_RELEASE, [this](kit::Event&) { ++releases; });
    }
    // Measured in the layer, not in the can, so the result would change if the shadow moved along
    // with the can.
    double shadowTopOnScreen() const {
        return can->shadow()->getBounds(layer.get()).y;
    }
    int glugs() const {
        int n = 0;
        for (const auto& line : kit::Log::inst().lines())
            if (line.find("glug_") != std::string::npos) ++n;
        return n;
    }
};

}  // namespace

TEST(WateringCan, RestsAtItsDescribedPlaceWithTheShadowBelowIt) {
    CanScene s;
    // The can's position is its picture's centre: 20 + 96 / 2 = 68 and 62 + 72 / 2 = 98.
    EXPECT_DOUBLE_EQ(s.can->x(), 68);
    EXPECT_DOUBLE_EQ(s.can->y(), 98);
    EXPECT_DOUBLE_EQ(s.can->restY(), 98);
    EXPECT_EQ(s.can->getChildIndex(s.can->shadow().get()), 0);
    EXPECT_EQ(s.can->getChildIndex(s.can->can().get()), 1);
    kit::Rectangle shadow = s.can->shadow()->getBounds(s.layer.get());
    EXPECT_DOUBLE_EQ(shadow.x, 33);
    EXPECT_DOUBLE_EQ(shadow.y, 140);
    EXPECT_EQ(s.can->flip(), 1);
    EXPECT_DOUBLE_EQ(s.can->spoutX(), 68 + 40);
    EXPECT_DOUBLE_EQ(s.can->splashX(), 68 + 92);
    EXPECT_DOUBLE_EQ(s.can->spoutOffsetY(), 11);
}

TEST(WateringCan, FollowsTheFingerWithinItsLimitsAndPoursTowardTheMiddle) {
    // Picked up at its centre (68, 98), so the can's centre follows the finger.
    struct Case {
        double fx, fy;
        double x, y;
        int flip;
    } cases[] = {
        {200, 60, 200, 60, 1},
        {300, 60, 300, 60, -1},
        {256, 60, 256, 60, -1},        // exactly mid-stage pours to the left
        {255.9, 60, 255.9, 60, 1},
        {200, 300, 200, 98, 1},        // never below its resting height
        {200, 5, 200, 46, 1},          // top edge 10 units below the top
        {2, 60, 24, 60, 1},            // a quarter of its width may stick out
        {510, 60, 512 - 24, 60, -1},
    };
    for (const Case& c : cases) {
        CanScene s;
        s.touches.beginTouch(1, 68, 98);
        s.touches.moveTouch(1, c.fx, c.fy);
        EXPECT_DOUBLE_EQ(s.can->x(), c.x) << c.fx << "," << c.fy;
        EXPECT_DOUBLE_EQ(s.can->y(), c.y) << c.fx << "," << c.fy;
        EXPECT_EQ(s.can->flip(), c.flip) << c.fx;
        EXPECT_DOUBLE_EQ(s.can->can()->scaleX(), c.flip) << c.fx;
        // The tilt changes sign with the side, so the spout dips toward the middle from either
        // half.
        EXPECT_DOUBLE_EQ(s.can->can()->rotation(), 0.436 * c.flip) << c.fx;
        EXPECT_DOUBLE_EQ(s.can->splashX(), c.x + 92 * c.flip) << c.fx;
        EXPECT_DOUBLE_EQ(s.shadowTopOnScreen(), 140) << "the shadow stays on the ground";
    }
}

TEST(WateringCan, KeepsTheTouchedSpotUnderTheFingerAndComesDownWhereItIsLetGo) {
    CanScene s;
    s.touches.beginTouch(1, 80, 110);  // 12 right of and 12 below the centre
    EXPECT_EQ(s.presses, 1);
    EXPECT_DOUBLE_EQ(s.can->can()->rotation(), 0.436);
    s.touches.moveTouch(1, 150, 80);
    // The 12 units between finger and centre are kept: 150 - 12 = 138 and 80 - 12 = 68.
    EXPECT_DOUBLE_EQ(s.can->x(), 138);
    EXPECT_DOUBLE_EQ(s.can->y(), 68);
    s.touches.endTouch(1, 150, 80);
    EXPECT_EQ(s.releases, 1);
    // Only the height goes back to rest; x stays where the finger left it.
    EXPECT_DOUBLE_EQ(s.can->x(), 138);
    EXPECT_DOUBLE_EQ(s.can->y(), 98);
    EXPECT_DOUBLE_EQ(s.can->can()->rotation(), 0);
    EXPECT_DOUBLE_EQ(s.shadowTopOnScreen(), 140);
}

TEST(WateringCan, PutDownWhileHeldIgnoresTheRestOfThatTouch) {
    CanScene s;
    s.touches.beginTouch(1, 68, 98);
    s.touches.moveTouch(1, 200, 60);
    // dropCan ends the hold without EVT_RELEASE, and the finger's later lift does not send it
    // either.
    s.can->dropCan();
    EXPECT_FALSE(s.can->held());
    s.touches.moveTouch(1, 300, 50);
    s.touches.endTouch(1, 300, 50);
    EXPECT_DOUBLE_EQ(s.can->x(), 200);
    EXPECT_DOUBLE_EQ(s.can->y(), 98);
    EXPECT_EQ(s.releases, 0);
    // Touched at x 200, where the can was put down, not at its first place.
    s.touches.beginTouch(2, 200, 98);  // a new touch picks it up again
    EXPECT_EQ(s.presses, 2);
    EXPECT_TRUE(s.can->held());
}

TEST(WateringCan, SwingingSidewaysGlugsAtMostOncePerTwoSeconds) {
    struct Case {
        double dx;
        int glugs;
    } cases[] = {{15, 0}, {-15, 0}, {15.1, 1}, {-15.1, 1}, {40, 1}};
    for (const Case& c : cases) {
        CanScene s;
        s.touches.beginTouch(1, 100, 80);
        s.touches.moveTouch(1, 100 + c.dx, 80);
        EXPECT_EQ(s.glugs(), c.glugs) << c.dx;
    }
    CanScene s;
    s.touches.beginTouch(1, 100, 80);
    s.touches.moveTouch(1, 140, 80);
    const int lockout = 2 * framework::Statics::FPS;
    // One frame short of the lockout, so the 40-unit swing back stays silent. The single frame
    // after it ends the lockout, and the next swing of the same size is heard.
    for (int i = 0; i < lockout - 1; ++i) s.clock->advanceTime(0.04);
    s.touches.moveTouch(1, 100, 80);
    EXPECT_EQ(s.glugs(), 1);
    s.clock->advanceTime(0.04);
    s.touches.moveTouch(1, 140, 80);
    EXPECT_EQ(s.glugs(), 2);
}

TEST(WateringCan, DragOffTakesNoTouches) {
    CanScene s;
    s.can->enableDrag(false);
    s.touches.beginTouch(1, 68, 98);
    EXPECT_EQ(s.presses, 0);
    s.can->enableDrag(true);
    // Switched on twice on purpose: one touch must still give a single press.
    s.can->enableDrag(true);
    s.touches.beginTouch(2, 68, 98);
    EXPECT_EQ(s.presses, 1);
}
