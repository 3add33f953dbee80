/*
 * Turns a font recipe into a texture page and an XML description of where its glyphs lie. The
 * recipe is read and range-checked first; build then runs render, which rasterises the characters
 * and collects metrics and kerning, and pack, which gives the glyph images places on one page. The
 * page is painted from those places and described with the same numbers. The steps share the glyph
 * list and page size, so render must precede pack, and both must precede describe.
 */
#include "FontBuilder.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <stb_rect_pack.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <sstream>

#include "OutputSet.h"
#include "Recipe.h"
#include "ToolError.h"

namespace fs = std::filesystem;

namespace tools {

namespace {

// Splits UTF-8 text into code points; a bad lead byte, a sequence cut off by the end of the text
// or a wrong continuation byte is reported through the recipe.
std::vector<char32_t> decodeUtf8(const std::string& text, const Recipe& recipe)
{
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the number of continuation bytes, with -1 for a byte that
        // cannot start a character. The code after the check relies on fail not returning, since a
        // negative count would break the shift.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
            recipe.fail("\"characters\" is not valid UTF-8");
        }
        // A longer sequence leaves fewer payload bits in its lead byte. For C3 A9, extra is 1, the
        // mask is 1F and the lead gives 3; the next byte adds 29 hex, so the result is 3 * 64 + 41
        // = 233, or U+00E9.
        char32_t code = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((n & 0xC0) != 0x80) {
                recipe.fail("\"characters\" is not valid UTF-8");
            }
            code = (code << 6) | (n & 0x3F);
        }
        out.push_back(code);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Reads a colour as 0xRRGGBB, with or without a leading # or 0x. The fallback applies to an absent
// key, while a present but malformed value is an error.
std::uint32_t parseColour(const Recipe& recipe, const std::string& key, std::uint32_t fallback)
{
    if (!recipe.has(key)) {
        return fallback;
    }
    std::string text = recipe.text(key);
    if (!text.empty() && text[0] == '#') {
        text.erase(0, 1);
    } else if (text.rfind("0x", 0) == 0) {
        text.erase(0, 2);
    }
    // Exactly six hex digits are let through, so stoul can neither throw nor exceed 0xFFFFFF.
    if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        recipe.fail("\"" + key + "\" must be a colour like \"#ffffff\"");
    }
    return static_cast<std::uint32_t>(std::stoul(text, nullptr, 16));
}

std::string codeName(char32_t code)
{
    std::ostringstream s;
    s << "U+" << std::hex << std::uppercase << static_cast<unsigned>(code);
    return s.str();
}

// These deleters let unique_ptr own FreeType handles, so a ToolError thrown halfway through
// rendering still releases them.
struct LibraryDone {
    void operator()(FT_Library lib) const { FT_Done_FreeType(lib); }
};
struct FaceDone {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
struct GlyphDone {
    void operator()(FT_Glyph glyph) const { FT_Done_Glyph(glyph); }
};
struct StrokerDone {
    void operator()(FT_Stroker stroker) const { FT_Stroker_Done(stroker); }
};
using GlyphPtr = std::unique_ptr<std::remove_pointer_t<FT_Glyph>, GlyphDone>;

// A glyph turned into an 8-bit coverage bitmap placed at (left, top) from the pen position, y up.
struct Coverage {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::uint8_t> alpha;
    // Takes a point in pen coordinates and returns 0 outside the bitmap, so bitmaps of different
    // extents can be sampled at the same point. With left -1 and top 10, the point (0, 9) reads
    // column 1 of row 1.
    std::uint8_t at(int x, int y) const
    {
        x -= left;
        y = top - y;
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return 0;
        }
        return alpha[static_cast<std::size_t>(y) * width + x];
    }
};

