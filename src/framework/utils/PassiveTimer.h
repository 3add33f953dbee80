#pragma once
// A repeating timer in seconds that ticks while it runs on an animation clock; at most one tick per advance,
// the time past a tick carrying over.
#include "framework/utils/RepeatingTimer.h"

namespace framework {

class PassiveTimer : public RepeatingTimer {
public:
    explicit PassiveTimer(double delay = 1, std::int32_t repeatCount = 0) : RepeatingTimer(repeatCount), delay(delay) {}

    double delay;  // seconds per tick; a new value counts from the next advance

    void reset() { _nCurrentCount = 0; _nTime = 0; }
    void advanceTime(double time) override;

protected:
    double _nTime = 0;
};

}  // namespace framework
