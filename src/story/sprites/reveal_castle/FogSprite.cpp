/*
 * A puff's home point is drawn once, in the constructor, and the drift is computed from it afresh
 * on each advanceTime. Once moveFog has shifted the puff, hasMoved stops the drift, so the puff
 * stays where the finger left it until restore or reset clears the mark. The fades run as tweens
 * on the juggler passed in, apart from the drift.
 */
#include "story/sprites/reveal_castle/FogSprite.h"

#include <cmath>

#include "framework/utils/RandomSource.h"
#include "kit/core/Juggler.h"

namespace story {

namespace {
// A draw of 0.75 with a range of 20 gives (1.5 - 1) * 20 = 10; a draw of 0.5 gives no shift.
double spread(double range) { return (framework::RandomSource::draw() * 2 - 1) * range; }
constexpr double PHASE_SPAN = 4 * FogSprite::DRIFT;
}  // namespace

FogSprite::FogSprite(std::shared_ptr<kit::DisplayObject> picture, kit::Point cell, double range, double rangeY)
    : _picture(std::move(picture)) {
    const double rx = spread(range);
    const double ry = spread(rangeY);
    _nStartX = cell.x + rx;
    _nStartY = cell.y + ry;
    setPosition(_nStartX, _nStartY);
    if (_picture) {
        addChild(_picture);
        w = _picture->width();
        h = _picture->height();
        _picture->setTouchable(true);
    }
    // Without a picture the box stays 0 by 0, and moveFog then refuses every point.
    halfW = w / 2;
    halfH = h / 2;
    setTouchable(true);
    _nCosCounter = framework::RandomSource::draw() * PHASE_SPAN;
    _nSinCounter = framework::RandomSource::draw() * PHASE_SPAN;
}

bool FogSprite::moveFog(double px, double py, const kit::Point& delta) {
    const double left = x() - halfW, top = y() - halfH;
    // The box is centred on the puff's position: at x 100 with width 40, px must lie between 80
    // and 120, and both edges are refused.
    if (px <= left || px >= left + w || py <= top || py >= top + h) return false;
    setPosition(x() + delta.x, y() + delta.y);
    hasMoved = true;
    return true;
}

void FogSprite::fadeOut(kit::Juggler& clock, double seconds) {
    auto self = std::static_pointer_cast<FogSprite>(sharedFromThis());
    clock.tween(self, seconds)->fadeTo(0);
    // Set as the fade starts, not when it ends.
    isComplete = true;
}

void FogSprite::restore(kit::Juggler& clock, double seconds) {
    isComplete = false;
    // Clearing the mark makes the next advanceTime put the puff back on its home drift at once,
    // while it is still fading in.
    hasMoved = false;
    auto self = std::static_pointer_cast<FogSprite>(sharedFromThis());
    clock.tween(self, seconds)->fadeTo(1);
}

void FogSprite::reset() {
    isComplete = false;
    hasMoved = false;
    setAlpha(1);
    setPosition(_nStartX, _nStartY);
}

void FogSprite::advanceTime(double) {
    if (hasMoved) return;
    _nCosCounter += DRIFT_STEP;
    _nSinCounter += DRIFT_STEP;
    // Two separate phases keep the axes from moving in step. The step is per call, whatever time
    // has passed, so one full swing takes about 126 calls.
    setPosition(_nStartX + std::cos(_nCosCounter) * DRIFT, _nStartY + std::cos(_nSinCounter) * DRIFT);
}

void FogSprite::dispose() {
    if (isDisposed()) return;
    if (_picture) {
        removeChild(_picture);
        _picture->dispose();
        _picture = nullptr;
    }
    kit::Sprite::dispose();
}

}  // namespace story
