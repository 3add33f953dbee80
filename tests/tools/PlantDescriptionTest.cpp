#include <pugixml.hpp>

#include <map>
#include <set>

#include "ToolFixture.h"

// The planting game's description as built into each edition: every reference resolves (the asset check,
// run on a folder whose manifest lists it beside its transition targets) and it holds every item the screen
// class and the story base ask for, with the pictures the game relies on sized alike.
namespace tools_test {
namespace {

const char* const DESCRIPTION = "1_plant_bean_screen.xml";

class PlantDescription : public ToolFixture, public ::testing::WithParamInterface<const char*> {
protected:
    fs::path edition() const { return fs::path(POMKINS_BINARY_DIR) / "apps" / GetParam(); }
    fs::path description() const { return edition() / "screen_xml" / DESCRIPTION; }

    // Texture name -> (width, height) in pixels of the atlas's plain density.
    static std::map<std::string, std::pair<int, int>> textures(const fs::path& atlasXml) {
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
};

TEST_P(PlantDescription, PassesTheAssetCheck) {
    if (!fs::is_regular_file(description())) GTEST_SKIP() << description() << " is not built";
    auto r = checkDescriptionAlone(edition(), DESCRIPTION, {"water_beans", "main_menu"});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("0 problem(s)"), std::string::npos) << r.output;
}

TEST_P(PlantDescription, HoldsEveryItemTheGameAndTheStoryBaseNeed) {
    if (!fs::is_regular_file(description())) GTEST_SKIP() << description() << " is not built";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(description().c_str()));
    pugi::xml_node screen = doc.child("screen");
    EXPECT_STREQ(screen.attribute("id").value(), "plant_beans");
    EXPECT_STREQ(screen.attribute("layout").value(), "false");
    EXPECT_STREQ(screen.child("type").text().get(), "PlantBeanScreen");

    std::map<std::string, pugi::xml_node> images, buttons, sounds, transitions;
    std::map<std::string, std::string> atlases;
    // A section may come more than once (the shared block adds its own); they read as one.
    auto collect = [&](const char* section, std::map<std::string, pugi::xml_node>& into) {
        for (pugi::xml_node sec : screen.children(section))
            for (pugi::xml_node n : sec.children())
                if (n.type() == pugi::node_element) into[n.attribute("id").value()] = n;
    };
    collect("images", images);
    collect("btns", buttons);
    collect("audio", sounds);
    collect("transitions", transitions);
    std::map<std::string, pugi::xml_node> atlasItems;
    collect("textures", atlasItems);
    for (const auto& [id, n] : atlasItems) atlases[id] = n.text().get();

    // The game's own pictures, all in atlas "gfx" and built hidden.
    struct Game {
        const char* prefix;
        const char* texture;  // "" : bean_<k>
        bool faceOffset;
    } game[] = {{"bean", "", false}, {"shadow", "bean_shadow", false}, {"target", "target", false},
                {"face", "face_smile", true}, {"giggle", "face_giggle", true}};
    for (const auto& g : game) {
        for (int k = 1; k <= 5; ++k) {
            const std::string id = g.prefix + std::to_string(k);
            ASSERT_TRUE(images.count(id)) << id;
            pugi::xml_node n = images[id];
            const std::string texture = *g.texture ? g.texture : "bean_" + std::to_string(k);
            EXPECT_EQ(std::string(n.attribute("asset").value()), texture) << id;
            EXPECT_STREQ(n.attribute("atlas").value(), "gfx") << id;
            EXPECT_STREQ(n.attribute("hidden").value(), "true") << id;
            if (g.faceOffset) {
                // Measured from the bean's top-left corner: no alignment may move them.
                EXPECT_EQ(n.attribute("x").as_double(), 11) << id;
                EXPECT_EQ(n.attribute("y").as_double(), 2) << id;
                EXPECT_FALSE(n.attribute("alignh")) << id;
                EXPECT_FALSE(n.attribute("alignv")) << id;
            }
        }
    }
    // The hollow takes each bean's size and tilt, so every bean, its shadow and the hollow share one size.
    ASSERT_TRUE(atlases.count("gfx"));
    auto gfx = textures(edition() / "gfx" / atlases["gfx"]);
    ASSERT_TRUE(gfx.count("target"));
    for (const char* t : {"bean_1", "bean_2", "bean_3", "bean_4", "bean_5", "bean_shadow"}) {
        ASSERT_TRUE(gfx.count(t)) << t;
        EXPECT_EQ(gfx[t], gfx["target"]) << t;
    }
    EXPECT_TRUE(gfx.count("star"));
    EXPECT_STREQ(screen.child("bg").text().get(), "plant_the_beans_bg");

