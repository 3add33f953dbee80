#include "kit/display/Button.h"

#include "kit/display/Image.h"
#include "kit/display/Sprite.h"
#include "kit/input/TouchEvent.h"
#include "kit/runtime/Log.h"
#include "kit/textures/Texture.h"

namespace kit {

Button::Button(std::shared_ptr<Texture> upState, std::shared_ptr<Texture> downState)
    : _upState(upState ? std::move(upState) : Texture::empty()), _downState(std::move(downState)) {
    _contents = Sprite::create();
    _body = Image::create(_upState);
    _contents->addChild(_body);
    addChild(_contents);
}

std::shared_ptr<Button> Button::create(std::shared_ptr<Texture> upState, std::shared_ptr<Texture> downState) {
    auto b = std::make_shared<Button>(std::move(upState), std::move(downState));
    b->listen();
    return b;
}

void Button::listen() {
    addEventListener(Event::TOUCH, this, "touch", [this](Event& e) { onTouch(e); });  // removed with dispose
}

void Button::setEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    setTouchable(enabled);
    setState(enabled ? STATE_UP : STATE_DISABLED);
}

void Button::setState(const std::string& state) {
    _state = state;
    _contents->setScale(1);
    _contents->setPosition(0, 0);
    _contents->setAlpha(1);
    if (state == STATE_DOWN) {
        if (_downState) {
            _body->setTexture(_downState);
        } else {
            // Shrink about the centre.
            double w = _body->quadWidth(), h = _body->quadHeight();
            _body->setTexture(_upState);
            _contents->setScale(_scaleWhenDown);
            _contents->setPosition((1 - _scaleWhenDown) * w / 2, (1 - _scaleWhenDown) * h / 2);
        }
    } else if (state == STATE_DISABLED) {
        _body->setTexture(_upState);
        _contents->setAlpha(_alphaWhenDisabled);
    } else if (state == STATE_UP) {
        _body->setTexture(_upState);
    } else {
        trace("Button > unknown state: ", state);
        _state = STATE_UP;
        _body->setTexture(_upState);
    }
}

void Button::setUpState(std::shared_ptr<Texture> t) {
    _upState = t ? std::move(t) : Texture::empty();
    setState(_state);
}

void Button::setDownState(std::shared_ptr<Texture> t) {
    _downState = std::move(t);
    setState(_state);
}

void Button::onTouch(Event& event) {
    auto& te = static_cast<TouchEvent&>(event);
    auto touch = te.getTouch(this);
    if (!_enabled || !touch) return;
    if (touch->phase() == TouchPhase::BEGAN && _state != STATE_DOWN) {
        setState(STATE_DOWN);
        _triggerPending = true;
    } else if (touch->phase() == TouchPhase::MOVED && _triggerPending) {
        Rectangle b = getBounds(nullptr);
        bool near = touch->globalX() >= b.x - MAX_DRAG_DIST && touch->globalX() <= b.right() + MAX_DRAG_DIST &&
                    touch->globalY() >= b.y - MAX_DRAG_DIST && touch->globalY() <= b.bottom() + MAX_DRAG_DIST;
        setState(near ? STATE_DOWN : STATE_UP);
    } else if (touch->phase() == TouchPhase::ENDED && _triggerPending) {
        bool fire = _state == STATE_DOWN;
        _triggerPending = false;
        setState(STATE_UP);
        if (fire) dispatchEventWith(Event::TRIGGERED, true);
    }
}

}  // namespace kit
