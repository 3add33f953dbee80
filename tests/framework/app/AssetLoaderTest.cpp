#include <gtest/gtest.h>

#include <set>

#include "framework/app/AssetLoader.h"
#include "framework/app/MainClock.h"
#include "kit/core/Juggler.h"
#include "kit/runtime/Runtime.h"
#include "framework/audio/AudioFixture.h"
#include "framework/evt/Events.h"
#include "framework/screendata/ScreenData.h"
#include "kit/textures/Bitmap.h"
#include "kit/textures/TextureAtlas.h"

using namespace framework;

namespace {

class AssetLoading : public fwtest::AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        fwtest::setStage(512, 384, 1);
        writePng("gfx/ui/ui.png");
        writePng("gfx/game/game.png");
        writePng("font/chunky_0.png");
        fwtest::writeAsset("gfx/ui/ui.xml", R"(<TextureAtlas imagePath="ui.png"/>)");
        fwtest::writeAsset("gfx/game/game.xml", R"(<TextureAtlas imagePath="game.png"/>)");
        fwtest::writeAsset("gfx/lost/lost.xml", R"(<TextureAtlas imagePath="lost.png"/>)");
        fwtest::writeAsset("font/chunky.fnt", R"(<font><pages><page id="0" file="chunky_0.png"/></pages></font>)");
        fwtest::writeAsset("audio/m.wav", std::string(400, '\0'));
        fwtest::writeAsset("audio/m2.wav", std::string(400, '\0'));
        fwtest::writeAsset("audio/tap.wav", std::string(400, '\0'));
        loader = std::make_shared<AssetLoader>();
        loader->setClock(clock);
        loader->addEventListener(Events::EVT_ASSETS_LOADED, [this](kit::Event&) { ++reports; });
        kit::Log::inst().clear();
    }

    static void writePng(const std::string& rel) {
        fwtest::writeAsset(rel, "");
        ASSERT_TRUE(kit::Bitmap(4, 4, kit::Rgba{255, 0, 0, 255}).savePng((fwtest::assetFolder() / rel).string()));
    }

    static std::shared_ptr<ScreenData> screen(const std::string& name, const std::string& body) {
        fwtest::writeAsset("screen_xml/" + name + ".xml", "<screen id=\"" + name + "\">" + body + "</screen>");
        auto d = std::make_shared<ScreenData>();
        d->synchronousLoadXML("screen_xml/" + name + ".xml");
        return d;
    }

    static std::set<std::string> keys(const AssetLoader::PictureMap& m) {
        std::set<std::string> out;
        for (const auto& [k, v] : m) out.insert(k);
        return out;
    }

    std::shared_ptr<AssetLoader> loader;
    int reports = 0;
};

TEST_F(AssetLoading, RequestsOnlyWhatDoesNotCarryOver) {
    auto next = screen("next", R"(<textures><atlas id="ui">ui/ui.xml</atlas><atlas id="game">game/game.xml</atlas>
        <atlas id="clip" clip="true">SomeClip</atlas></textures><fonts><font id="chunky">chunky.fnt</font></fonts>)");
    auto shared = kit::TextureAtlas::create(nullptr, "<TextureAtlas/>");
    struct Case {
        const char* what;
        std::vector<std::string> carried;
        std::set<std::string> atlasPictures;
    } cases[] = {
        {"nothing carried", {}, {"ui", "game"}},
        {"ui carried", {"ui"}, {"game"}},
        {"everything carried", {"ui", "game"}, {}},
    };
    for (const auto& c : cases) {
        AssetLoader::AtlasMap carried;
        for (const auto& id : c.carried) carried[id] = shared;
        reports = 0;
        loader->fLoad(next, carried);
        EXPECT_EQ(reports, 0) << c.what << ": pictures report on a later step";
        EXPECT_EQ(loader->pendingImages(), static_cast<int>(c.atlasPictures.size()) + 1) << c.what;
        clock->advanceTime(0.04);
        EXPECT_EQ(reports, 1) << c.what;
        EXPECT_EQ(keys(loader->loaderContent()), c.atlasPictures) << c.what;
        EXPECT_EQ(keys(loader->fontContent()), (std::set<std::string>{"chunky"})) << c.what;
        EXPECT_EQ(loader->carryOverContent().size(), c.carried.size()) << c.what;
        clock->advanceTime(0.04);
        EXPECT_EQ(reports, 1) << c.what << ": once";
    }
}

TEST_F(AssetLoading, NothingLeftToLoadCompletesWithinTheCall) {
    auto empty = screen("empty", "");
    loader->fLoad(empty);
    EXPECT_EQ(reports, 1);
    auto carriedOnly = screen("carried", R"(<textures><atlas id="ui">ui/ui.xml</atlas></textures>)");
    loader->fLoad(carriedOnly, {{"ui", kit::TextureAtlas::create(nullptr, "<TextureAtlas/>")}});
    EXPECT_EQ(reports, 2);
    clock->advanceTime(0.1);
    EXPECT_EQ(reports, 2);
}

TEST_F(AssetLoading, UnreadableImageReportsDoneAndNamesThePath) {
    auto d = screen("lost", R"(<textures><atlas id="lost">lost/lost.xml</atlas><atlas id="ui">ui/ui.xml</atlas></textures>)");
    loader->fLoad(d);
    clock->advanceTime(0.04);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(kit::Log::inst().contains("AssetLoader > could not read image gfx/lost/lost.png"));
    EXPECT_EQ(keys(loader->loaderContent()), (std::set<std::string>{"ui"}));
}

