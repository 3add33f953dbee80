/*
 * Checks the settings and confirmation panels on a 512 x 384 stage: where they place their items,
 * how they open and close, which touches they take and what they give back. The pictures start as
 * children of the screen, and creating a settings panel moves them into its group. Animations
 * advance only through run, while taps enter through the touch processor and the stage, so a panel
 * must be on the screen before a tap can reach it. The mute flag lives in a singleton and outlasts
 * panels, so the fixture clears it before and after each test.
 */
#include <gtest/gtest.h>

#include "framework/app/AppData.h"
#include "framework/audio/SndMgr.h"
#include "kit/core/Juggler.h"
#include "kit/display/Stage.h"
#include "kit/input/TouchProcessor.h"
#include "kit/runtime/Log.h"
#include "story/StoryTestSupport.h"
#include "story/sprites/ConfirmationPanel.h"
#include "story/sprites/MuteToggle.h"
#include "story/sprites/SettingsPanel.h"

using story::SettingsPanel;

namespace {

struct PanelScene : ::testing::Test {
    std::shared_ptr<kit::Stage> stage = kit::Stage::create(512, 384);
    std::shared_ptr<kit::Sprite> screen = kit::Sprite::create();
    std::shared_ptr<kit::Juggler> clock = kit::Juggler::create();
    // Must stay below the stage: members are initialised in the order of declaration, and this one
    // takes the stage.
    kit::TouchProcessor touches{stage};
    story::DisplayTable images, buttons;

    void SetUp() override {
        framework::AppData::inst().stageSize(512, 384);
        framework::SndMgr::inst().setMuted(false);
        stage->addChild(screen);
        storytest::addSettingsItems(images, buttons);
        for (auto* table : {&images, &buttons})
            for (auto& [id, item] : *table) screen->addChild(item);  // as the screen's layers hold them
    }
    void TearDown() override { framework::SndMgr::inst().setMuted(false); }
    // Advances by a duration, not to an absolute time: run(0.25) makes five steps. The small
    // margin prevents a sixth when the rounded sum falls just short.
    void run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.05) clock->advanceTime(0.05);
    }
    // Begins at the first point, moves to the midpoint and lifts at the second. Equal points give
    // a plain tap, different ones a slide.
    void tap(int id, double x0, double y0, double x1, double y1) {
        touches.beginTouch(id, x0, y0);
        touches.moveTouch(id, (x0 + x1) / 2, (y0 + y1) / 2);
        touches.endTouch(id, x1, y1);
    }
};

}  // namespace

TEST_F(PanelScene, SettingsPanelArrangesTheLentItemsAboutTheStageCentre) {
    auto panel = SettingsPanel::create(images, buttons, clock);
    const auto& group = panel->group();
    // The group's origin is the stage centre, so scaling it grows and shrinks the panel about that
    // point.
    EXPECT_DOUBLE_EQ(group->x(), 256);
    EXPECT_DOUBLE_EQ(group->y(), 192);
    const char* order[] = {"settings_panel", "btn_home", "btn_replay", "btn_close"};
    // Four pictures and the toggle; the two sound icons belong to the toggle and do not count
    // here. The assertion stops the test before a missing child is asked for.
    ASSERT_EQ(group->numChildren(), 5);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(group->getChildAt(i)->name(), order[i]);
    EXPECT_EQ(group->getChildAt(4), panel->toggle());
    // Stage positions become offsets from the group's origin: 148 - 256 = -108 across for home,
    // 104 - 192 = -88 down for close.
    EXPECT_DOUBLE_EQ(buttons["btn_home"]->x(), 148 - 256);
    EXPECT_DOUBLE_EQ(buttons["btn_close"]->y(), 104 - 192);
    // The toggle takes the off icon's place; both icons sit at its origin.
    EXPECT_DOUBLE_EQ(panel->toggle()->x(), 228 - 256);
    EXPECT_DOUBLE_EQ(panel->toggle()->y(), 160 - 192);
    EXPECT_DOUBLE_EQ(images["icon_snd_on"]->x(), 0);
    EXPECT_TRUE(images["icon_snd_on"]->visible());
    EXPECT_FALSE(images["icon_snd_off"]->visible());
}

