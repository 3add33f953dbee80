/*
 * Keeps weak pointers to roots and drives their recovery. liveRoots drops dead entries and hands
 * out strong pointers, which keep the roots alive while remakeAll or resetTargets walks them.
 * Redraws wait for a second pass, so a redraw that uses other textures finds them already handled.
 */
#include "kit/textures/TextureRegistry.h"

#include <algorithm>

#include "kit/textures/TextureRoot.h"

namespace kit {

void TextureRegistry::add(const std::shared_ptr<TextureRoot>& root) {
    if (!root) return;
    // Sweeping only at a threshold keeps adding cheap: if 100 roots survive, the next sweep waits
    // for 200 entries; if 10 survive, for 64.
    if (_roots.size() >= _pruneAt) {
        std::erase_if(_roots, [](const auto& weak) {
            auto r = weak.lock();
            return !r || r->isReleased();
        });
        _pruneAt = std::max<std::size_t>(64, _roots.size() * 2);
    }
    _roots.push_back(root);
}

std::vector<std::shared_ptr<TextureRoot>> TextureRegistry::liveRoots() {
    std::vector<std::shared_ptr<TextureRoot>> live;
    live.reserve(_roots.size());
    std::erase_if(_roots, [&live](const auto& weak) {
        auto r = weak.lock();
        if (!r || r->isReleased()) return true;
        live.push_back(std::move(r));
        return false;
    });
    return live;
}

std::size_t TextureRegistry::remakeAll() {
    const auto roots = liveRoots();
    std::size_t failed = 0;
    for (const auto& r : roots)
        if (!r->remake()) ++failed;
    redrawTargets(roots);
    return failed;
}

void TextureRegistry::resetTargets() {
    const auto roots = liveRoots();
    for (const auto& r : roots) r->clearTarget();
    redrawTargets(roots);
}

void TextureRegistry::redrawTargets(const std::vector<std::shared_ptr<TextureRoot>>& roots) const {
    for (const auto& r : roots)
        if (r->isRenderTarget()) r->redraw();
}

}  // namespace kit
