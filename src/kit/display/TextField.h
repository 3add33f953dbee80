#pragma once
// A box of text drawn with a bitmap font: glyphs scaled from the font's size to the field's, tinted by its
// colour, aligned in the box and wrapped at spaces to fit its width. Fonts are registered by name; "mini" is
// built in and stands in for fonts that are not registered.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "kit/display/BitmapFont.h"
#include "kit/display/DisplayObject.h"

namespace kit {

class TextField : public DisplayObject {
public:
    TextField(double width, double height, std::string text = "", std::string fontName = BitmapFont::MINI,
              double fontSize = 0, std::uint32_t color = 0x000000);
    static std::shared_ptr<TextField> create(double width, double height, std::string text = "",
                                             std::string fontName = BitmapFont::MINI, double fontSize = 0,
                                             std::uint32_t color = 0x000000) {
        return std::make_shared<TextField>(width, height, std::move(text), std::move(fontName), fontSize, color);
    }

    // The font registry. Registering a name again replaces the font.
    static void registerBitmapFont(std::shared_ptr<BitmapFont> font, const std::string& name);
    static void unregisterBitmapFont(const std::string& name, bool dispose = true);
    // The font of that name ("mini" is made at its first use); nullptr when none is registered.
    static std::shared_ptr<BitmapFont> getBitmapFont(const std::string& name);

    const std::string& text() const { return _text; }
    void setText(const std::string& text);
    const std::string& fontName() const { return _fontName; }
    void setFontName(const std::string& name);
    double fontSize() const { return _fontSize; }  // <= 0: the font's own size
    void setFontSize(double size);
    std::uint32_t color() const { return _color; }
    void setColor(std::uint32_t rgb) { _color = rgb; }
    const std::string& hAlign() const { return _hAlign; }  // "left", "center" or "right"
    void setHAlign(const std::string& align);
    const std::string& vAlign() const { return _vAlign; }  // "top", "center" or "bottom"
    void setVAlign(const std::string& align);
    bool autoScale() const { return _autoScale; }  // shrink the text until it fits the box
    void setAutoScale(bool on);
    bool kerning() const { return _kerning; }
    void setKerning(bool on);

    // The box before scaling; setWidth/setHeight change the box, not the scale.
    double boxWidth() const { return _boxWidth; }
    double boxHeight() const { return _boxHeight; }
    void setWidth(double value) override;
    void setHeight(double value) override;

    // The glyphs as placed now, and the rectangle they cover (local coordinates).
    const TextLayout& layout() const;
    Rectangle textBounds() const;
    // The font drawn with (the named one, or "mini" when it is not registered).
    std::shared_ptr<BitmapFont> font() const;

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(const Point& localPoint) override;
    void render(Painter& painter) override;

private:
    void invalidate() { _dirty = true; }
    std::string _text;
    std::string _fontName;
    double _fontSize;
    std::uint32_t _color;
    std::string _hAlign = "center";
    std::string _vAlign = "center";
    bool _autoScale = false;
    bool _kerning = true;
    double _boxWidth, _boxHeight;
    mutable bool _dirty = true;
    mutable TextLayout _layout;
    mutable std::shared_ptr<BitmapFont> _font;
    mutable std::string _reportedFont;  // the unknown font name already logged
};

}  // namespace kit
