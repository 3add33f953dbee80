/*
 * Plays the whole planting game by finger, from the screen's description to the lightbox. The
 * fixture writes the assets, makePlant builds and starts the screen, and the drag helpers send
 * touches through the runtime's touch processor. Results are read from the beans, the log, the
 * sounds playing and the saved progress. The log and the sounds outlast a single drop, so tests
 * clear them wherever an earlier line or sound could satisfy a later check. Many checks depend on
 * exact frame counts, at 0.04 s a frame, counted from the end of makePlant.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "framework/app/MainClock.h"
#include "framework/audio/SndMgr.h"
#include "kit/core/Juggler.h"
#include "kit/runtime/Log.h"
#include "story/PKStatics.h"
#include "story/screens/PlantBeanScreen.h"
#include "story/screens/ScreenManifest.h"
#include "story/screens/StoryScreenFixture.h"
#include "story/sprites/plant/DragBean.h"

namespace {

using story::DragBean;
using story::PlantBeanScreen;

// The planting game built from its shipped description, on plain fixture pictures the size of the shipped
// ones (64 x 44 beans, shadow and hollow; 42 x 30 faces) and with its shipped sounds.
class PlantGame : public storytest::StoryScreenFixture {
protected:
    void SetUp() override {
        StoryScreenFixture::SetUp();
        // A fatal failure in the base set-up only returns from that function, so it has to be
        // checked here before going on.
        if (HasFatalFailure()) return;
        writePlantAtlases();
        const std::string made = std::string(POMKINS_BINARY_DIR) + "/assets_made/common/audio/plant/";
        for (const auto& entry : std::filesystem::directory_iterator(made))
            copyFile(entry.path(), "audio/plant/" + entry.path().filename().string());
        // The built description: the build splices the shared items into it.
        std::ifstream in(std::string(POMKINS_BINARY_DIR) + "/apps/assets_android_lite/screen_xml/1_plant_bean_screen.xml");
        std::stringstream text;
        text << in.rdbuf();
        // Kept in memory so that makePlant can write the same description again for each game it
        // builds.
        shipped = text.str();
        story::ScreenManifest::registerScreens();
    }

    // Binary mode keeps the sound files byte for byte; a text stream could change line endings on
    // some platforms.
    static void copyFile(const std::filesystem::path& from, const std::string& to) {
        std::ifstream in(from, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        fwtest::writeAsset(to, bytes.str());
    }

    // Writes one plain 512 x 512 sheet and an atlas whose entries all start at (0, 0). They
    // overlap, which does no harm because only their names and sizes matter to the tests.
    static void writeAtlas(const std::string& path, const std::vector<std::tuple<std::string, int, int>>& textures) {
        kit::Bitmap sheet(512, 512, kit::Rgba{120, 200, 80, 255});
        const std::string png = path + ".png";
        // The empty asset has to come first: savePng then writes the picture over the same path,
        // and the other order would leave an empty file.
        fwtest::writeAsset("gfx/" + png, "");
        ASSERT_TRUE(sheet.savePng((fwtest::assetFolder() / ("gfx/" + png)).string()));
        const std::string file = std::filesystem::path(png).filename().string();
        std::string xml = "<TextureAtlas imagePath=\"" + file + "\">\n";
        for (const auto& [name, w, h] : textures)
            xml += "<SubTexture name=\"" + name + "\" x=\"0\" y=\"0\" width=\"" + std::to_string(w) + "\" height=\"" +
                   std::to_string(h) + "\"/>\n";
        fwtest::writeAsset("gfx/" + path + ".xml", xml + "</TextureAtlas>");
    }
    static void writePlantAtlases() {
        std::vector<std::tuple<std::string, int, int>> gfx = {{"bean_shadow", 64, 44}, {"target", 64, 44},
                                                              {"face_smile", 42, 30},  {"face_giggle", 42, 30},
                                                              {"star", 20, 20}};
        for (int k = 1; k <= 5; ++k) gfx.emplace_back("bean_" + std::to_string(k), 64, 44);
        writeAtlas("plant/gfx", gfx);
        writeAtlas("plant/bg", {{"plant_the_beans_bg", 512, 384}});
    }

    // Returns null when the factory makes something else, so callers must assert the result before
    // using it. The check in here is an EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value.
    std::shared_ptr<PlantBeanScreen> makePlant() {
        fwtest::writeAsset("screen_xml/1_plant_bean_screen.xml", shipped);
        auto d = std::make_shared<framework::ScreenData>();
        d->synchronousLoadXML("screen_xml/1_plant_bean_screen.xml");
        auto game = std::dynamic_pointer_cast<PlantBeanScreen>(build(d, story::ScreenManifest::PACKAGE));
        EXPECT_TRUE(game) << "the factory did not make the planting game";
        // This frame is spent before the caller gets the game, so frame counts in the tests begin
        // after it.
        if (game) frames(1);  // startScreen
        return game;
    }

    // One finger from the bean's place to (x, y) in a few moves, then up.
    void drag(const std::shared_ptr<DragBean>& bean, double x, double y) {
        auto& touches = runtime->touchProcessor();
        // Copied before the touch begins, because the bean's own position changes with each move.
        // Reading the current position also lets a bean be caught in mid-flight.
        const double x0 = bean->x(), y0 = bean->y();
        touches.beginTouch(touchId, x0, y0);
        for (int i = 1; i <= 4; ++i) touches.moveTouch(touchId, x0 + (x - x0) * i / 4, y0 + (y - y0) * i / 4);
        touches.endTouch(touchId, x, y);
        ++touchId;
    }
    // Drops a bean on the hollow that belongs to owner. Passing the same bean twice is a right
    // drop, two different beans a wrong one.
    void dragHome(const std::shared_ptr<DragBean>& bean, const std::shared_ptr<DragBean>& owner) {
        drag(bean, owner->target()->x(), owner->target()->y());
    }
    static bool playing(const std::string& id) { return framework::SndMgr::inst().isPlaying(id); }
    // Matches a whole log line, not part of one.
    static bool logged(const std::string& line) {
        const auto& lines = kit::Log::inst().lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Compares exactly, so a bean that is nearly home or still flying does not count.
    static bool atStart(const DragBean& b) {
        return b.x() == b.startX() && b.y() == b.startY() && b.scale() == 1 && b.shadow()->visible() &&
               !b.isComplete();
    }

    std::string shipped;
};

// Positions and sizes are gathered in sets, so the beans may be dealt out in any order but no
// place may be used twice: a duplicate would leave fewer than five entries.
TEST_F(PlantGame, BeansInARowAndHollowsInAZigZagOnEveryStageWidth) {
    struct Case {
        int w, h;
    } cases[] = {{512, 384}, {683, 384}};
    for (const auto& c : cases) {
        fwtest::setStage(c.w, c.h, 1);
        auto game = makePlant();
        ASSERT_TRUE(game);
        const double w = c.w, h = c.h;
        std::set<double> xs, scales;
        std::set<std::pair<double, double>> hollows;
        for (const auto& b : game->beans()) {
            EXPECT_TRUE(b->visible());
            EXPECT_DOUBLE_EQ(b->y(), 0.2 * h);
            // Rounding to a thousandth makes values that differ only in the last floating-point
            // digits count as one set entry.
            xs.insert(std::round(b->x() / (w / 6) * 1000) / 1000);
            scales.insert(b->inner()->scale());
            EXPECT_TRUE(b->target()->visible());
            hollows.emplace(std::round(b->target()->x() * 1000) / 1000, std::round(b->target()->y() * 1000) / 1000);
            EXPECT_EQ(b->parent(), game->beans().front()->parent());
        }
        EXPECT_EQ(xs, (std::set<double>{1, 2, 3, 4, 5})) << c.w;
        EXPECT_EQ(scales, (std::set<double>{0.6, 0.7, 0.8, 0.9, 1})) << c.w;
        // On a 512-wide stage the step is (512 - 85.33) / 6 = 71.11, so the hollows run from x =
        // 113.78 to 398.22. Odd places lie at 0.65 * 384 = 249.6 and even ones at 312.
        const double step = (w - w / 6) / 6;
        std::set<std::pair<double, double>> places;
        for (int k = 1; k <= 5; ++k)
            places.emplace(std::round((w / 12 + k * step) * 1000) / 1000,
                           std::round((k % 2 ? 0.65 : 0.8125) * h * 1000) / 1000);
        EXPECT_EQ(hollows, places) << c.w;
        // The beans lie above everything the description built (and the star emitter).
        EXPECT_EQ(game->getChildIndex(game->beans().front()->parent()), game->numChildren() - 1);
        game->dispose();
    }
    // The stage size is shared state, so it goes back to the usual one for the tests that follow.
    fwtest::setStage(512, 384, 1);
}

TEST_F(PlantGame, EveryBeanInItsHollowCountsUpThenTheLightboxFollows) {
    auto game = makePlant();
    ASSERT_TRUE(game);
    const auto& beans = game->beans();
    // In an order other than bean 1 to 5: the chime counts placed beans.
    const int order[] = {3, 0, 4, 1, 2};
    for (int n = 1; n <= 5; ++n) {
        const auto& bean = beans[order[n - 1]];
        dragHome(bean, bean);
        EXPECT_TRUE(bean->isComplete()) << n;
        EXPECT_TRUE(playing("correct_" + std::to_string(n))) << n;
        EXPECT_DOUBLE_EQ(bean->scale(), 0.9);
        EXPECT_FALSE(bean->shadow()->visible());
        EXPECT_TRUE(bean->isShaking());
        ASSERT_TRUE(game->particles());
        EXPECT_EQ(game->particles()->parent(), bean->parent());  // the burst comes from behind the bean
        EXPECT_LT(bean->parent()->getChildIndex(game->particles().get()), bean->parent()->getChildIndex(bean.get()));
        EXPECT_EQ(game->placedCount(), n);
        // No time may pass after the fifth bean, because the checks below describe the moment of
        // the last drop and the frame counts start from it.
        if (n < 5) frames(3);
    }
    EXPECT_TRUE(logged("game over!"));
    EXPECT_TRUE(playing("complete"));
    for (const auto& b : beans) EXPECT_FALSE(b->touchable());
    EXPECT_FALSE(progress->isGameCompleted(story::PKStatics::SCREEN_PLANT));
    // Completion is delayed by about a second. At 23 frames nothing is saved; at 26 the game is
    // completed and the next one unlocked, with completionPending true only in the short gap
    // before the lightbox; at 29 frames (1.16 s) the lightbox is up.
    frames(23);  // 0.92 s
    EXPECT_FALSE(game->completionPending());
    EXPECT_FALSE(progress->isGameCompleted(story::PKStatics::SCREEN_PLANT));
    frames(3);  // 1.04 s: completed, the lightbox 0.1 s later
    EXPECT_TRUE(game->completionPending());
    EXPECT_TRUE(progress->isGameCompleted(story::PKStatics::SCREEN_PLANT));
    EXPECT_TRUE(progress->isGameUnlocked(story::PKStatics::SCREEN_WATER));
    EXPECT_FALSE(game->lightbox());
    frames(3);
    EXPECT_TRUE(game->lightbox());
    EXPECT_TRUE(playing("win"));
}

// Covers drops on an empty hollow, on a filled one and on open ground. The table uses indexes from
// 0 while the log names beans from 1, so index 4 on index 0 reads as bean 5 hitting bean 1.
TEST_F(PlantGame, WrongAndMissedDropsFlyHome) {
    auto game = makePlant();
    ASSERT_TRUE(game);
    const auto& beans = game->beans();
    dragHome(beans[1], beans[1]);  // bean 2 planted: its hollow still counts as another bean's
    struct Case {
        int bean;                 // index into beans
        int onto;                 // whose hollow, or -1 for open ground
        const char* sound;
        const char* line;
    } cases[] = {{0, 1, "wrong", "BEAN 1 HIT BEAN 2!"}, {0, 2, "wrong", "BEAN 1 HIT BEAN 3!"},
                 {4, 0, "wrong", "BEAN 5 HIT BEAN 1!"}, {0, -1, "miss", nullptr}, {3, -1, "miss", nullptr}};
    for (const auto& c : cases) {
        // Without clearing, a sound or line left from the case before could pass for this one's.
        kit::Log::inst().clear();
        framework::SndMgr::inst().stopAllSnd();
        const auto& bean = beans[c.bean];
        if (c.onto >= 0)
            dragHome(bean, beans[c.onto]);
        else
            drag(bean, 256, 20);  // the sky: no hollow near
        EXPECT_FALSE(bean->isComplete());
        EXPECT_TRUE(playing(c.sound)) << c.sound;
        if (c.line) {
            EXPECT_TRUE(logged(c.line)) << c.line;
        }
        // At most a quarter second home from anywhere on the stage.
        run(0.28);
        EXPECT_TRUE(atStart(*bean)) << c.bean;
    }
    EXPECT_EQ(game->placedCount(), 1);
    EXPECT_TRUE(beans[1]->isComplete());
}

// The chime number is the count of beans now planted, not of right drops made. Two are planted,
// one is lifted and missed, so the count falls to 1 and the next right drop plays correct_2 again.
TEST_F(PlantGame, PickingUpAPlantedBeanLowersTheCount) {
    auto game = makePlant();
    ASSERT_TRUE(game);
    const auto& beans = game->beans();
    dragHome(beans[0], beans[0]);
    dragHome(beans[1], beans[1]);
    EXPECT_TRUE(playing("correct_2"));
    drag(beans[1], 256, 20);
    EXPECT_FALSE(beans[1]->isComplete());
    EXPECT_TRUE(playing("miss"));
    run(0.3);
    // Silences the earlier correct_2, so the check below can only hear the new one.
    framework::SndMgr::inst().stopAllSnd();
    dragHome(beans[2], beans[2]);
    EXPECT_TRUE(playing("correct_2"));
    EXPECT_FALSE(playing("correct_3"));
}

// Caught on its way home and dropped in its hollow, a bean stays planted.
TEST_F(PlantGame, BeanCaughtInItsFlightHomeStaysWhereItIsPlanted) {
    auto game = makePlant();
    ASSERT_TRUE(game);
    auto bean = game->beans()[0];
    drag(bean, 500, 370);
    // A single frame leaves the bean in the air, so the next drag picks it up partway home.
    frames(1);
    ASSERT_FALSE(atStart(*bean));
    dragHome(bean, bean);
    ASSERT_TRUE(bean->isComplete());
    // Twice the time of the longest flight seen here, enough for a leftover tween to show itself.
    run(0.5);
    EXPECT_DOUBLE_EQ(bean->x(), bean->target()->x());
    EXPECT_DOUBLE_EQ(bean->y(), bean->target()->y());
}

TEST_F(PlantGame, EveryBeanGigglesAtTheStartThenOneEveryFiveIdleSeconds) {
    auto game = makePlant();
    ASSERT_TRUE(game);
    const auto& beans = game->beans();
    auto shakingNow = [&] {
        std::vector<const DragBean*> out;
        for (const auto& b : beans)
            if (b->isShaking()) out.push_back(b.get());
        return out;
    };
    // Start-up: 0.5 s to 0.9 s, one bean each 0.1 s, all five.
    std::vector<const DragBean*> started;
    // Steps n frames and adds each bean at its first shake, which keeps the order they started in.
    // A shake lasts longer than the 0.1 s between beans, so several shake at once and repeats must
    // be skipped.
    auto collect = [&](std::vector<const DragBean*>& into, int n) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            for (const auto* b : shakingNow())
                if (std::find(into.begin(), into.end(), b) == into.end()) into.push_back(b);
        }
    };
    // 11 frames are 0.44 s, just short of the first giggle; the 14 after them reach 1 s, by when
    // all five have begun.
    collect(started, 11);
    EXPECT_TRUE(started.empty());  // nothing before 0.5 s
    collect(started, 14);
    EXPECT_EQ(started.size(), 5u);
    // Every 125 frames from the start a hint: the five beans in turn before any repeats.
    frames(125 - 25 - 1);
    EXPECT_TRUE(shakingNow().empty());
    std::vector<const DragBean*> hinted;
    for (int hint = 0; hint < 5; ++hint) {
        // With the single frame after it this makes 125 frames, or 5 s, from one hint to the next.
        if (hint > 0) frames(124);
        frames(1);
        auto now = shakingNow();
        ASSERT_EQ(now.size(), 1u) << hint;
        hinted.push_back(now.front());
    }
    EXPECT_EQ(std::set<const DragBean*>(hinted.begin(), hinted.end()).size(), 5u);
    EXPECT_EQ(hinted, started);  // the same idle order as at the start
    // A touch starts the idle count again.
    frames(100);
    auto& touches = runtime->touchProcessor();
    framework::SndMgr::inst().stopAllSnd();
    touches.beginTouch(99, beans[0]->x(), beans[0]->y());
    EXPECT_TRUE(playing("press"));  // and a giggle with it
    int giggles = 0;
    // Just one of the eight giggle sounds may play, whichever it is.
    for (int n = 1; n <= 8; ++n) giggles += playing("giggle" + std::to_string(n)) ? 1 : 0;
    EXPECT_EQ(giggles, 1);
    touches.endTouch(99, beans[0]->x(), beans[0]->y());
    frames(124);
    EXPECT_TRUE(shakingNow().empty());
    frames(1);
    EXPECT_EQ(shakingNow().size(), 1u);
}

TEST_F(PlantGame, ReplayMidGameSendsEveryBeanHomeAtOnce) {
    auto game = makePlant();
    ASSERT_TRUE(game);
    const auto& beans = game->beans();
    dragHome(beans[0], beans[0]);
    dragHome(beans[1], beans[1]);
    drag(beans[2], 256, 20);  // flying home
    drag(beans[3], 480, 360);
    // One frame on, two beans are planted, two are in flight and one is untouched, so replay meets
    // a bean in each state.
    frames(1);
    std::vector<std::pair<double, double>> hollows;
    for (const auto& b : beans) hollows.emplace_back(b->target()->x(), b->target()->y());
    game->onReplay(nullptr);
    EXPECT_TRUE(logged("onReplay - PlantBeanScreen"));
    // Checked before any time passes: replay puts the beans home directly and does not fly them
    // there.
    for (const auto& b : beans) {
        EXPECT_TRUE(atStart(*b)) << b->index;
        EXPECT_TRUE(b->touchable());
    }
    // Gives a flight begun before the replay time to move a bean again, which must not happen.
    run(0.5);
    for (std::size_t i = 0; i < beans.size(); ++i) {
        EXPECT_TRUE(atStart(*beans[i]));
        EXPECT_EQ(hollows[i], std::make_pair(beans[i]->target()->x(), beans[i]->target()->y()));  // not drawn again
    }
    dragHome(beans[4], beans[4]);
    // The chime starts again at 1, so replay has also cleared the count of planted beans.
    EXPECT_TRUE(playing("correct_1"));
}

TEST_F(PlantGame, ReplayWhileTheCompletionIsPendingShowsNoLightbox) {
    struct Case {
        double after;  // seconds from the last bean to the replay
    } cases[] = {{0.5}, {1.05}};  // before the completion, and between it and the lightbox
    for (const auto& c : cases) {
        auto game = makePlant();
        ASSERT_TRUE(game);
        const auto& beans = game->beans();
        for (const auto& b : beans) dragHome(b, b);
        ASSERT_TRUE(logged("game over!"));
        run(c.after);
        game->onReplay(nullptr);
        // Runs well past both delays, so a completion or lightbox still waiting on the clock would
        // appear.
        run(2);
        EXPECT_FALSE(game->lightbox()) << c.after;
        for (const auto& b : beans) {
            EXPECT_TRUE(atStart(*b));
            EXPECT_TRUE(b->touchable());
        }
        // Hints and star bursts go on working.
        int shaking = 0;
        // 130 frames are more than the 125 between hints, so at least one hint must fall inside
        // them.
        for (int i = 0; i < 130; ++i) {
            frames(1);
            for (const auto& b : beans) shaking += b->isShaking() ? 1 : 0;
        }
        EXPECT_GT(shaking, 0) << c.after;
        dragHome(beans[0], beans[0]);
        EXPECT_TRUE(beans[0]->isComplete());
        EXPECT_TRUE(game->particles()->isEmitting());
        game->dispose();
        // Drops the old "game over!" line, so the next case has to log its own.
        kit::Log::inst().clear();
    }
}

TEST_F(PlantGame, DisposedTwiceAndNothingRunsAfterwards) {
    auto game = makePlant();
    ASSERT_TRUE(game);
    // A copy of the pointer, not a reference into the list: disposing the game empties the list,
    // and the bean must still be there to ask.
    auto bean = game->beans()[0];
    drag(bean, 256, 20);
    game->dispose();
    game->dispose();
    EXPECT_TRUE(game->beans().empty());
    EXPECT_TRUE(bean->isDisposed());
    // Longer than the 5 s between hints, so a hint timer or flight left on the clock would run
    // against the disposed game.
    run(7);
}

}  // namespace
