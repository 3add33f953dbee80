#pragma once
// The chain with speed and gravity: while movement is on, each frame moves the position by the speed (units
// per frame) and then takes 2 off the speed, so a released chain runs on briefly and then back to its rest.
#include "story/sprites/open_gate/ChainLoop.h"

namespace story {

class ChainMovement : public ChainLoop {
public:
    static constexpr double MAX_SPEED_DRAG = 10;     // cap of a positive speed
    static constexpr double MAX_SPEED_FALL = 10000;  // cap of a negative speed's size
    static constexpr double GRAVITY = 2;

    using ChainLoop::ChainLoop;

    double speed() const { return _speed; }
    void setSpeed(double value);
    bool enableMovement() const { return _enableMovement; }
    void setEnableMovement(bool on) { _enableMovement = on; }
    // Position and last-frame position 0 without any announcement, no speed, movement on.
    void reset();

    void advanceTime(double seconds) override;

protected:
    void init() override;
    void chainStart() override;

    bool _enableMovement = false;
    double _speed = 0;
};

}  // namespace story
