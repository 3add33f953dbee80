/*
 * Counts calls while the timer is ticking and ticks when the count reaches delay, then restarts
 * from zero.
 */
#include "framework/utils/FrameTimer.h"

namespace framework {

void FrameTimer::fUpdate() {
    if (!ticking()) return;
    ++_nTicker;
    if (_nTicker >= delay) {
        _nTicker = 0;
        tick();
    }
}

}  // namespace framework
