#pragma once
// The background of a description: a texture (fitted, aligned or tiled) or a plain colour.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/screendata/DataItemBase.h"

namespace framework {

class BgData : public DataItemBase {
public:
    // Reads the first of the "bg" elements; with none, every default.
    explicit BgData(const std::vector<kit::XmlNode>& bgElements);
    const std::string& bgImage() const { return _bgImage; }  // empty: a plain colour
    const std::string& atlas() const { return _atlas; }
    std::uint32_t bgColor() const { return _bgColor; }
    const std::string& alignH() const { return _alignH; }
    const std::string& alignV() const { return _alignV; }
    bool fit() const { return _fit; }
    bool tiled() const { return _tiled; }

private:
    explicit BgData(const ItemNode& node, bool present);
    std::string _bgImage, _atlas;
    std::uint32_t _bgColor = 0xFF0000;
    std::string _alignH = "c", _alignV = "c";
    bool _fit = true, _tiled = false;
};

}  // namespace framework
