/*
 * Moves a picture frame by frame under gravity until its bounces stop getting shorter.
 * advanceTime() changes speed, then place, and sends CHANGE; the owner watches the height and
 * calls reverseY() at the floor. The step counter links the two: it grows with each moving step
 * and reverseY() compares and clears it.
 */
#include "story/sprites/raining_coins/Bouncer.h"

#include <cmath>

#include "kit/core/Event.h"
#include "kit/core/Juggler.h"

namespace story {

Bouncer::Bouncer(std::shared_ptr<kit::DisplayObject> image, const std::shared_ptr<kit::Juggler>& clock)
    : _image(std::move(image)), _juggler(clock) {
    init();
}

void Bouncer::init() {
    if (!_image) return;
    // The size includes the scale but the pivot does not: 60 wide at scale 0.5 gives a pivot of
    // 60. A scale of 0 counts as 1.
    _image->setPivotX(_image->width() / 2 / std::abs(_image->scaleX() == 0 ? 1 : _image->scaleX()));
    _image->setPivotY(_image->height() / 2 / std::abs(_image->scaleY() == 0 ? 1 : _image->scaleY()));
    _image->setX(0);
    _image->setY(0);
    addChild(_image);
}

// Rounds downwards for negative values too: 1.239 becomes 1.23 and -1.231 becomes -1.24.
double Bouncer::cut(double v) { return std::floor(v * 100) / 100; }

void Bouncer::startTest() {
    if (auto c = clock(); c && !c->contains(this)) c->add(std::static_pointer_cast<Bouncer>(sharedFromThis()));
}

void Bouncer::leaveClock() {
    if (auto c = clock()) c->remove(this);
}

void Bouncer::advanceTime(double) {
    if (_gone) return;
    if (!_changeX) velocityX += gravityX;
    else _changeX = false;
    // The first step after a bounce skips gravity and uses the full rebound speed.
    if (_changeY) _changeY = false;
    else velocityY += gravityY;
    velocityX = cut(velocityX);
    velocityY = cut(velocityY);
    setX(x() + velocityX);
    setY(y() + velocityY);
    if (velocityX != 0 || velocityY != 0) {
        ++_stepsPerYChange;
        dispatchEventWith(CHANGE);
    }
}

void Bouncer::reverseY(double floor) {
    if (_gone) return;
    setY(floor);
    if (_minStepsPerYChange > 0) {
        // Intervals of 12, 9 and 9 steps store 12, lower it to 9, then settle.
        if (_stepsPerYChange == _minStepsPerYChange) {
            leaveClock();
            _gone = true;
            dispatchEventWith(kit::Event::COMPLETE);
            return;
        }
        if (_stepsPerYChange < _minStepsPerYChange) _minStepsPerYChange = _stepsPerYChange;
    } else {
        _minStepsPerYChange = _stepsPerYChange;
    }
    _stepsPerYChange = 0;
    _changeY = true;
    velocityY = -velocityY * (1 - frictionY);
}

void Bouncer::dispose() {
    _gone = true;
    leaveClock();
    if (_image) _image->removeFromParent();
    _image = nullptr;
    kit::Sprite::dispose();
}

}  // namespace story
