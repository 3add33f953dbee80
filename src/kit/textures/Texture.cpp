/*
 * Reduces a picture to a rectangle on a shared root. A texture built from a root covers all of it
 * and owns it, while a sub-texture adds its offset to its parent's and shares the root. Nested
 * sub-textures therefore need no walk up their parents when uvRect turns the region into
 * coordinates.
 */
#include "kit/textures/Texture.h"

namespace kit {

Texture::Texture(std::shared_ptr<TextureRoot> root) : _root(std::move(root)), _ownsRoot(true) {
    if (_root) _region = {0, 0, _root->width(), _root->height()};
}

Texture::Texture(const std::shared_ptr<Texture>& parent, const Rectangle& region, std::optional<Rectangle> frame)
    : _frame(frame) {
    if (!parent) {
        _region = {0, 0, region.width, region.height};
        return;
    }
    _root = parent->_root;
    // The region is given in the parent's picture; the parent's own frame offset does not apply to it.
    _region = {parent->_region.x + region.x, parent->_region.y + region.y, region.width, region.height};
}

std::shared_ptr<Texture> Texture::empty(double width, double height) {
    auto t = std::make_shared<Texture>(std::shared_ptr<TextureRoot>{});
    t->_region = {0, 0, width, height};
    return t;
}

std::shared_ptr<Texture> Texture::fromTexture(const std::shared_ptr<Texture>& parent, const Rectangle& region,
                                              std::optional<Rectangle> frame) {
    return std::make_shared<Texture>(parent, region, frame);
}

Rectangle Texture::uvRect() const {
    if (!_root || _root->width() <= 0 || _root->height() <= 0) return {0, 0, 1, 1};
    double w = _root->width(), h = _root->height();
    // Region and root size are both in stage units, so the scale cancels out: x 32 in a root 128
    // wide gives 0.25.
    return {_region.x / w, _region.y / h, _region.width / w, _region.height / h};
}

void Texture::dispose() {
    if (_ownsRoot && _root) _root->release();
}

}  // namespace kit
