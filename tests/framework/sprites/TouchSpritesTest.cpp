/*
 * Sends touches through a small stage to two kinds of touchable sprite and counts the events that
 * come out. Both stay quiet until touch is switched on, by enableTouch for the image and
 * makeTouchListener for the region. They differ in reach: the image's press bubbles to its
 * container, while the region's press is heard on the region itself.
 */
#include <gtest/gtest.h>

#include "framework/evt/Events.h"
#include "framework/sprites/ClickImg.h"
#include "framework/sprites/RegionSprite.h"
#include "kit/display/Sprite.h"
#include "kit/display/Stage.h"
#include "kit/input/TouchProcessor.h"
#include "kit/textures/Texture.h"

using namespace framework;

namespace {
// The stage is declared before the touch processor because it is passed to that constructor.
struct Scene {
    std::shared_ptr<kit::Stage> stage = kit::Stage::create(512, 384);
    std::shared_ptr<kit::Sprite> holder = kit::Sprite::create();
    kit::TouchProcessor touches{stage};
    Scene() { stage->addChild(holder); }
};
}  // namespace

TEST(ClickImg, SilentUntilTouchIsEnabled) {
    Scene s;
    auto below = kit::Sprite::create();
    auto back = kit::Quad::create(512, 384);
    below->addChild(back);
    s.holder->addChild(below);
    auto img = ClickImg::create(kit::Texture::empty(50, 50));
    s.holder->addChild(img);
    int belowTouched = 0, pressed = 0;
    below->addEventListener(kit::Event::TOUCH, [&](kit::Event&) { ++belowTouched; });
    s.holder->addEventListener(Events::EVT_PRESS, [&](kit::Event&) { ++pressed; });

    // The image lies over the full-stage quad at this point, but with touch off the press goes
    // through it to the sprite below.
    s.touches.beginTouch(1, 10, 10);
    s.touches.endTouch(1, 10, 10);
    EXPECT_GT(belowTouched, 0);
    EXPECT_EQ(pressed, 0);

    img->enableTouch(true);
    s.touches.beginTouch(2, 10, 10);
    s.touches.endTouch(2, 10, 10);
    EXPECT_EQ(pressed, 1);  // "onPress" bubbles to the image's container
}

TEST(ClickImg, DraggableComesToFrontFollowsAndReleasesAnywhere) {
    Scene s;
    s.holder->setScale(2);  // the drag is measured in the parent's space
    auto img = ClickImg::create(kit::Texture::empty(20, 20));
    img->draggable = true;
    img->enableTouch(true);
    s.holder->addChild(img);
    // Added after the image, this quad puts it behind, so the press has to move the image to the
    // last index.
    s.holder->addChild(kit::Quad::create(5, 5));
    int released = 0;
    img->addEventListener(Events::EVT_RELEASE, [&](kit::Event&) { ++released; });

    s.touches.beginTouch(1, 10, 10);
    EXPECT_EQ(s.holder->getChildIndex(img.get()), s.holder->numChildren() - 1);
    // The finger moves by (20, 40) on the stage. Divided by the holder's scale of 2, that is (10,
    // 20) for the image.
    s.touches.moveTouch(1, 30, 50);
    EXPECT_DOUBLE_EQ(img->x(), 10);
    EXPECT_DOUBLE_EQ(img->y(), 20);
    s.touches.endTouch(1, 500, 380);
    EXPECT_EQ(released, 1);
}

TEST(RegionSprite, SizesAndEvents) {
    Scene s;
    auto region = RegionSprite::create();
    EXPECT_DOUBLE_EQ(region->rect().width, 100);
    s.holder->addChild(region);
    int pressed = 0, triggered = 0, bubbled = 0;
    region->addEventListener(Events::EVT_PRESS, [&](kit::Event&) { ++pressed; });
    region->addEventListener(Events::TRIGGERED, [&](kit::Event&) { ++triggered; });
    s.holder->addEventListener(Events::EVT_PRESS, [&](kit::Event&) { ++bubbled; });

    region->makeTouchListener();
    region->makeTouchListener();  // never twice
    region->setQuadAlpha(0);      // invisible still takes touches
    s.touches.beginTouch(1, 50, 50);
    // The release lies far outside the 100 wide region and still counts as a trigger.
    s.touches.endTouch(1, 300, 300);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(bubbled, 0);

    // The rect is a stored copy: setX leaves it alone and setWidth changes its width, but the new
    // x of 40 shows up after updateRect(). Code that reads the rect after a move must refresh it
    // first.
    region->setX(40);
    EXPECT_DOUBLE_EQ(region->rect().x, 0);
    region->setWidth(60);
    EXPECT_DOUBLE_EQ(region->rect().width, 60);
    EXPECT_DOUBLE_EQ(region->rect().x, 0);
    region->updateRect();
    EXPECT_DOUBLE_EQ(region->rect().x, 40);
    region->dispose();
    region->dispose();
}
