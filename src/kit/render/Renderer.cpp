/*
 * Holds one SDL renderer from creation to destruction: create obtains it, the constructor takes it
 * over and tests its blend support once, and the destructor destroys it.
 */
#include "kit/render/Renderer.h"

#include "kit/runtime/Log.h"

namespace kit {

std::shared_ptr<Renderer> Renderer::create(SDL_Window* window) {
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
    // Flags 0 drop the demand for drawing into textures, so a driver without that ability is still
    // accepted.
    if (!r) r = SDL_CreateRenderer(window, -1, 0);
    if (!r) {
        trace("Renderer > cannot create a renderer: ", SDL_GetError());
        return nullptr;
    }
    return std::make_shared<Renderer>(r);
}

Renderer::Renderer(SDL_Renderer* renderer) : _renderer(renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(_renderer, &info) == 0 && info.name) _name = info.name;
    // Probe a custom mode on a tiny texture: the only reliable way to know.
    SDL_Texture* probe = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (probe) {
        // Keeps the destination times (1 - source alpha), for colour and alpha alike: a source
        // alpha of 0.25 leaves 75% of what was there.
        SDL_BlendMode erase = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                         SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                                         SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        _customBlends = SDL_SetTextureBlendMode(probe, erase) == 0;
        SDL_DestroyTexture(probe);
    }
    if (!_customBlends)
        trace("Renderer > the renderer \"", _name, "\" has no custom blend modes: screen, erase and mask draw as normal");
}

Renderer::~Renderer() {
    if (_renderer) SDL_DestroyRenderer(_renderer);
}

void Renderer::outputSize(int& w, int& h) const {
    // Zeroed first, so a failed query reads as 0 x 0.
    w = h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
}

}  // namespace kit
