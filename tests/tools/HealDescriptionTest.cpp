/*
 * Checks the healing game's built description against lists and positions the code fixes, once per
 * edition, and skips an edition whose file is absent from the build tree. One test hands the file
 * to the fixture's asset check. The other parses it with pugixml into maps keyed by id, then holds
 * those against the atlas sizes and against literal names, handlers and coordinates. Atlas files
 * are found through the description's own texture entries, so the maps have to be filled before
 * any size is looked up.
 */
#include <pugixml.hpp>

#include <map>
#include <set>

#include "ToolFixture.h"

// The healing game's description as built into each edition: every reference resolves, it holds every item
// the screen class and the story base ask for, the feathers that swap colours share one size, and the right
// feathers' places are their slots' hit points from the right shoulder.
namespace tools_test {
namespace {

const char* const DESCRIPTION = "5_heal_bird_screen.xml";

struct Edition {
    const char* folder;
    const char* next;  // where the lightbox's next button leads; nullptr: the game table's next game (the chain
                       // check holds it to story order)
};

// The edition arrives through GetParam(), so both tests run once for each Edition value and take
// all paths from edition().
class HealDescription : public ToolFixture, public ::testing::WithParamInterface<Edition> {
protected:
    fs::path edition() const { return fs::path(POMKINS_BINARY_DIR) / "apps" / GetParam().folder; }
    fs::path description() const { return edition() / "screen_xml" / DESCRIPTION; }

    // Maps a texture name to its size. A file that does not load gives an empty map rather than a
    // failure, so the trouble shows up later as a missing name.
    static std::map<std::string, std::pair<int, int>> textures(const fs::path& atlasXml) {
        std::map<std::string, std::pair<int, int>> out;
        pugi::xml_document doc;
        if (!doc.load_file(atlasXml.c_str())) return out;
        for (pugi::xml_node s : doc.child("TextureAtlas").children("SubTexture")) {
            // The presence of frameWidth decides, not its value. A trimmed texture counts with its
            // full frame: width 40 with frameWidth 50 gives 50, the size it is laid out with.
            const bool framed = s.attribute("frameWidth");
            out[s.attribute("name").value()] = {
                framed ? s.attribute("frameWidth").as_int() : s.attribute("width").as_int(),
                framed ? s.attribute("frameHeight").as_int() : s.attribute("height").as_int()};
        }
        return out;
    }
};

TEST_P(HealDescription, PassesTheAssetCheck) {
    if (!fs::is_regular_file(description())) GTEST_SKIP() << description() << " is not built";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(description().c_str()));
    // pugixml answers a failed lookup with a null node whose attributes read as "", so this chain
    // needs no checks in between.
    const std::string next =
        doc.child("screen").child("transitions").find_child_by_attribute("item", "id", "next_screen").attribute("target").value();
    // The next target is taken from the description itself, so this test accepts whatever it
    // names; the other test pins it for Lite.
    auto r = checkDescriptionAlone(edition(), DESCRIPTION, {next, "main_menu"});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("0 problem(s)"), std::string::npos) << r.output;
}

