#pragma once
// Packs rectangles into one bin without overlap, widest first; reports the ones that do not fit.
#include <vector>

namespace kit {

struct PackedRect {
    int id = 0;
    int x = 0, y = 0, w = 0, h = 0;
};

class RectPacker {
public:
    static constexpr int MAX_BIN_SIDE = 1 << 16;

    // Forgets every queued and placed rectangle; a new empty bin of binW by binH.
    void reset(int binW, int binH);
    // Queues a rectangle for the next pack(); sizes below 1 are never placed.
    void insert(int w, int h, int id);
    // Places every queued rectangle it can, widest first (taller first among equal widths, then in
    // insertion order). Returns how many were placed.
    int pack();
    // The placed rectangles in placement order (widest first).
    const std::vector<PackedRect>& packed() const { return _packed; }
    // The ids that did not fit, in placement order.
    const std::vector<int>& unpacked() const { return _unpacked; }
    int binWidth() const { return _binW; }
    int binHeight() const { return _binH; }

private:
    struct Queued {
        int w, h, id;
    };
    int _binW = 0, _binH = 0;
    std::vector<Queued> _queued;
    std::vector<PackedRect> _packed;
    std::vector<int> _unpacked;
};

}  // namespace kit
