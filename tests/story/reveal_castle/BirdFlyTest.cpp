/*
 * Flies a bird made of three blank pictures on a hand-driven clock and compares its position,
 * scale and wing angles with worked-out values. The pictures start in a layer and reach the bird
 * through a table, which the tests keep using to look at the wings after the bird has taken them
 * over. Time passes only through seconds() or advanceTime(), and arrivals counts the bird's end
 * event. A flight is a half-second wait and six seconds of motion, so the checks gather around 0.5
 * s and 6.5 s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "framework/sprites/ClickImg.h"
#include "kit/core/Juggler.h"
#include "kit/display/Sprite.h"
#include "kit/textures/Texture.h"
#include "story/sprites/reveal_castle/BirdFly.h"

// The big bird on a 512-wide stage: its side of the sky, its flight, its flap and its reset.
namespace story {
namespace {

constexpr int STAGE_W = 512;

class BirdFlyTest : public ::testing::Test {
protected:
    void SetUp() override { makeBird(); }
    // Starts everything anew, so a test can call it again for each case without old pictures,
    // tweens or arrivals counting.
    void makeBird() {
        layer = kit::Sprite::create();
        clock = kit::Juggler::create();
        table.clear();
        arrivals = 0;
        auto add = [&](const char* id, double x, double y, double w, double h) {
            auto img = framework::ClickImg::create(kit::Texture::empty(w, h));
            img->setName(id);
            img->setPosition(x, y);
            img->setVisible(false);
            layer->addChild(img);
            table[id] = img;
        };
        // The wings' stage positions become offsets from the body: wing_l at (432, 62) less (400,
        // 40) gives the (32, 22) checked below.
        add("bird_body", 400, 40, 66, 44);
        add("wing_r", 438, 60, 32, 34);
        add("wing_l", 432, 62, 32, 34);
        bird = BirdFly::create(table, clock, STAGE_W);
        bird->addEventListener("onAnimDone", [this](kit::Event&) { ++arrivals; });
    }
    void seconds(double s) {
        // Frames of 0.04 s, 25 to the second. Adding a half rounds to the nearest frame, so 0.48 s
        // gives 12 even if the product falls slightly short.
        for (int i = 0; i < static_cast<int>(s * 25 + 0.5); ++i) clock->advanceTime(0.04);
    }
    std::shared_ptr<kit::Sprite> layer = kit::Sprite::create();
    std::shared_ptr<kit::Juggler> clock = kit::Juggler::create();
    DisplayTable table;
    std::shared_ptr<BirdFly> bird;
    int arrivals = 0;
};

TEST_F(BirdFlyTest, TakesItsPicturesOutOfTheLayerAndWaitsUnseenAtTheRightEdge) {
    EXPECT_EQ(layer->numChildren(), 0);
    ASSERT_EQ(bird->nested()->numChildren(), 3);
    EXPECT_EQ(bird->nested()->getChildAt(0), table["wing_r"]);
    EXPECT_EQ(bird->nested()->getChildAt(1), table["bird_body"]);
    EXPECT_EQ(bird->nested()->getChildAt(2), table["wing_l"]);
    EXPECT_DOUBLE_EQ(table["wing_l"]->x(), 32);
    EXPECT_DOUBLE_EQ(table["wing_l"]->y(), 22);
    EXPECT_TRUE(table["bird_body"]->visible());
    EXPECT_FALSE(bird->visible());
    EXPECT_DOUBLE_EQ(bird->x(), STAGE_W);
    EXPECT_DOUBLE_EQ(bird->y(), 40);
    // 50 degrees in radians, the same limit the flap is held to below.
    EXPECT_NEAR(bird->maxAngle(), 0.8727, 1e-4);
}

TEST_F(BirdFlyTest, ComesFromTheEdgeAwayFromItsTargetAlsoAfterAReset) {
    // Right of the middle: mirrored, from the left edge, and one bird width beyond it after a reset.
    struct Case { double targetX; bool mirrored; double startX; } cases[] = {
        {100, false, STAGE_W}, {256, false, STAGE_W} /* exactly the middle: from the right */, {256.5, true, 0},
        {500, true, 0},
    };
    for (const auto& c : cases) {
        makeBird();
        bird->flyTo(c.targetX, 200);
        // A negative scaleX is the mirrored bird; it keeps its sign while the size shrinks to a
        // tenth.
        EXPECT_EQ(bird->scaleX() < 0, c.mirrored) << c.targetX;
        EXPECT_DOUBLE_EQ(bird->x(), c.startX) << c.targetX;
        seconds(6.6);
        EXPECT_EQ(arrivals, 1);
        EXPECT_NEAR(bird->scaleX(), c.mirrored ? -0.1 : 0.1, 1e-9);
        bird->reset();
        // After a reset the bird waits one width beyond the right edge, so the distance past the
        // stage gives that width. A mirrored flight then starts at minus the same width.
        const double width = bird->x() - STAGE_W;
        EXPECT_GT(width, 60);
        EXPECT_DOUBLE_EQ(bird->scaleX(), 1);
        EXPECT_DOUBLE_EQ(bird->scaleY(), 1);
        EXPECT_DOUBLE_EQ(bird->y(), 200) << "the next flight starts where this one ended";
        bird->flyTo(c.targetX, 200);
        EXPECT_EQ(bird->scaleX() < 0, c.mirrored);
        EXPECT_NEAR(bird->x(), c.mirrored ? -width : STAGE_W, 1e-9) << c.targetX;
    }
}

