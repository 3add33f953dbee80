/*
 * Checks the shipped description as plain data, without building a screen. SetUp lets the base
 * class load the file and then adds the regions to the item maps; the tests look items up in those
 * maps by id and compare their attributes. Where a test needs a drawn size or the names of frames,
 * textures() opens the atlas that an item names and returns its entries by texture name.
 */
#include <gtest/gtest.h>

#include <list>
#include <map>
#include <string>
#include <vector>

#include "kit/xml/XmlDocument.h"
#include "story/ShippedDescription.h"

// The castle game's description as built into the full edition: every item the game and the story base take,
// with the kinds and flags the game relies on, the fog template's form, and the small birds' frames apart from
// every other texture.
namespace {

class RevealCastleDescription : public storytest::ShippedDescription {
protected:
    void SetUp() override {
        load("6_reveal_castle_screen.xml");
        // A skip inside load() leaves only load(), so SetUp has to ask for it before it reads the
        // description.
        if (IsSkipped()) return;
        for (const auto& section : screen.children("regions"))
            for (const auto& item : section.children()) regions[item.attribute("id")] = item;
    }
    // The nodes point into their document, which the fixture keeps for the test's life.
    std::map<std::string, kit::XmlNode> textures(const std::string& atlasId) {
        std::map<std::string, kit::XmlNode> out;
        kit::XmlDocument& doc = atlasDocs.emplace_back();
        // An atlas that does not load gives an empty map, so the callers' count checks fail with a
        // message rather than on a bad node.
        if (!doc.loadFile(folder / "gfx" / atlases[atlasId])) return out;
        for (const auto& st : doc.root().children("SubTexture")) out[st.attribute("name")] = st;
        return out;
    }
    // A texture's drawn size: its frame when the packer trimmed it.
    static double size(const kit::XmlNode& st, const char* plain, const char* framed) {
        // std::stod throws on text that is no number, so a texture without a frame must carry the
        // plain attribute.
        return std::stod(st.hasAttribute(framed) ? st.attribute(framed) : st.attribute(plain));
    }
    // The text "<missing>" sets an absent item apart from an item with an empty attribute, and it
    // shows up in the failure message. It also satisfies an inequality, so the presence of the
    // items rests on the first test.
    std::string attr(const std::map<std::string, kit::XmlNode>& items, const std::string& id, const char* name) {
        auto it = items.find(id);
        return it == items.end() ? "<missing>" : it->second.attribute(name);
    }
    // The count runs on through every "images" section in document order: after a first section of
    // five items, the first item of the second has index 5. An unknown id gives -1.
    int imageIndex(const std::string& id) {
        int i = 0;
        for (const auto& section : screen.children("images"))
            for (const auto& item : section.children()) {
                if (item.attribute("id") == id) return i;
                ++i;
            }
        return -1;
    }
    std::map<std::string, kit::XmlNode> regions;
    // A list, because adding an atlas does not move the documents already in it; nodes handed out
    // by earlier calls of textures() stay usable while a test opens another atlas.
    std::list<kit::XmlDocument> atlasDocs;
};

TEST_P(RevealCastleDescription, NamesTheScreenClassAndHoldsEveryItemOfTheGame) {
    EXPECT_EQ(screen.attribute("id"), "reveal_castle");
    EXPECT_EQ(screen.attribute("layout"), "false");
    EXPECT_EQ(screen.child("type").text(), "RevealCastleScreen");
    for (const char* id : {"castle", "light", "glow", "fg", "fog", "bird_body", "wing_r", "wing_l"})
        EXPECT_TRUE(images.count(id)) << id;
    for (int k = 1; k <= 15; ++k) EXPECT_TRUE(anims.count("bird" + std::to_string(k))) << k;
    ASSERT_TRUE(regions.count("castle_hit"));
    for (const char* id : {"small_1", "small_2", "small_3", "big_1", "big_2", "big_3", "reveal", "bird_fly",
                           "bg_birds", "bg_wind", "music", "win"})
        EXPECT_TRUE(sounds.count(id)) << id;
    for (const char* id : {"next_screen", "main_menu"}) EXPECT_TRUE(transitions.count(id)) << id;
    for (const char* id : {"settings", "btn_home", "btn_replay", "btn_close", "lightbox_home", "lightbox_replay",
                           "lightbox_next"})
        EXPECT_TRUE(buttons.count(id)) << id;
    // The stars are looked for as texture names in the atlases, not as items of the description.
    EXPECT_TRUE(textures("gfx2").count("star")) << "the bursts' star";
    EXPECT_TRUE(textures("lightbox").count("star")) << "the lightbox's star";
}

TEST_P(RevealCastleDescription, GivesThePicturesTheFlagsTheGameRelyOn) {
    EXPECT_EQ(attr(images, "light", "alpha"), "0");
    EXPECT_EQ(attr(images, "light", "pivotx"), "0.5");
    EXPECT_EQ(attr(images, "light", "pivoty"), "0.5");
    // An absent item or an empty scale makes std::stod throw, which also fails the test.
    const double start = std::stod(attr(images, "light", "scale"));
    EXPECT_GT(start, 0);
    EXPECT_LT(start, 1) << "the rays grow to scale 1";
    EXPECT_EQ(attr(images, "glow", "alpha"), "0");
    for (const char* id : {"castle", "light", "glow"}) EXPECT_LT(imageIndex(id), imageIndex("fg")) << id;
    // The wings turn about their shoulders, not their corners.
    for (const char* id : {"wing_r", "wing_l"}) {
        EXPECT_NE(attr(images, id, "pivotx"), "") << id;
        EXPECT_NE(attr(images, id, "pivoty"), "") << id;
    }
}

TEST_P(RevealCastleDescription, DescribesTheFogTemplateCentredOnItsOriginAndNotBuilt) {
    const auto& fog = images.at("fog");
    EXPECT_EQ(fog.attribute("load"), "false");
    EXPECT_EQ(fog.attribute("x"), "0");
    EXPECT_EQ(fog.attribute("y"), "0");
    EXPECT_EQ(fog.attribute("pivotx"), "0.5");
    EXPECT_EQ(fog.attribute("pivoty"), "0.5");
    for (const char* a : {"alignh", "alignv"}) {
        // Only an absent, left or top alignment is accepted, to go with the x and y of 0 checked
        // above.
        const std::string v = fog.attribute(a);
        EXPECT_TRUE(v.empty() || v == "l" || v == "t") << a << "=" << v;
    }
    auto tex = textures(fog.attribute("atlas"));
    ASSERT_TRUE(tex.count(fog.attribute("asset")));
    const double w = size(tex.at(fog.attribute("asset")), "width", "frameWidth");
    const double h = size(tex.at(fog.attribute("asset")), "height", "frameHeight");
    // The ranges leave room for redrawn art. The screen test reckons with a puff of 72 x 54, which
    // lies inside both.
    EXPECT_GE(w, 60);
    EXPECT_LE(w, 80);
    EXPECT_GE(h, 45);
    EXPECT_LE(h, 60);
}

TEST_P(RevealCastleDescription, HidesTheSmallBirdsAndKeepsTheirFramesApart) {
    const std::string prefix = attr(anims, "bird1", "texture_id");
    // Each name starts with an empty prefix, so without this stop the frame count below would take
    // in the whole atlas.
    ASSERT_FALSE(prefix.empty());
    for (int k = 1; k <= 15; ++k) {
        const std::string id = "bird" + std::to_string(k);
        EXPECT_EQ(attr(anims, id, "hidden"), "true") << id;
        // Either spelling of the loop flag is accepted.
        EXPECT_TRUE(attr(anims, id, "looped") == "true" || attr(anims, id, "loop") == "true") << id;
        EXPECT_EQ(attr(anims, id, "texture_id"), prefix) << id;
    }
    int frames = 0;
    for (const auto& [name, node] : textures(attr(anims, "bird1", "atlas")))
        if (name.rfind(prefix, 0) == 0) ++frames;
    EXPECT_GE(frames, 2);
    for (const auto& [id, image] : images)
        EXPECT_NE(image.attribute("asset").rfind(prefix, 0), 0u) << id << " would join the flock's frames";
}

TEST_P(RevealCastleDescription, KeepsTheCastlesHitAreaQuietAndSmallerThanTheCastle) {
    const auto& hit = regions.at("castle_hit");
    EXPECT_EQ(hit.attribute("callback"), "");
    EXPECT_EQ(hit.attribute("press"), "");
    const double w = std::stod(hit.attribute("w")), h = std::stod(hit.attribute("h"));
    auto tex = textures(attr(images, "castle", "atlas"));
    ASSERT_TRUE(tex.count(attr(images, "castle", "asset")));
    const auto& castle = tex.at(attr(images, "castle", "asset"));
    EXPECT_LT(w, size(castle, "width", "frameWidth"));
    EXPECT_LT(h, size(castle, "height", "frameHeight"));
    // Allows 75 to 105 across and 55 to 85 down; the screen test expects a width of exactly 90.
    EXPECT_NEAR(w, 90, 15);
    EXPECT_NEAR(h, 70, 15);
}

TEST_P(RevealCastleDescription, LoopsTheWindFromTheStartAndTheBirdsOnlyWhenAsked) {
    EXPECT_EQ(attr(sounds, "bg_wind", "looped"), "true");
    EXPECT_EQ(attr(sounds, "bg_wind", "autoplay"), "true");
    EXPECT_EQ(attr(sounds, "bg_birds", "looped"), "true");
    // The flag may be absent or hold another value; just "true" is ruled out.
    EXPECT_NE(attr(sounds, "bg_birds", "autoplay"), "true");
    for (const char* id : {"small_1", "small_2", "small_3", "big_1", "big_2", "big_3", "reveal", "bird_fly"}) {
        EXPECT_NE(attr(sounds, id, "looped"), "true") << id;
        EXPECT_NE(attr(sounds, id, "autoplay"), "true") << id;
    }
    EXPECT_NE(attr(sounds, "music", "music"), "true") << "replays find it by its id";
}

INSTANTIATE_TEST_SUITE_P(Editions, RevealCastleDescription, ::testing::Values("assets_android"));

}  // namespace
