/*
 * Checks the gate game's built description in the full edition. The fixture loads the file before
 * each test and sorts its items by section into maps keyed by id, which the tests then read. One
 * test runs the fixture's asset check, one looks for required items and their starting state, and
 * two redo the layout arithmetic for several stage sizes, using picture sizes read from the
 * atlases.
 */
#include <pugixml.hpp>

#include <map>
#include <string>
#include <vector>

#include "ToolFixture.h"

// The gate game's description as built into the full edition: every reference resolves, it holds every item
// the screen asks for in the kinds it expects, and its pictures keep the sizes and the order the game relies on
// (a chain that tiles and reaches the foot of the tallest stage, its cover after it, a wall that covers the
// widest stage once fitted).
namespace tools_test {
namespace {

const char* const DESCRIPTION = "7_open_gate_screen.xml";

class OpenGateDescription : public ToolFixture {
protected:
    fs::path edition() const { return fs::path(POMKINS_BINARY_DIR) / "apps" / "assets_android"; }
    fs::path description() const { return edition() / "screen_xml" / DESCRIPTION; }

    // Texture name -> (width, height) in stage units, frames by their frame size.
    static std::map<std::string, std::pair<int, int>> textures(const fs::path& atlasXml) {
        // An atlas that does not load leaves this empty, so its pictures come out as 0 x 0.
        std::map<std::string, std::pair<int, int>> out;
        pugi::xml_document doc;
        if (!doc.load_file(atlasXml.c_str())) return out;
        for (pugi::xml_node s : doc.child("TextureAtlas").children("SubTexture")) {
            const bool framed = s.attribute("frameWidth");
            out[s.attribute("name").value()] = {
                framed ? s.attribute("frameWidth").as_int() : s.attribute("width").as_int(),
                framed ? s.attribute("frameHeight").as_int() : s.attribute("height").as_int()};
        }
        return out;
    }

    // Skipping or failing an assertion here also keeps googletest from running the test body, so
    // the tests can rely on a loaded document.
    void SetUp() override {
        ToolFixture::SetUp();
        if (!fs::is_regular_file(description())) GTEST_SKIP() << description() << " is not built";
        ASSERT_TRUE(doc.load_file(description().c_str()));
        screen = doc.child("screen");
        // One pass over all sections, so repeated sections of one name merge. A repeated id keeps
        // its last node, and sections with other names are passed over.
        for (pugi::xml_node sec : screen.children()) {
            const std::string s = sec.name();
            for (pugi::xml_node item : sec.children()) {
                const std::string id = item.attribute("id").value();
                if (s == "textures") atlases[id] = item.text().get();
                else if (s == "images") { images[id] = item; imageOrder.push_back(id); }
                else if (s == "animations") anims[id] = item;
                else if (s == "regions") regions[id] = item;
                else if (s == "audio") sounds[id] = item;
                else if (s == "btns") buttons[id] = item;
                else if (s == "transitions") transitions[id] = item;
            }
        }
    }
    // Follows image to atlas id, atlas file and texture name. A break at any step gives {0, 0},
    // which is why callers assert a positive size first. The atlas is parsed again on each call.
    std::pair<int, int> size(const std::string& imageId) {
        const pugi::xml_node item = images[imageId];
        const std::string atlas = atlases[item.attribute("atlas").value()];
        return textures(edition() / "gfx" / atlas)[item.attribute("asset").value()];
    }
    // Place of the id's first appearance in the description, or -1, which sorts before every real
    // place.
    int position(const std::string& imageId) const {
        for (std::size_t i = 0; i < imageOrder.size(); ++i)
            if (imageOrder[i] == imageId) return static_cast<int>(i);
        return -1;
    }

