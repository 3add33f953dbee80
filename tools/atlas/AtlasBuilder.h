#pragma once
// Packs the SVG pictures of one atlas into a power-of-two sheet and writes the sheet and its XML description
// at each density (plain, @2x, @4x). One layout in stage units serves every density, so a texture has the same
// size in stage units in each variant.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "SvgPicture.h"

namespace tools {

class AtlasBuilder {
public:
    static constexpr int MAX_SIDE = 2048;    // largest sheet side, in stage units (so 8192 pixels at 4x)
    static constexpr int PADDING = 1;        // stage units around each picture, filled by extruding its edges

    AtlasBuilder(std::string atlasName, const std::vector<std::filesystem::path>& svgFiles);

    // Writes <prefix>.png/.xml, <prefix>@2x.png/.xml and <prefix>@4x.png/.xml, all or none.
    void build(const std::filesystem::path& outPrefix);

private:
    struct Placed {
        const SvgPicture* picture = nullptr;
        int left = 0, top = 0, width = 0, height = 0;   // trimmed box inside the picture, stage units
        int x = 0, y = 0;                               // place of the trimmed box on the sheet, stage units
        int duplicateOf = -1;                           // an earlier picture with the same pixels, sharing its place
    };

    void trim();
    void findDuplicates();
    void pack();
    RgbaImage compose(int scale) const;
    std::string describe(int scale, const std::string& imageFile) const;

    const RgbaImage& rendered(std::size_t index, int scale) const;

    std::string _name;
    std::vector<SvgPicture> _pictures;
    // Drawings kept from trimming for composing, as long as they fit in RENDER_CACHE_BYTES.
    static constexpr std::size_t RENDER_CACHE_BYTES = std::size_t(384) << 20;
    mutable std::map<std::pair<std::size_t, int>, RgbaImage> _renders;
    mutable std::size_t _renderBytes = 0;
    mutable RgbaImage _scratch;
    std::vector<Placed> _placed;      // same order as _pictures (by name)
    int _sheetWidth = 0;
    int _sheetHeight = 0;
};

}  // namespace tools
