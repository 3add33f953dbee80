#pragma once
// Screens on a headless display: a 512 x 384 stage, a main clock the test steps, the fake audio backend,
// a fixture atlas "ui" (textures "box" 100 x 50, "wide" 256 x 192, "frame_1", "frame_2"), and helpers
// to write descriptions and manifests and to build a screen from its description.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/TestAssets.h"
#include "framework/app/Assets.h"
#include "framework/app/MainClock.h"
#include "framework/audio/AudioFixture.h"
#include "framework/screendata/ScreenData.h"
#include "framework/screens/ScreenFactory.h"
#include "framework/screens/ScreenMgr.h"
#include "kit/core/Juggler.h"
#include "kit/display/Sprite.h"
#include "kit/runtime/Runtime.h"
#include "kit/textures/Bitmap.h"

namespace fwtest {

class ScreenFixture : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        kit::RuntimeConfig config;
        config.headless = true;
        config.windowWidth = 512;
        config.windowHeight = 384;
        config.resizable = false;
        runtime = kit::Runtime::create(config);
        ASSERT_TRUE(runtime) << "no headless renderer";
        setStage(512, 384, 1);
        framework::MainClock::set(clock);
        writeAtlas();
        holder = kit::Sprite::create();
        kit::Log::inst().clear();
    }
    void TearDown() override {
        framework::Assets::loader().fUnload();
        framework::MainClock::set(nullptr);
        holder.reset();
        AudioFixture::TearDown();
        runtime.reset();
    }

    static void writeAtlas() {
        kit::Bitmap bmp(512, 256, kit::Rgba{0, 0, 255, 255});
        writeAsset("gfx/ui/ui.png", "");
        ASSERT_TRUE(bmp.savePng((assetFolder() / "gfx/ui/ui.png").string()));
        writeAsset("gfx/ui/ui.xml", R"(<TextureAtlas imagePath="ui.png">
  <SubTexture name="box" x="0" y="0" width="100" height="50"/>
  <SubTexture name="wide" x="0" y="56" width="256" height="192"/>
  <SubTexture name="frame_1" x="300" y="0" width="20" height="20"/>
  <SubTexture name="frame_2" x="330" y="0" width="20" height="20"/>
</TextureAtlas>)");
        writeAsset("gfx/ui2/ui.xml", R"(<TextureAtlas imagePath="ui.png"><SubTexture name="box" x="0" y="0" width="10" height="10"/></TextureAtlas>)");
        writeAsset("gfx/ui2/ui.png", "");
        ASSERT_TRUE(bmp.savePng((assetFolder() / "gfx/ui2/ui.png").string()));
        writeAsset("audio/m.wav", std::string(400, '\0'));
        writeAsset("audio/m2.wav", std::string(400, '\0'));
        writeAsset("audio/tap.wav", std::string(400, '\0'));
    }

    // A description "screen_xml/<id>.xml" with the given body.
    static std::shared_ptr<framework::ScreenData> describe(const std::string& id, const std::string& body,
                                                           const std::string& type = "") {
        writeAsset("screen_xml/" + id + ".xml", "<screen id=\"" + id + "\">" +
                                                     (type.empty() ? "" : "<type>" + type + "</type>") + body +
                                                     "</screen>");
        auto d = std::make_shared<framework::ScreenData>();
        d->synchronousLoadXML("screen_xml/" + id + ".xml");
        return d;
    }

    // Loads the description's assets and builds it with the factory of prefix.
    std::shared_ptr<framework::IScreen> build(const std::shared_ptr<framework::ScreenData>& d,
                                              const std::string& prefix = framework::ScreenFactory::FRAMEWORK_PACKAGE) {
        framework::Assets::fLoadAssets(d);
        for (int i = 0; i < 5 && framework::Assets::loader().loading(); ++i) step(40);
        framework::SndMgr::inst().fSetSounds(framework::Assets::fGetSounds(), d->carryOverLoops());
        return framework::ScreenFactory(prefix).createScreen(holder, d);
    }

    // Steps the main clock one frame (40 ms) n times.
    void frames(int n) {
        for (int i = 0; i < n; ++i) step(40);
    }

    std::shared_ptr<kit::Runtime> runtime;
    std::shared_ptr<kit::Sprite> holder;
};

}  // namespace fwtest
