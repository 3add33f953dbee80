#pragma once
// A story game built through the framework on a headless display: the fixture description of
// tests/story/fixtures (a goal picture and the shared items every game carries), its atlases and sounds in
// the test asset folder, progress in a temporary store, and the game class FixtureGame.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <fstream>
#include <sstream>

#include "framework/app/AppData.h"
#include "framework/evt/Events.h"
#include "framework/screens/ScreenFixture.h"
#include "framework/sprites/ClickImg.h"
#include "kit/display/Button.h"
#include "kit/input/TouchProcessor.h"
#include "kit/services/AnalyticsClient.h"
#include "kit/textures/Bitmap.h"
#include "story/PKData.h"
#include "story/screens/YarnixScreenBase.h"

namespace storytest {

// The smallest game: tapping "goal" completes it; its replay counts the resets.
class FixtureGame : public story::YarnixScreenBase {
public:
    FixtureGame(std::shared_ptr<kit::DisplayObjectContainer> parent, std::shared_ptr<framework::ScreenData> data)
        : YarnixScreenBase(std::move(parent), std::move(data)) {
        registerHandler("onGoal", &FixtureGame::onGoal);
    }
    void onGoal(kit::Event&) { screenCompleted(goalDelay); }
    void initScreen() override {
        YarnixScreenBase::initScreen();
        createParticleSystem("game", "star");
    }
    void onParticlesComplete(kit::Event&) override { ++bursts; }
    using YarnixScreenBase::particleFX;
    using YarnixScreenBase::item;
    void onHeard(kit::Event&) { ++heard; }
    void listenTo(kit::EventDispatcher& target, const std::string& type) { listen(target, type, &FixtureGame::onHeard); }
    int heard = 0;
    using YarnixScreenBase::particlesAtPt;
    void onReplay(kit::Event* event) override {
        ++resets;
        YarnixScreenBase::onReplay(event);
    }
    void complete(double delay) { screenCompleted(delay); }
    std::shared_ptr<kit::DisplayObject> button(const std::string& id) const {
        auto it = buttons.find(id);
        return it == buttons.end() ? nullptr : it->second;
    }
    std::shared_ptr<kit::DisplayObject> image(const std::string& id) const {
        auto it = images.find(id);
        return it == images.end() ? nullptr : it->second;
    }
    bool paused() const;
    double goalDelay = 0.5;
    int resets = 0;
    int bursts = 0;
};

class StoryScreenFixture : public fwtest::ScreenFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    static std::string fixtureText();
    // The fixture description with edit applied to its text, as "screen_xml/<id>.xml".
    std::shared_ptr<framework::ScreenData> description(const std::function<void(std::string&)>& edit = {});
    std::shared_ptr<FixtureGame> makeGame(const std::function<void(std::string&)>& edit = {});
    // Steps the main clock (and the sound clock) by seconds in frames of 40 ms.
    void run(double seconds) { frames(static_cast<int>(seconds * 25 + 0.5)); }
    void tap(double x, double y);
    std::string analyticsText() const;

    // The Lite edition's build of a game: its folders (e.g. "gfx/grow", "audio/grow") copied into the test
    // asset folder; false when the description is not built.
    static bool useBuiltGame(const std::string& description, std::initializer_list<const char*> folders);
    // The built description, with edit applied to its text, written as "screen_xml/<asFile>", parsed and built by
    // the story's factory, one frame run (startScreen).
    std::shared_ptr<framework::IScreen> buildBuiltGame(const std::string& description, const std::string& asFile,
                                                       const std::function<void(std::string&)>& edit = {});
    // An edition's build of a game: every atlas (all densities, with their pictures) and sound its description
    // names, copied from that edition's folder; false when the description is not built there.
    static bool useShippedGame(const std::filesystem::path& edition, const std::string& description);
    // The same with whole folders of that edition (e.g. "gfx/cat", "audio/cat") copied in.
    static bool useShippedFolders(const std::filesystem::path& edition, const std::string& description,
                                  std::initializer_list<const char*> folders);
    // That edition's description, edited, built as buildBuiltGame builds the Lite one.
    std::shared_ptr<framework::IScreen> buildShippedGame(const std::filesystem::path& edition,
                                                         const std::string& description,
                                                         const std::function<void(std::string&)>& edit = {});
    // The folder of a built edition ("assets_android_lite", "assets_android").
    static std::filesystem::path builtEdition(const std::string& folder);

    std::filesystem::path storeDir;
    std::shared_ptr<story::PKData> progress;
    int touchId = 1;
};

}  // namespace storytest
