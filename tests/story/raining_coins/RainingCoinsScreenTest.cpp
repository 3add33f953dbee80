/*
 * Drives a real screen through simulated time and touches, and reads the outcome from its
 * counters, its sound state and its display tree. The fixture builds a new game before each test
 * and disposes it afterwards, so score, coins and ticks start from zero. Tests move the clock with
 * run() in seconds or frames() in single frames, and send touches through the runtime's touch
 * processor. The checks sit just before and just after each deadline, so a change to the timing of
 * the ticks or the lightbox shows up here first.
 */
#include <gtest/gtest.h>

#include "framework/audio/SndMgr.h"
#include "kit/core/Juggler.h"
#include "kit/display/TextField.h"
#include "story/screens/RainingCoinsScreen.h"
#include "story/screens/ScreenManifest.h"
#include "story/screens/StoryScreenFixture.h"
#include "story/sprites/raining_coins/FinalLightbox.h"

// The rain of coins built from the full edition's shipped description: the 2-s ticks with the quick music at
// 20 s and the completion at 30 s, catches by touch (began and moved only; overlapping coins both count; none
// after 30 s), the score on the final lightbox, replays (also after 20 s, and from the lightbox) and disposal
// with the lightbox still up.
namespace story {
namespace {

const char* const DESCRIPTION = "15_raining_coins_screen.xml";

class RainingCoinsScreenTest : public storytest::StoryScreenFixture {
protected:
    // A fatal failure in the base SetUp only returns from that function, so it has to be asked for
    // here. Screens are registered before the build. A skip leaves game null and the test body
    // does not run.
    void SetUp() override {
        StoryScreenFixture::SetUp();
        if (HasFatalFailure()) return;
        edition = builtEdition("assets_android");
        if (!useShippedGame(edition, DESCRIPTION)) GTEST_SKIP() << "the full assets are not built";
        ScreenManifest::registerScreens();
        game = std::dynamic_pointer_cast<RainingCoinsScreen>(buildShippedGame(edition, DESCRIPTION));
        ASSERT_TRUE(game);
    }
    // Runs after a skip or a failed build too, hence the null check. The game goes before the base
    // class tears down its own part.
    void TearDown() override {
        if (game) game->dispose();
        game.reset();
        StoryScreenFixture::TearDown();
    }
    // A coin's x and y are in its parent's coordinates, so the parent does the conversion. The
    // coin must still have a parent, which a caught one may not.
    kit::Point onStage(const Coin& coin) const { return coin.parent()->localToGlobal({coin.x(), coin.y()}); }
    // The newest coins wholly on the stage, newest first.
    std::vector<std::shared_ptr<Coin>> onStageCoins() const {
        std::vector<std::shared_ptr<Coin>> out;
        for (auto it = game->coins().rbegin(); it != game->coins().rend(); ++it) {
            const kit::Point p = onStage(**it);
            // The margins keep a touch point well inside the stage, so a coin at the very edge is
            // not picked.
            if (p.y > 60 && p.y < 300 && p.x > 60 && p.x < 450) out.push_back(*it);
        }
        return out;
    }
    // Gives "?" when the item is not a text field, which makes a comparison with a number fail
    // instead of dereferencing null. An unknown id throws from at().
    std::string scoreText() const {
        auto f = std::dynamic_pointer_cast<kit::TextField>(game->fieldItems().at("txt_score"));
        return f ? f->text() : "?";
    }

