#pragma once
// A picture in memory: 8-bit RGBA, straight (not premultiplied) alpha, rows top to bottom without padding.
#include <cstdint>
#include <vector>

namespace kit {

struct RgbaBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes: R, G, B, A

    RgbaBitmap() = default;
    RgbaBitmap(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}

    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel's four bytes; the caller keeps x and y inside the bitmap.
    std::uint8_t* at(int x, int y) { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const std::uint8_t* at(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
    // Same size and every pixel equal.
    bool operator==(const RgbaBitmap& other) const = default;
};

}  // namespace kit
