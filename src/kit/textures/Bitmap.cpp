/*
 * Holds pictures as RGBA bytes in rows without padding and moves them between memory and image
 * files. load() reads the file once, gives the bytes to decode(), which uses stb_image, and on
 * failure hands the same bytes to SDL_image and converts the result to the same layout. A failed
 * load gives no bitmap, and reads and writes of single pixels outside the picture have no effect
 * on it.
 */
#include "kit/textures/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "kit/runtime/Log.h"
#include "kit/services/AtomicFile.h"

namespace kit {

// Negative sides count as 0. The buffer size is computed from the clamped members, so they must be
// declared before _pixels.
Bitmap::Bitmap(int width, int height, Rgba fill)
    : _width(std::max(width, 0)), _height(std::max(height, 0)),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4) {
    if (fill == Rgba{}) return;  // the pixels start transparent black
    for (size_t i = 0; i < _pixels.size(); i += 4) {
        _pixels[i] = fill.r;
        _pixels[i + 1] = fill.g;
        _pixels[i + 2] = fill.b;
        _pixels[i + 3] = fill.a;
    }
}

std::optional<Bitmap> Bitmap::load(const std::string& path) {
    // Read here rather than by the image library: only a regular file, so a named pipe cannot block.
    std::string error;
    const auto bytes = AtomicFile::read(path, &error);
    if (!bytes) {
        trace("Bitmap > cannot read image: ", path, " (", error, ")");
        return std::nullopt;
    }
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
    std::string why;
    // The reason for a failure here is not logged, because the second decoder may still read the
    // file.
    if (auto bmp = decode(data, &why)) return bmp;
    // Formats the straight decoder does not read go through the image library.
    SDL_RWops* rw = bytes->size() <= static_cast<std::size_t>(std::numeric_limits<int>::max())
                        ? SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()))
                        : nullptr;
    // The 1 makes the library close rw, even when loading fails. rw reads straight from bytes
    // without a copy, so bytes must live until this returns.
    SDL_Surface* raw = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!raw) {
        trace("Bitmap > cannot read image: ", path, " (", IMG_GetError(), ")");
        return std::nullopt;
    }
    // RGBA32 means the byte order R, G, B, A on any processor, which is how _pixels is laid out.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) {
        trace("Bitmap > cannot convert image: ", path, " (", SDL_GetError(), ")");
        return std::nullopt;
    }
    Bitmap bmp(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because an SDL surface may pad its rows, while the bitmap's rows are
    // tightly packed.
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(bmp.data() + static_cast<size_t>(row) * static_cast<size_t>(bmp.pitch()),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch,
                    static_cast<size_t>(bmp.pitch()));
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return bmp;
}

std::optional<Bitmap> Bitmap::decode(std::span<const std::uint8_t> bytes, std::string* error) {
    // stb_image takes the length as an int, so a larger size is refused before the cast below
    // could cut it.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        if (error) *error = bytes.empty() ? "no bytes" : "too large";
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, so the result is w * h * 4
    // bytes even for a grey picture.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "cannot decode";
        return std::nullopt;
    }
    // Starts empty and fills the fields directly, so the buffer is not first cleared and then
    // overwritten.
    Bitmap bmp;
    bmp._width = w;
    bmp._height = h;
    bmp._pixels.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return bmp;
}

bool Bitmap::savePng(const std::string& path) const {
    if (empty()) {
        trace("Bitmap > nothing to save: ", path);
        return false;
    }
    if (!stbi_write_png(path.c_str(), _width, _height, 4, _pixels.data(), pitch())) {
        trace("Bitmap > cannot write PNG: ", path);
        return false;
    }
    return true;
}

Rgba Bitmap::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {};
    // In a bitmap 10 wide, the pixel at (3, 2) starts at byte (2 * 10 + 3) * 4 = 92. The cast
    // makes the sum run in size_t rather than int.
    const std::uint8_t* p = _pixels.data() + (static_cast<size_t>(y) * _width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Bitmap::setPixel(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    std::uint8_t* p = _pixels.data() + (static_cast<size_t>(y) * _width + x) * 4;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

// Overwrites the pixels, alpha included, without blending. The part outside the bitmap is skipped:
// x = -2 with w = 5 fills columns 0 to 2.
void Bitmap::fillRect(int x, int y, int w, int h, Rgba c) {
    for (int yy = std::max(y, 0); yy < std::min(y + h, _height); ++yy)
        for (int xx = std::max(x, 0); xx < std::min(x + w, _width); ++xx) setPixel(xx, yy, c);
}

}  // namespace kit
