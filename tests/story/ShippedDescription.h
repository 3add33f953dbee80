#pragma once
// A game's description as the build put it into an edition's asset folder, its sections indexed by item id
// (repeated sections read as one), for the tests that check a shipped description.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "kit/xml/XmlDocument.h"

namespace storytest {

class ShippedDescription : public ::testing::TestWithParam<const char*> {
protected:
    // Reads screen_xml/<file> of the edition folder GetParam(); skips the test when it is not built.
    void load(const std::string& file) {
        folder = std::filesystem::path(POMKINS_BINARY_DIR) / "apps" / GetParam();
        const std::filesystem::path path = folder / "screen_xml" / file;
        if (!std::filesystem::is_regular_file(path)) GTEST_SKIP() << path << " is not built";
        ASSERT_TRUE(doc.loadFile(path)) << path;
        screen = doc.root();
        for (const auto& section : screen.children())
            for (const auto& item : section.children()) {
                const std::string s = section.name();
                if (s == "textures") atlases[item.attribute("id")] = item.text();
                else if (s == "images") images[item.attribute("id")] = item;
                else if (s == "animations") anims[item.attribute("id")] = item;
                else if (s == "btns") buttons[item.attribute("id")] = item;
                else if (s == "audio") sounds[item.attribute("id")] = item;
                else if (s == "transitions") transitions[item.attribute("id")] = item;
            }
    }

    std::filesystem::path folder;
    kit::XmlDocument doc;
    kit::XmlNode screen;
    std::map<std::string, std::string> atlases;  // atlas id -> description path below "gfx/"
    std::map<std::string, kit::XmlNode> images, anims, buttons, sounds, transitions;
};

}  // namespace storytest
