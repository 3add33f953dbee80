#pragma once
// A picture to draw: a region of a shared SDL texture (the root), with an optional frame that puts back the
// transparent margins an atlas trimmed off. Sizes are in stage units (pixels divided by the scale).
#include <SDL.h>

#include <memory>
#include <optional>

#include "kit/geom/Rectangle.h"
#include "kit/textures/TextureRoot.h"

namespace kit {

class Texture {
public:
    // The whole root.
    explicit Texture(std::shared_ptr<TextureRoot> root);
    // A region of parent (in parent's stage units); frame places it in a larger picture: frame.x and frame.y
    // are the negated offset of the region inside it, frame.width and frame.height its size.
    Texture(const std::shared_ptr<Texture>& parent, const Rectangle& region,
            std::optional<Rectangle> frame = std::nullopt);
    // A texture with nothing to draw (what a missing file gives), of the given size.
    static std::shared_ptr<Texture> empty(double width = 0, double height = 0);
    static std::shared_ptr<Texture> fromTexture(const std::shared_ptr<Texture>& parent, const Rectangle& region,
                                                std::optional<Rectangle> frame = std::nullopt);

    double width() const { return _frame ? _frame->width : _region.width; }
    double height() const { return _frame ? _frame->height : _region.height; }
    double nativeWidth() const { return _region.width * scale(); }  // pixels of the region
    double nativeHeight() const { return _region.height * scale(); }
    double scale() const { return _root ? _root->scale() : 1.0; }
    const Rectangle& region() const { return _region; }  // in the root, stage units
    const std::optional<Rectangle>& frame() const { return _frame; }
    const std::shared_ptr<TextureRoot>& root() const { return _root; }
    SDL_Texture* sdlTexture() const { return _root ? _root->sdl() : nullptr; }
    bool isEmpty() const { return sdlTexture() == nullptr; }
    // The region in the root's texture coordinates (0..1).
    Rectangle uvRect() const;
    // The decoded pixels of the root, when the factory was asked to keep them.
    std::shared_ptr<const Bitmap> bitmap() const { return _root ? _root->pixels() : nullptr; }

    // Frees the SDL texture of a texture that made its root (sub-textures then draw nothing); a sub-texture's
    // dispose does nothing. Safe to call twice.
    void dispose();

private:
    std::shared_ptr<TextureRoot> _root;
    Rectangle _region;
    std::optional<Rectangle> _frame;
    bool _ownsRoot = false;
};

}  // namespace kit
