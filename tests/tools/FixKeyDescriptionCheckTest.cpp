#include <pugixml.hpp>

#include "ToolFixture.h"

// The key game's description as built into the full edition passes the asset check: every atlas, texture,
// sound and transition target it names resolves.
namespace tools_test {
namespace {

const char* const DESCRIPTION = "8_fix_key_screen.xml";

class FixKeyDescriptionCheck : public ToolFixture {
protected:
    fs::path edition() const { return fs::path(POMKINS_BINARY_DIR) / "apps" / "assets_android"; }
    fs::path description() const { return edition() / "screen_xml" / DESCRIPTION; }
};

TEST_F(FixKeyDescriptionCheck, PassesTheAssetCheck) {
    if (!fs::is_regular_file(description())) GTEST_SKIP() << description() << " is not built";
    // Wherever the story leads on from here, that screen is the one the check must find.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(description().c_str()));
    std::string next;
    for (pugi::xml_node sec : doc.child("screen").children("transitions"))
        for (pugi::xml_node item : sec.children("item"))
            if (std::string(item.attribute("id").value()) == "next_screen") next = item.attribute("target").value();
    ASSERT_FALSE(next.empty());
    auto r = checkDescriptionAlone(edition(), DESCRIPTION, {next, "main_menu"});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("0 problem(s)"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace tools_test
