#pragma once
// A font of pictures: glyph regions of one or more page textures with their offsets, advances and kerning,
// read from the common bitmap-font XML (font/info/common/pages/chars/kernings). Lays text out into glyph
// placements for TextField. A malformed description gives an empty font and a log line naming its path.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kit/textures/Bitmap.h"
#include "kit/textures/Texture.h"
#include "kit/xml/XmlNode.h"

namespace kit {

class Renderer;
class TextureFactory;

// One glyph: where it is on its page and how it sits on the line (font pixels).
struct BitmapChar {
    int id = 0;
    Rectangle region;  // on the page, in the page texture's stage units
    double width = 0, height = 0;  // font pixels
    double xOffset = 0, yOffset = 0, xAdvance = 0;
    int page = 0;
};

// Where a glyph goes, in the text field's coordinates.
struct CharLocation {
    const BitmapChar* glyph = nullptr;
    double x = 0, y = 0;  // top left of the glyph's picture
    double scale = 1;     // text size over the font's size
};

struct TextLayout {
    std::vector<CharLocation> chars;
    double scale = 1;    // the scale used (smaller than asked when autoScale shrank the text)
    int lines = 0;
    bool truncated = false;  // lines that did not fit the height were left out
};

class BitmapFont {
public:
    static constexpr const char* MINI = "mini";

    // A font over one page texture (page 0) from the description's text; `source` names it in log lines.
    BitmapFont(std::shared_ptr<Texture> texture, const std::string& xmlText, const std::string& source = "");
    static std::shared_ptr<BitmapFont> create(std::shared_ptr<Texture> texture, const std::string& xmlText,
                                              const std::string& source = "") {
        return std::make_shared<BitmapFont>(std::move(texture), xmlText, source);
    }
    // The same from a description parsed already (its document), which is only read, not parsed again.
    BitmapFont(std::shared_ptr<Texture> texture, const XmlNode& description, const std::string& source = "");
    static std::shared_ptr<BitmapFont> create(std::shared_ptr<Texture> texture, const XmlNode& description,
                                              const std::string& source = "") {
        return std::make_shared<BitmapFont>(std::move(texture), description, source);
    }
    // Reads the description and the page images it names (relative to its folder).
    static std::shared_ptr<BitmapFont> fromFiles(const TextureFactory& factory, const std::string& xmlPath);
    // The built-in 5 x 7 pixel font (printable ASCII, size 8); its page is uploaded at its first drawing.
    static std::shared_ptr<BitmapFont> createMini();

    const std::string& name() const { return _name; }  // the face
    double size() const { return _size; }
    double lineHeight() const { return _lineHeight; }
    double baseline() const { return _baseline; }
    bool empty() const { return _chars.empty(); }
    bool smoothing() const { return _smoothing; }
    const BitmapChar* getChar(int id) const;  // nullptr when the font has no such glyph
    double kerning(int first, int second) const;
    int numPages() const { return static_cast<int>(_pages.size()); }
    std::shared_ptr<Texture> page(int index) const;
    // The glyph's own texture (a region of its page); nullptr when it has no picture.
    std::shared_ptr<Texture> glyphTexture(const BitmapChar& glyph) const;
    // Makes page textures that were only pixels so far (the built-in font) on the renderer.
    void prepareTextures(const std::shared_ptr<Renderer>& renderer);

    // Places text (UTF-8) in a width x height box at fontSize (<= 0: the font's size). Lines break at '\n' and
    // at spaces to fit the width (a word wider than the box breaks where it must); glyphs the font lacks are
    // skipped. autoScale shrinks the text until it all fits.
    TextLayout arrangeChars(double width, double height, const std::string& text, double fontSize,
                            const std::string& hAlign, const std::string& vAlign, bool autoScale,
                            bool kerning = true) const;

    // Frees the page textures. Safe to call twice.
    void dispose();

private:
    // Made only by the factories above: the tag keeps the constructor theirs while make_shared can call it.
    struct Made {
        explicit Made() = default;
    };

public:
    explicit BitmapFont(Made) {}

private:
    bool parse(const std::string& xmlText, const std::string& where);
    bool read(const pugi::xml_node& document, const std::string& where);
    // false when the text did not fit at this scale
    bool layoutAt(double scale, double width, double height, const std::vector<int>& codes, bool kerning,
                  const std::string& hAlign, const std::string& vAlign, bool wholeWords, TextLayout& out) const;
    std::string _name;
    double _size = 0, _lineHeight = 0, _baseline = 0;
    bool _smoothing = true;
    std::map<int, BitmapChar> _chars;
    std::map<std::pair<int, int>, double> _kernings;
    std::vector<std::shared_ptr<Texture>> _pages;
    mutable std::map<int, std::shared_ptr<Texture>> _glyphTextures;
    std::shared_ptr<Bitmap> _pendingPixels;  // the built-in font's page before it is uploaded
    std::weak_ptr<Renderer> _uploadedTo;
    mutable std::set<int> _reportedMissing;
};

// Decodes UTF-8 into code points; a broken sequence gives U+FFFD for each bad byte.
std::vector<int> decodeUtf8(const std::string& text);

}  // namespace kit
