/*
 * Reads an item's placement from its description node and turns it into stage coordinates. One
 * walk over the attributes sorts them through placementSlot() into an array, which place() then
 * reads by index; a subclass may do that walk itself and pass the slots in. Sizes are read before
 * the alignment because its sums use them.
 */
#include "framework/screendata/AlignableData.h"

#include <numbers>

#include "framework/app/AppData.h"
#include "framework/screendata/ImageAlign.h"

namespace framework {

namespace {

// The attributes of a placement, in the order of its gathered slots.
enum Slot : std::size_t { X, Y, W, WIDTH, H, PIVOTX, PIVOTY, SCALE, ROTATION, DEGREES, FLIP_H, ALIGNH, ALIGNV, SLOTS };
// Ties the public slot count to this enum: a slot added here without raising the count stops the
// build.
static_assert(SLOTS == AlignableData::PLACEMENT_SLOTS);

}  // namespace

// Switching on the first character leaves at most two name comparisons. One-letter names also
// check for the terminator, so "xy" is not taken for "x", and an empty name falls to the default.
std::size_t AlignableData::placementSlot(const char* n) {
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

AlignableData::AlignableData(const ItemNode& node) : DataItemBase(node) {
    place(node, node.gather<SLOTS>(placementSlot).data());
}

AlignableData::AlignableData(const ItemNode& node, const ItemNode::Found& id, const ItemNode::Found* placement)
    : DataItemBase(id) {
    place(node, placement);
}

void AlignableData::place(const ItemNode& node, const ItemNode::Found* at) {
    if (at[X]) _x = positionValue(at[X].value(), "x", 0, true);
    if (at[Y]) _y = positionValue(at[Y].value(), "y", 0, false);
    // The short name wins when both are given.
    if (at[W])
        _width = positionValue(at[W].value(), "w", 0, true);
    else if (at[WIDTH])
        _width = positionValue(at[WIDTH].value(), "width", 0, true);
    // The long form "height" is a child element, not an attribute, so it has no slot.
    if (at[H])
        _height = positionValue(at[H].value(), "h", 0, false);
    else if (auto child = node.node().child("height"))
        _height = positionValue(child.text(), "height", 0, false);
    if (at[PIVOTX]) _pivotX = readNumber(at[PIVOTX].value(), "pivotx", 0);
    if (at[PIVOTY]) _pivotY = readNumber(at[PIVOTY].value(), "pivoty", 0);
    if (at[SCALE]) _scale = readNumber(at[SCALE].value(), "scale", 1);
    if (at[ROTATION]) _rotation = readNumber(at[ROTATION].value(), "rotation", 0);
    // "degrees" wins over "rotation"; a value that is not a number keeps the rotation read so far.
    if (at[DEGREES])
        _rotation = readNumber(at[DEGREES].value(), "degrees", _rotation * 180.0 / std::numbers::pi) * std::numbers::pi / 180.0;
    _flipH = readFlag(ItemNode::valueOf(at[FLIP_H]), false);

    if (at[ALIGNH]) _alignH = at[ALIGNH].value();
    if (at[ALIGNV]) _alignV = at[ALIGNV].value();
    // Without an alignment the stage size is not needed, so AppData is left alone.
    if (_alignH.empty() && _alignV.empty()) return;
    const AppData& app = AppData::inst();
    // On a stage 800 wide, x = -10 and width = 100 give -10 + 800 - 100 = 690 for right and -10 +
    // 400 - 50 = 340 for centre. An alignment that matches neither leaves x as read.
    if (_alignH == ImageAlign::RIGHT)
        _x += app.stageW() - _width;
    else if (_alignH == ImageAlign::CENTER)
        _x += app.stageW() / 2.0 - _width / 2.0;
    if (_alignV == ImageAlign::BOTTOM)
        _y += app.stageH() - _height;
    else if (_alignV == ImageAlign::CENTER)
        _y += app.stageH() / 2.0 - _height / 2.0;
}

}  // namespace framework
