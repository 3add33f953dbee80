/*
 * Pins each listed easing curve at its start, midpoint and end, then checks that an unregistered
 * name gives the identity curve and leaves a log entry.
 */
#include <gtest/gtest.h>

#include "kit/core/Transitions.h"
#include "kit/runtime/Log.h"

using namespace kit;

TEST(Transitions, EveryCurveRunsFromZeroToOne) {
    struct Case { std::string name; double mid; } cases[] = {
        {Transitions::LINEAR, 0.5},
        {Transitions::EASE_IN, 0.125},
        {Transitions::EASE_OUT, 0.875},
        {Transitions::EASE_IN_OUT, 0.5},
        {Transitions::EASE_IN_BACK, -0.0876975},
        {Transitions::EASE_OUT_BACK, 1.0876975},
        {Transitions::EASE_IN_BOUNCE, 0.234375},
        {Transitions::EASE_OUT_BOUNCE, 0.765625},
        {Transitions::EASE_OUT_ELASTIC, 1.015625},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An unknown name falls back to linear, so without this check a missing curve would only
        // show up as a wrong midpoint.
        ASSERT_TRUE(Transitions::has(c.name));
        auto fn = Transitions::getTransition(c.name);
        EXPECT_NEAR(fn(0.0), 0.0, 1e-9);
        EXPECT_NEAR(fn(1.0), 1.0, 1e-9);
        EXPECT_NEAR(fn(0.5), c.mid, 1e-6);
    }
}

TEST(Transitions, UnknownNameLogsAndGivesLinear) {
    // The log is one shared instance, so older entries could otherwise satisfy the search.
    Log::inst().setEcho(false);
    Log::inst().clear();
    auto fn = Transitions::getTransition("wobble");
    EXPECT_DOUBLE_EQ(fn(0.3), 0.3);
    EXPECT_TRUE(Log::inst().contains("unknown transition \"wobble\""));
}
