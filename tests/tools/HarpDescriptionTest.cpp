#include "ToolFixture.h"

// The harp game's description as built into the full edition passes the asset check: every atlas, texture,
// sound, skeleton and transition target it names resolves.
namespace tools_test {
namespace {

class HarpDescription : public ToolFixture {};

TEST_F(HarpDescription, PassesTheAssetCheck) {
    const fs::path edition = fs::path(POMKINS_BINARY_DIR) / "apps" / "assets_android";
    if (!fs::is_regular_file(edition / "screen_xml" / "12_steal_harp_screen.xml")) GTEST_SKIP() << "not built";
    auto r = checkDescriptionAlone(edition, "12_steal_harp_screen.xml", {"end", "main_menu"});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("0 problem(s)"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace tools_test