TEST_F(BirdFlyTest, WaitsHalfASecondUnseenThenFlapsAndShrinksToTheTargetInSixSeconds) {
    bird->flyTo(150, 210);
    // 12 frames, one short of the half second; two more frames bring the total to 0.56 s and the
    // bird into view.
    seconds(0.48);
    EXPECT_FALSE(bird->visible());
    EXPECT_DOUBLE_EQ(bird->x(), STAGE_W);
    seconds(0.08);
    EXPECT_TRUE(bird->visible());
    // Both start outside the reachable range: with r within 0.8727 either way, (r + 1) * 5 runs
    // from about 0.64 to 9.36, so the first frame replaces them.
    double lowest = 10, highest = 0;
    for (int i = 0; i < 40; ++i) {
        clock->advanceTime(0.04);
        const double r = table["wing_l"]->rotation();
        EXPECT_NEAR(table["wing_r"]->rotation(), -r, 1e-9);
        EXPECT_LE(std::abs(r), 50 * std::numbers::pi / 180 + 1e-9);
        EXPECT_NEAR(bird->nested()->y(), (r + 1) * 5, 1e-9);
        lowest = std::min(lowest, bird->nested()->y());
        highest = std::max(highest, bird->nested()->y());
    }
    // These bounds need r below -0.7 and above 0.7, so the wings must swing nearly to both limits.
    EXPECT_LT(lowest, 1.5);
    EXPECT_GT(highest, 8.5);
    EXPECT_EQ(arrivals, 0);
    // 0.56 s and 40 frames of 0.04 s make 2.16 s so far. This run stops just before 6.5 s and the
    // next 0.12 s passes it.
    seconds(6.5 - 0.56 - 1.6 - 0.04);
    EXPECT_EQ(arrivals, 0);
    seconds(0.12);
    EXPECT_EQ(arrivals, 1);
    EXPECT_NEAR(bird->x(), 150, 1e-9);
    EXPECT_NEAR(bird->y(), 210, 1e-9);
    EXPECT_NEAR(bird->scaleY(), 0.1, 1e-9);
    const double wing = table["wing_l"]->rotation();
    seconds(0.5);
    EXPECT_DOUBLE_EQ(table["wing_l"]->rotation(), wing) << "the wings keep their last angle";
}

TEST_F(BirdFlyTest, DisposeStopsAFlightWithoutAnArrival) {
    bird->flyTo(150, 210);
    seconds(1);
    bird->dispose();
    // Eight seconds in all, past the 6.5 s at which the flight would have ended.
    seconds(7);
    EXPECT_EQ(arrivals, 0);
    EXPECT_FALSE(clock->containsTweens(bird.get()));
}

}  // namespace
}  // namespace story
