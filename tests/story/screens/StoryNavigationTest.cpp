/*
 * Runs whole screen changes through a ScreenMgr rather than building one screen by hand. The
 * helper derives two game descriptions and a bare menu from the fixture text, writes them with a
 * manifest into the test asset folder and loads them. The tests then start the manager, press
 * buttons by dispatching their events and step the clock until the change has run its course.
 * Progress and sound belong to the fixture and the sound manager, not to a screen, so they can
 * still be asked once a screen is gone.
 */
#include <gtest/gtest.h>

#include "framework/screens/ScreenMgr.h"
#include "framework/transitions/TransitionFactory.h"
#include "story/PKStatics.h"
#include "story/screens/StoryScreenFixture.h"

using storytest::FixtureGame;

namespace {

class StoryNavigation : public storytest::StoryScreenFixture {
protected:
    // Two fixture games in a row, the second leading back to the first, read through a manifest.
    std::shared_ptr<framework::ScreenMgr> manager(const std::string& homeTarget = "main_menu") {
        std::string xml = fixtureText();
        const std::string home = "<item id=\"main_menu\" target=\"main_menu\"";
        // The fixture text must contain this exact item: find would otherwise return npos and
        // replace would throw std::out_of_range. With the default target the text stays as it was.
        xml.replace(xml.find(home), home.size(), "<item id=\"main_menu\" target=\"" + homeTarget + "\"");
        // Written before the swaps below, which edit the same string to make the second game. A
        // changed home target therefore ends up in both games.
        fwtest::writeAsset("screen_xml/plant_beans.xml", xml);
        auto swap = [&xml](const std::string& from, const std::string& to) {
            xml.replace(xml.find(from), from.size(), to);
        };
        swap("<screen id=\"plant_beans\">", "<screen id=\"water_beans\">");
        swap("target=\"water_beans\"", "target=\"plant_beans\"");
        fwtest::writeAsset("screen_xml/water_beans.xml", xml);
        fwtest::writeAsset("screen_xml/_screen_manifest.xml",
                           R"(<manifest screens="story.screens."><s>plant_beans.xml</s><s>water_beans.xml</s>)"
                           R"(<s>main_menu.xml</s></manifest>)");
        // The menu is a FixtureGame too, so that current() can cast it and a test can ask for its
        // id.
        fwtest::writeAsset("screen_xml/main_menu.xml", R"(<screen id="main_menu"><type>FixtureGame</type></screen>)");
        auto mgr = std::make_shared<framework::ScreenMgr>(root, std::make_shared<framework::TransitionFactory>());
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(mgr->synchronousLoadXML());
        return mgr;
    }
    static std::shared_ptr<FixtureGame> current(const std::shared_ptr<framework::ScreenMgr>& mgr) {
        return std::dynamic_pointer_cast<FixtureGame>(mgr->getCurrentScreen());
    }
    std::shared_ptr<kit::Sprite> root = kit::Sprite::create();
};

}  // namespace

TEST_F(StoryNavigation, NextFromTheLightboxLeadsToTheUnlockedGameAndFreesTheFirst) {
    auto mgr = manager();
    ASSERT_TRUE(mgr->start());
    run(0.2);
    // This pointer keeps the first screen object alive past the navigation, so its disposed state
    // can be checked afterwards.
    auto first = current(mgr);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->screenId(), story::PKStatics::SCREEN_PLANT);
    first->complete(0.1);
    run(2.5);
    auto lightbox = first->lightbox();
    ASSERT_TRUE(lightbox);
    // Fetched while the lightbox still shows it, to follow what becomes of a lent picture.
    auto ray = first->image("ray");
    first->button("lightbox_next")->dispatchEventWith(kit::Event::TRIGGERED, true);
    EXPECT_TRUE(mgr->navigating());
    run(1);
    auto second = current(mgr);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->screenId(), story::PKStatics::SCREEN_WATER);
    EXPECT_TRUE(first->isDisposed());
    EXPECT_TRUE(lightbox->isDisposed());
    EXPECT_EQ(ray->parent(), nullptr);  // given back to the first screen, which let it go
    EXPECT_FALSE(mgr->navigating());
    EXPECT_TRUE(progress->isGameCompleted(story::PKStatics::SCREEN_PLANT));
    EXPECT_TRUE(progress->isGameUnlocked(story::PKStatics::SCREEN_WATER));
    EXPECT_FALSE(second->paused());
    EXPECT_TRUE(framework::SndMgr::inst().isPlaying("music"));

    // The second game completes and goes home from its lightbox.
    second->complete(0.1);
    run(2.5);
    ASSERT_TRUE(second->lightbox());
    second->button("lightbox_home")->dispatchEventWith(kit::Event::TRIGGERED, true);
    run(1);
    ASSERT_TRUE(current(mgr));
    EXPECT_EQ(current(mgr)->screenId(), "main_menu");
    EXPECT_TRUE(progress->isGameCompleted(story::PKStatics::SCREEN_WATER));
}

// A home button aimed at a screen the manager does not know is refused; the screen keeps its clocks, so
// the game still completes and shows its lightbox.
TEST_F(StoryNavigation, ARefusedNavigationKeepsThePendingCompletion) {
    auto mgr = manager("no_such_screen");
    ASSERT_TRUE(mgr->start());
    run(0.2);
    auto game = current(mgr);
    ASSERT_TRUE(game);
    game->complete(0.1);
    // Pressed while the completion is still waiting for its 0.1 s, so there is a delayed call that
    // a wrongly emptied clock would lose.
    game->button("btn_home")->dispatchEventWith(kit::Event::TRIGGERED, true);
    EXPECT_FALSE(mgr->navigating());
    run(2.5);
    EXPECT_EQ(current(mgr), game);
    EXPECT_TRUE(game->lightbox()) << "the refused navigation emptied the clock of the pending completion";
}
