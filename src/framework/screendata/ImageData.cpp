#include "framework/screendata/ImageData.h"

namespace framework {

ImageData::ImageData(const ItemNode& node) : AlignableData(node) {
    _imageFile = node.attribute("asset");
    _imageAtlas = node.attribute("atlas");
    _callback = node.attribute("callback");
    if (auto t = node.find("triggered")) _callback = *t;
    _press = node.attribute("press");
    _alpha = readNumber(node, "alpha", 1);
    _drag = readFlag(node, "drag", false);
    parse(node);
}

}  // namespace framework