Coverage toCoverage(GlyphPtr glyph)
{
    // FreeType replaces the handle and destroys the source glyph on success, so ownership is given
    // up before the call and taken again afterwards. On failure the handle still names the source,
    // which is freed by hand.
    FT_Glyph raw = glyph.release();
    if (FT_Glyph_To_Bitmap(&raw, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        FT_Done_Glyph(raw);
        throw ToolError("cannot render a glyph");
    }
    GlyphPtr owned(raw);
    auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(raw);
    const FT_Bitmap& bmp = bitmapGlyph->bitmap;
    Coverage c;
    c.left = bitmapGlyph->left;
    c.top = bitmapGlyph->top;
    c.width = static_cast<int>(bmp.width);
    c.height = static_cast<int>(bmp.rows);
    c.alpha.resize(static_cast<std::size_t>(c.width) * c.height);
    for (int y = 0; y < c.height; ++y) {
        // Rows are pitch bytes apart in FreeType's bitmap, which may differ from the width, so
        // they are copied one by one into a tightly packed array.
        const unsigned char* row = bmp.buffer + static_cast<std::ptrdiff_t>(y) * bmp.pitch;
        std::copy(row, row + c.width, c.alpha.begin() + static_cast<std::ptrdiff_t>(y) * c.width);
    }
    return c;
}

}  // namespace

FontRecipe FontRecipe::load(const fs::path& recipeFile)
{
    const nlohmann::json doc = Recipe::load(recipeFile);
    const Recipe recipe(recipeFile, doc);
    FontRecipe r;
    r.recipeFile = recipeFile;
    r.fontFile = recipe.text("font");
    // A relative font path counts from the recipe's own folder, so the result does not depend on
    // the directory the tool is started in.
    if (r.fontFile.is_relative()) {
        r.fontFile = recipeFile.parent_path() / r.fontFile;
    }
    if (!fs::is_regular_file(r.fontFile)) {
        recipe.fail("the font file " + r.fontFile.string() + " does not exist");
    }
    std::string stem = recipeFile.filename().string();
    const std::string tail = ".font.json";
    // The default face name is the file name without its tail: title.font.json gives title. A file
    // named just .font.json keeps its whole name, because the face would otherwise be empty.
    if (stem.size() > tail.size() && stem.compare(stem.size() - tail.size(), tail.size(), tail) == 0) {
        stem.erase(stem.size() - tail.size());
    }
    r.face = recipe.text("face", stem);
    r.size = recipe.integer("size", 32);
    if (r.size < 4 || r.size > 512) {
        recipe.fail("\"size\" must be between 4 and 512 pixels");
    }
    // The set removes duplicates and sorts by code point, which fixes the order of the glyphs in
    // the output. Space is included even when the recipe omits it, and control characters such as
    // line breaks are dropped.
    std::set<char32_t> codes{U' '};
    for (char32_t c : decodeUtf8(recipe.text("characters"), recipe)) {
        if (c >= 0x20) {
            codes.insert(c);
        }
    }
    r.characters.assign(codes.begin(), codes.end());
    r.outline = recipe.integer("outline", 0);
    if (r.outline < 0 || r.outline > 64) {
        recipe.fail("\"outline\" must be between 0 and 64 pixels");
    }
    r.colour = parseColour(recipe, "colour", 0xFFFFFF);
    r.outlineColour = parseColour(recipe, "outlineColour", 0x000000);
    r.padding = recipe.integer("padding", 1);
    if (r.padding < 0 || r.padding > 16) {
        recipe.fail("\"padding\" must be between 0 and 16 pixels");
    }
    return r;
}

