/*
 * Moves the bird up and down by tweening its y. fly() picks the target and sets the flags,
 * tweenTo() runs the tween, and a static function called at its end either starts the next leg or
 * sends EVT_COMPLETE. The targets are absolute heights, with 0 as the level a hop returns to.
 */
#include "story/sprites/healbird/Body.h"

#include "framework/evt/Events.h"

namespace story {

Body::Body(const std::shared_ptr<kit::Juggler>& clock, double screenHeight)
    : _clock(clock), _startY(0), _screenHeight(screenHeight) {
    _startY = y();
}

// Without a clock nothing moves and done is not called, so no EVT_COMPLETE follows.
void Body::tweenTo(double targetY, double seconds, void (*done)(Body&)) {
    auto clock = _clock.lock();
    if (!clock || isDisposed()) return;
    std::weak_ptr<Body> weak = std::static_pointer_cast<Body>(sharedFromThis());
    // A flight under way keeps running: the newer tween writes last, so it wins.
    auto tween = clock->tween(std::static_pointer_cast<Body>(sharedFromThis()), seconds);
    tween->animate("y", targetY);
    tween->setOnComplete([weak, done] {
        if (auto b = weak.lock(); b && !b->isDisposed()) done(*b);
    });
}

void Body::fly(int type, bool slowMotion) {
    _flyType = type;
    switch (type) {
        // One call is half a bob. From rest the first goes to -3 and sets both flags; the second
        // goes to 3 and clears them, so the completion event comes after the second.
        case FLY_BOB: {
            const double target = _bobbing ? BOB : -BOB;
            _dir = _bobbing ? DIR_DOWN : DIR_UP;
            _bobbing = !_bobbing;
            _inFlight = !_inFlight;
            tweenTo(target, slowMotion ? BOB_SLOW_TIME : BOB_TIME, &Body::bobDone);
            break;
        }
        case FLY_LOW:
            _inFlight = true;
            _bobbing = false;
            _dir = DIR_UP;
            tweenTo(-LOW, LOW_TIME, &Body::lowUpDone);
            break;
        // The bird stays above the screen afterwards; reset() brings it back.
        case FLY_HIGH:
            _inFlight = true;
            _bobbing = false;
            _dir = DIR_UP;
            tweenTo(-_screenHeight, HIGH_TIME, &Body::flightDone);
            break;
        default:
            break;
    }
}

// Reads the flag when the tween ends, so the upward half of a bob stays silent.
void Body::bobDone(Body& b) {
    if (!b._inFlight) b.dispatchEventWith(framework::Events::EVT_COMPLETE);
}

void Body::lowUpDone(Body& b) {
    b._dir = DIR_DOWN;
    b.tweenTo(0, LOW_TIME, &Body::flightDone);
}

void Body::flightDone(Body& b) {
    b._inFlight = false;
    b.dispatchEventWith(framework::Events::EVT_COMPLETE);
}

void Body::reset() {
    _inFlight = false;
    _bobbing = false;
    _flyType = 0;
    // Tweens go before the y is set, or a running one would overwrite it on the next frame.
    if (auto clock = _clock.lock()) clock->removeTweens(this);
    setY(_startY);
}

void Body::dispose() {
    if (isDisposed()) return;
    if (auto clock = _clock.lock()) clock->removeTweens(this);
    _clock.reset();
    kit::Sprite::dispose();
}

}  // namespace story
