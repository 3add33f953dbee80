/*
 * Runs the asset checker as a separate program on small game folders written for each test, and
 * judges it by its exit status and its printed text. The helpers write a sound atlas and a
 * manifest, and a test then adds screens or overwrites files to break chosen references. The order
 * of the writes matters, since a later write to the same path replaces the earlier one. One test
 * runs the checker on the built editions instead.
 */
#include <gtest/gtest.h>

#include "ToolFixture.h"

using namespace tools_test;

namespace {
// The %s takes the density suffix, so each description names its own picture. The two textures
// serve two kinds of lookup: btn by its full name, walk_0001 by the start of its name.
const char* const ATLAS_XML = R"(<TextureAtlas imagePath="ui%s.png"><SubTexture name="btn" x="0" y="0" width="4" height="4"/>
<SubTexture name="walk_0001" x="0" y="0" width="4" height="4"/></TextureAtlas>)";

class AssetCheck : public ToolFixture {
protected:
    // Writes the atlas at three densities, or leaves out the @4x pair to make a missing density.
    // The .png files hold only the word png, which is enough because the passing test needs no
    // readable picture.
    void writeAtlas(bool withFourX) {
        for (const char* v : {"", "@2x", "@4x"}) {
            if (std::string(v) == "@4x" && !withFourX) continue;
            char xml[512];
            std::snprintf(xml, sizeof xml, ATLAS_XML, v);
            write(std::string("game/gfx/ui/ui") + v + ".xml", xml);
            write(std::string("game/gfx/ui/ui") + v + ".png", "png");
        }
    }
    // Lists two screens but writes only two.xml; each test has to write one.xml itself.
    void writeManifest() {
        write("game/screen_xml/_screen_manifest.xml",
              "<screens screens=\"story.screens.\"><s>one.xml</s><s>two.xml</s></screens>");
        write("game/screen_xml/two.xml", "<screen id=\"two\"/>");
    }
};
}  // namespace

TEST_F(AssetCheck, ACleanFolderPasses) {
    writeAtlas(true);
    writeManifest();
    // Two letters stand in for a sound, as the checker is satisfied when the file exists.
    write("game/audio/tap.wav", "xx");
    // Each reference here resolves: btn is in the atlas, walk_ begins walk_0001, tap.wav was just
    // written, and the target two is the id of the second screen, not its file name.
    write("game/screen_xml/one.xml", R"(<screen id="one"><textures><atlas id="ui">ui/ui.xml</atlas></textures>
<images><image id="a" atlas="ui" asset="btn"/></images><animations><anim id="w" atlas="ui" texture_id="walk_"/></animations>
<audio><item id="tap">tap.wav</item></audio><transitions><item id="next_screen" target="two" type="fade"/></transitions></screen>)");
    auto r = run(toolPath("assetcheck", "pomkins-assetcheck"), (dir / "game").string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("0 problem(s)"), std::string::npos);
}

