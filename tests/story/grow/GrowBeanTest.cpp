/*
 * Tests one singing bean on a small stage, with real touches going in and two events coming out: a
 * click for an accepted tap and an activation for each beat of its song. The scene steps the clock
 * by hand and records the frame of each beat, so the rhythm can be compared as plain lists. A bean
 * moves between resting, pressed and singing; touches count only at rest, and the third song goes
 * on until a reset or disposal. The owner is expected to clear sparkleDue, which the tests do in
 * its place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/evt/Events.h"
#include "kit/core/Juggler.h"
#include "kit/display/Sprite.h"
#include "kit/display/Stage.h"
#include "kit/input/TouchProcessor.h"
#include "story/StoryTestSupport.h"
#include "story/sprites/grow/GrowBean.h"

using story::GrowBean;

namespace {

// Bean 4's pictures as a description lays them out: the bean centred on (200, 250), turned and scaled, its
// faces placed from its top-left corner.
struct BeanScene {
    // Members are built in the order they are declared, so the stage exists before the touch
    // processor that takes it.
    std::shared_ptr<kit::Stage> stage = kit::Stage::create(512, 384);
    std::shared_ptr<kit::Sprite> layer = kit::Sprite::create();
    story::DisplayTable images;
    std::shared_ptr<kit::Juggler> clock = kit::Juggler::create();
    std::shared_ptr<GrowBean> bean;
    kit::TouchProcessor touches{stage};
    std::vector<int> beats;  // the frames on which a beat came
    int clicks = 0;
    int frame = 0;
    int touchId = 1;

    BeanScene() {
        stage->addChild(layer);
        auto add = [&](const std::string& name, double x, double y, double w, double h, bool visible) {
            auto img = storytest::picture(name, x, y, w, h);
            img->setVisible(visible);
            layer->addChild(img);
            images[name] = img;
            return img;
        };
        auto b = add("bean_4", 200, 250, 56, 38, true);
        // Half of 56 by 38, which makes (200, 250) the bean's centre and the point it turns about.
        b->setPivotX(28);
        b->setPivotY(19);
        b->setRotation(-0.3);
        b->setScale(1.25);
        add("face_4", 11, 6, 34, 22, true);
        add("giggle_4", 11, 6, 34, 22, false);
        add("sing_4", 11, 6, 34, 22, false);
        // The index counts from 0 while the picture names count from 1, so index 3 takes bean_4,
        // face_4, giggle_4 and sing_4.
        bean = GrowBean::create(images, 3, clock);
        layer->addChild(bean);
        bean->setMouthPos();
        bean->addEventListener(framework::Events::EVT_ACTIVATE, [this](kit::Event&) { beats.push_back(frame); });
        bean->addEventListener(framework::Events::EVT_CLICK, [this](kit::Event&) { ++clicks; });
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the clock moves, so a beat on the first step is recorded as frame 1.
            ++frame;
            clock->advanceTime(0.04);
        }
    }
    // A tap on the bean's centre; beats are then counted from frame 0.
    void tap() {
        touches.beginTouch(touchId, 200, 250);
        touches.endTouch(touchId, 200, 250);
        // A fresh id makes each tap a new finger to the touch processor.
        ++touchId;
        frame = 0;
        beats.clear();
    }
    bool shows(const char* name) const { return images.at(name)->visible(); }
};

}  // namespace

TEST(GrowBean, NestsItsPicturesAndFindsItsMouthAtThePlainFaceCentre) {
    BeanScene s;
    EXPECT_EQ(s.bean->beanName(), "bean_4");
    EXPECT_EQ(s.bean->id(), 3);
    EXPECT_EQ(s.bean->presses(), 3);
    EXPECT_DOUBLE_EQ(s.bean->x(), 200);
    // The turn and the scale move from the bean picture to the inner sprite, so the faces turn
    // along with it and the picture itself is left at 0.
    EXPECT_DOUBLE_EQ(s.bean->inner()->rotation(), -0.3);
    EXPECT_DOUBLE_EQ(s.bean->inner()->scaleY(), 1.25);
    EXPECT_DOUBLE_EQ(s.bean->bean()->rotation(), 0);
    const auto& kids = s.bean->inner()->children();
    ASSERT_EQ(kids.size(), 4u);
    EXPECT_EQ(kids[1], s.images["face_4"]);
    EXPECT_EQ(kids[2], s.images["giggle_4"]);
    // The face was placed from the bean's top-left corner; inside the inner sprite it is placed
    // from the pivot, so 11 becomes 11 - 28 = -17.
    EXPECT_DOUBLE_EQ(s.images["face_4"]->x(), 11 - 28);
    // The face centre lies 2 units above the bean centre in the bean's own frame, turned and scaled with it.
    const double r = -0.3, up = 2 * 1.25;
    // The face's centre is at 6 + 11 = 17 against the bean's 19, hence 2 up, or 2.5 when scaled.
    // Turned by -0.3 that puts the mouth near (199.26, 247.61).
    EXPECT_NEAR(s.bean->ptMouth().x, 200 + up * std::sin(r), 1e-9);
    EXPECT_NEAR(s.bean->ptMouth().y, 250 - up * std::cos(r), 1e-9);
}

// Beats are 9 frames apart starting at frame 1. The first two songs end at frame 28, where a
// fourth beat would fall; the third carries on through 28 and 37.
TEST(GrowBean, EachTapSingsThreeBeatsAndTheLastSingsOnForEver) {
    BeanScene s;
    struct Case {
        int tap;
        std::vector<int> beats;  // within the first 45 frames after the tap
        bool endsAt28;
    } cases[] = {
        {1, {1, 10, 19}, true},
        {2, {1, 10, 19}, true},
        {3, {1, 10, 19, 28, 37}, false},
    };
    for (const auto& c : cases) {
        s.tap();
        EXPECT_EQ(s.clicks, c.tap);
        EXPECT_EQ(s.bean->presses(), 3 - c.tap);
        EXPECT_TRUE(s.bean->sparkleDue);
        // Cleared by hand here, so that the next round shows the tap setting it again.
        s.bean->sparkleDue = false;
        EXPECT_TRUE(s.shows("sing_4"));
        EXPECT_FALSE(s.shows("face_4"));
        EXPECT_DOUBLE_EQ(s.bean->inner()->scaleY(), 1.25 + 0.05) << "stretched while singing";
        s.frames(27);
        EXPECT_TRUE(s.bean->singing()) << c.tap;
        s.frames(1);
        EXPECT_EQ(s.bean->singing(), !c.endsAt28) << c.tap;
        EXPECT_EQ(s.shows("face_4"), c.endsAt28) << c.tap;
        // 27 + 1 + 17 makes the 45 frames that the table covers.
        s.frames(17);
        EXPECT_EQ(s.beats, c.beats) << "tap " << c.tap;
        if (c.endsAt28) {
            EXPECT_DOUBLE_EQ(s.bean->inner()->scaleY(), 1.25);
        }
    }
    EXPECT_FALSE(s.bean->touchable()) << "no taps left";
    s.tap();  // a fourth touch does nothing
    EXPECT_EQ(s.clicks, 3);
    EXPECT_FALSE(s.bean->sparkleDue);
    s.frames(90);
    // tap() restarted the count 45 frames into the song, a whole number of beats, so the beats
    // fall on 1, 10 and so on up to 82, which makes ten.
    EXPECT_EQ(s.beats.size(), 10u) << "still a beat every 9 frames";
}

TEST(GrowBean, TouchesDuringASongAreDroppedAndAPressSquashesTheBean) {
    BeanScene s;
    s.touches.beginTouch(1, 200, 250);
    // A press shrinks the bean by 0.025 both ways, and the click waits for the release.
    EXPECT_DOUBLE_EQ(s.bean->inner()->scaleX(), 1.25 - 0.025);
    EXPECT_DOUBLE_EQ(s.bean->inner()->scaleY(), 1.25 - 0.025);
    EXPECT_EQ(s.clicks, 0);
    s.touches.endTouch(1, 200, 250);
    EXPECT_DOUBLE_EQ(s.bean->inner()->scaleX(), 1.25);
    EXPECT_EQ(s.clicks, 1);
    s.frames(5);
    s.touches.beginTouch(2, 200, 250);
    EXPECT_DOUBLE_EQ(s.bean->inner()->scaleX(), 1.25) << "no squash while singing";
    s.touches.endTouch(2, 200, 250);
    EXPECT_EQ(s.clicks, 1);
    EXPECT_EQ(s.bean->presses(), 2);
    // With the 5 frames before, this passes the song's end at 28, so a tap kept for later would
    // have sounded by now.
    s.frames(30);
    EXPECT_EQ(s.clicks, 1) << "a dropped tap is not played later";
}

TEST(GrowBean, ResetEndsAnEndlessSongAndGivesBackThreeTaps) {
    BeanScene s;
    for (int i = 0; i < 3; ++i) {
        s.tap();
        // The first two songs are left to finish, or the next tap would be dropped; the third is
        // cut short while it goes on endlessly.
        s.frames(i < 2 ? 30 : 5);
    }
    ASSERT_TRUE(s.bean->singing());
    ASSERT_TRUE(s.bean->sparkleDue);
    s.bean->reset();
    EXPECT_EQ(s.bean->presses(), 3);
    EXPECT_FALSE(s.bean->singing());
    EXPECT_FALSE(s.bean->sparkleDue);
    EXPECT_TRUE(s.bean->touchable());
    EXPECT_TRUE(s.shows("face_4"));
    EXPECT_FALSE(s.shows("sing_4"));
    EXPECT_DOUBLE_EQ(s.bean->inner()->scaleY(), 1.25);
    s.beats.clear();
    s.frames(40);
    EXPECT_TRUE(s.beats.empty());
    s.tap();
    // Three clicks before the reset and one after it: the scene's count is not reset.
    EXPECT_EQ(s.clicks, 4);
    s.bean->dispose();
    s.bean->dispose();
    // A live song would have had beats on frames 1, 10 and 19. The second disposal must change
    // nothing.
    s.frames(20);
    EXPECT_TRUE(s.beats.empty()) << "a disposed bean leaves the clock";
}

TEST(GrowBean, SingingBeanDroppedWithoutDisposeIsFreed) {
    // It steps itself on the clock it holds: that clock must not keep it alive.
    BeanScene s;
    s.tap();
    s.frames(2);
    ASSERT_TRUE(s.clock->contains(s.bean.get()));
    std::weak_ptr<GrowBean> weak = s.bean;
    s.bean->removeFromParent();
    s.bean.reset();
    // The layer and the scene held the shared pointers. With both gone the bean must be freed,
    // although the clock still lists it.
    EXPECT_TRUE(weak.expired());
    s.frames(2);  // its slot goes quietly
}
