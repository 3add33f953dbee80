#pragma once
// A repeating timer that counts frames (default 25 a tick), whatever the frame's elapsed time.
#include "framework/utils/RepeatingTimer.h"

namespace framework {

class FrameTimer : public RepeatingTimer {
public:
    explicit FrameTimer(std::int32_t delay = 25, std::int32_t repeatCount = 0) : RepeatingTimer(repeatCount), delay(delay) {}

    std::int32_t delay;  // frames per tick

    void reset() { _nCurrentCount = 0; _nTicker = 0; }
    void advanceTime(double) override { fUpdate(); }
    void fUpdate();  // one frame step; an owner may call it instead of putting the timer on a clock

protected:
    std::int32_t _nTicker = 0;
};

}  // namespace framework
