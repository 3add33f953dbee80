/*
 * Steps a mascot by hand on a juggler and reads the result from the visibility of its pictures and
 * from its position, clock membership and blink state. Mascot holds the clock and the picture
 * table, so a test can look at the pictures before, during and after a mascot uses them. The blink
 * pause and the bob phase come from ScriptedRandom, which has to exist before the mascot is
 * created because the first pause is drawn by then. The last two tests add the harp variant with
 * its bobbing and its walk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "framework/utils/ScriptedRandom.h"
#include "kit/core/Juggler.h"
#include "story/StoryTestSupport.h"
#include "story/sprites/character/HarpPomkin.h"
#include "story/sprites/character/Pomkin.h"

using story::HarpPomkin;
using story::Pomkin;

namespace {

struct Mascot {
    std::shared_ptr<kit::Juggler> clock = kit::Juggler::create();
    story::DisplayTable parts;
    explicit Mascot(const std::string& prefix = "lb_green") { storytest::addMascotParts(parts, prefix); }
    bool shown(const std::string& id) const { return parts.at(id)->visible(); }
};

// Counts the end of its jiggle.
class CountingPomkin : public Pomkin {
public:
    using Pomkin::Pomkin;
    // The constructor receives no pictures, so the subclass has no children until build has run. A
    // test that makes the mascot without Pomkin::create has to take both steps, as here.
    static std::shared_ptr<CountingPomkin> make(const story::DisplayTable& pictures,
                                                const std::shared_ptr<kit::Juggler>& clock) {
        auto p = std::make_shared<CountingPomkin>("lb_green", clock, 1);
        p->build(pictures);
        return p;
    }
    int hopsDone = 0;

protected:
    void onHopComplete() override { ++hopsDone; }
};

}  // namespace

TEST(Pomkin, TakesItsPartsInDrawingOrderWithTheirStartVisibility) {
    Mascot m;
    m.parts.erase("lb_green_eyes_up");  // a missing part is skipped
    auto p = Pomkin::create(m.parts, "lb_green", m.clock);
    const char* order[] = {"_body", "_eyes_open", "_eyes_mid", "_blink", "_eyes_mid_up", "_mouth_smile", "_mouth_o"};
    ASSERT_EQ(p->numChildren(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(p->getChildAt(i)->name(), std::string("lb_green") + order[i]);
    struct Case { const char* suffix; bool shown; } cases[] = {
        {"_body", true}, {"_eyes_open", true}, {"_eyes_mid", false}, {"_blink", false},
        {"_eyes_mid_up", false}, {"_mouth_smile", true}, {"_mouth_o", false}};
    for (const auto& c : cases) EXPECT_EQ(m.shown(std::string("lb_green") + c.suffix), c.shown) << c.suffix;
    EXPECT_DOUBLE_EQ(m.parts.at("lb_green_eyes_open")->x(), 22);  // the description's place is the offset
    EXPECT_DOUBLE_EQ(p->pivotX(), 50);
    EXPECT_DOUBLE_EQ(p->pivotY(), 50);
    EXPECT_TRUE(p->onClock());
    p->setLook(2);  // works without the missing picture
    EXPECT_FALSE(m.shown("lb_green_eyes_open"));
}

TEST(Pomkin, PivotIsHalfTheDisplayedSize) {
    auto clock = kit::Juggler::create();
    story::DisplayTable parts{{"x_body", storytest::picture("x_body", 0, 0, 100, 80)}};
    // The body is 100 by 80 and the scale 0.5, so it shows as 50 by 40 and the pivot is 25, 20.
    // Taking the unscaled size would give 50, 40.
    auto p = Pomkin::create(parts, "x", clock, 0.5);
    EXPECT_DOUBLE_EQ(p->pivotX(), 25);
    EXPECT_DOUBLE_EQ(p->pivotY(), 20);
}

TEST(Pomkin, BlinkPauseComesFromTheRandomSourceAndABlinkTakesThreeFrames) {
    ScriptedRandom random({0.5});  // pause 2 + 3 * 0.5 = 3.5 s
    Mascot m;
    auto p = Pomkin::create(m.parts, "lb_green", m.clock);
    EXPECT_DOUBLE_EQ(p->blinkTime(), 3.5);
    // Three seconds leave 0.5 s of the pause, so the eyes must still be open.
    for (int i = 0; i < 3; ++i) m.clock->advanceTime(1);
    EXPECT_TRUE(m.shown("lb_green_eyes_open"));
    struct Frame { bool open, mid, shut; int state; } frames[] = {
        {false, true, false, Pomkin::CLOSING},  // the pause ran out: the blink begins
        {false, false, true, Pomkin::SHUT},
        {false, true, false, Pomkin::OPENING},
        {true, false, false, Pomkin::OPEN},
        {true, false, false, Pomkin::OPEN},
    };
    // The first step of 1 s overruns the 0.5 s that are left. The overrun is not taken off the
    // next pause, but the four frames of 0.04 s after it are, which gives 3.34 s at the end.
    double dt = 1;
    for (const auto& f : frames) {
        m.clock->advanceTime(dt);
        dt = 0.04;
        EXPECT_EQ(m.shown("lb_green_eyes_open"), f.open);
        EXPECT_EQ(m.shown("lb_green_eyes_mid"), f.mid);
        EXPECT_EQ(m.shown("lb_green_blink"), f.shut);
        EXPECT_EQ(p->blinkState(), f.state);
    }
    EXPECT_NEAR(p->blinkTime(), 3.5 - 4 * 0.04, 1e-9);  // a fresh pause drawn in the blink's first frame
}

TEST(Pomkin, LookSwitchesThePicturesOfTheCurrentBlinkState) {
    ScriptedRandom random({0});
    Mascot m;
    auto p = Pomkin::create(m.parts, "lb_green", m.clock);
    p->setLook(2);
    EXPECT_FALSE(m.shown("lb_green_eyes_open"));
    EXPECT_TRUE(m.shown("lb_green_eyes_up"));
    p->setLook(3);  // ignored: still looking up
    EXPECT_EQ(p->gaze(), 2);
    EXPECT_TRUE(m.shown("lb_green_eyes_up"));
    p->setLook(1);

    // A random value of 0 gives the shortest pause, 2 s, so 2.5 s is enough to begin the blink in
    // one step.
    m.clock->advanceTime(2.5);  // blink begins, looking ahead
    m.clock->advanceTime(0.04);  // shut
    ASSERT_EQ(p->blinkState(), Pomkin::SHUT);
    // The new look is remembered although no picture changes yet. The next frame, when the eyes
    // half open, is the first to show it.
    p->setLook(2);  // while shut nothing changes
    EXPECT_TRUE(m.shown("lb_green_blink"));
    EXPECT_FALSE(m.shown("lb_green_eyes_mid_up"));
    m.clock->advanceTime(0.04);
    EXPECT_TRUE(m.shown("lb_green_eyes_mid_up"));
    EXPECT_FALSE(m.shown("lb_green_eyes_mid"));
    m.clock->advanceTime(0.04);
    EXPECT_TRUE(m.shown("lb_green_eyes_up"));
    EXPECT_FALSE(m.shown("lb_green_eyes_open"));
}

TEST(Pomkin, MouthOpensAndSmiles) {
    Mascot m;
    auto p = Pomkin::create(m.parts, "lb_green", m.clock);
    p->openMouth();
    EXPECT_TRUE(m.shown("lb_green_mouth_o"));
    EXPECT_FALSE(m.shown("lb_green_mouth_smile"));
    p->closeMouth();
    EXPECT_FALSE(m.shown("lb_green_mouth_o"));
    EXPECT_TRUE(m.shown("lb_green_mouth_smile"));
}

TEST(Pomkin, JiggleHopsTiltingOneWayThenTheOtherAndEndsOnce) {
    Mascot m;
    auto p = CountingPomkin::make(m.parts, m.clock);
    p->setPosition(200, 150);
    p->jiggle();
    // Two hops of 0.5 s, each 35 units up and down again, with a tilt of 15 degrees (0.2618
    // radians) at the top. The row at 1.5 s proves that the end is not reported a second time.
    struct Step { double t, y, rotation; int done; } steps[] = {
        {0.25, 150 - 35, 0.2618, 0}, {0.5, 150, 0, 0}, {0.75, 115, -0.2618, 0}, {1.0, 150, 0, 1}, {1.5, 150, 0, 1}};
    double now = 0;
    for (const auto& s : steps) {
        // The tolerance absorbs the rounding in the summed 0.05 s steps. Without it a sum just
        // below the target time would cause one step too many.
        while (now < s.t - 1e-9) {
            m.clock->advanceTime(0.05);
            now += 0.05;
        }
        EXPECT_NEAR(p->y(), s.y, 1e-6) << s.t;
        EXPECT_NEAR(p->rotation(), s.rotation, 1e-6) << s.t;
        EXPECT_EQ(p->hopsDone, s.done) << s.t;
    }
}

TEST(Pomkin, DisposeMidJiggleStopsItAndGivesThePicturesBack) {
    Mascot m;
    auto p = CountingPomkin::make(m.parts, m.clock);
    p->jiggle();
    m.clock->advanceTime(0.1);
    double y = p->y();
    p->dispose();
    EXPECT_FALSE(m.clock->containsTweens(p.get()));
    // Zero entries means that the mascot's own place on the clock is gone as well as its tweens.
    EXPECT_EQ(m.clock->size(), 0u);
    // This is 1.5 s, longer than the whole jiggle of 1 s, so a tween left behind would have moved
    // the mascot and reported its end.
    for (int i = 0; i < 30; ++i) m.clock->advanceTime(0.05);
    EXPECT_DOUBLE_EQ(p->y(), y);
    EXPECT_EQ(p->hopsDone, 0);
    // The screen owns the pictures: they are detached, not disposed, and a new mascot can take them again.
    for (const auto& [id, pic] : m.parts) {
        EXPECT_EQ(pic->parent(), nullptr) << id;
        EXPECT_FALSE(pic->isDisposed()) << id;
    }
    auto again = Pomkin::create(m.parts, "lb_green", m.clock);
    EXPECT_EQ(again->numChildren(), 8);
    EXPECT_TRUE(m.shown("lb_green_eyes_open"));
    // The pictures now belong to the second mascot. Detaching them again here would empty it,
    // hence the count of 8 below.
    p->dispose();  // a second dispose does nothing
    EXPECT_EQ(again->numChildren(), 8);
}

TEST(Pomkin, StopFreezesBlinkingButNotTweens) {
    ScriptedRandom random({0});
    Mascot m;
    auto p = Pomkin::create(m.parts, "lb_green", m.clock);
    p->stop();
    p->jiggle();
    // Three seconds outlast both the 2 s pause and the 1 s jiggle. The pause must stand still at 2
    // while the jiggle, which is a tween on the clock itself, runs out.
    for (int i = 0; i < 60; ++i) m.clock->advanceTime(0.05);
    EXPECT_FALSE(p->onClock());
    EXPECT_DOUBLE_EQ(p->blinkTime(), 2);
    EXPECT_EQ(p->blinkState(), Pomkin::OPEN);
    EXPECT_FALSE(m.clock->containsTweens(p.get()));  // the jiggle ran to its end
    p->start();
    EXPECT_TRUE(p->onClock());
    p->start();  // held once
    // A second entry would advance the blink twice in a frame.
    EXPECT_EQ(m.clock->size(), 1u);
}

TEST(HarpPomkin, BobStaysWithinFiveUnitsAboveTheBase) {
    ScriptedRandom random({0.25});
    Mascot m;
    auto p = HarpPomkin::create(m.parts, "lb_green", m.clock);
    p->setBaseY(300);
    p->bob(true);
    // The phase is the random value times pi, so 0.25 gives a quarter of pi.
    EXPECT_NEAR(p->bobPhase(), 0.25 * std::numbers::pi, 1e-12);
    double lowest = 300, highest = 300;
    for (int i = 0; i < 50; ++i) {
        m.clock->advanceTime(0.04);
        lowest = std::min(lowest, p->y());
        highest = std::max(highest, p->y());
    }
    EXPECT_LE(highest, 300);
    EXPECT_GE(lowest, 295);
    // Rules out a mascot that stays at its base, which would pass the two range checks above.
    EXPECT_LT(lowest, 299);
    p->bob(false);
    double y = p->y();
    m.clock->advanceTime(0.04);
    EXPECT_DOUBLE_EQ(p->y(), y);  // left where it was
    p->reset();
    EXPECT_DOUBLE_EQ(p->y(), 300);
}

TEST(HarpPomkin, ResetWhileBobbingIsLiftedAgainAndStoppedOneOnlyWalks) {
    Mascot m;
    auto p = HarpPomkin::create(m.parts, "lb_green", m.clock);
    p->setBaseY(200);
    p->setStartX(-512);
    p->bob(true);
    p->tweenX(100, 1);
    m.clock->advanceTime(0.5);
    // Interrupts the walk halfway. Reset removes the tween, puts x back to the start and y to the
    // base, but leaves bobbing switched on, so the next frame lifts the mascot again.
    p->reset();
    EXPECT_DOUBLE_EQ(p->x(), -512);
    EXPECT_DOUBLE_EQ(p->y(), 200);
    EXPECT_FALSE(m.clock->containsTweens(p.get()));
    m.clock->advanceTime(0.04);
    EXPECT_LT(p->y(), 200);  // still bobbing

    p->stop();
    double y = p->y();
    double blink = p->blinkTime();
    // The first argument is a distance, not a target: -512 + 50 = -462. The tween runs on the
    // clock, so it works although the mascot itself is stopped and neither bobs nor blinks.
    auto walk = p->tweenX(50, 1);
    ASSERT_TRUE(walk);
    m.clock->advanceTime(1);
    EXPECT_DOUBLE_EQ(p->x(), -462);
    EXPECT_DOUBLE_EQ(p->y(), y);
    EXPECT_DOUBLE_EQ(p->blinkTime(), blink);
    EXPECT_TRUE(p->bobbing());
}
