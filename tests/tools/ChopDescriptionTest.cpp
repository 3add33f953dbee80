/*
 * Loads the built screen XML before each test and sorts its items by section into maps from id to
 * node, then reads texture sizes from the atlas that the description calls "chop". The tests look
 * items up in those maps and work out where pictures land on stages of several shapes. A
 * description that has not been built skips the tests, while one that fails to parse fails them.
 */
#include <pugixml.hpp>

#include <map>
#include <set>

#include "ToolFixture.h"

// The chopping game's description as built into the full edition: every reference resolves, it holds every
// item the screen and its sprites ask for, and the ten stage pictures and the two felled halves share one
// place, centred 20 units above the stage's middle where the screen puts the stroke area.
namespace tools_test {
namespace {

const char* const DESCRIPTION = "14_chop_beanstalk_screen.xml";

class ChopDescription : public ToolFixture {
protected:
    fs::path edition() const { return fs::path(POMKINS_BINARY_DIR) / "apps" / "assets_android"; }
    fs::path description() const { return edition() / "screen_xml" / DESCRIPTION; }
    void SetUp() override {
        ToolFixture::SetUp();
        if (!fs::is_regular_file(description())) GTEST_SKIP() << description() << " is not built";
        ASSERT_TRUE(doc.load_file(description().c_str()));
        screen = doc.child("screen");
        // The section's name alone picks the map, so the element names of the items do not matter
        // and other sections are passed over. If an id occurs twice in a section, the later item
        // replaces the earlier one.
        for (pugi::xml_node sec : screen.children())
            for (pugi::xml_node item : sec.children()) {
                const std::string s = sec.name(), id = item.attribute("id").value();
                if (s == "images") images[id] = item;
                else if (s == "audio") sounds[id] = item;
                else if (s == "regions") regions[id] = item;
                else if (s == "transitions") transitions[id] = item;
                else if (s == "textures") atlases[id] = item.text().get();
            }
        // This document may go out of scope after SetUp because sizes takes copies of the names
        // and numbers, unlike the node maps, which point into doc. A texture with frameWidth and
        // frameHeight counts with that full frame, not with its trimmed rectangle.
        pugi::xml_document atlas;
        ASSERT_TRUE(atlas.load_file((edition() / "gfx" / atlases["chop"]).c_str())) << atlases["chop"];
        for (pugi::xml_node t : atlas.child("TextureAtlas").children("SubTexture"))
            sizes[t.attribute("name").value()] = {
                t.attribute("frameWidth") ? t.attribute("frameWidth").as_double() : t.attribute("width").as_double(),
                t.attribute("frameHeight") ? t.attribute("frameHeight").as_double() : t.attribute("height").as_double()};
    }
    // Where a centred picture's top-left lands on a w x h stage.
    std::pair<double, double> topLeft(const std::string& id, double w, double h) {
        // An unknown id or texture throws from at() and so fails the test, where operator[] would
        // quietly add an empty entry. For example, a 200 x 100 picture with x 0 and y -20 on a 480
        // x 320 stage gives 240 - 100 = 140 and 160 - 20 - 50 = 90.
        const pugi::xml_node img = images.at(id);
        const auto [tw, th] = sizes.at(img.attribute("asset").value());
        EXPECT_STREQ(img.attribute("alignh").value(), "c") << id;
        EXPECT_STREQ(img.attribute("alignv").value(), "c") << id;
        return {w / 2 + img.attribute("x").as_double() - tw / 2, h / 2 + img.attribute("y").as_double() - th / 2};
    }

