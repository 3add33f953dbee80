/*
 * Makes the SDL texture, wraps it in a root and lists that root with the renderer so it can be
 * remade. Makers that start from pixels choose how those can be had again and meet in upload;
 * render targets need no source and take their own path. The renderer is locked for each call
 * because the factory does not keep it alive. Failures are logged and give an empty texture, not
 * null.
 */
#include "kit/textures/TextureFactory.h"

#include <cmath>

#include "kit/render/Renderer.h"
#include "kit/runtime/Log.h"

namespace kit {

namespace {
double checkedScale(double scale) {
    // NaN fails the first test and infinity the second, so both end up as 1, like zero and
    // negative values. Sizes are later divided by this result.
    if (scale > 0 && std::isfinite(scale)) return scale;
    trace("TextureFactory > invalid texture scale ", scale, ", using 1");
    return 1;
}

TextureRoot::PixelSource fileSource(const std::string& path) {
    // The path is captured by value because the root may call this long after the caller's string
    // is gone.
    return [path]() -> std::optional<Bitmap> { return Bitmap::load(path); };
}
}  // namespace

std::shared_ptr<Texture> TextureFactory::fromFile(const std::string& path, double scale, bool keepPixels) const {
    auto bmp = Bitmap::load(path);
    if (!bmp) {
        trace("TextureFactory > cannot load texture: ", path);
        return Texture::empty();
    }
    // Kept pixels make a source unnecessary, since TextureRoot::remake looks at them first.
    return upload(*bmp, checkedScale(scale), keepPixels, path, keepPixels ? nullptr : fileSource(path));
}

std::shared_ptr<Texture> TextureFactory::fromBitmap(const Bitmap& bitmap, double scale, bool keepPixels) const {
    TextureRoot::PixelSource source;
    // The copy sits behind a shared_ptr so that copying the std::function does not copy the pixels
    // too.
    if (!keepPixels)
        source = [copy = std::make_shared<const Bitmap>(bitmap)]() -> std::optional<Bitmap> { return *copy; };
    return upload(bitmap, checkedScale(scale), keepPixels, "bitmap", std::move(source));
}

std::shared_ptr<Texture> TextureFactory::fromDecoded(const Bitmap& bitmap, const std::string& path,
                                                     double scale) const {
    return upload(bitmap, checkedScale(scale), false, path, fileSource(path));
}

std::shared_ptr<Texture> TextureFactory::fromSource(const Bitmap& bitmap, TextureRoot::PixelSource source,
                                                    double scale) const {
    return upload(bitmap, checkedScale(scale), false, "bitmap", std::move(source));
}

std::shared_ptr<Texture> TextureFactory::fromColor(double width, double height, std::uint32_t rgb, double alpha,
                                                   double scale) const {
    scale = checkedScale(scale);
    // Rounding up makes the texture cover the whole requested size, with at least one pixel: 10.3
    // units at scale 2 are 20.6 pixels and become 21, so the texture reports a width of 10.5.
    int w = std::max(1, static_cast<int>(std::ceil(width * scale)));
    int h = std::max(1, static_cast<int>(std::ceil(height * scale)));
    // Red is in bits 16 to 23 of rgb, and the casts drop higher bits. An alpha of 0.5 gives 127.5,
    // rounded to 128.
    Rgba c{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb),
           static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255))};
    return upload(Bitmap(w, h, c), scale, false, "colour",
                  [w, h, c]() -> std::optional<Bitmap> { return Bitmap(w, h, c); });
}

std::shared_ptr<Texture> TextureFactory::upload(const Bitmap& bitmap, double scale, bool keepPixels,
                                                const std::string& what, TextureRoot::PixelSource source) const {
    auto renderer = _renderer.lock();
    if (!renderer || bitmap.empty()) {
        trace("TextureFactory > cannot make a texture (", renderer ? "no pixels" : "no renderer", "): ", what);
        // The empty texture still has the size the picture would have had, so code that measures
        // it gets the same numbers.
        return Texture::empty(bitmap.width() / scale, bitmap.height() / scale);
    }
    SDL_Texture* tex = TextureRoot::createStatic(renderer->sdl(), bitmap);
    if (!tex) {
        trace("TextureFactory > cannot make a texture: ", what, " (", SDL_GetError(), ")");
        return Texture::empty(bitmap.width() / scale, bitmap.height() / scale);
    }
    auto root = std::make_shared<TextureRoot>(tex, bitmap.width(), bitmap.height(), scale, renderer, false);
    if (keepPixels) root->setPixels(std::make_shared<const Bitmap>(bitmap));
    root->setSource(std::move(source));
    // The registry holds the root weakly; the returned Texture is what keeps it alive.
    renderer->textureRegistry().add(root);
    return std::make_shared<Texture>(root);
}

std::shared_ptr<Texture> TextureFactory::createRenderTarget(double width, double height, double scale) const {
    scale = checkedScale(scale);
    int w = std::max(1, static_cast<int>(std::ceil(width * scale)));
    int h = std::max(1, static_cast<int>(std::ceil(height * scale)));
    auto renderer = _renderer.lock();
    SDL_Texture* tex = renderer ? TextureRoot::createTarget(renderer->sdl(), w, h) : nullptr;
    if (!tex) {
        trace("TextureFactory > cannot make a render target: ", renderer ? SDL_GetError() : "no renderer");
        return Texture::empty(width, height);
    }
    auto root = std::make_shared<TextureRoot>(tex, w, h, scale, renderer, true);
    renderer->textureRegistry().add(root);
    return std::make_shared<Texture>(root);
}

}  // namespace kit
