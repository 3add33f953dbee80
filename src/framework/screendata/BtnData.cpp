/*
 * Reads one button element into its texture, label, handler and navigation targets. The attributes
 * are first sorted into a table by slotOf; AlignableData takes the id and placement from it, then
 * the private constructor fills the button's own fields. Some fields have a second source that is
 * used only when the first is absent.
 */
#include "framework/screendata/BtnData.h"

namespace framework {

namespace {

// The attributes a button reads, its placement's among them, gathered in one walk.
constexpr std::size_t P = AlignableData::PLACEMENT_SLOTS;
// ID follows the placement slots, so one table serves both the base class and this one.
enum Slot : std::size_t {
    ID = P, ASSET, ATLAS, LABEL, TRIGGERED, CALLBACK, SCREENID, TRANSITIONID, ENABLED, PRESS_SCALE, DISABLED_ALPHA,
    HIDDEN, LOAD, SLOTS
};

std::size_t slotOf(const char* n) {
    const auto is = [n](const char* wanted) { return ItemNode::is(n, wanted); };
    switch (n[0]) {
        case 'a':
            if (is("asset")) return ASSET;
            if (is("atlas")) return ATLAS;
            break;
        case 'i': return is("id") ? ID : SLOTS;
        case 'l':
            if (is("label")) return LABEL;
            return is("load") ? LOAD : SLOTS;
        case 't':
            if (is("triggered")) return TRIGGERED;
            return is("transitionid") ? TRANSITIONID : SLOTS;
        case 'c': return is("callback") ? CALLBACK : SLOTS;
        case 's':
            if (is("screenid")) return SCREENID;
            break;
        case 'e': return is("enabled") ? ENABLED : SLOTS;
        case 'p':
            if (is("press_scale")) return PRESS_SCALE;
            break;
        case 'd':
            if (is("disabled_alpha")) return DISABLED_ALPHA;
            break;
        case 'h':
            if (is("hidden")) return HIDDEN;
            break;
        default: break;
    }
    // Reached only from the cases that break and from default. A letter whose case returns
    // directly, such as e or t, is never tried as a placement name.
    return AlignableData::placementSlotOr(n, SLOTS);
}

// An absent attribute becomes an empty string, the same as the field's default.
std::string text(const ItemNode::Found& f) { return f ? std::string(f.value()) : std::string(); }

}  // namespace

BtnData::BtnData(const ItemNode& node) : BtnData(node, node.gather<SLOTS>(slotOf).data()) {}

BtnData::BtnData(const ItemNode& node, const ItemNode::Found* at) : AlignableData(node, at[ID], at) {
    const auto value = [at](Slot s) { return ItemNode::valueOf(at[s]); };
    // The element's text names the texture only when "asset" is absent.
    _gfx = at[ASSET] ? std::string(at[ASSET].value()) : node.text();
    _textureAtlas = text(at[ATLAS]);
    _label = text(at[LABEL]);
    // "callback" is the fallback name for the tap handler; "triggered" wins when both are given.
    _triggered = text(at[TRIGGERED] ? at[TRIGGERED] : at[CALLBACK]);
    _screenid = text(at[SCREENID]);
    _transitionid = text(at[TRANSITIONID]);
    _enabled = readFlag(value(ENABLED), true);
    // The whole text must be a number: "0.9x" is logged and gives 0.98, where readNumber would
    // accept the 0.9.
    _pressScale = readWholeNumber(value(PRESS_SCALE), "press_scale", 0.98);
    _disabledAlpha = readWholeNumber(value(DISABLED_ALPHA), "disabled_alpha", 0.5);
    parse(value(HIDDEN), value(LOAD));
}

}  // namespace framework
