#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "framework/utils/RandomSource.h"
#include "kit/core/Juggler.h"
#include "kit/runtime/Log.h"
#include "kit/textures/Texture.h"
#include "story/sprites/raining_coins/Fireworks.h"

// The fireworks: the scheduler's frame table (first rocket on the 6th step, then +5, +10, +100), an extra and
// a burst rocket on one step, a rocket skipped with all four flying, the three burst colours, the explosion's
// lifespan kept positive, and a rocket without its textures refused without losing its clock.
namespace story {
namespace {

struct ScriptedRandom {
    explicit ScriptedRandom(double value) { framework::RandomSource::set([value] { return value; }); }
    ~ScriptedRandom() { framework::RandomSource::set({}); }
};

std::shared_ptr<FireworkTextures> textures() {
    auto t = std::make_shared<FireworkTextures>();
    t->particle = kit::Texture::empty();
    t->spark = kit::Texture::empty();
    return t;
}

struct Scene {
    std::shared_ptr<kit::Juggler> clock = kit::Juggler::create();
    std::shared_ptr<kit::Sprite> container = kit::Sprite::create();
    std::shared_ptr<Fireworks> fireworks;
    explicit Scene(std::shared_ptr<FireworkTextures> tex = textures()) {
        fireworks = Fireworks::create(container, clock, kit::Rectangle(200, 394, 112, 10),
                                      kit::Rectangle(100, 50, 312, 92), std::move(tex));
    }
    ~Scene() { fireworks->dispose(); }
    // The steps (1-based) on which rockets were shown or skipped, over n steps.
    std::vector<int> dueSteps(int n) {
        std::vector<int> out;
        for (int step = 1; step <= n; ++step) {
            const int before = fireworks->rocketsShown() + fireworks->rocketsSkipped();
            clock->advanceTime(0.04);  // the scheduler and the rockets
            for (int k = before; k < fireworks->rocketsShown() + fireworks->rocketsSkipped(); ++k) out.push_back(step);
        }
        return out;
    }
};

TEST(FireworksTest, BurstsComeOnTheSixthStepThenFiveAndTenFramesLaterAndAHundredAfterTheThird) {
    ScriptedRandom r(0.999999);  // the extra rockets wait 125 frames
    Scene s;
    const std::vector<int> due = s.dueSteps(130);
    // a burst at 6, 11, 16, the next 100 frames after its third; the first extra 125 frames after the start
    const std::vector<int> want = {6, 11, 16, 116, 121, 126, 126};
    EXPECT_EQ(due, want);
}

TEST(FireworksTest, AnExtraAndABurstRocketOnOneStepAreBothDue) {
    EXPECT_EQ(Fireworks::extraDelay(0), 50);
    EXPECT_EQ(Fireworks::extraDelay(0.999999), 125);
    EXPECT_EQ(Fireworks::extraDelay(0.5 / 75), 51);  // a half rounds up
    ScriptedRandom r(65 / 75.0);  // the first extra after 115 frames: on step 116, with the second burst
    Scene s;
    const std::vector<int> due = s.dueSteps(117);
    const std::vector<int> want = {6, 11, 16, 116, 116};
    EXPECT_EQ(due, want);
    EXPECT_EQ(s.fireworks->rocketsShown(), 5);
}

TEST(FireworksTest, WithAllFourFlyingADueRocketIsSkippedNotDelayed) {
    ScriptedRandom r(0.999999);
    Scene s;
    for (const auto& f : s.fireworks->pool()) f->active = true;
    const std::vector<int> due = s.dueSteps(20);
    EXPECT_EQ(s.fireworks->rocketsShown(), 0);
    EXPECT_EQ(s.fireworks->rocketsSkipped(), 3);
    for (const auto& f : s.fireworks->pool()) f->active = false;
    s.dueSteps(5);
    EXPECT_EQ(s.fireworks->rocketsShown(), 0) << "a skipped rocket does not come late";
}

TEST(FireworksTest, ARocketRisesFromBelowTheStageAndBurstsInOneOfThreeColours) {
    struct Case { double draw; kit::EmitterColor colour; };
    const Case cases[] = {{0.1, {0, 1, 1, 1}}, {0.5, {1, 0, 1, 1}}, {0.9, {1, 1, 0, 1}}};
    for (const auto& c : cases) {
        ScriptedRandom r(c.draw);
        auto clock = kit::Juggler::create();
        auto f = Firework::create(clock, textures());
        int explosions = 0;
        f->addEventListener(Firework::EXPLODE, [&](kit::Event&) { ++explosions; });
        f->activate({300, 394}, {250, 100});
        EXPECT_TRUE(f->active);
        EXPECT_DOUBLE_EQ(f->y(), 394);
        EXPECT_NE(f->rotation(), 0);
        for (int i = 0; i < 60 && !explosions; ++i) clock->advanceTime(0.04);
        ASSERT_EQ(explosions, 1);
        EXPECT_LT(std::abs(f->y() - 100), Firework::EXPLODE_DISTANCE);
        EXPECT_DOUBLE_EQ(f->rotation(), 0);
        const auto& d = f->explosion()->description();
        EXPECT_DOUBLE_EQ(d.startColor.red, c.colour.red);
        EXPECT_DOUBLE_EQ(d.startColor.green, c.colour.green);
        EXPECT_DOUBLE_EQ(d.startColor.blue, c.colour.blue);
        EXPECT_DOUBLE_EQ(d.endColor.alpha, 0);
        EXPECT_GE(d.lifespan - d.lifespanVariance, Firework::MIN_LIFESPAN - 1e-12) << "no negative lifespans";
        EXPECT_DOUBLE_EQ(d.lifespan + d.lifespanVariance, 0.8);
        f->dispose();
    }
}

TEST(FireworksTest, TheEmitterDescriptionsAreTheRocketsOwn) {
    const auto& t = Firework::trailDescription();
    const auto& e = Firework::explosionDescription();
    EXPECT_EQ(t.maxParticles, 75);
    EXPECT_EQ(e.maxParticles, 400);
    EXPECT_DOUBLE_EQ(t.speed, 135);
    EXPECT_DOUBLE_EQ(e.speedVariance, 10);
    EXPECT_DOUBLE_EQ(t.angle, 90);
    EXPECT_DOUBLE_EQ(e.angleVariance, 360);
    EXPECT_DOUBLE_EQ(t.gravityY, 125);
    EXPECT_DOUBLE_EQ(e.gravityY, 200);
    EXPECT_EQ(t.blendFuncSource, 770);
    EXPECT_EQ(e.blendFuncSource, 1);
    EXPECT_DOUBLE_EQ(t.rate(), 250);
}

TEST(FireworksTest, ARocketWithoutItsTexturesIsRefusedAndCanFlyLater) {
    kit::Log::inst().clear();
    auto clock = kit::Juggler::create();
    auto missing = std::make_shared<FireworkTextures>();
    auto f = Firework::create(clock, missing);
    f->activate({300, 394}, {250, 100});
    EXPECT_FALSE(f->active);
    EXPECT_TRUE(kit::Log::inst().contains("ERROR : Firework : activate > static vars TEXTURE and SPARK_TEXTURE must "
                                          "be set before a firework is created"));
    *missing = *textures();  // set later: the same rocket flies
    f->activate({300, 394}, {250, 100});
    EXPECT_TRUE(f->active);
    EXPECT_TRUE(clock->contains(f.get()));
    f->dispose();
}

}  // namespace
}  // namespace story
