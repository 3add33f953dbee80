/*
 * The tests place one bean and its three faces on a small stage and drive them with a hand-stepped
 * clock and simulated touches. Creating the bean moves the pictures into an inner container, which
 * takes over the turn and scale. Jiggling shifts that container up and down and swaps the visible
 * face, while swelling scales the outer bean, so the two effects do not overwrite each other.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "story/StoryTestSupport.h"
#include "framework/evt/Events.h"
#include "kit/core/Juggler.h"
#include "kit/display/Sprite.h"
#include "kit/display/Stage.h"
#include "kit/input/TouchProcessor.h"
#include "story/sprites/water/WaterBean.h"

using story::WaterBean;

namespace {

// Bean 2's pictures as a description lays them out: the bean centred on (200, 250), turned and scaled, its
// faces placed from its top-left corner.
struct BeanScene {
    std::shared_ptr<kit::Stage> stage = kit::Stage::create(512, 384);
    std::shared_ptr<kit::Sprite> layer = kit::Sprite::create();
    story::DisplayTable images;
    std::shared_ptr<kit::Juggler> clock = kit::Juggler::create();
    std::shared_ptr<WaterBean> bean;
    kit::TouchProcessor touches{stage};
    int presses = 0;

    BeanScene() {
        stage->addChild(layer);
        auto add = [&](const std::string& name, double x, double y, double w, double h, bool visible) {
            auto img = storytest::picture(name, x, y, w, h);
            img->setVisible(visible);
            layer->addChild(img);
            images[name] = img;
            return img;
        };
        auto b = add("bean_2", 200, 250, 40, 26, true);
        // Half of 40 by 26, so the position (200, 250) is the picture's centre and also a sure
        // place to touch it.
        b->setPivotX(20);
        b->setPivotY(13);
        b->setRotation(0.3);
        b->setScale(1.2);
        add("face_2", 8, 5, 24, 15, true);
        add("giggle_2", 8, 5, 24, 15, false);
        add("sing_2", 8, 5, 24, 15, false);
        // Id 1 selects the pictures whose names end in _2. They must be in the table before this
        // call, as the bean takes them from there.
        bean = WaterBean::create(images, 1, clock);
        layer->addChild(bean);
        bean->addEventListener(framework::Events::EVT_PRESS, [this](kit::Event&) { ++presses; });
    }
    void frames(int n) {
        // 25 steps make one second.
        for (int i = 0; i < n; ++i) clock->advanceTime(0.04);
    }
    bool shows(const char* name) const { return images.at(name)->visible(); }
};

}  // namespace

TEST(WaterBean, NestsItsPicturesAroundTheBeanCentreWithTheBeanTurnAndScale) {
    BeanScene s;
    EXPECT_DOUBLE_EQ(s.bean->x(), 200);
    EXPECT_DOUBLE_EQ(s.bean->y(), 250);
    EXPECT_DOUBLE_EQ(s.bean->inner()->rotation(), 0.3);
    EXPECT_DOUBLE_EQ(s.bean->inner()->scaleX(), 1.2);
    auto picture = s.bean->bean();
    EXPECT_EQ(picture->parent(), s.bean->inner().get());
    EXPECT_DOUBLE_EQ(picture->rotation(), 0);
    EXPECT_DOUBLE_EQ(picture->scaleX(), 1);
    EXPECT_DOUBLE_EQ(picture->x(), 0);
    for (const char* face : {"face_2", "giggle_2", "sing_2"}) {
        EXPECT_EQ(s.images[face]->parent(), s.bean->inner().get()) << face;
        // With the pivot as origin, the picture's top-left corner is at (-20, -13). A face placed
        // at (8, 5) from that corner therefore lands at (-12, -8) and keeps its place on the bean.
        EXPECT_DOUBLE_EQ(s.images[face]->x(), 8 - 20) << face;
        EXPECT_DOUBLE_EQ(s.images[face]->y(), 5 - 13) << face;
    }
    const auto& kids = s.bean->inner()->children();
    ASSERT_EQ(kids.size(), 4u);
    EXPECT_EQ(kids[1], s.images["face_2"]);
    EXPECT_EQ(kids[3], s.images["sing_2"]);
    EXPECT_TRUE(s.shows("face_2"));
    EXPECT_FALSE(s.shows("giggle_2"));
    EXPECT_FALSE(s.shows("sing_2"));
}

TEST(WaterBean, JiggleTogglesTenFramesThenStopsOnTheEleventh) {
    BeanScene s;
    s.bean->jiggle();
    EXPECT_TRUE(s.shows("giggle_2"));
    EXPECT_FALSE(s.shows("face_2"));
    std::vector<double> ys;
    // Stepping one frame at a time catches each offset; a single longer advance would show just
    // the final one.
    for (int i = 0; i < 10; ++i) {
        s.frames(1);
        ys.push_back(s.bean->inner()->y());
    }
    EXPECT_EQ(ys, (std::vector<double>{1, -1, 1, -1, 1, -1, 1, -1, 1, -1}));
    EXPECT_TRUE(s.clock->contains(s.bean.get()));
    // After ten frames the offset is still -1. The eleventh puts it back to 0, restores the plain
    // face and takes the bean off the clock.
    s.frames(1);
    EXPECT_FALSE(s.clock->contains(s.bean.get()));
    EXPECT_DOUBLE_EQ(s.bean->inner()->y(), 0);
    EXPECT_TRUE(s.shows("face_2"));
    EXPECT_FALSE(s.shows("giggle_2"));
}

TEST(WaterBean, AGiggleDoesNotRestartAJiggleButSingingDoes) {
    BeanScene s;
    s.bean->jiggle();
    s.frames(6);
    s.bean->jiggle();  // ignored: 4 frames left
    s.frames(4);
    // 6 + 4 = 10 frames use up the first jiggle. A restart at frame 6 would have left 6 still to
    // go.
    EXPECT_FALSE(s.bean->jiggling());
    s.bean->jiggle();
    s.frames(6);
    s.bean->jiggle(true);  // 10 frames from now, with the sing face
    EXPECT_TRUE(s.shows("sing_2"));
    EXPECT_FALSE(s.shows("giggle_2"));
    s.frames(10);
    // Without the restart the bean would have left the clock 5 frames after the song began, since
    // 6 of its 11 had already run.
    EXPECT_TRUE(s.clock->contains(s.bean.get()));
    s.frames(1);
    EXPECT_FALSE(s.clock->contains(s.bean.get()));
    EXPECT_FALSE(s.shows("sing_2"));
}

TEST(WaterBean, ATouchMakesItGiggleAndPressOnceWhileItJiggles) {
    BeanScene s;
    for (int i = 0; i < 2; ++i) {
        s.touches.beginTouch(1, 200, 250);
        s.touches.endTouch(1, 200, 250);
        s.frames(3);
    }
    // Both touches report a press, although the second came in the middle of the jiggle.
    EXPECT_EQ(s.presses, 2);
    EXPECT_TRUE(s.bean->jiggling());
    // 3 + 3 + 5 = 11 frames since the first touch. Had the second one restarted the jiggle at
    // frame 3, 2 of its 10 frames would remain.
    s.frames(5);  // one jiggle of 10 frames, not restarted by the second touch
    EXPECT_FALSE(s.bean->jiggling());
    s.bean->enableTouch(false);
    s.touches.beginTouch(2, 200, 250);
    EXPECT_EQ(s.presses, 2);
}

TEST(WaterBean, SwellsInTwoSecondsAndResetTakesItBack) {
    BeanScene s;
    s.bean->swell();
    s.frames(25);
    EXPECT_GT(s.bean->scaleX(), 1);
    EXPECT_LT(s.bean->scaleX(), 1.25);
    s.frames(25);
    EXPECT_DOUBLE_EQ(s.bean->scaleX(), 1.25);
    EXPECT_DOUBLE_EQ(s.bean->scaleY(), 1.25);
    // Starts a new swelling and interrupts it after 0.2 s. The 50 frames after the reset would let
    // a tween left on the clock finish and change the scale again.
    s.bean->swell();
    s.frames(5);
    s.bean->reset();
    s.frames(50);
    EXPECT_DOUBLE_EQ(s.bean->scaleX(), 1);
    s.bean->dispose();
    // Disposing twice must do no harm, and a jiggle asked for afterwards must not put the bean
    // back on the clock, even when singing.
    s.bean->dispose();
    s.bean->jiggle(true);
    EXPECT_FALSE(s.clock->contains(s.bean.get()));
}
