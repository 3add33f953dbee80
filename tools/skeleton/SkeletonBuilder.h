#pragma once
// Makes the skeleton files of one recipe: every part drawn at 1x, 2x and 4x and packed onto one picture, with
// the skeleton (pixel regions and pivots of that density) riding in the picture's text chunk. The result is
// read back by the kit before anything is written, so a recipe the game could not load fails here.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SvgPicture.h"

namespace tools {

class SkeletonBuilder {
public:
    static constexpr int SCALES[] = {1, 2, 4};
    static constexpr int PADDING = 1;        // stage units of empty space around each part
    static constexpr int MAX_SIDE = 2048;    // stage units

    // Reads the recipe and its parts; any fault raises a ToolError naming the file and the reason.
    explicit SkeletonBuilder(const std::filesystem::path& recipe);

    // Writes <prefix>.png, <prefix>@2x.png and <prefix>@4x.png, all or none.
    void build(const std::filesystem::path& outPrefix) const;

    // The skeleton file of one density, as bytes (what build writes).
    std::string makeFile(int scale) const;

private:
    struct Part {
        std::string name;
        SvgPicture picture;
        int x = 0, y = 0;  // place on the sheet, stage units
    };
    struct Slot {
        std::string name, bone, part;
        double pivotX = 0, pivotY = 0;  // stage units from the part's top left
        nlohmann::json extra;           // "z", "alpha"
    };
    void pack();

    std::filesystem::path _recipe;
    std::string _armature;
    nlohmann::json _bones = nlohmann::json::array();
    nlohmann::json _motions = nlohmann::json::array();
    std::vector<Slot> _slots;
    std::vector<Part> _parts;
    std::map<std::string, std::size_t> _partIndex;
    int _sheetW = 0, _sheetH = 0;  // stage units
};

}  // namespace tools
