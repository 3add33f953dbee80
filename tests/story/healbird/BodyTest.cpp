/*
 * Drives a Body by hand-fed time and checks its height, its completion events and its inFlight
 * flag. A rig ties the body to its own juggler, so a flight moves only when run() advances that
 * clock. One case table chains fly() calls on a single body, since where a bob or low flight goes
 * depends on the state left by the call before; a second test cuts a flight short with reset().
 */
#include <gtest/gtest.h>

#include "framework/evt/Events.h"
#include "kit/core/Juggler.h"
#include "story/sprites/healbird/Body.h"

namespace story {
namespace {

struct BodyRig {
    std::shared_ptr<kit::Juggler> clock = kit::Juggler::create();
    std::shared_ptr<Body> body = Body::create(clock, 384);
    int completes = 0;
    BodyRig() {
        body->addEventListener(framework::Events::EVT_COMPLETE, [this](kit::Event&) { ++completes; });
    }
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest step, so a quotient just under a whole number does not
        // lose one. The tiny extra advance below carries the clock past an end that summed steps
        // of 0.02 might miss by rounding.
        const int n = static_cast<int>(seconds / 0.02 + 0.5);
        for (int i = 0; i < n; ++i) clock->advanceTime(0.02);
        clock->advanceTime(1e-6);
    }
};

TEST(Body, FlightsEndAtTheirHeightsAndReportOnlyWhenBack) {
    struct Step {
        int type;
        bool slow;
        double seconds;  // run this long after the call
        double y;        // where the bird is then
        int completes;   // events so far
        bool inFlight;
    };
    // The slow bob runs from -3 to 3 in 0.3 s, so after 0.2 s it stands at -3 + 6 * 2/3 = 1.
    struct Case {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"lone bob lifts 3 and says nothing", {{Body::FLY_BOB, false, 0.1, -3, 0, true}}},
        {"second bob goes 3 below the start and reports",
         {{Body::FLY_BOB, false, 0.1, -3, 0, true}, {Body::FLY_BOB, false, 0.1, 3, 1, false}}},
        {"slow bob takes 0.3 s",
         {{Body::FLY_BOB, false, 0.1, -3, 0, true}, {Body::FLY_BOB, true, 0.2, 1, 0, false},
          {Body::FLY_BOB, true, -1, 3, 1, false}}},
        {"low flight from -3 goes to -6 and ends at 0",
         {{Body::FLY_BOB, false, 0.1, -3, 0, true}, {Body::FLY_LOW, false, 0.5, -6, 0, true},
          {Body::FLY_LOW, false, -1, 0, 1, false}}},
        {"high flight rises by the stage height in a second", {{Body::FLY_HIGH, false, 1.0, -384, 1, false}}},
    };
    for (const auto& c : cases) {
        BodyRig r;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const auto& s = c.steps[i];
            // A negative time continues the previous call instead of making a new one.
            if (s.seconds >= 0) {
                r.body->fly(s.type, s.slow);
                r.run(s.seconds);
            } else {
                r.run(s.type == Body::FLY_LOW ? 0.5 : 0.1);
            }
            EXPECT_NEAR(r.body->y(), s.y, 1e-3) << c.name << " step " << i;
            EXPECT_EQ(r.completes, s.completes) << c.name << " step " << i;
            EXPECT_EQ(r.body->inFlight(), s.inFlight) << c.name << " step " << i;
        }
    }
}

TEST(Body, ResetDropsFlightsUnderWay) {
    BodyRig r;
    r.body->fly(Body::FLY_LOW);
    r.run(0.3);
    r.body->reset();
    EXPECT_DOUBLE_EQ(r.body->y(), 0);
    EXPECT_FALSE(r.body->inFlight());
    EXPECT_FALSE(r.body->bobbing());
    // Longer than the one second a whole low flight takes, so a move that outlived the reset would
    // show.
    r.run(1.5);
    EXPECT_DOUBLE_EQ(r.body->y(), 0);
    EXPECT_EQ(r.completes, 0);
}

}  // namespace
}  // namespace story
