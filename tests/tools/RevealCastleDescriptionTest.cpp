#include <pugixml.hpp>

#include "ToolFixture.h"

// The castle game's description as built into the full edition passes the asset check: every atlas, picture,
// frame and sound it names resolves, and its transitions lead to screens that exist.
namespace tools_test {
namespace {

class RevealCastleAssets : public ToolFixture {};

TEST_F(RevealCastleAssets, PassesTheAssetCheck) {
    const fs::path edition = fs::path(POMKINS_BINARY_DIR) / "apps" / "assets_android";
    const std::string file = "6_reveal_castle_screen.xml";
    if (!fs::is_regular_file(edition / "screen_xml" / file)) GTEST_SKIP() << file << " is not built";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((edition / "screen_xml" / file).c_str()));
    std::string next;
    for (pugi::xml_node sec : doc.child("screen").children("transitions"))
        for (pugi::xml_node item : sec.children())
            if (std::string(item.attribute("id").value()) == "next_screen") next = item.attribute("target").value();
    ASSERT_FALSE(next.empty());
    auto r = checkDescriptionAlone(edition, file, {next, "main_menu"});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("0 problem(s)"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace tools_test
