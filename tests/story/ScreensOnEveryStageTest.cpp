// Every screen an edition ships (each game of the game table, the logo, title, menu and end screens), built
// from its shipped description on the stage the framework gives each window children hold: after placing,
// every button lies inside the stage, those of the panels and the lightbox that are still hidden too; the
// menu's beanstalk reaches the top of a taller stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "framework/app/AndroidDevice.h"
#include "framework/app/StageInit.h"
#include "framework/screens/ScreenBase.h"
#include "kit/display/Button.h"
#include "story/GameTable.h"
#include "story/screens/MenuScreen.h"
#include "story/screens/ScreenManifest.h"
#include "story/sprites/menu/MenuBtn.h"
#include "story/screens/StoryScreenFixture.h"

namespace {

struct Screen {
    std::string folder;       // the edition's asset folder
    std::string description;  // in its screen_xml/
};

// Test names and messages show the edition and the description.
void PrintTo(const Screen& s, std::ostream* os) { *os << s.folder << "/" << s.description; }

std::vector<Screen> shippedScreens() {
    std::vector<Screen> screens;
    for (const char* folder : {"assets_android_lite", "assets_android"})
        for (const char* shell : {"zq_screen.xml", "title_screen.xml", "main_menu.xml", "end_screen.xml"})
            screens.push_back({folder, shell});
    for (const auto& row : story::GameTable::rows()) {
        if (!row.built()) continue;
        if (row.lite) screens.push_back({"assets_android_lite", row.description});
        if (row.full) screens.push_back({"assets_android", row.description});
    }
    return screens;
}

// The windows of phones and tablets children hold, and the stage the framework's sizing gives each.
struct Window {
    int w, h;
};
constexpr Window WINDOWS[] = {{1024, 768}, {1366, 768}, {1600, 900}, {800, 480},  {1900, 1080}, {1920, 1080},
                              {2400, 1080}, {2436, 1125}, {2048, 1536}, {768, 1024}, {640, 480}};

framework::StageLayout stageFor(const Window& window) {
    framework::StageInput in;
    in.viewport = {0, 0, static_cast<double>(window.w), static_cast<double>(window.h)};
    in.android = true;
    // as the start-up detects the class, before an edition sets its own switches
    in.androidType = framework::AndroidDevice::classify(window.w, true);
    return framework::StageInit::compute(in);
}

class ScreensOnEveryStage : public storytest::StoryScreenFixture, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        StoryScreenFixture::SetUp();
        if (HasFatalFailure()) return;
        edition = builtEdition(GetParam().folder);
        if (!useShippedGame(edition, GetParam().description)) GTEST_SKIP() << GetParam().description << " is not built";
        story::ScreenManifest::registerScreens();
        story::ScreenManifest::registerLiteScreens();
    }
    void TearDown() override {
        fwtest::setStage(512, 384, 1);
        StoryScreenFixture::TearDown();
    }
    std::filesystem::path edition;
};

class MenuOnATallStage : public storytest::StoryScreenFixture {
protected:
    void SetUp() override {
        StoryScreenFixture::SetUp();
        if (HasFatalFailure()) return;
        edition = builtEdition("assets_android_lite");
        if (!useShippedGame(edition, "main_menu.xml")) GTEST_SKIP() << "the menu is not built";
        story::ScreenManifest::registerScreens();
    }
    void TearDown() override {
        fwtest::setStage(512, 384, 1);
        StoryScreenFixture::TearDown();
    }
    std::filesystem::path edition;
};

}  // namespace

TEST_P(ScreensOnEveryStage, EverySeenButtonLiesInsideTheStage) {
    for (const Window& window : WINDOWS) {
        const framework::StageLayout layout = stageFor(window);
        SCOPED_TRACE(std::to_string(window.w) + "x" + std::to_string(window.h) + " window, " +
                     std::to_string(layout.stageW) + " x " + std::to_string(layout.stageH) + " stage");
        fwtest::setStage(layout.stageW, layout.stageH, 1);
        auto screen = std::dynamic_pointer_cast<framework::ScreenBase>(buildShippedGame(edition, GetParam().description));
        ASSERT_TRUE(screen);
        run(1);  // the screen's own placing and any slide-in have run
        std::vector<std::pair<std::string, const kit::DisplayObject*>> buttons;
        for (const auto& [id, button] : screen->buttonItems())
            if (button) buttons.emplace_back(id, button.get());
        // the menu's game buttons are sprites of its pictures
        if (auto menu = std::dynamic_pointer_cast<story::MenuScreen>(screen))
            for (const auto& [game, button] : menu->menuButtons())
                if (button) buttons.emplace_back("the button of " + game, button.get());
        for (const auto& [id, button] : buttons) {
            const kit::Rectangle b = button->getBounds(screen.get());
            EXPECT_TRUE(b.x >= -0.5 && b.y >= -0.5 && b.right() <= layout.stageW + 0.5 &&
                        b.bottom() <= layout.stageH + 0.5)
                << id << " spans " << b.x << ", " << b.y << " to " << b.right() << ", " << b.bottom();
        }
        screen->dispose();
    }
}

// The menu's beanstalk leaves the top edge of its map: on a taller stage its pieces reach from the map to the
// stage's top; where the map reaches the top they stay hidden.
TEST_F(MenuOnATallStage, TheBeanstalkGoesOnFromTheMapToTheStagesTop) {
    struct Case {
        int w, h;
        bool extended;
    } cases[] = {{512, 384, false}, {683, 384, false}, {800, 450, true}, {768, 1024, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        fwtest::setStage(c.w, c.h, 1);
        auto menu = std::dynamic_pointer_cast<story::MenuScreen>(buildShippedGame(edition, "main_menu.xml"));
        ASSERT_TRUE(menu);
        const auto& piece = menu->imageItems().at("stalk_up");
        const kit::Rectangle map = menu->imageItems().at("menu_map")->getBounds(menu.get());
        EXPECT_EQ(piece->visible(), c.extended);
        if (c.extended) {
            double top = map.y, bottom = 0;
            for (const auto& child : piece->parent()->children()) {
                if (child->name() != "stalk_up") continue;
                const kit::Rectangle b = child->getBounds(menu.get());
                top = std::min(top, b.y);
                bottom = std::max(bottom, b.bottom());
            }
            EXPECT_LE(top, 0);
            EXPECT_GT(bottom, map.y);
            EXPECT_LT(bottom, map.y + 10) << "no further down than the map's top";
        }
        menu->dispose();
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ScreensOnEveryStage, ::testing::ValuesIn(shippedScreens()),
                         [](const auto& info) {
                             std::string name = (info.param.folder == "assets_android" ? "full_" : "lite_") +
                                                info.param.description.substr(0, info.param.description.find('.'));
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });
