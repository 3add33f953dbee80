#pragma once
// The giant's hand: one picture that, every few seconds of rest, sweeps across the scene in a second with a
// roar and a swish, left or right at random. An animation step its screen puts on the screen's clock; it
// drives its own sweep tween, which is on no clock.
#include <memory>
#include <string>

#include "framework/utils/RandomList.h"
#include "kit/core/IAnimatable.h"
#include "kit/core/Tween.h"
#include "kit/display/DisplayObject.h"

namespace story {

class GiantHand : public kit::IAnimatable {
public:
    static constexpr double INTERVAL = 7;      // seconds of rest before a sweep
    static constexpr double SWEEP_TIME = 1;
    static constexpr double REST_RISE = 40;    // the rest place lies this far above the description place
    static constexpr double END_ROTATION = 0.628;

    // Remembers the picture's place as the far end of every sweep and moves it to the rest place, just
    // beyond the left edge (x and y only).
    explicit GiantHand(std::shared_ptr<kit::DisplayObject> img);

    void advanceTime(double time) override;
    void dispose();

    const std::shared_ptr<kit::DisplayObject>& img() const { return _img; }
    bool sweeping() const { return _bSweeping; }
    double restTime() const { return _time; }
    double restX() const { return _nEndX; }
    double restY() const { return _nEndY; }
    double startX() const { return _nStartX; }
    double startY() const { return _nStartY; }
    double startRotation() const { return _nStartR; }

    // While set no new sweep starts; a sweep under way finishes.
    bool stopped = false;

private:
    void sweep();

    std::shared_ptr<kit::DisplayObject> _img;
    double _time = 0;
    double _interval = INTERVAL;
    double _nStartX = 0, _nStartY = 0, _nStartR = 0;
    double _nEndX = 0, _nEndY = 0;
    double _nEndR = END_ROTATION;
    std::shared_ptr<kit::Tween> _twSweep;
    bool _bSweeping = false;
    framework::RandomList<std::string> _sfxRoar;
    framework::RandomList<std::string> _sfxSwish;
};

}  // namespace story
