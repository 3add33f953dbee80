/*
 * Checks two timers that move only when they are driven: PassiveTimer adds up the seconds passed
 * to it, and FrameTimer counts calls. A recorder turns their events into short strings that hold
 * the kind and the current count, so one comparison covers order, number and count together. The
 * tests also pin down what stop, reset, restart and dispose do to the time and count gathered so
 * far.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/utils/FrameTimer.h"
#include "framework/utils/PassiveTimer.h"

using namespace framework;

namespace {
// Notes a tick as "t" and a completion as "c", followed by the count at that moment, as in "t1" or
// "c3". The listeners refer to both the recorder and the timer, so neither may go away while
// events can come.
struct Recorder {
    std::vector<std::string> seen;
    template <typename Timer>
    void listen(Timer& t) {
        t.addEventListener("timer", [this, &t](kit::Event&) { note('t', t.currentCount()); });
        t.addEventListener("timerComplete", [this, &t](kit::Event&) { note('c', t.currentCount()); });
    }
    void note(char kind, int count) {
        std::string s(1, kind);
        s.append(std::to_string(count));
        seen.push_back(s);
    }
};
}  // namespace

TEST(PassiveTimer, TickSequences) {
    struct Case {
        const char* name;
        // A step ticks at most once and keeps the remainder: with delay 1, a step of 2.5 ticks and
        // leaves 1.5, the next step of 0 ticks and leaves 0.5, and the third does nothing.
        double delay;
        // Zero or a negative number repeats without end. With 3, the third period sends only the
        // completion, with no tick beside it.
        int repeat;
        std::vector<double> steps;
        std::vector<std::string> expected;
    } cases[] = {
        {"long step ticks once then carries", 1, 0, {2.5, 0, 0}, {"t1", "t2"}},
        {"exact steps", 1, 0, {1, 1, 1}, {"t1", "t2", "t3"}},
        {"just under twice", 1, 0, {0.9, 0.9}, {"t1"}},
        {"repeat three completes", 1, 3, {1, 1, 1, 1, 1}, {"t1", "t2", "c3"}},
        {"repeat -1 never completes", 1, -1, {1, 1}, {"t1", "t2"}},
        {"delay 0 ticks every step", 0, 0, {0.01, 0.01}, {"t1", "t2"}},
    };
    for (const auto& c : cases) {
        PassiveTimer t(c.delay, c.repeat);
        Recorder r;
        r.listen(t);
        t.start();
        for (double s : c.steps) t.advanceTime(s);
        EXPECT_EQ(r.seen, c.expected) << c.name;
    }
}

TEST(PassiveTimer, RestartWithoutResetNeverCompletesAgain) {
    PassiveTimer t(1, 2);
    Recorder r;
    r.listen(t);
    t.start();
    t.advanceTime(1);
    t.advanceTime(1);
    EXPECT_FALSE(t.running());
    t.advanceTime(1);  // stopped: nothing
    // The count stays at 2 after completion, so the restarted timer goes on to 3, past its repeat
    // of 2, and sends a plain tick.
    t.start();
    t.advanceTime(1);
    EXPECT_EQ(r.seen, (std::vector<std::string>{"t1", "c2", "t3"}));
    // reset clears the count but leaves the timer running, so the next two periods complete again
    // without a start.
    t.reset();
    t.advanceTime(1);
    t.advanceTime(1);
    EXPECT_EQ(r.seen.back(), "c2");
}

TEST(PassiveTimer, StopKeepsGatheredTimeAndDelayChangeAppliesNext) {
    PassiveTimer t(1);
    Recorder r;
    r.listen(t);
    t.start();
    t.advanceTime(0.6);
    t.stop();
    t.advanceTime(5);
    t.start();
    // The 0.6 s from before the stop still counts, so 0.4 s fills the period; the 5 s passed while
    // stopped are ignored.
    t.advanceTime(0.4);
    EXPECT_EQ(r.seen.size(), 1u);
    // The delay changes inside the tick, so the period after it already needs 3 s, and two steps
    // of 1.5 are required.
    t.addEventListener("timer", [&](kit::Event&) { t.delay = 3; });
    t.advanceTime(1);
    t.advanceTime(1.5);
    EXPECT_EQ(r.seen.size(), 2u);
    t.advanceTime(1.5);
    EXPECT_EQ(r.seen.size(), 3u);
}

TEST(PassiveTimer, DisposeAsksToLeaveTheClockAndGoesQuiet) {
    PassiveTimer t(1);
    int removeNotices = 0, ticks = 0;
    t.addEventListener(kit::Event::REMOVE_FROM_JUGGLER, [&](kit::Event&) { ++removeNotices; });
    t.start();
    t.dispose();
    // Added after dispose, so it would hear a tick even if dispose had dropped the earlier
    // listeners.
    t.addEventListener("timer", [&](kit::Event&) { ++ticks; });
    t.advanceTime(5);
    t.dispose();
    EXPECT_EQ(removeNotices, 1);
    EXPECT_EQ(ticks, 0);
}

TEST(FrameTimer, CountsFramesNotTime) {
    // The delay is in frames: 75 frames at 25 give three ticks. A delay of 0 ticks on every frame,
    // as 1 does.
    struct Case { int delay; int repeat; int steps; std::vector<std::string> expected; } cases[] = {
        {25, 0, 75, {"t1", "t2", "t3"}},
        {1, 0, 3, {"t1", "t2", "t3"}},
        {0, 2, 3, {"t1", "c2"}},
        {3, 0, 8, {"t1", "t2"}},
    };
    for (const auto& c : cases) {
        FrameTimer t(c.delay, c.repeat);
        Recorder r;
        r.listen(t);
        t.start();
        // Steps alternate between 0 and 10 seconds, so a timer that looked at the time would tick
        // at the wrong frames.
        for (int i = 0; i < c.steps; ++i) t.advanceTime(i % 2 ? 10.0 : 0.0);
        EXPECT_EQ(r.seen, c.expected) << "delay " << c.delay;
    }
}

TEST(FrameTimer, ResetWhileRunningRestartsAFullPeriod) {
    FrameTimer t(3);
    Recorder r;
    r.listen(t);
    t.start();
    t.fUpdate();
    t.fUpdate();
    // Two of the three frames are thrown away here, so the tick needs three more and not one.
    t.reset();
    t.fUpdate();
    t.fUpdate();
    EXPECT_TRUE(r.seen.empty());
    t.fUpdate();
    EXPECT_EQ(r.seen, (std::vector<std::string>{"t1"}));
}
