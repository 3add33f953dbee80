/*
 * Reads a built screen description and its texture atlases from the project's build tree instead
 * of making files of its own. SetUp indexes the description's elements by id and loads the picture
 * sizes of the main atlas, and the tests look everything up in those maps. Two tests check the
 * references and attributes; the other two recompute positions from picture sizes and offsets, so
 * a changed picture can fail them without any edit to the XML. All of them are skipped when the
 * description has not been built.
 */
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "ToolFixture.h"

// The cat-feeding game's description as built into the full edition: every reference resolves, it holds every
// item the screen, the cat and the story base ask for, the treats are left for the game to build, and the point
// the feeding test measures from (worked out from the pictures as the head assembles them) lies in the mouth
// drawn on the muzzle.
namespace tools_test {
namespace {

const char* const DESCRIPTION = "9_feed_cat_screen.xml";

using Size = std::pair<double, double>;

class CatDescription : public ToolFixture {
protected:
    fs::path edition() const { return fs::path(POMKINS_BINARY_DIR) / "apps" / "assets_android"; }
    fs::path description() const { return edition() / "screen_xml" / DESCRIPTION; }

    // Maps each picture name to its width and height before trimming: the frame size if the entry
    // has one, else the stored size. A part stored 12 wide in a 40 wide frame counts as 40. An
    // unreadable file gives an empty map, so lookups with count() then fail the test.
    static std::map<std::string, Size> textures(const fs::path& atlasXml) {
        std::map<std::string, Size> out;
        pugi::xml_document doc;
        if (!doc.load_file(atlasXml.c_str())) return out;
        for (pugi::xml_node s : doc.child("TextureAtlas").children("SubTexture")) {
            // An attribute converts to true when it exists, whatever its value.
            const bool framed = s.attribute("frameWidth");
            out[s.attribute("name").value()] = {
                framed ? s.attribute("frameWidth").as_double() : s.attribute("width").as_double(),
                framed ? s.attribute("frameHeight").as_double() : s.attribute("height").as_double()};
        }
        return out;
    }

    void SetUp() override {
        ToolFixture::SetUp();
        // A skip in SetUp returns from it at once and keeps the test body from running, so the
        // empty maps are not used.
        if (!fs::is_regular_file(description())) GTEST_SKIP() << description() << " is not built";
        ASSERT_TRUE(doc.load_file(description().c_str()));
        screen = doc.child("screen");
        // Collects from each section of this name, not just the first. If an id occurs twice, the
        // later element wins.
        for (pugi::xml_node sec : screen.children("images"))
            for (pugi::xml_node n : sec.children("image")) images[n.attribute("id").value()] = n;
        for (pugi::xml_node sec : screen.children("animations"))
            for (pugi::xml_node n : sec.children("anim")) anims[n.attribute("id").value()] = n;
        for (pugi::xml_node sec : screen.children("regions"))
            for (pugi::xml_node n : sec.children("region")) regions[n.attribute("id").value()] = n;
        for (pugi::xml_node sec : screen.children("audio"))
            for (pugi::xml_node n : sec.children("item")) sounds[n.attribute("id").value()] = n;
        for (pugi::xml_node sec : screen.children("transitions"))
            for (pugi::xml_node n : sec.children("item")) transitions[n.attribute("id").value()] = n;
        // The children may have any tag; the text of each is the atlas file name, found under the
        // edition's gfx folder.
        for (pugi::xml_node sec : screen.children("textures"))
            for (pugi::xml_node n : sec.children()) atlases[n.attribute("id").value()] = n.text().get();
        // Has to come before the lookup on the next line, which would insert an empty name for a
        // missing id.
        ASSERT_TRUE(atlases.count("gfx"));
        gfx = textures(edition() / "gfx" / atlases["gfx"]);
    }

    // An unknown id or asset gives 0 x 0 instead of an error, as operator[] inserts an empty
    // entry. It also makes a later count() for that id succeed, so presence has to be checked
    // first.
    Size size(const std::string& id) { return gfx[images[id].attribute("asset").value()]; }
    // A missing attribute reads as 0, here and in y().
    double x(const std::string& id) { return images[id].attribute("x").as_double(); }
    double y(const std::string& id) { return images[id].attribute("y").as_double(); }

