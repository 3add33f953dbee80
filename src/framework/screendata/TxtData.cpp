#include "framework/screendata/TxtData.h"

namespace framework {

TxtData::TxtData(const ItemNode& node) : AlignableData(node) {
    parse(node);
    _txt = node.text();
    if (auto f = node.find("font")) _font = *f;
    _color = readLeadingColor(node, "color", 0);
    if (node.has("colour")) _color = readLeadingColor(node, "colour", _color);
    _pt = readNumber(node, "pt", 12);
    const std::string v = node.attribute("valign");
    if (v == "top" || v == "center" || v == "bottom") _vAlign = v;
    const std::string h = node.attribute("halign");
    if (h == "left" || h == "center" || h == "right") _hAlign = h;
    // The alignment offsets above used the size as written; only now does a missing size get its default.
    if (_width == 0) _width = 100;
    if (_height == 0) _height = 30;
}

}  // namespace framework
