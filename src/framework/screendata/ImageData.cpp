/*
 * Reads an image's attributes in a single walk: slotOf maps names to slots, and the private
 * constructor passes the gathered table to the placement base before taking the image's own values
 * from it.
 */
#include "framework/screendata/ImageData.h"

namespace framework {

namespace {

// The attributes an image reads, its placement's among them, gathered in one walk.
constexpr std::size_t P = AlignableData::PLACEMENT_SLOTS;
// Numbering starts after the placement slots so both sets fit one table; SLOTS is its size and
// also marks a name that is not read.
enum Slot : std::size_t { ID = P, ASSET, ATLAS, CALLBACK, TRIGGERED, PRESS, ALPHA, DRAG, HIDDEN, LOAD, SLOTS };

std::size_t slotOf(const char* n) {
    const auto is = [n](const char* wanted) { return ItemNode::is(n, wanted); };
    switch (n[0]) {
        case 'a':
            if (is("asset")) return ASSET;
            if (is("atlas")) return ATLAS;
            if (is("alpha")) return ALPHA;
            break;
        case 'i': return is("id") ? ID : SLOTS;
        case 'c': return is("callback") ? CALLBACK : SLOTS;
        case 't': return is("triggered") ? TRIGGERED : SLOTS;
        case 'p':
            if (is("press")) return PRESS;
            break;
        case 'd':
            if (is("drag")) return DRAG;
            break;
        case 'h':
            if (is("hidden")) return HIDDEN;
            break;
        case 'l': return is("load") ? LOAD : SLOTS;
        default: break;
    }
    // Reached only when a case breaks; a placement name whose first letter returns directly above
    // would not be found.
    return AlignableData::placementSlotOr(n, SLOTS);
}

}  // namespace

// The temporary table lives until the delegated constructor has finished, so the pointer stays
// valid throughout.
ImageData::ImageData(const ItemNode& node) : ImageData(node, node.gather<SLOTS>(slotOf).data()) {}

ImageData::ImageData(const ItemNode& node, const ItemNode::Found* at) : AlignableData(node, at[ID], at) {
    const auto value = [at](Slot s) { return ItemNode::valueOf(at[s]); };
    if (at[ASSET]) _imageFile = at[ASSET].value();
    if (at[ATLAS]) _imageAtlas = at[ATLAS].value();
    // The triggered attribute wins over callback, even with an empty value.
    if (at[TRIGGERED])
        _callback = at[TRIGGERED].value();
    else if (at[CALLBACK])
        _callback = at[CALLBACK].value();
    if (at[PRESS]) _press = at[PRESS].value();
    if (at[ALPHA]) _alpha = readNumber(at[ALPHA].value(), "alpha", 1);
    _drag = readFlag(value(DRAG), false);
    parse(value(HIDDEN), value(LOAD));
}

}  // namespace framework
