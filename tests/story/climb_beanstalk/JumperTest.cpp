/*
 * Drives a jumper through a small scene of leaves, a nest and a pod on a clock stepped by hand. A
 * test places the jumper relative to a target, starts a jump, advances the clock, then compares
 * position, parent, pictures, sounds and the counted events with the expected moment. A second is
 * 25 frames and y grows downwards, so a negative dy is a jump up. In the air the jumper belongs to
 * the image layer; on a leaf it is the leaf's child and its coordinates are local to it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ClimbScene.h"
#include "framework/app/AppData.h"
#include "framework/evt/Events.h"
#include "framework/sprites/Animation.h"
#include "story/sprites/climb_beanstalk/PeaPod.h"

namespace story {
namespace {

using climbtest::ClimbScene;
namespace ev = framework;

// Counts the jumper's events.
struct Heard {
    int update = 0, collect = 0, deactivate = 0, ready = 0, complete = 0;
    std::shared_ptr<kit::Texture> lastTexture;
    // The listeners keep a pointer to this object, so a Heard must stay where it was built and
    // outlive the last event of its jumper.
    explicit Heard(const std::shared_ptr<Jumper>& j) {
        j->addEventListener(ev::Events::EVT_UPDATE, [this](kit::Event&) { ++update; });
        j->addEventListener(ev::Events::EVT_COLLECT, [this](kit::Event& e) {
            ++collect;
            lastTexture = e.dataAs<std::shared_ptr<kit::Texture>>();
        });
        j->addEventListener(ev::Events::EVT_DEACTIVATE, [this](kit::Event&) { ++deactivate; });
        j->addEventListener(ev::Events::EVT_READY, [this](kit::Event&) { ++ready; });
        j->addEventListener(ev::Events::EVT_COMPLETE, [this](kit::Event&) { ++complete; });
    }
};

// The origin is the point under the feet: the shadow lies at 0, while bodies and eyes have
// negative y, above it. A new jumper is already on the clock.
TEST(Jumper, BuildsItsPicturesAroundTheFeetAndStands) {
    ClimbScene s;
    auto j = s.jumper();
    ASSERT_EQ(j->numChildren(), 5);
    EXPECT_EQ(j->getChildAt(0), j->shadow());
    EXPECT_EQ(j->getChildAt(4), j->bodyJumping());
    EXPECT_DOUBLE_EQ(j->shadow()->y(), 0);
    EXPECT_DOUBLE_EQ(j->body()->y(), -22);
    EXPECT_DOUBLE_EQ(j->eyesOpen()->y(), -25);
    EXPECT_DOUBLE_EQ(j->bodyJumping()->y(), -22);
    EXPECT_TRUE(j->body()->visible() && j->eyesOpen()->visible() && j->shadow()->visible());
    EXPECT_FALSE(j->eyesBlink()->visible() || j->bodyJumping()->visible());
    EXPECT_DOUBLE_EQ(j->trackingX(), 136);
    EXPECT_DOUBLE_EQ(j->trackingY(), 309);
    EXPECT_TRUE(s.clock->contains(j.get()));
}

// Time and height follow from the distance d: the flight takes d / 300 seconds and the arc rises
// by d / 3. For (180, -240) d is 300, so the flight takes 1 second and the offset at 0.5 is 100.
// The spin needs more than 300 units, hence the cases of 300 and 301.
TEST(Jumper, ArcsAtThreeHundredUnitsASecondPeakAtAThirdAndSpinOnlyWhenLonger) {
    struct Case {
        double dx, dy;  // from the start to the leaf's hit point
        int swishes;
        double facing;
    } cases[] = {
        {180, -240, 0, 1},   // exactly 300: no spin
        {0, -301, 1, -1},    // straight up and longer: mirrored, spins counter-clockwise
        {-60, 80, 0, -1},    // down to the left
    };
    for (const auto& c : cases) {
        ClimbScene s;
        auto leaf = s.leaf("leaf_a", 200, 100);
        auto j = s.jumper(leaf->hitX() - c.dx, leaf->hitY() - c.dy);
        Heard heard(j);
        const double d = std::hypot(c.dx, c.dy), t = d / 300;
        SCOPED_TRACE(d);
        j->jumpToLeaf(leaf, s.images);
        EXPECT_TRUE(j->isJumping());
        EXPECT_TRUE(j->bodyJumping()->visible());
        EXPECT_FALSE(j->body()->visible());
        EXPECT_DOUBLE_EQ(j->bodyJumping()->scaleX(), c.facing);
        s.clock->advanceTime(t / 2);
        EXPECT_DOUBLE_EQ(j->trackingOffset(), 100 * t);  // the peak: d / 3
        // A zero step makes the jumper take its y from the tracking values just reached, without
        // moving time on.
        j->advanceTime(0);
        EXPECT_NEAR(j->y(), j->trackingY() - d / 3, 1e-9);
        // Even the shortest flight is still in the air after this step: 100 units take 0.333
        // seconds, and 0.167 + 0.1 is 0.267. No landing may have been reported yet.
        s.clock->advanceTime(0.1);
        EXPECT_EQ(ClimbScene::soundsPlayed("swish"), c.swishes);
        if (c.swishes) {
            EXPECT_LT(j->rotation(), 0);
        }
        EXPECT_EQ(heard.update, 0);
        s.clock->advanceTime(t / 2);
        s.frames(10);
        EXPECT_FALSE(j->isJumping());
        EXPECT_EQ(j->parent(), leaf.get());
        EXPECT_EQ(j->trackingY(), leaf->hitY());
        EXPECT_DOUBLE_EQ(j->x(), leaf->hitX() - leaf->x());
        EXPECT_DOUBLE_EQ(j->rotation(), 0);
        EXPECT_EQ(heard.update, 1);
        EXPECT_TRUE(j->body()->visible());
        int lands = 0;
        for (const char* id : {"land_1", "land_2", "land_3"}) lands += ClimbScene::soundsPlayed(id);
        EXPECT_EQ(lands, 1);
    }
}

// The count to the end starts at the landing on the final leaf, and a new landing there sets it
// back to 25 frames. Once the ending has run, the jumper stays in its jumping state and a further
// jump is ignored.
TEST(Jumper, CollectsALeafsItemButNotTheFinalLeafsAndEndsAfterASecond) {
    ClimbScene s;
    auto first = s.leaf("leaf_1", 200, 250, false, true);
    auto top = s.leaf("leaf_2", 200, 150, true, true);
    top->isFinal = true;
    auto j = s.jumper(first->hitX(), first->hitY() + 80);
    Heard heard(j);
    j->jumpToLeaf(first, s.images);
    s.seconds(1);
    EXPECT_EQ(heard.collect, 1);
    EXPECT_TRUE(heard.lastTexture);
    EXPECT_FALSE(first->hasCollectible());

    j->jumpToLeaf(top, s.images);
    // From (312, 268) to (88, 168) is about 245 units, or 0.82 seconds. The 0.38 seconds left are
    // short of the one-second count, so it is still running.
    s.seconds(1.2);
    EXPECT_EQ(heard.deactivate, 1);
    EXPECT_EQ(heard.collect, 1);
    EXPECT_FALSE(top->hasCollectible());  // the wobble hides it
    ASSERT_GT(j->finishCounter(), 0);
    // A hop on the final leaf lands there again and counts the second afresh.
    j->jumpOnSpot(s.images);
    EXPECT_NE(j->parent(), top.get());
    for (int i = 0; i < 30 && j->parent() != top.get(); ++i) s.frames(1);
    EXPECT_EQ(heard.deactivate, 2);
    EXPECT_EQ(j->finishCounter(), 25);
    s.frames(24);
    EXPECT_EQ(heard.ready, 0);
    s.frames(1);
    EXPECT_EQ(heard.ready, 1);
    EXPECT_TRUE(ClimbScene::logged("Jumper > finish"));
    EXPECT_EQ(j->parent(), s.images.get());
    EXPECT_TRUE(j->isJumping());
    s.seconds(0.32);
    EXPECT_EQ(heard.complete, 1);
    EXPECT_TRUE(ClimbScene::logged("onFinished"));
    EXPECT_EQ(ClimbScene::soundsPlayed("end"), 1);
    s.frames(1);
    EXPECT_NEAR(j->y(), j->trackingY() - 100, 1e-9);  // stays raised
    EXPECT_TRUE(j->isJumping());
    j->jumpToLeaf(first, s.images);
    s.seconds(1);
    EXPECT_EQ(j->trackingY(), top->hitY());
}

// A hop moves the tracked height itself, 60 units up in 0.3 seconds and down again in another 0.3,
// where a jump's arc is an offset on top of it. The leaf is remembered during the hop, so landing
// makes the jumper its child again and reports a second update.
TEST(Jumper, AHopOnALeafComesBackOntoIt) {
    ClimbScene s;
    auto leaf = s.leaf("leaf_1", 200, 250);
    auto j = s.jumper(leaf->hitX(), leaf->hitY() + 50);
    Heard heard(j);
    j->jumpToLeaf(leaf, s.images);
    s.seconds(1);
    j->jumpOnSpot(s.images);
    EXPECT_EQ(j->parent(), s.images.get());
    EXPECT_DOUBLE_EQ(j->bodyJumping()->scaleX(), -1);
    s.clock->advanceTime(0.3);
    EXPECT_DOUBLE_EQ(j->trackingY(), leaf->hitY() - 60);
    s.seconds(0.3);
    EXPECT_EQ(j->parent(), leaf.get());
    EXPECT_EQ(j->trackingY(), leaf->hitY());
    EXPECT_EQ(heard.update, 2);
    EXPECT_FALSE(j->isJumping());
}

// The hop returns to the height it began at, be it the ground or the nest. In both cases the
// jumper ends as a child of the layer, not of a leaf.
TEST(Jumper, AHopWithNoLeafUnderItComesBackDownAndStands) {
    struct Case {
        bool inNest;
    } cases[] = {{false}, {true}};
    for (const auto& c : cases) {
        ClimbScene s;
        auto leaf = s.leaf("leaf_1", 200, 150);
        auto nest = s.nest(300, 280);
        auto j = s.jumper(200, 309);
        if (c.inNest) {
            j->jumpToNest(nest, s.images);
            s.seconds(1);
            ASSERT_FALSE(j->isJumping());
        }
        const double groundY = j->trackingY();
        SCOPED_TRACE(c.inNest);
        j->jumpOnSpot(s.images);
        s.clock->advanceTime(0.3);
        EXPECT_DOUBLE_EQ(j->trackingY(), groundY - 60);
        s.frames(1);
        EXPECT_TRUE(j->isJumping());
        s.seconds(0.4);
        EXPECT_FALSE(j->isJumping());
        EXPECT_EQ(j->trackingY(), groundY);
        EXPECT_DOUBLE_EQ(j->y(), groundY);
        EXPECT_EQ(j->parent(), s.images.get());
        EXPECT_TRUE(j->body()->visible());
        EXPECT_FALSE(j->bodyJumping()->visible());
        j->jumpToLeaf(leaf, s.images);  // later taps are served
        EXPECT_TRUE(j->isJumping());
    }
}

// The nest hatches at the first landing, but the sound is separate: it follows later, and again
// after a landing in a nest that has hatched. The 109 units up take 0.36 seconds, so 0.4 is just
// past the landing; the sound falls between 0.88 and 1 second after take-off.
TEST(Jumper, LandingInTheNestHatchesItOnceAndPlaysTheHatchSoundEveryTime) {
    ClimbScene s;
    auto leaf = s.leaf("leaf_1", 200, 250);
    auto nest = s.nest(300, 200);
    auto j = s.jumper(300, 309);
    Heard heard(j);
    j->jumpToNest(nest, s.images);
    EXPECT_TRUE(ClimbScene::logged("jumpToNest y: 200"));
    s.seconds(0.4);
    EXPECT_TRUE(ClimbScene::logged("onJumpedToNest"));
    EXPECT_TRUE(nest->hasHatched());
    EXPECT_EQ(heard.update, 1);
    EXPECT_EQ(heard.collect, 0);
    EXPECT_DOUBLE_EQ(j->x(), 300);
    EXPECT_DOUBLE_EQ(j->y(), 200);
    s.seconds(0.48);
    EXPECT_EQ(ClimbScene::soundsPlayed("hatch"), 0);
    s.seconds(0.12);
    EXPECT_EQ(ClimbScene::soundsPlayed("hatch"), 1);
    j->jumpToLeaf(leaf, s.images);
    s.seconds(1);
    j->jumpToNest(nest, s.images);
    s.seconds(1.5);
    EXPECT_EQ(ClimbScene::soundsPlayed("hatch"), 2);
}

TEST(Jumper, ResetDropsAJumpThePendingHatchSoundAndTheEnding) {
    enum class When { midJump, hatchPending, endingWaits };
    for (When when : {When::midJump, When::hatchPending, When::endingWaits}) {
        ClimbScene s;
        auto top = s.leaf("leaf_1", 200, 250);
        top->isFinal = true;
        auto nest = s.nest(300, 250);
        auto j = s.jumper(136, 309);
        Heard heard(j);
        if (when == When::midJump) {
            j->jumpToLeaf(top, s.images);
            s.frames(3);
        } else if (when == When::hatchPending) {
            j->jumpToNest(nest, s.images);
            s.seconds(0.4);
        } else {
            j->jumpToLeaf(top, s.images);
            s.seconds(0.8);
            ASSERT_EQ(heard.deactivate, 1);
        }
        const int updates = heard.update;
        // Taking the jumper off the clock first shows that the reset puts it back. It also has to
        // go into the layer: on the final leaf it is the leaf's child, and the start position is
        // in layer units.
        s.clock->remove(j.get());
        s.images->addChild(j);
        j->reset();
        EXPECT_TRUE(s.clock->contains(j.get()));
        s.seconds(2);
        EXPECT_EQ(heard.update, updates);
        EXPECT_EQ(heard.ready, 0);
        EXPECT_EQ(ClimbScene::soundsPlayed("hatch"), 0);
        EXPECT_FALSE(j->isJumping());
        EXPECT_EQ(j->trackingY(), 309);
        EXPECT_DOUBLE_EQ(j->x(), 136);
        EXPECT_DOUBLE_EQ(j->y(), 309);
    }
}

TEST(Jumper, DisposedWithAHatchSoundPendingStaysQuiet) {
    ClimbScene s;
    auto nest = s.nest(300, 250);
    auto j = s.jumper(300, 309);
    j->jumpToNest(nest, s.images);
    // 59 units take 0.2 seconds, so the jumper has landed and the sound is still to come.
    s.seconds(0.3);
    j->dispose();
    j->dispose();
    s.seconds(1);
    EXPECT_EQ(ClimbScene::soundsPlayed("hatch"), 0);
    EXPECT_FALSE(s.clock->contains(j.get()));
}

TEST(Jumper, ABlinkIsOneFrameWithoutEyesOneOfClosedEyesThenOpenEyes) {
    ClimbScene s;
    auto j = s.jumper();
    // The guard exceeds the longest wait of 125 frames, so a jumper that does not blink fails the
    // assertion instead of hanging the test. The wait checked below is already the next one, set
    // as this blink starts.
    int guard = 0;
    while (j->eyesOpen()->visible() && guard++ < 200) s.frames(1);
    ASSERT_FALSE(j->eyesOpen()->visible());
    EXPECT_FALSE(j->eyesBlink()->visible());
    EXPECT_GE(j->blinkTimeout(), 50);
    EXPECT_LE(j->blinkTimeout(), 125);
    s.frames(1);
    EXPECT_TRUE(j->eyesBlink()->visible());
    s.frames(1);
    EXPECT_FALSE(j->eyesBlink()->visible());
    EXPECT_TRUE(j->eyesOpen()->visible());
}

// A descent begins with a drop onto the given leaf. That leaf is final here, so the one-second
// count follows the drop at once. The last jump ends at half the stage width less 110 and 65 above
// the bottom, which is (146, 319) on a stage of 512 by 384.
TEST(Jumper, TheDescentEndsWithAJumpToTheGround) {
    ClimbScene s;
    auto bottom = s.leaf("leaf_1", 200, 250);
    bottom->isFinal = true;
    auto j = s.jumper(bottom->hitX(), bottom->hitY() - 100);
    Heard heard(j);
    j->startDescent(bottom, s.images);
    s.seconds(0.5);
    s.frames(25);
    EXPECT_EQ(heard.ready, 1);
    EXPECT_FALSE(ClimbScene::logged("Jumper > finish"));
    EXPECT_TRUE(j->isJumping());
    s.seconds(3);
    EXPECT_EQ(heard.complete, 1);
    const auto& app = framework::AppData::inst();
    EXPECT_EQ(j->trackingX(), app.stageW() * 0.5 - 110);
    EXPECT_EQ(j->trackingY(), app.stageH() - 65);
    EXPECT_TRUE(j->isJumping());
}

// One call runs the whole chain: jump to the pod, slide, take the star, jump to the pod's leaf.
// The single update comes from the leaf, so reaching the pod is not reported as a landing.
TEST(Jumper, SlidesDownThePodOpeningItHalfwayThenJumpsOntoItsLeaf) {
    ClimbScene s;
    auto leaf = s.leaf("leaf_1", 200, 250);
    auto anim = std::make_shared<framework::Animation>();
    std::vector<std::shared_ptr<kit::Texture>> frames(6, kit::Texture::empty(40, 170));
    anim->initWithFrames(frames);
    anim->setPosition(100, 60);
    s.images->addChild(anim);
    s.clock->add(anim);
    auto star = s.add("pink_star", 110, 220, 24, 24);
    auto pod = PeaPod::create(anim, star, leaf, s.clock);
    auto j = s.jumper(100, 120);
    Heard heard(j);
    j->jumpToPod(pod, s.images);
    s.seconds(0.3);
    EXPECT_TRUE(j->isJumping());
    EXPECT_FALSE(j->shadow()->visible());
    EXPECT_EQ(ClimbScene::soundsPlayed("pod"), 1);
    s.seconds(0.2);
    EXPECT_FALSE(anim->playing);
    s.seconds(0.16);
    EXPECT_TRUE(anim->playing);  // opened past half the slide
    s.seconds(0.4);
    EXPECT_EQ(heard.collect, 1);
    EXPECT_FALSE(star->visible());
    EXPECT_EQ(ClimbScene::soundsPlayed("pod_twang"), 1);
    s.seconds(1);
    EXPECT_EQ(j->parent(), leaf.get());
    EXPECT_EQ(heard.update, 1);
}

}  // namespace
}  // namespace story
