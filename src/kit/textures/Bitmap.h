#pragma once
// Pixels in memory, 8-bit RGBA with straight alpha, rows top to bottom: decoded images, screenshots, tools.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kit {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Rgba fill = {});

    // Decodes a PNG (or any format SDL2_image reads); nullopt with a log line when it cannot.
    static std::optional<Bitmap> load(const std::string& path);
    // Decodes a PNG, JPEG, BMP, TGA or GIF file's bytes straight to RGBA; nullopt with the reason in error.
    // Logs nothing and touches no shared state, so worker threads may call it.
    static std::optional<Bitmap> decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
    // Writes a PNG; false with a log line on failure.
    bool savePng(const std::string& path) const;

    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _width <= 0 || _height <= 0; }
    Rgba pixel(int x, int y) const;  // transparent black outside
    void setPixel(int x, int y, Rgba c);
    void fillRect(int x, int y, int w, int h, Rgba c);
    std::uint8_t* data() { return _pixels.data(); }
    const std::uint8_t* data() const { return _pixels.data(); }
    int pitch() const { return _width * 4; }

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
};

}  // namespace kit
