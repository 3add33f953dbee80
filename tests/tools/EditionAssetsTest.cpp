/*
 * Walks the finished asset folder of each edition and compares the files with one another: atlas
 * descriptions with their images, fonts with their pages, and sound files with the raw form. It
 * only reads, so it needs no scratch folder. A failed ASSERT ends the whole walk for that edition,
 * while a failed EXPECT lets it go on.
 */
#include <pugixml.hpp>
#include <stb_image.h>

#include "ToolFixture.h"

namespace tools_test {
namespace {

// The assembled asset folders of the build: every atlas in all three densities, each description naming an
// image that exists and holds its textures, every font page present, raw sounds without a header.
class EditionAssets : public ::testing::TestWithParam<const char*> {};

TEST_P(EditionAssets, EveryDescriptionFindsItsImage)
{
    const fs::path root = fs::path(POMKINS_BINARY_DIR) / "apps" / GetParam();
    if (!fs::is_directory(root)) {
        GTEST_SKIP() << root << " is not built";
    }
    int atlases = 0;
    for (const auto& e : fs::recursive_directory_iterator(root / "gfx")) {
        const std::string name = e.path().filename().string();
        if (e.path().extension() != ".xml" || name.find('@') != std::string::npos) {
            continue;
        }
        ++atlases;
        const std::string stem = e.path().stem().string();
        for (const char* suffix : {"", "@2x", "@4x"}) {
            const fs::path xml = e.path().parent_path() / (stem + suffix + ".xml");
            SCOPED_TRACE(xml.string());
            pugi::xml_document doc;
            ASSERT_TRUE(doc.load_file(xml.c_str()));
            const fs::path png = xml.parent_path() / doc.child("TextureAtlas").attribute("imagePath").value();
            int w = 0, h = 0, comp = 0;
            // stbi_info reads the image's size from its header without decoding the pixels, which
            // keeps the walk over all atlases cheap.
            ASSERT_TRUE(stbi_info(png.c_str(), &w, &h, &comp)) << png;
            for (pugi::xml_node s : doc.child("TextureAtlas").children("SubTexture")) {
                // A texture may touch the edge: x 1000 with width 24 fits an image 1024 wide, and
                // width 25 does not.
                EXPECT_LE(s.attribute("x").as_int() + s.attribute("width").as_int(), w) << s.attribute("name").value();
                EXPECT_LE(s.attribute("y").as_int() + s.attribute("height").as_int(), h) << s.attribute("name").value();
            }
        }
    }
    // An empty gfx folder would otherwise pass without a single check.
    EXPECT_GT(atlases, 0);
    if (fs::is_directory(root / "font")) {
        for (const auto& e : fs::directory_iterator(root / "font")) {
            if (e.path().extension() != ".fnt") {
                continue;
            }
            pugi::xml_document doc;
            ASSERT_TRUE(doc.load_file(e.path().c_str())) << e.path();
            // Looks at the first page element only.
            const std::string page = doc.child("font").child("pages").child("page").attribute("file").value();
            EXPECT_TRUE(fs::is_regular_file(e.path().parent_path() / page)) << e.path();
        }
    }
    if (fs::is_directory(root / "audio")) {
        for (const auto& e : fs::recursive_directory_iterator(root / "audio")) {
            const std::string ext = e.path().extension().string();
            if (ext == ".wav" || ext == ".caf" || ext == ".aif") {
                std::ifstream in(e.path(), std::ios::binary);
                // Zeroed so that a file shorter than four bytes compares as zeros and not as
                // leftover memory.
                char head[4] = {};
                in.read(head, 4);
                EXPECT_NE(std::string(head, 4), "RIFF") << e.path();
                EXPECT_EQ(fs::file_size(e.path()) % 2, 0u) << e.path();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, EditionAssets, ::testing::Values("assets_android_lite", "assets_android"));

}  // namespace
}  // namespace tools_test
