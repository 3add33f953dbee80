/*
 * Swings an object's rotation on a sine whose amplitude shrinks by a fixed factor at each step.
 * start() sets the full amplitude and joins the juggler, whose advanceTime() calls run wiggle()
 * until the swing is negligible.
 */
#include "framework/motion/Twanger.h"

#include <cmath>

#include "framework/evt/Events.h"

namespace framework {

Twanger::Twanger(Token, const std::shared_ptr<kit::DisplayObject>& object, const std::shared_ptr<kit::Juggler>& juggler,
                 double scale, double decay)
    : Wiggle(object, 0), _juggler(juggler), _nScale(scale), _nDecay(decay) {
    _nBaseR = object ? object->rotation() : 0;
    _nMaxR = 0;
}

void Twanger::start() {
    _nMaxR = MAX_R;
    auto juggler = _juggler.lock();
    if (juggler && !juggler->contains(this))
        juggler->add(std::static_pointer_cast<Twanger>(shared_from_this()));
}

void Twanger::advanceTime(double) { wiggle(); }

void Twanger::wiggle() {
    auto o = img.lock();
    if (!o) return;
    _nCounter += _nSpeed;
    o->setRotation((_nBaseR - std::sin(_nCounter) * _nMaxR) * _nScale);
    _nMaxR *= _nDecay;
    // With the default decay, 0.1 falls below this limit after 180 steps; a decay of 1 or more
    // would never reach it.
    if (_nMaxR < 0.00001) {
        // Stopping comes before the event, so a listener that calls start() again is not undone.
        stopTwang();
        dispatchEventWith(Events::EVT_COMPLETE);
    }
}

void Twanger::stopTwang() {
    if (auto juggler = _juggler.lock()) juggler->remove(this);
    _nMaxR = 0;
    if (auto o = img.lock()) o->setRotation(_nBaseR);
}

void Twanger::dispose() {
    if (auto juggler = _juggler.lock()) juggler->remove(this);
    _juggler.reset();
    Wiggle::dispose();
}

}  // namespace framework
