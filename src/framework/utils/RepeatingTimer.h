#pragma once
// What the seconds and frame timers share: running or stopped, the tick count, and the tick that sends
// "timer", or "timerComplete" instead on the tick numbered repeatCount (0 or less never completes).
#include <cstdint>

#include "kit/core/EventDispatcher.h"
#include "kit/core/IAnimatable.h"

namespace framework {

class RepeatingTimer : public kit::EventDispatcher, public kit::IAnimatable {
public:
    std::int32_t repeatCount;

    void start() { _bRunning = true; }
    void stop() { _bRunning = false; }
    std::int32_t currentCount() const { return _nCurrentCount; }
    bool running() const { return _bRunning; }
    // Stops it, has its clock drop it and removes every listener; further advances do nothing.
    void dispose();

protected:
    explicit RepeatingTimer(std::int32_t repeat) : repeatCount(repeat) {}
    void tick();
    bool ticking() const { return _bRunning && !_bDisposed; }
    std::int32_t _nCurrentCount = 0;
    bool _bRunning = false;
    bool _bDisposed = false;
};

}  // namespace framework
