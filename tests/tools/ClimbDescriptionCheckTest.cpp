/*
 * Builds a small game folder around one real description and runs the asset check tool on it, once
 * for each edition. The edition's own asset folders are linked in, while the manifest and two stub
 * screens are written by the test.
 */
#include "ToolFixture.h"

// The climbing game's description as built into each edition passes the asset check: every atlas, texture,
// skeleton, sound and transition target it names resolves.
namespace tools_test {
namespace {

const char* const DESCRIPTION = "4_climb_beanstalk_screen.xml";

class ClimbDescriptionCheck : public ToolFixture, public ::testing::WithParamInterface<const char*> {
protected:
    fs::path edition() const { return fs::path(POMKINS_BINARY_DIR) / "apps" / GetParam(); }
    fs::path description() const { return edition() / "screen_xml" / DESCRIPTION; }
};

TEST_P(ClimbDescriptionCheck, PassesTheAssetCheck) {
    if (!fs::is_regular_file(description())) GTEST_SKIP() << description() << " is not built";
    const fs::path game = dir / "game";
    // Also creates the game folder itself, which the links and the copy below need. A relative
    // link target would be resolved from the link's own folder, so the edition path has to be
    // absolute.
    fs::create_directories(game / "screen_xml");
    for (const char* sub : {"gfx", "audio", "animation"}) fs::create_directory_symlink(edition() / sub, game / sub);
    fs::copy_file(description(), game / "screen_xml" / DESCRIPTION);
    // The manifest must name the same files that are written here; the stubs supply the screen ids
    // heal_bird and main_menu.
    write("game/screen_xml/_screen_manifest.xml",
          std::string("<screens screens=\"story\"><s>") + DESCRIPTION + "</s><s>heal.xml</s><s>menu.xml</s></screens>");
    write("game/screen_xml/heal.xml", "<screen id=\"heal_bird\"><type>DefaultScreen</type></screen>");
    write("game/screen_xml/menu.xml", "<screen id=\"main_menu\"><type>DefaultScreen</type></screen>");
    auto r = run(toolPath("assetcheck", "pomkins-assetcheck"), game.string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("0 problem(s)"), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Editions, ClimbDescriptionCheck, ::testing::Values("assets_android_lite", "assets_android"));

}  // namespace
}  // namespace tools_test
