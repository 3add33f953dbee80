#include "framework/screendata/BtnData.h"

namespace framework {

BtnData::BtnData(const ItemNode& node) : AlignableData(node) {
    _gfx = node.text();
    if (auto a = node.find("asset")) _gfx = *a;
    _textureAtlas = node.attribute("atlas");
    _label = node.attribute("label");
    if (auto t = node.find("triggered"))
        _triggered = *t;
    else
        _triggered = node.attribute("callback");
    _screenid = node.attribute("screenid");
    _transitionid = node.attribute("transitionid");
    _enabled = readFlag(node, "enabled", true);
    _pressScale = readWholeNumber(node, "press_scale", 0.98);
    _disabledAlpha = readWholeNumber(node, "disabled_alpha", 0.5);
    parse(node);
}

}  // namespace framework
