/*
 * Compares the built main menu with the game table, row by row, so a game added to one and not to
 * the other fails here. The fixture loads the description, and the tests read its images and
 * transitions by id. One test covers the pictures, the other where they lead.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "story/GameTable.h"
#include "story/ShippedDescription.h"

// The full edition's menu as the build makes it: every game the edition ships has its trio of pictures
// ("<button>_locked", "_unlocked", "_played") in the menu's own atlas, on one place of the map, the locked one
// showing until the progress says otherwise, and the transition "<button>_played" to the game.
namespace {

using story::GameTable;

class FullMenuDescription : public storytest::ShippedDescription {
protected:
    void SetUp() override { load("main_menu.xml"); }
};

TEST_P(FullMenuDescription, EveryShippedGameHasItsButtonTrioOnOnePlaceOfTheMap) {
    ASSERT_EQ(screen.attribute("id"), "main_menu");
    const auto gfx = atlasTextures("gfx");
    ASSERT_FALSE(gfx.empty()) << "the menu's atlas \"gfx\" is missing";
    // Collects the x and y of each game as text; a failed insert means two games share a spot.
    std::set<std::pair<std::string, std::string>> places;
    for (const auto& row : GameTable::shipped(false)) {
        const std::string b = row.button;
        for (const char* state : {"_locked", "_unlocked", "_played"}) {
            // Ends the test with a message if the id is absent, since at() on the next line would
            // throw.
            ASSERT_TRUE(images.count(b + state)) << b << state;
            const auto& image = images.at(b + state);
            EXPECT_EQ(image.attribute("atlas"), "gfx") << b << state;
            EXPECT_TRUE(gfx.count(image.attribute("asset"))) << b << state << " names a picture its atlas lacks: "
                                                             << image.attribute("asset");
            EXPECT_EQ(image.attribute("asset"), b + state);
            // The three pictures must agree with the played one in place, size, pivot and
            // alignment, so a change of state does not make the button jump.
            for (const char* attr : {"x", "y", "w", "h", "pivotx", "pivoty", "alignh", "alignv"})
                EXPECT_EQ(image.attribute(attr), images.at(b + "_played").attribute(attr))
                    << b << state << " leaves its trio's place (" << attr << ")";
        }
        // Here a missing attribute is as good as false, while the other two pictures must say true
        // outright.
        EXPECT_NE(images.at(b + "_locked").attribute("hidden"), "true") << b << " starts hidden while locked";
        EXPECT_EQ(images.at(b + "_unlocked").attribute("hidden"), "true") << b;
        EXPECT_EQ(images.at(b + "_played").attribute("hidden"), "true") << b;
        const auto place = std::make_pair(images.at(b + "_played").attribute("x"), images.at(b + "_played").attribute("y"));
        EXPECT_TRUE(places.insert(place).second) << b << " sits on another game's place";
    }
    EXPECT_EQ(places.size(), GameTable::shipped(false).size());
}

TEST_P(FullMenuDescription, EveryPlayedPictureLeadsToItsGame) {
    for (const auto& row : GameTable::shipped(false)) {
        const std::string id = row.button + "_played";
        ASSERT_TRUE(transitions.count(id)) << id;
        // The button's name and the game's id are separate columns of the table, so the link
        // between them is checked and not assumed.
        EXPECT_EQ(transitions.at(id).attribute("target"), row.id) << id;
        EXPECT_EQ(transitions.at(id).attribute("type"), "load") << id;
        // Only the played picture may carry a transition; one on the other two would open the game
        // from a state not meant to lead there.
        EXPECT_FALSE(transitions.count(row.button + "_locked")) << row.button;
        EXPECT_FALSE(transitions.count(row.button + "_unlocked")) << row.button;
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / "screen_xml" / row.description)) << row.description;
    }
    ASSERT_TRUE(transitions.count("main_menu"));
    EXPECT_EQ(transitions.at("main_menu").attribute("target"), "title");
}

// The parameter names the asset folder to read. A further folder can be covered by adding its name
// to the values.
INSTANTIATE_TEST_SUITE_P(Full, FullMenuDescription, ::testing::Values("assets_android"));

}  // namespace
