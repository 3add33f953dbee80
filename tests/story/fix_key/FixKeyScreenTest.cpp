#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/audio/SndMgr.h"
#include "framework/sprites/ClickImg.h"
#include "kit/display/Stage.h"
#include "kit/runtime/Log.h"
#include "story/screens/FixKeyScreen.h"
#include "story/screens/ScreenManifest.h"
#include "story/screens/StoryScreenFixture.h"

// The key game built from the full edition's shipped description, art and sounds, played with touches on the
// test clock (sounds end on it too).
namespace story {
namespace {

namespace fs = std::filesystem;

const char* const DESCRIPTION = "8_fix_key_screen.xml";
fs::path builtFull() { return fs::path(POMKINS_BINARY_DIR) / "apps" / "assets_android"; }

class FixKeyScreenTest : public storytest::StoryScreenFixture {
protected:
    void SetUp() override {
        StoryScreenFixture::SetUp();
        if (HasFatalFailure()) return;
        if (!useShippedFolders(builtFull(), DESCRIPTION, {"gfx/fix_key", "audio/fix_key"}))
            GTEST_SKIP() << "the full edition's assets are not built";
        ScreenManifest::registerScreens();
        make();
    }
    void TearDown() override {
        if (game) game->dispose();
        game.reset();
        StoryScreenFixture::TearDown();
    }
    void make(const std::function<void(std::string&)>& edit = {}) {
        game = std::dynamic_pointer_cast<FixKeyScreen>(buildShippedGame(builtFull(), DESCRIPTION, edit));
        ASSERT_TRUE(game);
    }

    const std::shared_ptr<DragPart>& part(int number) const {
        return game->parts()[static_cast<std::size_t>(number - 1)];
    }
    std::shared_ptr<kit::DisplayObject> item(const std::string& id) const { return game->imageItems().at(id); }
    static kit::Point middleOnStage(const kit::DisplayObject& o) {
        return o.parent()->localToGlobal({o.x() + o.width() / 2, o.y() + o.height() / 2});
    }
    // A finger takes the part by its picture's middle and lets go with that point at `to` (stage units).
    void dragPart(int number, kit::Point to) {
        const kit::Point from = middleOnStage(*part(number)->part());
        auto& touches = runtime->touchProcessor();
        touches.beginTouch(touchId, from.x, from.y);
        frames(1);
        for (int i = 1; i <= 3; ++i) touches.moveTouch(touchId, from.x + (to.x - from.x) * i / 3, from.y + (to.y - from.y) * i / 3);
        frames(1);
        touches.endTouch(touchId, to.x, to.y);
        ++touchId;
    }
    void place(int number) { dragPart(number, middleOnStage(*item("target_" + std::to_string(number)))); }
    void placeAll() {
        for (int n = 1; n <= 6; ++n)
            if (!part(n)->isComplete()) place(n);
    }
    int completions() const {
        const std::string text = analyticsText();
        int n = 0;
        for (auto at = text.find("Game Completed"); at != std::string::npos; at = text.find("Game Completed", at + 1)) ++n;
        return n;
    }
    // The worried lines playing now; each is stopped, so the next call sees only new ones.
    int worriedLinesStarted() {
        int n = 0;
        for (int i = 1; i <= 4; ++i) {
            const std::string id = "worried" + std::to_string(i);
            if (framework::SndMgr::inst().isPlaying(id)) ++n;
            framework::SndMgr::inst().stopSndById(id);
        }
        return n;
    }
    int indexInImages(const std::shared_ptr<kit::DisplayObject>& o) const {
        return item("key_shape")->parent()->getChildIndex(o.get());
    }
    void replay() {
        game->onReplay(nullptr);
        frames(1);
    }

