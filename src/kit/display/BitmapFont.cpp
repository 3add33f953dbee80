/*
 * Reads bitmap font descriptions into glyph and kerning tables and places text with them. The
 * pages are set before a description is read, because glyph regions depend on their texture's
 * scale. arrangeChars decodes the text and runs layoutAt, at falling sizes if asked, while
 * glyphTexture cuts single glyphs out of their page on demand. Layout uses only the tables, so the
 * built-in font can be measured before prepareTextures gives its page real pixels. A description
 * that cannot be read is logged and leaves both tables empty.
 */
#include "kit/display/BitmapFont.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kit/render/Renderer.h"
#include "kit/runtime/Log.h"
#include "kit/services/AtomicFile.h"
#include "kit/textures/TextureFactory.h"

namespace kit {

namespace {
// The built-in font: printable ASCII from 0x20, five columns a glyph, bit 0 the top row (bit 7 for descenders).
constexpr std::uint8_t MINI_GLYPHS[95][5] = {
    {0x00, 0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x5F, 0x00, 0x00}, {0x00, 0x07, 0x00, 0x07, 0x00},
    {0x14, 0x7F, 0x14, 0x7F, 0x14}, {0x24, 0x2A, 0x7F, 0x2A, 0x12}, {0x23, 0x13, 0x08, 0x64, 0x62},
    {0x36, 0x49, 0x56, 0x20, 0x50}, {0x00, 0x08, 0x07, 0x03, 0x00}, {0x00, 0x1C, 0x22, 0x41, 0x00},
    {0x00, 0x41, 0x22, 0x1C, 0x00}, {0x2A, 0x1C, 0x7F, 0x1C, 0x2A}, {0x08, 0x08, 0x3E, 0x08, 0x08},
    {0x00, 0x80, 0x70, 0x30, 0x00}, {0x08, 0x08, 0x08, 0x08, 0x08}, {0x00, 0x00, 0x60, 0x60, 0x00},
    {0x20, 0x10, 0x08, 0x04, 0x02}, {0x3E, 0x51, 0x49, 0x45, 0x3E}, {0x00, 0x42, 0x7F, 0x40, 0x00},
    {0x72, 0x49, 0x49, 0x49, 0x46}, {0x21, 0x41, 0x49, 0x4D, 0x33}, {0x18, 0x14, 0x12, 0x7F, 0x10},
    {0x27, 0x45, 0x45, 0x45, 0x39}, {0x3C, 0x4A, 0x49, 0x49, 0x31}, {0x41, 0x21, 0x11, 0x09, 0x07},
    {0x36, 0x49, 0x49, 0x49, 0x36}, {0x46, 0x49, 0x49, 0x29, 0x1E}, {0x00, 0x00, 0x14, 0x00, 0x00},
    {0x00, 0x40, 0x34, 0x00, 0x00}, {0x00, 0x08, 0x14, 0x22, 0x41}, {0x14, 0x14, 0x14, 0x14, 0x14},
    {0x00, 0x41, 0x22, 0x14, 0x08}, {0x02, 0x01, 0x59, 0x09, 0x06}, {0x3E, 0x41, 0x5D, 0x59, 0x4E},
    {0x7C, 0x12, 0x11, 0x12, 0x7C}, {0x7F, 0x49, 0x49, 0x49, 0x36}, {0x3E, 0x41, 0x41, 0x41, 0x22},
    {0x7F, 0x41, 0x41, 0x41, 0x3E}, {0x7F, 0x49, 0x49, 0x49, 0x41}, {0x7F, 0x09, 0x09, 0x09, 0x01},
    {0x3E, 0x41, 0x41, 0x51, 0x73}, {0x7F, 0x08, 0x08, 0x08, 0x7F}, {0x00, 0x41, 0x7F, 0x41, 0x00},
    {0x20, 0x40, 0x41, 0x3F, 0x01}, {0x7F, 0x08, 0x14, 0x22, 0x41}, {0x7F, 0x40, 0x40, 0x40, 0x40},
    {0x7F, 0x02, 0x1C, 0x02, 0x7F}, {0x7F, 0x04, 0x08, 0x10, 0x7F}, {0x3E, 0x41, 0x41, 0x41, 0x3E},
    {0x7F, 0x09, 0x09, 0x09, 0x06}, {0x3E, 0x41, 0x51, 0x21, 0x5E}, {0x7F, 0x09, 0x19, 0x29, 0x46},
    {0x26, 0x49, 0x49, 0x49, 0x32}, {0x03, 0x01, 0x7F, 0x01, 0x03}, {0x3F, 0x40, 0x40, 0x40, 0x3F},
    {0x1F, 0x20, 0x40, 0x20, 0x1F}, {0x3F, 0x40, 0x38, 0x40, 0x3F}, {0x63, 0x14, 0x08, 0x14, 0x63},
    {0x03, 0x04, 0x78, 0x04, 0x03}, {0x61, 0x59, 0x49, 0x4D, 0x43}, {0x00, 0x7F, 0x41, 0x41, 0x41},
    {0x02, 0x04, 0x08, 0x10, 0x20}, {0x00, 0x41, 0x41, 0x41, 0x7F}, {0x04, 0x02, 0x01, 0x02, 0x04},
    {0x40, 0x40, 0x40, 0x40, 0x40}, {0x00, 0x03, 0x07, 0x08, 0x00}, {0x20, 0x54, 0x54, 0x78, 0x40},
    {0x7F, 0x28, 0x44, 0x44, 0x38}, {0x38, 0x44, 0x44, 0x44, 0x28}, {0x38, 0x44, 0x44, 0x28, 0x7F},
    {0x38, 0x54, 0x54, 0x54, 0x18}, {0x00, 0x08, 0x7E, 0x09, 0x02}, {0x18, 0xA4, 0xA4, 0x9C, 0x78},
    {0x7F, 0x08, 0x04, 0x04, 0x78}, {0x00, 0x44, 0x7D, 0x40, 0x00}, {0x20, 0x40, 0x40, 0x3D, 0x00},
    {0x7F, 0x10, 0x28, 0x44, 0x00}, {0x00, 0x41, 0x7F, 0x40, 0x00}, {0x7C, 0x04, 0x78, 0x04, 0x78},
    {0x7C, 0x08, 0x04, 0x04, 0x78}, {0x38, 0x44, 0x44, 0x44, 0x38}, {0xFC, 0x18, 0x24, 0x24, 0x18},
    {0x18, 0x24, 0x24, 0x18, 0xFC}, {0x7C, 0x08, 0x04, 0x04, 0x08}, {0x48, 0x54, 0x54, 0x54, 0x24},
    {0x04, 0x04, 0x3F, 0x44, 0x24}, {0x3C, 0x40, 0x40, 0x20, 0x7C}, {0x1C, 0x20, 0x40, 0x20, 0x1C},
    {0x3C, 0x40, 0x30, 0x40, 0x3C}, {0x44, 0x28, 0x10, 0x28, 0x44}, {0x4C, 0x90, 0x90, 0x90, 0x7C},
    {0x44, 0x64, 0x54, 0x4C, 0x44}, {0x00, 0x08, 0x36, 0x41, 0x00}, {0x00, 0x00, 0x77, 0x00, 0x00},
    {0x00, 0x41, 0x36, 0x08, 0x00}, {0x02, 0x01, 0x02, 0x04, 0x02},
};
constexpr int MINI_CELL_W = 7, MINI_CELL_H = 10, MINI_COLUMNS = 16;

bool isSpace(int code) { return code == ' ' || code == '\t'; }

// A page file must stay inside the description's folder tree.
bool safeRelative(const std::string& path) {
    // An empty path passes, because fromFiles gives such a page an empty texture. Absolute paths
    // and drive letters are refused here, and any ".." part below, so "a/../b.png" is refused too
    // although it would stay inside.
    if (path.empty() || path.front() == '/' || path.front() == '\\' || (path.size() > 1 && path[1] == ':'))
        return path.empty();
    for (const auto& part : std::filesystem::path(path))
        if (part == "..") return false;
    return true;
}

// A glyph as laid out, before alignment: pen position and glyph corner in font pixels.
struct Placed {
    const BitmapChar* glyph;
    int code;
    // The pen before the glyph's own x offset is added. A word that moves to a new line is shifted
    // by the pen of its first glyph, so the offsets inside it survive.
    double pen;
    double x, y;
};
}  // namespace

// The lead byte tells how many continuation bytes follow, and each adds six bits: E2 82 AC gives
// 2, then 0x82, then 0x20AC. A malformed byte becomes 0xFFFD and only that byte is skipped, so
// decoding picks up again at the next one.
std::vector<int> decodeUtf8(const std::string& text) {
    std::vector<int> out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size();
    for (size_t i = 0; i < n;) {
        unsigned c = s[i];
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
        // three further bytes.
        int code = extra == 0 ? static_cast<int>(c) : static_cast<int>(c & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            // Also catches a sequence cut off by the end of the text: E2 82 as the last two bytes
            // gives two 0xFFFD.
            if (i + k >= n || (s[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            code = (code << 6) | (s[i + k] & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

BitmapFont::BitmapFont(std::shared_ptr<Texture> texture, const std::string& xmlText, const std::string& source) {
    // The page must be there before parse(), which asks it for its scale. This font has page 0
    // only; glyphs that name another page are still laid out but get no texture.
    _pages.push_back(texture ? std::move(texture) : Texture::empty());
    parse(xmlText, source.empty() ? std::string("font description") : source);
}

BitmapFont::BitmapFont(std::shared_ptr<Texture> texture, const XmlNode& description, const std::string& source) {
    _pages.push_back(texture ? std::move(texture) : Texture::empty());
    read(description.raw(), source.empty() ? std::string("font description") : source);
}

bool BitmapFont::parse(const std::string& xmlText, const std::string& where) {
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(xmlText.data(), xmlText.size());
    if (!result) {
        trace("BitmapFont > cannot read ", where, ": ", result.description(), " at offset ", std::to_string(result.offset));
        _chars.clear();
        _kernings.clear();
        return false;
    }
    return read(doc, where);
}

// Fills the tables from a parsed document. Any failure clears both of them, so a half-read font
// never shows some of its glyphs, though the name and measures read so far stay.
bool BitmapFont::read(const pugi::xml_node& document, const std::string& where) {
    auto fail = [&](const std::string& reason) {
        trace("BitmapFont > cannot read ", where, ": ", reason);
        _chars.clear();
        _kernings.clear();
        return false;
    };
    pugi::xml_node font = document.child("font");
    if (!font) return fail("no font element");
    pugi::xml_node info = font.child("info");
    pugi::xml_node common = font.child("common");
    if (!info || !common) return fail(!info ? "no info element" : "no common element");
    _name = info.attribute("face").as_string();
    // Font descriptions may carry a negative size; only its magnitude counts, so -32 is read as
    // 32.
    _size = std::abs(info.attribute("size").as_double());
    _lineHeight = common.attribute("lineHeight").as_double(_size);
    _baseline = common.attribute("base").as_double(_lineHeight);
    // arrangeChars divides by this size, so it must be positive and finite. The form !(x > 0) is
    // true for NaN as well, which x <= 0 is not.
    if (!(_size > 0) || !std::isfinite(_size)) return fail("no font size");
    if (!(_lineHeight > 0) || !std::isfinite(_lineHeight)) _lineHeight = _size;
    pugi::xml_node chars = font.child("chars");
    if (!chars) return fail("no chars element");
    for (pugi::xml_node c : chars.children("char")) {
        if (!c.attribute("id")) continue;
        BitmapChar ch;
        ch.id = c.attribute("id").as_int();
        ch.width = std::max(0.0, c.attribute("width").as_double());
        ch.height = std::max(0.0, c.attribute("height").as_double());
        ch.xOffset = c.attribute("xoffset").as_double();
        ch.yOffset = c.attribute("yoffset").as_double();
        ch.xAdvance = c.attribute("xadvance").as_double();
        ch.page = std::max(0, c.attribute("page").as_int());
        const auto& tex = page(ch.page);
        double scale = tex ? tex->scale() : 1.0;
        // The description counts in pixels, the region in texture units. On a page of scale 2, a
        // glyph at x 64 with width 20 gets a region at x 32 with width 10, while ch.width stays 20
        // for the layout.
        ch.region = {c.attribute("x").as_double() / scale, c.attribute("y").as_double() / scale, ch.width / scale,
                     ch.height / scale};
        // When an id occurs twice, the later glyph replaces the earlier one.
        _chars[ch.id] = ch;
    }
    for (pugi::xml_node k : font.child("kernings").children("kerning"))
        _kernings[{k.attribute("first").as_int(), k.attribute("second").as_int()}] = k.attribute("amount").as_double();
    if (_chars.empty()) return fail("no glyphs");
    return true;
}

// Goes through the XML twice: once for the page list alone, then in full through parse() when the
// pages are loaded. A missing file still gives the caller a font object, not null.
std::shared_ptr<BitmapFont> BitmapFont::fromFiles(const TextureFactory& factory, const std::string& xmlPath) {
    const auto text = AtomicFile::read(xmlPath);
    if (!text) {
        trace("BitmapFont > cannot read ", xmlPath, ": no such file");
        return create(Texture::empty(), "", "");
    }
    const std::string& xml = *text;
    // Pages first, so the glyph regions are read against their textures' scale.
    std::vector<std::pair<int, std::string>> files;
    {
        pugi::xml_document doc;
        // A description that does not parse simply yields no pages here; parse() below reports the
        // error.
        if (doc.load_buffer(xml.data(), xml.size()))
            for (pugi::xml_node p : doc.child("font").child("pages").children("page"))
                files.emplace_back(p.attribute("id").as_int(), p.attribute("file").as_string());
    }
    std::filesystem::path folder = std::filesystem::path(xmlPath).parent_path();
    auto font = std::make_shared<BitmapFont>(Made{});
    for (const auto& [id, file] : files) {
        // The page list is resized to id + 1, so the limit keeps a stray large id from growing it;
        // it never exceeds 65 entries.
        if (id < 0 || id > 64) continue;
        if (!safeRelative(file)) {
            trace("BitmapFont > refused page path in ", xmlPath, ": ", file);
            continue;
        }
        if (font->_pages.size() <= static_cast<size_t>(id)) font->_pages.resize(static_cast<size_t>(id) + 1);
        font->_pages[static_cast<size_t>(id)] =
            file.empty() ? Texture::empty() : factory.fromFile((folder / file).string());
    }
    if (font->_pages.empty()) font->_pages.push_back(Texture::empty());
    // Gaps are filled: with pages 0 and 2 listed, entry 1 is still null at this point.
    for (auto& p : font->_pages)
        if (!p) p = Texture::empty();
    font->parse(xml, xmlPath);
    return font;
}

// Draws the glyph rows into a bitmap but makes no texture yet, since that takes a renderer. The
// bitmap stays with the font, so prepareTextures can upload it at any later time.
std::shared_ptr<BitmapFont> BitmapFont::createMini() {
    auto font = std::make_shared<BitmapFont>(Made{});
    font->_name = MINI;
    font->_size = 8;
    font->_lineHeight = 9;
    font->_baseline = 7;
    font->_smoothing = false;
    // Large enough for the grid: 16 columns of 7 pixels take 112, and the six rows that 95 glyphs
    // need take 60.
    auto pixels = std::make_shared<Bitmap>(128, 64);
    for (int i = 0; i < 95; ++i) {
        // For example "A" (0x41) has i = 33, hence column 1 and row 2, and its corner lies at (8,
        // 21). The extra pixel, with cells larger than the 5 by 8 glyph, keeps neighbours two
        // pixels apart.
        int cx = (i % MINI_COLUMNS) * MINI_CELL_W + 1, cy = (i / MINI_COLUMNS) * MINI_CELL_H + 1;
        for (int col = 0; col < 5; ++col)
            for (int row = 0; row < 8; ++row)
                if (MINI_GLYPHS[i][col] & (1u << row)) pixels->setPixel(cx + col, cy + row, {255, 255, 255, 255});
        BitmapChar ch;
        ch.id = 0x20 + i;
        ch.region = {static_cast<double>(cx), static_cast<double>(cy), 5, 8};
        ch.width = 5;
        ch.height = 8;
        // One more than the width, which leaves an empty column between letters.
        ch.xAdvance = 6;
        font->_chars[ch.id] = ch;
    }
    font->_pages.push_back(Texture::empty(128, 64));
    font->_pendingPixels = pixels;
    return font;
}

// The pointer leads into the font's own table, so it must not be used after the font is gone.
const BitmapChar* BitmapFont::getChar(int id) const {
    auto it = _chars.find(id);
    return it == _chars.end() ? nullptr : &it->second;
}

double BitmapFont::kerning(int first, int second) const {
    auto it = _kernings.find({first, second});
    return it == _kernings.end() ? 0.0 : it->second;
}

std::shared_ptr<Texture> BitmapFont::page(int index) const {
    if (index < 0 || index >= numPages()) return nullptr;
    return _pages[static_cast<size_t>(index)];
}

// Cuts the glyph out of its page on first use and remembers the result by id. Whoever replaces
// _pages must clear this cache, or glyphs keep pointing at the old page. Null means there is
// nothing to draw: a glyph without area, or one whose page does not exist.
std::shared_ptr<Texture> BitmapFont::glyphTexture(const BitmapChar& glyph) const {
    if (glyph.width <= 0 || glyph.height <= 0) return nullptr;
    auto it = _glyphTextures.find(glyph.id);
    if (it != _glyphTextures.end()) return it->second;
    auto pg = page(glyph.page);
    if (!pg) return nullptr;
    auto tex = Texture::fromTexture(pg, glyph.region);
    _glyphTextures[glyph.id] = tex;
    return tex;
}

void BitmapFont::prepareTextures(const std::shared_ptr<Renderer>& renderer) {
    // Only the built-in font has pending pixels; for the others this does nothing.
    if (!_pendingPixels || !renderer) return;
    auto uploaded = _uploadedTo.lock();
    // Nothing to do while the same renderer is in use and the page still has content. Another
    // renderer, or a page that has become empty, leads to a new upload.
    if (uploaded == renderer && !_pages.empty() && _pages[0] && !_pages[0]->isEmpty()) return;
    std::shared_ptr<const Bitmap> pixels = _pendingPixels;  // kept by the font anyway
    // The callback owns a share of the bitmap, so it can supply the pixels again even after the
    // font has gone.
    _pages.assign(1, TextureFactory(renderer).fromSource(*pixels, [pixels] { return std::optional<Bitmap>(*pixels); }));
    _glyphTextures.clear();
    _uploadedTo = renderer;
}

// Works in font pixels: the box is divided by the scale first and positions are multiplied by it
// at the end, so at scale 0.5 a box 200 wide holds 400 font pixels. Returns false when a line is
// taller than the box, lines had to be left out, a glyph is wider than the box or, with
// wholeWords, a word was broken. Even then out holds what could be placed.
bool BitmapFont::layoutAt(double scale, double width, double height, const std::vector<int>& codes, bool kerning,
                          const std::string& hAlign, const std::string& vAlign, bool wholeWords,
                          TextLayout& out) const {
    const double boxW = width / scale, boxH = height / scale;
    // The small tolerance, here and below, keeps rounding in the division by scale from rejecting
    // text that fits exactly.
    bool fits = _lineHeight <= boxH + 1e-9;
    bool stopped = false;
    std::vector<std::vector<Placed>> lines(1);
    double penX = 0, penY = 0;
    // lastWhite is the index of the latest space in the current line, lastCode the glyph before
    // the pen for kerning; -1 means there is none. Both start afresh with each line.
    int lastWhite = -1, lastCode = -1;
    auto newLine = [&]() -> bool {
        // Needs room for the current line and one more. With a line height of 10 and a box 25
        // high, the second line passes (0 + 20) and the third is refused (10 + 20).
        if (penY + 2 * _lineHeight > boxH + 1e-9) {
            out.truncated = true;
            fits = false;
            stopped = true;
            return false;
        }
        penY += _lineHeight;
        lines.emplace_back();
        penX = 0;
        lastWhite = -1;
        lastCode = -1;
        return true;
    };
    for (size_t i = 0; i < codes.size() && !stopped; ++i) {
        int code = codes[i];
        if (code == '\r') continue;
        if (code == '\n') {
            newLine();
            continue;
        }
        const BitmapChar* g = getChar(code);
        if (!g) {
            // insert() reports whether the code is new, so each missing glyph is logged once per
            // font although auto-scaling may lay the same text out many times.
            if (_reportedMissing.insert(code).second)
                trace("BitmapFont > the font \"", _name, "\" has no glyph ", code, ": skipped");
            continue;
        }
        if (kerning && lastCode >= 0) penX += this->kerning(lastCode, code);
        auto& line = lines.back();
        // Spaces never cause a break, so they may hang over the right edge; the alignment below
        // ignores them.
        if (!isSpace(code) && penX + g->xOffset + g->width > boxW + 1e-9) {
            if (lastWhite >= 0) {
                // The word since the last space goes down to a new line.
                std::vector<Placed> word(line.begin() + lastWhite + 1, line.end());
                // Removes the space along with the word. If newLine() then refuses, the word has
                // already gone, so a cut text ends at a whole word here.
                line.resize(static_cast<size_t>(lastWhite));
                // With the word's first pen at 60 and the current pen at 85, the word moves back
                // to 0 and the pen goes on at 25.
                double shift = word.empty() ? penX : word.front().pen;
                double pen = penX;
                // newLine() grows lines and may move its elements, so the reference line must not
                // be used from here on; lines.back() is the current line.
                if (!newLine()) break;
                penX = pen;
                for (Placed p : word) {
                    p.pen -= shift;
                    p.x -= shift;
                    // newLine() moved only penY, so glyphs already placed have to come down by
                    // hand.
                    p.y += _lineHeight;
                    lines.back().push_back(p);
                }
                penX -= shift;
                lastCode = word.empty() ? -1 : word.back().code;
            } else if (!line.empty()) {
                if (wholeWords) fits = false;  // a word broken in two: shrinking may keep it whole
                if (!newLine()) break;
            }
            // The glyph is placed all the same, so a very narrow box still shows text, sticking
            // out on the right.
            if (penX + g->xOffset + g->width > boxW + 1e-9) fits = false;  // wider than the box on its own
        }
        // Taken before the push, so this is the index of the space itself.
        if (isSpace(code)) lastWhite = static_cast<int>(lines.back().size());
        lines.back().push_back({g, code, penX, penX + g->xOffset, penY + g->yOffset});
        penX += g->xAdvance;
        lastCode = code;
    }
    // Alignment, in font pixels inside the box.
    const int numLines = static_cast<int>(lines.size());
    const double textH = numLines * _lineHeight;
    // Any value other than "bottom" or "center" aligns to the top; likewise, an unknown horizontal
    // value aligns to the left.
    double top = vAlign == "bottom" ? boxH - textH : vAlign == "center" ? (boxH - textH) / 2 : 0;
    out.lines = numLines;
    out.scale = scale;
    out.chars.clear();
    for (const auto& line : lines) {
        double right = 0;
        // Measured up to the last visible glyph, so spaces at the end of a line do not push
        // centered or right-aligned text aside.
        for (const Placed& p : line)
            if (!isSpace(p.code)) right = std::max(right, p.x + p.glyph->width);
        double left = hAlign == "right" ? boxW - right : hAlign == "center" ? (boxW - right) / 2 : 0;
        for (const Placed& p : line) {
            // Spaces and glyphs without area were needed for the pen only, so out.chars may be
            // shorter than the text.
            if (isSpace(p.code) || p.glyph->width <= 0 || p.glyph->height <= 0) continue;
            out.chars.push_back({p.glyph, (p.x + left) * scale, (p.y + top) * scale, scale});
        }
    }
    return fits;
}

TextLayout BitmapFont::arrangeChars(double width, double height, const std::string& text, double fontSize,
                                    const std::string& hAlign, const std::string& vAlign, bool autoScale,
                                    bool kerning) const {
    TextLayout out;
    // Written so that a NaN width or height gives an empty layout too.
    if (empty() || !(width > 0) || !(height > 0)) return out;
    if (!(fontSize > 0) || !std::isfinite(fontSize)) fontSize = _size;
    const std::vector<int> codes = decodeUtf8(text);
    double size = fontSize;
    for (int attempt = 0; attempt < 200; ++attempt) {
        // A fresh layout for each attempt; otherwise the truncated mark of a size that failed
        // would stay set.
        out = TextLayout();
        bool fits = layoutAt(size / _size, width, height, codes, kerning, hAlign, vAlign, autoScale, out);
        if (fits || !autoScale || size <= 1) break;
        // Shrinks by 5 percent but by at least 1, and never below 1: 40 goes to 38, then 36.1, and
        // from 20 down each step is 1. If even size 1 does not fit, that last layout is returned
        // as it is.
        size = std::max(1.0, size - std::max(1.0, size * 0.05));
    }
    return out;
}

// Disposes the pages, including a texture handed to the constructor, so the caller must not count
// on it afterwards. The tables stay, so text can still be measured.
void BitmapFont::dispose() {
    _glyphTextures.clear();
    for (auto& p : _pages)
        if (p) p->dispose();
}

}  // namespace kit
