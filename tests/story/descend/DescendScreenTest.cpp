/*
 * Plays the climbing-down game through its real screen, built from a copy of the description that
 * a test may edit first. A test builds the screen, lets the climber drop onto the top leaf, then
 * releases leaves one after another and waits for each landing, which moves the camera and sets
 * the ambient volumes. The final leaf leads to the jump to the ground, the completion entry and
 * the lightbox; a replay returns to the top from any of the states tried. The camera and volume
 * formulas are also checked alone, without a screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "framework/audio/SndMgr.h"
#include "framework/sprites/ArmatureWrapper.h"
#include "kit/display/Stage.h"
#include "story/PKStatics.h"
#include "story/screens/DescendScreen.h"
#include "story/screens/ScreenManifest.h"
#include "story/screens/StoryScreenFixture.h"
#include "story/sprites/character/Pomkin.h"
#include "story/sprites/chop/GiantHand.h"
#include "story/sprites/climb_beanstalk/Jumper.h"
#include "story/sprites/climb_beanstalk/Leaf.h"
#include "story/sprites/climb_beanstalk/Nest.h"
#include "story/sprites/climb_beanstalk/PeaPod.h"

// The climbing-down game built from the full edition's shipped description, its scene and sounds, on a clock
// the test steps.
namespace story {
namespace {

namespace fs = std::filesystem;
const char* const FILE_NAME = "13_descend_beanstalk_screen.xml";

// The layer's y is 0.3 x h - trackingY, held between 0 and 1484 - h. For h 384 and trackingY -316
// that is 115.2 + 316 = 431.2. For h 1600 the upper limit is negative, -116, so the order of the
// limits matters: 0 has to win, or the scene would leave its place at the bottom.
TEST(DescendCamera, KeepsTheClimberAtThreeTenthsWithinTheScene) {
    struct Case { double h, trackingY, layerY; } cases[] = {
        {384, 384 - 1400, 1100},  // near the top: the scene's top edge stops it (1484 - 384)
        {384, 384 - 1360, 1091.2},
        {384, 384 - 700, 431.2},  // midway: 0.3 x 384 - (384 - 700)
        {384, 300, 0},            // near the ground: the bottom stops it
        {320, 320 - 1400, 1164},
        {320, 100, 0},
        {1600, 1600 - 1360, 0},   // a stage taller than the scene: the bottom wins over the top
        {1600, 1500, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(DescendScreen::cameraY(c.trackingY, c.h), c.layerY, 1e-9) << c.h << " " << c.trackingY;
}

// The share of the wind is the height above the stage's bottom divided by 1484, and the ground
// gets the rest: 371 / 1484 = 0.25 leaves 0.75. The cheep falls in a straight line from 0.5 at no
// distance to 0 at 300 units, and stays 0 beyond.
TEST(DescendSounds, TheWindGivesWayToTheGroundAndTheNestCheepsWhenNear) {
    struct Height { double h, trackingY, ground, wind; } heights[] = {
        {384, 384, 1, 0}, {384, 384 - 742, 0.5, 0.5}, {384, 384 - 1484, 0, 1}, {320, 320 - 371, 0.75, 0.25},
    };
    for (const auto& c : heights) {
        const auto v = DescendScreen::heightVolumes(c.trackingY, c.h);
        EXPECT_NEAR(v.ground, c.ground, 1e-9) << c.trackingY;
        EXPECT_NEAR(v.wind, c.wind, 1e-9) << c.trackingY;
    }
    struct Cheep { double d, volume; } cheeps[] = {{0, 0.5}, {150, 0.25}, {299, 0.5 / 300}, {300, 0}, {800, 0}};
    for (const auto& c : cheeps) EXPECT_NEAR(DescendScreen::cheepVolume(c.d), c.volume, 1e-9) << c.d;
}

class DescendScreenTest : public storytest::StoryScreenFixture {
protected:
    void SetUp() override {
        StoryScreenFixture::SetUp();
        if (HasFatalFailure()) return;
        const fs::path shipped = fs::path(POMKINS_BINARY_DIR) / "apps" / "assets_android";
        // A skip here still runs TearDown, which is why that method has to cope with a game that
        // was not built.
        if (!fs::exists(shipped / "screen_xml" / FILE_NAME)) GTEST_SKIP() << "the full edition's assets are not built";
        const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
        for (const char* dir : {"screen_xml", "gfx/climb", "gfx/descend", "animation", "audio/climb", "audio/chop",
                                "audio/descend", "audio/shared", "particles"}) {
            fs::create_directories(fwtest::assetFolder() / dir);
            fs::copy(shipped / dir, fwtest::assetFolder() / dir, options);
        }
        for (const auto& file : fs::directory_iterator(shipped / "gfx"))
            if (file.is_regular_file()) fs::copy(file.path(), fwtest::assetFolder() / "gfx" / file.path().filename(), options);
        ScreenManifest::registerScreens();
        // The flag is static and outlives a test, so it is cleared before and after; otherwise the
        // pod test would change the scene of those that follow.
        PKStatics::POD_ENABLED = false;
    }
    void TearDown() override {
        PKStatics::POD_ENABLED = false;
        // The screen goes before the base fixture is torn down, while the runtime it uses still
        // exists. A test that has disposed of its own screen leaves the pointer empty.
        if (game) game->dispose();
        game.reset();
        StoryScreenFixture::TearDown();
    }
    static std::string shippedText() {
        std::ifstream in(fwtest::assetFolder() / "screen_xml" / FILE_NAME);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Removes the text from the match to the end of its line, so it takes out a whole element just
    // when that element stands on one line.
    static void cut(std::string& xml, const std::string& from) {
        const auto at = xml.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        xml.erase(at, xml.find('\n', at) - at);
    }
    // Built, started, and (unless asked otherwise) dropped onto the top leaf with both armatures in.
    std::shared_ptr<DescendScreen> make(const std::function<void(std::string&)>& edit = {}, bool settle = true) {
        // The edited text goes into a file of its own, leaving the shipped copy as it was for the
        // next call. The result is also kept in game, which the helpers and TearDown use. It is
        // null if the build gave no such screen, so tests assert on it first.
        std::string xml = shippedText();
        if (edit) edit(xml);
        fwtest::writeAsset("screen_xml/descend_test.xml", xml);
        auto d = std::make_shared<framework::ScreenData>();
        d->synchronousLoadXML("screen_xml/descend_test.xml");
        game = std::dynamic_pointer_cast<DescendScreen>(build(d, ScreenManifest::PACKAGE));
        frames(1);
        if (settle && game) land();
        return game;
    }
    // The limit of 100 frames, 4 seconds, keeps a climber that does not land from hanging the
    // test. On the final leaf this returns soon after the landing, before the one-second count is
    // over.
    void land() {
        for (int i = 0; i < 100 && game->jumper()->isJumping(); ++i) frames(1);
        frames(1);
    }
    void tapLeaf(const std::shared_ptr<Leaf>& leaf) {
        // Child 1 is the leaf picture, the part that takes touches. Its bounds are asked for in
        // stage units, so the scrolling of the layer is included.
        const kit::Rectangle b = leaf->getChildAt(1)->getBounds(runtime->stage().get());
        tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    // The descent's chain, top leaf first: by height, every leaf still in the scene.
    std::vector<std::shared_ptr<Leaf>> chain() const {
        // A leaf taken out of play stays in the screen's list without a parent, so it has to be
        // filtered out here.
        std::vector<std::shared_ptr<Leaf>> out;
        for (const auto& l : game->leaves())
            if (l->parent()) out.push_back(l);
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->hitY() < b->hitY(); });
        return out;
    }
    double volume(const std::string& id) const {
        auto channel = framework::SndMgr::inst().channel(id);
        // A missing channel gives -1, which cannot be mistaken for a sound playing at volume 0.
        return channel ? channel->volume() : -1;
    }
    std::shared_ptr<framework::ArmatureWrapper> chicken() const {
        auto it = game->skeletonItems().find("chicken");
        return it == game->skeletonItems().end() ? nullptr : it->second;
    }
    // Collect sounds played so far: each play of a collect sound is a channel with a new voice.
    int collectPlays() {
        // The voices found are kept between calls, so the result is a running total and not the
        // plays since the last call.
        for (int i = 1; i <= 8; ++i)
            if (auto c = framework::SndMgr::inst().channel("collect" + std::to_string(i))) voices.insert(c->voice());
        return static_cast<int>(voices.size());
    }
    std::set<kit::VoiceId> voices;
    int completions() const {
        // The text may hold entries from earlier games of the same test, so a test that plays
        // twice compares with the count before.
        const std::string text = analyticsText();
        int n = 0;
        for (auto at = text.find("Game Completed"); at != std::string::npos; at = text.find("Game Completed", at + 1)) ++n;
        return n;
    }
    // Needs the climber on the top leaf: the loop starts at the second leaf, and a leaf out of
    // reach would be answered with a hop.
    void descendAll() {
        const auto leaves = chain();
        for (std::size_t i = 1; i < leaves.size(); ++i) {
            game->onLeafRelease(leaves[i]);
            land();
        }
    }

    std::shared_ptr<DescendScreen> game;
};

// The steps must stay under 210 units, the reach of a jump, or the climber could not get down leaf
// by leaf. The screen lists its leaves from the final one upwards, hence the comparison of the
// chain's last with the list's first.
TEST_F(DescendScreenTest, TheSceneIsAChainFromTheTopLeafDownToTheFinalOne) {
    auto s = make();
    ASSERT_TRUE(s);
    ASSERT_EQ(s->leaves().size(), 17u);
    const auto leaves = chain();
    ASSERT_EQ(leaves.size(), 17u);  // with the pod off the "alt" leaf is in play
    EXPECT_EQ(leaves.front()->id, "top");
    EXPECT_EQ(leaves[1]->id, "alt");
    EXPECT_TRUE(leaves.back()->isFinal);
    EXPECT_EQ(leaves.back(), s->leaves().front());
    for (std::size_t i = 1; i < leaves.size(); ++i) {
        const double step = leaves[i]->hitY() - leaves[i - 1]->hitY();
        EXPECT_GT(step, 0) << leaves[i]->id;
        EXPECT_LT(step, 210) << leaves[i]->id;
    }
    // The scene: 1484 units with its bottom at the stage's bottom, the top leaf near its top.
    EXPECT_GT(leaves.front()->hitY(), 384 - DescendScreen::SCENE_HEIGHT);
    EXPECT_LT(leaves.front()->hitY(), 384 - DescendScreen::SCENE_HEIGHT + 200);
    EXPECT_EQ(s->jumper()->trackingY(), leaves.front()->hitY());  // dropped onto the top leaf
    EXPECT_NEAR(s->imageLayer()->y(), DescendScreen::cameraY(s->jumper()->trackingY(), 384), 1e-9);
    // Pod off as shipped: no pod, sign or pod coin on screen.
    EXPECT_EQ(s->pod()->parent(), nullptr);
    for (const char* id : {"sign", "coin7"}) EXPECT_EQ(s->imageItems().at(id)->parent(), nullptr) << id;
    // The hand lives on the screen itself, above the scrolling layer; the nest is within cheeping reach.
    EXPECT_EQ(s->hand()->img()->parent(), s.get());
    ASSERT_TRUE(s->nest());
    double nearest = 1e9;
    for (const auto& l : leaves) nearest = std::min(nearest, std::abs(l->hitY() - s->nest()->y()));
    // Within 100 units of the nest the cheep has a volume of at least 0.5 x (1 - 100 / 300), about
    // 0.33.
    EXPECT_LT(nearest, 100);
    EXPECT_TRUE(s->chickenTaken());
    EXPECT_EQ(chicken()->sp()->parent(), s->imageLayer().get());
    for (const auto& p : s->pomkins()) {
        EXPECT_EQ(p->gaze(), Pomkin::LOOK_UP);
        EXPECT_DOUBLE_EQ(p->scaleX(), 0.5);
    }
}

// The cases form one walk and depend on their order: a refused tap leaves the climber where it
// was, so the case after 2 to 6 starts from 2 again. The assertion on the starting height catches
// a broken chain.
TEST_F(DescendScreenTest, ALeafTapJumpsWobblesOrHopsByTheHeightBetween) {
    auto s = make();
    ASSERT_TRUE(s);
    const auto leaves = chain();
    auto& j = *s->jumper();
    struct Case { const char* name; std::size_t from, to; bool jumps; const char* log; } cases[] = {
        {"the leaf it stands on", 0, 0, false, "you are already on that leaf!"},
        {"the next leaf down", 0, 1, true, nullptr},
        {"two leaves down, still in reach", 1, 3, true, nullptr},
        {"back up: upward jumps are allowed", 3, 2, true, nullptr},
        {"out of reach below", 2, 6, false, "SORRY! that leaf is out of range: "},
        {"two leaves up to the top, in reach", 2, 0, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(j.trackingY(), leaves[c.from]->hitY());
        // Cleared for each case, so a message found below comes from this tap.
        kit::Log::inst().clear();
        s->onLeafRelease(leaves[c.to]);
        if (c.log) {
            EXPECT_TRUE(kit::Log::inst().contains(c.log));
        }
        EXPECT_EQ(j.isJumping(), c.jumps || c.to != c.from);  // a hop is a jump on the spot
        // A tap while in the air is ignored.
        if (j.isJumping()) s->onLeafRelease(leaves[std::min<std::size_t>(c.to + 1, leaves.size() - 1)]);
        land();
        EXPECT_EQ(j.trackingY(), (c.jumps ? leaves[c.to] : leaves[c.from])->hitY());
        EXPECT_EQ(j.parent(), (c.jumps ? leaves[c.to] : leaves[c.from]).get());
    }
    const double dy = leaves[6]->hitY() - leaves[0]->hitY();
    EXPECT_GE(dy, 210);
}

// Goes through the touch handling of the leaf picture, where most tests call the release handler
// directly.
TEST_F(DescendScreenTest, TapsOnTheLeavesThemselvesMoveTheClimber) {
    auto s = make();
    ASSERT_TRUE(s);
    const auto leaves = chain();
    tapLeaf(leaves[1]);
    land();
    EXPECT_EQ(s->jumper()->trackingY(), leaves[1]->hitY());
}

// The search stops at the first leaf below the top that holds a coin, so walking down to it passes
// no other coin and one collect sound is expected.
TEST_F(DescendScreenTest, ACoinIsCollectedOnceAndAReplayBringsEveryCoinBack) {
    auto s = make();
    ASSERT_TRUE(s);
    const auto leaves = chain();
    std::size_t withCoin = 0;
    for (std::size_t i = 1; i < leaves.size() && !withCoin; ++i)
        if (leaves[i]->hasCollectible()) withCoin = i;
    ASSERT_GT(withCoin, 0u);
    for (std::size_t i = 1; i <= withCoin; ++i) {
        s->onLeafRelease(leaves[i]);
        land();
    }
    EXPECT_FALSE(leaves[withCoin]->hasCollectible());
    EXPECT_EQ(collectPlays(), 1);
    // Back up and down again: no second collection.
    s->onLeafRelease(leaves[withCoin - 1]);
    land();
    s->onLeafRelease(leaves[withCoin]);
    land();
    EXPECT_FALSE(leaves[withCoin]->hasCollectible());
    EXPECT_EQ(collectPlays(), 1);
    s->onReplay(nullptr);
    land();
    // The seventh coin is left out because it belongs to the pod, which is off here.
    for (const char* id : {"coin1", "coin2", "coin3", "coin4", "coin5", "coin6", "coin8", "coin9"})
        EXPECT_TRUE(s->imageItems().at(id)->visible()) << id;
    EXPECT_EQ(s->jumper()->trackingY(), leaves[0]->hitY());
}

// The screen is not settled at first, since the drop onto the top leaf already replaces the
// description's volumes.
TEST_F(DescendScreenTest, EachLandingSetsTheAmbientVolumes) {
    auto s = make({}, false);
    ASSERT_TRUE(s);
    EXPECT_NEAR(volume("bg_wind"), 0.8, 1e-9);  // the description's volumes until the first landing
    land();
    const auto leaves = chain();
    // The walk goes on from leaf 1 to leaf 8 one step at a time, as a direct tap would be out of
    // reach. The expected values come from the climber's real height.
    for (std::size_t i : {std::size_t(1), std::size_t(8)}) {
        if (i > 1)
            for (std::size_t k = 2; k <= i; ++k) {
                s->onLeafRelease(leaves[k]);
                land();
            }
        else {
            s->onLeafRelease(leaves[i]);
            land();
        }
        const double y = s->jumper()->trackingY();
        const auto v = DescendScreen::heightVolumes(y, 384);
        EXPECT_NEAR(volume("bg_ground"), v.ground, 1e-9) << leaves[i]->id;
        EXPECT_NEAR(volume("bg_wind"), v.wind, 1e-9) << leaves[i]->id;
        EXPECT_NEAR(volume("cheep"), DescendScreen::cheepVolume(std::abs(s->nest()->y() - y)), 1e-9) << leaves[i]->id;
    }
}

TEST_F(DescendScreenTest, WithoutTheNestTheCheepKeepsItsVolume) {
    auto s = make([](std::string& xml) { cut(xml, "<skeleton id=\"nest\""); });
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->nest());
    s->onLeafRelease(chain()[1]);
    land();
    EXPECT_NEAR(volume("cheep"), 0, 1e-9);  // as described, untouched
    EXPECT_LT(volume("bg_wind"), 1);
}

// The ending must run its full course even with no chicken to animate. The last leaf is awaited by
// hand because the state right at that landing is checked, before the one-second count has gone
// far.
TEST_F(DescendScreenTest, TheEndingWithAndWithoutTheChicken) {
    for (bool withChicken : {true, false}) {
        SCOPED_TRACE(withChicken ? "with the chicken" : "without the chicken");
        const int before = completions();
        auto s = make(withChicken ? std::function<void(std::string&)>{}
                                  : [](std::string& xml) { cut(xml, "<skeleton id=\"chicken\""); });
        ASSERT_TRUE(s);
        EXPECT_EQ(s->chickenTaken(), withChicken);
        const auto leaves = chain();
        for (std::size_t i = 1; i + 1 < leaves.size(); ++i) {
            s->onLeafRelease(leaves[i]);
            land();
        }
        s->onLeafRelease(leaves.back());
        for (int i = 0; i < 40 && s->jumper()->isJumping(); ++i) frames(1);
        // On the final leaf: no leaf answers any more.
        EXPECT_EQ(s->jumper()->trackingY(), leaves.back()->hitY());
        for (const auto& l : leaves) EXPECT_FALSE(l->hasEventListener(kit::Event::TOUCH)) << l->id;
        tapLeaf(leaves[leaves.size() - 2]);  // in reach, but the leaves no longer listen
        frames(1);
        EXPECT_EQ(s->jumper()->trackingY(), leaves.back()->hitY());
        frames(26);  // a second of frames: ready, then the jump to the ground
        for (const auto& p : s->pomkins()) EXPECT_EQ(p->gaze(), Pomkin::LOOK_AHEAD);
        if (withChicken) {
            EXPECT_EQ(chicken()->movementID(), "chicken_down");
        }
        EXPECT_TRUE(s->jumper()->isJumping());
        run(3);
        EXPECT_DOUBLE_EQ(s->jumper()->trackingX(), 512 * 0.5 - 110);
        EXPECT_DOUBLE_EQ(s->jumper()->trackingY(), 384 - 65);
        EXPECT_EQ(completions(), before + 1);
        EXPECT_TRUE(s->jumper()->isJumping());  // nothing answers until a replay
        s->onLeafRelease(leaves.back());
        EXPECT_DOUBLE_EQ(s->jumper()->trackingY(), 384 - 65);
        run(1.5);
        EXPECT_TRUE(s->lightbox());
        // The screen is disposed of within the loop so that the next round builds a fresh one, and
        // the pointer is cleared so that TearDown finds nothing left to dispose.
        s->dispose();
        game.reset();
    }
}

// Covers two awkward moments for a replay. In the air, the climber must drop the running jump and
// start again at the top. After the completion entry, the waiting lightbox must be cancelled, and
// the leaves must get back the touch listeners that the ending removed.
TEST_F(DescendScreenTest, ReplayMidDescentAndWhileTheLightboxIsPending) {
    auto s = make();
    ASSERT_TRUE(s);
    const auto leaves = chain();
    for (std::size_t i = 1; i < 5; ++i) {
        s->onLeafRelease(leaves[i]);
        land();
    }
    s->onLeafRelease(leaves[5]);
    frames(3);  // in the air
    s->onReplayLB(nullptr);
    EXPECT_EQ(s->jumper()->parent(), s->imageLayer().get());
    land();
    EXPECT_EQ(s->jumper()->trackingY(), leaves[0]->hitY());
    for (const auto& p : s->pomkins()) EXPECT_EQ(p->gaze(), Pomkin::LOOK_UP);
    descendAll();
    for (int i = 0; i < 200 && completions() == 0; ++i) frames(1);
    EXPECT_EQ(completions(), 1);
    EXPECT_TRUE(s->completionPending());
    s->onReplayLB(nullptr);
    // Longer than the wait after which the pending lightbox could have appeared over the new game.
    run(3);
    EXPECT_FALSE(s->lightbox());
    EXPECT_EQ(s->jumper()->trackingY(), leaves[0]->hitY());
    EXPECT_EQ(chicken()->movementID(), "chicken_idle");  // back to its first motion
    for (const auto& l : leaves) EXPECT_TRUE(l->hasEventListener(kit::Event::TOUCH)) << l->id;
    s->onLeafRelease(leaves[1]);
    land();
    EXPECT_EQ(s->jumper()->trackingY(), leaves[1]->hitY());
}

// Moves the nest's line behind the chicken's in the description. Both positions rely on an element
// taking one line, with the line break moved along with it.
TEST_F(DescendScreenTest, TheArmaturesMayArriveInEitherOrder) {
    auto s = make([](std::string& xml) {
        const auto nestAt = xml.find("<skeleton id=\"nest\"");
        const auto nestEnd = xml.find('\n', nestAt) + 1;
        const std::string nest = xml.substr(nestAt, nestEnd - nestAt);
        xml.erase(nestAt, nestEnd - nestAt);
        const auto after = xml.find('\n', xml.find("<skeleton id=\"chicken\"")) + 1;
        xml.insert(after, "\t\t" + nest);
    });
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->nest());
    EXPECT_TRUE(s->chickenTaken());
    EXPECT_EQ(s->nest()->parent(), s->imageLayer().get());
}

TEST_F(DescendScreenTest, WithThePodOnTheAltLeafGoesAndThePodTakesNearTaps) {
    // Has to be set before the screen is built, because the choice between the pod and the
    // alternative leaf is made there.
    PKStatics::POD_ENABLED = true;
    auto s = make();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->leaf("alt")->parent(), nullptr);
    EXPECT_NE(s->pod()->parent(), nullptr);
    EXPECT_NE(s->imageItems().at("coin7")->parent(), nullptr);
    const auto leaves = chain();
    EXPECT_EQ(leaves.size(), 16u);
    // From the top the pod is out of its reach: it wobbles and the climber hops.
    s->onPodClick();
    EXPECT_TRUE(s->jumper()->isJumping());
    land();
    EXPECT_EQ(s->jumper()->trackingY(), leaves[0]->hitY());
    // Down to a leaf within reach of the pod, then onto it.
    std::size_t i = 1;
    while (i < leaves.size() && std::abs(s->pod()->y() - s->jumper()->trackingY()) >= DescendScreen::POD_RANGE) {
        s->onLeafRelease(leaves[i++]);
        land();
    }
    // Stops here if the chain ran out before the pod came within range, since the click below
    // would then test the wrong case.
    ASSERT_LT(i, leaves.size());
    s->onPodClick();
    // Allows 150 frames, more than an ordinary landing gets, because the jump, the slide and the
    // jump to the pod's leaf count as one.
    for (int k = 0; k < 150 && s->jumper()->isJumping(); ++k) frames(1);
    frames(1);
    EXPECT_FALSE(s->jumper()->isJumping());
}

// Settling is turned off because there is no jumper to wait for. A drag of 60 units moves the
// layer by 60 and the clouds by a tenth of that, 6. The replay must leave the scroll alone, as
// there is no game to restart.
TEST_F(DescendScreenTest, InLayoutModeTheBackgroundScrollsTheSceneAndNothingIsBuilt) {
    auto s = make([](std::string& xml) { xml.replace(xml.find("layout=\"false\""), 14, "layout=\"true\""); }, false);
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->jumper());
    EXPECT_TRUE(s->leaves().empty());
    auto& touches = runtime->touchProcessor();
    touches.beginTouch(9, 100, 100);
    touches.moveTouch(9, 100, 160);
    touches.endTouch(9, 100, 160);
    EXPECT_DOUBLE_EQ(s->imageLayer()->y(), 60);
    EXPECT_DOUBLE_EQ(s->clouds()->y(), 6);
    s->onReplay(nullptr);
    frames(3);
    EXPECT_DOUBLE_EQ(s->imageLayer()->y(), 60);
}

}  // namespace
}  // namespace story
