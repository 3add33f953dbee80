#include "kit/textures/TextureFactory.h"

#include <cmath>

#include "kit/render/Renderer.h"
#include "kit/runtime/Log.h"

namespace kit {

namespace {
double checkedScale(double scale) {
    if (scale > 0 && std::isfinite(scale)) return scale;
    trace("TextureFactory > invalid texture scale ", scale, ", using 1");
    return 1;
}
}  // namespace

std::shared_ptr<Texture> TextureFactory::fromFile(const std::string& path, double scale, bool keepPixels) const {
    auto bmp = Bitmap::load(path);
    if (!bmp) {
        trace("TextureFactory > cannot load texture: ", path);
        return Texture::empty();
    }
    return upload(*bmp, checkedScale(scale), keepPixels, path);
}

std::shared_ptr<Texture> TextureFactory::fromBitmap(const Bitmap& bitmap, double scale, bool keepPixels) const {
    return upload(bitmap, checkedScale(scale), keepPixels, "bitmap");
}

std::shared_ptr<Texture> TextureFactory::fromColor(double width, double height, std::uint32_t rgb, double alpha,
                                                   double scale) const {
    scale = checkedScale(scale);
    int w = std::max(1, static_cast<int>(std::ceil(width * scale)));
    int h = std::max(1, static_cast<int>(std::ceil(height * scale)));
    Rgba c{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb),
           static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255))};
    return upload(Bitmap(w, h, c), scale, false, "colour");
}

std::shared_ptr<Texture> TextureFactory::upload(const Bitmap& bitmap, double scale, bool keepPixels,
                                                const std::string& what) const {
    auto renderer = _renderer.lock();
    if (!renderer || bitmap.empty()) {
        trace("TextureFactory > cannot make a texture (", renderer ? "no pixels" : "no renderer", "): ", what);
        return Texture::empty(bitmap.width() / scale, bitmap.height() / scale);
    }
    SDL_Texture* tex = SDL_CreateTexture(renderer->sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         bitmap.width(), bitmap.height());
    if (!tex) {
        trace("TextureFactory > cannot make a texture: ", what, " (", SDL_GetError(), ")");
        return Texture::empty(bitmap.width() / scale, bitmap.height() / scale);
    }
    SDL_UpdateTexture(tex, nullptr, bitmap.data(), bitmap.pitch());
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    auto root = std::make_shared<TextureRoot>(tex, bitmap.width(), bitmap.height(), scale, renderer, false);
    if (keepPixels) root->setPixels(std::make_shared<const Bitmap>(bitmap));
    return std::make_shared<Texture>(root);
}

std::shared_ptr<Texture> TextureFactory::createRenderTarget(double width, double height, double scale) const {
    scale = checkedScale(scale);
    int w = std::max(1, static_cast<int>(std::ceil(width * scale)));
    int h = std::max(1, static_cast<int>(std::ceil(height * scale)));
    auto renderer = _renderer.lock();
    SDL_Texture* tex = renderer ? SDL_CreateTexture(renderer->sdl(), SDL_PIXELFORMAT_RGBA32,
                                                    SDL_TEXTUREACCESS_TARGET, w, h)
                                : nullptr;
    if (!tex) {
        trace("TextureFactory > cannot make a render target: ", renderer ? SDL_GetError() : "no renderer");
        return Texture::empty(width, height);
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // Clear it: a new target texture holds whatever the driver left there.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer->sdl());
    SDL_SetRenderTarget(renderer->sdl(), tex);
    SDL_SetRenderDrawBlendMode(renderer->sdl(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer->sdl(), 0, 0, 0, 0);
    SDL_RenderClear(renderer->sdl());
    SDL_SetRenderTarget(renderer->sdl(), previous);
    return std::make_shared<Texture>(std::make_shared<TextureRoot>(tex, w, h, scale, renderer, true));
}

}  // namespace kit
