/*
 * Checks the nest's one-time hatching and the pod's cycle of opening and refilling, both stepped
 * by the scene's clock. Each takes the place of an existing drawing, which becomes its child, and
 * turns touches into events of its own. Resetting or disposing the nest also cancels the sound it
 * still had to play.
 */
#include <gtest/gtest.h>

#include "ClimbScene.h"
#include "framework/evt/Events.h"
#include "framework/sprites/Animation.h"
#include "story/sprites/climb_beanstalk/PeaPod.h"

namespace story {
namespace {

using climbtest::ClimbScene;

// The drawing is 90 by 64, so it sits at (-54, -88) within the nest.
TEST(Nest, TakesTheArmaturesPlaceWithTheDrawingShiftedFromIt) {
    ClimbScene s;
    auto n = s.nest(300, 200);
    EXPECT_DOUBLE_EQ(n->x(), 300);
    EXPECT_DOUBLE_EQ(n->y(), 200);
    ASSERT_EQ(n->numChildren(), 1);
    EXPECT_DOUBLE_EQ(n->anim()->x(), -0.6 * 90);
    EXPECT_DOUBLE_EQ(n->anim()->y(), -1.375 * 64);
}

TEST(Nest, HatchesOnceThenCheepsAndHatchesAgainAfterReset) {
    ClimbScene s;
    auto n = s.nest(300, 200);
    n->hatch();
    EXPECT_TRUE(n->hasHatched());
    EXPECT_EQ(n->anim()->movementID(), "hatch");
    s.seconds(0.6);
    n->hatch();  // nothing: it has hatched
    EXPECT_EQ(n->anim()->movementID(), "hatch");
    s.seconds(0.6);
    EXPECT_EQ(n->anim()->movementID(), "cheep");
    EXPECT_EQ(ClimbScene::soundsPlayed("cheep"), 1);
    s.seconds(2);
    EXPECT_EQ(ClimbScene::soundsPlayed("cheep"), 1);

    n->reset();
    EXPECT_FALSE(n->hasHatched());
    EXPECT_EQ(n->anim()->movementID(), "unhatched");
    n->hatch();
    s.seconds(1.2);
    EXPECT_EQ(ClimbScene::soundsPlayed("cheep"), 2);
}

TEST(Nest, ResetOrDisposeWhileHatchingCheepsNoMore) {
    for (bool dispose : {false, true}) {
        ClimbScene s;
        auto n = s.nest(300, 200);
        n->hatch();
        s.seconds(0.5);
        if (dispose) {
            n->dispose();
            n->dispose();
        } else {
            n->reset();
        }
        s.seconds(1.5);
        EXPECT_EQ(ClimbScene::soundsPlayed("cheep"), 0);
    }
}

TEST(Nest, ReportsATouchWhenItEnds) {
    ClimbScene s;
    auto n = s.nest(300, 200);
    int releases = 0;
    n->addEventListener(framework::Events::EVT_RELEASE, [&](kit::Event&) { ++releases; });
    const kit::Rectangle b = n->getBounds(s.stage.get());
    s.touches.beginTouch(1, b.x + 5, b.y + 5);
    EXPECT_EQ(releases, 0);
    s.touches.endTouch(1, 10, 10);
    EXPECT_EQ(releases, 1);
}

// The scene base is built before this constructor body runs, so the layer and the clock already
// exist when the animation is added to them.
struct PodScene : ClimbScene {
    std::shared_ptr<framework::Animation> anim = std::make_shared<framework::Animation>();
    std::shared_ptr<PeaPod> pod;
    PodScene() {
        add("first", 0, 0, 1, 1);
        std::vector<std::shared_ptr<kit::Texture>> frames(6, kit::Texture::empty(40, 170));
        anim->initWithFrames(frames);
        anim->setPosition(100, 60);
        images->addChild(anim);
        clock->add(anim);
        pod = PeaPod::create(anim, add("pink_star", 110, 220, 24, 24), leaf("leaf_3.1", 200, 250), clock);
    }
};

// The picture added first in the scene would otherwise lie below, so index 0 shows that the pod
// moved under it.
TEST(PeaPod, TakesTheAnimationsPlaceAtTheBottomOfTheLayer) {
    PodScene s;
    EXPECT_EQ(s.images->getChildIndex(s.pod.get()), 0);
    EXPECT_DOUBLE_EQ(s.pod->x(), 100);
    EXPECT_DOUBLE_EQ(s.pod->y(), 60);
    EXPECT_DOUBLE_EQ(s.anim->x(), 0);
    EXPECT_EQ(s.anim->parent(), s.pod.get());
    int clicks = 0;
    s.pod->addEventListener(framework::Events::EVT_CLICK, [&](kit::Event&) { ++clicks; });
    // The invisible area widens the pod to the left of its top.
    s.touches.beginTouch(1, 100 - 0.8 * 40 + 2, 60 - 0.35 * 170 + 2);
    s.touches.endTouch(1, 300, 300);
    EXPECT_EQ(clicks, 1);
    s.pod->twang();
    EXPECT_EQ(ClimbScene::soundsPlayed("pod_twang"), 1);
}

// The pod is on the clock just while it counts the 50 frames, 2 seconds, to the refill. The refill
// plays the same animation backwards, and its end must not start a new count, or the pod would
// refill for ever. The 100 frames at the end are twice the wait, so a second refill would be
// heard.
TEST(PeaPod, RefillsTwoSecondsAfterOpeningAndNotAfterRefilling) {
    PodScene s;
    s.pod->play();
    s.frames(6);  // the forward run ends
    ASSERT_FALSE(s.anim->playing);
    EXPECT_TRUE(s.clock->contains(s.pod.get()));
    s.frames(49);
    EXPECT_EQ(ClimbScene::soundsPlayed("restore_pod"), 0);
    s.frames(1);
    EXPECT_EQ(ClimbScene::soundsPlayed("restore_pod"), 1);
    EXPECT_TRUE(s.anim->reverse);
    EXPECT_FALSE(s.clock->contains(s.pod.get()));
    s.frames(10);
    EXPECT_EQ(s.anim->currentFrame, 0);
    EXPECT_FALSE(s.anim->reverse);
    EXPECT_FALSE(s.clock->contains(s.pod.get()));
    s.frames(100);
    EXPECT_EQ(ClimbScene::soundsPlayed("restore_pod"), 1);
    s.pod->dispose();
    s.pod->dispose();
}

}  // namespace
}  // namespace story