    // Owns the tree; screen and the node maps are only handles into it.
    pugi::xml_document doc;
    pugi::xml_node screen;
    std::map<std::string, std::string> atlases;
    std::map<std::string, pugi::xml_node> images, anims, regions, sounds, buttons, transitions;
    std::vector<std::string> imageOrder;
};

TEST_F(OpenGateDescription, PassesTheAssetCheck) {
    // The lightbox's next button leads where the game table's chain puts it (checked with the chain).
    const std::string next = transitions["next_screen"].attribute("target").value();
    auto r = checkDescriptionAlone(edition(), DESCRIPTION, {next, "main_menu"});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("0 problem(s)"), std::string::npos) << r.output;
}

TEST_F(OpenGateDescription, HoldsEveryItemTheGameAndTheStoryBaseNeed) {
    EXPECT_STREQ(screen.attribute("id").value(), "open_gate");
    EXPECT_STREQ(screen.child("type").text().get(), "OpenGateScreen");
    ASSERT_TRUE(atlases.count("gfx"));
    const auto gfx = textures(edition() / "gfx" / atlases["gfx"]);
    EXPECT_TRUE(gfx.count("star"));
    EXPECT_TRUE(gfx.count("cloud"));
    for (const char* id : {"castle_back", "giant_hole", "giant_face", "gate", "castle_front", "clouds_fg", "hole",
                           "chain", "hole_fade", "torch_l", "torch_r", "lock_grey", "lock_gold"}) {
        EXPECT_TRUE(images.count(id)) << id;
        // Leaving build out passes; only an explicit "false" fails.
        EXPECT_STRNE(images[id].attribute("build").value(), "false") << id << " is built with the screen";
    }
    // The locks start in opposite states: gold must be marked hidden, grey must not.
    EXPECT_STREQ(images["lock_gold"].attribute("hidden").value(), "true");
    EXPECT_STRNE(images["lock_grey"].attribute("hidden").value(), "true");
    for (const char* id : {"flame_l", "flicker_l", "flame_r", "flicker_r"}) {
        ASSERT_TRUE(anims.count(id)) << id;
        EXPECT_STREQ(anims[id].attribute("hidden").value(), "true") << id;
        EXPECT_STREQ(anims[id].attribute("paused").value(), "true") << id;
    }
    ASSERT_TRUE(regions.count("chain_mask"));
    // child() returns a null node when nothing matches, so equality with a default node means the
    // mask has no events element.
    EXPECT_EQ(regions["chain_mask"].child("events"), pugi::xml_node()) << "the mask takes no touches";
    std::vector<std::string> ids = {"music", "win", "star_burst", "torch_ignite", "fire_crackle",
                                    "gate_impact_small", "gate_impact_medium", "gate_impact_big", "chain_fall"};
    for (int i = 1; i <= 7; ++i) ids.push_back("worried" + std::to_string(i));
    for (int i = 1; i <= 5; ++i) ids.push_back("pull_" + std::to_string(i));
    for (const auto& id : ids) EXPECT_TRUE(sounds.count(id)) << id;
    EXPECT_STRNE(sounds["fire_crackle"].attribute("looped").value(), "true") << "a one-shot: a replay puts the torches out";
    EXPECT_STRNE(sounds["chain_fall"].attribute("looped").value(), "true") << "the chain loops it itself";
    for (const char* id : {"settings", "btn_home", "btn_replay", "btn_close", "lightbox_home", "lightbox_replay",
                           "lightbox_next"})
        EXPECT_TRUE(buttons.count(id)) << id;
    // Any target that is not empty will do here.
    EXPECT_STRNE(transitions["next_screen"].attribute("target").value(), "");
    EXPECT_STREQ(transitions["main_menu"].attribute("target").value(), "main_menu");
}

TEST_F(OpenGateDescription, TheChainTilesAndCoversTheTallestStageWithItsCoverAfterIt) {
    const auto [w, h] = size("chain");
    ASSERT_GT(h, 0);
    // The strip shows one stage height from 5 above the chain's top; the two pictures cover at least the
    // picture's height less the overlap below the top. Both must reach the foot of every stage.
    ASSERT_STREQ(images["chain"].attribute("alignv").value(), "c");
    // Offset of the chain's centre from the stage's centre, which holds only for the "c" alignment
    // asserted above.
    const double y = images["chain"].attribute("y").as_double();
    for (int H : {270, 282, 384, 480, 1024}) {
        // With a made-up height of 600 and y of 200, a stage 1024 high gives 512 + 200 - 300 =
        // 412. The links then end at 412 + 600 - 10 = 1002 and miss the foot, though the same
        // chain passes at 384.
        const double top = H / 2.0 + y - h / 2.0;
        // Comes down to top being at least 5, so the lowest stage, 270, is the strictest.
        EXPECT_GE(top - 5 + H, H) << "the strip reaches the foot of a stage " << H << " high";
        // Here the tallest stage decides: at 1024, y plus half the picture's height must be at
        // least 522.
        EXPECT_GE(top + h - 10, H) << "the links reach the foot of a stage " << H << " high";
        EXPECT_LT(top + 20, H / 2.0) << "the chain hangs from the upper half";
    }
    // Together these fix the order gate and giant_face, then castle_front, then chain, then
    // hole_fade.
    EXPECT_GT(position("hole_fade"), position("chain"));
    EXPECT_GT(position("chain"), position("castle_front"));
    EXPECT_GT(position("castle_front"), position("gate"));
    EXPECT_GT(position("castle_front"), position("giant_face"));
    const double maskW = regions["chain_mask"].attribute("w").as_double();
    // A chain 60 wide allows a mask from 66 to 74.
    EXPECT_NEAR(maskW, w + 10, 4) << "the strip is about the chain's width";
}

TEST_F(OpenGateDescription, TheWallCoversEveryStageOnceFitted) {
    const auto [w, h] = size("castle_front");
    ASSERT_GT(w, 0);
    const struct { int W, H; } stages[] = {{512, 384}, {480, 270}, {609, 282}, {640, 480}, {768, 1024}};
    for (const auto& st : stages) {
        // Scales up only, and by width first; height counts only when the width already suffices.
        // A made-up 600 x 500 wall on 768 x 1024 gets 1.28 and stays 640 high, which the height
        // check below catches. The cast avoids integer division, which would give 1.
        const double s = w < st.W ? static_cast<double>(st.W) / w : (h < st.H ? static_cast<double>(st.H) / h : 1);
        EXPECT_GE(w * s, st.W) << st.W << "x" << st.H;
        EXPECT_GE(h * s, st.H) << st.W << "x" << st.H;
    }
}

}  // namespace
}  // namespace tools_test
