/*
 * Lets a finger drag the treat and reports the press and the release, leaving it to listeners to
 * decide whether it was eaten. The treat's home is whatever place it has when setStartPt is
 * called, so that call must come after placing it and before setEaten, reset or restore, which all
 * lead back there. Showing and hiding also switch the touch listener on and off.
 */
#include "story/sprites/cat/CatTreat.h"

#include <cmath>
#include <numbers>

#include "framework/evt/Events.h"
#include "framework/utils/RandomSource.h"
#include "kit/core/Transitions.h"
#include "kit/core/Tween.h"
#include "kit/input/TouchEvent.h"
#include "kit/input/TouchPhase.h"

namespace story {

namespace {
const char* const KEY = "CatTreat.touch";

// Moves the pivot to the middle and the position by half the size, so the picture does not jump:
// at x 20, 100 wide and scaled by 0.5, the pivot becomes 100 and x 70. It runs before the tilt,
// while the size is that of the upright picture.
void centerPivot(kit::DisplayObject& p) {
    const double w = p.width(), h = p.height();
    p.setPivotX(w * 0.5 / p.scaleX());
    p.setPivotY(h * 0.5 / p.scaleY());
    p.setPosition(p.x() + w * 0.5, p.y() + h * 0.5);
}
}  // namespace

CatTreat::CatTreat(std::shared_ptr<kit::DisplayObject> img, std::shared_ptr<kit::DisplayObject> shadow,
                   const std::shared_ptr<kit::Juggler>& clock, int id, int screenW)
    : _img(std::move(img)), _screenW(screenW), _id(id), _juggler(clock) {
    addChild(shadow);
    addChild(_img);
    centerPivot(*shadow);
    centerPivot(*_img);
    // One angle serves both pictures, so the shadow matches its treat; a draw of 0.75 gives pi /
    // 8.
    const double tilt = -std::numbers::pi / 4 + framework::RandomSource::draw() * std::numbers::pi / 2;
    shadow->setRotation(tilt);
    _img->setRotation(tilt);
    shadow->setTouchable(false);
    _img->setTouchable(true);
    setVisible(false);
}

void CatTreat::setStartPt() { _ptStart = {x(), y()}; }

void CatTreat::enableTouch(bool on) {
    // Removing first means repeated calls leave a single listener, so one touch is not handled
    // twice.
    removeEventListener(kit::Event::TOUCH, this, KEY);
    if (!on) return;
    setTouchable(true);
    addEventListener(kit::Event::TOUCH, this, KEY, [this](kit::Event& e) { onTouch(e); });
}

void CatTreat::show(bool on) {
    enableTouch(on);
    setVisible(on);
}

void CatTreat::setEaten() {
    show(false);
    isEaten = true;
    setPosition(_ptStart.x, _ptStart.y);
}

void CatTreat::reset() {
    isEaten = false;
    setPosition(_ptStart.x, _ptStart.y);
    show(false);
}

// On a stage 1024 wide, a treat 512 from home takes 0.1 s. Returns null without a clock or a
// positive width, so callers must test the result.
std::shared_ptr<kit::Tween> CatTreat::restore() {
    auto clock = _juggler.lock();
    if (!clock || _screenW <= 0) return nullptr;
    const double t = std::hypot(x() - _ptStart.x, y() - _ptStart.y) / _screenW * SLIDE_TIME;
    auto tween = clock->tween(std::static_pointer_cast<CatTreat>(sharedFromThis()), t, kit::Transitions::EASE_OUT);
    tween->moveTo(_ptStart.x, _ptStart.y);
    return tween;
}

void CatTreat::onTouch(kit::Event& event) {
    auto touch = kit::TouchEvent::touchOf(event, this);
    if (!touch) return;
    const std::string& phase = touch->phase();
    if (phase == kit::TouchPhase::BEGAN) {
        if (auto* p = parent()) p->setChildIndex(sharedFromThis(), p->numChildren() - 1);
        _bTouched = true;
        dispatchEventWith(framework::Events::EVT_PRESS, true);
    } else if (phase == kit::TouchPhase::MOVED) {
        if (!_bTouched) return;
        // Measured in the parent's coordinates, the same ones x and y use, so the treat keeps to
        // the finger even under a scaled parent.
        const kit::Point delta = touch->getMovement(parent());
        setPosition(x() + delta.x, y() + delta.y);
    } else if (phase == kit::TouchPhase::ENDED) {
        _bTouched = false;
        _ptDrop = {touch->globalX(), touch->globalY()};
        event.stopImmediatePropagation();
        dispatchEventWith(framework::Events::EVT_RELEASE, true, _ptDrop);
    }
}

void CatTreat::dispose() {
    if (isDisposed()) return;
    // The listener captures a bare this, so it has to go before the treat does.
    enableTouch(false);
    if (auto clock = _juggler.lock()) clock->removeTweens(this);
    _juggler.reset();
    kit::Sprite::dispose();
    _img.reset();
}

}  // namespace story
