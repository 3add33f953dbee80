#pragma once
// A body that falls under gravity one step a frame and bounces on a floor its owner finds; it settles (and
// says so with "complete") when the steps between two bounces equal the shortest such interval so far.
#include <memory>
#include <string>

#include "kit/core/IAnimatable.h"
#include "kit/display/Sprite.h"

namespace kit {
class Juggler;
}

namespace story {

class Bouncer : public kit::Sprite, public kit::IAnimatable {
public:
    static inline const std::string CHANGE = "change";  // after every step in which the body moved

    Bouncer(std::shared_ptr<kit::DisplayObject> image, const std::shared_ptr<kit::Juggler>& clock);

    double velocityX = 0;  // units a frame, positive rightward
    double velocityY = 0;  // units a frame, positive downward
    double frictionY = 0.15;
    double gravityX = 0;
    double gravityY = 0.3;

    // One step; the elapsed time is ignored (the body moves by frames).
    void advanceTime(double time) override;
    // The bounce at the floor's height.
    void reverseY(double floor = 0);
    void dispose() override;

    // Gone: settled, left, or disposed; a gone body does nothing more.
    bool gone() const { return _gone; }
    int stepsSinceBounce() const { return _stepsPerYChange; }
    int shortestInterval() const { return _minStepsPerYChange; }
    // floor(v * 100) / 100 in double precision.
    static double cut(double v);

protected:
    void init();
    void startTest();
    void leaveClock();
    std::shared_ptr<kit::Juggler> clock() const { return _juggler.lock(); }

    bool _changeX = false, _changeY = false;
    std::shared_ptr<kit::DisplayObject> _image;
    std::weak_ptr<kit::Juggler> _juggler;
    int _stepsPerYChange = 0;
    int _minStepsPerYChange = 0;
    bool _gone = false;
};

}  // namespace story