void FontBuilder::render()
{
    FT_Library rawLib = nullptr;
    if (FT_Init_FreeType(&rawLib) != 0) {
        throw ToolError("cannot start FreeType");
    }
    // Locals are destroyed in reverse order, so the stroker and the face go before the library
    // they were made from. Keep this declaration first.
    std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryDone> lib(rawLib);
    FT_Face rawFace = nullptr;
    if (FT_New_Face(lib.get(), _recipe.fontFile.c_str(), 0, &rawFace) != 0) {
        throw ToolError(_recipe.recipeFile.string() + ": " + _recipe.fontFile.string() + ": not a font FreeType can read");
    }
    std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDone> face(rawFace);
    if (FT_Set_Pixel_Sizes(face.get(), 0, static_cast<FT_UInt>(_recipe.size)) != 0) {
        throw ToolError(_recipe.recipeFile.string() + ": " + _recipe.fontFile.string() + ": cannot be set to " + std::to_string(_recipe.size) + " px");
    }
    FT_Stroker rawStroker = nullptr;
    FT_Stroker_New(lib.get(), &rawStroker);
    std::unique_ptr<std::remove_pointer_t<FT_Stroker>, StrokerDone> stroker(rawStroker);
    // The radius is in 26.6 fixed point, 64 units to a pixel, so an outline of 3 becomes 192.
    // Round caps and joins keep sharp corners from growing spikes.
    FT_Stroker_Set(stroker.get(), static_cast<FT_Fixed>(_recipe.outline) * 64, FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);

    const int o = _recipe.outline;
    const FT_Size_Metrics& m = face->size->metrics;
    // Metrics are 26.6 values for the size set above, rounded up so that no part of a pixel is
    // lost. The outline adds its width above the baseline once, and to the line height twice, for
    // top and bottom.
    _base = static_cast<int>(std::ceil(m.ascender / 64.0)) + o;
    _lineHeight = static_cast<int>(std::ceil(m.height / 64.0)) + 2 * o;

    const std::uint8_t fill[3] = {static_cast<std::uint8_t>(_recipe.colour >> 16),
                                  static_cast<std::uint8_t>(_recipe.colour >> 8),
                                  static_cast<std::uint8_t>(_recipe.colour)};
    const std::uint8_t ring[3] = {static_cast<std::uint8_t>(_recipe.outlineColour >> 16),
                                  static_cast<std::uint8_t>(_recipe.outlineColour >> 8),
                                  static_cast<std::uint8_t>(_recipe.outlineColour)};
    _glyphs.clear();
    for (char32_t code : _recipe.characters) {
        const FT_UInt index = FT_Get_Char_Index(face.get(), code);
        // Index 0 is the font's missing-glyph box. Stopping here keeps that box from being drawn
        // in place of a requested character.
        if (index == 0) {
            throw ToolError(_recipe.recipeFile.string() + ": " + _recipe.fontFile.string() + " has no glyph for " + codeName(code));
        }
        if (FT_Load_Glyph(face.get(), index, FT_LOAD_DEFAULT) != 0) {
            throw ToolError(_recipe.recipeFile.string() + ": " + _recipe.fontFile.string() + ": cannot load the glyph for " + codeName(code));
        }
        Glyph g;
        g.code = code;
        g.xadvance = static_cast<int>(std::lround(face->glyph->advance.x / 64.0));

        FT_Glyph raw = nullptr;
        // The face has one glyph slot, which the next load overwrites, so the outline is copied
        // out of it.
        FT_Get_Glyph(face->glyph, &raw);
        GlyphPtr base(raw);
        Coverage inner, outer;
        if (o > 0) {
            FT_Glyph copy = nullptr;
            FT_Glyph_Copy(base.get(), &copy);
            // Stroking the outside border gives the whole glyph shape grown by the radius, not a
            // hollow ring. It consumes its input, hence the copy: the untouched base is still
            // needed for the fill.
            FT_Glyph_StrokeBorder(&copy, stroker.get(), 0, 1);
            outer = toCoverage(GlyphPtr(copy));
        }
        inner = toCoverage(std::move(base));
        // The grown shape encloses the fill, so its box covers both. Without an outline, or when
        // stroking left no pixels, the fill's own box is used.
        const Coverage& box = (o > 0 && outer.width > 0) ? outer : inner;
        g.image = RgbaImage(box.width, box.height);
        for (int y = 0; y < box.height; ++y) {
            for (int x = 0; x < box.width; ++x) {
                const int gx = box.left + x, gy = box.top - y;
                const double af = inner.at(gx, gy) / 255.0;
                const double ao = o > 0 ? outer.at(gx, gy) / 255.0 : 0.0;
                const double a = af + ao * (1 - af);   // the fill drawn over its outline
                if (a <= 0) {
                    continue;
                }
                std::uint8_t* p = g.image.at(x, y);
                for (int c = 0; c < 3; ++c) {
                    // Dividing by the combined alpha stores straight, not premultiplied, colour.
                    // With af 0.5 over ao 1, a is 1 and the colours mix half and half; with ao 0
                    // the fill colour comes back unchanged and only alpha is halved. The skip
                    // above prevents a division by zero.
                    p[c] = static_cast<std::uint8_t>(std::lround((fill[c] * af + ring[c] * ao * (1 - af)) / a));
                }
                p[3] = static_cast<std::uint8_t>(std::lround(a * 255));
            }
        }
        // Adding the outline width cancels the box's growth to the left, so the outline does not
        // shift the glyph along the line. A fill starting at 2 with an outline of 3 has its box at
        // about -1 and gets offset 2 again.
        g.xoffset = box.left + o;
        g.yoffset = _base - box.top;
        // Blank glyphs such as the space have no image to place. They stay in the list for their
        // advance.
        if (box.width == 0 || box.height == 0) {
            g.xoffset = 0;
            g.yoffset = 0;
        }
        _glyphs.push_back(std::move(g));
    }

    _kernings.clear();
    if (FT_HAS_KERNING(face.get())) {
        // Kerning depends on the order of the pair, so both (a, b) and (b, a) are asked for.
        // Amounts that round to zero pixels are left out, which keeps the table short.
        for (char32_t a : _recipe.characters) {
            for (char32_t b : _recipe.characters) {
                FT_Vector k{};
                if (FT_Get_Kerning(face.get(), FT_Get_Char_Index(face.get(), a), FT_Get_Char_Index(face.get(), b),
                                   FT_KERNING_DEFAULT, &k) == 0) {
                    const int amount = static_cast<int>(std::lround(k.x / 64.0));
                    if (amount != 0) {
                        _kernings.push_back({a, b, amount});
                    }
                }
            }
        }
    }
}

