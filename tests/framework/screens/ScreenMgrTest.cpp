/*
 * Drives a ScreenMgr with real XML descriptions on the headless stage and checks what it builds,
 * keeps and drops as screens change. A test writes its screens with describe(), then calls
 * manager(), which writes and reads the manifest and hooks up the event counters; start() makes
 * the first screen, and frames() or step() let loading, fades and clocks move on. Requests mostly
 * go through NavScreen, and the outcome is read from the manager's current screen, the fixture's
 * counters and the shared log. That log gathers lines from the whole test, so several tests clear
 * it just before the request they check.
 */
#include <gtest/gtest.h>

#include "framework/app/AppData.h"
#include "framework/evt/Events.h"
#include "framework/screens/DefaultScreen.h"
#include "framework/screens/ScreenBase.h"
#include "framework/screens/ScreenMgr.h"
#include "framework/transitions/ITransition.h"
#include "framework/transitions/TransitionFactory.h"
#include "kit/audio/SoundChannel.h"
#include "kit/core/DelayedCall.h"
#include "kit/textures/Texture.h"
#include "kit/textures/TextureAtlas.h"
#include "framework/screens/ScreenFixture.h"

using namespace framework;

namespace {

// A screen class the manifests name; it can leave on request and counts its own advances.
class NavScreen : public ScreenBase {
public:
    using ScreenBase::ScreenBase;
    // The id names a <t> entry in this screen's own description, which supplies the target screen
    // and the transition type.
    void go(const std::string& transitionId) { navigateWithTransitionData(transitionId); }
    // Takes the id of the target screen itself, so no <t> entry is needed.
    void goTo(const std::string& screenId) { navigateWithoutTransition(screenId); }
    // Counts calls in place of the base class's work, so a count that stays the same over a step
    // shows that this screen's clock stood still.
    void advanceTime(double) override { ++advances; }
    int advances = 0;
};

// Leaves through "next_screen" as soon as it starts.
class HastyScreen : public NavScreen {
public:
    using NavScreen::NavScreen;

protected:
    // The request is made from inside the screen's own start, before the manager has reported the
    // screen as built.
    void startScreen() override { go("next_screen"); }
};

// The initializer runs during static initialization, before gtest runs a test, so both names are
// known by the time a manifest refers to them. The bool only gives the lambda a place to run.
const bool registered = [] {
    ScreenFactory::registerClass<NavScreen>("nav.NavScreen");
    ScreenFactory::registerClass<HastyScreen>("nav.HastyScreen");
    return true;
}();

class ScreenMgrTest : public fwtest::ScreenFixture {
protected:
    // Writes the manifest listing the given descriptions (already written) and reads it.
    std::shared_ptr<ScreenMgr> manager(const std::vector<std::string>& ids, const std::string& attrs = R"( screens="nav.")") {
        // The order of ids matters: the manager starts with the first one listed. The default
        // attrs supply the prefix "nav.", so a description of type NavScreen resolves to the
        // registered "nav.NavScreen".
        std::string m = "<manifest" + attrs + ">";
        for (const auto& id : ids) m += "<s>" + id + ".xml</s>";
        fwtest::writeAsset("screen_xml/_screen_manifest.xml", m + "</manifest>");
        auto mgr = std::make_shared<ScreenMgr>(root, std::make_shared<TransitionFactory>());
        loaded = mgr->synchronousLoadXML();
        // The listener holds the manager weakly, because a shared pointer stored in the manager's
        // own listener list would keep it alive for good. It records whether a screen already
        // existed when the event fired.
        mgr->addEventListener(Events::EVT_READY, [this, w = std::weak_ptr<ScreenMgr>(mgr)](kit::Event&) {
            ++ready;
            if (auto m = w.lock()) builtAtReady = m->getCurrentScreen() != nullptr;
        });
        mgr->addEventListener(Events::EVT_ASSETS_LOADED, [this](kit::Event&) { ++assetsLoaded; });
        return mgr;
    }
    // Gives null when there is no current screen or when it is of another class, such as
    // DefaultScreen, so callers that need the screen check or know its type.
    static std::shared_ptr<NavScreen> nav(const std::shared_ptr<ScreenMgr>& mgr) {
        return std::dynamic_pointer_cast<NavScreen>(mgr->getCurrentScreen());
    }
    // Three screens: "a" leaves for "b" without a transition, "b" fades to "c", "c" fades back to "a".
    void threeScreens(const std::string& extraA = "", const std::string& extraB = "") {
        // Target "zzz" is never described, which gives the tests an entry that exists but leads
        // nowhere. Type "load" is one the factory cannot make.
        describe("a", R"(<transitions><t id="next_screen" target="b" type="none"/><t id="bad" target="zzz"/>
            <t id="loading" target="b" type="load"/></transitions>)" + extraA, "NavScreen");
        describe("b", R"(<transitions><t id="next_screen" target="c" type="fade"/></transitions>)" + extraB, "NavScreen");
        describe("c", R"(<transitions><t id="next_screen" target="a" type="fade" speed="0.2"/></transitions>)", "NavScreen");
    }

