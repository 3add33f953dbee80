/*
 * Checks which of the button's three stacked pictures shows in each state and whether a tap on it
 * counts as a click. A fresh fixture is built for each state, holding a stage, a touch source, a
 * hand-driven clock and a click counter. The tests set the state first, tap through the stage,
 * then read the visible pictures and the counter; fades move when the test advances the clock.
 */
#include <gtest/gtest.h>

#include "framework/evt/Events.h"
#include "kit/display/Quad.h"
#include "kit/display/Stage.h"
#include "kit/input/TouchProcessor.h"
#include "story/sprites/menu/MenuBtn.h"

using namespace story;

namespace {
struct Rig {
    std::shared_ptr<kit::Stage> stage = kit::Stage::create(512, 384);
    kit::TouchProcessor touches{stage};
    // The three pictures share one size and one place, so the same tap at (120, 100) falls inside
    // whichever shows.
    std::shared_ptr<kit::Quad> locked = kit::Quad::create(60, 60), unlocked = kit::Quad::create(60, 60),
                               played = kit::Quad::create(60, 60);
    std::shared_ptr<MenuBtn> btn;
    std::shared_ptr<kit::Juggler> clock = kit::Juggler::create();
    int clicks = 0;
    Rig() {
        locked->setPosition(100, 80);
        unlocked->setPosition(100, 80);
        played->setPosition(100, 80);
        played->setName("btn_bean_played");
        btn = MenuBtn::create(locked, unlocked, played);
        stage->addChild(btn);
        btn->addEventListener(framework::Events::EVT_CLICK, [this](kit::Event&) { ++clicks; });
    }
    void tap() {
        touches.beginTouch(1, 120, 100);
        touches.endTouch(1, 120, 100);
    }
    std::string shown() const {
        return std::string(locked->visible() ? "L" : "") + (unlocked->visible() ? "U" : "") + (played->visible() ? "P" : "");
    }
};
}  // namespace

TEST(MenuBtn, StatesShowTheirPicture) {
    // Completion without unlocking still shows the locked picture and takes no click.
    struct Case { bool unlocked, completed; const char* shown; int clicks; } cases[] = {
        {false, false, "L", 0}, {false, true, "L", 0}, {true, false, "U", 1}, {true, true, "P", 1},
    };
    for (const auto& c : cases) {
        Rig rig;
        EXPECT_EQ(rig.btn->id(), "btn_bean_played");
        EXPECT_DOUBLE_EQ(rig.btn->btnX(), 100);
        rig.btn->enable(c.unlocked, c.completed);
        EXPECT_EQ(rig.shown(), c.shown);
        rig.tap();
        EXPECT_EQ(rig.clicks, c.clicks) << c.shown;
    }
}

TEST(MenuBtn, UnlockCrossFadeTakesTouchesWhenItEnds) {
    Rig rig;
    rig.btn->showUnlockTransition(rig.clock);
    rig.tap();
    EXPECT_EQ(rig.clicks, 0);
    // Half of the alpha at 0.25 s puts the end at 0.5 s, so the next 0.3 s passes it.
    rig.clock->advanceTime(0.25);
    EXPECT_NEAR(rig.unlocked->alpha(), 0.5, 1e-9);
    rig.clock->advanceTime(0.3);
    EXPECT_EQ(rig.shown(), "U");
    EXPECT_DOUBLE_EQ(rig.locked->alpha(), 1);
    rig.tap();
    EXPECT_EQ(rig.clicks, 1);
}

TEST(MenuBtn, ResetDuringTheCrossFadeLeavesItLocked) {
    Rig rig;
    rig.btn->showUnlockTransition(rig.clock);
    rig.clock->advanceTime(0.2);
    rig.btn->reset();
    rig.btn->enable(false, false);
    // A fade left on the clock would finish within this second and show the unlocked picture.
    rig.clock->advanceTime(1);
    EXPECT_EQ(rig.shown(), "L");
    EXPECT_DOUBLE_EQ(rig.locked->alpha(), 1);
    rig.tap();
    EXPECT_EQ(rig.clicks, 0);
}
