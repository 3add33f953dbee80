#pragma once
// Makes textures on a renderer: from image files, from pixels in memory, of one colour, or as render targets.
// A file that cannot be read gives an empty texture and a log line naming the path. Each texture keeps what
// makes it again after a lost render device (its file, its kept pixels, its colour) and is listed in the
// renderer's TextureRegistry.
#include <cstdint>
#include <memory>
#include <string>

#include "kit/textures/Bitmap.h"
#include "kit/textures/Texture.h"

namespace kit {

class Renderer;

class TextureFactory {
public:
    explicit TextureFactory(std::weak_ptr<Renderer> renderer) : _renderer(std::move(renderer)) {}

    // scale: pixels per stage unit (1, 2 or 4 for the density variants). keepPixels keeps the decoded
    // Bitmap on the texture (Texture::bitmap()). A file's texture is made again from the file.
    std::shared_ptr<Texture> fromFile(const std::string& path, double scale = 1, bool keepPixels = false) const;
    // Keeps a copy of the pixels to be made again from (none beyond Texture::bitmap() with keepPixels).
    std::shared_ptr<Texture> fromBitmap(const Bitmap& bitmap, double scale = 1, bool keepPixels = false) const;
    // Pixels decoded from the image file at path: made again from the file, so no copy of them is kept.
    std::shared_ptr<Texture> fromDecoded(const Bitmap& bitmap, const std::string& path, double scale = 1) const;
    // Pixels the caller can give again (decoding bytes it keeps, say): made again by source, so no copy of
    // them is kept.
    std::shared_ptr<Texture> fromSource(const Bitmap& bitmap, TextureRoot::PixelSource source,
                                        double scale = 1) const;
    std::shared_ptr<Texture> fromColor(double width, double height, std::uint32_t rgb, double alpha = 1,
                                       double scale = 1) const;
    // A texture that can be drawn into (Painter::pushRenderTarget); starts fully transparent.
    std::shared_ptr<Texture> createRenderTarget(double width, double height, double scale = 1) const;

    std::shared_ptr<Renderer> renderer() const { return _renderer.lock(); }

private:
    std::shared_ptr<Texture> upload(const Bitmap& bitmap, double scale, bool keepPixels, const std::string& what,
                                    TextureRoot::PixelSource source) const;
    std::weak_ptr<Renderer> _renderer;
};

}  // namespace kit
