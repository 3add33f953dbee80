/*
 * Each test writes source pictures, recipes and screens into the fixture's scratch directory, runs
 * CMake over them and inspects what lands under build/apps. SetUp generates the CMakeLists.txt
 * that declares a lite and a full edition, so it has to run before build(). A test may change the
 * sources and call build() again on the same build directory, which exercises the incremental
 * path. The lite() and full() helpers turn an asset's relative path into its place in one
 * edition's output.
 */
#include <pugixml.hpp>

#include "ToolFixture.h"

namespace tools_test {
namespace {

// Assembles edition folders with cmake/Assets.cmake in a scratch project that uses the built tools.
class AssetPipeline : public ToolFixture {
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        std::string lists = "cmake_minimum_required(VERSION 3.25)\nproject(scratch NONE)\n";
        // The scratch project has no languages enabled, so the tools enter it as imported targets
        // with fixed locations and nothing is compiled.
        for (const char* t : {"atlas", "font", "sound"}) {
            lists += std::string("add_executable(pomkins-") + t + " IMPORTED)\n";
            lists += std::string("set_target_properties(pomkins-") + t + " PROPERTIES IMPORTED_LOCATION \""
                     + toolPath(t, std::string("pomkins-") + t).string() + "\")\n";
        }
        lists += "include(\"" + (fs::path(POMKINS_SOURCE_DIR) / "cmake/Assets.cmake").string() + "\")\n";
        // CMake, not C++, expands ${CMAKE_BINARY_DIR}. The DEST folders must agree with the paths
        // in lite() and full().
        lists += "pomkins_edition_assets(EDITION lite FOLDER assets_lite DEST \"${CMAKE_BINARY_DIR}/apps/assets_lite\")\n";
        lists += "pomkins_edition_assets(EDITION full FOLDER assets_full DEST \"${CMAKE_BINARY_DIR}/apps/assets_full\")\n";
        write("CMakeLists.txt", lists);
    }

    // Configures on each call as well as building, and hands back a failed configure at once so
    // that its output reaches the test.
    RunResult build()
    {
        RunResult r = run("cmake", "-S " + q(dir) + " -B " + q(dir / "build") + " -G Ninja");
        if (r.status != 0) {
            return r;
        }
        return run("cmake", "--build " + q(dir / "build"));
    }

    fs::path lite(const std::string& rel) const { return dir / "build/apps/assets_lite" / rel; }
    fs::path full(const std::string& rel) const { return dir / "build/apps/assets_full" / rel; }

    static std::string svg(int w, int h)
    {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\""
               + std::to_string(h) + "\"><rect width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h)
               + "\"/></svg>";
    }

