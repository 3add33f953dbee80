/*
 * Checks the geometry of display objects against numbers worked out by hand: bounds in several
 * coordinate spaces, size setters, point conversion and hit testing. Tables of cases set up small
 * trees of quads and sprites and compare the results with a narrow tolerance where trigonometry
 * rounds. The y axis points down, so a positive rotation turns clockwise on screen. The last tests
 * cover named tween properties, which may outlive their object, and the frame rate display.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "kit/display/Quad.h"
#include "kit/display/Sprite.h"
#include "kit/display/Stage.h"
#include "kit/display/StatsDisplay.h"

using namespace kit;

namespace {
constexpr double PI = std::numbers::pi;

// The label names the table row in a failure, since every row reports from these same lines.
void expectRect(const Rectangle& r, double x, double y, double w, double h, const std::string& what) {
    EXPECT_NEAR(r.x, x, 1e-9) << what;
    EXPECT_NEAR(r.y, y, 1e-9) << what;
    EXPECT_NEAR(r.width, w, 1e-9) << what;
    EXPECT_NEAR(r.height, h, 1e-9) << what;
}
}  // namespace

TEST(DisplayObject, BoundsInParentFollowPivotScaleAndRotation) {
    // For the turn around the centre, the corners lie at (±50, ±25) from the pivot. A quarter turn
    // makes them (±25, ±50), and adding the position (100, 100) gives x from 75 to 125 and y from
    // 50 to 150.
    struct Case {
        const char* what;
        double x, y, pivotX, pivotY, scaleX, scaleY, rotation;
        Rectangle expected;
    } cases[] = {
        {"plain", 10, 20, 0, 0, 1, 1, 0, {10, 20, 100, 50}},
        {"pivot moves it back", 10, 20, 50, 25, 1, 1, 0, {-40, -5, 100, 50}},
        {"scale", 0, 0, 0, 0, 2, 0.5, 0, {0, 0, 200, 25}},
        {"negative scale flips left", 0, 0, 0, 0, -1, 1, 0, {-100, 0, 100, 50}},
        {"quarter turn clockwise", 0, 0, 0, 0, 1, 1, PI / 2, {-50, 0, 50, 100}},
        {"quarter turn around the centre", 100, 100, 50, 25, 1, 1, PI / 2, {75, 50, 50, 100}},
        {"half turn with scale", 0, 0, 0, 0, 2, 2, PI, {-200, -100, 200, 100}},
    };
    for (const Case& c : cases) {
        auto parent = Sprite::create();
        auto q = Quad::create(100, 50);
        parent->addChild(q);
        q->setPosition(c.x, c.y);
        q->setPivotX(c.pivotX);
        q->setPivotY(c.pivotY);
        q->setScaleX(c.scaleX);
        q->setScaleY(c.scaleY);
        q->setRotation(c.rotation);
        expectRect(q->getBounds(parent.get()), c.expected.x, c.expected.y, c.expected.width, c.expected.height,
                   c.what);
        // Width and height are measured in the parent's space, so a quarter turn swaps them; they
        // are not the quad's own 100 by 50.
        EXPECT_NEAR(q->width(), c.expected.width, 1e-9) << c.what;
        EXPECT_NEAR(q->height(), c.expected.height, 1e-9) << c.what;
        // In its own space the object's position, pivot, scale and rotation play no part.
        expectRect(q->getBounds(q.get()), 0, 0, 100, 50, std::string(c.what) + " (own space)");
    }
}

TEST(DisplayObject, BoundsInAnotherBranchAndOfContainers) {
    auto stage = Stage::create(512, 384);
    auto a = Sprite::create();
    auto b = Sprite::create();
    stage->addChild(a);
    stage->addChild(b);
    a->setPosition(100, 0);
    a->setScale(2);
    b->setPosition(0, 50);
    auto q = Quad::create(10, 10);
    a->addChild(q);
    q->setPosition(5, 5);
    // The quad's corner (5, 5) is doubled and moved by 100, giving (110, 10) on the stage. The
    // other branch sits 50 lower, so the same corner is at y -40 there, and the size 10 becomes
    // 20.
    expectRect(q->getBounds(b.get()), 110, -40, 20, 20, "across branches");
    expectRect(q->getBounds(nullptr), 110, 10, 20, 20, "stage space");
    // A container's bounds hold every child, hidden ones too.
    auto hidden = Quad::create(10, 10);
    hidden->setPosition(-20, 0);
    hidden->setVisible(false);
    a->addChild(hidden);
    // The first quad spans 5 to 15 on both axes and the hidden one spans x -20 to -10 and y 0 to
    // 10, so together they cover 35 by 15. The container's own scale of 2 does not count in its
    // own space.
    expectRect(a->getBounds(a.get()), -20, 0, 35, 15, "hidden child counts");
    // An empty container is a point at its origin.
    expectRect(b->getBounds(stage.get()), 0, 50, 0, 0, "empty container");
}

TEST(DisplayObject, WidthAndHeightSettersRescale) {
    auto parent = Sprite::create();
    auto q = Quad::create(100, 50);
    parent->addChild(q);
    q->setWidth(250);
    q->setHeight(25);
    EXPECT_DOUBLE_EQ(q->scaleX(), 2.5);
    EXPECT_DOUBLE_EQ(q->scaleY(), 0.5);
    EXPECT_DOUBLE_EQ(q->width(), 250);
    // A flipped object stays flipped.
    q->setScaleX(-1);
    // The width is 100 at scale -1, so asking for 50 halves the scale and keeps its sign.
    q->setWidth(50);
    EXPECT_DOUBLE_EQ(q->scaleX(), -0.5);
    // From a zero scale the setter still finds the natural size.
    q->setScaleY(0);
    // The current height is 0, so no ratio can be taken from it. The natural height of 50 is used
    // instead: 100 / 50 = 2.
    q->setHeight(100);
    EXPECT_DOUBLE_EQ(q->scaleY(), 2);
    // A container's width counts its children.
    auto box = Sprite::create();
    box->addChild(Quad::create(40, 40));
    box->setWidth(80);
    EXPECT_DOUBLE_EQ(box->scaleX(), 2);
    // An empty container has no size to scale.
    auto empty = Sprite::create();
    // No scale could give it a width of 10, so the scale is left at 1.
    empty->setWidth(10);
    EXPECT_DOUBLE_EQ(empty->scaleX(), 1);
}

TEST(DisplayObject, AlphaIsClampedAndRotationNormalised) {
    auto q = Quad::create(1, 1);
    // NaN needs its own row because every ordered comparison with it is false, so a plain clamp
    // would let it through.
    struct Case { double in, out; } alphas[] = {{-1, 0}, {0.25, 0.25}, {3, 1}, {std::nan(""), 0}};
    for (auto c : alphas) {
        q->setAlpha(c.in);
        EXPECT_DOUBLE_EQ(q->alpha(), c.out) << c.in;
    }
    // Three quarters of a turn one way is stored as a quarter turn the other way: 3π/2 - 2π =
    // -π/2.
    q->setRotation(3 * PI / 2);
    EXPECT_NEAR(q->rotation(), -PI / 2, 1e-12);
}

TEST(DisplayObject, LocalAndGlobalConversionsInvertEachOther) {
    auto stage = Stage::create(512, 384);
    auto outer = Sprite::create();
    auto inner = Sprite::create();
    stage->addChild(outer);
    outer->addChild(inner);
    outer->setPosition(200, 100);
    outer->setRotation(PI / 2);
    inner->setPosition(10, 0);
    inner->setScale(3);
    inner->setPivotX(1);
    // Second row traced: x 2 less the pivot 1 is 1, scaled to 3, plus inner's 10 is (13, 0) in
    // outer. The quarter turn makes that (0, 13), and outer's position gives (200, 113).
    struct Case { Point local; Point global; } cases[] = {
        {{1, 0}, {200, 110}},   // the pivot sits at inner's position
        {{2, 0}, {200, 113}},   // one unit along x, scaled by 3, turned down
        {{1, 1}, {197, 110}},   // one unit along y turns to the left
    };
    for (const Case& c : cases) {
        Point g = inner->localToGlobal(c.local);
        EXPECT_NEAR(g.x, c.global.x, 1e-9);
        EXPECT_NEAR(g.y, c.global.y, 1e-9);
        // Converting back must undo the whole chain in reverse order, including the pivot.
        Point back = inner->globalToLocal(g);
        EXPECT_NEAR(back.x, c.local.x, 1e-9);
        EXPECT_NEAR(back.y, c.local.y, 1e-9);
    }
}

TEST(DisplayObject, HitTestIgnoresOpacityButNotVisibilityOrTouchability) {
    auto stage = Stage::create(512, 384);
    auto box = Sprite::create();
    stage->addChild(box);
    auto back = Quad::create(100, 100);
    auto front = Quad::create(50, 50);
    box->addChild(back);
    box->addChild(front);
    front->setPosition(25, 25);
    // The point (25, 40) lies straight below the top corner, inside the diamond. The point (60,
    // 30) lies inside the unrotated square but outside the diamond, so it shows that the rotated
    // shape is tested, not its original box.
    front->setRotation(PI / 4);  // a diamond hanging down from (25,25)

    struct Case {
        const char* what;
        std::function<void()> setup;
        Point at;
        DisplayObject* expected;
    } cases[] = {
        {"front wins", [] {}, {25, 40}, front.get()},
        {"outside the rotated front", [] {}, {60, 30}, back.get()},
        {"alpha 0 still hits", [&] { front->setAlpha(0); }, {25, 40}, front.get()},
        {"invisible is skipped", [&] { front->setVisible(false); }, {25, 40}, back.get()},
        {"untouchable is skipped", [&] { front->setTouchable(false); }, {25, 40}, back.get()},
        {"untouchable container blocks its children", [&] { box->setTouchable(false); }, {25, 40}, stage.get()},
        {"touch group takes the hit", [&] { box->setTouchGroup(true); }, {25, 40}, box.get()},
        {"outside the stage", [] {}, {600, 40}, nullptr},
    };
    // All rows share one tree, so every property a setup may change is put back first; otherwise a
    // row would depend on those before it.
    for (const Case& c : cases) {
        front->setAlpha(1);
        front->setVisible(true);
        front->setTouchable(true);
        box->setTouchable(true);
        box->setTouchGroup(false);
        c.setup();
        // A point on the stage that no other object takes falls to the stage itself, as with the
        // untouchable container. Outside its 512 by 384 area the result is null.
        EXPECT_EQ(stage->hitTest(c.at), c.expected) << c.what;
    }
}

TEST(DisplayObject, TweenPropertiesDriveTheObjectAndOutliveItSafely) {
    auto q = Quad::create(10, 10);
    for (const char* name : {"x", "y", "alpha", "scaleX", "scaleY", "scale", "rotation", "pivotX", "pivotY",
                             "width", "height"})
        EXPECT_TRUE(q->tweenProperty(name).has_value()) << name;
    EXPECT_FALSE(q->tweenProperty("colour").has_value());
    auto width = q->tweenProperty("width");
    // The setter goes through the same rescaling as setWidth: 30 / 10 = 3.
    width->set(30);
    EXPECT_DOUBLE_EQ(q->scaleX(), 3);
    EXPECT_DOUBLE_EQ(width->get(), 30);
    auto x = q->tweenProperty("x");
    // This frees the quad, so the accessors taken from it must not own it and must notice that it
    // is gone. Reading then gives 0, not the 5 just set.
    q.reset();
    x->set(5);  // the object is gone: nothing happens
    EXPECT_DOUBLE_EQ(x->get(), 0);
}

TEST(StatsDisplay, ShowsTheFrameRateOverHalfASecond) {
    auto stats = StatsDisplay::create();
    // Twelve updates come to 0.48 s, short of half a second; the thirteenth makes 0.52 s, and 13 /
    // 0.52 = 25 frames a second.
    for (int i = 0; i < 13; ++i) stats->update(0.04, 7);
    EXPECT_EQ(stats->shownFps(), 25);
    EXPECT_EQ(stats->shownDrawCalls(), 7);
}
