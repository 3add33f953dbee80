#pragma once
// A repeating timer in seconds that ticks while it runs on an animation clock: "timer" per tick,
// "timerComplete" instead on the tick numbered repeatCount (0 or less never completes).
#include <cstdint>

#include "kit/core/EventDispatcher.h"
#include "kit/core/IAnimatable.h"

namespace framework {

class PassiveTimer : public kit::EventDispatcher, public kit::IAnimatable {
public:
    explicit PassiveTimer(double delay = 1, std::int32_t repeatCount = 0) : delay(delay), repeatCount(repeatCount) {}

    double delay;
    std::int32_t repeatCount;

    void start() { _bRunning = true; }
    void stop() { _bRunning = false; }
    void reset() { _nCurrentCount = 0; _nTime = 0; }
    std::int32_t currentCount() const { return _nCurrentCount; }
    bool running() const { return _bRunning; }
    void advanceTime(double time) override;
    // Has its clock drop it, then removes every listener; further advances do nothing.
    void dispose();

protected:
    void tick();
    std::int32_t _nCurrentCount = 0;
    bool _bRunning = false;
    double _nTime = 0;
    bool _bDisposed = false;
};

}  // namespace framework
