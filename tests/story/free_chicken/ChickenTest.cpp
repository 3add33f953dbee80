#include <gtest/gtest.h>

#include <deque>

#include "framework/evt/Events.h"
#include "framework/utils/RandomSource.h"
#include "story/sprites/free_chicken/Chicken.h"

// The chicken's clucks and lay, driven frame by frame with a scripted random source (no armature: its motions
// end when the test says so).
namespace story {
namespace {

class ChickenSchedule : public ::testing::Test {
protected:
    void SetUp() override {
        framework::RandomSource::set([this] {
            if (draws.empty()) return 0.5;
            const double r = draws.front();
            draws.pop_front();
            return r;
        });
    }
    void TearDown() override {
        if (chicken) chicken->dispose();
        framework::RandomSource::set({});
    }
    void make() {
        chicken = Chicken::create(nullptr, 256);
        chicken->addEventListener(framework::Events::EVT_ANIM_DONE, [this](kit::Event&) { ++laid; });
        chicken->addEventListener(framework::Events::EVT_COMPLETE, [this](kit::Event&) { ++flights; });
    }
    // Idle frames until the next cluck starts; how many it took.
    int framesToCluck(int max = 400) {
        for (int i = 1; i <= max; ++i) {
            chicken->advanceTime(0.04);
            if (chicken->state() == Chicken::STATE_CLUCK) return i;
        }
        return -1;
    }
    std::deque<double> draws;
    std::shared_ptr<Chicken> chicken;
    int laid = 0, flights = 0;
};

TEST(ChickenCluckDelay, TwoToSixSecondsOfFrames) {
    struct Case {
        double r;
        int fps, frames;
    } cases[] = {{0, 25, 50}, {0.5, 25, 100}, {0.9999, 25, 149}, {0.25, 30, 90}};
    for (const auto& c : cases) EXPECT_EQ(Chicken::cluckDelay(c.r, c.fps), c.frames) << c.r << " at " << c.fps;
}

TEST_F(ChickenSchedule, EveryOtherCluckMayBeFollowedByAQuickOne) {
    make();  // every draw 0.5 while it is made: a first delay of 100 frames
    // per cluck end: the quick-cluck draw (only when the flipper is up), then a delay when there is no quick one
    draws = {/*1st end*/ 0.5, /*2nd end*/ 0.25, /*3rd end*/ 0.9, 0.0, /*4th end*/ 0.0};
    EXPECT_EQ(framesToCluck(), 101);  // the frame after the countdown passed 0
    chicken->onAnimComplete();       // flipper up, 0.5 < 0.8: a quick second cluck
    EXPECT_EQ(chicken->state(), Chicken::STATE_IDLE);
    EXPECT_EQ(framesToCluck(), 3);
    chicken->onAnimComplete();  // flipper down: always a pause, 2 + 1 s here
    EXPECT_EQ(framesToCluck(), 76);
    chicken->onAnimComplete();  // flipper up, 0.9: no quick one
    EXPECT_EQ(framesToCluck(), 51);
    chicken->onAnimComplete();  // flipper down again, whatever came before
    EXPECT_EQ(chicken->clucker(), 50);
}

TEST_F(ChickenSchedule, TheLaySoundIsDueOnceAndNoCluckComesWhileLaying) {
    make();
    chicken->layEgg();
    EXPECT_FALSE(chicken->touchEnabled());
    int dueAt = 0;
    for (int i = 1; i <= 400; ++i) {
        const double before = chicken->laySfxTime();
        chicken->advanceTime(0.04);
        if (before > 0 && chicken->laySfxTime() <= 0) {
            EXPECT_EQ(dueAt, 0) << "due twice";
            dueAt = i;
        }
        EXPECT_EQ(chicken->state(), Chicken::STATE_LAY);
    }
    EXPECT_EQ(dueAt, 15);  // 0.6 s
    chicken->onAnimComplete();
    EXPECT_EQ(laid, 1);
    EXPECT_EQ(chicken->state(), Chicken::STATE_IDLE);
}

TEST_F(ChickenSchedule, TheEscapeEndsInFlightAndAResetBringsItBack) {
    make();
    chicken->setY(30);
    chicken->setEggPos();
    EXPECT_DOUBLE_EQ(chicken->eggX(), 256 + 35);
    EXPECT_DOUBLE_EQ(chicken->eggY(), 30 + 178);
    chicken->freeChicken();
    EXPECT_FALSE(chicken->touchEnabled());
    chicken->onAnimComplete();
    EXPECT_EQ(chicken->state(), Chicken::STATE_FLY);
    EXPECT_EQ(flights, 1);
    for (int i = 0; i < 300; ++i) chicken->advanceTime(0.04);
    EXPECT_EQ(chicken->state(), Chicken::STATE_FLY);
    chicken->setPosition(100, -100);
    chicken->reset();
    EXPECT_EQ(chicken->state(), Chicken::STATE_IDLE);
    EXPECT_DOUBLE_EQ(chicken->x(), 256);
    EXPECT_DOUBLE_EQ(chicken->y(), 30);
    EXPECT_TRUE(chicken->touchEnabled());
    chicken->dispose();
    chicken->dispose();
}

}  // namespace
}  // namespace story
