#pragma once
// Renders the characters of a font recipe with FreeType (white glyphs, tinted when drawn, with an optional
// baked outline), packs them on one power-of-two page and writes the page and its bitmap-font XML description.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "PngWriter.h"

namespace tools {

struct FontRecipe {
    std::filesystem::path recipeFile;
    std::filesystem::path fontFile;
    std::string face;
    int size = 32;                       // pixels per em
    std::vector<char32_t> characters;    // sorted, unique, always with the space
    int outline = 0;                     // pixels of outline around each glyph
    std::uint32_t colour = 0xFFFFFF;
    std::uint32_t outlineColour = 0x000000;
    int padding = 1;                     // free pixels around each glyph on the page

    static FontRecipe load(const std::filesystem::path& recipeFile);
};

class FontBuilder {
public:
    static constexpr int MAX_SIDE = 2048;

    explicit FontBuilder(FontRecipe recipe) : _recipe(std::move(recipe)) {}

    // Writes <prefix>.png and <prefix>.fnt, both or neither.
    void build(const std::filesystem::path& outPrefix);

private:
    struct Glyph {
        char32_t code = 0;
        RgbaImage image;
        int xoffset = 0, yoffset = 0, xadvance = 0;
        int x = 0, y = 0;
    };
    struct Kerning {
        char32_t first, second;
        int amount;
    };

    void render();
    void pack();
    std::string describe(const std::string& imageFile) const;

    FontRecipe _recipe;
    std::vector<Glyph> _glyphs;
    std::vector<Kerning> _kernings;
    int _lineHeight = 0;
    int _base = 0;
    int _pageWidth = 0;
    int _pageHeight = 0;
};

}  // namespace tools