void FontBuilder::pack()
{
    // Padding is reserved on both sides of a glyph. With padding 1, a 10 x 12 image takes a 12 x
    // 14 rectangle; placed at (0, 0), it is drawn at (1, 1), and neighbours stay at least 2 pixels
    // apart.
    const int pad = 2 * _recipe.padding;
    long long area = 0;
    int widest = 1, tallest = 1;
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < _glyphs.size(); ++i) {
        const RgbaImage& img = _glyphs[i].image;
        if (img.width == 0 || img.height == 0) {
            continue;
        }
        order.push_back(i);
        area += static_cast<long long>(img.width + pad) * (img.height + pad);
        widest = std::max(widest, img.width + pad);
        tallest = std::max(tallest, img.height + pad);
    }
    // Wide glyphs go first, then tall ones, while the page still has large gaps. The stable sort
    // keeps equal sizes in character order, so the same recipe gives the same layout.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (_glyphs[a].image.width != _glyphs[b].image.width) {
            return _glyphs[a].image.width > _glyphs[b].image.width;
        }
        return _glyphs[a].image.height > _glyphs[b].image.height;
    });
    for (int side = 1; side <= MAX_SIDE; side *= 2) {
        // Page sizes are tried in growing area, such as 256 x 128, 256 x 256, then 512 x 256, so
        // the first fit is the smallest candidate that works. The checks below skip sizes that
        // cannot hold the widest, the tallest or the summed area.
        for (int h : {side / 2, side}) {
            const int w = side;
            if (h < 1 || w < widest || h < tallest || static_cast<long long>(w) * h < area) {
                continue;
            }
            stbrp_context context;
            // One node per pixel of width lets the packer work with exact widths instead of
            // rounding them up.
            std::vector<stbrp_node> nodes(static_cast<std::size_t>(w));
            stbrp_init_target(&context, w, h, nodes.data(), w);
            bool fits = true;
            for (std::size_t index : order) {
                stbrp_rect rect{};
                rect.id = static_cast<int>(index);
                rect.w = _glyphs[index].image.width + pad;
                rect.h = _glyphs[index].image.height + pad;
                // Rectangles are passed singly because the packer sorts those within one call by
                // its own rule, which would undo the order above. Places written by a failed
                // attempt are overwritten by the next.
                if (!stbrp_pack_rects(&context, &rect, 1) || !rect.was_packed) {
                    fits = false;
                    break;
                }
                _glyphs[index].x = rect.x + _recipe.padding;
                _glyphs[index].y = rect.y + _recipe.padding;
            }
            if (fits) {
                _pageWidth = w;
                _pageHeight = h;
                return;
            }
        }
    }
    throw ToolError(_recipe.recipeFile.string() + ": font " + _recipe.face + ": the glyphs do not fit on a page of " + std::to_string(MAX_SIDE)
                    + " x " + std::to_string(MAX_SIDE));
}

