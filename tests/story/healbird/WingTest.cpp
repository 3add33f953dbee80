/*
 * Checks the two wings and their feathers without the full screen: layout, colour shuffle,
 * snapping, misses, reset, stacking and flapping. The rig builds both wings on one layer, records
 * the right wing's events and plays the screen's part by dropping the feathers and noting where
 * they land. A dragged feather either snaps into the wing's container or returns to its landing
 * place, and the matching event comes when that move ends, so tests run the clock before reading
 * the recorded lists. Hit points are compared in stage space because the wing can turn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "framework/evt/Events.h"
#include "kit/display/Image.h"
#include "story/sprites/healbird/Wing.h"
#include "story/healbird/BirdScene.h"

namespace story {
namespace {

constexpr double DEG = std::numbers::pi / 180;

// Both wings built as the screen builds them, with the right wing's feathers dropped to the ground.
struct WingRig : birdtest::BirdScene {
    // Entry i names the slot that gets colour i: colour 0 goes to slot 2, colour 1 to slot 0.
    std::vector<int> order{2, 0, 4, 1, 3};
    std::shared_ptr<Wing> left, right;
    int opened = 0, presses = 0, releases = 0;
    std::vector<int> in, missed, firstDrops;

    explicit WingRig(bool drop = true) {
        left = Wing::create("left", clock, images, order, "wing_left");
        right = Wing::create("right", clock, images, order, "wing_right");
        layer->addChild(left);
        layer->addChild(right);
        // The listeners hold a plain pointer to the rig, so it must stay where it was built while
        // the wing can still raise events.
        right->addEventListener(Wing::OPENED, [this](kit::Event&) { ++opened; });
        right->addEventListener(framework::Events::EVT_PRESS, [this](kit::Event&) { ++presses; });
        right->addEventListener(framework::Events::EVT_RELEASE, [this](kit::Event&) { ++releases; });
        right->addEventListener(Wing::FEATHER_IN, [this](kit::Event& e) {
            in.push_back(e.dataAs<std::shared_ptr<Feather>>()->index());
        });
        right->addEventListener(Wing::FEATHER_MISSED, [this](kit::Event& e) {
            missed.push_back(e.dataAs<std::shared_ptr<Feather>>()->index());
        });
        for (const auto& f : right->feathers()) {
            // The listener is kept by the feather itself. A shared pointer in it would form a
            // cycle and the feather would never be freed.
            std::weak_ptr<Feather> weak = f;
            f->addEventListener(Feather::FIRST_DROP, [this, weak](kit::Event&) {
                auto feather = weak.lock();
                // The landing place has to be stored on the first drop, since a missed feather
                // goes back there.
                feather->startPoint = {feather->image->x(), feather->image->y()};
                firstDrops.push_back(feather->index());
            });
        }
        if (drop) dropAll();
    }
    // Feathers lie in slot order here, slot i at 5 + i * 110.5. The screen itself puts slot 0 in
    // the middle.
    kit::Point groundOf(int i) const { return {5 + i * 110.5, 338}; }
    void fall() {
        for (int i = 0; i < 5; ++i) {
            const auto& f = right->feathers()[static_cast<std::size_t>(i)];
            // Placed at the top first, so that the fall of one second starts from a known height.
            f->image->setPosition(groundOf(i).x, -2);
            f->moveTo(groundOf(i), 1);
        }
    }
    void dropAll() {
        fall();
        seconds(1);
    }
    // Drags feather i by its middle so that its picture's top-left ends at the stage point.
    void dragFeatherTo(int i, kit::Point to) {
        const auto& pic = right->feathers()[static_cast<std::size_t>(i)]->image;
        const kit::Point from = pic->parent()->localToGlobal({pic->x(), pic->y()});
        // The same half-size offset of 30 and 11 is added at both ends, so the picture's corner
        // travels exactly from one point to the other.
        drag(from.x + 30, from.y + 11, to.x + 30, to.y + 11);
    }
    // Converted at the time of the call, so the result includes a turn given to the wing just
    // before.
    kit::Point hitPoint(int i) const { return right->localToGlobal(Wing::CONNECTION_POINTS[static_cast<std::size_t>(i)]); }
};

TEST(Wing, BuildsAboutTheShoulderWithFeathersBelowThePicture) {
    WingRig r(false);
    EXPECT_DOUBLE_EQ(r.right->x(), 300);
    EXPECT_DOUBLE_EQ(r.right->y(), 206);
    EXPECT_EQ(r.right->getChildAt(0), r.right->featherContainer());
    EXPECT_EQ(r.right->getChildAt(1), r.right->wingImg());
    EXPECT_DOUBLE_EQ(r.right->wingImg()->x(), 0);
    // Left feathers sit in the container where they were on screen, slot 0 on top.
    const auto& c = r.left->featherContainer();
    ASSERT_EQ(c->numChildren(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(c->getChildAt(4 - i), r.left->feathers()[static_cast<std::size_t>(i)]->image);
    auto red = r.left->feathers()[0]->image;
    const kit::Point onScreen = red->parent()->localToGlobal({red->x(), red->y()});
    EXPECT_NEAR(onScreen.x, 90, 1e-9);
    EXPECT_NEAR(onScreen.y, 199, 1e-9);
    // Right feathers stay in the layer; their places relative to the shoulder are the hit points.
    for (int i = 0; i < 5; ++i) {
        const auto& f = r.right->feathers()[static_cast<std::size_t>(i)];
        EXPECT_EQ(f->image->parent(), r.layer.get());
        // Although the picture still hangs in the layer, its connectPoint is measured from the
        // shoulder, so it can be used unchanged once the feather joins the container.
        EXPECT_NEAR(f->connectPoint.x, Wing::CONNECTION_POINTS[static_cast<std::size_t>(i)].x, 1e-9) << i;
        EXPECT_NEAR(f->connectPoint.y, Wing::CONNECTION_POINTS[static_cast<std::size_t>(i)].y, 1e-9) << i;
        EXPECT_TRUE(f->draggable());
        EXPECT_FALSE(r.left->feathers()[static_cast<std::size_t>(i)]->draggable());
    }
}

TEST(Wing, ColourShuffleKeepsSlotsAndSizesAndMatchesBothWings) {
    WingRig r(false);
    for (int i = 0; i < 5; ++i) {
        // Follows the shuffle from colour to slot. The texture changes with the colour but the
        // picture keeps its 60 by 22, so the touch and drop offsets hold for any order.
        const auto slot = static_cast<std::size_t>(r.order[static_cast<std::size_t>(i)]);
        for (const auto& wing : {r.left, r.right}) {
            auto img = std::dynamic_pointer_cast<kit::Image>(wing->feathers()[slot]->image);
            ASSERT_TRUE(img);
            EXPECT_EQ(img->texture(), r.textureOf(Wing::prefixes()[static_cast<std::size_t>(i)] + wing->type()))
                << wing->type() << " slot " << slot;
            EXPECT_DOUBLE_EQ(img->width(), 60);
            EXPECT_DOUBLE_EQ(img->height(), 22);
        }
    }
}

TEST(Wing, FeatherSnapsWithinFiftyFiveUnitsOfItsHitPointInStageSpace) {
    struct Case {
        double degrees;   // the wing's turn while the feather is dropped
        double offset;    // distance of the drop from the hit point
        // The limit of 55 is included: exactly 55 snaps and 55.01 does not, whether the wing is
        // open or turned by 65 degrees.
        bool snaps;
    } cases[] = {{0, 0, true}, {0, 55, true}, {0, 55.01, false}, {65, 55, true}, {65, 55.01, false}};
    for (const auto& c : cases) {
        WingRig r;
        r.right->setRotation(c.degrees * DEG);
        const kit::Point hit = r.hitPoint(0);
        // The factors 0.6 and 0.8 make a direction of length 1, so the drop is exactly c.offset
        // away: 55 becomes 33 across and 44 up, and 33 * 33 + 44 * 44 = 55 * 55.
        r.dragFeatherTo(0, {hit.x + c.offset * 0.6, hit.y - c.offset * 0.8});
        EXPECT_EQ(r.presses, 1);
        EXPECT_EQ(r.releases, 1);
        const auto& f = r.right->feathers()[0];
        // The slot is decided at the release, before the closing move has run; the events and
        // final positions are read after the wait.
        EXPECT_EQ(f->inPlace(), c.snaps) << c.degrees << " " << c.offset;
        r.seconds(0.3);
        if (c.snaps) {
            EXPECT_EQ(r.in, std::vector<int>{0});
            EXPECT_EQ(r.right->feathersIn(), 1);
            EXPECT_EQ(f->image->parent(), r.right->featherContainer().get());
            EXPECT_DOUBLE_EQ(f->image->x(), f->connectPoint.x);
            EXPECT_DOUBLE_EQ(f->image->y(), f->connectPoint.y);
            // A feather that is in can no longer be picked up, while a missed one must be free for
            // another try.
            EXPECT_FALSE(f->image->touchable());
        } else {
            EXPECT_EQ(r.missed, std::vector<int>{0});
            EXPECT_DOUBLE_EQ(f->image->x(), r.groundOf(0).x);
            EXPECT_DOUBLE_EQ(f->image->y(), r.groundOf(0).y);
            EXPECT_TRUE(f->image->touchable());
        }
    }
}

TEST(Wing, TurnedWingMissesAFeatherDroppedOnItsUnturnedPlace) {
    WingRig r;
    r.right->setRotation(65 * DEG);
    // The point lies 62 right of and 7 above the shoulder, about 62.4 away. Turning the wing by 65
    // degrees moves the slot by 2 * 62.4 * sin(32.5 degrees), about 67 units, which is beyond the
    // reach of 55.
    r.dragFeatherTo(0, {362, 199});
    EXPECT_FALSE(r.right->feathers()[0]->inPlace());
}

TEST(Wing, FeatherCaughtOnItsWayBackCountsOnce) {
    WingRig r;
    // The miss event waits for the feather to reach home. Catching it before then must drop that
    // event, so missed stays empty and only the hit is counted.
    r.dragFeatherTo(1, {150, 100});  // a miss: it heads home in 0.2 s
    r.frames(2);
    const auto& pic = r.right->feathers()[1]->image;
    const kit::Point now{pic->x(), pic->y()};
    r.dragFeatherTo(1, r.hitPoint(1));  // caught half way and put on its slot
    r.seconds(1);
    EXPECT_EQ(r.in, std::vector<int>{1});
    EXPECT_TRUE(r.missed.empty());
    EXPECT_EQ(r.right->feathersIn(), 1);
    EXPECT_DOUBLE_EQ(pic->x(), r.right->feathers()[1]->connectPoint.x);
    // Proves that the feather was still under way when it was caught; at home the case would be no
    // different from a plain drag.
    EXPECT_NE(now.x, r.groundOf(1).x);
}

TEST(Wing, FallingFeatherTakesNoTouchUntilItHasLanded) {
    WingRig r(false);
    r.fall();
    r.seconds(0.5);
    const auto& pic = r.right->feathers()[2]->image;
    const kit::Point mid{pic->x(), pic->y()};
    // Aimed at the feather's true place in mid-fall, so the missing press comes from the feather
    // refusing touches and not from a touch beside it.
    r.drag(mid.x + 30, mid.y + 11, 300, 150);
    EXPECT_EQ(r.presses, 0);
    EXPECT_EQ(r.releases, 0);
    r.seconds(0.5);
    EXPECT_EQ(r.firstDrops.size(), 5u);
    EXPECT_DOUBLE_EQ(pic->y(), 338);
    EXPECT_TRUE(pic->touchable());
    // A tap ends far from the slot and so counts as a miss, even though the feather has not moved.
    r.drag(pic->x() + 30, pic->y() + 11, pic->x() + 30, pic->y() + 11);  // a tap on the resting feather
    EXPECT_EQ(r.presses, 1);
    r.seconds(0.3);
    EXPECT_EQ(r.missed, std::vector<int>{2});
}

TEST(Wing, ResetStopsMovesSoNoStaleEndArrives) {
    struct Case {
        const char* name;
        bool landed;  // reset after landing, just after a snap; else during the fall
    } cases[] = {{"during the fall", false}, {"just after a snap", true}};
    for (const auto& c : cases) {
        // The flag also decides whether the rig drops the feathers at once; the other case starts
        // its own fall and stops it after 0.4 s.
        WingRig r(c.landed);
        if (c.landed) {
            r.dragFeatherTo(0, r.hitPoint(0));
            // One frame is too short for the snap to finish, so its FEATHER_IN is still to come
            // when reset() is called.
            r.frames(1);
        } else {
            r.fall();
            r.seconds(0.4);
        }
        const std::size_t drops = r.firstDrops.size();
        r.right->reset(*r.layer);
        r.seconds(1.5);
        // Compared with the count before the reset, which is 0 during the fall and 5 after
        // landing.
        EXPECT_EQ(r.firstDrops.size(), drops) << c.name;
        EXPECT_TRUE(r.in.empty()) << c.name;
        EXPECT_EQ(r.right->feathersIn(), 0) << c.name;
        for (const auto& f : r.right->feathers()) {
            EXPECT_TRUE(f->firstDrop()) << c.name;
            EXPECT_FALSE(f->inPlace()) << c.name;
            EXPECT_EQ(f->image->parent(), r.layer.get()) << c.name;
            // After a reset the feathers are back in the layer and refuse touches until they have
            // fallen again.
            EXPECT_FALSE(f->image->touchable()) << c.name;
        }
        EXPECT_EQ(r.layer->getChildAt(-1), r.right->feathers()[4]->image) << c.name;
    }
}

TEST(Wing, SnappedFeathersStackSlotZeroOnTop) {
    WingRig r;
    // Dropped in the order 2, 4, 0 but stacked as 4, 2, 0 from the bottom, so the slot decides the
    // depth and not the order of arrival.
    for (int i : {2, 4, 0}) r.dragFeatherTo(i, r.hitPoint(i));
    r.seconds(0.2);
    const auto& c = r.right->featherContainer();
    ASSERT_EQ(c->numChildren(), 3);
    EXPECT_EQ(c->getChildAt(0), r.right->feathers()[4]->image);
    EXPECT_EQ(c->getChildAt(1), r.right->feathers()[2]->image);
    EXPECT_EQ(c->getChildAt(2), r.right->feathers()[0]->image);
    EXPECT_EQ(r.right->feathersIn(), 3);
}

TEST(Wing, OpensOnceReportedPerResetClosesToSixtyFiveDegreesAndFlaps) {
    WingRig r(false);
    // Passing false turns the wing at once, which is why the angle can be read without running the
    // clock; the plain close() needs its half second.
    r.left->close(false);
    r.right->close(false);
    EXPECT_NEAR(r.left->rotation(), -65 * DEG, 1e-9);
    EXPECT_NEAR(r.right->rotation(), 65 * DEG, 1e-9);
    r.right->open();
    r.seconds(0.5);
    EXPECT_NEAR(r.right->rotation(), 0, 1e-9);
    r.right->close();
    r.seconds(0.5);
    r.right->open();
    r.seconds(0.5);
    // The second opening is silent. Only a reset lets OPENED be sent again, so a listener that
    // starts the fall on it acts once per game.
    EXPECT_EQ(r.opened, 1);
    r.right->reset(*r.layer);
    r.right->open();
    r.seconds(0.5);
    EXPECT_EQ(r.opened, 2);

    r.left->fly();
    r.right->fly();
    r.frames(1);
    // The flap follows (sin(t) + 1) * 30 degrees and so swings between 0 and 60. After one frame t
    // is 1, giving about 55.2 degrees, mirrored on the left wing.
    EXPECT_NEAR(r.right->rotation(), (std::sin(1.0) + 1) * 30 * DEG, 1e-9);
    EXPECT_NEAR(r.left->rotation(), -(std::sin(1.0) + 1) * 30 * DEG, 1e-9);
    r.right->stopFlying();
    // Stopping freezes the wing at its present angle and does not bring it back to 0.
    const double held = r.right->rotation();
    r.frames(3);
    EXPECT_DOUBLE_EQ(r.right->rotation(), held);
}

}  // namespace
}  // namespace story
