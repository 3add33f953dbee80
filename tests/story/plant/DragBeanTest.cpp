/*
 * Checks a draggable bean on its own, without the planting screen: how it is put together, its
 * snap distance, placing and resetting, shaking, flying home, touch and disposal. Each test makes
 * its own BeanScene, which supplies the stage, the layers, a touch processor and a private clock.
 * Time passes only when a test advances that clock, so positions can be checked frame by frame. A
 * bean needs startPosition before its home, size or snap distance mean anything, and
 * targetPosition before its own hollow can be hit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "framework/evt/Events.h"
#include "framework/sprites/ClickImg.h"
#include "kit/display/Sprite.h"
#include "kit/display/Stage.h"
#include "kit/input/TouchProcessor.h"
#include "kit/runtime/Log.h"
#include "kit/textures/Texture.h"
#include "story/sprites/plant/DragBean.h"

namespace story {
namespace {

// The picture has a size but no artwork, since the tests only look at geometry and visibility.
// Starting hidden lets them tell which pictures the bean itself switches on.
std::shared_ptr<framework::ClickImg> picture(double x, double y, double w, double h) {
    auto img = framework::ClickImg::create(kit::Texture::empty(w, h));
    img->setPosition(x, y);
    img->setVisible(false);  // the description builds them hidden
    return img;
}

// A stage with an image layer (where the hollows stay) and a bean holder above it, as the screen has them.
struct BeanScene {
    // The stage must stay declared before touches: members are initialised in declaration order,
    // and the touch processor is constructed from it.
    std::shared_ptr<kit::Stage> stage = kit::Stage::create(512, 384);
    std::shared_ptr<kit::Sprite> images = kit::Sprite::create();
    std::shared_ptr<kit::Sprite> holder = kit::Sprite::create();
    std::shared_ptr<kit::Juggler> clock = kit::Juggler::create();
    kit::TouchProcessor touches{stage};

    BeanScene() {
        kit::Log::inst().setEcho(false);
        stage->addChild(images);
        stage->addChild(holder);
    }
    // A 64 x 44 bean with its faces at (11, 2) from its top-left corner, like the shipped art.
    std::shared_ptr<DragBean> bean(int index = 1) {
        auto target = picture(0, 0, 64, 44);
        // The hollow is put in the image layer before the bean is made and must still be there
        // afterwards, so dragging the bean does not carry its hollow along.
        images->addChild(target);
        auto b = DragBean::create(picture(0, 0, 64, 44), picture(0, 0, 64, 44), target, picture(11, 2, 42, 30),
                                  picture(11, 2, 42, 30));
        b->index = index;
        b->setJuggler(clock);
        // The flight home is timed against this width: 512 units take 0.25 s.
        b->setStageWidth(512);
        holder->addChild(b);
        return b;
    }
    // Steps the clock in frames of 0.04 s, so 25 frames make one second.
    void frames(int n) {
        for (int i = 0; i < n; ++i) clock->advanceTime(0.04);
    }
};

TEST(DragBean, BuildsInnerSpriteWithFacesCentredAndStaysHidden) {
    BeanScene s;
    auto b = s.bean();
    ASSERT_EQ(b->numChildren(), 2);
    EXPECT_EQ(b->getChildAt(0), b->shadow());
    EXPECT_EQ(b->getChildAt(1), b->inner());
    ASSERT_EQ(b->inner()->numChildren(), 3);
    auto face = b->inner()->getChildAt(1);
    auto giggle = b->inner()->getChildAt(2);
    // The inner sprite has its origin at the middle of the 64 x 44 bean, so pictures shift by half
    // that size: 11 - 32 = -21 across and 2 - 22 = -20 down.
    EXPECT_DOUBLE_EQ(face->x(), 11 - 32);
    EXPECT_DOUBLE_EQ(face->y(), 2 - 22);
    EXPECT_DOUBLE_EQ(b->shadow()->x(), 6);
    EXPECT_DOUBLE_EQ(b->shadow()->y(), 6);
    EXPECT_FALSE(b->visible());
    EXPECT_TRUE(b->inner()->getChildAt(0)->visible());
    EXPECT_TRUE(face->visible());
    EXPECT_FALSE(giggle->visible());
    EXPECT_FALSE(b->target()->visible());
    EXPECT_EQ(b->target()->parent(), s.images.get());
}

// The shadow's offset of 6 is not scaled with the bean. At half size the width is 32 + 6 = 38,
// which gives 19 and not half of 35. A quarter turn only swaps the sides, so the larger one is
// still 64 + 6 = 70.
TEST(DragBean, SnapDistanceIsHalfTheLargerSideOfBeanAndShadow) {
    struct Case {
        double scale, tilt, snap;
    } cases[] = {
        {1, 0, 35},                          // 70 x 50 with the shadow 6 right and down
        {0.5, 0, 19},                        // 38 x 28
        {1, std::numbers::pi / 2, 35},       // 50 x 70 once turned a quarter
    };
    for (const auto& c : cases) {
        BeanScene s;
        auto b = s.bean();
        b->startPosition(200, 76.8, c.scale, c.tilt);
        EXPECT_TRUE(b->visible());
        EXPECT_NEAR(b->snapDistance(), c.snap, 1e-9) << c.scale << " " << c.tilt;
        EXPECT_DOUBLE_EQ(b->x(), 200);
        EXPECT_DOUBLE_EQ(b->y(), 76.8);
        // The hollow takes the bean's size and tilt and stays centred on its place.
        b->targetPosition(300, 250);
        EXPECT_TRUE(b->target()->visible());
        auto tb = b->target()->getBounds(s.images.get());
        EXPECT_NEAR(tb.x + tb.width / 2, 300, 1e-9);
        EXPECT_NEAR(tb.y + tb.height / 2, 250, 1e-9);
        // The bean itself is still at scale 1 here, so the inner sprite's bounds in the bean's
        // space can be compared directly with the hollow's bounds in the image layer.
        auto ib = b->inner()->getBounds(b.get());
        EXPECT_NEAR(tb.width, ib.width, 1e-9);
        EXPECT_NEAR(tb.height, ib.height, 1e-9);
    }
}

// The distance is measured in a straight line and the limit itself is a miss. An offset of (21,
// 28) is exactly 35 away and fails, while (20, 28) is about 34.4 away and hits.
TEST(DragBean, HitOnlyStrictlyWithinTheSnapDistance) {
    BeanScene s;
    auto b = s.bean(1);
    auto other = s.bean(2);
    b->startPosition(100, 76.8, 1, 0);  // snap 35
    other->startPosition(300, 76.8, 1, 0);
    b->targetPosition(200, 250);
    struct Case {
        double dx, dy;
        bool hit;
    } cases[] = {{0, 0, true}, {34.999, 0, true}, {35, 0, false}, {0, -35, false}, {21, 28, false}, {20, 28, true}};
    for (const auto& c : cases) {
        b->setPosition(200 + c.dx, 250 + c.dy);
        EXPECT_EQ(b->isHit(), c.hit) << c.dx << "," << c.dy;
        // checkHit asks whether another bean lies on this bean's hollow. The other bean stands in
        // the same spot, yet its own isHit stays false because its hollow was never moved there.
        other->setPosition(200 + c.dx, 250 + c.dy);
        EXPECT_EQ(b->checkHit(*other), c.hit) << c.dx << "," << c.dy;
        EXPECT_FALSE(other->isHit());
    }
}

TEST(DragBean, SnapPlacesOnTheHollowAndResetSendsItBackWhole) {
    BeanScene s;
    auto b = s.bean();
    b->startPosition(100, 76.8, 0.8, 1.0996);
    b->targetPosition(200, 250);
    b->snap();
    EXPECT_TRUE(b->isComplete());
    EXPECT_FALSE(b->shadow()->visible());
    // Placing shrinks the outer sprite only. The two scales multiply, so the planted bean shows at
    // 0.9 * 0.8 = 0.72 of its art, and reset needs only to put the outer scale back to 1.
    EXPECT_DOUBLE_EQ(b->scale(), 0.9);
    EXPECT_DOUBLE_EQ(b->inner()->scale(), 0.8);  // the inner sprite keeps the bean's own size
    EXPECT_DOUBLE_EQ(b->x(), 200);
    EXPECT_DOUBLE_EQ(b->y(), 250);

    // Touch is switched off first so that the last check proves reset switches it on again.
    b->enableTouch(false);
    b->reset();
    EXPECT_FALSE(b->isComplete());
    EXPECT_DOUBLE_EQ(b->scale(), 1);
    EXPECT_DOUBLE_EQ(b->inner()->scale(), 0.8);
    EXPECT_TRUE(b->shadow()->visible());
    EXPECT_DOUBLE_EQ(b->x(), 100);
    EXPECT_DOUBLE_EQ(b->y(), 76.8);
    EXPECT_TRUE(b->touchable());
}

// A loose bean moves by 1 and a planted one by 0.5, down on the first frame and up on the next.
// After the tenth frame it is still on the clock; the eleventh puts the sprites and the smiling
// face back and takes it off.
TEST(DragBean, ShakeNudgesTenFramesThenStopsOnTheNext) {
    struct Case {
        bool placed;
        double a;
    } cases[] = {{false, 1}, {true, 0.5}};
    for (const auto& c : cases) {
        BeanScene s;
        auto b = s.bean();
        b->startPosition(100, 76.8, 1, 0);
        b->targetPosition(200, 250);
        if (c.placed) b->snap();
        auto face = b->inner()->getChildAt(1);
        auto giggle = b->inner()->getChildAt(2);
        b->jiggle();
        b->jiggle();  // on the clock once
        EXPECT_EQ(s.clock->size(), 1u);
        EXPECT_TRUE(giggle->visible());
        EXPECT_FALSE(face->visible());
        for (int i = 0; i < 10; ++i) {
            s.frames(1);
            const double dy = (i % 2 == 0) ? c.a : -c.a;
            EXPECT_DOUBLE_EQ(b->inner()->y(), dy) << i;
            EXPECT_DOUBLE_EQ(b->shadow()->y(), 6 + dy) << i;
            EXPECT_TRUE(s.clock->contains(b.get()));
        }
        s.frames(1);
        EXPECT_FALSE(s.clock->contains(b.get()));
        EXPECT_DOUBLE_EQ(b->inner()->y(), 0);
        EXPECT_DOUBLE_EQ(b->shadow()->y(), 6);
        EXPECT_FALSE(giggle->visible());
        EXPECT_TRUE(face->visible());
        EXPECT_FALSE(b->isShaking());
    }
}

// The time depends on the straight distance over the stage width, also for a vertical flight: 128
// / 512 * 0.25 = 0.0625 s either way.
TEST(DragBean, FlightHomeTakesAQuarterSecondPerStageWidth) {
    struct Case {
        double fromX, fromY, seconds;
    } cases[] = {{612, 76.8, 0.25}, {228, 76.8, 0.0625}, {100, 204.8, 0.0625}};
    for (const auto& c : cases) {
        BeanScene s;
        auto b = s.bean();
        b->startPosition(100, 76.8, 1, 0);
        b->setPosition(c.fromX, c.fromY);
        b->restore();
        // Half the time gives half the distance, so the flight runs at an even speed.
        s.clock->advanceTime(c.seconds * 0.5);
        EXPECT_NEAR(b->x(), (c.fromX + 100) / 2, 1e-6) << c.fromX;
        EXPECT_NEAR(b->y(), (c.fromY + 76.8) / 2, 1e-6) << c.fromX;
        // The extra nanosecond keeps rounding from leaving the flight just short of its end, where
        // the position must be exact.
        s.clock->advanceTime(c.seconds * 0.5 + 1e-9);
        EXPECT_DOUBLE_EQ(b->x(), 100);
        EXPECT_DOUBLE_EQ(b->y(), 76.8);
    }
}

TEST(DragBean, TouchPicksUpFollowsTheFingerAndReleases) {
    BeanScene s;
    s.holder->setScale(2);  // the drag is measured in the holder's space
    auto b = s.bean(1);
    // Added after the first bean and so drawn above it, until the press brings the touched bean to
    // the top.
    auto front = s.bean(2);
    b->startPosition(50, 40, 1, 0);
    front->startPosition(200, 40, 1, 0);
    b->targetPosition(100, 100);
    b->snap();
    b->setPosition(50, 40);  // placed, somewhere the test can touch
    b->enableTouch(true);
    front->enableTouch(true);
    int pressed = 0, released = 0;
    b->addEventListener(framework::Events::EVT_PRESS, [&](kit::Event&) { ++pressed; });
    b->addEventListener(framework::Events::EVT_RELEASE, [&](kit::Event&) { ++released; });

    // The holder is doubled, so the bean at (50, 40) lies under the stage point (100, 80). The
    // later finger move of 40 each way is 20 in the holder, which takes the bean to (70, 60).
    s.touches.beginTouch(1, 100, 80);
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(b->isComplete());  // picked up again: loose, full size, with its shadow
    EXPECT_DOUBLE_EQ(b->scale(), 1);
    EXPECT_TRUE(b->shadow()->visible());
    EXPECT_EQ(s.holder->getChildIndex(b.get()), s.holder->numChildren() - 1);
    EXPECT_TRUE(b->isShaking());

    s.touches.moveTouch(1, 140, 120);
    EXPECT_DOUBLE_EQ(b->x(), 70);
    EXPECT_DOUBLE_EQ(b->y(), 60);
    EXPECT_EQ(released, 0);
    s.touches.endTouch(1, 140, 120);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(pressed, 1);
}

TEST(DragBean, SwitchedOffBeanIgnoresTouches) {
    BeanScene s;
    auto b = s.bean();
    b->startPosition(50, 40, 1, 0);
    b->enableTouch(true);
    b->enableTouch(false);
    int pressed = 0;
    b->addEventListener(framework::Events::EVT_PRESS, [&](kit::Event&) { ++pressed; });
    s.touches.beginTouch(1, 50, 40);
    s.touches.endTouch(1, 50, 40);
    EXPECT_EQ(pressed, 0);
    b->enableTouch(true);
    b->enableTouch(true);  // one listener however often it is switched on
    s.touches.beginTouch(2, 50, 40);
    s.touches.endTouch(2, 50, 40);
    EXPECT_EQ(pressed, 1);
}

// A bean caught during its flight home and dropped on its hollow stays there: the press ends the flight.
TEST(DragBean, PressDuringFlightHomeStopsTheFlight) {
    BeanScene s;
    auto b = s.bean();
    b->startPosition(50, 40, 1, 0);
    b->targetPosition(300, 250);
    b->enableTouch(true);
    b->setPosition(450, 300);
    b->restore();  // 0.25 s * 447 / 512
    s.clock->advanceTime(0.05);
    const double atX = b->x(), atY = b->y();
    ASSERT_LT(atX, 450);
    s.touches.beginTouch(1, atX, atY);
    EXPECT_FALSE(s.clock->containsTweens(b.get()));
    // The finger went down on the bean's own position, so moving it to the hollow's centre puts
    // the bean's centre there too.
    s.touches.moveTouch(1, atX + (300 - atX), atY + (250 - atY));
    s.touches.endTouch(1, 300, 250);
    ASSERT_TRUE(b->isHit());
    b->snap();
    // These 0.8 s outlast the whole flight, so a tween still running would have pulled the bean
    // off its hollow.
    s.frames(20);
    EXPECT_DOUBLE_EQ(b->x(), 300);
    EXPECT_DOUBLE_EQ(b->y(), 250);
    EXPECT_TRUE(b->isComplete());
}

TEST(DragBean, DisposedBeanLeavesItsClockAndIgnoresCalls) {
    BeanScene s;
    auto b = s.bean();
    b->startPosition(50, 40, 1, 0);
    b->jiggle();
    b->setPosition(400, 300);
    // The clock now holds the bean twice over, as a shaking object and through its flight tween.
    // Dispose has to remove both.
    b->restore();
    b->dispose();
    EXPECT_FALSE(s.clock->contains(b.get()));
    EXPECT_FALSE(s.clock->containsTweens(b.get()));
    // A second dispose and late calls must do nothing; above all, jiggle and restore must not put
    // the bean back on the clock.
    b->dispose();
    b->reset();
    b->snap();
    b->jiggle();
    b->restore();
    s.frames(3);
    EXPECT_EQ(s.clock->size(), 0u);
}

}  // namespace
}  // namespace story