    std::shared_ptr<FixKeyScreen> game;
};

TEST_F(FixKeyScreenTest, BuildsSixPartsAboveEveryLayerAndHidesTheKeysAndTheLock) {
    ASSERT_TRUE(game->built());
    ASSERT_EQ(game->parts().size(), 6u);
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(part(n)->parent(), game.get()) << n;
        EXPECT_EQ(item("part_" + std::to_string(n))->parent(), part(n).get()) << n;
        EXPECT_DOUBLE_EQ(part(n)->x(), part(n)->startPoint().x) << n;
        EXPECT_EQ(item("target_" + std::to_string(n))->alpha(), 0) << n;
        EXPECT_TRUE(part(n)->touchable()) << n;
    }
    EXPECT_FALSE(item("golden_key")->visible());
    EXPECT_FALSE(item("golden_key_turned")->visible());
    EXPECT_FALSE(item("lock_front")->visible());
    EXPECT_FALSE(item("lock_back")->visible());
    EXPECT_DOUBLE_EQ(item("lock_back")->x(), game->lockBackPlace() + FixKeyScreen::LOCK_OFFSET);
    EXPECT_DOUBLE_EQ(game->keyEnd(), 512 - 275);
    EXPECT_DOUBLE_EQ(game->keyAndDoorEnd(), item("golden_key")->width());
    // The parts lie above the buttons layer with the settings button, the star emitter above them.
    EXPECT_GT(game->getChildIndex(part(1).get()), game->getChildIndex(game->buttonItems().at("settings")->parent()));
    EXPECT_GT(game->getChildIndex(game->particles().get()), game->getChildIndex(part(6).get()));
}

TEST_F(FixKeyScreenTest, AMissIsSentHomeAndAPlacedPartSnapsAndStopsTakingTouches) {
    const kit::Point start = part(1)->startPoint();
    // On the bit's place (part 6's target): far enough from its own, so it slides home.
    dragPart(1, middleOnStage(*item("target_6")));
    frames(1);
    EXPECT_FALSE(part(1)->isComplete());
    EXPECT_TRUE(framework::SndMgr::inst().isPlaying("drop"));
    run(0.5);
    EXPECT_DOUBLE_EQ(part(1)->x(), start.x);
    EXPECT_DOUBLE_EQ(part(1)->y(), start.y);
    place(1);
    EXPECT_TRUE(part(1)->isComplete());
    EXPECT_TRUE(framework::SndMgr::inst().isPlaying("slot"));
    EXPECT_DOUBLE_EQ(part(1)->x(), item("target_1")->x());
    EXPECT_FALSE(part(1)->shadow()->visible());
    EXPECT_FALSE(part(1)->touchable());
    // A placed part does not move under a finger.
    dragPart(1, {10, 10});
    run(0.5);
    EXPECT_DOUBLE_EQ(part(1)->x(), item("target_1")->x());
}

TEST_F(FixKeyScreenTest, APartCaughtOnItsWayHomeAndDroppedOnItsPlaceStaysThere) {
    dragPart(3, {500, 370});  // far away: a long slide home
    frames(1);
    // Caught and let go on its place between two frames, while its slide home still runs.
    const kit::Point from = middleOnStage(*part(3)->part());
    const kit::Point to = middleOnStage(*item("target_3"));
    auto& touches = runtime->touchProcessor();
    touches.beginTouch(touchId, from.x, from.y);
    touches.moveTouch(touchId, to.x, to.y);
    touches.endTouch(touchId, to.x, to.y);
    ++touchId;
    ASSERT_TRUE(part(3)->isComplete());
    run(1);
    EXPECT_TRUE(part(3)->isComplete());
    EXPECT_DOUBLE_EQ(part(3)->x(), item("target_3")->x());
    EXPECT_DOUBLE_EQ(part(3)->y(), item("target_3")->y());
}

TEST_F(FixKeyScreenTest, LayeringKeepsTheBitLowestThenTheShaftThenTheBow) {
    // Placement orders, and the order bottom to top directly above the outline afterwards.
    struct Case {
        std::vector<int> order;
        std::vector<int> above;
    } cases[] = {
        {{6, 3, 4, 5}, {6, 5, 4, 3}},
        {{3, 4, 5, 6}, {6, 5, 4, 3}},
        {{3, 6, 4}, {6, 4, 3}},
        {{4, 6, 5, 3}, {6, 3, 5, 4}},
        {{1, 6, 2, 5}, {6, 5}},
    };
    for (const auto& c : cases) {
        // A replay leaves placed parts where the layering put them: a fresh screen for each case.
        game->dispose();
        make();
        for (int n : c.order) place(n);
        const int k = indexInImages(item("key_shape"));
        for (std::size_t i = 0; i < c.above.size(); ++i)
            EXPECT_EQ(indexInImages(part(c.above[i])), k + 1 + static_cast<int>(i)) << "part " << c.above[i];
        for (int n : {1, 2}) EXPECT_EQ(part(n)->parent(), game.get()) << n;
    }
}

TEST_F(FixKeyScreenTest, AnySixPlacementsInARowBringThreeWorriedLinesAcrossReplays) {
    std::vector<int> lines;  // per placement: 1 when it brought a worried line
    for (int round = 0; round < 4; ++round) {
        for (int n : {2, 5, 1}) {
            place(n);
            lines.push_back(worriedLinesStarted());
        }
        replay();
    }
    ASSERT_EQ(lines.size(), 12u);
    for (std::size_t from = 0; from + 6 <= lines.size(); ++from) {
        int sum = 0;
        for (std::size_t i = from; i < from + 6; ++i) sum += lines[i];
        EXPECT_EQ(sum, 3) << "placements " << from << " to " << from + 5;
    }
}

TEST_F(FixKeyScreenTest, TheSixthPlacementBuildsTheGoldenKey) {
    for (int n = 1; n <= 5; ++n) place(n);
    EXPECT_TRUE(item("key_shape")->visible());
    place(6);
    for (int n = 1; n <= 6; ++n) {
        EXPECT_FALSE(part(n)->part()->visible()) << n;
        EXPECT_FALSE(part(n)->shadow()->visible()) << n;
    }
    EXPECT_FALSE(item("key_shape")->visible());
    EXPECT_TRUE(item("golden_key")->visible());
    EXPECT_TRUE(item("lock_front")->visible());
    EXPECT_FALSE(item("lock_back")->visible());
    EXPECT_DOUBLE_EQ(item("lock_front")->x(), game->lockFrontPlace() + FixKeyScreen::LOCK_OFFSET);
    EXPECT_TRUE(game->lockInWaiting());
    EXPECT_TRUE(framework::SndMgr::inst().isPlaying("complete"));
    EXPECT_FALSE(framework::SndMgr::inst().isPlaying("music"));
}

// The ending on a fixed frame step of 40 ms: the frame in which each stage begins, counted from the sixth snap.
struct Timeline {
    int lockSlides = -1, lockEnds = -1, keySlides = -1, keyIn = -1, turned = -1, grouped = -1, groupMoves = -1, slideEnds = -1;
    int completed = -1, lightbox = -1;
};

class FixKeyTimelineTest : public FixKeyScreenTest {
protected:
    Timeline play(int maxFrames) {
        Timeline t;
        placeAll();
        const double keyX0 = item("golden_key")->x();
        double lockX = item("lock_back")->x(), keyX = keyX0;
        for (int f = 1; f <= maxFrames && !game->lightbox(); ++f) {
            const bool wasGrouped = item("lock_back")->parent() == game->keyAndDoor().get();
            const double groupX = game->keyAndDoor()->x();
            frames(1);
            if (t.lockSlides < 0 && item("lock_back")->x() < lockX) t.lockSlides = f;
            if (t.lockEnds < 0 && t.lockSlides > 0 && !game->lockMoving()) t.lockEnds = f;
            if (t.keySlides < 0 && item("golden_key")->x() > keyX) t.keySlides = f;
            if (t.keyIn < 0 && game->turnWaiting()) t.keyIn = f;
            if (t.turned < 0 && item("golden_key_turned")->visible()) t.turned = f;
            if (t.grouped < 0 && item("lock_back")->parent() == game->keyAndDoor().get()) t.grouped = f;
            if (t.groupMoves < 0 && wasGrouped && game->keyAndDoor()->x() > groupX) t.groupMoves = f;
            if (t.slideEnds < 0 && t.groupMoves > 0 && !game->keyAndDoorMoving()) t.slideEnds = f;
            if (t.completed < 0 && completions() > 0) t.completed = f;
            lockX = item("lock_back")->x();
            keyX = item("golden_key")->x();
        }
        if (game->lightbox()) t.lightbox = 1;
        return t;
    }
};

TEST_F(FixKeyTimelineTest, WaitsSlidesAndTheTurnFollowInTheirFrames) {
    const double keyX0 = item("golden_key")->x();
    const Timeline t = play(400);
    // The lock-in wait reaches 2 s in frame 50; the lock first moves in the next.
    EXPECT_EQ(t.lockSlides, 51);
    // 150 units at 6 a frame; the key moves in the very frame the lock is on its place.
    EXPECT_NEAR(t.lockEnds, 75.5, 0.5);
    EXPECT_EQ(t.keySlides, t.lockEnds);
    const int keyFrames = static_cast<int>(std::ceil((512 - 275 - keyX0) / 6.0 - 1e-9));
    EXPECT_NEAR(t.keyIn, t.lockEnds + keyFrames - 1, 1) << keyFrames;
    // A wait that a slide starts counts in that frame already: 1 s is 25 frames with the first, 1.3 s is 33.
    EXPECT_EQ(t.turned, t.keyIn + 24);
    EXPECT_EQ(t.grouped, t.turned + 32);
    // A slide that a wait starts first moves in the next frame.
    EXPECT_EQ(t.groupMoves, t.grouped + 1);
    // The click outlasts the final slide, which ends one key width on.
    EXPECT_GT(t.slideEnds, t.groupMoves);
    EXPECT_GT(t.completed, t.slideEnds);
    EXPECT_DOUBLE_EQ(game->keyAndDoor()->x(), game->keyAndDoorEnd());
    EXPECT_GT(t.completed, t.turned);  // at the click's end
    EXPECT_DOUBLE_EQ(item("golden_key_turned")->x(), 512 - 275);
    EXPECT_LE(game->keyAndDoor()->x(), game->keyAndDoorEnd());
    EXPECT_EQ(game->keyAndDoor()->parent(), game.get());
    EXPECT_EQ(game->keyAndDoor()->getChildIndex(item("lock_back").get()), 0);
    EXPECT_EQ(game->keyAndDoor()->getChildIndex(item("golden_key_turned").get()), 1);
    EXPECT_EQ(game->keyAndDoor()->getChildIndex(item("lock_front").get()), 2);
    EXPECT_DOUBLE_EQ(item("lock_back")->x(), game->lockBackPlace());
    EXPECT_EQ(t.lightbox, 1);
    EXPECT_EQ(completions(), 1);
}

TEST_F(FixKeyTimelineTest, WithTheSoundOffTheGameCompletesAtTheTurnAndTheLightboxComesFirst) {
    framework::SndMgr::inst().setMuted(true);
    const Timeline t = play(400);
    EXPECT_EQ(t.completed, t.turned);
    EXPECT_EQ(t.lightbox, 1);
    EXPECT_LT(t.grouped, 0);  // paused by the lightbox before the open wait ended
    EXPECT_EQ(completions(), 1);
}

TEST_F(FixKeyScreenTest, AReplayDuringEachWaitGivesTheNextKeyFullWaits) {
    // Seconds after the sixth snap at which to replay: in the lock-in wait, the turn wait and the open wait.
    const double keyIn = 2 + 1 + (game->keyEnd() - item("golden_key")->x()) / FixKeyScreen::KEY_SPEED;
    for (double at : {1.0, keyIn + 0.5, keyIn + 1 + 0.6}) {
        placeAll();
        run(at);
        replay();
        EXPECT_FALSE(game->lockInWaiting() || game->turnWaiting() || game->openWaiting() || game->lockMoving() ||
                     game->keyMoving() || game->keyAndDoorMoving()) << at;
        EXPECT_FALSE(game->waitingForUnlock()) << at;
        EXPECT_TRUE(item("key_shape")->visible()) << at;
        EXPECT_FALSE(item("lock_front")->visible()) << at;
        for (int n = 1; n <= 6; ++n) EXPECT_FALSE(part(n)->isComplete()) << at;
        placeAll();
        run(1.96);
        EXPECT_FALSE(game->lockMoving()) << "the lock-in wait is 2 s again, " << at;
        run(0.08);
        EXPECT_TRUE(game->lockMoving()) << at;
        replay();
    }
    run(5);
    EXPECT_EQ(completions(), 0);  // no stopped click ever completes the game
}

TEST_F(FixKeyScreenTest, AReplayDuringTheFinalSlidePutsTheLockAndKeysBackIntoTheImageLayer) {
    placeAll();
    while (!game->keyAndDoorMoving()) frames(1);
    frames(3);
    ASSERT_TRUE(game->waitingForUnlock());
    replay();
    auto layer = item("key_shape")->parent();
    const int n = layer->numChildren();
    EXPECT_EQ(layer->getChildAt(n - 4), item("lock_back"));
    EXPECT_EQ(layer->getChildAt(n - 3), item("golden_key_turned"));
    EXPECT_EQ(layer->getChildAt(n - 2), item("golden_key"));
    EXPECT_EQ(layer->getChildAt(n - 1), item("lock_front"));
    EXPECT_EQ(game->keyAndDoor()->numChildren(), 0);
    EXPECT_FALSE(game->keyAndDoor()->visible());
    EXPECT_FALSE(item("lock_back")->visible());
    EXPECT_DOUBLE_EQ(item("lock_back")->x(), game->lockBackPlace() + FixKeyScreen::LOCK_OFFSET);
    EXPECT_DOUBLE_EQ(item("lock_front")->x(), game->lockFrontPlace() + FixKeyScreen::LOCK_OFFSET);
    EXPECT_FALSE(item("golden_key")->visible());
    EXPECT_FALSE(item("golden_key_turned")->visible());
    EXPECT_FALSE(framework::SndMgr::inst().isPlaying("unlock"));
    EXPECT_TRUE(framework::SndMgr::inst().isPlaying("music"));
    run(5);
    EXPECT_EQ(completions(), 0);
    // Played again, the whole ending runs once more to the lightbox.
    placeAll();
    run(12);
    EXPECT_EQ(completions(), 1);
    EXPECT_TRUE(game->lightbox());
}

TEST_F(FixKeyScreenTest, TheClickEndingAfterDisposalNeverReachesTheScreen) {
    placeAll();
    while (!game->waitingForUnlock()) frames(1);
    game->dispose();
    run(6);
    EXPECT_EQ(completions(), 0);
}

TEST_F(FixKeyScreenTest, AMissingPictureIsLoggedAndNoGameIsBuilt) {
    game->dispose();
    kit::Log::inst().clear();
    make([](std::string& xml) {
        const auto at = xml.find("<image id=\"target_4\"");
        xml.erase(at, xml.find("/>", at) + 2 - at);
    });
    EXPECT_FALSE(game->built());
    EXPECT_TRUE(game->parts().empty());
    EXPECT_TRUE(kit::Log::inst().contains("FixKeyScreen > missing image: target_4"));
    run(1);
    replay();
    run(1);
}

}  // namespace
}  // namespace story