    // The story base: settings panel, lightbox and their buttons.
    std::vector<std::string> sharedImages = {"settings_panel", "icon_snd_on", "icon_snd_off", "night_sky", "ray",
                                             "lightbox_bg_circle", "icon_filled", "icon_shape"};
    for (int n = 1; n <= 9; ++n) sharedImages.push_back("lb_cloud" + std::to_string(n));
    for (const char* c : {"green", "pink", "yellow", "red", "purple", "blue"})
        for (const char* p : {"_body", "_eyes_open", "_eyes_mid", "_blink", "_eyes_up", "_eyes_mid_up", "_mouth_smile",
                              "_mouth_o"})
            sharedImages.push_back(std::string("lb_") + c + p);
    for (const auto& id : sharedImages) {
        ASSERT_TRUE(images.count(id)) << id;
        EXPECT_STREQ(images[id].attribute("hidden").value(), "true") << id;
    }
    struct Btn {
        const char* id;
        const char* handler;
        const char* transition;
        bool hidden;
    } btns[] = {{"settings", "openSettings", "", false},        {"btn_home", "onNavigate", "main_menu", true},
                {"btn_replay", "onReplay", "", true},           {"btn_close", "onCloseSettings", "", true},
                {"lightbox_home", "onNavigate", "main_menu", true}, {"lightbox_replay", "onReplayLB", "", true},
                {"lightbox_next", "onNavigate", "next_screen", true}};
    for (const auto& b : btns) {
        ASSERT_TRUE(buttons.count(b.id)) << b.id;
        pugi::xml_node n = buttons[b.id];
        EXPECT_STREQ(n.attribute("triggered").value(), b.handler) << b.id;
        EXPECT_STREQ(n.attribute("transitionid").value(), b.transition) << b.id;
        EXPECT_EQ(std::string(n.attribute("hidden").value()) == "true", b.hidden) << b.id;
    }
    ASSERT_TRUE(atlases.count("lightbox"));
    EXPECT_TRUE(textures(edition() / "gfx" / atlases["lightbox"]).count("star"));

    std::vector<std::string> needed = {"music", "win", "press", "wrong", "miss", "complete"};
    for (int n = 1; n <= 5; ++n) needed.push_back("correct_" + std::to_string(n));
    for (int n = 1; n <= 8; ++n) needed.push_back("giggle" + std::to_string(n));
    for (const auto& id : needed) EXPECT_TRUE(sounds.count(id)) << id;
    // The base finds "music" among the recorded channels only when it is not a music item.
    EXPECT_STREQ(sounds["music"].attribute("looped").value(), "true");
    EXPECT_STREQ(sounds["music"].attribute("autoplay").value(), "true");
    EXPECT_FALSE(sounds["music"].attribute("music"));

    ASSERT_TRUE(transitions.count("next_screen"));
    EXPECT_STREQ(transitions["next_screen"].attribute("target").value(), "water_beans");
    ASSERT_TRUE(transitions.count("main_menu"));
    EXPECT_STREQ(transitions["main_menu"].attribute("target").value(), "main_menu");
}

INSTANTIATE_TEST_SUITE_P(Editions, PlantDescription, ::testing::Values("assets_android_lite", "assets_android"));

}  // namespace
}  // namespace tools_test