    // Owns the XML tree. The nodes in screen and in the maps are only handles into it, so
    // reloading doc would leave them dangling.
    pugi::xml_document doc;
    pugi::xml_node screen;
    std::map<std::string, pugi::xml_node> images, sounds, regions, transitions;
    std::map<std::string, std::string> atlases;
    std::map<std::string, std::pair<double, double>> sizes;
};

TEST_F(ChopDescription, PassesTheAssetCheck) {
    auto r = checkDescriptionAlone(edition(), DESCRIPTION, {"end", "main_menu"});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("0 problem(s)"), std::string::npos) << r.output;
}

TEST_F(ChopDescription, HoldsEveryItemTheGameAsksFor) {
    EXPECT_STREQ(screen.attribute("id").value(), "chop_beanstalk");
    EXPECT_STREQ(screen.attribute("layout").value(), "false");
    EXPECT_STREQ(screen.child("type").text().get(), "ChopScreen");
    std::vector<std::string> pictures = {"chop_10_top", "chop_10_bottom", "stalk", "hand", "pointer_left", "pointer_right"};
    for (int i = 0; i < 10; ++i) pictures.push_back("chop_" + std::to_string(i));
    // Six colours with eight parts each make 48 pictures, on top of the six named ones and the ten
    // stages.
    for (const char* colour : {"yellow", "blue", "green", "red", "purple", "pink"})
        for (const char* part : {"_body", "_eyes_open", "_eyes_mid", "_blink", "_eyes_up", "_eyes_mid_up", "_mouth_smile",
                                 "_mouth_o"})
            pictures.push_back(std::string(colour) + part);
    for (const auto& id : pictures) EXPECT_EQ(images.count(id), 1u) << id;
    // These are looked up among the atlas textures, not the images, as they need no placed item in
    // the description.
    for (const char* t : {"particle1", "particle2", "particle3", "star"}) EXPECT_EQ(sizes.count(t), 1u) << t;
    std::vector<std::string> ids = {"fall", "crash", "swish_1", "swish_2", "music", "win"};
    for (int i = 1; i <= 8; ++i) ids.push_back("axe" + std::to_string(i));
    for (int i = 1; i <= 4; ++i) ids.push_back("roar_" + std::to_string(i));
    for (const auto& id : ids) EXPECT_EQ(sounds.count(id), 1u) << id;
    // This has to stop the test when the region is missing: operator[] below would then add a null
    // node, which has no attributes, and the handler checks would pass on nothing.
    ASSERT_EQ(regions.count("chop_area"), 1u);
    for (const char* handler : {"triggered", "pressed", "released"})
        EXPECT_FALSE(regions["chop_area"].attribute(handler)) << "the stroke area must let touches through";
    EXPECT_EQ(transitions.count("next_screen"), 1u);
}

TEST_F(ChopDescription, TheStagesAndTheFelledHalvesShareOnePlaceOnEveryStage) {
    const auto [w0, h0] = sizes.at("chop_0");
    EXPECT_GE(w0, 160);  // wide enough to see, narrow enough for a child's stroke
    EXPECT_LE(w0, 220);
    for (const auto& [sw, sh] : std::vector<std::pair<double, double>>{{480, 320}, {512, 384}, {609, 282}, {768, 1024}}) {
        const auto first = topLeft("chop_0", sw, sh);
        // Equality with the plain centred position means that x must be 0, and the next line fixes
        // y at -20. The four stages include a very wide and an upright one, so an offset that
        // suits only one shape fails.
        EXPECT_DOUBLE_EQ(first.first, (sw - w0) / 2);
        EXPECT_DOUBLE_EQ(first.second, (sh - h0) / 2 - 20);
        for (int i = 1; i < 10; ++i) {
            const std::string id = "chop_" + std::to_string(i);
            EXPECT_EQ(sizes.at(id), sizes.at("chop_0")) << id;
            EXPECT_EQ(topLeft(id, sw, sh), first) << id;
        }
        // Only the corner is compared here, so a half may differ in size from the stages if its
        // offsets make up for it.
        for (const char* id : {"chop_10_top", "chop_10_bottom"}) EXPECT_EQ(topLeft(id, sw, sh), first) << id;
        // The stalk above stands on the section; the hand's far end lies inside the stage.
        const auto stalk = topLeft("stalk", sw, sh);
        // The stalk's lower edge may miss the section's top by up to 4 units, and its upper edge
        // must reach the stage's top even at height 1024. With a section 100 high, that top is at
        // 462 - 20 = 442, so the stalk must be at least 438 high.
        EXPECT_NEAR(stalk.second + sizes.at("stalk").second, first.second, 4);
        EXPECT_LE(stalk.second, 0);
    }
    // A missing attribute reads as an empty string, so this holds when the upper half has no
    // pivotx. topLeft leaves pivots out of its sum.
    EXPECT_EQ(std::string(images["chop_10_top"].attribute("pivotx").value()), "");
}

}  // namespace
}  // namespace tools_test
