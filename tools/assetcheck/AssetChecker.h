#pragma once
// Loads an asset folder's manifest and every description it lists, and reports each reference that does
// not resolve: atlas descriptions, images and textures at every density, textures by name and by prefix,
// fonts (of text fields too), sounds, skeletons, transition and button targets against the manifest, the
// description's type against the registered screen classes and every handler it names against that class.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace framework {
class ScreenData;
}

class AssetChecker {
public:
    explicit AssetChecker(std::filesystem::path folder) : _folder(std::move(folder)) {}
    // Also checks the folder against the game table as that edition ships it ("lite" or "full"): each of its
    // games listed by the manifest, with the table's class.
    void checkGameTableFor(std::string edition) { _edition = std::move(edition); }
    // Runs every check; true when nothing is broken.
    bool run();
    const std::vector<std::string>& problems() const { return _problems; }

private:
    void checkScreen(const framework::ScreenData& screen, const std::set<std::string>& screenIds);
    // The description's type against the registered classes under the manifest's prefix, and every handler
    // it names against the class's handler table.
    void checkClass(const std::shared_ptr<framework::ScreenData>& screen, const std::string& package);
    std::set<std::string> atlasNames(const std::string& xmlPath);
    bool exists(const std::string& relPath) const;
    void problem(const std::string& screen, const std::string& text);

    void checkGameTable(const std::vector<std::shared_ptr<framework::ScreenData>>& listed);

    std::filesystem::path _folder;
    std::string _edition;
    std::vector<std::string> _problems;
};
