#include "framework/screendata/AlignableData.h"

#include <numbers>

#include "framework/app/AppData.h"
#include "framework/screendata/ImageAlign.h"

namespace framework {

namespace {

// The attributes the base reads, gathered in one pass.
enum Slot : std::size_t { X, Y, W, WIDTH, H, PIVOTX, PIVOTY, SCALE, ROTATION, DEGREES, FLIP_H, ALIGNH, ALIGNV, SLOTS };

std::size_t slotOf(const char* n) {
    const auto is = [n](const char* wanted) { return ItemNode::is(n, wanted); };
    switch (n[0]) {
        case 'x': return n[1] == '\0' ? X : SLOTS;
        case 'y': return n[1] == '\0' ? Y : SLOTS;
        case 'w': return n[1] == '\0' ? W : is("width") ? WIDTH : SLOTS;
        case 'h': return n[1] == '\0' ? H : SLOTS;
        case 'p': return is("pivotx") ? PIVOTX : is("pivoty") ? PIVOTY : SLOTS;
        case 's': return is("scale") ? SCALE : SLOTS;
        case 'r': return is("rotation") ? ROTATION : SLOTS;
        case 'd': return is("degrees") ? DEGREES : SLOTS;
        case 'f': return is("flip_h") ? FLIP_H : SLOTS;
        case 'a': return is("alignh") ? ALIGNH : is("alignv") ? ALIGNV : SLOTS;
        default: return SLOTS;
    }
}

}  // namespace

AlignableData::AlignableData(const ItemNode& node) : DataItemBase(node) {
    const auto at = node.gather<SLOTS>(slotOf);
    const auto value = [&at](Slot s) { return ItemNode::valueOf(at[s]); };
    if (at[X]) _x = positionValue(at[X]->value(), "x", 0, true);
    if (at[Y]) _y = positionValue(at[Y]->value(), "y", 0, false);
    if (at[W])
        _width = positionValue(at[W]->value(), "w", 0, true);
    else if (at[WIDTH])
        _width = positionValue(at[WIDTH]->value(), "width", 0, true);
    if (at[H])
        _height = positionValue(at[H]->value(), "h", 0, false);
    else if (auto child = node.node().child("height"))
        _height = positionValue(child.text(), "height", 0, false);
    _pivotX = readNumber(value(PIVOTX), "pivotx", 0);
    _pivotY = readNumber(value(PIVOTY), "pivoty", 0);
    _scale = readNumber(value(SCALE), "scale", 1);
    _rotation = readNumber(value(ROTATION), "rotation", 0);
    // "degrees" wins over "rotation"; a value that is not a number keeps the rotation read so far.
    if (at[DEGREES])
        _rotation = readNumber(value(DEGREES), "degrees", _rotation * 180.0 / std::numbers::pi) * std::numbers::pi / 180.0;
    _flipH = readFlag(value(FLIP_H), false);

    const AppData& app = AppData::inst();
    if (at[ALIGNH]) _alignH = at[ALIGNH]->value();
    if (_alignH == ImageAlign::RIGHT)
        _x += app.stageW() - _width;
    else if (_alignH == ImageAlign::CENTER)
        _x += app.stageW() / 2.0 - _width / 2.0;
    if (at[ALIGNV]) _alignV = at[ALIGNV]->value();
    if (_alignV == ImageAlign::BOTTOM)
        _y += app.stageH() - _height;
    else if (_alignV == ImageAlign::CENTER)
        _y += app.stageH() / 2.0 - _height / 2.0;
}

}  // namespace framework
