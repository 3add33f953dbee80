/*
 * Lays out a string in a box with a bitmap font found by name, and draws it glyph by glyph.
 * layout() arranges the characters only when textBounds() or render() asks for them and something
 * has changed since the last time. Fonts sit in one registry shared by all text fields, and
 * layout() looks the name up on each call, so registering or removing a font takes effect without
 * touching the fields. Bounds and touches use the box, not the text.
 */
#include "kit/display/TextField.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kit/render/Painter.h"
#include "kit/render/QuadVertices.h"
#include "kit/runtime/Log.h"

namespace kit {

namespace {
std::map<std::string, std::shared_ptr<BitmapFont>>& registry() {
    // Created on the first call, so fonts can be registered during static initialisation
    // elsewhere.
    static std::map<std::string, std::shared_ptr<BitmapFont>> fonts;
    return fonts;
}
}  // namespace

void TextField::registerBitmapFont(std::shared_ptr<BitmapFont> font, const std::string& name) {
    if (!font || name.empty()) {
        trace("TextField > cannot register font \"", name, "\": ", font ? "no name" : "no font");
        return;
    }
    // A second registration under the same name replaces the first.
    registry()[name] = std::move(font);
}

void TextField::unregisterBitmapFont(const std::string& name, bool dispose) {
    auto it = registry().find(name);
    if (it == registry().end()) return;
    if (dispose) it->second->dispose();
    registry().erase(it);
}

std::shared_ptr<BitmapFont> TextField::getBitmapFont(const std::string& name) {
    auto it = registry().find(name);
    if (it != registry().end()) return it->second;
    // The mini font is made on first request, and again if it was unregistered; a font registered
    // under its name before that is used instead.
    if (name == BitmapFont::MINI) {
        auto mini = BitmapFont::createMini();
        registry()[name] = mini;
        return mini;
    }
    return nullptr;
}

TextField::TextField(double width, double height, std::string text, std::string fontName, double fontSize,
                     std::uint32_t color)
    : _text(std::move(text)), _fontName(std::move(fontName)), _fontSize(fontSize), _color(color),
      _boxWidth(std::max(0.0, width)), _boxHeight(std::max(0.0, height)) {
    setTouchable(false);
}

void TextField::setText(const std::string& text) {
    if (text != _text) {
        _text = text;
        invalidate();
    }
}

void TextField::setFontName(const std::string& name) {
    if (name != _fontName) {
        _fontName = name;
        invalidate();
    }
}

void TextField::setFontSize(double size) {
    if (size != _fontSize) {
        _fontSize = size;
        invalidate();
    }
}

void TextField::setHAlign(const std::string& align) {
    if (align != "left" && align != "center" && align != "right") {
        trace("TextField > unknown hAlign \"", align, "\"");
        return;
    }
    _hAlign = align;
    invalidate();
}

void TextField::setVAlign(const std::string& align) {
    if (align != "top" && align != "center" && align != "bottom") {
        trace("TextField > unknown vAlign \"", align, "\"");
        return;
    }
    _vAlign = align;
    invalidate();
}

void TextField::setAutoScale(bool on) {
    _autoScale = on;
    invalidate();
}

void TextField::setKerning(bool on) {
    _kerning = on;
    invalidate();
}

void TextField::setWidth(double value) {
    // The negated test also rejects NaN, which fails every comparison.
    if (!(value >= 0) || !std::isfinite(value)) return;
    // The box is in unscaled units: at scaleX 2, setWidth(100) stores 50. The floor of 1e-9
    // prevents division by zero at scale 0.
    _boxWidth = value / std::max(std::abs(scaleX()), 1e-9);
    invalidate();
}

void TextField::setHeight(double value) {
    if (!(value >= 0) || !std::isfinite(value)) return;
    _boxHeight = value / std::max(std::abs(scaleY()), 1e-9);
    invalidate();
}

std::shared_ptr<BitmapFont> TextField::font() const {
    auto f = getBitmapFont(_fontName);
    if (!f) {
        // font() runs on every layout() call, so the last missing name is remembered to report it
        // once, not each frame.
        if (_reportedFont != _fontName) {
            trace("TextField > unknown font \"", _fontName, "\", using \"", BitmapFont::MINI, "\"");
            _reportedFont = _fontName;
        }
        f = getBitmapFont(BitmapFont::MINI);
    }
    return f;
}

const TextLayout& TextField::layout() const {
    auto f = font();
    // A font swapped in the registry does not mark the field dirty, so it is caught here by
    // comparing pointers.
    if (f != _font) {
        _font = f;
        _dirty = true;
    }
    if (_dirty) {
        _layout = _font ? _font->arrangeChars(_boxWidth, _boxHeight, _text, _fontSize, _hAlign, _vAlign, _autoScale,
                                              _kerning)
                        : TextLayout();
        _dirty = false;
    }
    return _layout;
}

Rectangle TextField::textBounds() const {
    const TextLayout& l = layout();
    // Without characters the loop would leave the infinite starting values in the result.
    if (l.chars.empty()) return {0, 0, 0, 0};
    double inf = std::numeric_limits<double>::infinity();
    double left = inf, top = inf, right = -inf, bottom = -inf;
    for (const CharLocation& c : l.chars) {
        left = std::min(left, c.x);
        top = std::min(top, c.y);
        right = std::max(right, c.x + c.glyph->width * c.scale);
        bottom = std::max(bottom, c.y + c.glyph->height * c.scale);
    }
    return {left, top, right - left, bottom - top};
}

Rectangle TextField::getBounds(const DisplayObject* targetSpace) const {
    return boxBounds(targetSpace, _boxWidth, _boxHeight);
}

DisplayObject* TextField::hitTest(const Point& p) { return hitBox(p, _boxWidth, _boxHeight); }

void TextField::render(Painter& painter) {
    const TextLayout& l = layout();
    // layout() above also refreshes _font, so it has to run before this test.
    if (!_font || l.chars.empty()) return;
    _font->prepareTextures(painter.renderer());
    for (const CharLocation& c : l.chars) {
        auto tex = _font->glyphTexture(*c.glyph);
        if (!tex || tex->isEmpty()) continue;
        QuadVertices q;
        if (!Painter::layoutTexturedQuad(*tex, c.glyph->width * c.scale, c.glyph->height * c.scale, q)) continue;
        for (size_t i = 0; i < 4; ++i) {
            // The quad is laid out at the origin, then moved to the character's place in the box.
            q.x[i] += c.x;
            q.y[i] += c.y;
        }
        q.color.fill(_color);
        painter.drawQuad(q, tex.get(), _font->smoothing());
    }
}

}  // namespace kit
