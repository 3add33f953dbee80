/*
 * Plays short touch sequences on one button and counts how often it triggers. The fixture wires a
 * stage, a touch processor and a 40 x 20 button at (50, 50), so the button covers x 50..90 and y
 * 50..70. Touches go in through the processor and come back out as TRIGGERED events, which raise a
 * counter; the pressed and disabled looks are read from the button's first child.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kit/display/Button.h"
#include "kit/display/Stage.h"
#include "kit/input/TouchProcessor.h"
#include "kit/textures/Texture.h"

using namespace kit;

namespace {
struct Step {
    char phase;  // 'b'egan, 'm'oved, 'e'nded
    double x, y;
};

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage = Stage::create(400, 300);
        touches = std::make_unique<TouchProcessor>(stage);
        button = Button::create(Texture::empty(40, 20), "OK");
        button->setPosition(50, 50);
        stage->addChild(button);
        button->addEventListener(Event::TRIGGERED, [this](Event&) { ++triggered; });
    }
    // Plays the steps as one finger, id 1. A phase other than 'b' or 'm' counts as the end, so a
    // sequence should finish with 'e' to leave no touch down.
    void play(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            if (s.phase == 'b') touches->beginTouch(1, s.x, s.y);
            else if (s.phase == 'm') touches->moveTouch(1, s.x, s.y);
            else touches->endTouch(1, s.x, s.y);
        }
    }
    std::shared_ptr<Stage> stage;
    std::unique_ptr<TouchProcessor> touches;
    std::shared_ptr<Button> button;
    int triggered = 0;
};
}  // namespace

TEST_F(ButtonTest, TriggersOnlyWhenATouchBeganAndEndedOnIt) {
    // The right edge is at x 90, and a lift at 95 still counts, so the button forgives a small
    // overshoot; 200 and 300 are too far. The lift without a move shows that the end position
    // itself is tested, not just the last move.
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int triggers;
    } cases[] = {
        {"tap", {{'b', 60, 60}, {'e', 60, 60}}, 1},
        {"slide within", {{'b', 55, 55}, {'m', 85, 65}, {'e', 85, 65}}, 1},
        {"ends just off the edge", {{'b', 60, 60}, {'e', 95, 60}}, 1},
        {"began inside, ended outside", {{'b', 60, 60}, {'m', 200, 200}, {'e', 200, 200}}, 0},
        {"began inside, lifted outside without moving", {{'b', 60, 60}, {'e', 300, 60}}, 0},
        {"began outside, ended inside", {{'b', 10, 10}, {'m', 60, 60}, {'e', 60, 60}}, 0},
        {"left and came back", {{'b', 60, 60}, {'m', 200, 60}, {'m', 62, 60}, {'e', 62, 60}}, 1},
    };
    for (const Case& c : cases) {
        // The button and the counter are shared by all rows. The isPressed check below makes sure
        // that no row leaves the button down for the next.
        triggered = 0;
        play(c.steps);
        EXPECT_EQ(triggered, c.triggers) << c.what;
        EXPECT_FALSE(button->isPressed()) << c.what;
    }
}

TEST_F(ButtonTest, PressedLookFollowsTheFinger) {
    button->setScaleWhenDown(0.8);
    touches->beginTouch(1, 60, 60);
    EXPECT_TRUE(button->isPressed());
    auto contents = button->getChildAt(0);
    EXPECT_DOUBLE_EQ(contents->scaleX(), 0.8);
    // At 0.8 the 40 wide contents are 32 wide, and half of the missing 8 is the offset of 4.
    EXPECT_DOUBLE_EQ(contents->x(), 4);  // shrunk about the centre
    // Leaving releases the look but not the touch: coming back presses the button again without a
    // new begin.
    touches->moveTouch(1, 200, 200);
    EXPECT_FALSE(button->isPressed());
    EXPECT_DOUBLE_EQ(contents->scaleX(), 1);
    touches->moveTouch(1, 70, 60);
    EXPECT_TRUE(button->isPressed());
    touches->endTouch(1, 70, 60);
    EXPECT_EQ(triggered, 1);
}

TEST_F(ButtonTest, DisabledButtonDoesNotTriggerButStaysVisible) {
    button->setAlphaWhenDisabled(0.4);
    button->setEnabled(false);
    play({{'b', 60, 60}, {'e', 60, 60}});
    EXPECT_EQ(triggered, 0);
    EXPECT_FALSE(button->isPressed());
    EXPECT_TRUE(button->visible());
    // The opacity is applied to the contents, so it is read from the child and not from the
    // button.
    EXPECT_DOUBLE_EQ(button->getChildAt(0)->alpha(), 0.4);
    // Disabled while pressed: the lift does not trigger either.
    button->setEnabled(true);
    // The press happens while the button is enabled, so the disabling has to drop it. The tap
    // after enabling again shows that no half-finished press is left behind.
    touches->beginTouch(1, 60, 60);
    button->setEnabled(false);
    touches->endTouch(1, 60, 60);
    EXPECT_EQ(triggered, 0);
    button->setEnabled(true);
    play({{'b', 60, 60}, {'e', 60, 60}});
    EXPECT_EQ(triggered, 1);
}

TEST_F(ButtonTest, LabelAndTriggeredBubbles) {
    EXPECT_EQ(button->text(), "OK");
    EXPECT_EQ(button->fontName(), "mini");
    int heard = 0;
    stage->addEventListener(Event::TRIGGERED, [&](Event& e) {
        ++heard;
        // The stage hears the event as it bubbles up, so the target must still be the button. The
        // count afterwards proves that this check ran at all.
        EXPECT_EQ(e.target(), button.get());
    });
    play({{'b', 60, 60}, {'e', 60, 60}});
    EXPECT_EQ(heard, 1);
    // Touches on the label are the button's.
    EXPECT_EQ(stage->hitTest({70, 60}), button.get());
}
