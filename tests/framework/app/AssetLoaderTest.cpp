/*
 * Checks how an AssetLoader turns a screen description into pictures, font pictures and sounds,
 * and when it announces the result. Each fixture test writes small asset files, builds a
 * ScreenData from XML, starts a load and then advances the clock by hand, because results come in
 * on clock steps and not within the call, unless nothing is left to load. A listener counts the
 * completion events, so a test can tell a missing report from a doubled one. The later tests step
 * a headless runtime, or decode on its workers, and look at order, failed decodes and the reuse of
 * sounds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "framework/app/AssetLoader.h"
#include "framework/app/MainClock.h"
#include "kit/core/Juggler.h"
#include "kit/runtime/Runtime.h"
#include "framework/audio/AudioFixture.h"
#include "kit/audio/TestSounds.h"
#include "framework/evt/Events.h"
#include "framework/screendata/ScreenData.h"
#include "kit/textures/Bitmap.h"
#include "kit/textures/Texture.h"
#include "kit/textures/TextureAtlas.h"
#include "kit/textures/TextureRoot.h"

using namespace framework;

namespace {

// A runtime of its own, headless, at the stage size of the tests.
std::shared_ptr<kit::Runtime> headlessRuntime() {
    // The window has the 512 x 384 of the stage set in the fixture, so one stage unit is one
    // window pixel.
    kit::RuntimeConfig config;
    config.headless = true;
    config.windowWidth = 512;
    config.windowHeight = 384;
    return kit::Runtime::create(config);
}

// Gives each test a loader driven by the fixture's clock, a set of small asset files and a counter
// of completion events. The counter runs on through the test, so a test that loads more than once
// sets it back to 0 or expects the running total.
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
        // This atlas description can be read, but the picture it names is never written. That
        // makes "lost" the case of a picture that fails after its description was found.
        fwtest::writeAsset("gfx/lost/lost.xml", R"(<TextureAtlas imagePath="lost.png"/>)");
        fwtest::writeAsset("font/chunky.fnt", R"(<font><pages><page id="0" file="chunky_0.png"/></pages></font>)");
        // Zero bytes will do for these sounds: the tests look at which ids get an entry, not at
        // their samples. Tests that check a sample count write a real ogg file.
        fwtest::writeAsset("audio/m.wav", std::string(400, '\0'));
        fwtest::writeAsset("audio/m2.wav", std::string(400, '\0'));
        fwtest::writeAsset("audio/tap.wav", std::string(400, '\0'));
        loader = std::make_shared<AssetLoader>();
        loader->setClock(clock);
        loader->addEventListener(Events::EVT_ASSETS_LOADED, [this](kit::Event&) { ++reports; });
        // Cleared last, so that log checks see what the test itself caused and not lines from the
        // setup.
        kit::Log::inst().clear();
    }

    // Writing an empty asset first creates the parent folders; savePng then replaces that file
    // with a 4 x 4 red picture. A failed ASSERT here leaves only this helper, and the calling test
    // goes on.
    static void writePng(const std::string& rel) {
        fwtest::writeAsset(rel, "");
        ASSERT_TRUE(kit::Bitmap(4, 4, kit::Rgba{255, 0, 0, 255}).savePng((fwtest::assetFolder() / rel).string()));
    }

    // Writes a description and reads it back through the real parser. The file is named after the
    // screen, so a second call with the same name overwrites the first file, while the earlier
    // ScreenData keeps what it has parsed.
    static std::shared_ptr<ScreenData> screen(const std::string& name, const std::string& body) {
        fwtest::writeAsset("screen_xml/" + name + ".xml", "<screen id=\"" + name + "\">" + body + "</screen>");
        auto d = std::make_shared<ScreenData>();
        d->synchronousLoadXML("screen_xml/" + name + ".xml");
        return d;
    }

    // Reduces a picture map to its ids, so that one comparison finds both missing and surplus
    // entries.
    static std::set<std::string> keys(const AssetLoader::PictureMap& m) {
        std::set<std::string> out;
        for (const auto& [k, v] : m) out.insert(k);
        return out;
    }

    std::shared_ptr<AssetLoader> loader;
    int reports = 0;
};

// The clip atlas must not count as a picture to load, so the first case expects 2 atlas pictures
// and 1 font picture, 3 pending. With both atlases carried over, only the font is left, 1 pending.
TEST_F(AssetLoading, RequestsOnlyWhatDoesNotCarryOver) {
    auto next = screen("next", R"(<textures><atlas id="ui">ui/ui.xml</atlas><atlas id="game">game/game.xml</atlas>
        <atlas id="clip" clip="true">SomeClip</atlas></textures><fonts><font id="chunky">chunky.fnt</font></fonts>)");
    // An atlas without a texture is enough to carry over, since the loader is only expected to
    // match its id and hand it on.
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
        // The same loader serves all three cases, so the exact key sets below also show that a new
        // load leaves nothing of the previous one behind.
        reports = 0;
        loader->fLoad(next, carried);
        EXPECT_EQ(reports, 0) << c.what << ": pictures report on a later step";
        EXPECT_EQ(loader->pendingImages(), static_cast<int>(c.atlasPictures.size()) + 1) << c.what;
        clock->advanceTime(0.04);
        EXPECT_EQ(reports, 1) << c.what;
        EXPECT_EQ(keys(loader->loaderContent()), c.atlasPictures) << c.what;
        EXPECT_EQ(keys(loader->fontContent()), (std::set<std::string>{"chunky"})) << c.what;
        EXPECT_EQ(loader->carryOverContent().size(), c.carried.size()) << c.what;
        // A further step with nothing in flight must not send the event again.
        clock->advanceTime(0.04);
        EXPECT_EQ(reports, 1) << c.what << ": once";
    }
}

// With no picture or sound to wait for, the event is sent inside fLoad itself, so a listener has
// to be attached before the call. The step at the end shows that no second report was left waiting
// on the clock.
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

// A missing picture counts as done; if it did not, the load would wait for it for ever. It gets no
// entry in the content, so a user of the map has to expect absent ids.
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
    // Drops what parsing the description may have logged, so the line counted next comes from
    // fLoad.
    kit::Log::inst().clear();
    loader->fLoad(d);
    // The font file "gone.fnt" does not exist, so no picture name can be taken from it. That is
    // known before any picture is requested, and the line is in the log before the first clock
    // step.
    EXPECT_EQ(fwtest::countLines("AssetLoader fLoad > font gone names no picture, skipped"), 1);
    clock->advanceTime(0.04);
    EXPECT_EQ(reports, 1);
    ASSERT_TRUE(loader->loaderContent().count("chunky"));
    ASSERT_TRUE(loader->fontContent().count("chunky"));
    // Both entries have the id "chunky", one from ui.png and one from chunky_0.png. Kept in a
    // single map, one would replace the other.
    EXPECT_NE(loader->loaderContent().at("chunky"), loader->fontContent().at("chunky"));
    EXPECT_FALSE(loader->fontContent().count("gone"));
}

// A loop plays on across the change of screen only if the next screen asks for the same file under
// the same id, both looped and autoplay. Each refused case changes one of these three conditions.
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
        // The load edits this screen's loops, and after a refused case its music entry is expected
        // to be gone, so the screen is restored before each case.
        leaving->restore();
        auto next = screen("next_snd", std::string("<audio>") + c.nextItem + R"(<item id="tap">tap.wav</item></audio>)");
        reports = 0;
        kit::Log::inst().clear();
        // This pointer shares ownership of the screen but points at its loops map. The loader
        // therefore changes the map in place, and the screen cannot be destroyed while the loader
        // holds the pointer.
        auto loops = std::shared_ptr<AssetLoader::LoopMap>(leaving, &leaving->carryOverLoops());
        loader->fLoad(next, {}, loops);
        run(100);
        EXPECT_EQ(reports, 1) << c.what;
        // A carried loop is not loaded again, so it is absent from the new sounds and still
        // present in the leaving screen's map. A refused one is the other way round.
        EXPECT_EQ(loader->soundObjects().count("music") == 0, c.carried) << c.what;
        EXPECT_EQ(loader->soundObjects().count("tap"), 1u) << c.what;
        EXPECT_EQ(leaving->carryOverLoops().count("music") == 1, c.carried) << c.what;
        EXPECT_EQ(kit::Log::inst().contains("Sound music is carried over!"), c.carried) << c.what;
    }
}

// The single picture is stored under the fixed id "image", and its path is taken relative to the
// gfx folder. The sounds of the earlier load are gone as soon as the call returns, while the
// picture comes on the next step.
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

// The second load starts before any step was taken, so the picture of the first is still on its
// way. It must neither appear in the content nor add a report; the second step gives a late one
// the chance to show up.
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

// Needs no fixture: a loader that never loaded has to answer with null and a log line.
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
    auto runtime = headlessRuntime();
    ASSERT_TRUE(runtime) << "no headless renderer";
    // With no main clock set, and none given to this loader, only the runtime's own frames can
    // bring the report.
    framework::MainClock::set(nullptr);
    auto fresh = std::make_shared<AssetLoader>();
    int done = 0;
    fresh->addEventListener(Events::EVT_ASSETS_LOADED, [&](kit::Event&) { ++done; });
    fresh->fLoad(screen("a", R"(<textures><atlas id="ui">ui/ui.xml</atlas></textures>)"));
    EXPECT_EQ(done, 0);
    // The purge has to fall between the request and the first frame, for only then is the report
    // still waiting.
    runtime->juggler()->purge();
    runtime->stepFrames(2);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(fresh->loaderContent().count("ui"));
    fresh->fUnload();
}

// The start-up's single picture (the transition atlas) lives for the whole run: after a lost render device it
// is made again from its file, so its texture keeps no second copy of the pixels.
TEST_F(AssetLoading, ASinglePictureIsMadeAgainFromItsFile) {
    auto runtime = headlessRuntime();
    ASSERT_TRUE(runtime) << "no headless renderer";
    framework::MainClock::set(nullptr);
    auto fresh = std::make_shared<AssetLoader>();
    fresh->fLoadImage("ui/ui.png");
    runtime->stepFrames(2);
    auto texture = fresh->fGetLoadedTexture();
    ASSERT_NE(texture, nullptr);
    // Losing and remaking the texture twice separates the two sources it could come from. The
    // first remake succeeds with the file present; the second, after the file is removed, must
    // fail, which a kept copy of the pixels would prevent.
    texture->root()->lose();
    EXPECT_TRUE(texture->root()->remake());
    // With its file gone it cannot come back: nothing else of its pixels was kept.
    std::filesystem::remove(fwtest::assetFolder() / "gfx/ui/ui.png");
    texture->root()->lose();
    EXPECT_FALSE(texture->root()->remake());
    fresh->fUnload();
}

namespace {

// The string is built from the whole byte range, so zero bytes inside a sound file do not cut it
// short.
void writeBytes(const std::string& rel, const std::vector<std::uint8_t>& bytes) {
    fwtest::writeAsset(rel, std::string(bytes.begin(), bytes.end()));
}

}  // namespace

// Pictures decode on workers, yet they report in the order of the load, all of them before any sound, and
// the load completes once, on a later step. Waiting for the workers each step (headless runs), pictures come
// on the first step and the sounds on the second; taking results only when ready, the order still holds.
TEST_F(AssetLoading, WithWorkersPicturesReportInOrderThenSoundsThenTheLoad) {
    auto runtime = headlessRuntime();
    ASSERT_TRUE(runtime) << "no headless renderer";
    writePng("gfx/a/a.png");
    writePng("gfx/b/b.png");
    fwtest::writeAsset("gfx/a/a.xml", R"(<TextureAtlas imagePath="a.png"/>)");
    fwtest::writeAsset("gfx/b/b.xml", R"(<TextureAtlas imagePath="b.png"/>)");
    writeBytes("audio/tune.ogg", testsounds::ogg(4410, 2));
    auto d = screen("order", R"(<textures><atlas id="a">a/a.xml</atlas><atlas id="b">b/b.xml</atlas>
        <atlas id="game">game/game.xml</atlas><atlas id="ui">ui/ui.xml</atlas></textures>
        <fonts><font id="chunky">chunky.fnt</font></fonts>
        <audio><item id="tune">tune.ogg</item><item id="tap">tap.wav</item></audio>)");
    // This is the order of the atlases in the description, and the checks in the loop index into
    // it.
    const std::vector<std::string> order = {"a", "b", "game", "ui"};
    for (bool wait : {true, false}) {
        runtime->setWaitsForWorkers(wait);
        // Without this, the second pass would start with the sounds of the first, and the check
        // that sounds come only after the pictures would fail on its first step.
        loader->fDisposeSounds();  // the last load's sounds stay until the next load's sounds come
        reports = 0;
        loader->fLoad(d);
        EXPECT_EQ(reports, 0) << wait;
        EXPECT_TRUE(loader->loaderContent().empty()) << wait;
        int steps = 0;
        std::size_t seen = 0;
        // The limit ends a load that never completes, so that the test fails at the report count
        // below and does not hang.
        while (reports == 0 && steps < 5000) {
            clock->advanceTime(0.04);
            ++steps;
            const auto& pictures = loader->loaderContent();
            // The number of pictures may only grow. With 2 of them in, the loop below demands that
            // "a" and "b" are present and "game" and "ui" are not.
            ASSERT_GE(pictures.size(), seen) << wait;
            seen = pictures.size();
            // What is in is the start of the load's order.
            for (std::size_t i = 0; i < order.size(); ++i)
                EXPECT_EQ(pictures.count(order[i]) == 1, i < seen) << wait << " " << order[i];
            if (!loader->soundObjects().empty() || reports) {
                EXPECT_EQ(seen, order.size()) << wait << ": sounds only after every picture";
                EXPECT_EQ(loader->fontContent().size(), 1u) << wait;
                EXPECT_EQ(loader->pendingImages(), 0) << wait;
            }
            if (wait && steps == 1) {
                EXPECT_EQ(seen, order.size()) << "every picture on the first step";
                EXPECT_TRUE(loader->soundObjects().empty()) << "sounds on the next";
            }
            // When results are taken only as they become ready, the pause gives the workers time;
            // otherwise the 5000 steps could run out before decoding ends.
            if (!wait && reports == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(reports, 1) << wait;
        if (wait) {
            EXPECT_EQ(steps, 2);
        }
        ASSERT_EQ(loader->soundObjects().count("tune"), 1u) << wait;
        ASSERT_TRUE(loader->soundObjects().at("tune")) << wait;
        // The count equals the 4410 passed when the sound was made, so the whole sound was decoded
        // and not just its beginning.
        EXPECT_EQ(loader->soundObjects().at("tune")->sampleCount(), 4410u) << wait;
        clock->advanceTime(0.04);
        EXPECT_EQ(reports, 1) << wait << ": once";
    }
    loader->fUnload();
}

// A picture or a sound whose bytes do not decode on the worker is logged on the main thread and counted as
// done, so the load still completes.
TEST_F(AssetLoading, AFailedDecodeOnAWorkerIsLoggedAndReportedDone) {
    // Both files exist and can be read, so the failure comes from decoding their content and not
    // from a missing file.
    fwtest::writeAsset("gfx/bad/bad.png", "not a picture at all");
    fwtest::writeAsset("gfx/bad/bad.xml", R"(<TextureAtlas imagePath="bad.png"/>)");
    fwtest::writeAsset("audio/bad.ogg", "OggS but nothing else");
    auto d = screen("bad", R"(<textures><atlas id="bad">bad/bad.xml</atlas><atlas id="ui">ui/ui.xml</atlas></textures>
        <audio><item id="bad">bad.ogg</item></audio>)");
    loader->fLoad(d);
    clock->advanceTime(0.04);
    EXPECT_EQ(fwtest::countLines("Bitmap > cannot read image: "), 1);
    EXPECT_EQ(fwtest::countLines("AssetLoader > could not read image gfx/bad/bad.png for bad, reported as done"), 1);
    EXPECT_EQ(keys(loader->loaderContent()), (std::set<std::string>{"ui"}));
    // The pictures were settled on the step before; this one brings the sounds and with them the
    // report.
    clock->advanceTime(0.04);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(fwtest::countLines("SoundLoader - error loading file: assets_test/audio/bad.ogg :: "), 1);
    // A failed sound differs from a failed picture: it keeps an entry, which is a sound object
    // that is empty and not null.
    ASSERT_TRUE(loader->soundObjects().count("bad"));
    ASSERT_TRUE(loader->soundObjects().at("bad"));
    EXPECT_TRUE(loader->soundObjects().at("bad")->isEmpty());
}

// An atlas that carries over is neither read nor decoded: its file may even be gone.
TEST_F(AssetLoading, ACarriedOverAtlasIsNotReadAgain) {
    auto d = screen("carry", R"(<textures><atlas id="gone">lost/lost.xml</atlas><atlas id="ui">ui/ui.xml</atlas></textures>)");
    auto kept = kit::TextureAtlas::create(nullptr, "<TextureAtlas/>");
    loader->fLoad(d, {{"gone", kept}});
    // Only "ui" is pending. The picture behind "gone" does not exist, so any attempt to read it
    // would leave its name in the log, which is checked below.
    EXPECT_EQ(loader->pendingImages(), 1);
    clock->advanceTime(0.04);
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(kit::Log::inst().contains("lost.png"));
    EXPECT_EQ(keys(loader->loaderContent()), (std::set<std::string>{"ui"}));
    EXPECT_EQ(loader->carryOverContent().at("gone"), kept);
}

// A compressed sound that comes back on a later screen (the shared jingle, a screen's music on a second
// visit) is the sound decoded the first time; another file is decoded.
TEST_F(AssetLoading, ARecurringSoundIsDecodedOnce) {
    writeBytes("audio/shared/win.ogg", testsounds::ogg(2205, 2));
    writeBytes("audio/music.ogg", testsounds::ogg(8820, 2));
    writeBytes("audio/other.ogg", testsounds::ogg(4410, 1));
    auto first = screen("first", R"(<audio><item id="win">shared/win.ogg</item>
        <item id="music" looped="true">music.ogg</item></audio>)");
    auto second = screen("second", R"(<audio><item id="win">shared/win.ogg</item><item id="other">other.ogg</item></audio>)");
    // Loads a screen to completion and returns a copy of the sound map. The copy keeps the sounds
    // alive after the next load has replaced the loader's own map, so the pointers of two loads
    // can be compared.
    auto load = [&](const std::shared_ptr<ScreenData>& d) {
        reports = 0;
        loader->fLoad(d);
        clock->advanceTime(0.04);
        clock->advanceTime(0.04);
        EXPECT_EQ(reports, 1) << d->screenId();
        return loader->soundObjects();
    };
    auto a = load(first);
    ASSERT_TRUE(a.at("win") && a.at("music"));
    EXPECT_EQ(a.at("win")->sampleCount(), 2205u);
    auto b = load(second);
    // Equal pointers mean the very same sound object; equal sample counts alone would also hold
    // for a second decode.
    EXPECT_EQ(b.at("win"), a.at("win")) << "the shared sound decoded once";
    EXPECT_EQ(b.at("other")->sampleCount(), 4410u);
    // The copies are dropped so that the test itself no longer holds the music. For the next load
    // only the sample count is checked, not that the object is the earlier one.
    a.clear();
    b.clear();
    auto again = load(first);
    EXPECT_EQ(again.at("music")->sampleCount(), 8820u);
    const auto music = again.at("music");
    // Here the test still holds the music, and loading the same screen again has to return that
    // object.
    EXPECT_EQ(load(first).at("music"), music) << "the music of a second visit is not decoded again";
}
