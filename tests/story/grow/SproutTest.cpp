/*
 * Checks that a Sprout puts the sprout picture and the mega sprout into one group, which takes the
 * picture's place on the layer and rises first by steps, then by one long lift. The step and
 * megaSprout calls return a tween, and the group stays put until that tween is on a clock that
 * advances. The scene adds its pictures first and makes the Sprout last, because the expected
 * place and depth are those the sprout picture has by then.
 */
#include <gtest/gtest.h>

#include "kit/core/Juggler.h"
#include "kit/core/Tween.h"
#include "kit/display/Sprite.h"
#include "story/StoryTestSupport.h"
#include "story/sprites/grow/Sprout.h"

using story::Sprout;

namespace {

// The sprout (60 x 160 at (226, 180)) between two other pictures, and the mega sprout lying on its side
// (400 x 106) turned upright.
struct SproutScene {
    std::shared_ptr<kit::Sprite> layer = kit::Sprite::create();
    std::shared_ptr<kit::DisplayObject> img, mega, below, above;
    std::shared_ptr<kit::Juggler> clock = kit::Juggler::create();
    std::unique_ptr<Sprout> sprout;

    SproutScene() {
        below = layer->addChild(storytest::picture("bg", 0, 0, 512, 384));
        img = layer->addChild(storytest::picture("sprout", 226, 180, 60, 160));
        mega = storytest::picture("mega_sprout", 0, 0, 400, 106);
        mega->setRotation(-1.57);
        mega->setVisible(false);
        layer->addChild(mega);
        above = layer->addChild(storytest::picture("soil", 0, 254, 512, 130));
        sprout = std::make_unique<Sprout>(img, mega, 15);
    }
    // Time is rounded up to whole frames: 0.3 gives 8 frames, 0.32 s, enough to finish a 0.25-s
    // step.
    void run(const std::shared_ptr<kit::Tween>& tween, double seconds) {
        clock->add(tween);
        for (double t = 0; t < seconds; t += 0.04) clock->advanceTime(0.04);
    }
};

}  // namespace

TEST(Sprout, GroupTakesTheSproutsPlaceAndDepthWithTheMegaSproutHiddenBelowItsFoot) {
    SproutScene s;
    const auto& group = s.sprout->sprout();
    EXPECT_EQ(group->parent(), s.layer.get());
    EXPECT_EQ(s.layer->getChildIndex(group.get()), 1);
    EXPECT_DOUBLE_EQ(group->x(), 226);
    EXPECT_DOUBLE_EQ(group->y(), 180);
    EXPECT_EQ(s.img->parent(), group.get());
    EXPECT_DOUBLE_EQ(s.img->x(), 0);
    EXPECT_DOUBLE_EQ(s.img->y(), 0);
    EXPECT_EQ(s.mega->parent(), group.get());
    // Centred on the sprout: (60 - 106) / 2, where 106 is the mega sprout's width once upright.
    EXPECT_DOUBLE_EQ(s.mega->x(), -23);
    // A turn of -1.57 falls just short of a right angle, which makes the upright bounds about
    // 400.08 high; hence the tolerance.
    EXPECT_NEAR(s.mega->y(), 400, 0.1) << "its upright height";
    EXPECT_DOUBLE_EQ(s.mega->rotation(), -1.57);
    EXPECT_FALSE(s.mega->visible());
    EXPECT_NEAR(group->height(), 400, 0.2) << "the hidden mega sprout counts";
}

TEST(Sprout, StepsRiseByEightTenthsOfItsHeightOverAllTheTaps) {
    struct Case {
        int left;
        double y;
    } cases[] = {{15, 180}, {14, 180 - 128.0 / 15}, {1, 180 - 128.0 * 14 / 15}, {0, 180 - 128}};
    // The full rise is 0.8 * 160 = 128, and left taps to go give 128 * (15 - left) / 15: 14 left
    // means 8.53 up, to y = 171.47. Each case has a fresh scene, so the target depends on left and
    // not on steps taken before.
    for (const auto& c : cases) {
        SproutScene s;
        auto tween = s.sprout->step(c.left);
        EXPECT_DOUBLE_EQ(tween->totalTime(), 0.25);
        EXPECT_DOUBLE_EQ(s.sprout->sprout()->y(), 180) << "not started";
        s.run(tween, 0.3);
        EXPECT_NEAR(s.sprout->sprout()->y(), c.y, 1e-9) << c.left;
    }
}

TEST(Sprout, MegaSproutSwapsAtOnceAndRisesByFourTenthsOfTheGroupThenResets) {
    SproutScene s;
    s.run(s.sprout->step(1), 0.3);
    // Read before the lift starts, as the expected end is relative to them: about 400 high, so
    // about 160 up.
    const double from = s.sprout->sprout()->y();
    const double groupH = s.sprout->sprout()->height();
    auto tween = s.sprout->megaSprout(2.9);
    EXPECT_FALSE(s.img->visible());
    EXPECT_TRUE(s.mega->visible());
    EXPECT_DOUBLE_EQ(tween->totalTime(), 2.9);
    s.run(tween, 3);
    EXPECT_NEAR(s.sprout->sprout()->y(), from - 0.4 * groupH, 1e-9);
    s.sprout->reset();
    EXPECT_DOUBLE_EQ(s.sprout->sprout()->y(), 180);
    EXPECT_TRUE(s.img->visible());
    EXPECT_FALSE(s.mega->visible());
    EXPECT_NEAR(s.mega->y(), 400, 0.1);
    s.sprout->dispose();
    EXPECT_EQ(s.sprout->sprout()->parent(), nullptr);
}