    std::shared_ptr<kit::Sprite> root = kit::Sprite::create();
    bool loaded = false;
    int ready = 0, assetsLoaded = 0;
    // Starts as true so that a ready event that never fires also fails the check for false.
    bool builtAtReady = true;
};

TEST_F(ScreenMgrTest, StartBuildsTheFirstScreenAfterOnReady) {
    threeScreens();
    auto mgr = manager({"a", "b", "c"});
    ASSERT_TRUE(loaded);
    EXPECT_EQ(root->getChildAt(0), mgr->screenHolder());
    EXPECT_EQ(root->getChildAt(1), mgr->transitionLayer());
    EXPECT_EQ(mgr->firstScreen(), "a");
    ASSERT_TRUE(mgr->start());
    EXPECT_EQ(ready, 1);
    EXPECT_FALSE(builtAtReady);
    ASSERT_TRUE(nav(mgr));
    EXPECT_EQ(mgr->getCurrentScreen()->screenId(), "a");
    // Building the screen and reporting it are separate steps: the screen exists once start()
    // returns, but the event comes with the next frame.
    EXPECT_EQ(assetsLoaded, 0);
    frames(1);
    EXPECT_EQ(assetsLoaded, 1);
    EXPECT_TRUE(kit::Log::inst().contains("ScreenMgr > screen a: transition bad leads to a screen the manifest does not list: zzz"));
}

TEST_F(ScreenMgrTest, WithoutTransitionTheNextScreenComesAtOnceAndTheMainClockRuns) {
    threeScreens();
    auto mgr = manager({"a", "b", "c"});
    mgr->start();
    frames(1);
    auto a = nav(mgr);
    int sentinel = 0;
    // A probe on the main clock: it fires after 0.5 s unless the clock is emptied first.
    clock->delayCall([&sentinel] { ++sentinel; }, 0.5);
    a->go("next_screen");
    ASSERT_EQ(mgr->getCurrentScreen()->screenId(), "b");
    EXPECT_TRUE(a->isDisposed());
    EXPECT_EQ(AppData::inst().previousScreen, "a");
    EXPECT_EQ(AppData::inst().previousScreenType, "NavScreen");
    EXPECT_EQ(mgr->getCurrentScreen()->scrData()->lastScreenId, "a");
    EXPECT_EQ(mgr->screenHolder()->numChildren(), 1);
    // 15 frames of 40 ms make 600 ms, enough to pass the probe's 0.5 s.
    frames(15);
    EXPECT_EQ(sentinel, 1) << "a navigation of type none leaves the main clock alone";
    EXPECT_EQ(assetsLoaded, 2);
    EXPECT_FALSE(mgr->navigating());
}

TEST_F(ScreenMgrTest, ScreenDisposedInsideItsOwnRequestLivesUntilTheNextFrame) {
    threeScreens();
    auto mgr = manager({"a", "b", "c"});
    mgr->start();
    frames(1);
    // Held weakly so that the test does not keep the screen alive itself; each lock() below lasts
    // for one statement.
    std::weak_ptr<NavScreen> a = nav(mgr);
    a.lock()->go("next_screen");  // b needs nothing loaded: a is disposed within its own request
    ASSERT_EQ(mgr->getCurrentScreen()->screenId(), "b");
    ASSERT_FALSE(a.expired());
    EXPECT_TRUE(a.lock()->isDisposed());
    frames(1);
    EXPECT_TRUE(a.expired());
}

TEST_F(ScreenMgrTest, ScreenMayLeaveAsSoonAsItStarts) {
    describe("hasty", R"(<transitions><t id="next_screen" target="b"/></transitions>)", "HastyScreen");
    threeScreens();
    auto mgr = manager({"hasty", "b"});
    mgr->start();
    // startScreen has not run yet at this point, so the hasty screen is still current. The next
    // frame starts it, and its request brings in "b" within that frame.
    EXPECT_EQ(mgr->getCurrentScreen()->screenId(), "hasty");
    frames(1);
    EXPECT_EQ(mgr->getCurrentScreen()->screenId(), "b");
    frames(1);
    EXPECT_EQ(assetsLoaded, 1) << "only the screen that stayed reports itself built";
}

TEST_F(ScreenMgrTest, FadeCoversEmptiesTheMainClockBuildsAndUncovers) {
    threeScreens();
    auto mgr = manager({"b", "c", "a"});
    mgr->start();
    frames(1);
    auto b = nav(mgr);
    int sentinel = 0;
    // The delay is far longer than the fade, so the probe can only vanish by the clock being
    // emptied, not by firing during the transition.
    clock->delayCall([&sentinel] { ++sentinel; }, 10);
    b->go("next_screen");
    ASSERT_TRUE(mgr->runningTransition());
    // This reference is used only while the transition is running; after the last step below the
    // manager has dropped it.
    auto& cover = mgr->runningTransition()->display();
    // Covering takes 200 ms and uncovering another 200 ms, so 100 ms into either half the cover's
    // alpha is 0.5.
    step(100);
    EXPECT_EQ(mgr->getCurrentScreen()->screenId(), "b");
    EXPECT_NEAR(cover.alpha(), 0.5, 1e-9);
    step(100);
    // Mid-point: the main clock was emptied, then c (nothing to load) was built at once.
    EXPECT_EQ(mgr->getCurrentScreen()->screenId(), "c");
    // The single advance comes from the frame before the request: b's clock did not run during the
    // 200 ms of covering.
    EXPECT_EQ(b->advances, 1);
    step(100);
    EXPECT_NEAR(cover.alpha(), 0.5, 1e-9);
    step(100);
    EXPECT_FALSE(mgr->runningTransition());
    EXPECT_EQ(mgr->transitionLayer()->numChildren(), 0);
    EXPECT_FALSE(mgr->navigating());
    // 300 frames of 40 ms make 12 s, past the probe's 10 s, so a count of zero proves that the
    // call was removed rather than still waiting.
    frames(300);
    EXPECT_EQ(sentinel, 0);
    EXPECT_GT(nav(mgr)->advances, 0) << "the new screen's clock joined the emptied main clock";
}

TEST_F(ScreenMgrTest, BadRequestsLeaveTheScreenAsItWas) {
    threeScreens();
    auto mgr = manager({"a", "b", "c"});
    mgr->start();
    frames(1);
    auto a = nav(mgr);
    struct Case {
        bool transition;
        const char* id;
        const char* log;
    } cases[] = {
        {true, "nope", "ScreenMgr ERROR - could not find transition data! dataId: nope"},
        {true, "bad", "ScreenMgr ERROR - invalid screen id: zzz"},
        {false, "nowhere", "ScreenMgr ERROR - invalid screen id: nowhere"},
    };
    for (const auto& c : cases) {
        kit::Log::inst().clear();
        // Taken anew for each case, since the frame at the end of every pass raises the count by
        // one.
        const int before = a->advances;
        c.transition ? a->go(c.id) : a->goTo(c.id);
        EXPECT_TRUE(kit::Log::inst().contains(c.log)) << c.id;
        EXPECT_EQ(mgr->getCurrentScreen(), a) << c.id;
        EXPECT_TRUE(a->touchable()) << c.id;
        frames(1);
        EXPECT_EQ(a->advances, before + 1) << c.id << ": its clock still runs";
    }
    // A request sent straight to the manager is checked again there.
    kit::Log::inst().clear();
    // Dispatching the event by hand skips the screen's own check in goTo(), so the log line here
    // can only come from the manager.
    a->dispatchEventWith(Events::EVT_NAV_TO_SCREEN, false, std::string("nowhere"));
    EXPECT_TRUE(kit::Log::inst().contains("ScreenMgr ERROR - invalid screen id: nowhere"));
    EXPECT_EQ(mgr->getCurrentScreen(), a);
}

TEST_F(ScreenMgrTest, SecondRequestWhileNavigatingIsIgnored) {
    threeScreens();
    auto mgr = manager({"b", "c", "a"});
    mgr->start();
    frames(1);
    auto b = nav(mgr);
    b->go("next_screen");
    // Keeping the pointer allows the later comparison to show that the running transition was
    // neither replaced nor restarted.
    auto first = mgr->runningTransition();
    kit::Log::inst().clear();
    // Sent as a raw event so that the request reaches the manager whatever the screen does with
    // calls to go() while it is leaving.
    b->dispatchEventWith(Events::EVT_NAV_BY_DATA, false, std::string("next_screen"));
    EXPECT_TRUE(kit::Log::inst().contains("ScreenMgr > a navigation is under way, ignoring the request for next_screen"));
    EXPECT_EQ(mgr->runningTransition(), first);
    // 10 frames of 40 ms are exactly the 400 ms of a full fade, 200 ms to cover and 200 ms to
    // uncover.
    frames(10);
    EXPECT_EQ(mgr->getCurrentScreen()->screenId(), "c");
    EXPECT_FALSE(mgr->runningTransition());
    EXPECT_EQ(mgr->transitionLayer()->numChildren(), 0);
}

TEST_F(ScreenMgrTest, TransitionTheFactoryCannotMakeGoesOnWithoutOne) {
    threeScreens();
    auto mgr = manager({"a", "b", "c"});
    mgr->start();
    frames(1);
    // The entry "loading" has a valid target but type "load"; the missing transition costs only
    // the effect, and "b" is current as soon as the call returns.
    nav(mgr)->go("loading");
    EXPECT_TRUE(kit::Log::inst().contains("ScreenMgr > no transition of type load for loading, going on without one"));
    EXPECT_EQ(mgr->getCurrentScreen()->screenId(), "b");
}

TEST_F(ScreenMgrTest, UnknownTypesBecomeDefaultScreens) {
    describe("x", "", "StoryOnlyScreen");
    describe("y", "");
    struct Case {
        const char* attrs;
        const char* first;
        const char* logged;  // nullptr: no factory error
    } cases[] = {
        {R"( screens="nav.")", "x", "ScreenFactory Error - error instantiating nav.StoryOnlyScreen"},
        {"", "x", "ScreenFactory Error - error instantiating framework.screens.StoryOnlyScreen"},
        {R"( screens="nav.")", "y", nullptr},
    };
    // An unknown type is logged under its full name, with "framework.screens." as the prefix when
    // the manifest gives none. A description without a type gets the default screen with no error.
    for (const auto& c : cases) {
        kit::Log::inst().clear();
        auto mgr = manager({c.first}, c.attrs);
        ASSERT_TRUE(mgr->start());
        EXPECT_TRUE(std::dynamic_pointer_cast<DefaultScreen>(mgr->getCurrentScreen())) << c.attrs << c.first;
        if (c.logged) {
            EXPECT_TRUE(kit::Log::inst().contains(c.logged)) << c.attrs;
            EXPECT_TRUE(kit::Log::inst().contains("Error: "));
        } else {
            EXPECT_FALSE(kit::Log::inst().contains("ScreenFactory Error"));
        }
        // The next pass puts a new manager on the same root, so this pass's screen is disposed
        // first.
        mgr->getCurrentScreen()->dispose();
    }
}

TEST_F(ScreenMgrTest, StatsOnlyForExactTrue) {
    describe("y", "");
    EXPECT_TRUE(manager({"y"}, R"( stats="true")")->showStats());
    // The comparison is case-sensitive: "True" counts as off.
    EXPECT_FALSE(manager({"y"}, R"( stats="True")")->showStats());
}

TEST_F(ScreenMgrTest, NoUsableFirstScreenFailsTheStart) {
    fwtest::writeAsset("screen_xml/noid.xml", "<screen/>");
    // An empty manifest, a description without an id, and a listed file that was never written. In
    // each case reading already reports failure, and start() then refuses without building
    // anything.
    struct Case {
        std::vector<std::string> ids;
    } cases[] = {{{}}, {{"noid"}}, {{"missing_file"}}};
    for (const auto& c : cases) {
        auto mgr = manager(c.ids);
        EXPECT_FALSE(loaded);
        EXPECT_FALSE(mgr->start());
        EXPECT_FALSE(mgr->getCurrentScreen());
    }
}

TEST_F(ScreenMgrTest, SharedAtlasesCarryOverAsTheSameObject) {
    // An atlas is carried over only when both id and file match. "ui" matches in both; "gone" is
    // absent from the second screen; "moved" keeps its id but changes file; "renamed" keeps the
    // file under a new id.
    const std::string ui = R"(<atlas id="ui">ui/ui.xml</atlas>)";
    describe("one", R"(<textures>)" + ui + R"(<atlas id="gone">ui/ui.xml</atlas><atlas id="moved">ui/ui.xml</atlas></textures>
        <transitions><t id="next_screen" target="two" type="fade"/></transitions>)", "NavScreen");
    describe("two", R"(<textures>)" + ui + R"(<atlas id="moved">ui2/ui.xml</atlas><atlas id="renamed">ui/ui.xml</atlas></textures>)",
             "NavScreen");
    auto mgr = manager({"one", "two"});
    mgr->start();
    frames(2);
    auto one = nav(mgr);
    ASSERT_EQ(one->atlases().size(), 3u);
    // These pointers keep the three atlas objects alive after the change, so their textures can
    // still be examined for having been emptied.
    auto shared = one->atlases().at("ui");
    auto gone = one->atlases().at("gone");
    auto moved = one->atlases().at("moved");
    one->go("next_screen");
    // 8 frames make 320 ms: 200 ms to cover, and the rest leaves time to load the atlases of "two"
    // before it is built.
    frames(8);
    ASSERT_EQ(mgr->getCurrentScreen()->screenId(), "two");
    const auto& atlases = mgr->getCurrentScreen()->atlases();
    ASSERT_EQ(atlases.size(), 3u);
    EXPECT_EQ(atlases.at("ui"), shared);
    EXPECT_FALSE(shared->texture()->isEmpty()) << "a carried atlas is not disposed";
    EXPECT_NE(atlases.at("moved"), moved);
    EXPECT_NE(atlases.at("renamed"), shared);
    EXPECT_TRUE(gone->texture()->isEmpty());
    EXPECT_TRUE(moved->texture()->isEmpty());
    EXPECT_TRUE(kit::Log::inst().contains("NOT DISPOSING ui"));
    EXPECT_TRUE(kit::Log::inst().contains("disposing atlas gone"));
}

TEST_F(ScreenMgrTest, AnAtlasDescriptionReadOnceServesEveryScreenAndEveryBuild) {
    // Under two ids, so the second screen makes its own atlas rather than carrying the first one's.
    describe("one", R"(<textures><atlas id="first">ui/ui.xml</atlas></textures>
        <transitions><t id="next_screen" target="two" type="none"/></transitions>)", "NavScreen");
    describe("two", R"(<textures><atlas id="second">ui/ui.xml</atlas></textures>
        <transitions><t id="next_screen" target="one" type="none"/></transitions>)", "NavScreen");
    auto mgr = manager({"one", "two"});
    ASSERT_TRUE(loaded);
    // Compares the parsed descriptions of two atlases with different ids but the same file;
    // equality shows that the file was parsed once and shared.
    EXPECT_EQ(mgr->screenData("one")->textureAtlases().at("first")->xml(),
              mgr->screenData("two")->textureAtlases().at("second")->xml());
    // The description is not read again: a change on disk after the start is not seen by any build.
    fwtest::writeAsset("gfx/ui/ui.xml", "<TextureAtlas><SubTexture name=");
    mgr->start();
    frames(2);
    // Gives null both when the current screen has no atlas of that id and when the atlas is there
    // but lacks "box", so it can test for absence too.
    auto boxOf = [&](const std::string& atlas) -> std::shared_ptr<kit::Texture> {
        const auto& atlases = mgr->getCurrentScreen()->atlases();
        auto it = atlases.find(atlas);
        return it == atlases.end() || !it->second ? nullptr : it->second->getTexture("box");
    };
    // The third pass returns to screen "one", whose atlas was dropped on leaving, and so covers a
    // second build from the same description.
    for (const char* atlas : {"first", "second", "first"}) {
        ASSERT_TRUE(mgr->getCurrentScreen());
        auto box = boxOf(atlas);
        ASSERT_TRUE(box) << atlas;
        EXPECT_DOUBLE_EQ(box->width(), 100) << atlas;
        EXPECT_DOUBLE_EQ(box->height(), 50) << atlas;
        // The other screen's id must be missing, which shows that this screen built its own atlas
        // and did not inherit one.
        EXPECT_TRUE(boxOf(atlas == std::string("first") ? "second" : "first") == nullptr) << atlas;
        nav(mgr)->go("next_screen");
        frames(8);
    }
    EXPECT_FALSE(kit::Log::inst().contains("TextureAtlas > cannot parse"));
}

TEST_F(ScreenMgrTest, LoopCarriedIntoAScreenLeftBeforeKeepsPlaying) {
    // menu and end share their music; the game in between has its own. Leaving menu prunes its table;
    // coming back from end must not stop the music that carries over.
    const std::string music = R"(<audio><item id="music" looped="true" autoplay="true">%s</item></audio>)";
    auto withFile = [&](const std::string& file) {
        std::string s = music;
        return s.replace(s.find("%s"), 2, file);
    };
    describe("menu", withFile("m.wav") + R"(<transitions><t id="next_screen" target="game"/></transitions>)", "NavScreen");
    describe("game", withFile("m2.wav") + R"(<transitions><t id="next_screen" target="end"/></transitions>)", "NavScreen");
    describe("end", withFile("m.wav") + R"(<transitions><t id="next_screen" target="menu"/></transitions>)", "NavScreen");
    auto mgr = manager({"menu", "game", "end"});
    mgr->start();
    // The three frames before the request let the current screen load and start its music; the
    // three after it let the next one load. No transition type is set, so no time is needed for a
    // fade.
    auto leave = [&] {
        frames(3);
        nav(mgr)->go("next_screen");
        frames(3);
    };
    leave();
    EXPECT_EQ(mgr->getCurrentScreen()->screenId(), "game");
    leave();
    EXPECT_EQ(mgr->getCurrentScreen()->screenId(), "end");
    // Taken while "end" is playing m.wav, just before the change to "menu", which uses the same id
    // and file.
    auto channel = SndMgr::inst().channel("music");
    ASSERT_TRUE(channel);
    leave();
    ASSERT_EQ(mgr->getCurrentScreen()->screenId(), "menu");
    EXPECT_TRUE(kit::Log::inst().contains("Sound music is carried over!"));
    // Comparing the channel object itself tells a loop that played on from one that was stopped
    // and started again under the same id.
    EXPECT_EQ(SndMgr::inst().channel("music"), channel) << "the loop plays on without a restart";
}

}  // namespace
