/*
 * Shows a region as one coloured quad inside a sprite and turns touches on it into press, trigger
 * and drag behaviour. The constructor builds the quad from the region data, and onTouch is reached
 * only after makeTouchListener has registered it. The stored rectangle is a separate copy:
 * setWidth and setHeight write its size, but moves, drags included, and the setQuadW and setQuadH
 * calls reach it only through updateRect.
 */
#include "framework/sprites/RegionSprite.h"

#include <cmath>

#include "framework/evt/Events.h"
#include "framework/utils/DisplayUtils.h"
#include "framework/screendata/RegionData.h"
#include "kit/display/DisplayObjectContainer.h"
#include "kit/input/TouchEvent.h"
#include "kit/input/TouchPhase.h"

namespace framework {

namespace {
const char* const TOUCH_KEY = "RegionSprite.touch";
// Drops the fraction and turns NaN, infinite, zero and negative sizes into 0, so 12.9 gives 12 and
// -3 gives 0.
double wholeSize(double v) { return std::isfinite(v) && v > 0 ? std::trunc(v) : 0; }
}  // namespace

RegionSprite::RegionSprite(std::shared_ptr<RegionData> data) : _regionData(std::move(data)) {
    if (_regionData) {
        setName(_regionData->regionId());
        _quad = kit::Quad::create(wholeSize(_regionData->width()), wholeSize(_regionData->height()),
                                  _regionData->color());
        _quad->setAlpha(_regionData->alpha());
        setX(_regionData->x());
        setY(_regionData->y());
    } else {
        _quad = kit::Quad::create(100, 100, 0xFF0000);
    }
    addChild(_quad);
    _rect = kit::Rectangle{x(), y(), width(), height()};
}

void RegionSprite::updateRect() {
    _rect = kit::Rectangle{x(), y(), _quad ? _quad->quadWidth() : 0, _quad ? _quad->quadHeight() : 0};
}

void RegionSprite::setWidth(double value) {
    if (!_quad) return;
    _quad->setQuadSize(value, _quad->quadHeight());
    _rect.width = value;
}

void RegionSprite::setHeight(double value) {
    if (!_quad) return;
    _quad->setQuadSize(_quad->quadWidth(), value);
    _rect.height = value;
}

void RegionSprite::setQuadAlpha(double a) { if (_quad) _quad->setAlpha(a); }
void RegionSprite::setQuadW(double w) { if (_quad) _quad->setQuadSize(w, _quad->quadHeight()); }
void RegionSprite::setQuadH(double h) { if (_quad) _quad->setQuadSize(_quad->quadWidth(), h); }
void RegionSprite::setQuadColour(std::uint32_t rgb) { if (_quad) _quad->setColor(rgb); }

void RegionSprite::makeTouchListener() {
    // The flag keeps a repeated call from registering a second listener, while touchability is
    // switched on again each time.
    if (!_listening) {
        addEventListener(kit::Event::TOUCH, this, TOUCH_KEY, [this](kit::Event& e) { onTouch(e); });
        _listening = true;
    }
    setTouchable(true);
    if (_quad) _quad->setTouchable(true);
}

void RegionSprite::removeTouchListener() {
    removeEventListener(kit::Event::TOUCH, this, TOUCH_KEY);
    _listening = false;
    setTouchable(false);
    if (_quad) _quad->setTouchable(false);
}

void RegionSprite::onTouch(kit::Event& event) {
    auto touch = kit::TouchEvent::touchOf(event, this);
    if (!touch) return;
    const std::string& phase = touch->phase();
    if (phase == kit::TouchPhase::BEGAN) {
        if (draggable) DisplayUtils::bringToFront(*this);
        dispatchEventWith(Events::EVT_PRESS);
    } else if (phase == kit::TouchPhase::ENDED) {
        dispatchEventWith(Events::TRIGGERED);
    } else if (phase == kit::TouchPhase::MOVED && draggable) {
        // Movement is measured in the parent's coordinates because x and y are expressed in them
        // too.
        auto delta = touch->getMovement(parent());
        setX(x() + delta.x);
        setY(y() + delta.y);
    }
}

void RegionSprite::dispose() {
    if (!isDisposed()) {
        // Runs before the quad is released because it also switches off the quad's touchability.
        removeTouchListener();
        _regionData.reset();
        _quad.reset();
    }
    kit::Sprite::dispose();
}

}  // namespace framework
