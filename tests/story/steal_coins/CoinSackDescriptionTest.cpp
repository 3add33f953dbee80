#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "kit/xml/XmlDocument.h"
#include "story/ShippedDescription.h"
#include "story/sprites/steal_coins/GiantHead.h"

// The coin-sack game's description as the full edition ships it, checked for what makes the game playable:
// every item the game and the story base take, the pictures the game expects hidden or shown, the sack's
// pictures in their stacking order, a resting sack that peeks above the bottom edge and whose full rise keeps
// its mouth on the stage, and a giant who shows whole on a short stage with his chin behind the table.
namespace {

namespace fs = std::filesystem;

class CoinSackDescription : public storytest::ShippedDescription {
protected:
    void SetUp() override { load("10_coin_sack_screen.xml"); }
    std::map<std::string, kit::XmlNode> textures(const std::string& atlasId) {
        std::map<std::string, kit::XmlNode> out;
        if (!atlas.loadFile(folder / "gfx" / atlases[atlasId])) return out;
        for (const auto& st : atlas.root().children("SubTexture")) out[st.attribute("name")] = st;
        return out;
    }
    double number(const kit::XmlNode& node, const char* attribute) {
        return node.hasAttribute(attribute) ? std::stod(node.attribute(attribute)) : 0;
    }
    // The picture's size in stage units (the plain density) and the stage y of its top on a stage of height H.
    double height(const std::string& id) { return std::stod(gfx.at(images.at(id).attribute("asset")).attribute("height")); }
    double top(const std::string& id, double stageH) {
        const auto& item = images.at(id);
        const double h = height(id);
        const double pivotY = number(item, "pivoty") * h;
        return stageH + number(item, "y") - h - pivotY;  // bottom aligned; the place is the pivot's
    }
    bool hidden(const std::string& id) { return images.at(id).attribute("hidden") == "true"; }

    kit::XmlDocument atlas;
    std::map<std::string, kit::XmlNode> gfx;
};

TEST_P(CoinSackDescription, HoldsEveryItemTheGameAndTheStoryBaseNeed) {
    EXPECT_EQ(screen.attribute("id"), "coin_sack");
    EXPECT_EQ(screen.attribute("layout"), "false");
    EXPECT_EQ(screen.child("type").text(), "StealCoinScreen");
    const auto bg = screen.child("bg");
    ASSERT_TRUE(atlases.count(bg.attribute("atlas"))) << "the background is an atlas picture";
    EXPECT_TRUE(textures(bg.attribute("atlas")).count(bg.text()));

    gfx = textures("gfx");
    EXPECT_TRUE(gfx.count("star"));
    for (const auto& [id, item] : images)
        if (item.attribute("atlas") == "gfx") {
            EXPECT_TRUE(gfx.count(item.attribute("asset"))) << id;
        }
    for (const char* id : story::GiantHead::PICTURES) {
        ASSERT_TRUE(images.count(id)) << id;
        const std::string s = id;
        EXPECT_EQ(hidden(id), s == "giant_mouth_open_l" || s == "giant_mouth_open_r") << id;
    }
    EXPECT_EQ(images["giant_eyebrow_r"].attribute("flip_h"), "true") << "a mirrored left brow";
    for (const auto& [id, item] : images) {
        EXPECT_FALSE(item.hasAttribute("callback") || item.hasAttribute("press") || item.hasAttribute("drag")) << id;
    }
    for (const char* id : {"coin", "coin_shadow"}) {
        ASSERT_TRUE(images.count(id)) << id;
        EXPECT_EQ(images[id].attribute("load"), "false") << id;
        EXPECT_FALSE(hidden(id)) << id;
        EXPECT_FALSE(images[id].hasAttribute("alignh") || images[id].hasAttribute("alignv")) << id;
    }
    EXPECT_EQ(images["coin"].attribute("x"), "0");
    EXPECT_EQ(images["coin"].attribute("y"), "0");

    std::vector<std::string> sounds_ = {"music", "win", "select", "wrong", "appear1", "appear2"};
    for (const auto& [prefix, count] : std::vector<std::pair<std::string, int>>{
             {"bounce", 3}, {"drop", 3}, {"collect", 5}, {"particle", 8}, {"angry", 6}, {"worried", 7}})
        for (int i = 1; i <= count; ++i) sounds_.push_back(prefix + std::to_string(i));
    for (const auto& id : sounds_) {
        ASSERT_TRUE(sounds.count(id)) << id;
        EXPECT_TRUE(fs::is_regular_file(folder / "audio" / sounds[id].text())) << sounds[id].text();
        if (id != "music") {
            EXPECT_NE(sounds[id].attribute("looped"), "true") << id;
        }
    }
    EXPECT_EQ(sounds["music"].attribute("looped"), "true");
    EXPECT_EQ(sounds["music"].attribute("autoplay"), "true");
    for (const char* id : {"settings", "btn_home", "btn_replay", "btn_close", "lightbox_home", "lightbox_replay",
                           "lightbox_next"})
        EXPECT_TRUE(buttons.count(id)) << id;
    for (const char* id : {"night_sky", "ray", "lightbox_bg_circle", "icon_filled", "icon_shape", "settings_panel",
                           "icon_snd_on", "icon_snd_off", "lb_blue_body"})
        EXPECT_TRUE(images.count(id)) << id;
    ASSERT_TRUE(transitions.count("next_screen"));
    EXPECT_FALSE(transitions["next_screen"].attribute("target").empty());
    EXPECT_EQ(transitions["main_menu"].attribute("target"), "main_menu");
}

TEST_P(CoinSackDescription, TheSackRestsLowRisesOnStageAndTheGiantShowsWholeBehindTheTable) {
    gfx = textures("gfx");
    std::vector<std::string> order;
    for (const auto& section : screen.children("images"))
        for (const auto& item : section.children()) order.push_back(item.attribute("id"));
    auto at = [&](const char* id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
    EXPECT_LT(at("table"), at("sack_top")) << "coins fall in front of the table";
    EXPECT_LT(at("sack_top"), at("sack"));
    EXPECT_LT(at("sack"), at("sack_top_front"));
    EXPECT_LT(at("sack_top_front"), at("sack_tie"));
    EXPECT_EQ(images["sack_tie"].attribute("pivotx"), "0.5");
    EXPECT_EQ(images["sack_tie"].attribute("pivoty"), "0.5");

    for (double H : {270.0, 282.0, 384.0, 480.0, 1024.0}) {
        // at rest, 140 below the description place: the top peeks above the bottom edge
        const double restTop = top("sack_top", H) + 140;
        EXPECT_LT(restTop, H - 20) << H;
        EXPECT_GT(restTop, H - 80) << H;
        // the mouth after the highest rise (eight coins in: 280, or less where the stage is short) stays on stage
        const double tieRest = top("sack_tie", H) + height("sack_tie") / 2 + 140;
        const double rise = std::min(300.0, tieRest - 65 - 40) * (0.4 + 8.0 / 9 * 0.6);
        EXPECT_GE(tieRest - rise - 65, 0) << H;
        // the giant, shown 40 above his description places, keeps his head on the stage; the table hides his chin
        const double headTop = top("giant_head_l", H) - 40;
        const double headBottom = headTop + height("giant_head_l");
        EXPECT_GE(headTop, 0) << H;
        EXPECT_GT(headBottom, top("table", H)) << H;
    }
}

INSTANTIATE_TEST_SUITE_P(FullEdition, CoinSackDescription, ::testing::Values("assets_android"));

}  // namespace
