#include "framework/screendata/ImageData.h"

namespace framework {

namespace {

// The attributes an image reads beside those of its base, gathered in one pass.
enum Slot : std::size_t { ASSET, ATLAS, CALLBACK, TRIGGERED, PRESS, ALPHA, DRAG, HIDDEN, LOAD, SLOTS };

std::size_t slotOf(const char* n) {
    const auto is = [n](const char* wanted) { return ItemNode::is(n, wanted); };
    switch (n[0]) {
        case 'a': return is("asset") ? ASSET : is("atlas") ? ATLAS : is("alpha") ? ALPHA : SLOTS;
        case 'c': return is("callback") ? CALLBACK : SLOTS;
        case 't': return is("triggered") ? TRIGGERED : SLOTS;
        case 'p': return is("press") ? PRESS : SLOTS;
        case 'd': return is("drag") ? DRAG : SLOTS;
        case 'h': return is("hidden") ? HIDDEN : SLOTS;
        case 'l': return is("load") ? LOAD : SLOTS;
        default: return SLOTS;
    }
}

}  // namespace

ImageData::ImageData(const ItemNode& node) : AlignableData(node) {
    const auto at = node.gather<SLOTS>(slotOf);
    const auto value = [&at](Slot s) { return ItemNode::valueOf(at[s]); };
    if (at[ASSET]) _imageFile = at[ASSET]->value();
    if (at[ATLAS]) _imageAtlas = at[ATLAS]->value();
    if (at[TRIGGERED])
        _callback = at[TRIGGERED]->value();
    else if (at[CALLBACK])
        _callback = at[CALLBACK]->value();
    if (at[PRESS]) _press = at[PRESS]->value();
    _alpha = readNumber(value(ALPHA), "alpha", 1);
    _drag = readFlag(value(DRAG), false);
    parse(value(HIDDEN), value(LOAD));
}

}  // namespace framework
