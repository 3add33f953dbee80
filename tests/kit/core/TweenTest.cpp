/*
 * Drives tweens with hand-picked time steps and compares the written values, the callbacks and the
 * juggler's membership with numbers worked out beforehand. Most tests let a juggler create the
 * tween, which also enrols it, and then advance the juggler; a few advance a tween directly.
 * Targets are plain records that hand out accessors by property name, so no display objects are
 * needed. A tween reads its start value when it really starts, not when it is set up, and several
 * tests depend on that order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/core/Juggler.h"
#include "kit/core/Tween.h"
#include "kit/runtime/Log.h"

using namespace kit;

namespace {
// A plain record whose fields tweens can name; counts every write.
struct Box : ITweenable {
    double x = 0, y = 0, alpha = 1, scaleX = 1, scaleY = 1;
    int writes = 0;
    std::optional<TweenProperty> tweenProperty(const std::string& name) override {
        // Both accessors point straight into this Box and do not keep it alive, so whoever holds
        // them must know the Box still exists before calling them.
        double* field = name == "x" ? &x : name == "y" ? &y : name == "alpha" ? &alpha
                      : name == "scaleX" ? &scaleX : name == "scaleY" ? &scaleY : nullptr;
        if (!field) return std::nullopt;
        return TweenProperty{name, [field] { return *field; }, [this, field](double v) { *field = v; ++writes; }};
    }
};
struct Other {
    virtual ~Other() = default;
    int pad = 0;
};
// Its ITweenable part does not start at the object's address.
struct Derived : Other, Box {};

class TweenTest : public testing::Test {
protected:
    // Tests that search the log need it empty, since the same instance serves the whole process.
    void SetUp() override {
        Log::inst().setEcho(false);
        Log::inst().clear();
    }
};
}  // namespace

TEST_F(TweenTest, DelayedTweenTakesItsStartValueWhenTheDelayEnds) {
    auto j = Juggler::create();
    auto box = std::make_shared<Box>();
    auto t = j->tween(box, 1.0);
    t->animate("x", 100);
    t->setDelay(0.5);
    j->advanceTime(0.25);
    EXPECT_EQ(box->writes, 0);
    box->x = 50;  // moved during the delay: this is the start
    // This step reaches exactly 0.5 s, so the delay is used up with no time left over. The start
    // is read as 50, and half of the 1 s run then gives 50 + (100 - 50) * 0.5 = 75.
    j->advanceTime(0.25);
    EXPECT_DOUBLE_EQ(box->x, 50);
    j->advanceTime(0.5);
    EXPECT_DOUBLE_EQ(box->x, 75);
    j->advanceTime(0.5);
    EXPECT_DOUBLE_EQ(box->x, 100);
    EXPECT_FALSE(j->contains(t.get()));
}

TEST_F(TweenTest, OnStartMaySetTheStartValue) {
    auto j = Juggler::create();
    auto box = std::make_shared<Box>();
    auto t = j->tween(box, 1.0);
    t->fadeTo(1.0);
    // The start callback runs before the start value is read. Alpha is already 1, so without the
    // callback the tween would run from 1 to 1; with it, half way from 0 is 0.5. The weak pointer
    // keeps the callback from owning the target.
    t->setOnStart([b = std::weak_ptr<Box>(box)] {
        if (auto p = b.lock()) p->alpha = 0;
    });
    j->advanceTime(0.5);
    EXPECT_DOUBLE_EQ(box->alpha, 0.5);
}

TEST_F(TweenTest, EndValuesAreExactAfterFloatSteps) {
    for (const auto& name : Transitions::names()) {
        SCOPED_TRACE(name);
        auto j = Juggler::create();
        auto box = std::make_shared<Box>();
        box->x = 0.1;
        box->alpha = 0.3;
        j->tween(box, 0.7, name)->animate("x", 123.456).fadeTo(0.0).scaleTo(0.3);
        // Thirty steps add up to about 1 s, well past the 0.7 s duration. The checks below compare
        // exactly, so the last write has to be the end value itself, not an interpolated one with
        // rounding error.
        for (int i = 0; i < 30; ++i) j->advanceTime(1.0 / 30.0);
        EXPECT_EQ(box->x, 123.456);
        EXPECT_EQ(box->alpha, 0.0);
        EXPECT_EQ(box->scaleX, 0.3);
        EXPECT_EQ(box->scaleY, 0.3);
    }
}

TEST_F(TweenTest, ZeroSecondTweenEndsOnTheNextAdvance) {
    // A step of zero matters too: the tween has no duration to wait for, so even an advance by
    // nothing has to finish it.
    for (double step : {0.04, 0.0}) {
        SCOPED_TRACE(step);
        auto j = Juggler::create();
        auto box = std::make_shared<Box>();
        int completes = 0;
        auto t = j->tween(box, 0.0);
        t->animate("y", 7);
        t->setOnComplete([&] { ++completes; });
        // Creating the tween and naming its goal write nothing; the value changes on the first
        // advance.
        EXPECT_EQ(box->y, 0);
        j->advanceTime(step);
        EXPECT_EQ(box->y, 7);
        EXPECT_EQ(completes, 1);
        EXPECT_TRUE(t->isComplete());
        EXPECT_FALSE(j->contains(t.get()));
    }
}

TEST_F(TweenTest, CallbacksAndProgress) {
    auto j = Juggler::create();
    std::vector<std::string> seen;
    double value = 0;
    // With no target there is nothing to look names up on, so the property is passed in complete
    // with its own getter and setter.
    auto t = j->tween(nullptr, 1.0, Transitions::EASE_IN);
    t->animate(TweenProperty{"v", [&] { return value; }, [&](double v) { value = v; }}, 10);
    t->setOnStart([&] { seen.push_back("start"); });
    t->setOnUpdate([&] { seen.push_back("update"); });
    t->setOnComplete([&] { seen.push_back("complete"); });
    j->advanceTime(0.5);
    // Progress is the eased ratio, not the elapsed share of time: half the time on this curve
    // gives 0.125, and 0.125 * 10 = 1.25.
    EXPECT_DOUBLE_EQ(t->progress(), 0.125);
    EXPECT_DOUBLE_EQ(value, 1.25);
    j->advanceTime(0.75);  // the rest is carried past the end
    // Start fires once, and the final step still sends an update before complete. The 0.25 s
    // beyond the end does not push the value past 10.
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "update", "update", "complete"}));
    EXPECT_DOUBLE_EQ(value, 10);
    EXPECT_DOUBLE_EQ(t->progress(), 1.0);
}

TEST_F(TweenTest, RepeatReverseAndRepeatDelay) {
    // A finite count of n gives n - 1 repeat callbacks, since the last cycle completes instead. A
    // count of 0 repeats without end. With reverse on, every second cycle runs backwards, so three
    // cycles go 0 to 10, 10 to 0, 0 to 10. A step that lands on a cycle's end shows that end
    // value, and the jump back to 0 becomes visible only when a repeat delay ends exactly on a
    // step.
    struct Case {
        int repeatCount;
        bool reverse;
        double repeatDelay;
        std::vector<double> expected;  // x after each 0.5 s step of a 1 s tween from 0 to 10
        int repeats;
        bool complete;
    } cases[] = {
        {1, false, 0.0, {5, 10, 10}, 0, true},
        {2, false, 0.0, {5, 10, 5, 10, 10}, 1, true},
        {2, true, 0.0, {5, 10, 5, 0, 0}, 1, true},
        {3, true, 0.0, {5, 10, 5, 0, 5, 10}, 2, true},
        {2, false, 0.5, {5, 10, 0, 5, 10}, 1, true},   // the delay ends on the new cycle's start
        {0, true, 0.0, {5, 10, 5, 0, 5, 10, 5, 0}, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "repeat " << c.repeatCount << " reverse " << c.reverse << " delay "
                                        << c.repeatDelay);
        auto j = Juggler::create();
        auto box = std::make_shared<Box>();
        auto t = j->tween(box, 1.0);
        t->animate("x", 10);
        t->setRepeatCount(c.repeatCount);
        t->setReverse(c.reverse);
        t->setRepeatDelay(c.repeatDelay);
        int repeats = 0;
        t->setOnRepeat([&] { ++repeats; });
        std::vector<double> got;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            j->advanceTime(0.5);
            got.push_back(box->x);
        }
        // Exact comparison works here because steps of 0.5 and the values they produce have exact
        // binary forms.
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(repeats, c.repeats);
        EXPECT_EQ(t->isComplete(), c.complete);
        EXPECT_EQ(j->contains(t.get()), !c.complete);
    }
}

TEST_F(TweenTest, RemoveAndContainTweensByTarget) {
    auto j = Juggler::create();
    auto a = std::make_shared<Derived>();
    auto b = std::make_shared<Box>();
    j->tween(a, 1.0)->animate("x", 10);
    // Converting the pointer shifts its address to the Box part while sharing ownership with the
    // original.
    std::shared_ptr<Box> aAsBox = a;
    j->tween(aAsBox, 1.0)->animate("y", 10);  // the same object seen through a base
    j->tween(b, 1.0)->animate("x", 10);

    EXPECT_TRUE(j->containsTweens(a.get()));
    // Three different static types, and at least two different addresses, must all be recognised
    // as one target. Comparing raw addresses would miss some of them.
    EXPECT_TRUE(j->containsTweens(static_cast<Other*>(a.get())));
    EXPECT_TRUE(j->containsTweens(aAsBox.get()));
    // Removal through the Box pointer must take both of this object's tweens, including the one
    // made through the Derived pointer, and leave the tween of the other box.
    j->removeTweens(aAsBox.get());
    EXPECT_FALSE(j->containsTweens(a.get()));
    EXPECT_TRUE(j->containsTweens(b.get()));
    EXPECT_EQ(j->size(), 1u);
    j->advanceTime(0.5);
    EXPECT_EQ(a->x, 0);
    EXPECT_EQ(a->y, 0);
    EXPECT_EQ(b->x, 5);
}

TEST_F(TweenTest, TweenOfADeadTargetLeavesWithoutTouchingIt) {
    auto j = Juggler::create();
    auto box = std::make_shared<Box>();
    int completes = 0;
    auto t = j->tween(box, 1.0);
    t->animate("x", 10);
    t->setOnComplete([&] { ++completes; });
    // The follow-up has no target of its own, so if it were chained it would stay in the juggler
    // and show up in the size check.
    t->setNextTween(Tween::create(nullptr, 1.0));
    j->advanceTime(0.5);
    std::weak_ptr<Box> watch = box;
    box.reset();
    ASSERT_TRUE(watch.expired());  // the tween does not keep its target alive
    // This step would have reached the full second, so a tween that ignored the loss of its target
    // would complete here.
    j->advanceTime(0.5);
    EXPECT_FALSE(j->contains(t.get()));
    EXPECT_EQ(j->size(), 0u);  // nor does it chain on
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, CompletedTweenLeavesAndItsNextTweenJoins) {
    auto j = Juggler::create();
    auto box = std::make_shared<Box>();
    auto first = j->tween(box, 0.5);
    first->animate("x", 10);
    // The second tween is not in the juggler yet; it joins when the first completes. Its start is
    // read then, as 10, so half of its 0.5 s gives 5. Reading the start at creation would give 0
    // and no movement.
    auto second = Tween::create(box, 0.5);
    second->animate("x", 0);
    first->setNextTween(second);
    bool sawRemove = false;
    first->addEventListener(Event::REMOVE_FROM_JUGGLER, [&](Event&) { sawRemove = true; });
    j->advanceTime(0.5);
    EXPECT_TRUE(sawRemove);
    EXPECT_FALSE(j->contains(first.get()));
    EXPECT_TRUE(j->contains(second.get()));
    j->advanceTime(0.25);
    EXPECT_DOUBLE_EQ(box->x, 5);
}

TEST_F(TweenTest, UnknownPropertiesAndUnnamedTargetsLog) {
    auto box = std::make_shared<Box>();
    auto t = Tween::create(box, 1.0);
    t->animate("width", 3);
    EXPECT_TRUE(Log::inst().contains("unknown property \"width\""));
    // Wrapping the box as a void pointer hides its property lookup from the tween, so even a name
    // the box knows cannot be resolved.
    auto untyped = std::make_shared<Tween>(std::shared_ptr<void>(box), 1.0);
    untyped->animate("x", 3);
    EXPECT_TRUE(Log::inst().contains("names no properties"));
    // A tween left with nothing to animate still runs its time and completes, without writing to
    // the box.
    t->advanceTime(1.0);
    untyped->advanceTime(1.0);
    EXPECT_EQ(box->writes, 0);
    EXPECT_TRUE(t->isComplete());
}

TEST_F(TweenTest, AnimatingANameAgainReplacesItsEnd) {
    auto box = std::make_shared<Box>();
    auto t = Tween::create(box, 1.0);
    // Half way is 10 because the end is now 20; had the first goal stayed in force it would be 5.
    t->animate("x", 10).animate("x", 20);
    t->advanceTime(0.5);
    EXPECT_DOUBLE_EQ(box->x, 10);
    t->advanceTime(0.5);
    EXPECT_DOUBLE_EQ(box->x, 20);
}
