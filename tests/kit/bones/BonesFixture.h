/*
 * Fills a buffer with a repeatable RGBA pattern and has stb encode it straight into a vector, so
 * tests need no image on disk.
 */
#pragma once
// PNG bytes made in memory for the skeletal kit's tests.
#include <stb_image_write.h>

#include <cstdint>
#include <vector>

namespace bones_test {

inline std::vector<std::uint8_t> makePng(int w, int h) {
    std::vector<std::uint8_t> pixels(std::size_t(w * h * 4));
    // Values wrap past 255, so alpha varies as well: pixel 0 is 0, 7, 14, 21.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = std::uint8_t(i * 7);
    std::vector<std::uint8_t> out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* v = static_cast<std::vector<std::uint8_t>*>(ctx);
            auto* p = static_cast<std::uint8_t*>(data);
            v->insert(v->end(), p, p + size);
        },
        &out, w, h, 4, pixels.data(), w * 4);
    return out;
}

}  // namespace bones_test
