#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/core/Juggler.h"

using namespace kit;

namespace {
// A step that records its name on each advance and then runs an optional action.
struct Step : IAnimatable {
    Step(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    void advanceTime(double) override {
        log.push_back(name);
        if (action) action();
        ++advances;  // touches the object after the action: must survive a purge inside it
    }
    std::vector<std::string>& log;
    std::string name;
    std::function<void()> action;
    int advances = 0;
};
}  // namespace

TEST(Juggler, StepsAdvanceInJoiningOrderAndAreHeldOnce) {
    std::vector<std::string> log;
    auto j = Juggler::create();
    auto a = std::make_shared<Step>(log, "a");
    auto b = std::make_shared<Step>(log, "b");
    j->add(b);
    j->add(a);
    j->add(b);
    j->advanceTime(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(j->size(), 2u);
    EXPECT_DOUBLE_EQ(j->elapsedTime(), 0.1);
}

TEST(Juggler, ChangesDuringAnAdvance) {
    struct Case {
        std::string what;
        std::vector<std::string> first, second;
    } cases[] = {
        // a adds c: c waits for the next advance
        {"add", {"a", "b"}, {"a", "b", "c"}},
        // a removes b, which comes later: b does not run
        {"removeLater", {"a"}, {"a"}},
        // b removes a, which already ran
        {"removeEarlier", {"a", "b"}, {"b"}},
        // a removes b and adds it again: b is new and waits for the next advance
        {"readd", {"a"}, {"a", "b"}},
        // a removes itself
        {"removeSelf", {"a", "b"}, {"b"}},
        // a purges the juggler that is advancing it
        {"purge", {"a"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> log;
        auto j = Juggler::create();
        auto a = std::make_shared<Step>(log, "a");
        auto b = std::make_shared<Step>(log, "b");
        auto cStep = std::make_shared<Step>(log, "c");
        j->add(a);
        j->add(b);
        bool once = true;
        auto act = [&](std::function<void()> fn) { return [&once, fn] { if (once) { once = false; fn(); } }; };
        // Raw and weak captures only: the steps must not own themselves.
        Juggler* jp = j.get();
        Step* ap = a.get();
        std::weak_ptr<Step> bw = b;
        if (c.what == "add") a->action = act([=] { jp->add(cStep); });
        if (c.what == "removeLater") a->action = act([=] { jp->remove(bw.lock().get()); });
        if (c.what == "removeEarlier") b->action = act([=] { jp->remove(ap); });
        if (c.what == "readd") a->action = act([=] { jp->remove(bw.lock().get()); jp->add(bw.lock()); });
        if (c.what == "removeSelf") a->action = act([=] { jp->remove(ap); });
        if (c.what == "purge") a->action = act([=] { jp->purge(); });
        j->advanceTime(0.1);
        EXPECT_EQ(log, c.first);
        log.clear();
        j->advanceTime(0.1);
        EXPECT_EQ(log, c.second);
    }
}

TEST(Juggler, StepPurgingItsJugglerStaysAliveUntilItReturns) {
    std::vector<std::string> log;
    auto j = Juggler::create();
    std::weak_ptr<Step> watch;
    {
        auto a = std::make_shared<Step>(log, "a");
        watch = a;
        a->action = [jp = j.get()] { jp->purge(); };
        j->add(a);
    }
    j->advanceTime(0.1);
    EXPECT_TRUE(watch.expired());  // dropped once the advance unwound
    EXPECT_EQ(j->size(), 0u);
}

TEST(Juggler, JugglerDroppedByItsOwnStepRunsNoFurtherSteps) {
    std::vector<std::string> log;
    auto j = Juggler::create();
    auto a = std::make_shared<Step>(log, "a");
    auto b = std::make_shared<Step>(log, "b");
    j->add(a);
    j->add(b);
    Juggler* jp = j.get();
    a->action = [&j] { j.reset(); };
    jp->advanceTime(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

TEST(Juggler, NestedJugglersAndPurgingTheOuterFromAnInnerStep) {
    std::vector<std::string> log;
    auto outer = Juggler::create();
    auto inner = Juggler::create();
    auto a = std::make_shared<Step>(log, "a");
    auto b = std::make_shared<Step>(log, "b");
    auto after = std::make_shared<Step>(log, "after");
    inner->add(a);
    inner->add(b);
    outer->add(inner);
    outer->add(after);
    outer->advanceTime(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "after"}));
    EXPECT_DOUBLE_EQ(inner->elapsedTime(), 0.25);

    log.clear();
    std::weak_ptr<Juggler> innerWatch = inner;
    a->action = [op = outer.get()] { op->purge(); };
    inner.reset();  // only the outer juggler holds it now
    outer->advanceTime(0.25);
    // The inner juggler finishes its own round; the outer's later step does not run.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(innerWatch.expired());
    EXPECT_EQ(outer->size(), 0u);
}

TEST(Juggler, PurgingANestedJugglerFromItsOwnStep) {
    std::vector<std::string> log;
    auto outer = Juggler::create();
    auto inner = Juggler::create();
    auto a = std::make_shared<Step>(log, "a");
    auto b = std::make_shared<Step>(log, "b");
    auto after = std::make_shared<Step>(log, "after");
    a->action = [ip = inner.get()] { ip->purge(); };
    inner->add(a);
    inner->add(b);
    outer->add(inner);
    outer->add(after);
    outer->advanceTime(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "after"}));
    EXPECT_EQ(inner->size(), 0u);
}

TEST(Juggler, RefusesAJugglerThatHoldsIt) {
    auto outer = Juggler::create();
    auto inner = Juggler::create();
    outer->add(inner);
    inner->add(outer);
    outer->add(outer);
    EXPECT_FALSE(inner->contains(outer.get()));
    EXPECT_FALSE(outer->contains(outer.get()));
    outer->advanceTime(0.1);  // would recurse without end otherwise
}

TEST(Juggler, DelayedCallRepeatsAndLeaves) {
    struct Case {
        int repeatCount;
        double delay;
        std::vector<double> steps;
        int expectedCalls;
        bool expectedOnClock;
    } cases[] = {
        {1, 1.0, {0.5, 0.4}, 0, true},
        {1, 1.0, {0.5, 0.5}, 1, false},
        {3, 1.0, {3.5}, 3, false},       // one long frame runs every call due in it
        {3, 1.0, {1.0, 1.0}, 2, true},
        {0, 0.5, {0.5, 0.5, 1.0}, 4, true},
        {0, 0.0, {0.1, 0.1}, 2, true},   // no delay, forever: once per advance
        {2, 0.0, {0.1, 0.1, 0.1}, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "repeat " << c.repeatCount << " delay " << c.delay);
        auto j = Juggler::create();
        int calls = 0;
        auto dc = j->delayCall([&] { ++calls; }, c.delay);
        dc->setRepeatCount(c.repeatCount);
        for (double s : c.steps) j->advanceTime(s);
        EXPECT_EQ(calls, c.expectedCalls);
        EXPECT_EQ(j->contains(dc.get()), c.expectedOnClock);
        EXPECT_EQ(dc->isComplete(), !c.expectedOnClock);
    }
}

TEST(Juggler, RemoveDelayedCallsLeavesOtherSteps) {
    std::vector<std::string> log;
    auto j = Juggler::create();
    auto a = std::make_shared<Step>(log, "a");
    j->add(a);
    int calls = 0;
    j->delayCall([&] { ++calls; }, 0.1);
    j->removeDelayedCalls();
    j->advanceTime(1.0);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(j->contains(a.get()));
}

TEST(Juggler, ForgetsItsListenersWhenGone) {
    auto dc = DelayedCall::create([] {}, 0.1);
    {
        auto j = Juggler::create();
        j->add(dc);
        EXPECT_TRUE(dc->hasEventListener(Event::REMOVE_FROM_JUGGLER));
    }
    EXPECT_FALSE(dc->hasEventListener(Event::REMOVE_FROM_JUGGLER));
    dc->advanceTime(1.0);  // its notice reaches no freed juggler
    EXPECT_TRUE(dc->isComplete());
}

TEST(Juggler, StepHeldWeaklyRunsWhileItLivesAndLeavesWhenGone) {
    // An object holding the clock it steps itself on: held strongly, neither would ever be freed.
    struct Owner : Step {
        using Step::Step;
        std::shared_ptr<Juggler> clock = Juggler::create();
    };
    std::vector<std::string> log;
    auto kept = std::make_shared<Step>(log, "kept");
    auto owner = std::make_shared<Owner>(log, "owner");
    std::weak_ptr<Juggler> clock = owner->clock;
    std::weak_ptr<Owner> weak = owner;
    owner->clock->addHeldWeakly(owner);
    owner->clock->addHeldWeakly(owner);  // held once
    EXPECT_TRUE(owner->clock->contains(owner.get()));
    owner->clock->advanceTime(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"owner"}));
    owner.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(clock.expired());

    auto j = Juggler::create();
    auto gone = std::make_shared<Step>(log, "gone");
    j->addHeldWeakly(gone);
    j->add(kept);
    const IAnimatable* goneAt = gone.get();
    gone.reset();
    EXPECT_FALSE(j->contains(goneAt));
    log.clear();
    j->advanceTime(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"kept"}));
    EXPECT_EQ(j->size(), 1u);
}
