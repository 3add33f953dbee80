#include "kit/core/DelayedCall.h"

#include <cmath>

#include "kit/runtime/Log.h"

namespace kit {

namespace {
double validDelay(double d) {
    if (std::isfinite(d) && d >= 0.0) return d;
    trace("DelayedCall: invalid delay ", d, ", using 0");
    return 0.0;
}
}  // namespace

DelayedCall::DelayedCall(Call call, double delay) : _call(std::move(call)), _totalTime(validDelay(delay)) {}

void DelayedCall::reset(Call call, double delay) {
    _call = std::move(call);
    _totalTime = validDelay(delay);
    _currentTime = 0.0;
    _repeatCount = 1;
    _calls = 0;
    _complete = false;
}

void DelayedCall::advanceTime(double time) {
    if (_complete) return;
    if (!std::isfinite(time) || time < 0.0) time = 0.0;
    auto self = weak_from_this().lock();  // the call may drop the last owner
    _currentTime += time;
    while (!_complete && _currentTime >= _totalTime) {
        _currentTime -= _totalTime;
        ++_calls;
        Call call = _call;  // the call may reset this object
        const bool last = _repeatCount > 0 && _calls >= _repeatCount;
        if (last) {
            _complete = true;
            _currentTime = _totalTime;
            // Sent first, so the call may add this object to a juggler again after a reset.
            dispatchEventWith(Event::REMOVE_FROM_JUGGLER);
            if (call) call();
            return;
        }
        if (call) call();
        // A zero delay repeats once per advance, never in a loop.
        if (_totalTime <= 0.0) {
            _currentTime = 0.0;
            return;
        }
    }
}

}  // namespace kit
