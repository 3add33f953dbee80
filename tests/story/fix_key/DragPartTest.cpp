#include <gtest/gtest.h>

#include <cmath>

#include "framework/app/AppData.h"
#include "framework/evt/Events.h"
#include "framework/sprites/ClickImg.h"
#include "kit/display/Sprite.h"
#include "kit/display/Stage.h"
#include "kit/input/TouchProcessor.h"
#include "kit/runtime/Log.h"
#include "kit/textures/Texture.h"
#include "story/PKStatics.h"
#include "story/sprites/fix_key/DragPart.h"

// A key piece on its own: where its pictures go, the hit test's tolerance, the slide home and its touches.
namespace story {
namespace {

std::shared_ptr<framework::ClickImg> picture(const std::string& id, double x, double y, double w, double h) {
    auto img = framework::ClickImg::create(kit::Texture::empty(w, h));
    img->setName(id);
    img->setPosition(x, y);
    return img;
}

// A 512 x 384 stage with the image layer (where the targets stay) and the part above it, as on the screen.
struct PartScene {
    std::shared_ptr<kit::Stage> stage = kit::Stage::create(512, 384);
    std::shared_ptr<kit::Sprite> images = kit::Sprite::create();
    std::shared_ptr<kit::Juggler> clock = kit::Juggler::create();
    kit::TouchProcessor touches{stage};
    DisplayTable table;
    int presses = 0, releases = 0;

