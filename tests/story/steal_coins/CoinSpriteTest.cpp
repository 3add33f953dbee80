/*
 * Moves a single coin in two ways: motion tests call advanceTime() themselves and read place and
 * speed afterwards, while touch tests send presses, moves and releases through a touch processor
 * bound to the coin's stage. Time passes for the coin only in those advanceTime() calls. The
 * expected numbers rest on a floor 30 above the bottom edge, walls 30 in from the sides and a
 * gravity of 100 per second squared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/audio/SndMgr.h"
#include "framework/evt/Events.h"
#include "framework/utils/RandomSource.h"
#include "kit/display/Stage.h"
#include "kit/input/TouchProcessor.h"
#include "kit/runtime/Log.h"
#include "story/sprites/steal_coins/CoinSprite.h"
#include "TestPictures.h"

// A coin's fall, bounces, walls and spin in elapsed time, and its pick-up, drag and let-go by touch.
namespace story {
namespace {

constexpr double STEP = 0.001;  // fine steps, so the motion is read off close to its exact curve

struct Coin {
    explicit Coin(double w = 512, double h = 384) : stage(kit::Stage::create(w, h)) {
        kit::Log::inst().setEcho(false);
        sprite = CoinSprite::create(std::make_shared<CoinSprite::SoundList>(std::vector<std::string>{"bounce1"}), w, h);
        sprite->addImages(steal_coins_test::picture("coin_shadow", 3, 5, 32, 32),
                          steal_coins_test::picture("coin", 0, 0, 32, 32));
        stage->addChild(sprite);
    }
    // Advances until the coin next lands on the floor, at most limit seconds; the time taken.
    double untilFloor(double limit = 20) {
        double t = 0;
        while (t < limit) {
            sprite->advanceTime(STEP);
            t += STEP;
            // A landing sets the speed to exactly the rebound value and gravity changes it again
            // on the next step, so an exact comparison catches the landing. The -1 for no landing
            // fails the callers' check for a positive time.
            if (sprite->vy() == sprite->rebound()) return t;
        }
        return -1;
    }
    std::shared_ptr<kit::Stage> stage;
    std::shared_ptr<CoinSprite> sprite;
};

TEST(CoinSprite, TheCoinPictureIsCentredOnTheCoinAndTheShadowKeepsItsOffsetFromIt) {
    Coin c;
    const auto& pic = c.sprite->coin();
    EXPECT_DOUBLE_EQ(pic->pivotX(), 16);
    EXPECT_DOUBLE_EQ(pic->pivotY(), 16);
    auto shadow = c.sprite->getChildAt(0);
    // Centring the pivot moves the coin's picture by half its size of 32, so the shadow's place of
    // 3, 5 becomes -13, -11 to keep the same gap.
    EXPECT_DOUBLE_EQ(shadow->x(), 3 - 16);
    EXPECT_DOUBLE_EQ(shadow->y(), 5 - 16);
    EXPECT_TRUE(pic->touchable());
    EXPECT_FALSE(shadow->touchable());
}

// One fixed number r answers all draws: x is 30 + 452r, both speeds are -60 + 120r and the angle
// is a full turn times r. For r = 0.5 that gives 256, 0 and half a turn.
TEST(CoinSprite, ARandomStartLiesOnTheTopEdgeBetweenTheWalls) {
    struct Case { double r; double x, v, angle; } cases[] = {
        {0.0, 30, -60, 0}, {0.5, 256, 0, std::numbers::pi}, {0.999999, 482, 60, 2 * std::numbers::pi}};
    for (const auto& k : cases) {
        framework::RandomSource::set([r = k.r] { return r; });
        Coin c;
        c.sprite->setY(200);
        c.sprite->reset();
        EXPECT_NEAR(c.sprite->x(), k.x, 1e-3) << k.r;
        EXPECT_DOUBLE_EQ(c.sprite->y(), 0) << k.r;
        EXPECT_NEAR(c.sprite->vx(), k.v, 1e-3) << k.r;
        EXPECT_NEAR(c.sprite->vy(), k.v, 1e-3) << k.r;
        // The remainder compares angles apart from whole turns, so a rotation near 0 matches one
        // near a full turn.
        EXPECT_NEAR(std::remainder(c.sprite->coin()->rotation() - k.angle, 2 * std::numbers::pi), 0, 1e-4) << k.r;
    }
    framework::RandomSource::set({});
}

// Leaving the floor at 240 against a gravity of 100, the coin rises 240 x 240 / 200 = 288 and is
// back after 2 x 240 / 100 = 4.8 s.
TEST(CoinSprite, EveryReboundRises288AboveTheFloorAndLasts4Point8Seconds) {
    Coin c;
    c.sprite->setPosition(256, 0);
    c.sprite->setVelocity(0, 0);
    ASSERT_GT(c.untilFloor(), 0);
    EXPECT_DOUBLE_EQ(c.sprite->y(), 354);
    EXPECT_DOUBLE_EQ(c.sprite->vy(), -240);
    double top = c.sprite->y();
    double t = 0;
    for (; t < 10; t += STEP) {
        c.sprite->advanceTime(STEP);
        top = std::min(top, c.sprite->y());
        if (c.sprite->vy() == -240) break;
    }
    EXPECT_NEAR(354 - top, 288, 0.2);
    EXPECT_NEAR(t, 4.8, 0.01);
}

TEST(CoinSprite, TheReboundIs240WhateverTheHeightOfTheFall) {
    for (double from : {349.0, 300.0, 100.0, -50.0, 500.0}) {
        Coin c;
        c.sprite->setPosition(200, from);
        c.sprite->setVelocity(0, 0);
        ASSERT_GT(c.untilFloor(), 0) << from;
        EXPECT_DOUBLE_EQ(c.sprite->y(), 354) << "a coin below the floor is put onto it: " << from;
        EXPECT_DOUBLE_EQ(c.sprite->vy(), -240) << from;
    }
}

// The floor is at 240 here, so a full rise of 288 would end 48 above the stage; the rebound is cut
// so that the top lies at CEILING instead. A stage 1024 high keeps the full 240.
TEST(CoinSprite, OnAShortStageTheReboundReachesNoHigherThanOnTheStandardOne) {
    Coin c(480, 270);
    EXPECT_NEAR(c.sprite->rebound(), -std::sqrt(2 * 100 * (240 - CoinSprite::CEILING)), 1e-9);
    c.sprite->setPosition(200, 100);
    c.sprite->setVelocity(0, 0);
    ASSERT_GT(c.untilFloor(), 0);
    double top = c.sprite->y();
    for (double t = 0; t < 4; t += STEP) {
        c.sprite->advanceTime(STEP);
        top = std::min(top, c.sprite->y());
    }
    EXPECT_NEAR(top, CoinSprite::CEILING, 0.2);
    Coin tall(768, 1024);
    EXPECT_DOUBLE_EQ(tall.sprite->rebound(), -240);
}

TEST(CoinSprite, TheWallsTurnTheCoinBackAndItSpinsTheWayItMoves) {
    struct Case { double x, vx; double wallX, vxAfter; } cases[] = {
        {31, -60, 30, 60}, {481, 60, 482, 60 * -1}, {10, 0, 30, 0}, {600, 0, 482, 0}};
    for (const auto& k : cases) {
        Coin c;
        c.sprite->setPosition(k.x, 100);
        c.sprite->setVelocity(k.vx, 0);
        // At 60 per second the first coin would reach 28.6 in this step, past the wall at 30; it
        // is put on the wall and sent back. Coins that start outside without speed are just put on
        // the wall.
        c.sprite->advanceTime(0.04);
        EXPECT_DOUBLE_EQ(c.sprite->x(), k.wallX) << k.x;
        EXPECT_DOUBLE_EQ(c.sprite->vx(), k.vxAfter) << k.x;
    }
    Coin right;
    right.sprite->setPosition(200, 100);
    right.sprite->setVelocity(20, 0);
    right.sprite->coin()->setRotation(0);
    // Spin is one radian per second either way: half a second moving right gives 0.5, and a
    // quarter second without sideways speed takes it back to 0.25.
    right.sprite->advanceTime(0.5);
    EXPECT_NEAR(right.sprite->coin()->rotation(), 0.5, 1e-9) << "clockwise while moving right";
    right.sprite->setVelocity(0, 0);
    right.sprite->advanceTime(0.25);
    EXPECT_NEAR(right.sprite->coin()->rotation(), 0.25, 1e-9) << "anticlockwise when not moving sideways";
}

TEST(CoinSprite, AHeldCoinFollowsTheFingerAndFallsStraightDownFromRestWhenLetGo) {
    Coin c;
    kit::TouchProcessor touches{c.stage};
    c.sprite->setPosition(200, 150);
    c.sprite->setVelocity(40, -30);
    int presses = 0, moves = 0, releases = 0, bubbled = 0;
    c.sprite->addEventListener(framework::Events::EVT_PRESS, [&](kit::Event&) { ++presses; });
    c.sprite->addEventListener(framework::Events::EVT_MOVE, [&](kit::Event&) { ++moves; });
    c.sprite->addEventListener(framework::Events::EVT_RELEASE, [&](kit::Event&) { ++releases; });
    c.stage->addEventListener(kit::Event::TOUCH, [&](kit::Event&) { ++bubbled; });
    touches.beginTouch(1, 200, 150);
    EXPECT_TRUE(c.sprite->dragging());
    c.sprite->advanceTime(1);
    EXPECT_DOUBLE_EQ(c.sprite->y(), 150) << "no gravity while held";
    touches.moveTouch(1, 230, 110);
    EXPECT_DOUBLE_EQ(c.sprite->x(), 230);
    EXPECT_DOUBLE_EQ(c.sprite->y(), 110);
    const int beforeEnd = bubbled;
    touches.endTouch(1, 230, 110);
    EXPECT_EQ(bubbled, beforeEnd) << "the let-go stops at the coin";
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(c.sprite->dragging());
    // The speed of 40, -30 set before the press is gone, which is why x stays at 230 below.
    EXPECT_DOUBLE_EQ(c.sprite->vx(), 0);
    EXPECT_DOUBLE_EQ(c.sprite->vy(), 0);
    c.sprite->advanceTime(0.5);
    EXPECT_DOUBLE_EQ(c.sprite->x(), 230);
    EXPECT_GT(c.sprite->y(), 110);
}

TEST(CoinSprite, AHoldEndedFromOutsideIgnoresTheRestOfThatTouch) {
    Coin c;
    kit::TouchProcessor touches{c.stage};
    c.sprite->setPosition(200, 150);
    int moves = 0, releases = 0;
    c.sprite->addEventListener(framework::Events::EVT_MOVE, [&](kit::Event&) { ++moves; });
    c.sprite->addEventListener(framework::Events::EVT_RELEASE, [&](kit::Event&) { ++releases; });
    touches.beginTouch(1, 200, 150);
    // The finger is still down here. The coin ignores the later move and end of touch 1, and touch
    // 2 is handled normally again.
    c.sprite->dropHold();
    EXPECT_FALSE(c.sprite->dragging());
    touches.moveTouch(1, 260, 100);
    touches.endTouch(1, 260, 100);
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(releases, 0);
    EXPECT_DOUBLE_EQ(c.sprite->x(), 200);
    // the next touch is an ordinary one again
    touches.beginTouch(2, 200, 150);
    touches.endTouch(2, 200, 150);
    EXPECT_EQ(releases, 1);
}

}  // namespace
}  // namespace story
