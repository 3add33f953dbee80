// The sound-loop test screen: the description's "beats" through the audio manager, the library loop
// "BeatsLoop" from "audio/loop_test.pksl" played four times over, and the stop of both.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/screens/ScreenFixture.h"
#include "kit/audio/SoundLibrary.h"
#include "kit/audio/SoundLibraryWriter.h"
#include "kit/core/Event.h"
#include "kit/display/Button.h"
#include "story/screens/LoopTestScreen.h"
#include "story/screens/ScreenManifest.h"

namespace {

using story::LoopTestScreen;

// The two lengths tell the tests how far to run: three passes of the beats take 900 ms, the four
// passes of the library loop 800.
constexpr double BEATS_MS = 300;  // the description's loop
constexpr double LOOP_MS = 200;   // one pass of the library's loop

// The triggered attributes carry the handlers' names, so the text must keep to the names the
// screen knows.
const char* const BODY = R"(<textures><atlas id="ui">ui/ui.xml</atlas></textures>
<btns>
  <btn id="btn_play" atlas="ui" asset="box" triggered="onPlaySnd" x="0" y="0"/>
  <btn id="btn_load" atlas="ui" asset="box" triggered="onLoadSnd" x="120" y="0"/>
  <btn id="btn_stop" atlas="ui" asset="box" triggered="onStopSnd" x="240" y="0"/>
</btns>
<audio><item id="beats" loop="true">loop_test/beats.wav</item></audio>)";

// Makes its own sounds instead of using shipped ones. SetUp writes the beats and a good library
// but builds no screen, so a test can still spoil the library before it calls makeScreen().
class LoopTestScreenTest : public fwtest::ScreenFixture {
protected:
    void SetUp() override {
        fwtest::ScreenFixture::SetUp();
        if (HasFatalFailure()) return;
        story::ScreenManifest::registerScreens();
        auto beats = testsounds::pcm(BEATS_MS, 2);
        fwtest::writeAsset("audio/loop_test/beats.wav", std::string(beats.begin(), beats.end()));
        writeLibrary(LoopTestScreen::LOOP_CLASS);
    }
    void TearDown() override {
        // Some tests dispose the screen themselves and reset the pointer, so it may be null here.
        if (screen) screen->dispose();
        screen.reset();
        fwtest::ScreenFixture::TearDown();
    }

    // Writes a library holding one sound under className; any name other than LOOP_CLASS gives a
    // readable file without the class the screen asks for. It returns void because the fatal
    // assertions need that, and they leave only this function.
    static void writeLibrary(const std::string& className) {
        kit::SoundLibraryWriter writer;
        std::string error;
        ASSERT_TRUE(writer.add({className, kit::SoundLibraryEntry::Kind::Pcm16, 2, testsounds::pcm(LOOP_MS, 2)}, error))
            << error;
        ASSERT_TRUE(writer.writeFile((fwtest::assetFolder() / "audio" / LoopTestScreen::LIBRARY_FILE).string(), error))
            << error;
    }

    void makeScreen() {
        screen = std::dynamic_pointer_cast<LoopTestScreen>(
            build(describe("loop_test", BODY, "LoopTestScreen"), story::ScreenManifest::PACKAGE));
        ASSERT_TRUE(screen);
        // Drops what building the screen logged, so the tests see only lines from their own
        // actions.
        kit::Log::inst().clear();
    }
    void play() { screen->onPlaySnd(e); }
    void load() { screen->onLoadSnd(e); }
    void stop() { screen->onStopSnd(e); }
    bool beatsPlaying() const { return mgr().isPlaying(LoopTestScreen::BEATS); }

    kit::Event e{kit::Event::TRIGGERED};
    std::shared_ptr<LoopTestScreen> screen;
};

