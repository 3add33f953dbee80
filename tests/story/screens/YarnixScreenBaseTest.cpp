/*
 * Tests the behaviour that YarnixScreenBase gives each story game, using FixtureGame as the
 * smallest game there is. Most tests build a game, complete it with a delay, step the clock past
 * that delay and look at the lightbox, the lent pictures and buttons, the stored progress and the
 * sounds. Buttons are mostly pressed by dispatching their event, which takes effect within the
 * call, while delays and fades need frames from run. Some tests edit the description first to take
 * a part away, and others dispose the screen midway to see that nothing goes on without it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/app/MainClock.h"
#include "framework/audio/SndMgr.h"
#include "kit/core/Juggler.h"
#include "story/PKStatics.h"
#include "story/screens/StoryScreenFixture.h"

using storytest::FixtureGame;

namespace {

class StoryBase : public storytest::StoryScreenFixture {
protected:
    // Sends the release event straight to the item, with no touch involved. When the item is
    // missing the assertion ends just this helper, and the test goes on after the call.
    void release(const std::shared_ptr<kit::DisplayObject>& item) {
        ASSERT_TRUE(item);
        item->dispatchEventWith(framework::Events::EVT_RELEASE, true);
    }
    void trigger(const std::shared_ptr<kit::DisplayObject>& button) {
        ASSERT_TRUE(button);
        button->dispatchEventWith(kit::Event::TRIGGERED, true);
    }
    // The search resumes one character after each match, so overlapping matches count as well:
    // "aa" is found twice in "aaa".
    static std::size_t countOf(const std::string& text, const std::string& part) {
        std::size_t n = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
};

}  // namespace

TEST_F(StoryBase, BuiltGameLogsItsVisitAndTakesThePanelItems) {
    auto game = makeGame();
    ASSERT_TRUE(game);
    EXPECT_EQ(countOf(analyticsText(), "Game Started"), 1u);
    EXPECT_NE(analyticsText().find("plant_beans"), std::string::npos);
    ASSERT_TRUE(game->settingsPanel());
    EXPECT_EQ(game->settingsPanel()->parent(), nullptr);  // off screen until opened
    // The picture has already been moved into the panel's group although the panel itself is not
    // on the screen.
    EXPECT_EQ(game->image("settings_panel")->parent(), game->settingsPanel()->group().get());
    EXPECT_TRUE(framework::SndMgr::inst().isPlaying("music"));
}

TEST_F(StoryBase, CompletionStoresProgressAtOnceAndShowsTheLightboxAfterTheDelay) {
    auto game = makeGame();
    ASSERT_TRUE(game);
    // Runs onGoal, which completes the screen with goalDelay, 0.5 s. No frame is run before the
    // next checks, so progress must be saved within this call and not when the lightbox appears.
    release(game->image("goal"));
    EXPECT_TRUE(progress->isGameCompleted(story::PKStatics::SCREEN_PLANT));
    EXPECT_TRUE(progress->isGameUnlocked(story::PKStatics::SCREEN_WATER));
    EXPECT_EQ(countOf(analyticsText(), "Game Completed"), 1u);
    EXPECT_TRUE(game->completionPending());
    // Ten frames of 40 ms stop at 0.4 s, short of the delay; the five frames that follow reach 0.6
    // s and pass it.
    run(0.4);
    EXPECT_FALSE(game->lightbox());
    EXPECT_FALSE(game->paused());
    run(0.2);
    ASSERT_TRUE(game->lightbox());
    EXPECT_TRUE(game->paused());
    // Index -1 is the last child, the one drawn on top.
    EXPECT_EQ(game->getChildAt(-1), game->lightbox());
    EXPECT_TRUE(framework::SndMgr::inst().isPlaying("win"));
    // Its three buttons, on top, with the handlers the description bound.
    for (const char* id : {"lightbox_home", "lightbox_replay", "lightbox_next"}) {
        auto btn = game->button(id);
        ASSERT_TRUE(btn) << id;
        EXPECT_EQ(btn->parent(), game->lightbox().get()) << id;
        EXPECT_TRUE(btn->visible()) << id;
    }
    std::string navigatedTo;
    // No screen manager takes part here, so the listener just records which transition was asked
    // for and the screen stays.
    game->addEventListener(framework::Events::EVT_NAV_BY_DATA,
                           [&](kit::Event& e) { navigatedTo = e.dataAs<std::string>(); });
    trigger(game->button("lightbox_next"));
    EXPECT_EQ(navigatedTo, "next_screen");
}

TEST_F(StoryBase, ReplayDuringTheDelayCancelsTheLightboxButKeepsTheCompletion) {
    auto game = makeGame();
    ASSERT_TRUE(game);
    game->complete(0.5);
    run(0.2);
    // At 0.2 s of the 0.5 s delay the call that would show the lightbox is still waiting, and the
    // replay has to take it back.
    trigger(game->button("btn_replay"));
    EXPECT_EQ(game->resets, 1);
    EXPECT_FALSE(game->completionPending());
    // Runs well past the original delay; a call that was merely postponed or still queued would
    // bring up the lightbox here.
    run(1);
    EXPECT_FALSE(game->lightbox());
    EXPECT_FALSE(game->paused());
    EXPECT_TRUE(progress->isGameCompleted(story::PKStatics::SCREEN_PLANT));
    EXPECT_TRUE(framework::SndMgr::inst().isPlaying("music"));
}

TEST_F(StoryBase, ReplayFromTheLightboxFadesItOutAndASecondCompletionShowsItAgain) {
    auto game = makeGame();
    ASSERT_TRUE(game);
    game->complete(0.1);
    run(2.5);
    // Held by the test so that its disposal can be checked after the screen has dropped it.
    auto first = game->lightbox();
    ASSERT_TRUE(first);
    trigger(game->button("lightbox_replay"));
    EXPECT_EQ(game->resets, 1);
    EXPECT_FALSE(game->paused());  // the game runs again under the fading lightbox
    run(1.2);
    EXPECT_TRUE(first->isDisposed());
    EXPECT_FALSE(game->lightbox());  // released itself, and the screen forgot it
    for (const char* id : {"lightbox_home", "lightbox_replay", "lightbox_next"}) {
        auto btn = game->button(id);
        ASSERT_TRUE(btn) << id;
        // The screen owns the buttons and lends them to the lightbox. They must come back without
        // a parent and undisposed, or the next lightbox would have none to show.
        EXPECT_EQ(btn->parent(), nullptr) << id;
        EXPECT_FALSE(btn->isDisposed()) << id;
    }
    game->onReplayLB(nullptr);  // a return from the background now touches no lightbox
    // The replay itself still happens without a lightbox, which is why the count goes from 1 to 2.
    EXPECT_EQ(game->resets, 2);

    // Taken before the second completion, to show that completing a game again leaves the progress
    // of the game it unlocked as it was.
    auto stored = progress->progress(story::PKStatics::SCREEN_WATER);
    game->complete(0.1);
    run(0.2);
    auto second = game->lightbox();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(progress->progress(story::PKStatics::SCREEN_WATER), stored);
    // The lent pictures survived the first lightbox and show in the second.
    ASSERT_EQ(second->pomkins().size(), 6u);
    for (const auto& p : second->pomkins()) EXPECT_EQ(p->numChildren(), 8) << p->prefix();
    EXPECT_EQ(second->rays()->getChildAt(0), game->image("ray"));
    EXPECT_FALSE(game->image("lb_blue_body")->isDisposed());
    ASSERT_TRUE(game->button("lightbox_home"));
    EXPECT_EQ(game->button("lightbox_home")->parent(), second.get());
    // Disposing the screen with a lightbox up must take the lightbox along, remove it from the
    // main clock and end the tweens of its pomkins; otherwise the clock would go on moving
    // disposed objects.
    game->dispose();
    EXPECT_TRUE(second->isDisposed());
    EXPECT_FALSE(clock->contains(second.get()));
    for (const auto& p : second->pomkins()) EXPECT_FALSE(clock->containsTweens(p.get()));
}

TEST_F(StoryBase, ReplayFromTheSettingsPanelHidesIt) {
    auto game = makeGame();
    ASSERT_TRUE(game);
    trigger(game->button("settings"));
    auto panel = game->settingsPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->parent(), game.get());
    EXPECT_EQ(game->getChildAt(-1), panel);
    EXPECT_FALSE(game->paused());  // opening the panel does not pause the game
    // Gives the panel time to open before the replay; the 0.3 s after the replay are for it to
    // leave the screen.
    run(0.6);
    trigger(game->button("btn_replay"));
    EXPECT_EQ(game->resets, 1);
    run(0.3);
    EXPECT_EQ(panel->parent(), nullptr);
}

TEST_F(StoryBase, TheToggleMutesTheSoundAndTheMuteOutlivesTheScreen) {
    auto game = makeGame();
    ASSERT_TRUE(game);
    trigger(game->button("settings"));
    run(0.6);
    // A real tap through the touch processor. The icon is 56 by 56, so adding 28 to its corner at
    // 228, 160 hits the middle at 256, 188.
    tap(228 + 28, 160 + 28);
    EXPECT_TRUE(framework::SndMgr::inst().muted());
    EXPECT_TRUE(game->image("icon_snd_off")->visible());
    EXPECT_FALSE(game->image("icon_snd_on")->visible());
    // The first game is gone before the next is built, so the muted icon of the new one can only
    // reflect what the sound manager remembers.
    game->dispose();
    holder->removeChildren();
    auto next = makeGame();
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->image("icon_snd_off")->visible());
}

TEST_F(StoryBase, HomeFromTheLightboxStopsTheMainClockAndFadesTheMusic) {
    auto game = makeGame();
    ASSERT_TRUE(game);
    game->complete(0.1);
    run(1.5);
    ASSERT_TRUE(game->lightbox());
    // Starts the music again so that there is a playing sound for the home button to fade.
    framework::SndMgr::inst().playSndById("music", true, 1);
    std::string navigatedTo;
    game->addEventListener(framework::Events::EVT_NAV_BY_DATA,
                           [&](kit::Event& e) { navigatedTo = e.dataAs<std::string>(); });
    // Remembered before the press. Leaving empties the main clock, so half a second later the
    // lightbox must have neither moved on nor been removed.
    double alpha = game->lightbox()->alpha();
    trigger(game->button("lightbox_home"));
    EXPECT_EQ(navigatedTo, "main_menu");
    EXPECT_TRUE(framework::SndMgr::inst().hasFade("music"));
    run(0.5);
    ASSERT_TRUE(game->lightbox());
    EXPECT_DOUBLE_EQ(game->lightbox()->alpha(), alpha);  // frozen where it was
}

TEST_F(StoryBase, MissingPartsAreLoggedAndTheRoadStillRuns) {
    auto game = makeGame([](std::string& xml) {
        // Removes from the match to the end of its line and leaves the newline, so each element to
        // cut must stand on a line of its own in the fixture.
        auto cut = [&](const std::string& part) {
            auto at = xml.find(part);
            ASSERT_NE(at, std::string::npos) << part;
            xml.erase(at, xml.find('\n', at) - at);
        };
        cut("<item id=\"next_screen\"");
        cut("<atlas id=\"lightbox\"");
        cut("<image id=\"ray\"");
    });
    ASSERT_TRUE(game);
    game->complete(0.1);
    // Logged within complete, before any frame. The two messages checked after run(0.2) come
    // later, because the lightbox is not made until the delay is over.
    EXPECT_TRUE(kit::Log::inst().contains("no transition next_screen"));
    EXPECT_TRUE(progress->isGameCompleted(story::PKStatics::SCREEN_PLANT));
    // Without the next_screen item there is no following game to unlock, while the game's own
    // completion is still saved.
    EXPECT_FALSE(progress->isGameUnlocked(story::PKStatics::SCREEN_WATER));
    run(0.2);
    EXPECT_TRUE(kit::Log::inst().contains("YarnixScreenBase createLightBox > missing atlas: lightbox"));
    EXPECT_TRUE(kit::Log::inst().contains("LightboxSprite > missing image: ray"));
    ASSERT_TRUE(game->lightbox());
    run(1.5);
    EXPECT_DOUBLE_EQ(game->lightbox()->alpha(), 1);
}

TEST_F(StoryBase, FixtureCarriesTheSharedBlock) {
    std::ifstream source(std::string(POMKINS_SOURCE_DIR) + "/assets/shared_items.xml");
    std::stringstream doc;
    doc << source.rdbuf();
    const std::string block = doc.str();
    // Needed because searching for an empty text succeeds at position 0: an unreadable shared file
    // would otherwise let the test pass.
    ASSERT_FALSE(block.empty());
    std::ifstream in(std::string(POMKINS_SOURCE_DIR) + "/tests/story/fixtures/fixture_game.xml");
    std::stringstream fixture;
    fixture << in.rdbuf();
    // The block must appear in the fixture character for character, white space included. After a
    // change to the shared items the fixture needs the same change.
    EXPECT_NE(fixture.str().find(block), std::string::npos);
}

TEST_F(StoryBase, StarBurstsComeFromTheFixedDescriptionAndReportTheirEnd) {
    auto game = makeGame();
    ASSERT_TRUE(game);
    auto stars = game->particles();
    ASSERT_TRUE(stars);
    EXPECT_EQ(game->getChildAt(-1), stars);  // on top of the screen as it was built
    EXPECT_DOUBLE_EQ(stars->alpha(), 0.5);
    // These numbers pin down the star burst, so whoever tunes it has to change them here as well.
    const auto& d = stars->description();
    EXPECT_EQ(d.maxParticles, 600);
    EXPECT_DOUBLE_EQ(d.lifespan, 0.4);
    EXPECT_DOUBLE_EQ(d.speed, 150);
    EXPECT_DOUBLE_EQ(d.gravityY, 1.43);
    EXPECT_DOUBLE_EQ(d.startColor.alpha, 0.76);
    EXPECT_EQ(d.blendMode, kit::BlendMode::Add);
    EXPECT_TRUE(game->screenJuggler()->contains(stars.get()));

    game->particlesAtPt(120, 80);
    EXPECT_DOUBLE_EQ(stars->emitterX(), 120);
    // Two frames, enough for the first stars to appear. The full second afterwards outlasts the
    // burst and the 0.4 s life of its last particles, and onParticlesComplete must have counted
    // exactly one end.
    run(0.08);
    EXPECT_GT(stars->numParticles(), 0);
    run(1);
    EXPECT_EQ(game->bursts, 1);
    EXPECT_EQ(stars->numParticles(), 0);
}

TEST_F(StoryBase, ParticleFXPutsTheEmitterJustBelowTheItem) {
    auto game = makeGame();
    ASSERT_TRUE(game);
    auto stars = game->particles();
    ASSERT_TRUE(stars);
    auto layer = kit::Sprite::create();
    game->addChild(layer);
    std::vector<std::shared_ptr<kit::Quad>> items;
    for (int i = 0; i < 4; ++i) {
        items.push_back(kit::Quad::create(10, 10));
        // The items get x values 0, 10, 20 and 30, so the emitter's x tells which item it was sent
        // to.
        items.back()->setPosition(10.0 * i, 5);
        layer->addChild(items.back());
    }
    // The target is the item's index less one, but not below 0, counted with the emitter in place
    // if it is already in the layer. In the second case the emitter at 0 pushes item 3 to index 4,
    // which gives 3. In the third, item 1 is at index 1 below the emitter, which gives 0.
    struct Case { int item; int emitterBefore; int emitterAfter; } cases[] = {
        {2, -1, 1},  // from another parent: at the item's index less one
        {3, 0, 3},   // sat below it: directly beneath it
        {1, 3, 0},   // sat above it: below its lower neighbour
        {0, 4, 0},   // the lowest child: at the bottom
    };
    for (const auto& c : cases) {
        // The first case must stay first: with -1 the emitter is left where it is, and it is
        // outside the layer only until particleFX has moved it there. The later cases place it
        // themselves, so they do not depend on the result before them.
        if (c.emitterBefore >= 0) layer->addChildAt(stars, c.emitterBefore);
        auto& item = *items[static_cast<std::size_t>(c.item)];
        game->particleFX(item);
        EXPECT_EQ(stars->parent(), layer.get());
        EXPECT_EQ(layer->getChildIndex(stars.get()), c.emitterAfter) << c.item;
        EXPECT_DOUBLE_EQ(stars->emitterX(), item.x());
        EXPECT_TRUE(stars->isEmitting());
    }
}

TEST_F(StoryBase, TheLightboxShowersStarsFromTheCentreUntilItFades) {
    auto game = makeGame();
    ASSERT_TRUE(game);
    game->complete(0.1);
    run(0.2);
    auto lb = game->lightbox();
    ASSERT_TRUE(lb);
    auto shower = lb->particles();
    ASSERT_TRUE(shower);
    // The shower is limited to 20 particles, far fewer than the 600 of the screen's own bursts.
    // Its emitter sits at 256, 192, the middle of a 512 by 384 area.
    EXPECT_EQ(shower->capacity(), 20);
    EXPECT_DOUBLE_EQ(shower->emitterX(), 256);
    EXPECT_DOUBLE_EQ(shower->emitterY(), 192);
    EXPECT_FALSE(shower->isEmitting());
    run(1.2);  // the badge's reveal: the light step
    EXPECT_TRUE(shower->isEmitting());
    run(2);
    EXPECT_LE(shower->numParticles(), 20);
    game->onReplayLB(nullptr);
    // Checked without running a frame: the emitter must stop as soon as the replay begins, not
    // when the fade-out has ended.
    EXPECT_FALSE(shower->isEmitting());
}

TEST_F(StoryBase, WithoutTheLightboxStarTheLightboxShowsWithoutStars) {
    auto game = makeGame([](std::string& xml) {
        auto at = xml.find("<atlas id=\"lightbox\">lightbox.xml</atlas>");
        ASSERT_NE(at, std::string::npos);
        // 41 is the length of the element searched for above, and the two must be changed
        // together. The replacement atlas still has the ray and the icons but no star, so the
        // particles are the part under test.
        xml.replace(at, 41, "<atlas id=\"lightbox\">nostar.xml</atlas>");
    });
    ASSERT_TRUE(game);
    game->complete(0.1);
    run(0.2);
    EXPECT_TRUE(kit::Log::inst().contains("YarnixScreenBase createLightBox > missing texture star in atlas lightbox"));
    ASSERT_TRUE(game->lightbox());
    EXPECT_FALSE(game->lightbox()->particles());
    run(2);
    // The missing star costs the shower and nothing else: the lightbox still fades in completely.
    EXPECT_DOUBLE_EQ(game->lightbox()->alpha(), 1);
}

TEST_F(StoryBase, AButtonLeadingNowhereDoesNotFreezeTheScreen) {
    auto game = makeGame([](std::string& xml) {
        auto at = xml.find("transitionid=\"main_menu\"");
        ASSERT_NE(at, std::string::npos);
        // 24 is the length of the attribute searched for. Only its first occurrence is changed,
        // and it then names a transition the description does not define.
        xml.replace(at, 24, "transitionid=\"nowhere\"");
    });
    ASSERT_TRUE(game);
    trigger(game->button("btn_home"));
    EXPECT_FALSE(game->paused());  // the main clock was not emptied
}

TEST_F(StoryBase, NothingReachesADisposedScreen) {
    // With the delay of 0.5 s, 0.2 s ends before the lightbox exists, 0.6 s just after it was made
    // and 2.5 s long after. The first case therefore has no lightbox, which the null checks below
    // allow for.
    struct Case { const char* name; double before; } cases[] = {
        {"completion pending", 0.2}, {"lightbox fading in", 0.6}, {"lightbox shown", 2.5}};
    for (const auto& c : cases) {
        auto game = makeGame();
        ASSERT_TRUE(game);
        game->complete(0.5);
        run(c.before);
        auto lb = game->lightbox();
        if (lb) game->onReplayLB(nullptr);  // the fade-out is under way when the screen goes
        game->dispose();
        holder->removeChildren();
        // Any delayed call or tween left on the clocks would fire during these two seconds and
        // reach the disposed screen.
        run(2);
        EXPECT_FALSE(game->lightbox()) << c.name;
        if (lb) {
            EXPECT_TRUE(lb->isDisposed()) << c.name;
        }
        EXPECT_FALSE(clock->containsTweens(lb.get())) << c.name;
        game->onReplayLB(nullptr);  // a late return from the background does nothing
        // The one reset comes from the replay before dispose, which was made only if a lightbox
        // existed. The late call on the disposed screen must not add to it.
        EXPECT_EQ(game->resets, lb ? 1 : 0) << c.name;
    }
}

// A screen's own listeners are held weakly and taken off their targets by dispose; an item looked up by id
// comes back as the asked type, and a missing one is logged once and gives nothing.
TEST_F(StoryBase, ListenersGoWithTheScreenAndMissingItemsAreLoggedOnce) {
    auto game = makeGame();
    ASSERT_TRUE(game);
    // Created by the test and not part of the screen, so it outlives dispose and can show whether
    // the screen took its listener off.
    auto source = kit::Sprite::create();
    game->listenTo(*source, "ping");
    source->dispatchEventWith("ping");
    EXPECT_EQ(game->heard, 1);

    EXPECT_TRUE(game->item<framework::ClickImg>("goal"));
    EXPECT_FALSE(game->item<kit::Button>("goal")) << "a picture is no button";
    EXPECT_TRUE(game->item<kit::Button>("settings"));
    // Emptied so that the count below covers just the two lookups that follow, which must leave
    // one line between them.
    kit::Log::inst().clear();
    EXPECT_FALSE(game->item("no_such_item"));
    EXPECT_FALSE(game->item("no_such_item"));
    const auto lines = kit::Log::inst().lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("missing item: no_such_item") != std::string::npos; }),
              1);

    game->dispose();
    source->dispatchEventWith("ping");
    EXPECT_EQ(game->heard, 1);
    EXPECT_FALSE(source->hasEventListener("ping"));
}
