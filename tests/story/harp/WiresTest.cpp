/*
 * Strokes the strings with made-up touch events and writes down what is heard as a short text,
 * such as "0123c4". Two separate times are at work: the millisecond value that a test gives with a
 * touch decides which plucks make a chord, while the juggler moves the wobble of a plucked string.
 * A test that only sends touches therefore leaves its strings wobbling for its whole length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "kit/core/Juggler.h"
#include "kit/display/Quad.h"
#include "kit/display/Sprite.h"
#include "kit/input/Touch.h"
#include "kit/input/TouchEvent.h"
#include "kit/input/TouchPhase.h"
#include "story/sprites/harp/Wires.h"

// The harp's strings under a finger whose events carry the times of an injected millisecond clock.
namespace story::harp {
namespace {

using kit::TouchPhase;

// The callbacks hold a pointer to the rig, so it has to stay in place and must not be copied or
// moved.
struct StringsRig {
    std::shared_ptr<kit::Juggler> clock = kit::Juggler::create();
    std::shared_ptr<kit::Sprite> layer = kit::Sprite::create();
    // Lies over all the strings and is the target of the touches. It is a child of the layer that
    // the wires are given.
    std::shared_ptr<kit::Quad> catcher = kit::Quad::create(400, 300);
    std::vector<std::shared_ptr<kit::Quad>> pictures;
    std::shared_ptr<Wires> wires;
    double ms = 0;
    std::vector<std::string> heard;  // "c" for a chord, the index for a pluck

    // The default places are 23 apart and a string's rectangle is 22 wide, so neighbours never
    // overlap and one x plucks at most one string.
    explicit StringsRig(std::vector<double> xs = {10, 33, 56, 79, 102}) {
        for (double x : xs) {
            auto p = kit::Quad::create(4, 100);
            p->setPosition(x, 50);
            layer->addChild(p);
            pictures.push_back(p);
        }
        catcher->setAlpha(0);
        layer->addChild(catcher);
        wires = Wires::create(clock, layer, [this] { return ms; });
        for (std::size_t i = 0; i < pictures.size(); ++i) wires->createString(static_cast<int>(i), pictures[i]);
        wires->addEventListener(Wires::CHORD, [this](kit::Event&) { heard.push_back("c"); });
        wires->addEventListener(Wires::PLUCK, [this](kit::Event& e) {
            heard.push_back(std::to_string(e.dataAs<Wires::PluckData>().index));
        });
    }
    // One touch event at time t (ms) in phase, at x (y in the strings' middle); extra touches follow the first.
    void touch(const std::string& phase, double x, double t, std::vector<std::shared_ptr<kit::Touch>> extra = {}) {
        // Set before the event goes out, because the wires read the time through the callback
        // while they handle it.
        ms = t;
        auto tc = std::make_shared<kit::Touch>(0);
        tc->setTarget(catcher);
        tc->setPosition(x, 100);
        tc->setPhase(phase);
        // The order matters: the wires take the first touch of an event and pass over the rest.
        std::vector<std::shared_ptr<kit::Touch>> all{tc};
        all.insert(all.end(), extra.begin(), extra.end());
        kit::TouchEvent event(all);
        catcher->dispatchEvent(event);
    }
    std::string heardText() const {
        std::string out;
        for (const auto& h : heard) out += h;
        return out;
    }
};

struct Step {
    char phase;  // b began, m moved, e ended
    double x, t;
};
// The expected text shows how chords are counted. Four quick plucks in a row make one, and its "c"
// comes right after the fourth. A pluck 250 ms or more after the one before starts the count again
// and is not counted itself: with string 3 plucked at 1370 after string 2 at 1120, it takes 4, 3,
// 2 and 1 to reach the chord. Lifting the finger keeps the count if the next touch comes within a
// second.
struct StrokeCase {
    const char* name;
    std::vector<Step> steps;
    std::string heard;
};

class HarpStrokes : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(HarpStrokes, GiveThePlucksAndChordsOfTheirTiming) {
    // The juggler stands still in these cases, so no wobble ends. A string entered anew is plucked
    // all the same, but one that the finger has not left stays silent.
    StringsRig r;
    for (const auto& s : GetParam().steps)
        r.touch(s.phase == 'b' ? TouchPhase::BEGAN : s.phase == 'm' ? TouchPhase::MOVED : TouchPhase::ENDED, s.x, s.t);
    EXPECT_EQ(r.heardText(), GetParam().heard);
}

// String rectangles (x): 1..23, 24..46, 47..69, 70..92, 93..115.
INSTANTIATE_TEST_SUITE_P(
    Timings, HarpStrokes,
    ::testing::Values(
        StrokeCase{"quick_sweep", {{'b', 0, 1000}, {'m', 12, 1040}, {'m', 35, 1080}, {'m', 58, 1120}, {'m', 81, 1160},
                                   {'m', 104, 1200}, {'e', 104, 1240}},
                   "0123c4"},
        StrokeCase{"slow_sweep", {{'b', 0, 1000}, {'m', 12, 1040}, {'m', 35, 1300}, {'m', 58, 1560}, {'m', 81, 1820},
                                  {'m', 104, 2080}, {'e', 104, 2100}},
                   "01234"},
        StrokeCase{"gap_of_exactly_250_ms_does_not_count", {{'b', 0, 1000}, {'m', 12, 1040}, {'m', 35, 1080},
                                                            {'m', 58, 1120}, {'m', 81, 1370}, {'m', 104, 1410},
                                                            {'m', 81, 1450}, {'m', 58, 1490}, {'m', 35, 1530},
                                                            {'m', 12, 1570}},
                   "01234321c0"},
        StrokeCase{"lift_and_touch_again_within_a_second", {{'b', 0, 1000}, {'m', 12, 1040}, {'m', 35, 1080},
                                                            {'m', 58, 1120}, {'e', 58, 1130}, {'b', 70, 1200},
                                                            {'m', 81, 1220}, {'m', 104, 1260}},
                   "0123c4"},
        StrokeCase{"touch_again_after_a_second", {{'b', 0, 1000}, {'m', 12, 1040}, {'m', 35, 1080}, {'m', 58, 1120},
                                                  {'e', 58, 1130}, {'b', 70, 2140}, {'m', 81, 2150}, {'m', 104, 2190}},
                   "01234"},
        StrokeCase{"tap", {{'b', 12, 1000}, {'e', 12, 1040}}, ""},
        StrokeCase{"staying_inside_a_string_plucks_once", {{'b', 0, 1000}, {'m', 12, 1040}, {'m', 13, 1080},
                                                           {'m', 14, 1120}, {'m', 30, 1160}, {'m', 12, 1200}},
                   "010"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HarpStrings, OverlappingRectanglesPluckBothLowerIndexFirst) {
    // Strings at 10 and 20 have rectangles 1..23 and 11..33, and x = 15 lies in both.
    StringsRig r({10, 20, 56, 79, 102});
    r.touch(TouchPhase::BEGAN, 0, 1000);
    r.touch(TouchPhase::MOVED, 15, 1040);
    EXPECT_EQ(r.heardText(), "01");
}

TEST(HarpStrings, OnlyTheFirstTouchOfAnEventCounts) {
    StringsRig r;
    r.touch(TouchPhase::BEGAN, 0, 1000);
    // This touch moves over string 2 and would pluck it if it were looked at. The first touch
    // rests left of all the strings.
    auto second = std::make_shared<kit::Touch>(1);
    second->setTarget(r.catcher);
    second->setPosition(58, 100);
    second->setPhase(TouchPhase::MOVED);
    r.touch(TouchPhase::STATIONARY, 0, 1040, {second});
    EXPECT_EQ(r.heardText(), "");
}

TEST(HarpStrings, TheRectangleIsTakenOnceWiderThanThePicture) {
    StringsRig r;
    const auto& rect = r.wires->wires()[2]->rect();
    // The picture at 56 is 4 wide and the rectangle adds 9 on both sides: 56 - 9 = 47, and 4 + 18
    // = 22. The height stays that of the picture.
    EXPECT_DOUBLE_EQ(rect.x, 47);
    EXPECT_DOUBLE_EQ(rect.width, 22);
    EXPECT_DOUBLE_EQ(rect.y, 50);
    EXPECT_DOUBLE_EQ(rect.height, 100);
    // Moving the picture must not move the rectangle, otherwise a wobbling string would shift its
    // own touch area.
    r.pictures[2]->setX(200);
    EXPECT_DOUBLE_EQ(r.wires->wires()[2]->rect().x, 47);
}

TEST(HarpStrings, APluckWobblesAcrossTheRestPlaceLessEachTime) {
    StringsRig r;
    auto& wire = *r.wires->wires()[0];
    const auto& pic = r.pictures[0];
    // pluck() is called here without a touch, so the flag that a stroke would raise is raised by
    // hand. The loop below uses it to see when the wobble is over.
    wire.plucking = true;
    wire.pluck();
    std::vector<double> turns;
    double last = pic->x(), dir = 0;
    // Steps of 1 ms follow the picture closely. The limit of 2000 steps ends the loop even if the
    // flag never falls.
    for (int i = 0; i < 2000 && (wire.plucking || turns.empty()); ++i) {
        r.clock->advanceTime(0.001);
        const double d = pic->x() - last;
        // A turn is the last place before the direction changes, stored as a distance from the
        // rest place at 10. The first movement only sets the direction, and steps without movement
        // are ignored.
        if (d != 0 && (dir == 0 || (d > 0) != (dir > 0))) {
            if (dir != 0) turns.push_back(last - 10);
            dir = d;
        }
        last = pic->x();
    }
    // The string comes to rest without turning back, so the last value is added by hand.
    turns.push_back(pic->x() - 10);
    // The swing starts at 2, and both sides then lose 0.4 at a time until it reaches 0.
    const std::vector<double> expected{2, -1.6, 1.6, -1.2, 1.2, -0.8, 0.8, -0.4, 0.4, 0};
    ASSERT_EQ(turns.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(turns[i], expected[i], 1e-9) << i;
    EXPECT_FALSE(wire.plucking);
    EXPECT_DOUBLE_EQ(pic->x(), 10);
}

TEST(HarpStrings, AWobbleLastsUnderHalfASecondAtTwentyFiveFrames) {
    StringsRig r;
    r.touch(TouchPhase::BEGAN, 0, 1000);
    r.touch(TouchPhase::MOVED, 12, 1040);
    // 11 frames are 0.44 s and the 12th makes 0.48 s, so the wobble ends between the two.
    for (int i = 0; i < 11; ++i) r.clock->advanceTime(0.04);
    EXPECT_TRUE(r.wires->wires()[0]->plucking);
    r.clock->advanceTime(0.04);
    EXPECT_FALSE(r.wires->wires()[0]->plucking);
    EXPECT_DOUBLE_EQ(r.pictures[0]->x(), 10);
    r.touch(TouchPhase::MOVED, 13, 1520);  // still inside: plucked again once the wobble is over
    EXPECT_EQ(r.heardText(), "00");
}

TEST(HarpStrings, SwitchedOffTheyPluckNothingAndWobblesFinish) {
    StringsRig r;
    r.touch(TouchPhase::BEGAN, 0, 1000);
    r.touch(TouchPhase::MOVED, 12, 1040);
    r.wires->enable(false);
    // x = 35 lies in string 1, which would be heard if the wires were on.
    r.touch(TouchPhase::MOVED, 35, 1080);
    EXPECT_EQ(r.heardText(), "0");
    // Two seconds, far longer than a wobble. Switching off stops new plucks but must leave the
    // running one to end at the rest place.
    for (int i = 0; i < 50; ++i) r.clock->advanceTime(0.04);
    EXPECT_DOUBLE_EQ(r.pictures[0]->x(), 10);
    EXPECT_FALSE(r.wires->wires()[0]->plucking);
    r.wires->enable(true);
    r.wires->enable(true);
    r.touch(TouchPhase::MOVED, 58, 1120);
    EXPECT_EQ(r.heardText(), "02");  // heard once: the listener is never held twice
}

TEST(HarpStrings, DisposeTwiceIsSafe) {
    StringsRig r;
    r.touch(TouchPhase::BEGAN, 0, 1000);
    r.touch(TouchPhase::MOVED, 12, 1040);
    r.wires->dispose();
    r.wires->dispose();
    r.touch(TouchPhase::MOVED, 35, 1080);
    for (int i = 0; i < 20; ++i) r.clock->advanceTime(0.04);
    EXPECT_EQ(r.heardText(), "0");
    // The pictures belong to the layer and its owner, so the wires let go of them without
    // disposing them.
    EXPECT_FALSE(r.pictures[0]->isDisposed());
}

}  // namespace
}  // namespace story::harp
