/*
 * Checks a screen description by arithmetic alone: nothing is drawn or played. Sizes come from the
 * atlas descriptions and positions from the image entries, and bounds joins the two into
 * rectangles on the stage. Those rectangles are then held against the paths in TunnelData, first
 * to see that holes and cavities lie at the paths' ends, then to see that the can's splash can get
 * to each hole. The same description is loaded afresh for each edition's folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include "kit/geom/Rectangle.h"
#include "kit/xml/XmlDocument.h"
#include "story/ShippedDescription.h"
#include "story/sprites/water/TunnelData.h"

// The watering game's description as built into each edition, checked for what makes the game playable: every
// item the game and the story base take, tunnels, holes and beans where the paths are, and a stream that can
// settle. Places are worked out on the 512 x 384 stage the way the screen base places items.
namespace {

namespace fs = std::filesystem;
// Only the width is needed: bounds centres pictures on it, and the last test ends the finger's
// range at it.
constexpr double W = 512;

struct Frame {
    double w = 0, h = 0;
};

class WaterDescription : public storytest::ShippedDescription {
protected:
    void SetUp() override { load("2_water_bean_screen.xml"); }
    // The picture sizes of an atlas (stage units, from its plain description).
    std::map<std::string, Frame> frames(const std::string& atlasId) {
        std::map<std::string, Frame> out;
        kit::XmlDocument atlas;
        // An atlas that does not load gives an empty map, so a count in it is 0 and a size read
        // through [] is 0 x 0.
        if (!atlas.loadFile(folder / "gfx" / atlases[atlasId])) return out;
        for (const auto& st : atlas.root().children("SubTexture")) {
            // A trimmed picture carries its untrimmed size in frameWidth and frameHeight, and that
            // is the size it is placed by: with width 40 and frameWidth 64 it counts as 64 wide.
            // The test looks for frameWidth only, so the two must come together.
            const bool framed = st.hasAttribute("frameWidth");
            out[st.attribute("name")] = {std::stod(st.attribute(framed ? "frameWidth" : "width")),
                                         std::stod(st.attribute(framed ? "frameHeight" : "height"))};
        }
        return out;
    }
    // An unknown image id throws from at, while an asset missing from its atlas gives 0 x 0, which
    // the first test catches by asking for a width above 0.
    Frame frameOf(const std::string& imageId) {
        const auto& n = images.at(imageId);
        return frames(n.attribute("atlas"))[n.attribute("asset")];
    }
    // An absent attribute gives the fallback, but a value that does not begin with a number makes
    // stod throw, so it is not taken for 0.
    static double num(const kit::XmlNode& n, const char* attr, double fallback = 0) {
        auto v = n.attributeOpt(attr);
        return v ? std::stod(*v) : fallback;
    }
    // The picture's bounds on the stage (no rotation or scale in this description).
    kit::Rectangle bounds(const std::string& imageId) {
        const auto& n = images.at(imageId);
        Frame f = frameOf(imageId);
        double x = num(n, "x"), y = num(n, "y");
        // With alignh c, x is an offset from the centred place: a picture 100 wide with x 6 gets 6
        // + 256 - 50 = 212. No other alignment is worked out here, so y is taken as it stands.
        if (n.attribute("alignh") == "c") x += W / 2 - f.w / 2;
        // Pivots are fractions of the picture's size, and x and y place the pivot. On the picture
        // 100 wide, a pivotx of 0.5 moves the left edge another 50 to the left.
        double px = num(n, "pivotx") * f.w, py = num(n, "pivoty") * f.h;
        return {x - px, y - py, f.w, f.h};
    }

};

TEST_P(WaterDescription, HoldsEveryItemTheGameAndTheStoryBaseTake) {
    EXPECT_EQ(screen.attribute("id"), "water_beans");
    EXPECT_EQ(screen.attribute("layout"), "false");
    EXPECT_EQ(screen.child("type").text(), "WaterBeanScreen");
    std::vector<std::string> pictures = {"tunnels", "grass", "watering_can", "can_shadow"};
    for (int k = 1; k <= 5; ++k)
        for (const char* p : {"tunnel_", "water_", "earth_", "bean_water_", "hole_", "bean_", "face_", "giggle_", "sing_"})
            pictures.push_back(p + std::to_string(k));
    for (const char* c : {"green", "pink", "yellow", "red", "purple", "blue"})
        for (const char* p : {"_body", "_eyes_open", "_eyes_mid", "_blink", "_eyes_up", "_eyes_mid_up", "_mouth_smile",
                              "_mouth_o"})
            pictures.push_back(std::string("lb_") + c + p);
    for (const char* p : {"night_sky", "ray", "lightbox_bg_circle", "icon_filled", "icon_shape", "settings_panel",
                          "icon_snd_on", "icon_snd_off"})
        pictures.push_back(p);
    for (int k = 1; k <= 9; ++k) pictures.push_back("lb_cloud" + std::to_string(k));
    for (const auto& id : pictures) {
        // Stops at the first missing picture, because frameOf would throw on it and the [] lookups
        // further down count on the entry being there.
        ASSERT_TRUE(images.count(id)) << id;
        EXPECT_GT(frameOf(id).w, 0) << id << ": its texture is in its atlas";
    }
    for (int k = 1; k <= 5; ++k) {
        const std::string n = std::to_string(k);
        // The cavity's water starts unseen because the tunnel raises its alpha to 1 once it is
        // full. The comparison is of text, so 0.0 would fail.
        EXPECT_EQ(images["bean_water_" + n].attribute("alpha"), "0");
        EXPECT_EQ(images["giggle_" + n].attribute("hidden"), "true");
        EXPECT_EQ(images["sing_" + n].attribute("hidden"), "true");
        EXPECT_NE(images["face_" + n].attribute("hidden"), "true");
        for (const char* face : {"face_", "giggle_", "sing_"}) {
            EXPECT_FALSE(images[face + n].hasAttribute("alignh")) << face << n;
            EXPECT_FALSE(images[face + n].hasAttribute("alignv")) << face << n;
        }
    }
    for (const char* a : {"spout", "splash"}) {
        ASSERT_TRUE(anims.count(a)) << a;
        EXPECT_EQ(anims[a].attribute("hidden"), "true") << a;
        EXPECT_EQ(anims[a].attribute("paused"), "true") << a;
    }
    EXPECT_TRUE(frames("gfx").count("star"));
    EXPECT_TRUE(frames("lightbox").count("star"));

    std::vector<std::string> needed = {"music", "win", "water_drain", "water_loop"};
    for (int k = 1; k <= 8; ++k) needed.push_back("giggle" + std::to_string(k));
    for (int k = 1; k <= 4; ++k) needed.push_back("replenished_" + std::to_string(k));
    for (int k = 1; k <= 5; ++k) needed.push_back("bean_" + std::to_string(k));
    for (int k = 1; k <= 4; ++k) needed.push_back("glug_" + std::to_string(k));
    for (const auto& id : needed) {
        ASSERT_TRUE(sounds.count(id)) << id;
        // An entry's text is a file name under audio. The file has to exist, but its contents are
        // not read.
        EXPECT_TRUE(fs::is_regular_file(folder / "audio" / sounds[id].text())) << id;
    }
    EXPECT_EQ(sounds["music"].attribute("looped"), "true");
    EXPECT_EQ(sounds["music"].attribute("autoplay"), "true");
    EXPECT_FALSE(sounds["music"].hasAttribute("music"));
    EXPECT_EQ(sounds["water_loop"].attribute("looped"), "true");
    EXPECT_NE(sounds["water_loop"].attribute("autoplay"), "true");

    for (const char* b : {"settings", "btn_home", "btn_replay", "btn_close", "lightbox_home", "lightbox_replay",
                          "lightbox_next"})
        EXPECT_TRUE(buttons.count(b)) << b;
    ASSERT_TRUE(transitions.count("next_screen"));
    EXPECT_EQ(transitions["next_screen"].attribute("target"), "grow_bean");
    ASSERT_TRUE(transitions.count("main_menu"));
    EXPECT_EQ(transitions["main_menu"].attribute("target"), "main_menu");
}

TEST_P(WaterDescription, HolesSitOverThePathsAndBeansInTheirCavities) {
    const kit::Rectangle tunnels = bounds("tunnels");
    const Frame full = frameOf("tunnels");
    EXPECT_GE(full.w, 453);
    EXPECT_GE(full.h, 217);
    // TunnelData counts from 0, the picture names from 1.
    for (int id = 0; id < 5; ++id) {
        const std::string k = std::to_string(id + 1);
        SCOPED_TRACE(k);
        const auto path = *story::TunnelData::getTunnelData(id);
        // The hit test measures from the tunnel shape's left edge; the path from the full picture's.
        EXPECT_NEAR(bounds("tunnel_" + k).x, tunnels.x, 1e-9);
        kit::Rectangle hole = bounds("hole_" + k);
        // Path points are measured from the full picture's corner, so adding the tunnels' x and y
        // puts them on the stage. Across, half a unit is allowed, since pouring is judged by x;
        // downwards, 6 units will do.
        EXPECT_NEAR(hole.x + hole.width / 2, tunnels.x + path.front().x, 0.5);
        EXPECT_NEAR(hole.y + hole.height / 2, tunnels.y + path.front().y, 6);
        kit::Rectangle cavity = bounds("bean_water_" + k);
        kit::Rectangle bean = bounds("bean_" + k);
        const kit::Point end{tunnels.x + path.back().x, tunnels.y + path.back().y};
        EXPECT_TRUE(cavity.contains(end)) << "the path ends in its cavity";
        EXPECT_NEAR(bean.x + bean.width / 2, cavity.x + cavity.width / 2, 0.5);
        EXPECT_NEAR(bean.y + bean.height / 2, cavity.y + cavity.height / 2, 0.5);
    }
}

TEST_P(WaterDescription, TheCanReachesEveryHoleAndItsStreamSettlesAboveTheGrass) {
    const kit::Rectangle can = bounds("watering_can");
    const double restY = can.y + can.height / 2;
    const double splashY = num(anims["splash"], "y");
    const Frame spout = frames("gfx")["spout_0001"];
    EXPECT_GT(spout.h, 22) << "shorter stream frames make the stream's height run away";
    EXPECT_LT(restY, splashY) << "the can rests above the grass";
    // The stream's vertical scale at rest: the fixed point of the placement's feedback.
    double sy = 1;
    // Each step feeds the last scale back in, multiplied by 22 / spout.h. With splashY 45 below
    // restY and frames 44 high, sy goes 1, 1.5, 1.75, 1.875 and on toward (45 - 1) / (44 - 22) =
    // 2.
    for (int i = 0; i < 200; ++i) sy = (splashY + 10 - (restY - 11 + 22 * (1 - sy))) / spout.h;
    EXPECT_GT(sy, 0);
    // One more step must give the same scale. A frame height barely over 22 converges too slowly
    // for this: at 23, about 0.00014 of the first error is still left after 200 steps.
    EXPECT_NEAR((splashY + 10 - (restY - 11 + 22 * (1 - sy))) / spout.h, sy, 1e-9);
    // With the finger on the can's centre, the splash is 92 units toward the middle of the stage.
    const kit::Rectangle tunnels = bounds("tunnels");
    for (int id = 0; id < 5; ++id) {
        const double hole = tunnels.x + story::TunnelData::getTunnelData(id)->front().x;
        bool reachable = false;
        // The can's centre stops a quarter of its width from either side. For a can 96 wide, fx
        // runs from 24 to 488 and the splash covers 116 to 396, so holes between 96 and 416 can be
        // watered.
        for (double fx = can.width / 4; fx <= W - can.width / 4; fx += 0.5) {
            const double splash = fx + (fx < W / 2 ? 92 : -92);
            if (std::abs(splash - hole) < 20) reachable = true;
        }
        EXPECT_TRUE(reachable) << id;
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, WaterDescription, ::testing::Values("assets_android_lite", "assets_android"));

}  // namespace
