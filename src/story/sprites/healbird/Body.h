#pragma once
// The whole bird (wings, tail, legs, body and head) as one sprite: it bobs, hops and flies off upwards.
// Each flight tweens its y to a fixed height; "onComplete" comes when the bird is back from a flight.
#include <memory>

#include "kit/core/Juggler.h"
#include "kit/display/Sprite.h"

namespace story {

class Body : public kit::Sprite {
public:
    static constexpr int FLY_BOB = 1;
    static constexpr int FLY_LOW = 2;
    static constexpr int FLY_HIGH = 3;
    static constexpr int DIR_UP = 1;
    static constexpr int DIR_DOWN = 2;
    static constexpr double BOB = 3;
    static constexpr double BOB_TIME = 0.1;
    static constexpr double BOB_SLOW_TIME = 0.3;
    static constexpr double LOW = 6;
    static constexpr double LOW_TIME = 0.5;
    static constexpr double HIGH_TIME = 1;

    Body(const std::shared_ptr<kit::Juggler>& clock, double screenHeight);
    static std::shared_ptr<Body> create(const std::shared_ptr<kit::Juggler>& clock, double screenHeight) {
        return std::make_shared<Body>(clock, screenHeight);
    }

    void fly(int type, bool slowMotion = false);
    void reset();
    bool inFlight() const { return _inFlight; }
    bool bobbing() const { return _bobbing; }
    int flyType() const { return _flyType; }
    void dispose() override;

private:
    void tweenTo(double y, double seconds, void (*done)(Body&));
    static void bobDone(Body& b);
    static void lowUpDone(Body& b);
    static void flightDone(Body& b);

    std::weak_ptr<kit::Juggler> _clock;
    int _flyType = 0;
    int _dir = DIR_UP;
    bool _inFlight = false;
    bool _bobbing = false;
    double _startY;
    double _screenHeight;
};

}  // namespace story
