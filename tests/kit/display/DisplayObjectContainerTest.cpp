/*
 * Exercises the child list of containers: order, moving between parents, the events sent on
 * joining and leaving a stage, and object lifetime. Small named quads make the order readable as a
 * string of letters. The lifetime tests drop their own strong pointers first, so that the tree is
 * the only owner, and then use weak pointers to see when an object is really freed. Several
 * listeners change the tree while it is being walked, which the container has to survive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/display/Quad.h"
#include "kit/display/Sprite.h"
#include "kit/display/Stage.h"

using namespace kit;

namespace {
// Joins the child names in list order, so one string comparison checks both membership and order.
std::string names(const DisplayObjectContainer& c) {
    std::string out;
    for (const auto& child : c.children()) out += child->name();
    return out;
}

std::shared_ptr<Quad> named(const char* n) {
    auto q = Quad::create(1, 1);
    q->setName(n);
    return q;
}
}  // namespace

TEST(DisplayObjectContainer, ChildOrderOperations) {
    auto box = Sprite::create();
    auto a = named("a"), b = named("b"), c = named("c"), d = named("d");
    box->addChild(a);
    box->addChild(b);
    box->addChildAt(c, 0);
    EXPECT_EQ(names(*box), "cab");
    box->addChildAt(d, 99);  // clamped to the end
    EXPECT_EQ(names(*box), "cabd");
    box->swapChildren(c, d);
    EXPECT_EQ(names(*box), "dabc");
    box->setChildIndex(d, 3);
    EXPECT_EQ(names(*box), "abcd");
    // The index applies to the list after the child has been taken out: "abcd" without a is "bcd",
    // and inserting at 2 gives "bcad".
    box->addChildAt(a, 2);  // re-adding a child moves it
    EXPECT_EQ(names(*box), "bcad");
    EXPECT_EQ(box->getChildIndex(a.get()), 2);
    // Negative indices count from the end, and an index past the end gives null instead of
    // failing.
    EXPECT_EQ(box->getChildAt(-1), d);
    EXPECT_EQ(box->getChildAt(4), nullptr);
    EXPECT_EQ(box->getChildByName("c"), c);
    EXPECT_EQ(box->getChildByName("z"), nullptr);
    box->removeChildAt(0);
    EXPECT_EQ(names(*box), "cad");
    EXPECT_EQ(b->parent(), nullptr);
    // Removes everything from index 1 to the end, so "cad" becomes "c".
    box->removeChildren(1);
    EXPECT_EQ(names(*box), "c");
    EXPECT_EQ(box->removeChild(a), nullptr);  // not a child any more
}

TEST(DisplayObjectContainer, ReparentingAndCyclesAreHandled) {
    auto one = Sprite::create();
    auto two = Sprite::create();
    auto q = named("q");
    one->addChild(q);
    two->addChild(q);
    EXPECT_EQ(one->numChildren(), 0);
    EXPECT_EQ(q->parent(), two.get());
    one->addChild(two);
    // Two is already inside one, so the call is refused: it returns null and leaves the tree as it
    // was.
    EXPECT_EQ(two->addChild(one), nullptr);  // would make a cycle
    EXPECT_EQ(one->parent(), nullptr);
    EXPECT_TRUE(one->contains(q.get()));
    // A container counts as containing itself.
    EXPECT_TRUE(one->contains(one.get()));
    EXPECT_FALSE(two->contains(one.get()));
}

TEST(DisplayObjectContainer, StageEventsReachEveryDescendantInOrder) {
    auto stage = Stage::create(512, 384);
    auto box = Sprite::create();
    auto child = named("child");
    box->addChild(child);
    std::vector<std::string> log;
    for (auto* o : std::initializer_list<DisplayObject*>{box.get(), child.get()}) {
        std::string who = o == box.get() ? "box" : "child";
        for (const auto* type : {&Event::ADDED, &Event::ADDED_TO_STAGE, &Event::REMOVED, &Event::REMOVED_FROM_STAGE})
            o->addEventListener(*type, [&log, who, type](Event& e) {
                // Keeps only events delivered at their own target, so one that bubbles from the
                // child up to the box is not logged a second time.
                if (e.currentTarget() == e.target()) log.push_back(who + ":" + *type);
            });
    }
    stage->addChild(box);
    EXPECT_EQ(box->stage(), stage.get());
    EXPECT_EQ(child->root(), box.get());
    box->removeFromParent();
    EXPECT_EQ(box->stage(), nullptr);
    EXPECT_EQ(box->parent(), nullptr);
    // The child has no added or removed entry because its own parent never changes while the
    // listeners are attached; only its link to the stage does. The parent hears each stage event
    // before its child.
    std::vector<std::string> expected = {"box:added", "box:addedToStage", "child:addedToStage",
                                         "box:removed", "box:removedFromStage", "child:removedFromStage"};
    EXPECT_EQ(log, expected);
}

TEST(DisplayObjectContainer, ChildrenRemovedOrDisposedDuringTraversalDoNotBreakIt) {
    auto stage = Stage::create(512, 384);
    auto box = Sprite::create();
    std::vector<std::shared_ptr<Quad>> kids;
    for (const char* n : {"a", "b", "c"}) {
        kids.push_back(named(n));
        box->addChild(kids.back());
    }
    int reached = 0;
    // The first child, on arriving, takes out the second (disposed) and itself.
    std::weak_ptr<Quad> first = kids[0], second = kids[1];
    // The weak captures matter: strong ones would keep the quads alive and make the expiry checks
    // below fail.
    kids[0]->addEventListener(Event::ADDED_TO_STAGE, [&reached, box, first, second](Event&) {
        ++reached;
        box->removeChild(second.lock(), true);
        // Locking keeps the first quad alive through its own removal, while its listener is still
        // running.
        if (auto self = first.lock()) self->removeFromParent(true);
    });
    kids[2]->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { ++reached; });
    kids.clear();  // only the tree holds them now
    stage->addChild(box);
    // The first and third quads were reached. The second left the tree before its turn, so it must
    // not be told that it arrived.
    EXPECT_EQ(reached, 2);
    EXPECT_EQ(names(*box), "c");
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(second.expired());
}

TEST(DisplayObjectContainer, RemovingItselfInsideItsOwnRemovedListenerIsSafe) {
    auto box = Sprite::create();
    auto q = named("q");
    box->addChild(q);
    int removed = 0;
    std::weak_ptr<Quad> weak = q;
    q->addEventListener(Event::REMOVED, [&](Event&) {
        ++removed;
        if (auto self = weak.lock()) self->removeFromParent();  // a nested removal during the first
    });
    // The container is now the sole owner, so the removal itself has to keep the quad alive until
    // its listener returns.
    q.reset();
    box->removeChildAt(0);
    EXPECT_EQ(box->numChildren(), 0);
    // The nested call finds the removal already under way and must not send a second event.
    EXPECT_EQ(removed, 1);
    EXPECT_TRUE(weak.expired());
}

TEST(DisplayObjectContainer, DisposeReachesChildrenAndIsIdempotent) {
    auto box = Sprite::create();
    auto q = named("q");
    box->addChild(q);
    int calls = 0;
    q->addEventListener("ping", [&](Event&) { ++calls; });
    box->dispose();
    box->dispose();
    EXPECT_TRUE(q->isDisposed());
    q->dispatchEventWith("ping");
    EXPECT_EQ(calls, 0);  // listeners went with the dispose
    auto other = Sprite::create();
    auto r = named("r");
    other->addChild(r);
    // Passing true disposes the object as well as detaching it.
    r->removeFromParent(true);
    EXPECT_TRUE(r->isDisposed());
    EXPECT_EQ(other->numChildren(), 0);
}

TEST(DisplayObjectContainer, ChildOutlivingItsParentHasNoParent) {
    auto q = named("q");
    {
        auto box = Sprite::create();
        box->addChild(q);
    }
    // The parent is gone here, so a child still pointing at it would hold a dangling pointer.
    EXPECT_EQ(q->parent(), nullptr);
    q->removeFromParent();  // nothing to do, nothing to crash on
    // An object without a parent is its own base.
    EXPECT_EQ(q->base(), q.get());
}
