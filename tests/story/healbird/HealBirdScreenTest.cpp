/*
 * Plays the healing game from its built description through simulated touches and checks the
 * outcome on the screen, the body, the wing and the analytics text. Most tests first let the wings
 * open and the feathers land, because a feather takes no touch before that. A feather dropped on
 * its slot snaps in and starts a hop; the fifth leads to a fly-off, and only its end records the
 * completion and brings the lightbox. Waits are given in seconds and chosen to fall between these
 * steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <filesystem>
#include <numbers>

#include "framework/audio/SndMgr.h"
#include "kit/display/Stage.h"
#include "story/screens/HealBirdScreen.h"
#include "story/screens/ScreenManifest.h"
#include "story/screens/StoryScreenFixture.h"
#include "story/sprites/healbird/BirdModes.h"

// The healing game built from its shipped description, art and sounds, played with touches.
namespace story {
namespace {

namespace fs = std::filesystem;

class HealBirdScreenTest : public storytest::StoryScreenFixture {
protected:
    void SetUp() override {
        StoryScreenFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked before going on.
        if (HasFatalFailure()) return;
        if (!useBuiltGame("5_heal_bird_screen.xml", {"gfx/heal", "audio/heal"}))
            GTEST_SKIP() << "the Lite assets are not built";
        // The screen classes are registered before the build, which has to create a HealBirdScreen
        // by way of the description. The cast gives null if another kind of screen comes back.
        ScreenManifest::registerScreens();
        game = std::dynamic_pointer_cast<HealBirdScreen>(buildBuiltGame("5_heal_bird_screen.xml", "5_heal_bird_screen.xml"));
        ASSERT_TRUE(game);
    }
    void TearDown() override {
        // TearDown also runs after a skipped or failed SetUp, when game is still null. A test may
        // have disposed the screen already, so dispose() has to bear a second call.
        if (game) game->dispose();
        game.reset();
        StoryScreenFixture::TearDown();
    }

    const std::shared_ptr<Feather>& feather(int slot) const {
        return game->wingRight()->feathers()[static_cast<std::size_t>(slot)];
    }
    // Goes through the current parent, because a feather moves from the layer into the wing's
    // container when it snaps in.
    kit::Point onStage(const std::shared_ptr<kit::DisplayObject>& p) const {
        return p->parent()->localToGlobal({p->x(), p->y()});
    }
    // Worked out afresh at each call, since the slot moves with the wing's turn and the body's
    // height.
    kit::Point slotPoint(int slot) const {
        return game->wingRight()->localToGlobal(Wing::CONNECTION_POINTS[static_cast<std::size_t>(slot)]);
    }
    // Wings open and every feather on the ground.
    void landFeathers() { run(0.1 + 0.5 + 1.1); }
    void press(int slot) {
        const kit::Point at = onStage(feather(slot)->image);
        // The offset of 30 and 11 is the middle of a feather of 60 by 22. The other touch helpers
        // add the same offset, so callers can think in top-left corners.
        runtime->touchProcessor().beginTouch(touchId, at.x + 30, at.y + 11);
        frames(1);
    }
    void moveTo(int slot, kit::Point topLeft) {
        runtime->touchProcessor().moveTouch(touchId, topLeft.x + 30, topLeft.y + 11);
        frames(1);
        (void)slot;
    }
    void release(kit::Point topLeft) {
        runtime->touchProcessor().endTouch(touchId, topLeft.x + 30, topLeft.y + 11);
        // Each gesture gets its own id, so the next press begins a new touch.
        ++touchId;
        frames(1);
    }
    void dragTo(int slot, kit::Point topLeft) {
        press(slot);
        // Read once, after the press, so that the four moves are even quarters of the way to the
        // target.
        const kit::Point from = onStage(feather(slot)->image);
        for (int i = 1; i <= 4; ++i)
            moveTo(slot, {from.x + (topLeft.x - from.x) * i / 4, from.y + (topLeft.y - from.y) * i / 4});
        release(topLeft);
    }
    bool shown(const std::string& id) const { return game->imageItems().at(id)->visible(); }
    int completions() const {
        const std::string text = analyticsText();
        int n = 0;
        // Searching again from one character past the last hit finds the later entries and ends at
        // npos.
        for (auto at = text.find("Game Completed"); at != std::string::npos; at = text.find("Game Completed", at + 1)) ++n;
        return n;
    }

    std::shared_ptr<HealBirdScreen> game;
};

TEST_F(HealBirdScreenTest, BuildsTheBirdAndLaysTheFeathersAlongTheTopWithSlotZeroInTheMiddle) {
    const auto& layer = *game->body()->parent();
    // The body lies directly beneath the clouds, so they cover it as it flies off.
    EXPECT_EQ(layer.getChildIndex(game->body().get()) + 1, layer.getChildIndex(game->imageItems().at("cover_clouds").get()));
    EXPECT_EQ(game->body()->getChildAt(0), game->wingLeft());
    EXPECT_EQ(game->body()->getChildAt(1), game->wingRight());
    EXPECT_EQ(game->body()->getChildAt(-1), game->head());
    EXPECT_DOUBLE_EQ(game->wingRight()->x(), 300);
    EXPECT_DOUBLE_EQ(game->wingRight()->y(), 206);
    EXPECT_DOUBLE_EQ(game->head()->x(), 256);
    EXPECT_DOUBLE_EQ(game->head()->y(), 184);
    const kit::Point red = onStage(feather(0)->image);
    // Slot 0 has the third of five places: 5 + 2 * 110.5 = 226.
    EXPECT_NEAR(red.x, 5 + 2 * 110.5, 1e-9);
    EXPECT_NEAR(red.y, -2, 1e-9);
    std::vector<double> xs;
    // The places are sorted because only slot 0 has a fixed one here; the check is that the five
    // places are filled once each.
    for (int s = 0; s < 5; ++s) xs.push_back(onStage(feather(s)->image).x);
    std::sort(xs.begin(), xs.end());
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(xs[static_cast<std::size_t>(i)], 5 + i * 110.5, 1e-9);
}

TEST_F(HealBirdScreenTest, FeathersFallOnceTheRightWingHasOpened) {
    frames(1);
    // One frame after the start the wings are still almost closed, turned 65 degrees in opposite
    // directions. The wide tolerance of 0.2 radians allows for the opening having begun.
    EXPECT_NEAR(game->wingRight()->rotation(), 65 * std::numbers::pi / 180, 0.2);
    EXPECT_NEAR(game->wingLeft()->rotation(), -65 * std::numbers::pi / 180, 0.2);
    landFeathers();
    EXPECT_NEAR(game->wingRight()->rotation(), 0, 1e-9);
    for (int s = 0; s < 5; ++s) {
        // The ground line is 384 - 35 - 11 = 338, which must also become the startPoint a missed
        // feather returns to.
        EXPECT_NEAR(onStage(feather(s)->image).y, 384 - 35 - 11, 1e-9) << s;
        EXPECT_DOUBLE_EQ(feather(s)->startPoint.y, 338) << s;
        EXPECT_TRUE(feather(s)->image->touchable()) << s;
    }
}

TEST_F(HealBirdScreenTest, FiveFeathersBackInMakeTheBirdFlyOffAndShowTheLightbox) {
    landFeathers();
    // Each round makes a miss first, then a hit on the same feather. This shows that a miss brings
    // the bird back to idle and sad without changing the count, and leaves the feather usable.
    for (int s = 0; s < 5; ++s) {
        press(s);
        EXPECT_EQ(game->state(), BirdModes::STATE_SELECT) << s;
        EXPECT_TRUE(shown("beak_happy_open")) << s;
        release(onStage(feather(s)->image));  // put back down where it lies: a miss
        run(0.6);
        EXPECT_EQ(game->state(), BirdModes::STATE_IDLE) << s;
        EXPECT_EQ(game->head()->mood(), BirdModes::MOOD_SAD) << s;
        EXPECT_EQ(game->wingRight()->feathersIn(), s) << s;
        dragTo(s, slotPoint(s));
        run(0.15);
        EXPECT_EQ(game->wingRight()->feathersIn(), s + 1) << s;
        EXPECT_EQ(game->state(), BirdModes::STATE_CELEBRATE) << s;
        // Lets the hop end before the next feather. After the fifth there is no wait, because the
        // steps below follow the flight itself.
        if (s < 4) run(1.5);
    }
    EXPECT_TRUE(game->wingRepaired());
    // Repairing the wing is not yet completion: the count stays at 0 until the fly-off has ended.
    EXPECT_EQ(completions(), 0);
    run(0.3);  // the slow bob, then the fly-off by the stage height in a second
    EXPECT_TRUE(game->body()->inFlight());
    run(0.8);
    EXPECT_LT(game->body()->y(), -250);
    EXPECT_EQ(completions(), 0);
    run(0.3);
    EXPECT_NEAR(game->body()->y(), -384, 1e-9);
    EXPECT_EQ(completions(), 1);
    // The lightbox may come a moment after the completion is recorded, so either state is right at
    // this point; 0.2 s later it has to be up.
    EXPECT_TRUE(game->completionPending() || game->lightbox());
    run(0.2);
    EXPECT_TRUE(game->lightbox());
    EXPECT_TRUE(progress->isGameCompleted("heal_bird"));
}

TEST_F(HealBirdScreenTest, FeatherCaughtOnItsWayHomeCountsOnceAndTheBirdStaysUntilTheLast) {
    landFeathers();
    // Far from the slot, so this drop is a miss and sends the feather home.
    dragTo(2, {150, 120});
    frames(2);  // on its way home
    dragTo(2, slotPoint(2));
    run(3);
    EXPECT_EQ(game->wingRight()->feathersIn(), 1);
    EXPECT_FALSE(game->wingRepaired());
    // Height 0 after three seconds tells a hop from a fly-off, which would have left the body at
    // -384.
    EXPECT_NEAR(game->body()->y(), 0, 1e-9);  // back from its hop, no fly-off
}

TEST_F(HealBirdScreenTest, FallingFeatherIgnoresTouches) {
    // The fall starts after about 0.6 s and lasts one second, so the feather is in the air here.
    run(0.1 + 0.5 + 0.5);  // half way down
    const kit::Point mid = onStage(feather(1)->image);
    dragTo(1, slotPoint(1));
    EXPECT_EQ(game->state(), BirdModes::STATE_IDLE);
    run(1);
    EXPECT_EQ(game->wingRight()->feathersIn(), 0);
    EXPECT_NEAR(onStage(feather(1)->image).y, 338, 1e-9);
    // An unchanged x shows that the drag did not shift the feather sideways, and it still lands on
    // the ground line.
    EXPECT_NEAR(onStage(feather(1)->image).x, mid.x, 1e-9);
}

TEST_F(HealBirdScreenTest, ReplayJustAfterASnapStartsAfreshWithoutStaleMoves) {
    landFeathers();
    dragTo(0, slotPoint(0));
    frames(1);  // the snap is still moving
    game->onReplay(nullptr);
    EXPECT_TRUE(kit::Log::inst().contains("onReplay - HealBirdScreen"));
    // Long enough for the wings to open and the feathers to fall again, and for any move left from
    // before the replay to show itself.
    run(3);
    EXPECT_EQ(game->wingRight()->feathersIn(), 0);
    EXPECT_EQ(game->state(), BirdModes::STATE_IDLE);
    EXPECT_DOUBLE_EQ(game->body()->y(), 0);
    for (int s = 0; s < 5; ++s) {
        EXPECT_FALSE(feather(s)->inPlace()) << s;
        EXPECT_NEAR(onStage(feather(s)->image).y, 338, 1e-9) << s;
        EXPECT_TRUE(feather(s)->image->touchable()) << s;
    }
    EXPECT_NEAR(onStage(feather(0)->image).x, 5 + 2 * 110.5, 1e-9);
    // The game plays on from the start.
    dragTo(0, slotPoint(0));
    run(0.2);
    EXPECT_EQ(game->wingRight()->feathersIn(), 1);
}

TEST_F(HealBirdScreenTest, PressDuringAHopWaitsForItsEnd) {
    landFeathers();
    dragTo(3, slotPoint(3));
    run(0.2);  // hopping
    ASSERT_TRUE(game->body()->inFlight());
    press(1);
    EXPECT_TRUE(game->featherDragged());
    // The feather can be picked up during the hop, but the bird's state stays on celebrating; the
    // change to select is made when the hop ends with the feather still held.
    EXPECT_EQ(game->state(), BirdModes::STATE_CELEBRATE);
    run(1);  // the hop ends while the feather is held
    EXPECT_EQ(game->state(), BirdModes::STATE_SELECT);
    EXPECT_TRUE(shown("beak_happy_open"));
    release(onStage(feather(1)->image));
    EXPECT_FALSE(game->featherDragged());
}

TEST_F(HealBirdScreenTest, HappySongEndClosesTheBeakAndOpensTheEyesBeforeTheHopEnds) {
    landFeathers();
    dragTo(4, slotPoint(4));
    run(0.15);
    EXPECT_TRUE(shown("beak_happy_open"));
    EXPECT_TRUE(shown("eye_lids_happy_left"));
    run(0.6);  // the song is over; the hop is not
    // The beak and eyes follow the end of the sound and not the end of the hop, so the two must be
    // seen apart.
    EXPECT_TRUE(game->body()->inFlight());
    EXPECT_TRUE(shown("beak_happy_closed"));
    EXPECT_FALSE(shown("eye_lids_happy_left"));
}

TEST_F(HealBirdScreenTest, MutedHappySoundClosesTheBeakAtOnceAndTheFlyOffStillComes) {
    framework::SndMgr::inst().setMuted(true);
    landFeathers();
    // With the sound muted its end is reported without delay, so the beak is already shut at the
    // first look. The remaining four feathers then show that the ending does not hang on a sound
    // that is never heard.
    dragTo(4, slotPoint(4));
    run(0.15);
    EXPECT_TRUE(shown("beak_happy_closed"));
    EXPECT_FALSE(shown("eye_lids_happy_left"));
    run(1.5);
    for (int s = 0; s < 4; ++s) {
        dragTo(s, slotPoint(s));
        run(1.5);
    }
    run(1.5);
    EXPECT_EQ(completions(), 1);
}

TEST_F(HealBirdScreenTest, DisposedScreenHearsNoSoundEndOrBeakCall) {
    landFeathers();
    dragTo(0, slotPoint(0));
    run(1.2);  // the hop is over: the beak call waits, the happy sound may still play
    EXPECT_TRUE(game->beakClosePending());
    game->dispose();
    // More than enough time for the waiting beak call and the sound's end to arrive if dispose()
    // had left them connected.
    run(3);
    EXPECT_FALSE(game->beakClosePending());
    EXPECT_EQ(completions(), 0);
}

}  // namespace
}  // namespace story
