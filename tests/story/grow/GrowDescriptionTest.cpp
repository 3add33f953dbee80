/*
 * Reads the shipped description and its atlas files as plain XML, without building a screen, and
 * runs the same checks for each edition. The fixture loads the description once per test and sorts
 * its items by id, and an atlas is opened when a test asks for its textures. One test looks for
 * the items, flags and sound files the game takes by name; the other works out from sizes and
 * positions whether the sprout and the mega sprout will look right.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "kit/xml/XmlDocument.h"
#include "story/ShippedDescription.h"

// The growing game's description as built into each edition, checked for what makes the game playable: every
// item the game and the story base take, the atlases holding the notes and the stars, the faces and mega bean
// parts hidden as the game expects them, and the mega sprout standing upright below the sprout's foot.
namespace {

namespace fs = std::filesystem;

class GrowDescription : public storytest::ShippedDescription {
protected:
    // Runs before each test for the edition given as its parameter, so no state passes from one
    // edition to the other.
    void SetUp() override { load("3_grow_bean_screen.xml"); }
    // The texture names of an atlas, from its plain description.
    std::map<std::string, kit::XmlNode> textures(const std::string& atlasId) {
        std::map<std::string, kit::XmlNode> out;
        // An atlas that can't be loaded gives an empty map, so the caller's check for a name fails
        // and points at what is missing.
        if (!atlas.loadFile(folder / "gfx" / atlases[atlasId])) return out;
        for (const auto& st : atlas.root().children("SubTexture")) out[st.attribute("name")] = st;
        return out;
    }
    // at() throws for an unknown id, so a missing picture can't pass for a visible one. An item
    // without the attribute counts as shown.
    bool hidden(const std::string& id) { return images.at(id).attribute("hidden") == "true"; }

    kit::XmlDocument atlas;
};

TEST_P(GrowDescription, HoldsEveryItemTheGameAndTheStoryBaseNeed) {
    EXPECT_EQ(screen.attribute("id"), "grow_bean");
    EXPECT_EQ(screen.attribute("layout"), "false");
    EXPECT_EQ(screen.child("type").text(), "GrowBeanScreen");
    for (int k = 1; k <= 5; ++k) {
        const std::string n = std::to_string(k);
        // The four pictures of a bean share its number, which is how the bean finds its faces.
        for (const auto& id : std::vector<std::string>{"bean_" + n, "face_" + n, "giggle_" + n, "sing_" + n})
            ASSERT_TRUE(images.count(id)) << id;
        // Pivots are written here as fractions of the size, so 0.5 is the middle. The bean turns
        // and stretches about that point.
        EXPECT_EQ(images["bean_" + n].attribute("pivotx"), "0.5");
        EXPECT_EQ(images["bean_" + n].attribute("pivoty"), "0.5");
        EXPECT_FALSE(hidden("face_" + n));
        // Only the plain face may show at the start; the other two would be drawn over it.
        EXPECT_TRUE(hidden("giggle_" + n));
        EXPECT_TRUE(hidden("sing_" + n));
        EXPECT_FALSE(images["face_" + n].hasAttribute("alignh")) << "faces are offsets in the bean";
    }
    for (const char* id : {"sprout", "mega_sprout", "mega_bean", "mega_bean_smile", "mega_bean_sing",
                           "night_sky", "ray", "settings_panel", "icon_snd_on", "icon_snd_off"})
        EXPECT_TRUE(images.count(id)) << id;
    EXPECT_EQ(images["mega_bean"].attribute("pivotx"), "0.5");
    EXPECT_EQ(images["mega_bean"].attribute("pivoty"), "0.5");
    EXPECT_TRUE(hidden("mega_bean_smile"));
    EXPECT_TRUE(hidden("mega_bean_sing"));
    EXPECT_FALSE(hidden("mega_bean"));
    // Nearly a quarter turn back, as half of pi is about 1.5708; it stands up a picture that is
    // stored on its side.
    EXPECT_NEAR(std::stod(images["mega_sprout"].attribute("rotation")), -1.57, 1e-9);

    auto bg = textures("bg");
    for (int k = 1; k <= 12; ++k) EXPECT_TRUE(bg.count("note_" + std::to_string(k))) << k;
    EXPECT_TRUE(bg.count("star"));

    for (const char* id : {"click1", "click2", "click3", "ahh_1", "ahh_2", "ahh_3", "ahh_4", "ahh_5", "rumble1",
                           "rumble2", "rumble3", "sing1", "sing2", "sing3", "sing4", "sing5", "sing_deep", "music",
                           "win"}) {
        // Fatal, because the next line reads the entry with [], which would quietly add an empty
        // one for a missing id.
        ASSERT_TRUE(sounds.count(id)) << id;
        // The entry's text is the file name within the edition's audio folder, so a sound that is
        // described but not built fails here.
        EXPECT_TRUE(fs::is_regular_file(folder / "audio" / sounds[id].text())) << sounds[id].text();
    }
    EXPECT_EQ(sounds["music"].attribute("looped"), "true");
    EXPECT_EQ(sounds["music"].attribute("autoplay"), "true");
    for (const char* id : {"settings", "btn_home", "btn_replay", "btn_close", "lightbox_home", "lightbox_replay",
                           "lightbox_next"})
        EXPECT_TRUE(buttons.count(id)) << id;
    // The same id that completing the game unlocks in the saved progress.
    EXPECT_EQ(transitions["next_screen"].attribute("target"), "climb_beanstalk");
    EXPECT_EQ(transitions["main_menu"].attribute("target"), "main_menu");
}

TEST_P(GrowDescription, TheMegaSproutStandsUprightAndTheSproutStartsMostlyInTheGround) {
    auto sprouts = textures("sprout");
    // Checked first, since std::stod throws on the empty text of a missing texture.
    ASSERT_TRUE(sprouts.count("mega_sprout"));
    ASSERT_TRUE(sprouts.count("sprout"));
    const double w = std::stod(sprouts["mega_sprout"].attribute("width"));
    const double h = std::stod(sprouts["mega_sprout"].attribute("height"));
    EXPECT_GT(w, 2 * h) << "stored lying on its side, so the turn stands it up";
    // The soil in front of the sprout is described after it, so it hides the sprout's lower part.
    int sproutAt = -1, soilAt = -1, i = 0;
    // Counts through all the image sections in document order, which is also the order of drawing:
    // a later item covers an earlier one.
    for (const auto& section : screen.children("images"))
        for (const auto& item : section.children()) {
            if (item.attribute("id") == "sprout") sproutAt = i;
            if (item.attribute("id") == "soil_front") soilAt = i;
            ++i;
        }
    // An id that isn't found stays at -1. Once the sprout's place is known to be 0 or more, a
    // missing soil picture fails the next check as well.
    ASSERT_GE(sproutAt, 0);
    EXPECT_GT(soilAt, sproutAt);
    const double sproutTop = std::stod(images["sprout"].attribute("y"));
    const double soilTop = std::stod(images["soil_front"].attribute("y"));
    const double sproutH = std::stod(sprouts["sprout"].attribute("height"));  // the plain density: stage units
    EXPECT_LT(sproutTop, soilTop);
    // The part below the soil's top edge is hidden. A sprout 100 high at y 200 with the soil at
    // 240, for example, has 60 hidden, more than the 50 needed.
    EXPECT_GT(sproutTop + sproutH - soilTop, 0.5 * sproutH) << "more than half of it starts hidden";
}

// Each value names an edition's asset folder and runs both tests once, four runs in all.
INSTANTIATE_TEST_SUITE_P(Editions, GrowDescription, ::testing::Values("assets_android_lite", "assets_android"));

}  // namespace
