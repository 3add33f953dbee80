/*
 * Plays the coin game as a player would: a test builds the screen from the shipped description,
 * lets the coins come out, and sends touches at points worked out from the live display objects. A
 * press lifts a coin and opens the sack, a move carries it, and a release over the mouth counts it
 * and takes it off the display. The helpers share one touch id and finger point, so they go in the
 * order press, move, release. Results are read from the sack's count, the giant's state, the
 * sounds playing, the log and the analytics text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/audio/SndMgr.h"
#include "kit/core/Juggler.h"
#include "kit/runtime/Log.h"
#include "story/screens/ScreenManifest.h"
#include "story/screens/StealCoinScreen.h"
#include "story/screens/StoryScreenFixture.h"

// The coin-sack game built from the full edition's shipped description, art and sounds, played with touches.
namespace story {
namespace {

namespace fs = std::filesystem;

const char* const DESCRIPTION = "10_coin_sack_screen.xml";

fs::path builtFull() { return fs::path(POMKINS_BINARY_DIR) / "apps" / "assets_android"; }

class StealCoinScreenTest : public storytest::StoryScreenFixture {
protected:
    void SetUp() override {
        StoryScreenFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it is checked here
        // before its results are used.
        if (HasFatalFailure()) return;
        if (!useShippedFolders(builtFull(), DESCRIPTION, {"gfx/steal_coins", "audio/steal_coins"}))
            GTEST_SKIP() << "the full assets are not built";
        ScreenManifest::registerScreens();
    }
    void TearDown() override {
        // Null when set-up failed or skipped the test, as tear-down runs even then.
        if (game) game->dispose();
        game.reset();
        StoryScreenFixture::TearDown();
    }
    // The shipped description, with edit applied to its text, built and started.
    void buildGame(const std::function<void(std::string&)>& edit = {}) {
        game = std::dynamic_pointer_cast<StealCoinScreen>(buildShippedGame(builtFull(), DESCRIPTION, edit));
        ASSERT_TRUE(game);
    }
    static void replace(std::string& xml, const std::string& from, const std::string& to) {
        // Changes the first match only. A text that is not found fails the test, so an edit that
        // no longer fits the description cannot pass unnoticed.
        auto at = xml.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        xml.replace(at, from.size(), to);
    }

    // A coin counts as out while it has a parent: coins waiting in the pool and coins already in
    // the sack have none.
    std::vector<std::shared_ptr<CoinSprite>> released() const {
        std::vector<std::shared_ptr<CoinSprite>> out;
        for (const auto& c : game->coins())
            if (c->parent()) out.push_back(c);
        return out;
    }
    // The coin drawn in front of the others (the one a finger on it would pick up).
    std::shared_ptr<CoinSprite> topCoin() const {
        return std::dynamic_pointer_cast<CoinSprite>(game->backLayer()->getChildAt(-1));
    }
    // Coins change layers while they are held, so the point is converted through the parent of the
    // moment; the coin must be on the display.
    kit::Point onStage(const CoinSprite& coin) const { return coin.parent()->localToGlobal({coin.x(), coin.y()}); }
    kit::Point target() const {
        return game->imagesLayer()->localToGlobal({game->sack()->trackingX(), game->sack()->trackingY()});
    }
    void press(const CoinSprite& coin) {
        const kit::Point at = onStage(coin);
        finger = at;
        runtime->touchProcessor().beginTouch(touchId, at.x, at.y);
    }
    void moveTo(kit::Point at) {
        finger = at;
        runtime->touchProcessor().moveTouch(touchId, at.x, at.y);
    }
    // The id goes up after its use, so the next press is a new touch, while the moves between
    // press and release share one id.
    void release() { runtime->touchProcessor().endTouch(touchId++, finger.x, finger.y); }
    // Pressed, held while the sack rises (when wait), moved onto the sack's mouth and let go.
    void dropIn(const CoinSprite& coin, bool wait = true) {
        press(coin);
        // Ten frames of about 0.04 s outlast the opening, so the finger goes to the mouth at its
        // final height. Without the wait it goes to where the mouth is at that moment.
        if (wait) frames(10);
        moveTo(target());
        release();
    }
    // Asks what is playing now, so tests call it a frame after the cause, before a short sound has
    // ended.
    bool played(const std::string& id) const { return framework::SndMgr::inst().isPlaying(id); }
    bool anyPlayed(const std::string& prefix, int count) const {
        for (int i = 1; i <= count; ++i)
            if (played(prefix + std::to_string(i))) return true;
        return false;
    }
    // The log keeps growing during a test, so a second completion would show as a count of two.
    int logged(const std::string& text) const {
        int n = 0;
        for (const auto& line : kit::Log::inst().lines())
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }
    int completions() const {
        const std::string text = analyticsText();
        int n = 0;
        for (auto at = text.find("Game Completed"); at != std::string::npos; at = text.find("Game Completed", at + 1)) ++n;
        return n;
    }
    // Ten ticks of 0.25 s take 2.5 s; three seconds leave some room.
    void allReleased() { run(3); }

    std::shared_ptr<StealCoinScreen> game;
    kit::Point finger;
};

TEST_F(StealCoinScreenTest, TheGiantLiesAtTheBottomAndTheCoinLayersJustBelowTheSackPictures) {
    buildGame();
    ASSERT_TRUE(game->built());
    const auto& layer = game->imagesLayer();
    EXPECT_EQ(layer->getChildAt(0), game->giant());
    EXPECT_EQ(layer->getChildIndex(game->backLayer().get()) + 1, layer->getChildIndex(game->sack()->sack().get()));
    EXPECT_EQ(layer->getChildIndex(game->frontLayer().get()) + 1,
              layer->getChildIndex(game->sack()->sackFront().get()));
    EXPECT_EQ(game->coins().size(), 10u);
}

TEST_F(StealCoinScreenTest, TenTicksReleaseNineCoinsAQuarterSecondApart) {
    buildGame();
    std::vector<int> counts;
    for (int i = 0; i < 75; ++i) {
        frames(1);
        counts.push_back(static_cast<int>(released().size()));
    }
    EXPECT_EQ(counts.back(), 9);
    // Six empty counts fit frames of 0.04 s: the sixth ends at 0.24 s and the seventh at 0.28 s,
    // after the first tick.
    EXPECT_EQ(std::count(counts.begin(), counts.end(), 0), 6) << "the first after 0.25 s";
    for (std::size_t i = 1; i < counts.size(); ++i) EXPECT_LE(counts[i] - counts[i - 1], 1) << i;
    EXPECT_EQ(game->backLayer()->numChildren(), 9);
    EXPECT_EQ(game->startTimer()->currentCount(), 10);
    EXPECT_FALSE(game->screenJuggler()->contains(game->startTimer().get())) << "the 10th tick takes it off";
    EXPECT_FALSE(game->coins().front()->parent()) << "one coin of the pool stays back";
}

TEST_F(StealCoinScreenTest, ACoinCountsInStrictlyCloserThanSixtyToTheMouth) {
    buildGame();
    const double x = game->sack()->trackingX(), y = game->sack()->trackingY();
    // 36, 48 is exactly 60 away and stays out; 35.9, 48 is about 59.94 away and goes in.
    struct Case { double dx, dy; bool in; } cases[] = {
        {0, 0, true}, {59.9, 0, true}, {60, 0, false}, {0, -59.9, true}, {0, 60, false}, {36, 48, false}, {35.9, 48, true}};
    for (const auto& k : cases) EXPECT_EQ(game->onTarget(x + k.dx, y + k.dy), k.in) << k.dx << "," << k.dy;
}

TEST_F(StealCoinScreenTest, APickUpBeforeTheGiantIsUpOpensTheSackWithTheSelectSoundOnly) {
    buildGame();
    allReleased();
    auto coin = topCoin();
    press(*coin);
    frames(1);
    EXPECT_TRUE(game->sack()->shown());
    EXPECT_TRUE(played("select"));
    EXPECT_FALSE(anyPlayed("worried", 7));
    // A held coin is lifted out of the layer behind the sack to the front of the pictures.
    EXPECT_EQ(coin->parent(), game->imagesLayer().get());
    EXPECT_EQ(game->imagesLayer()->getChildAt(-1), coin);
    moveTo(target());
    frames(1);
    EXPECT_EQ(coin->parent(), game->frontLayer().get()) << "over the mouth it shows inside the sack";
    moveTo({finger.x - 200, finger.y});
    frames(1);
    EXPECT_EQ(coin->parent(), game->imagesLayer().get());
    release();
    frames(1);
    EXPECT_EQ(coin->parent(), game->backLayer().get()) << "let go outside, it falls behind the sack";
    EXPECT_EQ(game->sack()->numCoins, 0);
    EXPECT_TRUE(anyPlayed("drop", 3));
    EXPECT_TRUE(played("wrong"));
    EXPECT_FALSE(game->sack()->shown());
}

TEST_F(StealCoinScreenTest, TheFirstCoinBringsTheGiantUpAndLaterOnesMakeHimAngry) {
    buildGame();
    allReleased();
    auto first = topCoin();
    dropIn(*first);
    frames(1);
    EXPECT_EQ(game->sack()->numCoins, 1);
    EXPECT_FALSE(first->parent());
    EXPECT_FALSE(game->screenJuggler()->contains(first.get()));
    EXPECT_TRUE(anyPlayed("collect", 5));
    EXPECT_TRUE(anyPlayed("particle", 8));
    EXPECT_TRUE(anyPlayed("appear", 2));
    EXPECT_TRUE(game->giant()->visible());
    EXPECT_FALSE(game->giant()->isShown);
    // a second coin in during the rise: angry at once
    dropIn(*topCoin());
    // About half a second of the giant's one-second rise has passed, so he is angry before he
    // counts as shown.
    frames(1);
    EXPECT_EQ(game->giant()->eyeLeft()->state(), GiantEye::STATE_ANGRY);
    EXPECT_TRUE(anyPlayed("angry", 6));
    run(1.2);
    EXPECT_TRUE(game->giant()->isShown);
    // now a pick-up worries him, and the eyes follow the finger across the screen
    auto coin = topCoin();
    press(*coin);
    frames(1);
    EXPECT_EQ(game->giant()->eyeLeft()->state(), GiantEye::STATE_WORRIED);
    EXPECT_TRUE(anyPlayed("worried", 7));
    run(0.3);
    moveTo({0, finger.y});
    frames(1);
    EXPECT_LT(game->imageItems().at("giant_pupil_l")->x(), game->giant()->eyeLeft()->restX());
    release();
    frames(1);
    EXPECT_EQ(game->giant()->eyeLeft()->state(), GiantEye::STATE_IDLE) << "let go outside";
    // a touch on the background above the coins (once the pupils' return has run): looked at, then idle at its end
    run(0.2);
    runtime->touchProcessor().beginTouch(touchId, 420, 20);
    frames(1);
    EXPECT_GT(game->imageItems().at("giant_pupil_r")->x(), game->giant()->eyeRight()->restX());
    runtime->touchProcessor().endTouch(touchId++, 420, 20);
    frames(1);
    EXPECT_EQ(game->giant()->eyeLeft()->state(), GiantEye::STATE_IDLE);
}

TEST_F(StealCoinScreenTest, TheNinthBurstCompletesOnceAlsoWhenTheLastBurstsOverlap) {
    buildGame();
    allReleased();
    for (int i = 0; i < 7; ++i) {
        dropIn(*topCoin());
        frames(3);
    }
    run(1);
    EXPECT_EQ(logged("ALL COINS COLLECTED!"), 0);
    // The last two go in without waiting, a frame apart, so their bursts overlap. The count is
    // nine at once, but completion follows the bursts, and two that end close together must report
    // it just once.
    dropIn(*topCoin(), false);
    frames(1);
    dropIn(*topCoin(), false);
    frames(1);
    EXPECT_EQ(game->sack()->numCoins, 9);
    EXPECT_TRUE(released().empty());
    run(0.7);
    EXPECT_EQ(logged("ALL COINS COLLECTED!"), 1);
    EXPECT_EQ(completions(), 1);
    EXPECT_FALSE(game->lightbox());
    // The lightbox comes well after the completion: absent about 0.7 s after the last coin, there
    // by about 1.8 s.
    run(1.1);
    EXPECT_TRUE(game->lightbox());
    run(2);
    EXPECT_EQ(logged("ALL COINS COLLECTED!"), 1);
    EXPECT_EQ(completions(), 1);
}

TEST_F(StealCoinScreenTest, AReplayEndsTheHoldOfACoinUnderAFingerAndClosesTheSack) {
    buildGame();
    allReleased();
    auto coin = topCoin();
    press(*coin);
    frames(10);
    ASSERT_TRUE(coin->dragging());
    // Replay comes while the finger is still down. The steps after it use the same touch, so
    // moving onto the mouth and letting go there would count a coin if the hold had survived.
    game->onReplay(nullptr);
    frames(1);
    EXPECT_FALSE(coin->dragging());
    EXPECT_FALSE(game->sack()->shown());
    EXPECT_FALSE(coin->parent());
    moveTo(target());
    frames(1);
    EXPECT_FALSE(coin->parent()) << "its later moves leave it off the display";
    release();
    frames(1);
    EXPECT_EQ(game->sack()->numCoins, 0) << "and its let-go counts nothing";
    run(0.5);
    EXPECT_NEAR(game->imageItems().at("sack_tie")->y(), game->sack()->restY(game->imageItems().at("sack_tie")), 1e-9);
    run(3);
    EXPECT_EQ(released().size(), 9u) << "a fresh release";
    auto again = topCoin();
    dropIn(*again);
    frames(1);
    EXPECT_EQ(game->sack()->numCoins, 1);
}

TEST_F(StealCoinScreenTest, AReplayWhileTheCompletionIsPendingCancelsItAndStartsOver) {
    buildGame();
    allReleased();
    for (int i = 0; i < 9; ++i) {
        dropIn(*topCoin());
        frames(2);
    }
    // 0.8 s lands between the completion and the lightbox, the gap in which a replay has something
    // to cancel.
    run(0.8);
    ASSERT_EQ(logged("ALL COINS COLLECTED!"), 1);
    ASSERT_TRUE(game->completionPending());
    game->onReplay(nullptr);
    EXPECT_FALSE(game->completionPending());
    EXPECT_EQ(game->sack()->numCoins, 0);
    EXPECT_FALSE(game->giant()->visible());
    EXPECT_FALSE(game->giant()->isShown);
    EXPECT_EQ(game->getChildAt(-1), game->particles()) << "the emitter back on top";
    // Long enough for the cancelled lightbox to have opened and for nine ticks of 0.25 s to
    // release new coins.
    run(2.5);
    EXPECT_FALSE(game->lightbox());
    EXPECT_EQ(released().size(), 9u);
    EXPECT_EQ(logged("ALL COINS COLLECTED!"), 1);
}

TEST_F(StealCoinScreenTest, LayoutModeBuildsNoGame) {
    buildGame([](std::string& xml) { replace(xml, "layout=\"false\"", "layout=\"true\""); });
    EXPECT_FALSE(game->built());
    run(1);
    // A replay with no game built must neither fail nor make coins.
    game->onReplay(nullptr);
    EXPECT_TRUE(game->coins().empty());
}

TEST_F(StealCoinScreenTest, AMissingItemOrAPlainBackgroundIsLoggedAndBuildsNoGame) {
    struct Case { const char* from; const char* to; const char* log; } cases[] = {
        {"id=\"sack_tie\"", "id=\"sack_knot\"", "missing sack_tie"},
        {"id=\"giant_nose\"", "id=\"giant_snout\"", "missing giant_nose"},
        {"id=\"coin\" ", "id=\"penny\" ", "missing coin"},
        {"<bg atlas=\"bg\" alignh=\"c\" alignv=\"b\" fit=\"true\">coin_room</bg>", "<bg color=\"0x336699\"></bg>",
         "missing a background picture"},
    };
    for (const auto& k : cases) {
        // Cleared for each case, so the count of one below belongs to this edit alone.
        kit::Log::inst().clear();
        buildGame([&](std::string& xml) { replace(xml, k.from, k.to); });
        EXPECT_FALSE(game->built()) << k.log;
        EXPECT_EQ(logged(k.log), 1) << k.log;
        game->onReplay(nullptr);
        run(0.5);
        game->dispose();
        game.reset();
    }
}

}  // namespace
}  // namespace story
