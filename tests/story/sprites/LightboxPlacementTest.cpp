#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kit/geom/Rectangle.h"
#include "kit/xml/XmlDocument.h"

// The reward lightbox's and the panels' items in each shipped description, placed on stages of several sizes the
// way the screen base places items: the sky covers the stage, the star stands at its centre and the three buttons
// keep to the bottom edge, home and next at the same distance from the side edges, replay at the centre; the
// settings and confirmation panels open at the stage centre with their items where they are on a 512 x 384 stage;
// the Lite end screen keeps its giant with the lower cloud.
namespace {

namespace fs = std::filesystem;

struct Stage {
    double w, h;
};
constexpr Stage STAGES[] = {{512, 384}, {683, 384}, {641, 400}, {800, 450}};
constexpr const char* GAMES[] = {"1_plant_bean_screen.xml", "2_water_bean_screen.xml", "3_grow_bean_screen.xml",
                                 "4_climb_beanstalk_screen.xml", "5_heal_bird_screen.xml"};

class LightboxPlacement : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        folder = fs::path(POMKINS_BINARY_DIR) / "apps" / "assets_android_lite";
        const fs::path file = folder / "screen_xml" / GetParam();
        if (!fs::is_regular_file(file)) GTEST_SKIP() << file << " is not built";
        ASSERT_TRUE(doc.loadFile(file)) << file;
        for (const auto& section : doc.root().children())
            for (const auto& item : section.children()) {
                const std::string s = section.name();
                if (s == "textures") atlases[item.attribute("id")] = item.text();
                else if (s == "images" || s == "btns") items[item.attribute("id")] = item;
            }
    }
    // The picture's size in stage units: a button's texture bears the button's text as its name.
    kit::Rectangle frameOf(const kit::XmlNode& n) {
        kit::XmlDocument atlas;
        const std::string asset = n.hasAttribute("asset") ? n.attribute("asset") : n.text();
        if (!atlas.loadFile(folder / "gfx" / atlases[n.attribute("atlas")])) return {};
        for (const auto& st : atlas.root().children("SubTexture"))
            if (st.attribute("name") == asset) return {0, 0, std::stod(st.attribute("width")), std::stod(st.attribute("height"))};
        return {};
    }
    static double length(const kit::XmlNode& n, const char* attr, double whole) {
        auto v = n.attributeOpt(attr);
        if (!v) return 0;
        const double d = std::stod(*v);
        return !v->empty() && v->back() == '%' ? d / 100 * whole : d;
    }
    // Where the item stands on the stage (no pivot, rotation or scale among these items).
    kit::Rectangle bounds(const std::string& id, Stage s) {
        const auto& n = items.at(id);
        kit::Rectangle f = frameOf(n);
        const double w = length(n, "w", s.w), h = length(n, "h", s.h);
        const double bw = w ? w : f.width, bh = h ? h : f.height;
        double x = length(n, "x", s.w), y = length(n, "y", s.h);
        const std::string ah = n.attribute("alignh"), av = n.attribute("alignv");
        x += ah == "r" ? s.w - bw : ah == "c" ? s.w / 2 - bw / 2 : 0;
        y += av == "b" ? s.h - bh : av == "c" ? s.h / 2 - bh / 2 : 0;
        return {x, y, bw, bh};
    }

    // The settings panel, and the confirmation panel where the description has one.
    void checkPanels() {
        std::vector<std::pair<const char*, std::vector<const char*>>> panels = {
            {"settings_panel", {"btn_home", "icon_snd_on", "icon_snd_off", "btn_replay", "btn_close"}}};
        if (items.count("confirmation_panel"))
            panels.push_back({"confirmation_panel", {"btn_yes", "btn_no", "label_en", "label_ar", "label_tr"}});
        constexpr Stage SMALL = STAGES[0];
        for (const auto& [panel, parts] : panels)
            for (const Stage s : STAGES) {
                SCOPED_TRACE(std::string(panel) + " on " + std::to_string(int(s.w)) + " x " + std::to_string(int(s.h)));
                const auto p = bounds(panel, s), p0 = bounds(panel, SMALL);
                EXPECT_NEAR(p.x + p.width / 2, s.w / 2, 0.5);
                EXPECT_NEAR(p.y + p.height / 2, s.h / 2, 0.5);
                for (const char* id : parts) {
                    const auto b = bounds(id, s), b0 = bounds(id, SMALL);
                    EXPECT_NEAR(b.x - p.x, b0.x - p0.x, 1e-6) << id;
                    EXPECT_NEAR(b.y - p.y, b0.y - p0.y, 1e-6) << id;
                }
            }
    }

    fs::path folder;
    kit::XmlDocument doc;
    std::map<std::string, std::string> atlases;
    std::map<std::string, kit::XmlNode> items;
};

