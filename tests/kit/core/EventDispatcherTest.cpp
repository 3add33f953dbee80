/*
 * Checks how listeners are registered, reached by bubbling events and cut off, along with the
 * number formatting of the log. A small node type supplies the parent link that an event follows
 * upwards.
 */
#include <gtest/gtest.h>

#include "kit/core/EventDispatcher.h"
#include "kit/runtime/Log.h"

using namespace kit;

namespace {
struct Node : EventDispatcher {
    // A plain pointer, so whoever builds the chain must keep the nodes alive while events bubble.
    Node* parent = nullptr;
    EventDispatcher* bubbleParent() const override { return parent; }
};
}  // namespace

TEST(EventDispatcher, SameOwnerAndNameIsHeldOnceAndRemovedExactly) {
    auto d = std::make_shared<Node>();
    int a = 0, b = 0;
    int owner = 0;
    d->addEventListener("x", &owner, "a", [&](Event&) { ++a; });
    // Same event, owner and name as the line before, so it must not add a second call per
    // dispatch.
    d->addEventListener("x", &owner, "a", [&](Event&) { ++a; });
    d->addEventListener("x", &owner, "b", [&](Event&) { ++b; });
    d->dispatchEventWith("x");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    d->removeEventListener("x", &owner, "a");
    d->dispatchEventWith("x");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

TEST(EventDispatcher, BubblesUpAndStops) {
    auto root = std::make_shared<Node>();
    auto mid = std::make_shared<Node>();
    auto leaf = std::make_shared<Node>();
    mid->parent = root.get();
    leaf->parent = mid.get();
    std::vector<std::string> seen;
    root->addEventListener("e", [&](Event& e) { seen.push_back("root"); EXPECT_EQ(e.target(), leaf.get()); });
    mid->addEventListener("e", [&](Event& e) {
        seen.push_back("mid1");
        // Stopping propagation still lets mid2 run, since it listens on the same node; the
        // immediate stop skips it too. Either way the root hears nothing.
        if (e.dataAs<int>() == 1) e.stopPropagation();
        if (e.dataAs<int>() == 2) e.stopImmediatePropagation();
    });
    mid->addEventListener("e", [&](Event&) { seen.push_back("mid2"); });

    // leaf has no listeners of its own, so an event that doesn't bubble reaches nobody.
    struct Case { int data; bool bubbles; std::vector<std::string> expected; } cases[] = {
        {0, true, {"mid1", "mid2", "root"}},
        {1, true, {"mid1", "mid2"}},
        {2, true, {"mid1"}},
        {0, false, {}},
    };
    for (const auto& c : cases) {
        seen.clear();
        leaf->dispatchEventWith("e", c.bubbles, c.data);
        EXPECT_EQ(seen, c.expected) << "data " << c.data;
    }
}

TEST(EventDispatcher, ListenerRemovedDuringDispatchIsSkipped) {
    auto d = std::make_shared<Node>();
    int calls = 0;
    ListenerId second = 0;
    // second is captured by reference because its id exists only once the next call returns.
    d->addEventListener("x", [&](Event&) { d->removeEventListener("x", second); });
    second = d->addEventListener("x", [&](Event&) { ++calls; });
    d->dispatchEventWith("x");
    EXPECT_EQ(calls, 0);
}

TEST(Log, NumbersPrintWithoutTrailingZeros) {
    // One third shows the limit of 15 significant digits.
    struct Case { double v; const char* s; } cases[] = {
        {210, "210"}, {0.5, "0.5"}, {-3.25, "-3.25"}, {0, "0"}, {1.0 / 3, "0.333333333333333"}, {1e20, "1e+20"},
    };
    for (const auto& c : cases) EXPECT_EQ(fmtNum(c.v), c.s);
    Log::inst().clear();
    trace("x=", 2.0, " ok=", true, " id ", std::string("a"));
    EXPECT_TRUE(Log::inst().contains("x=2 ok=true id a"));
}
