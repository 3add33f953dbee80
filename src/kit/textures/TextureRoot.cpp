/*
 * Owns one SDL texture through loss and recovery: lose drops the handle, remake builds a new one,
 * and release ends the cycle for good. The weak renderer pointer is checked before the handle is
 * used, because SDL destroys a renderer's textures along with it. The generation rises when
 * contents are replaced, so caches can notice.
 */
#include "kit/textures/TextureRoot.h"

#include "kit/render/Renderer.h"
#include "kit/runtime/Log.h"

namespace kit {

namespace {
void emptyTarget(SDL_Renderer* renderer, SDL_Texture* target) {
    // The earlier target is put back at the end, so drawing under way elsewhere goes on where it
    // was.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, target);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetRenderTarget(renderer, previous);
}
}  // namespace

TextureRoot::TextureRoot(SDL_Texture* texture, int pixelWidth, int pixelHeight, double scale,
                         std::weak_ptr<Renderer> renderer, bool renderTarget)
    : _texture(texture), _pixelWidth(pixelWidth), _pixelHeight(pixelHeight), _scale(scale > 0 ? scale : 1),
      _renderer(std::move(renderer)), _renderTarget(renderTarget) {}

TextureRoot::~TextureRoot() { release(); }

SDL_Texture* TextureRoot::sdl() const { return _renderer.expired() ? nullptr : _texture; }

void TextureRoot::release() {
    lose();
    _released = true;
    // Dropping the callbacks also frees what they captured, such as a copy of the pixels. Pixels
    // set through setPixels stay readable.
    _source = nullptr;
    _redraw = nullptr;
}

void TextureRoot::lose() {
    if (_texture && !_renderer.expired()) SDL_DestroyTexture(_texture);
    _texture = nullptr;
}

SDL_Texture* TextureRoot::createStatic(SDL_Renderer* renderer, const Bitmap& pixels) {
    SDL_Texture* tex =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels.width(), pixels.height());
    if (!tex) return nullptr;
    SDL_UpdateTexture(tex, nullptr, pixels.data(), pixels.pitch());
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
}

SDL_Texture* TextureRoot::createTarget(SDL_Renderer* renderer, int pixelWidth, int pixelHeight) {
    SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, pixelWidth,
                                         pixelHeight);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // A new target texture holds whatever the driver left there.
    emptyTarget(renderer, tex);
    return tex;
}

bool TextureRoot::remake() {
    auto renderer = _renderer.lock();
    if (_released || !renderer) return false;
    // The old handle goes first, so a failure further down leaves sdl() giving nullptr and not a
    // stale texture.
    lose();
    if (_renderTarget) {
        _texture = createTarget(renderer->sdl(), _pixelWidth, _pixelHeight);
    } else {
        // This is declared outside the branch that fills it because pixels may point into it until
        // the upload below.
        std::optional<Bitmap> made;
        const Bitmap* pixels = _pixels.get();
        if (!pixels && _source) {
            made = _source();
            if (made) pixels = &*made;
        }
        if (!pixels) {
            trace("TextureRoot > nothing to make a lost ", _pixelWidth, " x ", _pixelHeight, " texture again from");
            return false;
        }
        // The size has to match because sub-texture regions were worked out from the first one. A
        // file replaced by a picture of another size is refused here.
        if (pixels->width() != _pixelWidth || pixels->height() != _pixelHeight) {
            trace("TextureRoot > the pixels of a lost ", _pixelWidth, " x ", _pixelHeight, " texture came back ",
                  pixels->width(), " x ", pixels->height(), "; it stays empty");
            return false;
        }
        _texture = createStatic(renderer->sdl(), *pixels);
    }
    if (!_texture) {
        trace("TextureRoot > cannot make a lost texture again: ", SDL_GetError());
        return false;
    }
    ++_generation;
    return true;
}

void TextureRoot::clearTarget() {
    auto renderer = _renderer.lock();
    if (!_renderTarget || !_texture || !renderer) return;
    emptyTarget(renderer->sdl(), _texture);
    ++_generation;
}

void TextureRoot::redraw() const {
    // A target whose remake failed has no texture and is passed over.
    if (_redraw && _texture && !_renderer.expired()) _redraw();
}

}  // namespace kit