TEST_F(PanelScene, ShowBouncesInAndHideShrinksAwayAndLeaves) {
    auto panel = SettingsPanel::create(images, buttons, clock);
    screen->addChild(panel);
    panel->show();
    // The small scale is set by show itself, before the clock has moved.
    EXPECT_DOUBLE_EQ(panel->group()->scaleX(), 0.1);
    panel->hide();  // just shown, still at the small scale: nothing happens
    run(0.25);
    // Had the ignored hide taken effect, the dimmer would not have reached its full 0.6 here, nor
    // the group its full scale at 0.5 s.
    EXPECT_NEAR(panel->dimmer()->alpha(), 0.6, 1e-9);
    run(0.25);
    EXPECT_DOUBLE_EQ(panel->group()->scaleX(), 1);

    panel->show();  // again: restarts from the small scale
    EXPECT_DOUBLE_EQ(panel->group()->scaleX(), 0.1);
    run(0.5);
    panel->hide();
    run(0.2);
    // Hiding takes 0.25 s in all. At 0.2 s the panel must still be attached, and the next frame
    // removes it.
    EXPECT_EQ(panel->parent(), screen.get());  // the dimmer still takes touches
    run(0.05);
    EXPECT_EQ(panel->parent(), nullptr);
    EXPECT_NEAR(panel->dimmer()->alpha(), 0, 1e-9);
    // An unchanged clock size shows that hiding a hidden panel starts no new animation.
    std::size_t steps = clock->size();
    panel->hide();  // hidden already
    EXPECT_EQ(clock->size(), steps);
}

TEST_F(PanelScene, ReopeningDuringTheShrinkKeepsThePanelOnScreen) {
    auto panel = SettingsPanel::create(images, buttons, clock);
    screen->addChild(panel);
    panel->show();
    run(0.5);
    panel->hide();
    // Leaves the hide unfinished, with 0.15 s to go before the panel would be removed. The new
    // show has to cancel that removal, or the panel would vanish in the middle of opening; the 0.5
    // s run below goes well past that moment.
    run(0.1);
    panel->show();
    run(0.5);
    EXPECT_EQ(panel->parent(), screen.get());
    EXPECT_DOUBLE_EQ(panel->group()->scaleX(), 1);
}

TEST_F(PanelScene, DimmerTakesTheTouchesOfTheScreenBelow) {
    int below = 0;
    auto back = kit::Quad::create(512, 384);
    // Placed at the bottom and as large as the stage, so it would receive the tap if the panel let
    // it through.
    screen->addChildAt(back, 0);
    back->addEventListener(kit::Event::TOUCH, [&](kit::Event&) { ++below; });
    auto panel = SettingsPanel::create(images, buttons, clock);
    screen->addChild(panel);
    panel->show();
    // The clock has not moved since show, so the dimmer must take touches from the start, not just
    // once it has faded in.
    tap(1, 10, 10, 10, 10);
    EXPECT_EQ(below, 0);
}

TEST_F(PanelScene, DisposeGivesTheLentItemsBack) {
    auto panel = SettingsPanel::create(images, buttons, clock);
    screen->addChild(panel);
    panel->show();
    // Disposed in the middle of opening, so its running animations must leave the clock as well.
    // The items end up without a parent; they do not return to the screen that held them first.
    panel->dispose();
    EXPECT_EQ(clock->size(), 0u);
    for (auto* table : {&images, &buttons})
        for (auto& [id, item] : *table) {
            EXPECT_EQ(item->parent(), nullptr) << id;
            EXPECT_FALSE(item->isDisposed()) << id;
        }
}

