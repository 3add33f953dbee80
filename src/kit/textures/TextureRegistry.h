#pragma once
// Every texture made on one renderer, held weakly, so that a lost render device can have each live one made
// again and a reset of the render targets can empty and redraw them. One per Renderer; main thread only.
#include <cstddef>
#include <memory>
#include <vector>

namespace kit {

class TextureRoot;

class TextureRegistry {
public:
    void add(const std::shared_ptr<TextureRoot>& root);
    // The textures still held somewhere and not released, oldest first.
    std::vector<std::shared_ptr<TextureRoot>> liveRoots();
    // The device was reset: every live texture is made again (render targets empty), then the render
    // targets' owners redraw them. Returns how many could not be made again.
    std::size_t remakeAll();
    // The render targets were reset: each is emptied, counted in its generation, and redrawn by its owner.
    void resetTargets();

private:
    void redrawTargets(const std::vector<std::shared_ptr<TextureRoot>>& roots) const;
    std::vector<std::weak_ptr<TextureRoot>> _roots;
    std::size_t _pruneAt = 64;
};

}  // namespace kit
