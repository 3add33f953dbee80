/*
 * Drives a seated cat and a single treat by hand: time passes through the scene's frames(), and
 * touches are fed in as points on the stage. The head tests call the head and its eyes directly
 * and read back positions, scales and lid visibility. The treat tests also go through touch input
 * and gather what comes out in the fixture: the phases that reach the stage, the release points
 * and the number of presses. Each test gets a fresh fixture with its own scene, so no clock or
 * position carries over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "CatScene.h"
#include "framework/evt/Events.h"
#include "kit/core/Tween.h"
#include "kit/input/TouchEvent.h"
#include "kit/input/TouchPhase.h"
#include "story/sprites/cat/CatTreat.h"

// The cat's head, eyes and treats: the pupil within its iris, blinks, the meal's frames, the neck, and the
// treats' drag, drop and slide home.
namespace story {
namespace {

class CatHeadTest : public ::testing::Test {
protected:
    void SetUp() override {
        cat = scene.seatedCat();
        head = cat->head();
    }
    // The cat leaves the clock before it is disposed, so that no later step can reach a disposed
    // cat.
    void TearDown() override {
        scene.clock->remove(cat.get());
        cat->dispose();
    }
    kit::Point eyeCentre(const CatEye& eye) const { return eye.localToGlobal({0, 0}); }
    // The eye's own origin is its centre, so the pupil's position is also its offset from there.
    double pupilReach(const CatEye& eye) const { return std::hypot(eye.pupil()->x(), eye.pupil()->y()); }

    // Declared first and so destroyed last: the scene outlives the fixture's hold on the cat and
    // its head.
    cattest::CatScene scene;
    std::shared_ptr<Cat> cat;
    std::shared_ptr<CatHead> head;
};

TEST_F(CatHeadTest, ThePupilStaysWithinTheIrisSlitOrRound) {
    const auto& eye = *head->eyeL();
    EXPECT_DOUBLE_EQ(eye.maxPupil(), 14 - 6);
    const kit::Point c = eyeCentre(eye);
    // Targets nearer than 8 are met exactly, as (3, 4) at reach 5; farther ones are cut to 8 along
    // the same direction, so (-300, 400) puts the pupil at (-4.8, 6.4). Clamping each axis by
    // itself would give a reach of 11.3 there.
    struct Case {
        double dx, dy, reach;
    } cases[] = {{0, 0, 0}, {3, 4, 5}, {-5, 0, 5}, {500, 0, 8}, {0, -900, 8}, {-300, 400, 8}, {5, 5, std::hypot(5, 5)}};
    // Round comes first because nothing in the loop takes setEvil() back.
    for (bool slit : {false, true}) {
        if (slit) head->setEvil();
        for (const auto& t : cases) {
            head->look(c.x + t.dx, c.y + t.dy);
            EXPECT_NEAR(pupilReach(eye), t.reach, 1e-9) << t.dx << ", " << t.dy << (slit ? " slit" : " round");
            // A pupil at the centre has no direction to compare.
            if (t.reach > 0) {
                EXPECT_NEAR(std::atan2(eye.pupil()->y(), eye.pupil()->x()), std::atan2(t.dy, t.dx), 1e-9);
            }
        }
    }
    EXPECT_DOUBLE_EQ(eye.pupil()->scaleX(), CatEye::EVIL_SCALE);
}

TEST_F(CatHeadTest, TheEyesSitOnThePupilsAndTheLidsCoverThem) {
    for (const auto* eye : {head->eyeL().get(), head->eyeR().get()}) {
        const kit::Point c = eyeCentre(*eye);
        const kit::Point lid = eye->lid()->localToGlobal({16, 16});
        EXPECT_NEAR(lid.x, c.x, 1e-9);
        EXPECT_NEAR(lid.y, c.y, 1e-9);
        EXPECT_FALSE(eye->lid()->visible());
    }
    // Pupil centre (36, 50) in the head picture, whose own origin is at (60, 90).
    const kit::Point local = head->globalToLocal(eyeCentre(*head->eyeL()));
    EXPECT_NEAR(local.x, 36 - 60, 1e-9);
    EXPECT_NEAR(local.y, 50 - 90, 1e-9);
}

// The blink runs on through shut(): after 5 + 4 frames the lid is still down, and the tenth frame
// opens it although the eye was shut in between.
TEST_F(CatHeadTest, ABlinkLastsTenFramesAndReopensAnEyeShutMeanwhile) {
    auto& eye = *head->eyeL();
    eye.blink();
    scene.frames(5);
    eye.shut();
    EXPECT_TRUE(eye.lid()->visible());
    scene.frames(4);
    EXPECT_TRUE(eye.lid()->visible());
    scene.frames(1);
    EXPECT_FALSE(eye.lid()->visible());
}

TEST_F(CatHeadTest, AMealLastsTwoSecondsOfFramesWithTheTongueFlickingAndTheHeadBobbing) {
    int done = 0;
    head->addEventListener(framework::Events::EVT_COMPLETE, this, "t", [&](kit::Event&) { ++done; });
    head->startEating();
    const double startY = head->y();
    EXPECT_TRUE(head->eyeL()->lid()->visible());
    EXPECT_DOUBLE_EQ(head->tongue()->y(), head->tongueEatY());
    int tongueMoves = 0;
    double tongue = head->tongue()->y();
    for (int frame = 1; frame <= 2 * cattest::FPS; ++frame) {
        // Checked before each step, so completion may come with the last frame but no earlier.
        EXPECT_EQ(done, 0) << frame;
        scene.frames(1);
        const int k = 2 * cattest::FPS - frame;
        // Compared with the previous frame, not with the start, so this counts changes of position
        // and not frames spent away.
        if (head->tongue()->y() != tongue) ++tongueMoves;
        tongue = head->tongue()->y();
        // With k the frames left, the sine's argument is simply -frame: after frame 1 the head is
        // 3 * sin(-1), about -2.52, from where it started.
        EXPECT_NEAR(head->y(), startY + std::sin(k - 2 * cattest::FPS) * 3, 1e-9) << frame;
        EXPECT_EQ(head->blinkTimeout(), 0);
    }
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tongueMoves, 17);
    EXPECT_TRUE(head->eyeL()->lid()->visible()) << "the eyes stay shut until the meal is stopped";
    scene.frames(5);
    EXPECT_EQ(done, 1);
    head->stopEating();
    EXPECT_FALSE(head->eyeL()->lid()->visible());
    EXPECT_GT(head->blinkTimeout(), 0);
}

TEST_F(CatHeadTest, TheNeckClosesAThirdOfTheGapWithinAQuarterOfTheHead) {
    const double base = head->baseY(), top = head->maxY();
    EXPECT_DOUBLE_EQ(base - top, 0.25 * head->headHeight());
    head->stretch();
    // Smaller y is higher. One call covers 0.3 of the way up; with a gap of 40 the head would rise
    // by 12.
    EXPECT_NEAR(head->y(), base - (base - top) * 0.3, 1e-12);
    for (int i = 0; i < 60; ++i) head->stretch();
    // At 0.3 of the remaining gap per call, 61 calls leave 0.7^61 of it, about 4e-10, hence a
    // tolerance instead of equality.
    EXPECT_NEAR(head->stretchAmount(), base - top, 1e-6);
    head->unstretch();
    EXPECT_NEAR(head->y(), top + (base - top) * 0.3, 1e-6);
    // Straightening up sends the head to its full stretch in 0.2 s, recording it as it goes.
    head->restore();
    scene.frames(5);
    EXPECT_NEAR(head->y(), top, 1e-9);
    EXPECT_NEAR(head->stretchAmount(), base - top, 1e-9);
}

TEST_F(CatHeadTest, MoodMovesFangsAndPupilsAndTheLaterTongueTweenWins) {
    head->setEvil();
    // No frame has run since setEvil(), so the fangs must be out at once and not through a tween.
    EXPECT_DOUBLE_EQ(head->fangL()->y(), head->fangsOutY());
    EXPECT_DOUBLE_EQ(head->fangsOutY() - head->fangsInY(), 18);
    head->evilCat(false);
    // Must follow evilCat(false): the tongue has to end where this later call sends it.
    head->tongueOut();
    scene.frames(8);
    EXPECT_DOUBLE_EQ(head->fangL()->y(), head->fangsInY());
    EXPECT_DOUBLE_EQ(head->fangR()->y(), head->fangsInY());
    EXPECT_DOUBLE_EQ(head->eyeL()->pupil()->scaleX(), 1);
    EXPECT_DOUBLE_EQ(head->tongue()->y(), head->tongueOutY());
}

// ---- treats

class CatTreatTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto img = framework::ClickImg::create(kit::Texture::empty(40, 40));
        auto shadow = framework::ClickImg::create(kit::Texture::empty(40, 40));
        shadow->setPosition(6, 6);
        treat = CatTreat::create(img, shadow, scene.clock, 3, 512);
        scene.stage->addChild(treat);
        treat->setPosition(100, 100);
        // Takes the current position as home, so it has to follow setPosition(); restore() brings
        // the treat back to x = 100.
        treat->setStartPt();
        treat->show(true);
        scene.stage->addEventListener(kit::Event::TOUCH, this, "stage", [this](kit::Event& e) {
            if (auto t = kit::TouchEvent::touchOf(e, scene.stage.get())) phases.push_back(t->phase());
        });
        treat->addEventListener("onRelease", this, "t", [this](kit::Event& e) { drops.push_back(e.dataAs<kit::Point>()); });
        treat->addEventListener("onPress", this, "t", [this](kit::Event&) { ++presses; });
    }
    // In global coordinates, as the touches need them; it is worked out from the treat's present
    // place.
    kit::Point centre() const { return treat->localToGlobal({26, 26}); }

    cattest::CatScene scene;
    std::shared_ptr<CatTreat> treat;
    std::vector<std::string> phases;
    std::vector<kit::Point> drops;
    int presses = 0;
};

TEST_F(CatTreatTest, SlidesHomeInAFifthOfASecondPerStageWidth) {
    // The time grows with the distance: 256 is half of the 512 given to create(), so half of 0.2
    // s. A treat already at home still gets a tween, of length 0.
    struct Case {
        double dx, seconds;
    } cases[] = {{512, 0.2}, {256, 0.1}, {0, 0}};
    for (const auto& c : cases) {
        treat->setPosition(100 + c.dx, 100);
        auto tween = treat->restore();
        ASSERT_TRUE(tween);
        EXPECT_NEAR(tween->totalTime(), c.seconds, 1e-12) << c.dx;
        scene.frames(6);
        EXPECT_DOUBLE_EQ(treat->x(), 100);
        EXPECT_TRUE(treat->visible());
    }
}

TEST_F(CatTreatTest, KeepsTheEndOfItsTouchAndReportsTheFingersPoint) {
    const kit::Point at = centre();
    scene.touches.beginTouch(1, at.x, at.y);
    scene.touches.moveTouch(1, at.x + 30, at.y + 10);
    scene.touches.endTouch(1, at.x + 30, at.y + 10);
    EXPECT_EQ(presses, 1);
    EXPECT_DOUBLE_EQ(treat->x(), 130);
    EXPECT_DOUBLE_EQ(treat->y(), 110);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_DOUBLE_EQ(drops[0].x, at.x + 30) << "the finger, not the treat";
    EXPECT_DOUBLE_EQ(drops[0].y, at.y + 10);
    // The end of the touch is missing on the stage: the treat handles it and does not let it
    // through.
    EXPECT_EQ(phases, (std::vector<std::string>{kit::TouchPhase::BEGAN, kit::TouchPhase::MOVED}));
}

TEST_F(CatTreatTest, HiddenTakesNoTouchAndShowingTwiceListensOnce) {
    treat->show(true);
    treat->show(true);
    const kit::Point at = centre();
    scene.touches.beginTouch(1, at.x, at.y);
    scene.touches.endTouch(1, at.x, at.y);
    EXPECT_EQ(presses, 1);
    // SetUp has shown the treat once already, so a listener added by each show() would make three
    // presses and three drops here.
    EXPECT_EQ(drops.size(), 1u);
    treat->setEaten();
    EXPECT_TRUE(treat->isEaten);
    scene.touches.beginTouch(2, at.x, at.y);
    scene.touches.endTouch(2, at.x, at.y);
    EXPECT_EQ(presses, 1);
    // Clears the eaten mark but leaves the treat hidden; it takes another show() to bring it back.
    treat->reset();
    EXPECT_FALSE(treat->isEaten);
    EXPECT_FALSE(treat->visible());
}

}  // namespace
}  // namespace story
