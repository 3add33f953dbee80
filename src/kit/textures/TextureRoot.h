#pragma once
// The SDL texture behind a Texture and all its sub-textures: pixel size, scale (pixels per stage unit),
// and optionally the decoded pixels it was made from.
#include <SDL.h>

#include <cstdint>
#include <memory>

#include "kit/textures/Bitmap.h"

namespace kit {

class Renderer;

class TextureRoot {
public:
    TextureRoot(SDL_Texture* texture, int pixelWidth, int pixelHeight, double scale, std::weak_ptr<Renderer> renderer,
                bool renderTarget);
    ~TextureRoot();
    TextureRoot(const TextureRoot&) = delete;
    TextureRoot& operator=(const TextureRoot&) = delete;

    // nullptr once released or when the renderer is gone (it frees its textures itself).
    SDL_Texture* sdl() const;
    int pixelWidth() const { return _pixelWidth; }
    int pixelHeight() const { return _pixelHeight; }
    double scale() const { return _scale; }
    double width() const { return _pixelWidth / _scale; }   // stage units
    double height() const { return _pixelHeight / _scale; }
    bool isRenderTarget() const { return _renderTarget; }
    const std::shared_ptr<const Bitmap>& pixels() const { return _pixels; }
    void setPixels(std::shared_ptr<const Bitmap> pixels) { _pixels = std::move(pixels); }
    void release();  // frees the SDL texture now
    // Goes up each time something is drawn into the texture, so a cached picture of it can tell it is stale.
    std::uint64_t contentVersion() const { return _contentVersion; }
    void noteContentChanged() { ++_contentVersion; }

private:
    SDL_Texture* _texture;
    int _pixelWidth;
    int _pixelHeight;
    double _scale;
    std::weak_ptr<Renderer> _renderer;
    bool _renderTarget;
    std::shared_ptr<const Bitmap> _pixels;
    std::uint64_t _contentVersion = 0;
};

}  // namespace kit
