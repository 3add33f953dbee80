#include "framework/utils/FrameTimer.h"

namespace framework {

void FrameTimer::fUpdate() {
    if (!_bRunning || _bDisposed) return;
    ++_nTicker;
    if (_nTicker >= delay) {
        _nTicker = 0;
        fTick();
    }
}

void FrameTimer::fTick() {
    ++_nCurrentCount;
    if (_nCurrentCount == repeatCount) {
        _bRunning = false;
        dispatchEventWith("timerComplete");
    } else {
        dispatchEventWith("timer");
    }
}

void FrameTimer::dispose() {
    if (_bDisposed) return;
    _bDisposed = true;
    _bRunning = false;
    dispatchEventWith(kit::Event::REMOVE_FROM_JUGGLER);
    removeEventListeners();
}

}  // namespace framework