TEST_P(HealDescription, HoldsEveryItemTheGameAndTheStoryBaseNeed) {
    if (!fs::is_regular_file(description())) GTEST_SKIP() << description() << " is not built";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(description().c_str()));
    pugi::xml_node screen = doc.child("screen");
    EXPECT_STREQ(screen.attribute("id").value(), "heal_bird");
    EXPECT_STREQ(screen.attribute("layout").value(), "false");
    EXPECT_STREQ(screen.child("type").text().get(), "HealBirdScreen");

    // Repeated sections read as one.
    std::map<std::string, pugi::xml_node> images, buttons, sounds, transitions;
    // The node maps hold light handles into doc, which must outlive them.
    std::map<std::string, std::string> atlases;
    std::vector<std::string> imageOrder;
    for (pugi::xml_node sec : screen.children("images"))
        for (pugi::xml_node n : sec.children("image")) {
            // A repeated id replaces the earlier node here, while imageOrder keeps both places.
            images[n.attribute("id").value()] = n;
            imageOrder.push_back(n.attribute("id").value());
        }
    for (pugi::xml_node sec : screen.children("btns"))
        for (pugi::xml_node n : sec.children()) buttons[n.attribute("id").value()] = n;
    for (pugi::xml_node sec : screen.children("audio"))
        for (pugi::xml_node n : sec.children("item")) sounds[n.attribute("id").value()] = n;
    for (pugi::xml_node sec : screen.children("transitions"))
        for (pugi::xml_node n : sec.children("item")) transitions[n.attribute("id").value()] = n;
    for (pugi::xml_node sec : screen.children("textures"))
        for (pugi::xml_node n : sec.children()) atlases[n.attribute("id").value()] = n.text().get();

    // With the eye parts and the feathers added below, this makes 12 + 10 + 10 = 32 image ids.
    std::vector<std::string> bird = {"tail", "legs", "wing_left", "wing_right", "body", "teardrop", "head",
                                     "beak_happy_open", "beak_happy_closed", "beak_sad_open", "beak_sad_closed",
                                     "cover_clouds"};
    for (const char* side : {"left", "right"})
        for (const char* part : {"eye_white_", "eye_pupil_", "eye_shine_", "eye_lids_happy_", "eye_lids_sad_"})
            bird.push_back(std::string(part) + side);
    const char* colours[] = {"red", "purple", "blue", "orange", "yellow"};
    for (const char* c : colours)
        for (const char* side : {"left", "right"}) bird.push_back(std::string("feather_") + c + "_" + side);
    // Fatal, because indexing a missing key would insert an empty file name and every later size
    // would be read from nothing.
    ASSERT_TRUE(atlases.count("gfx"));
    auto gfx = textures(edition() / "gfx" / atlases["gfx"]);
    for (const auto& id : bird) {
        ASSERT_TRUE(images.count(id)) << id;
        EXPECT_STREQ(images[id].attribute("atlas").value(), "gfx") << id;
        EXPECT_TRUE(gfx.count(images[id].attribute("asset").value())) << id;
        // rfind with position 0 tests for a prefix. So feather_red_right counts as right, but
        // wing_right does not, although it ends the same way.
        const bool right = id.rfind("feather_", 0) == 0 && id.find("_right") != std::string::npos;
        // Checks both directions: right feathers must say drag="true", and no other bird image
        // may. A missing attribute reads as "" and counts as not draggable.
        EXPECT_EQ(std::string(images[id].attribute("drag").value()) == "true", right) << id;
    }
    // The star is looked up in the atlas only; no image item has to exist for it.
    EXPECT_TRUE(gfx.count("star"));
    // The shuffle swaps textures between slots, so every feather has one size.
    for (const char* c : colours)
        for (const char* side : {"left", "right"})
            EXPECT_EQ(gfx[std::string("feather_") + c + "_" + side], gfx["feather_red_right"]) << c << side;
    // The fallen feathers must not hide behind the clouds they land on.
    auto at = [&](const std::string& id) {
        // Gives the index of the id's first appearance. The ids passed below were all asserted to
        // exist, so the end position does not occur.
        return std::find(imageOrder.begin(), imageOrder.end(), id) - imageOrder.begin();
    };
    for (const char* c : colours) EXPECT_GT(at(std::string("feather_") + c + "_right"), at("cover_clouds")) << c;
    EXPECT_LT(at("body"), at("cover_clouds"));

    // On the 512 x 384 stage a right feather's place lies on its slot's hit point from the right shoulder:
    // both are placed alike (about the stage centre and bottom), so the difference holds on every stage.
    auto placed = [&](const std::string& id) {
        // Turns the centre and bottom offsets into a top left corner on the 512 x 384 stage. With
        // made-up numbers, x 64 and y -78 for a 40 x 100 picture give 64 + 256 - 20 = 300 and -78
        // + 384 - 100 = 206.
        pugi::xml_node n = images[id];
        auto size = gfx[n.attribute("asset").value()];
        EXPECT_STREQ(n.attribute("alignh").value(), "c") << id;
        EXPECT_STREQ(n.attribute("alignv").value(), "b") << id;
        // Dividing by 2.0 keeps the half unit of an odd width: 41 takes off 20.5, not 20.
        const double x = n.attribute("x").as_double() + 256 - size.first / 2.0;
        const double y = n.attribute("y").as_double() + 384 - size.second;
        return std::pair<double, double>{x, y};
    };
    // Rows follow the order of colours. Red must lie at 300 + 62 = 362 and 206 - 7 = 199, yellow
    // at 347 and 281. Reordering either array alone breaks the pairing.
    const double hits[5][2] = {{62, -7}, {64, 17}, {65, 37}, {58, 62}, {47, 75}};
    const auto shoulder = placed("wing_right");
    // The shoulder is pinned absolutely as well, so moving the wing and all feathers together
    // still fails here.
    EXPECT_DOUBLE_EQ(shoulder.first, 300);
    EXPECT_DOUBLE_EQ(shoulder.second, 206);
    for (int i = 0; i < 5; ++i) {
        const auto p = placed(std::string("feather_") + colours[i] + "_right");
        EXPECT_DOUBLE_EQ(p.first - shoulder.first, hits[i][0]) << colours[i];
        EXPECT_DOUBLE_EQ(p.second - shoulder.second, hits[i][1]) << colours[i];
    }
    // Only the presence of both pivot attributes is checked, not their values.
    for (const char* turning : {"wing_left", "wing_right", "head"}) {
        EXPECT_TRUE(images[turning].attribute("pivotx")) << turning;
        EXPECT_TRUE(images[turning].attribute("pivoty")) << turning;
    }

    pugi::xml_node bg = screen.child("bg");
    EXPECT_STREQ(bg.text().get(), "bg_clouds");
    EXPECT_STREQ(bg.attribute("atlas").value(), "bg");
    EXPECT_STREQ(bg.attribute("alignv").value(), "t");
    ASSERT_TRUE(atlases.count("bg"));
    EXPECT_TRUE(textures(edition() / "gfx" / atlases["bg"]).count("bg_clouds"));

    // The story base's items.
    std::vector<std::string> shared = {"settings_panel", "icon_snd_on", "icon_snd_off", "night_sky", "ray",
                                       "lightbox_bg_circle", "icon_filled", "icon_shape"};
    for (int n = 1; n <= 9; ++n) shared.push_back("lb_cloud" + std::to_string(n));
    // Six colours with eight parts give 48 ids, so shared ends up with 8 + 9 + 48 = 65.
    for (const char* c : {"green", "pink", "yellow", "red", "purple", "blue"})
        for (const char* p : {"_body", "_eyes_open", "_eyes_mid", "_blink", "_eyes_up", "_eyes_mid_up",
                              "_mouth_smile", "_mouth_o"})
            shared.push_back(std::string("lb_") + c + p);
    // Each shared image must exist and start hidden; leaving the attribute out fails, since it
    // then reads as "".
    for (const auto& id : shared) {
        ASSERT_TRUE(images.count(id)) << id;
        EXPECT_STREQ(images[id].attribute("hidden").value(), "true") << id;
    }
    struct Btn {
        const char* id;
        const char* handler;
        const char* transition;
    } btns[] = {{"settings", "openSettings", ""},        {"btn_home", "onNavigate", "main_menu"},
                {"btn_replay", "onReplay", ""},          {"btn_close", "onCloseSettings", ""},
                {"lightbox_home", "onNavigate", "main_menu"}, {"lightbox_replay", "onReplayLB", ""},
                {"lightbox_next", "onNavigate", "next_screen"}};
    // An empty transition in the table accepts both a missing transitionid and an empty one.
    for (const auto& b : btns) {
        ASSERT_TRUE(buttons.count(b.id)) << b.id;
        EXPECT_STREQ(buttons[b.id].attribute("triggered").value(), b.handler) << b.id;
        EXPECT_STREQ(buttons[b.id].attribute("transitionid").value(), b.transition) << b.id;
    }
    ASSERT_TRUE(atlases.count("lightbox"));
    // The lightbox atlas needs its own star besides the one in gfx.
    EXPECT_TRUE(textures(edition() / "gfx" / atlases["lightbox"]).count("star"));

    std::vector<std::string> needed = {"music", "win", "flap_wings", "correct", "sad_2", "feather_1", "feather_2"};
    for (int n = 1; n <= 6; ++n) needed.push_back("select_" + std::to_string(n));
    for (int n = 1; n <= 7; ++n) needed.push_back("happy_" + std::to_string(n));
    for (const auto& id : needed) EXPECT_TRUE(sounds.count(id)) << id;
    EXPECT_STREQ(sounds["music"].attribute("looped").value(), "true");
    EXPECT_STREQ(sounds["music"].attribute("autoplay").value(), "true");
    // The attribute itself must be absent; even music="false" fails. The same holds for looped on
    // the happy sounds below.
    EXPECT_FALSE(sounds["music"].attribute("music"));
    // The happy sounds are waited for: none may loop.
    for (int n = 1; n <= 7; ++n) EXPECT_FALSE(sounds["happy_" + std::to_string(n)].attribute("looped")) << n;

    ASSERT_TRUE(transitions.count("next_screen"));
    // Lite passes "end" and is compared; the full edition passes nullptr, which skips the
    // comparison but still needs the item to exist.
    if (GetParam().next) EXPECT_STREQ(transitions["next_screen"].attribute("target").value(), GetParam().next);
    ASSERT_TRUE(transitions.count("main_menu"));
    EXPECT_STREQ(transitions["main_menu"].attribute("target").value(), "main_menu");
}

INSTANTIATE_TEST_SUITE_P(Editions, HealDescription,
                         // The Lite edition ends with it; the full one goes on in story order.
                         ::testing::Values(Edition{"assets_android_lite", "end"}, Edition{"assets_android", nullptr}),
                         [](const auto& info) {
                             // Wrapping one side in std::string compares the text, not the
                             // pointers. Any other folder is named Lite, so a third edition needs
                             // its own branch: googletest wants unique names.
                             return std::string(info.param.folder == std::string("assets_android") ? "Full" : "Lite");
                         });

}  // namespace
}  // namespace tools_test
