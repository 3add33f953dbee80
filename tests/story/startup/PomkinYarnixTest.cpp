/*
 * Starts the Lite entry object on a headless runtime and steps it frame by frame through start-up,
 * a screen change and the loss and return of window focus. Set-up writes its own manifest and
 * screen descriptions before the entry is created, and both screens are of one class that counts
 * its replays. The tests reach the live screen through the entry's root and its screen manager,
 * and read progress, log and switches from objects shared by the whole process. For that reason
 * set-up and tear-down both put the switches back.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "framework/Game.h"
#include "framework/app/AndroidDevice.h"
#include "framework/app/AppData.h"
#include "framework/app/MainClock.h"
#include "framework/app/StageInit.h"
#include "framework/app/Statics.h"
#include "framework/audio/AudioFixture.h"
#include "framework/screens/ScreenFactory.h"
#include "framework/screens/ScreenMgr.h"
#include "kit/display/Stage.h"
#include "kit/runtime/Runtime.h"
#include "kit/services/AnalyticsClient.h"
#include "story/DocAndroidLite.h"
#include "story/PKData.h"
#include "story/PKStatics.h"
#include "story/PomkinYarnix.h"
#include "story/screens/YarnixScreenBase.h"

namespace {

// At file level because the factory makes the screens from a registered name, so a test has no
// instance to hold the count; SetUp zeroes it for each test.
int g_replays = 0;

// A story screen that counts its replays.
class ProbeStory : public story::YarnixScreenBase {
public:
    using YarnixScreenBase::YarnixScreenBase;
    void onReplay(kit::Event* event) override {
        ++g_replays;
        YarnixScreenBase::onReplay(event);
    }
};

// The Lite entry and root objects on a headless window, over a two-screen manifest with no transition atlas.
class PomkinYarnixTest : public fwtest::AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        // Set to true although the first test expects false, so the false can only have come from
        // start-up.
        framework::Statics::HD = true;
        framework::StageInit::CONTENT_SCALE = 1;
        framework::AndroidDevice::DEVICE_TYPE = -1;
        framework::MainClock::set(nullptr);
        story::PKStatics::restoreInitialSwitches();
        g_replays = 0;
        framework::ScreenFactory::registerClass<ProbeStory>("story.screens.ProbeStory");
        // The process id keeps test processes that run side by side out of each other's saved
        // data: process 4321 uses root_data_4321 next to the asset folder.
        data = fwtest::assetFolder().parent_path() / ("root_data_" + std::to_string(::getpid()));
        std::filesystem::create_directories(data);
        std::filesystem::remove_all(fwtest::assetFolder() / "gfx/transition");
        fwtest::writeAsset("screen_xml/_screen_manifest.xml",
                           "<m screens=\"story.screens.\"><s>a.xml</s><s>b.xml</s></m>");
        for (std::string id : {"a", "b"})
            fwtest::writeAsset("screen_xml/" + id + ".xml",
                               "<screen id=\"" + id + "\"><type>ProbeStory</type><bg color=\"0xffffff\"/>"
                               "<transitions><item id=\"next_screen\" target=\"b\" type=\"load\" speed=\"1\"/>"
                               "</transitions></screen>");
        kit::RuntimeConfig config;
        config.headless = true;
        runtime = kit::Runtime::create(config);
        // A failure here leaves SetUp early with entry still null; TearDown still runs, and
        // resetting a null pointer does nothing.
        ASSERT_TRUE(runtime) << "no headless renderer";
        story::EditionOptions options;
        options.preferredLanguages = {"en"};
        options.dataFolder = data;
        entry = framework::StartupAndroid::create<story::DocAndroidLite>(runtime, options);
    }
    // The entry goes before the runtime it was created on, and the data folder is deleted once the
    // entry that was given it is gone.
    void TearDown() override {
        entry.reset();
        runtime.reset();
        framework::AppData::inst().userData.reset();
        framework::Statics::HD = true;
        story::PKStatics::restoreInitialSwitches();
        std::filesystem::remove_all(data);
        AudioFixture::TearDown();
    }
    std::shared_ptr<framework::ScreenMgr> mgr() const {
        auto root = entry->root();
        return root ? root->screenMgr() : nullptr;
    }
    // A screen counts as reached when no navigation is running and its id matches. The check comes
    // before the step, so a screen already there costs no frame, and at most max frames are
    // stepped.
    bool runUntil(const std::string& id, int max = 100) {
        for (int i = 0; i < max; ++i) {
            auto m = mgr();
            if (m && !m->navigating() && m->getCurrentScreen() && m->getCurrentScreen()->screenId() == id) return true;
            runtime->stepFrames(1);
        }
        return false;
    }
    void focus(bool gained) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        runtime->handleEvent(e);
    }

    std::filesystem::path data;
    std::shared_ptr<kit::Runtime> runtime;
    std::shared_ptr<story::DocAndroidLite> entry;
};

TEST_F(PomkinYarnixTest, StartsWithoutTheTransitionAtlasAndWithTheReleaseSwitches) {
    EXPECT_TRUE(story::PKStatics::LITE);
    EXPECT_FALSE(framework::Statics::HD);
    ASSERT_TRUE(runUntil("a"));
    EXPECT_TRUE(kit::Log::inst().contains("transition atlas missing: gfx/transition/transition_gfx"));
    EXPECT_EQ(entry->startupImage()->parent(), nullptr);
    EXPECT_FALSE(story::PKStatics::UNLOCK_CHEAT);
    EXPECT_FALSE(story::PKStatics::COMPLETED_CHEAT);
    EXPECT_TRUE(story::PKStatics::SAVE_PROGRESS);
    auto progress = framework::AppData::inst().userDataAs<story::PKData>();
    ASSERT_TRUE(progress);
    EXPECT_TRUE(progress->analytics()->isSessionActive());
    // The plain loading cover still takes the game to the next screen.
    kit::Event e(kit::Event::TRIGGERED);
    std::dynamic_pointer_cast<ProbeStory>(mgr()->getCurrentScreen())->nextScreen(e);
    EXPECT_TRUE(runUntil("b", 120));
    // Both screens declare a white background, yet the stage itself stays black.
    EXPECT_EQ(runtime->stage()->color(), 0x000000u);
}

TEST_F(PomkinYarnixTest, ReturnFromTheBackgroundReplaysOnceAndNotDuringAScreenChange) {
    ASSERT_TRUE(runUntil("a"));
    auto progress = framework::AppData::inst().userDataAs<story::PKData>();
    focus(false);
    EXPECT_FALSE(progress->analytics()->isSessionActive());
    focus(true);
    EXPECT_EQ(g_replays, 1);
    EXPECT_TRUE(progress->analytics()->isSessionActive());

    kit::Event e(kit::Event::TRIGGERED);
    std::dynamic_pointer_cast<ProbeStory>(mgr()->getCurrentScreen())->nextScreen(e);
    // Five frames in, the change must still be running; the assertion below makes sure of it, as
    // otherwise the focus pair would just repeat the ordinary return tested above.
    runtime->stepFrames(5);
    ASSERT_TRUE(mgr()->navigating());
    focus(false);
    focus(true);
    EXPECT_EQ(g_replays, 1) << "the leaving screen must not replay under the cover";
    EXPECT_TRUE(kit::Log::inst().contains("a screen change is under way"));
    EXPECT_TRUE(runUntil("b", 120));
}

}  // namespace
