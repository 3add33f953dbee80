#include "framework/screendata/AlignableData.h"

#include <numbers>

#include "framework/app/AppData.h"
#include "framework/screendata/ImageAlign.h"

namespace framework {

AlignableData::AlignableData(const ItemNode& node) : DataItemBase(node) {
    if (auto v = node.find("x")) _x = positionValue(*v, "x", 0, true);
    if (auto v = node.find("y")) _y = positionValue(*v, "y", 0, false);
    if (auto v = node.find("w"))
        _width = positionValue(*v, "w", 0, true);
    else if (auto v2 = node.find("width"))
        _width = positionValue(*v2, "width", 0, true);
    if (auto v = node.find("h"))
        _height = positionValue(*v, "h", 0, false);
    else if (auto child = node.node().child("height"))
        _height = positionValue(child.text(), "height", 0, false);
    _pivotX = readNumber(node, "pivotx", 0);
    _pivotY = readNumber(node, "pivoty", 0);
    _scale = readNumber(node, "scale", 1);
    _rotation = readNumber(node, "rotation", 0);
    // "degrees" wins over "rotation"; a value that is not a number keeps the rotation read so far.
    if (node.has("degrees"))
        _rotation = readNumber(node, "degrees", _rotation * 180.0 / std::numbers::pi) * std::numbers::pi / 180.0;
    _flipH = readFlag(node, "flip_h", false);

    const AppData& app = AppData::inst();
    _alignH = node.attribute("alignh");
    if (_alignH == ImageAlign::RIGHT)
        _x += app.stageW() - _width;
    else if (_alignH == ImageAlign::CENTER)
        _x += app.stageW() / 2.0 - _width / 2.0;
    _alignV = node.attribute("alignv");
    if (_alignV == ImageAlign::BOTTOM)
        _y += app.stageH() - _height;
    else if (_alignV == ImageAlign::CENTER)
        _y += app.stageH() / 2.0 - _height / 2.0;
}

}  // namespace framework
