/*
 * Adds up elapsed time and ticks once delay is reached: with delay 1, a first advance of 2.5 ticks
 * once and leaves 1.5.
 */
#include "framework/utils/PassiveTimer.h"

namespace framework {

void PassiveTimer::advanceTime(double time) {
    if (!ticking()) return;
    _nTime += time;
    if (_nTime >= delay) {
        _nTime -= delay;
        tick();
    }
}

}  // namespace framework
