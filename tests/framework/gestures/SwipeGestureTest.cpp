/*
 * Drives a swipe detector with made-up touches and checks when it reports, and with what distance,
 * duration and end point. The stroke tests each build a fresh Rig, which puts a pad on a stage,
 * sends it touches and gathers the reports in order. Two times run side by side: a millisecond
 * value read through setClock and a juggler advanced in seconds. The last test makes a detector on
 * an object that is on no stage.
 */
#include <gtest/gtest.h>

#include "framework/gestures/SwipeGesture.h"
#include "kit/display/Quad.h"
#include "kit/display/Stage.h"
#include "kit/input/TouchProcessor.h"
#include "kit/runtime/Log.h"

using namespace framework;

namespace {
// Members are built in the order written, so stage has to stay above touches, which takes it. The
// lambdas capture this, so a Rig must not be copied or moved.
struct Rig {
    std::shared_ptr<kit::Stage> stage = kit::Stage::create(512, 384);
    std::shared_ptr<kit::Quad> pad = kit::Quad::create(400, 200);
    std::shared_ptr<kit::Juggler> clock = kit::Juggler::create();
    kit::TouchProcessor touches{stage};
    std::shared_ptr<SwipeGesture> swipe;
    std::vector<GestureInfo> reports;
    double now = 1000;
    explicit Rig(std::int32_t axis = Gesture::HORIZONTAL) {
        Gesture::setClock([this] { return now; });
        stage->addChild(pad);
        swipe = SwipeGesture::create(axis, 100, 0.3, pad, nullptr, clock);
        swipe->addEventListener(Gesture::GESTURE_ACHIEVED, [this](kit::Event& e) {
            reports.push_back(*e.dataAs<std::shared_ptr<GestureInfo>>());
        });
    }
    // Takes the lambda back out of the shared gesture clock, where it would otherwise read now of
    // a destroyed Rig.
    ~Rig() { Gesture::setClock({}); }
    // A stroke of moves (dx each), a clock step of dt after each.
    void stroke(double x, double y, std::vector<double> dxs, double dt = 0.01, bool lift = true) {
        touches.beginTouch(1, x, y);
        for (double dx : dxs) {
            x += dx;
            // Goes up before the move is sent, so a report made on the fifth move sees five steps
            // of time.
            now += dt * 1000;
            touches.moveTouch(1, x, y);
            clock->advanceTime(dt);
        }
        if (lift) touches.endTouch(1, x, y);
    }
};
}  // namespace

// In the first case the sums run 30, 60, 90, 120, and 120 is the first past the 100 given to
// create. After the turn back, 30 sets a direction again and 40 + 40 + 40 make 120. From 300 the
// fourth move lands on 420, outside the pad's width of 400, with only 60 gathered.
TEST(SwipeGesture, StrokeTable) {
    struct Case {
        const char* name;
        double startX;
        std::vector<double> moves;
        double dt;
        std::vector<double> distances;
    } cases[] = {
        {"right in steps of 30: the first move only sets the direction", 50, {30, 30, 30, 30, 30}, 0.01, {120}},
        {"the same to the left", 350, {-30, -30, -30, -30, -30}, 0.01, {-120}},
        {"turning back loses the attempt, a fresh one may still succeed", 50,
         {30, 30, 30, -10, 30, 40, 40, 40}, 0.01, {120}},
        {"too slow: the window runs out", 50, {30, 30, 30, 30, 30}, 0.2, {}},
        {"leaving the rectangle loses what was gathered", 300, {30, 30, 30, 30, 30, 30}, 0.01, {}},
    };
    for (const auto& c : cases) {
        Rig rig;
        rig.stroke(c.startX, 100, c.moves, c.dt);
        std::vector<double> got;
        for (const auto& r : rig.reports) got.push_back(r.distance);
        EXPECT_EQ(got, c.distances) << c.name;
    }
}

TEST(SwipeGesture, OncePerTouchAndDurationFromTouchBegan) {
    Rig rig;
    rig.stroke(50, 100, {30, 30, 30, 30, 30, 30, 30}, 0.01, false);
    ASSERT_EQ(rig.reports.size(), 1u);
    EXPECT_EQ(rig.reports[0].duration, 50);  // five moves of 10 ms since the touch began
    EXPECT_DOUBLE_EQ(rig.reports[0].endPoint.x, 50 + 150);
    rig.touches.endTouch(1, 260, 100);
    rig.stroke(50, 100, {30, 30, 30, 30, 30});
    EXPECT_EQ(rig.reports.size(), 2u);
}

TEST(SwipeGesture, VerticalFirstMoveInHorizontalDetectorSetsNegative) {
    Rig rig;
    rig.touches.beginTouch(1, 100, 100);
    rig.touches.moveTouch(1, 100, 110);  // no x move: negative
    // 130 resets, 160 sets the direction, then 190 to 280 gather 30, 60, 90, 120. Neither time
    // advances here, so the window cannot run out.
    for (double x : {130.0, 160.0, 190.0, 220.0, 250.0, 280.0}) rig.touches.moveTouch(1, x, 110);
    EXPECT_EQ(rig.reports.size(), 1u);  // the first right move reset, then a fresh attempt made it
}

TEST(SwipeGesture, DisabledIgnoresEverything) {
    Rig rig;
    rig.swipe->enabled = false;
    rig.stroke(50, 100, {30, 30, 30, 30, 30});
    EXPECT_TRUE(rig.reports.empty());
}

TEST(SwipeGesture, ATouchLiftedWhileDisabledDoesNotSpoilTheNextOne) {
    Rig rig;
    rig.stroke(50, 100, {30, 30, 30, 30, 30}, 0.01, false);
    ASSERT_EQ(rig.reports.size(), 1u);
    rig.swipe->enabled = false;  // as a game does on its last stroke, before the finger is up
    // The touch ends while the detector is off, yet the next stroke must count as a new touch, or
    // the limit of one report per touch would swallow it.
    rig.touches.endTouch(1, 200, 100);
    rig.swipe->enabled = true;
    rig.stroke(50, 100, {30, 30, 30, 30, 30});
    EXPECT_EQ(rig.reports.size(), 2u);
}

TEST(SwipeGesture, OffStageDetectorStaysSilent) {
    kit::Log::inst().clear();
    auto loose = kit::Quad::create(10, 10);
    auto swipe = SwipeGesture::create(Gesture::HORIZONTAL, 10, 0.3, loose);
    EXPECT_TRUE(kit::Log::inst().contains("ERROR : Gesture : _init > detection object must be added to the display list"));
    swipe->dispose();
    // Disposing twice must do no harm.
    swipe->dispose();
}