    std::filesystem::path edition;
    std::shared_ptr<RainingCoinsScreen> game;
};

TEST_F(RainingCoinsScreenTest, TheFirstActComesAtTheStartTheQuickMusicAtTwentyAndTheEndAtThirty) {
    EXPECT_EQ(game->timer()->currentCount(), 0);
    EXPECT_EQ(game->characters().length(), 8u) << "six mascots, the harp and the egg";
    // 19.9 s is just short of the tenth 2-s tick; the next 0.2 s brings the total to 20.1 s and
    // the count to 10.
    run(19.9);
    EXPECT_FALSE(game->playingQuickMusic());
    run(0.2);
    EXPECT_EQ(game->timer()->currentCount(), 10);
    EXPECT_TRUE(game->playingQuickMusic());
    EXPECT_TRUE(framework::SndMgr::inst().isPlaying("quick_music"));
    // The total is now 29.9 s, so the fifteenth tick is still to come; the next 0.2 s passes 30 s.
    run(9.8);
    EXPECT_FALSE(game->completionPending());
    EXPECT_TRUE(game->catching());
    run(0.2);
    EXPECT_EQ(game->timer()->currentCount(), 15);
    EXPECT_FALSE(game->catching()) << "touches go off first";
    run(0.3);
    ASSERT_TRUE(std::dynamic_pointer_cast<FinalLightbox>(game->lightbox()));
    const int ticks = game->timer()->currentCount();
    // Four seconds would bring two more ticks if the timer were still running.
    run(4);
    EXPECT_EQ(game->timer()->currentCount(), ticks) << "the ticks stand still under the lightbox";
}

TEST_F(RainingCoinsScreenTest, AReplayAfterTwentySecondsStopsTheQuickMusicAndRestartsTheThirtySeconds) {
    run(21);
    ASSERT_TRUE(game->playingQuickMusic());
    game->onReplay(nullptr);
    EXPECT_FALSE(game->playingQuickMusic());
    EXPECT_FALSE(framework::SndMgr::inst().isPlaying("quick_music"));
    EXPECT_EQ(game->timer()->currentCount(), 0);
    EXPECT_TRUE(game->coins().empty());
    EXPECT_EQ(game->liveCoins(), 0);
    // Counted from the replay. Had the old 21 s been kept, the end would have come after 9 more
    // seconds, well inside this run.
    run(29.8);
    EXPECT_FALSE(game->completionPending());
    EXPECT_FALSE(game->lightbox());
    run(0.6);
    EXPECT_TRUE(game->lightbox());
}

TEST_F(RainingCoinsScreenTest, CoinsComeEverySecondFrameUpToTwenty) {
    frames(10);
    const int after10 = game->liveCoins();
    // One coin every second frame gives 5 in 10 frames; one either way is allowed for the frame on
    // which the count starts.
    EXPECT_GE(after10, 4);
    EXPECT_LE(after10, 6);
    // 200 frames are time for 100 coins at that pace, so the limit is really reached. It is
    // checked on every frame, together with the counter matching the list.
    for (int i = 0; i < 200; ++i) {
        frames(1);
        ASSERT_LE(game->liveCoins(), RainingCoinsScreen::MAX_COINS);
        ASSERT_EQ(game->liveCoins(), static_cast<int>(game->coins().size()));
    }
}

TEST_F(RainingCoinsScreenTest, ATouchCatchesEveryCoinUnderItAndOnlyWhenItBeginsOrMoves) {
    frames(30);
    auto shown = onStageCoins();
    ASSERT_GE(shown.size(), 3u);
    auto a = shown[0], b = shown[1], c = shown[2];
    // This moves b and c away as well; b is then laid exactly on a, so just two coins lie under
    // the touch.
    for (const auto& other : game->coins())
        if (other != a) other->setY(-500);  // out of the way, above the stage
    b->setX(a->x());
    b->setY(a->y());
    // Taken before the touch, since the catch may remove a from its parent and onStage() needs
    // that parent.
    const kit::Point at = onStage(*a);
    runtime->touchProcessor().beginTouch(touchId, at.x, at.y);
    EXPECT_EQ(game->score(), 2) << "both overlapping coins count";
    EXPECT_TRUE(a->isDisposed() || !a->parent());
    // a coin that comes under the resting finger is not caught until it moves
    frames(1);
    for (const auto& other : game->coins()) other->setY(-500);
    // The local pointer keeps a alive after its catch, so its last position can still be used to
    // put c under the finger.
    c->setX(a->x());
    c->setY(a->y());
    EXPECT_EQ(game->score(), 2);
    // Half a unit is enough to count as a move, and the finger stays over c.
    runtime->touchProcessor().moveTouch(touchId, at.x + 0.5, at.y);
    EXPECT_GE(game->score(), 3);
    const int score = game->score();
    runtime->touchProcessor().endTouch(touchId++, at.x + 0.5, at.y);
    EXPECT_EQ(game->score(), score) << "a lift catches nothing";
}

TEST_F(RainingCoinsScreenTest, TheLightboxShowsTheScoreAgainAfterAReplayAndTheScreenGoesCleanly) {
    frames(30);
    ASSERT_FALSE(onStageCoins().empty());
    const kit::Point at = onStage(*onStageCoins().front());
    runtime->touchProcessor().beginTouch(touchId, at.x, at.y);
    // The id goes up only after the lift, so begin and end share one id and the next touch gets a
    // new one.
    runtime->touchProcessor().endTouch(touchId++, at.x, at.y);
    const int score = game->score();
    ASSERT_GE(score, 1);
    run(30.5);
    // Held across the replay, so the later checks look at this same object and not at a rebuilt
    // field.
    auto field = game->fieldItems().at("txt_score");
    ASSERT_TRUE(game->lightbox());
    EXPECT_EQ(scoreText(), std::to_string(score));
    // The field is moved out of the screen into the lightbox, which makes its way back on a replay
    // worth checking.
    EXPECT_EQ(field->parent(), game->lightbox().get());
    EXPECT_TRUE(field->visible());
    EXPECT_EQ(game->lightbox()->getChildAt(-1), field) << "on top of the lightbox";
    // no catch counts under the lightbox or after 30 s
    runtime->touchProcessor().beginTouch(touchId, 200, 200);
    runtime->touchProcessor().endTouch(touchId++, 200, 200);
    EXPECT_EQ(game->score(), score);

    game->onReplayLB(nullptr);
    // Leaves time for the lightbox to close before the field is looked at.
    run(1.5);
    EXPECT_EQ(game->score(), 0);
    EXPECT_FALSE(field->isDisposed()) << "the lightbox gives the field back";
    EXPECT_FALSE(field->visible());
    run(30.5);
    ASSERT_TRUE(game->lightbox());
    EXPECT_EQ(scoreText(), "0");
    EXPECT_EQ(field->parent(), game->lightbox().get());
    // TearDown disposes the game once more, so dispose() has to bear a second call.
    game->dispose();
    EXPECT_TRUE(game->isDisposed());
}

TEST_F(RainingCoinsScreenTest, TheScoreStaysClearOfTheReplayButtonAndInsideEveryStage) {
    const struct { int w, h; } stages[] = {{512, 384}, {480, 270}, {609, 282}, {640, 480}, {768, 1024}};
    for (const auto& st : stages) {
        SCOPED_TRACE(std::to_string(st.w) + " x " + std::to_string(st.h));
        // The game from SetUp or the previous round goes first, and the stage size is set before
        // the build, so each size gets its own layout.
        game->dispose();
        fwtest::setStage(st.w, st.h, 1);
        game = std::dynamic_pointer_cast<RainingCoinsScreen>(buildShippedGame(edition, DESCRIPTION));
        ASSERT_TRUE(game);
        run(30.5);
        ASSERT_TRUE(game->lightbox());
        auto field = game->fieldItems().at("txt_score");
        std::shared_ptr<kit::DisplayObject> replay;
        for (const auto& child : game->lightbox()->children())
            if (child->name() == "lightbox_replay") replay = child;
        ASSERT_TRUE(replay);
        // Both boxes are measured in the game's coordinates; otherwise they could not be compared.
        const auto f = field->getBounds(game.get()), b = replay->getBounds(game.get());
        // Two boxes are apart when one ends before the other begins on either axis. Touching edges
        // pass: a box from 100 to 150 is clear of one starting at 150.
        const bool apart = f.x + f.width <= b.x || b.x + b.width <= f.x || f.y + f.height <= b.y || b.y + b.height <= f.y;
        EXPECT_TRUE(apart) << "the score (" << f.x << ", " << f.y << ", " << f.width << " x " << f.height
                           << ") covers the replay button (" << b.x << ", " << b.y << ")";
        EXPECT_GE(f.x, 0);
        EXPECT_GE(f.y, 0);
        EXPECT_LE(f.x + f.width, st.w);
        EXPECT_LE(f.y + f.height, st.h);
    }
}

}  // namespace
}  // namespace story
