#include <gtest/gtest.h>

#include <cmath>

#include "framework/sprites/ClickImg.h"
#include "framework/utils/RandomSource.h"
#include "kit/core/Juggler.h"
#include "kit/textures/Texture.h"
#include "story/sprites/reveal_castle/FogSprite.h"

// One fog puff: where it settles, its strict touch box, its drift, its fades and its way home.
namespace story {
namespace {

constexpr double W = 72, H = 54;

class FogSpriteTest : public ::testing::Test {
protected:
    void TearDown() override { framework::RandomSource::set({}); }
    // A puff whose picture is centred on its origin, with every draw scripted.
    std::shared_ptr<FogSprite> puff(double range, std::vector<double> draws) {
        std::size_t i = 0;
        framework::RandomSource::set([draws, i]() mutable { return i < draws.size() ? draws[i++] : 0.0; });
        picture = framework::ClickImg::create(kit::Texture::empty(W, H));
        picture->setPivotX(W / 2);
        picture->setPivotY(H / 2);
        return FogSprite::create(picture, {100, 200}, range);
    }
    std::shared_ptr<framework::ClickImg> picture;
    kit::Juggler clock;
};

TEST_F(FogSpriteTest, SettlesWithinRangeOfItsCellAndDriftsOntoItsPathInOneFrame) {
    struct Case { double rx, ry, phaseX, phaseY, homeX, homeY; } cases[] = {
        {0.5, 0.5, 0, 0, 100, 200},            // the middle of the range on both axes
        {0.0, 0.75, 0.25, 0.5, 60, 220},       // the range's low end across
        {0.999, 0.0, 0.5, 0.75, 139.92, 160},  // just below the high end across, the low end down
    };
    for (const auto& c : cases) {
        auto p = puff(40, {c.rx, c.ry, c.phaseX, c.phaseY});
        EXPECT_NEAR(p->startX(), c.homeX, 1e-9);
        EXPECT_NEAR(p->startY(), c.homeY, 1e-9);
        EXPECT_NEAR(p->x(), c.homeX, 1e-9);  // at home until the first frame
        p->advanceTime(1.7);                 // one step whatever the elapsed time
        EXPECT_NEAR(p->x(), c.homeX + 5 * std::cos(c.phaseX * 20 + 0.05), 1e-9);
        EXPECT_NEAR(p->y(), c.homeY + 5 * std::cos(c.phaseY * 20 + 0.05), 1e-9);  // the cosine on both axes
    }
}

TEST_F(FogSpriteTest, TakesAPointStrictlyInsideItsBoxOnly) {
    auto p = puff(0, {0.5, 0.5, 0, 0});  // at (100, 200): the box runs 64..136 across, 173..227 down
    struct Case { double x, y; bool inside; } cases[] = {
        {100, 200, true}, {64.01, 200, true}, {135.99, 226.99, true},
        {64, 200, false}, {136, 200, false}, {100, 173, false}, {100, 227, false}, {50, 200, false},
    };
    for (const auto& c : cases) {
        p->reset();
        EXPECT_EQ(p->moveFog(c.x, c.y, {3, -4}), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(p->hasMoved, c.inside);
        EXPECT_DOUBLE_EQ(p->x(), c.inside ? 103 : 100);
        EXPECT_DOUBLE_EQ(p->y(), c.inside ? 196 : 200);
    }
}

TEST_F(FogSpriteTest, KeepsTheBoxOfItsFirstSizeWhereverThePictureIsDrawn) {
    auto p = puff(0, {0.5, 0.5, 0, 0});
    picture->setPosition(300, 300);
    picture->setScale(3);
    EXPECT_TRUE(p->moveFog(130, 220, {0, 0}));
    EXPECT_FALSE(p->moveFog(140, 220, {0, 0}));
}

TEST_F(FogSpriteTest, AMovedPuffStandsStillAndARestoredOneGoesBackToItsDriftWhileFadingIn) {
    auto p = puff(0, {0.5, 0.5, 0, 0});
    ASSERT_TRUE(p->moveFog(100, 200, {150, 80}));
    p->advanceTime(0.04);
    EXPECT_DOUBLE_EQ(p->x(), 250);
    p->fadeOut(clock);
    EXPECT_TRUE(p->isComplete);
    clock.advanceTime(0.6);
    EXPECT_DOUBLE_EQ(p->alpha(), 0);
    EXPECT_NE(p->hitTest({0, 0}), nullptr) << "a faded puff still takes touches";
    p->restore(clock);
    EXPECT_FALSE(p->isComplete);
    EXPECT_FALSE(p->hasMoved);
    clock.advanceTime(0.2);
    p->advanceTime(0.04);
    EXPECT_NEAR(p->x(), 100 + 5 * std::cos(0.05), 1e-9);
    EXPECT_GT(p->alpha(), 0);
    EXPECT_LT(p->alpha(), 1);
}

TEST_F(FogSpriteTest, AResetPutsItExactlyHomeOpaqueAndUnmarked) {
    auto p = puff(0, {0.5, 0.5, 0, 0});
    p->moveFog(100, 200, {20, 20});
    p->fadeOut(clock);
    clock.advanceTime(1);
    p->reset();
    EXPECT_DOUBLE_EQ(p->x(), 100);
    EXPECT_DOUBLE_EQ(p->y(), 200);
    EXPECT_DOUBLE_EQ(p->alpha(), 1);
    EXPECT_FALSE(p->hasMoved);
    EXPECT_FALSE(p->isComplete);
}

TEST_F(FogSpriteTest, AnUnmovedPuffKeepsDriftingWhileItFades) {
    auto p = puff(0, {0.5, 0.5, 0, 0});
    p->fadeOut(clock, 0.75);
    p->advanceTime(0.04);
    EXPECT_NE(p->x(), 100);
    EXPECT_TRUE(p->isComplete);
    EXPECT_FALSE(p->hasMoved);
}

}  // namespace
}  // namespace story
