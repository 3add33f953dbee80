#include "ToolFixture.h"

// The watering game's description as built into each edition passes the asset check: every atlas, texture,
// sound and transition target it names resolves (on a folder whose manifest lists it beside its targets).
namespace tools_test {
namespace {

const char* const DESCRIPTION = "2_water_bean_screen.xml";

class WaterDescriptionCheck : public ToolFixture, public ::testing::WithParamInterface<const char*> {
protected:
    fs::path edition() const { return fs::path(POMKINS_BINARY_DIR) / "apps" / GetParam(); }
    fs::path description() const { return edition() / "screen_xml" / DESCRIPTION; }
};

TEST_P(WaterDescriptionCheck, PassesTheAssetCheck) {
    if (!fs::is_regular_file(description())) GTEST_SKIP() << description() << " is not built";
    auto r = checkDescriptionAlone(edition(), DESCRIPTION, {"grow_bean", "main_menu"});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("0 problem(s)"), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Editions, WaterDescriptionCheck, ::testing::Values("assets_android_lite", "assets_android"));

}  // namespace
}  // namespace tools_test
