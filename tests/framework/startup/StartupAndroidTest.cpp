/*
 * Runs the start-up entry on a headless runtime, from launch through the first screen to pause,
 * resize and release. The entry is created first and shows a picture; the game root follows on a
 * later frame, loads the manifest's first screen and signals ready, which takes the picture away.
 * Probe subclasses of the entry and the game write what they observe into one shared Record.
 * Window events are handed straight to the runtime, so their effects can be checked right after
 * the call.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/Game.h"
#include "framework/StartupAndroid.h"
#include "framework/TestAssets.h"
#include "framework/app/AndroidDevice.h"
#include "framework/app/AppData.h"
#include "framework/app/MainClock.h"
#include "framework/app/StageInit.h"
#include "framework/app/Statics.h"
#include "framework/audio/AudioFixture.h"
#include "framework/evt/Events.h"
#include "framework/screens/ScreenMgr.h"
#include "kit/display/Quad.h"
#include "kit/display/Stage.h"
#include "kit/runtime/Log.h"
#include "kit/runtime/Runtime.h"

using namespace framework;

namespace {

// Both probes hold a reference to the fixture's one Record, so counts from the entry and from the
// root end up together.
struct Record {
    bool entryDone = false;       // the entry's start-up had returned
    bool rootMadeInsideEntry = false;
    int readies = 0;
    int unpauses = 0;
};

// Catches the moment the root is built. If construct() runs while the entry is still constructing,
// entryDone is false and the record notes it.
class ProbeGame : public Game {
public:
    explicit ProbeGame(Record& r) : rec(r) {}
    void construct() override {
        if (!rec.entryDone) rec.rootMadeInsideEntry = true;
        Game::construct();
        addEventListener(Events::EVT_READY, [this](kit::Event&) { ++rec.readies; });
    }
    Record& rec;
};

// Replaces the parts of the entry that a test must control: the game class, the system name and
// the reaction to a resume.
class ProbeEntry : public StartupAndroid {
public:
    ProbeEntry(std::shared_ptr<kit::Runtime> rt, Record& r, std::string os)
        : StartupAndroid(std::move(rt)), rec(r), os(std::move(os)) {}
    void construct() override {
        StartupAndroid::construct();
        showStartup(kit::Quad::create(20, 10, 0xff0000));
        // Set last, after the base start-up and the picture, so a root built anywhere inside them
        // would be noticed.
        rec.entryDone = true;
    }
    GameClass gameClass() const override {
        // The factory captures the record's address, not the entry, so it adds no tie back to the
        // entry.
        Record* r = &rec;
        return [r] { return std::make_shared<ProbeGame>(*r); };
    }
    // Counts the call without passing it to the base class, so the tests see how often a resume is
    // requested and nothing more happens.
    void unpauseGame() override { ++rec.unpauses; }
    std::string osName() const override { return os; }
    Record& rec;
    std::string os;
};

// Goes directly to the runtime and not through SDL's event queue, so the entry has reacted when
// this returns.
void focus(kit::Runtime& rt, bool gained) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    rt.handleEvent(e);
}

class StartupAndroidTest : public fwtest::AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        // These values are static and outlive a test, so each run begins from known ones. The
        // device type starts at -1 to show later that the start-up really set it.
        Statics::HD = true;
        Statics::IDE = false;
        StageInit::CONTENT_SCALE = 1;
        AndroidDevice::DEVICE_TYPE = -1;
        AppData::ANDROID = false;
        MainClock::set(nullptr);
        fwtest::writeAsset("gfx/ui/ui.png", "");
        // A manifest with a single screen, "first", is the least the game needs to start; tests
        // may overwrite it before launch().
        writeManifest("<m screens=\"test.\"><s>first.xml</s></m>");
        fwtest::writeAsset("screen_xml/first.xml", "<screen id=\"first\"><bg color=\"0xffffff\"/></screen>");
    }
    void TearDown() override {
        // Entry and runtime go before the base fixture is torn down, so nothing of the game is
        // left running when the audio set-up ends.
        entry.reset();
        runtime.reset();
        StageInit::CONTENT_SCALE = 1;
        Statics::HD = true;
        AudioFixture::TearDown();
    }
    static void writeManifest(const std::string& xml) { fwtest::writeAsset("screen_xml/_screen_manifest.xml", xml); }

    void launch(int w, int h, const std::string& os = "Linux") {
        kit::RuntimeConfig config;
        config.headless = true;
        config.windowWidth = w;
        config.windowHeight = h;
        runtime = kit::Runtime::create(config);
        ASSERT_TRUE(runtime) << "no headless renderer";
        entry = StartupAndroid::create<ProbeEntry>(runtime, rec, os);
    }
    // Frames until the root's first screen has reported itself built, at most n.
    void runUntilScreenLoaded(int n = 20) {
        // Steps frame by frame because the root and its screen appear over several frames; the
        // root is null at first, hence the chain of checks. After n frames it returns without
        // failing, and the caller's expectations decide.
        for (int i = 0; i < n; ++i) {
            runtime->stepFrames(1);
            if (entry->root() && entry->root()->screenMgr() && entry->root()->screenMgr()->getCurrentScreen() &&
                kit::Log::inst().contains("ScreenMgr onScreenLoaded"))
                return;
        }
    }

    // Declared ahead of the runtime and the entry, and so destroyed after them, because the probes
    // write to it by reference.
    Record rec;
    std::shared_ptr<kit::Runtime> runtime;
    std::shared_ptr<ProbeEntry> entry;
};

TEST_F(StartupAndroidTest, RootIsMadeAfterTheEntryAndReadyRemovesThePictureOnce) {
    launch(1024, 768);
    EXPECT_FALSE(entry->root()) << "the root waits for the first frame";
    ASSERT_TRUE(entry->startupImage());
    EXPECT_EQ(entry->startupImage()->parent(), entry.get());
    EXPECT_EQ(AndroidDevice::DEVICE_TYPE, AndroidDevice::RESOLUTION_2X);
    EXPECT_EQ(Statics::FPS, 25);
    runUntilScreenLoaded();
    ASSERT_TRUE(entry->root());
    EXPECT_FALSE(rec.rootMadeInsideEntry);
    EXPECT_EQ(rec.readies, 1);
    // The entry still holds the picture after ready; what changes is that it has no parent and is
    // no longer shown.
    EXPECT_EQ(entry->startupImage()->parent(), nullptr);
    EXPECT_EQ(AppData::inst().stageW(), 512);
    EXPECT_FALSE(entry->root()->sideBar()) << "content scale 1: no side bar";
    // A device reset makes no second root and no second "onReady".
    runtime->dispatchEventWith(kit::Event::CONTEXT3D_CREATE);
    runtime->stepFrames(3);
    EXPECT_EQ(rec.readies, 1);
    EXPECT_EQ(entry->exitStatus(), 0);
}

// At 1280 x 720 the height is short of 768, so the content scale is 720 / 768 = 0.9375. The
// content is then 512 * 0.9375 * 2 = 960 wide, and centring it in 1280 leaves the 160 at which the
// viewport begins.
TEST_F(StartupAndroidTest, SideBarOfAShortScreenComesOnlyAfterTheFirstScreenIsBuilt) {
    launch(1280, 720);
    bool barBeforeBuilt = false;
    // Watches each frame up to the loaded message, since a check at the end could not tell whether
    // the bar had appeared too early.
    for (int i = 0; i < 20 && !kit::Log::inst().contains("ScreenMgr onScreenLoaded"); ++i) {
        runtime->stepFrames(1);
        auto root = entry->root();
        if (root && root->sideBar() && root->sideBar()->parent() && !kit::Log::inst().contains("ScreenMgr onScreenLoaded"))
            barBeforeBuilt = true;
    }
    auto root = entry->root();
    ASSERT_TRUE(root && root->sideBar());
    EXPECT_FALSE(barBeforeBuilt);
    EXPECT_EQ(root->sideBar()->parent(), root.get());
    EXPECT_DOUBLE_EQ(StageInit::CONTENT_SCALE, 0.9375);
    EXPECT_DOUBLE_EQ(root->content()->scaleX(), 0.9375);
    EXPECT_DOUBLE_EQ(runtime->viewport().x, 160);
}

TEST_F(StartupAndroidTest, PauseAndResumeGiveOneUnpauseAndStopTheClock) {
    launch(1024, 768);
    runUntilScreenLoaded();
    focus(*runtime, false);
    EXPECT_TRUE(entry->paused());
    EXPECT_FALSE(runtime->isRendering());
    // The count is taken after the focus is lost, so the five steps that follow must leave it
    // unchanged.
    const int frames = runtime->frameCount();
    runtime->stepFrames(5);
    EXPECT_EQ(runtime->frameCount(), frames) << "no frame is drawn or clocked while paused";
    focus(*runtime, true);
    EXPECT_EQ(rec.unpauses, 1);
    EXPECT_FALSE(entry->paused());
    EXPECT_TRUE(runtime->isRendering());
    // A return without a loss before it starts rendering and replays nothing.
    entry->onActivate();
    EXPECT_EQ(rec.unpauses, 1);
    EXPECT_TRUE(kit::Log::inst().contains("onActivate - _paused: false"));
}

// Losing the focus silences everything: the looped effects and the music channel, which otherwise carries
// across screens.
TEST_F(StartupAndroidTest, LosingTheFocusStopsTheMusicToo) {
    launch(1024, 768);
    runUntilScreenLoaded();
    SndMgr::SoundMap sounds;
    sounds["m"] = tone(5000);
    sounds["fx"] = tone(5000);
    SndMgr::inst().fSetSounds(sounds);
    // The item's music flag sends "m" to the music channel, while "fx" is started by id as a
    // looped effect. That gives one sound of each kind, and the fake's count at the end covers
    // both.
    auto music = item(R"(<item id="m" music="true" loop="true">m.ogg</item>)");
    ASSERT_TRUE(SndMgr::inst().playSndByData(*music));
    ASSERT_TRUE(SndMgr::inst().playSndById("fx", true));
    focus(*runtime, false);
    EXPECT_EQ(SndMgr::inst().currentMusicChannel(), nullptr);
    EXPECT_FALSE(SndMgr::inst().isPlaying("fx"));
    EXPECT_EQ(fake->activeCount(), 0u);
}

// The name is matched without regard to case, and text after it, as in "WINDOWS 10", does not
// matter. On a match the entry turns Statics::IDE on and ignores focus changes, so rendering goes
// on and no unpause follows.
TEST_F(StartupAndroidTest, WindowsInAnyCaseLeavesTheFocusUnhandled) {
    struct Case {
        const char* os;
        bool handled;
    } cases[] = {{"Windows", false}, {"WINDOWS 10", false}, {"wInDoWs", false}, {"Linux", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.os);
        rec = {};
        // A previous case may have turned this on, so it is cleared before each launch.
        Statics::IDE = false;
        launch(1024, 768, c.os);
        runtime->stepFrames(2);
        focus(*runtime, false);
        EXPECT_EQ(runtime->isRendering(), !c.handled);
        EXPECT_EQ(entry->paused(), c.handled);
        EXPECT_EQ(Statics::IDE, !c.handled);
        focus(*runtime, true);
        EXPECT_EQ(rec.unpauses, c.handled ? 1 : 0);
        entry.reset();
        runtime.reset();
    }
}

// The factor is the smaller of w / (stageW * scale) and h / (stageH * scale), and the scaled
// content is centred. For 1600 x 900 at 0.9375 these are 3.33 and 2.5: the viewport is 512 * 2.5 =
// 1280 by 960, and x is (1600 - 480 * 2.5) / 2 = 200. It may be taller than the window, 960
// against 900, because the content fills just 0.9375 of it.
TEST_F(StartupAndroidTest, ResizedViewportKeepsTheContentUnstretched) {
    struct Case {
        int w, h, stageW, stageH;
        double scale;
        Rect expected;
    } cases[] = {
        {1280, 720, 512, 384, 0.9375, {160, 0, 1024, 768}},  // as the start-up sizing gives it
        {1024, 768, 512, 384, 1, {0, 0, 1024, 768}},
        {1600, 900, 512, 384, 0.9375, {200, 0, 1280, 960}},
        {1024, 1024, 512, 384, 1, {0, 128, 1024, 768}},
    };
    for (const auto& c : cases) {
        const Rect v = StartupAndroid::resizedViewport(c.w, c.h, c.stageW, c.stageH, c.scale);
        EXPECT_EQ(v, c.expected) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(v.width / c.stageW, v.height / c.stageH) << "one scale on both axes";
    }
}

TEST_F(StartupAndroidTest, AResizeKeepsTheStageAndFitsTheViewport) {
    launch(1280, 720);
    runUntilScreenLoaded();
    SDL_SetWindowSize(runtime->window(), 1600, 900);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    runtime->handleEvent(e);
    int pw = 0, ph = 0;
    // The expected values come from the size the renderer reports, which need not equal the size
    // asked for.
    runtime->outputSize(pw, ph);
    EXPECT_TRUE(kit::Log::inst().contains("*onStageResize: " + std::to_string(pw) + " : " + std::to_string(ph)));
    EXPECT_EQ(AppData::inst().displayW(), pw);
    EXPECT_EQ(runtime->stage()->stageWidth(), 512);
    EXPECT_EQ(runtime->stage()->stageHeight(), 384);
    // The scale chosen at launch stays after the resize; the viewport alone takes up the new
    // window size.
    EXPECT_DOUBLE_EQ(StageInit::CONTENT_SCALE, 0.9375);
    const Rect want = StartupAndroid::resizedViewport(pw, ph, 512, 384, 0.9375);
    EXPECT_DOUBLE_EQ(runtime->viewport().x, want.x);
    EXPECT_DOUBLE_EQ(runtime->viewport().width / 512, runtime->viewport().height / 384);
}

// The manifest has to be replaced before launch(), as the root reads it in the first frames.
// Without a screen entry the game asks the runtime to quit and reports status 1, where a normal
// run reports 0.
TEST_F(StartupAndroidTest, AManifestWithoutAFirstScreenEndsTheRunWithAFailure) {
    writeManifest("<m screens=\"test.\"></m>");
    launch(1024, 768);
    runtime->stepFrames(3);
    EXPECT_TRUE(runtime->quitRequested());
    EXPECT_EQ(entry->exitStatus(), 1);
    EXPECT_TRUE(kit::Log::inst().contains("Game > cannot start"));
}

// The runtime's stage holds the entry object: the entry must not hold the runtime in turn, or neither is freed.
TEST_F(StartupAndroidTest, TheRuntimeAndItsEntryAreFreedOnceDropped) {
    launch(1024, 768);
    runUntilScreenLoaded();
    ASSERT_TRUE(entry->root());
    // Weak pointers watch the three objects without keeping them alive. The root is tracked too,
    // since a reference held by one of its listeners or screens would show up here.
    std::weak_ptr<kit::Runtime> weakRuntime = runtime;
    std::weak_ptr<ProbeEntry> weakEntry = entry;
    std::weak_ptr<Game> weakRoot = entry->root();
    entry.reset();
    runtime.reset();
    EXPECT_TRUE(weakRuntime.expired());
    EXPECT_TRUE(weakEntry.expired());
    EXPECT_TRUE(weakRoot.expired());
}

}  // namespace