TEST_P(LightboxPlacement, KeepsToTheCentreAndTheEdgesOfEveryStage) {
    for (const Stage s : STAGES) {
        SCOPED_TRACE(std::to_string(int(s.w)) + " x " + std::to_string(int(s.h)));
        const auto sky = bounds("night_sky", s);
        EXPECT_LE(sky.x, 0);
        EXPECT_LE(sky.y, 0);
        EXPECT_GE(sky.x + sky.width, s.w);
        EXPECT_GE(sky.y + sky.height, s.h);
        for (const char* id : {"lightbox_bg_circle", "icon_filled", "icon_shape"}) {
            const auto b = bounds(id, s);
            EXPECT_NEAR(b.x + b.width / 2, s.w / 2, 0.5) << id;
            EXPECT_NEAR(b.y + b.height / 2, s.h / 2, 0.5) << id;
        }
        const auto home = bounds("lightbox_home", s), replay = bounds("lightbox_replay", s),
                   next = bounds("lightbox_next", s);
        EXPECT_NEAR(replay.x + replay.width / 2, s.w / 2, 0.5);
        EXPECT_NEAR(home.x, s.w - (next.x + next.width), 0.5);
        for (const auto& b : {home, replay, next}) {
            EXPECT_GE(b.x, 0);
            EXPECT_LE(b.x + b.width, s.w);
            EXPECT_GT(b.y, s.h * 0.75);
            EXPECT_LE(b.y + b.height, s.h);
        }
        for (int k = 1; k <= 9; ++k) {
            const auto c = bounds("lb_cloud" + std::to_string(k), s);
            EXPECT_LT(c.x, s.w) << k;
            EXPECT_GT(c.x + c.width, 0) << k;
            EXPECT_LT(c.y, s.h) << k;
        }
    }
}

TEST_P(LightboxPlacement, PanelsOpenAtTheStageCentreInOnePiece) { checkPanels(); }

INSTANTIATE_TEST_SUITE_P(Games, LightboxPlacement, ::testing::ValuesIn(GAMES));

// The menu has no lightbox, but both panels.
class PanelPlacement : public LightboxPlacement {};
TEST_P(PanelPlacement, PanelsOpenAtTheStageCentreInOnePiece) {
    ASSERT_TRUE(items.count("confirmation_panel"));
    checkPanels();
}
INSTANTIATE_TEST_SUITE_P(Menu, PanelPlacement, ::testing::Values("main_menu.xml"));

}  // namespace

// The Lite end screen: the giant and his fingers stay with the lower cloud on a taller stage, so the cloud still
// hides the giant's lower edge and the fingers still grip it.
class EndPlacement : public LightboxPlacement {};
TEST_P(EndPlacement, TheGiantStaysBehindTheLowerCloud) {
    const Stage small = STAGES[0];
    const double top0 = bounds("cloud_1", small).y;
    for (const Stage s : STAGES) {
        SCOPED_TRACE(std::to_string(int(s.w)) + " x " + std::to_string(int(s.h)));
        const double top = bounds("cloud_1", s).y;
        for (const char* id : {"giant", "fingers", "rear_finger"}) {
            EXPECT_NEAR(bounds(id, s).bottom() - top, bounds(id, small).bottom() - top0, 1e-6) << id;
            EXPECT_NEAR(bounds(id, s).x - s.w / 2, bounds(id, small).x - small.w / 2, 1e-6) << id;
        }
        EXPECT_GT(bounds("giant", s).bottom(), top);
    }
}
INSTANTIATE_TEST_SUITE_P(Lite, EndPlacement, ::testing::Values("end_screen.xml"));
