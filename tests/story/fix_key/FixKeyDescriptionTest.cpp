#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kit/geom/Rectangle.h"
#include "kit/xml/XmlDocument.h"
#include "story/ShippedDescription.h"

// The key game's description as built into the full edition: every item the game and the story base take, the
// targets exactly over their pieces of the outline, the golden key over the outline and short of the key slide's
// end, the lock at the right edge, and start places apart from each other, from the key and from the settings
// button, inside the stage, on every stage size the matrix has.
namespace {

struct Frame {
    double w = 0, h = 0;
};

struct Stage {
    double w, h;
};
const Stage STAGES[] = {{512, 384}, {480, 270}, {609, 282}, {768, 1024}, {640, 480}};

class FixKeyDescription : public storytest::ShippedDescription {
protected:
    void SetUp() override { load("8_fix_key_screen.xml"); }
    std::map<std::string, Frame> frames(const std::string& atlasId) {
        std::map<std::string, Frame> out;
        kit::XmlDocument atlas;
        if (!atlas.loadFile(folder / "gfx" / atlases[atlasId])) return out;
        for (const auto& st : atlas.root().children("SubTexture")) {
            const bool framed = st.hasAttribute("frameWidth");
            out[st.attribute("name")] = {std::stod(st.attribute(framed ? "frameWidth" : "width")),
                                         std::stod(st.attribute(framed ? "frameHeight" : "height"))};
        }
        return out;
    }
    static double num(const kit::XmlNode& n, const char* attr) {
        auto v = n.attributeOpt(attr);
        return v ? std::stod(*v) : 0;
    }
    // Where the screen base puts the picture on a stage (no width, height, pivot or scale in these items).
    kit::Rectangle bounds(const std::string& id, const Stage& s) {
        const auto& n = images.at(id);
        const Frame f = frames(n.attribute("atlas"))[n.attribute("asset")];
        double x = num(n, "x"), y = num(n, "y");
        const std::string h = n.attribute("alignh"), v = n.attribute("alignv");
        if (h == "c") x += s.w / 2 - f.w / 2;
        if (h == "r") x += s.w - f.w;
        if (v == "c") y += s.h / 2 - f.h / 2;
        if (v == "b") y += s.h - f.h;
        return {x, y, f.w, f.h};
    }
    kit::Rectangle button(const std::string& id, const Stage& s) {
        const auto& n = buttons.at(id);
        const Frame f = frames(n.attribute("atlas"))[n.text()];
        double x = num(n, "x");
        if (n.attribute("alignh") == "r") x += s.w - f.w;
        return {x, num(n, "y"), f.w, f.h};
    }
    static bool overlap(const kit::Rectangle& a, const kit::Rectangle& b, double gap = 0) {
        return a.x < b.x + b.width + gap && b.x < a.x + a.width + gap && a.y < b.y + b.height + gap &&
               b.y < a.y + a.height + gap;
    }
    static std::string n(int i) { return std::to_string(i); }
};

TEST_P(FixKeyDescription, HoldsEveryItemTheGameAndTheStoryBaseTake) {
    EXPECT_EQ(screen.attribute("id"), "fix_key");
    EXPECT_EQ(screen.child("type").text(), "FixKeyScreen");
    ASSERT_TRUE(atlases.count("gfx"));
    EXPECT_TRUE(frames("gfx").count("star"));
    std::vector<std::string> ids = {"key_shape", "golden_key", "golden_key_turned", "lock_front", "lock_back"};
    for (int i = 1; i <= 6; ++i)
        for (const char* prefix : {"part_", "shadow_", "target_"}) ids.push_back(prefix + n(i));
    for (const auto& id : ids) {
        ASSERT_TRUE(images.count(id)) << id;
        const auto& item = images.at(id);
        EXPECT_TRUE(frames(item.attribute("atlas")).count(item.attribute("asset"))) << id;
        EXPECT_FALSE(item.hasAttribute("w") || item.hasAttribute("h") || item.hasAttribute("scale")) << id;
    }
    for (const char* id : {"golden_key", "golden_key_turned"}) EXPECT_EQ(images.at(id).attribute("hidden"), "true") << id;
    for (const char* id : {"music", "win", "pick", "drop", "slot", "complete", "unlock", "worried1", "worried2",
                           "worried3", "worried4"})
        EXPECT_TRUE(sounds.count(id)) << id;
    EXPECT_NE(sounds.at("unlock").attribute("looped"), "true");  // the completion waits for its end
    EXPECT_EQ(sounds.at("music").attribute("looped"), "true");
    ASSERT_TRUE(transitions.count("next_screen"));
    EXPECT_FALSE(transitions.at("next_screen").attribute("target").empty());
    EXPECT_EQ(transitions.at("main_menu").attribute("target"), "main_menu");
    for (const char* id : {"settings", "btn_home", "btn_replay", "btn_close", "lightbox_home", "lightbox_replay",
                           "lightbox_next"})
        EXPECT_TRUE(buttons.count(id)) << id;
    for (const char* id : {"night_sky", "ray", "icon_snd_on", "icon_snd_off", "settings_panel", "lb_blue_body"})
        EXPECT_TRUE(images.count(id)) << id;
}

TEST_P(FixKeyDescription, TargetsLieExactlyOverTheirPiecesOfTheOutline) {
    for (const auto& s : STAGES) {
        const kit::Rectangle shape = bounds("key_shape", s);
        for (int i = 1; i <= 6; ++i) {
            const kit::Rectangle t = bounds("target_" + n(i), s);
            // The target shows the piece's own picture, so a snapped piece covers the target's box exactly.
            EXPECT_EQ(images.at("target_" + n(i)).attribute("asset"), images.at("part_" + n(i)).attribute("asset"));
            EXPECT_GE(t.x, shape.x - 3) << i;
            EXPECT_LE(t.x + t.width, shape.x + shape.width + 3) << i;
            EXPECT_GE(t.y, shape.y - 3) << i;
            EXPECT_LE(t.y + t.height, shape.y + shape.height + 3) << i;
        }
        // Two pieces whose targets lie far apart: a drop on the other's place is a miss (tolerance: full size + 6).
        const kit::Rectangle t1 = bounds("target_1", s), t6 = bounds("target_6", s);
        EXPECT_GT(std::abs(t1.x - t6.x), t1.width + 6);
    }
}

TEST_P(FixKeyDescription, TheGoldenKeyLiesOverTheOutlineAndSlidesIntoTheLockAtTheRightEdge) {
    for (const auto& s : STAGES) {
        const kit::Rectangle shape = bounds("key_shape", s), gold = bounds("golden_key", s);
        const kit::Rectangle turned = bounds("golden_key_turned", s);
        EXPECT_DOUBLE_EQ(gold.x, shape.x) << s.w;
        EXPECT_DOUBLE_EQ(gold.y, shape.y) << s.w;
        EXPECT_DOUBLE_EQ(turned.y, gold.y) << s.w;
        EXPECT_LT(gold.x, s.w - 275) << s.w;
        EXPECT_GE(gold.x, 0) << s.w;
        const double tip = s.w - 275 + gold.width;  // the key's right end once it is in the lock
        const kit::Rectangle back = bounds("lock_back", s), front = bounds("lock_front", s);
        EXPECT_LE(back.x + back.width, s.w) << s.w;
        EXPECT_LE(front.x + front.width, s.w) << s.w;
        EXPECT_LT(front.x, tip) << "the front covers the key's tip, " << s.w;
        EXPECT_GT(front.x + front.width, tip) << s.w;
        EXPECT_LE(back.x, front.x) << s.w;
        // The lock stands across the key's middle line, inside the stage.
        const double mid = gold.y + gold.height / 2;
        EXPECT_LT(front.y, mid) << s.w;
        EXPECT_GT(front.y + front.height, mid) << s.w;
        EXPECT_GE(back.y, 0) << s.w;
        EXPECT_LE(back.y + back.height, s.h) << s.w;
    }
}

TEST_P(FixKeyDescription, PiecesWaitApartInsideTheStageAndAwayFromTheSettingsButton) {
    for (const auto& s : STAGES) {
        const kit::Rectangle shape = bounds("key_shape", s), settings = button("settings", s);
        std::vector<kit::Rectangle> starts;
        for (int i = 1; i <= 6; ++i) {
            kit::Rectangle r = bounds("part_" + n(i), s);
            r.width += 6;  // with the shadow
            r.height += 6;
            EXPECT_GE(r.x, 0) << i << " on " << s.w << "x" << s.h;
            EXPECT_GE(r.y, 0) << i << " on " << s.w << "x" << s.h;
            EXPECT_LE(r.x + r.width, s.w) << i << " on " << s.w << "x" << s.h;
            EXPECT_LE(r.y + r.height, s.h) << i << " on " << s.w << "x" << s.h;
            EXPECT_FALSE(overlap(r, shape, 4)) << i << " on " << s.w << "x" << s.h;
            EXPECT_FALSE(overlap(r, settings, 4)) << i << " on " << s.w << "x" << s.h;
            for (std::size_t j = 0; j < starts.size(); ++j)
                EXPECT_FALSE(overlap(r, starts[j], 4)) << i << " and " << j + 1 << " on " << s.w << "x" << s.h;
            starts.push_back(r);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, FixKeyDescription, ::testing::Values("assets_android"));

}  // namespace
