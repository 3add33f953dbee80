/*
 * Follows the giant through dozing, sleeping, waking and settling, and the blanket through its
 * breathing, lift and drop, by comparing lid heights, angles, visible mouths and logged events at
 * chosen moments. Each rig extends HarpScene, whose clock drives the sprites and whose log stamps
 * the events. Time moves in whole frames, so a moment is checked either with a tolerance of a
 * frame or two, or by looking shortly before and after it. Several tests first steer the blink
 * into a certain phase, because the effect of a doze depends on it.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "story/harp/HarpScene.h"
#include "story/sprites/harp/giant/Blanket.h"
#include "story/sprites/harp/giant/Giant.h"

// The sleeping giant on a hand-advanced clock at 25 frames a second: his stages, blinks, waking, mouth and
// rocking, and the blanket's poses.
namespace story::harp {
namespace {

constexpr double DEG = std::numbers::pi / 180;
constexpr double FRAME = 0.04;

// Rests at 45 degrees; the sleep and wake angles in the tests are offsets from that rotation,
// which is set before init. Only the four event types given to record reach the log.
struct GiantRig : harptest::HarpScene {
    std::shared_ptr<Giant> giant;
    GiantRig() {
        giant = Giant::create(images, clock);
        giant->setRotation(std::numbers::pi / 4);
        giant->init();
        layer->addChild(giant);
        record(*giant, {Giant::DOZE, Giant::ASLEEP, Giant::AWAKE, Giant::SETTLING});
    }
    int stage() const { return giant->rightEye()->sleepStage(); }
    double upperLid() const { return giant->rightEye()->upperLid()->y(); }
    double lowerLid() const { return giant->rightEye()->lowerLid()->y(); }
    bool shows(const std::shared_ptr<kit::DisplayObject>& mouth) const { return mouth->visible(); }
};

TEST(HarpGiant, BuildsHisPartsInOrderAtTheirPlaces) {
    GiantRig r;
    const auto& g = *r.giant;
    ASSERT_EQ(g.numChildren(), 9);
    EXPECT_EQ(g.getChildAt(0), g.rightEye());
    EXPECT_EQ(g.getChildAt(1), g.leftEye());
    EXPECT_EQ(g.getChildAt(2), r.images["head"]);
    EXPECT_EQ(g.getChildAt(8), g.hit());
    EXPECT_DOUBLE_EQ(r.images["head"]->y(), -500);
    // The picture's own y and the added offset come to 100 for each mouth, 20 + 80, 23.5 + 76.5
    // and 27 + 73, so all three land at -300 and can replace each other in place.
    EXPECT_DOUBLE_EQ(r.images["mouth_open"]->y(), 20 + 80 - 400);
    EXPECT_DOUBLE_EQ(r.images["mouth_relaxed"]->y(), 23.5 + 76.5 - 400);
    EXPECT_DOUBLE_EQ(r.images["mouth_closed"]->y(), 27 + 73 - 400);
    EXPECT_DOUBLE_EQ(g.leftEye()->x(), -55);
    EXPECT_DOUBLE_EQ(g.rightEye()->x(), 60);
    EXPECT_DOUBLE_EQ(g.rightEye()->y(), -384);
    EXPECT_DOUBLE_EQ(r.images["eye_shine_right"]->x(), 2 - 8);
    EXPECT_DOUBLE_EQ(g.hit()->x(), -105);
    EXPECT_DOUBLE_EQ(g.hit()->y(), -460);
    EXPECT_DOUBLE_EQ(g.hit()->width(), 215);
    EXPECT_DOUBLE_EQ(g.hit()->height(), 230);
    EXPECT_DOUBLE_EQ(g.sleepAngle(), std::numbers::pi / 4 + DEG);
    EXPECT_DOUBLE_EQ(g.wakeAngle(), std::numbers::pi / 4 - 3.5 * DEG);
    EXPECT_FALSE(r.shows(g.mouthOpen()));
    EXPECT_FALSE(r.shows(g.mouthRelaxed()));
    EXPECT_TRUE(r.shows(g.mouthClosed()));
    // The resting pose of lids and brows is checked after one frame, not straight after init.
    r.run(FRAME);
    EXPECT_DOUBLE_EQ(r.upperLid(), -30);
    EXPECT_DOUBLE_EQ(r.lowerLid(), 30);
    EXPECT_DOUBLE_EQ(r.images["eye_brow_left"]->y(), -410);
    EXPECT_DOUBLE_EQ(r.images["eye_brow_left"]->rotation(), 10 * DEG);
    EXPECT_DOUBLE_EQ(r.images["eye_brow_right"]->rotation(), -10 * DEG);
}

TEST(HarpGiant, FourDozesPutHimToSleepAndAFifthDoesNothing) {
    GiantRig r;
    r.run(0.2);
    // Each doze raises the stage by one from 1 and brings the upper lid 4.5 down from -30, so
    // three give -16.5 and the fourth -12, fully shut. Waiting 0.5 s lets the 0.4-s lid move
    // finish before the next doze.
    for (int i = 0; i < 3; ++i) {
        r.giant->doze();
        r.run(0.5);
    }
    EXPECT_EQ(r.names(), (std::vector<std::string>{Giant::DOZE, Giant::DOZE, Giant::DOZE}));
    EXPECT_DOUBLE_EQ(r.upperLid(), -16.5);
    const double fourth = r.now;
    r.giant->doze();
    r.run(0.36);
    // The fourth doze sends no DOZE; its one event is ASLEEP, sent when the lids have finished
    // moving. That makes four events in the log, and the fifth doze must not add to them.
    EXPECT_EQ(r.timeOf(Giant::ASLEEP), -1);
    r.run(0.08);
    EXPECT_NEAR(r.timeOf(Giant::ASLEEP) - fourth, 0.4, FRAME + 1e-9);
    EXPECT_DOUBLE_EQ(r.upperLid(), -12);
    EXPECT_TRUE(r.shows(r.giant->mouthRelaxed()));
    r.giant->doze();
    r.run(5);
    EXPECT_EQ(r.stage(), 5);
    EXPECT_EQ(r.events.size(), 4u);
    EXPECT_DOUBLE_EQ(r.upperLid(), -12);  // no blink while asleep
}

TEST(HarpGiant, TheFirstBlinkComesThreeAndAHalfSecondsAfterTheFirstFrame) {
    GiantRig r;
    r.run(3.48);
    EXPECT_DOUBLE_EQ(r.upperLid(), -30);
    r.run(0.2);
    // Strictly between shut (-12) and open (-30): the blink has begun but has not closed the eye.
    EXPECT_LT(r.upperLid(), -12.01);
    EXPECT_GT(r.upperLid(), -30);
    EXPECT_EQ(r.giant->rightEye()->blinkPosition(), Eye::BLINK_POS_CLOSING);
    r.run(0.2 + 0.2 + 0.5 + 0.1);  // shut, waits, opens again
    EXPECT_DOUBLE_EQ(r.upperLid(), -30);
}

TEST(HarpGiant, ADozeDuringAClosingBlinkMovesNothingUntilTheEyeReopens) {
    GiantRig r;
    r.run(3.6);  // closing
    ASSERT_EQ(r.giant->rightEye()->blinkPosition(), Eye::BLINK_POS_CLOSING);
    r.giant->doze();
    EXPECT_TRUE(r.events.empty());
    // The stage counts up at once even though no DOZE is sent, so the reopening lid has a new
    // height to go to.
    EXPECT_EQ(r.stage(), 2);
    r.run(1.2);
    EXPECT_TRUE(r.events.empty());
    EXPECT_DOUBLE_EQ(r.upperLid(), -25.5);  // reopened to the new stage
    EXPECT_DOUBLE_EQ(r.images["eye_brow_right"]->y(), -410);  // the brow keeps its former pose
}

TEST(HarpGiant, ADozeWhileTheEyeWaitsShutMovesTheLidsAtOnce) {
    GiantRig r;
    r.run(3.5 + 0.32 + 0.08);  // shut, within the 0.2-s wait
    // While the eye waits shut, the position already reads BLINK_POS_OPENED; only the lid at -12
    // tells this phase from an open eye.
    ASSERT_EQ(r.giant->rightEye()->blinkPosition(), Eye::BLINK_POS_OPENED);
    ASSERT_DOUBLE_EQ(r.upperLid(), -12);
    r.giant->doze();
    EXPECT_EQ(r.names(), std::vector<std::string>{Giant::DOZE});
    r.run(0.44);
    EXPECT_DOUBLE_EQ(r.upperLid(), -25.5);
    // Stage 2 puts the brow at -420. A doze during the closing phase leaves it at -410 instead.
    EXPECT_DOUBLE_EQ(r.images["eye_brow_right"]->y(), -420);
}

TEST(HarpGiant, ADozeToTheLastStageDuringAClosingBlinkSendsAsleepWhenTheBlinkHasClosed) {
    GiantRig r;
    // Three dozes without a frame between them still count as three stages, leaving one to go
    // before sleep.
    for (int i = 0; i < 3; ++i) r.giant->doze();
    r.run(0.4 + 3.5 + 0.12);  // the stage move, the open wait, then closing
    ASSERT_EQ(r.giant->rightEye()->blinkPosition(), Eye::BLINK_POS_CLOSING);
    r.giant->doze();
    // timeOf gives -1 for an event that has not been sent.
    EXPECT_EQ(r.timeOf(Giant::ASLEEP), -1);
    const double at = r.now;
    r.run(0.3);
    EXPECT_GT(r.timeOf(Giant::ASLEEP), at);
    EXPECT_TRUE(r.giant->rocking());
}

// The name becomes the suffix of the test's name, and dozes sets the state he is woken from: 0
// resting, 2 half asleep, 4 asleep and rocking.
struct WakeCase {
    const char* name;
    int dozes;
};

class HarpGiantWake : public ::testing::TestWithParam<WakeCase> {};

TEST_P(HarpGiantWake, StartlesSettlesAndNeedsFourDozesAgain) {
    GiantRig r;
    for (int i = 0; i < GetParam().dozes; ++i) r.giant->doze();
    // Lets the 0.4-s lid move end, so that waking starts from a settled stage; the log is then
    // cleared of the dozes' events.
    r.run(0.6);
    r.events.clear();
    const double woken = r.now;
    r.giant->wake();
    EXPECT_TRUE(r.shows(r.giant->mouthOpen()));
    EXPECT_FALSE(r.giant->rocking());
    r.run(0.12);
    // An event can only be sent on a frame, so one due after 0.1 s is logged at about 0.12 s. The
    // tolerance of one frame allows for that.
    EXPECT_NEAR(r.timeOf(Giant::AWAKE) - woken, 0.1, FRAME + 1e-9);
    EXPECT_DOUBLE_EQ(r.giant->rotation(), r.giant->wakeAngle());
    // Startled lids open wider than the resting -30 and come back to it once he has settled.
    EXPECT_DOUBLE_EQ(r.upperLid(), -37);
    r.run(1.04);
    EXPECT_NEAR(r.timeOf(Giant::SETTLING) - woken, 1.1, 2 * FRAME + 1e-9);
    EXPECT_TRUE(r.shows(r.giant->mouthClosed()));
    r.run(0.5);
    EXPECT_EQ(r.stage(), 1);
    EXPECT_DOUBLE_EQ(r.upperLid(), -30);
    EXPECT_DOUBLE_EQ(r.giant->rotation(), r.giant->startAngle());
    r.events.clear();
    // Three DOZE events and then ASLEEP prove that waking set him back to stage 1; from a higher
    // stage ASLEEP would come sooner.
    for (int i = 0; i < 4; ++i) {
        r.giant->doze();
        r.run(0.5);
    }
    EXPECT_EQ(r.names(), (std::vector<std::string>{Giant::DOZE, Giant::DOZE, Giant::DOZE, Giant::ASLEEP}));
}

INSTANTIATE_TEST_SUITE_P(Stages, HarpGiantWake,
                         ::testing::Values(WakeCase{"asleep", 4}, WakeCase{"resting", 0}, WakeCase{"dozing", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HarpGiant, AWakeWhileStillWideAwakeOnlyTurnsAndOpensTheMouth) {
    GiantRig r;
    r.giant->wake();
    r.run(0.5);
    r.events.clear();
    // The second wake comes about 0.52 s after the first. Had it restarted the settling, SETTLING
    // would be due 1.1 s later, beyond the 0.72 s run here.
    r.giant->wake();
    r.run(0.7);
    EXPECT_EQ(r.names(), std::vector<std::string>{Giant::SETTLING});  // the first wake's settle, no second awake
}

TEST(HarpGiant, TheMouthClosesOneAndAHalfSecondsAfterADozeEvenAfterAWake) {
    GiantRig r;
    r.run(0.2);
    r.giant->doze();
    EXPECT_TRUE(r.shows(r.giant->mouthRelaxed()));
    r.run(0.5);
    r.giant->doze();  // restarts the wait
    r.run(1.0);
    r.giant->wake();
    EXPECT_TRUE(r.shows(r.giant->mouthOpen()));
    // The wait runs from the second doze: about 1.44 s have passed here, and 1.56 s after the next
    // run. Settling would close the mouth only 1.1 s after the wake, so it is the doze's wait that
    // closes it.
    r.run(0.44);
    EXPECT_TRUE(r.shows(r.giant->mouthOpen()));
    r.run(0.12);
    EXPECT_TRUE(r.shows(r.giant->mouthClosed()));
}

TEST(HarpGiant, RocksExactlyBetweenHisRestAndSleepAnglesUntilWoken) {
    GiantRig r;
    for (int i = 0; i < 4; ++i) r.giant->doze();
    r.run(0.44);
    ASSERT_TRUE(r.giant->rocking());
    r.run(1.5);
    // EXPECT_EQ compares the doubles exactly, so each swing has to end on the angle itself, with
    // no drift building up from one swing to the next.
    EXPECT_EQ(r.giant->rotation(), r.giant->sleepAngle());
    r.run(1.5);
    EXPECT_EQ(r.giant->rotation(), r.giant->startAngle());
    r.run(1.5);
    EXPECT_EQ(r.giant->rotation(), r.giant->sleepAngle());
    r.giant->wake();
    r.run(0.12);
    EXPECT_EQ(r.giant->rotation(), r.giant->wakeAngle());
}

TEST(HarpGiant, ResetBringsBackTheRestingGiantWhoBlinksAgain) {
    GiantRig r;
    for (int i = 0; i < 4; ++i) r.giant->doze();
    r.run(2);
    r.giant->reset();
    r.events.clear();
    EXPECT_FALSE(r.giant->rocking());
    EXPECT_TRUE(r.shows(r.giant->mouthClosed()));
    EXPECT_EQ(r.stage(), 1);
    // The blink's wait begins anew after a reset, so the times match those of a giant just built:
    // open for 3.5 s, then closing.
    r.run(FRAME);
    EXPECT_DOUBLE_EQ(r.upperLid(), -30);
    r.run(3.42);
    EXPECT_DOUBLE_EQ(r.upperLid(), -30);
    r.run(0.2);
    EXPECT_GT(r.upperLid(), -30);
    EXPECT_TRUE(r.events.empty());
}

TEST(HarpGiant, DisposeTwiceLeavesTheScreensPicturesAlone) {
    GiantRig r;
    // The doze leaves a lid move and a mouth wait pending, so the empty clock at the end shows
    // that dispose took them off as well.
    r.giant->doze();
    r.giant->dispose();
    r.giant->dispose();
    r.run(5);
    for (const auto& [id, p] : r.images) {
        EXPECT_FALSE(p->isDisposed()) << id;
        // HarpScene put the pictures on its layer and the giant took them over; after dispose they
        // belong to neither.
        EXPECT_EQ(p->parent(), nullptr) << id;
    }
    EXPECT_EQ(r.clock->size(), 0u);
}

// ---- the blanket

struct BlanketRig : harptest::HarpScene {
    std::shared_ptr<kit::DisplayObject> pic;
    std::unique_ptr<Blanket> blanket;
    // At x = 0 the blanket already touches the left edge; another x tests how it is stretched to
    // reach it. The slight default turn shows that angles are offsets from the picture's own
    // rotation.
    explicit BlanketRig(double x = 0, double rotation = 0.1) {
        add("blanket", x, 300, 400, 80);
        pic = images["blanket"];
        pic->setRotation(rotation);
        blanket = std::make_unique<Blanket>(pic, clock);
    }
};

TEST(HarpBlanket, BreathesBetweenItsRestAndRaisedPosesExactly) {
    BlanketRig r;
    // The raised pose is 1 higher and 1.5 degrees further back than the rest pose.
    EXPECT_DOUBLE_EQ(r.blanket->endY(), 299);
    EXPECT_DOUBLE_EQ(r.blanket->endAngle(), 0.1 - 1.5 * DEG);
    r.blanket->move();
    r.run(1.5);
    EXPECT_EQ(r.pic->y(), r.blanket->endY());
    EXPECT_EQ(r.pic->rotation(), r.blanket->endAngle());
    r.run(1.5);
    EXPECT_EQ(r.pic->y(), r.blanket->startY());
    EXPECT_EQ(r.pic->rotation(), r.blanket->startAngle());
    r.run(1.5);
    EXPECT_EQ(r.pic->y(), r.blanket->endY());
}

TEST(HarpBlanket, LiftsAndDropsOnceAndBreathesOnlyWhenNothingMoves) {
    BlanketRig r;
    r.blanket->lift();
    r.blanket->move();  // ignored: the lift is under way
    r.run(0.12);
    EXPECT_EQ(r.pic->y(), r.blanket->endY());
    EXPECT_FALSE(r.blanket->moving());
    r.blanket->drop();
    r.run(0.32);
    EXPECT_EQ(r.pic->y(), r.blanket->startY());
    r.run(1);
    EXPECT_EQ(r.pic->y(), r.blanket->startY());  // a single move: no breathing after it
    r.blanket->move();
    // About half of a 1.5-s breath, so reset has to bring the blanket back from mid-move.
    r.run(0.76);
    EXPECT_LT(r.pic->y(), r.blanket->startY());
    r.blanket->reset();
    EXPECT_EQ(r.pic->y(), r.blanket->startY());
    EXPECT_FALSE(r.blanket->moving());
}

TEST(HarpBlanket, ReachesTheLeftEdgeKeepingItsRightEdge) {
    BlanketRig r(100, 0);
    // The picture spans 100 to 500. Moving its left edge to 0 while the right edge stays at 500
    // means widening it from 400 to about 500.
    EXPECT_DOUBLE_EQ(r.pic->x(), 0);
    EXPECT_NEAR(r.pic->getBounds(r.layer.get()).right(), 500, 1);
}

}  // namespace
}  // namespace story::harp