TEST_F(AssetLoading, UnreadableFontIsSkippedAndFontAndAtlasOfOneIdStayApart) {
    auto d = screen("fonts", R"(<textures><atlas id="chunky">ui/ui.xml</atlas></textures>
        <fonts><font id="chunky">chunky.fnt</font><font id="gone">gone.fnt</font></fonts>)");
    kit::Log::inst().clear();
    loader->fLoad(d);
    EXPECT_EQ(fwtest::countLines("AssetLoader fLoad > font gone names no picture, skipped"), 1);
    clock->advanceTime(0.04);
    EXPECT_EQ(reports, 1);
    ASSERT_TRUE(loader->loaderContent().count("chunky"));
    ASSERT_TRUE(loader->fontContent().count("chunky"));
    EXPECT_NE(loader->loaderContent().at("chunky"), loader->fontContent().at("chunky"));
    EXPECT_FALSE(loader->fontContent().count("gone"));
}

TEST_F(AssetLoading, LoopsCarryOverOnlyWhenLoopedAutoplayAndSameFile) {
    struct Case {
        const char* what;
        const char* nextItem;
        bool carried;
    } cases[] = {
        {"same loop", R"(<item id="music" looped="true" autoplay="true">m.wav</item>)", true},
        {"another file", R"(<item id="music" looped="true" autoplay="true">m2.wav</item>)", false},
        {"not autoplay", R"(<item id="music" looped="true">m.wav</item>)", false},
        {"autoplay, not looped", R"(<item id="music" autoplay="true">m.wav</item>)", false},
    };
    auto leaving = screen("leaving", R"(<audio><item id="music" looped="true" autoplay="true">m.wav</item></audio>)");
    for (const auto& c : cases) {
        leaving->restore();
        auto next = screen("next_snd", std::string("<audio>") + c.nextItem + R"(<item id="tap">tap.wav</item></audio>)");
        reports = 0;
        kit::Log::inst().clear();
        auto loops = std::shared_ptr<AssetLoader::LoopMap>(leaving, &leaving->carryOverLoops());
        loader->fLoad(next, {}, loops);
        run(100);
        EXPECT_EQ(reports, 1) << c.what;
        EXPECT_EQ(loader->soundObjects().count("music") == 0, c.carried) << c.what;
        EXPECT_EQ(loader->soundObjects().count("tap"), 1u) << c.what;
        EXPECT_EQ(leaving->carryOverLoops().count("music") == 1, c.carried) << c.what;
        EXPECT_EQ(kit::Log::inst().contains("Sound music is carried over!"), c.carried) << c.what;
    }
}

TEST_F(AssetLoading, SingleImageReportsOnceAndEmptiesTheSounds) {
    auto snd = screen("snd", R"(<audio><item id="tap">tap.wav</item></audio>)");
    loader->fLoad(snd);
    run(100);
    ASSERT_EQ(loader->soundObjects().size(), 1u);
    reports = 0;
    loader->fLoadImage("ui/ui.png");
    EXPECT_TRUE(loader->soundObjects().empty());
    EXPECT_EQ(reports, 0);
    clock->advanceTime(0.04);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(loader->loaderContent().count("image"));
    loader->fUnload();
    EXPECT_TRUE(loader->loaderContent().empty());
}

TEST_F(AssetLoading, NewLoadDropsTheReportsOfTheOldOne) {
    auto a = screen("a", R"(<textures><atlas id="ui">ui/ui.xml</atlas></textures>)");
    auto b = screen("b", R"(<textures><atlas id="game">game/game.xml</atlas></textures>)");
    loader->fLoad(a);
    loader->fLoad(b);
    clock->advanceTime(0.04);
    clock->advanceTime(0.04);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(keys(loader->loaderContent()), (std::set<std::string>{"game"}));
}

TEST(AssetLoaderTexture, NoImageLoadYetSaysNoLoaders) {
    kit::Log::inst().clear();
    AssetLoader fresh;
    EXPECT_EQ(fresh.fGetLoadedTexture(), nullptr);
    EXPECT_TRUE(kit::Log::inst().contains("no loaders!"));
}

}  // namespace

// A load reports on the next frame through the runtime's report clock, which no screen empties: purging the
// main clock while a load is in flight (as a leaving screen does) still lets it finish.
TEST_F(AssetLoading, AReportInFlightSurvivesAPurgeOfTheMainClock) {
    kit::RuntimeConfig config;
    config.headless = true;
    config.windowWidth = 512;
    config.windowHeight = 384;
    auto runtime = kit::Runtime::create(config);
    ASSERT_TRUE(runtime) << "no headless renderer";
    framework::MainClock::set(nullptr);
    auto fresh = std::make_shared<AssetLoader>();
    int done = 0;
    fresh->addEventListener(Events::EVT_ASSETS_LOADED, [&](kit::Event&) { ++done; });
    fresh->fLoad(screen("a", R"(<textures><atlas id="ui">ui/ui.xml</atlas></textures>)"));
    EXPECT_EQ(done, 0);
    runtime->juggler()->purge();
    runtime->stepFrames(2);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(fresh->loaderContent().count("ui"));
    fresh->fUnload();
}