TEST_F(AssetCheck, EachKindOfBrokenReferenceIsReported) {
    writeAtlas(false);
    writeManifest();
    // A picture missing at one density only, a type no class is registered under.
    write("game/gfx/ui/ui@2x.xml", R"(<TextureAtlas imagePath="ui@2x.png"><SubTexture name="btn" x="0" y="0" width="4" height="4"/></TextureAtlas>)");
    // Has to follow writeManifest, which writes a plain two.xml to the same path.
    write("game/screen_xml/two.xml", "<screen id=\"two\"><type>NoSuchGame</type></screen>");
    // Most items break in one way only, so each message can be traced to its cause: image c, for
    // example, names a real atlas and texture and fails only on its handler.
    write("game/screen_xml/one.xml", R"(<screen id="one"><type>MenuScreen</type><textures><atlas id="ui">ui/ui.xml</atlas></textures>
<images><image id="a" atlas="ui" asset="nope"/><image id="c" atlas="ui" asset="btn" triggered="onNoRelease"/><image id="b" atlas="other" asset="btn"/></images>
<animations><anim id="w" atlas="ui" texture_id="run_"/></animations>
<btns><btn id="go" atlas="ui" screenid="nowhere">btn</btn><btn id="set" atlas="ui" triggered="openSetings">btn</btn></btns>
<fields><field id="score" font="chunky">0</field></fields>
<fonts><font id="f">missing.fnt</font></fonts>
<skeletons><item id="nest">nest.png</item></skeletons>
<audio><item id="tap">tap.wav</item></audio><transitions><item id="next_screen" target="three"/></transitions></screen>)");
    auto r = run(toolPath("assetcheck", "pomkins-assetcheck"), (dir / "game").string());
    // The status is 1 however many problems are found; it is not their number.
    EXPECT_EQ(r.status, 1);
    // Each text may stand anywhere in the output. The order of the messages is left open, and
    // further messages do not fail the test.
    for (const char* expected : {
             "gfx/ui/ui@4x.xml is missing", "image a: no texture nope in atlas ui",
             "image b: atlas other is not among", "animation w: no texture starting with run_",
             "button go: screen nowhere is not in the manifest", "font f: font/missing.fnt is missing",
             "skeleton nest: animation/nest.png is missing", "sound tap: audio/tap.wav is missing",
             "transition next_screen: target three is not in the manifest",
             "atlas ui: texture walk_0001 is missing from gfx/ui/ui@2x.xml",
             "button set: MenuScreen has no handler openSetings", "image c: MenuScreen has no handler onNoRelease",
             "text field score: font chunky is not among", "two: type NoSuchGame is not a registered screen class"}) {
        EXPECT_NE(r.output.find(expected), std::string::npos) << expected << "\n" << r.output;
    }
}

// The shipped folders must hold together once they carry their screens.
TEST_F(AssetCheck, ShippedEditionsResolve) {
    for (const char* edition : {"assets_android_lite", "assets_android"}) {
        auto folder = fs::path(POMKINS_BINARY_DIR) / "apps" / edition;
        // An edition folder without a manifest is passed over, so the test can succeed without
        // having checked either edition.
        if (!fs::exists(folder / "screen_xml" / "_screen_manifest.xml")) continue;
        // The checker calls the editions full and lite, so the folder names are translated.
        const std::string which = std::string(edition) == "assets_android" ? "full" : "lite";
        auto r = run(toolPath("assetcheck", "pomkins-assetcheck"), folder.string() + " --edition " + which);
        EXPECT_EQ(r.status, 0) << r.output;
    }
}

// Checked for an edition, a folder that lists none of the games the game table ships in it reports each one.
TEST_F(AssetCheck, AGameOfTheTableMissingFromTheManifestIsReported) {
    writeAtlas(true);
    writeManifest();
    write("game/screen_xml/one.xml", "<screen id=\"one\"/>");
    // Only --edition brings in the game table. Without it, a folder with the same two screen ids
    // passes in the first test.
    auto r = run(toolPath("assetcheck", "pomkins-assetcheck"), (dir / "game").string() + " --edition lite");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("heal_bird: its description 5_heal_bird_screen.xml is not in the manifest"), std::string::npos)
        << r.output;
    // The file is still called two.xml, so it is the screen's id that now matches it to the game.
    // The complaint moves on from the manifest to the type and to the shared items this bare
    // screen lacks.
    write("game/screen_xml/two.xml", "<screen id=\"heal_bird\"><type>PlantBeanScreen</type></screen>");
    r = run(toolPath("assetcheck", "pomkins-assetcheck"), (dir / "game").string() + " --edition lite");
    EXPECT_NE(r.output.find("heal_bird: the description's type is PlantBeanScreen, the table's class HealBirdScreen"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("heal_bird: a shared item is missing: image night_sky"), std::string::npos) << r.output;
}
