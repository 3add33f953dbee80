/*
 * Swings an object's x along a sine while the juggler calls advanceTime(). Both are held weakly,
 * so the bounce keeps neither alive. stop() leaves the object where it is, and start() carries on
 * from the same phase.
 */
#include "framework/motion/BounceX.h"

#include <cmath>

namespace framework {

BounceX::BounceX(Token, const std::shared_ptr<kit::DisplayObject>& item, const std::shared_ptr<kit::Juggler>& juggler,
                 double distance, double speed)
    : _item(item), _juggler(juggler), _nSpeed(speed), _nDistance(distance) {
    if (item) _nStart = item->x();
}

void BounceX::start() {
    // Makes the object visible again after an earlier fade().
    if (auto o = _item.lock()) o->setAlpha(1);
    auto juggler = _juggler.lock();
    if (juggler && !juggler->contains(this))
        juggler->add(std::static_pointer_cast<BounceX>(shared_from_this()));
}

void BounceX::stop() {
    if (auto juggler = _juggler.lock()) juggler->remove(this);
}

void BounceX::fade() {
    stop();
    auto juggler = _juggler.lock();
    auto o = _item.lock();
    if (!juggler || !o) return;
    std::weak_ptr<BounceX> weak = std::static_pointer_cast<BounceX>(shared_from_this());
    auto t = juggler->tween(o, 0.3);
    t->animate("alpha", 0);
    t->setOnComplete([weak] {
        if (auto self = weak.lock()) self->stop();
    });
}

void BounceX::advanceTime(double) {
    auto o = _item.lock();
    if (!o) return;
    // The step is fixed per call, whatever time has passed: with the defaults the first call moves
    // x by sin(0.35) * 10, about 3.43.
    _nCounter += _nSpeed;
    o->setX(_nStart + std::sin(_nCounter) * _nDistance);
}

void BounceX::dispose() {
    stop();
    _juggler.reset();
    _item.reset();
}

}  // namespace framework
