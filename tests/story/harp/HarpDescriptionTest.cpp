/*
 * Reads the screen description and its texture atlases and checks them against what the harp game
 * looks up by name, then checks the strings' layout by geometry. The fixture loads the description
 * before each test; textures reads an atlas on request, and imageOrder flattens the image sections
 * into one list of ids. The layout test works from picture sizes in the atlas and positions in the
 * description, so a change to either can make it fail. No sprite is built here, which means the
 * giant's place and angle are repeated as numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "kit/xml/XmlDocument.h"
#include "story/ShippedDescription.h"

// The harp game's description as built into the full edition: every item the game and the story base take,
// the giant's pictures after "pillow" (so he lies under it), hidden mascot parts, a paused chicken, the looped
// snoring, and five thin upright strings 20 to 26 units apart that stay clear of the giant's touch area.
namespace {

namespace fs = std::filesystem;

class HarpDescription : public storytest::ShippedDescription {
protected:
    void SetUp() override { load("12_steal_harp_screen.xml"); }
    // Maps each picture's name to its atlas entry. A file that fails to load gives an empty map,
    // so the callers' count checks fail with the missing names. The document is kept in the member
    // atlas, and another call loads over it; each test here calls this at most once.
    std::map<std::string, kit::XmlNode> textures(const std::string& atlasId) {
        std::map<std::string, kit::XmlNode> out;
        if (!atlas.loadFile(folder / "gfx" / atlases[atlasId])) return out;
        for (const auto& st : atlas.root().children("SubTexture")) out[st.attribute("name")] = st;
        return out;
    }
    // An atlas entry for a trimmed picture gives its untrimmed size in the frame attributes, and
    // that is the size the picture takes on screen. Entries without a frame fall back to the plain
    // size.
    static double size(const kit::XmlNode& st, const char* framed, const char* plain) {
        return std::stod(st.hasAttribute(framed) ? st.attribute(framed) : st.attribute(plain));
    }
    // Throws for an unknown id, so the caller asserts first that the picture exists.
    bool hidden(const std::string& id) { return images.at(id).attribute("hidden") == "true"; }
    // Keeps document order across all the images sections, so an index comparison tells which
    // picture comes later.
    std::vector<std::string> imageOrder() {
        std::vector<std::string> out;
        for (const auto& section : screen.children("images"))
            for (const auto& item : section.children()) out.push_back(item.attribute("id"));
        return out;
    }
    kit::XmlDocument atlas;
};

// Sixteen ids: four for the head and mouths and six for each side. HarpScene creates its pictures
// under the same names, so a renamed part has to change in both places.
std::vector<std::string> giantPictures() {
    std::vector<std::string> ids{"head", "mouth_open", "mouth_relaxed", "mouth_closed"};
    for (const char* side : {"left", "right"})
        for (const char* part : {"eye_brow_", "eye_white_", "eye_pupil_", "eye_shine_", "eye_lid_upper_",
                                 "eye_lid_lower_"})
            ids.push_back(std::string(part) + side);
    return ids;
}

TEST_P(HarpDescription, HoldsEveryItemTheGameAndTheStoryBaseNeed) {
    EXPECT_EQ(screen.attribute("id"), "steal_harp");
    EXPECT_EQ(screen.child("type").text(), "HarpScreen");
    std::vector<std::string> ids{"pillow", "harp_face", "harp_face_sing", "harp_base", "knots", "harp", "blanket",
                                 "night_sky", "ray", "settings_panel", "icon_snd_on", "icon_snd_off"};
    for (int k = 1; k <= 5; ++k) ids.push_back("string_" + std::to_string(k));
    for (const auto& id : giantPictures()) ids.push_back(id);
    for (const auto& id : ids) EXPECT_TRUE(images.count(id)) << id;
    for (const auto& id : giantPictures()) {
        // These pictures' coordinates are relative to the giant or an eye, so aligning them to the
        // screen would add an offset that does not belong there.
        EXPECT_FALSE(images[id].hasAttribute("alignh")) << id << ": a place inside the giant or an eye";
        EXPECT_FALSE(images[id].hasAttribute("alignv")) << id;
    }
    // Six colours with eight parts each, 48 pictures. A missing one stops the test here, before
    // hidden looks it up.
    for (const char* colour : {"pink", "purple", "green", "red", "yellow", "blue"})
        for (const char* part : {"_body", "_eyes_open", "_eyes_mid", "_blink", "_eyes_up", "_eyes_mid_up",
                                 "_mouth_smile", "_mouth_o"}) {
            const std::string id = std::string(colour) + part;
            ASSERT_TRUE(images.count(id)) << id;
            EXPECT_TRUE(hidden(id)) << id;
        }
    auto notes = textures("harp1");
    for (const char* t : {"note1", "note2", "star"}) EXPECT_TRUE(notes.count(t)) << t;
    std::vector<std::string> sounds_{"yawn", "snoring", "chicken", "pattering", "lifting", "left_behind", "music",
                                     "win"};
    for (int k = 1; k <= 5; ++k) {
        sounds_.push_back("string_" + std::to_string(k));
        sounds_.push_back("woken_" + std::to_string(k));
    }
    for (const auto& id : sounds_) EXPECT_TRUE(sounds.count(id)) << id;
    EXPECT_EQ(sounds["snoring"].attribute("looped"), "true");
    auto skeleton = screen.child("skeletons").child("skeleton");
    EXPECT_EQ(skeleton.attribute("id"), "chicken");
    EXPECT_EQ(skeleton.attribute("paused"), "true");
    ASSERT_TRUE(transitions.count("next_screen"));
    EXPECT_TRUE(transitions.count("main_menu"));
}

TEST_P(HarpDescription, TheGiantsPicturesComeAfterThePillow) {
    const auto order = imageOrder();
    // The pillow must be found first, because its position is the mark the other pictures are
    // compared with.
    const auto pillow = std::find(order.begin(), order.end(), "pillow");
    ASSERT_NE(pillow, order.end());
    for (const auto& id : giantPictures())
        EXPECT_GT(std::find(order.begin(), order.end(), id), pillow) << id;
}

// A screen size in the game's units. The giant's area moves with both measures, a string's
// rectangle with the height only.
struct Stage {
    double w, h;
};

TEST_P(HarpDescription, StringsStandThinUprightAndClearOfTheGiant) {
    auto tex = textures("harp_gfx");
    std::vector<double> xs;
    for (int k = 1; k <= 5; ++k) {
        const std::string id = "string_" + std::to_string(k);
        // Stops at a missing picture, since indexing the map would otherwise add an empty entry
        // with no size to read.
        ASSERT_TRUE(tex.count(id)) << id;
        const double w = size(tex[id], "frameWidth", "width"), h = size(tex[id], "frameHeight", "height");
        EXPECT_LE(w, 8) << id;
        // Together with the limit above, a string 8 wide has to be at least 64 high.
        EXPECT_GE(h, 8 * w) << id;
        EXPECT_FALSE(images[id].hasAttribute("alignh")) << id << ": the harp stands on the left";
        xs.push_back(std::stod(images[id].attribute("x")));
    }
    // Each difference must be positive as well, so the strings run from left to right in the order
    // of their numbers.
    for (std::size_t i = 1; i < xs.size(); ++i) {
        EXPECT_GE(xs[i] - xs[i - 1], 20) << i;
        EXPECT_LE(xs[i] - xs[i - 1], 26) << i;
    }
    // The giant's touch area: 215 x 230 at (-105, -460) in his space, turned by 45 degrees about
    // (W / 2 - 140, H + 120). No string's widened rectangle may overlap it (separated along one of the axes of
    // the rectangle or of the turned area).
    const double c = std::cos(std::numbers::pi / 4), sn = std::sin(std::numbers::pi / 4);
    // The narrowest screen brings the giant closest to the strings: at 384 wide he turns about x =
    // 192 - 140 = 52, and the area's left corner is at about 52 + 88.4 = 140.4.
    for (const Stage st : {Stage{480, 320}, Stage{512, 384}, Stage{480, 270}, Stage{609, 282}, Stage{640, 480},
                           Stage{384, 512}}) {
        std::vector<std::pair<double, double>> area;
        // Turns each corner by 45 degrees and then moves it. On 480 x 320 the turning point is
        // (100, 440), and the corner (-105, -230) goes to about (188.4, 203.1), the leftmost of
        // the four.
        for (const auto& [lx, ly] : {std::pair{-105.0, -460.0}, {110.0, -460.0}, {110.0, -230.0}, {-105.0, -230.0}})
            area.emplace_back(st.w / 2 - 140 + lx * c - ly * sn, st.h + 120 + lx * sn + ly * c);
        for (int k = 1; k <= 5; ++k) {
            const std::string id = "string_" + std::to_string(k);
            const double w = size(tex[id], "frameWidth", "width"), h = size(tex[id], "frameHeight", "height");
            // Nine units are added on either side: a string at x = 50 that is 6 wide covers 41 to
            // 65. Its y counts from the middle of the screen to the middle of the picture, so half
            // the height is taken off to get the top edge.
            const double x0 = xs[static_cast<std::size_t>(k - 1)] - 9, x1 = x0 + w + 18;
            const double y0 = st.h / 2 + std::stod(images[id].attribute("y")) - h / 2, y1 = y0 + h;
            const std::vector<std::pair<double, double>> rect{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            bool apart = false;
            // Two convex shapes are apart exactly when their projections on some edge normal do
            // not overlap. A rectangle has two such directions, so four axes settle it: the
            // screen's two for the string and the turned two for the giant.
            for (const auto& [ax, ay] : {std::pair{1.0, 0.0}, {0.0, 1.0}, {c, sn}, {-sn, c}}) {
                // The starting values lie far outside any projection on these screens, so the
                // first corner replaces both ends of the range.
                double rmin = 1e9, rmax = -1e9, amin = 1e9, amax = -1e9;
                for (const auto& [px, py] : rect) rmin = std::min(rmin, px * ax + py * ay), rmax = std::max(rmax, px * ax + py * ay);
                for (const auto& [px, py] : area) amin = std::min(amin, px * ax + py * ay), amax = std::max(amax, px * ax + py * ay);
                // One separating axis is enough. The comparison is strict, so shapes that merely
                // touch count as overlapping.
                apart = apart || rmax < amin || amax < rmin;
            }
            EXPECT_TRUE(apart) << id << " on " << st.w << " x " << st.h;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, HarpDescription, ::testing::Values("assets_android"));

}  // namespace
