/*
 * Turns one animation element into typed fields. The public constructor has slotOf sort the
 * attribute names into a table of numbered slots and hands that table to the private constructor.
 * AlignableData takes the id and its placement from the table, and the rest is read here, where an
 * absent attribute leaves its field at the default.
 */
#include "framework/screendata/AnimData.h"

#include "framework/app/Statics.h"
#include "kit/runtime/Log.h"

namespace framework {

namespace {

// The attributes an animation reads, its placement's among them, gathered in one walk.
constexpr std::size_t P = AlignableData::PLACEMENT_SLOTS;
// Numbering starts at P because the slots below it are AlignableData's. SLOTS serves both as the
// table size and as the answer for a name that is not read.
enum Slot : std::size_t { ID = P, TEXTURE_ID, ATLAS, PAUSED, LOOPED, LOOP, RANDOM, FPS, CALLBACK, HIDDEN, LOAD, SLOTS };

std::size_t slotOf(const char* n) {
    const auto is = [n](const char* wanted) { return ItemNode::is(n, wanted); };
    switch (n[0]) {
        case 'i': return is("id") ? ID : SLOTS;
        case 't': return is("texture_id") ? TEXTURE_ID : SLOTS;
        case 'a':
            if (is("atlas")) return ATLAS;
            break;
        case 'p':
            if (is("paused")) return PAUSED;
            break;
        case 'l':
            if (is("looped")) return LOOPED;
            if (is("loop")) return LOOP;
            return is("load") ? LOAD : SLOTS;
        case 'r':
            if (is("random")) return RANDOM;
            break;
        case 'f':
            if (is("fps")) return FPS;
            break;
        case 'c': return is("callback") ? CALLBACK : SLOTS;
        case 'h':
            if (is("hidden")) return HIDDEN;
            break;
        default: break;
    }
    // Only letters whose case breaks, or that have no case, are tried as placement names. The
    // cases for i, t, l and c return directly, so a placement name starting with one of them would
    // need its case to break instead.
    return AlignableData::placementSlotOr(n, SLOTS);
}

}  // namespace

AnimData::AnimData(const ItemNode& node) : AnimData(node, node.gather<SLOTS>(slotOf).data()) {}

AnimData::AnimData(const ItemNode& node, const ItemNode::Found* at) : AlignableData(node, at[ID], at) {
    const auto value = [at](Slot s) { return ItemNode::valueOf(at[s]); };
    if (at[TEXTURE_ID]) _textureId = at[TEXTURE_ID].value();
    if (at[ATLAS]) _atlasId = at[ATLAS].value();
    _paused = readFlag(value(PAUSED), false);
    _loop = readFlag(value(LOOPED), false);
    // "loop" wins over "looped", whose result is only its default: looped="true" with loop="false"
    // ends as false.
    _loop = readFlag(value(LOOP), _loop);
    _randomStart = readFlag(value(RANDOM), false);
    // The integer at the start is taken, so "12.5" gives 12.
    _fps = readInt(value(FPS), "fps", Statics::FPS);
    if (_fps <= 0) {
        // A frame animation that never reaches its next frame would also never end.
        kit::trace("DataItemBase ", _itemId, " > \"fps\" must be above 0: ", _fps, ", using ", Statics::FPS);
        _fps = Statics::FPS;
    }
    if (at[CALLBACK]) _callback = at[CALLBACK].value();
    parse(value(HIDDEN), value(LOAD));
}

}  // namespace framework
