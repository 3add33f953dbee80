#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kit/core/Event.h"
#include "kit/core/Juggler.h"
#include "kit/display/Quad.h"
#include "story/screens/RainingCoinsScreen.h"
#include "story/sprites/raining_coins/Bouncer.h"
#include "story/sprites/raining_coins/Coin.h"

// The falling bodies of the rain: per-frame gravity with the two-decimal cut, the bounce that skips the next
// step's gravity, settling on an interval equal to the shortest so far, the spin, the side exits and hits on a
// turned coin; and the screen's drop rules (the drop x and the sideways speed zones).
namespace story {
namespace {

std::shared_ptr<kit::Quad> picture(double w = 50, double h = 50) { return kit::Quad::create(w, h); }

struct BodyFixture {
    std::shared_ptr<kit::Juggler> clock = kit::Juggler::create();
    std::shared_ptr<Bouncer> body = std::make_shared<Bouncer>(picture(), clock);
    int completes = 0;
    BodyFixture() {
        body->addEventListener(kit::Event::COMPLETE, [this](kit::Event&) { ++completes; });
    }
};

TEST(BouncerTest, EachStepAddsGravityAndCutsBothSpeedsToTwoDecimalsDownward) {
    struct Case { double vx, vy, wantVx, wantVy; };
    const Case cases[] = {
        {-0.555, 0, -0.56, 0.3},      // toward minus infinity, not toward zero
        {1.234, 1.0, 1.23, 1.3},
        {0, 5, 0, 5.3},
        {1.16, 2.001, 1.15, 2.3},   // 1.16 * 100 falls just short of 116 in double precision
    };
    for (const auto& c : cases) {
        BodyFixture f;
        f.body->velocityX = c.vx;
        f.body->velocityY = c.vy;
        f.body->advanceTime(1);  // the elapsed time plays no part
        EXPECT_NEAR(f.body->velocityX, c.wantVx, 1e-9) << c.vx;
        EXPECT_NEAR(f.body->velocityY, c.wantVy, 1e-9) << c.vy;
        EXPECT_NEAR(f.body->y(), c.wantVy, 1e-9);
    }
    EXPECT_DOUBLE_EQ(Bouncer::cut(-0.555), -0.56);
}

TEST(BouncerTest, TheStepAfterABounceMovesByTheReflectedSpeedWithoutGravity) {
    BodyFixture f;
    f.body->velocityY = 10;
    f.body->advanceTime(0);
    f.body->reverseY(100);
    EXPECT_DOUBLE_EQ(f.body->y(), 100);
    EXPECT_NEAR(f.body->velocityY, -10.3 * 0.85, 1e-9);
    f.body->advanceTime(0);
    EXPECT_NEAR(f.body->velocityY, Bouncer::cut(-10.3 * 0.85), 1e-9);
    EXPECT_NEAR(f.body->y(), 100 + Bouncer::cut(-10.3 * 0.85), 1e-9);
    f.body->advanceTime(0);  // gravity is back
    EXPECT_NEAR(f.body->velocityY, Bouncer::cut(Bouncer::cut(-10.3 * 0.85) + 0.3), 1e-9);
}

TEST(BouncerTest, ItSettlesAtTheFirstBounceWhoseIntervalEqualsTheShortestSoFar) {
    // steps before each bounce -> settles at that bounce
    struct Case { std::vector<int> intervals; int settlesAt; };  // -1: never
    const Case cases[] = {
        {{7, 7}, 1},             // the first interval is the shortest; equal again settles
        {{7, 9, 7}, 2},          // a longer interval changes nothing
        {{7, 5, 6, 5}, 3},       // a shorter one becomes the shortest
        {{7, 6, 5, 4}, -1},
    };
    for (const auto& c : cases) {
        BodyFixture f;
        f.body->velocityY = 1;
        int settled = -1;
        for (std::size_t i = 0; i < c.intervals.size() && settled < 0; ++i) {
            for (int s = 0; s < c.intervals[i]; ++s) f.body->advanceTime(0);
            f.body->reverseY(0);
            if (f.completes) settled = static_cast<int>(i);
        }
        EXPECT_EQ(settled, c.settlesAt) << c.intervals.size();
        if (settled >= 0) {
            EXPECT_TRUE(f.body->gone());
            EXPECT_EQ(f.completes, 1);
        }
    }
}

TEST(CoinTest, TheSpinFollowsTheSignedSidewaysSpeed) {
    struct Case { double vx, degrees; };
    const Case cases[] = {{2, 40}, {1, 18.6667}, {0.5, 8}, {-0.5, -13.3333}, {-1, -24}, {-2, -45.3333}};
    auto clock = kit::Juggler::create();
    for (const auto& c : cases) {
        auto coin = Coin::create(Coin::TYPE_COIN, picture(), picture(20, 20), picture(20, 20), clock, 512);
        coin->velocityX = c.vx;
        coin->activate();
        EXPECT_NEAR(coin->spinDegrees(), c.degrees, 1e-3) << c.vx;
        EXPECT_TRUE(clock->contains(coin.get()));
        const double before = coin->rotation();
        coin->advanceTime(0);
        EXPECT_EQ(coin->rotation() < before, c.vx < 0.5) << c.vx;
        coin->dispose();
    }
}

TEST(CoinTest, ACoinWhollyPastASideLeavesAtOnceWhateverItsHeight) {
    struct Case { double x, vx; bool leaves; };
    const Case cases[] = {
        {-24.5, -1, true},   // x + 25 < 0 after the step
        {-23, -1, false},
        {538, 1, true},      // x - 25 > 512 after the step
        {536, 1, false},
    };
    for (const auto& c : cases) {
        auto clock = kit::Juggler::create();
        auto coin = Coin::create(Coin::TYPE_COIN, picture(), picture(20, 20), picture(20, 20), clock, 512);
        int left = 0;
        coin->addEventListener(kit::Event::REMOVE_FROM_JUGGLER, [&](kit::Event&) { ++left; });
        coin->setX(c.x);
        coin->setY(-400);
        coin->velocityX = c.vx;
        coin->activate();
        clock->advanceTime(0.04);
        EXPECT_EQ(left == 1, c.leaves) << c.x;
        EXPECT_EQ(clock->contains(coin.get()), !c.leaves) << c.x;
        coin->dispose();
    }
}

TEST(CoinTest, ItSmilesFallingAndGigglesRising) {
    auto clock = kit::Juggler::create();
    auto coin = Coin::create(Coin::TYPE_COIN, picture(), picture(20, 20), picture(20, 20), clock, 512);
    coin->setX(200);
    coin->velocityY = 2;
    coin->activate();
    coin->advanceTime(0);
    EXPECT_TRUE(coin->smiling());
    coin->reverseY(300);
    coin->advanceTime(0);
    EXPECT_FALSE(coin->smiling());
    coin->dispose();
}

TEST(CoinTest, AHitIsTestedInTheCoinsOwnTurnedSpace) {
    auto clock = kit::Juggler::create();
    auto coin = Coin::create(Coin::TYPE_COIN, picture(60, 20), nullptr, nullptr, clock, 512);
    coin->setX(100);
    coin->setY(100);
    struct Case { double rotation, px, py; bool hit; };
    const Case cases[] = {
        {0, 125, 100, true},   // along the long side
        {0, 100, 115, false},
        {M_PI / 2, 125, 100, false},  // turned a quarter: the long side stands upright
        {M_PI / 2, 100, 125, true},
    };
    for (const auto& c : cases) {
        coin->setRotation(c.rotation);
        EXPECT_EQ(coin->isHit({c.px, c.py}), c.hit) << c.rotation << " " << c.px << "," << c.py;
    }
    coin->dispose();
}

TEST(RainDropTest, DropsFallInTheMiddleThreeFifthsRoundedHalfUp) {
    const double fifth = 512 / 5.0, width = 3 * fifth;
    EXPECT_EQ(RainingCoinsScreen::dropX(fifth, width, 0), 102);   // 102.4
    EXPECT_EQ(RainingCoinsScreen::dropX(fifth, width, 0.999999), 409);
    EXPECT_EQ(RainingCoinsScreen::dropX(100, 300, 0.5), 250);
    EXPECT_EQ(RainingCoinsScreen::dropX(100.5, 300, 0), 101);      // a half goes up
}

TEST(RainDropTest, SidewaysSpeedsDriftTowardTheMiddleFaster) {
    const double fifth = 100;  // a 500-wide stage
    struct Case { double x, dir, speed, want; };
    const Case cases[] = {
        {150, 0.2, 0, -0.5}, {150, 0.2, 0.999, -0.9995}, {150, 0.7, 0, 1.5}, {200, 0.7, 0.5, 1.75},  // left zone
        {250, 0.2, 0, -1}, {300, 0.7, 0.5, 1.5},                                                   // middle
        {301, 0.2, 0, -1.5}, {350, 0.2, 0.5, -1.75}, {400, 0.7, 0, 0.5}, {400, 0.7, 0.999, 0.9995},  // right
    };
    for (const auto& c : cases)
        EXPECT_NEAR(RainingCoinsScreen::xVelocity(c.x, fifth, c.dir, c.speed), c.want, 1e-9) << c.x << " " << c.dir;
}

}  // namespace
}  // namespace story
