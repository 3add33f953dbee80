/*
 * Counts ticks and turns each into one event, and tears the timer down once; flags are settled
 * before a dispatch because listeners run inside it.
 */
#include "framework/utils/RepeatingTimer.h"

#include "framework/evt/Events.h"

namespace framework {

void RepeatingTimer::tick() {
    ++_nCurrentCount;
    if (_nCurrentCount == repeatCount) {
        _bRunning = false;
        dispatchEventWith(Events::TIMER_COMPLETE);
    } else {
        dispatchEventWith(Events::TIMER);
    }
}

void RepeatingTimer::dispose() {
    if (_bDisposed) return;
    _bDisposed = true;
    _bRunning = false;
    dispatchEventWith(kit::Event::REMOVE_FROM_JUGGLER);
    removeEventListeners();
}

}  // namespace framework
