/*
 * Lets a finger carry the can within limits, mirrors and tilts it by the side of the stage the
 * finger is on, keeps its shadow on the ground and plays a sound on quick sideways moves. build()
 * measures the pictures and derives the pivot, limits and resting height the other methods rely
 * on. A touch then runs from pick-up through dragTo() and slosh() to dropCan(), with _bHeld
 * deciding whether moves still count.
 */
#include "story/sprites/water/WateringCan.h"

#include <algorithm>
#include <cmath>

#include "framework/app/AppData.h"
#include "framework/app/Statics.h"
#include "framework/audio/SndMgr.h"
#include "framework/evt/Events.h"
#include "kit/input/TouchEvent.h"
#include "kit/input/TouchPhase.h"
#include "kit/runtime/Log.h"

namespace story {

namespace {
const char* const TOUCH_KEY = "WateringCan.touch";
}

std::shared_ptr<WateringCan> WateringCan::create(const DisplayTable& images) {
    auto can = std::make_shared<WateringCan>();
    can->build(images);
    return can;
}

WateringCan::WateringCan() : _sloshes({"glug_1", "glug_2", "glug_3", "glug_4"}) {}

void WateringCan::build(const DisplayTable& images) {
    _can = findItem(images, "watering_can");
    _shadow = findItem(images, "can_shadow");
    const double stageW = framework::AppData::inst().stageW();
    _nScreenMidX = stageW / 2;
    // Counted in advanceTime() calls, whatever time they carry: two seconds' worth at FPS calls a
    // second.
    _nSloshTimeout = 2 * framework::Statics::FPS;
    if (!_can) {
        kit::trace("WateringCan > missing picture watering_can");
        return;
    }
    // Position and size are read before the pivot and position change, as the limits and the
    // shadow's offsets derive from them.
    const double cx = _can->x(), cy = _can->y();
    const double w = _can->width(), h = _can->height();
    _nPivotX = w / 2;
    _nPivotY = h / 2;
    // The pivot is in the picture's unscaled units while width() includes the scale: 200 wide at
    // scale 0.5, the half width of 100 becomes a pivot of 200. A scale of 0 counts as 1 to avoid
    // dividing by zero.
    _can->setPivotX(_nPivotX / std::abs(_can->scaleX() == 0 ? 1 : _can->scaleX()));
    _can->setPivotY(_nPivotY / std::abs(_can->scaleY() == 0 ? 1 : _can->scaleY()));
    setPosition(cx + w / 2, cy + h / 2);
    _can->setPosition(0, 0);
    // Limits apply to the can's centre: at 200 wide it may go down to x 50, which puts the left
    // edge at -50, a quarter of the can.
    _nMinCanX = w / 4;
    _nMaxCanX = stageW - w / 4;
    _nMinCanY = h / 2 + 10;
    _nMaxCanY = cy + h / 2;
    if (_shadow) {
        _nShadowY = _shadow->y() - cy - h / 2;
        const double shadowW = _shadow->width();
        _shadow->setPivotX(shadowW / 2 / std::abs(_shadow->scaleX() == 0 ? 1 : _shadow->scaleX()));
        _nShadowX = -w / 2 + (_shadow->x() - cx) + shadowW / 2;
        _shadowH = _shadow->height() / 2;
        _shadow->setPosition(_nShadowX * _nFlip, _nShadowY);
        _shadow->setTouchable(false);
        addChild(_shadow);
    } else {
        kit::trace("WateringCan > missing picture can_shadow");
    }
    addChild(_can);
    enableDrag(true);
}

void WateringCan::keepWithin(double left, double top, double right) {
    if (!_can) return;
    const double w = 2 * _nPivotX, h = 2 * _nPivotY;
    _nMinCanX = left + w / 4;
    _nMaxCanX = right - w / 4;
    // the top edge may reach the stage's top, never below the can's resting height
    _nMinCanY = std::min(_nMaxCanY, std::max(h / 2 + 10, top + h / 2));
}

void WateringCan::enableDrag(bool on) {
    setTouchable(on);
    if (_can) _can->setTouchable(on);
    removeEventListener(kit::Event::TOUCH, this, TOUCH_KEY);
    if (on && !_bDisposed)
        addEventListener(kit::Event::TOUCH, this, TOUCH_KEY, [this](kit::Event& e) { onTouch(e); });
}

void WateringCan::onTouch(kit::Event& event) {
    auto* te = dynamic_cast<kit::TouchEvent*>(&event);
    if (!te || !_can) return;
    auto touch = te->getTouch(this);
    if (!touch) return;
    const std::string& phase = touch->phase();
    if (phase == kit::TouchPhase::BEGAN) {
        // The grip point in the can's own space, which dragTo() subtracts so the can does not jump
        // to the finger: gripped at (10, 5), a finger at (300, 200) puts the centre at (290, 195),
        // limits permitting.
        _ptTouch = touch->getLocation(this);
        _bHeld = true;
        _can->setRotation(CAN_R * _nFlip);
        dispatchEventWith(framework::Events::EVT_PRESS, true);
    } else if (phase == kit::TouchPhase::MOVED) {
        if (!_bHeld) return;
        kit::Point finger = touch->getLocation(parent());
        dragTo(finger.x, finger.y);
        if (_nSloshCounter == 0) slosh(touch->getMovement(parent()).x);
    } else if (phase == kit::TouchPhase::ENDED) {
        if (!_bHeld) return;  // already put down (game over, replay): this touch is spent
        dropCan();
        dispatchEventWith(framework::Events::EVT_RELEASE, true);
    }
}

void WateringCan::dragTo(double fx, double fy) {
    double nx = fx - _ptTouch.x;
    double ny = fy - _ptTouch.y;
    if (ny > _nMaxCanY) ny = _nMaxCanY;
    else if (ny < _nMinCanY) ny = _nMinCanY;
    if (nx > _nMaxCanX) nx = _nMaxCanX;
    else if (nx < _nMinCanX) nx = _nMinCanX;
    // The side is judged by the finger, not by the can's limited position.
    setFlip(fx < _nScreenMidX ? 1 : -1);
    setPosition(nx, ny);
    updateShadow();
}

void WateringCan::setFlip(int flip) {
    if (flip == _nFlip) return;
    _nFlip = flip;
    // The absolute value makes the sign depend on flip alone. _can is used unchecked here because
    // onTouch() returns early without it.
    _can->setScaleX(std::abs(_can->scaleX()) * flip);
    _can->setRotation(CAN_R * flip);
    if (_shadow) _shadow->setX(_nShadowX * flip);
}

void WateringCan::slosh(double dx) {
    if (std::abs(dx) <= SLOSH_THRESHOLD) return;
    // The pause starts even when the list yields no sound.
    _nSloshCounter = _nSloshTimeout;
    if (auto id = _sloshes.fNextItem()) framework::SndMgr::inst().playSndById(*id, false, 1);
}

void WateringCan::dropCan() {
    _bHeld = false;
    if (!_can) return;
    _can->setRotation(0);
    setY(_nMaxCanY);
    updateShadow();
}

// The shadow stays on the ground where it was described, however high the can is lifted.
void WateringCan::updateShadow() {
    // The shadow is a child of the can, so it moves down inside it as the can goes up. With an
    // offset of 80 and rest at 500, a can at 400 gives 180, which is 580 in the parent, the same
    // as at rest.
    if (_shadow) _shadow->setY(_nShadowY + _nMaxCanY - y());
}

void WateringCan::advanceTime(double) {
    if (_nSloshCounter > 0) --_nSloshCounter;
}

void WateringCan::dispose() {
    if (_bDisposed) return;
    enableDrag(false);
    // From here on enableDrag(true) adds no listener.
    _bDisposed = true;
    _bHeld = false;
    _sloshes.fDispose();
    kit::Sprite::dispose();
}

}  // namespace story
