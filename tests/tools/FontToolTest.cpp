/*
 * Runs the font tool on recipes written into the scratch folder and judges it by its exit status,
 * its messages and the files it leaves. A good recipe must give a .fnt description that agrees
 * with the PNG page beside it. A bad one must fail with a telling message and leave no file
 * behind.
 */
#include <pugixml.hpp>
#include <stb_image.h>

#include <set>

#include "ToolFixture.h"

namespace tools_test {
namespace {

class FontTool : public ToolFixture {
protected:
    fs::path tool = toolPath("font", "pomkins-font");
    // Spliced into the recipes as the font path, so the tests depend on this face being installed
    // in this place.
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

TEST_F(FontTool, DescriptionNamesItsPageAndEveryCharacterOnIt)
{
    // The extra text goes in just before the recipe's closing brace, so it has to begin with a
    // comma.
    struct Case {
        const char* label;
        const char* extra;
    } cases[] = {{"plain", ""}, {"outlined", R"(, "outline": 2, "outlineColour": "#202020")"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Repeated characters count once; the space is always there.
        const fs::path recipe = write("digits.font.json", R"({"font": ")" + dejavu
                                                              + R"(", "size": 20, "characters": "0123456789AVAé")"
                                                              + c.extra + "}");
        // The output is given without an extension; the tool adds .fnt and .png to it.
        const RunResult r = run(tool, q(recipe) + " --out " + q(dir / "out/font/digits"));
        ASSERT_EQ(r.status, 0) << r.output;

        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((dir / "out/font/digits.fnt").c_str()));
        pugi::xml_node font = doc.child("font");
        EXPECT_EQ(std::string(font.child("info").attribute("face").value()), "digits");
        const std::string page = font.child("pages").child("page").attribute("file").value();
        EXPECT_EQ(page, "digits.png");
        int w = 0, h = 0, comp = 0;
        ASSERT_TRUE(stbi_info((dir / "out/font" / page).c_str(), &w, &h, &comp));
        pugi::xml_node common = font.child("common");
        // The page size in the description must be the real size of the PNG, as the character
        // rectangles below are measured against it.
        EXPECT_EQ(common.attribute("scaleW").as_int(), w);
        EXPECT_EQ(common.attribute("scaleH").as_int(), h);
        EXPECT_GT(common.attribute("lineHeight").as_int(), 20);
        EXPECT_GT(common.attribute("base").as_int(), 10);

        pugi::xml_node chars = font.child("chars");
        std::set<int> ids;
        for (pugi::xml_node ch : chars.children("char")) {
            ids.insert(ch.attribute("id").as_int());
            EXPECT_LE(ch.attribute("x").as_int() + ch.attribute("width").as_int(), w);
            EXPECT_LE(ch.attribute("y").as_int() + ch.attribute("height").as_int(), h);
            EXPECT_GT(ch.attribute("xadvance").as_int(), 0);
        }
        // Ten digits with A, V and é make 13 characters, and the space makes 14; the second A and
        // V add nothing. The set of ids must have the same size, which rules out a character
        // listed twice.
        EXPECT_EQ(chars.attribute("count").as_int(), 14);
        EXPECT_EQ(ids.size(), 14u);
        EXPECT_TRUE(ids.count(' ') && ids.count('0') && ids.count(0xE9));
        // "AV" is a kerning pair of this face.
        bool av = false;
        for (pugi::xml_node k : font.child("kernings").children("kerning")) {
            av = av || (k.attribute("first").as_int() == 'A' && k.attribute("second").as_int() == 'V');
        }
        EXPECT_TRUE(av);
    }
}

TEST_F(FontTool, ABadRecipeFailsNamingTheReasonAndLeavesNoOutput)
{
    struct Case {
        std::string recipe;
        const char* reason;
    } cases[] = {
        {R"({"font": "/nowhere/none.ttf", "characters": "1"})", "does not exist"},
        {R"({"font": ")" + dejavu + R"(", "characters": "1", "size": 1})", "\"size\""},
        {R"({"font": ")" + dejavu + R"(", "characters": "1\uE0FF"})", "no glyph for U+E0FF"},
        {R"({"font": ")" + dejavu + R"("})", "\"characters\" is missing"},
        {R"({"font": )", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        // Clears the output before each case, so that a file left by one case cannot be blamed on
        // the next.
        fs::remove_all(dir / "out");
        const fs::path recipe = write("bad.font.json", c.recipe);
        const RunResult r = run(tool, q(recipe) + " --out " + q(dir / "out/bad"));
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.output.find(c.reason), std::string::npos) << r.output;
        EXPECT_TRUE(filesIn(dir / "out").empty());
    }
}

}  // namespace
}  // namespace tools_test