    // Gives -1 for an unreadable file, an unknown picture or a missing width alike. A missing node
    // passes through pugixml as a null handle, so no step needs its own check.
    static int widthOf(const fs::path& atlasXml, const std::string& name)
    {
        pugi::xml_document doc;
        if (!doc.load_file(atlasXml.c_str())) {
            return -1;
        }
        return doc.child("TextureAtlas").find_child_by_attribute("SubTexture", "name", name.c_str())
            .attribute("width").as_int(-1);
    }
};

TEST_F(AssetPipeline, EditionFilesReplaceCommonOnesAndRecipesBecomeAssets)
{
    write("assets/common/gfx/ui/menu/a.svg", svg(10, 10));
    write("assets/common/gfx/ui/menu/b.svg", svg(20, 10));
    write("assets/lite/gfx/ui/menu/b.svg", svg(30, 10));
    write("assets/common/screen_xml/title.xml", "<screen id=\"common\"/>");
    write("assets/lite/screen_xml/title.xml", "<screen id=\"lite\"/>");
    write("assets/common/audio/ui/tap.wav.json", R"({"channels": 1, "tones": [{"duration": 0.1}]})");
    write("assets/common/font/big.font.json",
          R"({"font": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "size": 12, "characters": "12"})");
    write("assets/common/animation/nest.skel.json", "{}");
    write("assets/common/animation/nest/leg.svg", svg(4, 4));
    write("assets/common/README.md", "notes");
    write("assets/common/.notes", "notes");
    const RunResult r = build();
    ASSERT_EQ(r.status, 0) << r.output;

    // Lite's own b.svg is 30 wide and wins over the common 20, while full still gets 20. The
    // unreplaced a.svg is 10 wide, hence 40 in the @4x sheet.
    EXPECT_EQ(widthOf(lite("gfx/ui/menu.xml"), "b"), 30);
    EXPECT_EQ(widthOf(full("gfx/ui/menu.xml"), "b"), 20);
    EXPECT_EQ(widthOf(lite("gfx/ui/menu@4x.xml"), "a"), 40);
    EXPECT_EQ(read(lite("screen_xml/title.xml")), "<screen id=\"lite\"/>");
    EXPECT_EQ(read(full("screen_xml/title.xml")), "<screen id=\"common\"/>");
    EXPECT_EQ(fs::file_size(full("audio/ui/tap.wav")), 4410u * 2);
    EXPECT_TRUE(fs::exists(full("font/big.fnt")) && fs::exists(full("font/big.png")));
    // Recipes, skeleton parts waiting for their tool, notes and hidden files are not shipped.
    const std::vector<std::string> shipped = filesIn(dir / "build/apps/assets_full");
    for (const std::string& f : shipped) {
        EXPECT_EQ(f.find(".json"), std::string::npos) << f;
        EXPECT_EQ(f.find("animation"), std::string::npos) << f;
        EXPECT_EQ(f.find("README"), std::string::npos) << f;
        EXPECT_EQ(f.find(".notes"), std::string::npos) << f;
    }
    // Six atlas files (PNG and XML at three densities), one screen, one sound and two font files
    // make 10. The exact total also catches stray files that the name checks above would let
    // through.
    EXPECT_EQ(shipped.size(), 6u + 1u + 1u + 2u) << ::testing::PrintToString(shipped);
}

TEST_F(AssetPipeline, WhatNoSourceMakesAnyMoreLeavesTheFolder)
{
    write("assets/common/gfx/ui/a.svg", svg(10, 10));
    write("assets/common/gfx/old/a.svg", svg(10, 10));
    write("assets/common/screen_xml/gone.xml", "<screen/>");
    ASSERT_EQ(build().status, 0);
    // Proves the first build made the old atlas, so that its absence later means it was removed.
    ASSERT_TRUE(fs::exists(lite("gfx/old@2x.png")));
    fs::remove_all(dir / "assets/common/gfx/old");
    fs::remove(dir / "assets/common/screen_xml/gone.xml");
    const RunResult r = build();
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(filesIn(dir / "build/apps/assets_lite"),
              (std::vector<std::string>{"gfx/ui.png", "gfx/ui.xml", "gfx/ui@2x.png", "gfx/ui@2x.xml", "gfx/ui@4x.png",
                                        "gfx/ui@4x.xml"}));
    // The folder itself has to go once its last screen is gone.
    EXPECT_FALSE(fs::exists(lite("screen_xml")));
}

TEST_F(AssetPipeline, ABrokenSourceFailsTheBuildNamingIt)
{
    write("assets/common/gfx/ui/a.svg", svg(10, 10));
    // The tag is never closed. The file sits under lite, so only that edition's merged folder
    // contains it.
    const fs::path bad = write("assets/lite/gfx/ui/b.svg", "<svg width=\"3\"");
    const RunResult r = build();
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find(bad.string()), std::string::npos) << r.output;
    // One bad picture withholds the whole atlas, even though a.svg is good.
    EXPECT_FALSE(fs::exists(lite("gfx/ui.xml")));
    // The full edition does not use the broken picture.
    EXPECT_EQ(run("cmake", "--build " + q(dir / "build") + " --target assets_full").status, 0);
    EXPECT_TRUE(fs::exists(full("gfx/ui@2x.xml")));
}

}  // namespace
}  // namespace tools_test
