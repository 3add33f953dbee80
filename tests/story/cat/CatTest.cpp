/*
 * Exercises the cat on its own, on a stage of blank pictures with a clock stepped by 1/25 s. The
 * fixture seats a fresh cat for each test that uses it; a test then aims the cat or sets its
 * state, runs frames and reads back lean, neck, mouth and mode. Easing, the mouth check during a
 * drag and the idle counter work in the frame step, so their effects show after the clock has
 * moved. Scripted random draws make the idle leans exact and replace a shared generator, which has
 * to be handed back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "CatScene.h"
#include "framework/evt/Events.h"
#include "story/sprites/cat/CatModes.h"

// The cat's body logic: where it leans, how the lean eases and settles, the neck, the mouth and its test, and the
// modes it passes through.
namespace story {
namespace {

constexpr double PI = std::numbers::pi;

TEST(CatLean, TowardAPointFromTheSeatClampedToAFifthOfPi) {
    struct Case {
        const char* where;
        double lx, ly, lean;
    } cases[] = {
        {"straight above", 0, -100, 0},
        {"far right", 400, 0, 0.2 * PI},
        {"below right", 100, 50, 0.2 * PI},
        {"straight below", 0, 100, -0.2 * PI},
        {"far left", -400, 0, -0.2 * PI},
        {"below left", -100, 50, -0.2 * PI},
        {"a little right of above", 30, -100, std::atan(0.3)},
        {"a little left of above", -30, -100, -std::atan(0.3)},
    };
    // The angle is measured from straight up, so (30, -100) gives atan(30 / 100), about 0.29,
    // inside the limit of 0.2 pi, about 0.63. Points level with the seat or below it end at a
    // limit, and straight below counts as left.
    for (const auto& c : cases) EXPECT_NEAR(Cat::leanToward(c.lx, c.ly), c.lean, 1e-12) << c.where;
}

class CatTest : public ::testing::Test {
protected:
    void SetUp() override { cat = scene.seatedCat(); }
    void TearDown() override {
        // The cat leaves the clock before it is disposed, so no later frame can step a disposed
        // cat.
        scene.clock->remove(cat.get());
        cat->dispose();
    }
    kit::Point seat() const { return {cat->x(), cat->seatY()}; }

    cattest::CatScene scene;
    std::shared_ptr<Cat> cat;
};

TEST_F(CatTest, SitsOnTheBodysSeatWithItsHindLegsAtItsSides) {
    EXPECT_DOUBLE_EQ(cat->x(), 256);
    // The seat lies 1.05 body heights below the body picture's top: 260 + 115.5 = 375.5. The x is
    // the picture's middle, 196 + 120 / 2.
    EXPECT_DOUBLE_EQ(cat->seatY(), 260 + 1.05 * 110);
    EXPECT_DOUBLE_EQ(cat->y(), cat->seatY());
    EXPECT_DOUBLE_EQ(cat->head()->headHeight(), 100);
    EXPECT_DOUBLE_EQ(cat->head()->baseY(), -1.15 * 110 + 50);
    // The mouth at rest: (0, -body height + 0.35 x head height) in the leaning body.
    const kit::Point m = cat->ptMouth();
    EXPECT_NEAR(m.x, 256, 1e-9);
    EXPECT_NEAR(m.y, cat->seatY() - 110 + 35, 1e-9);
    const auto& legL = scene.images["h_leg_l"];
    const auto& legR = scene.images["h_leg_r"];
    EXPECT_DOUBLE_EQ(legL->parent()->x(), -66);
    EXPECT_DOUBLE_EQ(legR->parent()->x(), 66);
    EXPECT_DOUBLE_EQ(legL->y(), 337.5 - cat->seatY());
}

TEST_F(CatTest, LeanClosesAFifthOfTheGapEachFrameAndStopsOnceSettled) {
    cat->follow(seat().x + 400, seat().y - 10);  // far right: the full lean
    const double target = cat->targetLean();
    ASSERT_NEAR(target, 0.2 * PI, 1e-12);
    double expected = 0;
    for (int i = 0; i < 40; ++i) {
        scene.frames(1);
        // The test repeats the easing step by step: from 0 the lean goes to 0.2 x 0.628 = 0.126,
        // then to 0.226, the gap shrinking to 0.8 of itself each frame. Within SETTLED of the
        // target it stops short instead of snapping to it.
        if (std::abs(target - expected) > Cat::SETTLED) expected += 0.2 * (target - expected);
        ASSERT_NEAR(cat->catBody()->rotation(), expected, 1e-12) << "frame " << i;
    }
    EXPECT_LE(std::abs(target - cat->catBody()->rotation()), Cat::SETTLED);
    // Settled: neither the neck nor the body picture move, nor do the eyes follow the gaze any more.
    const double headY = cat->head()->y(), bodyY = scene.images["body"]->y();
    cat->head()->restoreEyes();
    scene.frames(5);
    EXPECT_DOUBLE_EQ(cat->head()->y(), headY);
    EXPECT_DOUBLE_EQ(scene.images["body"]->y(), bodyY);
    EXPECT_DOUBLE_EQ(cat->head()->eyeL()->pupil()->x(), 0) << "the frame step no longer steers the eyes";
}

TEST_F(CatTest, TheMouthTestIsStrictAndRisesWithTheNeck) {
    const kit::Point m = cat->ptMouth();
    struct Case {
        double dx, dy;
        bool eats;
    } cases[] = {{19.99, 0, true}, {20, 0, false}, {0, -19.99, true}, {0, 20, false}, {12, 16, false}, {11.9, 15.9, true}};
    // The limit is a distance, not a box: (12, 16) is exactly 20 away and fails, while (11.9,
    // 15.9) is about 19.86 away and passes.
    for (const auto& c : cases) EXPECT_EQ(cat->hitTestMouth(m.x + c.dx, m.y + c.dy), c.eats) << c.dx << ", " << c.dy;

    // A far point to the upper right: the neck stretches while the lean moves, and the mouth with it.
    cat->follow(seat().x + 300, seat().y - 300);
    scene.frames(30);
    const double stretch = cat->head()->stretchAmount();
    EXPECT_GT(stretch, 0);
    EXPECT_LE(stretch, 0.25 * cat->head()->headHeight() + 1e-9);
    // Going back into the leaning body's own coordinates removes the rotation, so what is left of
    // the mouth's rise is the stretch alone.
    const kit::Point raised = cat->catBody()->globalToLocal(cat->ptMouth());
    EXPECT_NEAR(raised.y, -110 + 35 - stretch, 1e-9);
    EXPECT_NEAR(scene.images["body"]->y(), -1.05 * 110 - stretch, 1e-9);
}

TEST_F(CatTest, AFingerOnTheMouthWhileATreatIsDraggedStartsTheMealOnce) {
    int starts = 0;
    cat->addEventListener(framework::Events::EVT_START, this, "t", [&](kit::Event&) { ++starts; });
    const kit::Point m = cat->ptMouth();
    cat->follow(m.x + 19.99, m.y);
    scene.frames(1);
    EXPECT_EQ(starts, 0) << "no treat is held";
    // The finger is already within reach in the frame before; the flag is what turns the same
    // position into a meal.
    cat->isDraggingTreat = true;
    cat->setTreatPt(100, 100);
    scene.frames(1);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(cat->isEating());
    EXPECT_EQ(cat->treatPt().x, -1);
    scene.frames(3);
    EXPECT_EQ(starts, 1) << "already eating";
}

TEST_F(CatTest, IdleLeansComeASecondOfSettledFramesApartAndGlanceAtTheTreat) {
    // The first draw sets the size of the lean and the second its side: 0.5 gives 0.075 pi and 0.0
    // gives 0.05 pi, while 0.9 turns left and 0.0 right.
    cattest::scriptDraws({0.5, 0.9});  // 0.075 pi, turned left
    cat->startIdle();
    EXPECT_EQ(cat->mode(), CatModes::IDLE);
    EXPECT_NEAR(cat->targetLean(), -0.075 * PI, 1e-12);
    int frames = 0;
    // The cap of 200 frames lets a lean that fails to settle end in a failed check rather than an
    // endless loop.
    while (std::abs(cat->targetLean() - cat->catBody()->rotation()) > Cat::SETTLED && frames < 200) {
        scene.frames(1);
        ++frames;
    }
    cat->setTreatPt(60, 120);
    cattest::scriptDraws({0.0, 0.0});  // 0.05 pi, to the right
    scene.frames(cattest::FPS - 1);
    EXPECT_NEAR(cat->targetLean(), -0.075 * PI, 1e-12) << "the counter runs only in settled frames";
    scene.frames(1);
    EXPECT_NEAR(cat->targetLean(), 0.05 * PI, 1e-12);
    EXPECT_EQ(cat->mode(), CatModes::GLANCE);
    EXPECT_DOUBLE_EQ(cat->gaze().x, 60);
    EXPECT_DOUBLE_EQ(cat->gaze().y, 120);
    // The generator is shared by the whole program, so a script left in place would leak into
    // later tests.
    cattest::scriptDraws({});
}

TEST_F(CatTest, ModesFromTheDoorToSleepAndBackAfterReset) {
    cat->setOffScreenY(2.5 * 384);
    EXPECT_EQ(cat->mode(), CatModes::HIDDEN);
    cat->pounce();
    EXPECT_EQ(cat->mode(), CatModes::POUNCE);
    cat->restore();  // the door's touch ends at once
    EXPECT_EQ(cat->mode(), CatModes::RESTORE);
    // Seven frames are 0.28 s, the first whole number of frames past 0.25 s; six would be 0.24 s
    // and stop short of the seat.
    scene.frames(7);  // 0.25 s
    EXPECT_DOUBLE_EQ(cat->y(), cat->seatY());
    EXPECT_EQ(cat->mode(), CatModes::IDLE) << "the pounce's end makes it idle, whatever the mode";
    cat->startEating();
    cat->treatEaten(false);
    EXPECT_EQ(cat->mode(), CatModes::IDLE);
    EXPECT_TRUE(cat->isEvil);
    cat->treatEaten(true);
    EXPECT_TRUE(cat->isSleeping());
    EXPECT_DOUBLE_EQ(cat->targetLean(), 0);
    int slid = 0;
    cat->addEventListener(framework::Events::EVT_COMPLETE, this, "t", [&](kit::Event&) { ++slid; });
    scene.frames(13);
    EXPECT_EQ(slid, 1);
    EXPECT_DOUBLE_EQ(cat->y(), 2.5 * 384);
    cat->reset();
    EXPECT_EQ(cat->mode(), CatModes::HIDDEN);
    EXPECT_FALSE(cat->head()->eyeL()->lid()->visible()) << "awake again";
}

}  // namespace
}  // namespace story
