/*
 * Reads a screen's background from the first element given; for an empty list it passes a blank
 * node and a flag that stops the reading, so the fields keep their defaults.
 */
#include "framework/screendata/BgData.h"

namespace framework {

BgData::BgData(const std::vector<kit::XmlNode>& bgElements)
    : BgData(bgElements.empty() ? kit::XmlNode() : bgElements.front(), !bgElements.empty()) {}

BgData::BgData(const ItemNode& node, bool present) : DataItemBase(node) {
    if (!present) return;
    _bgImage = node.text();
    _atlas = node.attribute("atlas");
    _bgColor = readColor(node, "color", 0xFF0000);
    if (auto a = node.find("alignh")) _alignH = *a;
    if (auto a = node.find("alignv")) _alignV = *a;
    _fit = readFlag(node, "fit", true);
    _tiled = readFlag(node, "tiled", false);
    // Tiling overrides "fit" and both alignments, even when they are given.
    if (_tiled) {
        _fit = false;
        _alignH.clear();
        _alignV.clear();
    }
    parse(node);
}

}  // namespace framework
