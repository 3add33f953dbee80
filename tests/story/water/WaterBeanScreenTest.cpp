/*
 * The tests build the whole watering screen from its XML description and play it through simulated
 * touches and stepped frames. A touch on the can starts the stream, the splash fills the tunnel
 * whose hole it meets, and five full tunnels end the game with a drain, swelling beans and one
 * recorded completion. Other tests fill tunnels directly, replay or dispose of the screen midway,
 * or edit the XML before it is built. The screen keeps the tunnels' bounds in a static, so each
 * one is expected to clear it on disposal.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/audio/SndMgr.h"
#include "framework/sprites/Animation.h"
#include "kit/core/Juggler.h"
#include "kit/display/MaskedContainer.h"
#include "story/screens/StoryScreenFixture.h"
#include "story/screens/WaterBeanScreen.h"
#include "story/sprites/water/TunnelData.h"
#include "story/sprites/water/WaterBean.h"
#include "story/sprites/water/WaterTunnel.h"
#include "story/sprites/water/WateringCan.h"

using story::WaterBeanScreen;

namespace {

namespace fs = std::filesystem;

// The shipped watering description with its built pictures and sounds, on the story fixture's shared atlases.
class WaterScreen : public storytest::StoryScreenFixture {
protected:
    // A fatal failure in the base set-up returns from that function alone, so it is checked here
    // before going on. A skip also leaves this function, and the test body is then not run.
    void SetUp() override {
        StoryScreenFixture::SetUp();
        if (HasFatalFailure()) return;
        if (!useBuiltGame("2_water_bean_screen.xml", {"gfx/water", "audio/water"})) GTEST_SKIP() << "not built";
        framework::ScreenFactory::registerClass<WaterBeanScreen>("story.screens.WaterBeanScreen");
    }

    // The edit callback can change the XML text before the screen is built from it. The check here
    // is non-fatal because a fatal one cannot be used in a function that returns a value, so
    // callers assert the result themselves.
    std::shared_ptr<WaterBeanScreen> makeWater(const std::function<void(std::string&)>& edit = {}) {
        auto screen = std::dynamic_pointer_cast<WaterBeanScreen>(buildBuiltGame("2_water_bean_screen.xml", "water_beans.xml", edit));
        EXPECT_TRUE(screen);
        return screen;
    }

    // Where the finger goes (the can held by its centre) so the splash lands on tunnel id's hole.
    static double fingerOver(int id) { return story::TunnelData::getTunnelData(id)->front().x - 92; }

    void hold(double x, double y) {
        runtime->touchProcessor().beginTouch(touchId, x, y);
    }
    void moveTo(double x, double y) { runtime->touchProcessor().moveTouch(touchId, x, y); }
    // Ends the current touch and moves on to a new id, so the next hold counts as a separate
    // finger. Calls to hold and letGo have to be paired.
    void letGo(double x, double y) {
        runtime->touchProcessor().endTouch(touchId, x, y);
        ++touchId;
    }
    int logCount(const std::string& part) const {
        int n = 0;
        for (const auto& line : kit::Log::inst().lines())
            if (line.find(part) != std::string::npos) ++n;
        return n;
    }
    int completions() const {
        const std::string text = analyticsText();
        int n = 0;
        // Resuming one character further on counts each occurrence once and ends when nothing more
        // is found.
        for (auto at = text.find("Game Completed"); at != std::string::npos; at = text.find("Game Completed", at + 1))
            ++n;
        return n;
    }
    static std::shared_ptr<framework::Animation> anim(const WaterBeanScreen& s, const char* id) {
        return s.animationItems().at(id);
    }
};

}  // namespace

TEST_F(WaterScreen, BuildsTunnelsBeneathEveryPictureWithBeansAndTheCanOnTop) {
    auto s = makeWater();
    ASSERT_TRUE(s);
    ASSERT_EQ(s->tunnels().size(), 5u);
    ASSERT_EQ(s->beans().size(), 5u);
    ASSERT_TRUE(s->wateringCan());
    auto* layer = s->wateringCan()->parent();
    ASSERT_TRUE(layer);
    for (int id = 0; id < 5; ++id) {
        const auto& container = s->tunnels()[static_cast<std::size_t>(id)]->container();
        ASSERT_TRUE(container) << id;
        // Tunnel 0 is expected at index 4 and tunnel 4 at index 0, which leaves the pictures above
        // all five.
        EXPECT_EQ(layer->getChildIndex(container.get()), 4 - id) << "tunnel 4 ends lowest";
        EXPECT_DOUBLE_EQ(container->y(), 152) << id;
        EXPECT_DOUBLE_EQ(container->x(), 0) << id;
    }
    // Index -1 is the last child, so the can is drawn over the beans; the last bean comes directly
    // below it.
    EXPECT_EQ(layer->getChildAt(-1), s->wateringCan());
    EXPECT_EQ(layer->getChildIndex(s->beans().back().get()), layer->numChildren() - 2);
    EXPECT_DOUBLE_EQ(s->wateringCan()->x(), 68);
    EXPECT_DOUBLE_EQ(s->wateringCan()->y(), 98);
    EXPECT_FALSE(anim(*s, "spout")->visible());
    EXPECT_FALSE(anim(*s, "splash")->visible());
    EXPECT_DOUBLE_EQ(anim(*s, "splash")->pivotX(), anim(*s, "splash")->width() / 2);
    EXPECT_TRUE(story::WaterTunnel::rect.has_value());
}

TEST_F(WaterScreen, HoldingTheCanPoursAndTheStreamHangsFromTheSpoutToTheGrass) {
    auto s = makeWater();
    ASSERT_TRUE(s);
    hold(68, 98);
    EXPECT_TRUE(s->dragging());
    EXPECT_TRUE(framework::SndMgr::inst().isPlaying("water_loop"));
    auto spout = anim(*s, "spout");
    auto splash = anim(*s, "splash");
    EXPECT_TRUE(spout->visible());
    EXPECT_TRUE(splash->playing);
    // No frame runs between the touch and this move. The can's starting place would put the splash
    // at 68 + 92 = 160, just 19.6875 from tunnel 0's hole at 140.3125 and so inside the 20-unit
    // window, yet tunnel 0 must still be dry below.
    moveTo(fingerOver(1), 70);
    frames(30);
    const double canY = s->wateringCan()->y();
    EXPECT_DOUBLE_EQ(splash->x(), s->wateringCan()->splashX());
    EXPECT_DOUBLE_EQ(splash->y(), 138) << "the splash stays on the grass";
    // The frames' line 22 stays at the spout's tip and the stream reaches 10 units into the splash.
    EXPECT_NEAR(spout->y() + 22 * spout->scaleY(), canY + 11, 0.01);
    EXPECT_NEAR(spout->y() + spout->height(), 148, 1e-6);
    EXPECT_GT(s->tunnels()[1]->waterPos(), 0);
    for (int other : {0, 2, 3, 4}) EXPECT_EQ(s->tunnels()[static_cast<std::size_t>(other)]->waterPos(), 0) << other;
    letGo(fingerOver(1), 70);
    EXPECT_FALSE(s->dragging());
    EXPECT_FALSE(spout->visible());
    const int reached = s->tunnels()[1]->waterPos();
    frames(20);
    EXPECT_EQ(s->tunnels()[1]->waterPos(), reached) << "the water stays where it reached";
}

TEST_F(WaterScreen, FillingEveryCavityMakesTheBeansSingThenDrainsAndCompletesOnce) {
    auto s = makeWater();
    ASSERT_TRUE(s);
    for (int id = 0; id < 5; ++id) {
        // The can keeps its x from the previous tunnel but rests at y 98 again, so that is where
        // it must be picked up.
        hold(s->wateringCan()->x(), 98);
        moveTo(fingerOver(id), 80);
        // A frame is 0.04 s, so this is 76 * 0.04 = 3.04 s.
        frames(76);  // a little over 3 s of pouring
        letGo(fingerOver(id), 80);
        EXPECT_TRUE(s->tunnels()[static_cast<std::size_t>(id)]->isFull()) << id;
        frames(13);  // the cavity fades in
        // The fifth full tunnel starts the drain, so the last cavity's alpha is not checked here.
        if (id < 4) {
            EXPECT_DOUBLE_EQ(s->tunnels()[static_cast<std::size_t>(id)]->cavity()->alpha(), 1) << id;
        }
        EXPECT_TRUE(framework::SndMgr::inst().isPlaying("bean_" + std::to_string(id + 1))) << id;
    }
    EXPECT_TRUE(s->gameOver());
    EXPECT_FALSE(s->wateringCan()->touchable());
    EXPECT_TRUE(framework::SndMgr::inst().isPlaying("water_drain"));
    EXPECT_EQ(completions(), 0);
    // Completion is recorded after the drain, not when the last tunnel fills. The 2.2 s also cover
    // the beans' two-second swelling to 1.25.
    run(2.2);
    EXPECT_EQ(completions(), 1);
    // 148 is the index of a path's last point.
    for (const auto& t : s->tunnels()) EXPECT_EQ(t->pos(), 148);
    for (const auto& b : s->beans()) EXPECT_DOUBLE_EQ(b->scaleX(), 1.25);
    EXPECT_TRUE(s->lightbox());
    EXPECT_TRUE(progress->isGameCompleted("water_beans"));
    EXPECT_TRUE(progress->isGameUnlocked("grow_bean"));
}

TEST_F(WaterScreen, TwoCavitiesFinishingTogetherEndTheGameOnce) {
    auto s = makeWater();
    ASSERT_TRUE(s);
    // move(3) fills a tunnel without using the can, which lets the test choose exactly when each
    // one finishes.
    for (int id = 0; id < 3; ++id) s->tunnels()[static_cast<std::size_t>(id)]->move(3);
    run(0.6);
    s->tunnels()[3]->move(3);
    // Two frames put the last two fades 0.08 s apart, well inside one fade, so the second finishes
    // when the ending has already begun.
    frames(2);
    s->tunnels()[4]->move(3);  // both fade in within the same half-second: both count five full tunnels
    run(0.6);
    EXPECT_TRUE(s->gameOver());
    run(2.5);
    EXPECT_EQ(completions(), 1);
    EXPECT_EQ(logCount("water_drain"), 0) << "no missing-sound lines";

    // A replay starts a new game, which ends again once.
    s->onReplayLB(nullptr);
    // Gives the reset time to settle before the new game's starting state is checked.
    run(1);
    EXPECT_FALSE(s->gameOver());
    for (const auto& t : s->tunnels()) EXPECT_EQ(t->waterPos(), 0);
    for (const auto& b : s->beans()) EXPECT_DOUBLE_EQ(b->scaleX(), 1);
    EXPECT_TRUE(s->wateringCan()->touchable());
    for (const auto& t : s->tunnels()) t->move(3);
    run(3);
    // The analytics text still holds the first game's entry, so one more ending makes two.
    EXPECT_EQ(completions(), 2);
}

TEST_F(WaterScreen, AReplayWhileTheCanIsHeldPutsItDownFirst) {
    auto s = makeWater();
    ASSERT_TRUE(s);
    hold(68, 98);
    moveTo(fingerOver(2), 60);
    frames(40);
    ASSERT_GT(s->tunnels()[2]->waterPos(), 0);
    const double canX = s->wateringCan()->x();
    s->onReplayLB(nullptr);  // as on a return from the background
    EXPECT_FALSE(s->dragging());
    EXPECT_FALSE(s->wateringCan()->held());
    EXPECT_DOUBLE_EQ(s->wateringCan()->y(), 98);
    EXPECT_DOUBLE_EQ(s->wateringCan()->can()->rotation(), 0);
    EXPECT_FALSE(anim(*s, "spout")->visible());
    EXPECT_FALSE(anim(*s, "splash")->visible());
    // If the replay left the pouring active, these 1.6 s over hole 2 would put water back into the
    // tunnel.
    frames(40);
    EXPECT_EQ(s->tunnels()[2]->waterPos(), 0) << "nothing pours into the emptied tunnels";
    // The old touch is still down here. Its moves must be ignored until it ends and a new touch
    // begins.
    moveTo(fingerOver(4), 60);  // the same finger no longer drags the can
    frames(5);
    EXPECT_DOUBLE_EQ(s->wateringCan()->x(), canX);
    letGo(fingerOver(4), 60);
    hold(canX, 98);  // a new touch picks it up again where it was put down
    EXPECT_TRUE(s->dragging());
    letGo(canX, 98);
}

TEST_F(WaterScreen, InLayoutModeOnlyTheBeansAreMadeAndTheRestIsSkipped) {
    auto s = makeWater([](std::string& xml) {
        auto at = xml.find("layout=\"false\"");
        ASSERT_NE(at, std::string::npos);
        // The searched text, quotes included, is 14 characters long, and exactly that many are
        // replaced.
        xml.replace(at, 14, "layout=\"true\"");
    });
    ASSERT_TRUE(s);
    EXPECT_EQ(s->beans().size(), 5u);
    EXPECT_TRUE(s->tunnels().empty());
    EXPECT_FALSE(s->wateringCan());
    s->beans()[0]->jiggle();
    // 300 frames are 12 s. Nothing running in that time, nor the replay and the two disposals
    // after it, may rely on the can or tunnels, which do not exist in this mode.
    frames(300);  // no idle prompt, no watering
    s->onReplayLB(nullptr);
    frames(2);
    s->dispose();
    s->dispose();
}

TEST_F(WaterScreen, OnEveryStageThePlayableItemsAreInsideAndTheGrassAndHolesKeepToTheTunnels) {
    struct Case {
        int w, h;
        const char* grassWidth;  // the description's w for the grass; "" : the picture's own 512
        double scale;            // the scene's scale on the stage; 0: below 1
    } cases[] = {
        {512, 384, "w=\"800\" ", 1}, {683, 384, "", 1},         {683, 384, "w=\"800\" ", 1},
        {800, 450, "w=\"800\" ", 1}, {480, 270, "w=\"800\" ", 0}, {609, 282, "w=\"800\" ", 0},
        {768, 1024, "w=\"800\" ", 1}, {640, 480, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " grass " + c.grassWidth);
        // The stage is set before the screen is built, because the scene's scale and layout are
        // worked out for that size.
        fwtest::setStage(c.w, c.h, 1);
        auto s = makeWater([&](std::string& xml) {
            auto at = xml.find("w=\"800\" ");
            ASSERT_NE(at, std::string::npos);
            // Replaces the 8 characters of the width attribute and its trailing blank. An empty
            // replacement removes the attribute altogether.
            xml.replace(at, 8, c.grassWidth);
        });
        ASSERT_TRUE(s);
        if (c.scale > 0) EXPECT_NEAR(s->sceneScale(), c.scale, 1e-9);
        else EXPECT_LT(s->sceneScale(), 1);
        const kit::DisplayObject* stage = s.get();  // the screen spans the stage from its top-left corner
        // Bounds are taken in the screen's own space, so the scene's scale and offset are
        // included. The small margin allows for rounding in those conversions.
        auto inside = [&](const std::string& what, const kit::Rectangle& b) {
            EXPECT_TRUE(b.x >= -1e-6 && b.y >= -1e-6 && b.right() <= c.w + 1e-6 && b.bottom() <= c.h + 1e-6)
                << what << " at " << b.x << ", " << b.y << " to " << b.right() << ", " << b.bottom();
        };
        inside("the can", s->wateringCan()->getBounds(stage));
        for (int k = 1; k <= 5; ++k) {
            const std::string n = std::to_string(k);
            for (const std::string& id : {"bean_" + n, "bean_water_" + n, "hole_" + n})
                inside(id, s->imageItems().at(id)->getBounds(stage));
            // the hole stays over its tunnel's first point
            const auto& hole = s->imageItems().at("hole_" + n);
            // Picture names count from 1 and tunnel ids from 0, hence k - 1. The path's x is
            // relative to the tunnels' rectangle, so its left edge is added before comparing with
            // the middle of the hole.
            EXPECT_NEAR(hole->x() + hole->width() / 2,
                        story::WaterTunnel::rect->x + story::TunnelData::getTunnelData(k - 1)->front().x, 0.5);
        }
        const kit::Rectangle grass = s->imageItems().at("grass")->getBounds(stage);
        // The grass must reach both sides even when its own 512 units are narrower than the stage,
        // as in the 683 and 640 wide cases without a width.
        EXPECT_LE(grass.x, 0);
        EXPECT_GE(grass.right(), c.w);
        s->dispose();
    }
    // The stage size outlives this test, so the usual 512 by 384 is put back for those that
    // follow.
    fwtest::setStage(512, 384, 1);
}

TEST_F(WaterScreen, DisposalClearsTheTunnelsBoundsAndStopsTheIdlePrompt) {
    auto s = makeWater();
    ASSERT_TRUE(s);
    hold(68, 98);
    // The can is still held at this point, so disposal has to cope with an active touch.
    s->dispose();
    EXPECT_FALSE(story::WaterTunnel::rect.has_value());
    // Runs 8 s of frames and then ends the old touch, to show that neither reaches into the
    // disposed screen.
    frames(200);
    letGo(68, 98);
}