TEST_F(PanelScene, ConfirmationPanelTakesItsFourItems) {
    images["confirmation_panel"] = storytest::picture("confirmation_panel", 106, 107, 300, 170);
    // The panel finds its label under the table key "label", whatever the picture is called; the
    // order below compares the pictures' own names. These four were never put on the screen, so a
    // lent item needs no parent.
    images["label"] = storytest::picture("label_en", 136, 140, 240, 44);
    buttons["btn_yes"] = storytest::picture("btn_yes", 170, 200, 56, 56);
    buttons["btn_no"] = storytest::picture("btn_no", 286, 200, 56, 56);
    auto panel = story::ConfirmationPanel::create(images, buttons, clock);
    const char* order[] = {"confirmation_panel", "btn_yes", "btn_no", "label_en"};
    ASSERT_EQ(panel->group()->numChildren(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(panel->group()->getChildAt(i)->name(), order[i]);
}

TEST_F(PanelScene, ToggleFlipsTheMuteFlagForTouchesThatBeganOnIt) {
    auto panel = SettingsPanel::create(images, buttons, clock);
    screen->addChild(panel);
    panel->show();
    run(0.5);
    // The starting point decides: a touch that begins on the toggle flips the flag wherever it
    // lifts, and one that begins elsewhere never does.
    struct Case { const char* name; double x0, y0, x1, y1; bool flips; } cases[] = {
        {"on and off it", 250, 180, 250, 180, true},
        {"slid off before the lift", 250, 180, 20, 20, true},
        {"began elsewhere, ended on it", 20, 20, 250, 180, false},
        {"elsewhere", 20, 20, 30, 30, false},
    };
    int id = 1;
    for (const auto& c : cases) {
        // The cases share one panel and the flag carries over, from unmuted to muted, back to
        // unmuted and then unchanged twice. Each case therefore compares with the state just
        // before its own tap.
        bool before = framework::SndMgr::inst().muted();
        tap(id++, c.x0, c.y0, c.x1, c.y1);
        bool after = framework::SndMgr::inst().muted();
        EXPECT_EQ(after != before, c.flips) << c.name;
        EXPECT_EQ(images["icon_snd_off"]->visible(), after) << c.name;
        EXPECT_EQ(images["icon_snd_on"]->visible(), !after) << c.name;
    }
}

TEST_F(PanelScene, MuteCarriesOverToTheNextScreensToggle) {
    // Set before the panel exists: the toggle has to read the flag when it is created, since this
    // panel is neither shown nor tapped.
    framework::SndMgr::inst().setMuted(true);
    story::DisplayTable nextImages, nextButtons;
    storytest::addSettingsItems(nextImages, nextButtons);
    auto next = SettingsPanel::create(nextImages, nextButtons, clock);
    EXPECT_TRUE(nextImages["icon_snd_off"]->visible());
    EXPECT_FALSE(nextImages["icon_snd_on"]->visible());
}

TEST_F(PanelScene, AMissingSoundIconIsLoggedAndTheToggleStillWorks) {
    kit::Log::inst().clear();
    images.erase("icon_snd_off");
    auto panel = SettingsPanel::create(images, buttons, clock);
    EXPECT_TRUE(kit::Log::inst().contains("MuteToggle > missing image: icon_snd_off"));
    EXPECT_DOUBLE_EQ(panel->toggle()->x(), 100 - 256);  // then it stands where the on icon stands
    screen->addChild(panel);
    panel->show();
    run(0.5);
    // The toggle now stands at the on icon's place, so the tap goes there and not to 250, 180 as
    // in the cases above.
    tap(1, 120, 120, 120, 120);
    EXPECT_TRUE(framework::SndMgr::inst().muted());
    // The on icon hides when muted even though there is no off icon to show in its place.
    EXPECT_FALSE(images["icon_snd_on"]->visible());
}
