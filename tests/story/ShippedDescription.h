#pragma once
// A game's description as the build put it into an edition's asset folder, its sections indexed by item id
// (repeated sections read as one), for the tests that check a shipped description.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

    // The textures of atlas atlasId of the description (from its 1x atlas description), by name; empty when
    // the description names no such atlas or it is not built.
    std::map<std::string, kit::XmlNode> atlasTextures(const std::string& atlasId) {
        std::map<std::string, kit::XmlNode> out;
        auto atlas = std::make_shared<kit::XmlDocument>();
        if (!atlases.count(atlasId) || !atlas->loadFile(folder / "gfx" / atlases[atlasId])) return out;
        atlasDocs.push_back(atlas);
        for (const auto& st : atlas->root().children("SubTexture")) out[st.attribute("name")] = st;
        return out;
    }

    std::filesystem::path folder;
    kit::XmlDocument doc;
    kit::XmlNode screen;
    std::map<std::string, std::string> atlases;  // atlas id -> description path below "gfx/"
    std::map<std::string, kit::XmlNode> images, anims, buttons, sounds, transitions;
    std::vector<std::shared_ptr<kit::XmlDocument>> atlasDocs;  // keeps the atlases' nodes alive
};

}  // namespace storytest
