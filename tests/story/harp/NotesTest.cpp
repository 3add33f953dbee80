/*
 * Checks notes and their pool without the harp screen, on a small atlas made in memory. Flight
 * joins a clock, a layer and a pool: launch() sends a note off, frames() moves the clock, and the
 * pool's activate event records the arrivals. Growth, wobble and fade go by frames while the
 * flight itself goes by seconds, so the same frame counts are checked at two frame rates.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "framework/evt/Events.h"
#include "kit/core/Juggler.h"
#include "kit/core/Tween.h"
#include "kit/display/Image.h"
#include "kit/display/Sprite.h"
#include "kit/textures/Texture.h"
#include "kit/textures/TextureAtlas.h"
#include "story/sprites/harp/Note.h"
#include "story/sprites/harp/NotePool.h"

// The harp's notes: the pool's order and textures, a flight's growth, wobble and fade counted in frames, the
// arrival report and a note handed out again while it flies.
namespace story::harp {
namespace {

// The star is there to be left out: the counts of note1 and note2 must add up to all 36 notes,
// which leaves no room for it.
std::shared_ptr<kit::TextureAtlas> noteAtlas() {
    const std::string xml = R"(<TextureAtlas imagePath="harp1.png">
        <SubTexture name="note1" x="0" y="0" width="30" height="40"/>
        <SubTexture name="note2" x="30" y="0" width="34" height="42"/>
        <SubTexture name="star" x="64" y="0" width="24" height="24"/>
    </TextureAtlas>)";
    return kit::TextureAtlas::create(kit::Texture::empty(128, 64), xml);
}

std::string textureOf(const std::shared_ptr<Note>& note) { return note->img()->name(); }

// The order of textures is shuffled once for 12 notes and repeated three times, so note 12 looks
// like note 0. With 18 of each kind in 36, a dozen holds six of each.
TEST(HarpNotePool, HandsOutThirtySixNotesInTurnRepeatingAShuffledDozen) {
    auto pool = NotePool::create(noteAtlas());
    ASSERT_EQ(pool->notes().size(), 36u);
    std::map<std::string, int> count;
    std::vector<std::shared_ptr<Note>> first;
    for (int i = 0; i < 36; ++i) {
        auto n = pool->next();
        ++count[textureOf(n)];
        first.push_back(n);
        if (i >= 12) {
            EXPECT_EQ(textureOf(n), textureOf(first[static_cast<std::size_t>(i - 12)])) << i;
        }
    }
    EXPECT_EQ(count["note1"], 18);
    EXPECT_EQ(count["note2"], 18);
    // The 37th call gives the first note again, and the order stays the same. The pool goes round
    // even if a note has not been taken off or landed.
    for (int i = 0; i < 36; ++i) EXPECT_EQ(pool->next(), first[static_cast<std::size_t>(i)]) << i;
    const auto& img = first[0]->img();
    // The pivot is in unscaled units while width() includes the scale. A 30-wide picture at half
    // scale reports 15, and 15 / 0.5 / 2 gives 15, its true middle.
    EXPECT_DOUBLE_EQ(img->pivotX(), img->width() / img->scaleX() / 2);
    pool->dispose();
}

// The arrival listener holds a pointer to this object, so a Flight has to stay where it was made
// and must not be copied or moved.
struct Flight {
    std::shared_ptr<kit::Juggler> clock = kit::Juggler::create();
    std::shared_ptr<kit::Sprite> layer = kit::Sprite::create();
    std::shared_ptr<NotePool> pool = NotePool::create(noteAtlas());
    std::vector<std::pair<bool, bool>> arrivals;  // the flag, and whether the note still showed
    std::shared_ptr<Note> note;
    Flight() {
        pool->addEventListener(framework::Events::EVT_ACTIVATE, [this](kit::Event& e) {
            // Whether the note still shows is asked of the latest one launched. The null check
            // covers the time before the first launch.
            arrivals.emplace_back(e.dataAs<NotePool::ActivateData>().unique, note && note->parent() != nullptr);
        });
    }
    // The flag and the parent are set before flyTo(), so the note is complete when its flight
    // begins. The given time replaces the one that follows from the distance, which would be 4.5 s
    // for these 300 units.
    std::shared_ptr<Note> launch(bool flagged, double time) {
        note = pool->next();
        note->setPosition(0, 0);
        note->unique = flagged;
        layer->addChild(note);
        note->flyTo({300, 0}, clock, true, time);
        return note;
    }
    void frames(int n, int fps) {
        for (int i = 0; i < n; ++i) clock->advanceTime(1.0 / fps);
    }
};

TEST(HarpNote, ReportsItsFlagOnArrivalWhileStillShownThenClearsIt) {
    Flight f;
    auto n = f.launch(true, 1);
    // A flight of one second is 25 frames, and one more absorbs the rounding in the sum of the
    // steps.
    f.frames(26, 25);
    ASSERT_EQ(f.arrivals.size(), 1u);
    EXPECT_TRUE(f.arrivals[0].first);
    EXPECT_TRUE(f.arrivals[0].second);
    EXPECT_EQ(n->parent(), nullptr);
    EXPECT_FALSE(n->unique);
    EXPECT_FALSE(f.clock->contains(n.get()));
    EXPECT_DOUBLE_EQ(n->x(), 300);
}

TEST(HarpNote, TakesThreeSecondsForEvery200UnitsUnlessTimed) {
    Flight f;
    f.note = f.pool->next();
    f.layer->addChild(f.note);
    f.note->flyTo({400, 0}, f.clock, false);
    // 400 / 200 x 3 s gives 6 s.
    EXPECT_DOUBLE_EQ(f.note->tween()->totalTime(), 6);
}

class HarpNoteFrames : public ::testing::TestWithParam<int> {};

// The steps add up to frames 13, 14, 15, 19, 20 and 25. Full size comes at frame 14 and the wobble
// ends at frame 20 at both rates, although that is 0.8 s at 25 frames a second and a third of a
// second at 60.
TEST_P(HarpNoteFrames, GrowsAndWobblesForTwentyFramesAndFadesOverTheLastFifth) {
    const int fps = GetParam();
    Flight f;
    auto n = f.launch(false, 4);
    f.frames(13, fps);
    EXPECT_LT(n->img()->scaleX(), 1);
    f.frames(1, fps);
    EXPECT_NEAR(n->img()->scaleX(), 1, 1e-9);  // at the 14th frame, and no further
    f.frames(1, fps);
    EXPECT_NEAR(n->img()->scaleX(), 1, 1e-9);
    f.frames(4, fps);
    EXPECT_GT(n->wobbleAmount(), 0);
    f.frames(1, fps);
    EXPECT_DOUBLE_EQ(n->wobbleAmount(), 0);
    const double x = n->img()->x(), sy = n->img()->scaleY();
    f.frames(5, fps);
    EXPECT_DOUBLE_EQ(n->img()->x(), x);
    EXPECT_DOUBLE_EQ(n->img()->scaleY(), sy);
    EXPECT_NEAR(sy, 1, 0.005);
    EXPECT_DOUBLE_EQ(n->alpha(), 1);
    // past 80 % of the flight (3.2 s) the note loses a tenth each frame
    const int toFade = static_cast<int>(3.2 * fps) - 25;
    f.frames(toFade + 1, fps);
    EXPECT_LT(n->alpha(), 1);
    f.frames(9, fps);
    EXPECT_NEAR(n->alpha(), 0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, HarpNoteFrames, ::testing::Values(25, 60));

TEST(HarpNote, HandedOutAgainMidFlightItFliesOnlyItsNewFlight) {
    Flight f;
    auto n = f.launch(true, 1);
    f.frames(10, 25);
    n->unique = false;
    n->flyTo({0, 300}, f.clock, true, 1);
    // 30 frames are 1.2 s, enough for the new flight and for the 0.6 s that were left of the old
    // one. An old flight still on the clock would report a second arrival.
    f.frames(30, 25);
    ASSERT_EQ(f.arrivals.size(), 1u);
    EXPECT_DOUBLE_EQ(n->x(), 0);
    EXPECT_DOUBLE_EQ(n->y(), 300);
}

TEST(HarpNotePool, DisposeTakesFlyingNotesOffTheirParentAndClock) {
    Flight f;
    f.launch(true, 1);
    f.launch(false, 1);
    f.pool->dispose();
    f.pool->dispose();
    EXPECT_EQ(f.layer->numChildren(), 0);
    // 1.6 s pass both flights' ends, so an arrival would be heard if disposal had left a tween
    // running.
    f.frames(40, 25);
    EXPECT_TRUE(f.arrivals.empty());
}

}  // namespace
}  // namespace story::harp