// Writes the page in the XML form of the BMFont format. It reads what render and pack left behind,
// and blank glyphs are listed too, with zero width or height.
std::string FontBuilder::describe(const std::string& imageFile) const
{
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<font>\n";
    xml << "  <info face=\"" << _recipe.face << "\" size=\"" << _recipe.size
        << "\" bold=\"0\" italic=\"0\" charset=\"\" unicode=\"1\" stretchH=\"100\" smooth=\"1\" aa=\"1\" padding=\"0,0,0,0\""
        << " spacing=\"" << _recipe.padding << "," << _recipe.padding << "\" outline=\"" << _recipe.outline
        << "\"/>\n";
    xml << "  <common lineHeight=\"" << _lineHeight << "\" base=\"" << _base << "\" scaleW=\"" << _pageWidth
        << "\" scaleH=\"" << _pageHeight << "\" pages=\"1\" packed=\"0\"/>\n";
    xml << "  <pages>\n    <page id=\"0\" file=\"" << imageFile << "\"/>\n  </pages>\n";
    xml << "  <chars count=\"" << _glyphs.size() << "\">\n";
    for (const Glyph& g : _glyphs) {
        xml << "    <char id=\"" << static_cast<unsigned>(g.code) << "\" x=\"" << g.x << "\" y=\"" << g.y
            << "\" width=\"" << g.image.width << "\" height=\"" << g.image.height << "\" xoffset=\"" << g.xoffset
            << "\" yoffset=\"" << g.yoffset << "\" xadvance=\"" << g.xadvance << "\" page=\"0\" chnl=\"15\"/>\n";
    }
    xml << "  </chars>\n";
    xml << "  <kernings count=\"" << _kernings.size() << "\">\n";
    for (const Kerning& k : _kernings) {
        xml << "    <kerning first=\"" << static_cast<unsigned>(k.first) << "\" second=\""
            << static_cast<unsigned>(k.second) << "\" amount=\"" << k.amount << "\"/>\n";
    }
    xml << "  </kernings>\n</font>\n";
    return xml.str();
}

void FontBuilder::build(const fs::path& outPrefix)
{
    render();
    pack();
    RgbaImage page(_pageWidth, _pageHeight);
    for (const Glyph& g : _glyphs) {
        for (int y = 0; y < g.image.height; ++y) {
            for (int x = 0; x < g.image.width; ++x) {
                std::copy(g.image.at(x, y), g.image.at(x, y) + 4, page.at(g.x + x, g.y + y));
            }
        }
    }
    // Transparent texels take the colour of the glyphs' edge (fill or outline), so filtering never pulls a
    // foreign fringe into the edges.
    const std::uint32_t edge = _recipe.outline > 0 ? _recipe.outlineColour : _recipe.colour;
    // Only the colour bytes change and alpha stays 0, so the page looks the same until a filter
    // blends neighbouring texels.
    for (std::size_t i = 0; i < page.pixels.size(); i += 4) {
        if (page.pixels[i + 3] == 0) {
            page.pixels[i] = static_cast<std::uint8_t>(edge >> 16);
            page.pixels[i + 1] = static_cast<std::uint8_t>(edge >> 8);
            page.pixels[i + 2] = static_cast<std::uint8_t>(edge);
        }
    }
    const std::string base = outPrefix.filename().string();
    OutputSet outputs;
    outputs.add(outPrefix.parent_path() / (base + ".png"), encodePng(page));
    // The description names the image without a folder, as both files go side by side. Extensions
    // are appended rather than replaced, so a prefix ending in menu.32 gives menu.32.png.
    outputs.add(outPrefix.parent_path() / (base + ".fnt"), describe(base + ".png"));
    outputs.commit();
}

}  // namespace tools
