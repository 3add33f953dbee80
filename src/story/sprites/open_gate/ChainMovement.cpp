#include "story/sprites/open_gate/ChainMovement.h"

#include <algorithm>

namespace story {

void ChainMovement::init() {
    _enableMovement = false;
    _speed = 0;
    ChainLoop::init();
}

void ChainMovement::setSpeed(double value) {
    _speed = value > 0 ? std::min(value, MAX_SPEED_DRAG) : std::max(value, -MAX_SPEED_FALL);
}

void ChainMovement::reset() {
    _currY = _prevY = 0;
    _speed = 0;
    _enableMovement = true;
}

void ChainMovement::chainStart() {
    ChainLoop::chainStart();  // listeners still read the landing speed
    _speed = 0;
    _enableMovement = false;
}

void ChainMovement::advanceTime(double seconds) {
    if (_enableMovement) {
        setYPos(yPos() + _speed);
        // A landing or the end has switched movement off: the chain stands, its speed stays 0.
        if (_enableMovement) setSpeed(_speed - GRAVITY);
    }
    ChainLoop::advanceTime(seconds);
}

}  // namespace story
