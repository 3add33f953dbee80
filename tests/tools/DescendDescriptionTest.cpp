/*
 * Indexes two built descriptions in the same way, the descent's and the climb's, so that the tests
 * can check the first by itself and then compare its scene with the second. The comparison starts
 * from the climbing game's images and looks up each scene part by id in the descent. Nothing is
 * written to either description.
 */
#include <pugixml.hpp>

#include <map>
#include <set>

#include "ToolFixture.h"

// The climbing-down game's description as built into the full edition: every reference resolves, it holds
// every item the screen, the climbing kit and the hand ask for, and its scene is the climbing game's: the
// same stems, leaves and flowers at the same places, bottom-aligned, so the descent is the climb backwards.
namespace tools_test {
namespace {

const char* const DESCRIPTION = "13_descend_beanstalk_screen.xml";

// Holds a parsed description with its lookup maps. The nodes point into doc, so both must stay
// together, and the document member keeps the struct from being copied.
struct Indexed {
    pugi::xml_document doc;
    std::map<std::string, pugi::xml_node> images, anims, skeletons, sounds, transitions;
    std::map<std::string, std::string> atlases;
    // Returns false only when the file cannot be read or parsed. A file without a screen element
    // still loads and leaves the maps empty, so the tests have to check for presence themselves.
    bool load(const fs::path& file) {
        if (!doc.load_file(file.c_str())) return false;
        for (pugi::xml_node sec : doc.child("screen").children())
            for (pugi::xml_node item : sec.children()) {
                const std::string s = sec.name(), id = item.attribute("id").value();
                if (s == "images") images[id] = item;
                else if (s == "animations") anims[id] = item;
                else if (s == "skeletons") skeletons[id] = item;
                else if (s == "audio") sounds[id] = item;
                else if (s == "transitions") transitions[id] = item;
                else if (s == "textures") atlases[id] = item.text().get();
            }
        return true;
    }
};

class DescendDescription : public ToolFixture {
protected:
    fs::path edition() const { return fs::path(POMKINS_BINARY_DIR) / "apps" / "assets_android"; }
    void SetUp() override {
        ToolFixture::SetUp();
        if (!fs::is_regular_file(edition() / "screen_xml" / DESCRIPTION)) GTEST_SKIP() << DESCRIPTION << " is not built";
        ASSERT_TRUE(d.load(edition() / "screen_xml" / DESCRIPTION));
        // Only a missing descent description skips the tests; once that one is there, a missing
        // climbing description is a failure.
        ASSERT_TRUE(climb.load(edition() / "screen_xml" / "4_climb_beanstalk_screen.xml"));
    }
    Indexed d, climb;
};

TEST_F(DescendDescription, PassesTheAssetCheck) {
    auto r = checkDescriptionAlone(edition(), DESCRIPTION, {"chop_beanstalk", "end", "main_menu"});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("0 problem(s)"), std::string::npos) << r.output;
}

TEST_F(DescendDescription, HoldsEveryItemTheGameAndItsKitAskFor) {
    pugi::xml_node screen = d.doc.child("screen");
    EXPECT_STREQ(screen.attribute("id").value(), "descend_beanstalk");
    EXPECT_STREQ(screen.child("type").text().get(), "DescendScreen");
    // For a missing bg element get() gives an empty string, not null, so reading the first
    // character is valid and the check simply fails.
    EXPECT_TRUE(screen.child("bg").text().get()[0] != '\0') << "the clouds go right above a background picture";
    EXPECT_EQ(d.atlases.count("gfx1"), 1u);
    std::vector<std::string> ids = {"ground", "cloud_1", "cloud_2", "cloud_3", "sign", "hand", "character_shadow",
                                    "character", "eyes_open", "eyes_blink", "character_jump"};
    for (int i = 1; i <= 9; ++i) ids.push_back("coin" + std::to_string(i));
    // Five colours with eight parts each give 40 pictures; with the eleven named ones and nine
    // coins, 60 ids are looked up. Blue is not among them, unlike in the chopping game.
    for (const char* colour : {"yellow", "green", "red", "purple", "pink"})
        for (const char* part : {"_body", "_eyes_open", "_eyes_mid", "_blink", "_eyes_up", "_eyes_mid_up", "_mouth_smile",
                                 "_mouth_o"})
            ids.push_back(std::string(colour) + part);
    for (const auto& id : ids) EXPECT_EQ(d.images.count(id), 1u) << id;
    EXPECT_EQ(d.anims.count("pod"), 1u);
    for (const char* id : {"nest", "chicken"}) EXPECT_EQ(d.skeletons.count(id), 1u) << id;
    std::vector<std::string> sounds = {"land_1", "land_2", "land_3", "swish", "end", "pod", "pod_twang", "restore_pod",
                                       "swish_1", "swish_2", "music", "win"};
    for (int i = 1; i <= 4; ++i) sounds.push_back("jump_" + std::to_string(i));
    for (int i = 1; i <= 4; ++i) sounds.push_back("roar_" + std::to_string(i));
    for (int i = 1; i <= 8; ++i) sounds.push_back("collect" + std::to_string(i));
    for (const auto& id : sounds) EXPECT_EQ(d.sounds.count(id), 1u) << id;
    for (const char* id : {"bg_ground", "bg_wind", "cheep"}) {
        // Stops before operator[] could add an empty entry for a missing sound. The attributes are
        // compared as text, so a value such as "1" does not count as "true".
        ASSERT_EQ(d.sounds.count(id), 1u) << id;
        EXPECT_STREQ(d.sounds[id].attribute("looped").value(), "true") << id;
        EXPECT_STREQ(d.sounds[id].attribute("autoplay").value(), "true") << id;
    }
    EXPECT_EQ(d.transitions.count("next_screen"), 1u);
}

TEST_F(DescendDescription, TheSceneIsTheClimbingGamesBeanstalkStandingOnTheStagesBottom) {
    int scene = 0;
    for (const auto& [id, item] : climb.images) {
        // rfind with position 0 matches only at the start of the id, so "stem_3" is a part of the
        // scene and "old_stem_3" would not be.
        const bool part = id.rfind("stem_", 0) == 0 || id.rfind("leaf_", 0) == 0 || id.rfind("flower_", 0) == 0 ||
                          id.rfind("stalk_", 0) == 0 || id == "nest_branch" || id == "ground";
        if (!part) continue;
        ++scene;
        ASSERT_EQ(d.images.count(id), 1u) << id;
        // An attribute missing on both sides compares equal, as both read as empty strings, but
        // one that is missing on one side and "0" on the other does not.
        for (const char* a : {"atlas", "asset", "alignh", "alignv", "x", "y", "pivotx", "pivoty", "flip_h"})
            EXPECT_STREQ(d.images[id].attribute(a).value(), item.attribute(a).value()) << id << " " << a;
        EXPECT_STREQ(d.images[id].attribute("alignv").value(), "b") << id;
    }
    // Requires at least 34 + 2 + 4 = 40 compared parts. Without it, renamed ids in the climbing
    // game could leave the loop with nothing to compare and the test would still pass.
    EXPECT_GE(scene, 17 * 2 + 2 + 4);
    // The atlas attribute compared above is only an id, so the file behind gfx1 must be the same
    // too.
    EXPECT_EQ(d.atlases["gfx1"], climb.atlases["gfx1"]);
    // The coins stand on the scene too, and the pod with them.
    for (int i = 1; i <= 9; ++i)
        EXPECT_STREQ(d.images["coin" + std::to_string(i)].attribute("alignv").value(), "b") << i;
    // No presence check is needed here: a missing item gives a null node, whose alignv reads as
    // empty and so differs from "b".
    EXPECT_STREQ(d.anims["pod"].attribute("alignv").value(), "b");
    EXPECT_STREQ(d.skeletons["nest"].attribute("alignv").value(), "b");
}

}  // namespace
}  // namespace tools_test
