/*
 * Plays the chopping screen by feeding touches to the stage and stepping frames, then reads the
 * outcome from its sprites, the sound channels, the log and the analytics text. The fixture copies
 * the shipped assets into the test asset folder, puts nowMs in place of the gesture clock and
 * builds the screen from a rewritten copy of the description. Two times run side by side: a stroke
 * moves nowMs by 40 per move, while the screen advances by the frames run between moves. Tests
 * that build several screens dispose of one before making the next. A separate table checks the
 * chip arithmetic without a screen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/audio/SndMgr.h"
#include "framework/gestures/SwipeGesture.h"
#include "framework/sprites/RegionSprite.h"
#include "kit/display/Stage.h"
#include "kit/input/TouchProcessor.h"
#include "story/screens/ChopScreen.h"
#include "story/screens/ScreenManifest.h"
#include "story/screens/StoryScreenFixture.h"
#include "story/sprites/character/Pomkin.h"
#include "story/sprites/chop/ChopFragment.h"
#include "story/sprites/chop/ChoppedStalk.h"
#include "story/sprites/chop/GiantHand.h"

// The chopping game built from the full edition's shipped description, art and sounds, chopped with strokes
// on a clock the test steps.
namespace story {
namespace {

namespace fs = std::filesystem;
const char* const FILE_NAME = "14_chop_beanstalk_screen.xml";

// The rows fit the distance without its sign, divided by the duration, times 16, cut to a whole
// number and held at 20: 120 / 160 * 16 = 12, 100 / 1000 * 16 = 1.6 gives 1, and 100 / 1700 * 16 =
// 0.94 gives 0.
TEST(ChopChips, CountFollowsTheStrokesMeanSpeedCapped) {
    struct Case { double distance; int duration; int chips; } cases[] = {
        {200, 100, 20},   // 32, capped
        {160, 256, 10},
        {-160, 256, 10},  // leftward strokes throw as many
        {120, 160, 12},
        {100, 1000, 1},
        {100, 1700, 0},   // a finger that rested long before stroking throws none
        {200, 0, 0},      // no division by a zero duration
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChopScreen::chipCount(c.distance, c.duration), c.chips) << c.distance << " in " << c.duration;
}

class ChopScreenTest : public storytest::StoryScreenFixture {
protected:
    void SetUp() override {
        StoryScreenFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so this one has to
        // stop by itself.
        if (HasFatalFailure()) return;
        const fs::path shipped = fs::path(POMKINS_BINARY_DIR) / "apps" / "assets_android";
        // Skipping leaves SetUp here, but TearDown still runs, which is why it must cope with a
        // game that was never built.
        if (!fs::exists(shipped / "screen_xml" / FILE_NAME)) GTEST_SKIP() << "the full edition's assets are not built";
        // Without overwrite_existing a copy onto a file already in the folder would be an error.
        const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
        for (const char* dir : {"screen_xml", "gfx/chop", "audio/chop", "audio/shared", "particles"}) {
            fs::create_directories(fwtest::assetFolder() / dir);
            fs::copy(shipped / dir, fwtest::assetFolder() / dir, options);
        }
        // Takes the files lying directly in gfx; of its subfolders, gfx/chop alone was copied
        // above.
        for (const auto& file : fs::directory_iterator(shipped / "gfx"))
            if (file.is_regular_file()) fs::copy(file.path(), fwtest::assetFolder() / "gfx" / file.path().filename(), options);
        ScreenManifest::registerScreens();
        // The lambda reads nowMs through this fixture, so it must not stay installed once the
        // fixture is gone.
        framework::Gesture::setClock([this] { return nowMs; });
    }
    void TearDown() override {
        // Taken out first, as the clock points into this fixture.
        framework::Gesture::setClock({});
        if (game) game->dispose();
        game.reset();
        StoryScreenFixture::TearDown();
    }
    // Builds the screen from the shipped text, which edit may change beforehand. The result is
    // also kept in game, which the helpers below read, so they work only after a make(). The
    // result is null if the built screen is not a ChopScreen, hence the ASSERT_TRUE after each
    // call.
    std::shared_ptr<ChopScreen> make(const std::function<void(std::string&)>& edit = {}) {
        std::ifstream in(fwtest::assetFolder() / "screen_xml" / FILE_NAME);
        std::stringstream text;
        text << in.rdbuf();
        std::string xml = text.str();
        if (edit) edit(xml);
        // Saved under another name, so the copied description stays as shipped and a later make()
        // in the same test starts from the unedited text.
        fwtest::writeAsset("screen_xml/chop_test.xml", xml);
        auto d = std::make_shared<framework::ScreenData>();
        d->synchronousLoadXML("screen_xml/chop_test.xml");
        game = std::dynamic_pointer_cast<ChopScreen>(build(d, ScreenManifest::PACKAGE));
        frames(1);  // startScreen
        return game;
    }
    // Measured in stage coordinates, the same ones the touches are given in.
    kit::Rectangle area() const { return game->regionItems().at("chop_area")->getBounds(runtime->stage().get()); }
    // A stroke across the section's middle: moves of dx, a frame each.
    void stroke(double fromShare, std::vector<double> moves, bool lift = true, int framesBetween = 1) {
        // fromShare is the share of the section's width at which the finger goes down. The moves
        // {20, 40, 40, 40} take it 140 units to the right in 160 ms of gesture time. With more
        // framesBetween the stroke is slower in frames, while nowMs still gains 40 a move.
        const kit::Rectangle a = area();
        double x = a.x + a.width * fromShare, y = a.y + a.height / 2;
        auto& touches = runtime->touchProcessor();
        touches.beginTouch(touchId, x, y);
        for (double dx : moves) {
            x += dx;
            // Moved on before the touch, so that the gesture reads the new time while handling
            // this move.
            nowMs += 40;
            touches.moveTouch(touchId, x, y);
            frames(framesBetween);
        }
        // Without the lift the touch stays open under the same touchId, and the caller has to end
        // it with lift_.
        if (lift) lift_(x, y);
    }
    void lift_(double x, double y) {
        runtime->touchProcessor().endTouch(touchId, x, y);
        // The next stroke is a new touch with an id of its own.
        ++touchId;
        frames(1);
    }
    // Alternates the direction, beginning near the left edge: blows(2) strokes once rightward and
    // once leftward. Each one is lifted, since a finger kept down gives one blow at most.
    void blows(int n) {
        for (int i = 0; i < n; ++i) {
            if (i % 2 == 0)
                stroke(0.05, {20, 40, 40, 40});
            else
                stroke(0.95, {-20, -40, -40, -40});
        }
    }
    // Chips are kept for reuse after their flight, so the size of the list says nothing; a chip in
    // flight is one that has a parent.
    int chipsOut() const {
        int n = 0;
        for (const auto& chip : game->fragments()) n += chip->parent() != nullptr;
        return n;
    }
    std::shared_ptr<kit::DisplayObject> image(const std::string& id) const { return game->imageItems().at(id); }
    // Gives 0 when there is no channel under the id, which the tests read as not playing.
    kit::VoiceId voiceOf(const std::string& id) const {
        auto channel = framework::SndMgr::inst().channel(id);
        return channel ? channel->voice() : 0;
    }
    // Relies on voice ids growing with each sound started: the highest among axe1 to axe8 is then
    // the latest axe.
    kit::VoiceId lastAxe() const {
        kit::VoiceId v = 0;
        for (int i = 1; i <= 8; ++i) v = std::max(v, voiceOf("axe" + std::to_string(i)));
        return v;
    }
    // Counts over the whole analytics text, which a new screen does not empty, so tests with
    // several games compare against an earlier count.
    int completions() const {
        const std::string text = analyticsText();
        int n = 0;
        for (auto at = text.find("Game Completed"); at != std::string::npos; at = text.find("Game Completed", at + 1)) ++n;
        return n;
    }

    std::shared_ptr<ChopScreen> game;
    // In milliseconds. Running frames leaves it alone; stroke() is what moves it on.
    double nowMs = 1000;
};

// Covers wide, narrow and upright stages, since the area is worked out from the stage size and the
// stalk's own bounds.
TEST_F(ChopScreenTest, TheAreaFitsTheSectionCentredOnEveryStage) {
    struct Size { int w, h; } sizes[] = {{480, 320}, {512, 384}, {609, 282}, {640, 400}, {768, 1024}};
    for (const auto& size : sizes) {
        fwtest::setStage(size.w, size.h);
        auto s = make();
        ASSERT_TRUE(s);
        const auto& region = s->regionItems().at("chop_area");
        const kit::Rectangle section = s->stalk()->getBounds(s.get());
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        EXPECT_DOUBLE_EQ(region->rect().width, section.width);
        EXPECT_DOUBLE_EQ(region->rect().height, section.height);
        EXPECT_DOUBLE_EQ(region->rect().x, (size.w - section.width) / 2);
        // Centred across, but 20 units above the middle in height: on a 384 high stage a section
        // 110 high would start at 137 - 20 = 117.
        EXPECT_DOUBLE_EQ(region->rect().y, (size.h - section.height) / 2 - 20);
        // The art stands where the strokes count.
        EXPECT_NEAR(section.x, region->rect().x, 0.5);
        EXPECT_NEAR(section.y, region->rect().y, 0.5);
        EXPECT_FALSE(region->touchable());
        // The old screen goes before the stage gets its next size.
        s->dispose();
        game.reset();
    }
}

// The stalk is not reset between rows, so the expected count adds up: 1, 2, and then still 2 after
// the three strokes that fail.
TEST_F(ChopScreenTest, StrokesThatCountAndStrokesThatDoNot) {
    auto s = make();
    ASSERT_TRUE(s);
    EXPECT_FALSE(kit::Log::inst().contains("ERROR : Gesture"));
    // The turning stroke ends 130 units to the right, so its backward move is what spoils it. The
    // slow one has the same moves as the first row, with four frames to each instead of one. The
    // last starts at 0.6 of the width, from where 140 units lead out of the area.
    struct Case { const char* name; double from; std::vector<double> moves; int between; int blows; } cases[] = {
        {"one way, far enough", 0.05, {20, 40, 40, 40}, 1, 1},
        {"the other way", 0.95, {-20, -40, -40, -40}, 1, 1},
        {"going back on itself", 0.05, {20, 40, 30, -20, 30, 30}, 1, 0},
        {"too slow", 0.05, {20, 40, 40, 40}, 4, 0},
        {"running out of the area", 0.6, {20, 40, 40, 40}, 1, 0},
    };
    int expected = 0;
    for (const auto& c : cases) {
        stroke(c.from, c.moves, true, c.between);
        expected += c.blows;
        EXPECT_EQ(s->stalk()->chopCount(), expected) << c.name;
    }
    // A finger kept down after a blow gives no second one, however far it goes; lifted, the next stroke counts.
    stroke(0.05, {20, 40, 40, 40, -40, -40, -40, -40, 40, 40, 40}, false);
    // The eleven moves turn round twice and cover far more than one stroke needs, yet add a single
    // blow.
    EXPECT_EQ(s->stalk()->chopCount(), expected + 1);
    lift_(area().x + 10, area().y + 10);
    stroke(0.05, {20, 40, 40, 40});
    EXPECT_EQ(s->stalk()->chopCount(), expected + 2);
}

// Follows the arrows and the chips from before the first blow until the last chip has landed.
TEST_F(ChopScreenTest, TheFirstBlowFadesTheArrowsAndThrowsChipsFromTheHitPoint) {
    auto s = make();
    ASSERT_TRUE(s);
    const auto left = image("pointer_left");
    frames(5);
    EXPECT_DOUBLE_EQ(left->alpha(), 1);
    const double bouncing = left->x();
    frames(3);
    // A changed x three frames later shows that the arrow is moving before anyone has chopped.
    EXPECT_NE(left->x(), bouncing);
    stroke(0.05, {20, 40, 40, 40});  // 120 units in 160 ms since the touch began: 12 chips
    EXPECT_TRUE(kit::Log::inst().contains("hide the arrows! "));
    // The first move of 20 adds its 40 ms but not its distance: 120 / 160 * 16 = 12, where 140
    // units would have given 14.
    EXPECT_EQ(chipsOut(), 12);
    const kit::Rectangle a = area();
    for (const auto& chip : s->fragments())
        if (chip->parent()) {
            EXPECT_EQ(chip->parent(), s->imageLayer().get());
            EXPECT_GT(chip->x(), a.x + a.width / 2);  // thrown from the stroke's end, the way it went
        }
    frames(10);
    EXPECT_DOUBLE_EQ(left->alpha(), 0);
    EXPECT_EQ(fwtest::countLines("hide the arrows! "), 1);
    stroke(0.95, {-20, -40, -40, -40});
    // The count stays at 1 because the second blow finds the arrows already faded.
    EXPECT_EQ(fwtest::countLines("hide the arrows! "), 1);
    frames(100);
    EXPECT_EQ(chipsOut(), 0);  // every chip fell below the ground
}

// Walks through the order of the ending: the fall starts with the tenth blow, the crash sounds at
// 0.7 s, the completion is reported after it, and the lightbox opens last.
TEST_F(ChopScreenTest, TheTenthBlowFellsTheStalkCrashesOnceAndCompletes) {
    auto s = make();
    ASSERT_TRUE(s);
    blows(9);
    EXPECT_EQ(s->stalk()->chopCount(), 9);
    EXPECT_FALSE(s->fallTween());
    blows(1);
    ASSERT_TRUE(s->fallTween());
    // "fall" first, then the blow's axe sound; the blow's chips fly too.
    EXPECT_NE(voiceOf("fall"), 0u);
    // Voice ids grow, so the smaller one belongs to the sound started earlier.
    EXPECT_LT(voiceOf("fall"), lastAxe());
    EXPECT_GT(chipsOut(), 0);
    // The staged stalk leaves the screen and two other pictures take its place: the bottom piece,
    // and the top piece, which hangs together with the upper stalk under topple so that both turn
    // as one.
    EXPECT_EQ(s->stalk()->parent(), nullptr);
    EXPECT_TRUE(s->hand()->stopped);
    EXPECT_FALSE(s->swipe()->enabled);
    EXPECT_TRUE(image("chop_10_bottom")->visible());
    EXPECT_TRUE(image("chop_10_top")->visible());
    EXPECT_EQ(image("chop_10_top")->parent(), s->topple().get());
    EXPECT_EQ(image("stalk")->parent(), s->topple().get());
    // Index 0 puts the falling part behind everything else on the image layer.
    EXPECT_EQ(s->imageLayer()->getChildIndex(s->topple().get()), 0);
    for (const auto& p : s->pomkins()) EXPECT_EQ(p->gaze(), Pomkin::LOOK_AHEAD);
    // Strokes during the fall do nothing.
    stroke(0.05, {20, 40, 40, 40});
    EXPECT_FALSE(voiceOf("crash"));
    while (s->fallTween()->currentTime() + 0.04 < 0.69) frames(1);
    EXPECT_FALSE(voiceOf("crash"));
    // The loop ends between 0.65 s and 0.69 s of the fall, so two more frames of 0.04 s reach at
    // least 0.73 s.
    frames(2);  // past 0.7 s
    const auto crash = voiceOf("crash");
    EXPECT_NE(crash, 0u);
    EXPECT_EQ(completions(), 0);
    run(2);
    const auto later = voiceOf("crash");
    // The voice may have ended by now, which reads as 0; a second crash would show as a new id.
    EXPECT_TRUE(later == crash || later == 0) << later;  // not played again
    EXPECT_EQ(completions(), 1);
    EXPECT_NEAR(s->topple()->rotation(), 1.57, 1e-9);
    // The completion is already reported at this point, but the lightbox still waits; the next 2.5
    // s bring it up.
    EXPECT_TRUE(s->completionPending());
    run(2.5);
    EXPECT_TRUE(s->lightbox());
}

// Each row stops the game at another stage, replays it and then plays a full game, so leftovers of
// the fall, the completion or the lightbox would show up in the second round.
TEST_F(ChopScreenTest, ReplayAtEveryMomentStandsTheStalkUpAgain) {
    struct Case { const char* name; int blows; double fallSeconds; } cases[] = {
        {"before the first blow", 0, 0},
        {"mid-chop", 4, 0},
        {"early in the fall", 10, 0.4},
        {"after the fall, the lightbox pending", 10, 2.8},
        {"on the lightbox", 10, 5.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = make();
        ASSERT_TRUE(s);
        blows(c.blows);
        run(c.fallSeconds);
        // Earlier rows have left their completions in the analytics text, so the checks below are
        // relative to this number.
        const int completedBefore = completions();
        s->onReplayLB(nullptr);
        EXPECT_EQ(s->stalk()->chopCount(), 0);
        EXPECT_EQ(s->stalk()->parent(), s->imageLayer().get());
        EXPECT_FALSE(image("chop_10_bottom")->visible());
        EXPECT_FALSE(image("chop_10_top")->visible());
        EXPECT_EQ(image("stalk")->parent(), s->imageLayer().get());
        EXPECT_FALSE(s->hand()->stopped);
        EXPECT_TRUE(s->swipe()->enabled);
        for (const auto& p : s->pomkins()) EXPECT_EQ(p->gaze(), Pomkin::LOOK_UP);
        run(3);
        EXPECT_EQ(completions(), completedBefore);  // a pending completion never comes
        EXPECT_FALSE(s->lightbox());
        // True for the 0.4 s row alone. There the replay comes before the crash is due at 0.7 s
        // and must cancel it; the longer rows have already crashed, and the others never fell.
        if (c.fallSeconds > 0 && c.fallSeconds < 0.7) {
            EXPECT_FALSE(voiceOf("crash"));
        }
        EXPECT_DOUBLE_EQ(image("pointer_left")->alpha(), 1);  // the arrows bounce again
        blows(1);
        EXPECT_EQ(s->stalk()->chopCount(), 1);
        // The log is cleared after each row. A row that chopped before the replay has logged the
        // line once in each round, and the row with no blows just once.
        EXPECT_EQ(fwtest::countLines("hide the arrows! "), c.blows ? 2 : 1);
        // With the one blow above this makes ten, enough to fell the stalk again.
        blows(9);
        run(2.6);
        EXPECT_EQ(completions(), completedBefore + 1);
        s->dispose();
        game.reset();
        kit::Log::inst().clear();
    }
}

TEST_F(ChopScreenTest, TheHandStartsSweepingWithTheGame) {
    auto s = make();
    ASSERT_TRUE(s);
    const double restX = s->hand()->restX();
    EXPECT_DOUBLE_EQ(image("hand")->x(), restX);
    // The right edge of the hand is at restX plus its width, so the whole picture is off the
    // stage.
    EXPECT_LT(restX + image("hand")->width(), 0.5);  // beyond the left edge
    // 6.9 s and then 7.2 s lie on either side of the 7 s rest that comes before a sweep.
    run(6.9);
    EXPECT_FALSE(s->hand()->sweeping());
    run(0.3);
    EXPECT_TRUE(s->hand()->sweeping());
}

TEST_F(ChopScreenTest, InLayoutModeNothingIsBuiltAndReplayIsSafe) {
    // 14 is the length of layout="false" with its quotes. If the text were not found, replace
    // would throw and the test would fail.
    auto s = make([](std::string& xml) { xml.replace(xml.find("layout=\"false\""), 14, "layout=\"true\""); });
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->stalk());
    EXPECT_FALSE(s->swipe());
    // There is no stalk and no swipe to reset here, so replay has to manage without them.
    s->onReplay(nullptr);
    frames(3);
}

}  // namespace
}  // namespace story
