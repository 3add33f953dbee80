/*
 * Shakes an object by moving x on a cosine and y on a sine, each with a random size and phase.
 * jiggle() draws these and joins the juggler; advanceTime() counts the steps down, then restores
 * the starting position and leaves the juggler by event.
 */
#include "framework/motion/Jiggler.h"

#include <cmath>

#include "framework/utils/RandomSource.h"

namespace framework {

Jiggler::Jiggler(Token, const std::shared_ptr<kit::DisplayObject>& object) : _img(object) {
    if (object) {
        _nStartX = object->x();
        _nStartY = object->y();
    }
}

void Jiggler::jiggle(const std::shared_ptr<kit::Juggler>& juggler, int duration) {
    _nSpeedX = _nSpeedY = 2.5;
    _nDistX = -1.5 + RandomSource::draw() * 3;
    _nDistY = -1.5 + RandomSource::draw() * 3;
    _nCountX = -10 + RandomSource::draw() * 20;
    _nCountY = -10 + RandomSource::draw() * 20;
    _elapsed = duration;
    if (juggler && !juggler->contains(this)) juggler->add(std::static_pointer_cast<Jiggler>(shared_from_this()));
}

void Jiggler::advanceTime(double) {
    auto o = _img.lock();
    if (!o) return;
    --_elapsed;
    // The test follows the decrement: a duration of 16 gives 15 shaken steps and a restore on the
    // 16th, while 0 becomes -1 and never meets the test.
    if (_elapsed == 0) {
        o->setPosition(_nStartX, _nStartY);
        dispatchEventWith(kit::Event::REMOVE_FROM_JUGGLER);
        return;
    }
    _nCountX += _nSpeedX;
    _nCountY += _nSpeedY;
    o->setPosition(_nStartX + std::cos(_nCountX) * _nDistX, _nStartY + std::sin(_nCountY) * _nDistY);
}

void Jiggler::dispose() {
    _img.reset();
    dispatchEventWith(kit::Event::REMOVE_FROM_JUGGLER);
}

}  // namespace framework
