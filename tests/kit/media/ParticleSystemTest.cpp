/*
 * Reads emitter descriptions from XML and steps particle systems through time by hand, checking
 * counts, timing, motion and drawing. Most systems get no texture, because nothing but their
 * simulation is examined; the last test gives one a texture and looks at a screenshot. Time passes
 * only through advanceTime, called directly or by a juggler, so a test decides how long each step
 * is. A run begins with start, emits for the given time and reports COMPLETE once its last
 * particle is gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kit/core/Juggler.h"
#include "kit/particles/EmitterDescription.h"
#include "kit/particles/ParticleSystem.h"
#include "kit/render/HeadlessFixture.h"
#include "kit/runtime/Log.h"
#include "kit/textures/Texture.h"

using namespace kit;

namespace {
// The shell's burst, as its description file gives it.
const char* BURST_XML = R"(<particleEmitterConfig>
  <texture name="star.png"/>
  <sourcePosition x="160.00" y="211.72"/>
  <sourcePositionVariance x="0.00" y="0.00"/>
  <speed value="150.00"/>
  <speedVariance value="10.00"/>
  <particleLifeSpan value="0.4000"/>
  <particleLifespanVariance value="0.2000"/>
  <angle value="360.00"/>
  <angleVariance value="190.00"/>
  <gravity x="0.70" y="1.43"/>
  <radialAcceleration value="0.00"/>
  <tangentialAcceleration value="0.00"/>
  <radialAccelVariance value="0.00"/>
  <tangentialAccelVariance value="0.00"/>
  <startColor red="0.32" green="0.39" blue="0.58" alpha="0.76"/>
  <startColorVariance red="0.42" green="0.75" blue="0.88" alpha="0.08"/>
  <finishColor red="0.79" green="0.85" blue="0.42" alpha="0.07"/>
  <finishColorVariance red="0.45" green="0.51" blue="0.26" alpha="0.05"/>
  <maxParticles value="600"/>
  <startParticleSize value="15"/>
  <startParticleSizeVariance value="10"/>
  <finishParticleSize value="15"/>
  <FinishParticleSizeVariance value="10"/>
  <duration value="1.00"/>
  <emitterType value="0"/>
  <maxRadius value="100.00"/>
  <blendFuncSource value="1"/>
  <blendFuncDestination value="1"/>
  <rotationStart value="0.00"/>
  <rotationEnd value="0.00"/>
</particleEmitterConfig>)";

// Makes a description with just the settings the timing tests need. With the default rate of -1
// the system is still expected to fill to at least nine tenths of maxParticles.
EmitterDescription simple(int maxParticles, double life, double rate = -1) {
    EmitterDescription d;
    d.maxParticles = maxParticles;
    d.lifespan = life;
    d.emissionRate = rate;
    d.speed = 10;
    return d;
}

struct Tally {
    int completes = 0;
    // A negative time means that no completion has been seen yet.
    double completedAt = -1;
};

// Advances in steps of dt until `until`, counting completions and the time of the first.
void runFor(ParticleSystem& ps, Tally& run, double& clock, double until, double dt = 0.05) {
    // Adding 0.05 again and again leaves tiny rounding errors. The margin keeps a clock that is a
    // hair short of the target from taking one step too many.
    while (clock < until - 1e-9) {
        ps.advanceTime(dt);
        clock += dt;
        // The time is noted at the end of a step, so it can be late by up to one dt.
        if (run.completes > 0 && run.completedAt < 0) run.completedAt = clock;
    }
}
}  // namespace

TEST(EmitterDescription, ReadsTheBurstDescription) {
    EmitterDescription d = EmitterDescription::parse(BURST_XML, "particles/burst.pex");
    EXPECT_EQ(d.maxParticles, 600);
    EXPECT_DOUBLE_EQ(d.lifespan, 0.4);
    EXPECT_DOUBLE_EQ(d.lifespanVariance, 0.2);
    EXPECT_DOUBLE_EQ(d.endSizeVariance, 10);  // whatever the capitals
    EXPECT_DOUBLE_EQ(d.gravityY, 1.43);
    EXPECT_DOUBLE_EQ(d.sourceY, 211.72);
    EXPECT_DOUBLE_EQ(d.startColorVariance.blue, 0.88);
    EXPECT_DOUBLE_EQ(d.endColor.alpha, 0.07);
    EXPECT_EQ(d.blendMode, BlendMode::Add);
    // The text gives no rate, so it follows from the other settings: 600 particles / 0.4 s = 1500
    // per second.
    EXPECT_DOUBLE_EQ(d.rate(), 1500);
}

TEST(EmitterDescription, BlendFactorsMapToKitModes) {
    // Several pairs share a mode, and both numbers count: 0x303 as the destination means Normal
    // after 1, but Erase after 0.
    struct Case {
        int src, dst;
        BlendMode want;
    } cases[] = {
        {1, 1, BlendMode::Add},          {0x302, 1, BlendMode::Add},        {0x302, 0x303, BlendMode::Normal},
        {1, 0x303, BlendMode::Normal},   {0x300, 0x303, BlendMode::Normal}, {0x306, 0, BlendMode::Multiply},
        {1, 0x301, BlendMode::Screen},   {0, 0x303, BlendMode::Erase},      {0x305, 0x307, BlendMode::Normal},
    };
    for (const Case& c : cases) EXPECT_EQ(EmitterDescription::blendModeFor(c.src, c.dst), c.want) << c.src << "/" << c.dst;
}

TEST(EmitterDescription, MalformedOrNegativeSettingsFallBack) {
    Log::inst().clear();
    // The text breaks off inside an attribute and cannot be parsed. The result keeps the default
    // settings, and the log names the path passed in.
    EmitterDescription broken = EmitterDescription::parse("<particleEmitterConfig><maxParticles value=", "fx/bad.pex");
    EXPECT_TRUE(Log::inst().contains("fx/bad.pex"));
    EXPECT_EQ(broken.maxParticles, EmitterDescription{}.maxParticles);
    Log::inst().clear();
    // This is well-formed XML, but its root element is not the expected one, which has to be
    // logged as well.
    EmitterDescription::parse("<emitter/>", "fx/wrong.pex");
    EXPECT_TRUE(Log::inst().contains("fx/wrong.pex"));
    Log::inst().clear();
    EmitterDescription negative = EmitterDescription::parse(
        "<particleEmitterConfig><particleLifeSpan value='-2'/><maxParticles value='-5'/></particleEmitterConfig>",
        "fx/neg.pex");
    // Negative values become 0 instead of being kept or replaced by the defaults.
    EXPECT_DOUBLE_EQ(negative.lifespan, 0);
    EXPECT_EQ(negative.maxParticles, 0);
    EXPECT_TRUE(Log::inst().contains("negative particleLifeSpan"));
}

TEST(ParticleSystem, CountStaysWithinMaxParticles) {
    struct Case {
        // At 1000 per second and a life of 2 s the first case would hold 2000 particles if nothing
        // capped it at 50.
        int max;
        double life, rate;
    } cases[] = {{50, 2, 1000}, {10, 1, -1}, {600, 0.4, -1}};
    for (const Case& c : cases) {
        auto ps = ParticleSystem::create(simple(c.max, c.life, c.rate), nullptr);
        ps->start();
        int most = 0;
        for (int i = 0; i < 60; ++i) {
            ps->advanceTime(0.05);
            EXPECT_LE(ps->numParticles(), c.max);
            most = std::max(most, ps->numParticles());
        }
        // The lower bound keeps the test from passing with a system that hardly emits; for 600 it
        // asks for at least 540.
        EXPECT_GE(most, c.max * 9 / 10) << c.max;
    }
}

TEST(ParticleSystem, CompletesOnceAfterTheLastParticle) {
    auto ps = ParticleSystem::create(simple(100, 0.5), nullptr);
    Tally run;
    double clock = 0;
    // The checks inside the listener pin down the moment of the event: the particles are already
    // gone and emission is over.
    ps->addEventListener(Event::COMPLETE, [&](Event&) {
        ++run.completes;
        EXPECT_EQ(ps->numParticles(), 0);
        EXPECT_FALSE(ps->isEmitting());
    });
    ps->start(0.2);
    runFor(*ps, run, clock, 0.6);
    EXPECT_EQ(run.completes, 0);  // emission over, particles still out
    EXPECT_GT(ps->numParticles(), 0);
    runFor(*ps, run, clock, 2);
    EXPECT_EQ(run.completes, 1);
    // A particle born at the end of the 0.2 s emission lives 0.5 s more, which gives 0.7. The
    // tolerance is one step of 0.05 and a little for rounding.
    EXPECT_NEAR(run.completedAt, 0.7, 0.051);
    // Each start brings its own completion.
    ps->start(0.1);
    runFor(*ps, run, clock, 3);
    EXPECT_EQ(run.completes, 2);
}

TEST(ParticleSystem, AStartDuringEmissionRestartsTheTimeAndKeepsParticles) {
    auto ps = ParticleSystem::create(simple(1000, 1), nullptr);
    Tally run;
    double clock = 0;
    ps->addEventListener(Event::COMPLETE, [&](Event&) { ++run.completes; });
    ps->start(0.2);
    runFor(*ps, run, clock, 0.15);
    int before = ps->numParticles();
    // The second start comes at 0.15 s, so emission now ends at 0.35 s instead of 0.2 s. It is
    // therefore still on at 0.3 and off at 0.4, and the two starts share a single completion.
    ps->start(0.2);
    EXPECT_EQ(ps->numParticles(), before);
    runFor(*ps, run, clock, 0.3);
    EXPECT_TRUE(ps->isEmitting());  // 0.15 s into the new time
    EXPECT_GT(ps->numParticles(), before);
    runFor(*ps, run, clock, 0.4);
    EXPECT_FALSE(ps->isEmitting());
    runFor(*ps, run, clock, 2);
    EXPECT_EQ(run.completes, 1);
}

TEST(ParticleSystem, BurstEmitsItsShareAndStopClears) {
    auto ps = ParticleSystem::create(EmitterDescription::parse(BURST_XML), nullptr);
    ps->setRandomSource([] { return 0.5; });  // no variance: every particle lives 0.4 s
    ps->start(0.025);
    ps->advanceTime(0.04);
    // The step of 0.04 s is longer than the emission of 0.025 s, and just that share may be
    // emitted: 1500 x 0.025 = 37.5.
    EXPECT_NEAR(ps->numParticles(), 37, 1);
    ps->advanceTime(0.04);
    EXPECT_NEAR(ps->numParticles(), 37, 1);  // no more after the burst
    // By now a particle is at most 0.08 s old and has gone at most about 12 units at speed 150.
    // The range of 6 plus or minus 6.5 covers everything from new to oldest.
    for (const auto& p : ps->particles()) EXPECT_NEAR(std::hypot(p.x - 160, p.y - 211.72), 150 * 0.04, 6.5);
    ps->start();
    ps->advanceTime(0.04);
    ps->stop(true);
    EXPECT_EQ(ps->numParticles(), 0);
    int completes = 0;
    // The listener is added after stop, so the single count shows that the completion is sent by a
    // later advanceTime, and not repeated by the next one.
    ps->addEventListener(Event::COMPLETE, [&](Event&) { ++completes; });
    ps->advanceTime(0.04);
    ps->advanceTime(0.04);
    EXPECT_EQ(completes, 1);
}

TEST(ParticleSystem, ANewSpeedLaunchesOnlyTheParticlesEmittedAfterIt) {
    auto ps = ParticleSystem::create(EmitterDescription::parse(BURST_XML), nullptr);
    ps->setRandomSource([] { return 0.5; });  // no variance
    ps->start(0.025);
    ps->advanceTime(0.04);
    // The older particles stay at the front of the list, so this count separates them from the new
    // ones. That works because none of them reaches its 0.4 s of life during the test.
    const std::size_t early = ps->particles().size();
    ASSERT_GT(early, 0u);
    ps->setSpeed(0);
    EXPECT_DOUBLE_EQ(ps->description().speed, 0);
    ps->start(0.025);
    ps->advanceTime(0.04);
    ASSERT_GT(ps->particles().size(), early);
    for (std::size_t i = 0; i < ps->particles().size(); ++i) {
        const auto& p = ps->particles()[i];
        const double launch = std::hypot(p.velocityX, p.velocityY);
        if (i < early) EXPECT_NEAR(launch, 150, 1) << i;  // gravity bends them a little
        else EXPECT_NEAR(launch, 0, 1) << i;
    }
}

TEST(ParticleSystem, NegativeLifespanEmitsNothingAndStillCompletes) {
    auto ps = ParticleSystem::create(
        EmitterDescription::parse("<particleEmitterConfig><particleLifeSpan value='-1'/></particleEmitterConfig>"),
        nullptr);
    int completes = 0;
    ps->addEventListener(Event::COMPLETE, [&](Event&) { ++completes; });
    // The lifespan is read as 0, so no particle may ever be alive at the end of a step. The run
    // must still finish, or a caller waiting for COMPLETE would wait forever.
    ps->start(0.1);
    for (int i = 0; i < 10; ++i) {
        ps->advanceTime(0.05);
        EXPECT_EQ(ps->numParticles(), 0);
    }
    EXPECT_EQ(completes, 1);
}

TEST(ParticleSystem, RunsOnAJuggler) {
    auto juggler = Juggler::create();
    auto ps = ParticleSystem::create(simple(20, 0.2), nullptr);
    juggler->add(ps);
    int completes = 0;
    ps->addEventListener(Event::COMPLETE, [&](Event&) { ++completes; });
    ps->start(0.1);
    for (int i = 0; i < 20; ++i) juggler->advanceTime(0.04);
    EXPECT_EQ(completes, 1);
    // Completing does not take the system off the juggler, so it can be started again without
    // being added again.
    EXPECT_TRUE(juggler->contains(ps.get()));
}

using ParticleDrawing = HeadlessFixture;

TEST_F(ParticleDrawing, ParticlesAreDrawnAtTheEmitterInTheirColour) {
    EmitterDescription d = simple(10, 10);
    d.speed = 0;
    // Equal start and end values make size and colour independent of a particle's age. Size 10
    // around x 50 covers 45..55, so the probe at 60 is clear of it.
    d.startSize = d.endSize = 10;
    d.startColor = {0, 1, 0, 1};
    d.endColor = {0, 1, 0, 1};
    // The texture is white, so the green in the screenshot must come from the particle colour.
    auto ps = ParticleSystem::create(d, runtime->textures().fromColor(4, 4, 0xffffff));
    ps->setEmitterX(50);
    ps->setEmitterY(30);
    runtime->stage()->addChild(ps);
    ps->start();
    // The system is on the stage but on no juggler, so it is advanced by hand to have something to
    // draw.
    ps->advanceTime(0.1);
    Bitmap shot = runtime->screenshot();
    expectPixel(shot, 50, 30, {0, 255, 0, 255}, "particle");
    expectPixel(shot, 60, 30, {0, 0, 0, 255}, "beside it");
}
