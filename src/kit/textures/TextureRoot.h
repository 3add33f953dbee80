#pragma once
// The SDL texture behind a Texture and all its sub-textures: pixel size, scale (pixels per stage unit),
// optionally the decoded pixels it was made from, and what makes it again when the render device loses it.
#include <SDL.h>

#include <functional>
#include <cstdint>
#include <memory>
#include <optional>

#include "kit/textures/Bitmap.h"

namespace kit {

class Renderer;

class TextureRoot {
public:
    // Gives the pixels of a texture again (decoding its file, filling its colour ...); nullopt when it cannot.
    using PixelSource = std::function<std::optional<Bitmap>()>;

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
    void release();  // frees the SDL texture now, for good (it is not made again)
    bool isReleased() const { return _released; }

    // What makes the texture again when the kept pixels() are not there. Render targets need none.
    void setSource(PixelSource source) { _source = std::move(source); }
    // For a render target: draws its contents again after a reset emptied it.
    void setRedraw(std::function<void()> redraw) { _redraw = std::move(redraw); }
    // Goes up by one each time the contents were lost and the texture made again (a render target then
    // empty): whoever cached a drawing in it at another generation draws it again.
    unsigned generation() const { return _generation; }

    // Frees the SDL texture but keeps what makes it again, as a lost render device does.
    void lose();
    // Makes the SDL texture again on the renderer (the old one freed first) from the kept pixels or the
    // source; a render target comes back empty. False, with a log line, when it cannot.
    bool remake();
    // A render target whose contents were lost: emptied and counted in generation(). Others: nothing.
    void clearTarget();
    // Runs the redraw of a render target (see setRedraw).
    void redraw() const;

    // An RGBA texture of the pixels, alpha-blended; nullptr (SDL_GetError() tells why) when it cannot be made.
    static SDL_Texture* createStatic(SDL_Renderer* renderer, const Bitmap& pixels);
    // An empty RGBA render target, alpha-blended; nullptr when it cannot be made.
    static SDL_Texture* createTarget(SDL_Renderer* renderer, int pixelWidth, int pixelHeight);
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
    bool _released = false;
    unsigned _generation = 0;
    std::shared_ptr<const Bitmap> _pixels;
    PixelSource _source;
    std::function<void()> _redraw;
    std::uint64_t _contentVersion = 0;
};

}  // namespace kit