TEST_F(LoopTestScreenTest, TheButtonsReachTheHandlersByName) {
    makeScreen();
    // Sends the event through the button, so the path from the description's handler name to the
    // method is tested; the other tests call the handlers directly.
    auto tapped = [&](const char* id) {
        kit::Event t(kit::Event::TRIGGERED);
        screen->buttonItems().at(id)->dispatchEvent(t);
    };
    tapped("btn_play");
    EXPECT_TRUE(kit::Log::inst().contains("onPlaySnd"));
    EXPECT_TRUE(beatsPlaying());
    tapped("btn_load");
    step(40);
    EXPECT_TRUE(screen->libraryChannel() && screen->libraryChannel()->isPlaying());
    tapped("btn_stop");
    EXPECT_FALSE(beatsPlaying());
    EXPECT_FALSE(screen->libraryChannel());
    // Counts the sounds from both sources, so neither may still be sounding.
    EXPECT_EQ(fake->activeCount(), 0u);
}

TEST_F(LoopTestScreenTest, PlayLoopsTheBeatsAndASecondPlayRestartsThem) {
    makeScreen();
    play();
    EXPECT_EQ(fwtest::countLines("onPlaySnd"), 1);
    ASSERT_TRUE(beatsPlaying());
    // Three times the length of the beats: a sound played once would have ended long before.
    run(BEATS_MS * 3);  // a loop of the description plays on
    EXPECT_TRUE(beatsPlaying());
    play();
    EXPECT_EQ(fwtest::countLines("onPlaySnd"), 2);
    EXPECT_EQ(fake->activeCount(), 1u) << "a looped id restarts instead of doubling";
    EXPECT_FALSE(screen->librarySound());
    stop();
    EXPECT_EQ(fake->activeCount(), 0u) << "no earlier start of the loop plays on after the stop";
}

TEST_F(LoopTestScreenTest, TheLibraryLoopPlaysFourPassesOnceTheFileHasLoaded) {
    makeScreen();
    load();
    EXPECT_TRUE(screen->loading());
    // Neither sound nor channel may exist until a later step delivers the loaded file.
    EXPECT_FALSE(screen->librarySound()) << "the file is reported loaded on a later frame";
    step(40);
    EXPECT_TRUE(kit::Log::inst().contains("onSwfLoaded story.audio.BeatsLoop"));
    EXPECT_FALSE(screen->loading()) << "the loader is released once the sound plays";
    ASSERT_TRUE(screen->libraryChannel());
    EXPECT_TRUE(screen->libraryChannel()->isPlaying());
    EXPECT_FALSE(beatsPlaying());
    // 3.5 passes are 700 ms of the loop's 800, so the last repeat is still sounding. The further
    // 200 ms below carry it past the end.
    run(LOOP_MS * 3.5);
    EXPECT_TRUE(screen->libraryChannel() && screen->libraryChannel()->isPlaying()) << "still in its fourth pass";
    run(LOOP_MS);
    EXPECT_FALSE(screen->libraryChannel()) << "the repeats have ended: idle again";
    EXPECT_FALSE(screen->librarySound());
    EXPECT_EQ(fake->activeCount(), 0u);
}

TEST_F(LoopTestScreenTest, StopEndsBothSources) {
    makeScreen();
    play();
    load();
    step(40);
    ASSERT_TRUE(screen->libraryChannel());
    // Kept so that the channel can still be asked after the screen has let go of it.
    auto channel = screen->libraryChannel();
    stop();
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_FALSE(screen->libraryChannel());
    EXPECT_FALSE(screen->librarySound());
    EXPECT_FALSE(beatsPlaying());
    EXPECT_EQ(fake->activeCount(), 0u);
    // Both can start again.
    play();
    load();
    step(40);
    EXPECT_TRUE(beatsPlaying());
    EXPECT_TRUE(screen->libraryChannel() && screen->libraryChannel()->isPlaying());
}

TEST_F(LoopTestScreenTest, StopBeforeAnythingPlayedChangesNothing) {
    makeScreen();
    // Both sources are idle here, so the handler has to cope with no channel and no sound.
    stop();
    EXPECT_FALSE(beatsPlaying());
    EXPECT_FALSE(screen->loading());
    EXPECT_FALSE(screen->librarySound());
    EXPECT_EQ(fake->activeCount(), 0u);
}

TEST_F(LoopTestScreenTest, StopWhileLoadingLeavesTheLoadRunning) {
    // Only a library sound is stopped; a load under way goes on and plays when it is done.
    makeScreen();
    load();
    stop();
    EXPECT_TRUE(screen->loading());
    // The stop left nothing behind that keeps the finished load from playing.
    step(40);
    EXPECT_TRUE(screen->libraryChannel() && screen->libraryChannel()->isPlaying());
}

