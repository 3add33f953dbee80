/*
 * Checks how a note flies to a point, wobbles, fades and reports its end, and how a pool hands
 * notes out and relays those ends. Each Note test builds a scene, starts a flight on the scene's
 * own juggler and advances that clock by hand, so the number of frames decides what has happened
 * by each check. An end is observed as a REMOVE_FROM_JUGGLER event, counted in the scene. The pool
 * tests cut their notes from a generated atlas over an empty texture, so they need no picture
 * files.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/evt/Events.h"
#include "kit/core/Juggler.h"
#include "kit/core/Tween.h"
#include "kit/display/Image.h"
#include "kit/display/Sprite.h"
#include "kit/runtime/Log.h"
#include "kit/textures/Texture.h"
#include "kit/textures/TextureAtlas.h"
#include "story/sprites/grow/Note.h"
#include "story/sprites/grow/NotePool.h"

using story::Note;
using story::NotePool;

namespace {

// One note on a layer at (100, 100), its flights on a clock of its own, its ends counted.
struct NoteScene {
    std::shared_ptr<kit::Sprite> layer = kit::Sprite::create();
    std::shared_ptr<kit::Juggler> clock = kit::Juggler::create();
    std::shared_ptr<Note> note;
    int ends = 0;

    NoteScene() {
        auto img = kit::Image::create(kit::Texture::empty(26, 30));
        img->alignPivotToCentre();
        note = Note::create(img);
        // The listener holds this scene's address, so a NoteScene has to stay where it was built;
        // the count in a copy would not move.
        note->addEventListener(kit::Event::REMOVE_FROM_JUGGLER, [this](kit::Event&) { ++ends; });
        place();
    }
    // Sets both position and parent, because one test calls it again while a flight has already
    // carried the note away.
    void place() {
        note->setPosition(100, 100);
        layer->addChild(note);
    }
    void frames(int n, double dt = 0.04) {
        for (int i = 0; i < n; ++i) clock->advanceTime(dt);
    }
    bool onScreen() const { return note->parent() == layer.get(); }
};

// Pictures lie 30 apart, so note_12 ends at 330 + 26 = 356, inside the 512-wide texture. A smaller
// count drops the highest numbers: 10 gives note_1 to note_10.
std::shared_ptr<kit::TextureAtlas> noteAtlas(int names = NotePool::NAMES) {
    std::string xml = "<TextureAtlas imagePath=\"bg.png\">";
    for (int k = 1; k <= names; ++k)
        xml += "<SubTexture name=\"note_" + std::to_string(k) + "\" x=\"" + std::to_string(30 * (k - 1)) +
               "\" y=\"0\" width=\"26\" height=\"30\"/>";
    xml += "<SubTexture name=\"star\" x=\"0\" y=\"40\" width=\"20\" height=\"20\"/></TextureAtlas>";
    return kit::TextureAtlas::create(kit::Texture::empty(512, 64), xml);
}

std::string pictureName(const std::shared_ptr<Note>& note) { return note->img()->name(); }

}  // namespace

TEST(Note, FlightTakesThreeSecondsPer200UnitsAndFadesInItsLastFifth) {
    NoteScene s;
    // The offset (60, 80) is 100 long, so the flight lasts 100 * 3 / 200 = 1.5 s and its last
    // fifth starts at 1.2 s. Frames of 0.07 s land on neither moment, which keeps rounding out of
    // the checks around them.
    s.note->flyTo({160, 180}, s.clock, false);  // 100 units away
    ASSERT_TRUE(s.note->tween());
    EXPECT_DOUBLE_EQ(s.note->tween()->totalTime(), 1.5);
    EXPECT_TRUE(s.clock->contains(s.note.get()));
    EXPECT_DOUBLE_EQ(s.note->img()->scaleX(), 0.35);
    s.frames(17, 0.07);  // 1.19 s
    EXPECT_DOUBLE_EQ(s.note->alpha(), 1);
    s.frames(1, 0.07);  // 1.26 s: past 80 % of the flight
    // 0.06 s into the last 0.3 s is a fifth of the fade, and it has cost 0.1 of alpha.
    EXPECT_NEAR(s.note->alpha(), 0.9, 1e-9);
    EXPECT_TRUE(s.onScreen());
    s.frames(3, 0.07);  // 1.47 s
    EXPECT_EQ(s.ends, 0);
    s.frames(1, 0.07);
    EXPECT_EQ(s.ends, 1);
    EXPECT_FALSE(s.onScreen());
    EXPECT_FALSE(s.note->flying());
    EXPECT_FALSE(s.clock->contains(s.note.get()));
    EXPECT_EQ(s.clock->size(), 0u);
    EXPECT_DOUBLE_EQ(s.note->x(), 160);
    EXPECT_DOUBLE_EQ(s.note->y(), 180);
}

TEST(Note, WobblesForTwentyFramesWhileGrowingToFullSize) {
    struct Case {
        bool horizontal;
    } cases[] = {{false}, {true}};
    for (const auto& c : cases) {
        NoteScene s;
        s.note->flyTo({100, 400}, s.clock, c.horizontal);  // 4.5 s: the wobble ends long before
        s.frames(1);
        // The first offset is 5 * sin(0.75), about 3.41. The vertical scale follows the same sine
        // at a tenth, 0.35 + 0.068 = 0.418, while the horizontal scale has not grown yet.
        const double first = std::sin(0.75) * 5;
        EXPECT_NEAR(c.horizontal ? s.note->img()->x() : s.note->img()->y(), first, 1e-9);
        EXPECT_DOUBLE_EQ(c.horizontal ? s.note->img()->y() : s.note->img()->x(), 0);
        EXPECT_NEAR(s.note->img()->scaleY(), 0.35 + first / 5 * 0.1, 1e-9);
        EXPECT_DOUBLE_EQ(s.note->img()->scaleX(), 0.35);
        // The scale has 0.65 left to grow in these 13 frames, 0.05 a frame on average.
        s.frames(13);
        EXPECT_NEAR(s.note->img()->scaleX(), 1, 1e-9) << "full size on the 14th frame";
        s.frames(6);
        EXPECT_NEAR(s.note->wobbleAmount(), 0, 1e-9);
        // Twenty frames are 0.8 s of a 4.5-s flight, so the note is still on its way while its
        // picture has come to rest.
        const double lastX = s.note->img()->x(), lastY = s.note->img()->y(), lastSy = s.note->img()->scaleY();
        s.frames(10);
        EXPECT_DOUBLE_EQ(s.note->img()->x(), lastX) << "keeps its last offset";
        EXPECT_DOUBLE_EQ(s.note->img()->y(), lastY);
        EXPECT_DOUBLE_EQ(s.note->img()->scaleY(), lastSy);
        EXPECT_NEAR(s.note->img()->scaleX(), 1, 1e-9);
    }
}

TEST(Note, AShortFlightEndsBeforeItsWobbleAndLeavesTheScreen) {
    NoteScene s;
    s.note->flyTo({106, 108}, s.clock, true);  // 10 units: 0.15 s
    EXPECT_DOUBLE_EQ(s.note->tween()->totalTime(), 0.15);
    // Four frames make 0.16 s, just past the end, with the wobble far from its 20 frames. The five
    // after them show that an unfinished wobble sends no second end.
    s.frames(4);
    EXPECT_EQ(s.ends, 1);
    EXPECT_FALSE(s.onScreen());
    EXPECT_GT(s.note->wobbleAmount(), 0);
    s.frames(5);
    EXPECT_EQ(s.ends, 1);
}

TEST(Note, ANewFlightDropsTheOneUnderWay) {
    NoteScene s;
    s.note->flyTo({100, 200}, s.clock, false);  // 1.5 s
    s.frames(12);                               // 0.48 s under way
    // Holding the pointer keeps the old tween alive, so the new one cannot get its address and the
    // checks below compare two distinct objects.
    auto first = s.note->tween();
    s.place();  // handed out again by the ring: back at a mouth
    s.note->flyTo({100, 0}, s.clock, false);  // again 100 units: 1.5 s
    EXPECT_FALSE(s.clock->contains(first.get())) << "the earlier flight is off the clock";
    EXPECT_NE(s.note->tween(), first);
    EXPECT_EQ(s.clock->size(), 2u) << "one tween and the note";
    // The first flight had 1.5 - 0.48 = 1.02 s left, so these 1.2 s would reveal its end. A count
    // still at 0 also shows that replacing a flight sends no end.
    s.frames(30);  // past the end the earlier flight would have had
    EXPECT_EQ(s.ends, 0);
    EXPECT_TRUE(s.onScreen());
    EXPECT_NEAR(s.note->y(), 100 - 100 * 1.2 / 1.5, 1e-6) << "flies toward its new point only";
    s.frames(8);
    EXPECT_EQ(s.ends, 1);
    EXPECT_DOUBLE_EQ(s.note->y(), 0);
}

TEST(Note, ResetEndsAFlightAtOnceAndSendsTheEndEvenWhenIdle) {
    NoteScene s;
    s.note->flyTo({300, 100}, s.clock, false);
    s.frames(5);
    auto flight = s.note->tween();
    s.note->reset();
    EXPECT_EQ(s.ends, 1);
    EXPECT_FALSE(s.onScreen());
    EXPECT_FALSE(s.clock->contains(flight.get()));
    EXPECT_FALSE(s.clock->contains(s.note.get()));
    // These 4 s outlast the 3 s that the 200-unit flight would have taken.
    s.frames(100);
    EXPECT_EQ(s.ends, 1) << "the stopped flight never ends later";
    s.note->reset();
    EXPECT_EQ(s.ends, 2);
}

TEST(NotePool, HandsOutItsThirtySixNotesInTurnWithTheTwelvePicturesThreeTimesOver) {
    auto pool = NotePool::create(noteAtlas());
    const auto ring = pool->notes();
    ASSERT_EQ(ring.size(), 36u);
    std::set<std::string> names;
    // Notes i, i + 12 and i + 24 have to share a picture, and the set shows that the first twelve
    // hold no duplicate.
    for (int i = 0; i < 12; ++i) {
        names.insert(pictureName(ring[static_cast<std::size_t>(i)]));
        EXPECT_EQ(pictureName(ring[static_cast<std::size_t>(i)]), pictureName(ring[static_cast<std::size_t>(i + 12)]));
        EXPECT_EQ(pictureName(ring[static_cast<std::size_t>(i)]), pictureName(ring[static_cast<std::size_t>(i + 24)]));
    }
    EXPECT_EQ(names.size(), 12u);
    for (const auto& note : ring) {
        EXPECT_DOUBLE_EQ(note->img()->pivotX(), 13);
        EXPECT_DOUBLE_EQ(note->img()->pivotY(), 15);
    }
    for (std::size_t i = 0; i < 36; ++i) EXPECT_EQ(pool->next(), ring[i]) << i;
    EXPECT_EQ(pool->next(), ring[0]) << "the 37th is the first again";
    pool->dispose();
}

TEST(NotePool, RelaysEachNoteEndAndResetsEveryNote) {
    auto pool = NotePool::create(noteAtlas());
    auto clock = kit::Juggler::create();
    auto layer = kit::Sprite::create();
    int ends = 0;
    pool->addEventListener(framework::Events::EVT_ACTIVATE, [&](kit::Event&) { ++ends; });
    auto a = pool->next();
    auto b = pool->next();
    for (const auto& note : {a, b}) {
        note->setPosition(0, 0);
        layer->addChild(note);
    }
    // Flight a lasts 0.15 s and b 3 s, so after five frames, 0.2 s, only a has ended.
    a->flyTo({10, 0}, clock, false);
    b->flyTo({200, 0}, clock, false);
    for (int i = 0; i < 5; ++i) clock->advanceTime(0.04);
    EXPECT_EQ(ends, 1);
    pool->reset();
    // On reset each of the 36 notes sends its end, whether flying, landed or not yet handed out,
    // so a is counted twice.
    EXPECT_EQ(ends, 1 + 36);
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_EQ(clock->size(), 0u);
    pool->dispose();
    EXPECT_TRUE(pool->notes().empty());
}

TEST(NotePool, MissingNotePicturesAreLoggedAndStandInBlank) {
    // The log is shared through inst(), so entries left by earlier tests must go before the
    // contains checks prove anything.
    kit::Log::inst().clear();
    auto pool = NotePool::create(noteAtlas(10));
    EXPECT_EQ(pool->notes().size(), 36u);
    EXPECT_TRUE(kit::Log::inst().contains("NotePool > missing texture note_11"));
    EXPECT_TRUE(kit::Log::inst().contains("NotePool > missing texture note_12"));
    auto none = NotePool::create(nullptr);
    EXPECT_EQ(none->notes().size(), 36u);
    EXPECT_TRUE(kit::Log::inst().contains("NotePool > no atlas"));
}
