/*
 * Tests the chopping sprites by themselves, with empty textures and a juggler stepped by hand. The
 * stalk tests count blows, shown stages and COMPLETE events; the chip tests fire one chip and
 * follow it until it drops off the clock; the hand tests go through its cycle of rest and sweep.
 * Where a result depends on chance, a Draws object feeds the random source and must live as long
 * as the code that draws from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "framework/utils/RandomSource.h"
#include "kit/core/Event.h"
#include "kit/core/Juggler.h"
#include "kit/display/Sprite.h"
#include "story/screens/StoryScreenFixture.h"
#include "story/sprites/chop/ChopFragment.h"
#include "story/sprites/chop/ChoppedStalk.h"
#include "story/sprites/chop/GiantHand.h"
#include "story/StoryTestSupport.h"

// The chop game's sprites: the stalk's stages, the wood chips and the giant's hand.
namespace story {
namespace {

// Scripted draws for the random source; 0.5 once the script runs out.
struct Draws {
    // The installed source keeps a pointer to this object, so a Draws must stay where it was built
    // until it is destroyed.
    explicit Draws(std::deque<double> values) : queue(std::move(values)) {
        framework::RandomSource::set([this] {
            if (queue.empty()) return 0.5;
            const double v = queue.front();
            queue.pop_front();
            return v;
        });
    }
    // Takes the script out of the shared random source, so that the next test does not call into a
    // dead object.
    ~Draws() { framework::RandomSource::set({}); }
    std::deque<double> queue;
};

// One picture per stage, chop_0 upwards, all on the same spot, so that showing another one changes
// the look but not the place.
DisplayTable stagePictures() {
    DisplayTable t;
    for (int i = 0; i < ChoppedStalk::STAGES; ++i)
        t["chop_" + std::to_string(i)] = storytest::picture("chop_" + std::to_string(i), 156, 117, 200, 110);
    return t;
}

// With no stage or several visible it gives -100, which matches no expected stage, so both
// mistakes fail the comparison.
int shownStage(const ChoppedStalk& stalk) {
    int shown = -1, count = 0;
    for (int i = 0; i < static_cast<int>(stalk.stages().size()); ++i)
        if (stalk.stages()[static_cast<std::size_t>(i)]->visible()) {
            shown = i;
            ++count;
        }
    return count == 1 ? shown : -100;  // exactly one stage is ever shown
}

TEST(ChoppedStalk, EachBlowShowsTheNextStageAndTheTenthFellsIt) {
    auto layer = kit::Sprite::create();
    const DisplayTable pictures = stagePictures();
    // Put on a layer first, to show that create takes the pictures away from the parent they had.
    for (const auto& [id, p] : pictures) layer->addChild(p);
    auto stalk = ChoppedStalk::create(pictures);
    EXPECT_EQ(layer->numChildren(), 0);  // the pictures moved into the stalk, keeping their places
    EXPECT_EQ(stalk->stages()[3]->x(), 156);
    int felled = 0;
    stalk->addEventListener(kit::Event::COMPLETE, [&](kit::Event&) { ++felled; });
    // The blow numbers are running totals. The tenth blow keeps stage 9 on show and sends
    // COMPLETE, and an eleventh sends it again, so stopping the strokes after the fall is up to
    // the owner.
    struct Step { int blow; int stage; int felled; } steps[] = {
        {0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {5, 5, 0}, {9, 9, 0}, {10, 9, 1}, {11, 9, 2},
    };
    int blows = 0;
    for (const auto& s : steps) {
        // Adds just the blows still lacking: going from step 2 to step 5 chops three times.
        while (blows < s.blow) {
            stalk->chop();
            ++blows;
        }
        EXPECT_EQ(shownStage(*stalk), s.stage) << "after " << s.blow << " blows";
        EXPECT_EQ(felled, s.felled) << "after " << s.blow << " blows";
    }
    stalk->reset();
    EXPECT_EQ(stalk->chopCount(), 0);
    EXPECT_EQ(shownStage(*stalk), 0);
    // Nine blows after the reset must leave the count at 2; the tenth brings the third COMPLETE.
    for (int i = 0; i < 9; ++i) stalk->chop();
    EXPECT_EQ(felled, 2);  // a felled and reset stalk needs ten blows again
    stalk->chop();
    EXPECT_EQ(felled, 3);
}

// The pictures belong to the caller's table, so disposing of the stalk must release them without
// destroying them.
TEST(ChoppedStalk, DisposeGivesThePicturesBack) {
    const DisplayTable pictures = stagePictures();
    auto stalk = ChoppedStalk::create(pictures);
    stalk->dispose();
    for (const auto& [id, p] : pictures) {
        EXPECT_EQ(p->parent(), nullptr) << id;
        EXPECT_FALSE(p->isDisposed()) << id;
    }
    // A second dispose has nothing left to give back and must do no harm.
    stalk->dispose();
}

// The rows fit a sideways speed of direction * (1.4 + 1.2 r), an upward speed of -150 + 40 r and a
// scale of 0.5 + 0.5 r. For -100 and r = 0.5 that is -200, -130 and 0.75. The draws within a row
// are equal, so the order in which they are taken does not matter.
TEST(ChopFragment, FliesTheWayOfTheStrokeRisesAFewStepsAndLeavesBelowTheGround) {
    struct Case { double direction, r1, r2, r3, speedX, speedY, scale; } cases[] = {
        {100, 0, 0, 0, 140, -150, 0.5},
        {-100, 0.5, 0.5, 0.5, -200, -130, 0.75},
        {50, 0.999, 0.999, 0.999, 129.94, -110.04, 0.9995},
    };
    for (const auto& c : cases) {
        Draws draws({c.r1, c.r2, c.r3});
        auto layer = kit::Sprite::create();
        auto clock = kit::Juggler::create();
        // 384 is the ground line: the chip is done once its y is greater.
        auto chip = ChopFragment::create(kit::Texture::empty(16, 11), 384);
        chip->setPosition(200, 150);
        layer->addChild(chip);
        chip->fire(c.direction);
        EXPECT_NEAR(chip->speedX(), c.speedX, 1e-9);
        EXPECT_NEAR(chip->speedY(), c.speedY, 1e-9);
        EXPECT_NEAR(chip->scaleX(), c.scale, 1e-9);
        EXPECT_NEAR(chip->scaleY(), c.scale, 1e-9);
        clock->add(chip);
        int rising = 0;
        double y = chip->y();
        // The limit of 200 steps ends the loop even if a chip never leaves the clock.
        for (int step = 0; step < 200 && clock->contains(chip.get()); ++step) {
            clock->advanceTime(0.04);
            // Counts the unbroken run of rising steps from the start. From -150 the pulls give
            // -110, -70, -30 and then 10, which sends the chip down.
            if (chip->y() < y && rising == step) ++rising;
            y = chip->y();
        }
        EXPECT_GE(rising, 3) << c.direction;  // the pull of 40 a step turns it within a few steps
        EXPECT_LE(rising, 4) << c.direction;
        EXPECT_FALSE(clock->contains(chip.get()));
        EXPECT_EQ(chip->parent(), nullptr);
        EXPECT_GT(chip->y(), 384);
        EXPECT_FALSE(chip->isDisposed());  // kept for the next blow
    }
}

// One step of 1 ms and one of half a second add 40 each, so the speed goes from -150 to -70. A
// pull scaled by time would give something else.
TEST(ChopFragment, ThePullIsPerStepWhateverItsLength) {
    Draws draws({0, 0, 0});
    auto chip = ChopFragment::create(kit::Texture::empty(16, 11), 384);
    chip->fire(0);
    chip->advanceTime(0.001);
    chip->advanceTime(0.5);
    EXPECT_DOUBLE_EQ(chip->speedY(), -150 + 80);
}

class GiantHandTest : public ::testing::Test {
protected:
    void SetUp() override {
        img = storytest::picture("hand", 300, 20, 190, 120);
        layer->addChild(img);
        // Building the hand already moves the picture from where it was placed to its resting
        // place.
        hand = std::make_shared<GiantHand>(img);
        clock->add(hand);
    }
    // Steps the clock in frames of 40 ms; returns the seconds at which sweeps began.
    std::vector<double> sweepStarts(double seconds) {
        std::vector<double> out;
        // Starts from the present state, so a sweep already under way is not taken for a new one.
        bool was = hand->sweeping();
        // 25 frames make a second; the added 0.5 rounds to the nearest whole frame.
        for (int i = 1; i <= static_cast<int>(seconds * 25 + 0.5); ++i) {
            clock->advanceTime(0.04);
            if (hand->sweeping() && !was) out.push_back(i * 0.04);
            was = hand->sweeping();
        }
        return out;
    }
    std::shared_ptr<kit::Sprite> layer = kit::Sprite::create();
    std::shared_ptr<kit::Juggler> clock = kit::Juggler::create();
    std::shared_ptr<framework::ClickImg> img;
    std::shared_ptr<GiantHand> hand;
};

TEST_F(GiantHandTest, RestsBeyondTheLeftEdgeAndSweepsEveryEightSecondsOrSo) {
    // Rest is one picture width (190) left of the edge and 40 above the height at which the
    // picture was placed.
    EXPECT_DOUBLE_EQ(img->x(), -190);
    EXPECT_DOUBLE_EQ(img->y(), 20 - 40);
    // Sweeps fall at about 7, 15 and 23 s; a fourth would need 31 s.
    const auto starts = sweepStarts(25);
    ASSERT_EQ(starts.size(), 3u);
    // Just over 7 s of rest: on the frame whose gathered time first passes 7.
    EXPECT_GT(starts[0], 6.99);
    EXPECT_LT(starts[0], 7.05);
    EXPECT_NEAR(starts[1] - starts[0], 8, 0.05);  // a second of sweep, then 7 s of rest
    EXPECT_NEAR(starts[2] - starts[1], 8, 0.05);
}

TEST_F(GiantHandTest, SweepsOneWayOrTheOtherAndSnapsBackToRest) {
    struct Case { double draw; double fromX, fromY, fromR, toX, toY, toR, scaleX; } cases[] = {
        {0.2, 300, 20, 0, -190, -20, GiantHand::END_ROTATION, 1},   // to the left, from the far end
        {0.5, 300, 20, 0, -190, -20, GiantHand::END_ROTATION, 1},   // 0.5 is not above a half
        {0.8, -190, -20, GiantHand::END_ROTATION, 300, 20, 0, -1},  // to the right, mirrored, from rest
    };
    for (const auto& c : cases) {
        // Gives each row a new picture and hand. The hand is stepped directly from here on, so the
        // fixture's clock stands still.
        SetUp();
        Draws draws({c.draw});
        // One step takes it over the 7 s of rest. The sweep then stands exactly at its starting
        // point; the surplus 0.01 s does not move it.
        hand->advanceTime(7.01);
        ASSERT_TRUE(hand->sweeping());
        EXPECT_DOUBLE_EQ(img->x(), c.fromX) << c.draw;
        EXPECT_DOUBLE_EQ(img->y(), c.fromY) << c.draw;
        EXPECT_NEAR(img->rotation(), c.fromR, 1e-9) << c.draw;
        EXPECT_DOUBLE_EQ(img->scaleX(), c.scaleX) << c.draw;
        hand->advanceTime(0.5);
        EXPECT_NEAR(img->x(), (c.fromX + c.toX) / 2, 1e-6) << c.draw;  // linear
        // 0.5 + 0.49 leaves the sweep just short of its one second; the two steps of 0.02 after
        // that carry it over.
        hand->advanceTime(0.49);
        EXPECT_TRUE(hand->sweeping());
        hand->advanceTime(0.02);
        hand->advanceTime(0.02);
        EXPECT_FALSE(hand->sweeping());
        EXPECT_DOUBLE_EQ(img->x(), -190) << c.draw;  // back at rest, as the sweep left it otherwise
        EXPECT_DOUBLE_EQ(img->y(), -20) << c.draw;
        // Position alone goes back to rest. After a sweep to the right the rotation stays 0 and
        // the picture stays mirrored.
        EXPECT_NEAR(img->rotation(), c.toR, 1e-6) << c.draw;
        EXPECT_DOUBLE_EQ(img->scaleX(), c.scaleX) << c.draw;
    }
}

TEST_F(GiantHandTest, StoppedLetsASweepFinishAndKeepsTheRestGathered) {
    hand->advanceTime(7.01);
    ASSERT_TRUE(hand->sweeping());
    hand->stopped = true;
    // The flag does not cut off a running sweep; it keeps the next one from starting.
    hand->advanceTime(1.01);
    hand->advanceTime(0.01);
    EXPECT_FALSE(hand->sweeping());
    const double gathered = hand->restTime();
    // 12 s in all, well beyond the 7 s that would start a sweep if the rest were still being
    // gathered.
    for (int i = 0; i < 300; ++i) hand->advanceTime(0.04);
    EXPECT_FALSE(hand->sweeping());
    EXPECT_DOUBLE_EQ(hand->restTime(), gathered);
    hand->stopped = false;
    // Fills the gathered rest up to 6.999 s, so the next 0.002 s passes 7. This shows that the
    // count went on from where it was stopped.
    hand->advanceTime(7 - gathered - 0.001);
    EXPECT_FALSE(hand->sweeping());
    hand->advanceTime(0.002);
    EXPECT_TRUE(hand->sweeping());
}

TEST_F(GiantHandTest, DisposeDropsThePictureAndNothingMovesAfterwards) {
    clock->remove(hand.get());
    hand->dispose();
    EXPECT_FALSE(hand->img());
    // 10 s would start a sweep on a live hand; the picture, still held by the fixture, stays at
    // rest.
    hand->advanceTime(10);
    EXPECT_DOUBLE_EQ(img->x(), -190);
}

}  // namespace
}  // namespace story
