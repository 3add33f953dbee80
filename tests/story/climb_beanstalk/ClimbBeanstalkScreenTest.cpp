/*
 * Plays the shipped climbing screen by tapping leaves, the nest and the pod on the stage, then
 * stepping frames until the jumper lands. A landing is checked by comparing the jumper's trackingY
 * with the hitY of the leaf it was sent to. The fixture copies the assets in and switches the
 * global pod flag off around each test; the pod test turns it on before building its screen.
 * Besides a full climb, the tests cover replay in the air, leaving while the nest is still
 * loading, and layout mode.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "framework/sprites/ArmatureWrapper.h"
#include "kit/display/Stage.h"
#include "story/screens/StoryScreenFixture.h"
#include "story/PKStatics.h"
#include "story/screens/ClimbBeanstalkScreen.h"
#include "story/screens/ScreenManifest.h"
#include "story/sprites/climb_beanstalk/Jumper.h"
#include "story/sprites/climb_beanstalk/Leaf.h"
#include "story/sprites/climb_beanstalk/Nest.h"
#include "story/sprites/climb_beanstalk/PeaPod.h"

namespace story {
namespace {

namespace fs = std::filesystem;

// The shipped climbing game, built from the edition's assembled asset folder.
class ClimbScreenTest : public storytest::StoryScreenFixture {
protected:
    void SetUp() override {
        StoryScreenFixture::SetUp();
        // A fatal failure in the base SetUp ends that function alone, so it is checked again here.
        if (HasFatalFailure()) return;
        const fs::path shipped = fs::path(POMKINS_BINARY_DIR) / "apps" / "assets_android";
        // When the assets are not there the test is skipped, and TearDown still runs afterwards.
        if (!fs::exists(shipped / "screen_xml" / "4_climb_beanstalk_screen.xml"))
            GTEST_SKIP() << "the edition's assets are not built";
        const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
        for (const char* dir : {"screen_xml", "gfx/climb", "animation", "audio/climb", "audio/shared", "particles"}) {
            fs::create_directories(fwtest::assetFolder() / dir);
            fs::copy(shipped / dir, fwtest::assetFolder() / dir, options);
        }
        // The shared atlases at every density.
        for (const auto& file : fs::directory_iterator(shipped / "gfx"))
            if (file.is_regular_file()) fs::copy(file.path(), fwtest::assetFolder() / "gfx" / file.path().filename(), options);
        ScreenManifest::registerScreens();
        // A global shared by the tests of this process, so each one starts from a known value.
        PKStatics::POD_ENABLED = false;
    }
    void TearDown() override {
        // Undoes what the pod test sets, before other tests can see it.
        PKStatics::POD_ENABLED = false;
        StoryScreenFixture::TearDown();
    }
    // With layout set, an edited copy of the description is loaded instead of the shipped one.
    // POD_ENABLED must have its value before the call, as the screen decides while it is built
    // which parts to show.
    std::shared_ptr<ClimbBeanstalkScreen> makeClimb(bool layout = false) {
        std::shared_ptr<framework::ScreenData> d;
        if (layout) {
            fwtest::writeAsset("screen_xml/climb_layout.xml", layoutText());
            d = std::make_shared<framework::ScreenData>();
            d->synchronousLoadXML("screen_xml/climb_layout.xml");
        } else {
            d = std::make_shared<framework::ScreenData>();
            d->synchronousLoadXML("screen_xml/4_climb_beanstalk_screen.xml");
        }
        auto screen = std::dynamic_pointer_cast<ClimbBeanstalkScreen>(build(d, ScreenManifest::PACKAGE));
        // A fatal ASSERT cannot be used in a function that returns a value, so the callers check
        // the pointer again with ASSERT_TRUE.
        EXPECT_TRUE(screen);
        return screen;
    }
    static std::string layoutText() {
        std::ifstream in(fwtest::assetFolder() / "screen_xml/4_climb_beanstalk_screen.xml");
        std::stringstream s;
        s << in.rdbuf();
        std::string text = s.str();
        // Replaces the 14 characters of layout="false", quotes included; replace throws if the
        // text is not found.
        text.replace(text.find("layout=\"false\""), 14, "layout=\"true\"");
        return text;
    }
    // Taps the middle of an object on the stage.
    void tapObject(const kit::DisplayObject& o) {
        // Bounds are taken in stage coordinates, so the tap still hits after the scene has
        // scrolled.
        const kit::Rectangle b = o.getBounds(runtime->stage().get());
        tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    // Aims at the leaf's child 1 and not at the middle of the whole sprite, whose bounds take in
    // its other children too.
    void tapLeaf(const Leaf& leaf) { tapObject(*leaf.getChildAt(1)); }
    // Waits at most 60 frames, so a jump that never ends fails the checks that follow instead of
    // hanging the test. The extra frame lets the screen react to the landing.
    void land(const ClimbBeanstalkScreen& s) {
        for (int i = 0; i < 60 && s.jumper()->isJumping(); ++i) frames(1);
        frames(1);
    }
    // Writes a picture into the build folder for people to look at; no test compares it.
    void shot(const std::string& name) {
        const fs::path dir = fs::path(POMKINS_BINARY_DIR) / "e2e" / "climb_beanstalk";
        fs::create_directories(dir);
        runtime->saveScreenshot((dir / (name + ".png")).string());
    }
};

// y grows downward, so a leaf is higher than the one before when previous - hitY is positive. The
// chain can be climbed if each of these steps is above 0 and below 210, starting from the jumper's
// place on the ground.
TEST_F(ClimbScreenTest, TheShippedLeavesMakeAClimbableChainBelowTheSceneTop) {
    auto s = makeClimb();
    ASSERT_TRUE(s);
    run(0.5);
    ASSERT_EQ(s->leaves().size(), 17u);
    double previous = s->jumper()->trackingY();
    std::set<double> heights{previous};
    for (const auto& leaf : s->leaves()) {
        SCOPED_TRACE(leaf->id);
        EXPECT_LT(previous - leaf->hitY(), 210);
        EXPECT_GT(previous - leaf->hitY(), 0);
        // The set refuses a value it already holds, so this fails if two leaves, or a leaf and the
        // ground, share a height.
        EXPECT_TRUE(heights.insert(leaf->hitY()).second);
        EXPECT_NE(leaf->parent(), nullptr);  // the "alt" leaf is part of the climb with the pod off
        previous = leaf->hitY();
    }
    EXPECT_TRUE(s->leaves().back()->isFinal);
    EXPECT_EQ(s->leaves()[15]->id, "alt");
    // The stage is 384 high and the scene reaches up from its bottom, so its top lies at 384 -
    // SCENE_HEIGHT.
    EXPECT_GT(s->leaves().back()->hitY(), 384 - ClimbBeanstalkScreen::SCENE_HEIGHT);
    ASSERT_TRUE(s->nest());
    EXPECT_EQ(heights.count(s->nest()->y()), 0u);
    // The nest is reached from the ninth leaf, index 8, and so must lie within the same 210 of it.
    EXPECT_LT(std::abs(s->nest()->y() - s->leaves()[8]->hitY()), 210);
    // The pea pod is off as shipped: no pod, sign or pod star on screen.
    EXPECT_EQ(s->pod()->parent(), nullptr);
    for (const char* id : {"sign", "pink_star"}) {
        auto it = s->imageItems().find(id);
        // The pictures are still in the table when the pod is off; they have merely been taken off
        // the screen.
        ASSERT_NE(it, s->imageItems().end());
        EXPECT_EQ(it->second->parent(), nullptr) << id;
    }
}

// Sounds are looked up by name while playing, so an id dropped from the description would show up
// no earlier than that. The numbered families are added by loops: jump_1 to jump_4 and collect1 to
// collect8.
TEST_F(ClimbScreenTest, TheDescriptionCarriesEverySoundTheGameAndItsKitPlayByName) {
    auto s = makeClimb();
    ASSERT_TRUE(s);
    const auto& audio = s->scrData()->audio();
    std::vector<std::string> ids = {"bg_ground", "bg_wind", "cheep", "hatch", "land_1", "land_2", "land_3", "swish",
                                    "end", "pod", "pod_twang", "restore_pod", "music", "win"};
    for (int i = 1; i <= 4; ++i) ids.push_back("jump_" + std::to_string(i));
    for (int i = 1; i <= 8; ++i) ids.push_back("collect" + std::to_string(i));
    for (const auto& id : ids) EXPECT_EQ(audio.count(id), 1u) << id;
    for (const char* id : {"bg_ground", "bg_wind"}) {
        ASSERT_EQ(audio.count(id), 1u);
        EXPECT_TRUE(audio.at(id)->looped()) << id;
    }
    EXPECT_EQ(s->scrData()->animations().count("pod"), 1u);
    EXPECT_EQ(s->scrData()->skeletons().count("nest"), 1u);
}

TEST_F(ClimbScreenTest, PlaysLeafByLeafThroughTheNestToTheLightbox) {
    auto s = makeClimb();
    ASSERT_TRUE(s);
    run(0.5);
    shot("01_bottom");
    const auto& leaves = s->leaves();
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        tapLeaf(*leaves[i]);
        // A second tap while in the air changes nothing.
        if (i + 1 < leaves.size()) tapLeaf(*leaves[i + 1]);
        land(*s);
        ASSERT_EQ(s->jumper()->trackingY(), leaves[i]->hitY()) << leaves[i]->id;
        // The detour to the nest comes after leaf 8; the next round of the loop then jumps from
        // the nest to leaf 9.
        if (i == 8) {
            ASSERT_TRUE(s->nest());
            tapObject(*s->nest());
            land(*s);
            EXPECT_TRUE(s->nest()->hasHatched());
            EXPECT_TRUE(kit::Log::inst().contains("onJumpedToNest"));
            // Long enough for the hatching to end and the cheeping to take over.
            run(1.5);
            EXPECT_EQ(s->nest()->anim()->movementID(), "cheep");
            shot("02_nest");
        }
        if (i == 5) shot("03_midway");
        run(0.2);
    }
    // Landing on the last leaf does not end the game at once; the end is checked after 3 s more
    // and the lightbox after another 2.
    EXPECT_FALSE(s->finished());
    EXPECT_LT(s->imageLayer()->y(), 1100.5);
    run(3);
    EXPECT_TRUE(kit::Log::inst().contains("onGameOver"));
    EXPECT_NE(analyticsText().find("Game Completed"), std::string::npos);
    run(2);
    shot("04_top");
    EXPECT_TRUE(s->lightbox());
}

// The first half taps a leaf beyond reach, the second replays with the jumper in the air. In both
// cases the jumper must end up on the ground at 384 - 75 = 309.
TEST_F(ClimbScreenTest, AnOutOfReachLeafGetsAHopAndReplayMidClimbStartsAgain) {
    auto s = makeClimb();
    ASSERT_TRUE(s);
    run(0.5);
    tapLeaf(*s->leaves()[5]);  // far above the ground
    EXPECT_TRUE(kit::Log::inst().contains("SORRY! that leaf is out of range: "));
    // The refused tap still makes the jumper hop, so the hop has to be waited out like a jump.
    land(*s);
    run(0.5);
    EXPECT_FALSE(s->jumper()->isJumping());
    EXPECT_EQ(s->jumper()->trackingY(), 384 - 75);
    for (int i = 0; i < 4; ++i) {
        tapLeaf(*s->leaves()[i]);
        land(*s);
    }
    // Landing on the leaf took its collectible; the replay below has to bring it back.
    EXPECT_FALSE(s->leaves()[0]->hasCollectible());
    tapLeaf(*s->leaves()[4]);
    frames(3);  // in the air
    // Comes in the middle of a jump, which must be dropped: 2 s later the jumper is neither in the
    // air nor on leaf 4.
    s->onReplay(nullptr);
    run(2);
    EXPECT_FALSE(s->jumper()->isJumping());
    EXPECT_EQ(s->jumper()->trackingY(), 384 - 75);
    EXPECT_EQ(s->jumper()->parent(), s->imageLayer().get());
    EXPECT_TRUE(s->leaves()[0]->hasCollectible());
    // One more jump shows that the restarted game takes taps again.
    tapLeaf(*s->leaves()[0]);
    land(*s);
    EXPECT_EQ(s->jumper()->trackingY(), s->leaves()[0]->hitY());
}

TEST_F(ClimbScreenTest, LeavingBeforeTheNestIsReadyIsSafe) {
    auto s = makeClimb();
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->nest());  // its skeleton is still being unpacked
    // Shows whether something, such as the pending unpacking, still holds the screen after the
    // test lets go of it.
    std::weak_ptr<ClimbBeanstalkScreen> weak = s;
    s->dispose();
    s->removeFromParent();  // as the screen manager does
    s.reset();
    // Gives the unpacking time to finish; the log then shows that its handler did not run on the
    // closed screen.
    run(1);
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(kit::Log::inst().contains("onBonesTextureParsed"));
}

TEST_F(ClimbScreenTest, LayoutModeDragsTheSceneAndSkipsThePartsItDoesNotMake) {
    auto s = makeClimb(true);
    ASSERT_TRUE(s);
    run(0.5);
    EXPECT_FALSE(s->jumper());
    EXPECT_TRUE(s->leaves().empty());
    auto& touches = runtime->touchProcessor();
    touches.beginTouch(9, 40, 200);  // the sky: the background
    touches.moveTouch(9, 40, 300);
    // The finger went from y 200 to 300, so the scene follows by exactly 100.
    touches.endTouch(9, 40, 300);
    EXPECT_DOUBLE_EQ(s->imageLayer()->y(), 100);
    // In a game the camera would move the scene to suit the jumper; here it has to stay where it
    // was dragged.
    run(0.2);
    EXPECT_DOUBLE_EQ(s->imageLayer()->y(), 100);  // no camera
    s->onReplay(nullptr);
    run(0.2);
    s->dispose();
}

TEST_F(ClimbScreenTest, WithThePodOnTheAltLeafGoesAndThePodTakesTheClimberDownToItsLeaf) {
    // Set before makeClimb, since the screen reads it while building.
    PKStatics::POD_ENABLED = true;
    auto s = makeClimb();
    ASSERT_TRUE(s);
    run(0.5);
    ASSERT_TRUE(s->pod());
    EXPECT_EQ(s->pod()->parent(), s->imageLayer().get());
    EXPECT_EQ(s->imageItems().at("sign")->parent() != nullptr, true);
    // The leaf keeps its place at index 15 of the list and is merely not on the screen, so the
    // indices below stay the same as with the pod off.
    EXPECT_EQ(s->leaves()[15]->parent(), nullptr);
    const auto& leaves = s->leaves();
    // Climbs leaves 0 to 13 and stops beside the pod.
    for (std::size_t i = 0; i < 14; ++i) {
        tapLeaf(*leaves[i]);
        land(*s);
    }
    ASSERT_EQ(s->jumper()->trackingY(), leaves[13]->hitY());
    // Checks that the jumper is near enough before the pod is tapped, so that a changed layout
    // fails here and not in the ride.
    ASSERT_LT(std::abs(s->pod()->y() - s->jumper()->trackingY()), 100);
    tapObject(*s->pod()->img());
    run(4);
    EXPECT_FALSE(s->imageItems().at("pink_star")->visible());
    // The ride ends two leaves lower, at index 11, with the jumper hanging on that leaf and
    // tracking its height.
    EXPECT_EQ(s->jumper()->parent(), leaves[11].get());
    EXPECT_EQ(s->jumper()->trackingY(), leaves[11]->hitY());
}

}  // namespace
}  // namespace story