TEST_F(LoopTestScreenTest, ALibraryThatDoesNotLoadNeverPlays) {
    // Each prepare spoils the good library in its own way: the file is gone, its content is
    // something else, or it lacks the class. All three must end in the same idle state.
    struct Case {
        const char* what;
        std::function<void()> prepare;
    } cases[] = {
        {"no file", [] { std::filesystem::remove(fwtest::assetFolder() / "audio" / LoopTestScreen::LIBRARY_FILE); }},
        {"not a library", [] { fwtest::writeAsset("audio/" + LoopTestScreen::LIBRARY_FILE, "MZ not sound data"); }},
        {"no such class", [] { writeLibrary("story.audio.OtherLoop"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the good library back first, since the case before left it spoiled; prepare must
        // then run before the screen loads it.
        writeLibrary(LoopTestScreen::LOOP_CLASS);
        c.prepare();
        makeScreen();
        load();
        run(200);
        EXPECT_FALSE(screen->librarySound());
        EXPECT_FALSE(screen->libraryChannel());
        EXPECT_FALSE(screen->loading()) << "back to idle";
        // The line is logged for a load that succeeded, so its absence shows that the failure took
        // the other path.
        EXPECT_FALSE(kit::Log::inst().contains("onSwfLoaded"));
        EXPECT_EQ(fake->activeCount(), 0u);
        // makeScreen() overwrites the pointer, and TearDown would dispose only the last screen.
        screen->dispose();
        screen.reset();
    }
}

TEST_F(LoopTestScreenTest, ASecondLoadReplacesTheLibrarySoundInsteadOfLosingIt) {
    makeScreen();
    load();
    step(40);
    auto first = screen->libraryChannel();
    ASSERT_TRUE(first);
    load();
    EXPECT_FALSE(first->isPlaying()) << "the first start would play on out of the screen's reach";
    step(40);
    ASSERT_TRUE(screen->libraryChannel());
    // The held pointer keeps the first channel alive, so a new one cannot share its address and
    // the comparison is sound.
    EXPECT_NE(screen->libraryChannel(), first);
    EXPECT_EQ(fake->activeCount(), 1u);
    // Two loads under way at once also end with one sound.
    load();
    // The second call comes before any step, so the first load has not been reported yet. Just one
    // sound may come out of the two.
    load();
    step(40);
    EXPECT_EQ(fake->activeCount(), 1u);
}

TEST_F(LoopTestScreenTest, LeavingTheScreenStopsTheLibrarySound) {
    makeScreen();
    load();
    step(40);
    // Outlives the screen, so it can show that dispose() stopped the sound and did not merely
    // forget it.
    auto channel = screen->libraryChannel();
    ASSERT_TRUE(channel);
    screen->dispose();
    screen.reset();
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_EQ(fake->activeCount(), 0u);
    run(LOOP_MS * 5);  // a report still to come reaches nothing
}

// Reads the built asset folders directly, so it needs neither the fixture nor a screen.
TEST(LoopTestAssets, OnlyTheFullEditionShipsTheScreenAndItsLibrary) {
    const std::filesystem::path apps = std::filesystem::path(POMKINS_BINARY_DIR) / "apps";
    const auto full = apps / "assets_android";
    const auto lite = apps / "assets_android_lite";
    if (!std::filesystem::exists(full / "screen_xml")) GTEST_SKIP() << "the asset folders are not built";
    EXPECT_TRUE(std::filesystem::exists(full / "screen_xml/loop_test.xml"));
    auto library = kit::SoundLibrary::fromFile((full / "audio" / LoopTestScreen::LIBRARY_FILE).string());
    EXPECT_TRUE(library.hasClass(LoopTestScreen::LOOP_CLASS));
    // Finding the class name is not enough; the library must also hand out a sound for it.
    EXPECT_TRUE(library.getSound(LoopTestScreen::LOOP_CLASS));
    EXPECT_FALSE(std::filesystem::exists(lite / "screen_xml/loop_test.xml"));
    EXPECT_FALSE(std::filesystem::exists(lite / "audio" / LoopTestScreen::LIBRARY_FILE));
}

}  // namespace
