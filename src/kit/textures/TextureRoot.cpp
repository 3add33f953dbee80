#include "kit/textures/TextureRoot.h"

#include "kit/render/Renderer.h"

namespace kit {

TextureRoot::TextureRoot(SDL_Texture* texture, int pixelWidth, int pixelHeight, double scale,
                         std::weak_ptr<Renderer> renderer, bool renderTarget)
    : _texture(texture), _pixelWidth(pixelWidth), _pixelHeight(pixelHeight), _scale(scale > 0 ? scale : 1),
      _renderer(std::move(renderer)), _renderTarget(renderTarget) {}

TextureRoot::~TextureRoot() { release(); }

SDL_Texture* TextureRoot::sdl() const { return _renderer.expired() ? nullptr : _texture; }

void TextureRoot::release() {
    if (_texture && !_renderer.expired()) SDL_DestroyTexture(_texture);
    _texture = nullptr;
}

}  // namespace kit
