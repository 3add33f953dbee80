// The story chain of each built edition, checked against the game table: every listed description's type is
// registered, every menu button of a shipped game has its transition, and "next_screen" follows story order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "kit/xml/XmlDocument.h"
#include "story/GameTable.h"
#include "story/screens/ScreenManifest.h"

namespace {

using story::GameTable;

// One test parameter: the folder under apps that holds a built edition, and whether the lite or
// the full set of games is expected in it.
struct Edition {
    const char* folder;
    bool lite;
};

// Loads one edition's manifest and all descriptions it lists. files keeps the manifest's order,
// which the order test needs; screens finds a description by the id on its root element, not by
// its file name.
class GameChain : public ::testing::TestWithParam<Edition> {
protected:
    void SetUp() override {
        story::ScreenManifest::registerScreens();
        story::ScreenManifest::registerLiteScreens();
        dir = std::filesystem::path(POMKINS_BINARY_DIR) / "apps" / GetParam().folder / "screen_xml";
        // An edition that was not built is skipped, not failed. The skip leaves SetUp at once, and
        // gtest does not run the test body after it; the same holds for a failed ASSERT here.
        if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << dir << " is not built";
        kit::XmlDocument manifest;
        ASSERT_TRUE(manifest.loadFile(dir / "_screen_manifest.xml"));
        for (const auto& entry : manifest.root().children()) {
            auto doc = std::make_shared<kit::XmlDocument>();
            ASSERT_TRUE(doc->loadFile(dir / entry.text())) << entry.text();
            const std::string id = doc->root().attribute("id");
            files.push_back(entry.text());
            screens[id] = doc;
        }
    }
    // Maps each transition's id to its target. A screen without transitions gives an empty map,
    // and for a repeated id the last entry counts. The screen must be in the manifest, because
    // at() throws for an unknown one.
    std::map<std::string, std::string> transitions(const std::string& screenId) const {
        std::map<std::string, std::string> out;
        for (const auto& item : screens.at(screenId)->root().child("transitions").children())
            out[item.attribute("id")] = item.attribute("target");
        return out;
    }

    std::filesystem::path dir;
    std::vector<std::string> files;
    std::map<std::string, std::shared_ptr<kit::XmlDocument>> screens;
};

}  // namespace

TEST_P(GameChain, ListsTheShippedGamesWithRegisteredTypesInStoryOrder) {
    const auto shipped = GameTable::shipped(GetParam().lite);
    std::vector<std::string> listedGames;
    // Walks the manifest and picks out the games. Other screens drop out, while a game that is
    // missing, listed twice or out of story order makes the lists differ.
    for (const auto& file : files)
        for (const auto& row : shipped)
            if (row.description == file) listedGames.push_back(row.id);
    std::vector<std::string> expected;
    for (const auto& row : shipped) expected.push_back(row.id);
    EXPECT_EQ(listedGames, expected);

    const auto& registered = story::ScreenManifest::registered();
    for (const auto& [id, doc] : screens) {
        const std::string type = doc->root().child("type").text();
        // A description without a type names no class, so there is nothing to look up.
        if (type.empty()) continue;
        EXPECT_NE(std::find(registered.begin(), registered.end(), type), registered.end())
            << id << " names the unregistered class " << type;
    }
    for (const auto& row : shipped) {
        // Fatal, because at() in the next step would throw for a game without a description.
        ASSERT_TRUE(screens.count(row.id)) << row.id;
        EXPECT_EQ(screens.at(row.id)->root().child("type").text(), row.screenClass) << row.id;
    }
}

TEST_P(GameChain, NextScreenFollowsStoryOrderToTheEnd) {
    const auto shipped = GameTable::shipped(GetParam().lite);
    for (std::size_t i = 0; i < shipped.size(); ++i) {
        // With games A, B and C the expected targets are B, C and "end"; the last one has no
        // successor. A missing transition reads as "" from the temporary map and shows up as a
        // plain mismatch.
        const std::string next = i + 1 < shipped.size() ? shipped[i + 1].id : "end";
        EXPECT_EQ(transitions(shipped[i].id)["next_screen"], next) << shipped[i].id;
        EXPECT_TRUE(screens.count(next)) << next << " is not a screen of the manifest";
    }
}

TEST_P(GameChain, EveryMenuButtonOfAShippedGameLeadsToIt) {
    ASSERT_TRUE(screens.count("main_menu"));
    const auto menu = transitions("main_menu");
    std::set<std::string> pictures;
    for (const auto& image : screens.at("main_menu")->root().child("images").children())
        pictures.insert(image.attribute("id"));
    for (const auto& row : GameTable::rows()) {
        // Two separate conditions: shown follows the row's flag for the edition and decides about
        // the picture, ships decides about the transition. A game can have its button in the menu
        // and not be built, and that button must then lead nowhere.
        const bool ships = row.shippedBy(GetParam().lite);
        const bool shown = GetParam().lite ? row.lite : row.full;
        EXPECT_EQ(pictures.count(row.button + "_played") == 1, shown) << row.button;
        // A missing transition is turned into "", so it fails against the game's id instead of
        // throwing from at().
        if (ships) EXPECT_EQ(menu.count(row.button + "_played") ? menu.at(row.button + "_played") : "", row.id);
        else EXPECT_EQ(menu.count(row.button + "_played"), 0u) << row.button << " leads to a game not built";
    }
}

// The generator replaces gtest's running numbers with Lite and Full in the test names. gtest needs
// these names to be unique, so a further edition needs its own.
INSTANTIATE_TEST_SUITE_P(Editions, GameChain,
                         ::testing::Values(Edition{"assets_android_lite", true}, Edition{"assets_android", false}),
                         [](const auto& info) { return std::string(info.param.lite ? "Lite" : "Full"); });
