/*
 * Plays a complete HarpScreen from outside and checks what it shows, plays and reports. make()
 * builds the screen, chord() puts a chord event straight on the wires, touches enter through the
 * runtime's touch processor, and time passes only as a test runs frames. The longer tests share
 * one path: sleepGiant() brings the giant from stage 1 to stage 5, which starts a five-second
 * countdown, and its end brings on the outro, or completes the game at once if there is no
 * chicken. The run lengths in the tests are sums of these phases, so a change to one phase shifts
 * them all.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "framework/screendata/ScreenData.h"
#include "kit/core/Juggler.h"
#include "story/screens/HarpScreen.h"
#include "story/screens/ScreenManifest.h"
#include "story/screens/StoryScreenFixture.h"

// The harp game built from the full edition's shipped description, art, sounds and chicken, on the test's
// clock of 40-ms frames: chords and their notes, the giant's dozing, waking and sleep, the outro and replays.
namespace story {
namespace {

namespace fs = std::filesystem;
using harp::Giant;
using harp::Wires;

const char* const DESCRIPTION = "12_steal_harp_screen.xml";
const char* const HARP_PARTS[] = {"harp_base", "string_1", "string_2", "string_3", "string_4",
                                  "string_5",  "knots",    "harp",     "harp_face"};

fs::path builtFull() { return fs::path(POMKINS_BINARY_DIR) / "apps" / "assets_android"; }

class HarpScreenTest : public storytest::StoryScreenFixture {
protected:
    // registerScreens() has to come before make(), which asks build() for the screen. After a skip
    // or a fatal failure here the test body does not run but TearDown() still does, hence its
    // check for a null game.
    void SetUp() override {
        StoryScreenFixture::SetUp();
        if (HasFatalFailure()) return;
        if (!useShippedFolders(builtFull(), DESCRIPTION, {"gfx/harp", "audio/harp", "animation"}))
            GTEST_SKIP() << "the full edition's assets are not built";
        ScreenManifest::registerScreens();
    }
    void TearDown() override {
        if (game) game->dispose();
        game.reset();
        StoryScreenFixture::TearDown();
    }
    // The description is read as text, changed, and written again as an asset under the same
    // relative name, which the loader then reads. The edit callback runs last, so with withChicken
    // false it gets text that has already lost its skeletons.
    void make(bool withChicken = true, const std::function<void(std::string&)>& edit = {}) {
        std::ifstream in(builtFull() / "screen_xml" / DESCRIPTION);
        std::stringstream text;
        text << in.rdbuf();
        std::string xml = text.str();
        if (!withChicken) {
            const auto a = xml.find("<skeletons>"), b = xml.find("</skeletons>");
            // The count reaches from the opening tag past the end of the closing one, so the whole
            // element goes.
            xml.erase(a, b + std::string("</skeletons>").size() - a);
        }
        if (edit) edit(xml);
        fwtest::writeAsset(std::string("screen_xml/") + DESCRIPTION, xml);
        auto d = std::make_shared<framework::ScreenData>();
        d->synchronousLoadXML(std::string("screen_xml/") + DESCRIPTION);
        game = std::dynamic_pointer_cast<HarpScreen>(build(d, "story.screens."));
        ASSERT_TRUE(game);
        frames(2);
    }
    // The right eye's stage stands for the whole giant: 0 just after a touch wakes him, 1 at the
    // start and after a replay, 5 when asleep.
    int stage() const { return game->giant()->rightEye()->sleepStage(); }
    // A pooled note counts as flying while it has a parent, because landing takes it off its
    // layer.
    int flying() const {
        int n = 0;
        for (const auto& note : game->notePool()->notes()) n += note->parent() != nullptr;
        return n;
    }
    int flagged() const {
        int n = 0;
        for (const auto& note : game->notePool()->notes()) n += note->parent() && note->unique;
        return n;
    }
    // Skips the strings and their timing rules, so these tests depend only on what the screen does
    // with a chord.
    void chord() { game->wires()->dispatchEventWith(Wires::CHORD); }
    // Chords one after another, and their notes' flight.
    void chords(int n) {
        // 1.2 s is longer than the one second in which a chord streams its notes. A shorter wait
        // would let chords fall into a running stream, where they add just the flagged note.
        for (int i = 0; i < n; ++i) {
            chord();
            run(1.2);
        }
    }
    // A flight takes 1.5 s for 200 units, so 3.2 s is enough for a path of up to about 426 units.
    void landNotes() { run(3.2); }
    void touchGiant() {
        const auto& hit = game->giant()->hit();
        // The middle of the hit area is worked out in its own coordinates and then mapped to the
        // stage, so the touch lands right wherever the giant's parents are placed.
        const kit::Point at = hit->localToGlobal({hit->width() / 2, hit->height() / 2});
        runtime->touchProcessor().beginTouch(touchId, at.x, at.y);
        frames(1);
        runtime->touchProcessor().endTouch(touchId, at.x, at.y);
        // A fresh id for the next touch keeps two touches in one test apart.
        ++touchId;
        frames(1);
    }
    // Expects a giant at stage 1 with no landings counted. Three flagged landings deepen the sleep
    // by one stage, so 12 chords give 12 / 3 = 4 stages, from 1 to 5. The waits after them let the
    // last notes land before the stage and the countdown are checked.
    void sleepGiant() {
        chords(12);
        landNotes();
        run(0.6);
        ASSERT_EQ(stage(), 5);
        ASSERT_TRUE(game->countdownRunning());
    }
    // Counts the reports instead of looking for one, so a game completed twice shows up as 2.
    int completions() const {
        const std::string text = analyticsText();
        int n = 0;
        for (auto at = text.find("Game Completed"); at != std::string::npos; at = text.find("Game Completed", at + 1)) ++n;
        return n;
    }
    std::shared_ptr<kit::DisplayObject> image(const std::string& id) const { return game->imageItems().at(id); }

    std::shared_ptr<HarpScreen> game;
};

// The number of notes includes the flagged one and depends on the frame rate: 6 at 25 frames a
// second, 5 at 60.
struct StreamCase {
    int fps;
    int notes;
};

class HarpStream : public HarpScreenTest, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(HarpStream, AChordSendsOneFlaggedNoteAndASecondOfOthers) {
    make();
    chord();
    // The flagged note leaves within the event itself, before any frame has passed.
    EXPECT_EQ(flying(), 1);
    EXPECT_EQ(flagged(), 1);
    // Steps the game directly so that the frame length is the case's own. Two seconds outlast the
    // stream but not a flight, so all the notes sent are still there to be counted.
    for (int i = 0; i < 2 * GetParam().fps; ++i) game->advanceTime(1.0 / GetParam().fps);
    EXPECT_EQ(flying(), GetParam().notes);
    EXPECT_EQ(flagged(), 1);
    EXPECT_FALSE(game->showingNotes());
}

INSTANTIATE_TEST_SUITE_P(FrameRates, HarpStream, ::testing::Values(StreamCase{25, 6}, StreamCase{60, 5}),
                         [](const auto& info) { return std::to_string(info.param.fps) + "fps"; });

TEST_F(HarpScreenTest, ASecondChordDuringAStreamAddsOneFlaggedNoteOnly) {
    make();
    chord();
    // 10 frames and then 15 more make 25 x 0.04 = 1 s from the first chord. The second chord, at
    // 0.4 s, must not prolong the stream: the total is the usual 6 notes plus its own flagged one.
    for (int i = 0; i < 10; ++i) game->advanceTime(0.04);
    chord();
    for (int i = 0; i < 15; ++i) game->advanceTime(0.04);
    EXPECT_FALSE(game->showingNotes());  // still one second after the first chord
    EXPECT_EQ(flying(), 7);
    EXPECT_EQ(flagged(), 2);
}

TEST_F(HarpScreenTest, NotesFlyFromTheSingingFaceToTheGiant) {
    make();
    const auto& face = image("harp_face_sing");
    EXPECT_DOUBLE_EQ(game->noteStartPoint().x, face->x() + face->width() / 2 + 10);
    EXPECT_DOUBLE_EQ(game->noteStartPoint().y, face->y() + face->height() / 2 + 10);
    // The end point is the middle of a 512 x 384 stage moved 170 to the right and 10 up, which is
    // (426, 182).
    EXPECT_DOUBLE_EQ(game->noteEndPoint().x, 512 / 2.0 + 170);
    EXPECT_DOUBLE_EQ(game->noteEndPoint().y, 384 / 2.0 - 10);
    chord();
    // The note just sent is read from the back of the pool's list.
    const auto& note = game->notePool()->notes().back();
    const kit::Point s = game->noteStartPoint(), e = game->noteEndPoint();
    // The screen sets the flight time itself, at half of what a note takes by default: 300 units
    // last 2.25 s here.
    EXPECT_DOUBLE_EQ(note->tween()->totalTime(), std::hypot(e.x - s.x, e.y - s.y) / 200 * 1.5);
}

TEST_F(HarpScreenTest, EveryThirdFlaggedLandingMakesTheGiantDozeAlsoAfterAWake) {
    make();
    chords(2);
    landNotes();
    EXPECT_EQ(stage(), 1);
    chords(1);
    landNotes();
    EXPECT_EQ(stage(), 2);
    // The third landing deepens the sleep and sets the count back to zero, so the next stage needs
    // three new ones.
    EXPECT_EQ(game->chordsCounter(), 0);
    chords(3);
    run(0.2);
    touchGiant();  // the three notes in flight still count
    EXPECT_EQ(stage(), 0);
    run(4);
    // Stage 2 after a wake to 0 is made of two steps: the giant dozes off to stage 1 by himself,
    // and the three landings add one more.
    EXPECT_EQ(stage(), 2);
}

TEST_F(HarpScreenTest, AWakeDuringTheCountdownStopsItAndTheNextSleepCountsAFullFiveSeconds) {
    make();
    ASSERT_TRUE(game->outro()) << "the chicken has not unpacked";
    sleepGiant();
    run(3);
    touchGiant();
    EXPECT_FALSE(game->countdownRunning());
    // Seven seconds are well past the two that were left of the countdown, so an outro seen here
    // would mean that the old countdown had lived on.
    run(7);
    EXPECT_FALSE(game->outro()->parent());
    int asleepAt = -1, frame = 0;
    // The frame counter goes up after a frame has run, so the listener stores the number of the
    // frame in which the giant fell asleep.
    game->giant()->addEventListener(Giant::ASLEEP, [&](kit::Event&) { asleepAt = frame; });
    for (int i = 0; i < 12; ++i) {
        chord();
        // The same 1.2 s for a chord as in chords(), but run frame by frame to keep the counter in
        // step.
        for (int k = 0; k < 30; ++k, ++frame) frames(1);
    }
    for (; frame < 40 * 25 && !game->outro()->parent(); ++frame) frames(1);
    ASSERT_GE(asleepAt, 0);
    // The tolerance is two frames of 0.04 s with a little room for rounding.
    EXPECT_NEAR((frame - asleepAt) * 0.04, 5, 0.081);
}

TEST_F(HarpScreenTest, TheOutroTakesTheHarpOffAndTheGiantCanNoLongerBeWoken) {
    make();
    ASSERT_TRUE(game->outro());
    sleepGiant();
    run(5.1);
    ASSERT_EQ(game->outro()->parent(), game.get());
    EXPECT_EQ(image("harp_face")->parent(), game->outro()->harpSprite().get());
    touchGiant();
    EXPECT_EQ(stage(), 5);
    const auto& first = game->wires()->wires()[0];
    // Cleared by hand, so that a true value afterwards could only come from the stroke below. That
    // stroke moves inside the string's rectangle, which plucks a string while the wires are
    // switched on.
    first->plucking = false;
    runtime->touchProcessor().beginTouch(touchId, first->rect().x + 1, first->rect().y + 5);
    frames(1);
    runtime->touchProcessor().moveTouch(touchId, first->rect().x + 11, first->rect().y + 6);
    frames(1);
    runtime->touchProcessor().endTouch(touchId, first->rect().x + 11, first->rect().y + 6);
    frames(1);
    EXPECT_FALSE(first->plucking);
}

TEST_F(HarpScreenTest, TheOutroRunsOnTheChickensEndAndCompletesTheGame) {
    make();
    ASSERT_TRUE(game->outro());
    // Holds the sound ids in the order requested, with the seconds since "pattering", which sets
    // the time to zero.
    std::vector<std::pair<std::string, double>> heard;
    double t = 0;
    bool counting = false;
    game->outro()->addEventListener(harp::OutroAnimation::REQUEST_SOUND, [&](kit::Event& e) {
        const auto id = e.dataAs<harp::OutroAnimation::SoundRequest>().id;
        if (id == "pattering") {
            counting = true;
            t = 0;
        }
        heard.emplace_back(id, t);
    });
    game->outro()->addEventListener("onAnimDone", [&](kit::Event&) { heard.emplace_back("done", t); });
    sleepGiant();
    run(5.1);
    for (int i = 0; i < 25 * 20 && heard.size() < 4; ++i) {
        frames(1);
        // Time is added after the frame, so a sound in the frame after "pattering" is stored at
        // 0.04 s.
        if (counting) t += 0.04;
    }
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0].first, "pattering");
    EXPECT_EQ(heard[1].first, "lifting");
    EXPECT_NEAR(heard[1].second, 2, 0.09);
    EXPECT_EQ(heard[2].first, "left_behind");
    EXPECT_NEAR(heard[2].second, 6.9, 0.2);
    EXPECT_EQ(heard[3].first, "done");
    EXPECT_NEAR(heard[3].second, 9.4, 0.25);
    // The left edge of the face lies beyond the stage's width of 512, so the harp has been carried
    // right out of view.
    EXPECT_GT(image("harp_face")->getBounds(nullptr).x, 512);
    run(0.6);
    EXPECT_EQ(completions(), 1);
}

TEST_F(HarpScreenTest, AReplayAfterTheOutroPutsTheHarpBackAndASecondOutroCarriesItOffAgain) {
    make();
    ASSERT_TRUE(game->outro());
    std::map<std::string, kit::Point> places;
    for (const char* id : HARP_PARTS) places[id] = {image(id)->x(), image(id)->y()};
    sleepGiant();
    // 5.1 s cover the countdown, 3.6 s the chicken, and 9.6 s the rest of the outro, which ends
    // about 9.4 s after "pattering".
    run(5.1 + 3.6 + 9.6);
    game->onReplay(nullptr);
    frames(1);
    EXPECT_EQ(game->outro()->parent(), nullptr);
    const auto& layer = image("harp_face")->parent();
    ASSERT_NE(layer, nullptr);
    // The nine parts must lie directly one above the other in the order of HARP_PARTS, with the
    // singing face next. If the first is at index 4, harp_face is at 12 and harp_face_sing at 13.
    int index = layer->getChildIndex(image(HARP_PARTS[0]).get());
    for (const char* id : HARP_PARTS) {
        EXPECT_EQ(image(id)->parent(), layer) << id;
        EXPECT_EQ(layer->getChildIndex(image(id).get()), index++) << id;
        EXPECT_DOUBLE_EQ(image(id)->getBounds(layer).x, image(id)->getBounds(image(id)->parent()).x) << id;
        EXPECT_DOUBLE_EQ(image(id)->x(), places[id].x) << id;
        EXPECT_DOUBLE_EQ(image(id)->y(), places[id].y) << id;
    }
    EXPECT_EQ(layer->getChildIndex(image("harp_face_sing").get()), index);
    EXPECT_EQ(stage(), 1);
    EXPECT_EQ(game->chordsCounter(), 0);
    // the giant is heard once, the strings pluck again, and the second outro runs as the first
    sleepGiant();
    run(5.1 + 3.6 + 9.6);
    EXPECT_GT(image("harp_face")->getBounds(nullptr).x, 512);
    EXPECT_EQ(completions(), 2);
}

// With no skeletons in the description there is no outro object at all, and the end of the
// countdown has to complete the game by itself.
TEST_F(HarpScreenTest, WithoutTheChickenTheCountdownStillCompletes) {
    make(false);
    EXPECT_FALSE(game->outro());
    sleepGiant();
    run(5.2);
    run(0.6);
    EXPECT_EQ(completions(), 1);
    game->onReplay(nullptr);
    EXPECT_EQ(stage(), 1);
}

TEST_F(HarpScreenTest, AReplayDuringTheOutroStopsItForGood) {
    make();
    ASSERT_TRUE(game->outro());
    sleepGiant();
    run(5.1 + 3.6 + 1);  // the chicken has gone, the mascots walk in
    const auto& pink = game->outro()->pomkins().front();
    // The mascot waits at 400 - 512 = -112, left of the stage, so a larger x proves that it was
    // already walking when the replay came.
    ASSERT_GT(pink->x(), 400 - 512);
    game->onReplay(nullptr);
    EXPECT_DOUBLE_EQ(pink->x(), 400 - 512);
    EXPECT_EQ(image("harp_face")->parent(), image("pillow")->parent());
    // Longer than the rest of the outro would take, so a movement or a completion left on the
    // clock would show in the checks below.
    run(15);
    EXPECT_EQ(completions(), 0);
    EXPECT_DOUBLE_EQ(pink->x(), 400 - 512);
    EXPECT_EQ(game->outro()->harpSprite()->parent(), nullptr);
}

TEST_F(HarpScreenTest, LeavingTheScreenDuringTheOutroFreesItSafely) {
    make();
    ASSERT_TRUE(game->outro());
    sleepGiant();
    run(5.1 + 3.6 + 3);
    // This reference keeps the picture alive past the screen's disposal, so that its parent can
    // still be checked.
    auto face = image("harp_face");
    game->dispose();
    // The second call has to find nothing left to do. The ten seconds after it would run into any
    // outro step still waiting on the clock.
    game->dispose();
    run(10);
    EXPECT_EQ(face->parent(), nullptr);
    game.reset();
}

TEST_F(HarpScreenTest, MissingItemsAreLoggedAndTheGameStillPlays) {
    make(true, [](std::string& xml) {
        // The quotes belong to the search text, so "head" matches that id alone and not a longer
        // one that begins with it.
        for (const char* id : {"\"blanket\"", "\"head\"", "\"string_3\"", "\"pillow\"", "\"eye_lid_upper_right\""}) {
            const auto at = xml.find(std::string("<image id=") + id);
            ASSERT_NE(at, std::string::npos) << id;
            xml.erase(at, xml.find("/>", at) + 2 - at);
        }
        const auto atlas = xml.find("<atlas id=\"harp1\"");
        // The 8 is the length of the closing tag, which is removed with the atlas.
        xml.erase(atlas, xml.find("</atlas>", atlas) + 8 - atlas);
    });
    ASSERT_TRUE(game->giant());
    // One string has lost its picture, yet the wires still number five.
    EXPECT_EQ(game->wires()->wires().size(), 5u);
    sleepGiant();
    touchGiant();
    run(2);
    EXPECT_EQ(stage(), 1);
    game->onReplay(nullptr);
    frames(2);
}

}  // namespace
}  // namespace story
