/*
 * Moves the opacity of a weakly held target by a signed rate that turns round at 0 and 1; once the
 * target is gone, the steps do nothing.
 */
#include "story/sprites/PulseAlpha.h"

#include "kit/core/Juggler.h"

namespace story {

PulseAlpha::PulseAlpha(std::shared_ptr<kit::DisplayObject> target, double speed)
    : _target(target), _speed(speed), _change(target && target->alpha() == 0 ? speed : -speed) {}

void PulseAlpha::init(double x, double y) {
    auto t = _target.lock();
    if (!t) return;
    t->setAlpha(0);
    _change = _speed;
    t->setVisible(true);
    t->setPosition(x, y);
}

void PulseAlpha::advanceTime(double seconds) {
    auto t = _target.lock();
    if (!t) return;
    // The opacity is clamped by the display object, so the turning points are met exactly.
    if (t->alpha() == 0)
        _change = _speed;
    else if (t->alpha() == 1)
        _change = -_speed;
    // At the default speed of 1.25 a full rise or fall takes 0.8 seconds.
    t->setAlpha(t->alpha() + _change * seconds);
}

std::shared_ptr<kit::Tween> PulseAlpha::fadeOut(kit::Juggler& clock) {
    auto t = _target.lock();
    if (!t) return nullptr;
    // The time follows the opacity, so the fade averages 0.5 per second: from 0.6 it takes 1.2
    // seconds.
    auto tween = clock.tween(t, t->alpha() * 2);
    tween->fadeTo(0);
    return tween;
}

void PulseAlpha::dispose() { _target.reset(); }

}  // namespace story
