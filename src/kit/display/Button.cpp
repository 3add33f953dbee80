/*
 * Turns touches into a pressed state and a trigger event, and keeps the picture and label in step
 * with that state. The background and the lazily made label sit in one inner sprite, and refresh()
 * scales, moves and fades that sprite while the button's own transform stays untouched. Setters
 * that change the look store their value and then call refresh(), which works out the whole
 * appearance from the fields.
 */
#include "kit/display/Button.h"

#include <algorithm>
#include <cmath>

#include "kit/display/BitmapFont.h"
#include "kit/display/Image.h"
#include "kit/display/Sprite.h"
#include "kit/display/TextField.h"
#include "kit/input/TouchEvent.h"
#include "kit/runtime/Log.h"
#include "kit/textures/Texture.h"

namespace kit {

namespace {
// text() returns a reference, so the case without a label needs a string that outlives the call.
const std::string NO_TEXT;
}

Button::Button(std::shared_ptr<Texture> upTexture, const std::string& text, std::shared_ptr<Texture> downTexture)
    : _upTexture(std::move(upTexture)), _downTexture(std::move(downTexture)), _fontName(BitmapFont::MINI) {
    // buttonWidth() and buttonHeight() use _upTexture unchecked, so null is replaced here and
    // ignored in setUpTexture().
    if (!_upTexture) {
        trace("Button > created without an up texture");
        _upTexture = Texture::empty();
    }
    _contents = Sprite::create();
    _background = Image::create(_upTexture);
    _contents->addChild(_background);
    addChild(_contents);
    setTouchGroup(true);  // touches on the picture or the label are the button's
    if (!text.empty()) setText(text);
    // The listener lives on this object, so it cannot outlive it.
    addEventListener(Event::TOUCH, this, "button", [this](Event& e) { onTouch(static_cast<TouchEvent&>(e)); });
}

// The up texture sets the size even while the down texture is showing.
double Button::buttonWidth() const { return _upTexture->width(); }
double Button::buttonHeight() const { return _upTexture->height(); }

void Button::setEnabled(bool on) {
    if (on == _enabled) return;
    _enabled = on;
    // Forgetting the touch means a finger held across a disable cannot trigger; after enabling
    // again a new touch must begin.
    _touchId = -1;
    _pressed = false;
    refresh();
}

void Button::setScaleWhenDown(double s) {
    // Written as !(s > 0) so that NaN is refused along with zero and negatives.
    if (!(s > 0) || !std::isfinite(s)) {
        trace("Button > invalid scaleWhenDown ", s);
        return;
    }
    _scaleWhenDown = s;
    refresh();
}

void Button::setAlphaWhenDisabled(double a) {
    _alphaWhenDisabled = std::clamp(std::isfinite(a) ? a : 1.0, 0.0, 1.0);
    refresh();
}

const std::string& Button::text() const { return _label ? _label->text() : NO_TEXT; }

void Button::setText(const std::string& text) {
    // Empty text makes no label, but it does clear one that exists.
    if (text.empty() && !_label) return;
    label().setText(text);
}

void Button::setFontName(const std::string& name) {
    _fontName = name;
    if (_label) _label->setFontName(name);
}

void Button::setFontSize(double size) {
    _fontSize = size;
    if (_label) _label->setFontSize(size);
}

void Button::setFontColor(std::uint32_t rgb) {
    _fontColor = rgb;
    if (_label) _label->setColor(rgb);
}

void Button::setUpTexture(std::shared_ptr<Texture> texture) {
    if (!texture) return;
    _upTexture = std::move(texture);
    _background->setTexture(_upTexture);
    _background->readjustSize();
    if (_label) {
        _label->setWidth(buttonWidth());
        _label->setHeight(buttonHeight());
    }
    refresh();
}

void Button::setDownTexture(std::shared_ptr<Texture> texture) {
    _downTexture = std::move(texture);
    refresh();
}

// Made on first use from the stored font settings, which is why the font setters work before there
// is any text.
TextField& Button::label() {
    if (!_label) {
        _label = TextField::create(buttonWidth(), buttonHeight(), "", _fontName, _fontSize, _fontColor);
        _contents->addChild(_label);
    }
    return *_label;
}

bool Button::within(const Point& p) const {
    // A button 100 wide accepts x from -8 to 108.
    return p.x >= -TOUCH_MARGIN && p.y >= -TOUCH_MARGIN && p.x <= buttonWidth() + TOUCH_MARGIN &&
           p.y <= buttonHeight() + TOUCH_MARGIN;
}

void Button::onTouch(TouchEvent& event) {
    if (!_enabled) return;
    // While one touch is held, others that begin are ignored.
    auto touch = _touchId < 0 ? event.getTouch(this, TouchPhase::BEGAN) : nullptr;
    if (touch) {
        _touchId = touch->id();
        setPressed(true);
        return;
    }
    if (_touchId < 0) return;
    for (const auto& t : event.getTouches(this)) {
        if (t->id() != _touchId) continue;
        // Measured in the button's own space, which the shrinking contents do not alter, so the
        // hit area stays steady during a press.
        bool inside = within(t->getLocation(this));
        if (t->phase() == TouchPhase::MOVED) {
            setPressed(inside);
        } else if (t->phase() == TouchPhase::ENDED) {
            // The press is cleared before dispatching, so listeners find the button already
            // released.
            _touchId = -1;
            setPressed(false);
            if (inside) dispatchEventWith(Event::TRIGGERED, true);
        }
        return;
    }
}

void Button::setPressed(bool pressed) {
    if (pressed == _pressed) return;
    _pressed = pressed;
    refresh();
}

void Button::refresh() {
    _contents->setAlpha(_enabled ? 1.0 : _alphaWhenDisabled);
    bool down = _pressed && _enabled;
    if (down && _downTexture) {
        _background->setTexture(_downTexture);
        _contents->setScale(1);
        _contents->setPosition(0, 0);
        return;
    }
    _background->setTexture(_upTexture);
    // At scale 0.9 a width of 100 gives an x offset of 5, leaving equal margins on both sides.
    double s = down ? _scaleWhenDown : 1.0;
    _contents->setScale(s);
    // Shrinks about the centre.
    _contents->setPosition(buttonWidth() * (1 - s) / 2, buttonHeight() * (1 - s) / 2);
}

void Button::dispose() {
    if (isDisposed()) return;
    removeListenersOf(this);
    DisplayObjectContainer::dispose();
}

}  // namespace kit
