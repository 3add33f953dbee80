/*
 * Plays the whole feeding game through touches: the door is tapped, the cat pounces, a treat
 * appears, is dragged to the mouth and eaten, and five meals end the game. The helpers on the
 * fixture form that path, each relying on the state the one before it leaves, so the door must be
 * opened before a treat can be looked for and a meal needs a treat on show. Results are read from
 * the game's accessors and from the log, whose lines show what the cat said. Other tests cut the
 * path short with a replay, or build the screen from an edited description.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "framework/TestAssets.h"
#include "framework/audio/SndMgr.h"
#include "framework/screendata/ScreenData.h"
#include "framework/sprites/Animation.h"
#include "framework/sprites/ClickImg.h"
#include "kit/display/Image.h"
#include "kit/runtime/Log.h"
#include "story/screens/FeedCatScreen.h"
#include "story/screens/ScreenManifest.h"
#include "story/screens/StoryScreenFixture.h"
#include "story/sprites/cat/CatModes.h"

// The cat-feeding game built from the full edition's shipped description, art and sounds, played with touches.
namespace story {
namespace {

namespace fs = std::filesystem;

fs::path builtFull() { return fs::path(POMKINS_BINARY_DIR) / "apps" / "assets_android"; }
const char* const DESCRIPTION = "9_feed_cat_screen.xml";

class FeedCatScreenTest : public storytest::StoryScreenFixture {
protected:
    void SetUp() override {
        StoryScreenFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before going on.
        if (HasFatalFailure()) return;
        if (!useShippedFolders(builtFull(), DESCRIPTION, {"gfx/cat", "audio/cat"}))
            GTEST_SKIP() << "the full assets are not built";
        ScreenManifest::registerScreens();
    }
    void TearDown() override {
        // TearDown also runs after a skipped or failed SetUp, and some tests drop the game
        // themselves, so there may be none. It is disposed while the base fixture's runtime still
        // exists.
        if (game) game->dispose();
        game.reset();
        StoryScreenFixture::TearDown();
    }
    // The shipped description with edit applied, built, one frame run (startScreen).
    void buildGame(const std::function<void(std::string&)>& edit = {}) {
        // The cast gives null when the built screen is of another class. The assertion below then
        // leaves only this helper, not the test that called it.
        game = std::dynamic_pointer_cast<FeedCatScreen>(buildShippedGame(builtFull(), DESCRIPTION, edit));
        ASSERT_TRUE(game);
    }

    const Cat& cat() const { return *game->cat(); }
    // Gives the first visible treat, or null between treats, so callers assert on the result
    // before using it.
    std::shared_ptr<CatTreat> shown() const {
        for (const auto& t : game->treats())
            if (t->visible()) return t;
        return nullptr;
    }
    kit::Point centreOf(const CatTreat& t) const { return t.localToGlobal({26, 26}); }
    void openDoor() {
        const auto& door = game->imageItems().at("door");
        const kit::Rectangle b = door->getBounds(nullptr);
        tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    // The door, the pounce and the first treat.
    void toFirstTreat() {
        openDoor();
        // Slightly more than the one second between the door and the first treat, so rounding of
        // frames cannot leave the treat just short of appearing.
        run(1.05);
        ASSERT_TRUE(shown());
    }
    // Presses the treat on show and lets it go at the point d away from the cat's mouth (no frame between).
    void dropAtMouth(double dx, double dy = 0) {
        auto t = shown();
        ASSERT_TRUE(t);
        auto& touches = runtime->touchProcessor();
        const kit::Point at = centreOf(*t);
        touches.beginTouch(touchId, at.x, at.y);
        // The mouth is read after the press, as the touch itself may change the cat. With no frame
        // between move and release, the frame step's mouth check never sees the finger, so the
        // handling of the release alone decides whether the treat is eaten.
        const kit::Point m = game->cat()->ptMouth();
        touches.moveTouch(touchId, m.x + dx, m.y + dy);
        touches.endTouch(touchId, m.x + dx, m.y + dy);
        // The next press gets a new id, so it is not taken for a continuation of this touch.
        ++touchId;
    }
    // One meal from the treat on show: dropped on the mouth, eaten, the meal's frames.
    void feed() {
        dropAtMouth(0);
        // Long enough for the meal to finish but not for the next treat; callers that want one run
        // about another second.
        run(2.05);
    }
    // Counts log lines that contain the text. The log keeps growing during a test, so the expected
    // numbers are running totals unless the log is cleared.
    int logLines(const std::string& text) const {
        int n = 0;
        for (const auto& line : kit::Log::inst().lines())
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }

    std::shared_ptr<FeedCatScreen> game;
};

TEST_F(FeedCatScreenTest, BuildsAHiddenAngryCatAndFiveHiddenTreatsOfDifferentKindsOnDifferentSpots) {
    buildGame();
    ASSERT_TRUE(game->cat());
    EXPECT_EQ(cat().mode(), CatModes::HIDDEN);
    EXPECT_DOUBLE_EQ(cat().y(), 2.5 * 384);
    EXPECT_TRUE(cat().isEvil);
    ASSERT_EQ(game->treats().size(), 5u);
    std::set<std::string> kinds;
    std::set<std::pair<double, double>> homes;
    for (int i = 0; i < 5; ++i) {
        const auto& t = game->treats()[static_cast<std::size_t>(i)];
        EXPECT_EQ(t->id(), i);
        EXPECT_FALSE(t->visible());
        kinds.insert(t->img()->name());
        homes.insert({t->startPt().x, t->startPt().y});
        // Being on top means holding the last five child indexes: with N children the first treat
        // is at N - 5 and the last at N - 1.
        EXPECT_EQ(game->getChildIndex(t.get()), game->numChildren() - 5 + i) << "treats on top, in creation order";
    }
    // A set drops duplicates, so five entries from five treats prove that no kind is used twice;
    // the same goes for the spots.
    EXPECT_EQ(kinds.size(), 5u);
    EXPECT_EQ(homes.size(), 5u);
    EXPECT_EQ(game->getChildIndex(game->particles().get()), game->getChildIndex(game->cat().get()) + 1);
    const auto& torch = game->imageItems().at("torch_r");
    EXPECT_EQ(torch->parent()->getChildIndex(torch.get()), torch->parent()->numChildren() - 1);
}

TEST_F(FeedCatScreenTest, NothingButTheDoorActsBeforeItAndTheFirstTreatComesASecondAfter) {
    buildGame();
    tap(60, 200);
    tap(400, 300);
    run(6);
    EXPECT_EQ(cat().mode(), CatModes::HIDDEN);
    EXPECT_EQ(game->idleTimer(), 0) << "no idle line is counted before the door";
    EXPECT_EQ(logLines("the cat says"), 0);
    openDoor();
    EXPECT_EQ(logLines("the cat says hiss_3"), 1);
    EXPECT_EQ(cat().mode(), CatModes::RESTORE) << "the door's touch ends on the screen too";
    EXPECT_FALSE(game->imageItems().at("door")->touchable());
    // The pulse may be absent or merely off the juggler; either way it no longer animates the
    // door.
    EXPECT_FALSE(game->doorPulse() && game->screenJuggler()->contains(game->doorPulse().get()));
    // The two runs bracket the one-second wait: nothing at 0.96 s, the treat by 1.04 s.
    run(0.96);
    EXPECT_FALSE(shown());
    run(0.08);
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->id(), game->treats().front()->id());
    EXPECT_DOUBLE_EQ(cat().y(), cat().seatY());
    EXPECT_NEAR(game->imageItems().at("door_glow")->alpha(), 0, 1e-9);
    openDoor();
    run(1.1);
    EXPECT_EQ(logLines("treat offered"), 1) << "the door acts once";
}

TEST_F(FeedCatScreenTest, ADropCloserThanTwentyToTheMouthIsEatenElseTheTreatGoesHome) {
    struct Case {
        double dx, dy;
        bool eaten;
    } cases[] = {{20.001, 0, false}, {0, -25, false}, {19.99, 0, true}};  // exactly 20: the cat's own test
    buildGame();
    toFirstTreat();
    for (const auto& c : cases) {
        auto t = shown();
        ASSERT_TRUE(t);
        const kit::Point home = t->startPt();
        dropAtMouth(c.dx, c.dy);
        if (c.eaten) {
            EXPECT_TRUE(cat().isEating()) << c.dx;
            EXPECT_TRUE(t->isEaten);
            EXPECT_FALSE(t->visible());
            // No frame has run since the drop, so the eaten treat is put back on its spot at once,
            // unlike a missed one, which slides there.
            EXPECT_DOUBLE_EQ(t->x(), home.x);
        } else {
            EXPECT_FALSE(cat().isEating()) << c.dx;
            EXPECT_EQ(game->draggingTreat(), -1);
            EXPECT_TRUE(cat().isEvil);
            EXPECT_EQ(cat().mode(), CatModes::GLANCE) << "idle, glancing at the treat on show";
            run(0.3);
            EXPECT_DOUBLE_EQ(t->x(), home.x) << "slid home";
            EXPECT_TRUE(t->visible());
        }
    }
}

TEST_F(FeedCatScreenTest, AFingerReachingTheMouthFeedsTheCatBeforeItIsLifted) {
    buildGame();
    toFirstTreat();
    auto t = shown();
    auto& touches = runtime->touchProcessor();
    const kit::Point at = centreOf(*t);
    touches.beginTouch(touchId, at.x, at.y);
    frames(1);
    EXPECT_FALSE(cat().isEvil) << "a pressed treat calms the cat";
    const kit::Point m = game->cat()->ptMouth();
    // Ten above the mouth is within the reach of 20, so the next frame starts the meal with the
    // finger still down. The later release must not start a second one or send the treat home.
    touches.moveTouch(touchId, m.x, m.y - 10);
    frames(1);
    EXPECT_TRUE(cat().isEating());
    EXPECT_TRUE(t->isEaten);
    touches.endTouch(touchId, m.x, m.y - 10);
    EXPECT_TRUE(cat().isEating()) << "lifting the finger changes nothing";
    run(2.1);
    EXPECT_FALSE(cat().isEating());
    EXPECT_TRUE(cat().isEvil);
    run(1);
    ASSERT_TRUE(shown());
    EXPECT_NE(shown(), t);
}

TEST_F(FeedCatScreenTest, FiveMealsPutTheCatToSleepOpenTheDoorLightTheTorchesAndCompleteTheGame) {
    buildGame();
    toFirstTreat();
    for (int meal = 0; meal < 5; ++meal) {
        ASSERT_TRUE(shown()) << meal;
        feed();
        // There is no sixth treat to wait for, so after the last meal the checks look at the state
        // right at its end, before the cat has slid away.
        if (meal < 4) run(1.05);
    }
    EXPECT_TRUE(cat().isSleeping());
    EXPECT_TRUE(game->completionPending());
    // A timer of -1 marks the thunder as switched off, which is different from 0, a count that has
    // just started again.
    EXPECT_EQ(game->thunderTimer(), -1);
    EXPECT_DOUBLE_EQ(game->imageItems().at("door")->alpha(), 1);
    for (const char* id : {"flame_l", "flicker_l", "flame_r", "flicker_r"}) EXPECT_TRUE(game->animationItems().at(id)->visible()) << id;
    EXPECT_TRUE(game->touchable());
    run(0.6);
    EXPECT_DOUBLE_EQ(cat().y(), 2.5 * 384) << "slid away";
    // The count is compared with itself because its value here depends on how many frames the
    // meals took.
    const int idle = game->idleTimer();
    run(6);
    EXPECT_EQ(game->idleTimer(), idle) << "no idle line after the end";
    EXPECT_TRUE(game->lightbox());
}

TEST_F(FeedCatScreenTest, TheVoiceSpeaksOneLineAtATimeAndStaysFreeWithoutAChannel) {
    buildGame();
    openDoor();  // "hiss_3"
    EXPECT_TRUE(game->sfxBusy());
    tap(60, 200);  // an angry line asked for while the hiss plays: dropped
    EXPECT_EQ(logLines("the cat says"), 1);
    // The limit of 60 frames turns a line that never reports its end into a failed check instead
    // of a hang.
    for (int i = 0; i < 60 && game->sfxBusy(); ++i) frames(1);
    EXPECT_FALSE(game->sfxBusy()) << "the line's end frees the voice";
    EXPECT_DOUBLE_EQ(game->cat()->head()->tongue()->y(), game->cat()->head()->tongueInY()) << "and closes the mouth";
    tap(60, 200);
    EXPECT_EQ(logLines("the cat says"), 2);
    for (int i = 0; i < 60 && game->sfxBusy(); ++i) frames(1);
    framework::SndMgr::inst().setMuted(true);
    tap(60, 200);
    EXPECT_FALSE(game->sfxBusy()) << "muted: no channel, the voice stays free";
    EXPECT_EQ(logLines("the cat says"), 2);
    // The sound manager is a single shared object, so the mute has to be undone or it would carry
    // over into other tests.
    framework::SndMgr::inst().setMuted(false);
}

TEST_F(FeedCatScreenTest, TheSettingsButtonIsATouchOfTheScreenTooAndOpensThePanelWithoutPausing) {
    buildGame();
    openDoor();
    // The voice has to be free first: while the door's hiss plays, the angry line would be dropped
    // and the count below would stay at 1.
    for (int i = 0; i < 60 && game->sfxBusy(); ++i) frames(1);
    const auto& settings = game->buttonItems().at("settings");
    const kit::Rectangle b = settings->getBounds(nullptr);
    auto& touches = runtime->touchProcessor();
    touches.beginTouch(touchId, b.x + b.width / 2, b.y + b.height / 2);
    // The press lands on the button, yet the cat follows it as it would a press elsewhere on the
    // screen.
    EXPECT_EQ(cat().mode(), CatModes::FOLLOW);
    EXPECT_EQ(logLines("the cat says"), 2) << "an angry line at the settings button";
    touches.endTouch(touchId, b.x + b.width / 2, b.y + b.height / 2);
    ++touchId;
    EXPECT_EQ(cat().mode(), CatModes::RESTORE);
    EXPECT_TRUE(game->settingsPanel() && game->settingsPanel()->parent());
    run(1.1);
    EXPECT_TRUE(shown()) << "the game goes on under the panel";
}

TEST_F(FeedCatScreenTest, IdleLinesAndThunderCountFramesAcrossMealsAndReplays) {
    buildGame();
    EXPECT_EQ(game->idleDelay(), 112);
    EXPECT_EQ(game->thunderDelay(), 250);
    // Building the game has already run a frame, so the count is read here rather than taken to be
    // 0.
    const int thunder = game->thunderTimer();
    frames(10);
    EXPECT_EQ(game->thunderTimer(), thunder + 10);
    // This brings the total to exactly 250, and the timer then reads 0: it starts over on reaching
    // its delay. The idle timer below differs, still showing 112 at its delay and starting over
    // one frame later.
    frames(250 - thunder - 10);
    EXPECT_EQ(game->thunderTimer(), 0);
    openDoor();
    frames(100);
    EXPECT_EQ(game->idleTimer(), 100);
    frames(12);
    EXPECT_EQ(game->idleTimer(), 112);
    frames(1);
    EXPECT_EQ(game->idleTimer(), 0) << "an idle line every 113 counted frames";
    ASSERT_TRUE(shown());
    auto& touches = runtime->touchProcessor();
    const kit::Point at = centreOf(*shown());
    touches.beginTouch(touchId, at.x, at.y);
    frames(20);
    EXPECT_EQ(game->idleTimer(), 0) << "not while a treat is dragged";
    touches.endTouch(touchId, at.x, at.y);
    ++touchId;
    // These frames follow the release, so the count climbs from 0 to 30 and shows that the drag
    // held it back without stopping it for good.
    frames(30);
    game->onReplay(nullptr);
    EXPECT_EQ(game->idleTimer(), 30) << "a replay keeps the count";
}

TEST_F(FeedCatScreenTest, AReplayReordersTheTreatsThatStayTheSameByIdAndDropsAWaitOrAMeal) {
    buildGame();
    std::map<int, std::pair<std::string, kit::Point>> byId;
    // Looked up by id because a replay changes the order of treats(); comparing by position would
    // mix up different treats.
    for (const auto& t : game->treats()) byId[t->id()] = {t->img()->name(), t->startPt()};
    toFirstTreat();
    dropAtMouth(0);
    run(0.5);  // a replay during the meal: the treat comes back uneaten
    ASSERT_TRUE(cat().isEating());
    game->onReplay(nullptr);
    EXPECT_EQ(cat().mode(), CatModes::HIDDEN);
    EXPECT_EQ(cat().head()->eatCounter(), 0);
    for (const auto& t : game->treats()) {
        EXPECT_FALSE(t->isEaten);
        EXPECT_FALSE(t->visible());
        EXPECT_EQ(byId[t->id()].first, t->img()->name());
        EXPECT_DOUBLE_EQ(byId[t->id()].second.x, t->startPt().x);
        EXPECT_DOUBLE_EQ(t->x(), t->startPt().x);
    }
    // Longer than the rest of the meal and the wait after it, so a meal still counting down would
    // have logged its end or offered a treat by now.
    run(3);
    EXPECT_FALSE(shown());
    EXPECT_EQ(logLines("meal over"), 0);
    // The door again, and a replay during the second's wait: no treat until the door once more.
    openDoor();
    run(0.5);
    game->onReplay(nullptr);
    run(2);
    EXPECT_FALSE(shown());
    EXPECT_TRUE(game->imageItems().at("door")->touchable());
    EXPECT_DOUBLE_EQ(game->imageItems().at("door")->alpha(), 0);
    openDoor();
    run(1.05);
    ASSERT_TRUE(shown());
    // The offered treat is the first of the new order, and eating it eats that treat by its id.
    const int id = shown()->id();
    EXPECT_EQ(id, game->treats().front()->id());
    feed();
    // Exactly one treat may be marked. After reordering, a treat's id and its place in the list
    // can differ, so using one for the other would mark the wrong treat.
    for (const auto& t : game->treats()) EXPECT_EQ(t->isEaten, t->id() == id) << t->id();
}

TEST_F(FeedCatScreenTest, AReplayFreesAVoiceWhoseLineWasStoppedAndKeepsAnEndedGameQuiet) {
    buildGame();
    openDoor();
    ASSERT_TRUE(game->sfxBusy());
    framework::SndMgr::inst().stopAllSnd();  // as the background does: no end notice comes
    // The voice is freed by the notice that a line has ended. Without one it stays taken however
    // long the game runs, until the replay below clears it.
    frames(60);
    EXPECT_TRUE(game->sfxBusy());
    game->onReplay(nullptr);
    EXPECT_FALSE(game->sfxBusy());
    openDoor();
    // The log still holds the hiss from before the replay, so 2 means one new line.
    EXPECT_EQ(logLines("the cat says hiss_3"), 2) << "the cat speaks again";
    run(1.05);
    for (int meal = 0; meal < 5; ++meal) {
        feed();
        if (meal < 4) run(1.05);
    }
    ASSERT_EQ(game->thunderTimer(), -1);
    run(1);
    game->onReplay(nullptr);  // during the pending completion
    EXPECT_FALSE(game->completionPending());
    EXPECT_EQ(game->thunderTimer(), -1) << "no periodic thunder after a completed game";
    EXPECT_DOUBLE_EQ(game->imageItems().at("door")->alpha(), 0);
    for (const char* id : {"flame_l", "flicker_l", "flame_r", "flicker_r"}) EXPECT_FALSE(game->animationItems().at(id)->visible()) << id;
    EXPECT_TRUE(game->screenJuggler()->contains(game->doorPulse().get()));
    // Time enough for a completion left pending to show itself; the lightbox staying away proves
    // that the replay cancelled it.
    run(4);
    EXPECT_FALSE(game->lightbox());
}

TEST_F(FeedCatScreenTest, AnEnlargedBackgroundTakesTheDoorGlowTorchesAndFireAlongButNotTheCat) {
    struct Placed {
        double x, y, scale;
    };
    std::map<std::string, Placed> plain;
    const std::vector<std::string> fitted = {"door_glow", "door", "torch_l", "flicker_l", "flame_l",
                                             "torch_r", "flicker_r", "flame_r"};
    // The torch and door parts are spread over two maps, so images are tried first and animations
    // after; at() throws if the id is in neither.
    auto itemOf = [&](const std::string& id) -> std::shared_ptr<kit::DisplayObject> {
        if (game->imageItems().count(id)) return game->imageItems().at(id);
        return game->animationItems().at(id);
    };
    buildGame();
    ASSERT_DOUBLE_EQ(game->background()->scaleX(), 1) << "the room fills the 512 x 384 stage as it is";
    for (const auto& id : fitted) plain[id] = {itemOf(id)->x(), itemOf(id)->y(), itemOf(id)->scaleX()};
    const double catX = cat().x(), seat = cat().seatY();
    for (const auto& [id, p] : plain) EXPECT_DOUBLE_EQ(p.scale, 1) << id;
    // The first game has to be gone before the second is built, as both use the same fixture
    // runtime and the same member.
    game->dispose();
    game.reset();

    // A background picture smaller than the stage (the door's) is enlarged to cover it.
    buildGame([](std::string& xml) { xml.replace(xml.find(">bg_room<"), 9, ">door<").replace(xml.find("atlas=\"bg\" alignh"), 10, "atlas=\"gfx\""); });
    const double s = game->background()->scaleX();
    ASSERT_GT(s, 1);
    for (const auto& id : fitted) {
        const auto item = itemOf(id);
        EXPECT_DOUBLE_EQ(item->scaleX(), s) << id;
        EXPECT_DOUBLE_EQ(item->scaleY(), s) << id;
        // Items scale about the stage's centre (256, 192). With s = 1.5, one at x = 100 would move
        // to 256 - 156 x 1.5 = 22, and one at 256 would stay where it is.
        EXPECT_NEAR(item->x(), 256 + (plain[id].x - 256) * s, 1e-9) << id;
        EXPECT_NEAR(item->y(), 192 + (plain[id].y - 192) * s, 1e-9) << id;
    }
    EXPECT_DOUBLE_EQ(cat().x(), catX);
    EXPECT_DOUBLE_EQ(cat().seatY(), seat);
}

TEST_F(FeedCatScreenTest, ADescriptionWithoutAContractIdBuildsNoGame) {
    struct Case {
        const char* what;
        std::function<void(std::string&)> edit;
    } cases[] = {
        {"no nose", [](std::string& xml) { xml.replace(xml.find("id=\"nose\""), 9, "id=\"nosy\""); }},
        {"no spot", [](std::string& xml) { xml.replace(xml.find("id=\"tc\""), 7, "id=\"tx\""); }},
        {"no background picture",
         [](std::string& xml) {
             const auto from = xml.find("<bg "), to = xml.find("</bg>");
             // The 5 is the length of the closing tag, so the whole element goes, and a plain
             // colour without a picture takes its place.
             xml.replace(from, to + 5 - from, "<bg color=\"0x333333\"/>");
         }},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that the single expected complaint is this build's own.
        kit::Log::inst().clear();
        buildGame(c.edit);
        EXPECT_FALSE(game->cat()) << c.what;
        EXPECT_TRUE(game->treats().empty()) << c.what;
        EXPECT_EQ(logLines("FeedCatScreen initScreen > the description lacks"), 1) << c.what;
        // With no cat and no treats, taps, a replay, running frames and disposal still have to get
        // through without touching what was never made.
        tap(256, 150);
        tap(256, 300);
        game->onReplay(nullptr);
        run(2);
        game->dispose();
        game.reset();
    }
}

TEST_F(FeedCatScreenTest, LayoutModeMakesNoCatAndStopsTheCounters) {
    buildGame([](std::string& xml) { xml.replace(xml.find("layout=\"false\""), 14, "layout=\"true\""); });
    EXPECT_FALSE(game->cat());
    // The screen itself is what the juggler steps, so staying off it is what keeps the thunder
    // count still below.
    EXPECT_FALSE(game->screenJuggler()->contains(game.get()));
    const int thunder = game->thunderTimer();
    openDoor();
    run(2);
    EXPECT_EQ(game->thunderTimer(), thunder);
    EXPECT_FALSE(shown());
    game->onReplay(nullptr);
}

}  // namespace
}  // namespace story
