#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "story/ShippedDescription.h"
#include "story/screens/TitleScreen.h"

// The full edition's end screen as the build ships it: the tale's last picture, built by the title's class
// without a cross-promotion step, "The End" per locale (never the Lite's "to be continued"), the six mascots on
// a meadow that reaches the sides of the widest stage, and "play" back to the menu.
namespace {

const char* const LOCALES[] = {"en", "fr", "es", "tr", "it", "ru", "ar"};

class EndScreenDescription : public storytest::ShippedDescription {
protected:
    void SetUp() override { load("end_screen.xml"); }
    // The size of an image's picture in stage units (its untrimmed frame), {0, 0} when its atlas lacks it.
    std::pair<double, double> size(const kit::XmlNode& image) {
        const auto textures = atlasTextures(image.attribute("atlas"));
        auto it = textures.find(image.attribute("asset"));
        if (it == textures.end()) return {0, 0};
        const auto& st = it->second;
        const std::string w = st.hasAttribute("frameWidth") ? "frameWidth" : "width";
        const std::string h = st.hasAttribute("frameHeight") ? "frameHeight" : "height";
        return {std::stod(st.attribute(w)), std::stod(st.attribute(h))};
    }
};

TEST_P(EndScreenDescription, IsTheTitlesClassWithoutCrossPromotionAndPlayLeadsToTheMenu) {
    EXPECT_EQ(screen.attribute("id"), "end");
    EXPECT_EQ(screen.child("type").text(), "TitleScreen");
    ASSERT_TRUE(buttons.count("play"));
    EXPECT_EQ(buttons.at("play").attribute("triggered"), "nextScreen");
    for (const auto& [id, btn] : buttons) EXPECT_NE(btn.attribute("triggered"), "onContinueBtn") << id;
    for (const auto& [id, path] : atlases) EXPECT_EQ(path.find("crosspromo"), std::string::npos) << id << ": " << path;
    ASSERT_TRUE(transitions.count("next_screen"));
    EXPECT_EQ(transitions.at("next_screen").attribute("target"), "main_menu");
    EXPECT_EQ(transitions.at("next_screen").attribute("type"), "load");
}

TEST_P(EndScreenDescription, EveryLocaleHasItsOwnEndWordsAndNoneSaysToBeContinued) {
    const auto words = atlasTextures("title");
    std::vector<std::string> assets;
    for (const char* loc : LOCALES) {
        const std::string id = story::TitleScreen::titleItemId(loc);
        ASSERT_TRUE(images.count(id)) << loc;
        const auto& image = images.at(id);
        EXPECT_EQ(image.attribute("load"), "false") << id << " would be built in every locale";
        EXPECT_EQ(image.attribute("atlas"), "title") << id;
        EXPECT_TRUE(words.count(image.attribute("asset"))) << id << " names " << image.attribute("asset");
        assets.push_back(image.attribute("asset"));
    }
    std::sort(assets.begin(), assets.end());
    EXPECT_EQ(std::unique(assets.begin(), assets.end()), assets.end()) << "two locales share one picture";
    EXPECT_NE(atlases["title"], "title/title_words.xml") << "the end shows the title's words";
    for (const auto& [id, image] : images)
        EXPECT_EQ(image.attribute("asset").find("continued"), std::string::npos) << id;
}

TEST_P(EndScreenDescription, TheMascotsStandOnAMeadowThatReachesTheSidesOfTheWidestStage) {
    for (const char* colour : {"green", "red", "blue", "purple", "yellow", "pink"}) {
        const std::string id = std::string(colour) + "_pomkin";
        ASSERT_TRUE(images.count(id)) << id;
        EXPECT_EQ(images.at(id).attribute("alignv"), "b") << id << " leaves the bottom edge";
    }
    // The meadow's pieces, centred and on the bottom edge, must join without a gap over the 768 units of a
    // portrait SD stage.
    std::vector<std::pair<double, double>> spans;
    for (const auto& [id, image] : images) {
        if (image.attribute("asset").rfind("meadow", 0) != 0) continue;
        EXPECT_EQ(image.attribute("alignh"), "c") << id;
        EXPECT_EQ(image.attribute("alignv"), "b") << id;
        EXPECT_EQ(std::stod(image.attribute("y")), 0) << id;
        const double x = std::stod(image.attribute("x")), w = size(image).first;
        spans.emplace_back(x - w / 2, x + w / 2);
    }
    ASSERT_FALSE(spans.empty()) << "no meadow";
    std::sort(spans.begin(), spans.end());
    double reached = spans.front().first;
    EXPECT_LE(reached, -384);
    for (const auto& [from, to] : spans) {
        EXPECT_LE(from, reached + 0.5) << "a gap in the meadow at " << reached;
        reached = std::max(reached, to);
    }
    EXPECT_GE(reached, 384);
}

TEST_P(EndScreenDescription, PlayKeepsClearOfTheEndWordsOnEveryStage) {
    // Both keep to the top edge and the stage centre, so one check holds for every stage size.
    const auto& play = buttons.at("play");
    const auto& words = images.at(story::TitleScreen::titleItemId("en"));
    ASSERT_EQ(play.attribute("alignh"), "c");
    ASSERT_EQ(words.attribute("alignh"), "c");
    EXPECT_TRUE(play.attribute("alignv").empty() && words.attribute("alignv").empty());
    const auto [pw, ph] = size(play);
    const auto [ww, wh] = size(words);
    ASSERT_GT(pw, 0);
    ASSERT_GT(ww, 0);
    const double px = std::stod(play.attribute("x")), wx = std::stod(words.attribute("x"));
    const double py = std::stod(play.attribute("y")), wy = std::stod(words.attribute("y"));
    const bool apart = px - pw / 2 >= wx + ww / 2 || wx - ww / 2 >= px + pw / 2 || py >= wy + wh || wy >= py + ph;
    EXPECT_TRUE(apart) << "play overlaps the end words";
}

INSTANTIATE_TEST_SUITE_P(Full, EndScreenDescription, ::testing::Values("assets_android"));

}  // namespace
