/*
 * Feeds single touches through a touch processor to a button on a stage and checks what the button
 * reports and how it looks. Trigger events are counted on the stage, so they have to bubble up
 * from the button to be seen. Each test, and each row of the tap table, builds a fresh scene so
 * that no press or count carries over.
 */
#include <gtest/gtest.h>

#include "kit/display/Button.h"
#include "kit/display/Image.h"
#include "kit/display/Sprite.h"
#include "kit/display/Stage.h"
#include "kit/input/TouchProcessor.h"
#include "kit/textures/Texture.h"

using namespace kit;

namespace {
struct Scene {
    std::shared_ptr<Stage> stage = Stage::create(512, 384);
    std::shared_ptr<Texture> up = Texture::empty(100, 40);
    std::shared_ptr<Button> button = Button::create(up);
    // Initialised from the stage, so it has to be declared after it: members are built in
    // declaration order.
    TouchProcessor touches{stage};
    int triggered = 0;
    // The listener added here captures this, so a Scene must stay where it was built and not be
    // copied or moved.
    Scene() {
        button->setPosition(100, 100);
        stage->addChild(button);
        // Triggers bubble: count them on the stage.
        stage->addEventListener(Event::TRIGGERED, [this](Event&) { ++triggered; });
    }
};
}  // namespace

TEST(Button, TriggersWhenATouchThatBeganOnItEndsOnOrNearIt) {
    struct Step {
        char phase;  // b(egan), m(oved), e(nded)
        double x, y;
    };
    // The button covers x 100 to 200 and y 100 to 140. Releasing at x 230, 30 units past its edge,
    // still counts, while (400, 300) is too far. Leaving only suspends the press, so coming back
    // restores it, but a touch that began elsewhere never gains one.
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int triggered;
    } cases[] = {
        {"tap", {{'b', 150, 120}, {'e', 150, 120}}, 1},
        {"released a little outside", {{'b', 150, 120}, {'m', 230, 120}, {'e', 230, 120}}, 1},
        {"dragged away", {{'b', 150, 120}, {'m', 400, 300}, {'e', 400, 300}}, 0},
        {"dragged away and back", {{'b', 150, 120}, {'m', 400, 300}, {'m', 160, 120}, {'e', 160, 120}}, 1},
        {"began elsewhere", {{'b', 50, 50}, {'m', 150, 120}, {'e', 150, 120}}, 0},
    };
    for (const Case& c : cases) {
        Scene s;
        for (const Step& st : c.steps) {
            if (st.phase == 'b') s.touches.beginTouch(1, st.x, st.y);
            if (st.phase == 'm') s.touches.moveTouch(1, st.x, st.y);
            if (st.phase == 'e') s.touches.endTouch(1, st.x, st.y);
        }
        EXPECT_EQ(s.triggered, c.triggered) << c.what;
        EXPECT_EQ(s.button->state(), Button::STATE_UP) << c.what;
    }
}

TEST(Button, ShrinksAboutItsCentreWhilePressedAndFadesWhenDisabled) {
    Scene s;
    s.touches.beginTouch(1, 150, 120);
    EXPECT_EQ(s.button->state(), Button::STATE_DOWN);
    Rectangle b = s.button->getBounds(s.stage.get());
    // Pressed, the button is drawn at 0.9 of its size about its centre: the width is 90, the left
    // edge moves in by 5 to 105, and the vertical centre stays at 100 + 20 = 120.
    EXPECT_NEAR(b.x, 105, 1e-9);
    EXPECT_NEAR(b.width, 90, 1e-9);
    EXPECT_NEAR(b.y + b.height / 2, 120, 1e-9);
    s.touches.endTouch(1, 150, 120);
    EXPECT_DOUBLE_EQ(s.button->width(), 100);

    s.button->setEnabled(false);
    EXPECT_DOUBLE_EQ(s.button->contents()->alpha(), 0.5);
    s.touches.beginTouch(2, 150, 120);
    s.touches.endTouch(2, 150, 120);
    // The single trigger comes from the tap before disabling; the second touch adds none.
    EXPECT_EQ(s.triggered, 1);
    s.button->setEnabled(true);
    EXPECT_DOUBLE_EQ(s.button->contents()->alpha(), 1);
}

TEST(Button, ShowsItsDownPictureInsteadOfShrinkingWhenItHasOne) {
    Scene s;
    auto down = Texture::empty(100, 40);
    s.button->setDownState(down);
    s.touches.beginTouch(1, 150, 120);
    auto body = std::dynamic_pointer_cast<Image>(s.button->contents()->getChildAt(0));
    ASSERT_TRUE(body);
    EXPECT_EQ(body->texture(), down);
    // The down picture replaces the shrinking, so the scale stays at 1 during the press.
    EXPECT_DOUBLE_EQ(s.button->contents()->scale(), 1);
    s.button->dispose();
    s.touches.endTouch(1, 150, 120);  // disposed while pressed: no trigger, no crash
    EXPECT_EQ(s.triggered, 0);
}