    // Owns the tree. The nodes held in screen and in the maps are only handles into it, so it must
    // not be reloaded or destroyed while they are in use.
    pugi::xml_document doc;
    pugi::xml_node screen;
    std::map<std::string, pugi::xml_node> images, anims, regions, sounds, transitions;
    std::map<std::string, std::string> atlases;
    std::map<std::string, Size> gfx;
};

TEST_F(CatDescription, PassesTheAssetCheck) {
    auto r = checkDescriptionAlone(edition(), DESCRIPTION, {"end", "coin_sack", "main_menu"});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("0 problem(s)"), std::string::npos) << r.output;
}

TEST_F(CatDescription, HoldsEveryItemTheGameAndTheStoryBaseNeed) {
    EXPECT_STREQ(screen.attribute("id").value(), "feed_cat");
    EXPECT_STREQ(screen.attribute("layout").value(), "false");
    EXPECT_STREQ(screen.child("type").text().get(), "FeedCatScreen");
    pugi::xml_node bg = screen.child("bg");
    // The background names its atlas by id in an attribute and its picture in the element's text,
    // so both steps are followed.
    ASSERT_TRUE(atlases.count(bg.attribute("atlas").value())) << "the background is an atlas picture";
    EXPECT_TRUE(textures(edition() / "gfx" / atlases[bg.attribute("atlas").value()]).count(bg.text().get()));
    EXPECT_TRUE(gfx.count("star"));

    // Built with the screen, none taking touches but the door.
    for (const char* id : {"body", "h_leg_l", "h_leg_r", "head", "tongue", "fang_l", "fang_r", "nose", "iris_l",
                           "pupil_l", "lid_l", "iris_r", "pupil_r", "lid_r", "door", "door_glow", "torch_l",
                           "torch_r"}) {
        ASSERT_TRUE(images.count(id)) << id;
        EXPECT_STREQ(images[id].attribute("atlas").value(), "gfx") << id;
        EXPECT_TRUE(gfx.count(images[id].attribute("asset").value())) << id;
        // A missing attribute reads as an empty string and passes; only an explicit "false" here,
        // or "true" on the next line, fails.
        EXPECT_STRNE(images[id].attribute("load").value(), "false") << id;
        EXPECT_STRNE(images[id].attribute("hidden").value(), "true") << id;
        // Compares two truths, so it fails both when the door lacks the callback and when another
        // picture has it.
        EXPECT_EQ(std::string(images[id].attribute("callback").value()) == "onClickDoor", id == std::string("door"))
            << id;
        // Tests for existence, so even drag="false" would fail.
        EXPECT_FALSE(images[id].attribute("drag")) << id;
    }
    // An absent alpha counts as 1, so the door has to state its 0 explicitly.
    EXPECT_DOUBLE_EQ(images["door"].attribute("alpha").as_double(1), 0);

    // Left for the game to build: not hidden, not draggable (the treats hide and drag themselves).
    std::vector<std::string> later = {"fish_shadow", "heart_shadow", "star_shadow"};
    // Three colours times three shapes give nine treats, twelve pictures with the shadows.
    for (const char* c : {"blue", "yellow", "pink"})
        for (const char* s : {"fish", "heart", "star"}) later.push_back(std::string(c) + "_" + s);
    for (const auto& id : later) {
        ASSERT_TRUE(images.count(id)) << id;
        EXPECT_STREQ(images[id].attribute("load").value(), "false") << id;
        EXPECT_FALSE(images[id].attribute("hidden")) << id;
        EXPECT_FALSE(images[id].attribute("drag")) << id;
        EXPECT_TRUE(gfx.count(images[id].attribute("asset").value())) << id;
    }

    ASSERT_TRUE(anims.count("tail"));
    EXPECT_STREQ(anims["tail"].attribute("looped").value(), "true");
    // These must start both hidden and paused, unlike the tail, which only has to loop.
    for (const char* id : {"flame_l", "flicker_l", "flame_r", "flicker_r"}) {
        ASSERT_TRUE(anims.count(id)) << id;
        EXPECT_STREQ(anims[id].attribute("hidden").value(), "true") << id;
        EXPECT_STREQ(anims[id].attribute("paused").value(), "true") << id;
    }

    // Treat spots give no size: a size would resize the treat placed there.
    for (const char* id : {"cl", "tl", "tc", "tr", "cr"}) {
        ASSERT_TRUE(regions.count(id)) << id;
        EXPECT_FALSE(regions[id].attribute("w")) << id;
        EXPECT_FALSE(regions[id].attribute("h")) << id;
        EXPECT_FALSE(regions[id].first_child()) << id << " takes no touches";
    }

    // Voice lines are waited for: none may loop.
    std::vector<std::string> once = {"thunder", "sparkle", "hiss_1", "hiss_2", "hiss_3", "growl_1", "growl_2",
                                     "growl_3", "growl_4", "eat_1", "eat_2", "eat_3", "eat_4", "win"};
    // The numbered lines add 5 + 4 + 6 names to the 14 above, 29 sounds in all.
    for (int n = 1; n <= 5; ++n) once.push_back("grumpy_meow_" + std::to_string(n));
    for (int n = 1; n <= 4; ++n) once.push_back("happy_meow_" + std::to_string(n));
    for (int n = 1; n <= 6; ++n) once.push_back("purr_" + std::to_string(n));
    for (const auto& id : once) {
        ASSERT_TRUE(sounds.count(id)) << id;
        EXPECT_STRNE(sounds[id].attribute("looped").value(), "true") << id;
    }
    ASSERT_TRUE(sounds.count("music"));
    EXPECT_STREQ(sounds["music"].attribute("looped").value(), "true");

    for (const char* id : {"next_screen", "main_menu"}) EXPECT_TRUE(transitions.count(id)) << id;
    // Searches the whole tree, because these ids may sit on elements of any tag and at any depth.
    for (const char* id : {"settings", "btn_replay", "lightbox_next", "lightbox_replay", "lightbox_home"})
        EXPECT_TRUE(screen.find_node([&](pugi::xml_node n) { return n.attribute("id").value() == std::string(id); }))
            << id;
    ASSERT_TRUE(atlases.count("lightbox"));
    // This star belongs to the lightbox atlas and is separate from the one checked in gfx above.
    EXPECT_TRUE(textures(edition() / "gfx" / atlases["lightbox"]).count("star"));
}

TEST_F(CatDescription, TheFeedingPointLiesInTheDrawnMouth) {
    // The head's parts are placed as if the head picture stood at (0, 0); the head's height is that of all its
    // parts, the eyes centred on their pupils and the lids on the eyes.
    double top = 0, bottom = size("head").second;
    auto span = [&](double from, double to) {
        top = std::min(top, from);
        bottom = std::max(bottom, to);
    };
    for (const char* id : {"tongue", "fang_l", "fang_r", "nose"}) span(y(id), y(id) + size(id).second);
    for (const char* side : {"l", "r"}) {
        const std::string s = side;
        const double cy = y("pupil_" + s) + size("pupil_" + s).first / 2;
        span(y("pupil_" + s), y("pupil_" + s) + size("pupil_" + s).second);
        // The iris and lid are centred on cy, so only their heights count here and their own y
        // attributes are not read.
        span(cy - size("iris_" + s).second / 2, cy + size("iris_" + s).second / 2);
        span(cy - size("lid_" + s).second / 2, cy + size("lid_" + s).second / 2);
    }
    const double headH = bottom - top;
    const double bodyH = size("body").second;
    const double headW = size("head").first, headPicH = size("head").second;
    // In the leaning body: the mouth at rest, and the head's rest point (its picture's centre, 0.9 down).
    const double mouthY = -bodyH + 0.35 * headH;
    const double headY = -1.15 * bodyH + 0.5 * headH;
    // Moves the point into the head picture, where the rest point lies at half the width and 0.9
    // of the height. In the example the mouth is 3 below it, so a picture 80 high gives my = 72 +
    // 3 = 75.
    const double mx = 0.5 * headW, my = 0.9 * headPicH + (mouthY - headY);

    pugi::xml_document svg;
    // The mouth's shape is read from the source SVG, as an atlas holds only pixels and picture
    // rectangles.
    const fs::path nose = fs::path(POMKINS_SOURCE_DIR) / "assets/full/gfx/cat/gfx" /
                          (std::string(images["nose"].attribute("asset").value()) + ".svg");
    ASSERT_TRUE(svg.load_file(nose.c_str())) << nose;
    pugi::xml_node mouth = svg.find_node([](pugi::xml_node n) { return n.attribute("id").value() == std::string("mouth"); });
    ASSERT_TRUE(mouth) << "the muzzle marks its mouth";
    // The nose's offset within the head is added to the ellipse's centre within the nose picture,
    // which puts the mouth in the same coordinates as mx and my.
    const double cx = x("nose") + mouth.attribute("cx").as_double(), cy = y("nose") + mouth.attribute("cy").as_double();
    const double rx = mouth.attribute("rx").as_double(), ry = mouth.attribute("ry").as_double();
    // The ellipse equation: below 1 is inside. With radii 10 and 5, a point 6 across and 3 down
    // from the centre gives 0.36 + 0.36 = 0.72.
    const double inside = std::pow((mx - cx) / rx, 2) + std::pow((my - cy) / ry, 2);
    EXPECT_LT(inside, 1) << "feeding point (" << mx << ", " << my << ") in the head picture, mouth at (" << cx << ", "
                         << cy << ")";
}

TEST_F(CatDescription, TheCatStaysClearOfTheSettingsButtonAndTheSpotsOfTheMouth) {
    // On the 512 x 384 stage: the cat about the centre of the bottom edge, its head above its seat.
    const Size body = size("body");
    // The position worked out below holds only for this alignment, where x counts from the stage's
    // middle and y from its bottom edge.
    EXPECT_STREQ(images["body"].attribute("alignh").value(), "c");
    EXPECT_STREQ(images["body"].attribute("alignv").value(), "b");
    // The seat is 1.05 body heights below the body picture's top. For a body 100 high with y 0
    // that is 384 - 100 + 105 = 389.
    const double catX = 256 + x("body"), seatY = 384 + y("body") - body.second + 1.05 * body.second;
    // The head's rest point is 1.15 body heights above the seat and 0.9 of the head picture lies
    // above it; a further quarter of the head's height is kept as allowance. A body of 100 and a
    // head of 80 give 389 - 115 - 20 - 72 = 182.
    const double catTop = seatY - 1.15 * body.second - 0.25 * size("head").second - 0.9 * size("head").second;
    EXPECT_LT(catX + size("head").first / 2, 512 - 60) << "right of the cat: the settings button";
    EXPECT_GT(catTop, 60);
    // The same 0.35 rule as in the feeding test, but with the head picture's height alone: 389 -
    // 100 + 28 = 317 in the example.
    const double mouthX = catX, mouthY = seatY - body.second + 0.35 * size("head").second;
    for (const auto& [id, r] : regions) {
        const double rx = r.attribute("x").as_double(), ry = r.attribute("y").as_double();
        const std::string h = r.attribute("alignh").value(), v = r.attribute("alignv").value();
        // Finds the left edge of a 40 x 40 spot; the regions carry no size, so 40 is fixed here.
        // Right-aligned with x -10 gives 512 - 10 - 40 = 462, centred with x 0 gives 236, and
        // anything else counts from the left edge.
        const double px = h == "r" ? 512 + rx - 40 : h == "c" ? 256 + rx - 20 : rx;
        const double py = v == "b" ? 384 + ry - 40 : v == "c" ? 192 + ry - 20 : ry;
        // Measured from the spot's centre, 20 in from its corner, which must be more than 60 from
        // the mouth.
        EXPECT_GT(std::hypot(px + 20 - mouthX, py + 20 - mouthY), 20 * 3) << id;
        EXPECT_GE(px, 0) << id;
        EXPECT_LE(px + 40, 512) << id;
        EXPECT_GE(py, 0) << id;
    }
}

}  // namespace
}  // namespace tools_test
