// What every game of the game table must bear, built from its shipped description: a replay mid-game and
// while its completion may be pending, a return from the background, a second dispose, and a build in layout
// mode (which builds none of its own game objects).
#include <gtest/gtest.h>

#include <string>

#include "story/GameTable.h"
#include "story/screens/ScreenManifest.h"
#include "story/screens/StoryScreenFixture.h"
#include "story/screens/YarnixScreenBase.h"

namespace story {
// Test names and messages show the game's id, not the row's bytes.
inline void PrintTo(const GameRow& row, std::ostream* os) { *os << row.id; }
}  // namespace story

namespace {

using story::GameRow;

std::vector<GameRow> builtGames() {
    std::vector<GameRow> rows;
    for (const auto& row : story::GameTable::rows())
        if (row.built()) rows.push_back(row);
    return rows;
}

class StoryContract : public storytest::StoryScreenFixture, public ::testing::WithParamInterface<GameRow> {
protected:
    void SetUp() override {
        StoryScreenFixture::SetUp();
        if (HasFatalFailure()) return;
        edition = builtEdition(GetParam().lite ? "assets_android_lite" : "assets_android");
        if (!useShippedGame(edition, GetParam().description)) GTEST_SKIP() << GetParam().description << " is not built";
        story::ScreenManifest::registerScreens();
    }
    std::shared_ptr<story::YarnixScreenBase> make(const std::function<void(std::string&)>& edit = {}) {
        auto screen = std::dynamic_pointer_cast<story::YarnixScreenBase>(
            buildShippedGame(edition, GetParam().description, edit));
        EXPECT_TRUE(screen) << GetParam().screenClass << " is not a story screen";
        return screen;
    }
    std::filesystem::path edition;
};

}  // namespace

TEST_P(StoryContract, ReplaysAtAnyMomentComesBackAndDisposesTwice) {
    auto game = make();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->screenId(), GetParam().id);
    run(1);
    game->onReplay(nullptr);  // the settings panel's replay, mid-game
    run(0.5);
    game->onReplayLB(nullptr);  // a return from the background
    run(3);
    game->onReplay(nullptr);
    game->onReplayLB(nullptr);
    run(0.3);
    EXPECT_EQ(game->lightbox(), nullptr) << "no lightbox without a completion";
    game->dispose();
    game->dispose();
    run(0.5);  // nothing pending on a clock may reach the disposed screen
}

TEST_P(StoryContract, BuildsInLayoutModeWithoutItsGameObjects) {
    auto game = make([](std::string& xml) {
        const auto at = xml.find("<screen ");
        ASSERT_NE(at, std::string::npos);
        const auto layout = xml.find("layout=\"", at);
        if (layout != std::string::npos && layout < xml.find('>', at))
            xml.replace(layout, xml.find('"', layout + 8) + 1 - layout, "layout=\"true\"");
        else
            xml.insert(at + 8, "layout=\"true\" ");
    });
    ASSERT_TRUE(game);
    run(1);
    game->onReplay(nullptr);
    game->onReplayLB(nullptr);
    run(1);
    game->dispose();
}

INSTANTIATE_TEST_SUITE_P(Games, StoryContract, ::testing::ValuesIn(builtGames()),
                         [](const auto& info) { return info.param.key; });
