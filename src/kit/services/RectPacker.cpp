/*
 * Packs queued rectangles into one bin with stb_rect_pack, fed one at a time in an order chosen
 * here. reset() sets the bin and insert() only queues; pack() does the placing. The queue outlives
 * pack(), so a later pack() starts from an empty bin and places everything queued since reset()
 * again.
 */
#include "kit/services/RectPacker.h"

#include <algorithm>

#include <stb_rect_pack.h>

#include "kit/runtime/Log.h"

namespace kit {

void RectPacker::reset(int binW, int binH) {
    if (binW < 1 || binH < 1 || binW > MAX_BIN_SIDE || binH > MAX_BIN_SIDE) {
        trace("RectPacker reset > bin ", binW, " x ", binH, " is outside 1 to ", MAX_BIN_SIDE, ": nothing will fit");
        // A 0 x 0 bin is the mark pack() tests for: every queued id then ends up in _unpacked.
        binW = binH = 0;
    }
    _binW = binW;
    _binH = binH;
    _queued.clear();
    _packed.clear();
    _unpacked.clear();
}

void RectPacker::insert(int w, int h, int id) {
    _queued.push_back({w, h, id});
}

int RectPacker::pack() {
    _packed.clear();
    _unpacked.clear();
    std::vector<Queued> order = _queued;
    // Sizes 10 x 5, 20 x 3 and 20 x 8 are tried as 20 x 8, 20 x 3, 10 x 5.
    std::stable_sort(order.begin(), order.end(), [](const Queued& a, const Queued& b) {
        return a.w != b.w ? a.w > b.w : a.h > b.h;
    });

    stbrp_context context;
    // With one node per column of the bin, the library need not round widths up. The context
    // points into this vector, so it must stay alive and unresized until the loop ends.
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(std::max(_binW, 1)));
    if (_binW > 0) stbrp_init_target(&context, _binW, _binH, nodes.data(), static_cast<int>(nodes.size()));

    for (const auto& q : order) {
        if (q.w < 1 || q.h < 1 || _binW == 0) {
            if (_binW > 0) trace("RectPacker pack > size ", q.w, " x ", q.h, " of id ", q.id, " cannot be placed");
            _unpacked.push_back(q.id);
            continue;
        }
        // One rectangle per call: the library sorts each call's batch by height, which would undo our order.
        stbrp_rect rect{};
        rect.id = q.id;
        rect.w = q.w;
        rect.h = q.h;
        stbrp_pack_rects(&context, &rect, 1);
        if (rect.was_packed) {
            _packed.push_back({q.id, rect.x, rect.y, q.w, q.h});
        } else {
            _unpacked.push_back(q.id);
        }
    }
    return static_cast<int>(_packed.size());
}

}  // namespace kit
