/*
 * Exercises the runtime from outside: static platform calls first, then a headless instance driven
 * by hand. Most instance tests feed it SDL events or call stepFrame() with a chosen time, then
 * look at the juggler, the stage, the events sent or a screenshot. This keeps their results
 * independent of real time. The frame rate test is different: it creates its own runtime and lets
 * run() pace itself until a delayed call quits it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "kit/core/Juggler.h"
#include "kit/display/Quad.h"
#include "kit/display/Stage.h"
#include "kit/input/TouchProcessor.h"
#include "kit/render/HeadlessFixture.h"
#include "kit/runtime/Log.h"
#include "kit/runtime/Runtime.h"

using namespace kit;

// A path with a ".." step is refused even when it would end up back inside the base, as the third
// case shows, while a "." step is accepted. Backslashes don't get a ".." past the check either.
// Folders and missing files give no value rather than an empty text.
TEST(RuntimePlatform, ReadsInstalledFilesOnlyBelowTheBase) {
    auto base = std::filesystem::path(POMKINS_BINARY_DIR) / "runtime_files";
    std::filesystem::create_directories(base / "screen_xml");
    std::ofstream(base / "screen_xml" / "a.xml", std::ios::binary) << "<a/>";
    // The log is shared by the whole process, so it is emptied to make sure the lines looked for
    // below come from these reads.
    Log::inst().clear();
    struct Case {
        std::string rel;
        bool readable;
    } cases[] = {
        {"screen_xml/a.xml", true},
        {"screen_xml/./a.xml", true},
        {"screen_xml/../screen_xml/a.xml", false},
        {"..", false},
        {"/etc/passwd", false},
        {"screen_xml\\..\\..\\x", false},
        {"screen_xml/missing.xml", false},
        {"screen_xml", false},  // a folder
        {"", false},
    };
    for (const Case& c : cases) {
        auto text = Runtime::readInstalledFile(base.string(), c.rel);
        EXPECT_EQ(text.has_value(), c.readable) << c.rel;
        if (c.readable) {
            EXPECT_EQ(*text, "<a/>");
        }
    }
    EXPECT_TRUE(Log::inst().contains("Runtime readInstalledFile > refused path: /etc/passwd"));
    EXPECT_TRUE(Log::inst().contains("missing.xml"));
}

TEST(RuntimePlatform, PreferredLanguagesFollowTheEnvironment) {
    // The values are copied into strings because setenv() and unsetenv() may invalidate what
    // getenv() returned.
    std::string lang = getenv("LANG") ? getenv("LANG") : "";
    std::string language = getenv("LANGUAGE") ? getenv("LANGUAGE") : "";
    // LANGUAGE is taken away so that LANG alone decides the answer. The "C" locale names no
    // language and gives an empty list, while fr_FR.UTF-8 loses its encoding and becomes fr-FR.
    unsetenv("LANGUAGE");
    setenv("LANG", "C", 1);
    EXPECT_TRUE(Runtime::preferredLanguages().empty());
    setenv("LANG", "fr_FR.UTF-8", 1);
    auto fr = Runtime::preferredLanguages();
    ASSERT_FALSE(fr.empty());
    EXPECT_EQ(fr.front(), "fr-FR");
    setenv("LANG", lang.c_str(), 1);
    if (!language.empty()) setenv("LANGUAGE", language.c_str(), 1);
    EXPECT_EQ(Runtime::playerType(), "Desktop");
    EXPECT_FALSE(Runtime::osName().empty());
}

using RuntimeTest = HeadlessFixture;

TEST_F(RuntimeTest, FocusNoticesComeOncePerChangeAndEndTouches) {
    std::vector<std::string> log;
    runtime->addEventListener(Runtime::ACTIVATE, [&](Event& e) { log.push_back(e.type()); });
    runtime->addEventListener(Runtime::DEACTIVATE, [&](Event& e) { log.push_back(e.type()); });
    auto window = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    };
    SDL_Event background{};
    background.type = SDL_APP_DIDENTERBACKGROUND;
    // A touch has to be under way before the focus goes, or the final count of zero would prove
    // nothing.
    runtime->touchProcessor().beginTouch(1, 10, 10);
    runtime->handleEvent(window(SDL_WINDOWEVENT_FOCUS_LOST));
    runtime->handleEvent(background);  // already inactive
    runtime->handleEvent(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    std::vector<std::string> expected = {"deactivate", "activate"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(runtime->touchProcessor().numTouches(), 0);
}

TEST_F(RuntimeTest, ResizeMovesTheViewportAndIsAnnounced) {
    Point announced;
    runtime->stage()->addEventListener(Event::RESIZE, [&](Event& e) { announced = e.dataAs<Point>(); });
    // The event made below carries no size, so the runtime has to ask the window. The window must
    // therefore be resized before the event is handled.
    SDL_SetWindowSize(runtime->window(), 400, 300);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    runtime->handleEvent(e);
    int w = 0, h = 0;
    // The real output size is read back instead of assuming 400 x 300. The scale is output width
    // over a stage width of 100, so a width of 400 would give 4.
    runtime->outputSize(w, h);
    EXPECT_EQ(announced, Point(w, h));
    EXPECT_DOUBLE_EQ(runtime->viewport().width, w);
    EXPECT_DOUBLE_EQ(runtime->contentScaleFactor(), w / 100.0);
}

TEST_F(RuntimeTest, RandomSourceCanBeReplacedAndStaysInRange) {
    for (int i = 0; i < 100; ++i) {
        double v = runtime->random();
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 1);
    }
    runtime->setRandomSource([] { return 0.25; });
    EXPECT_DOUBLE_EQ(runtime->random(), 0.25);
    // The range includes 0 but not 1, so a source that returns exactly 1 is answered with 0.
    runtime->setRandomSource([] { return 1.0; });  // out of range
    EXPECT_DOUBLE_EQ(runtime->random(), 0);
    EXPECT_GE(runtime->timer(), 0);
    EXPECT_EQ(Runtime::current(), runtime.get());
}

TEST_F(RuntimeTest, ClipboardRoundTrips) {
    ASSERT_TRUE(Runtime::setClipboardText("<image id=\"a\"/>"));
    EXPECT_EQ(Runtime::clipboardText(), "<image id=\"a\"/>");
}

TEST_F(RuntimeTest, FramesStepTheJugglerWithClampedTimeOnlyWhileRendering) {
    auto juggler = runtime->juggler();
    ASSERT_TRUE(juggler);
    struct Case {
        const char* what;
        double step;
        bool rendering;
        double advanced;
    } cases[] = {
        {"one frame", 0.04, true, 0.04},
        {"a stall is clamped", 10, true, 0.25},
        {"negative time is none", -1, true, 0},
        {"stopped rendering stops the clock", 0.04, false, 0},
    };
    for (const Case& c : cases) {
        // The state is switched before the clock and frame count are read, so the differences
        // cover just the one stepFrame() call. The negative step still counts as a frame although
        // it moves no time; with rendering stopped neither changes.
        c.rendering ? runtime->startRendering() : runtime->stopRendering();
        double before = juggler->elapsedTime();
        int frames = runtime->frameCount();
        runtime->stepFrame(c.step);
        // The juggler's clock is a running sum of doubles, so a difference of two readings needs a
        // small tolerance.
        EXPECT_NEAR(juggler->elapsedTime() - before, c.advanced, 1e-12) << c.what;
        EXPECT_EQ(runtime->frameCount() - frames, c.rendering ? 1 : 0) << c.what;
    }
}

TEST_F(RuntimeTest, TweensOnTheMainJugglerMoveDisplayObjects) {
    auto q = Quad::create(10, 10, 0xffffff);
    runtime->stage()->addChild(q);
    auto tween = runtime->juggler()->tween(q, 0.2);
    tween->animate("x", 50).animate("alpha", 0);
    bool called = false;
    runtime->juggler()->delayCall([&] { called = true; }, 0.1);
    // Five steps of 0.04 s reach the tween's full 0.2 s. The delayed call is due at 0.1 s, which
    // the third step passes at 0.12 s.
    for (int i = 0; i < 5; ++i) runtime->stepFrame(0.04);
    EXPECT_DOUBLE_EQ(q->x(), 50);
    EXPECT_DOUBLE_EQ(q->alpha(), 0);
    EXPECT_TRUE(called);
    Bitmap shot = runtime->screenshot();
    // The quad now spans x 50 to 60, so this point lies within it. Black shows that an alpha of 0
    // draws nothing there.
    expectPixel(shot, 55, 5, {0, 0, 0, 255}, "faded out");
}

TEST(RuntimeFrameRate, TheLoopRunsAtTheFrameRateNotTheRefreshRate) {
    RuntimeConfig config;
    config.headless = true;
    config.windowWidth = 64;
    config.windowHeight = 48;
    config.frameRate = 50;
    auto runtime = Runtime::create(config);
    ASSERT_TRUE(runtime);
    // The raw pointer keeps the stored call from owning the runtime. It stays valid because the
    // local variable outlives run().
    runtime->juggler()->delayCall([r = runtime.get()] { r->quit(); }, 0.2);
    double start = runtime->timer();
    runtime->run();
    // The timer counts milliseconds, so the 0.2 s delay should take about 200.
    double ms = runtime->timer() - start;
    // 0.2 s of clock at 50 fps is about ten frames; an unpaced loop would run hundreds.
    EXPECT_GE(runtime->frameCount(), 3);
    EXPECT_LE(runtime->frameCount(), 14);
    EXPECT_GE(ms, 150);
}

TEST_F(RuntimeTest, StatsOverlayDrawsAboveTheStageWithoutJoiningIt) {
    // On a white stage the overlay's dark box stands out. The second probe, far from the corner,
    // must stay white.
    runtime->stage()->setColor(0xffffff);
    runtime->setShowStats(true);
    for (int i = 0; i < 15; ++i) runtime->stepFrame(0.04);
    EXPECT_EQ(runtime->stage()->numChildren(), 0);
    Bitmap shot = runtime->screenshot();
    EXPECT_LT(shot.pixel(2, 40).r, 160);  // the dark box in the top left corner
    EXPECT_EQ(shot.pixel(150, 100).r, 255);
    runtime->setShowStats(false);
    EXPECT_EQ(runtime->screenshot().pixel(2, 40).r, 255);
}

TEST_F(RuntimeTest, RootIsMadeOnTheNextFrameAndAnnounced) {
    std::vector<std::string> log;
    runtime->addEventListener(Event::CONTEXT3D_CREATE, [&](Event& e) { log.push_back(e.type()); });
    // The root is already set when its event arrives, so a listener can use either the event's
    // data or root().
    runtime->addEventListener(Event::ROOT_CREATED, [&](Event& e) {
        log.push_back(e.type());
        EXPECT_EQ(e.dataAs<std::shared_ptr<DisplayObject>>(), runtime->root());
    });
    // Only a request is stored here. The factory runs in the next stepFrame(), which leaves time
    // to add listeners and explains why root() is still null just below.
    runtime->createRoot([] { return Quad::create(5, 5); });
    EXPECT_EQ(runtime->root(), nullptr);
    runtime->stepFrame(0.04);
    ASSERT_TRUE(runtime->root());
    EXPECT_EQ(runtime->root()->parent(), runtime->stage().get());
    std::vector<std::string> expected = {Event::CONTEXT3D_CREATE, Event::ROOT_CREATED};
    EXPECT_EQ(log, expected);
    runtime->createRoot([] { return Quad::create(5, 5); });  // only one root
    runtime->stepFrame(0.04);
    EXPECT_EQ(runtime->stage()->numChildren(), 1);
}