    PartScene() {
        kit::Log::inst().setEcho(false);
        framework::AppData::inst().stageSize(512, 384);
        stage->addChild(images);
    }
    // Part 2 (index 1): a w x h picture waiting at (sx, sy), its target at (tx, ty); the shadow's own place is
    // somewhere else, which must not matter.
    std::shared_ptr<DragPart> part(double w, double h, double sx = 40, double sy = 30, double tx = 300, double ty = 200) {
        for (const auto& [id, x, y] : {std::tuple{"part_2", sx, sy}, {"shadow_2", 77.0, 11.0}, {"target_2", tx, ty}}) {
            auto img = picture(id, x, y, w, h);
            images->addChild(img);
            table[id] = img;
        }
        auto p = DragPart::create(1, table, clock);
        stage->addChild(p);
        p->setPosition(p->startPoint().x, p->startPoint().y);
        p->addEventListener(framework::Events::EVT_PRESS, this, "test", [this](kit::Event&) { ++presses; });
        p->addEventListener(framework::Events::EVT_RELEASE, this, "test", [this](kit::Event&) { ++releases; });
        p->enableTouch(true);
        return p;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) clock->advanceTime(0.04);
    }
};

TEST(DragPart, ShadowSitsSixRightOfAndBelowThePartWhateverItsOwnPlace) {
    PartScene s;
    auto p = s.part(100, 50, 40, 30);
    EXPECT_EQ(p->startPoint().x, 40);
    EXPECT_EQ(p->startPoint().y, 30);
    ASSERT_EQ(p->numChildren(), 2);
    EXPECT_EQ(p->getChildIndex(p->shadow().get()), 0);  // the shadow under the part picture
    EXPECT_EQ(p->part()->x(), 0);
    EXPECT_EQ(p->part()->y(), 0);
    EXPECT_EQ(p->shadow()->x(), PKStatics::SHADOW_DISTANCE);
    EXPECT_EQ(p->shadow()->y(), PKStatics::SHADOW_DISTANCE);
    // The target stays in the image layer, invisible, where it was described.
    EXPECT_EQ(p->target()->parent(), s.images.get());
    EXPECT_EQ(p->target()->alpha(), 0);
    EXPECT_EQ(p->target()->x(), 300);
    EXPECT_FALSE(p->shadow()->touchable());
}

TEST(DragPart, HitsWithinItsFullSizeShadowIncludedOnEachAxis) {
    // A 100 x 50 piece with its shadow spans 106 across and 56 down: that much off its target still hits.
    struct Case {
        double dx, dy;
        bool hit;
    } cases[] = {{0, 0, true},      {106, 0, true},     {-106, 0, true},   {106.5, 0, false}, {0, 56, true},
                 {0, -56, true},    {0, 56.5, false},   {106, 56, true},   {-107, 10, false}, {53, 28, true},
                 {100, 50, true},   {0, -57, false}};
    for (const auto& c : cases) {
        PartScene s;
        auto p = s.part(100, 50);
        p->setPosition(300 + c.dx, 200 + c.dy);
        EXPECT_EQ(p->isHit(), c.hit) << c.dx << ", " << c.dy;
    }
}

TEST(DragPart, SlidesHomeInAQuarterSecondPerStageWidth) {
    struct Case {
        double fromX, fromY, seconds;
    } cases[] = {{552, 30, 0.25}, {168, 30, 0.0625}, {40, 158, 0.0625}, {296, 286, 0.25 * std::sqrt(2.0) / 2}};
    for (const auto& c : cases) {
        PartScene s;
        auto p = s.part(60, 30);
        p->setPosition(c.fromX, c.fromY);
        EXPECT_NEAR(p->restoreTime(), c.seconds, 1e-9) << c.fromX;
        p->restore();
        s.clock->advanceTime(c.seconds / 2);
        EXPECT_NEAR(p->x(), (c.fromX + 40) / 2, 1e-6) << c.fromX;
        EXPECT_NEAR(p->y(), (c.fromY + 30) / 2, 1e-6) << c.fromX;
        s.clock->advanceTime(c.seconds / 2 + 1e-9);
        EXPECT_DOUBLE_EQ(p->x(), 40);
        EXPECT_DOUBLE_EQ(p->y(), 30);
    }
}

TEST(DragPart, AReturnOfNoLengthIsOverAtTheNextAdvance) {
    PartScene s;
    auto p = s.part(60, 30);
    p->restore();
    EXPECT_EQ(p->restoreTime(), 0);
    s.clock->advanceTime(0.001);
    // Nothing left on the clock: a later snap or press finds no slide to fight.
    p->setPosition(10, 10);
    s.frames(3);
    EXPECT_EQ(p->x(), 10);
}

TEST(DragPart, FollowsTheFirstFingerAndReportsPressAndRelease) {
    PartScene s;
    auto p = s.part(60, 30, 40, 30);
    auto other = kit::Sprite::create();
    s.stage->addChild(other);  // something above it: a press brings the part to the top
    s.touches.beginTouch(1, 50, 40);
    EXPECT_EQ(s.presses, 1);
    EXPECT_EQ(s.stage->getChildIndex(p.get()), s.stage->numChildren() - 1);
    s.touches.moveTouch(1, 80, 90);
    EXPECT_DOUBLE_EQ(p->x(), 70);
    EXPECT_DOUBLE_EQ(p->y(), 80);
    // A second finger on the part moves nothing while the first one holds it.
    s.touches.beginTouch(2, 85, 95);
    s.touches.moveTouch(2, 200, 200);
    EXPECT_DOUBLE_EQ(p->x(), 70);
    s.touches.endTouch(1, 80, 90);
    EXPECT_EQ(s.releases, 1);
    EXPECT_FALSE(p->isComplete());
}

TEST(DragPart, GrabbedOnItsWayHomeItKeepsSlidingUntilTheSlideEnds) {
    PartScene s;
    auto p = s.part(60, 30, 40, 30);
    p->setPosition(552, 30);
    p->restore();  // 0.25 s
    s.frames(2);   // half-way: x = 40 + 512 * 0.68
    const double at = p->x();
    s.touches.beginTouch(1, at + 5, 35);
    s.touches.moveTouch(1, at + 25, 35);
    s.frames(5);
    EXPECT_DOUBLE_EQ(p->x(), 40);  // the slide ended at its start
    s.touches.moveTouch(1, at + 45, 35);
    EXPECT_DOUBLE_EQ(p->x(), 60);  // then only the finger's later movements count
}

TEST(DragPart, ASnapDuringItsSlideHomeStaysOnTheTarget) {
    PartScene s;
    auto p = s.part(60, 30, 40, 30, 300, 200);
    p->setPosition(552, 30);
    p->restore();
    s.frames(1);
    p->setPosition(302, 198);
    ASSERT_TRUE(p->isHit());
    p->snap();
    s.frames(10);
    EXPECT_TRUE(p->isComplete());
    EXPECT_EQ(p->x(), 300);
    EXPECT_EQ(p->y(), 200);
    EXPECT_FALSE(p->shadow()->visible());
}

TEST(DragPart, HideAndResetShowItsPicturesAgainAtItsStart) {
    PartScene s;
    auto p = s.part(60, 30, 40, 30, 300, 200);
    p->snap();
    p->enableTouch(false);
    p->target()->setAlpha(1);
    p->hide();
    EXPECT_FALSE(p->part()->visible());
    EXPECT_FALSE(p->shadow()->visible());
    EXPECT_TRUE(p->visible());
    s.touches.beginTouch(1, 310, 210);
    EXPECT_EQ(s.presses, 0);
    s.touches.endTouch(1, 310, 210);
    p->reset();
    EXPECT_FALSE(p->isComplete());
    EXPECT_EQ(p->x(), 40);
    EXPECT_EQ(p->y(), 30);
    EXPECT_EQ(p->target()->alpha(), 0);
    EXPECT_TRUE(p->part()->visible());
    EXPECT_TRUE(p->shadow()->visible());
    s.touches.beginTouch(2, 50, 40);
    EXPECT_EQ(s.presses, 1);
}

}  // namespace
}  // namespace story
