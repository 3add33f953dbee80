/*
 * Builds leaves from a stem, a leaf picture and an optional item, and checks their geometry, their
 * wobble and their touch handling. The leaf replaces the stem in the layer and takes the pictures
 * as children, so positions are compared as child plus leaf. A reset brings back both the item and
 * the touch.
 */
#include <gtest/gtest.h>

#include "ClimbScene.h"
#include "framework/evt/Events.h"

namespace story {
namespace {

using climbtest::ClimbScene;

// The origin is the stem's end on the leaf side: 200 + 60 = 260, or 200 - 60 = 140 when mirrored.
// The hit point lies 0.35 of the picture's width, 28 units, from the picture's x towards the stem,
// giving 312 and 88.
TEST(Leaf, TakesTheStemsPlaceAndKeepsItsPicturesWhereTheyWereOnScreen) {
    struct Case {
        bool mirrored;
        double originX, hitX;
    } cases[] = {
        // stem at x 200, 60 wide; leaf picture at the tip, 80 wide
        {false, 260, 340 - 0.35 * 80},  // picture at 340: hit point left of it
        {true, 140, 60 + 0.35 * 80},    // picture at 60: hit point right of it
    };
    for (const auto& c : cases) {
        ClimbScene s;
        s.add("before", 0, 0, 1, 1);
        auto leaf = s.leaf("leaf_1.1", 200, 100, c.mirrored, true);
        s.add("after", 0, 0, 1, 1);
        SCOPED_TRACE(c.mirrored);
        EXPECT_EQ(s.images->getChildIndex(leaf.get()), 1);
        EXPECT_EQ(leaf->id, "leaf_1.1");
        EXPECT_DOUBLE_EQ(leaf->x(), c.originX);
        EXPECT_DOUBLE_EQ(leaf->y(), 115);
        EXPECT_DOUBLE_EQ(leaf->hitX(), c.hitX);
        EXPECT_DOUBLE_EQ(leaf->hitY(), 118);
        ASSERT_EQ(leaf->numChildren(), 3);  // stem, leaf picture, item
        auto stem = leaf->getChildAt(0);
        EXPECT_DOUBLE_EQ(stem->x() + leaf->x(), 200);
        EXPECT_DOUBLE_EQ(stem->y() + leaf->y(), 100);
        EXPECT_FALSE(stem->touchable());
        EXPECT_TRUE(leaf->getChildAt(1)->touchable());
        EXPECT_FALSE(leaf->getChildAt(2)->touchable());
    }
}

// A leaf has no collectible both when its item is hidden and when it was built without one, so
// callers need not tell the two apart.
TEST(Leaf, TwangHidesTheItemUnlessToldNotToAndResetShowsItAgain) {
    ClimbScene s;
    auto leaf = s.leaf("leaf_1.1", 200, 100, false, true);
    ASSERT_TRUE(leaf->hasCollectible());
    EXPECT_TRUE(leaf->collectible());
    leaf->twang(true);
    EXPECT_TRUE(leaf->hasCollectible());
    s.frames(3);
    EXPECT_NE(leaf->rotation(), 0);  // it wobbles
    leaf->twang();
    EXPECT_FALSE(leaf->hasCollectible());
    EXPECT_FALSE(leaf->collectible());
    leaf->reset();
    EXPECT_TRUE(leaf->hasCollectible());
    EXPECT_FALSE(s.leaf("leaf_2.1", 200, 300)->hasCollectible());  // no item at all
}

TEST(Leaf, ReportsATouchOnlyWhenItEndsAndSwallowsTapsWithTouchOff) {
    ClimbScene s;
    auto leaf = s.leaf("leaf_1.1", 200, 100);
    auto behind = s.add("behind", 0, 0, 512, 384);
    // The full-size picture goes to the bottom, so it can receive a touch just where nothing above
    // takes it.
    s.images->setChildIndex(behind, 0);
    int releases = 0, behindTouches = 0;
    leaf->addEventListener(framework::Events::EVT_RELEASE, [&](kit::Event&) { ++releases; });
    behind->addEventListener(kit::Event::TOUCH, [&](kit::Event&) { ++behindTouches; });
    s.touches.beginTouch(1, 360, 130);  // on the leaf picture
    s.touches.moveTouch(1, 100, 300);
    EXPECT_EQ(releases, 0);
    s.touches.endTouch(1, 100, 300);  // ends elsewhere: still counts
    EXPECT_EQ(releases, 1);
    s.touches.beginTouch(2, 220, 110);  // on the stem: not the leaf's
    s.touches.endTouch(2, 220, 110);
    EXPECT_EQ(releases, 1);

    leaf->enableTouch(false);
    // The tap on the stem may have reached the picture behind, so the count starts again before
    // the swallowed tap is checked.
    behindTouches = 0;
    s.touches.beginTouch(3, 360, 130);
    s.touches.endTouch(3, 360, 130);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(behindTouches, 0);
    leaf->reset();
    s.touches.beginTouch(4, 360, 130);
    s.touches.endTouch(4, 360, 130);
    EXPECT_EQ(releases, 2);
}

}  // namespace
}  // namespace story
