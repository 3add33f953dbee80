// The build splices the shared items (assets/shared_items.xml) into every game description that asks for
// them: byte for byte, in place of the marker line, once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "story/GameTable.h"

namespace {

// Opened in binary so that line endings stay as they are on disk, which the byte-for-byte search
// needs. A file that cannot be opened yields an empty string, not an error.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(SharedItemsSplice, EveryBuiltGameCarriesTheBlockOnceAndNoMarker) {
    const std::string block = readFile(std::filesystem::path(POMKINS_SOURCE_DIR) / "assets/shared_items.xml");
    // An empty string is found in any text, so an unreadable block has to stop the test here.
    ASSERT_FALSE(block.empty());
    int checked = 0;
    for (const auto& row : story::GameTable::rows()) {
        if (!row.built()) continue;
        for (const char* edition : {"assets_android_lite", "assets_android"}) {
            const auto path = std::filesystem::path(POMKINS_BINARY_DIR) / "apps" / edition / "screen_xml" / row.description;
            if (!std::filesystem::is_regular_file(path)) continue;
            const std::string text = readFile(path);
            const auto at = text.find(block);
            EXPECT_NE(at, std::string::npos) << path;
            // When the block is absent, at is npos and at + 1 wraps to 0: the search repeats from
            // the start, finds nothing again, and only the check above fails.
            EXPECT_EQ(text.find(block, at + 1), std::string::npos) << path << " carries the block twice";
            EXPECT_EQ(text.find("<!-- shared items -->"), std::string::npos) << path;
            EXPECT_NE(text.rfind("</screen>"), std::string::npos) << path;
            ++checked;
        }
    }
    if (checked == 0) GTEST_SKIP() << "no edition is built";
}
