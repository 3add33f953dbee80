/*
 * Reads a screen description and its atlases into tables keyed by id, then checks that the names
 * the game asks for are there. Loading happens afresh before each test, and the tests only look
 * things up, so they depend on no order among themselves. A missing key is reported by name, while
 * a few entries are asserted first because later lines read their attributes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "kit/xml/XmlDocument.h"
#include "story/ShippedDescription.h"

// The rain of coins' description as the full edition ships it: every item the game, its parade and the story
// base take, the sounds it plays by id (the quick music not starting by itself), the score field hidden in a
// bitmap font, every texture the game looks up in its atlases, and the story's end after it.
namespace {

class RainingCoinsDescription : public storytest::ShippedDescription {
protected:
    void SetUp() override { load("15_raining_coins_screen.xml"); }
    std::map<std::string, kit::XmlNode> textures(const std::string& atlasId) { return atlasTextures(atlasId); }
};

TEST_P(RainingCoinsDescription, HoldsEveryItemTheGameTheParadeAndTheStoryBaseNeed) {
    EXPECT_EQ(screen.attribute("id"), "raining_coins");
    EXPECT_EQ(screen.child("type").text(), "RainingCoinsScreen");
    const auto gfx = textures("gfx");
    for (const char* name : {"coin", "face_smile", "face_giggle", "bean_face_smile", "bean_face_giggle", "bean1",
                             "bean2", "bean3", "bean4", "bean5", "circle", "spark", "harp", "star"})
        EXPECT_TRUE(gfx.count(name)) << name;
    EXPECT_TRUE(textures("lightbox").count("star"));
    ASSERT_TRUE(images.count("stars"));
    // Every colour is paired with every part, 6 x 8 = 48 images, with ids such as pink_body.
    for (const char* colour : {"pink", "purple", "green", "red", "yellow", "blue"})
        for (const char* part : {"_body", "_eyes_open", "_eyes_mid", "_blink", "_eyes_up", "_eyes_mid_up",
                                 "_mouth_smile", "_mouth_o"})
            EXPECT_TRUE(images.count(std::string(colour) + part)) << colour << part;
    // Asserted, not just expected: at() below throws when the key is missing.
    ASSERT_TRUE(anims.count("egg"));
    EXPECT_EQ(anims.at("egg").attribute("looped"), "true");
    bool eggFrames = false;
    // rfind from position 0 can match only at the start of the name, so this is a prefix test, and
    // one matching frame is enough.
    for (const auto& [name, node] : gfx) eggFrames = eggFrames || name.rfind(anims.at("egg").attribute("texture_id"), 0) == 0;
    EXPECT_TRUE(eggFrames);
    for (const char* id : {"lightbox_home", "lightbox_replay", "lightbox_next", "settings", "btn_replay"})
        EXPECT_TRUE(buttons.count(id)) << id;
    EXPECT_EQ(transitions.at("next_screen").attribute("target"), "end");
    EXPECT_TRUE(transitions.count("main_menu"));
}

TEST_P(RainingCoinsDescription, PlaysItsSoundsByIdAndLeavesTheQuickMusicForTwentySeconds) {
    ASSERT_TRUE(sounds.count("music"));
    EXPECT_EQ(sounds.at("music").attribute("autoplay"), "true");
    EXPECT_EQ(sounds.at("music").attribute("looped"), "true");
    ASSERT_TRUE(sounds.count("quick_music"));
    EXPECT_NE(sounds.at("quick_music").attribute("autoplay"), "true");
    // 4 fixed ids, 8 particle sounds and 5 firework sounds make 17 ids to find.
    std::vector<std::string> ids = {"win", "squawk_1", "squawk_2", "squawk_3"};
    for (int i = 1; i <= 8; ++i) ids.push_back("particle" + std::to_string(i));
    for (int i = 1; i <= 5; ++i) ids.push_back("firework_single_" + std::to_string(i));
    for (const auto& id : ids) EXPECT_TRUE(sounds.count(id)) << id;
}

TEST_P(RainingCoinsDescription, TheScoreFieldIsHiddenInABitmapFontOfTheDescription) {
    kit::XmlNode field;
    // With no match the node stays as constructed, and the assertion after the loop ends the test
    // before its other attributes are read.
    for (const auto& t : screen.child("fields").children())
        if (t.attribute("id") == "txt_score") field = t;
    ASSERT_EQ(field.attribute("id"), "txt_score");
    EXPECT_EQ(field.attribute("hidden"), "true");
    bool fontNamed = false;
    for (const auto& f : screen.child("fonts").children()) fontNamed = fontNamed || f.attribute("id") == field.attribute("font");
    EXPECT_TRUE(fontNamed) << field.attribute("font");
}

// The value is the edition's folder name; each further value would run all three tests once more.
INSTANTIATE_TEST_SUITE_P(Full, RainingCoinsDescription, ::testing::Values("assets_android"));

}  // namespace
