#pragma once
// A repeating timer that counts frames (default 25 a tick), whatever the frame's elapsed time.
#include <cstdint>

#include "kit/core/EventDispatcher.h"
#include "kit/core/IAnimatable.h"

namespace framework {

class FrameTimer : public kit::EventDispatcher, public kit::IAnimatable {
public:
    explicit FrameTimer(std::int32_t delay = 25, std::int32_t repeatCount = 0) : delay(delay), repeatCount(repeatCount) {}

    std::int32_t delay;
    std::int32_t repeatCount;

    void start() { _bRunning = true; }
    void stop() { _bRunning = false; }
    void reset() { _nCurrentCount = 0; _nTicker = 0; }
    std::int32_t currentCount() const { return _nCurrentCount; }
    bool running() const { return _bRunning; }
    void advanceTime(double) override { fUpdate(); }
    void fUpdate();
    // Stops it, takes it off its clock and removes its listeners, so nothing runs on it again.
    void dispose();

protected:
    void fTick();
    std::int32_t _nCurrentCount = 0;
    bool _bRunning = false;
    std::int32_t _nTicker = 0;
    bool _bDisposed = false;
};

}  // namespace framework
