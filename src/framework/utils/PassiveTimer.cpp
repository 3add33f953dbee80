#include "framework/utils/PassiveTimer.h"

namespace framework {

void PassiveTimer::advanceTime(double time) {
    if (!_bRunning || _bDisposed) return;
    _nTime += time;
    if (_nTime >= delay) {
        _nTime -= delay;
        tick();
    }
}

void PassiveTimer::tick() {
    ++_nCurrentCount;
    if (_nCurrentCount == repeatCount) {
        _bRunning = false;
        dispatchEventWith("timerComplete");
    } else {
        dispatchEventWith("timer");
    }
}

void PassiveTimer::dispose() {
    if (_bDisposed) return;
    _bDisposed = true;
    _bRunning = false;
    dispatchEventWith(kit::Event::REMOVE_FROM_JUGGLER);
    removeEventListeners();
}

}  // namespace framework
