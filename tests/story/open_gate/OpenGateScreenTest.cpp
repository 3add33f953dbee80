/*
 * Plays the whole screen through the touch processor and observes it from outside: positions,
 * visibility, playing sounds and log lines. Each test first builds the screen, optionally from an
 * edited copy of the description, then alternates touches with frames of 0.04 s. Touches move the
 * chain, the chain's events move the gate, and its landing or end sets off sounds, dust, torches
 * and completion. Frame counts matter throughout, because the end sequence is counted in frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "framework/audio/SndMgr.h"
#include "framework/sprites/Animation.h"
#include "framework/utils/RandomSource.h"
#include "kit/input/TouchProcessor.h"
#include "kit/runtime/Log.h"
#include "story/screens/OpenGateScreen.h"
#include "story/screens/ScreenManifest.h"
#include "story/screens/StoryScreenFixture.h"

// The gate game built from the full edition's shipped description, art and sounds, played with touches on the
// chain.
namespace story {
namespace {

namespace fs = std::filesystem;

fs::path builtFull() { return fs::path(POMKINS_BINARY_DIR) / "apps" / "assets_android"; }
const char* const DESCRIPTION = "7_open_gate_screen.xml";

class OpenGateScreenTest : public storytest::StoryScreenFixture {
protected:
    void SetUp() override {
        StoryScreenFixture::SetUp();
        // A fatal failure in the base set-up returns to this method without stopping it, so it has
        // to be asked for.
        if (HasFatalFailure()) return;
        if (!useShippedFolders(builtFull(), DESCRIPTION, {"gfx/open_gate", "audio/open_gate"}))
            GTEST_SKIP() << "the full assets are not built";
        ScreenManifest::registerScreens();
    }
    void TearDown() override {
        // The screen goes before the base fixture takes down what it was built on. The pointer is
        // empty when a test was skipped or has dropped the screen itself.
        if (game) game->dispose();
        game.reset();
        // Takes out a fixed random source that a test may have installed, so it does not reach the
        // tests after it.
        framework::RandomSource::set({});
        StoryScreenFixture::TearDown();
    }

    static std::string shippedText() {
        std::ifstream in(builtFull() / "screen_xml" / DESCRIPTION);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Builds the screen from a copy written under another name, so an edit leaves the shipped
    // description untouched. The screen is not started until the frame at the end has run.
    void make(const std::function<void(std::string&)>& edit = {}) {
        std::string xml = shippedText();
        if (edit) edit(xml);
        fwtest::writeAsset("screen_xml/open_gate.xml", xml);
        auto d = std::make_shared<framework::ScreenData>();
        d->synchronousLoadXML("screen_xml/open_gate.xml");
        game = std::dynamic_pointer_cast<OpenGateScreen>(build(d, "story.screens."));
        ASSERT_TRUE(game);
        frames(1);  // startScreen
    }

    // The lookup throws for an unknown id, which fails the test at once rather than handing on a
    // null picture.
    std::shared_ptr<kit::DisplayObject> image(const std::string& id) const { return game->imageItems().at(id); }
    std::shared_ptr<kit::DisplayObject> anim(const std::string& id) const { return game->animationItems().at(id); }
    kit::DisplayObjectContainer& layer() const { return *image("castle_front")->parent(); }
    int indexOf(const std::shared_ptr<kit::DisplayObject>& o) const { return layer().getChildIndex(o.get()); }

    // A point on the chain's cover, in stage coordinates.
    kit::Point onChain(double dy = 0) const {
        const auto& cover = image("hole_fade");
        // Converting from the cover's own coordinates keeps the point right on stages of other
        // sizes, where the chain stands elsewhere.
        return cover->localToGlobal({cover->width() / 2, cover->height() / 2 + dy});
    }
    void down(double dy = 0) {
        const kit::Point p = onChain(dy);
        runtime->touchProcessor().beginTouch(touchId, p.x, p.y);
        fingerAt = dy;
    }
    void moveBy(double dy) {
        // The offset adds up over the moves of one touch, and the release uses the same place, so
        // lifting the finger adds no pull.
        fingerAt += dy;
        const kit::Point p = onChain(fingerAt);
        runtime->touchProcessor().moveTouch(touchId, p.x, p.y);
    }
    void up() {
        const kit::Point p = onChain(fingerAt);
        runtime->touchProcessor().endTouch(touchId, p.x, p.y);
        // The next touch gets a new id and is not taken for a continuation of this one.
        ++touchId;
    }
    // A stroke of `steps` moves of `each` units, a frame apart, then released.
    void stroke(int steps, double each = 20) {
        down();
        for (int i = 0; i < steps; ++i) {
            moveBy(each);
            frames(1);
        }
        up();
    }
    // Frames until the log shows text (at most limit); the number of frames, or -1.
    int framesUntilLog(const std::string& text, int limit = 200) {
        for (int i = 1; i <= limit; ++i) {
            // Clearing before each frame ties a match to the frame that wrote it. After a match
            // the log still holds that frame's lines, which callers go on to inspect.
            kit::Log::inst().clear();
            frames(1);
            if (kit::Log::inst().contains(text)) return i;
        }
        return -1;
    }
    static std::string logText() {
        std::string out;
        for (const auto& l : kit::Log::inst().lines()) out += l + "\n";
        return out;
    }
    bool playing(const std::string& id) const { return framework::SndMgr::inst().isPlaying(id); }

    std::shared_ptr<OpenGateScreen> game;
    double fingerAt = 0;
};

TEST_F(OpenGateScreenTest, BuildsTheChainTorchesAndDustInTheirLayers) {
    make();
    ASSERT_TRUE(game->playable());
    const auto& chain = game->chain();
    // The chain picture has moved into the chain's own strip, so the chain has to take over its
    // place in the layer to keep the drawing order.
    EXPECT_EQ(indexOf(chain), indexOf(image("hole")) + 1) << "where the chain picture stood";
    EXPECT_EQ(image("chain")->parent(), chain->strip().get());
    EXPECT_EQ(image("hole_fade")->parent(), chain->strip().get());
    EXPECT_DOUBLE_EQ(chain->clip()->quadHeight(), 384);
    const int torch = indexOf(image("torch_l"));
    EXPECT_EQ(indexOf(anim("flicker_r")), torch - 4);
    EXPECT_EQ(indexOf(anim("flame_r")), torch - 3);
    EXPECT_EQ(indexOf(anim("flicker_l")), torch - 2);
    EXPECT_EQ(indexOf(anim("flame_l")), torch - 1);
    for (const char* id : {"flame_l", "flicker_l", "flame_r", "flicker_r"}) EXPECT_FALSE(anim(id)->visible()) << id;
    EXPECT_EQ(indexOf(game->dust()), indexOf(image("castle_front")) + 1);
    EXPECT_DOUBLE_EQ(game->dust()->emitterX(), 256);
    EXPECT_DOUBLE_EQ(game->dust()->emitterY(), game->gateStartY() + image("gate")->height());
    // The gate rises by its height less 100 units.
    EXPECT_DOUBLE_EQ(game->gateEndY(), game->gateStartY() - image("gate")->height() + 100);
    EXPECT_TRUE(image("lock_grey")->visible());
    EXPECT_FALSE(image("lock_gold")->visible());
}

TEST_F(OpenGateScreenTest, TheChainTakesThePicturesPlaceWhateverTheCoversPlaceInTheDescription) {
    make([](std::string& xml) {
        // Cuts out the cover's whole line, tabs and line break included, and puts it back in front
        // of the chain picture's line. A cover below the chain picture shifts the later indices
        // when the strip takes it out of the layer, and the chain must still end up right above
        // the hole.
        const auto at = xml.find("\t\t<image id=\"hole_fade\"");
        const auto end = xml.find('\n', at);
        const std::string cover = xml.substr(at, end - at + 1);
        xml.erase(at, end - at + 1);
        xml.insert(xml.find("\t\t<image id=\"chain\""), cover);
    });
    ASSERT_TRUE(game->playable());
    EXPECT_EQ(indexOf(game->chain()), indexOf(image("hole")) + 1);
}

TEST_F(OpenGateScreenTest, TheCastleIsFittedToEachStage) {
    struct Place { double x, y; };
    std::map<std::string, Place> offsets;  // each castle layer's place on the castle, from a 512 x 384 stage
    double chainX = 0, holeX = 0;
    make();
    const auto c0 = image("castle_front");
    auto layers = [&] {
        std::vector<std::pair<std::string, std::shared_ptr<kit::DisplayObject>>> out;
        for (const char* id : {"gate", "castle_back", "torch_l", "torch_r", "giant_hole"}) out.emplace_back(id, image(id));
        for (const char* id : {"flicker_l", "flicker_r", "flame_l", "flame_r"}) out.emplace_back(id, anim(id));
        return out;
    };
    // At 512 x 384 the scale is 1, so these offsets can be multiplied by any later scale as they
    // are.
    for (const auto& [id, o] : layers()) offsets[id] = {o->x() - c0->x(), o->y() - c0->y()};
    chainX = game->chain()->x() - 256;
    holeX = image("hole")->x() - 256;
    game->dispose();
    game.reset();

    const struct { int w, h; } stages[] = {{512, 384}, {480, 270}, {609, 282}, {640, 480}, {768, 1024}, {512, 800}};
    for (const auto& st : stages) {
        SCOPED_TRACE(std::to_string(st.w) + " x " + std::to_string(st.h));
        fwtest::setStage(st.w, st.h, 1);
        make();
        ASSERT_TRUE(game->playable());
        const double W = st.w, H = st.h;
        const double cw = 512, ch = 700;  // the wall picture
        // The width decides first and the height counts only when the stage is no wider than the
        // wall. 768 x 1024 gives 1.5 and a wall 1050 high, which is centred at y = -13. 512 x 800
        // gives 800 / 700, a wall about 585 wide, centred at x = -36.6. 480 x 270 keeps scale 1.
        const double s = W > cw ? W / cw : (H > ch ? H / ch : 1);
        EXPECT_NEAR(game->castleScale(), s, 1e-9);
        const auto castle = image("castle_front");
        EXPECT_NEAR(castle->width(), cw * s, 1e-6);
        if (s > 1) {
            EXPECT_NEAR(castle->x(), W > cw ? 0 : -(cw * s - W) / 2, 1e-6);
            EXPECT_NEAR(castle->y(), ch * s > H ? -(ch * s - H) / 2 : 0, 1e-6);
        }
        EXPECT_GE(castle->width(), W) << "the wall covers the stage";
        EXPECT_LE(castle->x(), 0);
        EXPECT_GE(castle->y() + castle->height(), H);
        for (const auto& [id, o] : layers()) {
            EXPECT_NEAR(o->scaleX(), s, 1e-9) << id;
            EXPECT_NEAR(o->x(), castle->x() + offsets[id].x * s, 1e-6) << id;
            EXPECT_NEAR(o->y(), castle->y() + offsets[id].y * s, 1e-6) << id;
        }
        // The chain and its hole keep their distance from the middle of the stage and move right
        // by 100 units for each whole step of scale: 50 units at scale 1.5.
        EXPECT_NEAR(game->chain()->x(), W / 2 + chainX + 100 * (s - 1), 1e-6);
        EXPECT_NEAR(image("hole")->x(), W / 2 + holeX + 100 * (s - 1), 1e-6);
        EXPECT_DOUBLE_EQ(game->chain()->clip()->quadHeight(), H);
        EXPECT_GE(image("clouds_fg")->width(), W);
        EXPECT_DOUBLE_EQ(game->gateEndY(), game->gateStartY() - image("gate")->height() + 100);
        // Each pass ends its screen before the next one changes the stage size.
        game->dispose();
        game.reset();
    }
}

TEST_F(OpenGateScreenTest, NarrowCloudsOnAStageTheWallCoversAreStretchedAndNothingElseMoves) {
    fwtest::setStage(609, 282, 1);
    make([](std::string& xml) {
        const std::string item = "<image id=\"castle_front\" ";
        // A wall declared as 900 x 1200 already covers the 609 x 282 stage, so the castle keeps
        // scale 1 and the clouds have to be widened on their own.
        xml.insert(xml.find(item) + item.size(), "w=\"900\" h=\"1200\" ");
    });
    ASSERT_TRUE(game->playable());
    EXPECT_DOUBLE_EQ(game->castleScale(), 1);
    EXPECT_DOUBLE_EQ(image("clouds_fg")->width(), 609);
    EXPECT_DOUBLE_EQ(image("clouds_fg")->x(), 0);
    const auto gate = image("gate");
    EXPECT_DOUBLE_EQ(gate->scaleX(), 1);
    EXPECT_DOUBLE_EQ(gate->x(), 609 / 2.0 - gate->width() / 2);
}

TEST_F(OpenGateScreenTest, TheGateRisesWithTheChainAndALetGoDropsItWithDust) {
    make();
    const auto gate = image("gate");
    const double travel = game->gateStartY() - game->gateEndY();
    down();
    for (int i = 0; i < 10; ++i) {
        moveBy(20);
        frames(1);
    }
    EXPECT_DOUBLE_EQ(game->chain()->yPos(), 200);
    // 200 of the chain's 2000 units is a tenth of the gate's travel.
    EXPECT_NEAR(gate->y(), game->gateStartY() - travel * 0.1, 1e-9);
    up();
    EXPECT_TRUE(playing(ChainPull::SND_FALL));
    const int landing = framesUntilLog("the gate lands at", 100);
    ASSERT_GT(landing, 0);
    // The last moves of 20 give a release speed of 20 / 25 * 10 = 8. The chain rises, is back at
    // 200 after nine frames with its speed down to -10, reaches 10 after ten more, and the step at
    // -30 takes it below 0.
    EXPECT_TRUE(kit::Log::inst().contains("the gate lands at -30: gate_impact_small")) << logText();
    EXPECT_DOUBLE_EQ(gate->y(), game->gateStartY());
    EXPECT_FALSE(playing(ChainPull::SND_FALL)) << "the landing stops the fall";
    EXPECT_TRUE(game->dust()->isEmitting());
    // The dust speed grows with the landing speed: 200 * 30 / 150 = 40.
    EXPECT_DOUBLE_EQ(game->dust()->description().speed, 200 * 30.0 / 150);
    // 13 frames are 0.52 s, just past the half second.
    frames(13);
    EXPECT_FALSE(game->dust()->isEmitting()) << "half a second of dust";
}

TEST_F(OpenGateScreenTest, EachTouchPullsWithTheNextClinkAndStopsTheRunningChainsRattle) {
    make();
    // Counts over the five pull sounds, so the test does not depend on which of them is next and
    // also notices two playing at once.
    auto pulling = [&] {
        int n = 0;
        for (int i = 1; i <= 5; ++i) n += playing("pull_" + std::to_string(i));
        return n;
    };
    down();
    EXPECT_EQ(pulling(), 1);
    moveBy(100);
    frames(1);
    up();
    EXPECT_EQ(pulling(), 0) << "a release stops its clink";
    EXPECT_TRUE(playing(ChainPull::SND_FALL));
    frames(3);
    down();
    EXPECT_FALSE(playing(ChainPull::SND_FALL)) << "a new touch holds the chain and silences it";
    EXPECT_EQ(pulling(), 1);
    up();
}

TEST_F(OpenGateScreenTest, AnUpwardStrokeMovesNothingAndATapLandsAtOnce) {
    make();
    // Starting 200 below the cover's middle leaves room for five upward moves of 20 inside the
    // touch area.
    down(200);
    for (int i = 0; i < 5; ++i) {
        moveBy(-20);
        frames(1);
    }
    EXPECT_DOUBLE_EQ(game->chain()->yPos(), 0);
    up();
    // Upward moves give no flick, so the release leaves the chain at 0 with speed 0 and the first
    // frame lands it.
    EXPECT_EQ(framesUntilLog("the gate lands at 0: gate_impact_small", 1), 1);
    down();
    up();
    EXPECT_EQ(framesUntilLog("the gate lands at 0: gate_impact_small", 1), 1);
    EXPECT_DOUBLE_EQ(game->dust()->description().speed, 0);
}

TEST_F(OpenGateScreenTest, ImpactsByLandingSpeed) {
    // Falling speeds are negative, and a faster fall gives a heavier sound. The change to medium
    // lies between -49.9 and -49.95, the change to big between -99.8 and -99.9.
    const struct { double speed; const char* impact; } cases[] = {
        {0, "gate_impact_small"},    {-49.9, "gate_impact_small"}, {-49.95, "gate_impact_medium"},
        {-90, "gate_impact_medium"}, {-99.8, "gate_impact_medium"}, {-99.9, "gate_impact_big"},
        {-300, "gate_impact_big"},
    };
    for (const auto& c : cases) EXPECT_EQ(OpenGateScreen::impactFor(c.speed), c.impact) << c.speed;
}

TEST_F(OpenGateScreenTest, TheEndLightsTheTorchesAtItsTwentiethFrameAndCompletesAtItsFiftieth) {
    make();
    game->chain()->setYPos(1970);
    game->chain()->setEnableMovement(false);
    // a flick released near the end: the fall loop starts, the flick carries the chain to its end
    stroke(1, 25);
    EXPECT_TRUE(playing(ChainPull::SND_FALL));
    frames(1);  // 2005: the end
    EXPECT_TRUE(game->gameEnded());
    EXPECT_FALSE(playing(ChainPull::SND_FALL)) << "the end stops the fall loop";
    EXPECT_FALSE(game->chain()->enabled());
    EXPECT_FALSE(game->chain()->enableMovement());
    EXPECT_TRUE(image("lock_gold")->visible());
    EXPECT_FALSE(image("lock_grey")->visible());
    // the step that reached the end raised the gate that fraction beyond its open place
    const double travel = game->gateStartY() - game->gateEndY();
    // The gate follows the update, which carries 2005 before the chain is held at 2000.
    EXPECT_NEAR(image("gate")->y(), game->gateStartY() - travel * 2005 / 2000, 1e-9);
    EXPECT_EQ(game->endTimeout(), 49) << "the count runs from the frame of the end";
    // With the frame of the end these make 19, one short of the torches.
    frames(18);
    EXPECT_FALSE(anim("flame_l")->visible());
    frames(1);
    for (const char* id : {"flame_l", "flicker_l", "flame_r", "flicker_r"}) {
        EXPECT_TRUE(anim(id)->visible()) << id;
        EXPECT_TRUE(std::dynamic_pointer_cast<framework::Animation>(anim(id))->playing) << id;
    }
    // a touch on the chain no longer holds it
    down();
    moveBy(30);
    up();
    EXPECT_DOUBLE_EQ(game->chain()->yPos(), 2000);
    // 20 frames have passed since the end began, and these bring the count to 49, one before
    // completion.
    frames(29);
    EXPECT_FALSE(game->completionPending());
    frames(1);
    EXPECT_TRUE(game->completionPending());
    frames(10);
    EXPECT_TRUE(game->lightbox());
}

TEST_F(OpenGateScreenTest, AFingerStillDownAtTheEndEndsItAgainWithoutRestartingTheCount) {
    make();
    game->chain()->setYPos(1950);
    down();
    // 1950 + 60 passes the end while the finger is still down, so the count starts during the pull
    // and not after a release.
    moveBy(60);
    frames(1);
    ASSERT_TRUE(game->gameEnded());
    frames(10);
    kit::Log::inst().clear();
    moveBy(20);
    up();
    frames(1);
    // Eleven of the 50 frames have passed. The further pull ends the chain again, and a restarted
    // count would report 50.
    EXPECT_TRUE(kit::Log::inst().contains("the chain is at its end, 39 frames to go")) << logText();
    EXPECT_FALSE(kit::Log::inst().contains("50 frames to go")) << logText();
    // With the one frame after the release this makes 11 + 1 + 37 = 49.
    frames(37);
    EXPECT_FALSE(game->completionPending());
    frames(1);
    EXPECT_TRUE(game->completionPending());
}

TEST_F(OpenGateScreenTest, AReplayDuringTheCountDownPutsEverythingBack) {
    make();
    game->chain()->setYPos(1990);
    stroke(1, 20);
    // Together with the frame inside the stroke this is past the twentieth frame, so the torches
    // are burning when the replay comes.
    frames(25);
    ASSERT_TRUE(anim("flame_r")->visible());
    game->onReplay(nullptr);
    EXPECT_FALSE(game->gameEnded());
    EXPECT_EQ(game->endTimeout(), 50);
    EXPECT_DOUBLE_EQ(image("gate")->y(), game->gateStartY());
    EXPECT_TRUE(game->chain()->enabled());
    for (const char* id : {"flame_l", "flicker_l", "flame_r", "flicker_r"}) {
        EXPECT_FALSE(anim(id)->visible()) << id;
        EXPECT_FALSE(std::dynamic_pointer_cast<framework::Animation>(anim(id))->playing) << id;
    }
    EXPECT_FALSE(image("lock_gold")->visible());
    EXPECT_TRUE(image("lock_grey")->visible());
    // The replay puts the chain at 0 with its movement on, so the next frame lands it at speed 0.
    EXPECT_EQ(framesUntilLog("the gate lands at 0: gate_impact_small", 1), 1);
    // The interrupted count had about 24 frames left; 60 frames would expose one that was still
    // running.
    frames(60);
    EXPECT_FALSE(game->completionPending());
    EXPECT_FALSE(game->lightbox());
    stroke(10);
    EXPECT_GT(game->chain()->yPos(), 100) << "the chain is pulled again";
}

TEST_F(OpenGateScreenTest, TheGiantPeeksFirstAfterSixSecondsThenEveryEightToTwentySeconds) {
    // A gap is 8 s plus the random share of 12 s, so 0.5 fixes it at 14 s.
    framework::RandomSource::set([] { return 0.5; });  // gaps of 8 + 6 s
    make();
    const auto face = image("giant_face");
    const double hiddenX = face->x();
    // 150 frames of 0.04 s are the 6 s before the first peek.
    EXPECT_EQ(framesUntilLog("the giant peeks out", 400), 150);
    frames(23);
    EXPECT_NEAR(face->x(), hiddenX + face->width(), 1e-9) << "out at the window";
    EXPECT_DOUBLE_EQ(game->giantTimer()->delay, 14);
    // 14 s are 350 frames, of which 23 were used to watch the face come out. One frame of slack
    // allows for rounding in the summed time.
    EXPECT_NEAR(framesUntilLog("the giant peeks out", 800), 350 - 23, 1);
    EXPECT_NEAR(face->x(), hiddenX, 1e-9) << "back in hiding between peeks";
}

TEST_F(OpenGateScreenTest, AMissingItemIsLoggedAndLeavesNoGame) {
    make([](std::string& xml) {
        const auto at = xml.find("\t\t<image id=\"hole\"");
        xml.erase(at, xml.find('\n', at) - at + 1);
    });
    // The screen object still exists, but it has no chain or gate to run. Frames and a replay must
    // therefore pass through it without touching them, which the remaining calls exercise.
    EXPECT_TRUE(kit::Log::inst().contains("OpenGateScreen initScreen > missing picture: hole")) << logText();
    EXPECT_FALSE(game->playable());
    frames(200);
    game->onReplay(nullptr);
    frames(5);
}

TEST_F(OpenGateScreenTest, ATouchStillDownWhenTheScreenGoesReachesNothing) {
    make();
    down();
    moveBy(40);
    frames(1);
    // Holding the chain here keeps it alive after the screen has gone, so the listener could still
    // hear a stray pull.
    auto chain = game->chain();
    int heard = 0;
    chain->addEventListener(ChainLoop::UPDATE_POSITION, this, "test", [&](kit::Event&) { ++heard; });
    // The point has to be worked out now, because the lookup needs the screen's pictures.
    const kit::Point further = onChain(fingerAt + 40);
    game->dispose();
    game.reset();
    runtime->touchProcessor().moveTouch(touchId, further.x, further.y);
    frames(1);
    runtime->touchProcessor().endTouch(touchId, further.x, further.y);
    frames(1);
    EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace story
