/*
 * Drives the built game through the touch processor and stepped frames, then reads the outcome
 * from the screen's accessors, the sound manager and the log. SetUp copies art and sounds into the
 * test's asset folder, and make() writes the description there, loads it and builds the screen, so
 * a test can alter the text first. Since the fog is scattered, most fog tests first park it off
 * the stage and then place the puffs they need. Log lines and sounds live in shared managers, so
 * tests clear them or take them up where an earlier step could leave some behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/audio/SndMgr.h"
#include "framework/screendata/ScreenData.h"
#include "framework/sprites/Animation.h"
#include "framework/sprites/RegionSprite.h"
#include "kit/display/Stage.h"
#include "kit/runtime/Log.h"
#include "story/screens/RevealCastleScreen.h"
#include "story/screens/ScreenManifest.h"
#include "story/screens/StoryScreenFixture.h"
#include "framework/TestAssets.h"

// The castle game built from the full edition's shipped description, art and sounds on a 512 x 384 stage,
// played with touches: the fog field, the reveal test, the fog sounds, regeneration, settings and replays.
namespace story {

// The field's layout on each stage size of the window matrix, without building a screen.
TEST(RevealCastleField, CountsPuffsAndSpreadsThemOverSixCellsOnEveryStage) {
    // The expected counts are the stage's area over 1000, rounded down: 512 x 384 is 196608, so
    // 196. The vertical range is the larger of W/6 and H/4 - 27, half a puff's height of 54 being
    // 27: on 512 x 384 that is 85.33 against 69, on 384 x 512 it is 64 against 101.
    struct Case { int w, h, puffs; double rangeY; } cases[] = {
        {512, 384, 196, 512 / 6.0}, {480, 270, 129, 80}, {609, 282, 171, 609 / 6.0}, {640, 480, 307, 640 / 6.0},
        {800, 480, 384, 800 / 6.0}, {384, 512, 196, 101}, {768, 1024, 786, 229},  // tall: the rows meet
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RevealCastleScreen::fogCount(c.w, c.h), c.puffs) << c.w << "x" << c.h;
        EXPECT_NEAR(RevealCastleScreen::fogRangeY(c.w, c.h, 54), c.rangeY, 1e-9) << c.w << "x" << c.h;
        const auto cells = RevealCastleScreen::defineQuadrants(c.w, c.h);
        // Three columns and two rows, listed column by column: the centres lie at 1/6, 3/6 and 5/6
        // of the width and 1/4 and 3/4 of the height. On 512 x 384 the first is (85.33, 96) and
        // the second (85.33, 288).
        const double x[] = {1, 1, 3, 3, 5, 5}, y[] = {1, 3, 1, 3, 1, 3};
        ASSERT_EQ(cells.size(), 6u);
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_NEAR(cells[i].x, x[i] * c.w / 6.0, 1e-9) << i;
            EXPECT_NEAR(cells[i].y, y[i] * c.h / 4.0, 1e-9) << i;
        }
    }
}

namespace {

namespace fs = std::filesystem;
const fs::path BUILT = fs::path(POMKINS_BINARY_DIR) / "apps" / "assets_android";
const char* const FILE_NAME = "6_reveal_castle_screen.xml";
const char* const FOG_SOUNDS[] = {"small_1", "small_2", "small_3", "big_1", "big_2", "big_3"};

class RevealCastleScreenTest : public storytest::StoryScreenFixture {
protected:
    void SetUp() override {
        StoryScreenFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here.
        if (HasFatalFailure()) return;
        if (!fs::is_regular_file(BUILT / "screen_xml" / FILE_NAME)) GTEST_SKIP() << "the full assets are not built";
        for (const char* sub : {"gfx/reveal_castle", "audio/reveal_castle"}) {
            fs::create_directories(fwtest::assetFolder() / sub);
            fs::copy(BUILT / sub, fwtest::assetFolder() / sub,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
        ScreenManifest::registerScreens();
        game = make();
        ASSERT_TRUE(game);
        ASSERT_TRUE(game->hasGame());
    }
    void TearDown() override {
        // The sound manager is one shared instance; a mute left on by one test would silence the
        // next.
        framework::SndMgr::inst().setMuted(false);
        // TearDown also runs after a skipped or failed SetUp, when there may be no game. The
        // screen is disposed before the base class takes its own set-up down.
        if (game) game->dispose();
        game.reset();
        StoryScreenFixture::TearDown();
    }
    // Builds a screen from the shipped text, changed by edit when one is given. The changed copy
    // goes to the test's asset folder, so the built one stays as it is. An earlier game is
    // disposed first, and the result is null when the description builds another screen class.
    std::shared_ptr<RevealCastleScreen> make(const std::function<void(std::string&)>& edit = {}) {
        if (game) game->dispose();
        std::ifstream in(BUILT / "screen_xml" / FILE_NAME);
        std::stringstream text;
        text << in.rdbuf();
        std::string xml = text.str();
        if (edit) edit(xml);
        fwtest::writeAsset(std::string("screen_xml/") + FILE_NAME, xml);
        auto d = std::make_shared<framework::ScreenData>();
        d->synchronousLoadXML(std::string("screen_xml/") + FILE_NAME);
        auto screen = std::dynamic_pointer_cast<RevealCastleScreen>(build(d, "story.screens."));
        frames(1);  // startScreen
        return screen;
    }
    const std::vector<std::shared_ptr<FogSprite>>& fog() const { return game->fog(); }
    // Every puff parked off the field, marked moved so it stands still and leaves the reveal test.
    void parkFog() {
        for (const auto& p : fog()) {
            p->hasMoved = true;
            p->setPosition(-500, -500);
        }
    }
    // n parked puffs stacked at (x, y), still counted as moved.
    void stack(int n, double x, double y) {
        // Takes the first n puffs in creation order, so n must not exceed the size of the field.
        // It leaves hasMoved alone, which is why parkFog() has to come first.
        for (int i = 0; i < n; ++i) fog()[static_cast<std::size_t>(i)]->setPosition(x, y);
    }
    // down, move and up each step one frame after the touch, so the screen has handled it before
    // the test looks. They share touchId until up raises it, which makes the next down a new
    // finger.
    void down(double x, double y) { runtime->touchProcessor().beginTouch(touchId, x, y); frames(1); }
    void move(double x, double y) { runtime->touchProcessor().moveTouch(touchId, x, y); frames(1); }
    void up(double x, double y) { runtime->touchProcessor().endTouch(touchId, x, y); ++touchId; frames(1); }
    // The fog sound heard since the last call, or "".
    std::string heardFogSound() {
        // Stopping what it finds keeps one sound from being reported twice. With several playing,
        // the last in the list is returned and the others are stopped too.
        std::string heard;
        for (const char* id : FOG_SOUNDS)
            if (framework::SndMgr::inst().isPlaying(id)) {
                heard = id;
                framework::SndMgr::inst().stopSndById(id);
            }
        return heard;
    }
    int count(const std::string& line) const {
        int n = 0;
        // Adds one for each log line that contains the text anywhere, not just for lines equal to
        // it.
        for (const auto& l : kit::Log::inst().lines()) n += l.find(line) != std::string::npos;
        return n;
    }
    // A tap on the stacked puffs at (x, y) with the rest of the fog parked: nothing is left over the castle.
    void revealByTap(double x = 450, double y = 330) {
        parkFog();
        stack(1, x, y);
        down(x, y);
        up(x, y);
    }

    std::shared_ptr<RevealCastleScreen> game;
};

TEST_F(RevealCastleScreenTest, BuildsTheFieldBelowTheForegroundAndStacksTheLayers) {
    ASSERT_EQ(fog().size(), 196u);
    auto& images = *game->imageItems().at("fg")->parent();
    auto* field = fog()[0]->parent();
    // The field shares a parent with the described images and sits directly below the foreground.
    EXPECT_EQ(images.getChildIndex(field) + 1, images.getChildIndex(game->imageItems().at("fg").get()));
    // background, animations, regions, images, emitter, big bird, buttons
    auto index = [&](const kit::DisplayObject* o) { return game->getChildIndex(o); };
    const auto* anims = game->animationItems().at("bird1")->parent();
    const auto* regions = game->regionItems().at("castle_hit")->parent();
    const auto* buttons = game->buttonItems().at("settings")->parent();
    EXPECT_LT(index(anims), index(regions));
    EXPECT_LT(index(regions), index(&images));
    EXPECT_LT(index(&images), index(game->particles().get()));
    EXPECT_LT(index(game->particles().get()), index(game->bird().get()));
    EXPECT_LT(index(game->bird().get()), index(buttons));
    // Puff i belongs to cell i mod 6, within W/6 of it on both axes.
    const auto cells = RevealCastleScreen::defineQuadrants(512, 384);
    for (std::size_t i = 0; i < fog().size(); ++i) {
        const auto& cell = cells[i % 6];
        EXPECT_LE(std::abs(fog()[i]->startX() - cell.x), 512 / 6.0) << i;
        // The vertical limit is W/6 as well, because on this stage 85.33 exceeds the 69 that the
        // height would give.
        EXPECT_LE(std::abs(fog()[i]->startY() - cell.y), 512 / 6.0) << i;
    }
}

TEST_F(RevealCastleScreenTest, MovesTheCastleGroupAsOneAndTakesItsHitRectangle) {
    // The castle's place is drawn anew on each replay, so four rounds try the limits on several
    // places: x from 49.2 up to 309.2, y from 103.6 up to 203.6.
    for (int replay = 0; replay < 4; ++replay) {
        const auto& castle = *game->imageItems().at("castle");
        const auto& region = *game->regionItems().at("castle_hit");
        EXPECT_GE(castle.x(), 0.35 * 512 - 130);
        EXPECT_LT(castle.x(), 0.35 * 512 + 130);
        EXPECT_GE(castle.y(), 0.4 * 384 - 50);
        EXPECT_LT(castle.y(), 0.4 * 384 + 50);
        // the description draws the group about the castle's point (180, 154)
        EXPECT_NEAR(region.x() - castle.x(), 135 - 180, 1e-9);
        EXPECT_NEAR(game->imageItems().at("light")->x() - castle.x(), 0, 1e-9);
        EXPECT_NEAR(game->imageItems().at("glow")->y() - castle.y(), 0, 1e-9);
        // On the first build bird15 stands at its described offset, 25 above the castle's point.
        // After a replay it stands 25 below the top of the hit area instead.
        const double birdY = game->animationItems().at("bird15")->y();
        if (replay == 0)
            EXPECT_NEAR(birdY - castle.y(), 129 - 154, 1e-9);
        else  // put back where the flock rises from
            EXPECT_NEAR(birdY, region.y() + 35 - 10, 1e-9);
        EXPECT_NEAR(game->castleRect().x, region.x(), 1e-9);
        EXPECT_NEAR(game->castleRect().y, region.y(), 1e-9);
        EXPECT_DOUBLE_EQ(game->castleRect().width, 90);
        game->onReplay(nullptr);
    }
}

TEST_F(RevealCastleScreenTest, AddsUpTheFogOverTheCastlePuffByPuff) {
    parkFog();
    const kit::Rectangle r = game->castleRect();
    const double cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    // Clearing hasMoved brings a parked puff back into the sum.
    auto unmoved = [&](int i, double x, double y) {
        fog()[static_cast<std::size_t>(i)]->setPosition(x, y);
        fog()[static_cast<std::size_t>(i)]->hasMoved = false;
    };
    EXPECT_DOUBLE_EQ(game->fogOverCastle(), 0);
    unmoved(0, cx, cy);
    // The whole puff, 72 x 54 = 3888, fits inside the hit area when centred on it.
    EXPECT_DOUBLE_EQ(game->fogOverCastle(), 72 * 54);
    unmoved(1, cx, cy);  // on top of the first: both count in full
    EXPECT_DOUBLE_EQ(game->fogOverCastle(), 2 * 72 * 54);
    unmoved(2, r.right(), r.bottom());  // a quarter over the castle's corner
    // Centred on the corner, the puff covers 36 x 27 = 972 of the area.
    EXPECT_DOUBLE_EQ(game->fogOverCastle(), 2 * 72 * 54 + 36 * 27);
    // With its centre 36 past the right edge, the puff's left edge meets the area's right edge, so
    // the shared width is 0.
    unmoved(3, r.right() + 36, cy);  // touching the edge only
    EXPECT_DOUBLE_EQ(game->fogOverCastle(), 2 * 72 * 54 + 36 * 27);
    fog()[0]->hasMoved = true;  // moved puffs leave the sum
    EXPECT_DOUBLE_EQ(game->fogOverCastle(), 72 * 54 + 36 * 27);
}

TEST_F(RevealCastleScreenTest, PlaysOneFogSoundPerMoveByHowManyPuffsItCarries) {
    // The cases stand on both sides of the switch: up to 10 puffs give a big sound, 11 or more a
    // small one.
    struct Case { int puffs; const char* kind; } cases[] = {{1, "big_"}, {10, "big_"}, {11, "small_"}, {40, "small_"}};
    for (const auto& c : cases) {
        parkFog();
        stack(c.puffs, 300, 300);
        // Called for its side effect: a sound still playing would otherwise be taken for the one
        // the next touch makes.
        heardFogSound();
        frames(13);  // past any earlier sound's pause
        down(300, 300);
        move(302, 301);
        const std::string heard = heardFogSound();
        // Silence fails here too, since an empty string does not start with the expected kind.
        EXPECT_EQ(heard.rfind(c.kind, 0), 0u) << c.puffs << " puffs gave " << heard;
        for (int i = 0; i < c.puffs; ++i) EXPECT_DOUBLE_EQ(fog()[static_cast<std::size_t>(i)]->x(), 302) << i;
        up(302, 301);
        // The lift has faded the puffs, so each case needs a fresh field.
        game->onReplay(nullptr);
    }
}

TEST_F(RevealCastleScreenTest, KeepsFogSoundsHalfASecondOfFramesApartHoweverFastTheFingerMoves) {
    parkFog();
    stack(3, 300, 300);
    down(300, 300);
    heardFogSound();
    std::vector<int> heardAt;
    // The stack travels with the finger, one pixel a frame, so each step moves fog. Forty frames
    // have room for three sounds at gaps of 12 or 13 frames.
    for (int f = 0; f < 40; ++f) {
        move(300 + f + 1, 300);
        if (!heardFogSound().empty()) heardAt.push_back(f);
    }
    ASSERT_GE(heardAt.size(), 3u);
    for (std::size_t i = 1; i < heardAt.size(); ++i) EXPECT_GE(heardAt[i] - heardAt[i - 1], 12);
    EXPECT_LE(heardAt[1] - heardAt[0], 13);
}

TEST_F(RevealCastleScreenTest, ATapFadesThePuffsUnderTheFingerAndALiftFadesEveryMovedPuff) {
    parkFog();
    stack(2, 420, 320);
    // It keeps the hasMoved set by parkFog(), and that mark alone makes the lift fade it.
    fog()[5]->setPosition(100, 340);  // moved earlier by another finger, far from this one
    heardFogSound();
    down(420, 320);
    up(420, 320);
    EXPECT_TRUE(fog()[0]->isComplete);
    EXPECT_TRUE(fog()[1]->isComplete);
    EXPECT_TRUE(fog()[5]->isComplete);
    EXPECT_DOUBLE_EQ(fog()[0]->x(), 420) << "a tap does not shift the puff";
    EXPECT_FALSE(heardFogSound().empty()) << "a tap counts as a move of the puffs under it";
    run(0.5);
    EXPECT_DOUBLE_EQ(fog()[1]->alpha(), 0);
}

TEST_F(RevealCastleScreenTest, ATouchOnBareGroundMovesNoFog) {
    parkFog();
    stack(1, 300, 300);
    down(100, 40);  // nothing touchable there
    // The finger now passes over the puff, but the touch began on bare ground, so it carries
    // nothing.
    move(300, 300);
    move(320, 300);
    up(320, 300);
    EXPECT_DOUBLE_EQ(fog()[0]->x(), 300);
    // parkFog() left this puff marked as moved, yet the lift does not fade it: a lift counts only
    // for a touch that began on something touchable.
    EXPECT_FALSE(fog()[0]->isComplete);
    // No fog is left over the castle here, so a lift that did count would have revealed it.
    EXPECT_EQ(count("Castle revealed!"), 0);
}

TEST_F(RevealCastleScreenTest, RegeneratesTheFirstFadedPuffInCreationOrderOneAtATime) {
    // Faded in an order other than that of creation, so the order found below cannot simply be the
    // order of fading.
    for (int i : {9, 2, 5}) fog()[static_cast<std::size_t>(i)]->fadeOut(*game->screenJuggler());
    // Long enough for the fades to end; half a second already brings a puff to alpha 0.
    run(0.56);
    std::vector<int> restored;
    for (int f = 0; f < 60; ++f) {
        // Each puff is noted once, in the first frame that finds its isComplete cleared.
        frames(1);
        for (int i : {2, 5, 9})
            if (!fog()[static_cast<std::size_t>(i)]->isComplete &&
                std::find(restored.begin(), restored.end(), i) == restored.end())
                restored.push_back(i);
    }
    EXPECT_EQ(restored, (std::vector<int>{2, 5, 9}));
    EXPECT_EQ(count("Castle revealed!"), 0) << "regeneration alone never reveals";
}

TEST_F(RevealCastleScreenTest, RevealsAtALiftThenShowsTheCastleAndCompletesWhenTheBigBirdArrives) {
    revealByTap();
    EXPECT_EQ(count("Castle revealed!"), 1);
    EXPECT_TRUE(game->revealed());
    EXPECT_FALSE(game->touchOn());
    // -1 marks regeneration as stopped; a replay sets the time back to 0.
    EXPECT_DOUBLE_EQ(game->regenerateTime(), -1);
    EXPECT_TRUE(game->showPending());
    // The show starts between 0.72 and 0.80 seconds after the tap: the glow is still dark at the
    // first check and the birds are out at the second.
    run(0.72);
    EXPECT_DOUBLE_EQ(game->imageItems().at("glow")->alpha(), 0);
    run(0.08);
    EXPECT_FALSE(game->showPending());
    EXPECT_TRUE(game->animationItems().at("bird1")->visible());
    EXPECT_TRUE(framework::SndMgr::inst().isPlaying("bg_birds"));
    run(1.2);
    EXPECT_DOUBLE_EQ(game->imageItems().at("glow")->alpha(), 1);
    EXPECT_EQ(count("endScreen"), 0);
    // The time run so far adds up to 7.2 seconds. The big bird arrives within the next 0.12, and
    // the lightbox follows within 0.2 after that.
    run(5.2);
    EXPECT_EQ(count("endScreen"), 0);
    run(0.12);
    EXPECT_EQ(count("endScreen"), 1);
    run(0.2);
    EXPECT_TRUE(game->lightbox());
}

TEST_F(RevealCastleScreenTest, AMutedRevealKeepsTheBirdsLoopSilentThroughItsFade) {
    framework::SndMgr::inst().setMuted(true);
    revealByTap();
    // Past the wait, so the birds' loop has started and its fade is under way.
    run(0.8);
    auto channel = framework::SndMgr::inst().channel("bg_birds");
    ASSERT_TRUE(channel);
    for (int f = 0; f < 30; ++f) {
        EXPECT_DOUBLE_EQ(channel->volume(), 0) << f;
        frames(1);
    }
    // While muted, the level to return to is kept apart from the channel's volume. The -1 makes a
    // missing entry fail.
    EXPECT_NEAR(framework::SndMgr::inst().muteVolume("bg_birds").value_or(-1), 1, 1e-9) << "heard on unmute";
}

TEST_F(RevealCastleScreenTest, SettingsStopTheFingerWhilePlayingAndLeaveItStillAfterTheReveal) {
    kit::Event e("triggered");
    game->openSettings(e);
    EXPECT_FALSE(game->touchOn());
    game->onCloseSettings(e);
    EXPECT_TRUE(game->touchOn());
    revealByTap();
    game->openSettings(e);
    game->onCloseSettings(e);
    EXPECT_FALSE(game->touchOn());
    // Longer than the whole show of about 7.3 seconds, so a second one started by closing the
    // settings would be counted too.
    run(8);
    EXPECT_EQ(count("endScreen"), 1) << "no second show";
}

TEST_F(RevealCastleScreenTest, AReplayInTheWaitOrTheFlightGivesAFreshFieldThatMustBeRevealedAgain) {
    // At 0.3 the show has not begun, at 3.0 the big bird is flying, and at 7.26 endScreen is
    // logged but the lightbox is not open yet.
    for (double after : {0.3, 3.0, 7.26}) {  // the wait, the flight, the pending lightbox
        revealByTap();
        run(after);
        game->onReplay(nullptr);
        EXPECT_TRUE(game->touchOn());
        EXPECT_FALSE(game->revealed());
        EXPECT_FALSE(game->showPending());
        EXPECT_DOUBLE_EQ(game->regenerateTime(), 0);
        EXPECT_FALSE(game->animationItems().at("bird1")->visible());
        EXPECT_DOUBLE_EQ(game->imageItems().at("light")->alpha(), 0);
        EXPECT_DOUBLE_EQ(game->imageItems().at("light")->scale(), 0.3);
        EXPECT_GT(game->bird()->x(), 512) << "waiting beyond the right edge";
        for (const auto& p : fog()) {
            EXPECT_FALSE(p->isComplete);
            EXPECT_DOUBLE_EQ(p->alpha(), 1);
        }
        // Less than one whole puff of 3888, yet enough to show that the new field covers the
        // castle again.
        EXPECT_GT(game->fogOverCastle(), 3000);
        // Outlasts whatever the abandoned show had still to do, so none of it may reach the fresh
        // game.
        run(8);
        EXPECT_FALSE(game->lightbox()) << after;
    }
    EXPECT_EQ(count("endScreen"), 1) << "only the flight that was left to arrive";
    revealByTap();
    run(8);
    EXPECT_EQ(count("endScreen"), 2);
    EXPECT_TRUE(game->lightbox());
}

TEST_F(RevealCastleScreenTest, BuildsNoGameInLayoutModeOrWithoutAnItemItNeeds) {
    // Each case swaps the first match of its text; the first turns on layout mode and the others
    // rename one needed item. The text must occur in the description, because replace throws when
    // find comes back with npos.
    struct Case { const char* from; const char* to; const char* logged; } cases[] = {
        {"layout=\"false\"", "layout=\"true\"", ""},
        {"id=\"castle_hit\"", "id=\"castle_spot\"", "missing region: castle_hit"},
        {"<atlas id=\"gfx2\">", "<atlas id=\"gfx3\">", "missing atlas: gfx2"},
        {"id=\"bird7\"", "id=\"bird77\"", "missing animation: bird7"},
        {"id=\"fog\"", "id=\"smoke\"", "missing image: fog"},
    };
    for (const auto& c : cases) {
        // Keeps the count below to the messages of this case.
        kit::Log::inst().clear();
        game = make([&](std::string& xml) { xml.replace(xml.find(c.from), std::string(c.from).size(), c.to); });
        // The screen itself is still built; only its game is left out.
        ASSERT_TRUE(game) << c.to;
        EXPECT_FALSE(game->hasGame()) << c.to;
        EXPECT_TRUE(game->fog().empty());
        EXPECT_FALSE(game->bird());
        EXPECT_FALSE(game->touchOn());
        if (*c.logged) {
            EXPECT_EQ(count(c.logged), 1) << c.logged;
        }
        // A replay must be harmless with no game behind it, and must not switch touch on.
        game->onReplay(nullptr);
        run(1);
        EXPECT_FALSE(game->touchOn());
    }
}

}  // namespace
}  // namespace story
