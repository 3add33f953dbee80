/*
 * Plays the whole maze game on a built screen, using the real description and art but sending the
 * egg's arrival events by hand, so no path has to be dragged. The fixture copies the assets, lets
 * a subclass edit the description, builds the screen and waits for the chicken. The tests then
 * follow one cycle: tap, lay, egg walks in, egg drops into the cup, pause, next lay, with the
 * escape and flight after the third cup. The run times are chosen to fall just before or after a
 * change of state, so they depend on the game's own delays.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "framework/sprites/ClickImg.h"
#include "kit/display/Stage.h"
#include "kit/textures/TextureAtlas.h"
#include "story/screens/FreeChickenScreen.h"
#include "story/screens/ScreenManifest.h"
#include "story/screens/StoryScreenFixture.h"

// The maze game built from the full edition's description, art, chicken and sounds: its flow from the tap on the
// chicken to the flight, the egg's arrivals played through the egg's own events.
namespace story {
namespace {

namespace fs = std::filesystem;

fs::path builtFull() { return fs::path(POMKINS_BINARY_DIR) / "apps" / "assets_android"; }
const char* const DESCRIPTION = "11_free_chicken_screen.xml";

class FreeChickenScreenTest : public storytest::StoryScreenFixture {
protected:
    // Called by SetUp on the description's text before it is written and loaded; the base version
    // leaves the text as it is.
    virtual void edit(std::string&) {}
    void SetUp() override {
        StoryScreenFixture::SetUp();
        // A failed assertion in the base SetUp only returns from that function, so the failure has
        // to be checked here before going on.
        if (HasFatalFailure()) return;
        if (!useShippedFolders(builtFull(), DESCRIPTION, {"gfx/free_chicken", "audio/free_chicken"}))
            GTEST_SKIP() << "the full assets are not built";
        fs::create_directories(fwtest::assetFolder() / "animation");
        for (const char* f : {"chicken.png", "chicken@2x.png", "chicken@4x.png"})
            fs::copy_file(builtFull() / "animation" / f, fwtest::assetFolder() / "animation" / f,
                          fs::copy_options::overwrite_existing);
        std::ifstream in(builtFull() / "screen_xml" / DESCRIPTION);
        std::stringstream text;
        text << in.rdbuf();
        std::string xml = text.str();
        edit(xml);
        fwtest::writeAsset(std::string("screen_xml/") + DESCRIPTION, xml);
        ScreenManifest::registerScreens();
        auto d = std::make_shared<framework::ScreenData>();
        d->synchronousLoadXML(std::string("screen_xml/") + DESCRIPTION);
        game = std::dynamic_pointer_cast<FreeChickenScreen>(build(d, "story.screens."));
        ASSERT_TRUE(game);
        // The chicken appears some frames after the screen is built; the limit of 50 frames turns
        // a missing one into a failure instead of an endless wait.
        for (int i = 0; i < 50 && !game->chicken(); ++i) frames(1);
        ASSERT_TRUE(game->chicken()) << "the chicken's armature was not unpacked";
    }
    void TearDown() override {
        // The game is null when SetUp skipped or failed early, as TearDown still runs then. It is
        // disposed before the base fixture is taken down.
        if (game) game->dispose();
        game.reset();
        StoryScreenFixture::TearDown();
    }

    // Returns null for an unknown id. The callers here use the result unchecked, so the cup and
    // egg_in_cup images must be in the description.
    std::shared_ptr<framework::ClickImg> img(const std::string& id) const {
        auto it = game->imageItems().find(id);
        return it == game->imageItems().end() ? nullptr : it->second;
    }
    // The place of the cup shown, or 0.
    int shownCup() const {
        int shown = 0;
        for (int n = 1; n <= 6; ++n)
            if (img("cup_" + std::to_string(n))->visible()) {
                EXPECT_EQ(shown, 0) << "two cups shown";
                shown = n;
            }
        return shown;
    }
    std::shared_ptr<kit::Texture> cupPicture(int turn) const {
        return game->atlases().at("bg")->getTexture("cup_" + std::to_string(turn));
    }
    void tapChicken() {
        // The bounds are taken in stage coordinates because the tap is given in them; the extra
        // frame lets the tap take effect.
        const kit::Rectangle b = game->chicken()->getBounds(runtime->stage().get());
        tap(b.x + b.width / 2, b.y + b.height / 2);
        frames(1);
    }
    // The egg arrives at the shown cup and jumps in.
    int eggIntoCup() {
        // The cup's number is read first and sent as the data of both events, in the order a real
        // arrival sends them.
        const int n = shownCup();
        game->egg()->dispatchEventWith("onStart", false, n);
        game->egg()->dispatchEventWith("onComplete", false, n);
        return n;
    }
    bool laying() const { return game->chicken()->state() == Chicken::STATE_LAY; }

    std::shared_ptr<FreeChickenScreen> game;
};

TEST_F(FreeChickenScreenTest, ATapLaysTheFirstEggOnlyAndTheOthersComeThreeSecondsAfterEachCup) {
    EXPECT_EQ(shownCup(), 0);
    EXPECT_FALSE(game->egg()->visible());
    tapChicken();
    EXPECT_TRUE(laying());
    run(1.5);  // the lay, then the egg's 0.3-s walk in
    EXPECT_FALSE(laying());
    EXPECT_TRUE(game->egg()->visible());
    EXPECT_NE(shownCup(), 0);
    EXPECT_TRUE(game->maze()->touchEnabled());
    EXPECT_DOUBLE_EQ(game->egg()->x(), game->maze()->startTile()->x());
    tapChicken();  // a second tap lays nothing
    EXPECT_FALSE(laying());

    const int first = eggIntoCup();
    EXPECT_FALSE(game->maze()->touchEnabled());
    EXPECT_TRUE(img("egg_in_cup_" + std::to_string(first))->visible());
    EXPECT_FALSE(game->egg()->visible());
    // These four runs bracket two delays counted from the drop into the cup. At 0.96 s the cup is
    // still shown and at 1.04 s it is gone; at 2.92 s no lay has begun and at 3.04 s one has.
    run(0.96);
    EXPECT_TRUE(img("egg_in_cup_" + std::to_string(first))->visible());
    run(0.08);
    EXPECT_FALSE(img("egg_in_cup_" + std::to_string(first))->visible());
    EXPECT_FALSE(img("cup_" + std::to_string(first))->visible());
    run(1.88);
    EXPECT_FALSE(laying());
    EXPECT_FALSE(game->maze()->touchEnabled());
    run(0.12);
    EXPECT_TRUE(laying());
}

TEST_F(FreeChickenScreenTest, ThreeDifferentPlacesWithTheCupPicturesOfTheirTurnThenTheFlight) {
    std::set<int> places;
    tapChicken();
    for (int turn = 1; turn <= 3; ++turn) {
        run(1.5);
        const int n = shownCup();
        ASSERT_NE(n, 0) << turn;
        places.insert(n);
        // The picture follows the turn, not the place: if the first cup stands at place 5, it
        // still shows picture 1.
        EXPECT_EQ(img("cup_" + std::to_string(n))->texture(), cupPicture(turn)) << turn;
        EXPECT_EQ(game->targetsLeft(), 3 - turn);
        // the egg's target is the cup's dead end
        EXPECT_GE(game->egg()->targetRow(), 0);
        eggIntoCup();
        // After the first two cups 3.05 s leads just into the next lay. After the third, 1.1 s is
        // enough, because the escape begins once the cup has gone.
        run(turn < 3 ? 3.05 : 1.1);
    }
    // A set drops duplicates, so a size of 3 proves that no place was used twice.
    EXPECT_EQ(places.size(), 3u);
    EXPECT_EQ(game->chicken()->state(), Chicken::STATE_ESCAPE);
    EXPECT_FALSE(game->completionPending());
    run(1.2);  // the escape's motion ends: the flight begins
    EXPECT_TRUE(game->flying());
    EXPECT_EQ(game->chicken()->state(), Chicken::STATE_FLY);
    run(1.1);
    EXPECT_FALSE(game->flying());
    EXPECT_NEAR(game->chicken()->x(), 100, 1e-9);
    EXPECT_NEAR(game->chicken()->y(), -100, 1e-9);
    // Completion may still be waiting or may already have opened the lightbox, so either one is
    // accepted.
    EXPECT_TRUE(game->completionPending() || game->lightbox());
    EXPECT_TRUE(progress->isGameCompleted("free_the_chicken"));
}

TEST_F(FreeChickenScreenTest, AReplayInAnyStateWaitsForTheTapAgain) {
    const double startX = game->chicken()->x(), startY = game->chicken()->y();
    struct Case {
        const char* when;
        double after;  // seconds after the egg dropped into its cup (< 0: while the egg walks in)
    } cases[] = {{"while the egg comes", -0.2}, {"with the egg in its cup", 0.5}, {"during the 2-s wait", 2.0}};
    // The cases share one game, so each also shows that the replay before it left the chicken
    // ready for a new tap.
    for (const auto& c : cases) {
        tapChicken();
        if (c.after < 0) {
            // For -0.2 this is 1.0 + 0.2 + 0.05 = 1.25 s after the tap, before the 1.5 s by which
            // the egg has arrived.
            run(1.0 - c.after + 0.05);
        } else {
            run(1.5);
            eggIntoCup();
            run(c.after);
        }
        game->onReplay(nullptr);
        // Five seconds outlast the 3 s between a cup and the next lay, so a delayed step that
        // survived the replay would show up here.
        run(5);
        EXPECT_FALSE(laying()) << c.when;
        EXPECT_EQ(shownCup(), 0) << c.when;
        for (int n = 1; n <= 6; ++n) EXPECT_FALSE(img("egg_in_cup_" + std::to_string(n))->visible()) << c.when;
        EXPECT_FALSE(game->egg()->visible()) << c.when;
        EXPECT_FALSE(game->maze()->touchEnabled()) << c.when;
        EXPECT_FALSE(game->stepPending()) << c.when;
        EXPECT_EQ(game->targetsLeft(), 3) << c.when;
        EXPECT_TRUE(game->chicken()->touchEnabled()) << c.when;
        EXPECT_DOUBLE_EQ(game->chicken()->x(), startX) << c.when;
        EXPECT_DOUBLE_EQ(game->chicken()->y(), startY) << c.when;
    }
}

TEST_F(FreeChickenScreenTest, AReplayDuringTheFlightPutsTheChickenBackAndCompletesNothing) {
    const double startX = game->chicken()->x(), startY = game->chicken()->y();
    tapChicken();
    for (int turn = 1; turn <= 3; ++turn) {
        run(1.5);
        eggIntoCup();
        run(turn < 3 ? 3.05 : 1.1);
    }
    run(1.2);
    ASSERT_TRUE(game->flying());
    // Stops partway through a flight that otherwise ends within 1.1 s; the 2 s after the replay
    // would let a leftover flight finish and complete the game.
    run(0.4);
    game->onReplay(nullptr);
    run(2);
    EXPECT_FALSE(game->flying());
    EXPECT_DOUBLE_EQ(game->chicken()->x(), startX);
    EXPECT_DOUBLE_EQ(game->chicken()->y(), startY);
    EXPECT_FALSE(game->completionPending());
    EXPECT_FALSE(game->lightbox());
    EXPECT_FALSE(progress->isGameCompleted("free_the_chicken"));
    // The chicken may have begun a cluck by now, so both resting states count as being back.
    EXPECT_EQ(game->chicken()->state() == Chicken::STATE_IDLE || game->chicken()->state() == Chicken::STATE_CLUCK,
              true);
}

// With the layout tool on the screen makes no egg and no maze; the chicken still comes, and its lay finds nothing.
class FreeChickenLayoutTest : public FreeChickenScreenTest {
protected:
    void edit(std::string& xml) override {
        const std::string off = "layout=\"false\"";
        // Changes the first match only. The description must contain this exact text, since
        // replace throws std::out_of_range when find returns npos.
        xml.replace(xml.find(off), off.size(), "layout=\"true\"");
    }
};

TEST_F(FreeChickenLayoutTest, ALayStartsNothing) {
    EXPECT_FALSE(game->egg());
    EXPECT_FALSE(game->maze());
    // The lay is started directly, without a tap, and 1.5 s takes it past its end. With no egg to
    // send out, no cup appears and no target is used up.
    game->chicken()->layEgg();
    run(1.5);
    EXPECT_EQ(shownCup(), 0);
    EXPECT_EQ(game->targetsLeft(), 3);
    game->onReplay(nullptr);
    run(0.5);
    EXPECT_TRUE(game->chicken()->touchEnabled());
}

}  // namespace
}  // namespace story
