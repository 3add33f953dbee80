#pragma once
// Loads an asset folder's manifest and every description it lists, and reports each reference that does
// not resolve: atlas descriptions and images at every density, textures by name and by prefix, fonts,
// sounds, skeletons, and transition and button targets against the manifest.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace framework {
class ScreenData;
}

class AssetChecker {
public:
    explicit AssetChecker(std::filesystem::path folder) : _folder(std::move(folder)) {}
    // Runs every check; true when nothing is broken.
    bool run();
    const std::vector<std::string>& problems() const { return _problems; }

private:
    void checkScreen(const framework::ScreenData& screen, const std::set<std::string>& screenIds);
    std::set<std::string> atlasNames(const std::string& xmlPath);
    bool exists(const std::string& relPath) const;
    void problem(const std::string& screen, const std::string& text);

    std::filesystem::path _folder;
    std::vector<std::string> _problems;
};
